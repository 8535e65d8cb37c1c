// The marks the symbols carry from the component's state: bars of parallel units and
// circuits, the relay group mark of a current transformer, and the in-use state of the
// symbols without a colour of their own.

#include <gtest/gtest.h>

#include "painter_recording.h"

namespace netprot {
namespace {

using testing::PainterCall;
using testing::Record;
using testing::SampleComponent;

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

class PainterMarksTest : public ::testing::Test {
 protected:
  void Use(DrawnComponentData& c) { SetCurrentDrawnComp(&c); }
  void TearDown() override { SetCurrentDrawnComp(nullptr); }
};

// --- parallel units and circuits ---------------------------------------------------------------

struct BarCase {
  const char* type;
  const char* image;
  int slot;  // the parameter that counts the units
  const char* bar;
  const char* colour;
};

// Each type's painter draws the two bars from the component's own parameter; the colour
// is the symbol's (a transformer black, a capacitor and a line the colour index).
TEST_F(PainterMarksTest, ParallelUnitsBarBothPinEnds) {
  const BarCase cases[] = {
      {"Transformator", "trafoyy_d_img", 19, "rectangle 13,0,19,3\nrectangle 13,28,19,32\n", "#000000"},
      {"Transformator", "trafoyy_l_img", 19, "rectangle 0,13,3,19\nrectangle 28,13,32,19\n", "#000000"},
      {"Transformator Y D", "TrafoYD_u_img", 17, "rectangle 13,0,19,3\n", "#000000"},
      {"Transformator D Y", "TrafoDY_r_img", 17, "rectangle 28,13,32,19\n", "#000000"},
      {"Transformator D D", "TrafoDD_d_img", 14, "rectangle 13,28,19,32\n", "#000000"},
      {"Capacitor", "Cap_d_img", 2, "rectangle 13,0,19,13\nrectangle 13,19,19,32\n", "#008000"},
      {"Capacitor", "Cap_l_img", 3, "rectangle 0,13,13,19\nrectangle 19,13,32,19\n", "#008000"},
      {"Transmission line/km", "Trline_u_img", 24, "rectangle 13,0,19,3\nrectangle 13,28,19,32\n", "#008000"},
      {"Transmission line/km", "Trline_r_img", 24, "rectangle 0,13,3,19\nrectangle 28,13,32,19\n", "#008000"},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.image);
    DrawnComponentData one = SampleComponent(c.type);
    one.params[c.slot] = 1.0f;
    DrawnComponentData two = one;
    two.params[c.slot] = 2.0f;
    const SymbolPainter painter = PainterForImage(c.image);
    Use(one);
    const std::string single = Record(painter);
    Use(two);
    const std::string parallel = Record(painter);
    EXPECT_FALSE(Has(single, "rectangle")) << single;
    EXPECT_TRUE(Has(parallel, std::string("brush ") + c.colour + "\n")) << parallel;
    EXPECT_TRUE(Has(parallel, c.bar)) << parallel;
    EXPECT_TRUE(parallel.starts_with(single)) << "the bars come over the symbol";

    two.inUse = false;
    EXPECT_TRUE(Has(Record(painter), "brush #E7E7E7\n")) << "grey out of use";
  }
}

TEST_F(PainterMarksTest, TransformerBarsStandOnEveryConnectionVariant) {
  DrawnComponentData c = SampleComponent("Transformator");
  c.adpar = 1;  // the "T" picture
  c.picture = Raster(32, 32);
  c.params[19] = 2.0f;
  Use(c);
  EXPECT_EQ(Record(PaintTrafoYYDown, {.scale = 2}),
            "picture 0,0 64x64\n"
            "pen #000000 w1 solid\n"
            "brush #000000\n"
            "rectangle 26,0,38,6\n"
            "rectangle 26,56,38,64\n");
}

// The capacitor's units count in parallel (Np) and in series (Ns).
TEST_F(PainterMarksTest, CapacitorBanksOfMoreThanOneUnitShowBars) {
  struct Case {
    float np, ns;
    bool bars;
  };
  for (const Case& k :
       {Case{1, 1, false}, Case{2, 1, true}, Case{1, 3, true}, Case{1.5f, 1, true}, Case{0, 0, false}}) {
    DrawnComponentData c = SampleComponent("Capacitor");
    c.params[2] = k.np;
    c.params[3] = k.ns;
    Use(c);
    EXPECT_EQ(Has(Record(PaintCapV), "rectangle"), k.bars) << k.np << " " << k.ns;
  }
}

// The line symbol of parallel circuits has two conductors; a single circuit one.
TEST_F(PainterMarksTest, TheLineSymbolOfParallelCircuitsDoublesTheConductor) {
  DrawnComponentData c = SampleComponent("Transmission line/km");
  Use(c);
  const std::string single = Record(PaintTrlineDown, {.variant = 1});
  c.params[24] = 2.0f;
  const std::string parallel = Record(PaintTrlineDown, {.variant = 1});
  EXPECT_TRUE(Has(single, "line 16,9,16,12\n")) << single;
  EXPECT_FALSE(Has(parallel, "line 16,9,16,12\n")) << parallel;
  EXPECT_TRUE(Has(parallel, "line 13,9,13,12\nline 13,15,13,18\nline 13,21,13,24\nline 19,9,19,12\n")) << parallel;
  EXPECT_FALSE(Has(parallel, "rectangle"));
  // Laid horizontally for the r and l entries.
  EXPECT_TRUE(Has(Record(PaintTrlineRight, {.variant = 1}), "line 9,13,12,13\n"));
}

// Coupled lines draw their lines through the line painter: their own parameters are no
// circuit counts.
TEST_F(PainterMarksTest, CoupledLinesShowNoParallelCircuits) {
  DrawnComponentData c = SampleComponent("Mutual impedance");
  c.params[1] = 2.0f;
  c.params[24] = 5.0f;
  Use(c);
  EXPECT_FALSE(Has(Record(PaintMutual8V), "rectangle"));
  EXPECT_FALSE(Has(Record(PaintMutual8H, {.variant = 1}), "line 13,9,13,12"));
}

// --- the relay group mark --------------------------------------------------------------------

GroupMark MarkOf(std::string group, std::string mode, std::vector<ColourSwap> swaps = {}) {
  GroupMark mark;
  mark.group = {std::move(group), {14, 16}, Font{"Times New Roman", 8, fsBold, clRed}};
  mark.mode = {std::move(mode), {15, 2}, Font{"Times New Roman", 8, fsBold, clBlue}};
  mark.swaps = std::move(swaps);
  return mark;
}

TEST_F(PainterMarksTest, ACurrentTransformerShowsItsRelaysGroupAndMode) {
  DrawnComponentData c = SampleComponent("Current Transformer");
  Use(c);
  const std::string unmarked = Record(PaintCurrTrafoDown);
  EXPECT_FALSE(Has(unmarked, "Times New Roman"));

  c.groupMark = MarkOf("s3", "A");
  const std::string marked = Record(PaintCurrTrafoDown, {.scale = 2});
  EXPECT_TRUE(Has(marked, "font \"Times New Roman\" 16pt B #FF0000\ntext 28,32 \"s3\"\n")) << marked;
  EXPECT_TRUE(Has(marked, "font \"Times New Roman\" 16pt B #0000FF\ntext 30,4 \"A\"\n")) << marked;

  // Blanks leave no mark: a relay in manual mode in group 1 shows its connection letter.
  c.groupMark = MarkOf("s ", " ");
  const std::string manual = Record(PaintCurrTrafoDown);
  EXPECT_TRUE(Has(manual, "text 14,16 \"s \"\n"));
  EXPECT_FALSE(Has(manual, "#0000FF\ntext"));
}

// The swaps recolour the symbol's own colours and the texts, in order, never the lead in
// the colour of the colour index.
TEST_F(PainterMarksTest, TheMarksColourSwapsShowConnectionAndDirection) {
  DrawnComponentData c = SampleComponent("Current Transformer");
  c.groupMark = MarkOf("x2", "A", {{clFuchsia, clLime}, {clBlue, clAqua}});
  Use(c);
  const std::string text = Record(PaintCurrTrafoDown, {.colorIndex = 2});
  EXPECT_TRUE(text.starts_with("pen #0000FF w2 solid\nline 16,0,16,32\n")) << text;
  EXPECT_TRUE(Has(text, "pen #00FFFF w1 solid\nbrush clear\nellipse 12,12,20,20\n")) << "the core measures reversed";
  EXPECT_TRUE(Has(text, "pen #00FF00 w1 solid\nbrush #00FF00\npolygon")) << "the arrow shows the connection";
  EXPECT_TRUE(Has(text, "B #00FFFF\ntext 15,2 \"A\"")) << text;

  DrawnComponentData summing = SampleComponent("Summing Current Transformer");
  summing.memberCurrentTransformers = 1;
  summing.groupMark = MarkOf("3", " ", {{clSilver, clRed}, {clFuchsia, clSilver}});
  Use(summing);
  const std::string sum = Record(PaintCTspecDown);
  EXPECT_TRUE(Has(sum, "pen #FF0000 w1 solid\nrectangle 20,2,28,10\n")) << sum;
  EXPECT_TRUE(Has(sum, "pen #C0C0C0 w1 solid\nbrush #C0C0C0\npolygon")) << sum;
  EXPECT_TRUE(Has(sum, "text 14,16 \"3\"")) << sum;
}

// --- in use and out of use ---------------------------------------------------------------------

// Each differs in use and out of use, and from an empty cell.
TEST_F(PainterMarksTest, SymbolsWithoutAColourOfTheirOwnGreyOutOfUse) {
  struct Case {
    const char* type;
    const char* image;
    const char* inUse;  // a line of the drawing in use that turns grey out of use
    const char* outOfUse;
  };
  const Case cases[] = {
      {"Short Circuit", "Short_d_img", "pen #FF0000 w2 solid\n", "pen #E7E7E7 w2 solid\n"},
      {"Ground current trafo", "GrCurrT_a_img", "pen #000000 w1 solid\n", "pen #E7E7E7 w1 solid\n"},
      {"Load (current drain)", "CurrDrain_a_img", "pen #000000 w2 solid\n", "pen #E7E7E7 w2 solid\n"},
      {"Mutual impedance", "mutual_a_img", "pen #000000 w2 solid\n", "pen #E7E7E7 w2 solid\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.image);
    DrawnComponentData c = SampleComponent(k.type);
    c.colorIndex = 1;
    Use(c);
    const SymbolPainter painter = PainterForImage(k.image);
    const std::string inUse = Record(painter, {.colorIndex = 1});
    c.inUse = false;
    const std::string outOfUse = Record(painter, {.colorIndex = 1});
    EXPECT_NE(inUse, "");
    EXPECT_TRUE(inUse.starts_with(k.inUse)) << inUse;
    EXPECT_TRUE(outOfUse.starts_with(k.outOfUse)) << outOfUse;
    EXPECT_FALSE(Has(outOfUse, k.inUse)) << outOfUse;
  }
  // The fault marker's small triangle at its pin stays black: only its red turns grey.
  DrawnComponentData fault = SampleComponent("Short Circuit");
  fault.inUse = false;
  Use(fault);
  EXPECT_TRUE(Has(Record(PaintShortDown), "pen #000000 w2 solid\nline 16,0,18,2\n"));
}

}  // namespace
}  // namespace netprot
