#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "../support_qt/memo_lines.h"
#include "../support_qt/typed_keys.h"
#include "app/calculation_controller.h"
#include "app/window_places.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_ct_links.h"
#include "model/results/calculation_codes.h"
#include "model/results/calculation_progress.h"
#include "platform/recording_canvas.h"
#include "program_window_fixture.h"
#include "protection/chart/floating_label.h"
#include "protection/chart/qt/chart_image.h"
#include "protection/chart/qt/label_list_forms.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/chart/qt/time_diff_form.h"
#include "solver/wires_nodes.h"

namespace netprot {
namespace {

// The relay chart window in the program: a plain relay hangs on a current transformer's
// secondary terminal in the main window's diagram.
class RelayChartWindowTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    chart = dynamic_cast<TRelayCurr*>(window->ProgramWindow("TRelayCurr"));
    ASSERT_NE(chart, nullptr);
    ct = &Place("CurrTrafo_d", 320, 160);
    relay = &InverseRelayOn(*ct, 100.0f, 0.2f);
  }

  // A PGQ relay hung on the transformer, its phase element IEC standard inverse at 100 A.
  TComp& PgqOnCt() {
    TComp& pgq = Place("PGQrelay_d", 0, 0);
    const Point hook = RelayHookPoint(pgq), secondary = ct->GetNxy(3);
    pgq.SetCoord(pgq.Left() + secondary.x - hook.x, pgq.Top() + secondary.y - hook.y);
    pgq.PutLabel("PGQ");
    const RelayElementSlots s = PgqElementSlots(1);
    pgq.PutPar(s.curveGroup, 1.0f);
    pgq.PutPar(s.curve, 1.0f);
    pgq.PutPar(s.setCurrent, 100.0f);
    pgq.PutPar(s.timeMultiplier, 0.1f);
    pgq.PutPar(s.showCurve, 1.0f);
    pgq.PutipComp(ct);
    return pgq;
  }
  QToolButton* RelayChartButton() { return window->findChild<QToolButton*>("RelCharBut"); }
  // The combined chart of the relay and a second one on its own transformer, clicked last.
  TComp& CompareTwoRelays() {
    RelayChartButton()->click();
    ClickRelay(Qt::LeftButton);
    TComp& ct2 = Place("CurrTrafo_d", 480, 160);
    TComp& second = InverseRelayOn(ct2, 200.0f, 0.1f);
    Click(second);
    return second;
  }

  // Renames the component with the label editor; its label stands on free ground at
  // (600, top).
  void Relabel(TComp& component, int top, const char* text) {
    ComponentLabel& label = *component.pLabel_s();
    label.left = 600;
    label.top = top;
    label.visible = true;
    QTest::mouseClick(&window->View(), Qt::LeftButton, {}, QPoint(label.left + 3, label.top + 4));
    QLineEdit& editor = window->View().LabelEditorLine();
    ASSERT_TRUE(editor.isVisible());
    editor.selectAll();
    QTest::keyClicks(&editor, text);
    QTest::mouseClick(&window->View(), Qt::LeftButton, {}, QPoint(900, 600));  // leaving stores it
    EXPECT_EQ(component.GetLabel().Caption(), text);
  }

  void ClickRelay(Qt::MouseButton button) {
    const QPoint at(relay->Left() + relay->Width() / 2, relay->Top() + relay->Height() / 2);
    QTest::mousePress(&window->View(), button, {}, at);
    QTest::mouseRelease(&window->View(), button, {}, at);
  }

  TRelayCurr* chart = nullptr;
  TComp* ct = nullptr;
  TComp* relay = nullptr;
};

// "&Color of Grid" shows the palette; the colour released on draws the grid and stays with
// the relay's current transformer.
TEST_F(RelayChartWindowTest, TheGridTakesThePickedColour) {
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  const auto pixelsIn = [&](QRgb colour) {
    const QImage& picture = chart->Image().Picture();
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) n += picture.pixel(x, y) == colour ? 1 : 0;
    return n;
  };
  const int blackBefore = pixelsIn(qRgb(0, 0, 0));
  chart->Item(ChartItem::GridColour)->trigger();
  auto* palette = chart->findChild<ChartImage*>("GridColor");
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->isVisible());
  QTest::mouseRelease(palette, Qt::LeftButton, {}, QPoint(3 * 16 + 3, 3));  // the fourth cell: black
  EXPECT_FALSE(palette->isVisible());
  EXPECT_GT(pixelsIn(qRgb(0, 0, 0)), blackBefore + 5000) << "the grid lines in black";
  chart->Item(ChartItem::GridColour)->trigger();
  QTest::mouseRelease(palette, Qt::LeftButton, {}, QPoint(3, 3));  // red
  EXPECT_EQ(ct->GetAdpar(), 0x0000FF);
  chart->Redraw();
  EXPECT_GT(pixelsIn(qRgb(255, 0, 0)), 5000);
}

TEST_F(RelayChartWindowTest, MadeHiddenAtStartUp) {
  EXPECT_FALSE(chart->isVisible());
  EXPECT_EQ(chart->windowTitle(), "Relay");
  EXPECT_EQ(chart->Chart().ShownRelay(), nullptr);
  EXPECT_GT(chart->DiffWidth(), 0);
  // A relay that measures nothing leaves the window as it was.
  TComp& loose = Place("Relay_a", 40, 400);
  EXPECT_FALSE(chart->ShowRelayCurve(&loose));
  EXPECT_FALSE(chart->isVisible());
}

// "Clear results" and "Find &Overlapping": the chart's notes go back to their template; the
// overlapping components are listed again with the shorted ones.
TEST_F(RelayChartWindowTest, ClearResultsResetsTheNotesAndFindOverlappingSelectsTheOverlaps) {
  auto* notes = chart->findChild<QTextEdit*>("OtherMemo");
  ASSERT_NE(notes, nullptr);
  const QString designed = notes->toPlainText();
  notes->setPlainText("my note");
  window->findChild<QAction*>("ClearResItem")->trigger();
  EXPECT_EQ(notes->toPlainText(), designed);

  TComp& over = Place("Relay_inv_a", relay->Left(), relay->Top());
  Diagram().Calculation().wireCheckDone = true;
  window->findChild<QAction*>("OverlapItem")->trigger();
  EXPECT_TRUE(Diagram().Calculation().wireCheckDone);
  EXPECT_EQ(Diagram().Calculation().commandCode, CommandCodes::DeduceNodes);
  const auto& selected = Diagram().Lists().selection;
  EXPECT_NE(std::find(selected.begin(), selected.end(), relay), selected.end());
  EXPECT_EQ(std::find(selected.begin(), selected.end(), &over), selected.end()) << "the later one is not listed";
}

