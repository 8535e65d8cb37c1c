#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/qt/main_window.h"
#include "editor/component_menu.h"
#include "editor/diagram_editor.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/undo_record.h"
#include "model/palette/palette.h"
#include "model/palette/palette_image.h"
#include "model/types/component_type.h"
#include "platform/qt/qt_text.h"
#include "app/window_places.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

// The whole program window, driven by synthetic mouse and key events on its diagram view.
class DiagramEditingTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  DiagramView& View() { return window->View(); }
  DiagramEditor& Editor() { return window->Editor(); }

  void Press(QPoint at, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(&View(), b, m, at);
  }
  void Release(QPoint at, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(&View(), b, m, at);
  }
  void Click(QPoint at, Qt::KeyboardModifiers m = {}) {
    Press(at, m);
    Release(at, m);
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
    Press(from, m);
    QTest::mouseMove(&View(), (from + to) / 2);
    QTest::mouseMove(&View(), to);
    Release(to, m);
  }

  // Drags the palette entry so that the new component's symbol cell lands at (x, y).
  TComp& Drop(const std::string& image, int x, int y) {
    Telcomp& type = *PaletteType(image);
    const Point snap = type.SnapOffset();
    const QPoint press(type.Left() + type.Width() / 2, type.Top() + type.Height() / 2);
    const QPoint by(x - snap.x - type.Left(), y - snap.y - type.Top());
    const std::size_t before = Diagram().Lists().components.size();
    Drag(press, press + by);
    EXPECT_EQ(Diagram().Lists().components.size(), before + 1) << image;
    return *Diagram().Lists().components.back();
  }

  static QPoint Middle(const TComp& c) { return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; }
  static Point At(const TComp& c) { return {c.Left(), c.Top()}; }
  std::vector<CompHandle> Selected() { return Editor().GetSelection().List(); }
  static std::string Text(const QLineEdit& line) { return FromQString(line.text()); }
  static std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char ch : text + " ") {
      if (ch != ' ')
        word += ch;
      else if (!word.empty())
        words.push_back(std::exchange(word, {}));
    }
    return words;
  }
  // The user clicks into the values line, selects it, types the line anew key by key and
  // presses Enter.
  void TypeValues(const std::string& text) {
    QLineEdit& values = View().ValuesLine();
    ASSERT_TRUE(values.isVisible());
    QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
    ASSERT_TRUE(values.hasFocus());
    values.selectAll();
    QTest::keyClicks(&values, QString::fromStdString(text));
    EXPECT_EQ(Words(Text(values)), Words(text)) << "every word as typed";
    QTest::keyClick(&values, Qt::Key_Return);
  }
};

const QPoint kFreeArea(700, 500);

TEST_F(DiagramEditingTest, PlacingFromThePaletteSnapsLabelsAndOpensThePanel) {
  // Loads are edited in the parameter window while their box is ticked.
  window->findChild<QAction*>("FeedBox")->setChecked(false);
  Telcomp& load = *PaletteType("Load_d");
  const Point home{load.Left(), load.Top()};
  const QPoint press(home.x + 5, home.y + 5);
  Drag(press, press + QPoint(300 - home.x, 302 - home.y));

  ASSERT_EQ(Diagram().NumberOfComponents(), 1);
  TComp& placed = *Diagram().Lists().components.front();
  EXPECT_EQ(placed.GetName(), "Load");
  EXPECT_EQ(At(placed), placed.SnappedPosition(300, 302));
  EXPECT_EQ(At(placed).x % 16, 0);
  EXPECT_EQ(At(placed).y % 16, 0);
  ASSERT_NE(placed.pLabel_s(), nullptr);
  EXPECT_TRUE(placed.GetLabel().visible);
  EXPECT_FALSE(placed.GetLabel().Caption().empty());
  EXPECT_EQ(Diagram().Undo().undo.size(), 1u);
  EXPECT_EQ((Point{load.Left(), load.Top()}), home);
  // The dropped component is the clicked one: its frame and panel show.
  EXPECT_TRUE(Editor().Overlays().selectionFrame.has_value());
  EXPECT_TRUE(View().NamesLine().isVisible());
  EXPECT_EQ(Words(Text(View().NamesLine())), (std::vector<std::string>{"VA", "Vn", "pf", "m"}));
}

