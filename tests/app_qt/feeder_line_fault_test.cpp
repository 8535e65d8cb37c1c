// An IEC 60909 fault on the middle of a feeder's line in the running program: the report
// names where the fault is and lists the transformer's relay, the transformer's window
// shows the relay's time again, and a change of units reaches every open result display.
// The coordination window's search on that line says what it leaves for the faults after it.

#include <gtest/gtest.h>
#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/result_display.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/relay_ct_links.h"
#include "model/results/component_results.h"
#include "model/text/compact_number_text.h"
#include "model/text/number_text.h"
#include "platform/text_file.h"
#include "program_window_fixture.h"
#include "protection/chart/qt/chart_image.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/coordination/qt/relay_calc_form.h"
#include "reports/qt/report_form.h"
#include "settings/qt/ct_form.h"

namespace netprot {
namespace {

// A 20 kV feeder on bus B1 feeds the 10 km line TL1 through the current transformer CT1;
// the line ends on bus B2; the fault marker, unlabelled, lies on the line's middle.
class FeederLineFaultTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    Bus("B1", 40, 600, 304);
    TComp& feeder = AtPin("feeder_u", "F1", 1, 80, 304);
    const float feederData[] = {20000.0f, 0.079603f, 0.796030f, 0.0f,      0.0f,
                                0.0f,     0.238809f, 2.388089f, 0.079603f, 0.796030f};
    for (int k = 1; k <= 10; ++k) feeder.PutPar(k, feederData[k - 1]);
    ct = &AtPin("CurrTrafo_d", "CT1", 1, 400, 304);
    const Point start = ct->GetNxy(2);
    line = &AtPin("Trline_d", "TL1", 1, start.x, start.y);
    const float lineData[] = {0.1f, 0.0f, 0.4f, 10.0f, 0.25f, 1.1f, 0.5f};
    for (int k = 1; k <= 7; ++k) line->PutPar(k, lineData[k - 1]);
    line->PutPar(LinePar::Parall, 1.0f);
    const Point end = line->GetNxy(2);
    Bus("B2", end.x - 64, end.x + 64, end.y);
    const Point a = line->GetNxy(1);
    marker = &AtPin("Short_d", "", 1, (a.x + end.x) / 2, (a.y + end.y) / 2);
  }

  void Bus(std::string label, int x1, int x2, int y) {
    AtPin("bush_a", std::move(label), 1, x1, y, x2 - x1).PutPar(BusPar::Vn, 20000.0f);
  }
  // "3ph" with IEC 60909, until the calculation is done.
  void IecThreePhaseFault() {
    Child<QToolButton>("IECBut")->setChecked(true);
    QTest::mouseClick(Child<QToolButton>("ShortBut"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));
    ASSERT_GT(marker->Results().GetVar(ShortCircuitVar::Ip), 0.0f) << "the fault was calculated";
  }

  // A definite-time relay R1 of 0.1 s on the transformer, picking up at 1 A.
  TComp& RelayOnTheTransformer() {
    TComp& relay = AtPin("Relay_a", "R1", 1, 0, 0);
    const Point hook = RelayHookPoint(relay);
    relay.SetCoord(relay.Left() + ct->GetNxy(3).x - hook.x, relay.Top() + ct->GetNxy(3).y - hook.y);
    relay.PutPar(RelayPar::I0, 1.0f);
    relay.PutPar(RelayPar::T, 0.1f);
    return relay;
  }

  TComp* ct = nullptr;
  TComp* line = nullptr;
  TComp* marker = nullptr;
};

// Every fault click resets the relay chart: its relays, their label offsets and a
// transposed view go, and its picture hides until the new results are drawn; the relay on
// show comes back with them.
TEST_F(FeederLineFaultTest, EachFaultClickResetsTheRelayChart) {
  TComp& relay = RelayOnTheTransformer();
  ASSERT_NO_FATAL_FAILURE(IecThreePhaseFault());
  auto* chart = dynamic_cast<TRelayCurr*>(window->ProgramWindow("TRelayCurr"));
  ASSERT_NE(chart, nullptr);
  Click(relay);
  ASSERT_TRUE(chart->isVisible());
  chart->Chart().Transpose();
  chart->Chart().slots.At(0).offsets[0] = {20, 10};
  chart->Redraw();
  for (const char* button : {"TwoShortBut", "EarthFaultBut"}) {
    SCOPED_TRACE(button);
    chart->Chart().slots.At(0).offsets[0] = {20, 10};
    QTest::mouseClick(Child<QToolButton>(button), Qt::LeftButton);
    EXPECT_TRUE(chart->Chart().slots.At(0).Empty());
    EXPECT_FALSE(chart->Image().isVisible());
    EXPECT_TRUE(chart->Chart().axes.normalOrientation);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));
    EXPECT_TRUE(chart->Image().isVisible()) << "drawn with the new results";
    EXPECT_EQ(chart->Chart().RelayOfSlot(0), &relay);
    EXPECT_EQ(chart->Chart().slots.At(0).offsets[0].x, 0);
  }
}

