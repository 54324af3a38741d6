// collections.cpp: puzzles read from lines of 81 and from grids of nine rows, a line at a time.
#include "puzzlefiles/collections.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iterator>

#include <nlohmann/json.hpp>

#include "puzzlefiles/puzzle_file.h"

namespace kvx {

namespace {

constexpr std::size_t kBoxes = 81;
constexpr std::size_t kRowBoxes = 9;
constexpr int kRows = 9;
// No puzzle line is this long, nor any grid row: a longer line is a problem as it stands, and no more of it
// is kept, however long it is.
constexpr std::size_t kLongestLine = 1 << 16;
// No row of a puzzle file of the program's own is longer, commas and all.
constexpr std::size_t kLongestFileRow = 64;
// DOS ends a text with it.
constexpr char kEndOfText = '\x1A';

// Each character's box: its digit, "0" for a mark of a blank, "\0" for a character that is no box. Looked up,
// as every character of a collection's line is (a rating of simple puzzles: 43,231 instructions a puzzle
// tested case by case, 41,488 looked up; 0.263 s and 0.233 s for 60,000).
constexpr std::array<char, 256> kBoxOf = [] {
  std::array<char, 256> box{};
  for (char d = '1'; d <= '9'; ++d) box[static_cast<unsigned char>(d)] = d;
  for (const char blank : std::string_view("0.Xx_-*?")) box[static_cast<unsigned char>(blank)] = '0';
  return box;
}();

bool IsGiven(char c) {
  return c >= '1' && c <= '9';
}
bool IsBlank(char c) {
  return kBoxOf[static_cast<unsigned char>(c)] == '0';
}
bool IsBox(char c) {
  return kBoxOf[static_cast<unsigned char>(c)] != '\0';
}
char BoxOf(char c) {
  return IsGiven(c) ? c : '0';
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}
// What may stand between the cells of a grid's row.
bool IsCellGap(char c) {
  return IsSpace(c) || c == '|' || c == ',';
}
// What may end the 81 boxes of a puzzle line, before its other fields.
bool IsFieldMark(char c) {
  return IsSpace(c) || c == ':' || c == ';' || c == ',' || c == '|';
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
  return line;
}

bool IsComment(std::string_view line) {
  return line.front() == '#' || line.starts_with("//");
}

// The fields of a text between `mark`s.
std::vector<std::string_view> FieldsOf(std::string_view text, char mark) {
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t to = text.find(mark, from);
    if (to == std::string_view::npos) {
      fields.push_back(text.substr(from));
      return fields;
    }
    fields.push_back(text.substr(from, to - from));
    from = to + 1;
  }
}

// The mark a spreadsheet's line parts its fields with: "," or ";", whichever it holds; "\0" for neither.
char FieldMarkOf(std::string_view line) {
  if (line.find(',') != std::string_view::npos) return ',';
  if (line.find(';') != std::string_view::npos) return ';';
  return '\0';
}

// A field of one box or none, a spreadsheet's cell: its box, "0" for an empty one; "\0" when it is no cell.
char CellOfField(std::string_view field) {
  field = Trimmed(field);
  if (field.empty()) return '0';
  return field.size() == 1 && IsBox(field.front()) ? BoxOf(field.front()) : '\0';
}

// The boxes of `count` cells in a row of fields between "," or ";", empty ones blank; "" when the fields
// are no such row.
std::string CellFields(std::string_view line, std::size_t count) {
  const char mark = FieldMarkOf(line);
  if (mark == '\0') return {};
  std::vector<std::string_view> fields = FieldsOf(line, mark);
  // A mark may end the row too.
  if (fields.size() == count + 1 && Trimmed(fields.back()).empty()) fields.pop_back();
  if (fields.size() != count) return {};
  std::string boxes;
  for (const std::string_view field : fields) {
    const char box = CellOfField(field);
    if (box == '\0') return {};
    boxes.push_back(box);
  }
  return boxes;
}

// A name among `names`, whatever its letters' case.
template <std::size_t N>
bool NamedAs(std::string_view name, const std::string_view (&names)[N]) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(std::begin(names), std::end(names), lower) != std::end(names);
}