// The notes of a combined chart open tall enough to read their template down to "Comments:"
// and the line after it without scrolling.
TEST_F(RelayChartWindowTest, TheNotesShowTheirTemplateWithoutScrolling) {
  RelayChartButton()->click();
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  chart->Item(ChartItem::Notes)->trigger();
  auto* notes = In<QTextEdit>(chart, "OtherMemo");
  ASSERT_TRUE(notes->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(notes->verticalScrollBar()->maximum(), 0);
  QTextCursor last(notes->document()->lastBlock());
  EXPECT_TRUE(notes->document()->lastBlock().previous().text().startsWith("Comments:"));
  EXPECT_LE(notes->cursorRect(last).bottom(), notes->viewport()->height());
  EXPECT_LE(notes->geometry().bottom(), chart->centralWidget()->height() - 1) << "inside the client area";
}

// The label editor renames the relay on show: the chart window takes the new label as its
// caption; a label given to another component leaves the caption.
TEST_F(RelayChartWindowTest, RenamingTheShownRelayRenamesItsChartWindow) {
  relay->PutLabel("R1");
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->windowTitle(), "R1");

  ASSERT_NO_FATAL_FAILURE(Relabel(*relay, 300, "Feeder R7"));
  EXPECT_EQ(chart->windowTitle(), "Feeder R7");
  ct->PutLabel("CT1");
  ASSERT_NO_FATAL_FAILURE(Relabel(*ct, 400, "CT 400/1"));
  EXPECT_EQ(chart->windowTitle(), "Feeder R7");
}

// Renamed while the combined chart lists it, a relay that is not the one clicked last takes
// its new label in the relay list at once: the list is what a new paint of the chart gives.
TEST_F(RelayChartWindowTest, TheRelayListsTakeANewLabelAtOnce) {
  relay->PutLabel("R1");
  CompareTwoRelays();
  const auto* phase = chart->findChild<ChartImage*>("PhaseRel");
  ASSERT_TRUE(phase->isVisible());
  const QImage before = phase->Picture();
  const QString caption = chart->windowTitle();
  ASSERT_NO_FATAL_FAILURE(Relabel(*relay, 300, "Feeder R7"));
  EXPECT_NE(phase->Picture(), before);
  const QImage renamed = phase->Picture();
  chart->Redraw();
  EXPECT_EQ(phase->Picture(), renamed);
  EXPECT_EQ(chart->windowTitle(), caption) << "the caption names the relay clicked last";
}

// "Hint" opens the help text at its first line ("(X) Click here to exit"), also after it was
// scrolled to its end and closed by a click on its top.
TEST_F(RelayChartWindowTest, TheHintOpensAtItsFirstLine) {
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  auto* hint = chart->findChild<QPushButton*>("HintBut");
  auto* text = chart->findChild<QTextEdit*>("HelpEdit");
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(text, nullptr);
  QScrollBar* scroll = text->verticalScrollBar();
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    hint->click();
    ASSERT_TRUE(text->isVisible());
    QApplication::processEvents();
    ASSERT_GT(scroll->maximum(), 0) << "the text is longer than its box";
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(text->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);
    scroll->setValue(scroll->maximum());
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_FALSE(text->isVisible());
  }
}

// The curve-deletion help and the notes open at their first lines (as the hint's help text
// does), however far they were scrolled or typed when they went.
TEST_F(RelayChartWindowTest, ItsMemosOpenAtTheirFirstLines) {
  RelayChartButton()->click();
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  auto* notes = In<QTextEdit>(chart, "OtherMemo");
  QAction* notesItem = chart->Item(ChartItem::Notes);
  notesItem->trigger();
  ASSERT_TRUE(notes->isVisible());
  QString many = "Title: feeder 7";
  for (int k = 1; k <= 30; ++k) many += QString("\nline %1").arg(k);
  notes->setPlainText(many);
  auto* help = In<QPlainTextEdit>(chart, "HelpMemo");
  QAction* helpItem = chart->Item(ChartItem::Help);
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    if (opening == 2) {
      notesItem->trigger();
      ASSERT_TRUE(notes->isVisible());
    }
    EXPECT_TRUE(testing::AtFirstLine(*notes, "Title: feeder 7"));
    testing::ScrollMemoToEnd(*notes);
    notesItem->trigger();
    ASSERT_FALSE(notes->isVisible());

    helpItem->trigger();
    ASSERT_TRUE(help->isVisible());
    EXPECT_TRUE(testing::AtFirstLine(*help, "( X )"));
    testing::ScrollMemoToEnd(*help);
    helpItem->trigger();
    ASSERT_FALSE(help->isVisible());
  }
}

// "&Help" stands on the menu bar as a command of its own: a click on it shows the
// curve-deletion help, the next click hides it.
TEST_F(RelayChartWindowTest, HelpOnTheMenuBarShowsTheCurveDeletionHelp) {
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  QMenuBar* bar = chart->menuBar();
  QAction* help = chart->Item(ChartItem::Help);
  ASSERT_TRUE(bar->actions().contains(help));
  EXPECT_EQ(help->menu(), nullptr);
  EXPECT_EQ(help->text(), "&Help");
  auto* memo = chart->findChild<QPlainTextEdit*>("HelpMemo");
  ASSERT_NE(memo, nullptr);
  ASSERT_FALSE(memo->isVisible());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help).center());
  EXPECT_TRUE(memo->isVisible());
  EXPECT_TRUE(memo->toPlainText().startsWith("( X )\nA curve can be deleted in the following way:"));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help).center());
  EXPECT_FALSE(memo->isVisible());
}

TEST_F(RelayChartWindowTest, AClickOnTheRelayInTheDiagramOpensItsChart) {
  ClickRelay(Qt::LeftButton);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->Chart().ShownRelay(), relay);
  EXPECT_FALSE(chart->Image().Picture().isNull());
  EXPECT_TRUE(chart->Rules().ChartRelay().Of(relay));

  // "E&xit" hides it; deleting the relay keeps it hidden and forgets it.
  chart->Item(ChartItem::Exit)->trigger();
  EXPECT_FALSE(chart->isVisible());
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  window->DeleteItemClick(relay);
  EXPECT_FALSE(chart->isVisible());
  EXPECT_TRUE(chart->Rules().ChartRelay().Empty());
}

// A relay's right click opens the full component pop-up menu, whose items act on the
// relay; the chart opens by the left click only.
TEST_F(RelayChartWindowTest, TheRelaysRightClickOpensTheComponentMenu) {
  ClickRelay(Qt::RightButton);
  auto* popup = window->findChild<QMenu*>("CompPop");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_FALSE(chart->isVisible()) << "the right click alone does not open it";
  for (const char* name : {"BlackItem", "FilterItem", "SymbolItem", "DeleteItem", "UseItem", "ParamCopyItem",
                           "ParamPasteItem", "UndoPasteItem"})
    EXPECT_NE(popup->findChild<QAction*>(name), nullptr) << name;
  popup->hide();
  relay->PutLabel("R1");
  ClickRelay(Qt::RightButton);
  QAction* filter = popup->findChild<QAction*>("FilterItem");
  ASSERT_TRUE(filter->isEnabled());
  EXPECT_FALSE(filter->isChecked());
  popup->hide();
  filter->trigger();
  EXPECT_EQ(relay->GetLabel().Caption(), "R1\xA4");
}

