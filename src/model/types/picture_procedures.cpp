/*
 * Turns a component's state into pixels. A drawing procedure typically takes a raster, either the
 * type's own picture or one looked up by name through the diagram, recolours it from the colour it
 * was drawn in, turns it to suit the pins and stores it with a picture parameter. The menu
 * commands change `Adpar` or the type text before they call the drawing procedure, which reads
 * them back, so that order has to stay. `ModelComponentPictures` forwards the component hooks to
 * the same procedures. Shared state lives in the diagram: the marked asynchronous machine, and the
 * events raised for a switched breaker, changed curves or an error.
 */
#include "model/types/picture_procedures.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/component/component.h"
#include "model/component/component_colours.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/load_scenarios.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"
#include "model/types/model_type_procedures.h"
#include "model/types/picture_primitives.h"
#include "model/types/type_bits.h"

namespace netprot {

namespace {

// A closed breaker reads as a wire.
constexpr std::string_view kClosedTypeText = kWire;
constexpr int kFirstSymbol = 1;
constexpr int kLastSymbol = 20;
// Lies just past the symbol range, so one int argument can carry either a symbol number or the
// request to open.
constexpr int kOpenSymbolIndex = 21;
constexpr int kTurnedAcrossSymbol = 4;
constexpr int kFirstStubSymbol = 7;
constexpr int kLastStubSymbol = 12;
constexpr int kFirstTransposedSymbol = 13;
constexpr int kInvertedSymbol = 18;
// Wires are stretched up to these lengths; their dashes run along all of it.
constexpr int kVerticalWireLength = 448;
constexpr int kHorizontalWireLength = 608;
constexpr int kTextLines = 3;

ModelProcedureState& ProcedureState(const TComp& c) { return c.GetipSet()->ModelProcedures(); }
Raster Named(const TComp& c, std::string_view name) { return ProcedureState(c).NamedPicture(name); }

// A component without a type gives an empty raster, so callers need no null check of their own.
Raster TypePicture(const TComp& c) {
  const Telcomp* type = c.GetipMod();
  return type != nullptr ? type->Picture() : Raster{};
}

// The colour the type picture is drawn in, used as the `from` colour when that picture is
// recoloured. It falls back to index 1 when there is no type or its index is out of range.
Color TypeColour(const TComp& c) {
  const Telcomp* type = c.GetipMod();
  const int index = type != nullptr && IsColourIndex(type->ColorIndex()) ? type->ColorIndex() : 1;
  return ComponentColourTable[index];
}

Color IndexColour(const TComp& c) { return ComponentColourTable[c.ColorIndex()]; }
Color StateColour(const TComp& c) { return c.IsInUse() ? IndexColour(c) : kOutOfUseGrey; }

bool Recolourable(const TComp& c) {
  const Telcomp* type = c.GetipMod();
  return type != nullptr && HasTypeBit(type->Tag(), TypeBit::Recolourable);
}

// Replaces pure black alone, so marks in other colours, such as the fuchsia "1" of a transformer,
// keep their colour on a greyed component.
void GreyWhenNotInUse(TComp& c) {
  if (!c.IsInUse()) c.SetPicture(Recoloured(c.Picture(), clBlack, kOutOfUseGrey));
}

// The transformer variant pictures are named after the type: "TrafoYY" + "T", ...
std::string_view TrafoImageStem(std::string_view typeText) {
  if (typeText == kTransformatorYY) return "TrafoYY";
  if (typeText == kTransformatorYD) return "TrafoYD";
  if (typeText == kTransformatorDY) return "TrafoDY";
  if (typeText == kTransformatorDD) return "TrafoDD";
  return {};
}

// The parameter tells open and closed forms apart as well as the variant: 0, 1, 4 and 6 are open,
// 2, 3, 5, 7 and 8 closed.
struct SwitchChoice {
  Raster picture;
  int pictureParameter = 0;
};

// Any type text other than the closed one counts as open. Variant 2 gives parameter 4 when open
// and 5 when closed; variant 5 falls to the defaults, 6 when open and 8 when closed. The closed
// branch reads the type's name without a null check, so the caller must have made sure there is a
// type.
SwitchChoice ChooseSwitchPicture(const TComp& c, bool vertical) {
  const int variant = c.GetAdpar();
  const auto named = [&](std::string_view v, std::string_view h) { return Named(c, vertical ? v : h); };
  if (c.TypeText() != kClosedTypeText) {
    switch (variant) {
      case 0:
        return {TypePicture(c), 0};
      case 1:
        return {named("OpenSq_v", "OpenSq_h"), 1};
      case 2:
        return {named("OpenSq_vin", "OpenSq_hin"), 4};
      default:
        // `WithPixelColour` takes the new colour first and the old one second, the reverse of
        // `Recoloured`: here grey pixels become yellow.
        return {WithPixelColour(TypePicture(c), clYellow, clGray), 6};
    }
  }
  const std::string& entry = c.GetipMod()->Name();
  // The plain closed picture depends on the palette entry as well as on the direction: one named
  // entry in each direction has its own picture, the others share one.
  const auto closedPlain = [&] {
    return vertical ? Named(c, entry == "Switch_d_img_m" ? "Closed_v" : "Closed_u")
                    : Named(c, entry == "Switch_l_img_m" ? "Closed_h" : "Closed_r");
  };
  switch (variant) {
    case 0:
      return {closedPlain(), 2};
    case 1:
      return {named("ClosedSq_v", "closedSq_h"), 3};
    case 2:
      return {named("ClosedSq_vin", "ClosedSq_hin"), 5};
    case 3:
      // Navy pixels become pure white here, and the `Recoloured` call in `SwitchPicture` then
      // makes them transparent.
      return {WithPixelColour(closedPlain(), clWhite, clNavy), 7};
    default:
      return {named("ClosedArc_v", "ClosedArc_h"), 8};
  }
}

// How a horizontal "breaker-2" entry turns the vertical symbol picture.
int SymbolTurn(int symbol) {
  // The result is an orientation for `Turned`: 0 swaps x and y, 1 swaps them and mirrors both
  // ways, and a negative value keeps the centre and adds stubs. Symbol 4 gives 1, symbol 9 gives
  // -1, symbols 3 and 18 give 0.
  if (symbol >= kFirstTransposedSymbol) return 0;
  if (symbol == kTurnedAcrossSymbol) return 1;
  if (symbol >= kFirstStubSymbol && symbol <= kLastStubSymbol) return -1;
  return 0;
}

bool IsSymbolIndex(int index) { return index >= kFirstSymbol && index <= kLastSymbol; }

// In automatic mode the relays' conditions choose their groups again.
void TellBreakerSwitched(TComp& c) { c.GetipSet()->Events().breakerSwitched.Notify(); }

Font TimesFont(int size, Color colour) { return Font{.name = "Times New Roman", .size = size, .color = colour}; }

}  // namespace

std::string BreakerSymbolPictureName(int index, bool open) {
  return (open ? "BreakerSymbolOpen" : "BreakerSymbol") + std::to_string(index);
}

void TrafoSymbolPicture(TComp& c, int variant) {
  // -1 means redraw what the component already has; any other value is a new choice.
  if (variant == -1) variant = c.GetAdpar();
  const std::string_view stem = TrafoImageStem(c.TypeText());
  Raster picture;
  // Variant pictures exist for the four listed type texts. With another text the stem is empty and
  // the plain type picture is used, whatever variant was asked for.
  int shown = stem.empty() ? 0 : variant;
  switch (shown) {
    case 1:
      picture = Named(c, std::string(stem) + "T");
      break;
    case 2:
      picture = Named(c, std::string(stem) + "O");
      break;
    case 3:
      picture = Named(c, std::string(stem) + "Z");
      break;
    case 4:
      if (c.TypeText() == kTransformatorYY)
        picture = Named(c, "TrafoYYS");
      else
        shown = 0;
      break;
    default:
      shown = 0;
      break;
  }
  // Stores the variant really shown, not the one asked for. Variant 4 on a type other than
  // `kTransformatorYY` is stored as 0, so a later redraw with -1 gives the same plain picture.
  c.PutAdpar(shown);

  if (shown == 0) {
    c.SetPicture(TypePicture(c));
  } else {
    // The variant pictures are drawn with pin 1 at the top; the winding mark "1" goes
    // beside pin 1 once the picture is turned to the entry's orientation.
    const Telcomp* type = c.GetipMod();
    const PinCoordinate p1 = type != nullptr ? type->GetCop(1) : PinCoordinate{};
    const PinCoordinate p2 = type != nullptr ? type->GetCop(2) : PinCoordinate{};
    Point mark{7, -2};
    // Equal y means the pins lie side by side. With pin 1 on the left, orientation 0 takes the top
    // pixel (15, 0) to (0, 15) on the left edge; with pin 1 on the right, orientation 1 takes it
    // to (31, 16).
    if (!p1.missing && !p2.missing && p1.y == p2.y) {
      if (p1.x < p2.x) {
        picture = Turned(picture, 0, clBlack);
        // The "O" picture is also mirrored top to bottom after the transposition; pin 1 stays on
        // the left, as orientation 2 leaves x alone.
        if (shown == 2) picture = Turned(picture, 2, clBlack);
        mark = {1, 5};
      } else {
        picture = Turned(picture, 1, clBlack);
        mark = {28, 17};
      }
    } else if (!p1.missing && !p2.missing && p2.y < p1.y) {
      // Pin 1 is at the bottom, so orientation 2 takes (15, 0) to (15, 31). The "O" picture is
      // left unturned and just the mark moves down.
      if (shown != 2) picture = Turned(picture, 2, clBlack);
      mark = {7, 24};
    }
    // The solid white brush clears the drawing behind the digit; that white then turns transparent
    // with the rest of the ground.
    TextOnPicture(picture, c, {"1", mark, TimesFont(6, clFuchsia), {clWhite, BrushStyle::Solid}});
  }
  GreyWhenNotInUse(c);
}

// Leaves the component's picture alone: it sets the picture parameter and the visibility of the
// coloured wire. With a pin missing nothing changes.
void LinePicture(TComp& c) {
  const Telcomp* type = c.GetipMod();
  if (type == nullptr || type->GetCop(1).missing || type->GetCop(2).missing) return;
  // The line symbol stands in for the coloured wire; the plain picture shows the wire in use.
  PlacedImage* wire = c.pClrWire();
  if (c.GetAdpar() != 0) {
    if (wire != nullptr) wire->visible = false;
    c.SetPictPar(1);
    return;
  }
  // Shows the wire again after the line symbol hid it, but just for a component in use; otherwise
  // its visibility stays as it was.
  if (c.IsInUse() && wire != nullptr) wire->visible = true;
  c.SetPictPar(0);
}

void SwitchPicture(TComp& c) {
  const Telcomp* type = c.GetipMod();
  if (type == nullptr || type->GetCop(1).missing || type->GetCop(2).missing) {
    // A type without both pins has no direction to choose a picture by, so the error is reported
    // and the old picture and parameter stay.
    c.GetipSet()->Events().messageBox.Notify("error");
    return;
  }
  SwitchChoice choice = ChooseSwitchPicture(c, HasVerticalPins(c));
  // The recolouring also makes white transparent, so no separate `AsIcon` call is needed.
  c.SetPicture(Recoloured(choice.picture, clBlack, IndexColour(c)));
  c.SetPictPar(choice.pictureParameter);
}

void SymbolPicture(TComp& c, int index) {
  const Telcomp* type = c.GetipMod();
  if (type == nullptr) return;
  // Read before the type text is rewritten below, so that the last line can tell a real change of
  // state from a mere redraw.
  const bool wasOpen = c.TypeText() == kOpenBreakerText;
  int symbol = 0;
  bool open = false;
  // The stub colour matters just for symbols 7 to 12 on a horizontal entry, where `Turned` is
  // given a negative orientation. Opening replaces it with silver.
  Color stub = PureColourTable[c.ColorIndex()];
  if (IsSymbolIndex(index)) {
    symbol = index;
    c.PutAdpar(index);
    // Choosing a symbol number also closes the breaker, because the type's hint replaces the open
    // text.
    c.SetTypeText(type->Hint());
  } else if (index == kOpenSymbolIndex) {
    open = true;
    // Opening does not write `Adpar`, so the closed symbol is remembered. With `Adpar` 5 the open
    // form of symbol 5 is shown; with 0 the open form of symbol 1 is shown and `Adpar` stays 0.
    symbol = IsSymbolIndex(c.GetAdpar()) ? c.GetAdpar() : kFirstSymbol;
    stub = clSilver;
    c.SetTypeText(std::string(kOpenBreakerText));
  } else {
    // An index outside 1 to 21 leaves before the type text, `Adpar` or the picture has been
    // touched.
    return;
  }

  // The symbol lists hold every symbol drawn in each pure colour.
  Raster picture =
      Recoloured(Named(c, BreakerSymbolPictureName(symbol, open)), clBlack, PureColourTable[c.ColorIndex()]);
  if (!HasVerticalPins(c)) picture = Turned(picture, SymbolTurn(symbol), stub);
  // Near-black and near-white differ from the pure colours, so the recolouring above passes them
  // by. Now near-black becomes white, which `AsIcon` makes transparent, and near-white becomes
  // black. Done before the recolouring, that black would take the component's colour.
  if (symbol == kInvertedSymbol) {
    picture = WithPixelColour(picture, clWhite, kNearBlack);
    picture = WithPixelColour(picture, clBlack, kNearWhite);
  }
  c.SetPicture(AsIcon(std::move(picture)));
  // Listeners hear of a change between open and closed alone: opening an open breaker again, or
  // changing the symbol of a closed one, redraws without the event.
  if (wasOpen != (c.TypeText() == kOpenBreakerText)) TellBreakerSwitched(c);
}

void GrImpedPicture(TComp* c) {
  if (c == nullptr) return;
  const Color target = StateColour(*c);
  // One of R and X differing from 0 is enough for the impedance picture. The two pictures need
  // different `from` colours: the type's own colour for the type picture, black for the named one.
  if (c->GetPar(ImpedancePar::R) != 0 || c->GetPar(ImpedancePar::X) != 0) {
    c->SetPicture(Recoloured(TypePicture(*c), TypeColour(*c), target));
    c->SetPictPar(1);
  } else {
    c->SetPicture(Recoloured(Named(*c, "Grounded"), clBlack, target));
    c->SetPictPar(2);
  }
}

// An orientation other than 'r', 'u' or 'l' is drawn as 'd'. The orientation chooses among the
// resistor and reactor pictures; with both R and X set, the type picture is used as it is.
void ImpedancePicture(TComp& c, char orientation) {
  std::string_view resistor = "Resistdw";
  std::string_view reactor = "reactdw";
  switch (orientation) {
    case 'r':
      resistor = "resistrig", reactor = "reactrig";
      break;
    case 'u':
      resistor = "Resistup", reactor = "reactup";
      break;
    case 'l':
      resistor = "Resistleft", reactor = "Reactleft";
      break;
    default:
      break;
  }
  Raster picture;
  Color base = clBlack;
  int parameter = 0;
  // X is tested first, so R = 0 with X = 0 is drawn as a resistor, parameter 1. R = 0 with X = 2
  // gives the reactor, 2, and R = 1 with X = 2 the combined picture, 3.
  if (c.GetPar(ImpedancePar::X) == 0) {
    picture = Named(c, resistor);
    parameter = 1;
  } else if (c.GetPar(ImpedancePar::R) != 0) {
    picture = TypePicture(c);
    base = TypeColour(c);
    parameter = 3;
  } else {
    picture = Named(c, reactor);
    parameter = 2;
  }
  // A type without the recolourable bit keeps the colours of its source picture here, even when
  // the component is not in use.
  c.SetPicture(Recolourable(c) ? Recoloured(picture, base, StateColour(c)) : AsIcon(std::move(picture)));
  c.SetPictPar(parameter);
}

void ASMotPicture(TComp& c, char orientation) {
  Raster picture;
  Color base = clBlack;
  // Zero power counts as a motor. The parameter is 1 for a motor and -1 for a generator.
  if (c.GetPar(AsMachinePar::P) >= 0) {
    picture = TypePicture(c);
    base = TypeColour(c);
    c.SetPictPar(1);
  } else {
    std::string_view name = "AsgenD";
    switch (orientation) {
      case 'u':
        name = "AsgenU";
        break;
      case 'l':
        name = "AsgenL";
        break;
      case 'r':
        name = "AsgenR";
        break;
      default:
        break;
    }
    picture = Named(c, name);
    c.SetPictPar(-1);
  }
  const Color target = StateColour(c);
  // When the target equals the base colour there is nothing to recolour, and `AsIcon` alone gives
  // the stored form.
  c.SetPicture(Recolourable(c) && target != base ? Recoloured(picture, base, target) : AsIcon(std::move(picture)));

  if (c.GetPar(AsMachinePar::Cdisp) != 0) {
    ModelProcedureState& state = ProcedureState(c);
    CompHandle previous = state.markedAsyncMachine;
    // One machine of the diagram is marked at a time, so marking this one clears the parameter of
    // the previous one. The ownership test must come before the write, since the remembered
    // machine may no longer belong to this diagram.
    if (previous != nullptr && previous != &c && c.GetipSet()->Owns(previous)) previous->PutPar(AsMachinePar::Cdisp, 0);
    state.markedAsyncMachine = &c;
    // Sent on each redraw of a machine with the parameter set, also when it was already the marked
    // one.
    c.GetipSet()->Events().chartCurvesChanged.Notify();
  }
}

void LoadTexts(TComp& c) {
  PlacedImage* image = c.GetpImage();
  if (image == nullptr) return;
  // The raster is made on first use, in the size of the result box; later calls reuse it.
  if (image->picture.IsEmpty()) {
    const ResultBox box = c.GetImagxy1();
    image->picture = Raster(box.width, box.height);
  }
  // The captions are written on a clear ground, so without this the old figures would show through
  // the new ones.
  ClearResultImage(c);

  const TCompSet& diagram = *c.GetipSet();
  const float scaling = GetLoadParam(diagram, c, LoadPar::M);
  const float multiplier = diagram.Settings().loadMultiplier;
  const char scenario = diagram.Settings().loadScenario;

  // Beside the symbol, away from the side pin 1 is on.
  int b = 32, y = 0, d = 32;
  const Point pin = c.GetNxy(1);
  // With pin 1 on the top or left edge the defaults stand and the scenario letter goes to (32,
  // 12). For a component at (100, 100) with pin 1 at (116, 132), 16 < 32 holds: the load factor
  // goes to (24, -2) and the letter to (0, 10).
  if (pin.y != c.Top() && pin.x != c.Left()) {
    d = 0;
    if (pin.x - c.Left() < pin.y - c.Top()) b = 24, y = -2;
  }
  // A neutral value (factor 1, scenario 'N') becomes a blank, which is skipped when drawing, so
  // the array can keep a fixed size of three.
  const PictureCaption texts[] = {
      {scaling == 1 ? " " : FloatToEngText(scaling), {0, y}, TimesFont(9, clBlue)},
      {multiplier == 1 ? " " : FloatToEngText(multiplier), {b, y}, TimesFont(9, clFuchsia)},
      {scenario == 'N' ? " " : std::string(1, scenario), {d, y + 12}, TimesFont(9, clGreen)},
  };
  DrawTextsOnPicture(image->picture, ProcedureState(c).Texts(), texts);
  image->visible = true;
}

void DrawTextLines(TComp& c, PlacedImage& image, const std::string& text) {
  PictureTexts& texts = ProcedureState(c).Texts();
  Font font;
  font.name = "arial";
  font.size = 8;
  font.color = clBlue;

  std::string lines[kTextLines];
  int heights[kTextLines] = {};
  int width = 0;
  for (int k = 0; k < kTextLines; ++k) {
    lines[k] = GetDelimitedField(text, k + 1, ';');
    // A missing line keeps height 0, so the lines after it move up.
    if (lines[k].empty()) continue;
    const Size size = texts.TextExtent(lines[k], font);
    heights[k] = size.height;
    width = std::max(width, size.width);
  }
  // The lines overlap by a pixel or two, as the label font's leading allows.
  const int tops[kTextLines] = {-2, heights[0] - 3, heights[0] + heights[1] - 4};
  const int height = heights[0] + heights[1] + heights[2] - 4;
  image.width = width;
  // With no text at all the sum is -4; the clamp turns it into an empty image.
  image.height = std::max(height, 0);
  image.picture = Raster(image.width, image.height);
  for (int k = 0; k < kTextLines; ++k)
    if (!lines[k].empty()) texts.TextOut(image.picture, 0, tops[k], lines[k], font, {clWhite, BrushStyle::Clear});
  image.picture = AsIcon(std::move(image.picture));
  image.visible = true;
}

void DrawWireStyle(TComp* c) {
  if (c == nullptr) return;
  const int style = c->GetAdpar();
  // Stored even when no dashes follow, so a plain wire gets parameter 0. Its picture is left as it
  // is.
  c->SetPictPar(style);
  int dash = 0, period = 0;
  if (style == 1) dash = 8, period = 16;
  if (style == 2) dash = 4, period = 8;
  if (dash == 0) return;

  // A reference to the component's current picture, so `SetPicture` has to wait until the pixels
  // have been copied.
  const Raster& base = c->Picture();
  if (base.IsEmpty()) return;
  const bool vertical = HasVerticalPins(*c);
  const int width = vertical ? base.Width() : kHorizontalWireLength;
  const int height = vertical ? kVerticalWireLength : base.Height();
  Raster picture(width, height);
  // The base picture is repeated by the modulo to fill the full wire length, whatever its own
  // size.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, base.Pixel(x % base.Width(), y % base.Height()));
  // The white blocks turn transparent in `AsIcon` and so become gaps. Style 1 clears pixels 0 to 7
  // and keeps 8 to 15, which gives 28 gaps on a vertical wire of 448.
  for (int along = 0; along < (vertical ? height : width); along += period) {
    if (vertical)
      FillBlock(picture, 0, along, 2, along + dash, clWhite);
    else
      FillBlock(picture, along, 0, along + dash, 2, clWhite);
  }
  c->SetPicture(AsIcon(std::move(picture)));
}

void ToggleBreaker(TComp& c) {
  const Telcomp* type = c.GetipMod();
  if (type == nullptr) return;
  // The type text is the breaker's state. It must change first, because `SwitchPicture` chooses
  // the open or closed picture by it and the list of open breakers is renewed after it.
  c.SetTypeText(c.TypeText() == kClosedTypeText ? type->Hint() : std::string(kClosedTypeText));
  TCompSet& diagram = *c.GetipSet();
  if (diagram.Editing().locate.openBreakers) diagram.ListOpenBreakers();
  SwitchPicture(c);
  TellBreakerSwitched(c);
}

void SetBreakerSymbol(TComp& c, int variant) {
  // A variant outside 0 to 5 leaves `Adpar` alone, and the call is then a plain redraw.
  if (variant >= 0 && variant <= 5) c.PutAdpar(variant);
  SwitchPicture(c);
  TCompSet& diagram = *c.GetipSet();
  if (diagram.Editing().locate.paletteLocate) diagram.Events().breakerSymbolChanged.Notify();
}

void NextWireStyle(TComp& c) {
  const Telcomp* type = c.GetipMod();
  if (type == nullptr) return;
  const PaletteImage* variant = type->pColorImage(c.ColorIndex());
  // Starts again from the undashed picture. `DrawWireStyle` works on the picture the component
  // has, so the gaps of the previous style would otherwise stay beside the new ones.
  c.SetPicture(variant != nullptr ? variant->picture : type->Picture());
  const int style = c.GetAdpar();
  // Steps 0, 1, 2 and back to 0; an unexpected value also returns to 0.
  c.PutAdpar(style == 0 ? 1 : style == 1 ? 2 : 0);
  // Also for style 0, so that the picture parameter follows the plain picture.
  DrawWireStyle(&c);
}

void ToggleLineSymbol(TComp& c) {
  c.PutAdpar(c.GetAdpar() == 0 ? 1 : 0);
  LinePicture(c);
}

// --- the picture hooks of components -----------------------------------------------------------

void ModelComponentPictures::RecolourPicture(TComp& component, Color from, Color to) {
  // Source and target are the same component. The qualifier is needed because the member of the
  // same name hides the free function.
  netprot::RecolourPicture(component, component, from, to);
}

void ModelComponentPictures::RevertIconColour(TComp& component, Color from) {
  // The electromechanical relay is drawn in maroon, not black, so its own colour has to be given
  // back.
  const Color drawing = component.GetName() == kElectromechanicalRelay ? clMaroon : clBlack;
  netprot::RecolourPicture(component, component, from, drawing);
}

void ModelComponentPictures::RedrawSymbol(TComp& component) {
  // An open breaker goes through index 21, because passing its symbol number would close it.
  if (component.TypeText() == kOpenBreakerText)
    SymbolPicture(component, kOpenSymbolIndex);
  else
    SymbolPicture(component, IsSymbolIndex(component.GetAdpar()) ? component.GetAdpar() : kFirstSymbol);
}

// Without the qualifier the call would find this member again and recurse without end.
void ModelComponentPictures::SwitchPicture(TComp& component) { netprot::SwitchPicture(component); }

void ModelComponentPictures::RedrawWireStyle(TComp& component) { DrawWireStyle(&component); }

void ModelComponentPictures::LinePicture(TComp& component) { netprot::LinePicture(component); }

void ModelComponentPictures::ShowInUseState(TComp& component) {
  const std::string& name = component.GetName();
  // The colour that is exchanged with grey below. It has to match the one the picture was drawn
  // in, as pixels are replaced on an exact match; the two names tested next have fixed colours
  // that override it.
  Color drawing = Recolourable(component) ? IndexColour(component) : clBlack;
  if (name == kElectromechanicalRelay) drawing = clMaroon;
  if (name == kShortCircuit) drawing = clRed;
  if (component.IsInUse())
    netprot::RecolourPicture(component, component, kOutOfUseGrey, drawing);
  else
    netprot::RecolourPicture(component, component, drawing, kOutOfUseGrey);

  // The count is renewed after a change of the in-use state of such a load.
  if (name == kUnsymmetricalLoad) RecountUnsymmLoads(*component.GetipSet());
}

}  // namespace netprot
