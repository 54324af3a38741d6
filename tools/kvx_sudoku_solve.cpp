// kvx_sudoku_solve.cpp: kvx-sudoku-solve, the program headless: each file opened as from the file selection
// window and solved with Solve It, the questions answered from the command line; or many puzzles rated
// side by side by the method alone, with no program and nothing written; or collections and grids imported
// as puzzle files.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "base/errors.h"
#include "base/paths.h"
#include "filewindow/history_files.h"
#include "generate.h"
#include "in_order.h"
#include "line_output.h"
#include "puzzlefiles/collection_files.h"
#include "rate.h"
#include "solve_runs.h"
#include "solver/solver.h"
#include "storage/temporaries.h"
#include "storage/utf8_paths.h"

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

constexpr const char* kUsage =
    "Usage: kvx-sudoku-solve [--search=yes|no] [--copy=yes|no] [--summary=yes|no] [--perm=TEXT]\n"
    "                        [--explain] [--json] [--] FILE...\n"
    "       kvx-sudoku-solve --rate [--jobs=N] [--search=yes|no] [--copy=yes|no] [--summary=yes|no]\n"
    "                        [--] FILE...\n"
    "       kvx-sudoku-solve --import=FOLDER [--] FILE...\n"
    "       kvx-sudoku-solve --generate=N [--kind=rules|search|beyond] [--seed=S] [--jobs=J]\n";

constexpr const char* kStatuses =
    "Exit status: 0 every grid filled, 1 a grid left with blanks or givens that repeat a digit (with\n"
    "--rate also a line of a file skipped as no puzzle), 2 a usage error, a file that does not load or\n"
    "holds no puzzle, or that the solve would overwrite, or a collection without --rate, 3 an error\n"
    "reported during a solve (a file that could not be written or read); with several files, the highest\n"
    "of theirs. --import: 0 every puzzle written, 1 a line or a puzzle skipped, 2 a folder or a file that\n"
    "cannot be used. --generate: 0 every puzzle written, 3 none of the kind asked for found, or output\n"
    "lost.";

// The help as a person reads it on a terminal of 100 columns: each option as it is typed, with its value's
// form, and none of the parser's notes on which options go together, which the usage lines show; one empty
// line between the groups.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(26); }
  std::string make_usage(const CLI::App*, std::string) const override { return kUsage; }
  std::string make_option_opts(const CLI::Option* option) const override { return option->get_option_text(); }
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
    std::string text = CLI::Formatter::make_help(app, std::move(name), mode);
    for (std::size_t at; (at = text.find("\n\n\n")) != std::string::npos;) text.erase(at, 1);
    return text;
  }
};