TEST_F(RelayChartWindowTest, OptionsRedrawAndScaleButtons) {
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  QAction* amperes = chart->Item(ChartItem::ShowAmperes);
  EXPECT_EQ(amperes->text(), "Show &Ampers");
  EXPECT_FALSE(amperes->isChecked());
  amperes->trigger();
  EXPECT_TRUE(amperes->isChecked());
  EXPECT_TRUE(chart->Chart().options.showAmperes);
  QAction* prefault = chart->Item(ChartItem::ShowPrefault);
  EXPECT_TRUE(prefault->isChecked());
  prefault->trigger();
  EXPECT_FALSE(chart->Chart().options.showSpots);
  EXPECT_FALSE(chart->Item(ChartItem::SaveList)->isEnabled());

  auto* raise = chart->findChild<QToolButton*>("IncrMinCurrBut");
  ASSERT_NE(raise, nullptr);
  const int lower = chart->Chart().axes.lowerDecade;
  raise->click();
  EXPECT_EQ(chart->Chart().axes.lowerDecade, lower + 1);
  chart->findChild<QToolButton*>("ResetScaleBut")->click();
  EXPECT_EQ(chart->Chart().axes.lowerDecade, lower);

  // "Show buttons etc." hides the scale buttons.
  chart->Item(ChartItem::ShowButtons)->trigger();
  EXPECT_FALSE(raise->isVisible());
}

TEST_F(RelayChartWindowTest, RelayChartButtonTurnsOnTheCombinedChart) {
  auto* button = window->findChild<QToolButton*>("RelCharBut");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), "Show char. of all clicked relays");
  auto* plane = In<QMenu>(chart, "PlaneMenu");
  EXPECT_EQ(plane->title(), "EDITION PLANE");
  EXPECT_FALSE(plane->isEnabled());
  button->click();
  EXPECT_TRUE(button->isChecked());
  EXPECT_TRUE(chart->Rules().CombinedChart());
  EXPECT_EQ(plane->title(), "PHASE PLANE");
  EXPECT_TRUE(chart->Item(ChartItem::SaveList)->isEnabled());
  button->click();
  EXPECT_TRUE(button->isChecked()) << "down with \"/\"";
  EXPECT_EQ(button->text(), "/");
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "the caption shows beside the glyph";
  ClickRelay(Qt::LeftButton);
  EXPECT_FALSE(chart->isVisible()) << "\"/\" keeps the window hidden";
  EXPECT_EQ(chart->Chart().ShownRelay(), relay);
  button->click();
  EXPECT_FALSE(button->isChecked());
  EXPECT_EQ(plane->title(), "EDITION PLANE");
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_FALSE(chart->Rules().CombinedChart());
  EXPECT_FALSE(chart->Item(ChartItem::SaveList)->isEnabled());
  ClickRelay(Qt::LeftButton);
  EXPECT_TRUE(chart->isVisible());
}

// The combined chart's title box, the row of controls above the plot (the time buttons, the
// delta button, the ratio, the damage-curve buttons, the negative-sequence caption) and the
// chart stand one under the other, none over another and the relay lists beside them, also
// in the narrowest window. The title hidden, the chart takes its place back and a floating
// label keeps its place in the plot.
TEST_F(RelayChartWindowTest, TheRowAboveThePlotStandsBetweenTheTitleAndTheChart) {
  CompareTwoRelays();
  ASSERT_TRUE(chart->isVisible());
  ASSERT_TRUE(chart->TitleEdit()->isVisible());
  const char* const row[] = {"IncrMaxTBut", "DecrMaxTBut", "DeltaBut", "RatioLabel",
                             "AsmotBut",    "TrLineBut",   "TrafoBut", "NegSeqLabel"};
  const auto expectClear = [&](const char* when) {
    SCOPED_TRACE(when);
    const QRect title = chart->TitleEdit()->geometry();
    const QRect image = chart->Image().geometry();
    std::vector<QRect> others;
    for (const char* name : {"PhaseRel", "GroundRel", "NegSeqRel"})
      if (In<ChartImage>(chart, name)->isVisible()) others.push_back(In<ChartImage>(chart, name)->geometry());
    std::vector<std::pair<const char*, QRect>> placed;
    for (const char* name : row) {
      const QRect r = In<QWidget>(chart, name)->geometry();
      EXPECT_GE(r.top(), 0) << name;
      if (chart->TitleEdit()->isVisible()) {
        EXPECT_FALSE(r.intersects(title)) << name << " over the title";
      }
      EXPECT_FALSE(r.intersects(image)) << name << " over the chart";
      for (const QRect& list : others) EXPECT_FALSE(r.intersects(list)) << name << " over a relay list";
      for (const auto& [other, at] : placed) EXPECT_FALSE(r.intersects(at)) << name << " over " << other;
      placed.emplace_back(name, r);
    }
    for (const QRect& list : others) {
      EXPECT_FALSE(list.intersects(image)) << "a relay list over the chart";
      EXPECT_LE(list.right(), chart->centralWidget()->width()) << "a relay list beyond the window";
    }
  };
  expectClear("wide");
  const int shownTop = chart->Image().y();
  const int shownWidth = chart->Image().width();

  chart->resize(60, chart->height());
  QApplication::processEvents();
  ASSERT_LT(chart->Image().width(), shownWidth) << "as narrow as the window goes";
  expectClear("narrow");

  chart->resize(700, chart->height());
  QApplication::processEvents();
  QLabel* label = chart->FloatLabel(0);
  const QPoint inPlot(ChartAxes::kLeft + 40, ChartAxes::kTop + 40);
  label->move(chart->Image().pos() + inPlot);
  chart->Item(ChartItem::HideTitle)->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(chart->TitleEdit()->isVisible());
  EXPECT_LT(chart->Image().y(), shownTop) << "the chart moves up into the title's place";
  expectClear("no title");
  const QPoint offset = label->pos() - chart->Image().pos();
  EXPECT_EQ(offset.x(), inPlot.x());
  EXPECT_NEAR(offset.y(), inPlot.y(), 1) << "the label moves with the chart";

  chart->Item(ChartItem::HideTitle)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(chart->TitleEdit()->isVisible());
  EXPECT_EQ(chart->Image().y(), shownTop);
  expectClear("title again");
}

// Two relays compared: the phase list grows to its two entries and the residual and
// negative-sequence lists (empty, thin lines in green and blue) stack below it, clear of the
// second entry.
TEST_F(RelayChartWindowTest, TheListsStackBelowTheGrownPhaseList) {
  TComp& second = CompareTwoRelays();
  ASSERT_EQ(chart->Chart().RelayOfSlot(1), relay);
  ASSERT_EQ(chart->Chart().RelayOfSlot(0), &second);
  const auto* phase = chart->findChild<ChartImage*>("PhaseRel");
  const auto* residual = chart->findChild<ChartImage*>("GroundRel");
  const auto* negative = chart->findChild<ChartImage*>("NegSeqRel");
  ASSERT_TRUE(phase->isVisible() && residual->isVisible() && negative->isVisible());
  EXPECT_EQ(phase->height(), 40 * 2 + 16);
  EXPECT_EQ(residual->y(), phase->geometry().bottom() + 1 + 1);
  EXPECT_GT(negative->y(), residual->geometry().bottom());
}

