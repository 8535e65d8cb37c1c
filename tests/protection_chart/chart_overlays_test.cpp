// Damage and starting curves with their names, and the fault marks of a real fault, painted
// by the chart document.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "../overcurrent/relay_network_fixture.h"
#include "calc/iec_faults.h"
#include "canvas_segments.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/ports/parameter_windows.h"
#include "model/relays/ct_data_record.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "model/types/model_type_procedures.h"
#include "model/types/type_extenders.h"
#include "overcurrent/operating_time.h"
#include "overcurrent/relay_group_members.h"
#include "platform/recording_canvas.h"
#include "protection/chart/chart_damage_sources.h"
#include "protection/chart/chart_window_controller.h"
#include "protection/chart/damage_curve_painting.h"
#include "protection/chart/time_current_chart.h"
#include "silent_ports.h"

namespace netprot {
namespace {

using canvas_test::SegmentsIn;

constexpr const char* kBlue = "#0000FF";
constexpr const char* kGreen = "#008000";

class ChartOverlays : public ::testing::Test, public testing::RelayNetwork {
 protected:
  ChartOverlays() {
    axes.HeightAndWidth(560, 336);
    axes.GetScale(3);  // 1 A .. 100 kA, 0.01 .. 1000 s
  }
  // A 2 MVA, 20 kV transformer with Zpu 0.06 (Zbase 200 ohm) and its curve 1 in blue.
  TComp& Transformer() {
    ExtendTransformerModel(Type("TrafoYD_d_img"));  // the damage-curve settings, as the program does
    TComp& t = At("TrafoYD_d_img", "T", 1, 600, 600);
    t.PutPar(TransformatorYDPar::V1, 20000.0f);
    t.PutPar(TransformatorYDPar::X, 12.0f);
    t.PutPar(TransformatorYDPar::R, 0.0f);
    t.PutPar(kTransformatorYDSlots.ratedPower, 2e6f);
    t.PutPar(TransformerExtPar::Curve1InUse, 1.0f);
    t.PutPar(Slot(TransformerExtPar::Curve1InUse) + 1, 0.0f);  // eight-point shape
    t.PutPar(Slot(TransformerExtPar::Curve1InUse) + 2, 0.0f);  // standard curve
    t.PutPar(Slot(TransformerExtPar::Curve1InUse) + 6, 3.0f);  // blue
    t.PutPar(Slot(TransformerExtPar::Curve1InUse) + 7, 2.0f);  // width 2
    return t;
  }
  // A 1 MW, 20 kV motor (pf 0.85) starting at 6 In for 5 s.
  TComp& Motor(std::string name, int x) {
    TComp& m = At("Asmot_d_img", std::move(name), 1, x, 700);
    m.PutPar(AsMachinePar::Vn, 20000.0f);
    m.PutPar(AsMachinePar::Pn, 1e6f);
    m.PutPar(AsMachinePar::Pf, 0.85f);
    m.PutPar(AsMachinePar::Eff, 0.95f);
    m.PutPar(AsMachinePar::IsIn, 6.0f);
    m.PutPar(AsMachinePar::Tstrt, 5.0f);
    return m;
  }
  DamagePaintContext Context(float common, const ParameterWindows* live = nullptr) {
    return {&axes, &canvas, common, 0, live};
  }

