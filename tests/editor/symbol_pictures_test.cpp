/*
 * Each picture is drawn into a recording canvas, and the tests judge the recorded text: that it is
 * not empty, differs from another picture's, equals what a painter writes when called directly, or
 * contains a given pen or stroke. The names come from the palette catalogue, the breaker symbol
 * numbers and lists written out here. The drawn component and the painter display are state
 * outside the canvas, so the test that sets them also resets them.
 */
#include <gtest/gtest.h>

#include <set>

#include "editor/symbol_pictures.h"
#include "model/types/picture_procedures.h"
#include "painter_recording.h"

namespace netprot {
namespace {

// Uses a new canvas for each call, so no strokes carry over between pictures. A refused name is
// reported as a failure but does not stop the test; whatever was recorded is still returned.
std::string RecordPicture(std::string_view name, bool plain = false) {
  RecordingCanvas canvas;
  EXPECT_TRUE(DrawSymbolPicture(canvas, name, 0, 0, 1, plain)) << name;
  return canvas.Text();
}

TEST(SymbolPictures, EveryPaletteEntryAndColourVariantHasOne) {
  for (const PaletteEntry& e : PaletteCatalogue()) {
    EXPECT_TRUE(HasSymbolPicture(e.imageName)) << e.imageName;
    for (const std::string& colour : ColourImageNames(e)) EXPECT_TRUE(HasSymbolPicture(colour)) << colour;
    // Only the hidden dummy is blank.
    if (e.imageName != "dummy_a_img") {
      EXPECT_NE(RecordPicture(e.imageName), "") << e.imageName;
    }
  }
  // An unknown name must give false from both calls. The draw call is made directly because
  // RecordPicture counts false as a failure.
  EXPECT_FALSE(HasSymbolPicture("no_such_img"));
  RecordingCanvas canvas;
  EXPECT_FALSE(DrawSymbolPicture(canvas, "no_such_img", 0, 0));
}

TEST(SymbolPictures, EveryNamedVariantTheModelAsksForHasOne) {
  const char* names[] = {
      "Closed_v", "Closed_h",     "Closed_u",     "Closed_r",   "ClosedSq_v", "closedSq_h",  "OpenSq_v",
      "OpenSq_h", "ClosedSq_vin", "ClosedSq_hin", "OpenSq_vin", "OpenSq_hin", "ClosedArc_v", "ClosedArc_h",
      "TrafoYYT", "TrafoYYO",     "TrafoYYZ",     "TrafoYYS",   "TrafoYDT",   "TrafoYDO",    "TrafoYDZ",
      "TrafoDYT", "TrafoDYO",     "TrafoDYZ",     "TrafoDDT",   "TrafoDDO",   "TrafoDDZ",    "Resistdw",
      "reactdw",  "resistrig",    "reactrig",     "Resistup",   "reactup",    "Resistleft",  "Reactleft",
      "AsgenD",   "AsgenU",       "AsgenR",       "AsgenL",     "Grounded",   "text_line",
  };
  // Equal texts collapse in the set. The pairs sharing a painter are Resistdw and Resistup,
  // reactdw and reactup, resistrig and Resistleft, reactrig and Reactleft, so the 41 names must
  // leave 37 texts.
  std::set<std::string> distinct;
  for (const char* name : names) {
    const std::string text = RecordPicture(name);
    EXPECT_NE(text, "") << name;
    distinct.insert(text);
  }
  // Every variant looks different from the others but for the impedances, whose d and u
  // (and r and l) pictures share a painter.
  EXPECT_EQ(distinct.size(), std::size(names) - 4);
}

// The "breaker-2" symbols the model's symbol procedure and the symbol picker ask for.
TEST(SymbolPictures, EveryBreakerSymbolHasAClosedAndAnOpenPicture) {
  std::set<std::string> closed;
  std::set<std::string> open;
  for (int symbol = 1; symbol <= 20; ++symbol) {
    SCOPED_TRACE(symbol);
    const std::string shut = RecordPicture(BreakerSymbolPictureName(symbol, false));
    const std::string opened = RecordPicture(BreakerSymbolPictureName(symbol, true));
    EXPECT_NE(shut, "");
    closed.insert(shut);
    // The last two show no switching state: their open form is the symbol itself.
    if (symbol >= 19) {
      EXPECT_EQ(opened, shut);
    } else {
      EXPECT_NE(opened, shut);
      open.insert(opened);
    }
  }
  // Two symbols drawn alike would make a set smaller. Numbers 1 to 20 give 20 closed texts; 19 and
  // 20 stay out of the open set, which leaves 18.
  EXPECT_EQ(closed.size(), 20u);
  EXPECT_EQ(open.size(), 18u);
  EXPECT_FALSE(HasSymbolPicture(BreakerSymbolPictureName(21, false)));
  EXPECT_FALSE(HasSymbolPicture(BreakerSymbolPictureName(0, true)));
}

// The three-winding transformer's connections, for the parameter window's selector.
TEST(SymbolPictures, EveryThreeWindingConnectionHasItsOwnPicture) {
  // Two connections times eight suffixes, the empty one included, make 16 names; two drawn alike
  // would leave fewer texts.
  std::set<std::string> distinct;
  for (const char* connection : {"TrafoYYY", "TrafoYYD"}) {
    for (const char* suffix : {"", "sw", "r", "rs", "u", "us", "l", "ls"}) {
      const std::string name = std::string(connection) + suffix;
      const std::string text = RecordPicture(name);
      EXPECT_NE(text, "") << name;
      distinct.insert(text);
    }
  }
  EXPECT_EQ(distinct.size(), 16u);
}

TEST(SymbolPictures, VariantsAreThePaintersVariants) {
  // Calls a painter directly, with a default component as the drawn one. The arguments other than
  // the variant are the same for each painter, so a match with RecordPicture pins down both the
  // painter and the variant number.
  auto painter = [](SymbolPainter p, int variant) {
    DrawnComponentData sample;
    DrawnComponentScope scope(&sample);
    RecordingCanvas canvas;
    p(canvas, 0, 0, variant, 32, 32, 1, 1);
    return canvas.Text();
  };
  EXPECT_EQ(RecordPicture("ClosedArc_h"), painter(PaintSwitchLeft, 8));
  EXPECT_EQ(RecordPicture("OpenSq_vin"), painter(PaintSwitchDown, 4));
  EXPECT_EQ(RecordPicture("Closed_r"), painter(PaintSwitchRight, 2));
  EXPECT_EQ(RecordPicture("reactrig"), painter(PaintImpedH, 2));
  EXPECT_EQ(RecordPicture("AsgenU"), painter(PaintAsmotUp, -1));
  EXPECT_EQ(RecordPicture("Grounded"), painter(PaintGrImped, 2));
  EXPECT_EQ(RecordPicture("Switch_u_img"), painter(PaintSwitchUp, 0));
  EXPECT_EQ(RecordPicture("imped_d_img"), painter(PaintImpedV, 3));
  EXPECT_EQ(RecordPicture("TrafoYYDrs"), painter(PaintTrafo3cRight, 2));
  // Variant 1 of the same painter must differ, which shows that the match above depends on the
  // variant.
  EXPECT_NE(RecordPicture("TrafoYYDrs"), painter(PaintTrafo3cRight, 1));
}

TEST(SymbolPictures, ColourVariantsUseTheirColourIndex) {
  const std::string blue = RecordPicture("feeder_d_blue_clr");
  EXPECT_NE(blue.find("pen #0000FF w2 solid"), std::string::npos) << blue;
  EXPECT_NE(RecordPicture("bush_a_fuchsia_clr").find("pen #F700F7 w4 solid"), std::string::npos);
  EXPECT_NE(RecordPicture("feeder_d_img").find("pen #000000 w2 solid"), std::string::npos);
}

TEST(SymbolPictures, BreakerCrossesAreMarkedForTheModelsRecolouring) {
  EXPECT_EQ(SymbolPictureMark("Closed_v"), clNavy);
  EXPECT_EQ(SymbolPictureMark("Closed_h"), clNavy);
  EXPECT_EQ(SymbolPictureMark("Switch_d_img"), clGray);
  EXPECT_EQ(SymbolPictureMark("ClosedSq_v"), std::nullopt);
  EXPECT_EQ(SymbolPictureMark("feeder_d_img"), std::nullopt);
  // The plain forms are the crossless variants.
  const std::string plain = RecordPicture("Closed_v", true);
  // One stroke of the cross, from (19,12) to (11,4), stands for the whole: absent from the plain
  // form, present in the normal one.
  EXPECT_EQ(plain.find("line 19,12,11,4"), std::string::npos);
  EXPECT_NE(RecordPicture("Closed_v").find("line 19,12,11,4"), std::string::npos);
}

TEST(SymbolPictures, DrawingAPictureLeavesTheDrawingStateAsItWas) {
  DrawnComponentData placed;
  placed.earthVariant = true;
  PainterDisplayState display;
  SetCurrentDrawnComp(&placed);
  SetPainterDisplay(&display);
  // A palette picture shows the phase plane whatever the component drawn around it shows.
  EXPECT_NE(RecordPicture("measZ_d_img").find("ellipse 6,19,14,27"), std::string::npos);
  EXPECT_EQ(CurrentDrawnComp(), &placed);
  EXPECT_EQ(&CurrentPainterDisplay(), &display);
  // Both pointers refer to locals of this test; left set, they would dangle once it returns.
  SetCurrentDrawnComp(nullptr);
  SetPainterDisplay(nullptr);
}

TEST(SymbolPictures, ShiftedPicturesLandOnTheCellThroughTheirPainter) {
  // The two shifted types' pictures are drawn against the shift their painter adds.
  RecordingCanvas canvas;
  DrawSymbolPicture(canvas, "YDideal_a_img", 0, 0);
  EXPECT_NE(canvas.Text().find("line 16,8,16,10"), std::string::npos) << canvas.Text();
  // Without this the second search would also run over the first picture's strokes.
  canvas.Clear();
  DrawSymbolPicture(canvas, "Autotrafo_a_img", 0, 0);
  EXPECT_NE(canvas.Text().find("line 15,0,15,6"), std::string::npos) << canvas.Text();
}

TEST(SymbolPictures, CoupledLinePicturesShowOneLineAndItsCoupling) {
  const std::string text = RecordPicture("mutual8_d_img");
  // The line runs the full height at x = 8; the short stroke at half height, x = 17 to 20, is the
  // coupling.
  EXPECT_NE(text.find("line 8,0,8,32"), std::string::npos) << text;
  EXPECT_NE(text.find("line 17,16,20,16"), std::string::npos) << text;
}

}  // namespace
}  // namespace netprot
