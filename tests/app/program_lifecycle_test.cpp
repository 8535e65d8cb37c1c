/*
 * Tests how the program starts and how it ends. At the start each window adds its marks to a
 * StartupSequence, which runs the callback it was built with once the last window is in. At the
 * end an ExitContext carries the diagram's state and the save and commit callbacks to an
 * ExitProtocol, which decides whether to ask, save or refuse. The protocol keeps state between
 * calls, so an answer given at the Exit menu still counts when the window's close query follows.
 */
#include <gtest/gtest.h>

#include "app/program_lifecycle.h"
#include "fakes.h"

namespace netprot {
namespace {

TEST(ProgramLifecycle, NameStem) {
  EXPECT_EQ(ProgramNameStem("netprot"), "netprot");
  // The stem ends at the first dot, not the last, which would leave "netprot.bin".
  EXPECT_EQ(ProgramNameStem("netprot.bin.old"), "netprot");
  EXPECT_EQ(ProgramNameStem("n"), "");
  EXPECT_EQ(ProgramNameStem(""), "");
}

TEST(ProgramLifecycle, DummyIsMadeOnceWhenTheLastWindowIsMade) {
  int made = 0;
  StartupSequence startup([&] { ++made; });
  const auto order = WindowCreationOrder();
  ASSERT_EQ(order.size(), 49u);
  EXPECT_EQ(order.front().windowClass, "Tpelmoo");
  for (std::size_t i = 0; i < order.size(); ++i) {
    startup.AddMarks(order[i].marks);
    // The callback may come neither early nor late: made stays 0 through the first 48 windows and
    // turns 1 with the 49th.
    EXPECT_EQ(made, i + 1 == order.size() ? 1 : 0) << order[i].windowClass;
  }
  EXPECT_EQ(startup.Progress(), kStartupMarks);
  startup.AddMarks("x");  // a window shown later never makes a second one
  EXPECT_EQ(made, 1);
}

struct ExitFixture : ::testing::Test {
  testing::RecordingDialogs dialogs;
  int saves = 0;
  bool saveSucceeds = true;
  // The handle count includes the dummy, so 1 means a diagram without real components. The save
  // callback reads saveSucceeds when it runs, so a test may set the flag after building the
  // context.
  ExitContext Context(int handles, bool modified) {
    ExitContext c;
    c.dialogs = &dialogs;
    c.componentHandles = handles;
    c.modified = modified;
    c.save = [this] {
      ++saves;
      return saveSucceeds;
    };
    return c;
  }
};

TEST_F(ExitFixture, UnchangedDiagramClosesWithoutAsking) {
  ExitProtocol exit;
  EXPECT_TRUE(exit.FormCloseQuery(Context(5, false)));
  EXPECT_TRUE(exit.FormCloseQuery(Context(1, true)));  // only the dummy
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ExitFixture, AChangedDrawingWithoutComponentsAsksToo) {
  ExitProtocol exit;
  ExitContext drawing = Context(1, true);
  drawing.graphicElements = 1;
  dialogs.answers = {DialogAnswer::Cancel};
  EXPECT_FALSE(exit.FormCloseQuery(drawing));
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Save diagram first ?"});
}

TEST_F(ExitFixture, CancelKeepsRunningAndTheNextCloseAsksAgain) {
  ExitProtocol exit;
  // Answers are used in order: Cancel refuses the first close, No lets the second through without
  // a save.
  dialogs.answers = {DialogAnswer::Cancel, DialogAnswer::No};
  EXPECT_FALSE(exit.FormCloseQuery(Context(3, true)));
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Save diagram first ?"});
  EXPECT_EQ(dialogs.askedButtons.back(), DialogButtons::YesNoCancel);
  EXPECT_EQ(dialogs.KindOf("Save diagram first ?"), BoxKind::Warning);
  EXPECT_TRUE(exit.FormCloseQuery(Context(3, true)));
  EXPECT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(saves, 0);
}

TEST_F(ExitFixture, YesThenCancelledSaveDialogKeepsRunning) {
  ExitProtocol exit;
  dialogs.answers = {DialogAnswer::Yes};
  saveSucceeds = false;
  // True here does not mean the save worked. The failure is held as kSaveCancelled until the next
  // close query, which refuses, saves nothing more and returns the state to kQuestionPending.
  EXPECT_TRUE(exit.ExitMenuClick(Context(3, true)));  // the menu asks the window to close ...
  EXPECT_EQ(exit.ExitQuestionState(), kSaveCancelled);
  EXPECT_FALSE(exit.ExitingFlag());
  EXPECT_FALSE(exit.FormCloseQuery(Context(3, true)));  // ... which refuses
  EXPECT_EQ(exit.ExitQuestionState(), kQuestionPending);
  EXPECT_EQ(saves, 1);
}

TEST_F(ExitFixture, ExitMenuAsksOnceAndClosesAfterSaving) {
  ExitProtocol exit;
  dialogs.answers = {DialogAnswer::Yes};
  EXPECT_TRUE(exit.ExitMenuClick(Context(3, true)));
  EXPECT_TRUE(exit.ExitingFlag());
  // The context still says modified, yet the menu's answer covers this query: one question and one
  // save in all.
  EXPECT_TRUE(exit.FormCloseQuery(Context(3, true)));
  EXPECT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(saves, 1);
}

// A value typed in the parameter panel and not yet stored changes the diagram only once it
// is committed: the close commits it before it judges whether to ask.
TEST_F(ExitFixture, AnOpenEditIsCommittedBeforeTheQuestion) {
  for (const bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "Exit" : "close");
    ExitProtocol exit;
    // The context starts unmodified, so the question can only come from commitEdit returning true.
    ExitContext context = Context(3, false);
    int commits = 0;
    context.commitEdit = [&commits, &asked = dialogs.asked] {
      EXPECT_TRUE(asked.empty()) << "committed after the question";
      ++commits;
      return true;
    };
    // Both passes share dialogs; without clearing, the second commit would find the first pass's
    // question and fail its check.
    dialogs.asked.clear();
    dialogs.answers = {DialogAnswer::No};
    EXPECT_TRUE(menu ? exit.ExitMenuClick(context) : exit.FormCloseQuery(context));
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Save diagram first ?"});
  }
}

}  // namespace
}  // namespace netprot