// A click whose handling asks a question, in a modal box or in a popup box beside the
// component: the release goes to the box. The press ends, so that the pointer drags nothing
// along and the next clicks move nothing.
TEST_F(DiagramEditingTest, AQuestionAskedByAClickLeavesNothingFollowingThePointer) {
  TComp& impedance = Drop("imped_d", 400, 304);
  const Point at = At(impedance);
  const std::size_t steps = Diagram().Undo().undo.size();
  struct Question {
    const char* kind;
    bool endsAtOnce;  // the box blocks the main window: the press ends as the box opens
    std::function<void()> ask;
  };
  const std::vector<Question> questions = {
      {"modal box", true,
       [this] {
         QMessageBox box(QMessageBox::Warning, "", "Draw old impedance lines?", QMessageBox::Yes | QMessageBox::No,
                         window.get());
         QTimer::singleShot(20, &box, [&box] { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); });
         box.exec();
       }},
      {"popup box", false,
       [this, &impedance] {
         QMenu box(window.get());
         QAction* answer = box.addAction("prim-sec");
         box.addAction("cancel");
         QTimer::singleShot(20, &box, [&box, answer] {
           QTest::mouseClick(&box, Qt::LeftButton, {}, box.actionGeometry(answer).center());
         });
         box.exec(View().mapToGlobal(QPoint(impedance.Left() + impedance.Width() + 8, impedance.Top())));
       }},
  };
  for (const Question& question : questions) {
    SCOPED_TRACE(question.kind);
    bool asked = false;
    const QMetaObject::Connection picked =
        QObject::connect(&View(), &DiagramView::ComponentPicked, window.get(), [&](TComp*) {
          asked = true;
          question.ask();
        });
    Press(Middle(impedance));
    QObject::disconnect(picked);
    ASSERT_TRUE(asked);
    EXPECT_EQ(Editor().HeldButton().has_value(), !question.endsAtOnce);
    // The pointer moves on with no button held.
    const QPoint away = Middle(impedance) + QPoint(120, 70);
    QMouseEvent move(QEvent::MouseMove, away, View().mapToGlobal(away), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &move);
    EXPECT_FALSE(Editor().HeldButton().has_value());
    EXPECT_EQ(At(impedance), at) << "nothing follows the pointer";
    Click(kFreeArea);
    Click(Middle(impedance));
    EXPECT_EQ(At(impedance), at);
    EXPECT_EQ(Diagram().Undo().undo.size(), steps);
  }
}

// Every entry of every orientation lands where it is released: within half a grid step of
// the released entry, with its pins on the grid (those a grid step apart in its cell).
TEST_F(DiagramEditingTest, EveryPaletteEntryLandsOnTheGridWhereItIsReleased) {
  const QPoint drop(620, 420);
  int k = 0;
  for (int tab = 0; tab < 4; ++tab) {
    ComponentMenu& menu = window->Menu();
    menu.MouseDown(3 + tab * kMenuTabWidth + kMenuTabWidth / 2, kMenuTabHeight + kMenuTabHeight / 2);
    menu.MouseUp();
    ASSERT_EQ(menu.CurrentTab(), tab);
    std::vector<Telcomp*> entries;
    for (Telcomp* t = Diagram().GetPalette().FirstType(); t != nullptr; t = t->Next())
      if (t->Visible() && t->GetComNam() != "dummy") entries.push_back(t);
    for (Telcomp* type : entries) {
      SCOPED_TRACE(type->GetComNam() + " on tab " + std::to_string(tab));
      const QPoint press(type->Left() + type->Width() / 2, type->Top() + type->Height() / 2);
      // Released at a different place within a grid step each time.
      const QPoint by = drop + QPoint(k % 16, (5 * k) % 16) - QPoint(type->Left(), type->Top());
      const QPoint released(type->Left() + by.x(), type->Top() + by.y());
      ++k;
      const std::size_t before = Diagram().Lists().components.size();
      Drag(press, press + by);
      ASSERT_EQ(Diagram().Lists().components.size(), before + 1);
      const TComp& c = *Diagram().Lists().components.back();
      EXPECT_LE(std::abs(c.Left() - released.x()), 8);
      EXPECT_LE(std::abs(c.Top() - released.y()), 8);
      for (int pin = 1; pin <= c.GetNnod(); ++pin) {
        const PinCoordinate cell = type->GetCop(pin);
        if (cell.missing || cell.x % 16 != 0 || cell.y % 16 != 0) continue;
        const Point at = c.GetNxy(pin);
        EXPECT_EQ(at.x % 16, 0) << "pin " << pin;
        EXPECT_EQ(at.y % 16, 0) << "pin " << pin;
      }
      QTest::keyClick(&View(), Qt::Key_Delete);  // the next one lands on a free place
    }
  }
  EXPECT_GT(k, 150);
}

