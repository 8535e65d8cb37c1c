/*
 * Checks that the drawing helpers, the symbol painters and the tables that bind image names to
 * painters give exact results. Painters find their component through one shared current pointer,
 * which DrawnComponentScope sets and later puts back; a second shared pointer, set with
 * SetPainterDisplay, carries the display flags. Most drawing tests record the calls as text and
 * compare it whole, so the order of pen, brush, font and shape calls counts. Both pointers refer
 * to locals of the test, so they must be set before a painter runs and withdrawn before the local
 * ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "model/component/component_colours.h"
#include "painter_recording.h"
#include "silent_canvas.h"

namespace netprot {
namespace {

using testing::PainterCall;
using testing::Record;
using testing::SampleComponent;

TEST(PenWidths, FollowTheScale) {
  struct Case {
    int scale, thin, medium, thick;
  };
  // In these rows the thin pen is the scale less one, held to at least 1, and the others are two
  // and four times it: scale 5 gives 4, 8 and 16.
  const Case cases[] = {{1, 1, 2, 4}, {2, 1, 2, 4}, {3, 2, 4, 8}, {5, 4, 8, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(ThinPenWidth(c.scale), c.thin);
    EXPECT_EQ(MediumPenWidth(c.scale), c.medium);
    EXPECT_EQ(ThickPenWidth(c.scale), c.thick);
  }
  // Never less than one pixel, and no overflow at the ends of the range.
  for (int s : {0, -7, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(s);
    EXPECT_GE(ThinPenWidth(s), 1);
    EXPECT_GE(MediumPenWidth(s), 1);
    EXPECT_GE(ThickPenWidth(s), 1);
  }
  // Four times the thin width does not fit an int here, so the result has to stop at the largest
  // int instead of wrapping to a negative width.
  EXPECT_EQ(ThickPenWidth(INT_MAX), INT_MAX);
}

TEST(StateColours, FollowTheCurrentComponent) {
  EXPECT_EQ(StateColor(), clBlack);  // a window's sample picture: no current component
  EXPECT_EQ(EMRelayColor(), clBlack);
  EXPECT_EQ(TrafoColor(), clBlack);

  DrawnComponentData c = SampleComponent("Impedance");
  // The scope keeps the address of c, not a copy, so the later changes to c show in the next call
  // without a new scope.
  DrawnComponentScope scope(&c);
  EXPECT_EQ(StateColor(), Color::Rgb(0, 128, 0));
  c.colorIndex = 4;
  EXPECT_EQ(StateColor(), Color::Rgb(247, 0, 0));
  for (int bad : {0, 7, -1}) {
    c.colorIndex = bad;
    EXPECT_EQ(StateColor(), clBlack) << bad;
  }
  // The colour index is still -1 from the loop, which gave black in use; grey here shows that
  // being out of use wins over the index.
  c.inUse = false;
  EXPECT_EQ(StateColor(), Color::Rgb(231, 231, 231));
  EXPECT_EQ(TrafoColor(), Color::Rgb(231, 231, 231));

  // An electromechanical relay is maroon in use whatever its colour index.
  DrawnComponentData em = SampleComponent("Electromechanical relay");
  // Index 2 is blue for other types, so maroon can only come from the relay's type.
  em.colorIndex = 2;
  DrawnComponentScope emScope(&em);
  EXPECT_EQ(StateColor(), clMaroon);
  em.inUse = false;
  EXPECT_EQ(StateColor(), kNotInUseGrey);
}

TEST(StateColours, IndexColorCountsOutsideIndicesAsBlack) {
  EXPECT_EQ(IndexColor(1), clBlack);
  EXPECT_EQ(IndexColor(2), clBlue);
  EXPECT_EQ(IndexColor(5), clAqua);
  EXPECT_EQ(IndexColor(6), Color::Rgb(247, 0, 247));
  EXPECT_EQ(IndexColor(0), clBlack);
  EXPECT_EQ(IndexColor(7), clBlack);
}

TEST(CurrentDrawnComp, ScopePutsThePreviousBack) {
  DrawnComponentData a, b;
  {
    DrawnComponentScope outer(&a);
    {
      DrawnComponentScope inner(&b);
      EXPECT_EQ(CurrentDrawnComp(), &b);
    }
    EXPECT_EQ(CurrentDrawnComp(), &a);
  }
  // Each scope restores the pointer it found, so leaving the outermost one gives null again,
  // provided no earlier test left a component set.
  EXPECT_EQ(CurrentDrawnComp(), nullptr);
}

TEST(Marks, DrawRelativeToTheirOrigin) {
  RecordingCanvas canvas;
  const SymbolCell cell(canvas, 100, 10, 2);
  // A cell coordinate becomes left or top plus scale times the value. The strokes meet 5 units
  // right and down of the given origin: 100 + 2·(1 + 5) = 112 and 10 + 2·(19 + 5) = 58.
  DrawStarMark(cell, 1, 19);
  EXPECT_EQ(canvas.Text(),
            "pen #FF00FF w1 solid\n"
            "line 112,58,122,48\n"
            "line 112,58,102,48\n"
            "line 112,58,112,68\n");
  canvas.Clear();
  // The origin is 100 + 2·20 = 140 and 10 + 2·22 = 54; the tip lies on its left edge, 4 units
  // down, at 140,62.
  DrawDirectionArrow(cell, 20, 22, ArrowDirection::Left);
  EXPECT_EQ(canvas.Text(),
            "pen #FF00FF w1 solid\n"
            "brush #FF00FF\n"
            "polygon 140,62 154,68 148,62 154,56\n");
}

TEST(CompPicture, StretchesThePictureOverTheScaledCell) {
  DrawnComponentData c = SampleComponent("Sequence Impedance");
  c.picture = Raster(32, 32, 0xFF000000u);
  DrawnComponentScope scope(&c);
  EXPECT_EQ(Record(PaintCompPicture, {.scale = 2, .left = 10, .top = 20}), "picture 10,20 64x64\n");
  // The two shifted pictures keep their shift at every scale.
  EXPECT_EQ(Record(PaintAutotrafo, {.scale = 2, .left = 10, .top = 20}), "picture 11,20 64x64\n");
  // The shift is in pixels, not cell units: at scale 3 the top moves from 20 to 12, while the size
  // still grows to 3·32 = 96.
  EXPECT_EQ(Record(PaintYDideal, {.scale = 3, .left = 10, .top = 20}), "picture 10,12 96x96\n");
  // Without a component there is no picture to draw.
  SetCurrentDrawnComp(nullptr);
  EXPECT_EQ(Record(PaintCompPicture), "");
}

TEST(CompPicture, PutsThePictureOnAWhiteGround) {
  // The recorded text gives a picture's place and size only, so this canvas keeps the raster
  // itself for checking pixels.
  struct PictureCanvas final : testing::SilentCanvas {
    void DrawPicture(int, int, const Raster& p) override { drawn = p; }
    Raster drawn;
  };
  DrawnComponentData c;
  c.picture = Raster(32, 32, 0x00FFFFFFu);  // transparent
  c.picture.SetPixel(3, 1, Raster::FromColor(clRed));
  DrawnComponentScope scope(&c);
  PictureCanvas canvas;
  // Width and height are passed as 0: the drawn size comes from the picture and the scale of 2.
  PaintCompPicture(canvas, 0, 0, 0, 0, 0, 2, 1);
  EXPECT_EQ(canvas.drawn.Pixel(0, 0), 0xFFFFFFFFu);
  // Source pixel 3,1 at scale 2 covers columns 6 to 7 and rows 2 to 3, so 8,3 is already ground.
  EXPECT_EQ(canvas.drawn.Pixel(7, 3), Raster::FromColor(clRed));
  EXPECT_EQ(canvas.drawn.Pixel(6, 2), Raster::FromColor(clRed));
  EXPECT_EQ(canvas.drawn.Pixel(8, 3), 0xFFFFFFFFu);
}

// ---- Result texts ----

TEST(ResultTexts, SingleRelayWritesTheFirstTimeWithoutBlanks) {
  DrawnComponentData c = SampleComponent("relay");
  DrawnComponentScope scope(&c);
  RecordingCanvas canvas;
  // The sample's result image lies 20 right and 2 down of its component, and that offset is
  // scaled: 10 + 2·20 = 50 and 20 + 2·2 = 24. The 8 point font doubles too.
  RelayTripTimeText(canvas, 10, 20, 2);
  EXPECT_EQ(canvas.Text(),
            "brush clear\n"
            "font \"Arial\" 16pt #0000FF\n"
            "text 50,24 \"t = 0.25s\"\n");

  // Nothing without a shown result image, a linked component or a first time.
  for (int k = 0; k < 3; ++k) {
    DrawnComponentData d = SampleComponent("relay");
    if (k == 0) d.resultImage->visible = false;
    if (k == 1) d.linkedActivationTimes.reset();
    if (k == 2) d.linkedActivationTimes->at(0).clear();
    // This inner scope hides the outer, complete component for one pass; without it the painter
    // would still find a time to write.
    DrawnComponentScope inner(&d);
    RecordingCanvas empty;
    RelayTripTimeText(empty, 10, 20, 1);
    EXPECT_EQ(empty.Text(), "") << k;
  }
}

TEST(ResultTexts, GroupTimesSkipReverseAndNoTripTexts) {
  DrawnComponentData c = SampleComponent("PGQ Overcurrent relay");
  c.linkedActivationTimes = std::array<std::string, 3>{"0.3 R", "---", "0.42"};
  DrawnComponentScope scope(&c);
  RecordingCanvas canvas;
  // Skipped lines keep their room, so the third text stands at 2·2 + 16·2 = 36.
  GroupTripTimeTexts(canvas, 0, 0, 2);
  // Two skipped lines move the third 16·scale down.
  EXPECT_EQ(canvas.Text(),
            "brush clear\n"
            "font \"Arial\" 16pt #0000FF\n"
            "text 40,36 \"tq = 0.42\"\n");

  // The blank inside the second time is dropped when written, and each line has its own colour, so
  // the third is blue here as it was when it stood alone.
  c.linkedActivationTimes = std::array<std::string, 3>{"1.0", "2 .0", "3.0"};
  canvas.Clear();
  GroupTripTimeTexts(canvas, 0, 0, 1);
  // Each following line is lower by the previous text's height (11) less 3.
  EXPECT_EQ(canvas.Text(),
            "brush clear\n"
            "font \"Arial\" 8pt #FF00FF\n"
            "text 20,2 \"tp = 1.0\"\n"
            "font \"Arial\" 8pt #008000\n"
            "text 20,10 \"tg = 2.0\"\n"
            "font \"Arial\" 8pt #0000FF\n"
            "text 20,18 \"tq = 3.0\"\n");
}

TEST(ResultTexts, CurrentTransformerTextsNeedTheCurrentCaption) {
  DrawnComponentData c = SampleComponent("Current Transformer");
  c.resultImage->visible = false;  // an existing image is enough
  DrawnComponentScope scope(&c);
  RecordingCanvas canvas;
  CTDescriptionTexts(canvas, 0, 0, 1);
  // With no display state set, the caption counts as not shown.
  EXPECT_EQ(canvas.Text(), "");

  PainterDisplayState display;
  display.currentCaptionShown = true;
  SetPainterDisplay(&display);
  // Only the second and third descrG texts are written. They step by the full text height, 2 + 11
  // = 13, without the tightening of the group times.
  CTDescriptionTexts(canvas, 0, 0, 1);
  SetPainterDisplay(nullptr);
  EXPECT_EQ(canvas.Text(),
            "brush clear\n"
            "font \"Arial\" 8pt #0000FF\n"
            "text 20,2 \"I = 120 A\"\n"
            "text 20,13 \"P = 3 kW\"\n");
}

// A distance relay writes its box's texts, results, never the P descriptions a file kept.
TEST(ResultTexts, DistanceRelayTextsStackAndCanBeHidden) {
  DrawnComponentData c = SampleComponent("Mho distance relay");
  // These differ from the sample's box texts, so reading the wrong source would show in the
  // recording.
  c.descrP = {"2\xB0Z 0.4s", "kept", "in a file"};
  DrawnComponentScope scope(&c);
  RecordingCanvas canvas;
  DistanceRelayTexts(canvas, 0, 0, 1);
  EXPECT_EQ(canvas.Text(),
            "brush clear\n"
            "font \"Arial\" 8pt #0000FF\n"
            "text 20,2 \"Z1 = 2.1\"\n"
            "text 20,11 \"Z2 = 4\"\n"
            "text 20,20 \"Z3\"\n");

  // Without a display state the distance texts were written, so hiding them takes an explicit
  // flag.
  PainterDisplayState display;
  display.distanceTextsHidden = true;
  SetPainterDisplay(&display);
  canvas.Clear();
  DistanceRelayTexts(canvas, 0, 0, 1);
  SetPainterDisplay(nullptr);
  EXPECT_EQ(canvas.Text(), "");

  c.resultImage.reset();
  DistanceRelayTexts(canvas, 0, 0, 1);
  EXPECT_EQ(canvas.Text(), "");

  // No calculation gave a box: nothing is written.
  c = SampleComponent("Mho distance relay");
  c.distanceBoxTexts = {};
  canvas.Clear();
  DistanceRelayTexts(canvas, 0, 0, 1);
  // Text calls may still be recorded, but each must carry an empty string: the three characters
  // from its first quote are two quotes and the line end.
  for (std::size_t at = canvas.Text().find("text "); at != std::string::npos; at = canvas.Text().find("text ", at + 1))
    EXPECT_EQ(canvas.Text().substr(canvas.Text().find('"', at), 3), "\"\"\n") << canvas.Text();
}

TEST(ResultTexts, TextPositionFollowsTheSnapOffset) {
  DrawnComponentData c = SampleComponent("relay");
  c.snap = {-8, 4};
  DrawnComponentScope scope(&c);
  RecordingCanvas canvas;
  RelayTripTimeText(canvas, 0, 0, 1);
  // The snap offset is subtracted along with the position: 20 - (-8) = 28 and 2 - 4 = -2. A
  // negative result is kept, not clamped to the cell.
  EXPECT_EQ(canvas.Lines().back(), "text 28,-2 \"t = 0.25s\"");
}

// ---- Binding ----

TEST(PainterBindings, EveryPaletteEntryHasItsPainter) {
  std::set<std::string_view> bound;
  for (const PaletteEntry& e : PaletteCatalogue()) {
    SCOPED_TRACE(std::string(e.imageName));
    EXPECT_NE(PainterForImage(e.imageName), nullptr);
    EXPECT_NE(DrawCForImage(e.imageName), static_cast<DrawCProc>(NoPro));
    bound.insert(e.imageName);
  }
  // Distinct names are counted because palette entries may share an image; a leftover or repeated
  // binding row would make the sizes differ.
  EXPECT_EQ(PaletteImagePainters().size(), bound.size());
  for (const PainterBinding& b : PaletteImagePainters())
    EXPECT_NE(FindPainter(b.painterName), nullptr) << b.painterName;

  EXPECT_EQ(PainterForImage("Cap_l_img"), &PaintCapH);             // the left capacitor reuses the right painter
  EXPECT_EQ(PainterForImage("Switch_l_img_m"), &PaintSwitchLeft);  // a type key
  EXPECT_EQ(PainterForImage("mutual_a_img"), &PaintMutual);
  EXPECT_EQ(PainterForImage("dummy_a_img"), &PaintNothing);
  EXPECT_EQ(PainterForImage("nothing_img"), nullptr);
  EXPECT_EQ(DrawCForImage("nothing_img"), static_cast<DrawCProc>(NoPro));
}

TEST(PainterBindings, NamesAreUnique) {
  std::set<std::string_view> names;
  // A name already in the set makes insert report false. Lookup by name needs this, as a second
  // painter of the same name could not be told apart.
  for (const NamedPainter& p : AllPainters()) EXPECT_TRUE(names.insert(p.name).second) << p.name;
  EXPECT_EQ(FindPainter("PaintSwitchDown")->painter, &PaintSwitchDown);
  EXPECT_EQ(FindPainter("PaintNoSuch"), nullptr);
}

TEST(PainterBindings, DrawCTakesTheModelsArgumentOrder) {
  // DrawC: canvas, left, top, colour index, scale, height, width, symbol variant.
  RecordingCanvas viaSlot;
  // Height comes before width in this order, the reverse of the painter's own; 8 and 40 differ so
  // that a swap changes the drawing.
  DrawCForImage("wireh_a_img")(viaSlot, 5, 6, 2, 2.0f, 8, 40, 1);
  EXPECT_EQ(
      viaSlot.Text(),
      Record(PaintWireH, {.variant = 1, .width = 40, .height = 8, .scale = 2, .colorIndex = 2, .left = 5, .top = 6}));
  // Two empty recordings would also be equal, so the drawing must contain something.
  EXPECT_NE(viaSlot.Text(), "");
}

TEST(PainterBindings, ScaleFromTheSlotIsAPositiveInteger) {
  EXPECT_EQ(PainterScale(1.0f), 1);
  EXPECT_EQ(PainterScale(2.4f), 2);
  EXPECT_EQ(PainterScale(2.6f), 3);
  EXPECT_EQ(PainterScale(0.0f), 1);
  EXPECT_EQ(PainterScale(-3.0f), 1);
  // NaN fails every ordered comparison and converting it to an int is undefined, so it has to be
  // caught before the conversion. The same holds for 1e30, which is held to the upper limit of
  // 1024.
  EXPECT_EQ(PainterScale(std::numeric_limits<float>::quiet_NaN()), 1);
  EXPECT_EQ(PainterScale(1e30f), 1024);
}

}  // namespace
}  // namespace netprot
