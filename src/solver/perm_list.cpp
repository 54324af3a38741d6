// perm_list.cpp: box pair lines and the perm list.
#include "solver/perm_list.h"

#include "board/text_number.h"
#include "board/topology.h"

namespace kvx {

namespace {

// A box pair line is seven characters; one a person edited may carry a little more, which is not read.
constexpr std::size_t kLongestBoxPairLine = 256;

}  // namespace

std::string PermListName(const std::string& puzzleFileName) {
  return "Perm" + puzzleFileName;
}

std::string BoxPairLine(const DualBox& pair) {
  const char line[] = {
      static_cast<char>('0' + pair.Box / 10),   static_cast<char>('0' + pair.Box % 10),   ' ', ' ', ' ',
      static_cast<char>('0' + pair.FirstDigit), static_cast<char>('0' + pair.SecondDigit)};
  return std::string(line, sizeof line);
}

DualBox ParseBoxPairLine(std::string_view line) {
  DualBox pair;
  const long long box = ReadAsNumber(line.substr(0, 2));
  pair.Box = box >= 1 && box <= topo::kBoxes ? static_cast<int>(box) : 0;
  pair.FirstDigit = line.size() >= 6 ? DigitValue(line[5]) : 0;
  pair.SecondDigit = line.size() >= 7 ? DigitValue(line[6]) : 0;
  return pair;
}

void WritePermList(const TextFiles& files, const std::string& name, const std::vector<DualBox>& pairs) {
  std::vector<std::string> lines;
  lines.reserve(pairs.size());
  for (const DualBox& pair : pairs) lines.push_back(BoxPairLine(pair));
  files.ReplaceWhole(name, lines, FileKind::Result);
}

std::vector<DualBox> ReadPermList(const TextFiles& files, const std::string& name) {
  std::vector<DualBox> pairs;
  for (const std::string& line : files.ReadLines(name, PermState::kMaxDualBoxes, kLongestBoxPairLine)) {
    pairs.push_back(ParseBoxPairLine(line));
  }
  return pairs;
}

}  // namespace kvx