// A click on a plain relay's row in the phase list opens the relay as its click on the
// diagram does: selected, with its parameters on the panel; the pointer then moves nothing.
TEST_F(RelayChartWindowTest, AClickOnARelayListRowOpensThePlainRelay) {
  TComp& second = CompareTwoRelays();
  ASSERT_EQ(Diagram().Editing().panelComponent, &second) << "the relay clicked last";
  auto* phase = In<ChartImage>(chart, "PhaseRel");
  ASSERT_TRUE(phase->isVisible());
  const Point place{relay->Left(), relay->Top()};
  QTest::mouseClick(phase, Qt::LeftButton, {}, QPoint(20, 20));  // row 0: the curves of the first relay
  EXPECT_EQ(Diagram().Editing().panelComponent, relay);
  const PanelState& panel = window->Editor().Panel();
  EXPECT_TRUE(panel.visible);
  EXPECT_FALSE(panel.rows.empty());
  EXPECT_TRUE(panel.frameVisible);
  EXPECT_EQ(panel.frame.left, relay->Left() - 2) << "the red frame around the relay";
  QTest::mouseMove(&window->View(), QPoint(relay->Left() + 60, relay->Top() + 40));
  EXPECT_EQ((Point{relay->Left(), relay->Top()}), place) << "nothing starts to move";
}

// The first relay list shown widens the window by the list, the last one hidden narrows it
// back: the chart keeps its width.
TEST_F(RelayChartWindowTest, TheRelayListsWidenAndNarrowTheWindowAroundTheChart) {
  CompareTwoRelays();
  ASSERT_TRUE(chart->isVisible());
  QApplication::processEvents();
  const int chartWidth = chart->Image().width();
  const int windowWidth = chart->width();
  int listWidth = 0;
  for (const char* name : {"PhaseRel", "GroundRel", "NegSeqRel"})
    listWidth = std::max(listWidth, In<ChartImage>(chart, name)->width());
  ASSERT_GT(listWidth, 0);
  for (ChartItem item : {ChartItem::PhaseList, ChartItem::ResidualList, ChartItem::NegSeqList}) {
    chart->Item(item)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(chart->Image().width(), chartWidth) << ChartMenuEntryOf(item).caption;
  }
  EXPECT_EQ(chart->width(), windowWidth - listWidth) << "no list left: narrowed";
  chart->Item(ChartItem::ResidualList)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(chart->Image().width(), chartWidth);
  EXPECT_EQ(chart->width(), windowWidth) << "one list again: widened";
  auto* residual = In<ChartImage>(chart, "GroundRel");
  EXPECT_TRUE(residual->isVisible());
  EXPECT_GT(residual->x(), chart->Image().geometry().right()) << "beside the chart";
}

// Hiding the chart window hides its time-difference window and unchecks its item.
TEST_F(RelayChartWindowTest, HidingTheChartHidesTheTimeDifference) {
  CompareTwoRelays();
  chart->Item(ChartItem::TimeDifference)->trigger();
  ASSERT_TRUE(chart->TimeDiffForm().isVisible());
  chart->Item(ChartItem::Exit)->trigger();
  EXPECT_FALSE(chart->isVisible());
  EXPECT_FALSE(chart->TimeDiffForm().isVisible());
  EXPECT_FALSE(chart->Item(ChartItem::TimeDifference)->isChecked());
}

// The cursor read-out names a point of the relay on show: another relay shown empties it.
TEST_F(RelayChartWindowTest, AnotherRelayEmptiesTheCursorReadOut) {
  Diagram().Calculation().applOp = ApplOpCode::ThreePhaseFault;
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  auto* readOut = In<QLineEdit>(chart, "XYEdit");
  QMouseEvent move(QEvent::MouseMove, QPointF(150, 120), chart->Image().mapToGlobal(QPointF(150, 120)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&chart->Image(), &move);
  ASSERT_FALSE(readOut->text().isEmpty()) << "the time and current under the pointer";
  ASSERT_TRUE(chart->Chart().cursorLines.X() != 0 || chart->Chart().cursorLines.Y() != 0) << "the cursor's lines";
  chart->Redraw();
  EXPECT_FALSE(readOut->text().isEmpty()) << "the same relay drawn again";
  TComp& ct2 = Place("CurrTrafo_d", 480, 160);
  TComp& second = InverseRelayOn(ct2, 200.0f, 0.1f);
  Click(second);
  ASSERT_EQ(chart->Chart().ShownRelay(), &second);
  EXPECT_TRUE(readOut->text().isEmpty());
  EXPECT_EQ(chart->Chart().cursorLines.X(), 0) << "no cursor line left over the new curve";
  EXPECT_EQ(chart->Chart().cursorLines.Y(), 0);
}

// "&Points" and "&Lines" open their windows beside the chart window, clear of it and of the
// palette. (The test's screen is too narrow for the palette, the chart and a window beside
// it: the chart stands at the screen's left edge, where the user may have put it.)
TEST_F(RelayChartWindowTest, TheMarkerAndLineWindowsOpenBesideTheChart) {
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  chart->move(chart->screen()->availableGeometry().topLeft() + QPoint(0, 120));
  const QRect palette(window->mapToGlobal(PaletteInWindow().topLeft()), PaletteInWindow().size());
  const struct {
    ChartItem item;
    QWidget* form;
    const char* windowClass;
  } windows[] = {{ChartItem::Points, &chart->MarkerForm(), "TMarkerForm"},
                 {ChartItem::Lines, &chart->LineForm(), "TLineForm"}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.windowClass);
    EXPECT_EQ(window->ProgramWindow(w.windowClass), w.form);
    chart->Item(w.item)->trigger();
    ASSERT_TRUE(w.form->isVisible());
    const auto text = [](const QRect& r) {
      return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
             std::to_string(r.height());
    };
    EXPECT_FALSE(w.form->frameGeometry().intersects(palette))
        << text(w.form->frameGeometry()) << " palette " << text(palette);
    EXPECT_FALSE(w.form->frameGeometry().intersects(chart->frameGeometry()))
        << text(w.form->frameGeometry()) << " chart " << text(chart->frameGeometry());
    EXPECT_EQ(w.form->frameGeometry().left(), chart->frameGeometry().right() + 1 + kOwnerGap);
    w.form->hide();
  }
}

