// controls_test.cpp: the event semantics that live in the control model, and the dirty marking the binding reads.
#include <gtest/gtest.h>

#include "platform/controls.h"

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
  Window w("W", "W", 100, 100);
  DriveList drive(w, "Drive1");
  FolderList folder(w, "Dir1");
  std::vector<std::string> seen;
  drive.Change = [&] { seen.push_back("drive " + drive.Drive()); };
  folder.Change = [&] { seen.push_back("folder " + folder.Path()); };
  drive.SetDrive("C:\\");
  drive.SetDrive("C:\\");
  folder.SetPath("C:\\A");
  EXPECT_EQ(seen, (std::vector<std::string>{"drive C:\\", "folder C:\\A"}));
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

}  // namespace
}  // namespace kvx
