#include "protection/chart/time_current_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../overcurrent/relay_network_fixture.h"
#include "canvas_segments.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/text/number_text.h"
#include "overcurrent/operating_time.h"
#include "platform/recording_canvas.h"
#include "protection/chart/chart_export_extras.h"

namespace netprot {
namespace {

using canvas_test::Segment;
using canvas_test::SegmentsIn;

constexpr const char* kRed = "#FF0000";

class ChartOfRelays : public ::testing::Test, public testing::RelayNetwork {
 protected:
  ChartOfRelays() {
    ct->Results().PutVoltlev(20000.0f);
    chart.Resize(560, 336);  // 1 A .. 100 kA, 0.01 .. 10 s, 100 px per decade
  }

  // A PGQ relay whose three elements are IEC standard inverse, Is 100 A, B 0.1, with a
  // step of 2000 A, 0.05 s; element e in colour e (red, lime, blue).
  TComp& Pgq(const char* name, TComp* transformer) {
    TComp& r = SettingRelay("PGQrelay_d_img", name);
    for (int e = 1; e <= 3; ++e) {
      StandardInverseElement(r, e);
      const RelayElementSlots s = PgqElementSlots(e);
      r.PutPar(s.factor, 0.0f);
      r.PutPar(s.minTime, 0.0f);
      r.PutPar(s.pickup[0], 2000.0f);
      r.PutPar(s.delay[0], 0.05f);
      r.PutPar(s.color, static_cast<float>(e));
      r.PutPar(s.lineThickness, 1.0f);
    }
    r.PutipComp(transformer);
    return r;
  }
  TComp& OtherCt(const char* name, int x) {
    TComp& c = At("CurrTrafo_d_img", name, 1, x, 400);
    c.Results().PutVoltlev(20000.0f);
    return c;
  }
  void Paint() {
    canvas.Clear();
    chart.Paint(canvas);
  }
  // The steps of a colour: its horizontal segments.
  std::vector<Segment> Horizontal(const char* color) const {
    std::vector<Segment> out;
    for (const Segment& s : SegmentsIn(canvas, color))
      if (s.y1 == s.y2) out.push_back(s);
    return out;
  }

  // Every sloping segment of the colour starts within one pixel of the element's operating
  // time: its row lies between the rows of the columns either side.
  void ExpectOnOperatingTime(const char* color, const ElementSettings& settings, float primaryPerSetting,
                             int segments = 10) {
    const ChartAxes& axes = chart.axes;
    int checked = 0;
    for (const Segment& seg : SegmentsIn(canvas, color)) {
      if (seg.x1 == seg.x2 || seg.y1 == seg.y2) continue;
      SCOPED_TRACE(::testing::Message() << seg.x1 << "," << seg.y1);
      int low = 100000, high = -100000;
      for (int dx = -1; dx <= 1; dx += 2) {
        const auto tc = axes.CTfromXY(seg.x1 + dx, seg.y1);
        ASSERT_FALSE(tc.failed);
        const float t = ElementOperatingTime(settings, tc.current / primaryPerSetting, {true, false});
        const int row = t > 0.0f ? axes.YfromT(t) : ChartAxes::kTop;
        low = std::min(low, row);
        high = std::max(high, row);
      }
      EXPECT_GE(seg.y1, low - 1);
      EXPECT_LE(seg.y1, high + 1);
      ++checked;
    }
    EXPECT_GE(checked, segments);
  }

