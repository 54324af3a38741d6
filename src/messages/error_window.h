// error_window.h: the error window SudokuShowError and the one reporting path every handler uses.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "base/errors.h"
#include "controls/controls.h"
#include "platform/platform.h"

namespace kvx {

inline constexpr const char* kStandingAdvice =
    "This error has been intercepted by the PC System, not by Tessel. "
    "If the problem persists please report its details and circumstances of it occurring to Varlow at KVX";

// What the error window advises when no text editor could be started on a file.
inline constexpr const char* kEditorAdvice =
    "Install a text editor, and the desktop's opener xdg-open (xdg-utils) if it is missing, or choose a "
    "default application for text files in the desktop's settings";

// What the program is doing when an error strikes, and the advice the error window shows.
struct ErrorState {
  std::string ErrorContext;
  std::string AdviceText = kStandingAdvice;
  std::string DefaultAdviceText = kStandingAdvice;

  friend bool operator==(const ErrorState&, const ErrorState&) = default;
};

// The operation under way, as the error window names it, for the steps of one scope: cleared when the scope
// ends, and left for the report when a failure leaves it.
class ErrorContextScope {
 public:
  ErrorContextScope(ErrorState& state, std::string context)
      : state_(state), failures_(std::uncaught_exceptions()) {
    state_.ErrorContext = std::move(context);
  }
  ~ErrorContextScope() {
    if (std::uncaught_exceptions() == failures_) state_.ErrorContext.clear();
  }
  ErrorContextScope(const ErrorContextScope&) = delete;
  ErrorContextScope& operator=(const ErrorContextScope&) = delete;
  // The next step of the same operation.
  void Set(std::string context) { state_.ErrorContext = std::move(context); }

 private:
  ErrorState& state_;
  int failures_;
};

class SudokuShowError : public Window {
 public:
  SudokuShowError();

  Shape Shape1{*this, "Shape1"};
  Label Label4{*this, "Label4"};
  Label Label2{*this, "Label2"};
  Label Label3{*this, "Label3"};
  Shape Shape2{*this, "Shape2"};
  Label Label5{*this, "Label5"};
  Label Label7{*this, "Label7"};
  Label Label1{*this, "Label1"};
  Label Label8{*this, "Label8"};
  Label Label6{*this, "Label6"};
  CommandButton Exit{*this, "Exit"};
};

// The advice for an error number and context: the table's text, the "PROBLEM" rule, or `fallback`.
std::string AdviceFor(int number, const std::string& context, const std::string& fallback);

// What a report showed: the error and the operation under way.
struct ErrorReport {
  int number = 0;
  std::string description;
  std::string context;
};

class ErrorWindow {
 public:
  ErrorWindow(SudokuShowError& window, ErrorState& state, Platform& platform, Window& mainWindow,
              Window& fileWindow, const std::string& chosenFilePath);

  // Shows the window (not modal) and fills it from the error: every handler reports this way.
  void Report(const RunTimeError& error);
  // Fills the window, restores the standing advice, clears the context and closes every open file.
  void waitresponse(const RunTimeError& error);
  // Shows the window with error 53 for a file no text editor could be started on, naming the file and how
  // to get an editor.
  void ReportEditorFailure(const std::string& path);
  // OK: the file selection window goes, and the main window comes to the front.
  void Exit_Click();
  // The full path of the file the window names: the chosen file, or the one no editor could open.
  void Label7_DblClick();

  // The last report since the program started, for a caller that runs without the window to see it.
  const std::optional<ErrorReport>& LastReport() const { return lastReport_; }

 private:
  // The window's four texts, and the beep that comes with them.
  void Fill(const RunTimeError& error, const std::string& context, const std::string& advice);

  SudokuShowError& window_;
  ErrorState& state_;
  Platform& platform_;
  Window& main_;
  Window& fileWindow_;
  const std::string& chosenFilePath_;
  std::optional<ErrorReport> lastReport_;
  // The file the window names when that is not the chosen one (a file no editor could open); the
  // double-click on the context shows its full path until the next report.
  std::optional<std::string> namedFile_;
};

}  // namespace kvx
