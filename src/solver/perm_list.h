// perm_list.h: the box pair lines of a search and the perm list, "Perm" + a puzzle file's name, that keeps
// them for the puzzle: the list a Perm value keyed for that puzzle is run against.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "solver/solve_state.h"
#include "storage/files.h"

namespace kvx {

// The name of the perm list of the puzzle file with this name (no folder).
std::string PermListName(const std::string& puzzleFileName);

// "05   37": the box in two digits, three spaces, the smaller and the larger choice.
std::string BoxPairLine(const DualBox& pair);
// A box pair line read back by its columns, as a person may have edited it: a box outside the board reads as
// box 0, a missing or non-digit choice as 0; either way the entry places no digit.
DualBox ParseBoxPairLine(std::string_view line);

void WritePermList(const TextFiles& files, const std::string& name, const std::vector<DualBox>& pairs);
// The entries of the list's lines, as many as the search has room for; the rest are not read.
std::vector<DualBox> ReadPermList(const TextFiles& files, const std::string& name);

}  // namespace kvx
