// sudoku_dir.cpp: the file selection window's controls with their captions, colours, places and tool tips.
#include "filewindow/sudoku_dir.h"

#include <optional>

namespace kvx {

namespace {

constexpr const char* kNotesTip = "Click on the Notes button for details";
constexpr const char* kExtensionTip = "File extension currently in use";

}  // namespace

SudokuDir::SudokuDir() : Window("SudokuDir", kCaption, 5895, 6615) {
  using namespace colour;
  SetBackColour(Grey);
  // A label or frame with no back colour lets the window's grey, and a frame beneath, show through.
  ApplyDesign({
      {Label14, 120, 120, 615, 255, "History:", std::nullopt, std::nullopt, std::nullopt, true, kNotesTip,
       Align::Left},
      {Combo1, 720, 120, 5055, 315, "", Grey, std::nullopt, std::nullopt, true, kNotesTip, Align::Left},
      {FilterBox, 120, 480, 1215, 255, "Filter On/Off", Grey, std::nullopt, std::nullopt, true, kNotesTip,
       Align::Left},
      {Text2, 1440, 480, 3135, 285, "", Grey, std::nullopt, std::nullopt, true, kNotesTip, Align::Left},
      {RefreshA, 4800, 460, 975, 300, "Refresh", Cyan, std::nullopt, std::nullopt, true, kNotesTip,
       Align::Left},
      {Defaultharddrive, 120, 840, 1215, 255, "Hard Drive = ", std::nullopt, std::nullopt, std::nullopt, true,
       kNotesTip, Align::Left},
      {Drive1, 1440, 840, 975, 315, "", Grey, std::nullopt, std::nullopt, true, kNotesTip, Align::Left},
      {Notes, 2520, 840, 735, 255, "NOTES", Cyan, std::nullopt, std::nullopt, true,
       "Detailed notes about this screen", Align::Left},
      {File1, 3360, 840, 2415, 4575, "", Grey, std::nullopt, std::nullopt, true, kNotesTip, Align::Left},
      {Dir1, 120, 1200, 2535, 2565, "", Grey, std::nullopt, std::nullopt, true, kNotesTip, Align::Left},
      {Shape3, 2715, 1425, 620, 495, "", Grey, std::nullopt, std::nullopt, true, kNotesTip, Align::Left},
      {Label19, 2640, 1440, 735, 255, "EXT =", std::nullopt, std::nullopt, std::nullopt, true, kExtensionTip,
       Align::Centre},
      {Label20, 2760, 1680, 495, 255, "txt", std::nullopt, std::nullopt, std::nullopt, true, kExtensionTip,
       Align::Centre},
      {Quit, 2760, 2520, 495, 495, "EXIT", Green, std::nullopt, std::nullopt, true, "Return to main screen",
       Align::Left},
      {Text1, 120, 3840, 3135, 285, "Selected File - Nil", Grey, std::nullopt, std::nullopt, true, kNotesTip,
       Align::Left},
      {Label2, 120, 4200, 3135, 255, "File bytes = 0", std::nullopt, std::nullopt, std::nullopt, true,
       kNotesTip, Align::Left},
      {Label1, 120, 4440, 3135, 495, "", std::nullopt, std::nullopt, std::nullopt, true, kNotesTip,
       Align::Left},
      {Shape1, 120, 4920, 3135, 495, "", Grey, std::nullopt, std::nullopt, true, kNotesTip, Align::Left},
      {Label13, 120, 4920, 3135, 255, "Double-click on file name to select and exit", std::nullopt,
       std::nullopt, std::nullopt, true, kNotesTip, Align::Centre},
      {Label12, 120, 5160, 3135, 255, "Click on file name to view details", std::nullopt, std::nullopt,
       std::nullopt, true, kNotesTip, Align::Centre},
      {Shape2, 120, 5520, 5655, 855, "", Grey, std::nullopt, std::nullopt, true, kNotesTip, Align::Left},
      {CreateNew, 240, 5640, 615, 615, " MAKE FILE", Yellow, std::nullopt, std::nullopt, true, kNotesTip,
       Align::Left},
      {Text3, 960, 5595, 4695, 285, "", Grey, std::nullopt, std::nullopt, true, "", Align::Left},
      {Label16, 960, 5895, 4695, 390,
       "To create new file with Path/Extension as current, enter file name above and press <Enter> or click "
       "Make File (does not overwrite)",
       LightYellow, std::nullopt, std::nullopt, true, "", Align::Centre},
  });
  for (Shape* shape : {&Shape1, &Shape2, &Shape3}) {
    shape->SetForm(ShapeKind::RoundedRectangle);
    shape->SetBorderWidth(2);
    shape->SetBorderColour(shape == &Shape3 ? Black : DarkBlue);
  }
  Combo1.SetSorted(true);
  FilterBox.SetTextOnLeft(true);
  FilterBox.SetValue(1);
  Text1.SetReadOnly(true);
  SetDefaultButton(&CreateNew);
}

}  // namespace kvx