// A fault command empties the chart at its click; a run the user stops gives the chart back
// its compared relays and its picture, a run that ends keeps it emptied for its results.
TEST_F(RelayChartWindowTest, AStoppedFaultRunGivesTheChartItsRelaysBack) {
  TComp& second = CompareTwoRelays();
  ASSERT_EQ(chart->Chart().RelayOfSlot(1), relay);

  bool stop = true;
  for (const CalculationWork work : {CalculationWork::ThreePhaseFaultIec, CalculationWork::ThreePhaseFaultWithMachines})
    window->Calculations().SetWork(work, [&stop] {
      if (stop) throw CalculationStopped();
      return true;
    });
  auto* timer = Child<QTimer>("ShortCircTimer");
  QTest::mouseClick(Child<QToolButton>("ShortBut"), Qt::LeftButton);
  EXPECT_TRUE(chart->Chart().slots.At(0).Empty()) << "the click empties the chart";
  EXPECT_TRUE(chart->Image().isHidden());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
  EXPECT_EQ(chart->Chart().RelayOfSlot(0), &second);
  EXPECT_EQ(chart->Chart().RelayOfSlot(1), relay);
  EXPECT_FALSE(chart->Image().isHidden());

  stop = false;
  QTest::mouseClick(Child<QToolButton>("ShortBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
  EXPECT_EQ(chart->Chart().RelayOfSlot(0), &second) << "drawn again with the results";
  EXPECT_TRUE(chart->Chart().slots.At(1).Empty());
}

// Clear leaves nothing of the old diagram in the chart: title "--", the notes' template, no
// relay in its slots or on show.
TEST_F(RelayChartWindowTest, ClearLeavesNothingOfTheDiagramInTheChart) {
  RelayChartButton()->click();
  ClickRelay(Qt::LeftButton);
  ASSERT_EQ(chart->Chart().RelayOfSlot(0), relay);
  chart->TitleEdit()->setText("Feeder A");
  chart->Notes()->setPlainText("relays of feeder A");
  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  EXPECT_FALSE(chart->isVisible());
  EXPECT_EQ(chart->TitleEdit()->text(), "--");
  EXPECT_TRUE(chart->Notes()->toPlainText().startsWith("Title:")) << chart->Notes()->toPlainText().toStdString();
  EXPECT_TRUE(chart->Chart().slots.At(0).Empty());
  EXPECT_EQ(chart->Chart().ShownRelay(), nullptr);
  EXPECT_TRUE(chart->Chart().Identifiers().empty());
}

// The chart keeps its relays by key and finds them at each use: a relay deleted (and brought
// back by undo), the diagram cleared and another opened leave nothing the chart would draw,
// read or lay out, and a diagram read later whose relay has the old relay's ID is not taken
// for it. Each step draws, reads out and lays the window out (the sanitizer build catches a
// component used after it was freed).
TEST_F(RelayChartWindowTest, WhatLeavesTheDiagramLeavesTheChart) {
  const auto exercise = [&] {
    chart->Redraw();
    chart->FormResize();
    RecordingCanvas canvas;
    chart->Chart().Paint(canvas);
    chart->Chart().CurrentBoxes(200, 200);
    for (CurveList list : {CurveList::Phase, CurveList::Residual, CurveList::NegativeSequence})
      chart->Chart().RelayListEntries(list);
    chart->repaint();
    QApplication::processEvents();
  };
  const auto nothingShown = [&] {
    EXPECT_EQ(chart->Chart().ShownRelay(), nullptr);
    EXPECT_EQ(chart->Chart().RelayOfSlot(0), nullptr);
    EXPECT_TRUE(chart->Rules().ChartRelay().Empty());
  };
  RelayChartButton()->click();
  const std::string relayId = relay->GetID();
  const auto file = std::filesystem::path(dir.filePath("chart.sld").toStdString());
  window->SetFileChooser([&](const FileDialogRequest&) { return std::optional(file); });
  ASSERT_TRUE(window->SaveButClick());

  ClickRelay(Qt::LeftButton);
  ASSERT_EQ(chart->Chart().RelayOfSlot(0), relay);
  window->DeleteSelectionClick();
  ASSERT_TRUE(Diagram().IsHidden(relay)) << "deleted";
  exercise();
  nothingShown();

  window->UndoButClick();
  ASSERT_EQ(Diagram().Lists().components.back(), relay) << "brought back";
  exercise();
  EXPECT_EQ(chart->Chart().RelayOfSlot(0), nullptr) << "a deleted relay left the chart for good";
  ClickRelay(Qt::LeftButton);
  ASSERT_EQ(chart->Chart().ShownRelay(), relay);

  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  exercise();
  nothingShown();

  ASSERT_TRUE(window->OpenButClick());
  exercise();
  nothingShown();
  TComp* read = nullptr;
  for (CompHandle c : Diagram().Lists().components)
    if (c->GetID() == relayId) read = c;
  ASSERT_NE(read, nullptr) << "the relay read has the old relay's ID";
  relay = read;
  BuildNodes(Diagram());
  ClickRelay(Qt::LeftButton);
  ASSERT_EQ(chart->Chart().ShownRelay(), read);

  dialogs.answers = {DialogAnswer::Yes};  // clear the diagram first
  ASSERT_TRUE(window->OpenButClick());
  exercise();
  nothingShown();
}

// The format is the filter's, whatever the name ends in; the filter's extension is added
// when the name lacks it (in any case); the metafile entry writes SVG; a failed write names
// the file.
TEST_F(RelayChartWindowTest, PictureExportFollowsTheChosenFilter) {
  ClickRelay(Qt::LeftButton);
  const std::filesystem::path folder(dir.path().toStdString());
  const std::span<const PictureFilter> filters = TRelayCurr::ExportFilters();
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].format, PictureFileFormat::Svg) << "in the metafile's place";
  struct Case {
    const char* name;
    PictureFileFormat format;
    const char* written;
    QByteArray magic;
  };
  const Case cases[] = {
      {"a.bmp", PictureFileFormat::Jpeg, "a.bmp.jpg", QByteArray("\xFF\xD8\xFF")},
      {"b.JPG", PictureFileFormat::Jpeg, "b.JPG", QByteArray("\xFF\xD8\xFF")},
      {"c", PictureFileFormat::Bitmap, "c.bmp", QByteArray("BM")},
      {"d.jpg", PictureFileFormat::Svg, "d.jpg.svg", QByteArray("<?xml")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart->SetFileChooser([&] { return std::optional<ChosenPictureFile>({folder / c.name, c.format}); });
    chart->Item(ChartItem::Export)->trigger();
    QFile in(QString::fromStdString((folder / c.written).string()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.read(c.magic.size()), c.magic);
  }
  QFile svg(QString::fromStdString((folder / "d.jpg.svg").string()));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));

  std::vector<std::string> messages;
  chart->SetMessageShower([&](const std::string& m) { messages.push_back(m); });
  const std::filesystem::path missing = folder / "no" / "chart.bmp";
  chart->SetFileChooser([&] { return std::optional<ChosenPictureFile>({missing, PictureFileFormat::Bitmap}); });
  chart->Item(ChartItem::Export)->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Cannot write \"" + missing.string() + "\": ", 0), 0u) << messages[0];
}

// A bitmap export of a combined chart with notes writes their first three lines once, as text
// on the window's white where the notes box stands: no box, no fourth line, no second copy.
TEST_F(RelayChartWindowTest, TheBitmapExportWritesTheNotesOnce) {
  RelayChartButton()->click();
  ClickRelay(Qt::LeftButton);
  chart->Item(ChartItem::Notes)->trigger();
  QTextEdit* notes = chart->Notes();
  ASSERT_TRUE(notes->isVisible());
  const QStringList lines = {"Title: feeder 7", "No: 12", "Comments: relays of bay 3", "fourth line", "fifth line"};
  notes->setPlainText(lines.join('\n'));
  QApplication::processEvents();
  const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "chart.bmp";
  ASSERT_TRUE(chart->ExportPicture(file, PictureFileFormat::Bitmap).ok);
  const QImage picture = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());
  // The box's place holds the three lines on white, each line's height apart.
  const QRect box = notes->geometry();
  QImage expected(box.size(), QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter painter(&expected);
    painter.setFont(notes->font());
    painter.setPen(Qt::black);
    const int h = painter.fontMetrics().height() + 1;
    for (int k = 0; k < 3; ++k) painter.drawText(0, k * h + painter.fontMetrics().ascent(), lines[k]);
  }
  EXPECT_EQ(picture.copy(box), expected);
}

