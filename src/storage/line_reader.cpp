// line_reader.cpp: lines found a block at a time.
#include "storage/line_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/errors.h"

namespace kvx {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

class TextSource final : public ByteSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  std::size_t Read(char* into, std::size_t size) override {
    const std::size_t n = text_.copy(into, size, at_);
    at_ += n;
    return n;
  }
  void Rewind() override { at_ = 0; }
  std::optional<std::string_view> Whole() override { return text_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

LineReader::LineReader(std::unique_ptr<ByteSource> source, LineEnds ends)
    : source_(std::move(source)), whole_(source_->Whole()) {
  if (!whole_) block_ = std::make_unique_for_overwrite<char[]>(kBlock);
  if (ends == LineEnds::Program) {
    // A file that holds no carriage return at all ends its lines at their line feeds: looked for up to the
    // first one, however far into the file it comes.
    bool found = false;
    int blocks = 0;
    while (!found && Fill()) {
      ++blocks;
      found = std::memchr(data_, '\r', end_) != nullptr;
    }
    // Found in the first block, the reading goes on from there; otherwise from the start again.
    if (blocks != 1 || !found) {
      if (whole_)
        wholeTaken_ = false;
      else
        source_->Rewind();
      at_ = end_ = 0;
    }
    lfEnds_ = !found;
    crInFile_ = found;
  }
  if (end_ == 0 && !Fill()) return;
  if (end_ >= 3 && std::memcmp(data_, kByteOrderMark, 3) == 0) at_ = 3;
}

bool LineReader::Fill() {
  at_ = 0;
  if (whole_) {
    data_ = whole_->data();
    end_ = wholeTaken_ ? 0 : whole_->size();
    wholeTaken_ = true;
  } else {
    data_ = block_.get();
    end_ = source_->Read(block_.get(), kBlock);
  }
  return end_ > 0;
}

void LineReader::DropLineFeedAfterCr() {
  if (!afterCr_) return;
  if (at_ == end_ && !Fill()) return;
  afterCr_ = false;
  if (data_[at_] == '\n') ++at_;
}

const char* LineReader::FindEnd(const char* from, const char* to) const {
  const auto size = static_cast<std::size_t>(to - from);
  if (!crInFile_) {
    const void* found = std::memchr(from, '\n', size);
    return found ? static_cast<const char*>(found) : to;
  }
  if (!lfEnds_) {
    const void* found = std::memchr(from, '\r', size);
    return found ? static_cast<const char*>(found) : to;
  }
  return std::find_if(from, to, [](char c) { return c == '\r' || c == '\n'; });
}

bool LineReader::Next(std::string& line, std::size_t limit) {
  return Next(line, limit, '\0', limit);
}

bool LineReader::Next(std::string& line, std::size_t limit, char uncounted, std::size_t longest) {
  line.clear();
  over_ = false;
  tooLong_ = false;
  DropLineFeedAfterCr();
  if (at_ == end_ && !Fill()) return false;
  ++count_;
  // Every byte counts toward `longest`; toward `limit` all but `uncounted`, unless the two are one limit.
  const bool countAll = limit == longest;
  std::size_t counted = 0;
  try {
    for (;;) {
      if (at_ == end_ && !Fill()) return true;
      const char* const from = data_ + at_;
      const char* const to = data_ + end_;
      // No more is read than one past either limit: a span short enough that, counted whole, it reaches
      // one past `longest` at most, and only at its last character.
      const std::size_t room = longest == SIZE_MAX ? SIZE_MAX : longest - line.size() + 1;
      const char* const spanEnd = static_cast<std::size_t>(to - from) > room ? from + room : to;
      const char* const found = FindEnd(from, spanEnd);
      if (countAll || limit == SIZE_MAX) {
        line.append(from, found);
        counted = line.size();
      } else {
        // Counted a character at a time, so that the line stops one past `limit` counted ones.
        const char* c = from;
        for (; c != found && counted <= limit; ++c) counted += *c != uncounted;
        line.append(from, c);
        at_ = static_cast<std::size_t>(c - data_);
        if (counted > limit) {
          over_ = true;
          return true;
        }
      }
      at_ = static_cast<std::size_t>(found - data_);
      if (line.size() > longest || (countAll && counted > limit)) {
        over_ = true;
        tooLong_ = !countAll;
        return true;
      }
      if (found == to || found == spanEnd) continue;
      afterCr_ = data_[at_] == '\r';
      ++at_;
      return true;
    }
  } catch (const std::bad_alloc&) {
    line.clear();
    line.shrink_to_fit();
    throw RunTimeError(err::OutOfMemory);
  }
}

void LineReader::SkipRest() {
  if (!over_) return;
  over_ = false;
  for (;;) {
    if (at_ == end_ && !Fill()) return;
    const char* const from = data_ + at_;
    const char* const found = FindEnd(from, data_ + end_);
    at_ = static_cast<std::size_t>(found - data_);
    if (at_ == end_) continue;
    afterCr_ = data_[at_] == '\r';
    ++at_;
    return;
  }
}

bool LineReader::AtEnd() {
  DropLineFeedAfterCr();
  return at_ == end_ && !Fill();
}

LineReader LinesOf(std::string_view text, LineEnds ends) {
  return LineReader(std::make_unique<TextSource>(text), ends);
}

}  // namespace kvx
