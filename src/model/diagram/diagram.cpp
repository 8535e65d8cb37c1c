#include "model/diagram/diagram.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/types/component_type.h"

namespace netprot {

namespace {

// Releasing a large diagram lets pending window events through this often.
constexpr int kComponentsPerMessagePass = 20;

// Clears a flag on every way out of a scope.
class ClearOnExit {
 public:
  explicit ClearOnExit(bool& flag) : flag_(flag) {}
  ClearOnExit(const ClearOnExit&) = delete;
  ClearOnExit& operator=(const ClearOnExit&) = delete;
  ~ClearOnExit() { flag_ = false; }

 private:
  bool& flag_;
};

bool Contains(const std::vector<CompHandle>& list, const TComp* component) {
  return std::find(list.begin(), list.end(), component) != list.end();
}

}  // namespace

TCompSet::TCompSet(IdClock clock) : palette_(this), clock_(clock ? std::move(clock) : IdClock(SystemIdTime)) {
  movedCount_ = events_.componentMoved.Subscribe([this](const TComp&) { ++drawingChanges_; });
  removedCount_ = events_.componentRemoved.Subscribe([this](const TComp&) { ++drawingChanges_; });
  freedCount_ = events_.componentsFreed.Subscribe([this] { ++drawingChanges_; });
}

TCompSet::~TCompSet() = default;


void TCompSet::SetComponentPictures(ComponentPictures* pictures) {
  pictures_ = pictures != nullptr ? pictures : &defaultPictures_;
}

CompHandle TCompSet::NewComp(Telcomp& type, const CompPlacement& placement) {
  owned_.push_back(std::make_unique<TComp>(*this));
  const CompHandle component = owned_.back().get();
  if (dummy_ == nullptr)
    dummy_ = component;
  else
    lists_.components.push_back(component);

  SetModified(true);
  component->SetVisible(false);
  IncMod(type.IdPrefix());
  component->CreSchCom(type, placement);
  component->PutAdpar(placement.additionalInt);
  component->GetStrtPro()(*component);
  return component;
}

void TCompSet::SetModified(bool modified) {
  ++drawingChanges_;
  if (modified_ == modified) return;
  modified_ = modified;
  if (editDepth_ == 0) events_.modifiedChanged.Notify(modified);
}

bool TCompSet::Owns(const TComp* component) const {
  return component != nullptr &&
         std::any_of(owned_.begin(), owned_.end(), [component](const auto& c) { return c.get() == component; });
}

bool TCompSet::IsListed(const TComp* component) const { return Contains(lists_.components, component); }

bool TCompSet::IsHidden(const TComp* component) const { return Contains(lists_.hidden, component); }

void TCompSet::ReallyDeleteComp(CompHandle& handle) {
  const CompHandle component = std::exchange(handle, nullptr);
  if (!Owns(component)) return;
  // A hidden component left the windows when it was hidden.
  if (!IsHidden(component)) component->RemoveFromLists();
  const std::unordered_set<const TComp*> gone{component};
  Unlink(gone);
  const CompHandle order[] = {component};
  Destroy(gone, order, false);
}

void TCompSet::DeleteHiddenComp() {
  std::vector<CompHandle> hidden;
  for (CompHandle component : lists_.hidden)
    if (Owns(component)) hidden.push_back(component);
  std::reverse(hidden.begin(), hidden.end());
  const std::unordered_set<const TComp*> gone(hidden.begin(), hidden.end());
  Unlink(gone);
  lists_.hidden.clear();
  Destroy(gone, hidden, false);
}

void TCompSet::FreeSchComp() {
  std::vector<CompHandle> listed(lists_.components.rbegin(), lists_.components.rend());
  std::erase_if(listed, [this](CompHandle c) { return !Owns(c); });
  const std::unordered_set<const TComp*> gone(listed.begin(), listed.end());
  Unlink(gone);
  lists_.components.clear();
  lists_.selection.clear();
  Destroy(gone, listed, true);
  events_.componentsFreed.Notify();
}

void TCompSet::DestroyDummy() {
  if (!Owns(dummy_)) return;
  const std::unordered_set<const TComp*> gone{dummy_};
  Unlink(gone);
  const CompHandle order[] = {dummy_};
  Destroy(gone, order, false);
}

void TCompSet::ResetSchComp() {
  calculation_.unknowns = 0;
  editing_.panelComponent = nullptr;
  editing_.panelValues[0] = 0;
  editing_.panelValues[1] = 0;
}

void TCompSet::Undelete(std::span<const CompHandle> components) {
  editing_.undeleteRunning = true;
  const ClearOnExit restoring(editing_.undeleteRunning);
  if (components.empty()) return;
  // Only a deleted component comes back, and only once. The caller may hand one of the
  // diagram's own lists, which change below.
  std::vector<CompHandle> restore;
  for (CompHandle component : components)
    if (IsHidden(component) && std::find(restore.begin(), restore.end(), component) == restore.end())
      restore.push_back(component);
  // Each goes back to its place in the diagram's order (drawing, file and group-mark order),
  // the last deleted first, so that every place counts as it did when it was taken out.
  std::vector<CompHandle> byDeletion = restore;
  const auto deletedBefore = [this](CompHandle a, CompHandle b) {
    return std::find(lists_.hidden.begin(), lists_.hidden.end(), a) <
           std::find(lists_.hidden.begin(), lists_.hidden.end(), b);
  };
  std::sort(byDeletion.begin(), byDeletion.end(), deletedBefore);
  for (auto it = byDeletion.rbegin(); it != byDeletion.rend(); ++it) {
    const auto place =
        std::min(static_cast<std::size_t>(std::max((*it)->FormerListPlace(), 0)), lists_.components.size());
    lists_.components.insert(lists_.components.begin() + static_cast<std::ptrdiff_t>(place), *it);
  }
  lists_.currentTransformers.clear();
  lists_.previousSelection.clear();
  for (CompHandle component : restore) {
    // A paste after a cut keeps the cut component's ID; the original coming back then
    // takes a new one, so that no two components of the diagram share an ID.
    const bool idTaken = std::any_of(lists_.components.begin(), lists_.components.end(), [component](CompHandle c) {
      return c != component && c->GetID() == component->GetID();
    });
    if (idTaken) {
      ++counters_.created;
      component->PutID(CreateID());
    }
    lists_.previousSelection.push_back(component);
    component->Undeleted();
    chartMarksOfDeleted_.GiveBack(*this, *component);
    // The start procedure counts the unsymmetrical loads of the component list again.
    if (component->GetName() == kUnsymmetricalLoad) component->GetStrtPro()(*component);
    if (component->GetName() == kSummingCurrentTransformer) lists_.currentTransformers.push_back(component);
    std::erase(lists_.hidden, component);
  }
  LinkSpecialCurrentTrafos();
  lists_.currentTransformers.clear();
  // The relays brought back mark their transformers, and the transformers brought back
  // show the marks of their relays, as a read of the diagram draws them.
  WriteGroupMarksAgain(lists_.previousSelection);
}

void TCompSet::Unlink(const std::unordered_set<const TComp*>& gone) {
  const auto isGone = [&gone](CompHandle c) { return c == nullptr || gone.contains(c); };
  for (std::vector<CompHandle>* list : {&lists_.components, &lists_.selection, &lists_.lastPaste,
                                        &lists_.previousSelection, &lists_.hidden, &lists_.currentTransformers})
    std::erase_if(*list, isGone);
  for (CompHandle* held : {&editing_.panelComponent, &editing_.labelComponent, &editing_.locate.copyTarget,
                           &editing_.nodeSearch.handle, &fileLists_.damageCurveLine, &fileLists_.damageCurveTransformer,
                           &calculation_.impedanceSumComponent, &calculation_.faultMarker})
    if (gone.contains(*held)) *held = nullptr;
  calculation_.protectionArrays.Forget(gone);
  undo_.ForgetComps(gone);
  modelProcedures_.ForgetComps(gone);
  chartMarksOfDeleted_.ForgetComps(gone);
  for (const auto& component : owned_)
    if (!gone.contains(component.get())) component->ForgetComps(gone);
}

void TCompSet::Destroy(const std::unordered_set<const TComp*>& gone, std::span<const CompHandle> order,
                       bool letEventsThrough) {
  int released = 0;
  for (CompHandle component : order) {
    component->SetBeingDeleted();
    events_.componentDestroying.Notify(*component);
    component->CloSchCom();
    if (letEventsThrough && ++released % kComponentsPerMessagePass == 0) events_.releaseProgress.Notify();
  }
  if (gone.contains(dummy_)) dummy_ = nullptr;
  std::erase_if(owned_, [&gone](const std::unique_ptr<TComp>& c) { return gone.contains(c.get()); });
}

void TCompSet::SavePrefaultVoltages(std::string_view name) {
  for (CompHandle component : lists_.components) {
    const std::string& type = component->GetName();
    if (type != kBus && type != kVoltmeter && type != kShortCircuit) continue;
    // The three kinds keep their voltage in their first result pair.
    const float re = component->Results().GetVar(BusVar::Vr);
    const float im = component->Results().GetVar(BusVar::Vi);
    if (name == "pref")
      component->Results().PutPref(re, im);
    else
      component->Marks().faultSearchPrefault = {re, im};
  }
}

void TCompSet::FreeAllResultBoxes() {
  for (CompHandle component : lists_.components) {
    component->Results().FreeResMemo1();
    component->Results().FreeResMemo2();
  }
}

}  // namespace netprot
