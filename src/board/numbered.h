// numbered.h: an array whose entries are numbered 1 to Last, as the rules number boxes, digits and perms:
// entry 0 is there but unused, and an entry is reached by its number, an int, with no cast at each use.
#pragma once

#include <array>
#include <cstddef>

namespace kvx {

template <class T, int Last>
struct Numbered : std::array<T, static_cast<std::size_t>(Last) + 1> {
  using Entries = std::array<T, static_cast<std::size_t>(Last) + 1>;
  T& operator[](int number) { return Entries::operator[](static_cast<std::size_t>(number)); }
  const T& operator[](int number) const { return Entries::operator[](static_cast<std::size_t>(number)); }
};

}  // namespace kvx
