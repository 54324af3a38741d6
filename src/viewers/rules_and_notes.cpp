// rules_and_notes.cpp: the rules message and the notes.
#include "viewers/rules_and_notes.h"

namespace kvx {

void RulesAndNotes::Rules_Click() {
  platform_.ShowMessage(
      "Sudoku's Simple Rules\r\n\r\n"
      "Fill the empty grid boxes so that\r\n"
      "every row, every column and\r\n"
      "every 3 x 3 box contains\r\n"
      "the digits 1 to 9\r\n\r\n"
      "Left-click the mouse to select\r\n"
      "a box, then key in a number\r\n\r\n"
      "Pressing 0 clears an entry",
      MessageKind::Information);
}

// Nothing is checked here: the resolved path goes straight to the editor, unlike in
// DirNotes_Click.
void RulesAndNotes::Notes_Click() {
  platform_.OpenInEditor(platform_.Files().Resolve(kNotesFileName), EditorWindow::Normal);
}

void RulesAndNotes::DirNotes_Click() {
  TextFiles& io = platform_.Files();
  try {
    // CheckReadable comes before the editor so that a file that cannot be read throws and the
    // editor is not opened. The catch below passes that error to the error window instead of
    // letting it leave the click.
    const ErrorContextScope opening(errors_, kDirNotesFileName);
    io.CheckReadable(kDirNotesFileName);
    platform_.OpenInEditor(io.Resolve(kDirNotesFileName), EditorWindow::Normal);
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
  }
}

}  // namespace kvx