// The names a collection gives the field of a puzzle, and those of a solution, which is never one.
bool IsPuzzleName(std::string_view name) {
  static constexpr std::string_view kNames[] = {
      "puzzle", "puzzles", "input", "inputs", "quiz",   "quizzes", "question", "questions", "grid",  "grids",
      "givens", "given",   "data",  "game",   "sudoku", "sudokus", "problem",  "problems",  "board", "clues"};
  return NamedAs(name, kNames);
}
bool IsSolutionName(std::string_view name) {
  static constexpr std::string_view kNames[] = {"solution", "solutions", "answer", "answers", "solved"};
  return NamedAs(name, kNames);
}

// A character as a report can show it: printable ASCII quoted, any other byte by its code, so that no
// control character of a file reaches a terminal.
std::string Shown(char c) {
  if (c > ' ' && c < '\x7F') return std::string("\"") + c + "\"";
  char code[16];
  std::snprintf(code, sizeof code, "byte 0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
  return code;
}

// The cells of a line read as a grid's row, counted no further than they can be a row or a row that is
// none: once a cell is no box and there are more than nine, the rest are not looked at.
struct RowCells {
  std::size_t boxes = 0, strays = 0;  // cells that are boxes, and those that are not
  char stray = '\0';                  // the first that is not
  std::string row;                    // the first nine boxes, "0" for a blank
  bool Over() const { return strays > 0 && boxes + strays > kRowBoxes; }
};

// The nine boxes of a row of ASCII art, "|" around each of its boxes: in a box of the art each cell is three
// characters wide, its box in the middle, or two wide between single spaces (" 5 3 . "); a space is a blank.
// "" when the line is no such row.
std::string ArtRow(std::string_view line) {
  if (line.size() < 3 || line.front() != '|' || line.back() != '|') return {};
  const std::vector<std::string_view> parts = FieldsOf(line.substr(1, line.size() - 2), '|');
  for (const int stride : {3, 2}) {
    std::string row;
    bool fits = true;
    for (const std::string_view part : parts) {
      const std::size_t width = part.size();
      // Three wide: the cells side by side; two wide: a space before each and one after the last.
      const bool shaped = stride == 3 ? width % 3 == 0 && width > 0 : width % 2 == 1 && width > 1;
      if (!shaped) {
        fits = false;
        break;
      }
      for (std::size_t k = 0; k < width && fits; ++k) {
        const bool cell = k >= 1 && (k - 1) % static_cast<std::size_t>(stride) == 0 && k + 1 < width;
        if (cell) {
          if (part[k] == ' ')
            row.push_back('0');
          else if (IsBox(part[k]))
            row.push_back(BoxOf(part[k]));
          else
            fits = false;
        } else {
          fits = part[k] == ' ';
        }
      }
      if (!fits || row.size() > kRowBoxes) break;
    }
    if (fits && row.size() == kRowBoxes) return row;
  }
  return {};
}

RowCells CellsOf(std::string_view line) {
  RowCells cells;
  // Nine fields between "," or ";", each a box or empty.
  if (std::string fields = CellFields(line, kRowBoxes); !fields.empty()) {
    cells.boxes = kRowBoxes;
    cells.row = std::move(fields);
    return cells;
  }
  const auto take = [&cells](char c) {
    if (!IsBox(c)) {
      if (cells.strays++ == 0) cells.stray = c;
    } else if (++cells.boxes <= kRowBoxes) {
      cells.row.push_back(BoxOf(c));
    }
  };
  // "|" around every cell: each cell is one character between them, or spaces for a blank.
  bool walled = line.find('|') != std::string_view::npos;
  const auto eachField = [line](auto visit) {
    std::size_t from = 0;
    for (;;) {
      const std::size_t to = std::min(line.find('|', from), line.size());
      if (to > from && !visit(line.substr(from, to - from))) return;
      if (to == line.size()) return;
      from = to + 1;
    }
  };
  if (walled) eachField([&walled](std::string_view field) { return walled = Trimmed(field).size() <= 1; });
  // Spaces for blanks in boxes of art: the boxes apart do not make a row, their places do.
  const auto orArt = [line](RowCells& read) {
    if (read.boxes == kRowBoxes && read.strays == 0) return;
    if (std::string art = ArtRow(line); !art.empty()) {
      read = RowCells{};
      read.boxes = kRowBoxes;
      read.row = std::move(art);
    }
  };
  if (walled) {
    eachField([&](std::string_view field) {
      const std::string_view cell = Trimmed(field);
      take(cell.empty() ? '0' : cell.front());
      return !cells.Over();
    });
    orArt(cells);
    return cells;
  }
  for (const char c : line) {
    if (!IsCellGap(c)) take(c);
    if (cells.Over()) break;
  }
  orArt(cells);
  return cells;
}

// A rule between the bands of a grid: only "-", "+", "=" and spaces, or those with "|" when they are no
// row of nine cells ("|-|-|-|-|-|-|-|-|-|" is a row of blanks).
bool IsRule(std::string_view line) {
  if (line.find_first_not_of("-+= \t") == std::string_view::npos) return true;
  return line.find_first_not_of("-+=| \t") == std::string_view::npos && CellsOf(line).boxes != kRowBoxes;
}

// The boxes at the start of a line, up to its first character that is none.
std::size_t BoxRun(std::string_view line) {
  std::size_t run = 0;
  while (run < line.size() && IsBox(line[run])) ++run;
  return run;
}

// The puzzle a line holds: 81 boxes as one of its fields (the first with a blank, when more are there),
// or 81 cells between "," or ";".
std::optional<std::string> PuzzleInLine(std::string_view line) {
  const auto boxesOf = [](std::string_view field) {
    std::string givens(kBoxes, '0');
    for (std::size_t k = 0; k < kBoxes; ++k) givens[k] = BoxOf(field[k]);
    return givens;
  };
  // Most lines of a collection are the 81 alone: their boxes are read as they are checked, in one pass (a
  // rating of simple puzzles: 35,431 instructions a puzzle in two passes, 34,450 in one; 0.222 s and 0.201 s
  // for 60,000).
  if (line.size() == kBoxes) {
    std::string givens(kBoxes, '0');
    std::size_t k = 0;
    for (; k < kBoxes; ++k) {
      const char box = kBoxOf[static_cast<unsigned char>(line[k])];
      if (box == '\0') break;
      givens[k] = box;
    }
    if (k == kBoxes) return givens;
  }
  std::optional<std::string_view> first;
  std::size_t from = 0;
  while (from < line.size()) {
    std::size_t to = from;
    while (to < line.size() && !IsFieldMark(line[to])) ++to;
    const std::string_view field = line.substr(from, to - from);
    if (field.size() == kBoxes && BoxRun(field) == kBoxes) {
      if (!first) first = field;
      if (std::any_of(field.begin(), field.end(), IsBlank)) return boxesOf(field);
    }
    from = to + 1;
  }
  if (first) return boxesOf(*first);
  // A spreadsheet's 81 cells, among fields that are none (an id, a rating).
  const char mark = FieldMarkOf(line);
  if (mark == '\0') return std::nullopt;
  std::vector<std::string_view> fields = FieldsOf(line, mark);
  // The one run of 81 cells; "" for none, or for two.
  const auto cellsIn = [](const std::vector<std::string_view>& parts) {
    std::string run, cells;
    int runs = 0;
    const auto end = [&] {
      if (run.size() == kBoxes && ++runs == 1) cells = run;
      run.clear();
    };
    for (const std::string_view field : parts) {
      const char box = CellOfField(field);
      if (box == '\0')
        end();
      else
        run.push_back(box);
    }
    end();
    return runs == 1 ? cells : std::string();
  };
  std::string cells = cellsIn(fields);
  // A mark may end the line too.
  if (cells.empty() && fields.size() > 1 && Trimmed(fields.back()).empty()) {
    fields.pop_back();
    cells = cellsIn(fields);
  }
  if (cells.empty()) return std::nullopt;
  return cells;
}

std::string NotARow(std::size_t boxes) {
  return "a row of " + Plural(boxes, "box", "boxes") + ", not 9";
}

std::string MarkName(char c) {
  if (c == ' ') return "a space";
  if (c == '\t') return "a tab";
  return Shown(c);
}

// Why a line is no puzzle, said as what it looks like: a puzzle line, a row, or text.
std::string Reason(std::string_view line, const RowCells& cells, bool collection) {
  const std::size_t run = BoxRun(line);
  // More boxes in a run than a row has, or any in a collection: meant as a puzzle line.
  if (run > kRowBoxes || (collection && run > 0)) {
    if (run == line.size()) return "it has " + Plural(run, "character", "characters") + ", not 81";
    if (IsFieldMark(line[run]))
      return "it has " + Plural(run, "character", "characters") + " before " + MarkName(line[run]) +
             ", not 81";
    return "character " + std::to_string(run + 1) + " (" + Shown(line[run]) +
           ") is neither a digit nor a blank";
  }
  if (cells.strays == 0) return NotARow(cells.boxes);
  return "it is neither a puzzle, a row of a grid nor a comment";
}

}  // namespace

