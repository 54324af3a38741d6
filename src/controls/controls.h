// controls.h: toolkit-free controls that hold every property the program reads or writes, and its events.
//
// Behaviour code sets and reads these; the Qt binding mirrors them to widgets. A property change marks the
// control dirty and tells the window's observer once, so a loop that changes a caption a million times
// costs the toolkit nothing until the binding next syncs.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/folders.h"

namespace kvx {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  // Compared a great many times over the boxes of both grids: all three at once, without a branch each.
  friend bool operator==(Colour x, Colour y) { return ((x.r ^ y.r) | (x.g ^ y.g) | (x.b ^ y.b)) == 0; }
};

namespace colour {
inline constexpr Colour Cyan{0, 255, 255};
inline constexpr Colour White{255, 255, 255};
inline constexpr Colour Yellow{255, 255, 0};
inline constexpr Colour Green{0, 255, 0};
inline constexpr Colour Red{255, 0, 0};
inline constexpr Colour Blue{0, 0, 255};
inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour Grey{0xC0, 0xC0, 0xC0};
inline constexpr Colour LightYellow{0xFF, 0xFF, 0xC0};
inline constexpr Colour DarkBlue{0x00, 0x00, 0xC0};
}  // namespace colour

// The text of a set of digits, bit d-1 standing for digit d, in ascending order: {3, 7} gives "37".
std::string DigitSetText(std::uint16_t digits);

struct Font {
  std::string face;   // empty: the toolkit's default face
  double points = 0;  // 0: the toolkit's default size
  bool bold = false;
  bool italic = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class ControlKind {
  Label,
  TextBox,
  CommandButton,
  CheckBox,
  ComboBox,
  DriveList,
  FolderList,
  FileList,
  Shape,
  Line
};
enum class Align { Left, Centre };

class Window;
class Control;

// Told when a control needs its widget brought up to date, painted at once, or focused.
class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  virtual void Changed(Control& control) = 0;
  virtual void Repaint(Control& control) = 0;
  virtual void Focus(Control& control) = 0;
  virtual void WindowChanged(Window& window) = 0;
};

class Control {
 public:
  Control(Window& window, ControlKind kind, std::string name, int index = 0);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // place in a control array, 0 when it is not in one
  // Where the control stands among its window's controls, from 0: a binding finds its widget by it.
  std::size_t Order() const { return order_; }
  Window& Owner() const { return window_; }

  // Place and size in twips.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  void SetWidth(int width);
  void SetHeight(int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // No back colour means the window's own.
  std::optional<Colour> BackColour() const { return back_; }
  void SetBackColour(Colour colour) {
    if (back_ && *back_ == colour) return;
    ChangeBackColour(colour);
  }
  Colour ForeColour() const { return fore_; }
  void SetForeColour(Colour colour);

  const Font& GetFont() const { return font_; }
  void SetFont(Font font);
  Align Alignment() const { return align_; }
  void SetAlignment(Align align);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

  // The caption of a label, button or check box, the text of a text box or combo box. It may be a digit set
  // or a number, whose text is made only when it is read: the choices grid changes its sets, and a search its
  // perm number, many times between reads.
  const std::string& Caption() const {
    if (!captionMade_) MakeCaption();
    return caption_;
  }
  void SetCaption(std::string_view caption) {
    // The caption it has already, as a text: nothing changes.
    if (captionKind_ == CaptionKind::Text && caption == caption_) return;
    ChangeCaption(caption);
  }
  void SetCaptionDigits(std::uint16_t digits) {
    if (captionKind_ == CaptionKind::Digits && digits == captionValue_) return;
    ChangeCaptionDigits(digits);
  }
  // The number's decimal text, "-" first when it is below 0.
  void SetCaptionNumber(long long number) {
    if (captionKind_ == CaptionKind::Number && number == captionValue_) return;
    ChangeCaptionNumber(number);
  }
  const std::string& Text() const { return Caption(); }
  void SetText(std::string_view text) { SetCaption(text); }
  void SetTextDigits(std::uint16_t digits) { SetCaptionDigits(digits); }

  // A tool tip is either a text or, for the choices grid, a digit set shown as its text.
  std::string ToolTip() const;
  void SetToolTip(std::string_view tip);
  void SetToolTipDigits(std::uint16_t digits) {
    if (toolTipIsDigits_ && digits == toolTipDigits_) return;
    ChangeToolTipDigits(digits);
  }

  // What assistive technology calls the control where its caption does not say which one it is (a box of a
  // grid); empty, it goes by its caption. The binding names the widget when it binds the window: set it
  // before then.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(std::string name) { accessibleName_ = std::move(name); }

  void SetFocus();
  bool HasFocus() const;
  // Repaint at once (the binding coalesces this to one paint a frame).
  void Refresh();

  // The binding clears this once it has pushed the control's state to its widget.
  bool Dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

  // Events. Handlers are set by the program; the binding and tests raise them.
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void()> MouseUp;
  std::function<void()> Change;
  std::function<void(int& keyAscii)> KeyPress;

  void RaiseClick() { Raise(Click); }
  void RaiseDblClick() { Raise(DblClick); }
  void RaiseMouseUp() { Raise(MouseUp); }
  void RaiseChange() { Raise(Change); }
  // The key after the handlers: 0 when one of them consumed it. Enter that no handler consumed, in a window
  // with a default button, clicks that button, as a window's Enter does.
  int RaiseKeyPress(int keyAscii);

 protected:
  // A property has changed.
  void MarkDirty();
  // Sets a property, marking the control dirty only when the value changes; true when it did.
  template <class T>
  bool Update(T& property, T value) {
    if (property == value) return false;
    property = std::move(value);
    MarkDirty();
    return true;
  }
  static void Raise(const std::function<void()>& handler) {
    if (handler) handler();
  }

 private:
  Window& window_;
  std::size_t order_ = 0;
  ControlKind kind_;
  std::string name_;
  int index_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  std::optional<Colour> back_;
  Colour fore_ = colour::Black;
  Font font_;
  Align align_ = Align::Left;
  bool wordWrap_ = false;
  void MakeCaption() const;
  // Whether the caption, made or not, reads as the text.
  bool CaptionReads(std::string_view text) const;
  void ChangeBackColour(Colour colour);
  void ChangeCaption(std::string_view caption);
  void ChangeCaptionDigits(std::uint16_t digits);
  void ChangeCaptionNumber(long long number);
  void ChangeToolTipDigits(std::uint16_t digits);

  mutable std::string caption_;
  // What the caption was last set as; the digit set or the number, for those.
  enum class CaptionKind : std::uint8_t { Text, Digits, Number };
  long long captionValue_ = 0;
  CaptionKind captionKind_ = CaptionKind::Text;
  mutable bool captionMade_ = true;
  std::string toolTip_;
  std::string accessibleName_;
  std::uint16_t toolTipDigits_ = 0;
  bool toolTipIsDigits_ = false;
  bool dirty_ = false;
};

class Label : public Control {
 public:
  Label(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::Label, std::move(name), index) {}
};

class TextBox : public Control {
 public:
  TextBox(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::TextBox, std::move(name), index) {}
  bool MultiLine() const { return multiLine_; }
  bool Border() const { return border_; }
  bool ReadOnly() const { return readOnly_; }
  // The binding chooses a one-line or a many-line widget when it binds the window, as a window's designer
  // chose it; set it before then.
  void SetMultiLine(bool v);
  void SetBorder(bool v);
  void SetReadOnly(bool v);
  // A person typed: the widget's text becomes the model's, and Change is raised.
  void TypedText(std::string_view text);

