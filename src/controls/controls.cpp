// controls.cpp: property changes, dirty marking and the event semantics of the controls.
#include "controls/controls.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

#include "base/errors.h"
#include "base/paths.h"

namespace kvx {

// Bits above the ninth are ignored, so a set with none of the lower nine bits gives an empty text.
std::string DigitSetText(std::uint16_t digits) {
  std::string text;
  for (int d = 1; d <= 9; ++d) {
    if (digits & (1u << (d - 1))) text.push_back(static_cast<char>('0' + d));
  }
  return text;
}

namespace {

// Whether the text is the digit set's text, without making that text.
bool IsDigitSetText(std::string_view text, std::uint16_t digits) {
  std::size_t at = 0;
  for (int d = 1; d <= 9; ++d) {
    if (!(digits & (1u << (d - 1)))) continue;
    // Walks the text and the set together. For the set {3, 7} and the text "35", '3' matches at 0,
    // then '5' is met where '7' is due and the answer is false.
    if (at == text.size() || text[at] != static_cast<char>('0' + d)) return false;
    ++at;
  }
  // Text left over after the last digit is a mismatch: "378" against {3, 7} ends with at = 2 and a
  // size of 3.
  return at == text.size();
}

}  // namespace

Control::Control(Window& window, ControlKind kind, std::string name, int index)
    : window_(window), kind_(kind), name_(std::move(name)), index_(index) {
  // The window keeps a plain pointer and does not own the control. Its list only grows, so the
  // order given here stays valid for the control's life.
  order_ = window_.Add(this);
}

void Control::MarkDirty() {
  // Only the step from clean to dirty reaches the observer; further changes stay silent until
  // ClearDirty. The flag is set even with no observer, so a control changed before one is attached
  // is already dirty and is not announced to it.
  if (dirty_) return;
  dirty_ = true;
  if (ControlObserver* observer = window_.Observer()) observer->Changed(*this);
}

void Control::Move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  MarkDirty();
}

void Control::SetWidth(int width) {
  Move(left_, top_, width, height_);
}
void Control::SetHeight(int height) {
  Move(left_, top_, width_, height);
}

void Control::SetVisible(bool visible) {
  Update(visible_, visible);
}

// Does not compare: SetBackColour has already turned away an equal colour.
void Control::ChangeBackColour(Colour colour) {
  back_ = colour;
  MarkDirty();
}

void Control::SetForeColour(Colour colour) {
  Update(fore_, colour);
}
void Control::SetFont(Font font) {
  Update(font_, std::move(font));
}
void Control::SetAlignment(Align align) {
  Update(align_, align);
}
void Control::SetWordWrap(bool wrap) {
  Update(wordWrap_, wrap);
}

namespace {

// A number's decimal text, in a buffer of the caller's.
std::string_view NumberText(long long number, std::array<char, 24>& buffer) {
  // The conversion cannot run out of room: the longest long long, the lowest one with its sign,
  // takes 20 characters of the 24.
  const char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number).ptr;
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

}  // namespace

bool Control::CaptionReads(std::string_view text) const {
  // Once made, caption_ holds the right text whatever the kind. Until then it may hold an older
  // caption, so the value is compared instead.
  if (captionMade_) return text == caption_;
  if (captionKind_ == CaptionKind::Digits)
    return IsDigitSetText(text, static_cast<std::uint16_t>(captionValue_));
  std::array<char, 24> buffer;
  return text == NumberText(captionValue_, buffer);
}

void Control::ChangeCaption(std::string_view caption) {
  // A digit set or a number whose text is not made yet is compared as it would read.
  const bool same = CaptionReads(caption);
  // Must come after CaptionReads, which goes by the old kind. It is set even when the text is the
  // same, so that SetCaption's quick test succeeds next time.
  captionKind_ = CaptionKind::Text;
  // If the caption reads the same but was never made, the text is still stored below, without
  // marking the control dirty.
  if (same && captionMade_) return;
  caption_.assign(caption);
  captionMade_ = true;
  if (!same) MarkDirty();
}

// Const because reading a caption calls it; it writes only the mutable cache. A caption of kind
// Text never gets here, since ChangeCaption always leaves its text made.
void Control::MakeCaption() const {
  if (captionKind_ == CaptionKind::Digits) {
    caption_ = DigitSetText(static_cast<std::uint16_t>(captionValue_));
  } else {
    std::array<char, 24> buffer;
    caption_.assign(NumberText(captionValue_, buffer));
  }
  captionMade_ = true;
}