// A new user tells the palette's symbols apart by pointing at them: the name comes first,
// the parameters of the type's note under it.
TEST_F(DiagramEditingTest, PaletteEntriesNameTheirTypesWhenPointedAt) {
  const struct {
    const char* image;
    const char* hint;
  } cases[] = {
      {"Load_d", "Load or PQ-source (or bus)\n1  VA = 1\n2  Vn = 1\n3  pf = 1\n4  m = 1"},
      {"feeder_d", "Feeder\n1  Vpp = 1\n2  R1 = 0.1\n"},
      {"Trline_d", "Transmission line/km\n1  R1 = 1   series resistance, ohm/km\n"},
      {"text_a", "Text"},  // no note
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    const Telcomp& type = *PaletteType(c.image);
    const QPoint at(type.Left() + type.Width() / 2, type.Top() + type.Height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, View().mapToGlobal(at));
    QApplication::sendEvent(&View(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    const std::string text = QToolTip::text().toStdString();
    if (std::string(c.hint).ends_with('\n'))
      EXPECT_TRUE(text.starts_with(c.hint)) << text;
    else
      EXPECT_EQ(text, c.hint);
  }
}

class PlacedPairTest : public DiagramEditingTest {
 protected:
  void SetUp() override {
    DiagramEditingTest::SetUp();
    a = &Drop("imped_d", 208, 208);
    b = &Drop("imped_d", 304, 304);
    HideComponentMenu();  // the bands start where it lies
    Click(kFreeArea);
    Diagram().Undo().undo.clear();
    homeA = At(*a);
    homeB = At(*b);
  }
  void BandBoth() {
    Click(kFreeArea);
    Drag(QPoint(150, 150), QPoint(400, 400));
  }

  TComp* a = nullptr;
  TComp* b = nullptr;
  Point homeA, homeB;
};

TEST_F(PlacedPairTest, ABandSelectsWhatItEnclosesAndShowsItsFrames) {
  // While the band is dragged its outline is an overlay.
  Press(QPoint(150, 150));
  QTest::mouseMove(&View(), QPoint(260, 270));
  ASSERT_TRUE(Editor().Overlays().band.has_value());
  EXPECT_EQ(*Editor().Overlays().band, (Rect{150, 150, 260, 270}));
  Release(QPoint(260, 270));
  EXPECT_FALSE(Editor().Overlays().band.has_value());
  EXPECT_EQ(Selected(), std::vector<CompHandle>{a});

  BandBoth();
  EXPECT_EQ(Selected(), (std::vector<CompHandle>{a, b}));
  const std::optional<OverlayPicture> image = Editor().Overlays().movingImage;
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->frames, (std::vector<Rect>{CompRect(*a), CompRect(*b)}));
  // The view paints the frames in silver over the components.
  const QImage shown = View().grab().toImage();
  const Rect frame = image->frames.front();
  EXPECT_EQ(shown.pixelColor(frame.left, (frame.top + frame.bottom) / 2), QColor(192, 192, 192));
}

// Holding a drag at the diagram's top edge scrolls the diagram; only past the edge, over
// the tool bars, not in the diagram's upper part nor on the palette.
TEST_F(PlacedPairTest, ADragScrollsTheDiagramOnlyPastItsTopEdge) {
  const Telcomp& first = *PaletteType("Cap_d");
  const QPoint palette(first.Left() + first.Width() + 3, first.Top() + 10);  // between two entries
  ASSERT_EQ(View().PaletteEntryAt(palette), nullptr);
  struct Case {
    const char* name;
    QPoint from;
    QPoint to;
    bool scrolls;
  };
  const Case cases[] = {
      {"in the diagram's upper part", {400, 60}, {420, 30}, false},
      {"at the diagram's top row", {400, 60}, {420, 0}, false},
      {"from the palette's ground", palette, palette + QPoint(12, 12), false},
      {"past the top edge", {400, 60}, {420, -4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.from);
    QTest::mouseMove(&View(), c.to);
    EXPECT_EQ(View().MoveTimer().isActive(), c.scrolls);
    EXPECT_EQ(Diagram().Editing().autoScrollDirection, c.scrolls ? 't' : ' ');
    Release(c.to);
    EXPECT_FALSE(View().MoveTimer().isActive());
  }
}

TEST_F(PlacedPairTest, CtrlClickTogglesComponentsInTheGroup) {
  Click(Middle(*a), Qt::ControlModifier);
  Click(Middle(*b), Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<CompHandle>{a, b}));
  ASSERT_TRUE(Editor().Overlays().controlImage.has_value());
  Click(Middle(*a), Qt::ControlModifier);
  EXPECT_EQ(Selected(), std::vector<CompHandle>{b});
  Click(kFreeArea);
  EXPECT_TRUE(Selected().empty());
}

// The group lands on the grid; only a drag of more than 15 pixels is an undo step.
TEST_F(PlacedPairTest, AGroupDragMovesEveryComponentOnTheGridAndALongOneIsOneStep) {
  struct Case {
    QPoint drag;
    Point moved;
  };
  for (const Case& c : {Case{{10, 0}, {16, 0}}, Case{{5, -3}, {0, 0}}, Case{{-25, 40}, {-32, 48}}}) {
    SCOPED_TRACE(c.drag.x() * 1000 + c.drag.y());
    BandBoth();
    const Point fromA = At(*a);
    const Point fromB = At(*b);
    const std::size_t steps = Diagram().Undo().undo.size();
    Drag(Middle(*a), Middle(*a) + c.drag);
    EXPECT_EQ(At(*a), (Point{fromA.x + c.moved.x, fromA.y + c.moved.y}));
    EXPECT_EQ(At(*b), (Point{fromB.x + c.moved.x, fromB.y + c.moved.y}));
    const bool recorded = std::abs(c.drag.x()) > 15 || std::abs(c.drag.y()) > 15;
    ASSERT_EQ(Diagram().Undo().undo.size(), steps + (recorded ? 1 : 0));
    if (recorded) {
      EXPECT_EQ(Diagram().Undo().undo.back()->GetUntype(), UndoKind::GroupMove);
    }
  }
}

TEST_F(PlacedPairTest, ArrowKeysMoveTheDiagramWithTheSelection) {
  BandBoth();
  const Rect image = Editor().Overlays().movingImage->bounds;
  View().setFocus();
  QTest::keyClick(&View(), Qt::Key_Down);
  EXPECT_EQ(At(*a), (Point{homeA.x, homeA.y - 16}));
  EXPECT_EQ(At(*b), (Point{homeB.x, homeB.y - 16}));
  ASSERT_TRUE(Editor().Overlays().movingImage.has_value());
  EXPECT_EQ(Editor().Overlays().movingImage->bounds,
            (Rect{image.left, image.top - 16, image.right, image.bottom - 16}));
  ASSERT_EQ(Diagram().Undo().undo.size(), 1u);
  EXPECT_EQ(Diagram().Undo().undo.back()->GetUntype(), UndoKind::ShiftAll);
  QTest::keyClick(&View(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(At(*a), (Point{homeA.x - 192, homeA.y - 16}));
}

TEST_F(DiagramEditingTest, ThePanelShowsTheParametersUnderTheirNamesAndRefusesANonNumber) {
  TComp& meter = Drop("VoltMeter_a", 304, 304);
  Click(kFreeArea);
  Click(Middle(meter));
  QLineEdit& names = View().NamesLine();
  QLineEdit& values = View().ValuesLine();
  ASSERT_TRUE(names.isVisible());
  ASSERT_TRUE(values.isVisible());
  EXPECT_EQ(Words(Text(names)), (std::vector<std::string>{"Vn", "puVmax", "puVmin"}));
  EXPECT_EQ(Words(Text(values)).size(), 3u);
  EXPECT_EQ(values.y(), names.y() + names.height());
  // Word under word: every value starts where its name starts.
  const std::string n = Text(names), v = Text(values);
  for (std::size_t i = 1; i < std::min(n.size(), v.size()); ++i)
    EXPECT_EQ(n[i] != ' ' && n[i - 1] == ' ', v[i] != ' ' && v[i - 1] == ' ') << i;

  const float vn = meter.GetPar(1), vmax = meter.GetPar(2), vmin = meter.GetPar(3);
  TypeValues("500 x 0.9");
  EXPECT_TRUE(window->MessageButtonVisible());
  EXPECT_TRUE(window->findChild<QPushButton*>("MessageBut")->text().contains("parameter 2 is not a number"));
  EXPECT_EQ(meter.GetPar(2), vmax);  // the non-number changed nothing
  EXPECT_EQ(meter.GetPar(1), 500.0f);
  EXPECT_FLOAT_EQ(meter.GetPar(3), 0.9f);
  EXPECT_FALSE(values.isVisible());
  window->HideButtonMessage();

  // A wrong word count stores nothing at all.
  meter.PutPar(1, vn);
  meter.PutPar(3, vmin);
  Click(Middle(meter));
  TypeValues("1 2");
  EXPECT_TRUE(window->findChild<QPushButton*>("MessageBut")->text().contains("wrong number of parameters"));
  EXPECT_EQ(meter.GetPar(1), vn);
  EXPECT_EQ(meter.GetPar(2), vmax);
  EXPECT_EQ(meter.GetPar(3), vmin);
}

TEST_F(DiagramEditingTest, TheValuesLineButtonsAppearAndCancelRestores) {
  TComp& meter = Drop("VoltMeter_a", 304, 304);
  const float vn = meter.GetPar(1);
  QLineEdit& values = View().ValuesLine();
  QPushButton& cancel = View().PanelButtonWidget(PanelButton::Cancel);
  // The Cancel button, and Esc in the values line, which does the same.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "Cancel");
    Click(kFreeArea);
    Click(Middle(meter));
    QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
    ASSERT_TRUE(cancel.isVisible());
    EXPECT_TRUE(View().PanelButtonWidget(PanelButton::OK).isVisible());
    EXPECT_TRUE(Editor().Overlays().selectionFrameGrey);
    values.selectAll();
    QTest::keyClicks(&values, "7 8 9");
    if (escape)
      QTest::keyClick(&values, Qt::Key_Escape);
    else
      QTest::mouseClick(&cancel, Qt::LeftButton);
    EXPECT_EQ(meter.GetPar(1), vn);
    EXPECT_FALSE(values.isVisible());
    EXPECT_FALSE(window->MessageButtonVisible());
  }
}

// A relay window's "Hint" shows the note on the main window; a drag of the note ends with
// the keys back in the first relay window shown (no panel being open).
TEST_F(DiagramEditingTest, ReleasingAHelpNoteGivesTheKeysBackToTheRelayWindow) {
  QWidget* mho = window->ProgramWindow("TDistrel");
  ASSERT_NE(mho, nullptr);
  mho->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mho));
  HelpNote* help = window->Diagram().GetPalette().FindType("VoltMeter_a_img_m")->GetpHelp();
  ASSERT_NE(help, nullptr);
  window->Diagram().Events().helpNoteRequested.Notify(*help, Rect{100, 200, 500, 500});
  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  ASSERT_TRUE(note->isVisible());
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));

  QWidget* body = note->viewport();
  QTest::mousePress(body, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(body, QPoint(120, 110));
  QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(120, 110));
  EXPECT_TRUE(QTest::qWaitFor([mho] { return QApplication::activeWindow() == mho; }, 1000));
  mho->hide();
}