  TimeCurrentChart chart{diagram};
  RecordingCanvas canvas;
};

TEST_F(ChartOfRelays, SettingsInSecondaryAmperesAreDrawnInPrimaryOnTheOperatingTime) {
  ct->PutPar(CurrentTransformerPar::PrimaryCurrent, 400.0f);
  ct->PutPar(CurrentTransformerPar::SecondaryCurrent, 5.0f);
  ct->PutPar(CurrentTransformerPar::Ratio, 80.0f);
  ct->PutPar(CurrentTransformerPar::RelaySettingMode, 1.0f);
  TComp& relay = Pgq("R", ct);
  const RelayElementSlots s1 = PgqElementSlots(1);
  relay.PutPar(s1.setCurrent, 1.25f);  // 100 A primary
  relay.PutPar(s1.pickup[0], 25.0f);   // 2000 A primary
  ASSERT_TRUE(chart.ShowRelay(&relay, false));
  Paint();

  const ChartAxes& axes = chart.axes;
  const std::vector<Segment> red = SegmentsIn(canvas, kRed);
  ASSERT_GT(red.size(), 10u);
  // The step from the right edge to x(2000 A) at y(0.05 s).
  const auto step = Horizontal(kRed);
  ASSERT_FALSE(step.empty());
  EXPECT_EQ(step[0].y1, axes.YfromT(0.05f));
  EXPECT_EQ(std::min(step[0].x1, step[0].x2), axes.XfromI(2000.0f));
  // The curve on the relay's own operating time at the secondary current.
  ExpectOnOperatingTime(kRed, RelayElementParams(relay, 1), 80.0f);
  // The three elements each in their colour, the transformer's label beside the plot.
  EXPECT_FALSE(SegmentsIn(canvas, "#00FF00").empty());
  EXPECT_FALSE(SegmentsIn(canvas, "#0000FF").empty());
  EXPECT_NE(canvas.Text().find(" \"CT\""), std::string::npos);
  // Anchors of the identifiers for all three.
  const RelayAnchors* anchors = chart.AnchorsOf(&relay);
  ASSERT_NE(anchors, nullptr);
  for (int e = 0; e < 3; ++e) EXPECT_GE(anchors->anchor[static_cast<std::size_t>(e)].x, ChartAxes::kLeft);
}

// What the chart names in its curves and relay lists: the relay shown last and the relays
// and current transformers of its slots, nothing else.
TEST_F(ChartOfRelays, ShowsItsRelaysAndTheirTransformers) {
  TComp& ct2 = OtherCt("CT2", 600);
  TComp& first = Pgq("R1", ct);
  TComp& second = Pgq("R2", &ct2);
  TComp& idle = Pgq("R3", ct);
  ASSERT_TRUE(chart.ShowRelay(&first, false));
  ASSERT_TRUE(chart.ShowRelay(&second, true));
  for (const TComp* shown : std::initializer_list<const TComp*>{&first, &second, ct, &ct2})
    EXPECT_TRUE(chart.Shows(*shown)) << shown->GetLabel().Caption();
  EXPECT_FALSE(chart.Shows(idle));
}

TEST_F(ChartOfRelays, ElectromechanicalRelayOnItsTable) {
  TComp& relay = SettingRelay("EMrelay_d_img", "EM");
  StandardInverseElement(relay, 1, 100.0f, 5.0f);
  relay.PutPar(PgqElementSlots(1).color, 1.0f);
  relay.PutipComp(ct);
  ASSERT_TRUE(chart.ShowRelay(&relay, false));
  Paint();
  ExpectOnOperatingTime(kRed, RelayElementParams(relay, 1), 1.0f);
}

TEST_F(ChartOfRelays, UserDefinedRelayFollowsItsTablesInTwoPhaseCurves) {
  TComp& relay = SettingRelay("UDrelay_d_img", "UD");
  const float table[] = {1.5f, 20.0f, 3.0f, 4.0f, 10.0f, 0.5f, 30.0f, 0.2f};
  for (int e = 1; e <= 2; ++e) {
    const RelayElementSlots s = RecloserElementSlots(e);
    relay.PutPar(s.setCurrent, e == 1 ? 100.0f : 300.0f);
    relay.PutPar(s.timeMultiplier, 1.0f);
    relay.PutPar(s.showCurve, 1.0f);
    relay.PutPar(s.color, e == 1 ? 1.0f : 3.0f);
    for (int i = 0; i < 8; ++i) relay.PutPar(UserCurveTableSlot(e) + i, table[i]);
    relay.PutPar(UserCurveMarkedPointSlot(e), 4.0f);
  }
  for (int e = 3; e <= 6; ++e) relay.PutPar(RecloserElementSlots(e).showCurve, 0.0f);
  relay.PutipComp(ct);
  chart.options.finalTimeDecade = 2;
  ASSERT_TRUE(chart.ShowRelay(&relay, false));
  Paint();
  // The marked point (30 Is) down to the first point: three segments each.
  ExpectOnOperatingTime(kRed, RelayElementParams(relay, 1), 1.0f, 3);
  ExpectOnOperatingTime("#0000FF", RelayElementParams(relay, 2), 1.0f, 3);
  const auto& ids = chart.Identifiers();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].element, 1);
  EXPECT_EQ(ids[1].element, 2);
  EXPECT_EQ(ids[1].list, CurveList::Phase);
}

TEST_F(ChartOfRelays, PlainRelaysOfOneSecondaryDrawOneCharacteristic) {
  TComp& inverse = PlainRelay("Relay_inv_a_img", "I", 100.0, 0.1);
  TComp& definite = PlainRelay("Relay_a_img", "D", 2000.0, 0.05, &inverse);
  NumberNodes();
  inverse.PutipComp(ct);
  const RelayGroupMembers m = FindRelaysOfGroup(definite);
  EXPECT_EQ(m.count, 2);
  EXPECT_EQ(m.transformer, ct);
  ASSERT_TRUE(chart.ShowRelay(&inverse, false));
  Paint();
  // The transformer's chart colour (the first of the ten), solid width 1.
  const auto blue = SegmentsIn(canvas, "#0000FF");
  ASSERT_GT(blue.size(), 10u);
  const auto step = Horizontal("#0000FF");
  ASSERT_FALSE(step.empty());
  EXPECT_EQ(step[0].y1, chart.axes.YfromT(0.05f));
  EXPECT_EQ(std::min(step[0].x1, step[0].x2), chart.axes.XfromI(2000.0f));
  EXPECT_EQ(chart.Identifiers().size(), 1u);
  EXPECT_NE(canvas.Text().find("B #0000FF"), std::string::npos) << "the identifier in the curve's colour";
  EXPECT_EQ(chart.RelayListLines(false, false, false)[0], (std::vector<std::string>{"}])4", "1. (I) "}));
}

