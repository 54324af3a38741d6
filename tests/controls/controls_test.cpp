// controls_test.cpp: the event semantics that live in the control model, the dirty marking the binding
// reads, and a file list that reads its folder again.
#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/paths.h"
#include "controls/controls.h"
#include "support/test_support.h"

namespace kvx {
namespace {

struct CountingObserver : ControlObserver {
  int changed = 0, repaints = 0, focuses = 0, windows = 0;
  void Changed(Control&) override { ++changed; }
  void Repaint(Control&) override { ++repaints; }
  void Focus(Control&) override { ++focuses; }
  void WindowChanged(Window&) override { ++windows; }
};

TEST(ControlsTest, CheckBoxClickIsRaisedByEveryChangeOfItsValueOnly) {
  Window w("W", "W", 100, 100);
  CheckBox box(w, "Check1");
  int clicks = 0;
  box.Click = [&] { ++clicks; };
  box.SetValue(1);
  box.SetValue(1);
  box.SetValue(0);
  EXPECT_EQ(clicks, 2);
}

TEST(ControlsTest, DriveAndFolderListsRaiseChangeWhenCodeSetsThem) {
  test::TempFolder temp;
  const std::string a = temp / "A", b = temp / "B";
  std::filesystem::create_directory(a);
  std::filesystem::create_directory(b);
  Window w("W", "W", 100, 100);
  DriveList drive(w, "Drive1");
  FolderList folder(w, "Dir1");
  std::vector<std::string> seen;
  drive.Change = [&] { seen.push_back("drive " + drive.Drive()); };
  folder.Change = [&] { seen.push_back("folder " + folder.Path()); };
  const std::string root = paths::DefaultDriveRoot();
  drive.SetDrive(root);
  drive.SetDrive(root);
  folder.SetPath(a);
  folder.SetPath(a);
  folder.SetPath(b);
  EXPECT_EQ(seen, (std::vector<std::string>{"drive " + root, "folder " + a, "folder " + b}));
  // A drive the host does not have is refused as unavailable, and nothing changes.
  try {
    drive.SetDrive("Q:\\nowhere");
    ADD_FAILURE() << "a drive that is not there was taken";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number, err::DeviceUnavailable);
  }
  EXPECT_EQ(drive.Drive(), root);
}

TEST(ControlsTest, FolderListShowsTheFolderItsParentAndItsSubfoldersByNameCaseBlind) {
  test::TempFolder temp;
  for (const char* name : {"beta", "Gamma", "alpha2", "Alpha", "_old", ".hidden"}) {
    std::filesystem::create_directory(temp.Path() / name);
  }
  test::WriteBytes(temp.Path() / "notes.txt", "not a folder");
  Window w("W", "W", 100, 100);
  FolderList folder(w, "Dir1");
  folder.SetPath(temp.Text());

  const std::string here = temp.Text();
  std::vector<FolderEntry> expected{{here, here}, {"..", Utf8Text(temp.Path().parent_path())}};
  for (const char* name : {"_old", "Alpha", "alpha2", "beta", "Gamma"})
    expected.push_back({name, temp / name});
  ASSERT_EQ(folder.Entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i) + " " + expected[i].text);
    EXPECT_EQ(folder.Entries()[i].text, expected[i].text);
    EXPECT_EQ(folder.Entries()[i].path, expected[i].path);
  }
}