 private:
  bool multiLine_ = false;
  bool border_ = true;
  bool readOnly_ = false;
};

class CommandButton : public Control {
 public:
  CommandButton(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::CommandButton, std::move(name), index) {}
};

// A check box's Click is raised by every change of its value, by a person or by code.
class CheckBox : public Control {
 public:
  CheckBox(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::CheckBox, std::move(name), index) {}
  int Value() const { return value_; }
  void SetValue(int value);
  bool TextOnLeft() const { return textOnLeft_; }
  void SetTextOnLeft(bool v);

 private:
  int value_ = 0;
  bool textOnLeft_ = false;
};

// A sorted combo box keeps its items in order itself (CaseBlindLess, an item after those equal to it), so
// Items() and ChooseItem(index) count in the order a person sees.
class ComboBox : public Control {
 public:
  ComboBox(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::ComboBox, std::move(name), index) {}
  const std::vector<std::string>& Items() const { return items_; }
  int ListCount() const { return static_cast<int>(items_.size()); }
  bool Sorted() const { return sorted_; }
  // Sorting sorts the items there are; unsorting leaves them in the order they have.
  void SetSorted(bool v);
  void AddItem(std::string item);
  void Clear();
  // A person chose an item: it becomes the text, then Click is raised.
  void ChooseItem(int index);

 private:
  std::vector<std::string> items_;
  bool sorted_ = false;
};

// Setting the drive to a different one raises Change, also when code sets it.
// The drives are the host's drive roots. Setting the drive to one that is not there throws
// RunTimeError(68, device unavailable) and changes nothing.
class DriveList : public Control {
 public:
  DriveList(Window& window, std::string name, int index = 0);
  const std::string& Drive() const { return drive_; }
  void SetDrive(std::string drive);
  const std::vector<std::string>& Drives() const { return drives_; }

 private:
  std::string drive_;
  std::vector<std::string> drives_;
};

// Setting the path to a different folder reads its entries and raises Change, also when code sets it. A
// path that is not an existing folder throws RunTimeError(76) and leaves path and entries as they were.
class FolderList : public Control {
 public:
  FolderList(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::FolderList, std::move(name), index) {}
  const std::string& Path() const { return path_; }
  void SetPath(std::string path);
  // What the list shows, as ReadFolder gives it; empty until a path is set.
  const std::vector<FolderEntry>& Entries() const { return entries_; }