std::optional<CollectedPuzzle> PuzzleLines::Take(std::string_view text, std::int64_t number,
                                                 const ProblemSink& problem) {
  const std::string_view line = Trimmed(text);
  if (line.empty() || IsComment(line)) return std::nullopt;
  // "[Puzzle]": a section starts; only those of the puzzle or its givens are read, the rest skipped.
  if (line.size() > 2 && line.front() == '[' && line.back() == ']' &&
      line.find_first_of("[]", 1) == line.size() - 1) {
    const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
          return std::isalpha(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-';
        })) {
      if (inGrid_) BreakGrid(problem);
      Release(After::Other, problem);
      sections_ = true;
      puzzleSection_ = IsPuzzleName(name);
      seenLine_ = true;
      return std::nullopt;
    }
  }
  if (sections_ && !puzzleSection_) return std::nullopt;
  if (IsRule(line)) return std::nullopt;
  const bool first = !seenLine_;
  seenLine_ = true;

  if (std::optional<std::string> givens = PuzzleInLine(line)) {
    if (inGrid_) BreakGrid(problem);
    Release(After::PuzzleLine, problem);
    collection_ = true;
    return CollectedPuzzle{number, std::move(*givens)};
  }

  const RowCells cells = CellsOf(line);
  const bool row = cells.boxes == kRowBoxes && cells.strays == 0;
  if (row && !inGrid_) StartGrid(number, problem);
  if (inGrid_) {
    if (row) {
      givens_ += cells.row;
    } else if (cells.strays == 0) {
      // A line of boxes only, of the wrong count, is taken as a row that is none.
      problem({number, NotARow(cells.boxes)});
      badRow_ = true;
    } else if (cells.boxes + cells.strays == kRowBoxes) {
      problem({number, "the character " + Shown(cells.stray) + " is no box"});
      badRow_ = true;
    } else {
      BreakGrid(problem);
    }
  }
  if (inGrid_) {
    if (++rows_ < kRows) return std::nullopt;
    inGrid_ = false;
    if (badRow_) return std::nullopt;
    return CollectedPuzzle{gridLine_, std::move(givens_)};
  }
  CollectionProblem unread{number, Reason(line, cells, collection_)};
  if (BoxRun(line) > kRowBoxes) {
    // A puzzle line gone wrong is never a title or a heading: it is reported at once, and a title before it
    // was the collection's.
    Release(After::PuzzleLine, problem);
    problem(unread);
  } else {
    Hold(std::move(unread), first, problem);
  }
  return std::nullopt;
}

