// command_line.h: what the desktop program answers from its command line alone, before any display is opened.
#pragma once

#include <optional>
#include <ostream>

namespace kvx::app {

// Asked for its version or its usage, the program prints the answer to out and gives the exit status; for any
// other command line nothing, and the window starts (Qt takes the options that are its own).
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out);

}  // namespace kvx::app
