/*
 * Compares a component's largest phase current with the four limits in its parameters and draws
 * the highest limit reached as a mark on its result image. LimitsOf is the one table of kinds: it
 * turns the component's name into slot numbers, and a kind missing from it gets no mark.
 * AmpacityLevel reads currents and limits through those slots, CheckAmpacity turns the level into
 * picture, hint and tag, and UpdateAmpageAndTapDisplay repeats this over the diagram. The currents
 * come from the stored results; nothing is calculated anew here.
 */
#include "overcurrent/ampacity.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_refresh.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/results/calculation_codes.h"
#include "model/results/tap_display.h"
#include "model/types/picture_primitives.h"
#include "overcurrent/element_currents.h"
#include "overcurrent/trip_time_labels.h"

namespace netprot {

namespace {

constexpr char kAmpacityHint[] = "Amp. limit exceeded";

enum class LimitOwner { Line, TwoWinding, ThreeWinding, Generator, Capacitor };

struct LimitSlots {
  LimitOwner owner;
  int currentPair;  // phase a's current (re, im) in the result variables
  int base;         // the base parameter; not positive reads 1
  int lowestLimit;  // the four limits, lowest first
};

// A further kind with limits needs an entry here, and its four limits must stand in consecutive
// parameters, because AmpacityLevel steps through them by index from lowestLimit. The
// three-winding transformer differs from the others in two ways: its currents start at variable 7,
// and its base is Vp.
std::optional<LimitSlots> LimitsOf(const TComp& c) {
  const std::string& name = c.GetName();
  using L = LimitOwner;
  const int a1 = Slot(TransformerExtPar::A1);
  if (name == kTransmissionLine) return LimitSlots{L::Line, 5, Slot(LinePar::Parall), Slot(LinePar::A1)};
  if (name == kTransformatorYY) return LimitSlots{L::TwoWinding, 5, Slot(TransformatorYYPar::Parall), a1};
  if (name == kTransformatorYD || name == kTransformatorDY)
    return LimitSlots{L::TwoWinding, 5, Slot(TransformatorYDPar::Parall), a1};
  if (name == kTransformatorDD) return LimitSlots{L::TwoWinding, 5, Slot(TransformatorDDPar::Parall), a1};
  if (name == kThreeWindingTransformer)
    return LimitSlots{L::ThreeWinding, 7, Slot(ThreeWindingPar::Vp), Slot(ThreeWindingPar::A1)};
  if (name == kGenerator) return LimitSlots{L::Generator, 5, Slot(GeneratorPar::Paral), Slot(GeneratorPar::A1)};
  if (name == kCapacitor) return LimitSlots{L::Capacitor, 5, Slot(CapacitorPar::Np), Slot(CapacitorPar::A1)};
  return std::nullopt;
}

Point MarkPosition(LimitOwner owner) {
  switch (owner) {
    case LimitOwner::TwoWinding:
      return {1, 14};
    case LimitOwner::Line:
      return {1, 1};
    default:
      return {0, 0};
  }
}

}  // namespace

bool HasAmpacityLimits(const TComp& c) { return LimitsOf(c).has_value(); }

int AmpacityLevel(const TComp& c) {
  const std::optional<LimitSlots> slots = LimitsOf(c);
  if (!slots) return 0;
  const PhaseCurrents i = StoredPhasePairs(c, slots->currentPair);
  const float largest = ElementCurrent(i, ElementCurrentKind::Phase, 1.0f);
  // The fallback to 1 keeps an unset base from dividing by zero or turning the sign of the
  // quotient.
  float base = c.GetPar(slots->base);
  if (base <= 0.0f) base = 1.0f;
  const float q = largest / base;
  // Going from the highest limit down makes the first hit the answer. Limits of zero or less count
  // as not set and are skipped: with limits 100, 200, 300, 0, a current of 450 and a base of 2, q
  // is 225, so levels 4 and 3 fail and 2 is returned. A current equal to a limit reaches it.
  for (int level = 4; level >= 1; --level) {
    const float limit = c.GetPar(slots->lowestLimit + level - 1);
    if (limit > 0.0f && limit <= q) return level;
  }
  return 0;
}

void CheckAmpacity(TComp& c, bool enabled) {
  const std::optional<LimitSlots> slots = LimitsOf(c);
  PlacedImage* image = c.GetpImage();
  if (!slots || image == nullptr) return;
  const bool line = slots->owner == LimitOwner::Line;
  if (!enabled) {
    // Transformers leave here with their image untouched; the diagram-wide update has already
    // cleared it before calling.
    if (line || slots->owner == LimitOwner::Generator || slots->owner == LimitOwner::Capacitor) {
      image->visible = false;
      image->tag = 0;
    }
    return;
  }
  const int level = AmpacityLevel(c);
  if (level == 0) {
    image->visible = false;
    if (!line) image->hint.clear();
    return;
  }
  if (image->picture.IsEmpty()) ClearResultPicture(*image, image->width);
  // A line skips this clearing, so its picture keeps what it already holds beneath the mark, and
  // its hint stays as it was.
  if (!line) {
    ClearResultImage(c);
    image->hint = kAmpacityHint;
  }
  Font font;
  font.name = "Times New Roman";
  font.size = 9;
  font.color = clBlue;
  const PictureCaption mark{"A" + std::to_string(level), MarkPosition(slots->owner), font};
  DrawTextsOnPicture(image->picture, c.GetipSet()->ModelProcedures().Texts(), {&mark, 1});
  image->tag = level;
  image->visible = true;
}

void UpdateAmpageAndTapDisplay(TCompSet& diagram) {
  const bool checkOn = AmpageCheckOn(diagram);
  const int applOp = diagram.Calculation().applOp;
  const bool tapsShown =
      applOp == ApplOpCode::LoadFlowWithTapChangers || applOp == ApplOpCode::OutputVoltagesWithTapChangers;
  for (const CompHandle component : diagram.Lists().components) {
    if (!component->IsInUse()) continue;
    // Every kind with limits, capacitors too: their marks follow the menu item as well.
    if (!HasAmpacityLimits(*component)) continue;
    // The order matters: the tap position is drawn last because CheckAmpacity may clear a
    // transformer's whole image before drawing its mark, which would wipe out a tap shown earlier.
    const bool twoWinding = IsTransformer(*component) && !IsThreeWindingTransformer(*component);
    ClearResultImage(*component);
    CheckAmpacity(*component, checkOn);
    if (twoWinding && tapsShown) ShowTapPosition(*component);
  }
}

void SetAmpageChecked(TCompSet& diagram, bool checked) {
  diagram.Calculation().options.ampacityChecked = checked;
  UpdateAmpageAndTapDisplay(diagram);
}

}  // namespace netprot