void PuzzleLines::TakeUnread(std::int64_t number, std::string reason, const ProblemSink& problem) {
  seenLine_ = true;
  if (inGrid_) BreakGrid(problem);
  Release(After::Other, problem);
  problem({number, std::move(reason)});
}

void PuzzleLines::Finish(const ProblemSink& problem) {
  if (inGrid_) BreakGrid(problem);
  Release(After::Other, problem);
}

void PuzzleLines::StartGrid(std::int64_t number, const ProblemSink& problem) {
  Release(After::GridRow, problem);
  collection_ = false;
  inGrid_ = true;
  gridLine_ = number;
  rows_ = 0;
  badRow_ = false;
  givens_.clear();
}

void PuzzleLines::BreakGrid(const ProblemSink& problem) {
  problem({gridLine_, "a grid of " + Plural(static_cast<std::size_t>(rows_), "row", "rows") + ", not 9"});
  inGrid_ = false;
}

void PuzzleLines::Hold(CollectionProblem text, bool first, const ProblemSink& problem) {
  if (first) {
    title_ = std::move(text);
    return;
  }
  if (held_) Release(After::Other, problem);
  held_ = std::move(text);
}

void PuzzleLines::Release(After after, const ProblemSink& problem) {
  // Before a grid's first row, the line held is its heading and the title the file's; before a puzzle line
  // only the title is what it seems.
  if (after != After::GridRow) {
    if (title_ && (held_ || after == After::Other)) problem(*title_);
    if (held_) problem(*held_);
  }
  title_.reset();
  held_.reset();
}