// The red frame around the clicked component is four 4 x 4 corner squares, grey while the
// values line has the keys.
TEST_F(DiagramEditingTest, TheSelectionFrameShowsFourCornerSquares) {
  TComp& meter = Drop("VoltMeter_a", 304, 304);
  Click(kFreeArea);
  Click(Middle(meter));
  const std::optional<Rect> frame = Editor().Overlays().selectionFrame;
  ASSERT_TRUE(frame.has_value());
  const auto marks = [&](QColor colour) {
    const QImage shown = View().grab().toImage();
    const Rect& f = *frame;
    for (const QPoint corner : {QPoint(f.left, f.top), QPoint(f.right - 4, f.top), QPoint(f.left, f.bottom - 4),
                                QPoint(f.right - 4, f.bottom - 4)})
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
          EXPECT_EQ(shown.pixelColor(corner + QPoint(dx, dy)), colour) << corner.x() + dx << "," << corner.y() + dy;
    // Nothing of the frame between its corners.
    EXPECT_NE(shown.pixelColor(f.left + 5, f.top), colour);
    EXPECT_NE(shown.pixelColor(f.left, f.top + 5), colour);
  };
  marks(QColor(255, 0, 0));
  QLineEdit& values = View().ValuesLine();
  QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
  ASSERT_TRUE(Editor().Overlays().selectionFrame.has_value());
  marks(QColor(128, 128, 128));
}