  ChartAxes axes;
  RecordingCanvas canvas;
};

TEST_F(ChartOverlays, TransformerCurveWithItsNameStoredAndReused) {
  TComp& t = Transformer();
  TrafoDamageCurve(Context(20000.0f), t);
  const auto blue = SegmentsIn(canvas, kBlue);
  // Six table points (5 segments) and the fault-frequency part (2), all inside 1 A..100 kA.
  EXPECT_EQ(blue.size(), 7u);
  const float ir = 2e6f / (20000.0f * std::sqrt(3.0f));
  EXPECT_EQ(blue.front().y1, ChartAxes::kTop) << "1800 s is clipped at the top";
  EXPECT_EQ(blue[1].x1, axes.unlimXfromI(3.0f * ir));
  EXPECT_EQ(blue[5].x1, axes.unlimXfromI(0.7f / 0.06f * ir));
  // The name position is stored in the transformer at the transformer's voltage.
  const NamePositionSlots at = NamePositionOf(t, 1);
  EXPECT_EQ(at.current, 33);
  EXPECT_GT(t.GetPar(at.current), 0.0f);
  EXPECT_GT(t.GetPar(at.time), 0.0f);

  // Seen from 10 kV the curve moves right by log 2; the name stays with the curve.
  canvas.Clear();
  TrafoDamageCurve(Context(10000.0f), t);
  const auto moved = SegmentsIn(canvas, kBlue);
  ASSERT_FALSE(moved.empty());
  EXPECT_NEAR(moved.front().x1 - blue.front().x1, 30, 1);
}

// A user curve is drawn with every point its editor holds: 50 points, 49 segments.
TEST_F(ChartOverlays, TransformerUserCurveDrawsAllFiftyPoints) {
  TComp& t = Transformer();
  t.PutPar(Slot(TransformerExtPar::Curve1InUse) + 2, 1.0f);  // user points
  std::string points;
  float current = 2.0f, time = 500.0f;  // 2 .. 213 per unit, 500 .. 0.07 s: inside the plot
  for (int j = 0; j < 50; ++j, current *= 1.1f, time /= 1.2f)
    points += std::to_string(current) + " " + std::to_string(time) + " ";
  t.PutStringPar(1, points);
  TrafoDamageCurve(Context(20000.0f), t);
  const auto blue = SegmentsIn(canvas, kBlue);
  ASSERT_EQ(blue.size(), 49u);
  const float ir = 2e6f / (20000.0f * std::sqrt(3.0f));
  EXPECT_NEAR(blue.back().x2, axes.unlimXfromI(current / 1.1f * ir), 1);
}

// A user point far beyond the chart ("1E34 0.1") is drawn toward the plot's right edge; one too
// large for the calculation ends the curve before it. The name stays where the chart maps.
TEST_F(ChartOverlays, TransformerUserPointsFarBeyondTheChart) {
  TComp& t = Transformer();
  t.PutPar(Slot(TransformerExtPar::Curve1InUse) + 2, 1.0f);  // user points
  t.PutStringPar(1, "2 100 1E34 0.1");
  TrafoDamageCurve(Context(20000.0f), t);
  const auto blue = SegmentsIn(canvas, kBlue);
  ASSERT_EQ(blue.size(), 1u);
  EXPECT_EQ(blue[0].x2, ChartAxes::kLeft + axes.w);
  EXPECT_GT(blue[0].y2, blue[0].y1);
  EXPECT_LT(blue[0].y2, axes.YfromT(1.0f));
  const NamePositionSlots at = NamePositionOf(t, 1);
  EXPECT_TRUE(std::isfinite(t.GetPar(at.current)) && t.GetPar(at.current) > 0.0f);

  canvas.Clear();
  t.PutStringPar(1, "2 100 1E37 0.1");
  TrafoDamageCurve(Context(20000.0f), t);
  EXPECT_TRUE(SegmentsIn(canvas, kBlue).empty());
}

// While the parameter window edits the transformer, its curves follow the window's cells:
// an edited colour and rated power show before they are stored.
TEST_F(ChartOverlays, TransformerCurveFollowsTheSettingsBeingEdited) {
  TComp& t = Transformer();
  TrafoDamageCurve(Context(20000.0f), t);
  const auto stored = SegmentsIn(canvas, kBlue);
  ASSERT_EQ(stored.size(), 7u);

  class Editing final : public testing::SilentParameterWindows {
   public:
    explicit Editing(const TComp& edited) : edited_(edited) {}
    float LiveParam(const TComp& c, int i) const override {
      if (&c == &edited_ && i == Slot(TransformerExtPar::Curve1InUse) + 6) return 2.0f;  // lime
      if (&c == &edited_ && i == VAnParIndex(&c)) return 4e6f;
      return StoredParam(c, i);
    }

   private:
    const TComp& edited_;
  } editing(t);
  canvas.Clear();
  TrafoDamageCurve(Context(20000.0f, &editing), t);
  EXPECT_TRUE(SegmentsIn(canvas, kBlue).empty());
  const auto live = SegmentsIn(canvas, "#00FF00");
  ASSERT_EQ(live.size(), 7u) << "4 MVA: the six table points and the fault-frequency part";
  // Twice the rated current: the table moves right by log 2 (30 pixels).
  EXPECT_NEAR(live[1].x1 - stored[1].x1, 30, 1);
  EXPECT_EQ(t.GetPar(Slot(TransformerExtPar::Curve1InUse) + 6), 3.0f) << "nothing stored";
}

TEST_F(ChartOverlays, DraggingATransformerCurveName) {
  TComp& t = Transformer();
  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  chart.options.finalTimeDecade = 3;
  chart.commonVoltage = 20000.0f;
  chart.damage.transformer = ComponentKey(&t);
  chart.Paint(canvas);
  const NamePositionSlots at = NamePositionOf(t, 1);
  const float current = t.GetPar(at.current), time = t.GetPar(at.time);
  ASSERT_GT(current, 0.0f);
  const int x = chart.axes.unlimXfromI(current), y = chart.axes.unlimYfromT(time);
  chart.MouseDown(x + 3, y + 3, false);
  EXPECT_TRUE(chart.MouseUp(x + 33, y + 3).relayout);
  // 30 pixels at 100 per decade: twice the current, the time kept.
  EXPECT_NEAR(t.GetPar(at.current) / current, std::pow(10.0f, 0.3f), 0.03f);
  EXPECT_NEAR(chart.axes.unlimYfromT(t.GetPar(at.time)), y, 1);
}

TEST_F(ChartOverlays, NoCommonVoltageNoDamageCurve) {
  TComp& t = Transformer();
  TrafoDamageCurve(Context(0.0f), t);
  EXPECT_TRUE(canvas.Lines().empty());
  // The document without a relay shown has no common voltage: the axes only.
  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  chart.damage.transformer = ComponentKey(&t);
  chart.Paint(canvas);
  EXPECT_TRUE(SegmentsIn(canvas, kBlue).empty());
  chart.commonVoltage = 20000.0f;
  canvas.Clear();
  chart.Paint(canvas);
  EXPECT_FALSE(SegmentsIn(canvas, kBlue).empty());
  const auto buttons = chart.RemoveButtons();
  EXPECT_FALSE(buttons[0].visible);
  EXPECT_TRUE(buttons[1].visible);
  EXPECT_EQ(buttons[1].hint, "damage curve of T");
}

TEST_F(ChartOverlays, MotorStartingCurveAndLabel) {
  TComp& m = Motor("M1", 700);
  m.PutPar(AsMachinePar::Pf, 1.0f);
  MotorStartCurve(Context(20000.0f), m);
  EXPECT_TRUE(canvas.Lines().empty()) << "pf 1 has no starting curve";
  m.PutPar(AsMachinePar::Pf, 0.85f);
  MotorStartCurve(Context(20000.0f), m);
  EXPECT_EQ(SegmentsIn(canvas, kGreen).size(), 3u);
  EXPECT_NE(canvas.Text().find("\"M1\""), std::string::npos);
}

// The machine whose "Cdisp" is set is the chart's motor (the one set last); clearing the
// parameter or the remove button takes its curve off the chart.
TEST_F(ChartOverlays, TheMarkedMachineIsTheChartsMotor) {
  TComp& m1 = Motor("M1", 700);
  TComp& m2 = Motor("M2", 800);
  EXPECT_TRUE(DamageSourcesOf(diagram).motor.Empty());
  const auto mark = [](TComp& m, float on) {
    m.PutPar(AsMachinePar::Cdisp, on);
    ASMotReProD(m);  // the machine's procedure after a parameter change
  };
  mark(m1, 1.0f);
  EXPECT_EQ(DamageSourcesOf(diagram).motor, ComponentKey(&m1));
  mark(m2, 1.0f);
  EXPECT_EQ(DamageSourcesOf(diagram).motor, ComponentKey(&m2));
  EXPECT_EQ(m1.GetPar(AsMachinePar::Cdisp), 0.0f);

  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  chart.axes.GetScale(3);
  chart.commonVoltage = 20000.0f;
  chart.damage = DamageSourcesOf(diagram);
  EXPECT_EQ(chart.RemoveButtons()[2].hint, "starting curve of M2");
  chart.Paint(canvas);
  EXPECT_EQ(SegmentsIn(canvas, kGreen).size(), 3u);

  mark(m2, 0.0f);
  EXPECT_TRUE(DamageSourcesOf(diagram).motor.Empty()) << "the parameter cleared in the grid";
  mark(m2, 1.0f);
  RemoveMotorStartingCurve(diagram);
  EXPECT_EQ(m2.GetPar(AsMachinePar::Cdisp), 0.0f);
  EXPECT_TRUE(DamageSourcesOf(diagram).motor.Empty());
  chart.damage = DamageSourcesOf(diagram);
  EXPECT_FALSE(chart.RemoveButtons()[2].visible);
  canvas.Clear();
  chart.Paint(canvas);
  EXPECT_TRUE(SegmentsIn(canvas, kGreen).empty());
  RemoveMotorStartingCurve(diagram);  // nothing left to remove
}

TEST_F(ChartOverlays, CableLeftOfTheAxisKeepsNoNamePosition) {
  line->Results().PutVoltlev(20000.0f);
  line->PutPar(LinePar::DamageCurrent, 0.5f);
  line->PutPar(LinePar::DamageTime, 0.1f);
  line->PutPar(LinePar::DamageMinTime, 1.0f);
  line->PutPar(LinePar::DamageMaxTime, 100.0f);
  CableDamageCurve(Context(20000.0f), *line);
  EXPECT_TRUE(canvas.Lines().empty());
  EXPECT_EQ(line->GetPar(LinePar::DamageReset1), 0.0f);
  // A real cable: drawn, named and its name's place kept.
  line->PutPar(LinePar::DamageCurrent, 5000.0f);
  line->PutPar(LinePar::DamageTime, 1.0f);
  line->PutPar(LinePar::DamageColor, 1.0f);
  CableDamageCurve(Context(20000.0f), *line);
  EXPECT_EQ(SegmentsIn(canvas, "#FF0000").size(), 1u);
  EXPECT_GT(line->GetPar(LinePar::DamageReset1), 0.0f);
}

class FaultMarksOfAFault : public ChartOverlays {
 protected:
  void RunFault() {
    const int op = ApplOpCode::ThreePhaseFault;
    Command(op, CommandCodes::ThreePhaseFault);
    ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  }
  TComp& Pgq() {
    TComp& r = SettingRelay("PGQrelay_d_img", "R");
    StandardInverseElement(r, 1);
    r.PutipComp(ct);
    return r;
  }
  TComp& FaultOverTime() {
    ct->Results().PutVoltlev(20000.0f);
    TComp& relay = Pgq();
    diagram.Calculation().applOp = ApplOpCode::LineToEarthFault;
    diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
    diagram.GetMemSingle(3);
    ct->Results().GetMemSingle(3);
    ct->Results().GetMemTriple1(3);
    ct->Results().GetMemPhase(3);
    const float times[3] = {0.02f, 0.1f, 1.0f};
    for (int k = 1; k <= 3; ++k) {
      diagram.PutSingle(k, times[k - 1]);
      ct->Results().PutSingle(k, 3000.0f);
      ct->Results().PutTriple(k, {3000.0f, 100.0f, 100.0f, 1000.0f, 300.0f});
    }
    ct->Results().PutPref(100.0f, 0.0f);
    return relay;
  }
  int Rectangles() const {
    int n = 0;
    for (const std::string& l : canvas.Lines()) n += l.rfind("rectangle", 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(FaultMarksOfAFault, TheRelaysCurrentIsMarkedOnTheBottomEdge) {
  ct->Results().PutVoltlev(20000.0f);
  TComp& relay = Pgq();
  RunFault();
  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  chart.ShowRelay(&relay, false);
  chart.Paint(canvas);
  const FaultMarkEntry& p = chart.marks.Entry(FaultMark::Initial);
  const float current = std::abs(std::complex<float>(ct->Results().GetVar(1), ct->Results().GetVar(2)));
  ASSERT_GT(current, 1000.0f);
  EXPECT_NEAR(p.value, current, current * 1e-3f);
  EXPECT_EQ(p.color, clRed);
  // The spot sits at the current, on the bottom edge of the plot.
  EXPECT_NEAR((p.hit.left + p.hit.right) / 2, chart.axes.XfromI(current), 1);
  EXPECT_EQ((p.hit.top + p.hit.bottom) / 2, ChartAxes::kTop + chart.axes.h);
  const int withSpots = Rectangles();

  // The "D" view of a delta transformer: the connection currents, balanced ones unchanged.
  ct->PutPar(CurrentTransformerPar::Connection, 1.0f);
  chart.options.deltaView = true;
  canvas.Clear();
  chart.Paint(canvas);
  EXPECT_NEAR(chart.marks.Entry(FaultMark::Initial).value, current, current * 2e-3f);
  chart.options.deltaView = false;
  ct->PutPar(CurrentTransformerPar::Connection, 0.0f);
  chart.Paint(canvas);

  // The mouse over the spot reads its legend.
  const TimeCurrentChart::LegendReadOut legend = chart.LegendAt(p.hit.left, p.hit.top - 1);
  EXPECT_TRUE(legend.found);
  EXPECT_EQ(legend.text, " initial current");
  EXPECT_EQ(legend.value, "=" + FormatFixed(p.value, 8, 1) + "A");

  // "Show prefault current etc" unchecked: no spot, the legend keeps its values.
  chart.marks.Clear();
  chart.options.showSpots = false;
  canvas.Clear();
  chart.Paint(canvas);
  EXPECT_EQ(Rectangles(), withSpots - 3) << "P, G and Q";
  EXPECT_EQ(chart.marks.Entry(FaultMark::Initial).value, 0.0f);
  EXPECT_FALSE(chart.LegendAt(p.hit.left, p.hit.top).found) << "no read-out";
}

// A relay with settings windows after a real fault: evaluated again from its transformer's
// kept current, the doubled time multiplier doubles its shown time.
TEST_F(FaultMarksOfAFault, SettingRelayEvaluatedAgainAfterTheFault) {
  ct->Results().PutVoltlev(20000.0f);
  TComp& relay = Pgq();
  RunFault();
  const float before = std::stof(GetCompAcTime1(*ct)[0]);
  ASSERT_GT(before, 0.0f);
  relay.PutPar(PgqElementSlots(1).timeMultiplier, 0.2f);
  RecalcActivationTimeAfterFault(relay);
  EXPECT_NEAR(std::stof(GetCompAcTime1(*ct)[0]), 2.0f * before, 0.011f);
}

// After an earth fault the negative-sequence spot stands at the current its element
// measures: 3 I2, or I2 while the relays use I2.
TEST_F(FaultMarksOfAFault, TheNegativeSequenceSpotStandsAtItsElementsCurrent) {
  ct->Results().PutVoltlev(20000.0f);
  TComp& relay = SettingRelay("PGQrelay_d_img", "R");
  StandardInverseElement(relay, 3, 200.0f, 0.1f);
  relay.PutipComp(ct);
  float spots[2] = {};
  for (const int factor : {1, 0}) {
    SCOPED_TRACE(factor == 1 ? "relays use 3 I2" : "relays use I2");
    diagram.Calculation().negSeqRelayFactor = factor;
    Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
    ASSERT_TRUE(EarthFaultIEC(diagram).solved);
    const RelayFaultCurrents f = FaultCurrentsOf(relay, ChartOptions{}, 0.0f);
    const float current = std::pow(10.0f, f.lg[2]);
    const float measured = ElementCurrentFromResults(ct, ElementCurrentKind::NegativeSequence, GetFeedingCTData(relay));
    ASSERT_GT(measured, 100.0f);
    EXPECT_NEAR(current, measured, 1e-3f * measured);
    spots[factor] = current;
  }
  EXPECT_NEAR(spots[1], 3.0f * spots[0], 1e-3f * spots[1]);
}

// Three stored time points of a line-to-earth fault over time: 3000 A in the largest phase.
TEST_F(FaultMarksOfAFault, CurrentsOverTimeAsLinesOrSpots) {
  TComp& relay = FaultOverTime();
  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  chart.ShowRelay(&relay, false);
  chart.Paint(canvas);
  // Spots: prefault, largest phase, residual and negative sequence.
  EXPECT_EQ(Rectangles(), 1 + 4);
  EXPECT_NEAR(chart.marks.Entry(FaultMark::Prefault).value, 100.0f, 0.1f);
  EXPECT_NEAR(chart.marks.Entry(FaultMark::NegativeSequence).value, 900.0f, 1.0f) << "3 I2";

  chart.options.showCurrents = true;
  canvas.Clear();
  chart.Paint(canvas);
  EXPECT_EQ(Rectangles(), 1 + 1);
  const auto red = SegmentsIn(canvas, "#FF0000");
  // Two segments per series, the first 3 wide: from (3000 A, 0.02 s) up to 1 s.
  const std::string text = canvas.Text();
  EXPECT_NE(text.find("pen #FF0000 w3"), std::string::npos);
  const int x = chart.axes.XfromI(3000.0f);
  bool vertical = false;
  for (const auto& s : red)
    if (s.x1 == x && s.x2 == x && s.y2 == chart.axes.TimeCoord(1.0f)) vertical = true;
  EXPECT_TRUE(vertical);

  // The read-out at the cursor's time, and over the prefault spot.
  const auto boxes = chart.CurrentBoxes(x + 20, chart.axes.YfromT(0.5f));
  EXPECT_EQ(boxes[0].text, " I  = " + FormatFixed(3000.0f, 8, 1));
  EXPECT_EQ(boxes[0].color, clRed);
  EXPECT_EQ(boxes[2].text, " 3I0 = " + FormatFixed(1000.0f, 8, 1));
  const Rect& r = chart.marks.Entry(FaultMark::Prefault).hit;
  EXPECT_EQ(chart.CurrentBoxes(r.left + 1, r.top + 1)[0].text, "prefault current");
  chart.options.combined = true;
  chart.options.plane = EditionPlane::NegativeSequence;
  const auto scaled = chart.CurrentBoxes(x + 20, chart.axes.YfromT(0.5f));
  EXPECT_TRUE(scaled[0].symbolFont);
  EXPECT_EQ(scaled[0].text,
            " I*\xD6"
            "3  = " +
                FormatFixed(3000.0f * 1.73205f, 8, 1));
}

// With "D" down on a delta transformer the trajectory over time and the read-out at the
// cursor show the same relay-side current: an earth fault on phase a (3000 A, 100 A in b and
// c) gives |Ia - Ib| / root 3 = 1761.6 A in the connection.
TEST_F(FaultMarksOfAFault, DeltaViewTrajectoryAgreesWithTheReadOut) {
  TComp& relay = FaultOverTime();
  for (int k = 1; k <= 3; ++k) ct->Results().PutPhase(k, {0.0f, -120.0f, 120.0f, 0.0f, 0.0f});
  ct->PutPar(CurrentTransformerPar::Connection, 1.0f);
  ct->PutPar(CurrentTransformerPar::RelaySettingMode, 1.0f);
  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  chart.ShowRelay(&relay, false);
  chart.options.showCurrents = true;
  chart.options.deltaView = true;
  chart.Paint(canvas);
  const float connection = 1761.6f;
  const auto boxes = chart.CurrentBoxes(chart.axes.XfromI(connection) + 20, chart.axes.YfromT(0.5f));
  ASSERT_EQ(boxes[0].text.substr(0, 6), " I  = ");
  EXPECT_NEAR(std::stof(boxes[0].text.substr(6)), connection, 0.5f);
  const int x = chart.axes.XfromI(connection);
  bool vertical = false;
  for (const auto& seg : SegmentsIn(canvas, "#FF0000"))
    if (std::abs(seg.x1 - x) <= 1 && seg.x1 == seg.x2) vertical = true;
  EXPECT_TRUE(vertical) << "the largest-phase trajectory stands at the connection current";
}

// The cursor lines follow the pointer inside the plot where the read-out follows it: with
// "&Currents" the lines chosen (the time-difference window turns "default" vertical), none
// over the prefault spot, the vertical one alone on a transposed chart; without "&Currents"
// the vertical line while the time-difference window is open. A release forgets the
// vertical line.
TEST_F(FaultMarksOfAFault, CursorLinesFollowThePointerAsChosen) {
  TComp& relay = FaultOverTime();
  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  chart.ShowRelay(&relay, false);
  chart.options.showCurrents = true;
  chart.Paint(canvas);
  const ChartCursorLines& lines = chart.cursorLines;
  const int x = chart.axes.XfromI(3000.0f), y = chart.axes.YfromT(0.5f);
  chart.FollowCursor(x, y, CursorLinesFor(MouseLines::Default, false), false);
  EXPECT_EQ(lines.X(), 0);
  EXPECT_EQ(lines.Y(), y);
  chart.FollowCursor(x, y + 10, CursorLinesFor(MouseLines::Default, true), true);
  EXPECT_EQ(lines.X(), x);
  EXPECT_EQ(lines.Y(), y) << "the horizontal line stays where it was";
  // Left of the plot the vertical line stays; below it neither moves.
  chart.FollowCursor(2, y + 20, CursorLinesFor(MouseLines::Both, false), false);
  EXPECT_EQ(lines.X(), x);
  EXPECT_EQ(lines.Y(), y + 20);
  chart.FollowCursor(x + 30, ChartAxes::kTop + chart.axes.h + 5, CursorLinesFor(MouseLines::Both, false), false);
  EXPECT_EQ(lines.X(), x);
  const Rect& spot = chart.marks.Entry(FaultMark::Prefault).hit;
  chart.FollowCursor(spot.left + 1, spot.top + 1, CursorLinesFor(MouseLines::Both, false), false);
  EXPECT_EQ(lines.X(), x);
  EXPECT_EQ(lines.Y(), y + 20);

  chart.cursorLines.WipeOldLines();
  chart.Transpose();
  chart.FollowCursor(x, y, CursorLinesFor(MouseLines::None, false), false);
  EXPECT_EQ(lines.X(), x);
  EXPECT_EQ(lines.Y(), 0);
  chart.Transpose();

  chart.options.showCurrents = false;
  chart.cursorLines.WipeOldLines();
  chart.FollowCursor(x, y, CursorLinesFor(MouseLines::Both, false), false);
  EXPECT_EQ(lines.X(), 0);
  EXPECT_EQ(lines.Y(), 0);
  chart.FollowCursor(x, y, CursorLinesFor(MouseLines::Both, true), true);
  EXPECT_EQ(lines.X(), x);
  EXPECT_EQ(lines.Y(), 0);
  chart.MouseDown(1, 1, false);
  chart.MouseUp(1, 1);
  EXPECT_EQ(lines.X(), 0);

  // No fault on show: nothing follows.
  diagram.Calculation().applOp = 0;
  chart.FollowCursor(x, y, CursorLinesFor(MouseLines::Both, true), true);
  EXPECT_EQ(lines.X(), 0);
}

// A coordination chart as the user reads it: two coordinated relays, a transformer damage
// curve and the fault marks, all from one Paint.
TEST_F(FaultMarksOfAFault, TwoCoordinatedRelaysADamageCurveAndTheMarks) {
  ct->Results().PutVoltlev(20000.0f);
  TComp& downstream = Pgq();
  TComp& ct2 = At("CurrTrafo_d_img", "CT2", 1, 600, 400);
  ct2.Results().PutVoltlev(20000.0f);
  TComp& upstream = At("PGQrelay_d_img", "U", 1, 0, 0);  // hung on CT2
  const Point hook = RelayHookPoint(upstream);
  upstream.SetCoord(upstream.Left() + ct2.GetNxy(3).x - hook.x, upstream.Top() + ct2.GetNxy(3).y - hook.y);
  StandardInverseElement(upstream, 1, 200.0f, 0.3f);
  const RelayElementSlots s = PgqElementSlots(1);
  upstream.PutPar(s.color, 5.0f);  // fuchsia
  upstream.PutipComp(&ct2);
  for (TComp* r : {&downstream, &upstream})
    for (int e = 2; e <= 3; ++e) r->PutPar(PgqElementSlots(e).showCurve, 0.0f);
  downstream.PutPar(s.color, 1.0f);
  TComp& t = Transformer();
  RunFault();

  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  chart.options.combined = true;
  chart.options.finalTimeDecade = 2;
  chart.damage.transformer = ComponentKey(&t);
  chart.ShowRelay(&upstream, false);
  chart.ShowRelay(&downstream, false);
  chart.Paint(canvas);
  EXPECT_GT(SegmentsIn(canvas, "#FF0000").size(), 10u);
  EXPECT_GT(SegmentsIn(canvas, "#FF00FF").size(), 10u);
  EXPECT_FALSE(SegmentsIn(canvas, kBlue).empty());
  ASSERT_EQ(chart.Identifiers().size(), 2u);
  EXPECT_EQ(chart.RelayOfSlot(chart.Identifiers()[0].slot), &upstream) << "the older relay first";
  // Only the relay being shown (the downstream one) has its marks: its three spots at its
  // fault current on the bottom edge; the upstream relay's transformer saw none.
  EXPECT_EQ(Rectangles(), 1 + 3) << "the plot's frame and the shown relay's three spots";
  const FaultMarkEntry& p = chart.marks.Entry(FaultMark::Initial);
  const float current = std::abs(std::complex<float>(ct->Results().GetVar(1), ct->Results().GetVar(2)));
  ASSERT_GT(current, 1000.0f);
  EXPECT_NEAR(p.value, current, current * 1e-3f);
  EXPECT_EQ((p.hit.top + p.hit.bottom) / 2, ChartAxes::kTop + chart.axes.h);
  const float tDown = ElementOperatingTime(RelayElementParams(downstream, 1), current);
  const float tUp = ElementOperatingTime(RelayElementParams(upstream, 1), current);
  EXPECT_LT(tDown, tUp);
}

}  // namespace
}  // namespace netprot
