/*
 * Sets the diagram up at start, makes its hidden dummy component and takes everything down at the
 * end. Initialize and FreeAll both release the components through the same three calls before they
 * empty the lists and the palette is filled or freed. The undo and redo lists hold owned steps, so
 * both are cleared through one helper that takes the newest step first.
 */
#include <string>

#include "model/diagram/diagram.h"
#include "model/kinds/annotations.h"
#include "model/types/component_type.h"

namespace netprot {

namespace {

// The dummy is dropped this far up and left of its palette entry, outside the menu.
constexpr int kDummyDropOffset = -2000;
constexpr int kMessagePixelsPerCharacter = 10;

template <typename Steps>
void DestroyLastFirst(Steps& steps) {
  // Each step's FreeLists runs while the step still exists; pop_back then destroys it. A null
  // entry is just removed.
  while (!steps.empty()) {
    if (steps.back() != nullptr) steps.back()->FreeLists();
    steps.pop_back();
  }
}

}  // namespace

void TCompSet::Initialize(PaletteScan scan) {
  // Set up once, at start; whatever was made before goes first.
  if (!owned_.empty()) {
    DeleteHiddenComp();
    FreeSchComp();
    DestroyDummy();
  }
  ClearUndoList();
  ClearRedoList();
  lists_ = {};
  editing_ = {};
  SetModified(false);
  calculation_ = {};
  settings_ = {};
  counters_ = {};
  warnings_.Clear();
  fileLists_ = {};
  palette_.CreateComp(std::move(scan));
}

CompHandle TCompSet::CreateDummyComp() {
  // A second call returns the existing dummy, so it makes no new component.
  if (dummy_ != nullptr) return dummy_;
  Telcomp* type = palette_.DummyType();
  // The walk along the palette chain runs only when DummyType gives none; it stops at the first
  // type named kDummy or at the chain's end.
  for (Palette::ChainStep step = palette_.NextElCo(nullptr); type == nullptr && step.type != nullptr;
       step = palette_.NextElCo(step.type))
    if (step.type->GetComNam() == kDummy) type = step.type;
  if (type == nullptr) return nullptr;

  // As a drag of the dummy's palette entry far outside the component menu would drop it.
  editing_.paletteDrop = true;
  const CompHandle dummy =
      NewComp(*type, {.left = type->Left() + kDummyDropOffset, .top = type->Top() + kDummyDropOffset});
  // NewComp must run between the two assignments, as the flag marks only this drop.
  editing_.paletteDrop = false;
  dummy->ShowComp(false);
  return dummy;
}

void TCompSet::FreeAll() {
  DeleteHiddenComp();
  FreeSchComp();
  DestroyDummy();
  palette_.FreeModComp();
  calculation_.series.Free();
  fileLists_.textList.clear();
  editing_.clipList.clear();
  fileLists_.graphicsLines.clear();
  lists_.components.clear();
  lists_.selection.clear();
  lists_.lastPaste.clear();
  lists_.previousSelection.clear();
  lists_.hidden.clear();
  ClearUndoList();
  ClearRedoList();
  lists_.currentTransformers.clear();
  FreeCoordLists();
  FreeDistLists();
  FreePolyLists();
  calculation_.savedSolutions = {};
  fileLists_.rawEquationLines.clear();
  FreeEquLists();
  fileLists_.writtenEquationLists.clear();
  std::vector<TextList>& newLists = fileLists_.newEquationLists;
  while (!newLists.empty()) newLists.pop_back();
}

void TCompSet::ClearUndoList() {
  DestroyLastFirst(undo_.undo);
  undo_.steps = 0;
}

void TCompSet::ClearRedoList() {
  DestroyLastFirst(undo_.redo);
  undo_.steps = 0;
}

void TCompSet::ScanAll(std::string_view text) const {
  for (CompHandle component : lists_.components)
    events_.messageBox.Notify(std::string(text) + "  " + component->GetLabel().Caption());
}

void TCompSet::ShowOneMessage(std::string_view text) const {
  // A text of 12 characters passes 120 as the second argument.
  events_.oneLineMessage.Notify(text, kMessagePixelsPerCharacter * static_cast<int>(text.size()));
}

}  // namespace netprot
