// The symbols' behaviour where it depends on the component: states, variants, parameters,
// and the few coordinates that do not grow with the scale.

#include <gtest/gtest.h>

#include <algorithm>

#include "../model/diagram_fixture.h"
#include "model/relays/relay_ct_links.h"
#include "painter_recording.h"

namespace netprot {
namespace {

using testing::PainterCall;
using testing::Record;
using testing::SampleComponent;

bool HasLine(const std::string& text, std::string_view line) {
  return text.find(std::string(line) + '\n') != std::string::npos;
}

// Counts the lines that begin with the prefix. The search looks for a newline followed by the
// prefix, which misses the very first line, so that one is added at the end: "line a\nline b\n"
// gives one from the loop and one from starts_with.
int CountLines(const std::string& text, std::string_view prefix) {
  int n = 0;
  std::size_t at = 0;
  while ((at = text.find(std::string("\n") + std::string(prefix), at)) != std::string::npos) {
    ++n;
    // Steps past the newline just found. Without it the same match would be found forever.
    ++at;
  }
  return n + (text.starts_with(prefix) ? 1 : 0);
}

class PaintersTest : public ::testing::Test {
 protected:
  // Only the address is kept, so a test can change its component after Use and the next Record
  // sees the change. The component must live as long as painters are called.
  void Use(DrawnComponentData& c) { SetCurrentDrawnComp(&c); }
  // The test's local component is already gone when this runs, so the pointer to it is cleared
  // before another test can draw with it.
  void TearDown() override {
    SetCurrentDrawnComp(nullptr);
    SetPainterDisplay(nullptr);
  }
};

TEST_F(PaintersTest, DashedWiresBeginEveryStepWithItsGap) {
  // Variant 1 repeats a step of 16, a gap of 8 and then a stroke of 8. Only whole steps are drawn,
  // so a width of 40 ends at 32. The wire runs at half the cell's height, here 4.
  EXPECT_EQ(Record(PaintWireH, {.variant = 1, .width = 40, .height = 8, .colorIndex = 1}),
            "pen #000000 w2 solid\n"
            "line 8,4,16,4\n"
            "line 24,4,32,4\n");
  // Variant 2 has a step of 8, split into a gap of 4 and a stroke of 4, so the same 40 units hold
  // five whole steps and the last stroke reaches the edge.
  EXPECT_EQ(Record(PaintWireH, {.variant = 2, .width = 40, .height = 8, .colorIndex = 1}),
            "pen #000000 w2 solid\n"
            "line 4,4,8,4\n"
            "line 12,4,16,4\n"
            "line 20,4,24,4\n"
            "line 28,4,32,4\n"
            "line 36,4,40,4\n");
  EXPECT_EQ(Record(PaintWireV, {.variant = 0, .width = 8, .height = 40, .colorIndex = 2}),
            "pen #0000FF w2 solid\n"
            "line 4,0,4,40\n");
  // Shorter than one step: nothing.
  EXPECT_EQ(Record(PaintWireH, {.variant = 1, .width = 15, .height = 8}), "");
  // One unit short of the 8 unit step, so not even the pen is recorded.
  EXPECT_EQ(Record(PaintWireV, {.variant = 2, .width = 8, .height = 7}), "");
}

TEST_F(PaintersTest, BusesStretchAndIgnoreTheInUseState) {
  DrawnComponentData c = SampleComponent("bus");
  // Out of use would turn other symbols grey. The bus must still take the colour of the index it
  // is called with.
  c.inUse = false;
  Use(c);
  // The bar lies at half the height in whole numbers: 17 / 2 gives 8.
  EXPECT_EQ(Record(PaintBusH, {.width = 64, .height = 17, .colorIndex = 2}),
            "pen #0000FF w4 solid\n"
            "line 0,8,64,8\n");
  // Position and length follow the scale but the pen does not: x is 10 + 4 * 2 = 18 and the length
  // 96 * 2 = 192, while the width stays 4 as at scale 1.
  EXPECT_EQ(Record(PaintBusV, {.width = 8, .height = 96, .scale = 2, .colorIndex = 1, .left = 10}),
            "pen #000000 w4 solid\n"
            "line 18,0,18,192\n");
}

TEST_F(PaintersTest, OpenBreakerIsYellowAndSilverInAnyState) {
  // The last two strokes are the cross. The variant 6 check below cuts the text just before them,
  // so they must stay at the end of this string.
  const std::string open =
      "pen #FFFF00 w1 solid\n"
      "brush #FFFF00\n"
      "rectangle 10,4,22,28\n"
      "pen #C0C0C0 w2 solid\n"
      "line 16,32,16,26\n"
      "line 16,5,16,0\n"
      "pen #C0C0C0 w1 solid\n"
      "line 15,25,8,11\n"
      "line 19,12,11,4\n"
      "line 19,5,11,13\n";
  // The same text is expected in use and out of use, which shows that the open breaker takes
  // neither the state colour nor the grey.
  DrawnComponentData c = SampleComponent("Breaker");
  c.inUse = false;
  Use(c);
  EXPECT_EQ(Record(PaintSwitchDown), open);
  c.inUse = true;
  EXPECT_EQ(Record(PaintSwitchDown), open);
  // Style 3 and above: no cross.
  EXPECT_EQ(Record(PaintSwitchDown, {.variant = 6}), open.substr(0, open.find("line 19,12")));
}

TEST_F(PaintersTest, ClosedBreakerFollowsTheStateColour) {
  DrawnComponentData c = SampleComponent("wire");
  Use(c);
  // The closed breaker is drawn in the component's own green, although the call names no colour.
  // Its small square is filled black whatever the state.
  EXPECT_EQ(Record(PaintSwitchDown, {.variant = 2}),
            "pen #008000 w2 solid\n"
            "line 16,32,16,12\n"
            "pen #008000 w1 solid\n"
            "brush #000000\n"
            "rectangle 14,25,18,29\n"
            "pen #008000 w2 solid\n"
            "line 16,6,16,0\n"
            "pen #008000 w1 solid\n"
            "line 19,12,11,4\n"
            "line 19,5,11,13\n");
  c.inUse = false;
  // Variant 7 is closed as well but belongs to a style without the cross, so the grey and the
  // missing cross are checked in one drawing.
  const std::string grey = Record(PaintSwitchDown, {.variant = 7});
  EXPECT_TRUE(HasLine(grey, "pen #E7E7E7 w2 solid"));
  EXPECT_FALSE(HasLine(grey, "line 19,12,11,4"));
}

// Up turns y into 32 - y, so the down square 14,25,18,29 becomes 14,3,18,7. Right swaps x and y,
// which makes it 25,14,29,18.
TEST_F(PaintersTest, BreakerOrientationsMapTheDownPicture) {
  // Up mirrors the blade pictures; the square and arc pictures are the same in d and u.
  EXPECT_TRUE(HasLine(Record(PaintSwitchUp, {.variant = 2}), "rectangle 14,3,18,7"));
  EXPECT_EQ(Record(PaintSwitchUp, {.variant = 3}), Record(PaintSwitchDown, {.variant = 3}));
  EXPECT_EQ(Record(PaintSwitchRight, {.variant = 8}), Record(PaintSwitchLeft, {.variant = 8}));
  // The arc of l and r lies on the upper side.
  EXPECT_EQ(Record(PaintSwitchLeft, {.variant = 8}),
            "pen #000000 w2 solid\n"
            "line 32,16,28,16\n"
            "line 0,16,4,16\n"
            "pen #000000 w1 solid\n"
            "brush clear\n"
            "ellipse 24,14,28,18\n"
            "ellipse 4,14,8,18\n"
            "arc 5,9,27,21,27,12,5,12\n"
            "line 18,7,18,12\n"
            "line 16,7,16,12\n"
            "line 14,7,14,12\n");
  // Right: (y, x), a mirror, so the hinge lies at the left end.
  EXPECT_TRUE(HasLine(Record(PaintSwitchRight, {.variant = 7}), "rectangle 25,14,29,18"));
}

// Valid variants are 0 to 8. One step outside at either end and a far value must draw nothing,
// instead of falling back to a neighbouring picture.
TEST_F(PaintersTest, BreakerVariantOutsideTheNineLeavesTheCellEmpty) {
  for (SymbolPainter p : {PaintSwitchDown, PaintSwitchUp, PaintSwitchRight, PaintSwitchLeft})
    for (int v : {-1, 9, 100}) EXPECT_EQ(Record(p, {.variant = v}), "") << v;
}

TEST_F(PaintersTest, DrawOutBreakerLinesUseFixedAndScaledWidths) {
  // Scale 3 keeps the four pens apart as 1, 2, 3 and 6. At scale 1 the chevrons would share the
  // width of the box, and the breaks that of the leads.
  const std::string text = Record(PaintSwitchDown, {.variant = 5, .scale = 3});
  EXPECT_TRUE(HasLine(text, "pen #000000 w1 solid"));  // box outline: width 1 at every scale
  EXPECT_TRUE(HasLine(text, "pen #000000 w2 solid"));  // leads: width 2
  EXPECT_TRUE(HasLine(text, "pen #000000 w3 solid"));  // chevrons: the scale
  EXPECT_TRUE(HasLine(text, "pen #FFFFFF w6 solid"));  // the breaks: twice the scale
  EXPECT_TRUE(HasLine(text, "line 48,6,48,12"));
}

TEST_F(PaintersTest, TransformerYDUpHasTheTriangleAboveAndTheOneBelowRight) {
  DrawnComponentData c = SampleComponent("Transformator Y D");
  Use(c);
  // The picture is told by its strokes: the delta is recorded as a polygon and the star as
  // separate lines, so each check names a winding as well as its place.
  const std::string text = Record(PaintTrafoYDUp);
  EXPECT_TRUE(HasLine(text, "polygon 16,6 13,13 19,13"));  // delta, upper circle
  EXPECT_TRUE(HasLine(text, "line 16,23,19,19"));          // star, lower circle
  EXPECT_TRUE(HasLine(text, "line 26,24,26,30"));          // the one at the lower right
  EXPECT_TRUE(HasLine(text, "pen #000000 w1 solid"));      // in use: black whatever the colour index
}

TEST_F(PaintersTest, TransformerWithASymbolVariantShowsItsPicture) {
  DrawnComponentData c = SampleComponent("Transformator");
  // A non-zero adpar together with a picture replaces the drawn windings. The exact comparison
  // shows that nothing else is drawn: the 32 unit cell becomes 64 pixels at scale 2, and the left
  // edge of 4 is not scaled.
  c.adpar = 2;
  c.picture = Raster(32, 32);
  Use(c);
  EXPECT_EQ(Record(PaintTrafoYYLeft, {.scale = 2, .left = 4}), "picture 4,0 64x64\n");
}

TEST_F(PaintersTest, TransformerOutOfUseIsGreyButItsMarksStayFuchsia) {
  DrawnComponentData c = SampleComponent("Three-winding transformer");
  // Out of use must grey the windings only. The marks keep their fuchsia pen and the winding
  // numbers their red font.
  c.inUse = false;
  Use(c);
  const std::string text = Record(PaintTrafo3wDown);
  EXPECT_TRUE(HasLine(text, "pen #E7E7E7 w1 solid"));
  EXPECT_TRUE(HasLine(text, "pen #FF00FF w1 solid"));
  EXPECT_TRUE(HasLine(text, "font \"Arial\" 7pt #FF0000"));
}

TEST_F(PaintersTest, ThreeWindingTertiaryIsAStarOnlyWithParameter11Equal1) {
  DrawnComponentData c = SampleComponent("Three-winding transformer");
  Use(c);
  // Stars are recorded as lines and a delta as a polygon, so the number of polygons is the number
  // of delta windings. Any value but 1 in parameter 11 leaves the tertiary a delta.
  EXPECT_EQ(CountLines(Record(PaintTrafo3wDown), "polygon"), 1);
  c.params[11] = 1.0f;
  EXPECT_EQ(CountLines(Record(PaintTrafo3wDown), "polygon"), 0);
  SetCurrentDrawnComp(nullptr);  // a window's sample picture: three stars
  EXPECT_EQ(CountLines(Record(PaintTrafo3cLeft), "polygon"), 0);
}

// The tertiary is a delta here because parameter 11 is not 1, so its polygon shows where winding 3
// is drawn. The label at 0,17 must change from 2 to 3 together with it, or numbers and windings
// would disagree.
TEST_F(PaintersTest, ThreeWindingPicturesSwapWindingsTwoAndThree) {
  DrawnComponentData c = SampleComponent("Three-winding transformer");
  Use(c);
  // 3w d: winding 3 lower right (delta apex at (22,14)); 3c: lower left (apex (12,14)).
  EXPECT_TRUE(HasLine(Record(PaintTrafo3wDown), "polygon 22,14 19,21 25,21"));
  EXPECT_TRUE(HasLine(Record(PaintTrafo3cDown), "polygon 12,14 9,21 15,21"));
  EXPECT_TRUE(HasLine(Record(PaintTrafo3wDown), "text 0,17 \"2\""));
  EXPECT_TRUE(HasLine(Record(PaintTrafo3cDown), "text 0,17 \"3\""));
}

TEST_F(PaintersTest, SummingTransformerMemberBoxShowsItsMembers) {
  DrawnComponentData c = SampleComponent("Summing Current Transformer");
  c.memberCurrentTransformers = 1;
  Use(c);
  // Pen and rectangle are searched as one piece, because only the pen recorded just before the box
  // tells its colour. With one member the box is silver, with two it is red.
  const std::string one = Record(PaintCTspecDown);
  EXPECT_NE(one.find("pen #C0C0C0 w1 solid\nrectangle 20,2,28,10\n"), std::string::npos) << one;
  c.memberCurrentTransformers = 2;
  const std::string two = Record(PaintCTspecDown);
  EXPECT_NE(two.find("pen #FF0000 w1 solid\nrectangle 20,2,28,10\n"), std::string::npos) << two;
}

TEST_F(PaintersTest, CurrentTransformerKeepsItsColourOutOfUse) {
  DrawnComponentData c = SampleComponent("Current Transformer");
  // Unlike the power transformers, a current transformer ignores the in-use state and keeps the
  // colour of the index passed in.
  c.inUse = false;
  Use(c);
  const std::string text = Record(PaintCurrTrafoRight, {.colorIndex = 4});
  EXPECT_TRUE(text.starts_with("pen #F70000 w2 solid\nline 0,16,32,16\n")) << text;
}

TEST_F(PaintersTest, GeneratorMachinesInParallelBarTheLeadInEveryOrientation) {
  DrawnComponentData c = SampleComponent("Generator");
  // Parameter 19 is the number of machines in parallel. Above one, a filled bar is laid over the
  // lead.
  c.params[19] = 2.0f;
  Use(c);
  // The bars are written out rather than derived from one another: those of down and right are 7
  // units long, those of up and left 6, so they are not exact mirrors.
  const std::pair<SymbolPainter, const char*> bars[] = {{PaintGenerDown, "rectangle 13,25,19,32"},
                                                        {PaintGenerUp, "rectangle 13,0,19,6"},
                                                        {PaintGenerRight, "rectangle 25,13,32,19"},
                                                        {PaintGenerLeft, "rectangle 0,13,6,19"}};
  for (const auto& [painter, bar] : bars) {
    const std::string text = Record(painter);
    // The bar has to be the last thing drawn, since it covers the lead. In the other order the
    // lead would run across it.
    EXPECT_TRUE(text.ends_with(std::string("brush #008000\n") + bar + "\n")) << text;
  }
  c.params[19] = 1.4f;  // one machine, rounded
  // 1.4 rounds to one machine, so the drawing ends with the plain lead and no bar follows.
  EXPECT_TRUE(Record(PaintGenerDown).ends_with("pen #008000 w2 solid\nline 16,32,16,26\n"));
}

TEST_F(PaintersTest, AsynchronousGeneratorShowsG) {
  DrawnComponentData c = SampleComponent("Asynchronous Motor or Generator");
  Use(c);
  // Variant -1 selects the generator and 0 the motor. The letter G takes the place of the motor's
  // own stroke, and each check is made both ways so that the two marks cannot appear together.
  const std::string generator = Record(PaintAsmotDown, {.variant = -1});
  EXPECT_TRUE(HasLine(generator, "text 12,7 \"G\""));
  EXPECT_FALSE(HasLine(generator, "line 12,14,12,9"));
  const std::string motor = Record(PaintAsmotDown, {.variant = 0});
  EXPECT_FALSE(HasLine(motor, "text 12,7 \"G\""));
  EXPECT_TRUE(HasLine(motor, "line 12,14,12,9"));
  EXPECT_TRUE(HasLine(motor, "line 9,21,12,14"));  // the red A in both
  EXPECT_TRUE(HasLine(generator, "line 9,21,12,14"));
}

TEST_F(PaintersTest, GeneratingLoadIsTeal) {
  DrawnComponentData c = SampleComponent("Load");
  Use(c);
  // Only the triangles turn teal for variant 1, while the lead keeps the component's green. The
  // first triangle is an outline with a clear brush and the second is filled, so the brush must
  // change between them.
  EXPECT_EQ(Record(PaintLoadDown, {.variant = 1}),
            "pen #008000 w2 solid\n"
            "line 16,0,16,10\n"
            "pen #008080 w1 solid\n"
            "brush clear\n"
            "polygon 4,11 4,20 27,11\n"
            "brush #008080\n"
            "polygon 27,20 4,20 27,11\n");
  EXPECT_TRUE(HasLine(Record(PaintLoadRight, {.variant = 0}), "brush #008000"));
}

TEST_F(PaintersTest, FeederOutOfUseIsGreyInLeadAndBar) {
  DrawnComponentData c = SampleComponent("Feeder");
  c.inUse = false;
  Use(c);
  // The blue of index 2 is passed in on purpose, and the grey of the out-of-use state must win
  // over it in both pens.
  EXPECT_EQ(Record(PaintFeederRight, {.colorIndex = 2}),
            "pen #E7E7E7 w2 solid\n"
            "line 32,16,16,16\n"
            "pen #E7E7E7 w4 solid\n"
            "line 16,5,16,27\n");
}

TEST_F(PaintersTest, TheDummyLeavesTheCellEmpty) {
  DrawnComponentData c = SampleComponent("dummy");
  Use(c);
  // The painter is looked up by image name, so the binding of the dummy's image is tested along
  // with its empty drawing.
  EXPECT_EQ(Record(PainterForImage("dummy_a_img")), "");
}

TEST_F(PaintersTest, ImpedanceLetterFollowsTheVariant) {
  // The leads are two lines in each variant and the box is not recorded as a line, so whatever
  // exceeds two belongs to the letter: 2 + 4 = 6 for both X and Z.
  EXPECT_EQ(CountLines(Record(PaintImpedV, {.variant = 1}), "line"), 2);  // a resistor: box and leads
  EXPECT_EQ(CountLines(Record(PaintImpedV, {.variant = 2}), "line"), 6);  // X of four strokes
  EXPECT_EQ(CountLines(Record(PaintImpedH, {.variant = 3}), "line"), 6);  // Z: two bars, two strokes
  // X and Z give the same count, so one bar of the Z is needed to tell them apart.
  EXPECT_TRUE(HasLine(Record(PaintImpedH, {.variant = 3}), "line 14,19,19,19"));
}

TEST_F(PaintersTest, CoupledLinesAre32UnitsApartWithLimeDashesBetween) {
  DrawnComponentData c = SampleComponent("Mutual impedance");
  // Parameter 1 is the number of coupled lines, here three.
  c.params[1] = 3.0f;
  Use(c);
  const std::string text = Record(PaintMutual8V, {.variant = 1, .left = 100});
  // Conductors at 100, 132, 164, drawn with strokes although the variant is set.
  EXPECT_TRUE(HasLine(text, "line 100,0,100,32"));
  EXPECT_TRUE(HasLine(text, "line 132,0,132,32"));
  EXPECT_TRUE(HasLine(text, "line 164,0,164,32"));
  // Each conductor has 4 lines and each space between two neighbours 3 dashes, so n conductors
  // give 4n + 3(n - 1). Three of them make 12 + 6 = 18.
  EXPECT_EQ(CountLines(text, "line"), 3 * 4 + 2 * 3);
  EXPECT_TRUE(HasLine(text, "pen #00FF00 w2 solid"));
  EXPECT_TRUE(HasLine(text, "line 141,16,144,16"));
  // The spacing grows with the scale: at scale 2 the second conductor lies at 32 * 2 = 64 and is
  // 64 long.
  EXPECT_TRUE(HasLine(Record(PaintMutual8H, {.scale = 2}), "line 0,64,64,64"));

  c.params[1] = 0.0f;
  // Without a conductor there is nothing to draw, not even a pen, and no negative number of spaces
  // to dash.
  EXPECT_EQ(Record(PaintMutual8V), "");
  c.params[1] = 1e9f;  // a damaged count draws the most the type has
  // The count is held to 8 before drawing, which gives 32 + 21 = 53 lines for a billion in the
  // parameter.
  EXPECT_EQ(CountLines(Record(PaintMutual8V), "line"), 8 * 4 + 7 * 3);
  c.typedLines = 4;  // the number being typed in the window draws before the stored one
  // The stored parameter is still the damaged one here, so a count of 16 + 9 = 25 can only come
  // from typedLines.
  EXPECT_EQ(CountLines(Record(PaintMutual8V), "line"), 4 * 4 + 3 * 3);
  SetCurrentDrawnComp(nullptr);
  // The number of conductors comes from the component, so without one nothing is drawn.
  EXPECT_EQ(Record(PaintMutual8H), "");
}

TEST_F(PaintersTest, LineWithTheAlternativeSymbolShowsTrianglesAndDashes) {
  DrawnComponentData c = SampleComponent("Transmission line/km");
  Use(c);
  // Variant 1 selects the alternative symbol. The continuous conductor must be missing from it, or
  // it would fill the spaces between the dashes.
  const std::string alt = Record(PaintTrlineDown, {.variant = 1});
  EXPECT_TRUE(HasLine(alt, "line 19,0,16,6"));
  EXPECT_TRUE(HasLine(alt, "line 16,9,16,12"));
  EXPECT_FALSE(HasLine(alt, "line 16,0,16,32"));
  const std::string plain = Record(PaintTrlineDown, {.variant = 0});
  EXPECT_TRUE(HasLine(plain, "line 16,0,16,32"));
  EXPECT_TRUE(HasLine(plain, "pen #000000 w1 solid"));  // black strokes on a green conductor
  c.inUse = false;
  // Out of use the black strokes go too, so that no part of the line still looks in service.
  EXPECT_FALSE(HasLine(Record(PaintTrlineLeft), "pen #000000 w1 solid"));
}

TEST_F(PaintersTest, ShortCircuitUpIsTheDownSymbolTurnedHalfRound) {
  // A half turn takes (x, y) to (32 - x, 32 - y), so the connection point moves from the top of
  // the cell at 16,0 to the bottom at 16,32.
  const std::string up = Record(PaintShortUp);
  EXPECT_TRUE(HasLine(up, "line 16,32,14,30"));
  EXPECT_TRUE(HasLine(up, "line 14,30,18,30"));
  EXPECT_TRUE(HasLine(up, "line 21,29,25,24"));
  // Right puts the connection point at the left edge, left at the right edge.
  EXPECT_TRUE(HasLine(Record(PaintShortRight), "line 0,16,2,14"));
  EXPECT_TRUE(HasLine(Record(PaintShortLeft), "line 32,16,30,14"));
}

TEST_F(PaintersTest, TextKeepsItsEightPixelIndent) {
  DrawnComponentData c = SampleComponent("Text");
  Use(c);
  // The indent stays 8 pixels at scale 2, so x is 10 + 8 = 18 and not 26. The lines are 21 pixels
  // apart, starting at the top of 20.
  EXPECT_EQ(Record(PaintText, {.scale = 2, .left = 10, .top = 20}),
            "brush clear\n"
            "font \"Arial\" 16pt #0000FF\n"
            "text 18,20 \"Z1 = 2.1\"\n"
            "text 18,41 \"text G1\"\n"
            "text 18,62 \"Q1\"\n");
}

// Without lines a text shows its handle where it stands, a thin blue bracket down its cell.
TEST_F(PaintersTest, ATextWithoutLinesShowsItsHandle) {
  DrawnComponentData c = SampleComponent("Text");
  // The text draws lines from three descriptions, so each of them has to be emptied before the
  // handle appears.
  c.descrP = {"", "", ""};
  c.descrG = {"", "", ""};
  c.descrQ = {"", "", ""};
  Use(c);
  const std::string drawn = Record(PaintText, {.left = 10, .top = 20});
  EXPECT_TRUE(HasLine(drawn, "pen #0000FF w1 solid")) << drawn;
  // The handle stands 3 units right of the cell's left edge and runs from 2 to 30 units below its
  // top: 10 + 3 = 13, 20 + 2 = 22 and 20 + 30 = 50.
  EXPECT_TRUE(HasLine(drawn, "line 13,22,13,50")) << drawn;
  EXPECT_EQ(drawn.find("text "), std::string::npos) << drawn;
  // A single line in the last of the three descriptions is enough to hide the handle.
  c.descrQ = {"only the third line", "", ""};
  EXPECT_EQ(Record(PaintText).find("line "), std::string::npos) << "a text with lines shows only them";
}

// With the top at 50, offsets inside the cell read as y - 50. The ends at 49 and 53 are offsets of
// -1 and 3, which no doubled whole unit can give. A painter changed to scale each coordinate fails
// here.
TEST_F(PaintersTest, CoordinatesThatDoNotGrowWithTheScale) {
  EXPECT_TRUE(HasLine(Record(PaintRelay, {.scale = 2, .top = 50}), "line 18,52,18,49"));      // the tick
  EXPECT_TRUE(HasLine(Record(PaintWye, {.scale = 2, .top = 50}), "line 32,68,20,54"));        // left arm
  EXPECT_TRUE(HasLine(Record(PaintUnsymmUp, {.scale = 2, .top = 50}), "line 32,82,32,104"));  // u lead
  EXPECT_TRUE(HasLine(Record(PaintRCrelayRight, {.scale = 2, .top = 50}), "line 16,50,16,53"));
  EXPECT_TRUE(HasLine(Record(PaintRCrelayLeft, {.scale = 2, .top = 50}), "line 16,50,16,56"));
}

TEST_F(PaintersTest, SingleRelaysStayBlackOutOfUse) {
  DrawnComponentData c = SampleComponent("relay (very inverse)");
  c.inUse = false;
  // Takes away the sample's times, so the checks concern the symbol alone.
  c.linkedActivationTimes.reset();
  Use(c);
  const std::string text = Record(PaintRelayVinv);
  // The outline stays black out of use. The missing grey pen below shows that no other part reacts
  // to the state either.
  EXPECT_TRUE(text.starts_with("pen #000000 w1 solid\nbrush clear\nrectangle 2,1,16,31\n")) << text;
  EXPECT_TRUE(HasLine(text, "pen #008000 w1 solid"));  // the green curve and V
  EXPECT_FALSE(HasLine(text, "pen #E7E7E7 w1 solid"));
}

TEST_F(PaintersTest, ElectromechanicalRelayIsMaroonInUseAndGreyOutOfUse) {
  DrawnComponentData c = SampleComponent("Electromechanical relay");
  // Without the sample's result image the recorded text holds only the relay's own symbol.
  c.resultImage.reset();
  Use(c);
  // The blue of index 2 must have no effect, as this relay has its own maroon while in use.
  const std::string inUse = Record(PaintEMrelayDown, {.colorIndex = 2});
  EXPECT_TRUE(inUse.starts_with("pen #800000 w1 solid\nbrush #FFFFFF\nrectangle 3,5,17,30\n")) << inUse;
  EXPECT_TRUE(HasLine(inUse, "font \"Arial\" 6pt #800000"));
  c.inUse = false;
  const std::string out = Record(PaintEMrelayDown);
  EXPECT_TRUE(HasLine(out, "font \"Arial\" 6pt #E7E7E7"));
  EXPECT_TRUE(HasLine(out, "pen #FF0000 w2 solid"));  // the direction flag stays red
}

TEST_F(PaintersTest, DistanceRelaysShowTheirPlane) {
  DrawnComponentData c = SampleComponent("Mho distance relay");
  // Black as the state colour matters for the earth checks below: the sample's usual green is the
  // very #008000 whose absence they look for.
  c.colorIndex = 1;
  c.resultImage.reset();
  Use(c);
  const std::string phase = Record(PaintMeasZDown);
  // Pen, brush and ellipse are matched together, so the red is known to belong to this circle and
  // not to another stroke.
  EXPECT_TRUE(HasLine(phase, "pen #FF0000 w1 solid\nbrush clear\nellipse 5,7,15,17"));
  EXPECT_TRUE(HasLine(phase, "ellipse 6,19,14,27"));

  // A relay that showed its earth loops is drawn in its earth variant.
  c.earthVariant = true;
  // In the earth variant neither the red pen nor the green may remain. The mho painters keep one
  // circle, and the polygon painters draw none.
  for (SymbolPainter p : {PaintMeasZDown, PaintPolygUp, PaintMeasZRight, PaintPolygLeft}) {
    const std::string residual = Record(p);
    EXPECT_EQ(residual.find("#FF0000 w1"), std::string::npos) << residual;
    EXPECT_EQ(residual.find("#008000"), std::string::npos) << residual;
    EXPECT_EQ(CountLines(residual, "ellipse"), p == PaintMeasZDown || p == PaintMeasZRight ? 1 : 0);
  }
  // The window pictures do not follow the diagram's plane.
  EXPECT_TRUE(HasLine(Record(PaintPolygPhasePlane, {.left = 13, .top = 1}), "pen #008000 w1 solid"));
}

TEST_F(PaintersTest, PGQRelayWritesOnlyItsForwardTime) {
  DrawnComponentData c = SampleComponent("PGQ Overcurrent relay");
  // Three different times tell which one is used: only the third may follow "tq = ".
  c.linkedActivationTimes = std::array<std::string, 3>{"0.3R", "--", "1.25"};
  Use(c);
  const std::string text = Record(PaintPGQrelayDown, {.scale = 2});
  // Position and font follow the scale: 20 and 18 units become 40 and 36 pixels at scale 2.
  // Nothing may be drawn after this text.
  EXPECT_TRUE(text.ends_with("font \"Arial\" 16pt #0000FF\ntext 40,36 \"tq = 1.25\"\n")) << text;
}

// Where a relay hangs on its current transformer is where the symbols show it: the
// transformer's secondary pin ends the secondary lead its painter draws, and the relay's
// hook ends the relay's drawn lead, in every orientation of the palette.
class DrawnLeadsTest : public testing::DiagramTest {
 protected:
  void TearDown() override { SetCurrentDrawnComp(nullptr); }

