// test_support.cpp: temporary folders, byte files and board strings for the tests.
#include "test_support.h"

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvx::test {

namespace fs = std::filesystem;

// create_directory returns false when the name is already taken, so the loop draws another number
// and the object never adopts, and later deletes, a folder it did not make. Other failures throw
// and end the loop.
TempFolder::TempFolder() {
  std::random_device seed;
  std::mt19937_64 gen(seed());
  for (;;) {
    path_ = fs::temp_directory_path() / ("kvx-test-" + std::to_string(gen()));
    if (fs::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // A folder without owner rights could not be emptied, so they are added back first. Both calls
  // report through ec, which is ignored, because a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string ReadBytes(const fs::path& path) {
  // Binary mode keeps "\r\n" as two bytes on every platform, so tests can compare exact line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Utf8Text(path));
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Looks at the folder's direct entries only; their order is whatever the file system gives.
std::vector<std::string> TemporariesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".partial") names.push_back(Utf8Text(entry.path().filename()));
  }
  return names;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + Utf8Text(path));
}

#ifndef _WIN32
// Makes a pipe at path, runs the action on this thread, and tells whether a helper thread had to
// release it from waiting for a writer. The path must not exist beforehand, and the pipe is left
// in place.
bool WaitedOnPipe(const fs::path& path, const std::function<void()>& action) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + Utf8Text(path));
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false, needed = false;
  std::thread writer([&] {
    std::unique_lock lock(mutex);
    // An action that ends within two seconds is never interfered with, and the result stays false.
    if (ended.wait_for(lock, std::chrono::seconds(2), [&] { return done; })) return;
    // Opened without waiting, this succeeds only while a reader waits on the pipe, which it lets go on; and
    // again for every later wait, until the action ends.
    while (!done) {
      if (const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
        ::close(fd);
        needed = true;
      }
      // Waiting gives up the mutex, which lets the main thread set done; the loop then checks it
      // again.
      ended.wait_for(lock, std::chrono::milliseconds(20));
    }
  });
  // The exception is held until the writer is joined, since destroying a joinable std::thread ends
  // the process.
  std::exception_ptr failure;
  try {
    action();
  } catch (...) {
    failure = std::current_exception();
  }
  {
    const std::lock_guard lock(mutex);
    done = true;
  }
  ended.notify_all();
  writer.join();
  if (failure) std::rethrow_exception(failure);
  return needed;
}
#endif

// The last line gets its line end too: {"/", ""} becomes "/\r\n\r\n".
std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

BoxArray<int> DecodeBoard(std::string_view board) {
  BoxArray<int> digits{};
  int b = 0;
  for (char c : board) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    // Boxes count from 1, so b is raised before it is used as an index, and an 82nd character
    // throws before anything is stored for it.
    if (++b > topo::kBoxes) throw std::invalid_argument("a board has more than 81 boxes");
    // Any other visible character, such as "." or "0", means a blank box.
    digits[b] = (c >= '1' && c <= '9') ? c - '0' : 0;
  }
  if (b != topo::kBoxes) throw std::invalid_argument("a board needs 81 boxes, got " + std::to_string(b));
  return digits;
}

std::uint16_t Digits(std::initializer_list<int> digits) {
  std::uint16_t set = 0;
  // Bits are joined with OR, so order and repeats do not matter, and an empty list gives 0.
  for (const int d : digits) set = static_cast<std::uint16_t>(set | topo::Bit(d));
  return set;
}

Grid GridOf(std::string_view board) {
  const BoxArray<int> digits = DecodeBoard(board);
  Grid grid;
  for (int b = 1; b <= topo::kBoxes; ++b) grid.Set(b, digits[b]);
  return grid;
}

// Writes 81 characters without line breaks, which GridOf can read back; blanks come out as "."
// even if they were given as "0".
std::string EncodeBoard(const Grid& grid) {
  std::string text;
  for (int b = 1; b <= topo::kBoxes; ++b)
    text.push_back(grid.Blank(b) ? '.' : static_cast<char>('0' + grid[b]));
  return text;
}

void SetBoard(Program& program, std::string_view board) {
  program.PutPuzzle(GridOf(board));
}

void StartUpAsBefore(Program& program, const fs::path& folder,
                     std::initializer_list<std::string_view> history) {
  // All three files are written before StartUp runs, so that it can find them; an empty history
  // still leaves an empty file.
  WriteBytes(folder / "SudokuClear.sys", CrLfLines({"Sudoku first loaded 03-29-2006 14:05:09"}));
  WriteBytes(folder / "SudokuSettings.sys", CrLfLines({"/", ""}));
  WriteBytes(folder / "SudokuHistory.sys", CrLfLines(history));
  program.StartUp();
}

}  // namespace kvx::test