// The copy puts the chart alone on the clipboard, as SVG and as a bitmap of the chart's size.
TEST_F(RelayChartWindowTest, ClipboardGetsTheChartAsSvgAndBitmap) {
  ClickRelay(Qt::LeftButton);
  chart->Item(ChartItem::Copy)->trigger();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->data("image/svg+xml").contains("<svg"));
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), chart->Image().Picture().size());
}

// A combined chart saved through the chooser and recalled after its relay was deleted: the
// main window's warnings say so; the list's markers come back to the marker window.
TEST_F(RelayChartWindowTest, SavedRelayListRecalledWithoutItsRelayWarns) {
  auto* button = window->findChild<QToolButton*>("RelCharBut");
  ASSERT_NE(button, nullptr);
  button->click();
  ClickRelay(Qt::LeftButton);
  ASSERT_EQ(chart->Chart().RelayOfSlot(0), relay);
  chart->MarkerForm().Rules().SetCell(MarkerCell::Name, "p1");
  ASSERT_TRUE(chart->MarkerForm().Rules().Add().changed);
  chart->Notes()->clear();
  chart->TitleEdit()->setText("Feeder A");

  chart->Item(ChartItem::SaveList)->trigger();
  ASSERT_TRUE(chart->CoordBox()->isVisible());
  EXPECT_EQ(chart->CoordBox()->item(0)->text(), "- - new - - ");
  chart->findChild<QPushButton*>("SaveBut")->click();
  EXPECT_FALSE(chart->CoordBox()->isVisible());
  const std::vector<TextList>& lists = Diagram().FileLists().savedRelayLists;
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].size(), 3u + 2u + 2u) << "one pair, no notes, one marker";

  Diagram().FileLists().savedRelayLists[0][2] = "gone";
  chart->MarkerForm().HideMarkerForm();
  chart->Item(ChartItem::RecallList)->trigger();
  EXPECT_EQ(chart->CoordBox()->item(0)->text(), "Feeder A");
  chart->findChild<QPushButton*>("RecallBut")->click();
  EXPECT_EQ(chart->TitleEdit()->text(), "Feeder A");
  EXPECT_EQ(chart->Chart().RelayOfSlot(0), nullptr);
  EXPECT_EQ(chart->Chart().markers.lines.size(), 1u);
  EXPECT_TRUE(chart->Notes()->toPlainText().isEmpty()) << "lines past the offsets: no template";
  auto* memo = window->findChild<QPlainTextEdit*>("WarnMemo");
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->toPlainText().contains("Did not find all relays or current trafos for the graph!"));
}

// Closed by its title bar and opened again by a click on the relay, the chart keeps its
// markers and lines, whose windows close with it. The relay-chart button pressed empties
// them and forgets where their names were dragged.
TEST_F(RelayChartWindowTest, ClosingTheChartKeepsItsMarkersAndLines) {
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  TimeCurrentChart& drawn = chart->Chart();
  chart->Item(ChartItem::Points)->trigger();
  chart->MarkerForm().Button("Add")->click();
  chart->Item(ChartItem::Lines)->trigger();
  chart->LineForm().Button("Add")->click();
  ASSERT_EQ(drawn.markers.lines.size(), 1u);
  ASSERT_EQ(drawn.lines.lines.size(), 1u);
  drawn.markers.MoveLabel(0, 30, 50);
  const ChartMarkers::Slot dragged = drawn.markers.slots[0];

  chart->close();
  EXPECT_FALSE(chart->MarkerForm().isVisible());
  EXPECT_FALSE(chart->LineForm().isVisible());
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  EXPECT_EQ(drawn.markers.lines.size(), 1u);
  EXPECT_EQ(drawn.lines.lines.size(), 1u);
  EXPECT_EQ(drawn.markers.slots[0].dx, dragged.dx);
  EXPECT_EQ(drawn.markers.slots[0].dy, dragged.dy);
  chart->Item(ChartItem::Points)->trigger();
  EXPECT_EQ(chart->MarkerForm().List()->count(), 1);

  RelayChartButton()->click();
  EXPECT_FALSE(chart->MarkerForm().isVisible());
  EXPECT_TRUE(drawn.markers.lines.empty());
  EXPECT_TRUE(drawn.lines.lines.empty());
  EXPECT_EQ(drawn.markers.slots[0].dx, kLabelCleared);
  EXPECT_EQ(drawn.lines.slots[0].dx, kLabelCleared);
}

// A recalled relay list replaces the markers and lines in their open windows too, no line
// selected there: the windows list what the chart draws.
TEST_F(RelayChartWindowTest, ARecalledListShowsInTheOpenMarkerAndLineWindows) {
  RelayChartButton()->click();
  ClickRelay(Qt::LeftButton);
  TMarkerForm& markers = chart->MarkerForm();
  TLineForm& lines = chart->LineForm();
  chart->Item(ChartItem::Points)->trigger();
  markers.Button("Add")->click();
  chart->Item(ChartItem::SaveList)->trigger();
  chart->findChild<QPushButton*>("SaveBut")->click();
  markers.List()->setCurrentRow(0);
  markers.Button("Delete")->click();
  ASSERT_EQ(markers.List()->count(), 0);
  chart->Item(ChartItem::Lines)->trigger();
  lines.Button("Add")->click();
  lines.List()->setCurrentRow(0);
  ASSERT_TRUE(lines.Button("Modify")->isEnabled());

  chart->Item(ChartItem::RecallList)->trigger();
  chart->findChild<QPushButton*>("RecallBut")->click();
  ASSERT_EQ(chart->Chart().markers.lines.size(), 1u);
  ASSERT_EQ(markers.List()->count(), 1);
  EXPECT_EQ(markers.List()->item(0)->text(), QString::fromStdString(chart->Chart().markers.lines[0]));
  EXPECT_TRUE(chart->Chart().lines.lines.empty());
  EXPECT_EQ(lines.List()->count(), 0);
  for (LabelListForm* form : std::initializer_list<LabelListForm*>{&markers, &lines}) {
    EXPECT_EQ(form->List()->currentRow(), -1) << form->objectName().toStdString();
    EXPECT_FALSE(form->Button("Modify")->isEnabled()) << form->objectName().toStdString();
  }
}

