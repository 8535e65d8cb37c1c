#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/qt/main_window.h"
#include "editor/diagram_editor.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram_file.h"
#include "model/diagram/undo_record.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

// The written diagram with its component records in sorted order. Undoing a deletion
// brings the components back at the end of the component list, so only the order of the
// records may differ from the diagram as it was; everything else must be the same bytes.
std::string Canonical(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    lines.emplace_back(bytes.substr(at, next - at));
    at = next;
  }
  std::string header, trailer;
  std::vector<std::string> records;
  bool inRecords = false;
  bool pastRecords = false;
  for (const std::string& line : lines) {
    if (!pastRecords && line == ";\r\n") {
      inRecords = true;
      records.emplace_back();
    } else if (inRecords && line == "!\r\n") {
      pastRecords = true;
    }
    if (pastRecords)
      trailer += line;
    else if (inRecords)
      records.back() += line;
    else
      header += line;
  }
  std::sort(records.begin(), records.end());
  std::string text = header;
  for (const std::string& record : records) text += record;
  return text + trailer;
}

// The whole program window, driven as a user drives it: the palette is dragged from, the
// diagram is clicked, band-selected and dragged with the mouse, the keys go to the view.
class EditHistoryTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  QWidget* View() { return &window->View(); }
  std::vector<CompHandle> Selected() { return window->Editor().GetSelection().List(); }
  std::string Written() { return DiagramFileBytes(Diagram()); }
  std::size_t UndoSteps() { return Diagram().Undo().undo.size(); }
  std::size_t RedoSteps() { return Diagram().Undo().redo.size(); }

  void Click(QPoint at, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(View(), Qt::LeftButton, m, at); }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(View(), Qt::LeftButton, {}, from);
    QTest::mouseMove(View(), (from + to) / 2);
    QTest::mouseMove(View(), to);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers m = {}) {
    View()->setFocus();
    QTest::keyClick(View(), key, m);
  }
  void RawKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers m) {
    View()->setFocus();
    QKeyEvent event(type, key, m);
    QApplication::sendEvent(View(), &event);
  }
  // A click on the free area drops the selection and closes the panel.
  void ClickFree() {
    EXPECT_EQ(window->Editor().GetCompAt(kFreeArea.x(), kFreeArea.y()), nullptr);
    Click(kFreeArea);
  }

  // Drags the palette entry so that the new component's symbol cell lands at (x, y).
  TComp* Drop(const std::string& image, int x, int y) {
    Telcomp* type = PaletteType(image);
    if (type == nullptr) return nullptr;
    const Point snap = type->SnapOffset();
    const QPoint press(type->Left() + type->Width() / 2, type->Top() + type->Height() / 2);
    const std::size_t before = Diagram().Lists().components.size();
    Drag(press, press + QPoint(x - snap.x - type->Left(), y - snap.y - type->Top()));
    EXPECT_EQ(Diagram().Lists().components.size(), before + 1) << image;
    ClickFree();
    return Diagram().Lists().components.back();
  }

  // A band 12 pixels larger on every side than the box around the components selects
  // them, and nothing else.
  void Band(std::vector<CompHandle> components) {
    ClickFree();
    Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (CompHandle c : components) {
      box.left = std::min(box.left, c->Left());
      box.top = std::min(box.top, c->Top());
      box.right = std::max(box.right, c->Left() + c->Width());
      box.bottom = std::max(box.bottom, c->Top() + c->Height());
    }
    Drag(QPoint(box.left - 12, box.top - 12), QPoint(box.right + 12, box.bottom + 12));
    std::vector<CompHandle> selected = Selected();
    std::sort(selected.begin(), selected.end());
    std::sort(components.begin(), components.end());
    EXPECT_EQ(selected, components);
  }

  static std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static QPoint Middle(const TComp& c) { return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; }
  static Point At(const TComp& c) { return {c.Left(), c.Top()}; }

  static constexpr QPoint kFreeArea{720, 580};
};