namespace {

// A JSON or XML text is read this much at a time, however long its lines.
constexpr std::size_t kPiece = 1 << 16;
// No value longer than this is kept whole: none is a puzzle.
constexpr std::size_t kLongestValue = 4096;
// Arrays and objects deeper than this are no collection.
constexpr std::size_t kDeepest = 256;

// Why a value in a puzzle's place is none, as a puzzle line that is none is told.
std::string ValueReason(std::string_view value, std::size_t length) {
  value = Trimmed(value);
  const std::size_t run = BoxRun(value);
  // A value too long to be kept is told by its whole length.
  if (length > kLongestValue || value.size() != kBoxes || run == kBoxes)
    return "it has " + Plural(length > kLongestValue ? length : value.size(), "character", "characters") +
           ", not 81";
  return "character " + std::to_string(run + 1) + " (" + Shown(value[run]) +
         ") is neither a digit nor a blank";
}

// The pieces of a text after its first, for the JSON reader: a line end after each piece that ends its
// line, and the line of the character read last.
class JsonFeed {
 public:
  JsonFeed(LineReader& reader, std::string first, bool ended, std::int64_t line)
      : reader_(reader), piece_(std::move(first)), line_(line) {
    if (ended) piece_.push_back('\n');
  }
  bool AtEnd() {
    while (at_ == piece_.size()) {
      if (done_ || !reader_.Next(piece_, kPiece)) {
        done_ = true;
        return true;
      }
      at_ = 0;
      if (!reader_.Over()) piece_.push_back('\n');
    }
    return false;
  }
  char Current() { return AtEnd() ? '\0' : piece_[at_]; }
  void Advance() {
    if (AtEnd()) return;
    read_ = line_;
    if (piece_[at_++] == '\n') ++line_;
  }
  // The line of the character read last.
  std::int64_t Line() const { return read_; }