TEST(ControlsTest, FolderListRefusesWhatIsNotAFolderAndKeepsWhatItHad) {
  test::TempFolder temp;
  test::WriteBytes(temp.Path() / "notes.txt", "not a folder");
  const struct {
    const char* name;
    std::string path;
  } cases[] = {{"MissingFolder", temp / "missing"}, {"AFile", temp / "notes.txt"}, {"NoPath", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w("W", "W", 100, 100);
    CountingObserver observer;
    w.SetObserver(&observer);
    FolderList folder(w, "Dir1");
    folder.SetPath(temp.Text());
    folder.ClearDirty();
    const std::vector<FolderEntry> before = folder.Entries();
    int changes = 0;
    folder.Change = [&] { ++changes; };
    try {
      folder.SetPath(c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number, err::PathNotFound);
    }
    EXPECT_EQ(folder.Path(), temp.Text());
    EXPECT_EQ(folder.Entries(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(folder.Dirty());
  }
}

TEST(ControlsTest, SortedComboBoxKeepsItsItemsInTheOrderAPersonSees) {
  Window w("W", "W", 100, 100);
  ComboBox combo(w, "Combo1");
  combo.SetSorted(true);
  // Equal items keep the order they came in; only ASCII letters are folded.
  for (const char* item : {"delta", "Bravo", "\xc3\xa9lan", "alpha", "bravo", "_x", "Alpha", "charlie"}) {
    combo.AddItem(item);
  }
  EXPECT_EQ(combo.Items(), (std::vector<std::string>{"_x", "alpha", "Alpha", "Bravo", "bravo", "charlie",
                                                     "delta", "\xc3\xa9lan"}));
  int clicks = 0;
  combo.Click = [&] { ++clicks; };
  combo.ChooseItem(4);
  EXPECT_EQ(combo.Text(), "bravo");
  EXPECT_EQ(clicks, 1);
}

TEST(ControlsTest, SortingAComboBoxSortsTheItemsItHas) {
  Window w("W", "W", 100, 100);
  ComboBox combo(w, "Combo1");
  for (const char* item : {"b", "A", "a", "C"}) combo.AddItem(item);
  EXPECT_EQ(combo.Items(), (std::vector<std::string>{"b", "A", "a", "C"}));
  combo.SetSorted(true);
  EXPECT_EQ(combo.Items(), (std::vector<std::string>{"A", "a", "b", "C"}));
  combo.ChooseItem(2);
  EXPECT_EQ(combo.Text(), "b");
}

TEST(ControlsTest, ChangesTellTheObserverOnceUntilSynced) {
  Window w("W", "W", 100, 100);
  CountingObserver observer;
  w.SetObserver(&observer);
  Label label(w, "Label3");
  for (int i = 0; i < 1000; ++i) label.SetCaption(std::to_string(i));
  EXPECT_EQ(observer.changed, 1);
  label.ClearDirty();
  label.SetCaption("999");  // unchanged: nothing to sync
  EXPECT_EQ(observer.changed, 1);
  label.SetBackColour(colour::Cyan);
  EXPECT_EQ(observer.changed, 2);
  label.Refresh();
  EXPECT_EQ(observer.repaints, 1);
}

// One control of each kind with setters of its own.
struct KindsWindow : Window {
  KindsWindow() : Window("W", "W", 100, 100) { line.Set(0, 0, 150, 150, 1); }
  TextBox text{*this, "Text1"};
  CheckBox check{*this, "Check1"};
  ComboBox combo{*this, "Combo1"};
  FileList files{*this, "File1"};
  Shape shape{*this, "Shape1"};
  Line line{*this, "Line1"};
};

TEST(ControlsTest, EachSetterMarksTheControlDirtyOnceWhenItsValueChanges) {
  const struct {
    const char* name;
    const char* control;
    std::function<void(KindsWindow&)> set;
  } cases[] = {
      {"TextBox_MultiLine", "Text1", [](KindsWindow& w) { w.text.SetMultiLine(true); }},
      {"TextBox_Border", "Text1", [](KindsWindow& w) { w.text.SetBorder(false); }},
      {"TextBox_ReadOnly", "Text1", [](KindsWindow& w) { w.text.SetReadOnly(true); }},
      {"CheckBox_TextOnLeft", "Check1", [](KindsWindow& w) { w.check.SetTextOnLeft(true); }},
      {"ComboBox_Sorted", "Combo1", [](KindsWindow& w) { w.combo.SetSorted(true); }},
      {"FileList_Pattern", "File1", [](KindsWindow& w) { w.files.SetPattern("*.txt"); }},
      {"Shape_Form", "Shape1", [](KindsWindow& w) { w.shape.SetForm(ShapeKind::RoundedRectangle); }},
      {"Shape_BorderColour", "Shape1", [](KindsWindow& w) { w.shape.SetBorderColour(colour::Red); }},
      {"Shape_BorderWidth", "Shape1", [](KindsWindow& w) { w.shape.SetBorderWidth(2); }},
      {"Line_WidthOnly", "Line1", [](KindsWindow& w) { w.line.Set(0, 0, 150, 150, 3); }},
      {"Line_OtherDiagonal", "Line1", [](KindsWindow& w) { w.line.Set(150, 0, 0, 150, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KindsWindow w;
    CountingObserver observer;
    w.SetObserver(&observer);
    const auto& controls = w.Controls();
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const Control* control) { return control->Name() == c.control; });
    ASSERT_NE(found, controls.end());
    Control& control = **found;
    control.ClearDirty();  // as a binding leaves it once it has pushed the window as built
    c.set(w);
    EXPECT_TRUE(control.Dirty());
    EXPECT_EQ(observer.changed, 1);
    control.ClearDirty();
    c.set(w);  // the same value again: nothing to push
    EXPECT_FALSE(control.Dirty());
    EXPECT_EQ(observer.changed, 1);
  }
}

// A caption set as a digit set or a number reads as its text, and is pushed only when that text changes,
// whichever way it was set before.
TEST(ControlsTest, CaptionsSetAsDigitsOrNumbersReadAsTheirTextAndChangeOnlyWhenItDoes) {
  Window w("W", "W", 100, 100);
  Label label(w, "Label3");
  label.SetCaption("Perm");
  CountingObserver observer;
  w.SetObserver(&observer);
  const struct {
    const char* step;
    std::function<void()> set;
    const char* reads;
    bool pushed;
  } steps[] = {
      {"number", [&] { label.SetCaptionNumber(21782); }, "21782", true},
      {"same number", [&] { label.SetCaptionNumber(21782); }, "21782", false},
      {"its text", [&] { label.SetCaption("21782"); }, "21782", false},
      {"the number again", [&] { label.SetCaptionNumber(21782); }, "21782", false},
      {"another number", [&] { label.SetCaptionNumber(-5); }, "-5", true},
      {"digits", [&] { label.SetCaptionDigits(0b100010); }, "26", true},
      {"a number reading as they do", [&] { label.SetCaptionNumber(26); }, "26", false},
      {"digits reading as it does", [&] { label.SetCaptionDigits(0b100010); }, "26", false},
      {"another text", [&] { label.SetCaption("27"); }, "27", true},
      {"zero", [&] { label.SetCaptionNumber(0); }, "0", true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    label.ClearDirty();
    observer.changed = 0;
    s.set();
    // Read only after the push is judged: a caption made on reading must not change what was judged.
    EXPECT_EQ(label.Dirty(), s.pushed);
    EXPECT_EQ(label.Caption(), s.reads);
  }
}

TEST(ControlsTest, ToolTipOfADigitSetReadsAsItsDigits) {
  Window w("W", "W", 100, 100);
  TextBox box(w, "H3", 5);
  box.SetToolTipDigits(0b001000100);
  EXPECT_EQ(box.ToolTip(), "37");
  box.SetToolTipDigits(0);
  EXPECT_EQ(box.ToolTip(), "");
  box.SetToolTip("Notes");
  EXPECT_EQ(box.ToolTip(), "Notes");
  EXPECT_EQ(DigitSetText(0x1FF), "123456789");
}

TEST(ControlsTest, FocusFollowsSetFocus) {
  Window w("W", "W", 100, 100);
  CommandButton a(w, "Command1"), b(w, "Workings");
  a.SetFocus();
  EXPECT_TRUE(a.HasFocus());
  b.SetFocus();
  EXPECT_FALSE(a.HasFocus());
  EXPECT_EQ(w.Focused(), &b);
}

TEST(FileListTest, ReadsItsFolderAgainAtEveryPattern) {
  test::TempFolder temp;
  Window w("W", "W", 100, 100);
  FileList list(w, "File1");
  test::WriteBytes(temp.Path() / "SudokuA.txt", "");
  list.SetPath(temp.Text());
  list.SetPattern("Sudoku*.txt");
  EXPECT_EQ(list.Files(), std::vector<std::string>{"SudokuA.txt"});
  // A file made meanwhile shows once the same pattern is set again, as the window's refresh does.
  test::WriteBytes(temp.Path() / "SudokuB.txt", "");
  list.SetPattern("Sudoku*.txt");
  EXPECT_EQ(list.Files(), (std::vector<std::string>{"SudokuA.txt", "SudokuB.txt"}));
  EXPECT_THROW(list.SetPath(temp / "gone"), RunTimeError);
  EXPECT_EQ(list.Path(), temp.Text());
}

}  // namespace
}  // namespace kvx
