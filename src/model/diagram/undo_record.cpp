#include "model/diagram/undo_record.h"

#include <algorithm>

#include "model/component/component.h"
#include "model/diagram/diagram.h"

namespace netprot {

namespace {

// Advances by one for every step filled, across all diagrams.
int undoSequence = 0;

// Group moves land on the grid, as a drag of the group does.
void CompListMove(TCompSet& diagram, const std::vector<CompHandle>& components, int dx, int dy) {
  for (CompHandle component : components) {
    if (!diagram.Owns(component)) continue;
    component->MoveSnap(false, component->Left() + dx, component->Top() + dy, component->Left(), component->Top());
  }
}

}  // namespace

std::string_view UndoStepText(UndoKind kind, UndoListSide side) {
  const bool undo = side == UndoListSide::Undo;
  switch (kind) {
    case UndoKind::GroupMove:
      return "move group";
    case UndoKind::ShiftAll:
      return "move all";
    case UndoKind::MoveOne:
      return "move one component";
    case UndoKind::Paste:
      return undo ? "add components" : "delete";
    case UndoKind::NewComponent:
      return undo ? "add a component" : "delete a component";
    case UndoKind::Delete:
      return undo ? "delete" : "add component(s)";
  }
  return {};
}

// --- TUndoOp -------------------------------------------------------------------------------

void TUndoOp::AddForUndo(TCompSet& diagram, UndoKind kind, UndoListSide side) {
  const UndoLists& state = diagram.Undo();
  diagram_ = &diagram;
  kind_ = kind;
  sequence_ = ++undoSequence;
  text_.clear();
  component_ = nullptr;
  FreeLists();
  dx_ = 0;
  dy_ = 0;

  switch (kind) {
    case UndoKind::GroupMove:
      dx_ = state.moveDx;
      dy_ = state.moveDy;
      components_ = diagram.Lists().selection;
      graphics_ = state.Services().GetSelectedGraphics();
      break;
    case UndoKind::ShiftAll:
      dx_ = state.moveDx;
      dy_ = state.moveDy;
      break;
    case UndoKind::MoveOne:
      component_ = state.movedComp;
      dx_ = state.moveDx;
      dy_ = state.moveDy;
      break;
    case UndoKind::Paste:
    case UndoKind::Delete:
      components_ = diagram.Lists().selection;
      break;
    case UndoKind::NewComponent:
      if (diagram.Lists().components.empty()) return;
      component_ = diagram.Lists().components.back();
      break;
  }
  text_ = std::string(UndoStepText(kind, side));
}

bool TUndoOp::UndoOperation() {
  if (diagram_ == nullptr) return false;
  TCompSet& diagram = *diagram_;
  UndoLists& state = diagram.Undo();
  UndoServices& services = state.Services();
  DiagramLists& lists = diagram.Lists();
  const bool running = state.undoRunning || state.redoRunning;

  // A step whose one component is gone (never filled, or freed since) has nothing left
  // to reverse; reporting it done lets the commands drop it instead of sticking on it.
  if ((kind_ == UndoKind::MoveOne || kind_ == UndoKind::NewComponent) && component_ == nullptr) return true;

  services.HideDragImages();
  switch (kind_) {
    case UndoKind::GroupMove:
      CompListMove(diagram, components_, -dx_, -dy_);
      services.ShiftGraphicsOfList(graphics_, -dx_, -dy_);
      services.PutSelectedGraphics(graphics_);
      if (!components_.empty()) lists.previousSelection = components_;
      if (running) {
        lists.selection = components_;
        state.moveDx = -dx_;
        state.moveDy = -dy_;
        RecordInverse(diagram, UndoKind::GroupMove);
      }
      break;

    case UndoKind::ShiftAll:
      // Deleted components shift with the diagram (see the arrow keys).
      for (CompHandle component : lists.components) component->IncrCoord(-dx_, -dy_);
      for (CompHandle component : lists.hidden) component->IncrCoord(-dx_, -dy_);
      // The zoom window first, as for the shift itself: the drawings' repaint refreshes it.
      services.ZoomIndicatorShifted(-dx_, -dy_);
      services.ShiftGraphics(-dx_, -dy_);
      if (running) {
        state.moveDx = -dx_;
        state.moveDy = -dy_;
        RecordInverse(diagram, UndoKind::ShiftAll);
      }
      break;

    case UndoKind::MoveOne:
      component_->IncrCoord(-dx_, -dy_);
      diagram.Events().componentMoved.Notify(*component_);
      if (running) {
        state.movedComp = component_;
        state.moveDx = -dx_;
        state.moveDy = -dy_;
        RecordInverse(diagram, UndoKind::MoveOne);
      }
      break;

    case UndoKind::Paste: {
      // Only what is still in the diagram is taken, and only that can come back by the
      // inverse: "Undo Paste" may have removed the components already, without a step.
      std::vector<CompHandle> pasted;
      for (CompHandle component : components_)
        if (diagram.IsListed(component) && std::find(pasted.begin(), pasted.end(), component) == pasted.end())
          pasted.push_back(component);
      if (!pasted.empty() && static_cast<int>(pasted.size()) == diagram.NumberOfComponents() &&
          services.Warn(kWholeDiagramQuestion, DialogButtons::YesCancel) != DialogAnswer::Yes) {
        // Not done, and the step stays; the diagram counts as modified all the same.
        diagram.SetModified(true);
        return false;
      }
      lists.selection = pasted;
      for (CompHandle component : pasted) component->HideComp();
      // The deletion is recorded even outside the commands, so that it can be undone.
      if (state.undoRunning)
        SaveForRedo(diagram, UndoKind::Delete);
      else
        SaveForUndo(diagram, UndoKind::Delete);
      break;
    }

    case UndoKind::NewComponent:
      component_->HideComp();
      if (running) {
        lists.selection = {component_};
        RecordInverse(diagram, UndoKind::Delete);
      }
      break;

    case UndoKind::Delete: {
      const std::vector<CompHandle> deleted = components_;
      if (running) {
        lists.selection = deleted;
        if (!deleted.empty()) RecordInverse(diagram, UndoKind::Paste);
      }
      diagram.Undelete(deleted);
      break;
    }
  }
  diagram.SetModified(true);
  return true;
}

void TUndoOp::FreeLists() {
  components_.clear();
  components_.shrink_to_fit();
  graphics_.clear();
  graphics_.shrink_to_fit();
}

void TUndoOp::ForgetComps(const std::unordered_set<const TComp*>& gone) {
  if (gone.contains(component_)) component_ = nullptr;
  std::erase_if(components_, [&gone](CompHandle c) { return gone.contains(c); });
}

// --- the lists --------------------------------------------------------------------------------

namespace {

using Steps = std::vector<std::unique_ptr<TUndoOp>>;

// Keeps no state: shared by every diagram without an editor.
class NoUndoServices final : public UndoServices {
 public:
  void HideDragImages() override {}
  GraphicsList GetSelectedGraphics() const override { return {}; }
  void PutSelectedGraphics(const GraphicsList&) override {}
  void ShiftGraphicsOfList(const GraphicsList&, int, int) override {}
  void ShiftGraphics(int, int) override {}
  void ZoomIndicatorShifted(int, int) override {}
  DialogAnswer Warn(std::string_view, DialogButtons) override { return DialogAnswer::Cancel; }
} noUndoServices;

int CountedSteps(const Steps& steps) {
  return static_cast<int>(
      std::count_if(steps.begin(), steps.end(), [](const auto& s) { return s->GetUntype() != UndoKind::ShiftAll; }));
}

void FreeLastFirst(Steps& steps) {
  while (!steps.empty()) {
    steps.back()->FreeLists();
    steps.pop_back();
  }
}

}  // namespace

UndoServices& UndoLists::Services() const { return services != nullptr ? *services : noUndoServices; }

void UndoLists::ForgetComps(const std::unordered_set<const TComp*>& gone) {
  for (Steps* list : {&undo, &redo})
    for (const auto& step : *list) step->ForgetComps(gone);
  if (gone.contains(movedComp)) movedComp = nullptr;
}

TUndoOp& SaveForUndo(TCompSet& diagram, UndoKind kind) {
  UndoLists& lists = diagram.Undo();
  // Every new edit discards what could be redone; only the redo command keeps it.
  if (!lists.redoRunning) FreeLastFirst(lists.redo);
  // Counted from the list itself, so that the limit holds whoever touched the counter.
  const int counted = CountedSteps(lists.undo);
  if (kind == UndoKind::ShiftAll || counted < kMaxCountedUndoSteps) {
    lists.undo.push_back(std::make_unique<TUndoOp>());
  } else {
    // The oldest counted step is reused; the shifts recorded before it go with it.
    while (lists.undo.front()->GetUntype() == UndoKind::ShiftAll) lists.undo.erase(lists.undo.begin());
    std::unique_ptr<TUndoOp> reused = std::move(lists.undo.front());
    lists.undo.erase(lists.undo.begin());
    reused->FreeLists();
    lists.undo.push_back(std::move(reused));
  }
  TUndoOp& step = *lists.undo.back();
  step.AddForUndo(diagram, kind, UndoListSide::Undo);
  lists.steps = CountedSteps(lists.undo);
  return step;
}

TUndoOp& SaveForRedo(TCompSet& diagram, UndoKind kind) {
  UndoLists& lists = diagram.Undo();
  lists.redo.push_back(std::make_unique<TUndoOp>());
  TUndoOp& step = *lists.redo.back();
  step.AddForUndo(diagram, kind, UndoListSide::Redo);
  return step;
}

void RecordInverse(TCompSet& diagram, UndoKind kind) {
  const UndoLists& lists = diagram.Undo();
  if (lists.undoRunning)
    SaveForRedo(diagram, kind);
  else if (lists.redoRunning)
    SaveForUndo(diagram, kind);
}

bool RemoveUndoStep(TCompSet& diagram, const TUndoOp& step) {
  UndoLists& lists = diagram.Undo();
  for (Steps* list : {&lists.undo, &lists.redo}) {
    const auto at = std::find_if(list->begin(), list->end(), [&step](const auto& s) { return s.get() == &step; });
    if (at == list->end()) continue;
    (*at)->FreeLists();
    list->erase(at);
    lists.steps = CountedSteps(lists.undo);
    return true;
  }
  return false;
}

std::string UndoText(const TCompSet& diagram) {
  const Steps& steps = diagram.Undo().undo;
  return steps.empty() ? std::string(kNothingToUndo) : steps.back()->Text();
}

std::string RedoText(const TCompSet& diagram) {
  const Steps& steps = diagram.Undo().redo;
  return steps.empty() ? std::string(kNothingToUndo) : steps.back()->Text();
}

}  // namespace netprot
