// solve_runs.cpp: one puzzle through the program headless, and how its figures are printed.
#include "solve_runs.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "base/paths.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "puzzlefiles/givens_check.h"
#include "puzzlefiles/puzzle_file.h"
#include "storage/utf8_paths.h"

namespace kvx::tool {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Messages are recorded, and written out as they are shown when there is somewhere to write them.
class ToolPlatform : public HeadlessPlatform {
 public:
  explicit ToolPlatform(std::ostream* messages, std::string folder = {})
      : HeadlessPlatform(std::move(folder)), messages_(messages) {}
  void ShowMessage(std::string_view text, MessageKind kind) override {
    HeadlessPlatform::ShowMessage(text, kind);
    if (messages_ == nullptr) return;
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    *messages_ << shown << '\n';
  }
  DateTime Now() override { return SystemNow(); }

 private:
  std::ostream* messages_;
};

// The program's questions answered as the options say.
void AnswerAsOptionsSay(HeadlessPlatform& platform, const SolveOptions& options) {
  platform.fallbackAnswer = [&options](Question question) {
    const auto yesIf = [](bool yes) { return yes ? Answer::Yes : Answer::No; };
    switch (question) {
      case Question::LongSearch: return yesIf(options.search);
      case Question::GridCopy: return yesIf(options.copy);
      case Question::Summary: return yesIf(options.summary);
      // A drive that is not ready is given up on, not tried again.
      case Question::DriveNotReady: return Answer::Cancel;
    }
    throw std::logic_error("a question the tool has no answer for");
  };
}

// The program's state before a puzzle is opened: as it starts, on the drive start-up sets, so the file's
// folder is remembered as the window remembers it. The first game the window deals would only be replaced
// by the puzzle.
void Start(Program& program) {
  // Nobody presses a key here: the solves keep no steps to undo.
  program.KeepUndoSteps(false);
  program.Load(Program::FirstGame::None);
  program.StartOnDrive(paths::DefaultDriveRoot());
}

// Why a path cannot be opened as a puzzle file, or nothing when it can be tried.
std::string NoPuzzleFile(const fs::path& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return {};
  return fs::exists(path, ec) ? "it is no plain file" : "there is no such file";
}
constexpr const char* kMemoryFolder = "(kept in memory)";

// What the program said last, on one line: its line ends and the runs of them become single spaces.
std::string LastMessage(const HeadlessPlatform& platform) {
  if (platform.messages.empty()) return {};
  std::string text;
  for (const char c : platform.messages.back().text) {
    const bool space = c == '\r' || c == '\n' || c == ' ';
    if (!space)
      text.push_back(c);
    else if (!text.empty() && text.back() != ' ')
      text.push_back(' ');
  }
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Why a puzzle did not load, as the tool says it: the tool shows no board, so the loader's reason goes
// without the window's word on what the board holds.
std::string LoadMessage(const Program& program, const HeadlessPlatform& platform) {
  const std::string& refusal = program.LastRefusal();
  return refusal.empty() ? LastMessage(platform) : refusal;
}

// The solve of the loaded puzzle, as the options ask for it, and the figures it leaves.
void SolveLoaded(Program& program, HeadlessPlatform& platform, const SolveOptions& options,
                 SolveResult& result) {
  result.loaded = true;
  result.reportedBefore = program.LastReport().has_value();
  const Grid& givens = program.Board().BoxValue;
  result.puzzle.reserve(topo::kBoxes);
  for (int b = 1; b <= topo::kBoxes; ++b)
    result.puzzle += givens.Blank(b) ? '.' : static_cast<char>('0' + givens[b]);
  // The load's own check of the givens, counted once: givens that repeat a digit have no solution, and Solve
  // It does not run on them.
  const GivensCheck& check = program.CheckedGivens();
  if (check.repeated) result.repeated = check.problem;
  result.exactSolutions = check.solutions;
  if (options.explain) {
    program.Main().StepMode.RaiseClick();
    // Each pause is a placement the window explains in its track line; Step goes on to the next.
    platform.fallbackYield = [&program, &result] {
      result.explanations.push_back(program.Main().TrackIt.Caption());
      program.Main().StepIt.RaiseClick();
    };
  }
  const auto start = std::chrono::steady_clock::now();
  program.SolveIt(options.perm);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  platform.fallbackYield = nullptr;

  result.report = program.LastReport();
  Program::SolveFigures figures = program.Figures();
  result.blanksAtStall = figures.blanksAtStall;
  result.twoChoiceBoxes = figures.twoChoiceBoxes;
  result.permsTried = figures.permsTried;
  result.solutions = figures.solutions;
  result.outcome = std::move(figures.outcome);
  result.grid = std::move(figures.grid);
  result.filled = result.grid.find('.') == std::string::npos;
  // A full grid of givens that Solve It refused was never solved.
  result.byRules = !options.perm && figures.solvedByRules && result.filled;
  // A grid full from the start with a digit repeated is no solution, by the rules or any other way.
  if (result.repeated) result.byRules = result.filled = false;
}

// The bytes JSON text holds as they stand: printable ASCII but the quote and the backslash. Looked up, as
// every byte of a line's texts is (a rating of simple puzzles: 39,745 instructions a puzzle tested by range,
// 38,529 looked up; 0.232 s and 0.228 s for 60,000).
constexpr std::array<bool, 256> kAsIs = [] {
  std::array<bool, 256> asIs{};
  for (int byte = 0x20; byte < 0x7F; ++byte)
    asIs[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
  return asIs;
}();

// Appends a name as JSON text: bytes that are not UTF-8 are replaced, so the line stays valid. Most need
// nothing escaped and are only quoted.
void AppendJsonText(std::string& out, std::string_view text) {
  const bool plain =
      std::all_of(text.begin(), text.end(), [](char c) { return kAsIs[static_cast<unsigned char>(c)]; });
  if (plain) {
    out.append(1, '"').append(text).append(1, '"');
    return;
  }
  out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonText(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  AppendJsonText(quoted, text);
  return quoted;
}

// An object's members on one line, with a space after each colon and comma, as the tool has always
// printed them: each value given as JSON already, or as a text to be made JSON.
class JsonLine {
 public:
  // Room for a rating's line, whose file may have a long path (a rating of simple puzzles: 31,414
  // instructions a puzzle with room for 320 bytes, which its lines of 430 outgrow, 31,015 with 512; 0.189 s
  // and 0.188 s for 60,000).
  JsonLine() { text_.reserve(512); }
  JsonLine& Add(std::string_view key, std::string_view json) {
    Key(key);
    text_.append(json);
    return *this;
  }
  JsonLine& AddText(std::string_view key, std::string_view text) {
    Key(key);
    AppendJsonText(text_, text);
    return *this;
  }
  // The line, once: the object is spent.
  std::string Done() {
    if (text_.empty()) return "{}";
    text_ += '}';
    return std::move(text_);
  }

 private:
  // The keys are the tool's own names, which need no escape: they are only quoted (a rating of simple
  // puzzles: 41,488 instructions a puzzle with each key checked, 39,745 without; 0.233 s and 0.232 s for
  // 60,000).
  void Key(std::string_view key) { text_.append(text_.empty() ? "{\"" : ", \"").append(key).append("\": "); }

  std::string text_;
};

std::string JsonBool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

Status SolveResult::ExitStatus() const {
  if (!loaded) return kUsageOrLoad;
  // A grid filled while a file failed is no success: what was written cannot be trusted whole.
  if (report || reportedBefore) return kErrorReported;
  return filled ? kFilled : kNotFilled;
}

SolveResult SolveOnDisk(const SolveOptions& options, const std::string& file, std::ostream* messages) {
  SolveResult result;
  result.file = file;
  std::error_code ec;
  const fs::path full = fs::absolute(Utf8Path(file), ec);
  result.loadMessage = NoPuzzleFile(full);
  if (!result.loadMessage.empty()) return result;
  ToolPlatform platform(messages);
  AnswerAsOptionsSay(platform, options);
  Program program(platform);
  Start(program);
  // The folders a person's runs of the window remember, so that the history the solve's EXIT writes keeps
  // them.
  program.ReadHistoryIfThere();

  // As a person opens a file: DIR, the file's folder in the folder list, a click and a double-click on it.
  program.Main().SudokuDirectory.RaiseClick();
  try {
    program.DirForm().Dir1.SetPath(Utf8Text(full.parent_path()));
    program.DirForm().File1.SetFileName(Utf8Text(full.filename()));
    program.DirForm().File1.RaiseClick();
    program.DirForm().File1.RaiseDblClick();
  } catch (const RunTimeError&) {
    // A folder that cannot be listed: the file cannot be chosen.
  }
  if (!program.LastLoadComplete()) {
    result.loadMessage = LoadMessage(program, platform);
    return result;
  }
  SolveLoaded(program, platform, options, result);
  return result;
}

SolveResult ResultBeforeLoad(const PuzzleInput& puzzle) {
  SolveResult result;
  result.file = puzzle.file;
  result.line = puzzle.line;
  if (puzzle.refusal)
    result.loadMessage = *puzzle.refusal;
  else if (!puzzle.givens)
    result.loadMessage = NoPuzzleFile(Utf8Path(paths::Join(puzzle.folder, puzzle.name)));
  return result;
}

SolveResult SolveInMemory(const SolveOptions& options, const PuzzleInput& puzzle) {
  SolveResult result = ResultBeforeLoad(puzzle);
  if (!result.loadMessage.empty()) return result;
  // The working folder, where the result files go, is one in memory only: the program's file lists, which
  // start in the working folder, have nothing on the disk to read.
  ToolPlatform platform(nullptr, paths::Join(puzzle.folder, kMemoryFolder));
  TextFiles& files = platform.Files();
  files.KeepInMemory();
  if (puzzle.givens) files.Store(paths::Join(puzzle.folder, puzzle.name), PuzzleFileText(*puzzle.givens));
  AnswerAsOptionsSay(platform, options);
  Program program(platform);
  Start(program);
  // DIR as a person clicks it, but with the window taken as prepared: its lists show the disk's folders,
  // and the puzzle is chosen by its name, not found in them.
  if (!program.OpenPuzzle(puzzle.folder, puzzle.name)) {
    result.loadMessage = LoadMessage(program, platform);
    return result;
  }
  SolveLoaded(program, platform, options, result);
  return result;
}

PuzzleInputs::PuzzleInputs(const std::vector<std::string>& files, std::ostream& problems)
    : files_({}), problems_(problems) {
  for (const std::string& file : files) {
    std::error_code ec;
    const fs::path full = fs::absolute(Utf8Path(file), ec);
    Input input{file, Utf8Text(full.parent_path()), Utf8Text(full.filename()), Utf8Text(full.stem()),
                std::make_unique<PuzzleSource>(files_, file)};
    // A file that holds no puzzle has a line of its own in the results, as one that does not load has.
    total_ += input.source->Holds() == FileHolds::Puzzles ? input.source->Count() : 1;
    inputs_.push_back(std::move(input));
  }
}

std::optional<PuzzleInput> PuzzleInputs::Next() {
  for (; next_ < inputs_.size(); ++next_, taken_ = 0) {
    Input& input = inputs_[next_];
    PuzzleSource& source = *input.source;
    PuzzleInput puzzle{input.file, 0, input.folder, input.name, std::nullopt, std::nullopt};
    if (source.Holds() == FileHolds::NoPuzzle) {
      puzzle.line = source.Refusal().line;
      puzzle.refusal = source.Refusal().reason;
    }
    if (source.Holds() != FileHolds::Puzzles) {
      ++next_;
      return puzzle;
    }
    CollectedPuzzle found;
    if (source.Next(found, [this, &input](const CollectionProblem& problem) {
          ReportProblem(problems_, input.file, problem);
          skipped_ = true;
        })) {
      puzzle.line = found.line;
      puzzle.name = ImportedName(input.stem, ++taken_, source.Count());
      puzzle.givens = std::move(found.givens);
      return puzzle;
    }
    if (!source.Failure().empty()) {
      problems_ << input.file << ": " << source.Failure() << "\n";
      failed_ = true;
    } else if (input.file == kStandardInput && source.Count() == 0) {
      // Not read ahead, it is found to hold no puzzle only at its end.
      problems_ << "kvx-sudoku-solve: standard input holds no puzzle\n";
      failed_ = true;
    }
    input.source.reset();
  }
  return std::nullopt;
}

std::string ResultJson(const SolveResult& result, const SolveOptions& options) {
  JsonLine json;
  json.AddText("file", result.file);
  if (result.line != 0) json.Add("line", std::to_string(result.line));
  if (!result.loaded) return json.Add("loaded", "false").AddText("message", result.loadMessage).Done();
  json.AddText("puzzle", result.puzzle).Add("solutions", std::to_string(result.exactSolutions));
  if (result.repeated) {
    // Not solved, so none of the solve's figures: the error names the unit and the digit.
    return json.Add("solved_by_rules", "false")
        .Add("error", JsonLine().AddText("description", *result.repeated).Done())
        .Done();
  }
  json.Add("solved_by_rules", JsonBool(result.byRules))
      .Add("blanks_at_stall", std::to_string(result.blanksAtStall))
      .Add("two_choice_boxes", std::to_string(result.twoChoiceBoxes))
      .Add("perms_tried", std::to_string(result.permsTried))
      .Add("possible_solutions", std::to_string(result.solutions))
      .AddText("grid", result.grid)
      .Add("seconds", Json(result.seconds).dump());
  if (result.report) {
    json.Add("error", JsonLine()
                          .Add("number", std::to_string(result.report->number))
                          .AddText("description", result.report->description)
                          .AddText("context", result.report->context)
                          .Done());
  } else {
    json.Add("error", "null");
  }
  if (options.explain) {
    std::string list = "[";
    for (const std::string& text : result.explanations)
      list += (list.size() > 1 ? ", " : "") + JsonText(text);
    json.Add("explanations", list + "]");
  }
  return json.Done();
}

void PrintResult(std::ostream& out, const SolveResult& result, const SolveOptions& options) {
  for (const std::string& text : result.explanations) out << text << '\n';
  out << result.file;
  if (result.line != 0) out << ':' << result.line;
  out << ": ";
  if (options.perm) {
    out << "perm " << *options.perm << " run, grid " << (result.filled ? "filled" : "not filled");
  } else if (result.byRules) {
    out << "solved by the rules";
  } else {
    out << "rules stalled with " << result.blanksAtStall << " blanks, " << result.twoChoiceBoxes
        << " two-choice boxes; " << result.permsTried << " perms tried, " << result.solutions
        << (result.solutions == 1 ? " possible solution" : " possible solutions");
  }
  out << " (" << result.seconds << " s)\n";
  if (!result.outcome.empty()) out << "  " << result.outcome << "\n";
  for (int r = 0; r < 9; ++r) out << "  " << result.grid.substr(static_cast<std::size_t>(9 * r), 9) << "\n";
}

}  // namespace kvx::tool
