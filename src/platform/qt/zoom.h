// zoom.h: the person's zoom of the windows, from 100% to 250%: twips, pixels and points at it, the keys that
// change it, and the desktop's settings that keep it for the next start.
#pragma once

#include <array>
#include <functional>

#include <QFont>
#include <QWidget>

#include "platform/qt/qt_text.h"

namespace kvx::qt {

enum class ZoomStep { In, Out, Reset };

// One zoom serves every window; 100% draws each window exactly as its twips say.
class Zoom {
 public:
  static constexpr std::array<int, 7> kSteps{100, 125, 150, 175, 200, 225, 250};

  int Percent() const { return percent_; }
  // Twips to pixels at this zoom.
  int Pixels(int twips) const { return qt::Pixels(twips, percent_); }
  // A border, margin or pen of so many pixels at 100%, at this zoom; one that was there stays at least one.
  int Scaled(int pixels) const;
  double Points(double points) const { return points * percent_ / 100.0; }
  // The font at this zoom.
  QFont Font(QFont font) const;

  // The next step up or down, or 100%, kept for the next start; false where the zoom stays as it was.
  bool Take(ZoomStep step);
  // The zoom the last run kept; 100% where none was kept, or what was kept is not one of the steps.
  void Restore();

 private:
  void Keep() const;

  int percent_ = 100;
};

// Ctrl+plus (and Ctrl+=) zoom in, Ctrl+minus out and Ctrl+0 back to 100%, from anywhere in window.
void AddZoomKeys(QWidget* window, const std::function<void(ZoomStep)>& take);

}  // namespace kvx::qt
