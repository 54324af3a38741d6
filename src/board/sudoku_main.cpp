// sudoku_main.cpp: the main window's controls with their captions, colours, places, fonts and tool tips.
#include "board/sudoku_main.h"

#include <optional>
#include <string>

namespace kvx {

namespace {

const std::string kSansSerif = "MS Sans Serif";

// Which box of a grid a screen reader names: its number, as the track line gives it, then its row and column.
std::string BoxPlace(int b) {
  return std::to_string(b) + ", row " + std::to_string(topo::RowOf(b)) + ", column " +
         std::to_string(topo::ColumnOf(b));
}

}  // namespace

SudokuMain::SudokuMain() : Window("SudokuMain", kCaption, 10290, 7170) {
  using namespace colour;
  const Font boxFont{kSansSerif, 12, true, false};
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const int r = topo::RowOf(b), c = topo::ColumnOf(b);
    auto h1 = std::make_unique<Label>(*this, "H1", b);
    h1->Move(240 + 480 * (c - 1), 360 + 480 * (r - 1), 375, 255);
    h1->SetFont(boxFont);
    h1->SetAlignment(Align::Centre);
    h1->SetBackColour(Cyan);
    h1->SetForeColour(Black);
    h1->SetAccessibleName("Box " + BoxPlace(b));
    H1Boxes[b] = std::move(h1);
  }
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const int r = topo::RowOf(b), c = topo::ColumnOf(b);
    auto h3 = std::make_unique<TextBox>(*this, "H3", b);
    h3->Move(4800 + 600 * (c - 1), 360 + 480 * (r - 1), 375, 375);
    h3->SetAlignment(Align::Centre);
    h3->SetBackColour(Cyan);
    h3->SetBorder(false);
    h3->SetMultiLine(true);
    h3->SetAccessibleName("Choices of box " + BoxPlace(b));
    H3Boxes[b] = std::move(h3);
  }
  const int gridX[2][4] = {{180, 1620, 3060, 4500}, {4740, 6540, 8340, 10125}};
  const int gridRight[2] = {4500, 10120};
  const int gridLeft[2] = {180, 4740};
  const int lineY[4] = {300, 1740, 3180, 4620};
  int n = 1;
  for (int g = 0; g < 2; ++g) {
    for (int k = 0; k < 4; ++k) {
      auto line = std::make_unique<Line>(*this, "Line", n);
      line->Set(gridX[g][k], 300, gridX[g][k], 4620, 3);
      Lines[n++] = std::move(line);
    }
    for (int k = 0; k < 4; ++k) {
      auto line = std::make_unique<Line>(*this, "Line", n);
      line->Set(gridLeft[g], lineY[k], gridRight[g], lineY[k], 3);
      Lines[n++] = std::move(line);
    }
  }

  const Font none{};
  const Font title{kSansSerif, 18, true, true};
  const Font bold975{kSansSerif, 9.75, true, false};
  const Font big{kSansSerif, 13.5, true, true};
  const Font small{kSansSerif, 8.25, true, false};
  ApplyDesign({
      {Label2, 1200, 4800, 3255, 495, "KVX Sudoku", std::nullopt, Blue, title, true, "", Align::Centre},
      {SelectedFile, 6960, 4680, 3135, 615, "Internal Program", std::nullopt, Blue, bold975, true,
       "Indicates the file name loaded (if none the internal games are used)", Align::Centre},
      {Label1, 1200, 4680, 3255, 735, "Unexpected duplication of numbers, select Set New Game again", Cyan,
       std::nullopt, bold975, false, "", Align::Centre},
      {Label4, 960, 4800, 3495, 375, "ALL CORRECT", Green, Red, big, false, "", Align::Centre},
      {Label12, 960, 4800, 3495, 375, "Correct Except Blanks", Green, Red, big, false, "", Align::Centre},
      {Label6, 4800, 4800, 1815, 375, "ALL DONE!", Green, Blue, big, false,
       "Shown when all solving has been completed", Align::Centre},
      {Label13, 4440, 4800, 2535, 255, "Checking Logic Conflict", Cyan, Black, small, false, "",
       Align::Centre},
      {Label3A, 4440, 5040, 615, 255, "Perm", Cyan, std::nullopt, bold975, false, "", Align::Centre},
      {Label3, 5040, 5040, 855, 255, "000000", Cyan, std::nullopt, bold975, false, "", Align::Centre},
      {Label3B, 5880, 5040, 1095, 255, "of 000000", Cyan, std::nullopt, bold975, false, "", Align::Centre},
      {Label8, 5160, 5520, 255, 255, "", Yellow, std::nullopt, std::nullopt, false, "", Align::Centre},
      {Label7, 4440, 5880, 735, 615, "Press Step to continue", Yellow, std::nullopt, std::nullopt, false,
       "Do what it says!", Align::Centre},
      {Label5, 5400, 6360, 1335, 255, "Perm Value", Cyan, std::nullopt, std::nullopt, true, "",
       Align::Centre},
      {Label10, 240, 6840, 1215, 255, "", Yellow, std::nullopt, std::nullopt, false,
       "Shows the time at which automatic solving started", Align::Centre},
      {Label11, 1560, 6840, 1215, 255, "", Yellow, std::nullopt, std::nullopt, false,
       "Shows the time at which automatic solving ended", Align::Centre},
      {Label14, 3360, 6840, 975, 255, "", Green, std::nullopt, bold975, false, "", Align::Centre},
      {Label9, 4320, 6840, 3735, 255, "Possible solution at Perm 000000", Green, std::nullopt, bold975, false,
       "", Align::Centre},
      {BlanksPattern, 8160, 6840, 2055, 255, "Blanks Pattern ", Cyan, std::nullopt, bold975, false,
       "Which blanks pattern used by internal game compiler", Align::Centre},
      {TrackIt, 840, 0, 8415, 255, "", Cyan, std::nullopt, bold975, false, "", Align::Centre},
      {Outcome, 60, 0, 10080, 285, "", std::nullopt, Red, small, false, "", Align::Centre},
  });

  ApplyDesign({
      {CheckResults, 240, 5400, 735, 615, " Check Results", Green, std::nullopt, std::nullopt, true,
       "Highlights incorrectly chosen numbers"},
      {Solvit, 1080, 5400, 735, 615, "Solve It", Yellow, std::nullopt, std::nullopt, true,
       "Solves most Sudokus with which this Solver has been tried!"},
      {ShowBoxNos, 1920, 5400, 735, 615, " Show Box Nos", Green, std::nullopt, std::nullopt, true,
       "Shows the numbers for each of the 81 boxes"},
      {Workings, 2760, 5400, 735, 615, "Show Choices", Green, std::nullopt, std::nullopt, true,
       "Shows the current available value options in RHS boxes"},
      {ClearBoxCol, 3600, 5400, 735, 615, " Clear Colours", Cyan, std::nullopt, std::nullopt, true,
       "Clears highlighted box colours and sets active box to yellow"},
      {StepIt, 4440, 5400, 735, 495, "Step", Green, std::nullopt, std::nullopt, false,
       "Step through each each stage when Step Mode Selected"},
      {StepMode, 5400, 5400, 855, 495, "Start Step Mode", Green, std::nullopt, std::nullopt, true,
       "Sets Step Mode allowing you to study each stage"},
      {Notes, 6360, 5400, 735, 495, "Notes", Cyan, std::nullopt, std::nullopt, true,
       "Notes about this program"},
      {Command1, 7200, 5400, 975, 615, "Set New Game", Red, std::nullopt, std::nullopt, true,
       "Sets numbers for a new game"},
      {RndBlanks, 8280, 5400, 975, 615, "Random Blanks", Red, std::nullopt, std::nullopt, true,
       "Random blanks pattern when ticked. Resets game"},
      {Check1, 9360, 5400, 735, 615, "Key Press ?", Yellow, std::nullopt, std::nullopt, true,
       "When ticked, causes each number to be checked as it is entered (if solution known to PC)"},
      {EditPuzzle, 240, 4800, 735, 495, " Edit Puzzle", Cyan, std::nullopt, std::nullopt, true,
       "Allows last selected puzzle to be viewed/changed"},
      {SudokuDirectory, 240, 6120, 735, 615, "DIR", Yellow, std::nullopt, std::nullopt, true,
       "Shows directory to choose Sudoku puzzle file"},
      {Answers, 1080, 6120, 735, 615, "Show Answers", Green, std::nullopt, std::nullopt, true,
       "Show the Sudoku answers if they've been given previously"},
      {AlternateColour, 1920, 6120, 735, 615, " Box Colour", Green, std::nullopt, std::nullopt, true,
       "Alternates box background colour, white & blue"},
      {HideChoices, 2760, 6120, 735, 615, " Hide Extras", Cyan, std::nullopt, std::nullopt, true,
       "Hides any values shown in RHS boxes"},
      {ShowRecords, 3600, 6120, 735, 615, "Show Records", Yellow, std::nullopt, std::nullopt, true,
       "Shows records of last puzzle solved automatically"},
      {Text1, 5400, 6000, 1335, 375, "", std::nullopt, std::nullopt, std::nullopt, true,
       "Enter Perm value for type [2] puzzle as selected"},
      {PermsOption, 7200, 6120, 855, 615, "View Dual Choices", Green, std::nullopt, std::nullopt, true,
       "Perm value(s) for last prog that had them, as indicated inside file"},
      {ViewIntAns, 8280, 6120, 855, 615, "View Int Answers", Green, std::nullopt, std::nullopt, true,
       "Puzzle answers found in last Internal Puzzle run"},
      {Rules, 9360, 6120, 735, 615, "Rules", Cyan, std::nullopt, std::nullopt, true,
       "Displays the simple Sudoku rules"},
  });
}

}  // namespace kvx
