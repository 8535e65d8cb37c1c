/*
 * Builds the contents of the locate, find and search windows for three requests: shorted or
 * overlapping components, open breakers, and the components of one type. Each method fills a
 * LocateListing from the component list and the editing modes, then announces it through
 * `listingMade` and returns the same listing. The windows are described here rather than touched,
 * and a field left at Unchanged or unset asks for no change. The wire check also replaces the
 * diagram's selection.
 */
#include <string>

#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/on_top_selection.h"
#include "model/kinds/connectors.h"
#include "model/kinds/relays.h"
#include "model/kinds/transformers.h"
#include "model/relays/relay_names.h"
#include "model/types/component_type.h"
#include "model/types/type_bits.h"

namespace netprot {

namespace {

constexpr std::string_view kShortedCaption = "Shorted components";
constexpr std::string_view kOpenBreakersCaption = "Open breakers";
constexpr std::string_view kOpenBreaker2Caption = "Open breaker-2s";
constexpr Point kShortedListingAt{32, 32};
constexpr int kLocateInsideMainWindow = 50;
constexpr int kFindBesideLocate = 8;
// A low type picture sits this far down in the locate window's frame.
constexpr int kLowPictureHeight = 10;
constexpr int kLowPictureTop = 12;

LocateRow RowOf(CompHandle component) {
  std::string label = component->GetLabel().Caption();
  return {component, label.empty() ? std::string("?") : std::move(label)};
}

// Both pins are on one node (not unconnected).
bool SameNode(const TComp& component, int pinA, int pinB) {
  const NodeRead a = component.GetNode(pinA);
  const NodeRead b = component.GetNode(pinB);
  // Unconnected pins carry node -1, so without the last test two of them would compare equal and
  // look shorted.
  return !a.missing && !b.missing && a.node == b.node && a.node != -1;
}

// A component that its own wiring shorts: a closed breaker is meant to be.
bool IsShorted(const TComp& component) {
  const std::string& name = component.GetName();
  if (name == kWire || name == kBus || name == kRelay || IsInverseTimeRelayType(name)) return false;
  // The text kWire marks a closed breaker, which joins its pins on purpose; an open one is
  // reported when its surroundings put both pins on one node.
  if (name == kBreaker) return component.TypeText() != kWire && SameNode(component, 1, 2);
  if (name == kBreaker2) return component.TypeText() == kOpenBreakerText && SameNode(component, 1, 2);
  // Any two of the three windings on one node count, so all three pairs are compared.
  if (name == kThreeWindingTransformer)
    return SameNode(component, 1, 2) || SameNode(component, 1, 3) || SameNode(component, 2, 3);
  // The pin count is tested first, so that pin 2 is not asked of a component with a single pin.
  return component.GetNnod() >= 2 && SameNode(component, 1, 2);
}

bool HasImpedanceControls(std::string_view typeName) {
  return IsTransmissionLine(typeName) || IsGenerator(typeName) ||
         (IsTransformer(typeName) && !IsThreeWindingTransformer(typeName));
}

}  // namespace

LocateListing TCompSet::CheckWiresOnComponents() {
  LocateListing listing;
  LocateWindowContent& locate = listing.locate;
  const auto add = [&locate](CompHandle component) {
    // The first row replaces what the window listed before.
    if (locate.rows.empty()) {
      locate.caption = std::string(kShortedCaption);
      locate.clearGrid = true;
    }
    locate.rows.push_back(RowOf(component));
  };
  for (CompHandle component : lists_.components)
    if (IsShorted(*component)) add(component);
  // This replaces the selection, so it must run before the loop below reads it. A component that
  // is both shorted and on top of another gets a row from each search, and one with several later
  // partners is repeated.
  SelectOnTopOfAnother(*this);
  for (CompHandle component : lists_.selection) add(component);

  // Remembers the drawing's change count when the check found nothing; any finding invalidates the
  // mark.
  wiresCleanAt_ = locate.rows.empty() ? drawingChanges_ : kNoCleanCheck;
  if (locate.rows.empty()) {
    listing.shortedCheck = LocateListing::ShortedCheck::NothingFound;
  } else {
    listing.shortedCheck = LocateListing::ShortedCheck::Found;
    locate.placement = {LocatePlacement::Rule::At, kShortedListingAt, 0};
    locate.picture.kind = LocatePicture::Kind::FilledRed;
    locate.visibility = WindowVisibility::Show;
  }
  // Also when nothing was found: the findings of an earlier check are no longer true.
  events_.listingMade.Notify(listing);
  return listing;
}

// Renews only the selection of overlapping components and its announcement; no listing is built
// and the shorted check is not run.
void TCompSet::RepeatCleanWireCheck() { SelectOnTopOfAnother(*this); }

LocateListing TCompSet::ListOpenBreakers() {
  LocateListing listing;
  LocateWindowContent& locate = listing.locate;
  LocateWindowContent& find = listing.find;
  LocateWindowContent& search = listing.search;
  // With the mode off the listing only hides the three windows, and it is still announced so that
  // they receive the request.
  if (!editing_.locate.openBreakers) {
    for (LocateWindowContent* window : {&locate, &find, &search}) window->visibility = WindowVisibility::Hide;
    events_.listingMade.Notify(listing);
    return listing;
  }

  for (LocateWindowContent* window : {&locate, &find, &search}) window->clearGrid = true;
  locate.caption = std::string(kOpenBreakersCaption);
  find.caption = std::string(kOpenBreakersCaption);
  search.caption = std::string(kOpenBreaker2Caption);

  const TComp* firstBreaker = nullptr;
  for (CompHandle component : lists_.components) {
    if (!component->IsInUse()) continue;
    const std::string& name = component->GetName();
    if (name == kBreaker) {
      // Taken before the position is looked at, so the symbol picture is set even when every
      // breaker in use is closed.
      if (firstBreaker == nullptr) firstBreaker = component;
      // Breakers drawn in a symbol variant are listed apart.
      if (component->TypeText() != kWire) (component->GetAdpar() != 0 ? find : locate).rows.push_back(RowOf(component));
    } else if (name == kBreaker2 && component->TypeText() != kBreaker2) {
      search.rows.push_back(RowOf(component));
    }
  }
  if (firstBreaker != nullptr) {
    locate.picture.kind = LocatePicture::Kind::Symbol;
    locate.picture.drawC = firstBreaker->GetDrawC();
    locate.picture.symbolVariant = 1;
  }
  locate.placement = {LocatePlacement::Rule::RightEdgeInsideMainWindow, {}, kLocateInsideMainWindow};
  find.placement = {LocatePlacement::Rule::RightOfLocateWhenOverlapping, {}, kFindBesideLocate};
  // The locate window is shown even without rows. The other two are shown only when they have
  // some; otherwise their grids are cleared but their visibility stays as it was.
  locate.visibility = WindowVisibility::Show;
  if (!find.rows.empty()) find.visibility = WindowVisibility::Show;
  if (!search.rows.empty()) search.visibility = WindowVisibility::Show;
  events_.listingMade.Notify(listing);
  return listing;
}

std::optional<LocateListing> TCompSet::LocateComp(std::string_view typeName) {
  const Telcomp* type = nullptr;
  // Walks the palette's chain from its start until the name matches or the chain ends. The step
  // after a match still runs, which is why the found type is kept in its own variable.
  for (Palette::ChainStep step = palette_.NextElCo(nullptr); type == nullptr && step.type != nullptr;
       step = palette_.NextElCo(step.type))
    if (step.type->GetComNam() == typeName) type = step.type;
  // An unknown type name returns before anything is announced, so the windows keep what they show.
  if (type == nullptr) return std::nullopt;

  const LocateModes& modes = editing_.locate;
  LocateListing listing;
  LocateWindowContent& locate = listing.locate;
  LocateWindowContent& find = listing.find;
  listing.copyParametersMode = modes.copyParameters;
  // The filters serve the find mode; the copy mode lists every component of the type.
  for (LocateWindowContent* window : {&locate, &find}) {
    window->relayControls = !modes.copyParameters && IsGroupRelayName(typeName);
    window->impedanceControls = !modes.copyParameters && HasImpedanceControls(typeName);
  }

  // Types with symbol variants list the components drawn in a variant in the find window.
  const bool symbolTypes =
      HasTypeBit(type->Tag(), TypeBit::SymbolMenu) && HasTypeBit(type->Tag(), TypeBit::FindShowsSymbol);
  // Copy mode needs the find window for every type, and draws the plain symbol, variant 0, instead
  // of variant 1.
  if (symbolTypes || modes.copyParameters) {
    find.visibility = WindowVisibility::Show;
    find.picture.kind = LocatePicture::Kind::Symbol;
    find.picture.drawC = type->Procedures().DrawC;
    find.picture.symbolVariant = modes.copyParameters ? 0 : 1;
  } else {
    find.visibility = WindowVisibility::Hide;
  }

  locate.clearGrid = true;
  find.clearGrid = true;
  if (modes.find) locate.caption = std::string(typeName);
  locate.picture.kind = LocatePicture::Kind::TypePicture;
  locate.picture.picture = type->Picture();
  // A picture 10 high or lower is placed at 12; a taller one is moved up by its snap offset, so an
  // offset of 4 gives -4.
  locate.picture.top = type->Height() <= kLowPictureHeight ? kLowPictureTop : -type->SnapOffset().y;

  for (CompHandle component : lists_.components) {
    if (component->GetName() != typeName) continue;
    LocateRow row = RowOf(component);
    if (!modes.copyParameters &&
        (IsTransmissionLine(*component) || IsTransformer(*component) || IsGenerator(*component))) {
      // The highest current limit the last calculation reached.
      const PlacedImage* image = component->GetpImage();
      // A tag of 2 appends "  A2" to the label; a missing image or a tag of 0 or less adds
      // nothing.
      if (image != nullptr && image->tag > 0) row.label += "  A" + std::to_string(image->tag);
    }
    // In find mode a component drawn in a variant goes to the find window alone.
    if (modes.find && symbolTypes && component->GetAdpar() != 0) {
      find.rows.push_back(std::move(row));
    } else {
      // Copy mode lists the row in both grids, so it has to be copied here before the next line
      // moves it away.
      if (modes.copyParameters) find.rows.push_back(row);
      locate.rows.push_back(std::move(row));
    }
  }
  // Rows are collected in component-list order; sorting is left to whoever fills the grids.
  listing.sortByLabel = true;
  events_.listingMade.Notify(listing);
  return listing;
}

LocateWindows& NoLocateWindows() {
  class None final : public LocateWindows {
   public:
    void CentreOnComp(const TComp&) override {}
    void ShowNodeImage(const TComp&, int) override {}
    void HideMarkers() override {}
  };
  // The static object lives until the program ends, so callers may keep the reference.
  static None none;
  return none;
}

}  // namespace netprot
