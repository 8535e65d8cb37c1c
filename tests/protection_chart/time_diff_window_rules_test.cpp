// The time-difference window's rules: curves chosen by identifier, the current typed or
// read from the chart, the settings window's parts, and curves leaving the chart.

#include <gtest/gtest.h>

#include "../overcurrent/relay_network_fixture.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "platform/recording_canvas.h"
#include "protection/chart/element_characteristic.h"
#include "protection/chart/time_current_chart.h"
#include "protection/chart/time_diff_window_rules.h"

namespace netprot {
namespace {

using Rules = TimeDiffWindowRules;

// A PGQ relay on the feeder's transformer (curves 1, 2, 3 alone in the chart) and a plain
// inverse-time relay on a second transformer at the line's far end.
class TimeDiffWindow : public ::testing::Test, public testing::RelayNetwork {
 protected:
  TimeDiffWindow() {
    ct->Results().PutVoltlev(20000.0f);
    pgq = &SettingRelay("PGQrelay_d_img", "P");
    for (int e = 1; e <= 3; ++e) StandardInverseElement(*pgq, e, 100.0f * static_cast<float>(e));
    ct2 = &FarTransformer();
    plain = &InverseRelayOn(*ct2, "R2", 40.0, 0.1);
    pgq->PutipComp(ct);
    plain->PutipComp(ct2);
    NumberNodes();
    chart.options.combined = true;
    chart.Resize(560, 336);
    Show(*pgq);
  }
  void Show(TComp& relay) {
    ASSERT_TRUE(chart.ShowRelay(&relay, false));
    RecordingCanvas canvas;
    chart.Paint(canvas);  // numbers the curves
  }
  float TimeAt(int element, float amperes) {
    return TimeOfCurve(*pgq, element, amperes, chart.commonVoltage, chart.options.plane).time;
  }

