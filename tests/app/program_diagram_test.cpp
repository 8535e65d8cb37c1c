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

// The diagram shows results by the main window's display buttons as the program starts.
TEST(ProgramDiagram, TheStartCopiesTheDisplayButtonsIntoTheDiagram) {
  struct Case {
    const char* name;
    StartDisplayButtons buttons;
    const char* font;
    bool rectangular;
  };
  StartDisplayButtons fromFile;
  fromFile.timeButDown = true;
  fromFile.distanceButDown = true;
  fromFile.voltCaption = "\xD8 n";
  fromFile.riButDown = true;
  fromFile.distRelCaption = "grnd";
  const Case cases[] = {
      {"designed", {}, "symbol", true},
      {"changed", fromFile, "arial", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompSet diagram;
    InitializeProgramDiagram(diagram, {});
    CopyDisplayButtons(diagram, c.buttons);
    const DiagramSettings& settings = diagram.Settings();
    EXPECT_EQ(settings.relayTimesHidden, c.buttons.timeButDown);
    EXPECT_EQ(settings.distanceImpedancesHidden, c.buttons.distanceButDown);
    EXPECT_EQ(settings.voltageMode, c.buttons.voltCaption);
    EXPECT_EQ(settings.voltageModeFont, c.font);
    EXPECT_EQ(settings.rectangular, c.rectangular) << "real and imaginary parts while the button is up";
    EXPECT_EQ(settings.distancePlaneMode, c.buttons.distRelCaption);
    EXPECT_EQ(settings.zeroVoltageMode, "+-");
  }
  EXPECT_EQ(PhaseButtonColour(1), clBlue);
  EXPECT_EQ(PhaseButtonColour(3), clAqua);
}

}  // namespace
}  // namespace netprot
