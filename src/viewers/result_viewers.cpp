// result_viewers.cpp: Show Records, View Dual Choices and View Int Answers.
#include "viewers/result_viewers.h"

#include "base/errors.h"
#include "solver/perm_options.h"
#include "solver/records_file.h"

namespace kvx {

void ResultViewers::Open(const std::string& name, EditorWindow window) {
  TextFiles& io = platform_.Files();
  try {
    io.CheckReadable(name);
  } catch (const RunTimeError& error) {
    if (error.number != err::FileNotFound) {
      errorWindow_.Report(error);
      return;
    }
    platform_.Beep();
    main_.Text1.SetText("");
    platform_.ShowMessage("No file created yet", MessageKind::Warning);
    return;
  }
  platform_.OpenInEditor(io.Resolve(name), window);
}

void ResultViewers::ShowRecords_Click() {
  Open(kRecordsFileName, EditorWindow::Maximised);
}

void ResultViewers::PermsOption_Click() {
  Open(kPermOptionsFileName, EditorWindow::Normal);
}

void ResultViewers::ViewIntAns_Click() {
  if (!board_.IntAnswersFileName.empty()) {
    // Not tested first: a file deleted since is the editor's to say.
    platform_.OpenInEditor(platform_.Files().Resolve(board_.IntAnswersFileName), EditorWindow::Normal);
    return;
  }
  platform_.Beep();
  platform_.ShowMessage(
      "File not created until an Internal Program\r\nhas been run and auto-solved this time",
      MessageKind::Warning);
}

}  // namespace kvx
