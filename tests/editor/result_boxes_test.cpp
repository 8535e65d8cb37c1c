// The result images beside current transformers, buses and distance relays.

#include "editor/result_boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "model/component/component_picture.h"
#include "model/diagram/diagram_drawing.h"
#include "model/kinds/connectors.h"
#include "model/kinds/measurement.h"
#include "model/text/number_text.h"
#include "platform/recording_canvas.h"
#include "result_display_fixture.h"

namespace netprot {
namespace {

using testing::RecordingTexts;
using testing::ResultDisplayTest;

// The view starts as a line-to-earth fault, a calculation that measures relays. With results
// cleared or a diagram just opened the distance relay boxes would stay hidden.
class ResultBoxesTest : public ResultDisplayTest {
 protected:
  ResultBoxesTest() { view.applOp = ApplOpCode::LineToEarthFault; }
  ResultView view;
};

TEST_F(ResultBoxesTest, CurrentTransformerBoxShowsTheCurrentOfTheQuantityChosen) {
  // A current in phase a alone gives each sequence a third of it: 300 A becomes 100 A. With
  // seqTimes3 at 3 the negative sequence shows 300 again, while the positive one stays 100. The
  // first case has a magnitude of about 0.054 and a real angle of 21.8 degrees, yet both lines
  // show zero.
  struct Case {
    const char* name;
    // Sets 1 and 2 choose phases a and b, and 4, 5 and 6 the positive, negative and zero sequence.
    int set;
    int seqTimes3;
    TComplex a, b, c;
    bool iec;
    std::string line1, line2;
    Color colour;
  };
  // clang-format off
  const Case cases[] = {
      {"a current below 0.1 A shows 0 and 0 degrees", 1, 1, {0.05f, 0.02f}, {}, {}, false, "       0", "     0.0\xB0", clGreen},
      {"0.1 A shows", 1, 1, {0.0f, -0.1f}, {}, {}, false, "     0.1", "   -90.0\xB0", clGreen},
      {"phase b", 2, 1, {}, {0.0f, 200.0f}, {}, false, "     200", "    90.0\xB0", clGreen},
      {"three times the negative sequence", 5, 3, {300.0f, 0.0f}, {}, {}, false, "     300", "     0.0\xB0", clFuchsia},
      {"the positive sequence stays", 4, 3, {300.0f, 0.0f}, {}, {}, false, "     100", "     0.0\xB0", clFuchsia},
      {"the zero sequence", 6, 1, {300.0f, 0.0f}, {}, {}, false, "     100", "     0.0\xB0", clFuchsia},
      {"IEC 60909: no angle", 1, 1, {1234.5f, 0.0f}, {}, {}, true, "  1.23E3", "", clGreen},
  };
  // clang-format on
  TComp& ct = WithImage("CurrTrafo_d_img");
  // One transformer and one view serve each case in turn, so the set, the currents, the factor and
  // the method are written anew in each round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ct.Results().PutSetToBeDisplayed(c.set);
    PutPhases(ct, 1, {c.a, c.b, c.c});
    view.seqTimes3 = c.seqTimes3;
    view.faultMethod = c.iec ? FaultMethodCode::Iec60909 : FaultMethodCode::SuperpositionWithMachines;
    ShowCTBox(ct, CtBoxMode::Current, view, texts);
    const std::vector<RecordingTexts::Written> written = Written();
    // A fatal check, because written[0] and written[1] are read below. With IEC 60909 there is no
    // angle and only one line is written.
    ASSERT_EQ(written.size(), c.line2.empty() ? 1u : 2u);
    EXPECT_EQ(written[0].text, c.line1);
    EXPECT_EQ(written[0].font.color, c.colour);
    EXPECT_EQ(written[0].y, 0);
    if (!c.line2.empty()) {
      EXPECT_EQ(written[1].text, c.line2);
      // Only the value takes the colour of the quantity. The angle stays black, 12 pixels lower.
      EXPECT_EQ(written[1].font.color, clBlack);
      EXPECT_EQ(written[1].y, 12);
    }
    EXPECT_TRUE(ct.GetpImage()->visible);
    EXPECT_EQ(ct.GetDescr(6, DescrSlot::G1), written[0].text) << "kept for the reports";
    EXPECT_EQ(ct.GetDescr(6, DescrSlot::G2), c.line2);
  }
}

TEST_F(ResultBoxesTest, CurrentTransformerBoxShowsPowersAndPowerFactor) {
  TComp& ct = WithImage("CurrTrafo_d_img");
  ct.Results().PutVar(CurrentTransformerVar::P, "test", -3000.0f);
  ct.Results().PutVar(CurrentTransformerVar::Q, "test", 0.05f);
  // Power unit 1 shows thousands, so -3000 is written as -3 with its sign.
  view.powerUnit = 1;
  BoxLines lines = CTBoxLines(ct, CtBoxMode::Power, view);
  EXPECT_EQ(lines.text[0], "      -3");
  EXPECT_EQ(lines.text[1], "       0") << "a power of at most 0.1 is 0";
  EXPECT_EQ(lines.colour[0], clBlue);
  EXPECT_EQ(lines.colour[1], clBlue);

  ct.Results().PutVar(CurrentTransformerVar::Q, "test", 4000.0f);
  // The factor is |P| / sqrt(P² + Q²) = 3000 / 5000 = 0.6. The negative sign of P is dropped.
  lines = CTBoxLines(ct, CtBoxMode::PowerFactor, view);
  EXPECT_EQ(lines.text[0], "     0.6");
  EXPECT_EQ(lines.text[1], "");
  EXPECT_EQ(lines.colour[0], clMaroon);
  ct.Results().PutVar(CurrentTransformerVar::P, "test", 0.0f);
  ct.Results().PutVar(CurrentTransformerVar::Q, "test", 0.0f);
  // With neither P nor Q the apparent power is zero, and the box must show 0 and not the outcome
  // of a division by it.
  EXPECT_EQ(CTBoxLines(ct, CtBoxMode::PowerFactor, view).text[0], "       0");

  // At a time after the fault there are no powers; without a mode nothing is shown.
  view.resultTime = 0.2f;
  EXPECT_FALSE(CTBoxLines(ct, CtBoxMode::Power, view).shown);
  // Back to the moment of the fault, so that the box below is hidden by its mode and not by the
  // time.
  view.resultTime = 0.0f;
  ShowCTBox(ct, CtBoxMode::None, view, texts);
  EXPECT_FALSE(ct.GetpImage()->visible);
  EXPECT_TRUE(Written().empty());
  // Hiding the box also empties the text kept for the reports, so no value of an earlier display
  // stays behind.
  EXPECT_EQ(ct.GetDescr(6, DescrSlot::G1), "");
}

TEST_F(ResultBoxesTest, CurrentTransformerBoxAtATimeTakesTheStoredCurrents) {
  TComp& ct = WithImage("CurrTrafo_d_img");
  // What the result pass kept for the time on show.
  ct.Results().Overcurrent().onShow = {{50.0f, 50.0f, 50.0f, 0.0f, 0.0f}, {30.0f, -90.0f, 150.0f, 0.0f, 0.0f}};
  // A time other than zero makes the box read the values kept in onShow, magnitudes first and
  // angles second, instead of the phasors of the calculation.
  view.resultTime = 0.25f;
  view.realImag = true;  // always magnitude and angle in the box
  const BoxLines lines = CTBoxLines(ct, CtBoxMode::Current, view);
  EXPECT_EQ(lines.text[0], "      50");
  EXPECT_EQ(lines.text[1], "    30.0\xB0");

  // Its positive sequence of a balanced set is the phase current.
  ct.Results().PutSetToBeDisplayed(4);
  // The angles 30, -90 and 150 are 120 degrees apart in the order a, b, c. Such a set is purely
  // positive sequence, so the result is phase a itself: 50 at 30 degrees.
  const CTValueAtTime positive = CTValuesAtTime(ct, false);
  EXPECT_NEAR(positive.value1, 50.0f, 1e-3f);
  EXPECT_NEAR(positive.value2, 30.0f, 1e-3f);
  EXPECT_EQ(positive.setText, "  pos");
}

// The limits 0.95 and 1.05 belong to the band. The colour follows the value and not the rounded
// text: 0.9499 is written as 0.950 and is still red.
TEST_F(ResultBoxesTest, BusBoxIsRedOutsideItsBand) {
  struct Case {
    const char* name;
    float perUnit;
    Color colour;
  };
  const Case cases[] = {
      {"above puVmax", 1.06f, clRed},
      {"at puVmax", 1.05f, clBlack},
      {"at puVmin", 0.95f, clBlack},
      {"below puVmin", 0.9499f, clRed},
  };
  TComp& bus = WithImage("bush_a_img");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bus.Results().PutVar(BusVar::PuV, "test", c.perUnit);
    const BoxLines lines = BusBoxLines(bus, BusBoxUnit::PerUnit, view);
    EXPECT_EQ(lines.text[0], FormatFixed(c.perUnit, 8, 3));
    EXPECT_EQ(lines.colour[0], c.colour);
  }
}

