/*
 * Runs the main window's save, open, clear, undo, redo, undelete, exit and select-all commands and
 * checks what becomes of the diagram, the caption, the title field and the buttons. The file
 * dialog is replaced by a callback that returns the path a test has put in `chosen`. Answers to
 * the program's questions go into `dialogs.answers` before the command that asks, and
 * `dialogs.asked` and `dialogs.informed` are read afterwards. Whether a diagram stayed the same is
 * judged by its file bytes or by its set of component ids.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/qt/main_window.h"
#include "model/component/component.h"
#include "model/diagram/diagram_file.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class FileCommandsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    folder = dir.path().toStdString();
    // The callback reads `chosen` when a command calls it, so a test steers the next dialog by
    // assigning the member, without installing a new callback.
    window->SetFileChooser([this](const FileDialogRequest& request) {
      lastChooserSave = request.save;
      ++chooserCalls;
      return chosen;
    });
  }
  // Three components in a column, 32 apart. The counts in the tests rest on this number: 3 after
  // one call, 3 * (round + 1) after merges.
  void PlaceSmallNetwork(int x) {
    Place("feeder_d", x, 80);
    Place("imped_d", x, 112);
    Place("Load_d", x, 144);
  }

  // Saves the present diagram to a file of the folder through the save command.
  std::filesystem::path SaveAs(const std::string& name) {
    // `chosen` keeps this path after the save, so a later open without a new assignment reads the
    // same file. The check below is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    chosen = folder / name;
    EXPECT_TRUE(window->SaveButClick());
    return *chosen;
  }

  // Binary mode keeps line ends untranslated, which an exact comparison with DiagramFileBytes
  // needs. A file that cannot be opened gives an empty string.
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Duplicates collapse in the set, so a size equal to the number of components shows that the ids
  // are unique.
  std::set<std::string> Ids() {
    std::set<std::string> ids;
    for (CompHandle c : Diagram().Lists().components) ids.insert(c->GetID());
    return ids;
  }

  std::filesystem::path folder;
  // Empty means the user cancelled the file dialog.
  std::optional<std::filesystem::path> chosen;
  // Kind of the latest request, true for save and false for open. It keeps its value when a
  // command shows no dialog.
  bool lastChooserSave = false;
  int chooserCalls = 0;
};

TEST_F(FileCommandsTest, SaveWritesAFileThatReadsBackWithTitleAndFrequency) {
  auto* titleEdit = window->findChild<QLineEdit*>("NetTitle");
  EXPECT_EQ(titleEdit->placeholderText(), "Title of the Network");
  PlaceSmallNetwork(320);
  Diagram().FileLists().title = "North grid";
  Diagram().Calculation().frequency = 60.0f;
  // Marked by hand, so that the cleared mark below must come from the save.
  Diagram().SetModified(true);
  const std::filesystem::path file = SaveAs("north.sld");
  EXPECT_TRUE(lastChooserSave);
  EXPECT_FALSE(Diagram().Modified());
  EXPECT_TRUE(window->windowTitle().endsWith(QString::fromStdString("    " + file.string())));
  const std::string written = Bytes(file);
  EXPECT_EQ(written, DiagramFileBytes(Diagram()));
  EXPECT_TRUE(dialogs.asked.empty());

  // Clear asks, then empties the diagram and forgets the file and the title.
  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  EXPECT_EQ(Diagram().NumberOfComponents(), 0);
  EXPECT_EQ(window->windowTitle(), "netprot 0.995");
  EXPECT_TRUE(Diagram().FileLists().title.empty());
  EXPECT_TRUE(titleEdit->text().isEmpty());
  // The hint after a clear has a small n in "network", unlike the one at the start of the test;
  // both are compared exactly.
  EXPECT_EQ(titleEdit->placeholderText(), "Title of the network");
  // The file holds 60, so setting 50 here makes sure that the ticked 60 Hz item after the open
  // comes from the file and not from the state before it.
  Diagram().Calculation().frequency = 50.0f;

  // Open into the empty diagram: no question, the same diagram, title and frequency shown.
  dialogs.asked.clear();
  chosen = file;
  ASSERT_TRUE(window->OpenButClick());
  EXPECT_FALSE(lastChooserSave);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(Diagram().NumberOfComponents(), 3);
  EXPECT_FALSE(Diagram().Modified());
  EXPECT_EQ(DiagramFileBytes(Diagram()), written);
  EXPECT_EQ(window->findChild<QLineEdit*>("NetTitle")->text(), "North grid");
  EXPECT_TRUE(window->findChild<QAction*>("Hz60Item")->isChecked());
  EXPECT_FALSE(window->findChild<QAction*>("Hz50Item")->isChecked());
  EXPECT_TRUE(window->windowTitle().endsWith(QString::fromStdString(file.string())));
}

// The relays' negative-sequence current (I2 or 3*I2) comes with the file: the Options item
// shows the one the relays use after every open, merge and clear, whatever it showed before.
TEST_F(FileCommandsTest, TheNegativeSequenceItemFollowsTheDiagramsRelays) {
  auto* item = window->findChild<QAction*>("NegThreeItem");
  ASSERT_NE(item, nullptr);
  ASSERT_FALSE(item->isChecked());
  PlaceSmallNetwork(320);
  // Factor 0 stands for I2 and a ticked item, 1 for 3*I2 and an unticked one. Both files hold the
  // same three components, so the convention is what sets them apart.
  Diagram().Calculation().negSeqRelayFactor = 0;
  const std::filesystem::path usesI2 = SaveAs("i2.sld");
  Diagram().Calculation().negSeqRelayFactor = 1;
  const std::filesystem::path uses3I2 = SaveAs("3i2.sld");

  struct Case {
    const char* what;
    bool tickedBefore;
    std::filesystem::path file;
    // Yes empties the diagram before reading; No merges the file into what is there.
    DialogAnswer clearFirst;
    bool ticked;  // the relays use I2
  };
  // The first four cases change the convention in both directions, by open and by merge. The last
  // one starts with the item already right, which would expose an open that merely toggles it.
  const Case cases[] = {
      {"an I2 file into a diagram using 3*I2", false, usesI2, DialogAnswer::Yes, true},
      {"a 3*I2 file into a diagram using I2", true, uses3I2, DialogAnswer::Yes, false},
      {"an I2 file merged into a diagram using 3*I2", false, usesI2, DialogAnswer::No, true},
      {"a 3*I2 file merged into a diagram using I2", true, uses3I2, DialogAnswer::No, false},
      {"an I2 file read where it was ticked already", true, usesI2, DialogAnswer::Yes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ticking the item also sets the factor, as the next line confirms, so item and relays agree
    // before the file is read.
    item->setChecked(c.tickedBefore);
    ASSERT_EQ(Diagram().Calculation().negSeqRelayFactor, c.tickedBefore ? 0 : 1);
    dialogs.answers = {c.clearFirst};
    chosen = c.file;
    ASSERT_TRUE(window->OpenButClick());
    EXPECT_EQ(item->isChecked(), c.ticked);
    EXPECT_EQ(Diagram().Calculation().negSeqRelayFactor, c.ticked ? 0 : 1);

    // A cleared diagram keeps the convention, and the item shows it.
    dialogs.answers = {DialogAnswer::Yes};
    ASSERT_TRUE(window->DeleteButClick());
    EXPECT_EQ(item->isChecked(), Diagram().Calculation().negSeqRelayFactor == 0);
    // The diagram was just cleared. The next case needs components in it, because an open into an
    // empty diagram asks nothing and its answer would go unused.
    PlaceSmallNetwork(320);
  }
}

TEST_F(FileCommandsTest, CancelledOrRefusedCommandsLeaveTheDiagram) {
  PlaceSmallNetwork(320);
  Diagram().SetModified(true);
  const std::string before = DiagramFileBytes(Diagram());
  const std::filesystem::path other = SaveAs("other.sld");
  // SaveAs cleared the mark. It is set again so that the loop can tell whether a refused open
  // touches it.
  Diagram().SetModified(true);

  struct Case {
    const char* what;
    std::optional<std::filesystem::path> file;
    std::deque<DialogAnswer> answers;
    std::size_t questions;
  };
  // The question about clearing comes after a file has been chosen and found, so the first two
  // cases expect none. They still hold a Yes: a question asked too early would be counted and
  // would empty the diagram.
  const Case cases[] = {
      {"open dialog cancelled", std::nullopt, {DialogAnswer::Yes}, 0},
      {"file missing", folder / "missing.sld", {DialogAnswer::Yes}, 0},
      {"cancel at clearing", other, {DialogAnswer::Cancel}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.asked.clear();
    dialogs.informed.clear();
    dialogs.answers = c.answers;
    chosen = c.file;
    EXPECT_FALSE(window->OpenButClick());
    EXPECT_EQ(dialogs.asked.size(), c.questions);
    EXPECT_EQ(DiagramFileBytes(Diagram()), before);
    EXPECT_TRUE(Diagram().Modified());
  }

  // Save cancelled and clear cancelled change nothing either.
  chosen.reset();
  EXPECT_FALSE(window->SaveButClick());
  dialogs.answers = {DialogAnswer::Cancel};
  EXPECT_FALSE(window->DeleteButClick());
  EXPECT_EQ(DiagramFileBytes(Diagram()), before);
  EXPECT_TRUE(Diagram().Modified());
}

TEST_F(FileCommandsTest, NoToClearingMergesWithUniqueIds) {
  PlaceSmallNetwork(320);
  const std::filesystem::path file = SaveAs("part.sld");
  const std::set<std::string> first = Ids();
  ASSERT_EQ(first.size(), 3u);

  // The same file is merged twice, so its ids collide with those present each time. The diagram
  // grows from 3 to 6 and then to 9 components, with as many different ids.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    dialogs.asked.clear();
    dialogs.answers = {DialogAnswer::No};
    chosen = file;
    ASSERT_TRUE(window->OpenButClick());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(Diagram().NumberOfComponents(), 3 * (round + 1));
    EXPECT_EQ(Ids().size(), static_cast<std::size_t>(3 * (round + 1)));
    EXPECT_TRUE(Diagram().Modified());
    EXPECT_GE(Diagram().Counters().merge, round);
  }
  // The components that were there before the merges must not lose their ids; it is the newcomers
  // that get new ones.
  for (const std::string& id : first) EXPECT_TRUE(Ids().contains(id)) << id;

  // Yes clears first: only the file's components, not modified.
  dialogs.answers = {DialogAnswer::Yes};
  // `chosen` still names the file from the last round. The ids equal the first ones again because
  // nothing is left to collide with.
  ASSERT_TRUE(window->OpenButClick());
  EXPECT_EQ(Ids(), first);
  EXPECT_FALSE(Diagram().Modified());
  EXPECT_EQ(Diagram().Counters().merge, 0);
}

TEST_F(FileCommandsTest, UndoAndRedoThroughTheWindowCommands) {
  PlaceSmallNetwork(320);
  const std::filesystem::path file = SaveAs("net.sld");
  dialogs.answers = {DialogAnswer::Yes};
  // Clearing also drops the undo history, so the read that follows is the oldest step and "Undo
  // nothing" can be reached after it.
  ASSERT_TRUE(window->DeleteButClick());
  chosen = file;
  ASSERT_TRUE(window->OpenButClick());
  ASSERT_EQ(Diagram().NumberOfComponents(), 3);
  const std::set<std::string> read = Ids();

  // Delete one component, then undo it, then undo the read itself; redo all of it.
  window->Editor().DeleteFromPopup(Diagram().Lists().components.front());
  EXPECT_EQ(Diagram().NumberOfComponents(), 2);
  window->UndoButClick();
  EXPECT_EQ(Diagram().NumberOfComponents(), 3);
  auto* undoEdit = window->findChild<QLineEdit*>("UndoEdit");
  ASSERT_NE(undoEdit, nullptr);
  EXPECT_TRUE(undoEdit->text().startsWith("Undo "));
  dialogs.answers = {DialogAnswer::Yes};  // undoing a paste of every component asks
  window->UndoButClick();
  EXPECT_EQ(Diagram().NumberOfComponents(), 0);
  EXPECT_EQ(undoEdit->text(), "Undo nothing");
  window->RedoButClick();
  EXPECT_TRUE(undoEdit->text().startsWith("Redo "));
  // The redos run in the order of the original steps: the first brings back the read (3
  // components), the second the deletion (2). Undelete then returns the hidden component under its
  // old id.
  window->RedoButClick();
  EXPECT_EQ(Diagram().NumberOfComponents(), 2);
  window->UnDelItemClick();
  EXPECT_EQ(Diagram().NumberOfComponents(), 3);
  EXPECT_EQ(Ids(), read);
}

TEST_F(FileCommandsTest, AFailedSaveIsReportedAndChangesNothing) {
  PlaceSmallNetwork(320);
  const std::filesystem::path file = SaveAs("kept.sld");
  const QString caption = window->windowTitle();
  Diagram().SetModified(true);

  // The folder "missing" does not exist, so the dialog succeeds and the writing fails.
  chosen = folder / "missing" / "lost.sld";
  EXPECT_FALSE(window->SaveButClick());
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_NE(dialogs.informed.front().find("The diagram was not saved."), std::string::npos);
  EXPECT_TRUE(Diagram().Modified());
  EXPECT_EQ(window->windowTitle(), caption);
  // The remembered path stays on the last file that was really written, as does the caption.
  EXPECT_EQ(window->Files().DiagramPath(), file);

  // The exit's save fails the same way: the program stays, the diagram with it.
  dialogs.answers = {DialogAnswer::Yes};
  // `chosen` still points into the missing folder, so the save that the exit starts fails too.
  window->ExitMenuClick();
  EXPECT_EQ(Diagram().NumberOfComponents(), 3);
  EXPECT_TRUE(Diagram().Modified());
}

TEST_F(FileCommandsTest, ClearLeavesNothingToUndoOrUndelete) {
  PlaceSmallNetwork(320);
  // Deleting fills the hidden list and pasting fills lastPaste, so the empty lists checked after
  // the clear had something to lose.
  window->Editor().DeleteFromPopup(Diagram().Lists().components.front());
  ASSERT_EQ(Diagram().Lists().hidden.size(), 1u);
  window->Editor().SelectAll();
  window->CopyButClick();
  window->PasteButClick();
  ASSERT_FALSE(Diagram().Lists().lastPaste.empty());

  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  const DiagramLists& lists = Diagram().Lists();
  EXPECT_TRUE(lists.components.empty());
  EXPECT_TRUE(lists.hidden.empty());
  EXPECT_TRUE(lists.selection.empty());
  EXPECT_TRUE(lists.lastPaste.empty());
  EXPECT_TRUE(Diagram().Undo().undo.empty());
  EXPECT_TRUE(Diagram().Undo().redo.empty());

  window->UndoButClick();
  window->RedoButClick();
  window->UnDelItemClick();
  window->UnPasteItemClick();
  EXPECT_EQ(Diagram().NumberOfComponents(), 0);
  // The field tells of the later of undo and redo; the undelete and unpaste after them leave its
  // text alone.
  EXPECT_EQ(Child<QLineEdit>("UndoEdit")->text(), "Redo nothing");
  // And the diagram takes new components as before.
  PlaceSmallNetwork(320);
  EXPECT_EQ(Diagram().NumberOfComponents(), 3);
}

// Clearing a diagram of its unsymmetrical loads gives their closed commands back, also when
// an open clears it first; the sequence-impedance memo goes with the old diagram.
TEST_F(FileCommandsTest, ClearingTheUnsymmetricalLoadsOpensTheirCommandsAgain) {
  auto* loadFlow = Child<QToolButton>("LoadFlowBut");
  auto* shortBut = Child<QToolButton>("ShortBut");
  auto* outMemo = Child<QPlainTextEdit>("OutMemo");
  PlaceSmallNetwork(320);
  const std::filesystem::path plain = SaveAs("plain.sld");
  // Placing an unsymmetrical load disables the load flow button. `plain.sld` was saved before it,
  // so that file has just the three components.
  Place("unsymm_d", 480, 144);
  ASSERT_FALSE(loadFlow->isEnabled());
  outMemo->show();

  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  EXPECT_TRUE(loadFlow->isEnabled());
  EXPECT_TRUE(shortBut->isEnabled());
  // isHidden looks at the memo's own state. isVisible would also be false when merely the main
  // window is not shown.
  EXPECT_TRUE(outMemo->isHidden());
  // A new network without one may be solved.
  PlaceSmallNetwork(320);
  EXPECT_TRUE(loadFlow->isEnabled());

  Place("unsymm_d", 480, 144);
  ASSERT_FALSE(loadFlow->isEnabled());
  chosen = plain;
  dialogs.answers = {DialogAnswer::Yes};  // clear first
  ASSERT_TRUE(window->OpenButClick());
  EXPECT_EQ(Diagram().NumberOfComponents(), 3);
  EXPECT_TRUE(loadFlow->isEnabled());
  EXPECT_TRUE(shortBut->isEnabled());
}

TEST_F(FileCommandsTest, ChangesOnlyTheFileKeepsMarkTheDiagramModified) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"title typed", [this] { QTest::keyClicks(Child<QLineEdit>("NetTitle"), "North"); }},
      {"note typed",
       [this] {
         window->ProgramWindow("TNoteForm")->show();
         QTest::keyClicks(window->ProgramWindow("TNoteForm")->findChild<QPlainTextEdit*>("NoteMemo"), "check");
       }},
      {"paste undone",
       [this] {
         // The save between the paste and its undoing clears the mark, so the undoing alone has to
         // set it again.
         window->Editor().SelectAll();
         window->CopyButClick();
         window->PasteButClick();
         SaveAs("pasted.sld");
         window->UnPasteItemClick();
       }},
  };
  PlaceSmallNetwork(320);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a saved, unmodified diagram, so the mark cannot be left over from the
    // case before.
    SaveAs("before.sld");
    ASSERT_FALSE(Diagram().Modified());
    c.change();
    EXPECT_TRUE(Diagram().Modified());
  }
}

TEST_F(FileCommandsTest, ExitSaveRunsTheSaveCommand) {
  PlaceSmallNetwork(320);
  Diagram().SetModified(true);
  chosen.reset();
  dialogs.answers = {DialogAnswer::Yes};  // save first: the dialog is cancelled, the exit waits
  window->ExitMenuClick();
  // One call shows that the exit went through the save command's file dialog.
  EXPECT_EQ(chooserCalls, 1);
  EXPECT_TRUE(Diagram().Modified());
  EXPECT_EQ(Diagram().NumberOfComponents(), 3);

  chosen = folder / "exit.sld";
  dialogs.answers = {DialogAnswer::Yes};
  window->ExitMenuClick();
  EXPECT_TRUE(std::filesystem::exists(folder / "exit.sld"));
  EXPECT_FALSE(Diagram().Modified());
}

// A key typed in the network title before Save, Open, Clear or "all" does not go on into the
// title after them: the command takes the keyboard from every control of the window, and
// Delete after "all" deletes the selection.
TEST_F(FileCommandsTest, FileCommandsAndSelectAllTakeTheKeyboardFromTheTitle) {
  // Keyboard focus needs a window that is shown.
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  auto* title = Child<QLineEdit>("NetTitle");
  // The order matters: Open is cancelled and keeps the network, Clear empties it, and "all" comes
  // last so that its selection is still there for the Delete key after the loop.
  const struct {
    const char* button;
    std::optional<std::string> file;  // what the file dialog gives
  } cases[] = {{"SaveBut", "small.sld"}, {"OpenBut", std::nullopt}, {"DeleteBut", std::nullopt}, {"PanBut", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Needed in the first pass and again after Clear; the other passes go on with the network they
    // find.
    if (Diagram().NumberOfComponents() == 0) PlaceSmallNetwork(320);
    chosen = c.file ? std::optional(folder / *c.file) : std::nullopt;
    dialogs.answers = {DialogAnswer::Yes};  // Clear: really delete
    title->setFocus();
    QTest::keyClicks(title, "T");
    ASSERT_TRUE(title->hasFocus());
    const QString typed = title->text();
    QTest::mouseClick(Child<QToolButton>(c.button), Qt::LeftButton);
    QWidget* keys = QApplication::focusWidget();
    EXPECT_NE(keys, title);
    // Read after the command, since Clear empties the title itself; a comparison with the typed
    // text would then fail for the wrong reason.
    const QString before = title->text();
    if (keys != nullptr) QTest::keyClick(keys, Qt::Key_Q);
    EXPECT_EQ(title->text(), before) << "the key went into the title after " << typed.toStdString();
  }
  // "all" selected the components: Delete deletes them.
  ASSERT_GT(Diagram().NumberOfComponents(), 0);
  // The key goes to whichever control holds the keyboard now. With none, nothing is sent and the
  // count below fails.
  if (QWidget* keys = QApplication::focusWidget()) QTest::keyClick(keys, Qt::Key_Delete);
  EXPECT_EQ(Diagram().NumberOfComponents(), 0);
}

}  // namespace
}  // namespace netprot
