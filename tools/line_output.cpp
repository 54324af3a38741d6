// line_output.cpp: whole lines to a file descriptor.
#include "line_output.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "base/paths.h"

namespace kvx::tool {

namespace {

long WriteSome(int fd, const char* bytes, std::size_t size) {
#ifdef _WIN32
  return ::_write(fd, bytes, static_cast<unsigned>(size));
#else
  return static_cast<long>(::write(fd, bytes, size));
#endif
}

// Whoever read the output has gone (a closed pipe, as `| head` leaves): the run ends quietly, as it does
// where the system's own signal for it is not ignored.
[[noreturn]] void EndQuietly() {
#ifndef _WIN32
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
#endif
  std::_Exit(128 + 13);
}

}  // namespace

LineOutput::LineOutput(int fd, bool showControls) : fd_(fd), showControls_(showControls) {}

LineOutput::~LineOutput() {
  WriteOut();
}

bool LineOutput::ShownByCode(char c) const {
  const auto code = static_cast<unsigned char>(c);
  return showControls_ && (code < 0x20 || code == 0x7F) && c != '\n' && c != '\t';
}

void LineOutput::Put(char c) {
  if (ShownByCode(c)) {
    pending_ += paths::Shown(std::string_view(&c, 1));
    return;
  }
  pending_.push_back(c);
  if (c == '\n') WriteOut();
}

LineOutput::int_type LineOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  Put(traits_type::to_char_type(c));
  return c;
}

std::streamsize LineOutput::xsputn(const char* text, std::streamsize size) {
  const char* const end = text + size;
  // A text with no control character, as a result line is before its line end, goes in whole. The test runs
  // over every byte without stopping, so that many are tested at once (a rating of simple puzzles: 38,529
  // instructions a puzzle scanned to each stop, 35,431 this way; 0.228 s and 0.222 s for 60,000).
  unsigned controls = 0;
  for (const char* c = text; c != end; ++c) {
    const auto code = static_cast<unsigned char>(*c);
    controls |= static_cast<unsigned>(code < 0x20) | static_cast<unsigned>(code == 0x7F);
  }
  if (controls == 0) {
    pending_.append(text, end);
    return size;
  }
  while (text != end) {
    // The characters up to the next line end, or the next one shown by its code, go in at once (a rating of
    // 300 simple puzzles: 63.3 M instructions a character at a time, 61.1 M this way, one callgrind run).
    const char* plain = std::find_if(text, end, [this](char c) { return c == '\n' || ShownByCode(c); });
    pending_.append(text, plain);
    if (plain == end) break;
    Put(*plain);
    text = plain + 1;
  }
  return size;
}

int LineOutput::sync() {
  return WriteOut() ? 0 : -1;
}

bool LineOutput::WriteOut() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const long wrote = WriteSome(fd_, pending_.data() + done, pending_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && errno == EPIPE) EndQuietly();
    if (wrote <= 0) {
      // Nowhere to write (a full disk, a closed descriptor): what the line held is dropped, not kept to
      // grow.
      pending_.clear();
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  pending_.clear();
  return true;
}

}  // namespace kvx::tool
