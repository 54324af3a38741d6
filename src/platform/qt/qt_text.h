// qt_text.h: the model's texts, colours and twips as Qt takes them.
#pragma once

#include <string>
#include <string_view>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QString>

#include "controls/controls.h"

namespace kvx::qt {

// Twips to the nearest pixel at 96 dots per inch (15 twips a pixel), at the person's zoom in percent; Qt
// scales pixels further on high-dpi screens.
constexpr int Pixels(int twips, int percent = 100) {
  return (twips * percent + 750) / 1500;
}

inline QColor ToQt(Colour c) {
  return QColor(c.r, c.g, c.b);
}
inline QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}
// A file or folder name as Qt shows it: the bytes the file system holds, decoded as Qt decodes file names.
// Shown only: a name that is not UTF-8 does not come back from it, so the bytes travel beside it.
inline QString NameToQt(const std::string& name) {
  return QFile::decodeName(QByteArray::fromStdString(name));
}

// A message's line breaks (CR LF, LF CR, a lone CR or LF) as the toolkit shows them: one LF each.
QString DisplayText(std::string_view text);

}  // namespace kvx::qt
