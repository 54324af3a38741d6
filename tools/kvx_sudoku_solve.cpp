// kvx_sudoku_solve.cpp: kvx-sudoku-solve, the program headless: each file opened as from the file selection
// window and solved with Solve It, the questions answered from the command line; or many puzzles rated
// side by side with nothing written; or collections and grids imported as puzzle files.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "filewindow/history_files.h"
#include "platform/paths.h"
#include "platform/temporaries.h"
#include "platform/utf8_paths.h"
#include "puzzle_inputs.h"
#include "puzzlefiles/answers_files.h"
#include "rate.h"
#include "solve_runs.h"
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
using namespace kvx::tool;

constexpr const char* kStatuses =
    "Exit status: 0 every grid filled, 1 a grid left with blanks, 2 a usage error or a file that does not "
    "load\n"
    "(or that the solve would overwrite), 3 an error reported during a solve (a file that could not be "
    "written\n"
    "or read); with several files, the highest of theirs. --import: 0 every puzzle written, 1 a line or a "
    "puzzle\n"
    "skipped, 2 a folder or a file that cannot be used.";

struct Options {
  SolveOptions solve;
  bool json = false, rate = false;
  unsigned jobs = 0;
  std::optional<std::string> importFolder;
  std::vector<std::string> files;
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
  std::string search = "yes", copy = "yes", summary = "yes", perm, folder;
  const auto yesNo = CLI::IsMember({"yes", "no"});
  app.add_option("--search", search, "go on when the search has more than 16 perms (default yes)")
      ->check(yesNo);
  app.add_option("--copy", copy, "save the grid before the perms as the \"[2].txt\" copy (default yes)")
      ->check(yesNo);
  app.add_option("--summary", summary,
                 "save the summary of possible solutions as PermOptions.txt (default yes)")
      ->check(yesNo);
  CLI::Option* keyed = app.add_option(
      "--perm", perm, "key TEXT into the Perm value box for the loaded file, as a person keys it");
  app.add_flag("--json", options.json, "one JSON object per file");
  CLI::Option* explain = app.add_flag(
      "--explain", options.solve.explain,
      "solve in step mode, clicking Step at every pause, and print each placement's explanation");
  CLI::Option* rate = app.add_flag(
      "--rate", options.rate,
      "solve every puzzle of the files (a collection's lines, a .sdk or .ss grid, puzzle files) writing no "
      "file, one JSON line each, in order");
  CLI::Option* jobs =
      app.add_option("--jobs", options.jobs, "with --rate, puzzles solved side by side (default: the cores)")
          ->check(CLI::Range(1u, 1024u));
  CLI::Option* import = app.add_option(
      "--import", folder,
      "write each puzzle of the collections and .sdk or .ss grids as a puzzle file into FOLDER, never over a "
      "file that is there");
  app.add_option("FILE", options.files, "puzzle files")->required();
  jobs->needs(rate);
  rate->excludes(keyed)->excludes(explain)->excludes(import);
  import->excludes(keyed)->excludes(explain);
  import->excludes(app.get_option("--json"))->excludes(app.get_option("--search"));
  import->excludes(app.get_option("--copy"))->excludes(app.get_option("--summary"));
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
  options.solve.search = search == "yes";
  options.solve.copy = copy == "yes";
  options.solve.summary = summary == "yes";
  if (app.count("--perm") > 0) options.solve.perm = perm;
  if (app.count("--import") > 0) options.importFolder = folder;
  if (options.jobs == 0) options.jobs = std::max(1u, std::thread::hardware_concurrency());
  return options;
}

// The full path the host sees for a name, so two spellings of one file compare equal.
fs::path Normal(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  const fs::path normal = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : normal;
}

// Every file the solve of a puzzle file writes. Its temporaries have names no input can have: each is made
// new, never over a file that is there.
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
    for (const fs::path& path : WrittenBy(Normal(kvx::Utf8Path(file)))) written.push_back(path);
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

// Prints a solve's result as the options ask; its exit status.
Status Report(const Options& options, const SolveResult& result) {
  if (!result.loaded) {
    std::cerr << "kvx-sudoku-solve: " << result.file;
    if (result.line != 0) std::cerr << ":" << result.line;
    std::cerr << " does not load\n";
  } else if (result.report) {
    std::cerr << "kvx-sudoku-solve: " << result.report->description << " (error " << result.report->number
              << ") " << result.report->context << "\n";
  }
  if (options.json)
    std::cout << ResultJson(result, options.solve) << "\n";
  else if (result.loaded)
    PrintResult(std::cout, result, options.solve);
  return result.ExitStatus();
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // A run cut short by a signal leaves no temporary behind, and every result file whole.
  kvx::RemoveTemporariesOnSignals();
  const std::variant<Options, int> parsed = ParseArguments(Utf8Arguments(argc, argv));
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Options& options = std::get<Options>(parsed);
  if (options.importFolder) return Import(*options.importFolder, options.files, std::cout, std::cerr);

  Status status = kFilled;
  if (options.rate) {
    // Nothing is written, so no input can be overwritten.
    PuzzleInputs puzzles(options.files, std::cerr);
    const Options json = [&options] {
      Options copy = options;
      copy.json = true;
      return copy;
    }();
    RateAll([&puzzles] { return puzzles.Next(); }, puzzles.Total(), options.solve, options.jobs,
            [&](const SolveResult& result) { status = std::max(status, Report(json, result)); },
            StandardErrorIsTerminal() ? &std::cerr : nullptr);
    if (!puzzles.Clean()) status = std::max(status, kUsageOrLoad);
    return status;
  }
  if (const auto clash = OverwrittenInput(options.files)) {
    std::cerr << "kvx-sudoku-solve: " << clash->first << " would be overwritten by " << clash->second
              << ", which the solve writes; rename it or run in another folder. Nothing was solved.\n";
    return kUsageOrLoad;
  }
  for (const std::string& file : options.files)
    status = std::max(status, Report(options, SolveOnDisk(options.solve, file, &std::cerr)));
  return status;
}
