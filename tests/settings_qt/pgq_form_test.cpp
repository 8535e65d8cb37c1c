// The PGQ window in the running program: opened by a click on a relay in the diagram, set
// with its pickers and keys, and what a three-phase fault then shows for the relay.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/component/component_picture.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/relay_ct_links.h"
#include "model/text/number_text.h"
#include "overcurrent/element_currents.h"
#include "overcurrent/operating_time.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/chart/qt/time_diff_form.h"
#include "settings/qt/pgq_form.h"

namespace netprot {
namespace {

class PgqFormTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    form = qobject_cast<TPQForm*>(window->ProgramWindow("TPQForm"));
    ASSERT_NE(form, nullptr);
    window->findChild<QAction*>("PGQBox")->setChecked(true);
  }

  static void Set(TComp& c, std::initializer_list<std::pair<int, float>> values) {
    for (const auto& [i, v] : values) c.PutPar(i, v);
  }

  // A 20 kV feeder on bus B1 feeds a line through a current transformer to bus B2, where
  // the fault marker sits; the PGQ relay hangs on the transformer's secondary terminal.
  void BuildNetwork() {
    // On the grid, so that a click, which snaps the relay, leaves it on its transformer.
    constexpr int y = 208;
    AtPin("bush_a", "B1", 1, 100, y, 256).PutPar(1, 20000.0f);
    Set(AtPin("feeder_u", "F", 1, 132, y), {{1, 20000.0f},
                                            {2, 0.079603f},
                                            {3, 0.796030f},
                                            {7, 0.238809f},
                                            {8, 2.388089f},
                                            {9, 0.079603f},
                                            {10, 0.796030f}});
    ct = &AtPin("CurrTrafo_d", "CT", 1, 288, y);
    TComp& line = AtPin("Trline_d", "L", 1, ct->GetNxy(2).x, ct->GetNxy(2).y);
    Set(line, {{1, 0.125f}, {3, 0.35f}, {4, 8.0f}, {5, 0.3f}, {6, 1.2f}, {7, 0.5f}, {24, 1.0f}});
    const Point far = line.GetNxy(2);
    AtPin("bush_a", "B2", 1, far.x - 64, far.y, 128).PutPar(1, 20000.0f);
    AtPin("Short_d", "SC", 1, far.x + 32, far.y);
    relay = &AtPin("PGQrelay_d", "R1", 1, 0, 0);
    const Point hook = RelayHookPoint(*relay);
    relay->SetCoord(relay->Left() + ct->GetNxy(3).x - hook.x, relay->Top() + ct->GetNxy(3).y - hook.y);
  }

