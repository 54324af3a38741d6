// headless_platform.cpp: the scripted platform.
#include "platform/headless/headless_platform.h"

#include <filesystem>
#include <stdexcept>

#include "base/errors.h"
#include "storage/utf8_paths.h"

namespace kvx {

HeadlessPlatform::HeadlessPlatform(std::string folder)
    : currentFolder(folder.empty() ? Utf8Text(std::filesystem::current_path()) : std::move(folder)) {}

void HeadlessPlatform::ShowMessage(std::string_view text, MessageKind kind) {
  messages.push_back({std::string(text), kind});
}

Answer HeadlessPlatform::Ask(kvx::Question question, std::string_view text, Buttons buttons,
                             MessageKind icon) {
  Answer answer;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  } else if (fallbackAnswer) {
    answer = fallbackAnswer(question);
  } else {
    throw std::logic_error("a question was asked with no answer queued: " + std::string(text));
  }
  questions.push_back({question, std::string(text), buttons, icon, answer});
  return answer;
}

void HeadlessPlatform::Yield() {
  ++yields;
  if (ended) throw ProgramEnded{};
  if (yieldActions.empty()) {
    if (!fallbackYield) throw std::logic_error("the program waits for a click and none is queued");
    fallbackYield();
  } else {
    auto action = std::move(yieldActions.front());
    yieldActions.pop_front();
    action();
  }
  if (ended) throw ProgramEnded{};
}

}  // namespace kvx