TEST_F(ChartOfRelays, GridInTheColourKeptByTheTransformer) {
  TComp& relay = Pgq("R", ct);
  chart.ShowRelay(&relay, false);
  Paint();
  EXPECT_NE(canvas.Text().find("pen #C0C0C0"), std::string::npos) << "silver by default";
  ct->PutAdpar(static_cast<int>(Color::Rgb(0, 128, 255).value));
  Paint();
  EXPECT_EQ(canvas.Text().find("pen #C0C0C0"), std::string::npos);
  EXPECT_NE(canvas.Text().find("pen #0080FF"), std::string::npos);
}

// A picked colour draws the grid at once, black too, and is kept by the shown relay's
// transformer for later paints; black is kept as 0, which reads silver.
TEST_F(ChartOfRelays, APickedGridColourDrawsTheGridAndIsKeptByTheTransformer) {
  TComp& relay = Pgq("R", ct);
  ASSERT_TRUE(chart.ShowRelay(&relay, false));
  const auto gridLines = [&](const char* color) {
    const ChartAxes& a = chart.axes;
    int lines = 0;
    for (const Segment& s : SegmentsIn(canvas, color)) {
      const bool vertical = s.x1 == s.x2 && s.y1 == ChartAxes::kTop + a.h && s.y2 == ChartAxes::kTop;
      const bool horizontal = s.y1 == s.y2 && s.x1 == ChartAxes::kLeft && s.x2 == ChartAxes::kLeft + a.w;
      lines += vertical || horizontal ? 1 : 0;
    }
    return lines;
  };
  constexpr int kGridLines = 9 * 5 + 9 * 3;  // five current decades, three time decades
  struct Case {
    Color picked;
    const char* drawn;
    int kept;
    const char* later;
  };
  for (const Case& c :
       {Case{Color::Rgb(0, 128, 255), "#0080FF", 0xFF8000, "#0080FF"}, Case{clBlack, "#000000", 0, "#C0C0C0"}}) {
    SCOPED_TRACE(c.drawn);
    chart.chosenGridColor = c.picked;
    Paint();
    EXPECT_EQ(gridLines(c.drawn), kGridLines);
    EXPECT_EQ(ct->GetAdpar(), c.kept);
    EXPECT_FALSE(chart.chosenGridColor.has_value());
    Paint();
    EXPECT_EQ(gridLines(c.later), kGridLines);
  }
}

TEST_F(ChartOfRelays, WithoutTransformerNothingIsDrawn) {
  TComp& relay = Pgq("R", nullptr);
  EXPECT_FALSE(chart.ShowRelay(&relay, false));
  RelayDrawOptions o;
  ChartOptions options;
  o.options = &options;
  EXPECT_FALSE(DrawCombinedChar(chart.axes, canvas, relay, o).drawn);
  Paint();
  EXPECT_TRUE(SegmentsIn(canvas, kRed).empty());
  EXPECT_NE(canvas.Text().find("time (s)"), std::string::npos) << "the axes still";
}

TEST_F(ChartOfRelays, CurrentsReferredToTheCommonVoltage) {
  TComp& relay = Pgq("R", ct);
  ChartOptions options;
  RelayDrawOptions o;
  o.options = &options;
  chart.axes.GetScale(1);
  struct Case {
    const char* name;
    float common;
    bool transform;
    float stepCurrent;
  };
  for (const Case& c :
       {Case{"20 kV seen from 10 kV", 10000.0f, true, 4000.0f}, Case{"option unchecked", 10000.0f, false, 2000.0f},
        Case{"no common voltage yet", 0.0f, true, 2000.0f}}) {
    SCOPED_TRACE(c.name);
    options.transformCurrent = c.transform;
    o.commonVoltage = c.common;
    canvas.Clear();
    ASSERT_TRUE(DrawCombinedChar(chart.axes, canvas, relay, o).drawn);
    const auto step = Horizontal(kRed);
    ASSERT_FALSE(step.empty());
    EXPECT_EQ(std::min(step[0].x1, step[0].x2), chart.axes.XfromI(c.stepCurrent));
  }
}

TEST_F(ChartOfRelays, ModesAndCurveBoxes) {
  TComp& relay = Pgq("R", ct);
  chart.ShowRelay(&relay, false);
  relay.PutPar(PgqElementSlots(1).showCurve, 3.0f);  // steps only
  Paint();
  for (const Segment& s : SegmentsIn(canvas, kRed)) EXPECT_TRUE(s.x1 == s.x2 || s.y1 == s.y2);
  relay.PutPar(PgqElementSlots(1).showCurve, 0.0f);
  chart.options.residualBox = false;
  Paint();
  EXPECT_TRUE(SegmentsIn(canvas, kRed).empty());
  EXPECT_TRUE(SegmentsIn(canvas, "#00FF00").empty()) << "residual box unticked";
  EXPECT_FALSE(SegmentsIn(canvas, "#0000FF").empty());
}