 private:
  std::string path_;
  std::vector<FolderEntry> entries_;
};

// Setting the path or the pattern reads the folder again, also when the pattern is the one it had. A path
// that is not an existing folder throws RunTimeError(76) and leaves the list as it was.
class FileList : public Control {
 public:
  FileList(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::FileList, std::move(name), index) {}
  const std::string& Path() const { return path_; }
  void SetPath(std::string path);
  const std::string& Pattern() const { return pattern_; }
  void SetPattern(std::string pattern);
  // The selected file's name, "" when none is selected.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name);
  // The names of the folder's files that match the pattern, as ReadFiles gives them.
  const std::vector<std::string>& Files() const { return files_; }

 private:
  void Read(std::string path, std::string pattern);

  std::string path_;
  std::string pattern_ = "*.*";
  std::string fileName_;
  std::vector<std::string> files_;
};

enum class ShapeKind { Rectangle, RoundedRectangle };

class Shape : public Control {
 public:
  Shape(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::Shape, std::move(name), index) {}
  ShapeKind Form() const { return form_; }
  void SetForm(ShapeKind form);
  Colour BorderColour() const { return borderColour_; }
  void SetBorderColour(Colour c);
  int BorderWidth() const { return borderWidth_; }  // pixels
  void SetBorderWidth(int w);

 private:
  ShapeKind form_ = ShapeKind::Rectangle;
  Colour borderColour_ = colour::Black;
  int borderWidth_ = 1;
};

// A straight line from (x1, y1) to (x2, y2) in twips.
class Line : public Control {
 public:
  Line(Window& window, std::string name, int index = 0)
      : Control(window, ControlKind::Line, std::move(name), index) {}
  void Set(int x1, int y1, int x2, int y2, int widthPixels);
  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  int BorderWidth() const { return borderWidth_; }

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, borderWidth_ = 1;
};

// A top-level window: its controls (owned by the window class that derives from it), caption, size and state.
// The codes of the keys a window's KeyDown is told of, and the bits of the keys held with them.
namespace key {
inline constexpr int Back = 8;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;
}  // namespace key

class Window {
 public:
  Window(std::string name, std::string caption, int widthTwips, int heightTwips);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::optional<Colour> BackColour() const { return back_; }
  void SetBackColour(Colour colour);

  bool Visible() const { return visible_; }
  // Shows the window (not modal) and brings it to the front.
  void Show();
  void Hide();
  // Asks the binding to bring the window to the front, as showing it does.
  void BringToFront();
  std::uint64_t FrontRequests() const { return frontRequests_; }

  const std::vector<Control*>& Controls() const { return controls_; }
  Control* Focused() const { return focused_; }
  Control* DefaultButton() const { return defaultButton_; }
  // No widget shows which button is the default, so changing it tells the binding nothing.
  void SetDefaultButton(Control* button) { defaultButton_ = button; }

  ControlObserver* Observer() const { return observer_; }
  void SetObserver(ControlObserver* observer) { observer_ = observer; }

  // Raised when the window is closed from its title bar.
  std::function<void()> Unload;

  // A key that gives no character (an arrow, Delete) or that comes with Ctrl, pressed anywhere in the window
  // but in a box that edits text, before the control with the focus sees it. Codes are the keys' own: the
  // letters' capitals, the KeyCode values below; shift holds the Shift, Ctrl and Alt bits. A handler that
  // sets the code to 0 has consumed the key.
  std::function<void(int& keyCode, int shift)> KeyDown;
  // The code after the handler: 0 when it consumed the key.
  int RaiseKeyDown(int keyCode, int shift) {
    if (KeyDown) KeyDown(keyCode, shift);
    return keyCode;
  }

  // Called by the binding when a person moves the focus.
  void FocusMovedTo(Control* control) { focused_ = control; }

 private:
  friend class Control;
  std::size_t Add(Control* control) {
    controls_.push_back(control);
    return controls_.size() - 1;
  }
  void SetFocusTo(Control& control);
  void Notify();

  std::string name_;
  std::string caption_;
  int width_, height_;
  std::optional<Colour> back_;
  bool visible_ = false;
  std::uint64_t frontRequests_ = 0;
  std::vector<Control*> controls_;
  Control* focused_ = nullptr;
  Control* defaultButton_ = nullptr;
  ControlObserver* observer_ = nullptr;
};

// One control as its window's design table gives it: its place and size in twips and what it shows. What a
// row leaves out keeps the control's own default.
struct ControlDesign {
  Control& control;
  int left, top, width, height;
  const char* caption = "";
  std::optional<Colour> back = std::nullopt;  // none: the window's colour shows through, a frame beneath too
  std::optional<Colour> fore = std::nullopt;
  std::optional<Font> font = std::nullopt;
  bool visible = true;
  const char* toolTip = "";
  Align align = Align::Left;
};

// Lays out a window's controls by its design table; its labels wrap their words.
void ApplyDesign(std::initializer_list<ControlDesign> table);

// Shows or hides each of the controls.
void SetVisible(std::initializer_list<Control*> controls, bool visible);

}  // namespace kvx
