// The floating label's text and owner, and the operating-time difference of two curves.

#include <gtest/gtest.h>

#include <string>

#include "../overcurrent/relay_network_fixture.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/text/number_text.h"
#include "platform/recording_canvas.h"
#include "protection/chart/floating_label.h"
#include "protection/chart/time_current_chart.h"
#include "protection/chart/time_difference.h"

namespace netprot {
namespace {

// The separator as a string, so that it can be joined with the fields below.
const std::string kSep(1, kFloatingLabelSeparator);

// The stored text is a list of fields in fixed order: three lines, face, size, style, colour,
// left, top. Fields that are missing or unreadable fall back to defaults.
TEST(FloatingLabelText, FieldsDefaultsAndPlace) {
  const FloatingLabelText three = ReadFloatingLabel("Feeder" + kSep + kSep + "C");
  EXPECT_EQ(three.lines[0], "Feeder");
  EXPECT_EQ(three.lines[2], "C");
  EXPECT_EQ(three.face, "arial");
  EXPECT_EQ(three.size, 10);
  EXPECT_EQ(three.style, 0);
  EXPECT_EQ(three.color, 0);
  EXPECT_FALSE(three.HasPlace()) << "never dragged: the labels stay where they are";
  EXPECT_TRUE(ReadFloatingLabel(kSep + kSep + "only C").AnyText());

  FloatingLabelText t = three;
  t.style = 5;
  t.left = 12;
  t.top = -99;
  const std::string text = FloatingLabelTextOf(t);
  EXPECT_EQ(text, "Feeder" + kSep + kSep + "C" + kSep + "arial" + kSep + "10" + kSep + "5" + kSep + "0" + kSep + "12" +
                      kSep + "-99");
  EXPECT_TRUE(ReadFloatingLabel(text).HasPlace());
  EXPECT_EQ(ReadFloatingLabel(text + "x").top, -1000) << "not a number: the default";
  // The sixth field is the style; 31 is read back as 15, so the number is not taken over as it
  // stands.
  EXPECT_EQ(ReadFloatingLabel("a" + kSep + kSep + kSep + "f" + kSep + "8" + kSep + "31").style, 15);
  // Six separators after "b" leave line three, face, size, style and colour empty, which puts the
  // place in the eighth and ninth fields where the reader expects it.
  EXPECT_EQ(WithFloatingLabelPlace("a" + kSep + "b", 3, 4),
            "a" + kSep + "b" + std::string(6, '\xA3') + "3" + kSep + "4");
  // The old place, "12", separator, "-99", is the last six characters. Cutting there shows that
  // the new place replaces it and that the text before keeps its length.
  EXPECT_EQ(WithFloatingLabelPlace(text, 7, 8).substr(text.size() - 6), "7" + kSep + "8");

  EXPECT_FALSE(FloatingLabelKeyAllowed(';'));
  EXPECT_FALSE(FloatingLabelKeyAllowed('\xA3'));
  EXPECT_TRUE(FloatingLabelKeyAllowed('x'));
  // The literal ends after the escape because "c" is itself a hex digit and would be read as part
  // of it.
  EXPECT_EQ(WithoutFloatingLabelSeparators("a;b\xA3"
                                           "c"),
            "abc");
}

// The label belongs to the transformer the relay is connected to, not to the relay, so the checks
// read the stored text from ct.
class FloatingLabelOwnerTest : public ::testing::Test, public testing::RelayNetwork {
 protected:
  FloatingLabelOwnerTest() {
    relay = &PlainRelay("Relay_inv_a_img", "R1", 60.0, 0.3);
    relay->PutipComp(ct);
  }
  TComp* relay = nullptr;
  FloatingLabelOwner owner{diagram};
};

TEST_F(FloatingLabelOwnerTest, ShowsWritesAndKeepsTheDraggedPlace) {
  // No text: hidden (kept on a combined chart); dragging stores nothing.
  EXPECT_EQ(owner.Show(relay, false).showing, FloatingLabelOwner::Showing::Hide);
  // The second argument marks a combined chart, where a relay without text leaves the label as it
  // is instead of hiding it.
  EXPECT_EQ(owner.Show(relay, true).showing, FloatingLabelOwner::Showing::Keep);
  owner.Dropped(5, 6);
  EXPECT_EQ(StoredFloatingLabel(*ct), "");

  FloatingLabelText t;
  t.lines = {"", "", "line C"};
  // Writing makes ct the owner, even though it had no label text before.
  owner.Write(relay, t);
  EXPECT_EQ(owner.Owner(), ct);
  const std::string stored = StoredFloatingLabel(*ct);
  EXPECT_EQ(ReadFloatingLabel(stored).lines[2], "line C");
  EXPECT_EQ(ct->GetDescrQ()[0], "") << "the other descriptions stay";

  const FloatingLabelOwner::ShowResult shown = owner.Show(relay, false);
  EXPECT_EQ(shown.showing, FloatingLabelOwner::Showing::Show);
  // The drop goes to the owner of the label and changes only the place in its stored text.
  owner.Dropped(40, 50);
  EXPECT_EQ(ReadFloatingLabel(StoredFloatingLabel(*ct)).left, 40);
  EXPECT_EQ(ReadFloatingLabel(StoredFloatingLabel(*ct)).top, 50);
  // After this the owner no longer points at the component, so a later drop has no stale pointer
  // to write through.
  owner.Forget(*ct);
  EXPECT_EQ(owner.Owner(), nullptr);
}

// --- time difference ---------------------------------------------------------------------------

class TimeDifferenceTest : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // The 20 kV level is what currents given at a common voltage are converted to.
  TimeDifferenceTest() { ct->Results().PutVoltlev(20000.0f); }
  TComp& Pgq() {
    TComp& r = SettingRelay("PGQrelay_d_img", "P");
    for (int e = 1; e <= 3; ++e) StandardInverseElement(r, e);
    r.PutipComp(ct);
    return r;
  }
};

TEST(TimeDifferenceTexts, IdentifiersAndResults) {
  EXPECT_EQ(CurveNumberOfText("12abc"), 12);
  EXPECT_EQ(CurveNumberOfText("1a"), 1);
  EXPECT_EQ(CurveNumberOfText("a1"), 0);
  // A number above the accepted range yields 0, the same answer as text that does not begin with a
  // digit.
  EXPECT_EQ(CurveNumberOfText("17"), 0);
  EXPECT_EQ(CurveNumberOfText(""), 0);

  const TimeDiffTexts both = TimeDiffResultTexts(0.75f, 0.5f);
  EXPECT_EQ(both.timeA, "0.750");
  EXPECT_EQ(both.timeB, "0.500");
  EXPECT_EQ(both.difference, "0.250");
  // The separator is global state, so it is set back to a point below; otherwise later texts would
  // be formed with a comma.
  SetDecimalSeparator(',');
  EXPECT_EQ(TimeDiffResultTexts(0.75f, 0.5f).difference, "0,250");
  SetDecimalSeparator('.');
  // Without two valid times there is no difference to form, hence the asterisks.
  const TimeDiffTexts none = TimeDiffResultTexts(-1.0f, NoTripTime);
  EXPECT_EQ(none.timeA, "out of range");
  EXPECT_EQ(none.timeB, "out of range");
  EXPECT_EQ(none.difference, "***");
  EXPECT_EQ(CurvePartText({true, false}), "only inv. time");
  EXPECT_EQ(CurvePartText({false, false}), "no curve");
}

TEST_F(TimeDifferenceTest, SettingUnitsVoltageAndPlane) {
  TComp& relay = Pgq();
  ct->PutPar(CurrentTransformerPar::PrimaryCurrent, 500.0f);
  ct->PutPar(CurrentTransformerPar::SecondaryCurrent, 5.0f);
  ct->PutPar(CurrentTransformerPar::RelaySettingMode, 1.0f);
  // The ratio is 500 / 5 = 100 and the settings are in secondary amperes, so 2000 A read as 20 A.
  // The common voltage of 0 means no conversion between voltages.
  EXPECT_FLOAT_EQ(ChartCurrentInSettingUnit(relay, 2000.0f, 0.0f), 20.0f);
  // At a 10 kV common voltage 2000 A are 1000 A at the transformer's 20 kV.
  EXPECT_FLOAT_EQ(ChartCurrentInSettingUnit(relay, 2000.0f, 10000.0f), 10.0f);
  // Element 3 seen in the phase plane is multiplied by the square root of 3, element 1 in the
  // negative-sequence plane divided by it; an element in its own plane keeps its current.
  EXPECT_FLOAT_EQ(PlaneFactor(relay, 3, EditionPlane::Phase), 1.7320508f);
  EXPECT_FLOAT_EQ(PlaneFactor(relay, 1, EditionPlane::NegativeSequence), 0.57735f);
  EXPECT_FLOAT_EQ(PlaneFactor(relay, 1, EditionPlane::Phase), 1.0f);

  // Is 100 secondary amperes: 20 A does not operate, 20 000 A primary (200 A) does.
  const CurveTime below = TimeOfCurve(relay, 1, 2000.0f, 0.0f, EditionPlane::None);
  EXPECT_FALSE(Operates(below.time));
  EXPECT_EQ(below.part, "complete curve");
  const CurveTime above = TimeOfCurve(relay, 1, 20000.0f, 0.0f, EditionPlane::None);
  EXPECT_FLOAT_EQ(above.time, ElementOperatingTime(RelayElementParams(relay, 1), 200.0f));
  // Parts passed explicitly take precedence over those that follow from the element's showCurve
  // setting.
  EXPECT_EQ(TimeOfCurve(relay, 1, 20000.0f, 0.0f, EditionPlane::None, ElementParts{false, true}).part, "only def.time");
  relay.PutPar(PgqElementSlots(2).showCurve, 2.0f);
  EXPECT_EQ(TimeOfCurve(relay, 2, 20000.0f, 0.0f, EditionPlane::None).part, "only inv. time");
}

TEST_F(TimeDifferenceTest, CurveOfAnIdentifierInTheChart) {
  TComp& relay = Pgq();
  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  ASSERT_TRUE(chart.ShowRelay(&relay, false));
  RecordingCanvas canvas;
  chart.Paint(canvas);
  // Only the leading number counts. With one relay in the chart the curves are numbered by
  // element, so 2 means element 2, while 9 below belongs to no curve.
  const TimeDiffCurve c = CurveOfText("2x", chart.Identifiers(), chart.slots);
  EXPECT_EQ(c.relay, ComponentKey(&relay));
  EXPECT_EQ(c.element, 2);
  EXPECT_FALSE(CurveOfText("9", chart.Identifiers(), chart.slots).Chosen());
}

}  // namespace
}  // namespace netprot