// "/" on the relay-chart button: the chart goes, and with it the PGQ and recloser windows
// and the floating labels with the dialogue's lines.
TEST_F(RelayChartWindowTest, SlashStateHidesTheSettingsWindowsAndTheFloatingLabels) {
  TComp& pgq = PgqOnCt();
  Click(pgq);
  QWidget* pgqForm = Form("TPQForm");
  ASSERT_TRUE(pgqForm->isVisible());
  QWidget* recloser = Form("TRecloserForm");
  recloser->show();
  ASSERT_TRUE(chart->ShowRelayCurve(&pgq));
  ASSERT_TRUE(chart->isVisible());
  for (int k = 0; k < 3; ++k) {
    chart->FloatLabel(k)->setText("line");
    chart->FloatLabel(k)->show();
    In<QLineEdit>(chart, QString("Line%1Edit").arg(k + 1).toLatin1().constData())->setText("line");
  }
  RelayChartButton()->click();
  ASSERT_TRUE(chart->isVisible());
  RelayChartButton()->click();
  ASSERT_EQ(RelayChartButton()->text(), "/");
  EXPECT_FALSE(chart->isVisible());
  EXPECT_FALSE(pgqForm->isVisible());
  EXPECT_FALSE(recloser->isVisible());
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(chart->FloatLabel(k)->text().isEmpty());
    EXPECT_TRUE(chart->FloatLabel(k)->isHidden());
    EXPECT_TRUE(In<QLineEdit>(chart, QString("Line%1Edit").arg(k + 1).toLatin1().constData())->text().isEmpty());
  }
}

// "Use I2 (not 3*I2) in relays" lays the chart out at once, naming the current in use.
TEST_F(RelayChartWindowTest, TheNegativeSequenceOptionRelabelsTheChart) {
  ClickRelay(Qt::LeftButton);
  auto* label = In<QLabel>(chart, "NegSeqLabel");
  EXPECT_EQ(label->text(), "3*I2");
  QAction* option = window->findChild<QAction*>("NegThreeItem");
  ASSERT_NE(option, nullptr);
  option->trigger();
  EXPECT_EQ(label->text(), "1*I2");
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
  option->trigger();
  EXPECT_EQ(label->text(), "3*I2");
}

// After a fault a relay shown in its phase-currents view edits in the phase plane: the
// chart's and the PGQ window's plane menus hide; another showing brings them back while the
// relay-chart button is down.
TEST_F(RelayChartWindowTest, ThePhaseCurrentsViewHidesThePlaneMenus) {
  TComp& pgq = PgqOnCt();
  Click(pgq);
  QWidget* pgqForm = Form("TPQForm");
  RelayChartButton()->click();
  chart->Item(ChartItem::NegSeqPlane)->trigger();
  ASSERT_TRUE(chart->Rules().Checked(ChartItem::NegSeqPlane));
  auto* chartPlane = In<QMenu>(chart, "PlaneMenu");
  auto* pgqPlane = In<QMenu>(pgqForm, "PlaneMenu");
  Diagram().Calculation().applOp = ApplOpCode::ThreePhaseFault;

  pgq.SetAltState(true);
  ASSERT_TRUE(chart->ShowRelayCurve(&pgq));
  EXPECT_TRUE(chart->Rules().Checked(ChartItem::PhasePlane));
  EXPECT_FALSE(chartPlane->menuAction()->isVisible());
  EXPECT_FALSE(pgqPlane->menuAction()->isVisible());
  EXPECT_TRUE(In<QAction>(pgqForm, "PhaseItem")->isChecked());

  pgq.SetAltState(false);
  ASSERT_TRUE(chart->ShowRelayCurve(&pgq));
  EXPECT_TRUE(chartPlane->menuAction()->isVisible());
  EXPECT_TRUE(pgqPlane->menuAction()->isVisible());
}

// A click on a relay in the chart's phase list opens it and brings its settings window back
// from the task bar.
TEST_F(RelayChartWindowTest, AClickInTheRelayListRestoresTheSettingsWindow) {
  TComp& pgq = PgqOnCt();
  Click(pgq);
  QWidget* pgqForm = Form("TPQForm");
  RelayChartButton()->click();
  ASSERT_TRUE(chart->ShowRelayCurve(&pgq));
  auto* list = In<ChartImage>(chart, "PhaseRel");
  ASSERT_TRUE(list->isVisible());
  pgqForm->showMinimized();
  ASSERT_TRUE(pgqForm->isMinimized());
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_FALSE(pgqForm->isMinimized());
}

// The label font's colour, underline and strike-out chosen in the font dialogue show on the
// labels and are kept with the transformer.
TEST_F(RelayChartWindowTest, TheLabelFontColourIsKept) {
  ClickRelay(Qt::LeftButton);
  chart->LabelDlgClick();
  In<QLineEdit>(chart, "Line1Edit")->setText("Feeder A");
  Font asked;
  chart->SetFontChooser([&](const Font& start) {
    asked = start;
    Font chosen = start;
    chosen.size = 12;
    chosen.style = fsUnderline | fsStrikeOut;
    chosen.color = clRed;
    return std::optional<Font>(chosen);
  });
  In<QPushButton>(chart, "FontBut")->click();
  EXPECT_EQ(asked.color, clBlack) << "the dialogue starts with the lines' font";
  In<QPushButton>(chart, "OKBut")->click();
  const FloatingLabelText kept = ReadFloatingLabel(StoredFloatingLabel(*ct));
  EXPECT_EQ(kept.lines[0], "Feeder A");
  EXPECT_EQ(kept.size, 12);
  EXPECT_EQ(kept.style, fsUnderline | fsStrikeOut);
  EXPECT_EQ(kept.color, 0x0000FF);
  EXPECT_EQ(chart->FloatLabel(0)->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(chart->FloatLabel(0)->font().underline());
  // Placed at creation at the plot's left edge, half-way down, they stay in the plot.
  const QRect plot =
      chart->Image().geometry().adjusted(ChartAxes::kLeft, ChartAxes::kTop, -ChartAxes::kRight, -ChartAxes::kBottom);
  EXPECT_TRUE(plot.contains(chart->FloatLabel(0)->pos()))
      << chart->FloatLabel(0)->x() << ", " << chart->FloatLabel(0)->y();

  // Shown again, the labels and the next dialogue start in the kept colour.
  chart->ShowFloatingLabel();
  In<QPushButton>(chart, "FontBut")->click();
  EXPECT_EQ(asked.color, clRed);
}

// A font chosen for the label lines, then the panel cancelled: the labels keep theirs, also
// while one is dragged, and the next dialogue starts with it again. "OK" gives them the font.
TEST_F(RelayChartWindowTest, OnlyTheLabelPanelsOKGivesTheLabelsTheFontChosen) {
  ClickRelay(Qt::LeftButton);
  chart->LabelDlgClick();
  auto* line = In<QLineEdit>(chart, "Line1Edit");
  line->setText("Feeder A");
  In<QPushButton>(chart, "OKBut")->click();
  QLabel* label = chart->FloatLabel(0);
  ASSERT_TRUE(label->isVisible());
  const QFont plain = label->font();
  chart->SetFontChooser([](const Font& start) {
    Font chosen = start;
    chosen.size = 16;
    chosen.style = fsBold | fsItalic;
    chosen.color = clRed;
    return std::optional<Font>(chosen);
  });
  chart->LabelDlgClick();
  In<QPushButton>(chart, "FontBut")->click();
  EXPECT_TRUE(line->font().bold()) << "the lines show the font chosen";
  In<QPushButton>(chart, "CancelWriteBut")->click();

  const QPoint grip(2, 2), to(40, 30);
  QTest::mousePress(label, Qt::LeftButton, {}, grip);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), label->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(label, &move);
  QTest::mouseRelease(label, Qt::LeftButton, {}, to);
  EXPECT_EQ(label->font(), plain) << "dragged in the font it had";
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(ReadFloatingLabel(StoredFloatingLabel(*ct)).style, 0);

  chart->LabelDlgClick();
  EXPECT_FALSE(line->font().bold()) << "the dialogue starts with the labels' font";
  In<QPushButton>(chart, "FontBut")->click();
  In<QPushButton>(chart, "OKBut")->click();
  EXPECT_TRUE(label->font().bold());
  EXPECT_TRUE(label->font().italic());
  EXPECT_EQ(label->font().pointSize(), 16);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
  const FloatingLabelText kept = ReadFloatingLabel(StoredFloatingLabel(*ct));
  EXPECT_EQ(kept.size, 16);
  EXPECT_EQ(kept.style, fsBold | fsItalic);
}

