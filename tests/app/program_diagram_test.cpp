#include "app/program_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/component_type.h"
#include "model/diagram.h"
#include "model/palette.h"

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

// A "Hint" button shows the note of the component's type: what each word of the values
// line is, with its default.
TEST(ProgramDiagram, TypesWithNamedParametersHaveAHelpNote) {
  TCompSet diagram;
  InitializeProgramDiagram(diagram, {});
  const auto note = [&diagram](const char* image) {
    const Telcomp* type = diagram.GetPalette().FindType(std::string(image) + "_img_m");
    EXPECT_NE(type, nullptr) << image;
    return type != nullptr ? type->GetpHelp() : nullptr;
  };
  ASSERT_NE(note("VoltMeter_a"), nullptr);
  EXPECT_EQ(note("VoltMeter_a")->lines,
            (std::vector<std::string>{"(X) Voltmeter", "1  Vn = 1000", "2  puVmax = 1.05", "3  puVmin = 0.95"}));
  ASSERT_NE(note("Load_d"), nullptr);
  EXPECT_EQ(note("Load_d")->lines.front(), "(X) Load");
  EXPECT_EQ(note("Load_d"), note("Load_l")) << "one note for every orientation";
  EXPECT_EQ(note("CurrTrafo_d"), nullptr) << "parameters that are a bare count";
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
