// internal_game.cpp: dealing an internal game.
#include "play/internal_game.h"

#include <cmath>
#include <string>

#include "choices/assessment.h"

namespace kvx {

const std::array<std::array<const char*, 9>, 8> kBlanksPatterns = {{
    {"110010010", "101101101", "011110010", "011110011", "101101101", "110011110", "110011110", "101101101",
     "011110011"},
    {"010101010", "101010101", "010101010", "101010101", "010101010", "101010101", "010101010", "101010101",
     "010101010"},
    {"101010101", "010101010", "101010101", "010101010", "101010101", "010101010", "101010101", "010101010",
     "101010101"},
    {"101100101", "011001001", "110010010", "100100100", "001001011", "010010111", "100101100", "001011011",
     "010110110"},
    {"010101011", "101010101", "010101010", "101010101", "110101010", "011010101", "101101010", "010110101",
     "101011010"},
    {"100010110", "110101101", "110110001", "000101011", "101010100", "101101010", "001110101", "010001100",
     "011011001"},
    {"000000000", "111101011", "101101011", "111101001", "000000000", "011101110", "011101110", "011101110",
     "000000000"},
    {"001100110", "011001100", "110011001", "100110011", "001100110", "011001100", "110011001", "100110011",
     "001100110"},
}};

BoxArray<int> SolutionGrid(const std::array<int, 10>& o) {
  BoxArray<int> answer{};
  // The first square holds the order row by row; each square to the right moves its rows up by one, each
  // band below moves the columns inside every square left by one.
  for (int r = 1; r <= 9; ++r) {
    for (int c = 1; c <= 9; ++c) {
      const int b = (r - 1) / 3, i = (r - 1) % 3, s = (c - 1) / 3, j = (c - 1) % 3;
      answer[topo::BoxAt(r, c)] = o[static_cast<std::size_t>(3 * ((i + s) % 3) + (j + b) % 3 + 1)];
    }
  }
  return answer;
}

int PatternNumberFor(float x) {
  const float seven = 7.0f * x;  // single precision, as the pattern draw has always been made
  return static_cast<int>(
      std::nearbyint(seven));  // the default rounding mode: halves go to the even neighbour
}

void InternalGames::MakeInternalGame() {
  ops_.ClearBoard();

  Numbered<int, 9> pool{};
  for (int d = 0; d <= 9; ++d) pool[d] = d;
  for (int k = 1; k <= 9; ++k) {
    int r = 0;
    do {
      do {
        r = static_cast<int>(10.0 * static_cast<double>(platform_.Random()));
      } while (r == 0);
    } while (pool[r] == 0);
    board_.DigitOrder[k] = r;
    pool[r] = 0;
  }

  const BoxArray<int> solution = SolutionGrid(board_.DigitOrder);
  for (int b = 1; b <= topo::kBoxes; ++b) board_.BoxAnswer[b] = solution[b];

  // Rows, then columns: a digit met twice shows Label1. The shifts always give a valid grid, so it stays
  // hidden.
  for (int pass = 0; pass < 2; ++pass) {
    for (int line = 1; line <= 9; ++line) {
      for (int d = 1; d <= 9; ++d) pool[d] = d;
      for (int k = 1; k <= 9; ++k) {
        const int box = pass == 0 ? topo::BoxAt(line, k) : topo::BoxAt(k, line);
        const int d = board_.BoxAnswer[box];
        if (pool[d] != 0) {
          pool[d] = 0;
        } else {
          main_.Label1.SetVisible(true);
        }
      }
    }
  }

  board_.BlanksPatternNo = 0;
  if (main_.RndBlanks.Value() == 1) board_.BlanksPatternNo = PatternNumberFor(platform_.Random());
  main_.BlanksPattern.SetCaption("Blanks Pattern " + std::to_string(board_.BlanksPatternNo));

  const auto& pattern = kBlanksPatterns[static_cast<std::size_t>(board_.BlanksPatternNo)];
  for (int r = 1; r <= 9; ++r) {
    for (int c = 1; c <= 9; ++c) {
      board_.BoxGiven[topo::BoxAt(r, c)] = pattern[static_cast<std::size_t>(r - 1)][c - 1] == '1' ? 1 : 0;
    }
  }
  for (int b = 1; b <= topo::kBoxes; ++b) {
    Label& box = main_.H1(b);
    if (board_.BoxGiven[b] != 0) {
      const int d = board_.BoxAnswer[b];
      box.SetCaption(std::to_string(d));
      box.SetForeColour(colour::Blue);
      board_.BoxValue.Set(b, d);
    } else {
      box.SetCaption("");
      box.SetForeColour(colour::Black);
      board_.BoxValue.Set(b, 0);
    }
    board_.StartGrid[b] = box.Caption();
  }
  choices_.AssessAndShow();
}

void InternalGames::LeaveFileForInternalGame() {
  main_.Text1.SetText("");
  files_.SelectedPuzzlePath.clear();
  board_.PermGiven = 0;
  board_.PuzzleFileLoaded = 0;
  main_.SelectedFile.SetCaption("Internal Program");
  main_.Check1.SetVisible(true);
}

void InternalGames::Command1_Click() {
  LeaveFileForInternalGame();
  MakeInternalGame();
  main_.Command1.SetFocus();
}

void InternalGames::RndBlanks_Click() {
  LeaveFileForInternalGame();
  main_.BlanksPattern.SetVisible(main_.RndBlanks.Value() == 1);
  MakeInternalGame();
  main_.Command1.SetFocus();
}

}  // namespace kvx