// The label dialogue's "show" stands over the three check boxes, clear of them and of the
// lines, and the panel holds all its controls whole.
TEST_F(RelayChartWindowTest, TheLabelPanelCaptionsItsShowBoxes) {
  ClickRelay(Qt::LeftButton);
  chart->LabelDlgClick();
  auto* panel = In<QWidget>(chart, "LabelPanel");
  ASSERT_TRUE(panel->isVisible());
  auto* caption = In<QLabel>(chart, "ShowLabel");
  EXPECT_EQ(caption->text(), "show");
  EXPECT_TRUE(caption->isVisible());
  EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance("show")) << "not cut";
  for (const char* name : {"ShowBoxA", "ShowBoxB", "ShowBoxC"}) {
    const QRect box = In<QWidget>(chart, name)->geometry();
    EXPECT_LT(caption->geometry().bottom(), box.top()) << name;
    EXPECT_LT(caption->x(), box.right()) << name;
    EXPECT_GT(caption->geometry().right(), box.left()) << name;
  }
  for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(panel->rect().contains(control->geometry())) << control->objectName().toStdString();
    if (control != caption && control->objectName().startsWith("Line")) {
      EXPECT_FALSE(control->geometry().intersects(caption->geometry())) << control->objectName().toStdString();
    }
  }
}

// Each panel of the chart closed from the keyboard's own control leaves the keyboard
// nowhere: the next key does not overwrite the combined chart's title.
TEST_F(RelayChartWindowTest, APanelClosedLeavesNoKeyToTheTitle) {
  RelayChartButton()->click();
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->TitleEdit()->isVisible());
  struct Close {
    const char* name;
    std::function<QWidget*()> open;  // the control the keyboard is in
    const char* button;
  };
  const Close closes[] = {
      {"label OK",
       [&] {
         chart->LabelDlgClick();
         return static_cast<QWidget*>(In<QLineEdit>(chart, "Line1Edit"));
       },
       "OKBut"},
      {"label cancel",
       [&] {
         chart->LabelDlgClick();
         return static_cast<QWidget*>(In<QLineEdit>(chart, "Line2Edit"));
       },
       "CancelWriteBut"},
      {"list save",
       [&] {
         chart->Item(ChartItem::SaveList)->trigger();
         return static_cast<QWidget*>(chart->CoordBox());
       },
       "SaveBut"},
      {"list cancel",
       [&] {
         chart->Item(ChartItem::RecallList)->trigger();
         return static_cast<QWidget*>(chart->CoordBox());
       },
       "CancelBut"},
      {"curves OK",
       [&] {
         chart->Item(ChartItem::RelayCurves)->trigger();
         return static_cast<QWidget*>(In<QWidget>(chart, "PhaseBox"));
       },
       "OKCurveBut"},
  };
  for (const Close& c : closes) {
    SCOPED_TRACE(c.name);
    chart->TitleEdit()->setText("Feeder A");
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == chart; }));
    QWidget* control = c.open();
    control->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control);
    auto* close = In<QPushButton>(chart, c.button);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(close->isVisible());
    testing::TypeKeys("Z");
    EXPECT_EQ(chart->TitleEdit()->text(), "Feeder A");
  }
}

// A dialog of the chart window closed (the window manager handing the keyboard to the
// main window meanwhile): the keyboard is back in the chart window, not on the diagram.
TEST_F(RelayChartWindowTest, AfterItsDialogsTheKeyboardIsBackInTheChart) {
  ClickRelay(Qt::LeftButton);
  const auto toMain = [this] {
    window->activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); });
  };
  bool handedOver = false;
  chart->SetFileChooser([&] {
    handedOver = toMain();
    return std::optional<ChosenPictureFile>();
  });
  chart->SetFontChooser([&](const Font&) {
    handedOver = toMain();
    return std::optional<Font>();
  });
  const std::pair<const char*, std::function<void()>> dialogs[] = {
      {"export", [&] { chart->Item(ChartItem::Export)->trigger(); }},
      {"label font",
       [&] {
         chart->LabelDlgClick();
         In<QPushButton>(chart, "FontBut")->click();
       }},
  };
  for (const auto& [name, open] : dialogs) {
    SCOPED_TRACE(name);
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == chart; }));
    handedOver = false;
    open();
    ASSERT_TRUE(handedOver);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == chart; }));
  }
}

// The label dialogue follows the pointer while the left button holds it, off the curves it
// covers; without the button it stays.
TEST_F(RelayChartWindowTest, TheLabelPanelIsDragged) {
  ClickRelay(Qt::LeftButton);
  chart->LabelDlgClick();
  auto* panel = In<QWidget>(chart, "LabelPanel");
  ASSERT_TRUE(panel->isVisible());
  const QPoint start = panel->pos();
  const auto move = [panel](QPoint to, Qt::MouseButtons buttons) {
    QMouseEvent event(QEvent::MouseMove, QPointF(to), panel->mapToGlobal(QPointF(to)), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
  };
  const QPoint grip(panel->width() / 2, 4);  // the panel's own face, beside its controls
  QTest::mousePress(panel, Qt::LeftButton, {}, grip);
  move(grip + QPoint(30, 120), Qt::LeftButton);
  EXPECT_EQ(panel->pos(), start + QPoint(30, 120));
  move(grip + QPoint(10, 10), Qt::LeftButton);
  EXPECT_EQ(panel->pos(), start + QPoint(40, 130)) << "each move from where the pointer holds the panel";
  QTest::mouseRelease(panel, Qt::LeftButton, {}, grip + QPoint(10, 10));
  move(grip + QPoint(50, 50), Qt::NoButton);
  EXPECT_EQ(panel->pos(), start + QPoint(40, 130));
}

// Alt and a click beside the chart: one message per relay in the chart.
TEST_F(RelayChartWindowTest, AltClickBesideTheChartNamesItsRelays) {
  relay->PutLabel("R1");
  ClickRelay(Qt::LeftButton);
  ASSERT_TRUE(chart->isVisible());
  std::vector<std::string> messages;
  chart->SetMessageShower([&](const std::string& m) { messages.push_back(m); });
  QTest::mouseClick(chart->centralWidget(), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_TRUE(messages.empty());
  QTest::mouseClick(chart->centralWidget(), Qt::LeftButton, Qt::AltModifier, QPoint(4, 4));
  EXPECT_EQ(messages, std::vector<std::string>{"R1"});
}

}  // namespace
}  // namespace netprot
