// records_file.cpp: the buffered records file.
#include "solver/records_file.h"

namespace kvx {

void RecordsFile::Create(const std::string& path) {
  Close();
  const int n = files_.FreeFile();
  files_.Open(n, path, FileMode::Output);
  number_ = n;
  buffer_.clear();
  buffer_.reserve(kBufferSize + 256);
}

void RecordsFile::Flush() {
  if (buffer_.empty()) return;
  // A file closed from elsewhere (every failure closes all files) takes its unwritten lines with it.
  if (!IsOpen()) {
    buffer_.clear();
    return;
  }
  files_.Print(number_, buffer_, false);
  buffer_.clear();
}

void RecordsFile::Close() {
  if (number_ == 0) return;
  const int n = number_;
  try {
    Flush();
  } catch (...) {
    number_ = 0;
    buffer_.clear();
    files_.Close(n);
    throw;
  }
  number_ = 0;
  files_.Close(n);
}

}  // namespace kvx