// "Hint" shows the note of the component's type over the diagram while the edit goes on;
// the note is dragged by its body, hidden by its close corner, and goes with the panel.
TEST_F(DiagramEditingTest, TheHintButtonShowsTheTypesNote) {
  TComp& meter = Drop("VoltMeter_a", 304, 304);
  Click(kFreeArea);
  Click(Middle(meter));
  QLineEdit& values = View().ValuesLine();
  QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
  QPushButton& hint = View().PanelButtonWidget(PanelButton::Hint);
  ASSERT_TRUE(hint.isVisible());
  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());

  QTest::mouseClick(&hint, Qt::LeftButton);
  ASSERT_TRUE(note->isVisible());
  const auto onDiagram = [this, note] { return View().mapFromGlobal(note->pos()); };
  // Asked for at (100, 200), over the palette: it stands just right of the palette instead.
  const int besidePalette = window->ComponentMenuBounds().right + kPaletteGap;
  EXPECT_EQ(onDiagram(), QPoint(besidePalette, 200));
  EXPECT_EQ(note->size(), QSize(400, 300));
  EXPECT_TRUE(note->toPlainText().startsWith("(X) Voltmeter\n1  Vn = 1000\n")) << note->toPlainText().toStdString();
  EXPECT_TRUE(values.hasFocus()) << "the values line keeps the keys";

  QWidget* body = note->viewport();
  QTest::mousePress(body, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(body, QPoint(130, 90));
  QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(130, 90));
  EXPECT_EQ(onDiagram(), QPoint(besidePalette + 30, 190));
  EXPECT_TRUE(values.hasFocus()) << "the values line has the keys after the drag";
  QTest::mouseClick(body, Qt::LeftButton, {}, body->mapFrom(note, QPoint(6, 6)));
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(values.isVisible());

  QTest::mouseClick(&hint, Qt::LeftButton);
  ASSERT_TRUE(note->isVisible());
  QTest::keyClick(&values, Qt::Key_Return);
  EXPECT_FALSE(values.isVisible());
  EXPECT_FALSE(note->isVisible());
}

