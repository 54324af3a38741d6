// fuzz_support.h: what every fuzz target shares: a program on the headless platform in a folder of its own
// (in memory where the host has such a folder), and the bytes of the input written as a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/headless/headless_platform.h"
#include "program/program.h"

namespace kvx::fuzz {

// The folder every run of this process works in, made once.
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    std::filesystem::path made = base / ("kvx-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    return made;
  }();
  return folder;
}

inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(Folder() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A program that has dealt its first game, every question answered Yes but a search of more perms than a
// fuzz run can wait for, and a drive that is not ready, which is not tried again.
struct FuzzProgram {
  FuzzProgram() : platform(Folder().string()) {
    platform.fallbackAnswer = [this](Question question) {
      if (question == Question::DriveNotReady) return Answer::Cancel;
      if (question == Question::LongSearch && (1LL << program.Perm().DualBoxCount) > 4096) return Answer::No;
      return Answer::Yes;
    };
    program.Load();
  }
  // Opens the puzzle file of that name as the file window's double-click does.
  bool Load(const std::string& name) {
    program.Main().SudokuDirectory.RaiseClick();
    program.DirForm().Dir1.SetPath(Folder().string());
    program.DirForm().File1.SetFileName(name);
    program.DirForm().File1.RaiseDblClick();
    return program.LastLoadComplete();
  }
  HeadlessPlatform platform;
  Program program{platform};
};

}  // namespace kvx::fuzz
