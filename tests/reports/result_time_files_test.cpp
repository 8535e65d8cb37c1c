// The result files over time: the currents of the current transformers and the loop
// impedances of the distance relays at every stored time point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../solver/solver_fixture.h"
#include "model/component/component.h"
#include "model/kinds/distance_relays.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "reports/result_time_files.h"

namespace netprot {
namespace {

// Fixture with two stored time points, 0.0 and 0.1 s, and a request with fixed title, date and
// clock. Tests add transformers and relays through the helpers, set the operation and compare the
// lines of the current or impedance file.
class ResultTimeFilesTest : public ::testing::Test {
 protected:
  ResultTimeFilesTest() {
    request.title = "Net, west";
    request.date = "3.2.2026";
    request.clock = "10:04:05";
    // Time points are numbered from 1. The diagram holds the times themselves, while each
    // component holds its values under the same numbers.
    diagram.GetMemSingle(2);
    diagram.PutSingle(1, 0.0f);
    diagram.PutSingle(2, 0.1f);
  }

  // A transformer carrying a balanced 100 A set at both time points.
  TComp& BalancedCT(std::string label) {
    TComp& ct = sketch.At("CurrTrafo_d_img", std::move(label), 1, 100, 100);
    ct.Results().GetMemSingle(2);
    ct.Results().GetMemTriple1(2);
    ct.Results().GetMemPhase(2);
    for (int i = 1; i <= 2; ++i) {
      // With angles 0, -120 and 120 the three currents cancel, which agrees with the zero sum
      // current in the fourth place.
      ct.Results().PutTriple(i, {100.0f, 100.0f, 100.0f, 0.0f, 0.0f});
      ct.Results().PutPhase(i, {0.0f, -120.0f, 120.0f, 0.0f, 0.0f});
    }
    return ct;
  }

  // A relay whose phase voltages are the same at both time points.
  TComp& Relay(std::string label, const std::array<TComplex, 3>& v) {
    TComp& relay = sketch.At("measZ_d_img", std::move(label), 1, 300, 100);
    relay.Results().GetMemSingle(2);
    relay.Results().GetMemTriple1(2);
    relay.Results().GetMemPhase(2);
    for (int i = 1; i <= 2; ++i) {
      // Real parts go into the triple and imaginary parts into the phase record, unlike
      // BalancedCT, which stores magnitudes and degrees.
      relay.Results().PutTriple(i, {v[0].re, v[1].re, v[2].re, 0.0f, 0.0f});
      relay.Results().PutPhase(i, {v[0].im, v[1].im, v[2].im, 0.0f, 0.0f});
    }
    return relay;
  }