  void DoubleClick(const TComp& c) {
    QTest::mouseDClick(&window->View(), Qt::LeftButton, {}, QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2));
  }
  QTableWidget& Grid() { return *form->findChild<QTableWidget*>("ValueGrid"); }
  void ClickCell(int row, int col) {
    QTableWidget& grid = Grid();
    const QRect rect = grid.visualItemRect(grid.item(row, col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Opens the picker of the cell and chooses its line.
  void Pick(int row, int col, const char* panelName, int line) {
    ClickCell(row, col);
    auto* panel = form->findChild<QListWidget*>(panelName);
    ASSERT_NE(panel, nullptr) << panelName;
    ASSERT_TRUE(panel->isVisible()) << panelName;
    QListWidgetItem* item = panel->item(line);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, panel->visualItemRect(item).center());
    EXPECT_FALSE(panel->isVisible());
  }
  // Opens the cell's editor and types the text key by key.
  void Type(int row, int col, const QString& text) {
    QTableWidget& grid = Grid();
    grid.setCurrentCell(row, col);
    grid.editItem(grid.item(row, col));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr) << "row " << row;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
  }
  std::string Cell(int row, int col) { return FromQString(Grid().item(row, col)->text()); }
  void ClickFormButton(const char* name) {
    auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void ThreePhaseFault() {
    Child<QToolButton>("IECBut")->setChecked(true);
    QTest::mouseClick(Child<QToolButton>("ShortBut"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));
  }

  TPQForm* form = nullptr;
  TComp* ct = nullptr;
  TComp* relay = nullptr;
};

TEST_F(PgqFormTest, TheSettingsMadeInTheWindowGiveTheTripTimeOfTheFault) {
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "  R1");
  EXPECT_EQ(Cell(1, 1), "IEC");
  EXPECT_EQ(Cell(2, 1), "standard");

  // P: IEC very inverse, Is 200 A, B 0.1; a definite stage above the fault current.
  Pick(2, 1, "CurvePanel", 1);
  EXPECT_EQ(Cell(2, 1), "very");
  Type(3, 1, "200");
  Type(6, 1, "0.1");
  Type(10, 1, "5000");
  Type(11, 1, "0.02");
  Pick(23, 1, "ShowPanel", 1);  // "show complete": applied at once
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(relay->GetPar(PgqElementSlots(1).curve), 2.0f);
  ClickFormButton("OKBut");
  EXPECT_FALSE(form->isVisible());
  const RelayElementSlots p = PgqElementSlots(1);
  EXPECT_EQ(relay->GetPar(p.setCurrent), 200.0f);
  EXPECT_EQ(relay->GetPar(p.timeMultiplier), 0.1f);
  EXPECT_EQ(relay->GetPar(p.pickup[0]), 5000.0f);
  EXPECT_EQ(relay->GetPar(p.delay[0]), 0.02f);

  ASSERT_NO_FATAL_FAILURE(ThreePhaseFault());
  ASSERT_EQ(relay->GetipComp(), ct) << "the relay measures through the transformer";
  const float current = ElementCurrentFromResults(ct, CurrentKindOfElement(RelayGroupKind::Pgq, 1), GetCTData(*ct));
  ASSERT_GT(current, 1000.0f);
  ASSERT_LT(current, 5000.0f) << "the stage does not pick up";
  const float curve = 0.1f * 13.5f / (current / 200.0f - 1.0f);
  const float t = ElementOperatingTime(RelayElementParams(*relay, 1), current);
  EXPECT_NEAR(t, curve, 1e-4f) << "the curve, not the stage";
  EXPECT_EQ(GetCompAcTime1(*ct)[0], FormatFixed(t, 7, 2));
  ASSERT_NE(relay->GetpImage(), nullptr);
  EXPECT_TRUE(relay->GetpImage()->visible);

  // The stage lowered below the fault current: its delay is the trip time, though the
  // curve would be faster.
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(Cell(10, 1), "5000");
  Type(10, 1, "2000");
  Type(11, 1, "0.3");
  ClickFormButton("OKBut");
  ASSERT_NO_FATAL_FAILURE(ThreePhaseFault());
  EXPECT_EQ(GetCompAcTime1(*ct)[0], FormatFixed(0.3, 7, 2));
}

// A choice in the group, curve or show picker leaves the keyboard in the grid, on the cell
// picked for: the next key moves in the grid, not among the window's buttons.
TEST_F(PgqFormTest, APickerLeavesTheKeyboardInTheGrid) {
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
  const struct {
    int row;
    const char* panel;
  } pickers[] = {{1, "GroupPanel"}, {2, "CurvePanel"}, {23, "ShowPanel"}};
  for (const auto& picker : pickers) {
    SCOPED_TRACE(picker.panel);
    ASSERT_NO_FATAL_FAILURE(Pick(picker.row, 1, picker.panel, 1));
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    QTest::keyClick(&Grid(), Qt::Key_Down);
    EXPECT_EQ(Grid().currentRow(), picker.row + 1);
    EXPECT_EQ(Grid().currentColumn(), 1);
  }
}

// With the PGQ help window open, leaving the window for it stores nothing.
TEST_F(PgqFormTest, LeavingForTheHelpWindowStoresNothing) {
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  Type(3, 1, "250");
  form->findChild<QAction*>("HelpItem")->trigger();
  QWidget* help = window->ProgramWindow("TPQHelpForm");
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(help->isVisible());
  form->Rules().Deactivate();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(relay->GetPar(PgqElementSlots(1).setCurrent), 0.0f);
  help->hide();
  form->Rules().Deactivate();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(relay->GetPar(PgqElementSlots(1).setCurrent), 250.0f);
}

