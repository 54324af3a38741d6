// sudoku_dir.h: the file selection window SudokuDir: the history box, the filter, the drive, folder and file
// lists, the chosen file's details and the new file controls, each where the window's layout puts them.
#pragma once

#include "controls/controls.h"

namespace kvx {

class SudokuDir : public Window {
 public:
  static constexpr const char* kCaption = "Sudoku Drive, Folder and Directory File Selection";

  SudokuDir();

  Label Label14{*this, "Label14"};
  ComboBox Combo1{*this, "Combo1"};
  CheckBox FilterBox{*this, "FilterBox"};
  TextBox Text2{*this, "Text2"};
  CommandButton RefreshA{*this, "RefreshA"};
  Label Defaultharddrive{*this, "Defaultharddrive"};
  DriveList Drive1{*this, "Drive1"};
  CommandButton Notes{*this, "Notes"};
  FileList File1{*this, "File1"};
  FolderList Dir1{*this, "Dir1"};
  Shape Shape3{*this, "Shape3"};
  Label Label19{*this, "Label19"};
  Label Label20{*this, "Label20"};
  CommandButton Quit{*this, "Quit"};
  TextBox Text1{*this, "Text1"};
  Label Label2{*this, "Label2"};
  Label Label1{*this, "Label1"};
  Shape Shape1{*this, "Shape1"};
  Label Label13{*this, "Label13"};
  Label Label12{*this, "Label12"};
  Shape Shape2{*this, "Shape2"};
  CommandButton CreateNew{*this, "CreateNew"};
  TextBox Text3{*this, "Text3"};
  Label Label16{*this, "Label16"};
};

}  // namespace kvx