// What the user drew and typed is in the saved file, and a clear and an open give back
// the same diagram: the same file bytes, the same links between components.
TEST_F(EditHistoryTest, ADrawnDiagramSavedClearedAndOpenedIsTheSame) {
  TComp* feeder = Drop("feeder_d", 320, 80);
  TComp* line = Drop("Trline_d", 320, 112);
  TComp* load = Drop("Load_d", 320, 144);
  TComp* impedance = Drop("imped_d", 480, 240);
  ASSERT_FALSE(HasFailure());

  // The load's label through the label editor.
  Click(QPoint(load->GetLabel().left + 3, load->GetLabel().top + 4));
  QLineEdit& labelLine = window->View().LabelEditorLine();
  ASSERT_TRUE(labelLine.isVisible());
  labelLine.selectAll();
  QTest::keyClicks(&labelLine, "Load A");
  ClickFree();
  ASSERT_EQ(load->GetLabel().Caption(), "Load A");
  // The impedance's values through the panel.
  Click(Middle(*impedance));
  QLineEdit& values = window->View().ValuesLine();
  ASSERT_TRUE(values.isVisible());
  QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
  values.selectAll();
  values.insert("0.25 7.5");
  QTest::keyClick(&values, Qt::Key_Return);
  ASSERT_EQ(impedance->GetPar(1), 0.25f);
  ASSERT_EQ(impedance->GetPar(2), 7.5f);
  ClickFree();
  // The note block and the title.
  QWidget* notes = window->ProgramWindow("TNoteForm");
  ASSERT_NE(notes, nullptr);
  notes->show();
  auto* memo = notes->findChild<QPlainTextEdit*>("NoteMemo");
  ASSERT_NE(memo, nullptr);
  QTest::keyClicks(memo, "first note");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "second note");
  auto* title = window->findChild<QLineEdit*>("NetTitle");
  QTest::keyClicks(title, "South feeder");

  const auto node = [](const TComp* c, int pin) { return c->GetNode(pin).node; };
  ASSERT_FALSE(feeder->GetNode(1).missing || line->GetNode(1).missing || line->GetNode(2).missing ||
               load->GetNode(1).missing);
  const bool feederToLine = node(feeder, 1) == node(line, 1);
  const bool lineToLoad = node(line, 2) == node(load, 1);
  EXPECT_TRUE(feederToLine && lineToLoad);

  std::optional<std::filesystem::path> chosen = std::filesystem::path(dir.filePath("south.sld").toStdString());
  window->SetFileChooser([&chosen](const FileDialogRequest&) { return chosen; });
  ASSERT_TRUE(window->SaveButClick());
  const std::string saved = FileBytes(*chosen);
  EXPECT_EQ(saved, Written());
  for (const char* text : {"Load A", "\r\n%first note\r\n%second note\r\n", "\r\n!\r\nSouth feeder\r\n", "0.25  7.5  "})
    EXPECT_NE(saved.find(text), std::string::npos) << text;

  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  EXPECT_EQ(Diagram().NumberOfComponents(), 0);
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  EXPECT_TRUE(title->text().isEmpty());

  ASSERT_TRUE(window->OpenButClick());
  EXPECT_EQ(Written(), saved);
  EXPECT_EQ(memo->toPlainText(), "first note\nsecond note");
  EXPECT_EQ(title->text(), "South feeder");
  const std::vector<CompHandle>& read = Diagram().Lists().components;
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(node(read[0], 1) == node(read[1], 1), feederToLine);
  EXPECT_EQ(node(read[1], 2) == node(read[2], 1), lineToLoad);
  EXPECT_EQ(read[2]->GetLabel().Caption(), "Load A");
  EXPECT_EQ(read[3]->GetPar(2), 7.5f);

  // Saved again, the file is the same to the byte.
  chosen = std::filesystem::path(dir.filePath("again.sld").toStdString());
  ASSERT_TRUE(window->SaveButClick());
  EXPECT_EQ(FileBytes(*chosen), saved);
}