TEST_F(ChartOfRelays, TransposedDrawsOnlyTheAxes) {
  TComp& relay = Pgq("R", ct);
  chart.ShowRelay(&relay, false);
  chart.Transpose();
  Paint();
  EXPECT_TRUE(SegmentsIn(canvas, kRed).empty());
  EXPECT_EQ(chart.AnchorsOf(&relay)->anchor[0], (Point{ChartAxes::kLeft, ChartAxes::kTop}));
}

TEST_F(ChartOfRelays, RatioTextAndCommonVoltage) {
  ct->PutPar(CurrentTransformerPar::PrimaryCurrent, 400.0f);
  ct->PutPar(CurrentTransformerPar::SecondaryCurrent, 5.0f);
  ct->PutPar(CurrentTransformerPar::Ratio, 80.0f);
  ct->PutPar(CurrentTransformerPar::Connection, 1.0f);
  ct->PutPar(CurrentTransformerPar::RelaySettingMode, 1.0f);
  TComp& relay = Pgq("R", ct);
  EXPECT_EQ(chart.CommonVoltageText(), "");
  chart.ShowRelay(&relay, false);
  EXPECT_EQ(chart.RatioText(),
            "400:5\xD6"
            "3");
  EXPECT_EQ(chart.CommonVoltageText(), "Common Voltage   20.0 kV");
  ct->PutPar(CurrentTransformerPar::RelaySettingMode, 0.0f);
  EXPECT_EQ(chart.RatioText(), "");
  ct->Results().PutVoltlev(400.0f);
  chart.ShowRelay(&relay, false);
  EXPECT_EQ(chart.CommonVoltageText(), "Common Voltage    0.400 kV");
  // The voltage is one of the program's numbers: a comma only where the program writes one.
  SetDecimalSeparator(',');
  EXPECT_EQ(chart.CommonVoltageText(), "Common Voltage    0,400 kV");
  SetDecimalSeparator('.');
}

TEST(PlaneFactors, RootThreeBetweenThePlanes) {
  const float r3 = std::sqrt(3.0f);
  EXPECT_FLOAT_EQ(PlaneFactorPGQ(1, EditionPlane::NegativeSequence), r3);
  EXPECT_FLOAT_EQ(PlaneFactorPGQ(3, EditionPlane::NegativeSequence), 1.0f);
  EXPECT_FLOAT_EQ(PlaneFactorPGQ(3, EditionPlane::Phase), 1.0f / r3);
  EXPECT_FLOAT_EQ(PlaneFactorPGQ(2, EditionPlane::Phase), 1.0f);
  EXPECT_FLOAT_EQ(PlaneFactorRecloser(4, EditionPlane::NegativeSequence), r3);
  EXPECT_FLOAT_EQ(PlaneFactorRecloser(5, EditionPlane::Phase), 1.0f / r3);
  EXPECT_FLOAT_EQ(PlaneFactorRecloser(5, EditionPlane::None), 1.0f);
}

