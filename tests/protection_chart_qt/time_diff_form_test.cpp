// The "Time Difference" window on the chart window: opened from the view menu, curves by
// identifier, the current typed or taken from the mouse over the chart, and a relay that
// leaves the diagram.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "../overcurrent/relay_network_fixture.h"
#include "calc/iec_faults.h"
#include "protection/chart/qt/chart_image.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/chart/qt/time_diff_form.h"
#include "protection/chart/relay_characteristic.h"

namespace netprot {
namespace {

// A feeder relay and, at the line's far end, a second relay on its own transformer, after
// a three-phase fault on bus B2.
class TimeDiffFormTest : public ::testing::Test, public testing::RelayNetwork {
 protected:
  TimeDiffFormTest() {
    ct2 = &FarTransformer();
    upstream = &PlainRelay("Relay_inv_a_img", "R-feeder", 60.0, 0.3);
    downstream = &InverseRelayOn(*ct2, "R-load", 40.0, 0.1);
  }
  static void Type(QLineEdit* edit, const char* text) {
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
  }
  float TimeAt(TComp& relay, float amperes, const TimeCurrentChart& chart) {
    return TimeOfCurve(relay, 1, amperes, chart.commonVoltage, chart.options.plane).time;
  }

  TComp* ct2 = nullptr;
  TComp* upstream = nullptr;
  TComp* downstream = nullptr;
};

TEST_F(TimeDiffFormTest, TwoCurvesOfTheChartTypedAndFromTheMouse) {
  Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  TRelayCurr window(diagram);
  window.resize(640, 560);
  window.SetCombinedChart(true);
  ASSERT_TRUE(window.ShowRelayCurve(upstream));
  ASSERT_TRUE(window.ShowRelayCurve(downstream));
  QCoreApplication::processEvents();
  window.Redraw();
  const TimeCurrentChart& chart = window.Chart();

  TTimeDiffForm& form = window.TimeDiffForm();
  EXPECT_FALSE(form.isVisible());
  QAction* item = window.Item(ChartItem::TimeDifference);
  ASSERT_TRUE(item->isEnabled()) << "enabled on the combined chart";
  item->trigger();
  ASSERT_TRUE(form.isVisible());
  EXPECT_TRUE(item->isChecked());

  // Curve 1 is the feeder relay (behind), curve 2 the one shown last.
  Type(form.Edit("CurrentEdit"), "2000");
  Type(form.Edit("CurveAEdit"), "1");
  Type(form.Edit("CurveBEdit"), "2b");
  EXPECT_EQ(form.Rules().Relay(TimeDiffWindowRules::A), upstream);
  EXPECT_EQ(form.Rules().Relay(TimeDiffWindowRules::B), downstream);
  const TimeDiffTexts typed =
      TimeDiffResultTexts(TimeAt(*upstream, 2000.0f, chart), TimeAt(*downstream, 2000.0f, chart));
  ASSERT_NE(typed.difference, "***");
  EXPECT_EQ(form.Edit("TimeAEdit")->text().toStdString(), typed.timeA);
  EXPECT_EQ(form.Edit("TimeDiffEdit")->text().toStdString(), typed.difference);
  EXPECT_EQ(form.Edit("HintAEdit")->text().toStdString(), "complete curve");
  const QColor a = form.CurveLabel(TimeDiffWindowRules::A)->palette().color(QPalette::WindowText);
  const Color expected = CtChartColor(chart.CtColorIndexOf(ct));
  EXPECT_EQ(a, QColor(expected.Red(), expected.Green(), expected.Blue())) << "the transformer's curve colour";

  // "graph": the current under the mouse.
  form.GraphBut()->click();
  EXPECT_FALSE(form.Edit("CurrentEdit")->isEnabled());
  EXPECT_EQ(form.Edit("CurrentEdit")->text(), "") << "the typed current goes with the box's grey";
  const QPoint at(ChartAxes::kLeft + chart.axes.w / 2, ChartAxes::kTop + chart.axes.h / 2);
  const ChartAxes::TimeCurrent tc = chart.axes.CTfromXY(at.x(), at.y());
  ASSERT_FALSE(tc.failed);
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(window.Image().mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&window.Image(), &move);
  const std::string graph = form.Edit("GraphCurrEdit")->text().toStdString();
  EXPECT_EQ(graph, TimeDiffWindowRules::GraphCurrentText(tc.current, false));
  const float read = std::stof(graph);
  EXPECT_EQ(form.Edit("TimeBEdit")->text().toStdString(),
            TimeDiffResultTexts(0, TimeAt(*downstream, read, chart)).timeB);

  // The relay shown last leaves the diagram: its curve and the times go.
  diagram.Events().componentRemoved.Notify(*downstream);
  EXPECT_EQ(form.Rules().Relay(TimeDiffWindowRules::B), nullptr);
  EXPECT_EQ(form.Edit("CurveBEdit")->text(), "");
  EXPECT_EQ(form.Edit("TimeDiffEdit")->text(), "");

  // "Close" hides the window and unchecks the chart window's item.
  form.findChild<QPushButton*>("CloseBut")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(item->isChecked());
}

}  // namespace
}  // namespace netprot