  // Has to be declared before diagram: members are initialized in declaration order, and diagram
  // is a reference into sketch.
  testing::DiagramSketch sketch;
  TCompSet& diagram = sketch.diagram;
  ResultFileRequest request;
};

TEST_F(ResultTimeFilesTest, CurrentRowsGainTheSequenceFieldsAfterAnUnsymmetricalFault) {
  BalancedCT("CT1");
  // Two closed locations make the header five lines long, so the label is at index 5, the column
  // heading at 6 and the rows start at 7. The unclosed third location is left out.
  diagram.Calculation().faultLocation = "Fault at B1;Fault at B2;unclosed";
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  const std::vector<std::string> threePhase = CurrentFileLines(diagram, request);
  // The heading is split after each 0xD8 because a hex escape takes in all hex digits that follow,
  // and a, b and c are hex digits.
  const std::vector<std::string> expected = {
      "Net, west",
      "3.2.2026   10:04:05",
      "Three phase fault",
      "Fault at B1",
      "Fault at B2",
      "CT1",
      "  time         Ia      \xD8"
      "a        Ib      \xD8"
      "b        Ic      \xD8"
      "c      Isum    \xD8sum",
      "  0.000       100     0.0       100  -120.0       100   120.0         0     0.0",
      "  0.100       100     0.0       100  -120.0       100   120.0         0     0.0",
  };
  EXPECT_EQ(threePhase, expected);

  for (const int applOp :
       {ApplOpCode::LineToLineFault, ApplOpCode::LineToEarthFault, ApplOpCode::LineToLineToEarthFault}) {
    SCOPED_TRACE(applOp);
    diagram.SetApplOp(applOp);
    const std::vector<std::string> lines = CurrentFileLines(diagram, request);
    ASSERT_EQ(lines.size(), threePhase.size());
    EXPECT_EQ(lines[6], threePhase[6] + "        I1     \xD8I1       3I2     \xD8I2");
    for (std::size_t row = 7; row < lines.size(); ++row) {
      // The 36 characters are two more pairs of current and angle, 18 characters each, for I1 and
      // 3I2.
      EXPECT_EQ(lines[row].size(), threePhase[row].size() + 36);
      // I1 is a third of Ia plus Ib turned by 120 and Ic by 240 degrees: all three then lie at 0
      // degrees, giving 300 / 3 = 100 A.
      EXPECT_EQ(lines[row].substr(threePhase[row].size(), 18), "       100     0.0")
          << "a balanced set is all positive sequence";
    }
  }
  diagram.SetApplOp(0);
  EXPECT_EQ(CurrentFileLines(diagram, request)[2], "No fault calculation");
}

TEST_F(ResultTimeFilesTest, RowsReadWithPointsUnderADecimalComma) {
  BalancedCT("CT1").Results().PutTriple(2, {12.5f, 100.0f, 100.0f, 0.0f, 0.0f});
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  SetDecimalSeparator(',');
  const std::vector<std::string> lines = CurrentFileLines(diagram, request);
  // Put back before the checks, since the separator outlives this test and would change the
  // numbers of later ones.
  SetDecimalSeparator('.');
  EXPECT_EQ(lines[0], "Net, west") << "the title keeps its comma";
  // Without a fault location the header has three lines, so label and heading follow at 3 and 4
  // and the second time point is at 6.
  EXPECT_EQ(lines[6].substr(0, 17), "  0.100      12.5");
  for (std::size_t row = 4; row < lines.size(); ++row) EXPECT_EQ(lines[row].find(','), std::string::npos);
}

TEST_F(ResultTimeFilesTest, OnlyTheSelectedTransformersOfTheirKindsWhenAsked) {
  BalancedCT("CT1");
  BalancedCT("CT2\xA4");
  // Marked like CT2 but of another kind, so it shows that the mark alone does not bring a
  // component into the file.
  sketch.At("Load_d_img", "L\xA4", 1, 500, 500);
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  request.selectedOnly = true;
  std::vector<std::string> lines = CurrentFileLines(diagram, request);
  // Three header lines, then four for each transformer: label, column heading and two time points.
  ASSERT_EQ(lines.size(), 3u + 4u);
  EXPECT_EQ(lines[3], "CT2") << "written without its mark";
  request.selectedOnly = false;
  lines = CurrentFileLines(diagram, request);
  EXPECT_EQ(lines.size(), 3u + 8u) << "both transformers, not the load";
  sketch.byName["CT1"]->ChangeInUseState();
  ASSERT_FALSE(sketch.byName["CT1"]->IsInUse());
  lines = CurrentFileLines(diagram, request);
  ASSERT_EQ(lines.size(), 3u + 8u) << "one out of use keeps its block";
  EXPECT_EQ(lines[3], "CT1");
  // The map is still read with the label given at creation; only the component's own label loses
  // the mark.
  sketch.byName["CT2\xA4"]->PutLabel("CT2");
  request.selectedOnly = true;
  EXPECT_EQ(CurrentFileLines(diagram, request).size(), 3u) << "the header alone";
}

TEST_F(ResultTimeFilesTest, ImpedanceRowsShowEveryLoopOrWhyItHasNone) {
  // Va alone carries voltage: the loops bc and ca have a voltage difference, bc has none.
  const std::array<TComplex, 3> v{TComplex{1000.0f, 0.0f}, TComplex{0.0f, 0.0f}, TComplex{0.0f, 0.0f}};
  TComp& relay = Relay("Z1", v);
  TComp& ct = BalancedCT("CT1");
  for (int i = 1; i <= 2; ++i) {
    // Phase a alone carries current, so the sum current in the fourth place is the same 100 A.
    ct.Results().PutTriple(i, {100.0f, 0.0f, 0.0f, 100.0f, 0.0f});
    ct.Results().PutPhase(i, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  }
  // Links the relay to the transformer its currents are taken from; cleared further down, the
  // relay sees zero currents.
  relay.PutipComp(&ct);
  // With K0 at zero no residual current is added, so earth loop a is simply 1000 V / 100 A = 10
  // Ohm.
  relay.PutPar(DistanceRelayPar::K0, 0.0f);
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  std::vector<std::string> lines = ImpedanceFileLines(diagram, request);
  const std::vector<std::string> head = {
      "Net, west",
      "3.2.2026   10:04:05",
      "Line to earth fault",
      "NOTE: The \"auto-phase-grnd\"-button is in the position \"auto\"",
      "The type 21N equation (Zgr) is used for the line to earth fault,",
      " and the type 21 equation (Zph) for the other faults.",
      "NOTE: both impedances reported here. 21 = Zph and 21N = Zgr.",
      " ",
      "Z1",
      "   time Zph(ab)  phase Zph(bc)  phase Zph(ca)  phase  Zgr(a)  phase  Zgr(b)  phase  Zgr(c)  phase",
  };
  ASSERT_EQ(lines.size(), head.size() + 2);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
  // ab and ca: 1000 V over 100 A; bc: neither voltage nor current. Earth loops: a 10 Ohm,
  // b and c without current.
  EXPECT_EQ(lines[11],
            "  0.100      10    0.0      -      -       10    0.0      10    0.0     1E6    0.0     1E6    0.0");

  relay.PutipComp(nullptr);
  lines = ImpedanceFileLines(diagram, request);
  // ab and ca: a voltage difference without current is an open loop, not a missing one.
  EXPECT_EQ(lines[11],
            "  0.100     1E6    0.0      -      -      1E6    0.0     1E6    0.0     1E6    0.0     1E6    0.0")
      << "no transformer: zero currents";

  request.distanceEquation = "phase";
  lines = ImpedanceFileLines(diagram, request);
  EXPECT_EQ(lines[3], "NOTE: The \"auto-phase-grnd\"-button is in the position \"phase\"");
  EXPECT_EQ(lines[4], "The type 21 equation (Zph) is used in the short circuit calculations");
  // A fixed equation takes one line where "auto" takes two, so this note moves up from index 6 to
  // 5.
  EXPECT_EQ(lines[5], "NOTE: both impedances reported here. 21 = Zph and 21N = Zgr.");
  request.distanceEquation = "grnd";
  lines = ImpedanceFileLines(diagram, request);
  EXPECT_EQ(lines[3], "NOTE: The \"auto-phase-grnd\"-button is in the position \"grnd\"");
  EXPECT_EQ(lines[4], "The type 21N equation (Zgr) is used in the short circuit calculations");
}

}  // namespace
}  // namespace netprot