// A session of edits through the window, then every step undone to the empty diagram and
// redone to the end: after every undo the diagram is written as it was before the step,
// after every redo as it was after it.
TEST_F(EditHistoryTest, EditsUndoneToTheStartAndRedoneToTheEndRetraceTheSession) {
  TComp* feeder = nullptr;
  TComp* line = nullptr;
  TComp* load = nullptr;
  TComp* impedance = nullptr;
  TComp* meter = nullptr;
  std::vector<CompHandle> copies;

  struct Step {
    const char* what;
    std::function<void()> edit;
  };
  const std::vector<Step> session = {
      {"place a feeder", [&] { feeder = Drop("feeder_d", 320, 80); }},
      {"place a line below it", [&] { line = Drop("Trline_d", 320, 112); }},
      {"place a load below the line",
       [&] {
         load = Drop("Load_d", 320, 144);
         // Pins meeting on the grid join.
         EXPECT_FALSE(feeder->GetNode(1).missing || line->GetNode(1).missing || line->GetNode(2).missing);
       }},
      {"place an impedance", [&] { impedance = Drop("imped_d", 480, 240); }},
      {"place a voltmeter", [&] { meter = Drop("VoltMeter_a", 560, 320); }},
      {"drag the impedance",
       [&] {
         Drag(Middle(*impedance), Middle(*impedance) + QPoint(45, 29));
         ClickFree();
       }},
      {"band-select the feeder, line and load and drag them",
       [&] {
         Band({feeder, line, load});
         Drag(Middle(*line), Middle(*line) + QPoint(62, 18));
         ClickFree();
       }},
      {"Down", [&] { Key(Qt::Key_Down); }},
      {"Right", [&] { Key(Qt::Key_Right); }},
      {"Shift+Right", [&] { Key(Qt::Key_Right, Qt::ShiftModifier); }},
      {"Shift+Left", [&] { Key(Qt::Key_Left, Qt::ShiftModifier); }},
      {"Ctrl-click the impedance and the voltmeter and drag them by the voltmeter",
       [&] {
         ClickFree();
         Click(Middle(*impedance), Qt::ControlModifier);
         Click(Middle(*meter), Qt::ControlModifier);
         ASSERT_EQ(Selected(), (std::vector<CompHandle>{impedance, meter}));
         const Point from = At(*impedance);
         Drag(Middle(*meter), Middle(*meter) + QPoint(-34, 50));
         ClickFree();
         EXPECT_EQ(At(*impedance), (Point{from.x - 32, from.y + 48}));
       }},
      {"move the feeder, the line and the load with Alt+Left",
       [&] {
         Band({feeder, line, load});
         const Point from = At(*line);
         // Alt stays down for both arrows: one move of the group when it is released.
         RawKey(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
         for (int i = 0; i < 2; ++i) {
           RawKey(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
           RawKey(QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier);
         }
         EXPECT_EQ(At(*line), from);
         RawKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
         ClickFree();
         EXPECT_EQ(At(*line), (Point{from.x - 32, from.y}));
       }},
      {"drag the impedance and the voltmeter to the edge, where the diagram scrolls",
       [&] {
         Band({impedance, meter});
         const QPoint from = Middle(*impedance);
         QTest::mousePress(View(), Qt::LeftButton, {}, from);
         QTest::mouseMove(View(), from + QPoint(20, 0));
         QTest::mouseMove(View(), QPoint(View()->width() - 4, from.y()));
         const std::size_t steps = UndoSteps();
         for (int i = 0; i < 250 && UndoSteps() < steps + 2; ++i) QTest::qWait(20);
         const QPoint to = from + QPoint(-40, 30);
         QTest::mouseMove(View(), to);
         QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
         EXPECT_GE(UndoSteps(), steps + 3);  // two scrolls or more, then the group move
         // Whatever the diagram scrolled meanwhile, the group lands under the pointer.
         EXPECT_LE((Middle(*impedance) - to).manhattanLength(), 16);
         ClickFree();
       }},
      {"drag the Ctrl-clicked impedance and voltmeter to the edge, where the diagram scrolls",
       [&] {
         ClickFree();
         Click(Middle(*impedance), Qt::ControlModifier);
         Click(Middle(*meter), Qt::ControlModifier);
         const QPoint from = Middle(*meter);
         QTest::mousePress(View(), Qt::LeftButton, {}, from);
         QTest::mouseMove(View(), from + QPoint(0, 20));
         QTest::mouseMove(View(), QPoint(from.x(), View()->height() - 4));
         const std::size_t steps = UndoSteps();
         for (int i = 0; i < 250 && UndoSteps() < steps + 2; ++i) QTest::qWait(20);
         const QPoint to = from + QPoint(40, -20);
         QTest::mouseMove(View(), to);
         QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
         EXPECT_GE(UndoSteps(), steps + 3);
         EXPECT_LE((Middle(*meter) - to).manhattanLength(), 16);
         ClickFree();
       }},
      {"copy the line and the load and paste them",
       [&] {
         Band({line, load});
         Key(Qt::Key_C, Qt::ControlModifier);
         Key(Qt::Key_V, Qt::ControlModifier);
         copies = Selected();
         ASSERT_EQ(copies.size(), 2u);
       }},
      {"drag the pasted pair down",
       [&] {
         // The pasted pair is carried by the moving image until it is dragged.
         const QPoint on = Middle(*copies.front());
         Drag(on, on + QPoint(-3, 190));
         ClickFree();
       }},
      {"cut the impedance",
       [&] {
         Band({impedance});
         Key(Qt::Key_X, Qt::ControlModifier);
       }},
      {"paste the cut impedance",
       [&] {
         Key(Qt::Key_V, Qt::ControlModifier);
         ClickFree();
       }},
      {"delete the voltmeter",
       [&] {
         Click(Middle(*meter));
         Key(Qt::Key_Delete);
       }},
      {"undelete it", [&] { window->UnDelItemClick(); }},
      {"delete the pasted pair",
       [&] {
         Band(copies);
         Key(Qt::Key_Delete);
         ClickFree();
       }},
  };

  // The written diagram after every step, by the number of undo steps that led to it;
  // the scrolls while a group is held are steps of their own, between two recorded states.
  // Undelete takes the newest deletion off the list, so its state replaces the deletion's.
  std::vector<std::optional<std::string>> written{Written()};
  ASSERT_EQ(UndoSteps(), 0u);
  for (const Step& step : session) {
    SCOPED_TRACE(step.what);
    const std::string before = Written();
    step.edit();
    ASSERT_FALSE(HasFatalFailure());
    const std::string after = Written();
    EXPECT_NE(after, before);
    written.resize(UndoSteps() + 1);
    written.back() = after;
  }
  ASSERT_GE(UndoSteps(), 24u);
  const std::string end = Written();

  while (UndoSteps() > 0) {
    const std::size_t steps = UndoSteps();
    SCOPED_TRACE("undo step " + std::to_string(steps) + " (" + UndoText(Diagram()) + ")");
    dialogs.answers = {DialogAnswer::Yes};  // undoing a paste of every component asks first
    window->UndoButClick();
    ASSERT_EQ(UndoSteps(), steps - 1);
    if (written[steps - 1]) {
      EXPECT_EQ(Canonical(Written()), Canonical(*written[steps - 1]));
    }
  }
  EXPECT_EQ(Diagram().NumberOfComponents(), 0);
  EXPECT_EQ(Written(), *written.front());
  EXPECT_EQ(RedoSteps(), written.size() - 1);

  while (RedoSteps() > 0) {
    const std::size_t steps = UndoSteps();
    SCOPED_TRACE("redo step " + std::to_string(steps + 1) + " (" + RedoText(Diagram()) + ")");
    window->RedoButClick();
    ASSERT_EQ(UndoSteps(), steps + 1);
    if (written[steps + 1]) {
      EXPECT_EQ(Canonical(Written()), Canonical(*written[steps + 1]));
    }
  }
  EXPECT_EQ(Canonical(Written()), Canonical(end));
  EXPECT_EQ(Diagram().NumberOfComponents(), 5);
}

// Whatever the new edit, it discards what could have been redone.
TEST_F(EditHistoryTest, ANewEditAfterAnUndoEmptiesTheRedoList) {
  TComp* a = Drop("imped_d", 320, 240);
  Drop("imped_d", 416, 240);
  Drop("imped_d", 512, 240);
  ASSERT_FALSE(HasFailure());

  struct Case {
    const char* what;
    int undos;
    std::function<void()> edit;
    std::string_view text;
  };
  const Case cases[] = {
      {"arrow key", 2, [&] { Key(Qt::Key_Down); }, "move all"},
      {"single drag", 1, [&] { Drag(Middle(*a), Middle(*a) + QPoint(0, 32)); }, "move one component"},
      {"group drag", 1,
       [&] {
         Band({a});
         Drag(Middle(*a), Middle(*a) + QPoint(32, 0));
       },
       "move group"},
      {"palette drop", 1, [&] { Drop("Load_d", 320, 400); }, "add a component"},
      {"copy and paste", 1,
       [&] {
         Band({a});
         Key(Qt::Key_C, Qt::ControlModifier);
         Key(Qt::Key_V, Qt::ControlModifier);
       },
       "add components"},
      {"delete", 1,
       [&] {
         ClickFree();
         Click(Middle(*a));
         Key(Qt::Key_Delete);
       },
       "delete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.undos; ++i) window->UndoButClick();
    ASSERT_EQ(RedoSteps(), static_cast<std::size_t>(c.undos));
    const std::size_t steps = UndoSteps();
    c.edit();
    ClickFree();
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(UndoText(Diagram()), c.text);
    EXPECT_EQ(RedoSteps(), 0u);
    const std::string after = Written();
    window->RedoButClick();
    EXPECT_EQ(Written(), after);
    EXPECT_EQ(UndoSteps(), steps + 1);
  }
}

// "Undo Paste" records no step of its own: the history around it must still lead back to
// the empty diagram and forward to the diagram as the user left it.
TEST_F(EditHistoryTest, UndoPasteLeavesAHistoryThatRetracesTheSession) {
  TComp* a = Drop("imped_d", 320, 240);
  TComp* b = Drop("imped_d", 416, 240);
  Band({a, b});
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  const std::vector<CompHandle> copies = Selected();
  ASSERT_EQ(copies.size(), 2u);
  Drag(Middle(*copies.front()), Middle(*copies.front()) + QPoint(0, 96));
  window->UnPasteItemClick();
  ClickFree();
  ASSERT_EQ(Diagram().NumberOfComponents(), 2);
  const std::string end = Written();

  dialogs.asked.clear();
  while (UndoSteps() > 0) {
    SCOPED_TRACE("undo " + UndoText(Diagram()));
    const std::size_t steps = UndoSteps();
    window->UndoButClick();
    ASSERT_LT(UndoSteps(), steps);
  }
  EXPECT_EQ(Diagram().NumberOfComponents(), 0);
  // Nothing of the diagram is left for the paste's step to take: no question.
  EXPECT_TRUE(dialogs.asked.empty());
  while (RedoSteps() > 0) {
    const std::size_t steps = RedoSteps();
    window->RedoButClick();
    ASSERT_LT(RedoSteps(), steps);
  }
  EXPECT_EQ(Canonical(Written()), Canonical(end));
}

// A pasted group is unseen while the moving image carries it; an undo that takes the
// image away must not leave it unseen.
TEST_F(EditHistoryTest, AnUndoWhileAPastedGroupIsCarriedLeavesItShown) {
  TComp* a = Drop("imped_d", 320, 240);
  Band({a});
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Selected().size(), 1u);
  TComp* copy = Selected().front();
  EXPECT_FALSE(copy->Visible());
  Key(Qt::Key_Down);
  window->UndoButClick();
  EXPECT_FALSE(window->Editor().Overlays().movingImage.has_value());
  EXPECT_TRUE(copy->Visible());
  // The user can reach it: a click opens its panel.
  Click(Middle(*copy));
  EXPECT_EQ(Diagram().Editing().panelComponent, copy);
}

// The red frame marks the clicked component while its panel is open; when an undo, a redo
// or a scroll moves the component, the frame goes with it.
TEST_F(EditHistoryTest, TheClickedComponentsFrameFollowsItThroughUndoRedoAndScrolls) {
  TComp* a = Drop("imped_d", 320, 240);
  Drag(Middle(*a), Middle(*a) + QPoint(48, 32));
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"dragged", [] {}},
      {"undo", [&] { window->UndoButClick(); }},
      {"redo", [&] { window->RedoButClick(); }},
      {"arrow key", [&] { Key(Qt::Key_Down); }},
      {"undo of the arrow key", [&] { window->UndoButClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    ASSERT_EQ(Diagram().Editing().panelComponent, a);
    const std::optional<Rect> frame = window->Editor().Overlays().selectionFrame;
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ((Point{frame->left + 2, frame->top + 2}), At(*a));
  }
}

}  // namespace
}  // namespace netprot
