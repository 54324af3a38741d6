// rules_and_notes.h: the rules message and the two notes files the program ships with.
#pragma once

#include "messages/error_window.h"
#include "platform/platform.h"

namespace kvx {

inline constexpr const char* kNotesFileName = "NotesSudoku.txt";
inline constexpr const char* kDirNotesFileName = "NotesSudokuDIR.TXT";

class RulesAndNotes {
 public:
  RulesAndNotes(Platform& platform, ErrorState& errors, ErrorWindow& errorWindow)
      : platform_(platform), errors_(errors), errorWindow_(errorWindow) {}

  void Rules_Click();
  // The main window's Notes: left to the editor when the file is missing.
  void Notes_Click();
  // The file selection window's NOTES: a missing file goes to the error window.
  void DirNotes_Click();

 private:
  Platform& platform_;
  ErrorState& errors_;
  ErrorWindow& errorWindow_;
};

}  // namespace kvx
