// result_viewers.h: the buttons that open the files a solve leaves behind in the host's text editor.
#pragma once

#include <string>

#include "board/board_state.h"
#include "board/sudoku_main.h"
#include "messages/error_window.h"
#include "platform/platform.h"

namespace kvx {

class ResultViewers {
 public:
  ResultViewers(BoardState& board, SudokuMain& main, Platform& platform, ErrorWindow& errorWindow)
      : board_(board), main_(main), platform_(platform), errorWindow_(errorWindow) {}

  // Show Records: the records of the last search, in a maximised editor.
  void ShowRecords_Click();
  // View Dual Choices: the summary of the last search's possible solutions.
  void PermsOption_Click();
  // View Int Answers: the answers file of the internal game solved last in this run.
  void ViewIntAns_Click();

 private:
  // Opens a result file that must be there: one not made yet is said so, other failures are reported.
  void Open(const std::string& name, EditorWindow window);

  BoardState& board_;
  SudokuMain& main_;
  Platform& platform_;
  ErrorWindow& errorWindow_;
};

}  // namespace kvx