void Control::ChangeCaptionDigits(std::uint16_t digits) {
  // From a text to the same digits' text: the caption reads as it did.
  const bool same = captionKind_ != CaptionKind::Digits && captionMade_ && IsDigitSetText(caption_, digits);
  captionKind_ = CaptionKind::Digits;
  captionValue_ = digits;
  // Going from the text "37" to the set {3, 7} keeps caption_ as the made text. Otherwise caption_
  // is stale from here until the next read makes it again.
  captionMade_ = same;
  if (!same) MarkDirty();
}

void Control::ChangeCaptionNumber(long long number) {
  // From a text to the same number's text: the caption reads as it did.
  std::array<char, 24> buffer;
  const bool same =
      captionKind_ != CaptionKind::Number && captionMade_ && caption_ == NumberText(number, buffer);
  captionKind_ = CaptionKind::Number;
  captionValue_ = number;
  captionMade_ = same;
  if (!same) MarkDirty();
}

std::string Control::ToolTip() const {
  return toolTipIsDigits_ ? DigitSetText(toolTipDigits_) : toolTip_;
}

void Control::SetToolTip(std::string_view tip) {
  if (!toolTipIsDigits_ && tip == toolTip_) return;
  toolTipIsDigits_ = false;
  toolTip_.assign(tip);
  MarkDirty();
}

void Control::ChangeToolTipDigits(std::uint16_t digits) {
  toolTipIsDigits_ = true;
  toolTipDigits_ = digits;
  toolTip_.clear();
  MarkDirty();
}

void Control::SetFocus() {
  window_.SetFocusTo(*this);
}

bool Control::HasFocus() const {
  return window_.Focused() == this;
}

void Control::Refresh() {
  if (ControlObserver* observer = window_.Observer()) observer->Repaint(*this);
}

// Handlers get the key by reference and may replace it or set it to 0, so the Enter test sees what
// they left. Enter on a command button is returned as it is, without clicking the default button.
int Control::RaiseKeyPress(int keyAscii) {
  if (KeyPress) KeyPress(keyAscii);
  Control* defaultButton = window_.DefaultButton();
  if (keyAscii == 13 && defaultButton && Kind() != ControlKind::CommandButton) {
    defaultButton->RaiseClick();
    return 0;
  }
  return keyAscii;
}

void TextBox::TypedText(std::string_view text) {
  // The widget already shows it; only the model follows.
  if (text == Caption()) return;
  // The text is stored before Change is raised, so a handler reads the new one. SetCaption alone
  // raises no event.
  SetCaption(text);
  RaiseChange();
}

void TextBox::SetMultiLine(bool v) {
  Update(multiLine_, v);
}
void TextBox::SetBorder(bool v) {
  Update(border_, v);
}
void TextBox::SetReadOnly(bool v) {
  Update(readOnly_, v);
}

void CheckBox::SetValue(int value) {
  // The value is stored before Click, so a handler that sets the same value again changes nothing
  // and does not raise Click a second time.
  if (Update(value_, value)) RaiseClick();
}

void CheckBox::SetTextOnLeft(bool v) {
  Update(textOnLeft_, v);
}

void ComboBox::SetSorted(bool v) {
  if (!Update(sorted_, v) || !v) return;
  std::stable_sort(items_.begin(), items_.end(), CaseBlindLess);
}

void ComboBox::AddItem(std::string item) {
  // The search relies on items_ being in order already, which SetSorted sees to when sorting is
  // turned on.
  const auto place =
      sorted_ ? std::upper_bound(items_.begin(), items_.end(), item, CaseBlindLess) : items_.end();
  items_.insert(place, std::move(item));
  MarkDirty();
}

void ComboBox::Clear() {
  if (items_.empty() && Text().empty()) return;
  items_.clear();
  SetText("");
  MarkDirty();
}

void ComboBox::ChooseItem(int index) {
  // An index outside the list is ignored. Choosing the item already shown still raises Click.
  if (index < 0 || index >= ListCount()) return;
  SetText(items_[static_cast<std::size_t>(index)]);
  RaiseClick();
}

DriveList::DriveList(Window& window, std::string name, int index)
    : Control(window, ControlKind::DriveList, std::move(name), index), drives_(paths::DriveRoots()) {}

