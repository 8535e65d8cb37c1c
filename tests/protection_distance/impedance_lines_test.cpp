// The impedance lines of a view and the relays shown at their ends.

#include "protection/distance/impedance_lines.h"

#include <gtest/gtest.h>

#include "../model/diagram_fixture.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "protection/distance/view_geometry.h"
#include "protection/distance/view_relays.h"

namespace netprot {
namespace {

// Checks how branches of the diagram become impedance lines on the R-X image and how relay
// characteristics hang on the ends of those lines. GetImped reduces a component to R + jX,
// AddImpedance stores that value in a slot as the line's end, and ViewGeometry turns the end into
// pixels for the hit tests. ViewRelays keeps a slot position with each listed relay, so a relay's
// origin on the image is looked up through the lines object passed to it.
class ImpedanceLinesTest : public testing::DiagramTest {
 protected:
  // GetImped multiplies r1 and x1 by the length and divides by the parallel count: 0.2 over length
  // 10 with 2 in parallel gives 1 ohm.
  TComp& Line(float r1, float x1, float length, float parallel) {
    TComp& line = Place("Trline_d_img");
    line.PutPar(LinePar::R1, r1);
    line.PutPar(LinePar::X1, x1);
    line.PutPar(LinePar::Length, length);
    line.PutPar(LinePar::Parall, parallel);
    return line;
  }