TEST_F(ChartOfRelays, ThreeRelaysAreNumberedOldestFirstPerList) {
  chart.options.combined = true;
  TComp& a = Pgq("A", ct);
  TComp& b = Pgq("B", &OtherCt("CT2", 600));
  TComp& c = Pgq("C", &OtherCt("CT3", 900));
  for (TComp* r : {&a, &b, &c}) chart.ShowRelay(r, false);
  Paint();
  const auto& ids = chart.Identifiers();
  ASSERT_EQ(ids.size(), 9u);
  const TComp* expected[] = {&a, &b, &c};
  for (std::size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ids[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(chart.RelayOfSlot(ids[i].slot), expected[i % 3]);
    EXPECT_EQ(ids[i].element, static_cast<int>(i / 3) + 1);
  }
  // Every identifier is written on the chart beside its curve.
  for (const char* text : {"\"1\"", "\"5\"", "\"9\""}) EXPECT_NE(canvas.Text().find(text), std::string::npos) << text;
  const auto lists = chart.RelayListLines(true, true, true);
  ASSERT_EQ(lists[0].size(), 12u);
  EXPECT_EQ(lists[0][0], "}])1");
  EXPECT_EQ(lists[0][1].rfind("1 (A) ", 0), 0u);
  EXPECT_EQ(lists[2][0], "}])3");

  // A relay whose transformer is already in the chart moves nothing.
  TComp& again = Pgq("A2", ct);
  chart.ShowRelay(&again, false);
  EXPECT_EQ(chart.RelayOfSlot(0), &c);
  EXPECT_EQ(chart.RelayOfSlot(2), &a);
}

TEST_F(ChartOfRelays, SecondParameterGroupIsShownInTheIdentifier) {
  chart.options.combined = true;
  chart.options.showParamGroup = true;
  TComp& a = Pgq("A", ct);
  TComp& b = Pgq("B", &OtherCt("CT2", 600));
  b.PutPar(PgqRelayPar::ActiveGroup, 2.0f);
  chart.ShowRelay(&a, false);
  chart.ShowRelay(&b, false);
  Paint();
  ASSERT_GE(chart.Identifiers().size(), 2u);
  EXPECT_EQ(chart.Identifiers()[0].text, "1");
  EXPECT_EQ(chart.Identifiers()[1].text, "2-G 2");
  EXPECT_NE(canvas.Text().find("\"2-G 2\""), std::string::npos);
}

TEST_F(ChartOfRelays, RelayListImage) {
  TComp& a = Pgq("A", ct);
  a.PutDescrP(7, {"first", "second", "third"});
  chart.ShowRelay(&a, false);
  Paint();
  const std::vector<RelayListEntry> entries = chart.RelayListEntries(CurveList::Phase);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].title, "1 (A) ");
  RecordingCanvas list;
  const RelayListSize size = PaintRelayList(list, CurveList::Phase, entries);
  EXPECT_EQ(size.height, 56);
  EXPECT_GE(size.width, 100);
  const std::string text = list.Text();
  EXPECT_NE(text.find("text 2,2 \" Phase curves\""), std::string::npos);
  EXPECT_NE(text.find("text 2,12 \"1 (A) \""), std::string::npos);
  EXPECT_NE(text.find("\"third\""), std::string::npos);
  EXPECT_EQ(list.Lines().back(), "rectangle 0,0," + std::to_string(size.width) + ",56") << "framed at its size";
  EXPECT_EQ(RelayListText(entries), (std::vector<std::string>{"}])1", "1 (A) first", "  second", "  third"}));
  EXPECT_EQ(PaintRelayList(list, CurveList::Residual, {}).height, 4);
}

TEST(RelayLists, ColourLinesOfTheExportedMemo) {
  RecordingCanvas canvas;
  const int y = DrawMemoLines(canvas, {"title", "}])3", "blue line", "}])x", "}])"}, clRed, 100, 8, 10);
  EXPECT_EQ(y, 140) << "four printed lines";
  const std::string text = canvas.Text();
  EXPECT_EQ(text.find("\"}])3\""), std::string::npos);
  EXPECT_NE(text.find("\"}])x\""), std::string::npos) << "not a colour code";
  const std::size_t blue = text.find("\"blue line\"");
  ASSERT_NE(blue, std::string::npos);
  EXPECT_NE(text.rfind("#0000FF", blue), std::string::npos);
  EXPECT_NE(text.find("text 8,110 \"title\""), std::string::npos);
}

// The vector picture of the window frames the chart, letters every label but an empty one in
// its own font, and writes the relay lists where their images stand.
TEST(ChartExportExtras, FrameLabelsAndRelayLists) {
  RecordingCanvas canvas;
  ChartExportExtras extras;
  extras.chart = {1, 30, 401, 330};
  Font symbol;
  symbol.name = "Symbol";
  Font floating;
  floating.size = 10;
  floating.style = fsBold;
  floating.color = clRed;
  extras.labels = {{"400:5\xD6" "3", symbol, {60, 14}}, {"", {}, {8, 8}}, {"Feeder F1", floating, {50, 100}}};
  extras.memos = {{{"}])1", "1 (R1) first", "  second"}, clGreen, {410, 24}}};
  PaintChartExportExtras(canvas, extras);
  const std::string text = canvas.Text();
  EXPECT_NE(text.find("pen #000000 w1"), std::string::npos) << text;
  EXPECT_NE(text.find("rectangle 1,30,401,330"), std::string::npos) << text;
  EXPECT_NE(text.find("text 60,14 \"400:5\xD6" "3\""), std::string::npos) << text;
  EXPECT_NE(text.find("font \"Symbol\""), std::string::npos) << text;
  const std::size_t feeder = text.find("text 50,100 \"Feeder F1\"");
  ASSERT_NE(feeder, std::string::npos) << text;
  EXPECT_NE(text.rfind("#FF0000", feeder), std::string::npos) << "in the label's colour";
  EXPECT_NE(text.find("text 412,36 \"1 (R1) first\""), std::string::npos) << text;
  EXPECT_NE(text.find("text 412,48 \"  second\""), std::string::npos) << text;
  EXPECT_EQ(std::count(canvas.Lines().begin(), canvas.Lines().end(), std::string("text 8,8 \"\"")), 0);
}

TEST_F(ChartOfRelays, NoMoreThanSixteenCurves) {
  chart.options.combined = true;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "R" + std::to_string(i);
    chart.ShowRelay(&Pgq(name.c_str(), &OtherCt(("CT" + name).c_str(), 600 + 200 * i)), false);
  }
  int kept = 0;
  for (int i = 0; i < RelaySlots::kSlots; ++i) kept += chart.slots.At(i).Empty() ? 0 : 1;
  EXPECT_EQ(kept, 5) << "3 curves each: a sixth relay would make 18";
  EXPECT_EQ(chart.RelayOfSlot(0)->GetLabel().Caption(), "R5");
}

