// kvx_sudoku_solve.cpp: kvx-sudoku-solve, the program headless: each file opened as from the file selection
// window and solved with Solve It, the questions answered from the command line.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "filewindow/history_files.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "platform/utf8_paths.h"
#include "program/program.h"
#include "puzzlefiles/answers_files.h"
#include "solver/grid_copy.h"
#include "solver/perm_list.h"
#include "solver/perm_options.h"
#include "solver/records_file.h"
#include "solver/status_file.h"

#ifdef _WIN32
// After the program's headers, whose names (Yield) windows.h would otherwise turn into macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>
#endif

namespace {

namespace fs = std::filesystem;

// Exit statuses; several files give the highest of theirs.
enum Status { kFilled = 0, kNotFilled = 1, kUsageOrLoad = 2, kErrorReported = 3 };

constexpr const char* kStatuses =
    "Exit status: 0 every grid filled, 1 a grid left with blanks, 2 a usage error or a file that does not "
    "load\n"
    "(or that the solve would overwrite), 3 an error reported during a solve (a file that could not be "
    "written\n"
    "or read); with several files, the highest of theirs.";

struct Options {
  bool search = true, copy = true, summary = true, json = false;
  std::optional<std::string> perm;
  std::vector<std::string> files;
};

// Messages go to the error stream as they are shown.
class ToolPlatform : public kvx::HeadlessPlatform {
 public:
  void ShowMessage(std::string_view text, kvx::MessageKind kind) override {
    kvx::HeadlessPlatform::ShowMessage(text, kind);
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    std::cerr << shown << '\n';
  }
  kvx::DateTime Now() override { return kvx::SystemNow(); }
};

// The command line as UTF-8, as the program keeps every text. Windows hands main its arguments in the ANSI
// code page, which cannot hold every name: there they are read again from the wide command line.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(kvx::Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
  }
#endif
  return std::vector<std::string>(argv, argv + argc);
}

// The command line, or the status to stop with at once.
std::variant<Options, int> ParseArguments(const std::vector<std::string>& arguments) {
  Options options;
  CLI::App app(
      "Solves each puzzle FILE as Solve It does, writing the same result files in the current folder.",
      "kvx-sudoku-solve");
  app.footer(kStatuses);
  std::string search = "yes", copy = "yes", summary = "yes", perm;
  const auto yesNo = CLI::IsMember({"yes", "no"});
  app.add_option("--search", search, "go on when the search has more than 16 perms (default yes)")
      ->check(yesNo);
  app.add_option("--copy", copy, "save the grid before the perms as the \"[2].txt\" copy (default yes)")
      ->check(yesNo);
  app.add_option("--summary", summary,
                 "save the summary of possible solutions as PermOptions.txt (default yes)")
      ->check(yesNo);
  app.add_option("--perm", perm, "key TEXT into the Perm value box for the loaded file, as a person keys it");
  app.add_flag("--json", options.json, "one JSON object per file");
  app.add_option("FILE", options.files, "puzzle files")->required();
  try {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kFilled;
  } catch (const CLI::ParseError& error) {
    std::cerr << "kvx-sudoku-solve: " << error.what() << "\n" << app.help();
    return kUsageOrLoad;
  }
  options.search = search == "yes";
  options.copy = copy == "yes";
  options.summary = summary == "yes";
  if (app.count("--perm") > 0) options.perm = perm;
  return options;
}