  ImpedanceLines lines{diagram};
};

TEST_F(ImpedanceLinesTest, BranchImpedancesByKind) {
  EXPECT_EQ(GetImped(Line(0.2f, 0.4f, 10.0f, 2.0f), 0), (TComplex{1.0f, 2.0f}));
  EXPECT_EQ(GetImped(Line(0.2f, 0.4f, 0.0f, -1.0f), 0), (TComplex{0.2f, 0.4f})) << "length and count count 1";

  TComp& two = Place("trafoyy_d_img");
  two.PutPar(TwoWindingPar::R, 0.5f);
  two.PutPar(TwoWindingPar::X, 6.0f);
  EXPECT_EQ(GetImped(two, 13), (TComplex{0.5f, 6.0f}));

  TComp& three = Place("Trafo3w_d_img");
  using P = ThreeWindingPar;
  const std::pair<P, float> values[] = {{P::Vp, 110.0f}, {P::Vs, 20.0f},  {P::Vt, 0.0f},
                                        {P::X12, 12.0f}, {P::X13, 13.0f}, {P::X23, 23.0f},
                                        {P::R1, 1.5f},   {P::R2, 2.0f},   {P::R3, 3.0f}};
  for (const auto& [slot, v] : values) three.PutPar(slot, v);
  EXPECT_EQ(GetImped(three, 13), (TComplex{1.0f, 13.0f})) << "V3 = 0 makes R 1";
  EXPECT_EQ(Trafo3wImped(three, 23), (TComplex{1.0f, 23.0f}));
  three.PutPar(P::Vt, 10.0f);
  // Winding 3's resistance is referred to winding 2 by the squared voltage ratio: 2 + (20 / 10)^2
  // * 3 = 14. X comes unscaled from the pair's own slot.
  EXPECT_EQ(Trafo3wImped(three, 23), (TComplex{2.0f + 4.0f * 3.0f, 23.0f}));
  EXPECT_EQ(Trafo3wImped(three, 13), (TComplex{1.5f + 121.0f * 3.0f, 13.0f}));
  EXPECT_EQ(Trafo3wImped(three, 99), (TComplex{1.5f + 5.5f * 5.5f * 2.0f, 12.0f})) << "any other pair is 12";

  // A component that is no branch still yields a value, 1 + j1, rather than zero.
  EXPECT_EQ(GetImped(Place("measZ_d_img"), 0), (TComplex{1.0f, 1.0f}));
}

TEST_F(ImpedanceLinesTest, ABranchIsAddedOnceAndSixAtMost) {
  TComp& first = Line(0.1f, 0.2f, 10.0f, 1.0f);
  EXPECT_EQ(lines.AddImpedance(first, 12), AddLineResult::AddedFirst);
  EXPECT_EQ(lines.Component(0), &first);
  EXPECT_EQ(lines.Slot(0).start, -1);
  EXPECT_EQ(lines.Slot(0).end, (TComplex{1.0f, 2.0f}));
  EXPECT_EQ(lines.AddImpedance(first, 12), AddLineResult::AlreadyDrawn) << "clicking the same line twice";
  EXPECT_EQ(lines.NumberOfImpedances(), 1);

  TComp& second = Line(0.1f, 0.2f, 1.0f, 1.0f);
  EXPECT_EQ(lines.AddImpedance(second, 12), AddLineResult::ChooseStart) << "the user picks where it starts";
  EXPECT_EQ(lines.LastOffered(), &second);
  EXPECT_EQ(lines.NumberOfImpedances(), 1);

  // Slots 1 to 5 are filled directly, because once a first line exists AddImpedance answers
  // ChooseStart and stores nothing itself.
  for (int i = 1; i < kImpedanceLines; ++i) lines.Slot(i).component = ComponentKey(&Line(0.1f, 0.1f, 1.0f, 1.0f));
  TComp& seventh = Line(0.1f, 0.1f, 1.0f, 1.0f);
  EXPECT_EQ(lines.AddImpedance(seventh, 12), AddLineResult::Full);
  EXPECT_EQ(lines.NumberOfImpedances(), 6);
  EXPECT_TRUE(lines.Slot(6).component.Empty()) << "the seventh slot is never filled";

  // Clearing also puts the pen width back to its default of 2, so a width chosen for an old line
  // does not pass to the next one in that slot.
  lines.Slot(2).penWidth = 0;
  lines.ClearImpedances();
  EXPECT_EQ(lines.NumberOfImpedances(), 0);
  EXPECT_EQ(lines.Slot(2).penWidth, 2);
}

// ClearImpedances leaves windingPair alone, so the 23 survives it, and adding a plain line with 13
// does not overwrite it.
TEST_F(ImpedanceLinesTest, AThreeWindingTransformerTakesTheWindowsPair) {
  TComp& three = Place("Trafo3w_d_img");
  lines.AddImpedance(three, 23);
  EXPECT_EQ(lines.Slot(0).windingPair, 23);
  lines.ClearImpedances();
  lines.AddImpedance(Line(1.0f, 1.0f, 1.0f, 1.0f), 13);
  EXPECT_EQ(lines.Slot(0).windingPair, 23) << "other branches keep what the slot held";
}

TEST_F(ImpedanceLinesTest, LineEndsAndRelayOriginsAreFoundWithinFourPixels) {
  // 20 pixels per ohm, the origin shifted 100 to the right
  const ViewGeometry view{400, 400, 10.0f, 0.75, 0.5};
  TComp& first = Line(0.1f, 0.2f, 10.0f, 1.0f);  // ends at 1 + j2: (320, 160)
  lines.AddImpedance(first, 12);
  lines.Slot(1).component = ComponentKey(&Line(0.1f, 0.1f, 1.0f, 1.0f));
  lines.Slot(1).end = {2.0f, -1.0f};  // (340, 220)

  // The tolerance holds for each axis separately and includes 4: (324, 156) is 4 off both ways
  // from (320, 160) and hits, while 5 off in x alone misses.
  ASSERT_TRUE(lines.FindImped({324, 156}, view));
  EXPECT_EQ(lines.FindImped({324, 156}, view)->component, &first);
  EXPECT_EQ(lines.FindImped({338, 223}, view)->slot, 1);
  EXPECT_FALSE(lines.FindImped({325, 160}, view));
  EXPECT_EQ(lines.FindImped({300, 200}, view)->slot, 2) << "free slots and the seventh lie at the origin";

  ViewRelays relays{diagram};
  TComp& a = Place("measZ_d_img");
  TComp& b = Place("polyg_d_img");
  TComp& c = Place("measZ_d_img");
  relays.Restart(a);
  relays.AddNext(b, 1);
  relays.AddNext(c, 1);
  // Listing b again must not change its entry: it keeps position 1, so its shift below is still
  // slot 1's end, 2 * 20 right and 1 * 20 down.
  relays.AddNext(b, 0);
  EXPECT_EQ(relays.Count(), 3) << "a relay is listed once";
  EXPECT_EQ(relays.CharMovedBy(0, lines, view), (Point{0, 0}));
  EXPECT_EQ(relays.CharMovedBy(1, lines, view), (Point{40, 20}));
  EXPECT_EQ(relays.LocalOrigo(b, lines, view), (Point{340, 220}));
  EXPECT_EQ(relays.LocalOrigo(Place("measZ_d_img"), lines, view), (Point{-1000, -1000}));
  // Relays that share an origin come back in list order, and an unused place in the pair is null.
  EXPECT_EQ(relays.FindRelay({337, 224}, lines, view), (std::array<TComp*, 2>{&b, &c}));
  EXPECT_EQ(relays.FindRelay({300, 200}, lines, view), (std::array<TComp*, 2>{&a, nullptr}));
  relays.AddNext(Place("measZ_d_img"), 6);
  EXPECT_EQ(relays.CharMovedBy(3, lines, view), (Point{0, 0})) << "a position above 5";
}

TEST_F(ImpedanceLinesTest, RelaysAreHiddenRemovedAndCutBackToTheFirst) {
  ViewRelays relays{diagram};
  TComp& a = Place("measZ_d_img");
  TComp& b = Place("measZ_d_img");
  TComp& c = Place("measZ_d_img");
  relays.Restart(a);
  relays.AddNext(b, 0);
  relays.AddNext(c, 1);
  relays.SetHidden(b, true);
  EXPECT_EQ(relays.RelayIndex(b), 1) << "a hidden relay stays listed";
  EXPECT_EQ(relays.DrawIndex(b), -1);
  relays.SetHidden(b, false);
  EXPECT_EQ(relays.DrawIndex(b), 1);
  // b was listed with position 0 and c with 1. After the removal c moves up to index 1, where a
  // position left behind by b would read 0.
  relays.RelayFromList(b);
  EXPECT_EQ(relays.Relay(1), &c);
  EXPECT_EQ(relays.Companion(1), 1) << "the position goes with its relay";
  relays.RelaysFromList();
  EXPECT_EQ(relays.Count(), 1);
  EXPECT_EQ(relays.First(), &a);
  relays.Restart(c);
  EXPECT_EQ(relays.First(), &c);
  EXPECT_EQ(relays.Companion(0), -1);
  EXPECT_EQ(relays.Count(), 1);
}

// The values fit cells 16 pixels wide: 31 is the last pixel of cell 1 and 64 the first of cell 4.
// 95 would fall in a sixth cell and is held at 4.
TEST(ImpedanceLinePen, TheFiveCellsGiveWidthsZeroToFour) {
  EXPECT_EQ(ImpedLineImageMouseUp(0), 0);
  EXPECT_EQ(ImpedLineImageMouseUp(31), 1);
  EXPECT_EQ(ImpedLineImageMouseUp(64), 4);
  EXPECT_EQ(ImpedLineImageMouseUp(95), 4);
}

}  // namespace
}  // namespace netprot