// The help and copy windows closed from their title bars, the window manager having taken
// the activation at the press: the keyboard is back in the PGQ window, not on the diagram.
TEST_F(PgqFormTest, WindowsClosedFromTheirTitleBarsGiveTheKeyboardBack) {
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  const std::pair<const char*, const char*> opened[] = {{"HelpItem", "TPQHelpForm"}, {"CopyItem", "TCopyGroupForm"}};
  for (const auto& [item, name] : opened) {
    SCOPED_TRACE(name);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
    form->findChild<QAction*>(item)->trigger();
    QWidget* other = window->ProgramWindow(name);
    ASSERT_TRUE(other->isVisible());
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == other; }));
    QApplication::setActiveWindow(nullptr);
    other->windowHandle()->close();
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(PgqFormTest, SaveAsWritesTheSelectedElementsCurve) {
  BuildNetwork();
  relay->PutPar(PgqElementSlots(1).curve, 2.0f);
  relay->PutPar(55, 10.0f);  // P's max current
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  ClickCell(3, 1);
  const std::filesystem::path file = dir.filePath("p.txt").toStdString();
  form->SetFileChooser([&] { return std::optional<std::filesystem::path>(file); });
  form->findChild<QAction*>("SaveAsItem")->trigger();
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The chart's points, the longest time first: 5000 s near the set current; the last line
  // the point the chart takes next to 10 A (13.5 / (10 - 1) s).
  EXPECT_EQ(bytes.substr(0, 20), "   1.003  4999.998\r\n");
  ASSERT_GE(bytes.size(), 20u);
  EXPECT_EQ(bytes.substr(bytes.size() - 20), "   9.825     1.530\r\n");
}

// The other separator typed into a cell becomes the program's as its key is released, and
// the value is stored as typed; a lone separator empties the cell.
TEST_F(PgqFormTest, TheOtherSeparatorKeyBecomesTheProgramsSeparator) {
  const char separator = GetDecimalSeparator();
  SetDecimalSeparator('.');
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  Type(3, 1, "12,5");
  EXPECT_EQ(Cell(3, 1), "12.5");
  Type(7, 1, ",");
  EXPECT_EQ(Cell(7, 1), "");
  Type(7, 1, "0,25");
  ClickFormButton("OKBut");
  EXPECT_EQ(relay->GetPar(PgqElementSlots(1).setCurrent), 12.5f);
  EXPECT_EQ(relay->GetPar(PgqElementSlots(1).timeAdder), 0.25f);
  SetDecimalSeparator(separator);
}

// A group change from the menu bar, which takes no focus, finds what was typed in the cell
// and leaves no editor over the next group's grid to type its text into that group.
TEST_F(PgqFormTest, AGroupChangeLeavesNoEditOpenOverTheNextGroup) {
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  QTableWidget& grid = Grid();
  grid.setFocus();
  grid.setCurrentCell(3, 1);
  grid.editItem(grid.item(3, 1));
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "12");
  const std::string nextGroupCell = [&] {
    auto* bar = form->findChild<QMenuBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->findChild<QAction*>("IncItem")).center());
    return Cell(3, 1);
  }();
  for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>()) EXPECT_FALSE(e->isVisible());
  if (QWidget* focused = QApplication::focusWidget()) QTest::keyClicks(focused, "9");
  EXPECT_EQ(Cell(3, 1), nextGroupCell);
  auto* bar = form->findChild<QMenuBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->findChild<QAction*>("DecItem")).center());
  EXPECT_EQ(Cell(3, 1), "12");
}

// A click on a cell that takes no typing (a caption, a title, a picker row) opens no editor,
// also right after a cell that does: the grid is never asked to edit what it cannot.
TEST_F(PgqFormTest, AClickOpensAnEditorOnlyOnACellThatTakesTyping) {
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) warnings << text;
      });
  const auto editorShown = [&] {
    for (QLineEdit* e : Grid().viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return true;
    return false;
  };
  const std::pair<int, int> clicks[] = {{3, 1}, {3, 0}, {28, 3}, {27, 0}, {29, 2}, {9, 2}, {10, 1}, {2, 1}};
  for (const auto& [row, col] : clicks) {
    ClickCell(row, col);
    EXPECT_EQ(editorShown(), col > 0 && row != 9 && row != 2) << row << "," << col;
  }
  // Clicked again once shown current: no late edit either.
  for (const auto& [row, col] : {std::pair{3, 0}, std::pair{3, 0}, std::pair{9, 2}, std::pair{9, 2}})
    ClickCell(row, col);
  QTest::qWait(QApplication::doubleClickInterval() + 100);
  EXPECT_FALSE(editorShown());
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.filter("edit").isEmpty()) << FromQString(warnings.join('\n'));
}

