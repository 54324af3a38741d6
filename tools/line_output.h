// line_output.h: the tool's standard output and error, written a whole line at a time straight to the file
// descriptor, so that a signal that ends the run leaves only whole lines behind, and with control
// characters shown by their code, so that no name it prints can drive the terminal.
#pragma once

#include <streambuf>
#include <string>

namespace kvx::tool {

class LineOutput final : public std::streambuf {
 public:
  // `showControls`: each control character but line feed and tab shown as "<byte 0x1B>", as names are
  // shown; off for a progress line that moves back over itself.
  LineOutput(int fd, bool showControls);
  ~LineOutput() override;
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  // Writes out what is held, a line begun included.
  int sync() override;

 private:
  // A control character other than a line end or a tab, where they are shown by their code.
  bool ShownByCode(char c) const;
  void Put(char c);
  bool WriteOut();

  int fd_;
  bool showControls_;
  std::string pending_;
};

}  // namespace kvx::tool