// The panel aligns names and values word under word; while the user types, the words must
// stay as typed: a whole line typed at the panel is stored value for value.
TEST_F(DiagramEditingTest, AValuesLineTypedKeyByKeyIsStoredAsTyped) {
  window->findChild<QAction*>("FeedBox")->setChecked(false);  // the feeder's panel
  struct Case {
    const char* image;
    std::string typed;
    std::vector<float> stored;
  };
  const Case cases[] = {
      {"feeder_d", "20 0.5 2 0 0 0 0.1 0.1 0.1 0.1", {20, 0.5f, 2, 0, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f}},
      {"VoltMeter_a", "1000 1.1 0.9", {1000, 1.1f, 0.9f}},
  };
  int y = 112;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    TComp& component = Drop(c.image, 304, y += 96);
    Click(kFreeArea);
    Click(Middle(component));
    TypeValues(c.typed);
    EXPECT_FALSE(window->MessageButtonVisible()) << window->findChild<QPushButton*>("MessageBut")->text().toStdString();
    std::vector<float> stored;
    for (int i = 1; i <= static_cast<int>(c.stored.size()); ++i) stored.push_back(component.GetPar(i));
    EXPECT_EQ(stored, c.stored);
    Click(kFreeArea);
  }

  // One word changed in the aligned line: after "0.5", Backspace and "75".
  TComp& feeder = *Diagram().Lists().components.front();
  Click(Middle(feeder));
  QLineEdit& values = View().ValuesLine();
  QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
  const QString line = values.text();
  values.setCursorPosition(static_cast<int>(line.indexOf("0.5")) + 3);
  QTest::keyClick(&values, Qt::Key_Backspace);
  QTest::keyClicks(&values, "75 ");
  QTest::keyClick(&values, Qt::Key_Return);
  EXPECT_EQ(feeder.GetPar(2), 0.75f);
  EXPECT_EQ(feeder.GetPar(3), 2.0f);
}

