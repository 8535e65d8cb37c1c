/*
 * Checks a diagram as the program has it before its windows exist: palette, calculation defaults,
 * help notes and display settings. Each diagram is a new TCompSet that goes through
 * InitializeProgramDiagram first, because the palette lookups and settings read afterwards rest on
 * it. The note helpers find a palette type by its image name plus "_img_m" and hand its help text
 * to the checks. The display button test adds a second step, CopyDisplayButtons, which carries the
 * button states into the settings of the initialized diagram.
 */
#include "app/program_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"

namespace netprot {
namespace {

TEST(ProgramDiagram, StartsWithTheWholePaletteAndTheProgramsSettings) {
  TCompSet diagram;
  InitializeProgramDiagram(diagram, {});
  EXPECT_EQ(diagram.GetPalette().TypeCount(), 137);
  EXPECT_EQ(diagram.Settings().versionText, "0.995");
  // 9950 is 0.995 times 10000, so the version text and the version number have to change together.
  EXPECT_EQ(diagram.Settings().versionNumber, 9950);
  EXPECT_EQ(diagram.Settings().distancePlaneMode, "auto");
  const CalculationState& calculation = diagram.Calculation();
  EXPECT_EQ(calculation.frequency, 50.0f);
  EXPECT_EQ(calculation.sequenceFactor, 1);
  EXPECT_EQ(calculation.stepCount, 28);
  EXPECT_EQ(calculation.timeRangeIndex, 1);
  // Initialization leaves the dummy component out; code that needs it calls CreateDummyComp
  // afterwards, as the ProgramDiagramTest fixture does.
  EXPECT_EQ(diagram.DummyComp(), nullptr) << "made once the windows are";
}

// A "Hint" button shows the note of the component's type: what each word of the values
// line is, with its default.
TEST(ProgramDiagram, TypesWithNamedParametersHaveAHelpNote) {
  TCompSet diagram;
  InitializeProgramDiagram(diagram, {});
  // Gives null both for a type that is not in the palette and for a type without a note. The
  // EXPECT_NE tells the two apart, so the null expected for "text_a" at the end cannot pass on a
  // misspelt image name.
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
  // Compares pointers, not text: both orientations must share one note object, and an equal copy
  // would fail.
  EXPECT_EQ(note("Load_d"), note("Load_l")) << "one note for every orientation";
  ASSERT_NE(note("CurrTrafo_d"), nullptr) << "parameters that are a bare count, named by its window";
  EXPECT_EQ(note("CurrTrafo_d")->lines.front(), "(X) Current Transformer");
  EXPECT_EQ(note("text_a"), nullptr) << "its panel offers no Hint";
}

// Every relay type's "Hint" names its parameters by number and says where the relay's pins
// go and how it finds its current transformer.
TEST(ProgramDiagram, EveryRelayTypeHasAHelpNoteWithItsPins) {
  TCompSet diagram;
  InitializeProgramDiagram(diagram, {});
  // A missing type or a missing note gives an empty list, which the loop below rejects before it
  // reads the first line.
  const auto note = [&diagram](const char* image) -> std::vector<std::string> {
    const Telcomp* type = diagram.GetPalette().FindType(std::string(image) + "_img_m");
    EXPECT_NE(type, nullptr) << image;
    return type != nullptr && type->GetpHelp() != nullptr ? type->GetpHelp()->lines : std::vector<std::string>{};
  };
  // Matches whole lines only, spacing included: "1  I0 = 0" needs its two spaces, and the start of
  // a longer line is not found.
  const auto has = [](const std::vector<std::string>& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  struct Case {
    const char* image;
    const char* title;
    // A sample of the note's parameter lines, not the full list; further lines in the note do not
    // fail the test.
    std::vector<const char*> parameters;
    const char* pins;  // the first line about the pins
  };
  const char* plainPins = "Pins: the relay's left pin goes on the secondary pin";
  const char* voltagePin = "Pins: its own pin (at its red flag) measures the";
  const Case cases[] = {
      {"Relay_a", "(X) relay", {"1  I0 = 0", "2  t = 0.1"}, plainPins},
      {"Relay_inv_a", "(X) relay (normal inverse)", {"1  Is = 0", "2  k = 0.1"}, plainPins},
      {"Relay_Ltinv_a", "(X) relay (long time inverse)", {"1  Is = 0", "2  k = 0.1"}, plainPins},
      {"measZ_d", "(X) Mho distance relay", {"1  Ko mag", "4-8  Z1mag(21) .. Z5mag(21)", "24  |Z line|"}, voltagePin},
      {"polyg_l", "(X) Polygonal distance relay", {"7  R-/R+", "8-17  R1(21) .. X5(21)", "38  |Z line|"}, voltagePin},
      {"PGQrelay_d", "(X) PGQ Overcurrent relay", {"7-9  Set current", "88  active parameter group 1..6"}, voltagePin},
      {"EMrelay_d", "(X) Electromechanical relay", {"58-60  Directional  (0 = no)"}, voltagePin},
      {"RCrelay_u",
       "(X) Recloser relay",
       {"7-12  Set current", "170  automatic group change (0 = manual)"},
       voltagePin},
      {"UDrelay_d",
       "(X) User defined relay",
       {"49-54  Pickup Def 1", "1615-1620  the marked point of each table"},
       voltagePin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const std::vector<std::string> lines = note(c.image);
    // front() on an empty list is undefined, so this has to be an ASSERT; it ends the whole test,
    // later rows included.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.title);
    for (const char* parameter : c.parameters) EXPECT_TRUE(has(lines, parameter)) << parameter;
    EXPECT_TRUE(has(lines, c.pins));
    // Either wording will do. Each string is a complete line of the note, though only a piece of a
    // sentence, so wrapping the note's text differently breaks the match.
    EXPECT_TRUE(has(lines, "(pin 3) of its current transformer, or on the right") ||
                has(lines, "upright, the lead on its top when on its side) goes"))
        << "how it finds its transformer";
  }
  EXPECT_TRUE(has(note("measZ_d"), "shows \"??\" and \"no bus\"."));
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
  // The first row takes the default members of StartDisplayButtons, the second changes five of
  // them. Settings copied straight across are compared with the row's own buttons; the font and
  // the rectangular flag are not plain copies, so each row spells them out. With riButDown true,
  // for example, rectangular must be false.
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
    // Expected alike in both rows, so none of the buttons changed here may affect it.
    EXPECT_EQ(settings.zeroVoltageMode, "+-");
  }
  EXPECT_EQ(PhaseButtonColour(1), clBlue);
  EXPECT_EQ(PhaseButtonColour(3), clAqua);
}

}  // namespace
}  // namespace netprot
