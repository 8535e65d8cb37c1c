/*
 * Answers the symbol painters' questions about a component placed in a diagram by passing each one
 * on to the wrapped component, its picture data, its results or its diagram. Nothing is computed
 * ahead, so an answer reflects the component's state at the time of the call. Where a link, image
 * or diagram is absent, the caller gets an empty optional or a zero count instead of a null
 * pointer.
 */
#include "editor/placed_drawn_component.h"

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/diagram.h"
#include "model/relays/ct_data_record.h"

namespace netprot {

namespace {

// Texts are numbered from 1: j = 1 reads element 0, while 0 or 4 gives an empty string instead of
// reading outside the array.
std::string Item(const DescrTriple& texts, int j) {
  return j >= 1 && j <= 3 ? texts[static_cast<std::size_t>(j - 1)] : std::string();
}

}  // namespace

std::string_view PlacedDrawnComponent::TypeText() const { return component_.TypeText(); }
bool PlacedDrawnComponent::IsInUse() const { return component_.IsInUse(); }
int PlacedDrawnComponent::ColorIndex() const { return component_.ColorIndex(); }
float PlacedDrawnComponent::GetPar(int i) const { return component_.GetPar(i); }
int PlacedDrawnComponent::GetAdpar() const { return component_.GetAdpar(); }
std::string PlacedDrawnComponent::GetDescrP(int j) const { return Item(component_.GetDescrP(), j); }
std::string PlacedDrawnComponent::GetDescrG(int j) const { return Item(component_.GetDescrG(), j); }
std::string PlacedDrawnComponent::GetDescrQ(int j) const { return Item(component_.GetDescrQ(), j); }
std::array<std::string, 3> PlacedDrawnComponent::DistanceBoxTexts() const {
  return component_.Results().Distance().boxTexts;
}
Point PlacedDrawnComponent::Position() const { return {component_.Left(), component_.Top()}; }
Point PlacedDrawnComponent::GetXYsnap() const { return component_.GetXYsnap(); }

std::optional<ResultImagePlace> PlacedDrawnComponent::ResultImage() const {
  const PlacedImage* image = component_.GetpImage();
  // An image already shown is reported like a missing one. A hidden image is still returned, with
  // its flag, for the caller to judge.
  if (image == nullptr || resultImageShown_) return std::nullopt;
  return ResultImagePlace{image->left, image->top, image->visible};
}

// A relay's times are those the last evaluation wrote on the transformer it hangs on.
std::optional<std::array<std::string, 3>> PlacedDrawnComponent::LinkedActivationTimes() const {
  const CompHandle linked = component_.GetipComp();
  if (linked == nullptr) return std::nullopt;
  return GetCompAcTime1(*linked);
}

// A summing transformer's list holds itself first, then its members.
int PlacedDrawnComponent::MemberCurrentTransformerCount() const {
  const ParameterGroupList* list = component_.GetpList();
  // One member therefore gives 2, and no list gives 0, which is why the painter tests for more
  // than 1.
  return list != nullptr ? static_cast<int>(list->components.size()) : 0;
}

Raster PlacedDrawnComponent::Picture() const { return component_.Picture(); }
bool PlacedDrawnComponent::EarthVariant() const { return component_.PictureData().EarthVariant(); }
std::optional<GroupMark> PlacedDrawnComponent::RelayGroupMark() const {
  return component_.PictureData().RelayGroupMark();
}

std::optional<int> PlacedDrawnComponent::TypedLines() const {
  const TCompSet* diagram = component_.GetipSet();
  // The typed lines belong to the diagram's editing state, so they are returned only when that
  // state refers to this very component.
  if (diagram == nullptr || !diagram->Editing().typedLinesOf.Of(&component_)) return std::nullopt;
  return diagram->Editing().typedLines;
}

}  // namespace netprot
