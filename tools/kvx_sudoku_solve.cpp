// kvx_sudoku_solve.cpp: kvx-sudoku-solve, the program headless: each file opened as from the file selection
// window and solved with Solve It, the questions answered from the command line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "program/program.h"

namespace {

constexpr const char* kUsage =
    "usage: kvx-sudoku-solve [--search=yes|no] [--copy=yes|no] [--summary=yes|no] [--perm=N] [--json] "
    "FILE...\n"
    "  Solves each puzzle FILE as Solve It does, writing the same result files in the current folder.\n"
    "  --search   go on when the search has more than 16 perms (default yes)\n"
    "  --copy     save the grid before the perms as the \"[2].txt\" copy (default yes)\n"
    "  --summary  save the summary of possible solutions as PermOptions.txt (default yes)\n"
    "  --perm=N   run perm N only, as a Perm value keyed for the loaded file\n"
    "  --json     one JSON object per file\n"
    "Exit status: 0 every grid filled, 1 a grid left with blanks, 2 a usage error or a file that does not "
    "load.\n";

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
    for (char& c : shown) {
      if (c == '\r') c = '\n';
    }
    std::cerr << shown << '\n';
  }
  kvx::DateTime Now() override { return kvx::SystemNow(); }
};

bool YesNo(std::string_view value, bool& out) {
  if (value == "yes") return out = true, true;
  if (value == "no") return out = false, true;
  return false;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto flag = [&](std::string_view name, bool& out) {
      return arg.substr(0, name.size()) == name && YesNo(arg.substr(name.size()), out);
    };
    if (flag("--search=", options.search) || flag("--copy=", options.copy) ||
        flag("--summary=", options.summary)) {
      continue;
    }
    if (arg == "--json") {
      options.json = true;
    } else if (arg.substr(0, 7) == "--perm=" && arg.size() > 7 &&
               arg.find_first_not_of("0123456789", 7) == std::string_view::npos) {
      options.perm = std::string(arg.substr(7));
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg.substr(0, 2) == "--") {
      std::cerr << "kvx-sudoku-solve: unknown or malformed option " << arg << "\n" << kUsage;
      return std::nullopt;
    } else {
      options.files.emplace_back(arg);
    }
  }
  if (options.files.empty()) {
    std::cerr << "kvx-sudoku-solve: no puzzle file given\n" << kUsage;
    return std::nullopt;
  }
  return options;
}

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Solves one file; its exit status.
int SolveFile(const Options& options, const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path full = fs::absolute(file, ec);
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
  const std::string name = full.filename().string();
  bool loaded = false;
  if (fs::is_regular_file(full, ec)) {
    program.main.SudokuDirectory.RaiseClick();
    try {
      program.dirForm.Dir1.SetPath(full.parent_path().string());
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
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  if (options.perm) {
    program.main.Text1.SetText(*options.perm);
    program.main.Text1.RaiseKeyPress(13);
  } else {
    program.main.Solvit.RaiseClick();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (program.errorForm.Visible()) {
    std::cerr << "kvx-sudoku-solve: " << program.errorForm.Label2.Caption() << " ("
              << program.errorForm.Label3.Caption() << ") " << program.errorForm.Label7.Caption() << "\n";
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
    std::cout << "{\"file\": " << JsonText(file) << ", \"solved_by_rules\": " << (byRules ? "true" : "false")
              << ", \"blanks_at_stall\": " << perm.BlanksAtStall
              << ", \"two_choice_boxes\": " << perm.TwoChoiceBoxesFound
              << ", \"perms_tried\": " << perm.PermsTried
              << ", \"possible_solutions\": " << perm.SolutionsFound << ", \"grid\": " << JsonText(grid)
              << ", \"seconds\": " << seconds << "}\n";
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
  return filled ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) return 2;
  int status = 0;
  for (const std::string& file : options->files) {
    const int result = SolveFile(*options, file);
    status = std::max(status, result);
  }
  return status;
}