// While the time-difference window compares element 1 of the relay, the show picker of
// column 1 draws "hide" silver and refuses it; the other choices and columns are free.
TEST_F(PgqFormTest, TheComparedCurveCannotBeHidden) {
  BuildNetwork();
  const RelayElementSlots p = PgqElementSlots(1);
  Set(*relay,
      {{p.curveGroup, 1.0f}, {p.curve, 1.0f}, {p.setCurrent, 100.0f}, {p.timeMultiplier, 0.1f}, {p.showCurve, 1.0f}});
  relay->PutipComp(ct);  // as a calculation links it
  auto* chart = qobject_cast<TRelayCurr*>(window->ProgramWindow("TRelayCurr"));
  ASSERT_NE(chart, nullptr);
  chart->SetCombinedChart(true);
  ASSERT_TRUE(chart->ShowRelayCurve(relay));
  chart->Redraw();
  chart->Item(ChartItem::TimeDifference)->trigger();
  TTimeDiffForm& compare = chart->TimeDiffForm();
  ASSERT_TRUE(compare.isVisible());
  compare.Edit("CurveAEdit")->setText("1");
  ASSERT_TRUE(compare.Rules().Compares(*relay, 1));

  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  auto* panel = form->findChild<QListWidget*>("ShowPanel");
  ASSERT_NE(panel, nullptr);
  ClickCell(23, 1);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->item(0)->foreground().color(), QColor(192, 192, 192));
  EXPECT_EQ(panel->item(1)->foreground().color(), QColor(Qt::black));
  QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, panel->visualItemRect(panel->item(0)).center());
  EXPECT_TRUE(panel->isVisible()) << "refused";
  EXPECT_EQ(Cell(23, 1), "1");
  QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, panel->visualItemRect(panel->item(2)).center());
  EXPECT_EQ(Cell(23, 1), "2");
  ClickCell(23, 2);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->item(0)->foreground().color(), QColor(Qt::black)) << "element 2 is not compared";

  compare.hide();
  ClickCell(23, 1);
  EXPECT_EQ(panel->item(0)->foreground().color(), QColor(Qt::black)) << "the window is closed";
}

// The dial spin of an electromechanical relay stands inside the selected dial cell's right
// end, centred on its row, and goes away while the texts show; the texts grid names its
// rows in bold.
TEST_F(PgqFormTest, TheDialSpinStandsInTheDialCell) {
  window->findChild<QAction*>("EMBox")->setChecked(true);
  TComp& em = AtPin("EMrelay_d", "EM", 1, 300, 300);
  DoubleClick(em);
  ASSERT_TRUE(form->isVisible());
  QApplication::setActiveWindow(form);
  ClickCell(6, 2);
  auto* spin = form->findChild<QWidget*>("TimeSpinBut");
  ASSERT_TRUE(spin->isVisible());
  QTableWidget& grid = Grid();
  const QRect cell = grid.visualItemRect(grid.item(6, 2));
  const QRect place(grid.viewport()->mapTo(form, cell.topLeft()), cell.size());
  EXPECT_EQ(spin->geometry().right(), place.right());
  EXPECT_EQ(spin->geometry().center().y(), place.center().y());
  EXPECT_GE(spin->x(), place.left());

  form->findChild<QAction*>("ParamItem")->trigger();
  auto* texts = form->findChild<QTableWidget*>("LabelGrid");
  ASSERT_TRUE(texts->isVisible());
  EXPECT_FALSE(spin->isVisible()) << "not over the texts";
  for (int r = 0; r < texts->rowCount(); ++r) EXPECT_TRUE(texts->item(r, 0)->font().bold()) << r;
  form->findChild<QAction*>("ParamItem")->trigger();
  EXPECT_TRUE(spin->isVisible());
  EXPECT_EQ(grid.currentRow(), 6);
  EXPECT_EQ(grid.currentColumn(), 2) << "the cell with the spin is the one marked";
}