struct Options {
  SolveOptions solve;
  bool json = false, rate = false;
  unsigned jobs = 0;
  std::optional<std::size_t> generate;
  std::optional<PuzzleKind> kind;
  std::optional<std::uint64_t> seed;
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
  app.formatter(std::make_shared<HelpFormatter>());
  app.footer(kStatuses);
  std::string search = "yes", copy = "yes", summary = "yes", perm, folder;
  const auto yesNo = CLI::IsMember({"yes", "no"});
  const std::string solving = "Solving", rating = "Rating", importing = "Importing",
                    generating = "Generating", output = "Output";
  CLI::Option* searchOption =
      app.add_option("--search", search, "go on when the search has more than 16 perms (default yes)")
          ->check(yesNo)
          ->option_text("=yes|no")
          ->group(solving);
  CLI::Option* copyOption =
      app.add_option("--copy", copy, "save the grid before the perms as the \"[2].txt\" copy (default yes)")
          ->check(yesNo)
          ->option_text("=yes|no")
          ->group(solving);
  CLI::Option* summaryOption =
      app.add_option("--summary", summary,
                     "save the summary of possible solutions as PermOptions.txt (default yes)")
          ->check(yesNo)
          ->option_text("=yes|no")
          ->group(solving);
  CLI::Option* keyed =
      app.add_option("--perm", perm, "key TEXT into the Perm value box for the loaded file, as a person does")
          ->option_text("=TEXT")
          ->group(solving);
  CLI::Option* explain = app.add_flag("--explain", options.solve.explain,
                                      "solve in step mode, clicking Step at every pause, and print each\n"
                                      "placement's explanation")
                             ->group(solving);
  CLI::Option* rate = app.add_flag("--rate", options.rate,
                                   "solve every puzzle of the files (collections, grids, puzzle files)\n"
                                   "writing no file: one JSON line each, in order")
                          ->group(rating);
  CLI::Option* jobs = app.add_option("--jobs", options.jobs,
                                     "with --rate and --generate, puzzles solved side by side (default: one\n"
                                     "per core the run may use)")
                          ->check(CLI::Range(1u, 1024u))
                          ->option_text("=N")
                          ->group(rating);
  CLI::Option* import =
      app.add_option("--import", folder,
                     "write each puzzle of the files (collections, grids, puzzle files) as a\n"
                     "puzzle file into FOLDER, never over a file that is there")
          ->option_text("=FOLDER")
          ->group(importing);
  std::size_t count = 0;
  std::string kind;
  std::uint64_t seed = 0;
  CLI::Option* generate =
      app.add_option("--generate", count,
                     "write N new puzzles to standard output, one line of 81 each (\".\" a blank),\n"
                     "each with one solution and none the same")
          ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 40))
          ->option_text("=N")
          ->group(generating);
  CLI::Option* kindOption =
      app.add_option("--kind", kind,
                     "with --generate, what the method makes of each: the four rules solve it,\n"
                     "the two-choice search is needed and solves it, or it stays unsolved\n"
                     "(default: any)")
          ->check(CLI::IsMember({"rules", "search", "beyond"}))
          ->option_text("=rules|search|beyond")
          ->group(generating);
  CLI::Option* seedOption =
      app.add_option("--seed", seed,
                     "with --generate, the seed the puzzles are drawn from: the same seed\n"
                     "gives the same puzzles (default: a fresh one, told on standard error)")
          ->option_text("=S")
          ->group(generating);
  CLI::Option* json = app.add_flag("--json", options.json, "one JSON object per file")->group(output);
  app.set_help_flag("-h,--help", "print this help and exit")->group(output);
  app.set_version_flag("--version", std::string("kvx-sudoku-solve ") + KVX_VERSION,
                       "print the program's name and version and exit")
      ->group(output);
  CLI::Option* files = app.add_option("FILE", options.files,
                                      "puzzle files; with --rate and --import also collections and grids")
                           ->option_text("...");
  kindOption->needs(generate);
  seedOption->needs(generate);
  generate->excludes(rate)->excludes(import)->excludes(keyed)->excludes(explain)->excludes(json)->excludes(
      files);
  generate->excludes(searchOption)->excludes(copyOption)->excludes(summaryOption);
  rate->excludes(keyed)->excludes(explain)->excludes(import);
  import->excludes(keyed)->excludes(explain)->excludes(json)->excludes(searchOption);
  import->excludes(copyOption)->excludes(summaryOption);
  try {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
    if (generate->count() == 0 && files->count() == 0) throw CLI::RequiredError("FILE");
    if (jobs->count() > 0 && rate->count() == 0 && generate->count() == 0)
      throw CLI::ValidationError("--jobs", "needs --rate or --generate");
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kFilled;
  } catch (const CLI::CallForVersion& version) {
    std::cout << version.what() << "\n";
    return kFilled;
  } catch (const CLI::ParseError& error) {
    // A usage error is told briefly; the whole help would bury it.
    std::cerr << "kvx-sudoku-solve: " << error.what() << "\nRun with --help for more information.\n";
    return kUsageOrLoad;
  }
  options.solve.search = search == "yes";
  options.solve.copy = copy == "yes";
  options.solve.summary = summary == "yes";
  if (app.count("--perm") > 0) options.solve.perm = perm;
  if (app.count("--import") > 0) options.importFolder = folder;
  if (generate->count() > 0) options.generate = count;
  if (kindOption->count() > 0) options.kind = KindNamed(kind);
  if (seedOption->count() > 0) options.seed = seed;
  if (options.jobs == 0) options.jobs = UsableCores();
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
  std::vector<fs::path> written{Normal(kvx::Utf8Path(kvx::kHistoryFileName))};
  for (const std::string& name : kvx::FilesASolveWrites(kvx::paths::CaseForHost(kvx::Utf8Text(puzzle), true),
                                                        kvx::Utf8Text(puzzle.filename())))
    written.push_back(Normal(kvx::Utf8Path(name)));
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
    std::cerr << " does not load";
    if (!result.loadMessage.empty()) std::cerr << ": " << result.loadMessage;
    std::cerr << "\n";
  } else if (result.report) {
    std::cerr << "kvx-sudoku-solve: " << result.report->description << " (error " << result.report->number
              << ") " << result.report->context;
    // Nothing was lost, and the person can do something about it.
    if (result.report->number == kvx::err::DiskFull)
      std::cerr << ": free some space, or choose another folder";
    std::cerr << "\n";
  }
  if (options.json)
    std::cout << ResultJson(result, options.solve) << "\n";
  else if (result.loaded)
    PrintResult(std::cout, result, options.solve);
  return result.ExitStatus();
}

bool StandardErrorIsTerminal();