TEST_F(ResultBoxesTest, BusBoxShowsTheVoltageOfTheMode) {
  TComp& bus = WithImage("bush_a_img");
  // A balanced set of 100 V. Va - Vb is 150 + j86.6, whose magnitude is 173.2, the same as sqrt 3
  // times 100, so the first and third cases agree although they are computed differently.
  PutPhases(bus, 1, {{100.0f, 0.0f}, {-50.0f, -86.60254f}, {-50.0f, 86.60254f}});
  bus.Results().PutVar(BusVar::PuV, "test", 0.17f);
  struct Case {
    const char* name;
    VoltageMode mode;
    int set;
    bool kiloVolts;
    std::string text;
  };
  const Case cases[] = {
      {"sqrt 3 times phase to neutral", VoltageMode::Root3, 1, false, "     173.2"},
      {"phase to neutral", VoltageMode::PhaseToNeutral, 1, false, "     100.0"},
      {"phase a phase to phase is |Va - Vb|", VoltageMode::PhaseToPhase, 1, false, "     173.2"},
      {"in kV", VoltageMode::PhaseToNeutral, 2, true, "       0.1"},
      {"positive sequence", VoltageMode::PhaseToNeutral, 4, false, "     100.0"},
      {"negative sequence of a balanced set", VoltageMode::PhaseToNeutral, 5, false, "       0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Mode, unit and set are assigned in each round, so no case depends on the one before it.
    view.voltMode = c.mode;
    view.kiloVolts = c.kiloVolts;
    bus.Results().PutSetToBeDisplayed(c.set);
    EXPECT_EQ(BusBoxLines(bus, BusBoxUnit::Volts, view).text[0], c.text);
  }
  // The sequence values per unit of the rated voltage (1000 V).
  EXPECT_NEAR(BusSeqVoltage(bus, 4, VoltageMode::PhaseToNeutral, 1).perUnit, 0.1732f, 1e-4f);
  // The per unit value does not follow the mode: sqrt 3 * 100 / 1000 = 0.1732 both for phase to
  // neutral and for the root 3 display.
  EXPECT_NEAR(BusSeqVoltage(bus, 4, VoltageMode::Root3, 1).perUnit, 0.1732f, 1e-4f);

  // The picture is as wide as the text and 2 pixels; without `show` it stays empty.
  view = {};
  bus.Results().PutSetToBeDisplayed(1);
  ShowBusBox(bus, true, BusBoxUnit::Volts, view, texts);
  // The voltage text has 10 characters, which the recording texts measure as 6 pixels each: 60 + 2
  // = 62.
  EXPECT_EQ(bus.GetpImage()->width, 6 * 10 + 2);
  EXPECT_TRUE(bus.GetpImage()->visible);
  ASSERT_EQ(Written().size(), 1u);
  ShowBusBox(bus, false, BusBoxUnit::Volts, view, texts);
  EXPECT_FALSE(bus.GetpImage()->visible);
  EXPECT_TRUE(Written().empty());
}

TEST_F(ResultBoxesTest, DistanceRelayBoxShowsTheImpedanceAndItsZone) {
  TComp& relay = WithImage("measZ_d_img");
  // An impedance of 3 + j4 has the magnitude 5 and the angle 53.1 degrees, the first two lines of
  // the box.
  PutPair(relay, 1, 1, {3.0f, 4.0f});
  // The two zones differ on purpose, so the third line shows which of them the box takes: the
  // second.
  Decided(relay, "1\xB0Z 0.0s", "2\xB0Z 0.4s");
  ShowDistRelayBox(relay, view, texts);
  const std::vector<RecordingTexts::Written> written = Written();
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0].text, "5");
  EXPECT_EQ(written[0].font.color, clBlue);
  EXPECT_EQ(written[1].text, "53.1\xB0");
  EXPECT_EQ(written[2].text, "2\xB0Z 0.4s") << "the phase plane's zone";
  EXPECT_EQ(written[2].font.color, clGreen);
  EXPECT_EQ(written[2].font.name, "Times New Roman");
  EXPECT_EQ(written[2].y, 24);
  EXPECT_TRUE(relay.GetpImage()->visible);
  EXPECT_EQ(relay.Results().Distance().boxTexts, (DescrTriple{"5", "2\xB0Z 0.4s", "53.1\xB0"}))
      << "line 1, zone, line 2, kept with the outcome";
  // The descriptions are saved with the diagram, so the box keeps its texts with the results and
  // they disappear when those are cleared.
  EXPECT_EQ(relay.GetDescrP(), DescrTriple{}) << "nothing in the descriptions a file keeps";

  // Nothing measured: the box stays hidden and both texts are "?".
  PutPair(relay, 1, 1, {1.015625f, 0.0f});
  EXPECT_EQ(DistanceBoxLines(relay, view).text, (std::array<std::string, 3>{"?", "?", ""}));
  ShowDistRelayBox(relay, view, texts);
  EXPECT_FALSE(relay.GetpImage()->visible);
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(relay.Results().Distance().boxTexts, (DescrTriple{"?", "", "?"}));

  // A sequence has no loop impedance; the hide button hides the box.
  PutPair(relay, 1, 1, {3.0f, 4.0f});
  relay.Results().PutSetToBeDisplayed(4);
  EXPECT_FALSE(DistanceBoxLines(relay, view).shown);
  // Set 1 has a loop impedance again, so only the hide flag can be what hides the box next.
  relay.Results().PutSetToBeDisplayed(1);
  view.distanceImpedancesHidden = true;
  EXPECT_FALSE(DistanceBoxLines(relay, view).shown);

  // A relay placed since the calculation: no box and no texts.
  relay.Results().PutDistance({});
  ShowDistRelayBox(relay, view, texts);
  EXPECT_FALSE(relay.GetpImage()->visible);
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(relay.Results().Distance().boxTexts, DescrTriple{});
  // Gives the relay an outcome again, which the loop below needs to have a box to hide.
  Decided(relay, "1\xB0Z 0.0s", "2\xB0Z 0.4s");

  // Results that measured no relay (none yet, cleared, a diagram opened or deleted, the
  // faults at all buses): no box and no texts, not the zeros of the results cleared.
  view.distanceImpedancesHidden = false;
  for (const int applOp : {ApplOpCode::Cleared, ApplOpCode::Opened, ApplOpCode::Deleted, ApplOpCode::FaultAtAllBuses}) {
    SCOPED_TRACE(applOp);
    view.applOp = ApplOpCode::LineToEarthFault;
    // The box is first shown for a real fault in each round. Otherwise it would still be hidden
    // from the round before, and the checks would pass without testing anything.
    ShowDistRelayBox(relay, view, texts);
    ASSERT_TRUE(relay.GetpImage()->visible);
    // Called only to take away the texts of the visible box, so that the empty list below speaks
    // of the second call alone.
    Written();
    view.applOp = applOp;
    ShowDistRelayBox(relay, view, texts);
    EXPECT_FALSE(relay.GetpImage()->visible);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(relay.Results().Distance().boxTexts, DescrTriple{});
  }
}

