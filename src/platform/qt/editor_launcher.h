// editor_launcher.h: the host's text editor started on a file, and watched for an end in failure.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QProcess>

#include "platform/platform.h"

namespace kvx::qt {

class EditorLauncher {
 public:
  // `endedInFailure` is told the path of a file whose editor (or the desktop's opener) ended saying it could
  // not open it; it is told from the event loop.
  explicit EditorLauncher(std::function<void(const std::string& path)> endedInFailure)
      : endedInFailure_(std::move(endedInFailure)) {}
  // An editor still open when the program ends stays open.
  ~EditorLauncher();
  EditorLauncher(const EditorLauncher&) = delete;
  EditorLauncher& operator=(const EditorLauncher&) = delete;

  // Starts the host's text editor on the file, the path passed as one argument, and returns at once: false
  // when no editor could be started.
  bool Start(const std::string& path, EditorWindow window);

 private:
  std::function<void(const std::string& path)> endedInFailure_;
  // The editors started and not yet ended.
  std::vector<std::unique_ptr<QProcess>> editors_;
};

}  // namespace kvx::qt
