// records_file.h: the records file of a search, written through a buffer so a million record lines cost
// no more than the bytes themselves.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace kvx {

class RecordsFile {
 public:
  static constexpr std::size_t kBufferSize = 1 << 16;

  explicit RecordsFile(TextFiles& files) : files_(files) {}
  RecordsFile(const RecordsFile&) = delete;
  RecordsFile& operator=(const RecordsFile&) = delete;

  // Creates the file anew; throws RunTimeError when it cannot be created.
  void Create(const std::string& path);
  bool IsOpen() const { return number_ != 0 && files_.IsOpen(number_); }
  // Text with or without its CR LF.
  void Write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBufferSize) Flush();
  }
  void Line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    if (buffer_.size() >= kBufferSize) Flush();
  }
  void Flush();
  // Writes what is buffered and closes the file; does nothing when it is not open.
  void Close();

 private:
  TextFiles& files_;
  int number_ = 0;
  std::string buffer_;
};

}  // namespace kvx