// A text as a JSON string: the bytes of a name that are not UTF-8 are replaced, so the line stays valid.
std::string JsonText(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The full path the host sees for a name, so two spellings of one file compare equal.
fs::path Normal(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  const fs::path normal = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : normal;
}

// Every file the solve of a puzzle file writes, besides the temporaries beside each of them.
std::vector<fs::path> WrittenBy(const fs::path& puzzle) {
  const std::string name = kvx::Utf8Text(puzzle.filename());
  const std::string copy = kvx::GridCopyPath(kvx::paths::CaseForHost(kvx::Utf8Text(puzzle), true));
  std::vector<fs::path> written;
  for (const std::string& here :
       {std::string(kvx::kStatusFileName), std::string(kvx::kRecordsFileName),
        std::string(kvx::kPermOptionsFileName), std::string(kvx::kHistoryFileName), kvx::PermListName(name),
        kvx::PermListName(kvx::paths::FileName(copy)), kvx::AnswersFileName(name)}) {
    written.push_back(Normal(kvx::Utf8Path(here)));
  }
  written.push_back(Normal(kvx::Utf8Path(copy)));
  return written;
}

// The first input that a solve of the inputs would overwrite, with the file that would overwrite it.
std::optional<std::pair<std::string, std::string>> OverwrittenInput(const std::vector<std::string>& files) {
  std::vector<fs::path> written;
  for (const std::string& file : files) {
    for (const fs::path& path : WrittenBy(Normal(kvx::Utf8Path(file)))) {
      written.push_back(path);
      written.push_back(fs::path(path).concat(".partial"));
    }
  }
  for (const std::string& file : files) {
    const std::string input = kvx::Utf8Text(Normal(kvx::Utf8Path(file)));
    for (const fs::path& path : written) {
      const std::string text = kvx::Utf8Text(path);
      if (kvx::paths::SameName(input, text)) return std::make_pair(file, text);
    }
  }
  return std::nullopt;
}

// Solves one file; its exit status.
int SolveFile(const Options& options, const std::string& file) {
  std::error_code ec;
  const fs::path full = fs::absolute(kvx::Utf8Path(file), ec);
  ToolPlatform platform;
  platform.fallbackAnswer = [&options](std::string_view text, kvx::Buttons buttons) {
    // A drive that is not ready is given up on, not tried again.
    if (buttons == kvx::Buttons::RetryCancel) return kvx::Answer::Cancel;
    bool yes = true;
    if (text.find(" Perms to do ") != std::string_view::npos)
      yes = options.search;
    else if (text.starts_with("Do you wish to take a copy"))
      yes = options.copy;
    else if (text.starts_with("Be warned"))
      yes = options.summary;
    return yes ? kvx::Answer::Yes : kvx::Answer::No;
  };
  kvx::Program program(platform);
  program.Load();
  // The drive start-up sets, so the file's folder is remembered as the window remembers it.
  program.files.CurrentDrive = kvx::paths::DefaultDriveRoot();

  // As a person opens a file: DIR, the file's folder in the folder list, a click and a double-click on it.
  const std::string name = kvx::Utf8Text(full.filename());
  bool loaded = false;
  if (fs::is_regular_file(full, ec)) {
    program.main.SudokuDirectory.RaiseClick();
    try {
      program.dirForm.Dir1.SetPath(kvx::Utf8Text(full.parent_path()));
      program.dirForm.File1.SetFileName(name);
      program.dirForm.File1.RaiseClick();
      program.dirForm.File1.RaiseDblClick();
      loaded = program.puzzles.LastLoadComplete();
    } catch (const kvx::RunTimeError&) {
      // A folder that cannot be listed: the file cannot be chosen.
    }
  }
  if (!loaded) {
    std::cerr << "kvx-sudoku-solve: " << file << " does not load\n";
    return kUsageOrLoad;
  }
  // What opening the file reported (a history that could not be written) counts as the solve's.
  const bool reportedBefore = program.errorWindow.LastReport().has_value();

  const auto start = std::chrono::steady_clock::now();
  if (options.perm) {
    program.main.Text1.SetText(*options.perm);
    program.main.Text1.RaiseKeyPress(13);
  } else {
    program.main.Solvit.RaiseClick();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const std::optional<kvx::ErrorReport>& report = program.errorWindow.LastReport();
  if (report) {
    std::cerr << "kvx-sudoku-solve: " << report->description << " (error " << report->number << ") "
              << report->context << "\n";
  }
  const kvx::PermState& perm = program.search.perm;
  std::string grid;
  bool filled = true;
  for (int b = 1; b <= kvx::topo::kBoxes; ++b) {
    const std::string& caption = program.main.H1(b).Caption();
    const bool digit = caption.size() == 1 && caption[0] >= '1' && caption[0] <= '9';
    grid += digit ? caption[0] : '.';
    filled = filled && digit;
  }
  const bool byRules =
      !options.perm && program.board.PermMode == 0 && program.board.BlankCount == 0 && filled;

  if (options.json) {
    std::string error = "null";
    if (report) {
      error = "{\"number\": " + std::to_string(report->number) +
              ", \"description\": " + JsonText(report->description) +
              ", \"context\": " + JsonText(report->context) + "}";
    }
    std::cout << "{\"file\": " << JsonText(file) << ", \"solved_by_rules\": " << (byRules ? "true" : "false")
              << ", \"blanks_at_stall\": " << perm.BlanksAtStall
              << ", \"two_choice_boxes\": " << perm.TwoChoiceBoxesFound
              << ", \"perms_tried\": " << perm.PermsTried
              << ", \"possible_solutions\": " << perm.SolutionsFound << ", \"grid\": " << JsonText(grid)
              << ", \"seconds\": " << seconds << ", \"error\": " << error << "}\n";
  } else {
    std::cout << file << ": ";
    if (options.perm) {
      std::cout << "perm " << *options.perm << " run, grid " << (filled ? "filled" : "not filled");
    } else if (byRules) {
      std::cout << "solved by the rules";
    } else {
      std::cout << "rules stalled with " << perm.BlanksAtStall << " blanks, " << perm.TwoChoiceBoxesFound
                << " two-choice boxes; " << perm.PermsTried << " perms tried, " << perm.SolutionsFound
                << " possible solutions";
    }
    std::cout << " (" << seconds << " s)\n";
    for (int r = 0; r < 9; ++r) std::cout << "  " << grid.substr(static_cast<std::size_t>(9 * r), 9) << "\n";
  }
  // A grid filled while a file failed is no success: what was written cannot be trusted whole.
  if (report || reportedBefore) return kErrorReported;
  return filled ? kFilled : kNotFilled;
}

}  // namespace

int main(int argc, char** argv) {
  const std::variant<Options, int> parsed = ParseArguments(Utf8Arguments(argc, argv));
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Options& options = std::get<Options>(parsed);
  if (const auto clash = OverwrittenInput(options.files)) {
    std::cerr << "kvx-sudoku-solve: " << clash->first << " would be overwritten by " << clash->second
              << ", which the solve writes; rename it or run in another folder. Nothing was solved.\n";
    return kUsageOrLoad;
  }
  int status = kFilled;
  for (const std::string& file : options.files) status = std::max(status, SolveFile(options, file));
  return status;
}
