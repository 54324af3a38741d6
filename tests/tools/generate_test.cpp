// generate_test.cpp: new puzzles each of one solution by the exact count, none the same, of the kind asked
// for by the method's own solve, and the same from the same seed whatever the number of jobs.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exact/solution_counter.h"
#include "generate.h"

namespace kvx::tool {
namespace {

std::vector<std::string> Generated(std::size_t count, std::optional<PuzzleKind> kind, std::uint64_t seed,
                                   unsigned jobs) {
  std::vector<std::string> puzzles;
  Generate(
      {count, kind, seed, jobs}, [&puzzles](const std::string& puzzle) { puzzles.push_back(puzzle); },
      nullptr);
  return puzzles;
}

int SolutionsOf(const std::string& puzzle) {
  BoxArray<int> digits{};
  for (int b = 1; b <= 81; ++b) {
    const char c = puzzle[static_cast<std::size_t>(b - 1)];
    digits[b] = c == '.' ? 0 : c - '0';
  }
  return exact::CountSolutions(digits).solutions;
}

TEST(GenerateTest, TwoHundredPuzzlesAreDistinctAndEachHasOneSolution) {
  const std::vector<std::string> puzzles = Generated(200, std::nullopt, 28, 3);
  ASSERT_EQ(puzzles.size(), 200u);
  EXPECT_EQ(std::set<std::string>(puzzles.begin(), puzzles.end()).size(), puzzles.size());
  for (const std::string& puzzle : puzzles) {
    ASSERT_EQ(puzzle.size(), 81u);
    EXPECT_EQ(puzzle.find_first_not_of(".123456789"), std::string::npos) << puzzle;
    EXPECT_EQ(SolutionsOf(puzzle), 1) << puzzle;
  }
}

TEST(GenerateTest, EachKindIsWhatTheMethodMakesOfIt) {
  const struct {
    const char* name;
    PuzzleKind kind;
    std::size_t count;
  } cases[] = {
      {"Rules", PuzzleKind::Rules, 20},
      {"Search", PuzzleKind::Search, 20},
      {"Beyond", PuzzleKind::Beyond, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> puzzles = Generated(c.count, c.kind, 7, 2);
    ASSERT_EQ(puzzles.size(), c.count);
    for (const std::string& puzzle : puzzles) {
      EXPECT_EQ(SolutionsOf(puzzle), 1) << puzzle;
      EXPECT_EQ(KindOf(puzzle), c.kind) << puzzle;
    }
  }
}

TEST(GenerateTest, TheSameSeedGivesTheSamePuzzlesWhateverTheJobs) {
  const std::vector<std::string> one = Generated(40, std::nullopt, 99, 1);
  for (const unsigned jobs : {2u, 5u}) {
    SCOPED_TRACE(jobs);
    EXPECT_EQ(Generated(40, std::nullopt, 99, jobs), one);
  }
  EXPECT_EQ(Generated(10, PuzzleKind::Search, 99, 4), Generated(10, PuzzleKind::Search, 99, 1));
  const std::vector<std::string> other = Generated(40, std::nullopt, 100, 1);
  EXPECT_NE(other, one);
  // Each puzzle is drawn for its own number: the first of a longer run are those of a shorter.
  const std::vector<std::string> more = Generated(60, std::nullopt, 99, 3);
  EXPECT_EQ(std::vector<std::string>(more.begin(), more.begin() + 40), one);
}

}  // namespace
}  // namespace kvx::tool
