/*
 * Checks the report's text rows character by character, from single numbers up to whole rows for
 * currents, voltages, powers, taps and distance relays. The diagram tests draw components, put
 * results into them by hand and then ask a row function for its text, so no fault calculation
 * runs. A ResultView handed over with the diagram chooses units and form, and is often changed
 * between two calls to show the same results differently. Blanks count in the expected strings,
 * since the columns line up by width. Sorting by activation time is a separate step on rows
 * already made.
 */
#include "reports/report_rows.h"
#include "model/component/component_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "model/kinds/connectors.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "model/results/distance_outcome.h"
#include "report_fixture.h"
#include "reports/report_formats.h"

namespace netprot {
namespace {

// Decimals of 0 and 2 give fixed notation, while -1 and 4 both fall back to the general form. That
// form keeps five significant digits in the ten-wide column and four in the narrower ones, so
// 14433.76 reads 14434 or 1.443E4.
TEST(ReportFormats, DecimalsChooseFixedElseGeneral) {
  struct Case {
    float x;
    int decimals;
    const char* f10;
    const char* f8;
    const char* f6;
    const char* f9;
  };
  // The widths are minimums, not limits: 14433.76 with two decimals takes eight characters even in
  // the six-wide column, and nothing is cut off.
  const Case cases[] = {
      {14433.76f, 2, "  14433.76", "14433.76", "14433.76", " 14433.76"},
      {14433.76f, -1, "     14434", " 1.443E4", "1.443E4", "  1.443E4"},
      {14433.76f, 4, "     14434", " 1.443E4", "1.443E4", "  1.443E4"},
      {0.25f, 0, "         0", "       0", "     0", "        0"},
      {1e6f, -1, "       1E6", "     1E6", "   1E6", "      1E6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " decimals " + std::to_string(c.decimals));
    EXPECT_EQ(FormatByDecimals10(c.x, c.decimals), c.f10);
    EXPECT_EQ(FormatByDecimals8(c.x, c.decimals), c.f8);
    EXPECT_EQ(FormatByDecimals6(c.x, c.decimals), c.f6);
    EXPECT_EQ(FormatByDecimals9(c.x, c.decimals), c.f9);
  }
  // The last flag says whether the four counts apply. When it is false they are ignored and -1 is
  // handed on, which the formatters above answer with the general form.
  EXPECT_EQ(DecimalsForTables({2, 3, 0, 1, false}).current, -1) << "automatic";
  const TableDecimals manual = DecimalsForTables({2, 3, 0, 1, true});
  EXPECT_EQ((std::array{manual.current, manual.impedance, manual.voltage, manual.power}), (std::array{2, 3, 0, 1}));
}

TEST(CurrentColumns, SmallCurrentsPrintZeroAndSequencesScale) {
  ResultView view;
  // Phase a is 0.05 A and prints as 0.0 at angle 0. Phases b and c have sqrt(50^2 + 86.6^2) = 100
  // A at -120 and 120 degrees.
  const std::array<TComplex, 3> phases{TComplex{0.05f, 0.0f}, TComplex{-50.0f, -86.6f}, TComplex{-50.0f, 86.6f}};
  EXPECT_EQ(CurrentColumns(view, kPhaseMode, true, 1, false, phases),
            "       0.0     0.0       100.0  -120.0       100.0   120.0");
  EXPECT_EQ(CurrentColumns(view, kPhaseMode, false, 1, true, phases), "") << "skipped";
  // The same phase a as real and imaginary parts. The third argument is now false, so one phase is
  // printed instead of three.
  view.realImag = true;
  EXPECT_EQ(CurrentColumns(view, kPhaseMode, false, 1, false, phases), "     0.0       0.0");

  // 100 A of zero sequence, in kA with the factor 3: 0.300 in both forms of the row.
  view.kiloAmperes = true;
  view.seqTimes3 = 3;
  const std::array<TComplex, 3> zero{TComplex{100.0f, 0.0f}, TComplex{100.0f, 0.0f}, TComplex{100.0f, 0.0f}};
  EXPECT_EQ(CurrentColumns(view, kSequenceMode, false, 3, false, zero), "   0.300     0.000");
  // Asked for all sequences, the row puts the zero sequence last. The two pairs before it are 0
  // because three equal phasors have no positive or negative sequence. Asked for one, as above, it
  // prints the zero sequence.
  EXPECT_EQ(CurrentColumns(view, kSequenceMode, true, 3, false, zero),
            "   0.000     0.000     0.000     0.000     0.300     0.000");
  // The second column is headed "phase" only in the magnitude and angle form, so the real and
  // imaginary form is switched off first.
  view.realImag = false;
  EXPECT_EQ(SequenceCurrentHeader(view, false), "                            3*I0   phase   ");
}

// GoogleTest builds a new fixture for each test, so every test starts from its own diagram and
// names such as "CT" or "B1" can be used again.
class ReportRowsTest : public ::testing::Test, public testing::ReportSketch {};

// A time of 0 means no trip, in whichever of the three places it stands: CT3 gets its 0.20 from
// the second one, and CT2, with none, prints "-" and goes last. CT1 and CT4 tie at 0.80 and stay
// in the order they were drawn.
TEST_F(ReportRowsTest, TransformerRowsSortByTripTimeNonTripsLast) {
  const struct {
    const char* name;
    std::array<float, 3> times;
  } cts[] = {{"CT1", {0.8f, 0.0f, 0.0f}},
             {"CT2", {0.0f, 0.0f, 0.0f}},
             {"CT3", {0.0f, 0.2f, 0.0f}},
             {"CT4", {0.8f, 0.0f, 0.0f}}};
  int x = 0;
  for (const auto& ct : cts) {
    TComp& c = At("CurrTrafo_d_img", ct.name, 1, x += 64, 0);
    // Only the numeric times are set here. The next test adds the texts beside them, which can
    // overrule a time.
    c.Results().Overcurrent().times = ct.times;
    SetPhases(c, 1, {{{100.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}});
  }
  ReportRows rows = CurrentRows({diagram, ResultView{}}, kCurrentTransformer, 1, false, kPhaseTimeMode);
  SortByActivationTime(rows);
  std::vector<std::string> order;
  for (const ReportRow& row : rows) order.push_back(row.label + ":" + row.text);
  EXPECT_EQ(order, (std::vector<std::string>{"CT3:     100.0     0.0    0.20", "CT1:     100.0     0.0    0.80",
                                             "CT4:     100.0     0.0    0.80", "CT2:     100.0     0.0      -"}));
}

// An element against its set direction keeps its time in the evaluation's results; the
// report counts it as not operating: shown "R", sorted with the rows without a trip. Of a
// recloser's pair the element that does operate gives the time.
TEST_F(ReportRowsTest, ElementsAgainstTheirDirectionDoNotOperateInTheReport) {
  // These texts are seven characters wide and right-aligned, like the times such as "   0.90" used
  // with them.
  const std::string none = "   ----";
  const std::string reverse = "      R";
  // By the raw times CTr and CTg, both at 0.28, would lead. CTr has nothing but a reversed element
  // and goes last; CTg skips its reversed 0.28 and takes 0.60. The 0.50 of CTrc stands in none of
  // its times, so it can only come from the text in second.
  const struct {
    const char* name;
    std::array<float, 3> times;
    CTTexts first;
    CTTexts second;
  } cts[] = {{"CTr", {0.28f, 0.0f, 0.0f}, {reverse, none, none}, {}},
             {"CTf", {0.9f, 0.0f, 0.0f}, {"   0.90", none, none}, {}},
             {"CTg", {0.28f, 0.6f, 0.0f}, {reverse, "   0.60", none}, {}},
             {"CTrc", {0.3f, 0.0f, 0.0f}, {reverse, none, none}, {"   0.50", none, none}}};
  int x = 0;
  for (const auto& ct : cts) {
    TComp& c = At("CurrTrafo_d_img", ct.name, 1, x += 64, 0);
    c.Results().Overcurrent().times = ct.times;
    c.Results().Overcurrent().first = ct.first;
    c.Results().Overcurrent().second = ct.second;
    SetPhases(c, 1, {{{100.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}});
  }
  ReportRows rows = CurrentRows({diagram, ResultView{}}, kCurrentTransformer, 1, false, kPhaseTimeMode);
  SortByActivationTime(rows);
  std::vector<std::string> order;
  // The first 18 characters are the current (10) and its angle (8), the same in every row here;
  // what remains is the time column.
  for (const ReportRow& row : rows) order.push_back(row.label + ":" + row.text.substr(18));
  EXPECT_EQ(order, (std::vector<std::string>{"CTrc:    0.50", "CTg:    0.60", "CTf:    0.90", "CTr:      R"}));

  // A sum current transformer's time, likewise.
  TComp& sum = At("sumtrafo_d_img", "S", 1, 400, 0);
  // The time stays 0.28 for both checks below; changing the text alone turns the row's ending from
  // "R" to "0.28".
  sum.Results().Overcurrent().times = {0.28f, 0.0f, 0.0f};
  sum.Results().Overcurrent().first = {reverse, none, none};
  EXPECT_TRUE(SumCTRows({diagram, ResultView{}}, kSumCurrentTransformer, 1, 2)[0].text.ends_with("       R"));
  sum.Results().Overcurrent().first = {"   0.28", none, none};
  EXPECT_TRUE(SumCTRows({diagram, ResultView{}}, kSumCurrentTransformer, 1, 2)[0].text.ends_with("    0.28"));
}

TEST_F(ReportRowsTest, PerUnitVoltagesCarryTheirLimitMarks) {
  TComp& bus = Bus("B1", 0, 64, 0, 20000.0f);
  bus.PutPar(BusPar::PuVmin, 0.95f);
  bus.PutPar(BusPar::PuVmax, 1.05f);
  // 20 kV / sqrt 3 = 11547 V, shown as 11.547 kV and 1.000 per unit. The bus gets phases b and c
  // as the same voltage turned by -120 and 120 degrees.
  const float va = 20000.0f / std::sqrt(3.0f);
  SetPhases(bus, 1, {{{va, 0.0f}, {-0.5f * va, -0.8660254f * va}, {-0.5f * va, 0.8660254f * va}}});
  // A voltmeter keeps its limits the other way round: read by name they mark alike.
  TComp& meter = At("VoltMeter_a_img", "V1", 1, 200, 0);
  meter.PutPar(VoltmeterPar::Vn, 20000.0f);
  meter.PutPar(VoltmeterPar::PuVmin, 0.95f);
  meter.PutPar(VoltmeterPar::PuVmax, 1.05f);
  // Phase a is enough for the meter, because the rows compared with it show the first phase only.
  SetPhases(meter, 1, {{{va, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}});
  ResultView view;
  view.voltMode = VoltageMode::PhaseToNeutral;
  view.kiloVolts = true;
  const std::string within = "    11.547     0.0     1.000     0.950   1.050";
  ReportRows rows = VoltageRows({diagram, view}, 3, false, kPhaseMode, true);
  // An assertion that stops the test, since both rows are indexed right after it.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, within);
  EXPECT_EQ(rows[1].text, within);
  // With the maximum at 0.99 the value 1.000 lies above it. The mark fills blanks that were there
  // already, so the limits stay in their columns.
  bus.PutPar(BusPar::PuVmax, 0.99f);
  EXPECT_EQ(VoltageRows({diagram, view}, 3, false, kPhaseMode, true)[0].text,
            "    11.547     0.0     1.000 !?  0.950   0.990");
  bus.PutPar(BusPar::Vn, 0.0f);  // a nominal voltage of 1 V
  // 11547 V / (1 V / sqrt 3) = 20000 per unit, far over the limit and so marked. With 0 decimals
  // 11.547 kV rounds to 12. The 34 characters end right after the mark, leaving the limits out of
  // the comparison.
  EXPECT_EQ(VoltageRows({diagram, view}, 0, false, kPhaseMode, true)[0].text.substr(0, 34),
            "        12     0.0    20000.000 !?");
  // Differences of the phase voltages: a minus b is sqrt 3 * 11.547 = 20.0 kV, 30 degrees ahead of
  // a, and the other two follow at -90 and 150 degrees. No per-unit column is asked for, so the
  // zero nominal voltage set above plays no part.
  view.voltMode = VoltageMode::PhaseToPhase;
  EXPECT_EQ(VoltageRows({diagram, view}, 1, true, kPhaseMode, false)[0].text,
            "      20.0    30.0        20.0   -90.0        20.0   150.0");
}

// The angle of a sequence current below 0.1 A reads 0; a sequence voltage keeps its angle
// however small it is (a zero-sequence voltage of 0.05 V at 60 degrees).
TEST_F(ReportRowsTest, SmallSequenceVoltagesKeepTheirAngle) {
  TComp& bus = Bus("B1", 0, 64, 0, 20000.0f);
  const float re = 0.025f, im = 0.0433013f;
  // Three equal phasors are pure zero sequence, so the one value printed is the phasor itself:
  // sqrt(0.025^2 + 0.0433^2) = 0.05 at 60 degrees.
  SetPhases(bus, 1, {{{re, im}, {re, im}, {re, im}}});
  ResultView view;
  view.voltMode = VoltageMode::PhaseToNeutral;
  EXPECT_EQ(VoltageRows({diagram, view}, 2, false, kSequenceMode, false)[0].text, "      0.05    60.0");
  const std::array<TComplex, 3> currents{TComplex{re, im}, TComplex{re, im}, TComplex{re, im}};
  // The same numbers as currents lose only their angle; the magnitude of 0.05 is still printed.
  EXPECT_EQ(CurrentColumns(view, kSequenceMode, false, 2, false, currents), "      0.05     0.0");
}

TEST_F(ReportRowsTest, LinesTapsAndPowers) {
  TComp& line = At("Trline_r_img", "L1", 1, 0, 0);
  for (int p = 0; p < 3; ++p) {
    // Pair 1 serves as the voltage and pair 5 as the current: 3 * 1000 V * 600 A = 1.8 MW, printed
    // as 1800.0 with power unit 1 (kW). The two are in phase, so the second figure is 0.0.
    SetPhase(line, 1, p, 1000.0f, 0.0f);
    SetPhase(line, 5, p, 600.0f, 0.0f);
  }
  ResultView view;
  view.powerUnit = 1;
  const std::array<std::string_view, 1> lines{kTransmissionLine};
  EXPECT_EQ(LinePowerRows({diagram, view}, lines, 1, 1)[0].text, "  1800.0         0.0           600.0");
  // Once the line has a result image, its tag is added at the end of the row with an "A" before
  // it; the row above, made without one, stops after the figures.
  line.CreateResultImage().tag = 523;
  EXPECT_EQ(LinePowerRows({diagram, view}, lines, 1, 1)[0].text, "  1800.0         0.0           600.0      A523");

  TComp& trafo = At("trafoyy_d_img", "T1", 1, 200, 0);
  // A tap of -0.05 gives the ratio 1 / (1 - 0.05) = 1.053 and is also shown as -5.00%.
  trafo.Results().PutZpar(1, {-0.05f, 0.0f, 0.0f});
  EXPECT_EQ(TapRows({diagram, view})[0].text, "     1.053        -5.00%");

  // 2 MW with automatic decimals in MW: a load tests the watts, a current transformer the
  // scaled value.
  TComp& load = At("Load_d_img", "LD", 1, 300, 0);
  load.Results().PutVar(LoadVar::Ptot, "test", 2e6f);
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 400, 0);
  ct.Results().PutVar(CurrentTransformerVar::P, "test", 2e6f);
  view.powerUnit = 2;
  EXPECT_EQ(SourcePowerRows({diagram, view}, -1)[0].text, "         2         0.0");
  EXPECT_EQ(CTPowerRows({diagram, view}, -1)[0].text, "       2.0         0.0");
  // A decimals count that is given replaces the automatic choice, so the same 2 MW now prints as
  // 2.00.
  EXPECT_EQ(SourcePowerRows({diagram, view}, 2)[0].text, "      2.00        0.00");
}

// The zone text follows the last angle after two blanks; a row of one loop keeps two more
// blanks before it. An undefined loop hides the zone.
TEST_F(ReportRowsTest, DistanceRowsPlaceTheZoneAfterTheLastLoop) {
  TComp& relay = At("measZ_d_img", "Z1", 1, 0, 0);
  DistanceOutcome outcome;
  // The loops print as magnitude and angle: 3 + j4 is 5.000 at 53.1 degrees, j2 is 2.000 at 90 and
  // 1 is 1.000 at 0.
  outcome.ground.loops = {TComplex{3.0f, 4.0f}, TComplex{0.0f, 2.0f}, TComplex{1.0f, 0.0f}};
  // A hex escape runs on for as long as hex digits follow, and the "Z" ends it here. A digit or a
  // letter from A to F in that place would be read as part of the character.
  outcome.ground.zoneText = "1\xB0Z 0.0s";
  outcome.ground.direction = 1;
  outcome.ground.loopCurrent = 50.0f;
  relay.Results().PutDistance(outcome);
  const RowSource source{diagram, ResultView{}};
  const struct {
    bool zone;
    bool all;
    const char* row;
  } cases[] = {
      {true, true, "F     5.000    53.1      2.000    90.0      1.000     0.0  1\xB0Z 0.0s"},
      {false, true, "F     5.000    53.1      2.000    90.0      1.000     0.0  "},
      {true, false, "F     5.000    53.1    1\xB0Z 0.0s"},
      {false, false, "F     5.000    53.1    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("zone ") + (c.zone ? "on" : "off") + (c.all ? ", all" : ", one"));
    const ReportRows rows = DistanceImpedanceRows(source, 1, c.zone, 3, c.all);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, c.row);
  }
  // The undefined loop prints --?-- in both of its columns, and the zone stays hidden although it
  // is asked for. The direction is still 1, yet with the loop current at 0 the row starts with "-"
  // instead of "F".
  outcome.ground.loops[1] = kUndefinedImpedance;
  outcome.ground.loopCurrent = 0.0f;
  relay.Results().PutDistance(outcome);
  EXPECT_EQ(DistanceImpedanceRows(source, 1, true, 3, true)[0].text,
            "-     5.000    53.1       --?--   --?--      1.000     0.0  ");
}

TEST(KeepSmallestPositive, NoneYetTakesAnyPositive) {
  // The negative start value stands for none yet. -2 and 0 are passed over, 0.7 is taken, 0.9 is
  // larger and ignored, and 0.3 replaces 0.7. A plain minimum would have ended at -2.
  float best = -1.0f;
  for (float x : {-2.0f, 0.0f, 0.7f, 0.9f, 0.3f}) KeepSmallestPositive(best, x);
  EXPECT_EQ(best, 0.3f);
}

}  // namespace
}  // namespace netprot