 private:
  LineReader& reader_;
  std::string piece_;
  std::size_t at_ = 0;
  std::int64_t line_, read_ = line_;
  bool done_ = false;
};

// The feed as the iterators nlohmann/json reads from; one without a feed is the end.
struct JsonChars {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;
  JsonFeed* feed = nullptr;
  char operator*() const { return feed->Current(); }
  JsonChars& operator++() {
    feed->Advance();
    return *this;
  }
  JsonChars operator++(int) {
    JsonChars before = *this;
    feed->Advance();
    return before;
  }
  bool Ended() const { return feed == nullptr || feed->AtEnd(); }
  bool operator==(const JsonChars& other) const { return Ended() == other.Ended(); }
  bool operator!=(const JsonChars& other) const { return !(*this == other); }
};

using Found = std::deque<std::variant<CollectedPuzzle, CollectionProblem>>;

// A value found in a puzzle's place: a puzzle, or, where only a puzzle may stand, a problem.
void TakeValue(Found& found, std::string_view value, std::size_t length, std::int64_t line, bool reported) {
  if (length <= kLongestValue) {
    if (std::optional<std::string> givens = PuzzleInLine(Trimmed(value))) {
      found.emplace_back(CollectedPuzzle{line, std::move(*givens)});
      return;
    }
  }
  if (reported) found.emplace_back(CollectionProblem{line, ValueReason(value, length)});
}

// The strings of a JSON text in a puzzle's place: those of an array (not of one named as solutions), and
// members named as a puzzle.
class JsonPuzzles {
 public:
  using Json = nlohmann::json;
  JsonPuzzles(Found& found, const JsonFeed& feed) : found_(found), feed_(feed) {}

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool string(Json::string_t& value) {
    if (frames_.empty()) {
      TakeValue(found_, value, value.size(), feed_.Line(), true);
    } else if (const Frame& in = frames_.back(); in.array) {
      // An array of the top, or of a member named as puzzles, holds nothing else; any other may.
      if (!IsSolutionName(in.key))
        TakeValue(found_, value, value.size(), feed_.Line(), !in.named || IsPuzzleName(in.key));
    } else if (IsPuzzleName(in.key)) {
      TakeValue(found_, value, value.size(), feed_.Line(), true);
    }
    return true;
  }
  bool start_object(std::size_t) { return Push(Frame{false, false, {}}); }
  bool key(Json::string_t& name) {
    frames_.back().key = name.size() <= 64 ? name : std::string();
    return true;
  }
  bool end_object() { return Pop(); }
  bool start_array(std::size_t) {
    if (frames_.empty()) return Push(Frame{true, false, {}});
    const Frame& in = frames_.back();
    return Push(Frame{true, in.array ? in.named : true, in.key});
  }
  bool end_array() { return Pop(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    found_.emplace_back(CollectionProblem{feed_.Line(), "the JSON breaks off here"});
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    bool named = false;  // an array that is a member's, named by `key`
    std::string key;     // an object's member being read, or an array's name
  };
  bool Push(Frame frame) {
    if (frames_.size() >= kDeepest) {
      found_.emplace_back(CollectionProblem{feed_.Line(), "the JSON nests deeper than any collection"});
      return false;
    }
    frames_.push_back(std::move(frame));
    return true;
  }
  bool Pop() {
    frames_.pop_back();
    return true;
  }

  Found& found_;
  const JsonFeed& feed_;
  std::vector<Frame> frames_;
};

bool IsNameChar(char c) {
  return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '/' && c != '>' && c != '=' && c != '<' &&
         c != '"' && c != '\'';
}

}  // namespace

// The values of an XML text in a puzzle's place, a character at a time: attributes named as a puzzle, and
// the text of elements so named. No schema, entities or namespaces: a puzzle needs none.
struct PuzzleLines::Markup {
  enum class State {
    Text,
    Open,
    Bang,
    Comment,
    CData,
    Special,
    Name,
    InTag,
    AttrName,
    AfterAttrName,
    BeforeValue,
    Value,
    EndName,
    EndTag
  };
  State state = State::Text;
  std::string name, attribute, value, bang;
  std::size_t length = 0;  // the value's or text's length, kept or not
  std::int64_t start = 0;  // the line of its first character that is no space
  char quote = '"';

