#include "app/program_diagram.h"

#include <gtest/gtest.h>

#include "model/diagram.h"

namespace netprot {
namespace {

TEST(ProgramDiagram, StartsWithTheWholePaletteAndTheProgramsSettings) {
  TCompSet diagram;
  InitializeProgramDiagram(diagram, {});
  EXPECT_EQ(diagram.GetPalette().TypeCount(), 137);
  EXPECT_EQ(diagram.Settings().versionText, "0.995");
  EXPECT_EQ(diagram.Settings().versionNumber, 9950);
  EXPECT_EQ(diagram.Settings().distancePlaneMode, "auto");
  const CalculationState& calculation = diagram.Calculation();
  EXPECT_EQ(calculation.frequency, 50.0f);
  EXPECT_EQ(calculation.sequenceFactor, 1);
  EXPECT_EQ(calculation.stepCount, 28);
  EXPECT_EQ(calculation.timeRangeIndex, 1);
  EXPECT_EQ(diagram.DummyComp(), nullptr) << "made once the windows are";
}

}  // namespace
}  // namespace netprot