TEST_F(ChartOfRelays, SingleModeKeepsOnlyTheClickedRelayUnlessShiftIsHeld) {
  TComp& a = Pgq("A", ct);
  TComp& b = Pgq("B", &OtherCt("CT2", 600));
  chart.ShowRelay(&a, false);
  chart.ShowRelay(&b, false);
  EXPECT_TRUE(chart.slots.At(1).Empty());
  chart.ShowRelay(&a, true);
  EXPECT_EQ(chart.RelayOfSlot(0), &a);
  EXPECT_EQ(chart.RelayOfSlot(1), &b);
}

TEST_F(ChartOfRelays, DraggingAnIdentifierAndClickingIt) {
  TComp& a = Pgq("A", ct);
  chart.ShowRelay(&a, false);
  Paint();
  const Point p = chart.IdentifierPosition(0, 1);
  ASSERT_GE(p.x, 0);
  chart.MouseDown(p.x + 12, p.y + 5, false);
  MouseUpResult up = chart.MouseUp(p.x + 42, p.y + 5);
  EXPECT_FALSE(up.offerDeleteCurve);
  EXPECT_EQ(chart.slots.At(0).offsets[0].x, 30);
  Paint();
  EXPECT_EQ(chart.IdentifierPosition(0, 1).x, p.x + 30);

  // The stored offset is at the reference size: a wider plot moves the label further.
  chart.Resize(1080, 336);
  Paint();
  const Point anchor = chart.AnchorsOf(&a)->anchor[0];
  EXPECT_EQ(chart.IdentifierPosition(0, 1).x, anchor.x + ChartRound(30.0f * 1020.0f / 500.0f));
  chart.Resize(560, 336);
  Paint();

  // A one-pixel move is a click: "delete curve" and "full curve" are offered.
  const Point q = chart.IdentifierPosition(0, 1);
  chart.MouseDown(q.x + 12, q.y + 5, false);
  up = chart.MouseUp(q.x + 13, q.y + 4);
  EXPECT_TRUE(up.offerDeleteCurve);
  EXPECT_FALSE(up.fullCurvePressed);
  chart.ToggleFullCurve();
  EXPECT_EQ(chart.fullCurveRelay, ComponentKey(&a));
  EXPECT_EQ(chart.fullCurveElement, 1);
  chart.MouseDown(q.x + 12, q.y + 5, false);
  EXPECT_TRUE(chart.MouseUp(q.x + 12, q.y + 5).fullCurvePressed);
  chart.DeleteGrabbedCurve();
  EXPECT_EQ(chart.RelayOfSlot(0), &a) << "the last relay stays";
  // A press beside every identifier grabs nothing.
  chart.MouseDown(2, 2, false);
  EXPECT_FALSE(chart.MouseUp(3, 3).relayout);
}

// A press on a curve identifier or a marker's name shows the drag image there; it follows
// the pointer while the button is held and goes with the release.
TEST_F(ChartOfRelays, TheDragImageFollowsAGrabbedLabel) {
  TComp& a = Pgq("A", ct);
  chart.ShowRelay(&a, false);
  chart.markers.lines = {"m; I = 1000A; t = 1s; V = 1000V;   ( 1 )"};
  Paint();
  const Point p = chart.IdentifierPosition(0, 1);
  ASSERT_GE(p.x, 0);
  chart.MouseDown(p.x + 12, p.y + 5, false);
  EXPECT_TRUE(chart.Drag().visible);
  EXPECT_EQ(chart.Drag().at, (Point{p.x + 4, p.y}));
  chart.MouseDrag(p.x + 40, p.y + 25);
  EXPECT_EQ(chart.Drag().at, (Point{p.x + 34, p.y + 19}));
  chart.MouseUp(p.x + 40, p.y + 25);
  EXPECT_FALSE(chart.Drag().visible);

  const ChartMarkers::Slot& m = chart.markers.slots[0];
  const Point box{m.symbol.x + m.dx, m.symbol.y + m.dy};
  ASSERT_EQ(chart.markers.LabelAt(box.x + 2, box.y + 2), 0);
  chart.MouseDown(box.x + 2, box.y + 2, false);
  EXPECT_TRUE(chart.Drag().visible);
  EXPECT_EQ(chart.Drag().at, box);
  chart.MouseUp(box.x + 2, box.y + 2);

  // A press on nothing grabs nothing: no image, and a drag does not move it.
  chart.MouseDown(2, 2, false);
  EXPECT_FALSE(chart.Drag().visible);
  const Point before = chart.Drag().at;
  chart.MouseDrag(100, 100);
  EXPECT_EQ(chart.Drag().at, before);
}

