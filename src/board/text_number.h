// text_number.h: a text read as a number, as the program reads captions, lines and keyed values.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace kvx {

// The number formed by the text's leading digits after any blanks; 0 when it begins with no digit. A value
// too large for a signed 32-bit number stops growing just above that limit, so callers can tell overflow.
inline long long ReadAsNumber(std::string_view text) {
  constexpr long long kAboveLimit = static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value >= kAboveLimit) return kAboveLimit;
  }
  return value;
}

// The digit a box character stands for: "1" to "9" give 1 to 9, every other character 0, a blank box.
constexpr int DigitValue(char c) {
  return c >= '1' && c <= '9' ? c - '0' : 0;
}

}  // namespace kvx