TEST_F(DiagramEditingTest, TheLabelEditorRefusesTheFieldSeparator) {
  TComp& load = Drop("Load_d", 304, 304);
  Click(kFreeArea);
  const ComponentLabel& label = load.GetLabel();
  const QPoint onLabel(label.left + 3, label.top + 4);
  Click(onLabel);
  QLineEdit& editor = View().LabelEditorLine();
  ASSERT_TRUE(editor.isVisible());
  ASSERT_TRUE(editor.hasFocus());
  EXPECT_EQ(Text(editor), label.Caption());
  editor.selectAll();
  QTest::keyClicks(&editor, "L;1");
  EXPECT_EQ(Text(editor), "L1");
  Click(kFreeArea);  // leaving the editor stores the label
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(load.GetLabel().Caption(), "L1");
}

// The label options hold for components that come after they were applied: dropped from the
// palette, and brought back by undo.
TEST_F(DiagramEditingTest, DroppedAndUndoneComponentsFollowTheLabelOptions) {
  QWidget* labels = Form("TLabelForm");
  labels->show();
  QCheckBox* loads = nullptr;
  for (QCheckBox* box : labels->findChildren<QCheckBox*>())
    if (box->text() == "Load") loads = box;
  ASSERT_NE(loads, nullptr);
  loads->setChecked(false);
  In<QPushButton>(labels, "OKBut")->click();
  TComp& load = Drop("Load_d", 320, 144);
  EXPECT_FALSE(load.GetLabel().visible) << load.GetLabel().Caption();
  TComp& line = Drop("Trline_d", 480, 144);
  EXPECT_TRUE(line.GetLabel().visible);

  Child<QToolButton>("HideLabelBut")->click();  // "L": no label shows
  EXPECT_FALSE(line.GetLabel().visible);
  TComp& bus = Drop("bush_a", 320, 400);
  EXPECT_FALSE(bus.GetLabel().visible) << bus.GetLabel().Caption();
  Click(kFreeArea);
  window->DeleteItemClick(&line);
  ASSERT_TRUE(Diagram().IsHidden(&line));
  window->UndoButClick();
  ASSERT_FALSE(Diagram().IsHidden(&line));
  EXPECT_FALSE(line.GetLabel().visible) << "brought back by undo";
}

