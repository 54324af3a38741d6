// platform.h: the services every window needs: messages, questions, beep, the editor, the current folder,
// date and time texts, the random source, yield, and the numbered text files.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "storage/date_time.h"
#include "storage/files.h"

namespace kvx {

enum class MessageKind { Plain, Warning, Information, Error, Question };
enum class Buttons { YesNo, RetryCancel };
enum class Answer { Yes, No, Retry, Cancel };
enum class EditorWindow { Normal, Maximised };

// Each question the program asks, by a name of its own that travels with it to the platform: a test, a
// script or the solver tool answers a question by what it is, whatever its words say.
enum class Question {
  LongSearch,     // more than 16 perms: go on?
  GridCopy,       // take the "[2].txt" copy of the grid before the perms?
  Summary,        // keep the summary of possible solutions as PermOptions.txt?
  DriveNotReady,  // retry a drive that is not ready?
};

// One fixed sequence of values in [0, 1), never seeded by the program, so every run deals the same games.
// Values are single precision, 24 random bits each.
class RandomSource {
 public:
  float Next();

 private:
  std::mt19937 engine_;  // default seed: the same sequence on every host
};

class Platform {
 public:
  Platform();
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // A modal box titled "Sudoku" with an OK button.
  virtual void ShowMessage(std::string_view text, MessageKind kind) = 0;
  // A modal box titled "Sudoku" with Yes/No or Retry/Cancel; returns the button pressed.
  virtual Answer Ask(Question question, std::string_view text, Buttons buttons, MessageKind icon) = 0;
  virtual void Beep() = 0;
  // Starts the host's text editor on the file, the path passed as one argument; returns at once. When no
  // editor can be started, or the desktop's opener ends saying it could not open the file, EditorFailed is
  // raised with the path: at once, or later from the event loop.
  virtual void OpenInEditor(const std::string& path, EditorWindow window) = 0;
  // The full path of the working folder.
  virtual std::string CurrentFolder() = 0;
  virtual DateTime Now() = 0;
  // Handles pending window events; throws ProgramEnded once the program is ending.
  virtual void Yield() = 0;
  // Ends the program at once, closing every window.
  virtual void EndProgram() = 0;
  // Called often by a long search: lets the windows paint and answer a close, about once a frame, and takes
  // no click or key meanwhile. Throws ProgramEnded once the program is ending. Nothing to do headless.
  virtual void KeepResponsive() {}

  // A date and time in the system's own format, as the file selection window shows a file's: the fixed
  // "mm-dd-yyyy hh:mm:ss" where the host has none to offer.
  virtual std::string SystemDateTimeText(const DateTime& when) {
    return kvx::DateText(when) + " " + kvx::TimeText(when);
  }

  std::string DateText() { return kvx::DateText(Now()); }
  std::string TimeText() { return kvx::TimeText(Now()); }
  float Random() { return random_.Next(); }
  // The file's last change in the system's own format.
  std::string FileDateTimeText(const std::string& path) {
    return SystemDateTimeText(files_.FileModified(path));
  }
  TextFiles& Files() { return files_; }

  // Raised when no text editor could be started on the file at path. The program wires it, as it wires the
  // events of controls.
  std::function<void(const std::string& path)> EditorFailed;

 protected:
  void RaiseEditorFailed(const std::string& path) {
    if (EditorFailed) EditorFailed(path);
  }

 private:
  RandomSource random_;
  TextFiles files_;
};

}  // namespace kvx