// --generate: the puzzles to standard output as they come, in order.
int Generated(const Options& options) {
  GenerateOptions generating{*options.generate, options.kind, 0, options.jobs};
  if (options.seed) {
    generating.seed = *options.seed;
  } else {
    std::random_device fresh;
    generating.seed = (std::uint64_t{fresh()} << 32) ^ fresh();
    std::cerr << "kvx-sudoku-solve: --seed=" << generating.seed << " draws these puzzles again\n";
  }
  // The progress line goes back over itself with a carriage return, which the error stream would show.
  LineOutput progressLine(2, false);
  std::ostream progress(&progressLine);
  try {
    std::string line;
    Generate(
        generating,
        [&line](const std::string& puzzle) {
          line.assign(puzzle).push_back('\n');
          std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
        },
        StandardErrorIsTerminal() ? &progress : nullptr);
  } catch (const std::exception& failure) {
    std::cout.flush();
    std::cerr << "kvx-sudoku-solve: " << failure.what() << "\n";
    return kErrorReported;
  }
  std::cout.flush();
  return std::cout ? kFilled : kErrorReported;
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

}  // namespace

int Run(int argc, char** argv) {
  const std::variant<Options, int> parsed = ParseArguments(Utf8Arguments(argc, argv));
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Options& options = std::get<Options>(parsed);
  if (options.generate) return Generated(options);
  if (options.importFolder)
    return static_cast<int>(kvx::Import(*options.importFolder, options.files, std::cout, std::cerr));

  Status status = kFilled;
  if (options.rate) {
#ifdef _WIN32
    // A collection on standard input is read as its bytes, as a file is: line ends and ^Z are the reader's.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    // The progress line goes back over itself with a carriage return, which the error stream would show.
    LineOutput progressLine(2, false);
    std::ostream progress(&progressLine);
    // Nothing is written, so no input can be overwritten.
    PuzzleInputs puzzles(options.files, std::cerr);
    const Options json = [&options] {
      Options copy = options;
      copy.json = true;
      return copy;
    }();
    RateAll([&puzzles] { return puzzles.Next(); }, puzzles.Total(), options.solve, options.jobs,
            [&](const SolveResult& result) { status = std::max(status, Report(json, result)); },
            StandardErrorIsTerminal() ? &progress : nullptr);
    if (puzzles.Skipped()) status = std::max(status, kNotFilled);
    if (puzzles.Failed()) status = std::max(status, kUsageOrLoad);
    return status;
  }
  if (const auto clash = OverwrittenInput(options.files)) {
    std::cerr << "kvx-sudoku-solve: " << clash->first << " would be overwritten by " << clash->second
              << ", which the solve writes; rename it or run in another folder. Nothing was solved.\n";
    return kUsageOrLoad;
  }
  const kvx::TextFiles disk({});
  for (const std::string& file : options.files) {
    // The loader would take a collection's first lines for a puzzle file's, and refuse it.
    if (const kvx::PuzzleSource source(disk, file); source.Holds() == kvx::FileHolds::Puzzles) {
      std::cerr << "kvx-sudoku-solve: " << file
                << " holds a collection or grid of puzzles, not a puzzle file: "
                << "rate them with --rate, or make puzzle files of them with --import=FOLDER\n";
      status = std::max(status, kUsageOrLoad);
      continue;
    }
    status = std::max(status, Report(options, SolveOnDisk(options.solve, file, &std::cerr)));
  }
  return status;
}

// The standard streams through whole-line writers for as long as the run lasts.
class WholeLines {
 public:
  WholeLines() : out_(1, true), err_(2, true) {
    std::cout.flush();
    std::cerr.flush();
    oldOut_ = std::cout.rdbuf(&out_);
    oldErr_ = std::cerr.rdbuf(&err_);
  }
  ~WholeLines() {
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(oldOut_);
    std::cerr.rdbuf(oldErr_);
  }
  WholeLines(const WholeLines&) = delete;
  WholeLines& operator=(const WholeLines&) = delete;

 private:
  LineOutput out_, err_;
  std::streambuf* oldOut_ = nullptr;
  std::streambuf* oldErr_ = nullptr;
};

int main(int argc, char** argv) {
  // A run cut short by a signal leaves no temporary behind, and every result file whole; what it printed
  // is whole lines, and no name it prints reaches the terminal raw.
  kvx::RemoveTemporariesOnSignals();
  const WholeLines lines;
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Whatever was being written has been dropped with its temporary; the run says so and ends.
    std::cerr << "kvx-sudoku-solve: " << kvx::ErrorDescription(kvx::err::OutOfMemory) << " (error "
              << kvx::err::OutOfMemory << ")\n";
    return kErrorReported;
  }
}