  // Whether a line of the image's symbol ends at the point (cell units).
  static bool DrawsALeadTo(std::string_view image, Point at) {
    // The image must have a palette entry, since its type name is read right away to make a
    // matching sample component.
    const PaletteEntry* entry = FindPaletteEntry(image);
    DrawnComponentData c = SampleComponent(std::string(entry->typeName));
    SetCurrentDrawnComp(&c);
    const std::string recorded = Record(PainterForImage(image));
    const std::string a = std::to_string(at.x) + "," + std::to_string(at.y);
    std::size_t from = 0;
    while ((from = recorded.find("line ", from)) != std::string::npos) {
      const std::size_t end = recorded.find('\n', from);
      // What follows the five characters of "line " is x1,y1,x2,y2. The point is compared with
      // either end, because painters draw leads in both directions.
      const std::string coords = recorded.substr(from + 5, end - from - 5);
      from = end;
      // The comma joined to the point keeps whole numbers together. Without it 16,3 would match
      // the start of 16,32,..., and 6,0 the end of ...,16,0.
      if (coords.starts_with(a + ",") || coords.ends_with("," + a)) return true;
    }
    return false;
  }
  // Pins and hooks come in diagram coordinates. Subtracting this corner of the drawn cell turns
  // them into the cell units that the painters record at scale 1.
  static Point Cell(const TComp& c) { return {c.Left() + c.GetXYsnap().x, c.Top() + c.GetXYsnap().y}; }
};

TEST_F(DrawnLeadsTest, TransformersAndRelaysMeetWhereTheirLeadsEnd) {
  for (const char* tab : {"d", "u", "r", "l"}) {
    for (const char* stem : {"CurrTrafo", "CTspec", "sumtrafo"}) {
      const std::string image = std::string(stem) + "_" + tab + "_img";
      SCOPED_TRACE(image);
      const TComp& ct = Place(image);
      // Pin 3 is the secondary. If a painter's lead or the pin table is moved alone, the wire
      // would no longer meet the symbol, and this is where it shows.
      const Point cell = Cell(ct), secondary = ct.GetNxy(3);
      EXPECT_TRUE(DrawsALeadTo(image, {secondary.x - cell.x, secondary.y - cell.y}));
    }
    for (const char* stem : {"PGQrelay", "EMrelay", "RCrelay", "UDrelay", "measZ", "polyg"}) {
      const std::string image = std::string(stem) + "_" + tab + "_img";
      SCOPED_TRACE(image);
      const TComp& relay = Place(image);
      const Point cell = Cell(relay), hook = RelayHookPoint(relay);
      EXPECT_TRUE(DrawsALeadTo(image, {hook.x - cell.x, hook.y - cell.y}));
      // Keeps the relay's two points apart: if its pin 1 fell on the hook, a check of the hook
      // could pass with the pin used by mistake.
      EXPECT_NE(relay.GetNxy(1), hook) << "its own pin measures the voltage elsewhere";
    }
  }
}

}  // namespace
}  // namespace netprot
