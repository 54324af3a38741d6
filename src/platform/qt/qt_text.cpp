// qt_text.cpp: texts as the toolkit shows them.
#include "platform/qt/qt_text.h"

namespace kvx::qt {

QString DisplayText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      out.push_back(c);
      continue;
    }
    out.push_back('\n');
    const char pair = c == '\r' ? '\n' : '\r';
    if (i + 1 < text.size() && text[i + 1] == pair) ++i;
  }
  return QString::fromStdString(out);
}

}  // namespace kvx::qt
