/*
 * Takes a placed component through its life: built from a type and a placement, hidden on
 * deletion, shown again by undo, and at last emptied of what it owns. Creation settles text and
 * ID, then picture, position, nodes, parameters, results and label, and ends with the type's
 * creation procedure and the coloured wire. Deletion moves the component to the diagram's hidden
 * list without destroying it, so links to it stay valid until ForgetComps drops them. Counters,
 * settings, lists and events belong to the shared diagram, while picture work is forwarded to an
 * owned ComponentPicture.
 */
#include "model/component/component.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/component/component_colours.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/component/component_text.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_refresh.h"
#include "model/diagram/group_conditions.h"
#include "model/kinds/annotations.h"
#include "model/kinds/sources.h"
#include "model/relays/relay_names.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"
#include "model/types/type_bits.h"

namespace netprot {

namespace {}  // namespace

TComp::TComp(TCompSet& diagram) : diagram_(&diagram), picture_(std::make_unique<ComponentPicture>()) {}

// Defined here because the header only forward-declares types held by unique_ptr, and deleting
// them needs their full definitions.
TComp::~TComp() = default;

// The kind is cached from the text, so every change of type text must pass through here or Kind()
// would go stale.
void TComp::SetTypeText(std::string text) {
  typeText_ = std::move(text);
  kind_ = KindOfTypeText(typeText_);
  diagram_->NoteDrawingChange();
}

// The order matters: type_ must be set before PlaceAt reads it, the position must be known before
// the label is laid out, and the procedures must be copied before CrePro is called.
void TComp::CreSchCom(Telcomp& type, const CompPlacement& placement) {
  TCompSet& diagram = *diagram_;
  enabled_ = true;
  ++diagram.Counters().created;

  // An old spelling of the asynchronous machine is mapped to the current one, and an empty field
  // falls back to the type's hint.
  std::string typeText = GetDelimitedField(placement.typeLine, 1, ';');
  if (typeText == kAsynchronousMachineOldText) typeText = kAsynchronousMachine;
  SetTypeText(typeText.empty() ? type.Hint() : typeText);

  const std::string storedId = placement.isNew ? std::string() : GetDelimitedField(placement.typeLine, 2, ';');
  if (storedId.empty()) {
    id_ = diagram.CreateID();
  } else {
    id_ = storedId;
    // With a merge count of 2, a stored ID "B7" becomes "B7 2", which keeps it apart from a "B7"
    // already on the diagram.
    if (diagram.Counters().merge >= 1) id_ += ' ' + std::to_string(diagram.Counters().merge);
  }

  type_ = &type;
  SetTypeAndPicture(type, placement);
  PlaceAt(placement);

  typeName_ = type.GetComNam();
  beingDeleted_ = false;
  moveFlag_ = 0;
  inUse_ = true;
  procedures_ = type.Procedures();
  partner_ = nullptr;
  nominalHeight_ = type.Height();
  nominalWidth_ = type.Width();
  bases_ = {};
  adpar_ = 0;

  const int pins = type.PinCount();
  if (pins >= 1) {
    nodeSlots_ = pins;
    // The extra node lengthens the array but not nodeSlots_: a three-pin type with that bit gets
    // four entries and still reports three slots. All start at -1, unconnected.
    const int size = HasTypeBit(type.Tag(), TypeBit::ExtraNode) ? pins + 1 : pins;
    nodes_.assign(static_cast<std::size_t>(size), -1);
  } else {
    nodeSlots_ = 0;
    nodes_.clear();
  }

  CreateParameters(type);

  CreateVars(type.ResultCount(), type.Multiplicity(), diagram.Settings().defaultDisplaySet);
  if (type.HasLabel()) CreateLabel(type, placement);

  // Runs once parameters, results and label exist, so the type's procedure can read or change
  // them.
  procedures_.CrePro(*this);
  // The index asked for: a type shown coloured by a wire over its symbol has index 1 until
  // the wire is made.
  CreateColorWire(placement.colourIndex);
}

// Chooses between three cases: recolour the type's picture, take a ready-made picture for the
// requested index, or use the type's picture as it is. colorIndex_ records what was really
// applied, so a missing variant gives 1 and not the requested index.
void TComp::SetTypeAndPicture(Telcomp& type, const CompPlacement& placement) {
  const int requested = placement.colourIndex;
  if (HasTypeBit(type.Tag(), TypeBit::Recolourable)) {
    SetPicture(type.Picture());
    colorIndex_ = IsColourIndex(requested) ? requested : 1;
    // An index that fails IsColourIndex becomes 1 before it is used to look up the colour table.
    const int typeIndex = IsColourIndex(type.ColorIndex()) ? type.ColorIndex() : 1;
    const Color from = ComponentColourTable[typeIndex];
    const Color to = ComponentColourTable[colorIndex_];
    if (from != to) diagram_->Pictures().RecolourPicture(*this, from, to);
  } else if (type.HasColorImages()) {
    if (const PaletteImage* variant = type.pColorImage(requested)) {
      SetPicture(variant->picture);
      colorIndex_ = requested;
    } else {
      SetPicture(type.Picture());
      colorIndex_ = 1;
    }
  } else {
    SetPicture(type.Picture());
    colorIndex_ = 1;
  }
}

void TComp::PlaceAt(const CompPlacement& placement) {
  const Telcomp& type = *type_;
  stretchH_ = HasTypeBit(type.Tag(), TypeBit::StretchHorizontal);
  stretchV_ = HasTypeBit(type.Tag(), TypeBit::StretchVertical);
  if (stretchH_ || stretchV_) {
    width_ = placement.width;
    height_ = placement.height;
  } else if (type.IsMutual() && placement.width >= type.Width() && placement.width <= kMutualDragWidth) {
    // Dropped wider than its entry: a read keeps the width the record holds.
    width_ = placement.width;
    height_ = type.Height();
  } else {
    width_ = type.Width();
    height_ = type.Height();
  }
  snap_ = type.SnapOffset();
  const Point at = SnappedPosition(placement.left, placement.top);
  left_ = at.x;
  top_ = at.y;
  // A component read from a record keeps its visible_ flag, which is false on a fresh object,
  // until something else shows it.
  if (placement.isNew) visible_ = true;
}

void TComp::CreateParameters(const Telcomp& type) {
  int n = type.GetNpar();
  const int minimum = diagram_->Counters().minParams;
  // The diagram's minimum can raise the count: a type with 3 parameters under a minimum of 5 gets
  // 5, and with neither above zero there are none.
  n = (n > 0 || minimum > 0) ? std::max(n, minimum) : 0;
  params_.CreArr(n);
  textFlags_.assign(static_cast<std::size_t>(std::max(n, 0)), 0);

  // Parameter i takes default word i; a word starting with 'T' is a text parameter.
  const std::string& defaults = type.ParVal();
  // Collects the text parameters' values, one ';'-ended field each, for text parameter 0. Defaults
  // "10 Tabc 5" make parameters 1 and 3 numbers, while parameter 2 is flagged as text, holds the
  // sentinel and adds the first field.
  std::string texts;
  std::size_t at = 0;
  for (int i = 1; i <= n; ++i) {
    while (at < defaults.size() && defaults[at] == ' ') ++at;
    // When the words run out, the remaining parameters keep what CreArr gave them and stay flagged
    // as numbers.
    if (at >= defaults.size()) break;
    const std::size_t start = at;
    while (at < defaults.size() && defaults[at] != ' ') ++at;
    const std::string_view word = std::string_view(defaults).substr(start, at - start);
    float value = 0.0f;
    const NumberAt read = ReadNumberAt(word, 1, value);
    if (read.code == -1) {
      textFlags_[static_cast<std::size_t>(i - 1)] = 1;
      params_.Putval(i, TextParamSentinel);
      texts += CleanTextParam(word.substr(1));
      texts += ';';
    } else if (read.code == 0 && value == TextParamSentinel) {
      // A type's own defaults mark a text parameter by the value (the damage-curve names);
      // its text comes later from the start procedure.
      textFlags_[static_cast<std::size_t>(i - 1)] = 1;
      params_.Putval(i, TextParamSentinel);
      // The empty field still has to be added: a text parameter finds its text by its rank among
      // the text parameters, so skipping one would shift all later texts.
      texts += ';';
    } else {
      // A word that cannot be read as a number counts as 0 and still uses up its parameter's
      // place.
      params_.Putval(i, read.code == 0 ? value : 0.0f);
    }
  }
  stringPars_[0] = texts;
}

void TComp::CreateLabel(const Telcomp& type, const CompPlacement& placement) {
  ComponentLabel label;
  label.visible = false;
  // Position (0, 0) means "not given", so the label then takes the type's offset from the
  // component's snapped position, which PlaceAt has already set.
  const bool placed = placement.labelX != 0 || placement.labelY != 0;
  label.left = placed ? placement.labelX : type.LabelOffset().x + left_ + snap_.x;
  label.top = placed ? placement.labelY : type.LabelOffset().y + top_ + snap_.y;

  const std::vector<std::string_view> fields = DelimitedFields(placement.labelLine, ';');
  const std::string_view caption = FieldOf(fields, 1);
  // Without a stored caption the label is numbered from the type: prefix "L" and a placement count
  // of 4 give "L4".
  if (caption.empty())
    label.SetCaption(type.IdPrefix() + std::to_string(type.PlacementCount()));
  else
    label.SetCaption(caption);
  label_ = std::move(label);

  if (placement.labelLine.empty()) {
    for (DescrSlot slot : {DescrSlot::P1, DescrSlot::G1, DescrSlot::Q1}) PutDescr(0, slot, "");
    return;
  }
  // Field 1 is the caption, so slot index 0 (P1) reads field 2 and index 11 (4-3) reads field 13.
  for (std::size_t f = 0; f < kLabelLineSlots.size(); ++f)
    PutDescr(0, kLabelLineSlots[f], FieldOf(fields, static_cast<int>(f) + 2));
}

// Deletes for undo: the object stays alive with its parameters and nodes, but leaves the component
// list and is no longer shown or enabled.
void TComp::HideComp() {
  TCompSet& diagram = *diagram_;
  std::vector<CompHandle>& listed = diagram.Lists().components;
  const auto at = std::find(listed.begin(), listed.end(), this);
  // Only a component of the diagram can be deleted, and only once.
  if (at == listed.end()) return;

  beingDeleted_ = true;
  diagram.Lists().hidden.push_back(this);
  // The place must be taken before the erase, which invalidates the iterator.
  formerListPlace_ = static_cast<int>(at - listed.begin());
  listed.erase(at);
  if (listed.empty()) diagram.ResetSchComp();
  RemoveFromLists();
  FreeResMemo1();
  FreeResMemo2();
  for (PlacedImage* image : {GetpImage(), pClrWire()}) {
    if (image == nullptr) continue;
    image->visible = false;
    image->enabled = false;
  }
  if (label_) {
    label_->visible = false;
    label_->enabled = false;
  }
  visible_ = false;
  enabled_ = false;
  // The delete procedure takes the chart's mark away; undo gives back what it held.
  diagram.ChartMarksOfDeleted().Keep(diagram, *this);
  procedures_.DelPro(*this);
  // A transformer this relay marked shows the mark of the relays left on it.
  if (IsGroupRelayName(typeName_)) {
    const CompHandle relay = this;
    diagram.WriteGroupMarksAgain({&relay, 1});
  }
  // Sent last, so listeners see the component already out of the list, hidden, and with its delete
  // procedure done.
  diagram.Events().componentHidden.Notify(*this);
}

// Restores only flags and visibility; moving the component from the hidden list back into the
// component list is left to the caller.
void TComp::Undeleted() {
  // A restored text is enabled too: disabled, it could never be clicked again.
  enabled_ = true;
  if (typeText_ != kText) {
    visible_ = true;
    if (label_) {
      label_->enabled = true;
      label_->visible = LabelShownByOptions(*diagram_, *this);
    }
  } else {
    // A text follows the diagram's option to hide texts, so undo does not reveal one while that
    // option is on.
    ShowComp(!diagram_->Settings().textsHidden);
  }
  beingDeleted_ = false;
  if (PlacedImage* wire = pClrWire()) {
    wire->visible = true;
    wire->enabled = false;
  }
}

void TComp::RemoveFromLists() {
  TCompSet& diagram = *diagram_;
  // While a paste is being undone, lastPaste keeps its entries; erasing here would disturb any
  // loop running over that list.
  if (!diagram.Editing().pasteUndoing) std::erase(diagram.Lists().lastPaste, this);
  std::erase(diagram.Lists().previousSelection, this);
  diagram.Events().componentRemoved.Notify(*this);
}

void TComp::CloSchCom() {
  ComponentResults::FreeAll();
  label_.reset();
  nodes_.clear();
  nodeSlots_ = 0;
  params_.DelArr();
  textFlags_.clear();
  descrLines_.reset();
  adInfo_.reset();
  userCurves_.reset();
  groupList_.reset();
  // Cleared and not reset, because picture_ must never be null: the picture accessors below
  // dereference it unchecked.
  picture_->Clear();
  attached_.reset();
  groupChanger_.reset();
}

TGroupChanger& TComp::MakeGroupChanger() {
  // Replacing the object destroys the former one, so pointers obtained earlier from GroupChanger()
  // become invalid.
  groupChanger_ = std::make_unique<TGroupChanger>();
  return *groupChanger_;
}

void TComp::FreeGroupChanger() { groupChanger_.reset(); }

// Compares addresses and clears the matching links, extending the same cleanup to results, group
// list and group conditions. A link member added to the class needs a line here, or it would
// dangle after the destruction.
void TComp::ForgetComps(const std::unordered_set<const TComp*>& gone) {
  if (gone.contains(partner_)) partner_ = nullptr;
  if (gone.contains(parallel_)) parallel_ = nullptr;
  ComponentResults::ForgetComps(gone);
  if (groupList_) std::erase_if(groupList_->components, [&](CompHandle c) { return gone.contains(c); });
  if (groupChanger_) groupChanger_->ForgetComps(gone);
}

// --- results and pictures ----------------------------------------------------------------

std::string TComp::GetVarnam(int k) const { return type_ != nullptr ? type_->GetVarNam(k) : std::string(); }

void TComp::ClearResults(bool freeStores) {
  ClearValues(freeStores);
  if (PlacedImage* image = GetpImage()) {
    image->picture = Raster{};
    image->texts.clear();
  }
}

// Adds the currents of the connected pins, skipping empty entries. Currents 3+1j and -1+2j sum to
// 2+3j; direction 1 returns that, direction 2 returns -2-3j, and any other direction gives zero.
TComplex TComp::SumCurr() const {
  TComplex sum;
  const ConnectedList list = GetConData();
  for (const ConCompEntry& entry : list.entries)
    if (entry.comp != nullptr) sum = ComplexAdd(sum, entry.comp->GetCurrOut(entry.pin));
  if (list.direction == 1) return sum;
  if (list.direction == 2) return {-sum.re, -sum.im};
  return {};
}

// These forwarders sit here because the header sees ComponentPicture only as a forward declaration
// and cannot call into it inline.
Raster* TComp::GetpPict() { return picture_->GetpPict(); }
const Raster& TComp::Picture() const { return picture_->Picture(); }
void TComp::SetPicture(Raster picture) { picture_->SetPicture(std::move(picture)); }
int TComp::GetPictPar() const { return picture_->GetPictPar(); }
void TComp::SetPictPar(int value) { picture_->SetPictPar(value); }
PlacedImage* TComp::GetpImage() { return picture_->GetpImage(); }
const PlacedImage* TComp::GetpImage() const { return picture_->GetpImage(); }
PlacedImage& TComp::CreateResultImage() { return picture_->CreateResultImage(); }
void TComp::FreeResultImage() { picture_->FreeResultImage(); }
const PlacedImage* TComp::pClrWire() const { return picture_->pClrWire(); }
PlacedImage* TComp::pClrWire() { return picture_->pClrWire(); }
void TComp::SetpWire(Telcomp* const* wireTypeCell) { picture_->SetpWire(wireTypeCell); }
Telcomp* const* TComp::GetpWire() const { return picture_->GetpWire(); }

}  // namespace netprot
