// headless_platform.h: a scripted platform for tests and the solver tool: answers come from a queue,
// messages, beeps and editor launches are recorded, the clock is set by hand, and Yield runs queued actions.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kvx {

class HeadlessPlatform : public Platform {
 public:
  struct Message {
    std::string text;
    MessageKind kind;
  };
  struct Asked {
    kvx::Question question;
    std::string text;
    Buttons buttons;
    MessageKind icon;
    Answer answer;
  };
  struct EditorLaunch {
    std::string path;
    EditorWindow window;
  };

  // The folder relative file names resolve against; the process's current folder by default.
  explicit HeadlessPlatform(std::string currentFolder = {});

  void ShowMessage(std::string_view text, MessageKind kind) override;
  // The next queued answer; with none queued, the fallback; with no fallback a test has forgotten one,
  // which throws std::logic_error rather than guess.
  Answer Ask(kvx::Question question, std::string_view text, Buttons buttons, MessageKind icon) override;
  void Beep() override { ++beeps; }
  // Recorded; with no editor to start (editorStarts false) the failure is raised at once.
  void OpenInEditor(const std::string& path, EditorWindow window) override {
    editorLaunches.push_back({path, window});
    if (!editorStarts) RaiseEditorFailed(path);
  }
  std::string CurrentFolder() override { return currentFolder; }
  DateTime Now() override { return clock; }
  // Runs the next queued action, as if a person clicked while the program waits; with none queued, the
  // fallback. With neither a wait would never end, so this throws std::logic_error instead of hanging.
  void Yield() override;
  void EndProgram() override { ended = true; }

  std::string currentFolder;
  DateTime clock{2006, 3, 29, 14, 5, 9};
  std::deque<Answer> answers;
  std::function<Answer(kvx::Question question)> fallbackAnswer;
  std::deque<std::function<void()>> yieldActions;
  std::function<void()> fallbackYield;
  bool ended = false;
  bool editorStarts = true;

  std::vector<Message> messages;
  std::vector<Asked> questions;
  std::vector<EditorLaunch> editorLaunches;
  int beeps = 0;
  int yields = 0;
};

}  // namespace kvx