  void Keep(char c, std::int64_t line) {
    if (start == 0 && c != '\n' && !IsSpace(c)) start = line;
    if (length++ < kLongestValue) value.push_back(c);
  }
  void Clear() {
    value.clear();
    length = 0;
    start = 0;
  }
  // The text of an element ends: when it is a puzzle's, its rows may stand on lines of their own.
  void EndElement(Found& found) {
    if (IsPuzzleName(name)) {
      std::string_view text = Trimmed(value);
      while (!text.empty() && (text.front() == '\n' || IsSpace(text.front()))) text.remove_prefix(1);
      while (!text.empty() && (text.back() == '\n' || IsSpace(text.back()))) text.remove_suffix(1);
      if (!text.empty()) {
        std::string joined(text);
        if (joined.find('\n') != std::string::npos)
          std::erase_if(joined, [](char c) { return c == '\n' || IsSpace(c); });
        TakeValue(found, joined, length > kLongestValue ? length : joined.size(), start, true);
      }
    }
    Clear();
  }
  void Feed(char c, Found& found, std::int64_t line) {
    switch (state) {
      case State::Text:
        if (c == '<')
          state = State::Open;
        else
          Keep(c, line);
        return;
      case State::Open:
        if (c == '/') {
          state = State::EndName;
          name.clear();
        } else if (c == '!') {
          state = State::Bang;
          bang.clear();
        } else if (c == '?') {
          state = State::Special;
        } else if (IsNameChar(c)) {
          state = State::Name;
          name.assign(1, c);
          Clear();
        } else {
          state = State::Text;
        }
        return;
      case State::Bang:
        bang.push_back(c);
        if (bang == "--") {
          state = State::Comment;
          bang.clear();
        } else if (bang == "[CDATA[") {
          state = State::CData;
        } else if (c == '>') {
          state = State::Text;
        } else if (bang.size() >= 7) {
          state = State::Special;
        }
        return;
      case State::Comment:
        // Ends at "-->": the last two characters before ">" are kept in `bang`.
        if (c == '>' && bang == "--") {
          state = State::Text;
        } else {
          bang.push_back(c);
          if (bang.size() > 2) bang.erase(0, bang.size() - 2);
        }
        return;
      case State::CData:
        Keep(c, line);
        if (value.ends_with("]]>")) {
          value.resize(value.size() - 3);
          length -= 3;
          state = State::Text;
        }
        return;
      case State::Special:
        if (c == '>') state = State::Text;
        return;
      case State::Name:
        if (IsNameChar(c)) {
          if (name.size() < 64) name.push_back(c);
          return;
        }
        state = State::InTag;
        break;
      case State::EndName:
        if (IsNameChar(c)) {
          if (name.size() < 64) name.push_back(c);
          return;
        }
        state = State::EndTag;
        break;
      case State::AttrName:
        if (IsNameChar(c)) {
          if (attribute.size() < 64) attribute.push_back(c);
          return;
        }
        state = State::AfterAttrName;
        break;
      default: break;
    }
    switch (state) {
      case State::EndTag:
        if (c == '>') {
          EndElement(found);
          state = State::Text;
        }
        return;
      case State::AfterAttrName:
        if (c == '=') {
          state = State::BeforeValue;
          return;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return;
        state = State::InTag;
        break;
      case State::BeforeValue:
        if (c == '"' || c == '\'') {
          state = State::Value;
          quote = c;
          Clear();
          return;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return;
        state = State::InTag;
        break;
      case State::Value:
        if (c != quote) {
          Keep(c, line);
          return;
        }
        if (IsPuzzleName(attribute)) TakeValue(found, value, length, start != 0 ? start : line, true);
        Clear();
        state = State::InTag;
        return;
      default: break;
    }
    // In a start tag, between its attributes.
    if (c == '>') {
      state = State::Text;
      Clear();
    } else if (IsNameChar(c)) {
      state = State::AttrName;
      attribute.assign(1, c);
    }
  }
};

PuzzleLines::Layout PuzzleLines::LayoutOf(std::string_view text) {
  const std::string_view line = Trimmed(text);
  if (line.empty() || IsComment(line)) return Layout::Undecided;
  if (line.front() == '<') return Layout::Xml;
  if (line.front() == '{') return Layout::Json;
  if (line.front() == '[') {
    const std::string_view rest = Trimmed(line.substr(1));
    if (rest.empty() || std::string_view("\"{[]-0123456789").find(rest.front()) != std::string_view::npos)
      return Layout::Json;
  }
  return Layout::Lines;
}

bool PuzzleLines::TakeFound(CollectedPuzzle& puzzle, const ProblemSink& problem) {
  while (!found_.empty()) {
    auto next = std::move(found_.front());
    found_.pop_front();
    if (auto* taken = std::get_if<CollectedPuzzle>(&next)) {
      puzzle = std::move(*taken);
      return true;
    }
    problem(std::get<CollectionProblem>(next));
  }
  return false;
}

bool ReadPuzzle(LineReader& reader, PuzzleLines& lines, CollectedPuzzle& puzzle, const ProblemSink& problem) {
  using Layout = PuzzleLines::Layout;
  if (lines.TakeFound(puzzle, problem)) return true;
  std::string& line = lines.text_;
  const auto markup = [&lines] { return lines.layout_ == Layout::Json || lines.layout_ == Layout::Xml; };
  while (reader.Next(line, markup() ? kPiece : kLongestLine)) {
    if (!lines.lineOpen_) ++lines.line_;
    const std::int64_t number = lines.line_;
    lines.lineOpen_ = reader.Over();
    if (lines.layout_ == Layout::Undecided) lines.layout_ = PuzzleLines::LayoutOf(line);
    if (lines.layout_ == Layout::Json) {
      // Read to its end at once: its puzzles are handed out from what was found.
      JsonFeed feed(reader, std::move(line), !reader.Over(), number);
      JsonPuzzles found(lines.found_, feed);
      nlohmann::json::sax_parse(JsonChars{&feed}, JsonChars{}, &found);
      lines.lineOpen_ = false;
      lines.line_ = feed.Line();
      if (lines.TakeFound(puzzle, problem)) return true;
      continue;
    }
    if (lines.layout_ == Layout::Xml) {
      if (!lines.markup_) lines.markup_ = std::make_shared<PuzzleLines::Markup>();
      for (const char c : line) lines.markup_->Feed(c, lines.found_, number);
      if (!reader.Over()) lines.markup_->Feed('\n', lines.found_, number);
      if (lines.TakeFound(puzzle, problem)) return true;
      continue;
    }
    if (reader.Over()) {
      reader.SkipRest();
      lines.lineOpen_ = false;
      lines.TakeUnread(number, "it is longer than any puzzle line", problem);
      continue;
    }
    if (!line.empty() && line.back() == kEndOfText && reader.AtEnd()) {
      while (!line.empty() && line.back() == kEndOfText) line.pop_back();
    }
    if (std::optional<CollectedPuzzle> found = lines.Take(line, number, problem)) {
      puzzle = std::move(*found);
      return true;
    }
  }
  lines.Finish(problem);
  return false;
}

Collection ReadPuzzles(std::string_view text) {
  Collection read;
  LineReader reader = LinesOf(text, LineEnds::Any);
  PuzzleLines lines;
  CollectedPuzzle puzzle;
  const ProblemSink problem = [&read](const CollectionProblem& found) { read.problems.push_back(found); };
  while (ReadPuzzle(reader, lines, puzzle, problem)) read.puzzles.push_back(std::move(puzzle));
  return read;
}

std::optional<PuzzleFileShape> ReadPuzzleFileShape(LineReader& reader, bool anyBlank) {
  // A row of a puzzle file is read as its loader reads it: every character but "," a box, a digit or a blank.
  const auto boxes = [anyBlank](std::string_view line, bool answer) {
    // An empty field between commas is a blank of a spreadsheet's grid, which the loader would drop and
    // so move the digits after it; a row of commas alone is blank to both.
    if (line.find(',') != std::string_view::npos) {
      const std::vector<std::string_view> fields = FieldsOf(line, ',');
      const auto empty = [](std::string_view field) { return field.empty(); };
      if (std::any_of(fields.begin(), fields.end() - 1, empty) &&
          !std::all_of(fields.begin(), fields.end(), empty))
        return false;
    }
    std::size_t count = 0;
    for (const char c : line) {
      if (c == ',') continue;
      if (!(answer ? IsGiven(c) : anyBlank || IsBox(c) || IsSpace(c))) return false;
      ++count;
    }
    return answer ? count == kRowBoxes : count <= kRowBoxes;
  };
  PuzzleFile file = ReadPuzzleFile(reader);
  if (file.fault == PuzzleFile::Fault::NotRead) throw *file.error;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::string& line = file.lines[i];
    const bool answer = i >= static_cast<std::size_t>(kPuzzleLines);
    if (line.size() > kLongestFileRow || !(answer ? line.empty() || boxes(line, true) : boxes(line, false)))
      return std::nullopt;
  }
  PuzzleFileShape shape;
  switch (file.fault) {
    case PuzzleFile::Fault::None: break;
    case PuzzleFile::Fault::CutShort:
      shape.fault = "it " + CutShortWords(static_cast<int>(file.lines.size())) + ", and a puzzle has nine";
      break;
    case PuzzleFile::Fault::AnswersCutShort:
      shape.fault = "its " + AnswersCutShortWords(static_cast<int>(file.lines.size()));
      break;
    // No row of these shapes is so long, nor holds so many boxes.
    default: return std::nullopt;
  }
  shape.lines = std::move(file.lines);
  return shape;
}

}  // namespace kvx
