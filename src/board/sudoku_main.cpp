// sudoku_main.cpp: the main window's controls with their captions, colours, places, fonts and tool tips.
#include "board/sudoku_main.h"

#include <optional>
#include <string>

namespace kvx {

namespace {

const std::string kSansSerif = "MS Sans Serif";

struct Design {
  Control& control;
  const char* caption;
  std::optional<Colour> back;
  std::optional<Colour> fore;
  int left, top, width, height;
  Font font;
  bool visible;
  const char* toolTip;
};

void Apply(const Design& d) {
  d.control.Move(d.left, d.top, d.width, d.height);
  d.control.SetCaption(d.caption);
  if (d.back) d.control.SetBackColour(*d.back);
  if (d.fore) d.control.SetForeColour(*d.fore);
  d.control.SetFont(d.font);
  d.control.SetVisible(d.visible);
  d.control.SetToolTip(d.toolTip);
}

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
  const std::nullopt_t windowDefault = std::nullopt;
  const Design labels[] = {
      {Label2, "KVX Sudoku", windowDefault, Blue, 1200, 4800, 3255, 495, title, true, ""},
      {SelectedFile, "Internal Program", windowDefault, Blue, 6960, 4680, 3135, 615, bold975, true,
       "Indicates the file name loaded (if none the internal games are used)"},
      {Label1, "Unexpected duplication of numbers, select Set New Game again", Cyan, std::nullopt, 1200, 4680,
       3255, 735, bold975, false, ""},
      {Label4, "ALL CORRECT", Green, Red, 960, 4800, 3495, 375, big, false, ""},
      {Label12, "Correct Except Blanks", Green, Red, 960, 4800, 3495, 375, big, false, ""},
      {Label6, "ALL DONE!", Green, Blue, 4800, 4800, 1815, 375, big, false,
       "Shown when all solving has been completed"},
      {Label13, "Checking Logic Conflict", Cyan, Black, 4440, 4800, 2535, 255, small, false, ""},
      {Label3A, "Perm", Cyan, std::nullopt, 4440, 5040, 615, 255, bold975, false, ""},
      {Label3, "000000", Cyan, std::nullopt, 5040, 5040, 855, 255, bold975, false, ""},
      {Label3B, "of 000000", Cyan, std::nullopt, 5880, 5040, 1095, 255, bold975, false, ""},
      {Label8, "", Yellow, std::nullopt, 5160, 5520, 255, 255, none, false, ""},
      {Label7, "Press Step to continue", Yellow, std::nullopt, 4440, 5880, 735, 615, none, false,
       "Do what it says!"},
      {Label5, "Perm Value", Cyan, std::nullopt, 5400, 6360, 1335, 255, none, true, ""},
      {Label10, "", Yellow, std::nullopt, 240, 6840, 1215, 255, none, false,
       "Shows the time at which automatic solving started"},
      {Label11, "", Yellow, std::nullopt, 1560, 6840, 1215, 255, none, false,
       "Shows the time at which automatic solving ended"},
      {Label14, "", Green, std::nullopt, 3360, 6840, 975, 255, bold975, false, ""},
      {Label9, "Possible solution at Perm 000000", Green, std::nullopt, 4320, 6840, 3735, 255, bold975, false,
       ""},
      {BlanksPattern, "Blanks Pattern ", Cyan, std::nullopt, 8160, 6840, 2055, 255, bold975, false,
       "Which blanks pattern used by internal game compiler"},
      {TrackIt, "", Cyan, std::nullopt, 840, 0, 8415, 255, bold975, false, ""},
  };
  for (const Design& d : labels) {
    Apply(d);
    d.control.SetAlignment(Align::Centre);
    d.control.SetWordWrap(true);
  }

  const Design buttons[] = {
      {CheckResults, " Check Results", Green, std::nullopt, 240, 5400, 735, 615, none, true,
       "Highlights incorrectly chosen numbers"},
      {Solvit, "Solve It", Yellow, std::nullopt, 1080, 5400, 735, 615, none, true,
       "Solves most Sudokus with which this Solver has been tried!"},
      {ShowBoxNos, " Show Box Nos", Green, std::nullopt, 1920, 5400, 735, 615, none, true,
       "Shows the numbers for each of the 81 boxes"},
      {Workings, "Show Choices", Green, std::nullopt, 2760, 5400, 735, 615, none, true,
       "Shows the current available value options in RHS boxes"},
      {ClearBoxCol, " Clear Colours", Cyan, std::nullopt, 3600, 5400, 735, 615, none, true,
       "Clears highlighted box colours and sets active box to yellow"},
      {StepIt, "Step", Green, std::nullopt, 4440, 5400, 735, 495, none, false,
       "Step through each each stage when Step Mode Selected"},
      {StepMode, "Start Step Mode", Green, std::nullopt, 5400, 5400, 855, 495, none, true,
       "Sets Step Mode allowing you to study each stage"},
      {Notes, "Notes", Cyan, std::nullopt, 6360, 5400, 735, 495, none, true, "Notes about this program"},
      {Command1, "Set New Game", Red, std::nullopt, 7200, 5400, 975, 615, none, true,
       "Sets numbers for a new game"},
      {RndBlanks, "Random Blanks", Red, std::nullopt, 8280, 5400, 975, 615, none, true,
       "Random blanks pattern when ticked. Resets game"},
      {Check1, "Key Press ?", Yellow, std::nullopt, 9360, 5400, 735, 615, none, true,
       "When ticked, causes each number to be checked as it is entered (if solution known to PC)"},
      {EditPuzzle, " Edit Puzzle", Cyan, std::nullopt, 240, 4800, 735, 495, none, true,
       "Allows last selected puzzle to be viewed/changed"},
      {SudokuDirectory, "DIR", Yellow, std::nullopt, 240, 6120, 735, 615, none, true,
       "Shows directory to choose Sudoku puzzle file"},
      {Answers, "Show Answers", Green, std::nullopt, 1080, 6120, 735, 615, none, true,
       "Show the Sudoku answers if they've been given previously"},
      {AlternateColour, " Box Colour", Green, std::nullopt, 1920, 6120, 735, 615, none, true,
       "Alternates box background colour, white & blue"},
      {HideChoices, " Hide Extras", Cyan, std::nullopt, 2760, 6120, 735, 615, none, true,
       "Hides any values shown in RHS boxes"},
      {ShowRecords, "Show Records", Yellow, std::nullopt, 3600, 6120, 735, 615, none, true,
       "Shows records of last puzzle solved automatically"},
      {Text1, "", std::nullopt, std::nullopt, 5400, 6000, 1335, 375, none, true,
       "Enter Perm value for type [2] puzzle as selected"},
      {PermsOption, "View Dual Choices", Green, std::nullopt, 7200, 6120, 855, 615, none, true,
       "Perm value(s) for last prog that had them, as indicated inside file"},
      {ViewIntAns, "View Int Answers", Green, std::nullopt, 8280, 6120, 855, 615, none, true,
       "Puzzle answers found in last Internal Puzzle run"},
      {Rules, "Rules", Cyan, std::nullopt, 9360, 6120, 735, 615, none, true,
       "Displays the simple Sudoku rules"},
  };
  for (const Design& d : buttons) Apply(d);
}

}  // namespace kvx
