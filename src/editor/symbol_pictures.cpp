/*
 * Draws symbol pictures by name from a table of recipes. The table is built once, on first use,
 * from the palette catalogue and from fixed lists of named variants; a recipe says which painter
 * to call, with which variant, size and offset, and what kind of sample component to present.
 * DrawSymbolPicture looks the name up, installs the sample and the default display for the length
 * of the call, and runs the painter. The painters defined here take the same arguments as those
 * from elsewhere, so a recipe can hold either.
 */
#include "editor/symbol_pictures.h"

#include <algorithm>

#include "editor/breaker_symbols.h"
#include "editor/painters.h"
#include "model/kinds/annotations.h"
#include "model/kinds/connectors.h"
#include "model/kinds/impedances.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/types/picture_procedures.h"
#include "model/types/type_catalogue.h"

namespace netprot {

namespace {

// ---- Pictures of our own, where no painter draws the type --------------------------------
// They follow the usual single-line conventions and the pins of their palette entries.

void PictureText(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  c.ClearBrush();
  c.SetFont(clBlue, 8 * c.Scale());
  c.Text(0, 9, "T");
}

void PictureTextLine(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  // The handle beside the text lines.
  DrawTextHandle(SymbolCell(canvas, left, top, scale));
}

void PictureSequenceImpedance(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = StateColor();
  c.ThinPen(color);
  c.ClearBrush();
  c.Box(10, 5, 22, 27);
  c.MediumPen(color);
  c.Line(16, 0, 16, 5);
  c.Line(16, 32, 16, 27);
  c.SetFont(clBlue, 6 * c.Scale());
  c.Text(13, 6, "1");
  c.Text(13, 12, "2");
  c.Text(13, 18, "0");
}

void PictureBreakerSymbolV(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  DrawBreakerSymbol(SymbolCell(canvas, left, top, scale), 1, false);
}

void PictureBreakerSymbolH(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  // This map exchanges x and y, so a point (16, 0) in the middle of the top edge lands at (0, 16)
  // in the middle of the left edge, and the upright symbol lies on its side.
  DrawBreakerSymbol(SymbolCell(canvas, left, top, scale, CellMap{0, 1, 0, 1, 0, 0}), 1, false);
}

// The "breaker-2" symbol pictures, upright: variant k the closed symbol k, -k its open form.
void PictureBreakerSymbol(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  DrawBreakerSymbol(SymbolCell(canvas, left, top, scale), variant < 0 ? -variant : variant, variant < 0);
}

void PictureAutotrafo(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  // One winding in one circle, tapped to the side.
  const SymbolCell c(canvas, left, top, scale);
  const Color color = StateColor();
  c.ThinPen(color);
  c.ClearBrush();
  c.Oval(6, 6, 27, 27);
  c.Line(16, 6, 16, 26);
  c.MediumPen(color);
  c.Line(16, 0, 16, 6);
  c.Line(16, 26, 16, 32);
  c.Line(16, 16, 32, 16);
  c.ThinPen(clFuchsia);
  c.Line(20, 9, 24, 9);
}

void PictureYDideal(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = StateColor();
  c.ThinPen(color);
  c.ClearBrush();
  c.Box(8, 2, 25, 15);
  c.MediumPen(color);
  c.Line(16, 0, 16, 2);
  c.Line(16, 14, 16, 16);
  DrawSmallStarMark(c, 9, 4);
  c.ClearBrush();
  DrawDeltaMark(c, 16, 4);
}

// The transformer variant pictures: the d symbol of the type without its winding-one mark
// (the model writes that one), changed as the variant letter says:
// T a tap changer across the windings, O the block form, Z a zigzag earthing winding at
// winding 2, S a stabilising delta tertiary.
enum class Mark { Star, Delta, Zigzag };

void MarkAt(const SymbolCell& c, Mark m, int x0, int y0) {
  switch (m) {
    case Mark::Star:
      DrawSmallStarMark(c, x0, y0);
      break;
    case Mark::Delta:
      DrawDeltaMark(c, x0, y0);
      break;
    case Mark::Zigzag:
      // Sets its own pen and leaves it fuchsia, so a caller that goes on in the state colour has
      // to set its pen again. At (24, 21) the stroke runs (24, 22), (31, 22), (24, 28), (31, 28).
      c.ThinPen(clFuchsia);
      c.Chain({{x0, y0 + 1}, {x0 + 7, y0 + 1}, {x0, y0 + 7}, {x0 + 7, y0 + 7}});
      break;
  }
}

// Draws the body and leads first, then the two winding marks, then the additions of the letter.
// The letter arrives as a character code in the painter's variant argument; a code other than T,
// O, Z or S gives the plain two circles with their marks.
void TrafoVariant(Canvas& canvas, int left, int top, int scale, int letter, Mark first, Mark second) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = StateColor();
  c.ThinPen(color);
  c.ClearBrush();
  if (letter == 'O') {
    c.Box(8, 3, 24, 30);
    c.Line(8, 16, 24, 16);
  } else {
    c.Oval(8, 3, 24, 19);
    c.Oval(8, 13, 24, 29);
  }
  c.MediumPen(color);
  c.Line(16, 0, 16, 3);
  c.Line(16, 32, 16, 29);
  // A delta starts one unit higher than a star in the circles, while the block form uses the same
  // heights for both. Star over delta with T puts the marks at y = 6 and y = 19; the same pair
  // with O puts them at 6 and 20.
  const int upper = first == Mark::Delta ? 5 : 6;
  const int lower = letter == 'O' ? 20 : second == Mark::Star ? 20 : 19;
  MarkAt(c, first, 12, letter == 'O' ? 6 : upper);
  c.ClearBrush();
  MarkAt(c, second, 12, lower);
  if (letter == 'Z') {
    MarkAt(c, Mark::Zigzag, 24, 21);
    c.ThinPen(color);
    c.Line(24, 31, 32, 31);
  }
  if (letter == 'T') {
    c.ThinPen(color);
    c.Line(4, 28, 27, 5);
    c.Line(27, 5, 22, 6);
    c.Line(27, 5, 26, 10);
  }
  if (letter == 'S') {
    c.ThinPen(color);
    c.Oval(20, 12, 31, 23);
    c.ClearBrush();
    DrawDeltaMark(c, 22, 14);
  }
}

// SymbolPainter has no argument for the pair of marks, so this wrapper and the three below fix one
// pair each and pass the variant on as the letter.
void PictureTrafoYY(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  TrafoVariant(canvas, left, top, scale, variant, Mark::Star, Mark::Star);
}
void PictureTrafoYD(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  TrafoVariant(canvas, left, top, scale, variant, Mark::Star, Mark::Delta);
}
void PictureTrafoDY(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  TrafoVariant(canvas, left, top, scale, variant, Mark::Delta, Mark::Star);
}
void PictureTrafoDD(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  TrafoVariant(canvas, left, top, scale, variant, Mark::Delta, Mark::Delta);
}

// ---- The recipes ------------------------------------------------------------------------

struct Recipe {
  // Looked up by exact spelling, including case.
  std::string name;
  SymbolPainter painter = nullptr;
  int variant = 0;
  std::optional<int> plainVariant;  // the marked parts are where this variant differs
  // Meaningful while plainVariant is set; SymbolPictureMark reports no colour otherwise.
  Color mark;
  int colorIndex = 1;
  Size size{32, 32};
  std::string typeText;
  // Above zero, it is written to params[1] of the sample component; zero leaves the sample's own
  // value.
  float coupledLines = 0;
  Point offset;  // of the painter's cell within the picture
};

// The variant a palette entry's picture shows with the entry's default parameters.
int PaletteVariant(const PaletteEntry& e) {
  if (e.typeName == kImpedance) return 3;            // R and X both set
  if (e.typeName == kAsynchronousMachine) return 1;  // a motor
  if (e.typeName == kGroundingImpedance) return 1;   // X set
  return 0;
}

// Palette entries a painter does not draw, or draws only from a placed component's data.
SymbolPainter OwnPicture(std::string_view imageName) {
  struct Own {
    std::string_view image;
    SymbolPainter painter;
  };
  static constexpr Own kOwn[] = {
      {"dummy_a_img", PaintNothing},
      {"text_a_img", PictureText},
      {"Z012_a_img", PictureSequenceImpedance},
      {"symbolv_a_img", PictureBreakerSymbolV},
      {"symbolh_a_img", PictureBreakerSymbolH},
      {"Autotrafo_a_img", PictureAutotrafo},
      {"YDideal_a_img", PictureYDideal},
  };
  for (const Own& own : kOwn)
    if (own.image == imageName) return own.painter;
  return nullptr;
}

// Serves both an entry's base image and its colour images, which differ in name and colour index
// alone.
Recipe EntryRecipe(const PaletteEntry& e, std::string name, int colorIndex) {
  Recipe r;
  r.name = std::move(name);
  r.colorIndex = colorIndex;
  r.typeText = std::string(e.typeName);
  r.size = e.size;
  r.variant = PaletteVariant(e);
  if (SymbolPainter own = OwnPicture(e.imageName)) {
    r.painter = own;
    // Drawn where the type's painter puts the picture, so that it lands on the cell.
    const Point shift = CompPictureShift(e.typeName);
    // The shift is negated: a shift of (-8, 0) gives an offset of (8, 0).
    r.offset = {-shift.x, -shift.y};
  } else {
    r.painter = PainterForImage(e.imageName);
  }
  if (e.typeName == kBreaker) {
    r.plainVariant = 6;
    r.mark = clGray;
  }
  if (e.imageName.starts_with("mutual8_")) {
    // Two coupled lines, the first one moved into the cell.
    r.coupledLines = 2;
    // The d and u images are moved 8 cell units to the right, the other mutual8 images 8 units
    // down. At scale 2 that makes 16 device pixels.
    r.offset = e.imageName == "mutual8_d_img" || e.imageName == "mutual8_u_img" ? Point{8, 0} : Point{0, 8};
  }
  return r;
}

Recipe Variant(std::string name, SymbolPainter painter, int variant, std::string_view typeText) {
  Recipe r;
  r.name = std::move(name);
  r.painter = painter;
  r.variant = variant;
  r.typeText = std::string(typeText);
  return r;
}

// The sample is typed kWire, as it is for the other closed breaker pictures below, while the open
// ones use kBreaker.
Recipe ClosedBreaker(std::string name, SymbolPainter painter) {
  Recipe r = Variant(std::move(name), painter, 2, kWire);
  r.plainVariant = 7;
  r.mark = clNavy;
  return r;
}

std::vector<Recipe> BuildRecipes() {
  std::vector<Recipe> recipes;
  // Order matters: SymbolPictureNames lists the recipes as they stand here, with palette entries
  // first, and FindRecipe returns the first match, so an entry would win over a later recipe of
  // the same name.
  for (const PaletteEntry& e : PaletteCatalogue()) recipes.push_back(EntryRecipe(e, std::string(e.imageName), 1));
  for (const PaletteEntry& e : PaletteCatalogue()) {
    const std::vector<std::string> names = ColourImageNames(e);
    // Colour index 1 belongs to the base image, so the first colour name gets 2, the second 3 and
    // so on.
    for (std::size_t k = 0; k < names.size(); ++k) recipes.push_back(EntryRecipe(e, names[k], static_cast<int>(k) + 2));
  }

  recipes.push_back(ClosedBreaker("Closed_v", PaintSwitchDown));
  recipes.push_back(ClosedBreaker("Closed_u", PaintSwitchUp));
  recipes.push_back(ClosedBreaker("Closed_h", PaintSwitchLeft));
  recipes.push_back(ClosedBreaker("Closed_r", PaintSwitchRight));
  recipes.push_back(Variant("ClosedSq_v", PaintSwitchDown, 3, kWire));
  // The lower-case c is part of the name; the lookup would miss any other spelling.
  recipes.push_back(Variant("closedSq_h", PaintSwitchLeft, 3, kWire));
  recipes.push_back(Variant("OpenSq_v", PaintSwitchDown, 1, kBreaker));
  recipes.push_back(Variant("OpenSq_h", PaintSwitchLeft, 1, kBreaker));
  recipes.push_back(Variant("ClosedSq_vin", PaintSwitchDown, 5, kWire));
  recipes.push_back(Variant("ClosedSq_hin", PaintSwitchLeft, 5, kWire));
  recipes.push_back(Variant("OpenSq_vin", PaintSwitchDown, 4, kBreaker));
  recipes.push_back(Variant("OpenSq_hin", PaintSwitchLeft, 4, kBreaker));
  recipes.push_back(Variant("ClosedArc_v", PaintSwitchDown, 8, kWire));
  recipes.push_back(Variant("ClosedArc_h", PaintSwitchLeft, 8, kWire));

  struct TrafoVariants {
    std::string_view stem;
    SymbolPainter painter;
    std::string_view type;
    std::string_view letters;
  };
  static constexpr TrafoVariants kTrafos[] = {
      {"TrafoYY", PictureTrafoYY, kTransformatorYY, "TOZS"},
      {"TrafoYD", PictureTrafoYD, kTransformatorYD, "TOZ"},
      {"TrafoDY", PictureTrafoDY, kTransformatorDY, "TOZ"},
      {"TrafoDD", PictureTrafoDD, kTransformatorDD, "TOZ"},
  };
  // Letter Z with stem TrafoYD, for example, gives TrafoYDZ, whose variant is the character code
  // of Z. The S form is listed for TrafoYY alone.
  for (const TrafoVariants& t : kTrafos)
    for (char letter : t.letters) recipes.push_back(Variant(std::string(t.stem) + letter, t.painter, letter, t.type));

  // The names for up and down share a painter and variant, as do those for right and left, so
  // Resistup and Resistdw are the same picture under two names.
  recipes.push_back(Variant("Resistdw", PaintImpedV, 1, kImpedance));
  recipes.push_back(Variant("reactdw", PaintImpedV, 2, kImpedance));
  recipes.push_back(Variant("resistrig", PaintImpedH, 1, kImpedance));
  recipes.push_back(Variant("reactrig", PaintImpedH, 2, kImpedance));
  recipes.push_back(Variant("Resistup", PaintImpedV, 1, kImpedance));
  recipes.push_back(Variant("reactup", PaintImpedV, 2, kImpedance));
  recipes.push_back(Variant("Resistleft", PaintImpedH, 1, kImpedance));
  recipes.push_back(Variant("Reactleft", PaintImpedH, 2, kImpedance));

  recipes.push_back(Variant("AsgenD", PaintAsmotDown, -1, kAsynchronousMachine));
  recipes.push_back(Variant("AsgenU", PaintAsmotUp, -1, kAsynchronousMachine));
  recipes.push_back(Variant("AsgenR", PaintAsmotRight, -1, kAsynchronousMachine));
  recipes.push_back(Variant("AsgenL", PaintAsmotLeft, -1, kAsynchronousMachine));

  // Counting starts at 1 because the sign of the variant carries the open state, and 0 has no
  // negative form.
  for (int symbol = 1; symbol <= kBreakerSymbolCount; ++symbol) {
    recipes.push_back(Variant(BreakerSymbolPictureName(symbol, false), PictureBreakerSymbol, symbol, kBreaker2));
    recipes.push_back(Variant(BreakerSymbolPictureName(symbol, true), PictureBreakerSymbol, -symbol, kBreaker2));
  }

  recipes.push_back(Variant("Grounded", PaintGrImped, 2, kGroundingImpedance));
  recipes.push_back(Variant("text_line", PictureTextLine, 0, kText));

  // The three-winding transformer in each connection (variant 1 YYY, 2 YYD), for the plain
  // and the swapped palette images in their four orientations.
  struct ThreeWindingVariant {
    std::string_view suffix;
    SymbolPainter painter;
  };
  static constexpr ThreeWindingVariant kThreeWinding[] = {
      {"", PaintTrafo3wDown}, {"sw", PaintTrafo3cDown}, {"r", PaintTrafo3wRight}, {"rs", PaintTrafo3cRight},
      {"u", PaintTrafo3wUp},  {"us", PaintTrafo3cUp},   {"l", PaintTrafo3wLeft},  {"ls", PaintTrafo3cLeft},
  };
  // Both connections go through the same eight painters and differ in the variant: connection 2
  // with suffix rs gives TrafoYYDrs, drawn by PaintTrafo3cRight with variant 2.
  for (int connection : {1, 2})
    for (const ThreeWindingVariant& v : kThreeWinding)
      recipes.push_back(Variant(std::string(connection == 1 ? "TrafoYYY" : "TrafoYYD") + std::string(v.suffix),
                                v.painter, connection, kThreeWindingTransformer));
  return recipes;
}

// The table is built on the first call and never changed afterwards, so the pointers FindRecipe
// hands out stay valid.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = BuildRecipes();
  return recipes;
}

