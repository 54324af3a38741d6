// qt_platform.h: the platform services on a Qt desktop: message boxes, questions, the editor, the working
// folder and the waits of step mode, with every bound window kept in step with its controls.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QDialog>
#include <QMessageBox>
#include <QProcess>

#include "platform/platform.h"
#include "platform/qt/frame_throttle.h"
#include "platform/qt/zoom.h"

namespace kvx::qt {

class QtBinding;

// The box a message or question is shown in: a standard message box, or, for a text too tall for the
// screen, a dialog of the same buttons whose text scrolls. exec() returns the QMessageBox::StandardButton
// pressed (0 when it was closed from its title bar). Its text is in the message box font at the zoom; its
// icon stays the style's size.
std::unique_ptr<QDialog> MakeMessageDialog(std::string_view text, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons, QWidget* parent = nullptr,
                                           const Zoom& zoom = Zoom());

class QtPlatform : public Platform {
 public:
  QtPlatform() = default;
  ~QtPlatform() override;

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
  // Told by the bindings when the event loop has run: a search that begins after it counts its frame afresh.
  void EventLoopRan() { eventFrames_.Forget(); }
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

  // Bindings register themselves for the lifetime of their window's widget.
  void Register(QtBinding* binding);
  void Unregister(QtBinding* binding);
  // Pushes every queued control change of every bound window to its widgets.
  void SyncAll();

  // The zoom of every window; the program restores the kept one before it binds its windows.
  Zoom& WindowZoom() { return zoom_; }
  // The zoom a step on, kept for the next start, and every window brought to it.
  void ZoomWindows(ZoomStep step);

 private:
  // Shows the box and returns the button pressed; `inAdvance`, when given, is pressed instead of showing it.
  int Exec(std::string_view text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
           std::optional<Answer> inAdvance);

  bool ended_ = false;
  // KeepResponsive lets events in once a frame; calls after a pause (a new search) begin a frame of their
  // own, so a search shorter than a frame lets nothing in.
  FrameThrottle eventFrames_{true};
  std::map<Question, std::deque<Answer>> inAdvance_;
  int acknowledgements_ = 0;
  std::vector<std::string> answered_;
  std::vector<QtBinding*> bindings_;
  Zoom zoom_;
  // The editors started and not yet ended, each watched for an end in failure.
  std::vector<std::unique_ptr<QProcess>> editors_;
};

}  // namespace kvx::qt