// A time multiplier outside its family's range raises the warning over the grid: below the
// time-multiplier row, its right edge 20 pixels past the grid's, whole inside the window,
// which keeps its height.
TEST_F(PgqFormTest, TheTimeMultiplierWarningStandsBelowItsRow) {
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  QApplication::processEvents();
  const int height = form->height();
  Type(6, 1, "150");
  ClickFormButton("ApplyBut");
  auto* panel = form->findChild<QWidget*>("WarningPanel");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(form->findChild<QLabel*>("ValuesLabel")->text(), "between 0.01 and 100.00 in 51P");
  QTableWidget& grid = Grid();
  const QRect row = grid.visualItemRect(grid.item(6, 0));
  EXPECT_EQ(panel->y(), grid.viewport()->mapTo(form, row.bottomLeft()).y() + 1 + 4);
  EXPECT_EQ(panel->geometry().right() + 1, grid.mapTo(form, QPoint(grid.width(), 0)).x() + 20);
  EXPECT_TRUE(form->rect().contains(panel->geometry()));
  for (QLabel* label : panel->findChildren<QLabel*>())
    EXPECT_GE(label->width(), label->sizeHint().width()) << FromQString(label->text());
  QApplication::processEvents();
  EXPECT_EQ(form->height(), height);
  QTest::mouseClick(panel->findChild<QPushButton*>("WarnCancelBut"), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(form->isVisible());
}

// "Hint" shows the copy window's help, each line on a line of its own; released, the help
// goes and the window is as tall as before. The window has a title and no buttons beside it.
TEST_F(PgqFormTest, TheCopyWindowsHintComesAndGoes) {
  BuildNetwork();
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  form->findChild<QAction*>("CopyItem")->trigger();
  QWidget* copy = window->ProgramWindow("TCopyGroupForm");
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->isVisible());
  const Qt::WindowFlags flags = copy->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowCloseButtonHint})
    EXPECT_FALSE(flags.testFlag(button)) << button;
  QApplication::processEvents();
  const QSize before = copy->size();
  EXPECT_EQ(copy->minimumSize(), copy->maximumSize()) << "a border that does not resize";

  auto* hint = copy->findChild<QPushButton*>("HintBut");
  QTest::mouseClick(hint, Qt::LeftButton);
  QApplication::processEvents();
  auto* memo = copy->findChild<QPlainTextEdit*>("HelpMemo");
  ASSERT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(memo->blockCount(), 13);
  const QFontMetrics metrics(memo->font());
  for (const QString& line : memo->toPlainText().split('\n'))
    EXPECT_LE(metrics.horizontalAdvance(line), memo->viewport()->width()) << FromQString(line);
  QTextCursor end(memo->document());
  end.movePosition(QTextCursor::End);
  EXPECT_LE(memo->cursorRect(end).bottom(), memo->viewport()->height()) << "the last line whole";
  EXPECT_TRUE(copy->rect().contains(memo->geometry()));

  QTest::mouseClick(hint, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(copy->size(), before);
  copy->hide();
}

// The program minimised from the window: a later click on the relay shows the window again,
// whether it stayed up or a recalculation hid it meanwhile, and nothing minimises anew.
TEST_F(PgqFormTest, AClickOnTheRelayBringsBackAWindowMinimisedWithTheProgram) {
  BuildNetwork();
  for (const bool hiddenMeanwhile : {false, true}) {
    SCOPED_TRACE(hiddenMeanwhile ? "hidden meanwhile" : "left up");
    DoubleClick(*relay);
    ASSERT_TRUE(form->isVisible());
    form->setWindowState(form->windowState() | Qt::WindowMinimized);
    if (hiddenMeanwhile) form->hide();
    DoubleClick(*relay);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
    EXPECT_FALSE(window->isMinimized());
  }
}

// The PGQ help window has its system menu and a minimise box, no other button.
TEST_F(PgqFormTest, TheHelpWindowHasASystemMenuAndAMinimiseBox) {
  QWidget* help = window->ProgramWindow("TPQHelpForm");
  ASSERT_NE(help, nullptr);
  const Qt::WindowFlags flags = help->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
}

// The CT fields name a delta-connected transformer with the delta sign, and a star one
// with its "Y" again.
TEST_F(PgqFormTest, TheConnectionFieldShowsADeltaSign) {
  BuildNetwork();
  ct->PutPar(CurrentTransformerPar::Connection, 2.0f);
  DoubleClick(*relay);
  ASSERT_TRUE(form->isVisible());
  auto* connection = form->findChild<QLabel*>("ConnEdit");
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->text().toStdString(), "\xCE\x94");
  EXPECT_TRUE(connection->fontMetrics().inFont(QChar(0x0394))) << connection->font().family().toStdString();
  EXPECT_EQ(form->findChild<QLabel*>("DiffEdit")->text().toStdString(), "a-c");
  ClickFormButton("OKBut");

  ct->PutPar(CurrentTransformerPar::Connection, 0.0f);
  DoubleClick(*relay);
  EXPECT_EQ(connection->text().toStdString(), "Y");
  EXPECT_EQ(connection->font(), form->font());
}

}  // namespace
}  // namespace netprot