// A value typed in the parameter panel, not yet stored by Enter, is the diagram's once the
// user leaves: "E&xit" and the title bar's close store it and then ask whether to save.
TEST_F(DiagramEditingTest, LeavingStoresTheValueTypedInThePanelAndAsksToSave) {
  window->findChild<QAction*>("FeedBox")->setChecked(false);  // the load's panel
  TComp& load = Drop("Load_d", 320, 144);
  for (const bool exitItem : {true, false}) {
    SCOPED_TRACE(exitItem ? "Exit" : "close");
    Click(kFreeArea);
    Click(Middle(load));
    QLineEdit& values = View().ValuesLine();
    ASSERT_TRUE(values.isVisible());
    Diagram().SetModified(false);  // as saved
    std::vector<std::string> typed = Words(Text(values));
    ASSERT_EQ(typed.size(), 4u);
    const float power = exitItem ? 3e6f : 4e6f;
    typed[0] = exitItem ? "3E6" : "4E6";
    QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
    values.selectAll();
    QTest::keyClicks(&values, QString::fromStdString(typed[0] + " " + typed[1] + " " + typed[2] + " " + typed[3]));
    dialogs.asked.clear();
    dialogs.answers = {DialogAnswer::Cancel};  // stay
    if (exitItem)
      window->findChild<QAction*>("ExitItem")->trigger();
    else
      EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Save diagram first ?"});
    EXPECT_EQ(load.GetPar(1), power);
  }
}

// Place a feeder, a line and a load from the palette, one under the other so that their
// pins meet, set the load's power in the panel and solve with "Yv=i".
TEST_F(DiagramEditingTest, ASessionPlacesANetworkSetsAParameterAndSolvesIt) {
  window->findChild<QAction*>("FeedBox")->setChecked(false);  // the load's panel
  TComp& feeder = Drop("feeder_d", 320, 80);
  TComp& line = Drop("Trline_d", 320, 112);
  TComp& load = Drop("Load_d", 320, 144);
  Click(kFreeArea);
  EXPECT_EQ(Diagram().NumberOfComponents(), 3);
  // Pins meeting on the grid join: feeder to line, line to load.
  ASSERT_FALSE(line.GetNode(1).missing || line.GetNode(2).missing || feeder.GetNode(1).missing);

  Click(Middle(load));
  ASSERT_TRUE(View().ValuesLine().isVisible());
  std::vector<std::string> typed = Words(Text(View().ValuesLine()));
  ASSERT_EQ(typed.size(), 4u);
  typed[0] = "2E6";
  TypeValues(typed[0] + " " + typed[1] + " " + typed[2] + " " + typed[3]);
  EXPECT_FALSE(window->MessageButtonVisible());
  EXPECT_EQ(load.GetPar(1), 2e6f);

  QToolButton* admat = window->findChild<QToolButton*>("AdmatBut");
  ASSERT_NE(admat, nullptr);
  QTest::mouseClick(admat, Qt::LeftButton);
  QTimer* timer = window->findChild<QTimer*>("AdmatTimer");
  ASSERT_NE(timer, nullptr);
  for (int i = 0; i < 300 && (timer->isActive() || window->cursor().shape() == Qt::WaitCursor); ++i) QTest::qWait(10);
  ASSERT_GT(Diagram().Calculation().unknowns, 0);
  const NodeRead node = load.GetNode(1);
  ASSERT_FALSE(node.missing);
  const SavedSolution& solved = Diagram().Calculation().savedSolutions[0];
  ASSERT_GE(static_cast<int>(solved.re.size()), node.node);
  const float re = solved.re[static_cast<std::size_t>(node.node - 1)];
  const float im = solved.im[static_cast<std::size_t>(node.node - 1)];
  bool anyResult = false;
  for (std::size_t k = 0; k < solved.re.size(); ++k) anyResult = anyResult || solved.re[k] != 0 || solved.im[k] != 0;
  ASSERT_TRUE(anyResult) << "the solve gave every node the value 0";
  // The load's node lies behind the line from the feeder: a voltage, finite and not zero,
  // and lower than at the feeder's end of the line, since the load draws its current.
  EXPECT_TRUE(std::isfinite(re) && std::isfinite(im));
  EXPECT_GT(std::hypot(re, im), 0.0f);
  const auto at = [&](int k) {
    return std::hypot(solved.re[static_cast<std::size_t>(k - 1)], solved.im[static_cast<std::size_t>(k - 1)]);
  };
  EXPECT_EQ(line.GetNode(2).node, node.node);
  EXPECT_LT(at(node.node), at(line.GetNode(1).node));
}

}  // namespace
}  // namespace netprot