const Recipe* FindRecipe(std::string_view name) {
  const auto& all = Recipes();
  const auto found = std::find_if(all.begin(), all.end(), [&](const Recipe& r) { return r.name == name; });
  return found == all.end() ? nullptr : &*found;
}

// Puts the default display back after the picture: pictures do not follow the buttons.
class DefaultDisplayScope {
 public:
  DefaultDisplayScope() : previous_(&CurrentPainterDisplay()) { SetPainterDisplay(nullptr); }
  ~DefaultDisplayScope() { SetPainterDisplay(previous_); }
  DefaultDisplayScope(const DefaultDisplayScope&) = delete;
  DefaultDisplayScope& operator=(const DefaultDisplayScope&) = delete;

 private:
  // Not owned; the display it points to has to outlive the scope.
  const PainterDisplay* previous_;
};

}  // namespace

std::vector<std::string> SymbolPictureNames() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) names.push_back(r.name);
  return names;
}

bool HasSymbolPicture(std::string_view name) { return FindRecipe(name) != nullptr; }

bool DrawSymbolPicture(Canvas& canvas, std::string_view name, int left, int top, int scale, bool plain) {
  const Recipe* r = FindRecipe(name);
  if (r == nullptr) return false;
  DrawnComponentData sample;
  sample.typeText = r->typeText;
  sample.colorIndex = r->colorIndex;
  if (r->coupledLines > 0) sample.params[1] = r->coupledLines;
  // Declared after the sample it points to, so it is destroyed before it; the display scope goes
  // first of all.
  const DrawnComponentScope drawn(&sample);
  const DefaultDisplayScope display;
  // Asking for the plain form of a picture without marked parts draws the ordinary variant.
  const int variant = plain && r->plainVariant ? *r->plainVariant : r->variant;
  // The cell serves for its arithmetic: it raises a scale below 1 to 1 and turns the offset into
  // device units. With left 100, scale 2 and an offset of (8, 0), the painter starts at x = 116.
  const SymbolCell cell(canvas, left, top, scale);
  r->painter(canvas, cell.X(r->offset.x), cell.Y(r->offset.y), variant, r->size.width, r->size.height, cell.Scale(),
             r->colorIndex);
  return true;
}

std::optional<Color> SymbolPictureMark(std::string_view name) {
  const Recipe* r = FindRecipe(name);
  // An unknown name and a picture without marked parts give the same empty answer;
  // HasSymbolPicture tells them apart.
  if (r == nullptr || !r->plainVariant) return std::nullopt;
  return r->mark;
}

}  // namespace netprot