void DriveList::SetDrive(std::string drive) {
  // This comparison is exact, while the roots are matched by SameName. The drive is kept as the
  // caller spelled it.
  if (drive == drive_) return;
  const bool known = std::any_of(drives_.begin(), drives_.end(),
                                 [&drive](const std::string& root) { return paths::SameName(root, drive); });
  if (!known) throw RunTimeError(err::DeviceUnavailable);
  drive_ = std::move(drive);
  MarkDirty();
  RaiseChange();
}

void FolderList::SetPath(std::string path) {
  // Setting the same path again neither reads the folder again nor raises Change.
  if (path == path_) return;
  // Read before anything changes, so that a folder that cannot be listed leaves the list as it was.
  std::vector<FolderEntry> entries = ReadFolder(path);
  path_ = std::move(path);
  entries_ = std::move(entries);
  MarkDirty();
  RaiseChange();
}

void FileList::SetPath(std::string path) {
  Read(std::move(path), pattern_);
}
void FileList::SetPattern(std::string pattern) {
  Read(path_, std::move(pattern));
}
void FileList::Read(std::string path, std::string pattern) {
  // A list with no folder yet has nothing to read; one that fails to read stays as it was.
  std::vector<std::string> files = path.empty() ? std::vector<std::string>() : ReadFiles(path, pattern);
  // The folder has been read by now even if path and pattern are unchanged, so files added or
  // removed are noticed; an identical result leaves the control clean.
  if (path == path_ && pattern == pattern_ && files == files_) return;
  path_ = std::move(path);
  pattern_ = std::move(pattern);
  files_ = std::move(files);
  MarkDirty();
}
void FileList::SetFileName(std::string name) {
  Update(fileName_, std::move(name));
}

void Shape::SetForm(ShapeKind form) {
  Update(form_, form);
}
void Shape::SetBorderColour(Colour c) {
  Update(borderColour_, c);
}
void Shape::SetBorderWidth(int w) {
  Update(borderWidth_, w);
}

void Line::Set(int x1, int y1, int x2, int y2, int widthPixels) {
  // The same place may hold the other diagonal, or the same line drawn wider.
  const bool changed = x1 != x1_ || y1 != y1_ || x2 != x2_ || y2 != y2_ || widthPixels != borderWidth_;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  borderWidth_ = widthPixels;
  // Stores the enclosing box: (100, 50) to (20, 90) gives left 20, top 50, width 80, height 40.
  // The line (20, 50) to (100, 90) has the same box, so Move alone would miss that change. The
  // ends are stored first because Move may call the observer.
  Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
  if (changed) MarkDirty();
}

Window::Window(std::string name, std::string caption, int widthTwips, int heightTwips)
    : name_(std::move(name)), caption_(std::move(caption)), width_(widthTwips), height_(heightTwips) {}

// Windows have no dirty flag, so each call reaches the observer.
void Window::Notify() {
  if (observer_) observer_->WindowChanged(*this);
}

void Window::SetBackColour(Colour colour) {
  if (back_ && *back_ == colour) return;
  back_ = colour;
  Notify();
}

void Window::Show() {
  // There is no early return for a window already visible: showing it again must still count as a
  // request to come to the front.
  visible_ = true;
  ++frontRequests_;
  Notify();
}

void Window::Hide() {
  if (!visible_) return;
  visible_ = false;
  Notify();
}

void Window::BringToFront() {
  ++frontRequests_;
  Notify();
}

void Window::SetFocusTo(Control& control) {
  // Recorded before the observer is told, so HasFocus is already true during its call.
  focused_ = &control;
  if (observer_) observer_->Focus(control);
}

void ApplyDesign(std::initializer_list<ControlDesign> table) {
  for (const ControlDesign& d : table) {
    d.control.Move(d.left, d.top, d.width, d.height);
    d.control.SetCaption(d.caption);
    // A colour or font the row leaves out is not touched, whereas caption, visibility, tool tip
    // and alignment are always set, from the row's defaults if need be.
    if (d.back) d.control.SetBackColour(*d.back);
    if (d.fore) d.control.SetForeColour(*d.fore);
    if (d.font) d.control.SetFont(*d.font);
    d.control.SetVisible(d.visible);
    d.control.SetToolTip(d.toolTip);
    d.control.SetAlignment(d.align);
    if (d.control.Kind() == ControlKind::Label) d.control.SetWordWrap(true);
  }
}

void SetVisible(std::initializer_list<Control*> controls, bool visible) {
  for (Control* control : controls) control->SetVisible(visible);
}

}  // namespace kvx
