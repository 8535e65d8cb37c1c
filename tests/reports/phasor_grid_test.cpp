/*
 * Checks a phasor grid through what a user would see: cell texts, slot order, the scale of the
 * outer circle and the recorded drawing. Each test places components in a sketch diagram, feeds
 * magnitude and angle pairs to a phase grid or its sequence partner, then reads cells back or
 * draws on a recording canvas. Cells are addressed by column, then row; a slot takes four rows, a
 * header and three phases, so slot n starts at row 4 * (n - 1). One test leaves the grid aside and
 * checks the bus voltage conversion alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/diagram/diagram.h"
#include "model/text/number_text.h"
#include "platform/recording_canvas.h"
#include "report_fixture.h"
#include "reports/phasor_grid.h"
#include "reports/phasor_values.h"

namespace netprot {
namespace {

using testing::ReportSketch;

PhasorValues Balanced(float magnitude, float angle = 0.0f) {
  return {magnitude, angle, magnitude, angle - 120.0f, magnitude, angle + 120.0f};
}

// The two grids are partners on one diagram. The sequence grid holds a pointer to noMult, so a
// test changes the option by assigning the member, without setting it again.
class PhasorGridTest : public ::testing::Test, public ReportSketch {
 protected:
  PhasorGridTest() {
    phase.SetDiagram(&diagram);
    sequence.SetDiagram(&diagram);
    sequence.SetPartner(&phase);
    phase.SetPartner(&sequence);
    sequence.SetSequenceOption(&noMult);
  }
  // The counter moves each transformer 40 further right, the first to x = 140, so repeated names
  // in one test still give separate components at separate places.
  TComp& CT(std::string name) { return At("CurrTrafo_d_img", std::move(name), 1, 100 + 40 * ++placed, 100); }
  // Draws on a 224-pixel picture and gives the outer circle's value.
  float DrawnScale(TPhasorGrid& grid) {
    // Drawing comes before reading, so the scale returned belongs to the phasors and scaleOffset
    // set just before.
    RecordingCanvas canvas;
    grid.DrawPhasors(canvas, 224, 224);
    return grid.Scale();
  }

  TPhasorGrid phase{"A"};
  TPhasorGrid sequence{"A"};
  bool noMult = true;
  int placed = 0;
};

TEST_F(PhasorGridTest, AutomaticScaleTakesTheSmallestStepNotBelowTheLargestMagnitude) {
  const struct {
    float largest;
    float scale;
  } cases[] = {{10, 10}, {55, 60}, {1000, 1000}, {20, 20}, {1, 1}, {0.55f, 0.6f}, {0, 1}};
  for (const auto& c : cases) {
    // Emptying the grid keeps an earlier, larger magnitude, such as 1000, from deciding the scale
    // of the next case.
    phase.RemoveAllPhasors();
    ASSERT_TRUE(phase.ShowPhasors(&CT("T"), PhasorKind::PhaseCurrents, "", "T", Balanced(c.largest)));
    EXPECT_FLOAT_EQ(DrawnScale(phase), c.scale) << c.largest;
  }
}

TEST_F(PhasorGridTest, KiloAmpereScaleTextHasOneDecimal) {
  // Currents are now shown in kA: 55 A takes the 60 A step, which Scale() gives as 0.06, and one
  // decimal turns both 0.06 and 0.055 into 0.1.
  diagram.Settings().resultUnits[kResultUnitCurrent] = 1;
  phase.ShowPhasors(&CT("T"), PhasorKind::PhaseCurrents, "", "T", Balanced(55));
  RecordingCanvas canvas;
  phase.DrawPhasors(canvas, 224, 224);
  EXPECT_FLOAT_EQ(phase.Scale(), 0.06f);
  EXPECT_NE(canvas.Text().find("0.1 kA"), std::string::npos);
  EXPECT_EQ(phase.Cell(3, 1), "     0.1 kA  <   0.0 \xB0");
  // The scale is written as the table writes its numbers.
  SetDecimalSeparator(',');
  RecordingCanvas comma;
  phase.DrawPhasors(comma, 224, 224);
  EXPECT_NE(comma.Text().find("0,1 kA"), std::string::npos);
  // The separator belongs to neither grid nor diagram, so it is put back for tests that run later
  // in the same process.
  SetDecimalSeparator('.');
}

TEST_F(PhasorGridTest, ScaleButtonsStepThroughTheDecades) {
  phase.ShowPhasors(&CT("T"), PhasorKind::PhaseCurrents, "", "T", Balanced(10));
  // The offset counts steps from the automatic scale: from 10, -1 gives 8 and -2 gives 6; from 80,
  // +1 crosses into the next decade at 100.
  phase.scaleOffset = -1;
  EXPECT_FLOAT_EQ(DrawnScale(phase), 8);
  phase.scaleOffset = -2;
  EXPECT_FLOAT_EQ(DrawnScale(phase), 6);
  phase.RemoveAllPhasors();
  phase.ShowPhasors(&CT("U"), PhasorKind::PhaseCurrents, "", "U", Balanced(80));
  phase.scaleOffset = 1;
  EXPECT_FLOAT_EQ(DrawnScale(phase), 100);
}

TEST_F(PhasorGridTest, DisplayTextKeepsTheDegreeSignAndHidesTheAngleOfATinyPhasor) {
  // The second phase, 0.01 A, rounds to 0.0, so column 3 shows its angle as 0.0 while column 4
  // still holds the real 45 degrees.
  phase.ShowPhasors(&CT("T"), PhasorKind::PhaseCurrents, "", "T", {12.5f, -30.0f, 0.01f, 45.0f, 3, 90});
  EXPECT_EQ(phase.Cell(3, 1), "    12.5 A  < -30.0 \xB0");
  EXPECT_EQ(phase.Cell(3, 2), "     0.0 A  < 0.0 \xB0");
  EXPECT_FLOAT_EQ(ParsePhasorText(phase.Cell(4, 2)).angle, 45.0f);
  EXPECT_EQ(phase.Cell(2, 1), "1A");
  EXPECT_EQ(phase.Cell(1, 0), "(X)");
}

TEST_F(PhasorGridTest, SlotsKeepTheirIdsAsAPermutation) {
  std::vector<TComp*> cts;
  for (int i = 0; i < 4; ++i) {
    cts.push_back(&CT("T" + std::to_string(i)));
    ASSERT_TRUE(phase.ShowPhasors(cts.back(), PhasorKind::PhaseCurrents, "", cts.back()->GetName(), Balanced(1)));
  }
  // A new name does not make a component new: the transformer is already in the grid, so it is
  // refused.
  EXPECT_FALSE(phase.ShowPhasors(cts[0], PhasorKind::PhaseCurrents, "", "again", Balanced(1)));
  std::vector<CompHandle> left;
  phase.componentLeft = [&](CompHandle c) { left.push_back(c); };
  // Later slots move up but keep their IDs: cts[2] is now in slot 2 and still reads 3A. The freed
  // number 2 goes to the next arrival, in slot 4, whose first phase is row 13.
  phase.DeleteCTphasor(4);  // slot 2
  EXPECT_EQ(left, std::vector<CompHandle>{cts[1]});
  EXPECT_EQ(phase.NoOfItems(), 3);
  EXPECT_EQ(phase.GetIp(2), cts[2]);
  EXPECT_EQ(phase.Cell(2, 5), "3A");
  TComp& fresh = CT("new");
  phase.ShowPhasors(&fresh, PhasorKind::PhaseCurrents, "", "new", Balanced(1));
  EXPECT_EQ(phase.Cell(2, 13), "2A");
  // Row 0 is deleted each time because the remaining slots move up into it. Once the grid is
  // empty, numbering starts at 1 again.
  for (int i = 0; i < 4; ++i) phase.DeleteCTphasor(0);
  phase.ShowPhasors(&fresh, PhasorKind::PhaseCurrents, "", "new", Balanced(1));
  EXPECT_EQ(phase.Cell(2, 1), "1A");
}

TEST_F(PhasorGridTest, ATransformerIsPresentOnlyWithAllItsWindings) {
  TComp& t = At("TrafoYD_d_img", "T1", 1, 600, 600);
  EXPECT_TRUE(phase.ShowPhasors(&t, PhasorKind::PhaseCurrents, kPrimaryTag, "T1", Balanced(1)));
  EXPECT_TRUE(phase.ShowPhasors(&t, PhasorKind::PhaseCurrents, kSecondaryTag, "T1", Balanced(2)));
  EXPECT_FALSE(phase.ShowPhasors(&t, PhasorKind::PhaseCurrents, kPrimaryTag, "T1", Balanced(1)));
  // Row 4 is the header of the second slot, the secondary's.
  EXPECT_EQ(phase.isThere(&t).row, 4);
  // Only the delta secondary changes to phase pair IDs; the star primary keeps 1A.
  phase.WindingCurrentID();
  EXPECT_EQ(phase.Cell(2, 1), "1A");
  EXPECT_EQ(phase.Cell(2, 5), "2AB");
  phase.PhaseNeutralID();
  EXPECT_EQ(phase.Cell(2, 5), "2A");
  phase.ForgetComponent(&t);
  EXPECT_EQ(phase.NoOfItems(), 0);
}

TEST_F(PhasorGridTest, SequenceGridTriplesNegativeAndZeroWithTheThreeTimesOption) {
  TComp& ct = CT("T");
  // The set must be unbalanced: a balanced one has no negative or zero sequence, and three times
  // zero would pass without any tripling.
  const PhasorValues unbalanced{10, 0, 4, -100, 2, 150};
  phase.ShowPhasors(&ct, PhasorKind::PhaseCurrents, "", "T", unbalanced);
  sequence.ShowPhasors(&ct, PhasorKind::SequenceCurrents, "", "T", {});
  const PhasorValues single = sequence.CopyToSequence(&ct, "");
  noMult = false;
  // The identifiers are rebuilt after the option changes, which turns the second row's label into
  // 3I2. Even indexes of the values are magnitudes, in the order positive, negative, zero.
  sequence.UpdateSeqIdentifiers();
  const PhasorValues triple = sequence.CopyToSequence(&ct, "");
  EXPECT_FLOAT_EQ(triple[0], single[0]);
  EXPECT_FLOAT_EQ(triple[2], 3 * single[2]);
  EXPECT_FLOAT_EQ(triple[4], 3 * single[4]);
  EXPECT_EQ(sequence.Cell(2, 2), "1-(3I2)");
}

TEST_F(PhasorGridTest, LineVoltagesLeadByThirtyDegreesAndAreRootThreeLarger) {
  TComp& bus = Bus("B", 100, 300, 400, 20e3f);
  // For phase a: 1000 - (-500 - j866) = 1500 + j866, which is 1732 at 30 degrees.
  SetPhases(bus, 1, {{{1000, 0}, {-500, -866.0254f}, {-500, 866.0254f}}});
  const PhasorValues phaseGround = BusVoltagePhasors(&bus, false);
  const PhasorValues phasePhase = BusVoltagePhasors(&bus, true);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(phasePhase[2 * j], std::sqrt(3.0f) * phaseGround[2 * j], 0.1f);
    // The remainder folds the difference into -180 to 180, so angles a full turn apart still
    // compare as equal.
    EXPECT_NEAR(std::remainder(phasePhase[2 * j + 1] - phaseGround[2 * j + 1], 360.0f), 30.0f, 0.01f);
  }
}

TEST_F(PhasorGridTest, DraggedLabelStaysInsideThePicture) {
  phase.ShowPhasors(&CT("T"), PhasorKind::PhaseCurrents, "", "T", Balanced(10));
  RecordingCanvas canvas;
  phase.DrawPhasors(canvas, 224, 224);
  const Point label = phase.LabelPosition(1);
  ASSERT_TRUE(phase.StartIdentifierIf(label.x + 1, label.y + 1).hit);
  // The drag aims far beyond the top right corner; the label stops at y = 0 and at x = 212, 12
  // short of the right edge.
  phase.MoveIdentifier(label.x + 1000, label.y - 1000, 224, 224);
  EXPECT_EQ(phase.LabelPosition(1).x, 224 - 12);
  EXPECT_EQ(phase.LabelPosition(1).y, 0);
}

TEST_F(PhasorGridTest, ANarrowPictureIsOnlyCleared) {
  // With a phasor in the grid, a picture without circles or lines can only come from its small
  // size, not from an empty table.
  phase.ShowPhasors(&CT("T"), PhasorKind::PhaseCurrents, "", "T", Balanced(10));
  RecordingCanvas canvas;
  phase.DrawPhasors(canvas, 24, 24);
  for (const std::string& line : canvas.Lines()) {
    EXPECT_EQ(line.find("ellipse"), std::string::npos) << line;
    EXPECT_EQ(line.find("line "), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace netprot