TEST_F(ChartOfRelays, AClearedDiagramLeavesNoHandles) {
  chart.options.combined = true;
  TComp& a = Pgq("A", ct);
  chart.ShowRelay(&a, false);
  chart.damage.line = ComponentKey(line);
  Paint();
  chart.ForgetDiagram();
  EXPECT_EQ(chart.ShownRelay(), nullptr);
  EXPECT_EQ(chart.DamageLine(), nullptr);
  EXPECT_TRUE(chart.slots.At(0).Empty());
  EXPECT_EQ(chart.CommonVoltageText(), "");
  Paint();
  EXPECT_TRUE(chart.Identifiers().empty());
}

// The chart finds its components in the diagram at each use: a relay and a damage-curve
// line destroyed without a word to the chart are neither drawn nor read, and the relay
// still in the diagram is drawn alone.
TEST_F(ChartOfRelays, ComponentsGoneFromTheDiagramAreNeitherDrawnNorRead) {
  chart.options.combined = true;
  TComp& b = Pgq("B", &OtherCt("CT2", 600));
  CompHandle a = &Pgq("A", ct);
  chart.ShowRelay(&b, false);
  chart.ShowRelay(a, false);
  chart.damage.line = ComponentKey(line);
  chart.commonVoltage = 20000.0f;
  Paint();
  ASSERT_EQ(chart.SlotRelayLabels(), (std::vector<std::string>{"A", "B"}));
  ASSERT_TRUE(chart.RemoveButtons()[0].visible);

  diagram.ReallyDeleteComp(a);
  CompHandle gone = line;
  diagram.ReallyDeleteComp(gone);
  Paint();
  EXPECT_EQ(chart.ShownRelay(), nullptr);
  EXPECT_EQ(chart.RelayBeingDrawn(), &b);
  EXPECT_EQ(chart.SlotRelayLabels(), std::vector<std::string>{"B"});
  for (CurveList list : {CurveList::Phase, CurveList::Residual, CurveList::NegativeSequence})
    for (const RelayListEntry& entry : chart.RelayListEntries(list))
      EXPECT_NE(entry.title.find("(B)"), std::string::npos);
  EXPECT_FALSE(chart.RemoveButtons()[0].visible);
  EXPECT_EQ(chart.RatioText(), "");
  for (const auto& box : chart.CurrentBoxes(200, 200)) EXPECT_EQ(box.text, "");
}

// Before a fault calculation the chart is reset: the compared relays, their label offsets,
// the full-curve choice, the legend and a transposed view go; the user's scales and the
// relay on show stay, and its next drawing puts it back in slot 0.
TEST_F(ChartOfRelays, InitializeEmptiesTheSlotsAndKeepsTheScales) {
  chart.options.combined = true;
  TComp& a = Pgq("A", ct);
  TComp& b = Pgq("B", &OtherCt("CT2", 600));
  chart.ShowRelay(&a, false);
  chart.ShowRelay(&b, false);
  chart.slots.At(1).offsets[0] = {30, 12};
  chart.fullCurveRelay = ComponentKey(&a);
  chart.fullCurveElement = 1;
  chart.axes.LowerMinimumCurrent();
  chart.axes.RaiseTopTime();
  chart.Transpose();
  Paint();
  chart.Initialize();
  for (int i = 0; i < RelaySlots::kSlots; ++i) EXPECT_TRUE(chart.slots.At(i).Empty()) << i;
  EXPECT_EQ(chart.slots.At(1).offsets[0].x, 0);
  EXPECT_EQ(chart.fullCurveElement, -1);
  EXPECT_TRUE(chart.axes.normalOrientation);
  EXPECT_TRUE(chart.Identifiers().empty());
  EXPECT_EQ(chart.axes.lowerOffset, -1);
  EXPECT_EQ(chart.axes.topOffset, 1);
  EXPECT_EQ(chart.ShownRelay(), &b);
  chart.ShowRelay(chart.ShownRelay(), false);
  EXPECT_EQ(chart.RelayOfSlot(0), &b);
  EXPECT_TRUE(chart.slots.At(1).Empty());
}

