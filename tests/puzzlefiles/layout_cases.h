// layout_cases.h: a small file in each layout that collections and grids are kept in, made for these tests,
// with what it holds, the puzzles it must yield and the lines it must report.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "puzzlefiles/collection_files.h"

namespace kvx::test {

// Puzzles of the project's fixtures: the rules solve the first; the second has seven solutions; the third
// has many, which the search does not reach. The last is the first one's solution.
inline const std::string kRules =
    "972156384658070000103902756325010098006008500709540160060000900807400000530000000";
inline const std::string kStall =
    "009000000006050030080602590040000000030705008810060000100080276004000080008397054";
inline const std::string kNone =
    "006200100308000045710003000000090006570000390064705200040009000107000000000501000";
inline const std::string kRulesSolved =
    "972156384658374219143982756325617498416298573789543162261835947897421635534769821";

// The puzzle with its blanks written as `blank`.
inline std::string Blanked(std::string givens, char blank) {
  std::replace(givens.begin(), givens.end(), '0', blank);
  return givens;
}

// The nine rows of a puzzle, each made by `row` from its nine characters and ended by `end`, with `rule`
// before the fourth and the seventh when it is given.
template <typename Row>
std::string Rows(const std::string& puzzle, Row row, const std::string& end = "\n",
                 const std::string& rule = "") {
  std::string text;
  for (std::size_t r = 0; r < 9; ++r) {
    if (!rule.empty() && (r == 3 || r == 6)) text += rule + end;
    text += row(puzzle.substr(9 * r, 9)) + end;
  }
  return text;
}
inline std::string Together(const std::string& cells) {
  return cells;
}

struct LayoutCase {
  std::string name, file, text;
  FileHolds holds;
  // Where each puzzle starts, and its givens; a puzzle file of the program's own has one at line 0, which
  // its loader reads, or none when its loader refuses it.
  std::vector<std::pair<std::int64_t, std::string>> puzzles;
  // The lines reported; for a file that holds no puzzle, the line its refusal names.
  std::vector<std::int64_t> problems;
};

// A case is shown by its name when a test of it fails.
inline void PrintTo(const LayoutCase& layout, std::ostream* out) {
  *out << layout.name;
}

inline std::vector<LayoutCase> LayoutCases() {
  const auto withSeparators = [](const std::string& cells, const std::string& between) {
    std::string row;
    for (const char c : cells) row += (row.empty() ? "" : between) + std::string(1, c);
    return row;
  };
  const auto spaced = [](const std::string& cells) {
    // " _ 8 _ | _ 2 9 | _ _ 3 "
    std::string row;
    for (std::size_t k = 0; k < 9; ++k) row += std::string(k > 0 && k % 3 == 0 ? " |" : "") + " " + cells[k];
    return row + " ";
  };
  const auto boxed = [](const std::string& cells) {
    // "| 8 | 0 | 0 || 0 | 0 | 0 || 0 | 0 | 0 |"
    std::string row = "|";
    for (std::size_t k = 0; k < 9; ++k)
      row += std::string(k > 0 && k % 3 == 0 ? "|" : "") + " " + cells[k] + " |";
    return row;
  };
  const auto squares = [](const std::string& cells) {
    return cells.substr(0, 3) + "|" + cells.substr(3, 3) + "|" + cells.substr(6, 3);
  };
  const std::string boxRule = "+---+---+---++---+---+---++---+---+---+";
  // "8,,,,,,6,,2": a spreadsheet's row, its blanks empty.
  const auto emptyFields = [](char mark) {
    return [mark](const std::string& cells) {
      std::string row;
      for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0) row += mark;
        if (cells[k] != '0') row += cells[k];
      }
      return row;
    };
  };
  // "| 5 3   |   7   |       |", under and over "+-------+-------+-------+".
  const auto art = [](const std::string& cells) {
    std::string row = "|";
    for (std::size_t k = 0; k < 9; ++k) {
      row += std::string(" ") + (cells[k] == '0' ? ' ' : cells[k]);
      if (k % 3 == 2) row += " |";
    }
    return row;
  };
  const std::string artRule = "+-------+-------+-------+";
  std::string cellNames = "id";
  for (int k = 1; k <= 81; ++k) cellNames += ",c" + std::to_string(k);
  const std::string hash = "9f86d081884c7d659a2feaa0c55ad015";
  std::string bad80 = kRules.substr(0, 80), badChar = kRules;
  badChar[40] = 'a';
  std::string shortRows;
  for (std::size_t r = 0; r < 9; ++r) {
    std::string row = kRules.substr(9 * r, 9);
    while (!row.empty() && row.back() == '0') row.pop_back();
    shortRows += row + "\r\n";
  }

  return {
      {"PlainLinesOf81",
       "plain.txt",
       kRules + "\n" + Blanked(kStall, '.') + "\n",
       FileHolds::Puzzles,
       {{1, kRules}, {2, kStall}},
       {}},
      {"FieldsAfterThePuzzle",
       "fields.txt",
       Blanked(kRules, '.') + ":1:" + kRulesSolved + "\n" + kStall + ";hard;2\n" + kNone + ",none\n" +
           kRules + "|" + kRulesSolved + "\n" + kStall + " a comment\n" + kNone + "\t# tabbed\n",
       FileHolds::Puzzles,
       {{1, kRules}, {2, kStall}, {3, kNone}, {4, kRules}, {5, kStall}, {6, kNone}},
       {}},
      {"EveryBlankCharacter",
       "blanks",
       Blanked(kRules, 'X') + "\n" + Blanked(kStall, 'x') + "\n" + Blanked(kNone, '_') + "\n" +
           Blanked(kRules, '-') + "\n" + Blanked(kStall, '*') + "\n" + Blanked(kNone, '?') + "\n",
       FileHolds::Puzzles,
       {{1, kRules}, {2, kStall}, {3, kNone}, {4, kRules}, {5, kStall}, {6, kNone}},
       {}},
      {"CountCommentsMarkAndEndOfText",
       "top2.txt",
       "\xEF\xBB\xBF"
       "2\r\n# two puzzles\r\n// a comment too\r\n" +
           kRules + "\r\n# Backtrack count: 7\r\n\r\n" + kStall + "\r\n\x1A",
       FileHolds::Puzzles,
       {{4, kRules}, {7, kStall}},
       {}},
      // A line feed after a CR LF ends an empty line: the line after it is numbered as it stands.
      {"CrLfThenAnotherLineFeed",
       "crlflf.txt",
       kRules + "\r\n\n12345\r\n" + kStall + "\r\n\n",
       FileHolds::Puzzles,
       {{1, kRules}, {4, kStall}},
       {3}},
      {"TitleLine",
       "titled.txt",
       "Puzzles made for the tests\n" + kRules + "\n" + kStall + "\n",
       FileHolds::Puzzles,
       {{2, kRules}, {3, kStall}},
       {}},
      {"LinesThatAreNoPuzzle",
       "bad.txt",
       kRules + "\n12345\n" + bad80 + "\n" + bad80 + " a comment\n" + badChar + "\n" + kStall + "\n" +
           "junk\n",
       FileHolds::Puzzles,
       {{1, kRules}, {6, kStall}},
       {2, 3, 4, 5, 7}},
      {"HeadedGrids",
       "grids.txt",
       "Grid 01\n" + Rows(kRules, Together) + "Grid 02\n" + Rows(kStall, Together),
       FileHolds::Puzzles,
       {{2, kRules}, {12, kStall}},
       {}},
      {"ClassifiedListWithNotes",
       "classified.txt",
       "# Easy\n" + Rows(Blanked(kRules, '.'), Together) + "\n# Hard\n# Backtrack count: 7\n" +
           Rows(Blanked(kStall, '.'), Together) + "\n",
       FileHolds::Puzzles,
       {{2, kRules}, {14, kStall}},
       {}},
      {"GridsBetweenEmptyLines",
       "three.txt",
       Rows(kRules, Together) + "\n" + Rows(kStall, Together) + "\n\n" + Rows(kNone, Together),
       FileHolds::Puzzles,
       {{1, kRules}, {11, kStall}, {22, kNone}},
       {}},
      {"GridsBackToBack",
       "pair.txt",
       Rows(kStall, Together) + Rows(kNone, Together),
       FileHolds::Puzzles,
       {{1, kStall}, {10, kNone}},
       {}},
      {"SpacedCellsWithRules",
       "spaced.sdk",
       Rows(Blanked(kStall, '_'), spaced, "\n", "-------+-------+-------"),
       FileHolds::Puzzles,
       {{1, kStall}},
       {}},
      {"CommaBetweenCells",
       "commas.ss",
       "Made with commas\n" +
           Rows(kNone, [&](const std::string& cells) { return withSeparators(cells, ", "); }),
       FileHolds::Puzzles,
       {{2, kNone}},
       {}},
      {"WallAroundEveryCell",
       "walled",
       Rows(Blanked(kStall, '-'),
            [&](const std::string& cells) {
              return std::string("|").append(withSeparators(cells, "|")).append("|");
            }),
       FileHolds::Puzzles,
       {{1, kStall}},
       {}},
      // "|1| |3|...": the wall around every cell, a space in a blank one.
      {"WallAroundEveryCellWithSpacesForBlanks",
       "spaced-walls.txt",
       Rows(Blanked(kRules, ' '),
            [&](const std::string& cells) {
              return std::string("|").append(withSeparators(cells, "|")).append("|");
            }),
       FileHolds::Puzzles,
       {{1, kRules}},
       {}},
      {"BoxedAscii",
       "boxed.txt",
       boxRule + "\r\n" + Rows(kNone, boxed, "\r\n", "+===+===+===++===+===+===++===+===+===+") + boxRule +
           "\r\n",
       FileHolds::Puzzles,
       {{2, kNone}},
       {}},
      {"SdkWithItsHeader",
       "one.sdk",
       "\xEF\xBB\xBF#A a maker\r\n#D made by hand\r\n" + Rows(Blanked(kStall, '.'), Together, "\r\n"),
       FileHolds::Puzzles,
       {{3, kStall}},
       {}},
      {"SsWithSquaresAndRules",
       "two.ss",
       Rows(Blanked(kNone, '.'), squares, "\n", "---+---+---"),
       FileHolds::Puzzles,
       {{1, kNone}},
       {}},
      {"TextAfterAGrid",
       "signed.txt",
       Rows(kRules, Together) + "Solved in 0.02 s\nRegards, a maker\n",
       FileHolds::Puzzles,
       {{1, kRules}},
       {10, 11}},
      {"LinesOf81UnderAGridsName",
       "list.sdk",
       kRules + "\n" + kStall + "\n",
       FileHolds::Puzzles,
       {{1, kRules}, {2, kStall}},
       {}},
      {"ShortGridThenAWholeOne",
       "broken.txt",
       "Grid 1\n" + Rows(kRules, Together).substr(0, 80) + "Grid 2\n" + Rows(kStall, Together),
       FileHolds::Puzzles,
       {{11, kStall}},
       {2}},
      // Never the program's own puzzle file, whose loader would drop the empty fields.
      {"CommaGridWithEmptyFields",
       "SudokuCommaGrid.txt",
       Rows(kRules, emptyFields(','), "\r\n"),
       FileHolds::Puzzles,
       {{1, kRules}},
       {}},
      {"SemicolonGridsWithEmptyFields",
       "semicolons.csv",
       Rows(kStall, emptyFields(';')) + "\n" + Rows(kNone, emptyFields(';')),
       FileHolds::Puzzles,
       {{1, kStall}, {11, kNone}},
       {}},
      {"SpreadsheetOf81CellsWithAHeader",
       "cells.csv",
       cellNames + ",level\n" + "p1," + emptyFields(',')(kRules) + ",easy\n" + "p2," +
           emptyFields(',')(kStall) + ",hard\n" + "p3,1,2,3,hard\n",
       FileHolds::Puzzles,
       {{2, kRules}, {3, kStall}},
       {4}},
      {"AFieldBeforeThePuzzle",
       "hashed.txt",
       hash + " " + Blanked(kRules, '.') + " 1.2\n" + hash + "\t" + kStall + "\t9.9\n" + "7 " + kRulesSolved +
           " " + kRules + "\n" + hash + " " + kRules.substr(0, 80) + " 1.0\n",
       FileHolds::Puzzles,
       {{1, kRules}, {2, kStall}, {3, kRules}},
       {4}},
      {"JsonArrayOfStrings",
       "strings.json",
       "[\n  \"" + Blanked(kRules, '.') + "\",\n  \"" + kStall + "\",\n  \"12345\"\n]\n",
       FileHolds::Puzzles,
       {{2, kRules}, {3, kStall}},
       {4}},
      {"JsonArrayOfObjects",
       "objects.json",
       "[\n{\"id\": 1, \"puzzle\": \"" + kRules + "\", \"solution\": \"" + kRulesSolved +
           "\"},\n{\"id\": 2, \"Quiz\": \"" + kStall + "\", \"level\": \"hard\"},\n{\"question\": \"" +
           kNone + "\"}, {\"input\": \"" + kRules + "\"}, {\"grid\": \"" + kStall + "\"}\n]\n",
       FileHolds::Puzzles,
       {{2, kRules}, {3, kStall}, {4, kNone}, {4, kRules}, {4, kStall}},
       {}},
      // On one line, as a program writes it; the solutions beside the puzzles are none of them.
      {"JsonObjectHoldingAnArray",
       "set.json",
       "{\"name\": \"tests\", \"puzzles\": [\"" + kRules + "\", {\"puzzle\": \"" + kStall +
           "\"}], \"solutions\": [\"" + kRulesSolved + "\"], \"tags\": [\"easy\"]}",
       FileHolds::Puzzles,
       {{1, kRules}, {1, kStall}},
       {}},
      {"JsonBrokenOff",
       "broken.json",
       "[\"" + kRules + "\",\n\"" + kStall + "\",\n\"" + kNone,
       FileHolds::Puzzles,
       {{1, kRules}, {2, kStall}},
       {3}},
      {"XmlAttributesOfAnAndroidCollection",
       "android.opensudoku",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made for the tests -->\n<opensudoku>\n"
       "  <name>Tests</name>\n  <game data=\"" +
           kRules + "\" created=\"0\" />\n  <game created='1' data='" + kStall +
           "'/>\n  <game data=\"123\"/>\n</opensudoku>\n",
       FileHolds::Puzzles,
       {{5, kRules}, {6, kStall}},
       {7}},
      {"XmlElementText",
       "elements.xml",
       "<puzzles><puzzle level=\"easy\">" + Blanked(kRules, '.') + "</puzzle><solution>" + kRulesSolved +
           "</solution>\n<puzzle><![CDATA[" + kNone + "]]></puzzle>\n<givens>\n" + Rows(kStall, Together) +
           "</givens></puzzles>\n",
       FileHolds::Puzzles,
       {{1, kRules}, {2, kNone}, {4, kStall}},
       {}},
      {"AsciiArtWithSpacesForBlanks",
       "art.txt",
       artRule + "\n" + Rows(kRules, art, "\n", artRule) + artRule + "\n",
       FileHolds::Puzzles,
       {{2, kRules}},
       {}},
      // The state and the pencil marks are grids too, and none of them the puzzle.
      {"SectionsOfWhichOneIsThePuzzle",
       "saved.sav",
       "[Puzzle]\n" + Rows(Blanked(kRules, '.'), Together) + "\n[State]\n" + Rows(kRulesSolved, Together) +
           "[PencilMarks]\n" + Rows(kStall, Together) + "[Colours]\n" + Rows(kNone, Together),
       FileHolds::Puzzles,
       {{2, kRules}},
       {}},
      {"PuzzleFileOfNineLines",
       "SudokuNine.txt",
       Rows(kRules, Together, "\r\n"),
       FileHolds::PuzzleFile,
       {{0, kRules}},
       {}},
      {"PuzzleFileWithCommas",
       "SudokuCommas.txt",
       Rows(
           kStall, [&](const std::string& cells) { return withSeparators(cells, ",") + ","; }, "\r\n"),
       FileHolds::PuzzleFile,
       {{0, kStall}},
       {}},
      {"PuzzleFileWithSpacesForBlanks",
       "SudokuCopy.txt",
       Rows(Blanked(kRules, ' '), Together, "\r\n"),
       FileHolds::PuzzleFile,
       {{0, kRules}},
       {}},
      {"PuzzleFileWithShortRows", "SudokuShortRows.txt", shortRows, FileHolds::PuzzleFile, {{0, kRules}}, {}},
      {"PuzzleFileWithAnswersAndANote",
       "SudokuAnswers.txt",
       Rows(Blanked(kRules, '.'), Together, "\r\n") + Rows(kRulesSolved, Together, "\r\n") +
           "\r\nA sample made for the tests.\r\n",
       FileHolds::PuzzleFile,
       {{0, kRules}},
       {}},
      {"PuzzleFileEndingAtAnEmptyLine",
       "SudokuNoted.txt",
       Rows(kNone, Together, "\r\n") + "\r\nThe rules stall on it.\r\n",
       FileHolds::PuzzleFile,
       {{0, kNone}},
       {}},
      // Cut short, it is still one, which its loader refuses.
      {"PuzzleFileOfEightLines",
       "SudokuEight.txt",
       Rows(kRules, Together, "\r\n").substr(0, 88),
       FileHolds::PuzzleFile,
       {},
       {}},
      {"EmptyFile", "SudokuEmpty.txt", "", FileHolds::PuzzleFile, {}, {}},
      {"OnlyText", "notes.txt", "Nothing here\nis a puzzle\n", FileHolds::NoPuzzle, {}, {1}},
      {"OnlyComments", "comments.txt", "# a\n\n// b\n", FileHolds::NoPuzzle, {}, {}},
      {"GridOfEightRows",
       "eight.sdk",
       "#A a maker\n" + Rows(kRules, Together).substr(0, 80),
       FileHolds::NoPuzzle,
       {},
       {2}},
  };
}

}  // namespace kvx::test