  TComp* pgq = nullptr;
  TComp* ct2 = nullptr;
  TComp* plain = nullptr;
  TimeCurrentChart chart{diagram};
  Rules rules{chart};
};

TEST_F(TimeDiffWindow, TwoCurvesTypedCurrentAndColours) {
  pgq->PutPar(PgqElementSlots(1).color, 5.0f);
  pgq->PutPar(PgqElementSlots(2).color, 0.0f);
  rules.CurrentEditChange("2000");
  rules.CurveEditChange(Rules::A, "1a");
  EXPECT_EQ(rules.Shown().timeText[Rules::A], "") << "one curve: the time boxes stay empty";
  rules.CurveEditChange(Rules::B, "2");
  EXPECT_EQ(rules.Relay(Rules::A), pgq);
  EXPECT_EQ(rules.Element(Rules::B), 2);
  // The settings windows ask which elements are compared (their curves cannot be hidden).
  EXPECT_TRUE(rules.Compares(*pgq, 1));
  EXPECT_TRUE(rules.Compares(*pgq, 2));
  EXPECT_FALSE(rules.Compares(*pgq, 3));
  EXPECT_EQ(rules.Shown().curveColour[Rules::A], ChartColorNumber(5.0f));
  EXPECT_EQ(rules.Shown().curveColour[Rules::B], clRed) << "no colour number: red";
  const float a = TimeAt(1, 2000.0f), b = TimeAt(2, 2000.0f);
  ASSERT_TRUE(Operates(a) && Operates(b));
  const TimeDiffTexts expected = TimeDiffResultTexts(a, b);
  EXPECT_EQ(rules.Shown().timeText[Rules::A], expected.timeA);
  EXPECT_EQ(rules.Shown().timeText[Rules::B], expected.timeB);
  EXPECT_EQ(rules.Shown().differenceText, expected.difference);
  EXPECT_EQ(rules.Shown().hintText[Rules::A], "complete curve");

  // A text naming no curve changes nothing; an invalid current keeps the results.
  rules.CurveEditChange(Rules::A, "a1");
  EXPECT_EQ(rules.Element(Rules::A), 1);
  rules.CurrentEditChange("2x0");
  EXPECT_EQ(rules.Shown().differenceText, expected.difference);
  // Below the setting of B: no trip.
  rules.CurrentEditChange("150");
  EXPECT_EQ(rules.Shown().timeText[Rules::B], "out of range");
  EXPECT_EQ(rules.Shown().differenceText, "***");

  rules.ClearButClick();
  EXPECT_EQ(rules.Relay(Rules::A), nullptr);
  EXPECT_FALSE(rules.Compares(*pgq, 1));
  EXPECT_EQ(rules.Shown().curveText[Rules::B], "");
  EXPECT_EQ(rules.Shown().curveColour[Rules::A], clBlack);
  EXPECT_EQ(rules.Shown().currentText, "");
  EXPECT_EQ(rules.Shown().timeText[Rules::A], "");
}

TEST_F(TimeDiffWindow, GraphCurrentFollowsTheMouseInItsUnit) {
  rules.CurveEditChange(Rules::A, "1");
  rules.CurveEditChange(Rules::B, "3");
  rules.CurrentEditChange("3000");
  EXPECT_FALSE(rules.MouseCurrent(5000.0f)) << "keyboard: the mouse is not read";
  EXPECT_EQ(rules.Shown().graphText, "");
  rules.GraphButClick();
  EXPECT_EQ(rules.Shown().currentText, "") << "graph empties the typed box";
  EXPECT_TRUE(rules.MouseCurrent(5000.0f));
  EXPECT_EQ(rules.Shown().graphText, "  5000.0");
  EXPECT_EQ(rules.Shown().timeText[Rules::A], TimeDiffResultTexts(TimeAt(1, 5000.0f), 0).timeA);
  EXPECT_FALSE(rules.MouseCurrent(5000.0f)) << "the same text: nothing to compute";

  // In kiloamperes the box shows kA and the current is read back in A.
  rules.SetKiloAmperes(true);
  EXPECT_TRUE(rules.MouseCurrent(6000.0f));
  EXPECT_EQ(rules.Shown().graphText, "     6.00");
  EXPECT_EQ(rules.Shown().timeText[Rules::B], TimeDiffResultTexts(0, TimeAt(3, 6000.0f)).timeB);

  rules.KeyButClick();
  EXPECT_EQ(rules.Shown().graphText, "") << "keyboard empties the graph box";
  EXPECT_EQ(rules.Shown().currentText, "") << "and the typed box starts empty";
}

TEST_F(TimeDiffWindow, PartsFromTheOpenSettingsWindow) {
  rules.SetGridParts([this](const TComp& relay, int element) -> std::optional<ElementParts> {
    if (&relay == pgq && element == 2) return ElementParts{false, true};
    return std::nullopt;
  });
  rules.CurrentEditChange("3000");
  rules.CurveEditChange(Rules::A, "1");
  rules.CurveEditChange(Rules::B, "2");
  EXPECT_EQ(rules.Shown().hintText[Rules::A], "complete curve") << "not in the grid: the element's own choice";
  EXPECT_EQ(rules.Shown().hintText[Rules::B], "only def.time");
  const float b =
      TimeOfCurve(*pgq, 2, 3000.0f, chart.commonVoltage, chart.options.plane, ElementParts{false, true}).time;
  EXPECT_EQ(rules.Shown().timeText[Rules::B], TimeDiffResultTexts(0, b).timeB);
}

TEST_F(TimeDiffWindow, RenumberedCurvesKeepTheirRelays) {
  rules.CurrentEditChange("2000");
  rules.CurveEditChange(Rules::A, "1");
  rules.CurveEditChange(Rules::B, "2");
  // The plain relay joins in front: it takes phase number 2 and the residual curve moves on.
  Show(*plain);
  rules.UpdateRelayIndex();
  EXPECT_EQ(rules.Shown().curveText[Rules::A], "1");
  EXPECT_EQ(rules.Shown().curveText[Rules::B], "3");
  EXPECT_EQ(rules.Relay(Rules::B), pgq);
  EXPECT_EQ(rules.Element(Rules::B), 2);

  // Choosing the plain relay's curve: its transformer's colour.
  rules.CurveEditChange(Rules::A, "2");
  EXPECT_EQ(rules.Relay(Rules::A), plain);
  EXPECT_EQ(rules.Shown().curveColour[Rules::A], CtChartColor(chart.CtColorIndexOf(ct2)));
  EXPECT_EQ(rules.Shown().hintText[Rules::A], "complete curve");

  // The PGQ relay leaves the chart: its curve is forgotten, the times emptied.
  chart.RemoveRelayIf(pgq);
  RecordingCanvas canvas;
  chart.Paint(canvas);
  rules.UpdateRelayIndex();
  EXPECT_EQ(rules.Relay(Rules::B), nullptr);
  EXPECT_EQ(rules.Shown().curveText[Rules::B], "");
  EXPECT_EQ(rules.Shown().curveColour[Rules::B], clBlack);
  EXPECT_EQ(rules.Shown().differenceText, "");
}

TEST_F(TimeDiffWindow, ARelayLeavingTheDiagramIsForgotten) {
  Show(*plain);
  rules.CurrentEditChange("2000");
  rules.CurveEditChange(Rules::A, "2");  // the plain relay
  rules.CurveEditChange(Rules::B, "1");
  ASSERT_EQ(rules.Relay(Rules::A), plain);
  rules.RemoveRelay(*ct2);
  EXPECT_EQ(rules.Relay(Rules::A), plain) << "another component: the curves stay";
  rules.RemoveRelay(*plain);
  EXPECT_EQ(rules.Relay(Rules::A), nullptr);
  EXPECT_EQ(rules.Shown().curveText[Rules::A], "");
  EXPECT_EQ(rules.Shown().timeText[Rules::B], "");
  EXPECT_EQ(rules.Relay(Rules::B), pgq);
  rules.ClearCompPointers();
  EXPECT_EQ(rules.Relay(Rules::B), nullptr);
}

}  // namespace
}  // namespace netprot
