// command_line.cpp: kvx-sudoku --version and --help, answered without a display.
#include "app/command_line.h"

#include <string_view>

namespace kvx::app {

namespace {

constexpr std::string_view kUsage =
    "Usage: kvx-sudoku [--help] [--version] [Qt options]\n"
    "Plays, checks and solves 9 x 9 Sudoku puzzles in a window. It keeps its settings, folder\n"
    "history and result files in the folder it runs in; installed, kvx-sudoku starts it in\n"
    "~/.local/share/kvx-sudoku (or $XDG_DATA_HOME/kvx-sudoku), filled with the notes and sample\n"
    "puzzles on first use.\n"
    "\n"
    "Options:\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the program's name and version and exit\n"
    "Qt's own options, such as -platform NAME, are passed on to Qt.\n"
    "\n"
    "Exit status: 0 when the main window is closed, 1 when there is no display to show it on.\n";

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--version") {
      out << "kvx-sudoku " << KVX_VERSION << "\n";
      return 0;
    }
    if (argument == "--help" || argument == "-h") {
      out << kUsage;
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace kvx::app
