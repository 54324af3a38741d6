// qt_platform.h: the platform services on a Qt desktop: message boxes, questions, the editor, the working
// folder, and the event loop's waits of step mode, with every bound window kept in step with its controls.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QMessageBox>

#include "platform/platform.h"
#include "platform/qt/bound_windows.h"
#include "platform/qt/editor_launcher.h"
#include "platform/qt/message_dialogs.h"
#include "storage/date_time.h"

namespace kvx::qt {

// The platform of the bound windows: their event loop runs in Yield and KeepResponsive.
class QtPlatform : public Platform, public BoundWindows {
 public:
  QtPlatform() = default;

  void ShowMessage(std::string_view text, MessageKind kind) override;
  Answer Ask(Question question, std::string_view text, Buttons buttons, MessageKind icon) override;
  void Beep() override;
  void OpenInEditor(const std::string& path, EditorWindow window) override;
  std::string CurrentFolder() override;
  DateTime Now() override { return SystemNow(); }
  // The desktop's own short date and time format.
  std::string SystemDateTimeText(const DateTime& when) override;
  void Yield() override;
  void KeepResponsive() override;
  void EndProgram() override;

  bool Ended() const { return ended_; }

  // An answer given before its question is asked, as a widget test or a script gives it: the question is
  // then not shown, and the answer is used once. A question with no answer waiting under its name is shown.
  void AnswerInAdvance(Question question, Answer answer) { inAdvance_[question].push_back(answer); }
  std::size_t AnswersWaiting(Question question) const {
    const auto waiting = inAdvance_.find(question);
    return waiting == inAdvance_.end() ? 0 : waiting->second.size();
  }
  // An OK given before the next message is shown, which is then not shown.
  void AcknowledgeInAdvance() { ++acknowledgements_; }
  // The texts of the messages and questions answered in advance, in the order they came.
  const std::vector<std::string>& AnsweredInAdvance() const { return answered_; }

 private:
  // Shows the box and returns the button pressed; `inAdvance`, when given, is pressed instead of showing it.
  int Exec(std::string_view text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
           std::optional<Answer> inAdvance);

  bool ended_ = false;
  std::map<Question, std::deque<Answer>> inAdvance_;
  int acknowledgements_ = 0;
  std::vector<std::string> answered_;
  // An editor that ends in failure once the program is ending is told to no one.
  EditorLauncher editors_{[this](const std::string& path) {
    if (!ended_) RaiseEditorFailed(path);
  }};
};

}  // namespace kvx::qt
