/*
 * Keeps the display and editing state of a placed component: label, filter mark, in-use flag,
 * colour and the tests that decide how it is edited. The label is optional, and without one the
 * label and filter methods do nothing. Being filtered has no flag of its own: it is the last
 * character of the caption, while bit 0 of the label's tag holds a saved copy that
 * RestoreFilterState writes back into the caption. In-use and colour changes go on to the
 * diagram's ComponentPictures, which does the redrawing.
 */
#include <algorithm>
#include <optional>

#include "model/component/component.h"
#include "model/component/component_colours.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/types/component_type.h"
#include "model/types/type_bits.h"

namespace netprot {

namespace {

constexpr int kColouredWireOffset = 16;

// A three-winding transformer also passes IsTransformer, so it is excluded by name and ends
// without a group; dispar_s then asks its type instead.
std::optional<ParamWindowGroup> ParamWindowGroupOf(const TComp& c) {
  const std::string& t = c.TypeText();
  if (IsTransmissionLine(t)) return ParamWindowGroup::Lines;
  if (IsTransformer(t) && !IsThreeWindingTransformer(t)) return ParamWindowGroup::Transformers;
  if (t == kGenerator || t == kSynchMotor || t == kAsynchronousMachine) return ParamWindowGroup::Machines;
  if (t == kCapacitor) return ParamWindowGroup::Capacitors;
  if (t == kFeeder) return ParamWindowGroup::Feeders;
  if (t == kLoadTypeText || t == kLoad || t == kUnsymmetricalLoad) return ParamWindowGroup::Loads;
  return std::nullopt;
}

}  // namespace

// --- label ---------------------------------------------------------------------------------

const ComponentLabel& TComp::GetLabel() const {
  // One shared empty label stands in for a missing one, so the returned reference stays valid
  // after the call.
  static const ComponentLabel kNoLabel;
  return label_ ? *label_ : kNoLabel;
}

void TComp::PutLabel(std::string_view caption) {
  if (label_) label_->SetCaption(caption);
}

void TComp::ShowLabel(bool visible) {
  if (label_) label_->visible = visible;
}

// Hiding also disables the label, unlike ShowLabel, which leaves enabled alone.
void TComp::ShowComp(bool shown) {
  visible_ = shown;
  if (label_) {
    label_->visible = shown;
    label_->enabled = shown;
  }
  if (PlacedImage* image = GetpImage()) image->visible = shown;
}

// --- filter mark ---------------------------------------------------------------------------

bool TComp::IsFiltered() const {
  return label_ && !label_->Caption().empty() && label_->Caption().back() == kFilterMark;
}

void TComp::ChangeFilterState() {
  if (!label_) return;
  std::string caption = label_->Caption();
  if (IsFiltered()) {
    caption.pop_back();
    // A caption that held the mark alone becomes "." instead of an empty text.
    if (caption.empty()) caption.assign(1, '.');
  } else {
    caption.push_back(kFilterMark);
  }
  label_->SetCaption(caption);
}

void TComp::SaveFilterState(bool filtered) {
  // Touches bit 0 only; the other bits of the tag keep their values.
  if (label_) label_->tag = filtered ? (label_->tag | 1) : (label_->tag & ~1);
}

void TComp::RestoreFilterState() {
  if (!label_) return;
  const bool saved = (label_->tag & 1) != 0;
  if (saved && !IsFiltered()) {
    label_->SetCaption(label_->Caption() + kFilterMark);
  } else if (!saved && IsFiltered()) {
    std::string caption = label_->Caption();
    caption.pop_back();
    label_->SetCaption(caption);
  }
}

// --- in use and colour ---------------------------------------------------------------------

void TComp::ChangeInUseState() {
  // Flipped first, because the type text, the redraw and the clearing below all go by the new
  // state.
  inUse_ = !inUse_;
  diagram_->NoteDrawingChange();
  if (!inUse_ && typeText_ == kWire)
    SetTypeText(std::string(kWireOutOfUseText));
  else if (inUse_ && typeText_ == kWireOutOfUseText)
    SetTypeText(std::string(kWire));
  diagram_->Pictures().ShowInUseState(*this);
  // Results of a component out of use are dropped, but false skips FreeSpace.
  if (!inUse_) ClearResults(false);
}

int TComp::ColorIndex() const { return IsColourIndex(colorIndex_) ? colorIndex_ : 1; }

void TComp::PutColorIndex(int k) { colorIndex_ = IsColourIndex(k) ? k : 1; }

// Types without colour images take one of three ways: a wire type gets a coloured overlay, a
// recolourable type has its picture's pixels changed, and any other type has its icon colour
// reverted when recolour is false. Types with colour images switch to the variant for k. If no
// variant exists, the picture and the stored index both stay as they were.
void TComp::ChangeColor(int k, bool recolour, Color fromColour) {
  ComponentPictures& pictures = diagram_->Pictures();
  if (type_ == nullptr) return;
  if (!type_->HasColorImages()) {
    if (Telcomp* const* wireTypeRef = GetpWire(); wireTypeRef != nullptr) {
      // Colour 1 is the wire without an overlay, so the overlay is removed, not repainted.
      if (k == 1) {
        picture_->FreeClrWire();
        colorIndex_ = 1;
      } else if (PlacedImage* wire = pClrWire()) {
        const Telcomp* wireType = *wireTypeRef;
        if (const PaletteImage* variant = wireType != nullptr ? wireType->pColorImage(k) : nullptr) {
          wire->picture = variant->picture;
          colorIndex_ = k;
        }
      } else {
        CreateColorWire(k);
      }
    } else if (HasTypeBit(type_->Tag(), TypeBit::Recolourable)) {
      // Must be read before colorIndex_ changes: with recolour set, the colour to replace is the
      // one of the current index.
      const Color from = recolour ? ComponentColourTable[ColorIndex()] : fromColour;
      if (IsColourIndex(k)) {
        const Color to = ComponentColourTable[k];
        if (from != to) pictures.RecolourPicture(*this, from, to);
        colorIndex_ = k;
      }
    } else if (!recolour) {
      pictures.RevertIconColour(*this, fromColour);
    }
  } else if (const PaletteImage* variant = type_->pColorImage(k)) {
    // Set before the redraw, so the component handed to RedrawSymbol already carries the new
    // index.
    colorIndex_ = k;
    if (typeName_ == kBreaker2) {
      pictures.RedrawSymbol(*this);
    } else {
      SetPicture(variant->picture);
      pictures.RedrawWireStyle(*this);
    }
  }
  // Runs after every branch above, since a line with parallel circuits or a nonzero adpar_ needs
  // its picture drawn anew.
  if (IsTransmissionLine(*this) && (GetPar(LinePar::Parall) > 1 || adpar_ != 0)) pictures.LinePicture(*this);
}

void TComp::CreateColorWire(int k) {
  Telcomp* const* wireTypeRef = GetpWire();
  if (wireTypeRef == nullptr || *wireTypeRef == nullptr || k <= 1) return;
  const Telcomp& wireType = **wireTypeRef;
  const PaletteImage* variant = wireType.pColorImage(k);
  if (variant == nullptr) return;
  PlacedImage wire;
  wire.enabled = false;
  wire.visible = true;
  wire.picture = variant->picture;
  wire.width = wireType.Width();
  wire.height = wireType.Height();
  // Centres the overlay on the snap point, then shifts it by the offset: top_ 100, snap_.y 20 and
  // height 8 give 100 + 20 - 4 + 16 = 132.
  wire.top = top_ + snap_.y - wire.height / 2 + kColouredWireOffset;
  wire.left = left_ + snap_.x - wire.width / 2 + kColouredWireOffset;
  wire.hint = std::string(kColouredWireHint);
  picture_->PutClrWire(std::move(wire));
  colorIndex_ = k;
}

// --- editing state -------------------------------------------------------------------------

bool TComp::IsGroundRel() const {
  const std::string& mode = diagram_->Settings().distancePlaneMode;
  const int loop = diagram_->Calculation().groundLoopFlag;
  // In "auto" altState_ inverts the loop flag: flag 1 gives true without it, flag 0 gives true
  // with it. Any other flag value gives false.
  if (mode == "auto") return (loop == 1 && !altState_) || (loop == 0 && altState_);
  if (mode == "grnd") return !altState_;
  if (mode == "phase") return altState_;
  return false;
}

bool TComp::dispar_s() const {
  // For a kind with a parameter window group the settings alone decide, and the answer is true
  // when the group is not switched on there; type_ is not consulted.
  if (const std::optional<ParamWindowGroup> group = ParamWindowGroupOf(*this))
    return !HasParamWindowGroup(diagram_->Settings().paramWindowGroups, *group);
  return type_ != nullptr && type_->EditInPanel();
}

bool TComp::partab_s() const { return type_ != nullptr && type_->InParameterTable(); }

bool TComp::CompInList() const {
  const std::vector<CompHandle>& selection = diagram_->Lists().selection;
  return std::find(selection.begin(), selection.end(), this) != selection.end();
}

}  // namespace netprot