// A drawing of the diagram (the zoomed window, print, pictures) writes a box's texts where
// the main window shows its picture, on its white ground, so that a scaled canvas shows them
// sharp; a box emptied with the results writes nothing.
TEST_F(ResultBoxesTest, ADrawingWritesABoxAsItsTexts) {
  TComp& relay = WithImage("measZ_d_img");
  relay.Marks().voltagePinOffNetwork = true;
  Decided(relay, kNoZoneText, kNoZoneText);
  ShowDistRelayBox(relay, view, texts);
  const PlacedImage& image = *relay.GetpImage();
  ASSERT_TRUE(image.visible);
  const auto drawn = [this] {
    RecordingCanvas canvas;
    DrawDiagram(diagram, canvas, {.leftEdge = 0, .rightEdge = 4000, .resultImages = true});
    return canvas.Text();
  };
  // Gives a point inside the box in diagram pixels. The texts start 1 pixel from its left edge in
  // rows 12 pixels apart.
  const auto at = [&image](int dx, int dy) {
    return std::to_string(image.left + dx) + "," + std::to_string(image.top + dy);
  };
  const std::string lines = drawn();
  EXPECT_EQ(lines.find("picture"), std::string::npos) << lines;
  // The ground has to cover the size of the box's picture, or lines of the diagram would show
  // through behind the texts.
  EXPECT_NE(lines.find("fillrect " + at(0, 0) + "," + at(image.picture.Width(), image.picture.Height())),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("text " + at(1, 0) + " \"??\""), std::string::npos) << lines;
  EXPECT_NE(lines.find("text " + at(1, 12) + " \"no bus\""), std::string::npos) << lines;
  EXPECT_NE(lines.find("text " + at(1, 24) + " \"------\""), std::string::npos) << lines;
  EXPECT_NE(lines.find("font \"Times New Roman\""), std::string::npos) << "the zone in its own face";

  relay.ClearResults(false);
  // Made visible again by hand, so that the missing text proves the box was emptied and not merely
  // hidden.
  relay.GetpImage()->visible = true;
  EXPECT_EQ(drawn().find("no bus"), std::string::npos) << "the cleared box keeps no texts";
}

// A text without a zone number, whether dashes or empty, is grey, so a relay that reached no zone
// is not taken for one that tripped.
TEST(ZoneColour, IsTheColourOfTheZoneNumber) {
  EXPECT_EQ(ZoneColour("1\xB0Z"), clRed);
  EXPECT_EQ(ZoneColour("2\xB0Z"), clGreen);
  EXPECT_EQ(ZoneColour("3\xB0Z"), clFuchsia);
  EXPECT_EQ(ZoneColour("4\xB0Z"), clBlack);
  EXPECT_EQ(ZoneColour("------"), clGray);
  EXPECT_EQ(ZoneColour(""), clGray);
}

}  // namespace
}  // namespace netprot
