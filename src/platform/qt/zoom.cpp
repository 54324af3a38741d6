// zoom.cpp: the zoom's steps, its sizes, its keys and its place in the desktop's settings.
#include "platform/qt/zoom.h"

#include <algorithm>
#include <cstdio>

#include <QKeySequence>
#include <QSettings>
#include <QShortcut>

namespace kvx::qt {

namespace {

// The desktop's place for a program's settings: on Linux ~/.config/kvx/kvx-sudoku.conf. The working folder's
// files are the game's own, and the zoom is not one of them.
constexpr const char* kOrganisation = "kvx";
constexpr const char* kApplication = "kvx-sudoku";
constexpr const char* kZoomKey = "zoom";

bool IsStep(int percent) {
  return std::find(Zoom::kSteps.begin(), Zoom::kSteps.end(), percent) != Zoom::kSteps.end();
}

}  // namespace

int Zoom::Scaled(int pixels) const {
  if (pixels <= 0) return pixels;
  return std::max(1, (pixels * percent_ + 50) / 100);
}

QFont Zoom::Font(QFont font) const {
  if (percent_ == 100) return font;
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(Points(font.pointSizeF()));
  } else if (font.pixelSize() > 0) {
    font.setPixelSize(Scaled(font.pixelSize()));
  }
  return font;
}

bool Zoom::Take(ZoomStep step) {
  const auto at = std::find(kSteps.begin(), kSteps.end(), percent_);
  int next = 100;
  if (step == ZoomStep::In) next = at + 1 < kSteps.end() ? *(at + 1) : percent_;
  if (step == ZoomStep::Out) next = at > kSteps.begin() ? *(at - 1) : percent_;
  if (next == percent_) return false;
  percent_ = next;
  Keep();
  return true;
}

void Zoom::Restore() {
  const QSettings settings(kOrganisation, kApplication);
  bool number = false;
  const int kept = settings.value(kZoomKey, 100).toInt(&number);
  percent_ = number && IsStep(kept) ? kept : 100;
}

void Zoom::Keep() const {
  QSettings settings(kOrganisation, kApplication);
  settings.setValue(kZoomKey, percent_);
  settings.sync();
  // The windows keep their zoom either way; only the next start would not find it.
  if (settings.status() != QSettings::NoError) {
    std::fprintf(stderr, "kvx-sudoku: the zoom could not be kept in %s\n",
                 settings.fileName().toLocal8Bit().constData());
  }
}

void AddZoomKeys(QWidget* window, const std::function<void(ZoomStep)>& take) {
  const struct {
    QKeyCombination keys;
    ZoomStep step;
  } keys[] = {{Qt::CTRL | Qt::Key_Plus, ZoomStep::In},
              {Qt::CTRL | Qt::Key_Equal, ZoomStep::In},
              {Qt::CTRL | Qt::Key_Minus, ZoomStep::Out},
              {Qt::CTRL | Qt::Key_0, ZoomStep::Reset}};
  for (const auto& [combination, step] : keys) {
    auto* shortcut = new QShortcut(QKeySequence(combination), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [take, step = step] { take(step); });
  }
}

}  // namespace kvx::qt
