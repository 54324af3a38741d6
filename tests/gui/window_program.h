// window_program.h: for the widget tests, one Program in its real Qt windows, started in the current folder
// as main() starts it: bound to its windows, loaded, optionally through start-up, its main window shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPushButton>

#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"

namespace kvx::test {

enum class StartUpToo { No, Yes };

struct WindowProgram {
  explicit WindowProgram(StartUpToo startUp = StartUpToo::No)
      : bindings(qt::BindAll(platform, program.Windows())) {
    program.Load();
    if (startUp == StartUpToo::Yes) program.StartUp();
    program.ShowMainWindow();
  }

  // The push button that shows a control of the main window.
  QPushButton* Button(Control& control) {
    return qobject_cast<QPushButton*>(bindings.front()->WidgetOf(control));
  }

  qt::QtPlatform platform;
  Program program{platform};
  // Cleared first as the members go, so no widget outlives the control it shows.
  std::vector<std::unique_ptr<qt::QtBinding>> bindings;
};

// Yes to each question a solve may ask (a long search, the grid copy, the summary), once, for the next solve:
// a question its solve did not ask keeps its answer for the next.
inline void AnswerTheSolvesQuestions(qt::QtPlatform& platform) {
  for (const Question question : {Question::LongSearch, Question::GridCopy, Question::Summary}) {
    if (platform.AnswersWaiting(question) == 0) platform.AnswerInAdvance(question, Answer::Yes);
  }
}

}  // namespace kvx::test