TEST_F(FeederLineFaultTest, TheSavedReportSaysTheFaultIsOnTheLinesMiddle) {
  ASSERT_NO_FATAL_FAILURE(IecThreePhaseFault());
  TReportForm& report = window->ReportForm();
  report.Button(&ReportButtons::fault)->click();
  report.TabNewClick();
  const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "report.txt";
  ASSERT_TRUE(report.WriteReportFile(QString::fromStdString(file.string())));
  const auto lines = ReadTextLines(file);
  ASSERT_TRUE(lines.has_value());
  const std::string location =
      std::string("      Fault at line  TL1 Relative fault position 0") + GetDecimalSeparator() + "500";
  std::size_t at = 0;
  while (at < lines->size() && (*lines)[at] != "      Three phase fault") ++at;
  ASSERT_LT(at + 1, lines->size()) << "the operation line";
  EXPECT_EQ((*lines)[at + 1], location) << "right under the operation";

  // Without the button the sheet has no such line.
  report.Button(&ReportButtons::fault)->click();
  report.TabNewClick();
  ASSERT_TRUE(report.WriteReportFile(QString::fromStdString(file.string())));
  const auto again = ReadTextLines(file);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(std::count(again->begin(), again->end(), location), 1);
}

// The report's relay table reads the relay values of the program's protection: the
// transformer the relay hangs on has its row after the fault.
TEST_F(FeederLineFaultTest, TheReportListsTheRelayOfTheTransformerAfterTheFault) {
  ASSERT_NO_FATAL_FAILURE(RelayOnTheTransformer());
  ASSERT_NO_FATAL_FAILURE(IecThreePhaseFault());
  TReportForm& report = window->ReportForm();
  report.Button(&ReportButtons::actime)->click();
  report.TabNewClick();
  const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "relays.txt";
  ASSERT_TRUE(report.WriteReportFile(QString::fromStdString(file.string())));
  const auto lines = ReadTextLines(file);
  ASSERT_TRUE(lines.has_value());
  const auto title = std::find(lines->begin(), lines->end(), " Activation times and currents of  overcurrent relays");
  ASSERT_NE(title, lines->end());
  ASSERT_GT(std::distance(title, lines->end()), 3);
  EXPECT_TRUE(title[3].starts_with("CT1 ")) << title[3];
}

// After a fault, closing the transformer's window shows its relay's time for the relay's
// settings as they are now.
TEST_F(FeederLineFaultTest, ClosingTheTransformerWindowShowsTheRelaysTimeAgain) {
  TComp& relay = RelayOnTheTransformer();
  ASSERT_NO_FATAL_FAILURE(IecThreePhaseFault());
  ASSERT_EQ(GetCompAcTime1(*ct)[0], "   0.10");
  relay.PutPar(RelayPar::T, 0.3f);
  Diagram().Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::CurrentTransformers);
  auto* form = dynamic_cast<TCTForm*>(Form("TCTForm"));
  ASSERT_NE(form, nullptr);
  form->Rules().CTParamToGrids(*ct);
  ASSERT_TRUE(form->Rules().Visible());
  form->Rules().Ok();
  EXPECT_EQ(GetCompAcTime1(*ct)[0], "   0.30");
}

// OK in the units window shows the open result boxes and the transformers' boxes in the
// units chosen at once, as a new calculation would.
TEST_F(FeederLineFaultTest, UnitsChosenWithOkReachTheOpenBoxesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(IecThreePhaseFault());
  Child<QToolButton>("ShowCurrBut")->click();  // the transformers' boxes show currents
  ResultDisplay& results = window->Results();
  results.ShowResults(*marker);
  const TResMemo* box = marker->Results().GetResPoint();
  ASSERT_NE(box, nullptr);
  const std::vector<std::string> boxInAmperes = box->lines;
  const std::string ctInAmperes = ct->GetDescr(6, DescrSlot::G1);
  ASSERT_FALSE(ctInAmperes.empty());

  QWidget* units = Form("TUnitsForm");
  units->show();
  In<QRadioButton>(units, "[ k A ]")->click();
  In<QPushButton>(units, "OKBut")->click();
  EXPECT_EQ(Diagram().Settings().resultUnits[kResultUnitCurrent], 1);
  const std::vector<std::string> boxAfterOk = box->lines;
  const std::string ctAfterOk = ct->GetDescr(6, DescrSlot::G1);
  EXPECT_NE(boxAfterOk, boxInAmperes);
  EXPECT_NE(ctAfterOk, ctInAmperes);
  // What they show is what showing them anew gives.
  results.ShowResults(*marker);
  results.UpdateCTBoxes();
  EXPECT_EQ(marker->Results().GetResPoint()->lines, boxAfterOk);
  EXPECT_EQ(ct->GetDescr(6, DescrSlot::G1), ctAfterOk);
}

