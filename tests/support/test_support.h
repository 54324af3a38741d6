// test_support.h: a program on the headless platform in a folder of its own, and boards as compact strings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_state.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "program/program_probe.h"
#include "storage/utf8_paths.h"

namespace kvx::test {

// A fresh temporary folder, removed again at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // The folder, and a name in it, as the program's UTF-8 text.
  std::string Text() const { return Utf8Text(path_); }
  std::string operator/(const std::string& name) const { return Utf8Text(path_ / Utf8Path(name)); }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
// The names of the temporaries in a folder: files the program writes whole before they take their name.
std::vector<std::string> TemporariesIn(const std::filesystem::path& folder);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
#ifndef _WIN32
// Makes a pipe at `path` that nothing writes into and runs `action`, which is to refuse it. Should the action
// wait on the pipe instead, writers come along after two seconds, so that each wait ends all the same (the
// pipe then reads as empty) and the test fails rather than hangs. True when a writer was needed.
bool WaitedOnPipe(const std::filesystem::path& path, const std::function<void()>& action);
#endif
// Joins lines with CR LF after each.
std::string CrLfLines(std::initializer_list<std::string_view> lines);

// 81 characters, row by row: "1".."9" a digit, anything else a blank box. Whitespace is skipped, so a board
// may be written as nine rows.
BoxArray<int> DecodeBoard(std::string_view board);
// The digit set of these digits.
std::uint16_t Digits(std::initializer_list<int> digits);
// The grid of such a board.
Grid GridOf(std::string_view board);
// The board's digits as 81 characters, "." for a blank box.
std::string EncodeBoard(const Grid& grid);

// Puts a board into the program as a puzzle with no answers known: givens in blue, then assessed and shown.
void SetBoard(Program& program, std::string_view board);

// Runs start-up as on any run after the first, in the program's folder: the marker and the settings are
// there, and the history holds these lines.
void StartUpAsBefore(Program& program, const std::filesystem::path& folder,
                     std::initializer_list<std::string_view> history = {});

// A program that has run its Load, on the headless platform, with its current folder a fresh folder.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : platform(folder.Text()), program(platform) { program.Load(); }

  std::string Read(const std::string& name) const { return ReadBytes(folder.Path() / Utf8Path(name)); }
  void Write(const std::string& name, std::string_view bytes) const {
    WriteBytes(folder.Path() / Utf8Path(name), bytes);
  }
  std::string PathOf(const std::string& name) const { return folder / name; }
  // The program's state and parts, to set up a case the controls would reach only in many steps.
  ProgramProbe Inside() { return ProgramProbe(program); }

  TempFolder folder;
  HeadlessPlatform platform;
  Program program;
};

}  // namespace kvx::test
