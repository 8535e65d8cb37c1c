/*
 * Checks the text of the report sheet line by line against exact strings, blanks included. The
 * fixture tests sketch a few components, set an operation on the diagram and press buttons in the
 * request, then compare what Sheet() or Body() returns; the last one goes through ReportWindow and
 * reads the page it made. Results are either written straight into the diagram and its components
 * or come from a solver run, which has to follow the placing of the components and the command.
 * Many checks address lines by index, so a line added or dropped near the top of a sheet shifts
 * them.
 */
#include "reports/report_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/iec_faults.h"
#include "model/kinds/connectors.h"
#include "report_fixture.h"
#include "reports/report_window.h"

namespace netprot {
namespace {

using Lines = std::vector<std::string>;
namespace Op = ApplOpCode;

// Matches whole lines, so a difference in padding or trailing blanks counts as absent.
bool Holds(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ReportSheet : public ::testing::Test, public testing::ReportSketch {};

TEST_F(ReportSheet, HeaderAloneWithoutAnOperation) {
  // The count is set directly and no component is placed, so the header has to take its 7 from
  // here.
  diagram.putNcomp(7);
  diagram.Settings().resultUnits = {1, 0, 2};  // kV, A, MW
  EXPECT_EQ(Sheet(), (Lines{" ", "      14.12.2026   15:30:00       Units: [A], [kV], [MW], [Ohm], [s]",
                            "      Title: Test net", "      Comments: ", "      No of components: 7"}));
  diagram.SetApplOp(Op::LoadFlow);
  // The indices go voltage, current, power, while the header prints the current first: {0, 1, 1}
  // reads [kA], [V], [kW].
  diagram.Settings().resultUnits = {0, 1, 1};
  const Lines lines = Sheet();
  // An operation adds a sixth line; the assertion ends the test before lines[5] could read past a
  // shorter sheet.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "      14.12.2026   15:30:00       Units: [kA], [V], [kW], [Ohm], [s]");
  EXPECT_EQ(lines[5], "      Load flow calculation");
}

TEST(ReportLines, FilterShowsOnlyMarkedLabelsCutToTwenty) {
  Lines lines;
  // The 0xA4 mark is what the filter looks for and is not written itself: "T1" is padded to 20
  // characters, then the row's own two blanks follow.
  AddReportLine(lines, "T1\xA4", 20, true, "  row");
  AddReportLine(lines, "T1", 20, true, "  row");
  EXPECT_EQ(lines, (Lines{"T1                    row"}));
  AddReportLine(lines, "T1", 20, false, "  row");
  // Only the first 20 characters stay, so the row text starts in the same column as under a short
  // label.
  AddReportLine(lines, "A label of 25 characters", 20, false, "  row");
  EXPECT_EQ(lines[1], "T1                    row");
  EXPECT_EQ(lines[2], "A label of 25 charac  row");
  EXPECT_EQ(StripMarker("\xA4").text, "");
  EXPECT_FALSE(StripMarker("").marked);
  EXPECT_EQ(ReportDateText(4, 3, 2026), "4.3.2026");
}

TEST_F(ReportSheet, OpenBreakersAndFaultLocation) {
  At("Switch_d_img", "S1", 1, 0, 0).SetTypeText("Breaker");  // open; a closed one reads "wire"
  // A switch whose type text is the wire constant is not listed, although it is placed just like
  // S1.
  At("Switch_d_img", "S2", 1, 64, 0).SetTypeText(std::string(kWire));
  diagram.SetApplOp(Op::ThreePhaseFault);
  // A semicolon closes each location: the first two parts become lines of their own, and the
  // unclosed "no close" is dropped.
  diagram.Calculation().faultLocation = "Fault at B1;between B1 and B2;no close";
  request.buttons.fault = true;
  EXPECT_EQ(Body(), (Lines{" ", "OPEN BREAKERS:  S1  ", "OPEN BREAKER-2: ", " ", "      Fault at B1",
                           "      between B1 and B2"}));
}

// Fault at all buses: "Z012" down gives the sequence impedances instead of the fault
// currents; up, the fault impedance and the currents of each fault type whose button is
// down, and with none down only the fault impedance, the method and a line of two blanks.
TEST_F(ReportSheet, AllBusFaultCurrentsOrSequenceImpedances) {
  diagram.SetApplOp(Op::FaultAtAllBuses);
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusIec;
  request.allBusFaultImpedance = "0 + j0";
  // None of these three buttons adds a line for this operation, as the exact comparison below
  // shows.
  request.buttons.amp = request.buttons.volt = request.buttons.notes = true;
  Bus("B1", 0, 64, 0, 20000.0f);
  EXPECT_EQ(Body(), (Lines{"      fault impedance = 0 + j0 Ohm", "      Calculated with the IEC-method", "  "}));

  TComp& bus = (*this)["B1"];
  bus.Results().GetMemMultix1(4);
  // Record 1 supplies the 14434 expected in the bus's current row. The records are allocated on
  // the line before, ahead of the first write.
  bus.Results().PutMultix(1, 63, {14434.0f, 0.0f, 14434.0f, 0.0f, 14434.0f, 0.0f});
  bus.Results().PutMultix(3, 63, {0.5f, 2.5f, 0.5f, 2.5f, 1.5f, 7.5f});
  bus.Results().PutVoltlev(20000.0f);
  // Stays down in both rounds, so the Z012 button alone decides which of the two forms is written.
  request.buttons.shortBut = true;
  for (const bool z012 : {false, true}) {
    SCOPED_TRACE(z012 ? "Z012 down" : "Z012 up");
    request.buttons.z012 = z012;
    const Lines lines = Body();
    EXPECT_EQ(Holds(lines, "      fault impedance = 0 + j0 Ohm"), !z012);
    EXPECT_EQ(Holds(lines, "      The sequence impedances at the buses"), z012);
    EXPECT_EQ(Holds(lines, "Three phase fault"), !z012);
    EXPECT_EQ(Holds(lines, "      The initial short circuit currents  Ik\" at the buses"), !z012);
    EXPECT_EQ(Holds(lines, "B1" + std::string(25, ' ') + "14434"), !z012);
    EXPECT_TRUE(lines.back().starts_with("B1 ")) << "the bus's row ends the sheet";
  }
}

TEST_F(ReportSheet, NotesByOperationAndForm) {
  request.buttons.notes = request.buttons.amp = true;
  // Factor 3 asks for the note about 3*I- and 3*I0, which still has to stay away after a
  // three-phase fault.
  diagram.Calculation().sequenceFactor = 3;
  const std::string note = "NOTE: 3*I- and 3*I0 shown because of the mode of the \"a b c + - 0\"-button";
  diagram.SetApplOp(Op::ThreePhaseFault);
  EXPECT_FALSE(Holds(Body(), note)) << "never after a three-phase fault";
  diagram.SetApplOp(Op::LineToEarthFault);
  Lines lines = Body();
  EXPECT_TRUE(Holds(lines, note));
  EXPECT_TRUE(Holds(lines, "NOTE: abs.value and phase shown, because the \xD8/i button is down"));
  request.buttons.volt = true;
  diagram.Settings().voltageMode = "\xD8 \xD8";
  EXPECT_TRUE(Holds(Body(), "NOTE: phase to phase voltages, see the sqrt(3), \xD8n, \xD8\xD8-button"));
}

TEST_F(ReportSheet, SequenceImpedancesInTheChosenDecimals) {
  request.buttons.impedance = true;
  diagram.SetApplOp(Op::LineToEarthFault);
  // The order is zero, positive, negative sequence, but the sheet prints Z1, Z2, Z0: the first
  // value here is expected at lines[14] and the second at lines[12].
  diagram.Calculation().sequenceImpedances = {TComplex{0.3f, 2.4f}, TComplex{0.08f, 0.8f}, TComplex{0.08f, 0.8f}};
  // The second number sets the impedance decimals, here 2, and the last one switches from
  // automatic to these manual decimals.
  request.decimals = {1, 2, 1, 1, true};
  const Lines lines = Body();
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(lines[10], " Sequence (subtransient) impedances, ohms");
  // The magnitude is rounded, but the angle is expected cut after one decimal: atan(0.8 / 0.08) is
  // 84.29 degrees and reads 84.2.
  EXPECT_EQ(lines[12], "  Z1 =   0.08    0.80i ; |Z1| =   0.80   \xD8 =   84.2\xBA");
  EXPECT_EQ(lines[14], "  Z0 =   0.30    2.40i ; |Z0| =   2.42   \xD8 =   82.8\xBA");
}

// Before any sequence-impedance run since the diagram was cleared, the three lines stay
// blank in either format: the not-calculated mark is no result. A value of its own keeps
// its line.
TEST_F(ReportSheet, SequenceImpedancesNotCalculatedLeaveTheirLinesBlank) {
  request.buttons.impedance = true;
  diagram.SetApplOp(Op::LineToEarthFault);
  diagram.Calculation().sequenceImpedances = {kSequenceImpedanceNotCalculated, kSequenceImpedanceNotCalculated,
                                              TComplex{0.08f, 0.8f}};
  for (const bool manual : {false, true}) {
    SCOPED_TRACE(manual ? "manual decimals" : "automatic");
    request.decimals = {1, 2, 1, 1, manual};
    const Lines lines = Body();
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[12], " ") << "Z1";
    EXPECT_EQ(lines[14], " ") << "Z0";
    // Only the manual format writes Z2 here; with automatic decimals the same value leaves this
    // line blank too.
    EXPECT_EQ(lines[13], manual ? "  Z2 =   0.08    0.80i ; |Z2| =   0.80   \xD8 =   84.2\xBA" : " ");
  }
}

// The 20 kV feeder of 500 MVA after a three-phase fault: I"k3 = 14.434 kA at the marker.
TEST_F(ReportSheet, ThreePhaseFaultCurrentsOfTheFeederNetwork) {
  Bus("B", 0, 128, 0, 20000.0f);
  testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
  At("Short_d_img", "SC", 1, 64, 0);
  Command(Op::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  // Index 1 for the current means kA, so 14434 A reads 14.434 with the three decimals asked for
  // below.
  diagram.Settings().resultUnits = {1, 1, 2};
  request.buttons.shortCurr = true;
  request.decimals = {3, 1, 1, 1, true};
  const Lines lines = Body();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[1], " Initial currents Ik\" of the short circuit(s)");
  EXPECT_EQ(lines[3].substr(20), "      14.434   -84.3") << "after the label column";
  // The angle of -84.3 degrees means R/X = 0.1, so the peak factor is 1.02 + 0.98 * exp(-0.3) =
  // 1.746 and Ip = 1.746 * sqrt(2) * 14.434 = 35.640 kA.
  EXPECT_EQ(lines[5], " Peak current     Ip =   35.640");
  EXPECT_EQ(lines.back(), " - - - - - - - - - - - - - -");
}

// The sum current transformers' title heads their rows: none is written when the
// selection filter lets no row through.
TEST_F(ReportSheet, SumCurrentTransformerTitleOnlyAboveARow) {
  TComp& sum = At("sumtrafo_d_img", "ST", 1, 0, 0);
  diagram.SetApplOp(Op::LineToEarthFault);
  request.buttons.amp = true;
  // Returns the first four characters of the line under the title, or tells a missing title from
  // one without a row. The end check comes first because title[1] would otherwise read past the
  // last line.
  const auto titled = [&] {
    const Lines lines = Body();
    const auto title = std::find(lines.begin(), lines.end(), "Sum current transformers");
    if (title == lines.end()) return std::string("no title");
    return title + 1 == lines.end() ? std::string("title last") : title[1].substr(0, 4);
  };
  EXPECT_EQ(titled(), "ST  ");
  request.buttons.filter = true;
  EXPECT_EQ(titled(), "no title") << "an unmarked sum CT under the filter";
  sum.PutLabel("ST\xA4");
  EXPECT_EQ(titled(), "ST  ");
}

// A sheet the window writes after a fault names the fault's location, which the node
// numbering of that fault left in the diagram, when the "fault" button is down.
TEST_F(ReportSheet, TheWindowsSheetAfterAFaultNamesItsLocation) {
  Bus("B", 0, 128, 0, 20000.0f);
  testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
  At("Short_d_img", "SC", 1, 64, 0);
  Command(Op::LineToEarthFault, CommandCodes::LineToEarthFault);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  ReportWindow window;
  // Sync applies the button rules of the new operation, which can release buttons, so the fault
  // button is pressed after it.
  window.Sync(diagram);
  window.down.fault = true;
  ASSERT_TRUE(window.NewPage(diagram, request));
  const Lines& page = window.book.Page(1).lines;
  ASSERT_GE(page.size(), 7u);
  EXPECT_EQ(page[5], "      Line to earth fault");
  EXPECT_EQ(page[6], "      Fault at bus  B");
}

}  // namespace
}  // namespace netprot