// A fault command's click empties the chart until its run ends; a stopped run gives back
// what the click found: the compared relays, their label offsets, the full-curve choice,
// the curve identifiers and the view. Any other end keeps the reset.
TEST_F(ChartOfRelays, AStoppedRunGivesBackWhatItsClickEmptied) {
  chart.options.combined = true;
  TComp& a = Pgq("A", ct);
  TComp& b = Pgq("B", &OtherCt("CT2", 600));
  const auto compare = [&] {
    chart.ShowRelay(&a, false);
    chart.ShowRelay(&b, false);
  };
  compare();
  chart.slots.At(1).offsets[0] = {30, 12};
  chart.fullCurveRelay = ComponentKey(&a);
  chart.fullCurveElement = 1;
  Paint();
  const std::size_t identifiers = chart.Identifiers().size();
  ASSERT_GT(identifiers, 0u);
  chart.Transpose();

  EXPECT_TRUE(chart.InitializeForRun());
  EXPECT_TRUE(chart.slots.At(1).Empty());
  // The redraw at the run's end comes before the stop is known; a second click before the
  // run keeps what the first one found.
  chart.ShowRelay(chart.ShownRelay(), false);
  EXPECT_FALSE(chart.InitializeForRun());
  EXPECT_TRUE(chart.RunEnded(RunEnd::Stopped));
  EXPECT_EQ(chart.SlotRelayLabels(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(chart.slots.At(1).offsets[0].x, 30);
  EXPECT_EQ(chart.slots.At(1).offsets[0].y, 12);
  EXPECT_TRUE(chart.fullCurveRelay.Of(&a));
  EXPECT_EQ(chart.fullCurveElement, 1);
  EXPECT_FALSE(chart.axes.normalOrientation);
  EXPECT_EQ(chart.Identifiers().size(), identifiers);
  EXPECT_FALSE(chart.RunEnded(RunEnd::Stopped)) << "given back once";

  for (const RunEnd end : {RunEnd::Succeeded, RunEnd::Failed}) {
    chart.InitializeForRun();
    EXPECT_FALSE(chart.RunEnded(end));
    EXPECT_TRUE(chart.slots.At(0).Empty());
    EXPECT_FALSE(chart.RunEnded(RunEnd::Stopped)) << "nothing kept after the end";
    compare();
  }

  // A component leaving the chart between the click and the stop does not come back; a
  // cleared diagram leaves nothing to give back.
  chart.InitializeForRun();
  chart.RemoveFromArrays(&a);
  EXPECT_TRUE(chart.RunEnded(RunEnd::Stopped));
  EXPECT_EQ(chart.SlotRelayLabels(), std::vector<std::string>{"B"});
  chart.InitializeForRun();
  chart.ForgetDiagram();
  EXPECT_FALSE(chart.RunEnded(RunEnd::Stopped));
  EXPECT_TRUE(chart.slots.At(0).Empty());
}

TEST_F(ChartOfRelays, ShiftClickOnAnIdentifierRemovesItsRelay) {
  chart.options.combined = true;
  TComp& a = Pgq("A", ct);
  a.PutPar(PgqElementSlots(1).setCurrent, 200.0f);  // its identifier apart from B's
  TComp& b = Pgq("B", &OtherCt("CT2", 600));
  chart.ShowRelay(&a, false);
  chart.ShowRelay(&b, false);
  Paint();
  const Point p = chart.IdentifierPosition(1, 1);  // A's phase curve
  ASSERT_GE(p.x, 0);
  chart.MouseDown(p.x + 12, p.y + 5, true);
  EXPECT_EQ(chart.RelayOfSlot(0), &b);
  EXPECT_TRUE(chart.slots.At(1).Empty());
  // The release lays the window out and draws the chart without A's curves.
  EXPECT_TRUE(chart.MouseUp(p.x + 12, p.y + 5).relayout);
  Paint();
  for (const CurveIdentifier& id : chart.Identifiers()) EXPECT_NE(chart.RelayOfSlot(id.slot), &a);
  EXPECT_EQ(chart.SlotRelayLabels(), std::vector<std::string>{"B"});

  // The relay shown is removed: the next one is shown. The only relay stays, and its
  // release asks for nothing.
  chart.ShowRelay(&a, false);
  Paint();
  ASSERT_EQ(chart.ShownRelay(), &a);
  EXPECT_EQ(chart.SlotRelayLabels(), (std::vector<std::string>{"A", "B"}));
  const Point q = chart.IdentifierPosition(0, 1);
  chart.MouseDown(q.x + 12, q.y + 5, true);
  EXPECT_EQ(chart.ShownRelay(), &b);
  EXPECT_TRUE(chart.MouseUp(q.x + 12, q.y + 5).relayout);
  Paint();
  const Point only = chart.IdentifierPosition(0, 1);
  chart.MouseDown(only.x + 12, only.y + 5, true);
  EXPECT_EQ(chart.RelayOfSlot(0), &b);
  EXPECT_FALSE(chart.MouseUp(only.x + 12, only.y + 5).relayout);
}

TEST_F(ChartOfRelays, ReadOutOfTheCursor) {
  const ChartAxes& axes = chart.axes;
  const int x = axes.XfromI(1000.0f), y = axes.YfromT(1.0f);
  EXPECT_EQ(chart.ReadOut(x, y), " 1.00s   1000.0A");
  const std::string kilo = chart.ReadOut(axes.XfromI(20000.0f), axes.YfromT(0.05f));
  EXPECT_EQ(kilo.substr(0, 7), "0.050s ");
  EXPECT_EQ(kilo.substr(kilo.size() - 2), "kA");
  EXPECT_EQ(kilo.size(), 17u);
  EXPECT_EQ(chart.ReadOut(x, 0), "");
  EXPECT_EQ(chart.ReadOut(2, y), "");
}

}  // namespace
}  // namespace netprot
