// error_window.cpp: filling the error window and choosing its advice.
#include "messages/error_window.h"

#include "base/paths.h"

namespace kvx {

SudokuShowError::SudokuShowError() : Window("SudokuShowError", "KVX Sudoku Error Message", 4680, 4260) {
  SetBackColour(colour::Grey);
  const Font bigger{"MS Sans Serif", 9.75, false, false};
  const Colour red{255, 0, 0};
  Shape1.Move(240, 120, 3255, 1455);
  Shape2.Move(240, 1680, 3255, 2415);
  for (Shape* shape : {&Shape1, &Shape2}) {
    shape->SetForm(ShapeKind::RoundedRectangle);
    shape->SetBorderColour(red);
    shape->SetBorderWidth(2);
  }
  ApplyDesign({
      {Label4, 480, 240, 2775, 255, "SYSTEM MESSAGE", std::nullopt, std::nullopt, std::nullopt, true, "",
       Align::Centre},
      {Label2, 480, 480, 2775, 495, "", std::nullopt, std::nullopt, std::nullopt, true, "", Align::Centre},
      {Label3, 480, 960, 2775, 495, "", std::nullopt, std::nullopt, std::nullopt, true, "", Align::Centre},
      {Label5, 480, 1800, 2775, 255, "TESSEL MESSAGE", std::nullopt, std::nullopt, std::nullopt, true, "",
       Align::Centre},
      {Label7, 360, 2160, 3015, 375, "", std::nullopt, std::nullopt, std::nullopt, true, "", Align::Centre},
      {Label1, 480, 2760, 2775, 1095, "", std::nullopt, std::nullopt, std::nullopt, true, "", Align::Centre},
      {Label8, 3600, 2160, 975, 855, "If you cannot see a full file name, double click on it", std::nullopt,
       std::nullopt, std::nullopt, true, "", Align::Centre},
      {Label6, 3720, 960, 855, 495, "Click OK to continue", std::nullopt, std::nullopt, std::nullopt, true,
       "", Align::Centre},
  });
  Label4.SetFont(bigger);
  Label5.SetFont(bigger);
  Exit.Move(3840, 240, 615, 495);
  Exit.SetCaption("OK");
  Exit.SetBackColour(colour::Green);
}

std::string AdviceFor(int number, const std::string& context, const std::string& fallback) {
  if (paths::Upper(context.substr(0, 7)) == "PROBLEM") return "Drive not ready or your disk is corrupted";
  switch (number) {
    case err::Overflow: return "You appear to have found an excessively large number";
    case err::FileNotFound: return "File not found at stated location";
    case err::DeviceIO: return "There may be something wrong with your disk";
    case err::DiskFull: return "The disk is full: free some space, or choose another folder";
    case err::DeviceUnavailable:
    case err::DiskNotReady: return "Drive not ready";
    case err::PermissionDenied:
    case err::PathFileAccess: return "Are you trying to write to a Read-Only disk?";
    case err::PathNotFound:
      return "File Path not found. If you are in Directory and the filter is On, click it Off";
    default: return fallback;
  }
}

ErrorWindow::ErrorWindow(SudokuShowError& window, ErrorState& state, Platform& platform, Window& mainWindow,
                         Window& fileWindow, const std::string& chosenFilePath)
    : window_(window),
      state_(state),
      platform_(platform),
      main_(mainWindow),
      fileWindow_(fileWindow),
      chosenFilePath_(chosenFilePath) {}

void ErrorWindow::Report(const RunTimeError& error) {
  window_.Show();
  waitresponse(error);
}

void ErrorWindow::waitresponse(const RunTimeError& error) {
  state_.AdviceText = AdviceFor(error.number, state_.ErrorContext, state_.AdviceText);
  Fill(error, state_.ErrorContext, state_.AdviceText);
  state_.AdviceText = state_.DefaultAdviceText;
  state_.ErrorContext.clear();
  platform_.Files().CloseAll();
  namedFile_.reset();
}

void ErrorWindow::ReportEditorFailure(const std::string& path) {
  // The failure may come from the event loop in the middle of another action (a search letting the window
  // paint): that action's context, advice and open files are left as they are.
  window_.Show();
  Fill(RunTimeError(err::FileNotFound), "No text editor could be started to open " + path, kEditorAdvice);
  namedFile_ = path;
}

void ErrorWindow::Fill(const RunTimeError& error, const std::string& context, const std::string& advice) {
  platform_.Beep();
  window_.Label2.SetCaption(error.description);
  window_.Label3.SetCaption("Error number " + std::to_string(error.number));
  window_.Label7.SetCaption(context);
  window_.Label1.SetCaption(advice);
  lastReport_ = ErrorReport{error.number, error.description, context};
}

void ErrorWindow::Exit_Click() {
  fileWindow_.Hide();
  main_.Show();
}

void ErrorWindow::Label7_DblClick() {
  platform_.Beep();
  platform_.ShowMessage("Full path name = \r\r" + namedFile_.value_or(chosenFilePath_),
                        MessageKind::Information);
}

}  // namespace kvx
