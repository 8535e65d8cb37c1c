/*
 * Tests how component pictures are turned, recoloured and chosen from a component's state, variant
 * and orientation. The pixel functions run on small Rasters of their own. The other tests place
 * components on the fixture's diagram, set parameters, run one procedure and then read back the
 * picture's name, its picture parameter and sample pixels at the NamedPictures points. The
 * fixture's pictures, texts and told record what the procedures asked for, wrote and announced.
 * These records add up over a test, so an expected told.calls list covers everything since the
 * test began, and a step that must stay silent shows as a missing entry.
 */
#include "model/types/picture_procedures.h"
#include "model/component/component_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/component/component_colours.h"
#include "model/types/model_type_procedures.h"
#include "model/types/picture_primitives.h"
#include "model_procedures_fixture.h"

namespace netprot {
namespace {

using testing::ModelDiagramTest;
using testing::NamedPictures;

constexpr std::uint32_t kBlackArgb = 0xFF000000u;

Color ColourAt(const Raster& picture, Point at) { return Raster::ToColor(picture.Pixel(at.x, at.y)); }
// Looks at the alpha alone, so a pixel counts as transparent whatever colour bits it still
// carries, such as 0x00123456.
bool TransparentAt(const Raster& picture, Point at) { return Raster::Alpha(picture.Pixel(at.x, at.y)) == 0; }

// --- pixel work ------------------------------------------------------------------------------

TEST(TurnPictureTest, MovesEachPixelAsTheOrientationSays) {
  // A new Raster is white throughout, so the single black pixel can be followed through the turn
  // while the rest should become transparent.
  Raster source(32, 32);
  source.SetPixel(3, 10, kBlackArgb);
  struct Case {
    int orientation;
    Point to;
  };
  // With x and y running from 0 to 31, orientation 0 swaps them, 1 gives (31 - y, 31 - x) and 2
  // gives (x, 31 - y). For (3, 10) that makes (10, 3), (21, 28) and (3, 21). Orientations 3 and 5
  // both leave the pixel in place.
  const Case cases[] = {{0, {10, 3}}, {1, {21, 28}}, {2, {3, 21}}, {3, {3, 10}}, {5, {3, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    const Raster turned = Turned(source, c.orientation, clRed);
    EXPECT_EQ(turned.Pixel(c.to.x, c.to.y), kBlackArgb);
    int black = 0;
    for (std::uint32_t p : turned.Pixels()) black += p == kBlackArgb;
    // Exactly one black pixel may remain: a turn that also left the old pixel behind would pass
    // the position check above but fail here.
    EXPECT_EQ(black, 1);
    EXPECT_TRUE(TransparentAt(turned, {0, 0})) << "white becomes transparent";
  }
}

// The source is black all over, so whatever is not black in the result was cut away or drawn by
// the turn itself. The expected picture is a 14 by 14 centre (9 to 22 both ways) with a stub two
// pixels thick on the left and right edges, in the colour passed in.
TEST(TurnPictureTest, NegativeOrientationKeepsTheCentreAndAddsStubs) {
  Raster source(32, 32, kBlackArgb);
  const Raster stubbed = Turned(source, -1, clBlue);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const bool centre = x >= 9 && x <= 22 && y >= 9 && y <= 22;
      // The stubs fill columns 0 to 8 and 23 to 31 and so touch the centre without a gap; rows 15
      // and 16 are the middle of the 32.
      const bool stub = (y == 15 || y == 16) && (x <= 8 || x >= 23);
      if (centre) {
        EXPECT_EQ(stubbed.Pixel(x, y), kBlackArgb);
      } else if (stub) {
        EXPECT_EQ(stubbed.Pixel(x, y), Raster::FromColor(clBlue));
      } else {
        EXPECT_TRUE(TransparentAt(stubbed, {x, y}));
      }
    }
  }
}

// Recoloured takes the old colour first and the new one second, and also makes white transparent.
// WithPixelColour takes them the other way round, new before old, and keeps white opaque. Swapping
// the arguments of either one compiles without complaint.
TEST(RecolourTest, RecolouredPicturesAreIcons) {
  Raster picture(4, 1);
  picture.SetPixel(0, 0, kBlackArgb);
  picture.SetPixel(1, 0, Raster::FromColor(clNavy));
  picture.SetPixel(2, 0, 0x00123456u);  // already transparent
  // (3, 0) stays white.
  const Raster recoloured = Recoloured(picture, clBlack, kOutOfUseGrey);
  EXPECT_EQ(recoloured.Pixel(0, 0), Raster::FromColor(kOutOfUseGrey));
  EXPECT_EQ(recoloured.Pixel(1, 0), Raster::FromColor(clNavy));
  EXPECT_TRUE(TransparentAt(recoloured, {2, 0}));
  EXPECT_TRUE(TransparentAt(recoloured, {3, 0}));

  // Replacing a colour leaves white as it is.
  const Raster replaced = WithPixelColour(picture, clWhite, clNavy);
  // This pixel was navy: the call turns navy into white, not white into navy, which is why the
  // white pixel at (3, 0) also stays white.
  EXPECT_EQ(replaced.Pixel(1, 0), Raster::FromColor(clWhite));
  EXPECT_EQ(replaced.Pixel(3, 0), Raster::FromColor(clWhite));
}

// --- breakers --------------------------------------------------------------------------------

struct SwitchCase {
  const char* entry;
  bool closed;
  // Open breakers map variants 0, 1 and 2 to picture parameters 0, 1 and 4, and the tested values
  // 3 and -1 to 6. Closed ones map 0, 1, 2 and 3 to 2, 3, 5 and 7, and the tested 4 and 9 to 8. An
  // open breaker with variant 2 therefore expects 4, a closed one 5.
  int variant;
  // The square pictures are shared by opposite orientations: d and u use the v picture, r and l
  // the h picture. The plain closed picture differs for all four: Closed_v, Closed_u, Closed_h and
  // Closed_r for d, u, l and r.
  const char* picture;
  int pictureParameter;
};

class SwitchPictureTest : public ModelDiagramTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchPictureTest, PicksThePictureOfStateVariantAndOrientation) {
  const SwitchCase& c = GetParam();
  TComp& breaker = Place(c.entry);
  // The type text carries the switch state: "wire" stands for closed and "Breaker" for open. It
  // has to be set before SwitchPicture, which picks the picture from it.
  breaker.SetTypeText(c.closed ? "wire" : "Breaker");
  breaker.PutAdpar(c.variant);
  breaker.PutColorIndex(4);
  SwitchPicture(breaker);
  EXPECT_EQ(pictures.NameOf(breaker.Picture()), c.picture);
  EXPECT_EQ(breaker.GetPictPar(), c.pictureParameter);
  // Black is drawn in the component's colour; marked parts as the variant says.
  EXPECT_EQ(ColourAt(breaker.Picture(), NamedPictures::kInk), ComponentColourTable[4]);
  const Raster& p = breaker.Picture();
  // Two parameters change the marked parts: 7 makes the navy part transparent and 6 turns the grey
  // part yellow. With the others both keep their colours.
  if (c.pictureParameter == 7) {
    EXPECT_TRUE(TransparentAt(p, NamedPictures::kNavy));
  } else {
    EXPECT_EQ(ColourAt(p, NamedPictures::kNavy), clNavy);
  }
  EXPECT_EQ(ColourAt(p, NamedPictures::kGrey), c.pictureParameter == 6 ? clYellow : clGray);
}

// clang-format off
const SwitchCase kSwitchCases[] = {
  {"Switch_d_img", false, 0, "Switch_d_img", 0},
  {"Switch_d_img", false, 1, "OpenSq_v", 1},
  {"Switch_r_img", false, 1, "OpenSq_h", 1},
  {"Switch_u_img", false, 2, "OpenSq_vin", 4},
  {"Switch_l_img", false, 2, "OpenSq_hin", 4},
  {"Switch_d_img", false, 3, "Switch_d_img", 6},
  {"Switch_r_img", false, -1, "Switch_r_img", 6},
  {"Switch_d_img", true, 0, "Closed_v", 2},
  {"Switch_u_img", true, 0, "Closed_u", 2},
  {"Switch_l_img", true, 0, "Closed_h", 2},
  {"Switch_r_img", true, 0, "Closed_r", 2},
  {"Switch_d_img", true, 1, "ClosedSq_v", 3},
  {"Switch_r_img", true, 1, "closedSq_h", 3},
  {"Switch_u_img", true, 2, "ClosedSq_vin", 5},
  {"Switch_l_img", true, 2, "ClosedSq_hin", 5},
  {"Switch_d_img", true, 3, "Closed_v", 7},
  {"Switch_r_img", true, 3, "Closed_r", 7},
  {"Switch_d_img", true, 4, "ClosedArc_v", 8},
  {"Switch_l_img", true, 9, "ClosedArc_h", 8},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Breakers, SwitchPictureTest, ::testing::ValuesIn(kSwitchCases), [](const auto& info) {
  const SwitchCase& c = info.param;
  // Test names may hold only letters, digits and underscores, so "_img" is cut off and a minus
  // sign becomes "M": "Switch_r_img", open, -1 gives "Switch_rOpenM1". Names must also be unique,
  // so a new row needs its own mix of entry, state and variant.
  return std::string(c.entry).substr(0, 8) + (c.closed ? "Closed" : "Open") +
         (c.variant < 0 ? "M" + std::to_string(-c.variant) : std::to_string(c.variant));
});

TEST_F(ModelDiagramTest, ToggleBreakerSwitchesStateAndParameterGroups) {
  TComp& breaker = Place("Switch_d_img");
  ToggleBreaker(breaker);
  EXPECT_EQ(breaker.TypeText(), "wire");
  EXPECT_EQ(pictures.NameOf(breaker.Picture()), "Closed_v");
  ToggleBreaker(breaker);
  EXPECT_EQ(breaker.TypeText(), "Breaker");
  EXPECT_EQ(told.calls, (std::vector<std::string>{"breaker switched", "breaker switched"}));

  SetBreakerSymbol(breaker, 2);
  // The breaker is open again after two toggles, so variant 2 gives picture parameter 4; closed it
  // would be 5.
  EXPECT_EQ(breaker.GetPictPar(), 4);
  SetBreakerSymbol(breaker, 6);  // outside 0..5: the variant stays
  EXPECT_EQ(breaker.GetAdpar(), 2);
}

TEST_F(ModelDiagramTest, BreakerSymbolsTurnForHorizontalEntriesAndOpen) {
  TComp& symbol = Place("symbolh_a_img");
  symbol.PutColorIndex(3);
  const Point ink = NamedPictures::kInk;  // the bar from (2, 2) to (9, 2)

  SymbolPicture(symbol, 4);  // turned across: (x, 2) -> (29, 31 - x)
  EXPECT_EQ(pictures.NameOf(symbol.Picture()), "BreakerSymbol4");
  // This is the same mapping as orientation 1 of Turned, (x, y) to (31 - y, 31 - x), with y = 2
  // for the bar.
  EXPECT_EQ(ColourAt(symbol.Picture(), {29, 31 - ink.x}), PureColourTable[3]);
  EXPECT_EQ(symbol.GetAdpar(), 4);

  SymbolPicture(symbol, 8);  // the centre with stubs in the pure colour
  EXPECT_EQ(ColourAt(symbol.Picture(), {0, 15}), PureColourTable[3]);
  // The ink point lies in row 2, outside the centre of 9 to 22 and off the stub rows, so this turn
  // clears it.
  EXPECT_TRUE(TransparentAt(symbol.Picture(), ink));

  SymbolPicture(symbol, 21);
  EXPECT_EQ(symbol.TypeText(), "open");
  // Choice 21 changes the state and not the symbol: 8 stays stored, and the open picture asked for
  // is the one belonging to 8.
  EXPECT_EQ(symbol.GetAdpar(), 8);
  EXPECT_EQ(ColourAt(symbol.Picture(), {0, 15}), clSilver);
  EXPECT_EQ(pictures.asked.back(), "BreakerSymbolOpen8");
  SymbolPicture(symbol, 18);  // closed again; 18 swaps near-black and near-white
  EXPECT_EQ(symbol.TypeText(), "breaker-2");
  EXPECT_EQ(ColourAt(symbol.Picture(), NamedPictures::kNearWhite), clBlack);
  EXPECT_TRUE(TransparentAt(symbol.Picture(), NamedPictures::kNearBlack));
  // Four choices were made but only two announced: 21, which opened the symbol, and 18, which
  // closed it. Picking 4 and 8 left the state alone and stayed silent.
  EXPECT_EQ(told.calls, (std::vector<std::string>{"breaker switched", "breaker switched"}));

  SymbolDelPro(symbol);
  EXPECT_EQ(told.calls.back(), "hide picker");
}

// --- transformers, capacitors, generators ------------------------------------------------------

// The bars of parallel units are the painters' (drawn from the parameter on every variant):
// the recalculation keeps the connection variant's picture, grey out of use.
TEST_F(ModelDiagramTest, TransformerRecalculationKeepsItsVariantPictureWithoutBars) {
  TComp& trafo = Place("trafoyy_d_img");
  const Point bar{15, 1};
  trafo.PutPar(19, 2);
  trafo.PutAdpar(1);
  TrafoYYRePro(trafo);
  EXPECT_EQ(pictures.NameOf(trafo.Picture()), "TrafoYYT");
  EXPECT_NE(ColourAt(trafo.Picture(), bar), clBlack);
  EXPECT_EQ(told.calls, (std::vector<std::string>{"layout"}));

  trafo.ChangeInUseState();
  TrafoYYRePro(trafo);
  EXPECT_EQ(ColourAt(trafo.Picture(), NamedPictures::kInk), kOutOfUseGrey);
  int black = 0;
  // The alpha is tested first because a transparent pixel may have colour bits of zero and would
  // otherwise count as black.
  for (std::uint32_t p : trafo.Picture().Pixels()) black += Raster::Alpha(p) != 0 && (p & 0xFFFFFFu) == 0;
  EXPECT_EQ(black, 0);
}

struct TrafoVariantCase {
  const char* entry;
  int variant;
  const char* picture;
  int adpar;
  Point inkEnd;  // where the bar's pixel (9, 2) went
  // Where the "1" of winding one is written. Rows with adpar 0 leave it empty, as the test returns
  // before comparing it.
  Point mark;
};

// A variant the entry has no picture for falls back to the entry's own picture, stores 0 and
// writes no mark. "S", variant 4, is such a case for TrafoYD but not for trafoyy.
class TrafoVariantTest : public ModelDiagramTest, public ::testing::WithParamInterface<TrafoVariantCase> {};

TEST_P(TrafoVariantTest, TurnsTheVariantAndMarksWindingOne) {
  const TrafoVariantCase& c = GetParam();
  TComp& trafo = Place(c.entry);
  // Drops any text written while placing, so that the count below covers TrafoSymbolPicture alone.
  texts.written.clear();
  TrafoSymbolPicture(trafo, c.variant);
  EXPECT_EQ(pictures.NameOf(trafo.Picture()), c.picture);
  EXPECT_EQ(trafo.GetAdpar(), c.adpar);
  // The bar's end at (9, 2) shows the turn: flipped it lies at (9, 31 - 2) = (9, 29), transposed
  // at (2, 9), and for pin 1 on the right at (31 - 2, 31 - 9) = (29, 22).
  EXPECT_EQ(ColourAt(trafo.Picture(), c.inkEnd), clBlack);
  if (c.adpar == 0) {
    EXPECT_TRUE(texts.written.empty());
    return;
  }
  ASSERT_EQ(texts.written.size(), 1u);
  EXPECT_EQ(texts.written[0].text, "1");
  EXPECT_EQ((Point{texts.written[0].x, texts.written[0].y}), c.mark);
  EXPECT_EQ(texts.written[0].font.color, clFuchsia);
}

// clang-format off
const TrafoVariantCase kTrafoVariants[] = {
  {"trafoyy_d_img", 1, "TrafoYYT", 1, {9, 2}, {7, -2}},    // pin 1 on top: as drawn
  {"trafoyy_u_img", 3, "TrafoYYZ", 3, {9, 29}, {7, 24}},   // pin 1 below: flipped
  {"trafoyy_u_img", 2, "TrafoYYO", 2, {9, 2}, {7, 24}},    // "O" is not flipped
  {"trafoyy_r_img", 1, "TrafoYYT", 1, {2, 9}, {1, 5}},     // pin 1 left: transposed
  {"trafoyy_r_img", 2, "TrafoYYO", 2, {2, 22}, {1, 5}},    // ... and flipped for "O"
  {"trafoyy_l_img", 1, "TrafoYYT", 1, {29, 22}, {28, 17}}, // pin 1 right
  {"trafoyy_d_img", 4, "TrafoYYS", 4, {9, 2}, {7, -2}},
  {"TrafoYD_d_img", 4, "TrafoYD_d_img", 0, {9, 2}, {}},    // "S" only for "Transformator"
  {"TrafoDD_d_img", 2, "TrafoDDO", 2, {9, 2}, {7, -2}},
  {"TrafoDY_d_img", 7, "TrafoDY_d_img", 0, {9, 2}, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Variants, TrafoVariantTest, ::testing::ValuesIn(kTrafoVariants), [](const auto& info) {
  // Nine characters keep the orientation letter and drop "_img", as in "trafoyy_u_3"; without that
  // letter, rows with the same variant would share a name.
  return std::string(info.param.entry).substr(0, 9) + "_" + std::to_string(info.param.variant);
});

// --- lines, impedances, machines -------------------------------------------------------------

// The line is drawn by its painter in the variant its picture parameter names: the line
// symbol stands in for the coloured wire, which the plain symbol shows in use.
TEST_F(ModelDiagramTest, LinesChooseTheirSymbolAndTheirColouredWire) {
  TComp& line = Place("Trline_d_img");
  // Gives the line a coloured wire image, since the loop reads and sets its visibility through
  // pClrWire().
  line.PictureData().PutClrWire(PlacedImage{});
  struct Case {
    int adpar;
    bool inUse;
    bool wireBefore;
    int pictureParameter;
    bool wireAfter;
  };
  const Case cases[] = {
      {1, true, true, 1, false}, {1, false, true, 1, false},
      {0, true, false, 0, true}, {0, false, false, 0, false},  // out of use the wire is left as it is
      {0, false, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.adpar) + (c.inUse ? " in use" : " out of use"));
    line.PutAdpar(c.adpar);
    // ChangeInUseState flips the state and takes no target value, so it is called only when the
    // line is not yet in the wanted state.
    if (line.IsInUse() != c.inUse) line.ChangeInUseState();
    // Set last before LinePicture, so that the out of use cases can show whether the call left
    // this value alone.
    line.pClrWire()->visible = c.wireBefore;
    LinePicture(line);
    EXPECT_EQ(line.GetPictPar(), c.pictureParameter);
    EXPECT_EQ(line.pClrWire()->visible, c.wireAfter);
  }
  line.PutAdpar(0);
  ToggleLineSymbol(line);
  EXPECT_EQ(line.GetAdpar(), 1);
  EXPECT_EQ(line.GetPictPar(), 1);
  ToggleLineSymbol(line);
  EXPECT_EQ(line.GetPictPar(), 0);
}

// X decides first: with X = 0 the resistor is shown even when R is 0 as well, as the imped_r_img
// row with 0, 0 expects. With X set, R = 0 gives the reactor, and both values set give the entry's
// own picture with parameter 3.
TEST_F(ModelDiagramTest, ImpedancesShowResistorReactorOrBoth) {
  struct Case {
    const char* entry;
    // Each orientation has a recalculation procedure of its own, so the row must pair the entry
    // with the matching one.
    void (*rePro)(TComp&);
    float r;
    float x;
    const char* picture;
    int pictureParameter;
  };
  const Case cases[] = {
      {"imped_d_img", ImpedReProD, 1, 0, "Resistdw", 1},    {"imped_r_img", ImpedReProR, 0, 0, "resistrig", 1},
      {"imped_u_img", ImpedReProU, 1, 0, "Resistup", 1},    {"imped_l_img", ImpedReProL, 1, 0, "Resistleft", 1},
      {"imped_d_img", ImpedReProD, 0, 1, "reactdw", 2},     {"imped_r_img", ImpedReProR, 0, 2, "reactrig", 2},
      {"imped_u_img", ImpedReProU, 0, 1, "reactup", 2},     {"imped_l_img", ImpedReProL, 0, 1, "Reactleft", 2},
      {"imped_l_img", ImpedReProL, 1, 1, "imped_l_img", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    TComp& z = Place(c.entry);
    z.PutColorIndex(6);
    z.PutPar(1, c.r);
    z.PutPar(2, c.x);
    c.rePro(z);
    EXPECT_EQ(pictures.NameOf(z.Picture()), c.picture);
    EXPECT_EQ(z.GetPictPar(), c.pictureParameter);
    EXPECT_EQ(ColourAt(z.Picture(), NamedPictures::kInk), ComponentColourTable[6]);
  }
}

TEST_F(ModelDiagramTest, GroundingShowsSolidEarthWhenRAndXAreZero) {
  TComp& g = Place("GrImped_a_img");
  g.PutPar(1, 0);
  g.PutPar(2, 0);
  GrImpedRePro(g);
  EXPECT_EQ(pictures.NameOf(g.Picture()), "Grounded");
  EXPECT_EQ(g.GetPictPar(), 2);
  g.PutPar(2, 0.5f);
  g.ChangeInUseState();
  GrImpedRePro(g);
  EXPECT_EQ(pictures.NameOf(g.Picture()), "GrImped_a_img");
  EXPECT_EQ(g.GetPictPar(), 1);
  EXPECT_EQ(ColourAt(g.Picture(), NamedPictures::kInk), kOutOfUseGrey);
}

// Parameter 7 at -1 selects the generator picture, and parameter 10 at 1 marks the machine. Only
// one machine can hold the mark: recalculating a second marked one moves markedAsyncMachine to it
// and sets the first one's parameter 10 back to 0.
TEST_F(ModelDiagramTest, AsynchronousMachinesShowGeneratorsAndOneMarkedMachine) {
  TComp& first = Place("Asmot_u_img");
  TComp& second = Place("Asmot_r_img");
  first.PutPar(7, -1);
  first.PutPar(10, 1);
  ASMotReProU(first);
  EXPECT_EQ(pictures.NameOf(first.Picture()), "AsgenU");
  EXPECT_EQ(first.GetPictPar(), -1);
  EXPECT_EQ(diagram.ModelProcedures().markedAsyncMachine, &first);

  second.PutPar(10, 1);
  ASMotReProR(second);
  EXPECT_EQ(pictures.NameOf(second.Picture()), "Asmot_r_img");
  EXPECT_EQ(second.GetPictPar(), 1);
  EXPECT_EQ(diagram.ModelProcedures().markedAsyncMachine, &second);
  EXPECT_EQ(first.GetPar(10), 0);

  second.HideComp();  // its delete procedure unmarks it
  // markedAsyncMachine is a plain pointer to the component, so hiding the marked machine has to
  // clear it.
  EXPECT_EQ(diagram.ModelProcedures().markedAsyncMachine, nullptr);
  EXPECT_EQ(second.GetPar(10), 0);
  EXPECT_EQ(told.calls, (std::vector<std::string>{"relay curve", "relay curve", "relay curve"}));
}

// --- wires, in-use state, counts ---------------------------------------------------------------

TEST_F(ModelDiagramTest, WireStylesCycleAndDashAlongTheWire) {
  TComp& wire = Place("wirev_a_img", {.left = 96, .top = 96, .width = 8, .height = 64});
  // The style steps from 2 round to 0, and a stored value beyond the range, such as 7 further
  // down, also lands on 0.
  wire.PutAdpar(2);
  NextWireStyle(wire);
  EXPECT_EQ(wire.GetAdpar(), 0);
  EXPECT_EQ(wire.GetPictPar(), 0);
  EXPECT_EQ(wire.Picture(), Type("wirev_a_img").Picture());

  NextWireStyle(wire);  // long dashes: 8 of every 16 pixels, on the first two columns
  EXPECT_EQ(wire.GetPictPar(), 1);
  EXPECT_EQ(wire.Picture().Height(), 448);
  EXPECT_TRUE(TransparentAt(wire.Picture(), {1, 7}));
  // Each 16-row period begins with its 8 cleared rows. Row 439 is 27 * 16 + 7, the last cleared
  // row of the last of the 28 periods in 448.
  EXPECT_TRUE(TransparentAt(wire.Picture(), {0, 439}));
  EXPECT_EQ(ColourAt(wire.Picture(), {2, 2}), clBlack);
  EXPECT_EQ(ColourAt(wire.Picture(), {2, 34}), clBlack);  // the picture repeats along the wire

  wire.PutAdpar(7);
  NextWireStyle(wire);
  EXPECT_EQ(wire.GetAdpar(), 0);
}

TEST_F(ModelDiagramTest, AComponentOutOfUseIsGrey) {
  ModelComponentPictures modelPictures;
  // The diagram is handed a pointer to a local object, so it is set back to nullptr at the end of
  // the test, before that object is destroyed while the fixture's diagram lives on.
  diagram.SetComponentPictures(&modelPictures);
  TComp& cap = Place("Cap_d_img", {.left = 96, .top = 96, .colourIndex = 2});
  EXPECT_EQ(ColourAt(cap.Picture(), NamedPictures::kInk), ComponentColourTable[2]);
  cap.ChangeInUseState();
  EXPECT_EQ(ColourAt(cap.Picture(), NamedPictures::kInk), Color::Rgb(231, 231, 231));
  cap.ChangeInUseState();
  EXPECT_EQ(ColourAt(cap.Picture(), NamedPictures::kInk), ComponentColourTable[2]);

  TComp& fault = Place("Short_d_img");
  // The fault's ink is red here, not black, and must still turn grey when it goes out of use.
  fault.SetPicture(Recoloured(fault.Picture(), clBlack, clRed));
  fault.ChangeInUseState();
  EXPECT_EQ(ColourAt(fault.Picture(), NamedPictures::kInk), kOutOfUseGrey);
  diagram.SetComponentPictures(nullptr);
}

TEST_F(ModelDiagramTest, UnsymmetricalLoadsAreCounted) {
  TComp& first = Place("unsymm_d_img");
  Place("unsymm_r_img");
  first.HideComp();
  // The count is shown after each change: 1 and 2 for the two placements, then 1 once the first
  // load is hidden.
  EXPECT_EQ(told.unsymmShown, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(diagram.Calculation().unsymmLoadCount, 1);
}

// Ruling: every change of the list or of a load's in-use state counts the in-use loads
// again, so that deleting a load out of use does not take one off the count.
TEST_F(ModelDiagramTest, TheUnsymmetricalLoadCountFollowsTheInUseLoads) {
  ModelComponentPictures modelPictures;  // the in-use display counts again
  diagram.SetComponentPictures(&modelPictures);
  TComp& first = Place("unsymm_d_img");
  TComp& second = Place("unsymm_r_img");
  Place("unsymm_u_img", {.left = 160, .top = 96});
  // A reference, not a copy, so the checks below read the current count after every step.
  const int& count = diagram.Calculation().unsymmLoadCount;
  EXPECT_EQ(count, 3);
  first.ChangeInUseState();
  EXPECT_EQ(count, 2);
  first.HideComp();
  EXPECT_EQ(count, 2) << "the deleted load was out of use";
  second.ChangeInUseState();
  EXPECT_EQ(count, 1);
  second.ChangeInUseState();
  EXPECT_EQ(count, 2);
  second.HideComp();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(told.unsymmShown.back(), 1);
  diagram.SetComponentPictures(nullptr);
}

TEST_F(ModelDiagramTest, TextComponentsWriteTheirLinesAndTakeTheTextEdit) {
  TComp& text = Place("text_a_img");
  EXPECT_EQ(pictures.NameOf(text.Picture()), "text_line");
  TextEditLine& edit = diagram.ModelProcedures().TextEdit();
  edit.SetText("first;;third;dropped");
  texts.written.clear();
  TextRePro(text);
  // The edit's text is split at semicolons into three lines; a fourth part is discarded, and the
  // empty second one keeps its place, so "third" stays line three.
  EXPECT_EQ(text.GetDescr(0, DescrSlot::Q1), "third");
  // The empty line two is not written, which leaves two texts for three lines.
  ASSERT_EQ(texts.written.size(), 2u);
  EXPECT_EQ(texts.written[0].y, -2);
  EXPECT_EQ(texts.written[1].text, "third");
  EXPECT_EQ(texts.written[1].y, 11 - 4);  // below line 1 and an empty line 2
  const PlacedImage* image = text.GetpImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 6 * 5);
  // The image ends where the last line does: the third line starts at 7 and is 11 high, giving 18.
  EXPECT_EQ(image->height, 11 + 11 - 4);
  EXPECT_TRUE(image->visible);

  // Emptied first, so that the text found afterwards must have come from the component's own
  // lines; "dropped" does not return.
  edit.SetText("");
  TextMouseDw(text);
  EXPECT_EQ(edit.Text(), "first;;third");
}

}  // namespace
}  // namespace netprot