// The texts a line edit showed each time it was painted (the same text once).
class StatusPaints final : public QObject {
 public:
  explicit StatusPaints(QLineEdit& edit) : edit_(edit) { edit_.installEventFilter(this); }
  ~StatusPaints() override { edit_.removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && (texts.empty() || texts.back() != edit_.text()))
      texts.push_back(edit_.text());
    return false;
  }
  std::vector<QString> texts;

 private:
  QLineEdit& edit_;
};

// The user's steps: "3ph" (IEC), then in the coordination window "calculate 2" ends without
// a crossing and "multi Z" finds a fault impedance. The search's results replace the
// fault's time labels; its last texts are in view; closing the window and the next fault
// say that the fault now lies at 0.999 of TL1 and where s1 was.
TEST_F(FeederLineFaultTest, CoordinationSearchSaysWhatItLeavesOnTheLine) {
  TComp& relay = RelayOnTheTransformer();
  ASSERT_NO_FATAL_FAILURE(IecThreePhaseFault());
  ASSERT_NE(relay.GetpImage(), nullptr);
  ASSERT_TRUE(relay.GetpImage()->visible) << "the fault's time label";

  auto* form = qobject_cast<TRelayCalcForm*>(Form("TRelayCalcForm"));
  ASSERT_NE(form, nullptr);
  Child<QAction>("RelayCalcItem")->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  form->Rules().MeasureBoxChange(0);
  form->Rules().ReferenceBoxChange(0);
  auto* testEdit = In<QLineEdit>(form, "TestEdit");
  auto* tempEdit = In<QLineEdit>(form, "TempEdit");
  QTest::mouseClick(In<QPushButton>(form, "CalcBut"), Qt::LeftButton);
  ASSERT_TRUE(testEdit->text().startsWith("End of zone not found")) << testEdit->text().toStdString();
  EXPECT_FALSE(relay.GetpImage()->visible) << "the search's evaluation shows no time of the fault before";
  auto* multiBut = In<QPushButton>(form, "MultiBut");
  ASSERT_TRUE(multiBut->isVisible());
  // The status box is painted with every round while the search still runs.
  StatusPaints painted(*testEdit);
  QTest::mouseClick(multiBut, Qt::LeftButton);
  EXPECT_EQ(testEdit->text(), "20");
  std::vector<QString> rounds;
  for (int k = 1; k <= 20; ++k) rounds.push_back(QString::number(k));
  ASSERT_GE(painted.texts.size(), rounds.size());
  EXPECT_EQ(std::vector<QString>(painted.texts.end() - 20, painted.texts.end()), rounds);
  ASSERT_TRUE(tempEdit->text().startsWith("Z = ")) << tempEdit->text().toStdString();
  for (const QLineEdit* edit : {testEdit, tempEdit}) {
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(form->rect().contains(QRect(edit->mapTo(form, QPoint(0, 0)), edit->size())));
    EXPECT_LT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width()) << "the whole text in view";
  }
  ASSERT_FLOAT_EQ(line->GetPar(LinePar::S1), 0.999f);

  const std::string position = "Coordination search left: fault position " + FloatToText3Comma(0.999f) +
                               " on TL1 (its s1 was " + FloatToText3Comma(0.5f) + "), fault impedance ";
  const auto told = [&] { return FromQString(window->findChild<QPushButton*>("MessageBut")->text()); };
  // The window manager minimising and restoring the window closes nothing: the choices stay
  // and nothing is told until the window closes.
  window->HideButtonMessage();
  auto* measureEdit = In<QLineEdit>(form, "MeasureEdit");
  const QString measured = measureEdit->text();
  ASSERT_FALSE(measured.isEmpty());
  form->setWindowState(Qt::WindowMinimized);
  form->setWindowState(Qt::WindowNoState);
  EXPECT_FALSE(window->MessageButtonVisible());
  EXPECT_EQ(measureEdit->text(), measured);
  EXPECT_TRUE(Child<QAction>("RelayCalcItem")->isChecked());
  form->hide();
  ASSERT_TRUE(window->MessageButtonVisible());
  EXPECT_TRUE(told().starts_with(position)) << told();

  window->HideButtonMessage();
  QTest::mouseClick(Child<QToolButton>("EarthFaultBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));
  ASSERT_TRUE(window->MessageButtonVisible()) << "the earth fault is told where it lies";
  EXPECT_TRUE(told().starts_with(position)) << told();
  EXPECT_FLOAT_EQ(line->GetPar(LinePar::S1), 0.999f);
}

}  // namespace
}  // namespace netprot
