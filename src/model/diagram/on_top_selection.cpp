/*
 * Replaces the diagram's selection with the components that share their snapped point with a later
 * one in the list. Sorting by point brings such components together, so one pass over the runs
 * replaces comparing every pair. The counts are stored by list index, which lets the selection be
 * filled in list order rather than by position.
 */
#include "model/diagram/on_top_selection.h"

#include <algorithm>
#include <vector>

#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"

namespace netprot {

void SelectOnTopOfAnother(TCompSet& diagram) {
  const DiagramEdit edit(diagram);
  std::vector<CompHandle>& selection = diagram.Lists().selection;
  selection.clear();
  // Sorted by point (stably, so by list order within a point), a component's later
  // partners are the members of its run that follow it.
  const std::vector<CompHandle>& components = diagram.Lists().components;
  struct Placed {
    Point at;
    std::size_t index;
  };
  std::vector<Placed> placed;
  placed.reserve(components.size());
  for (std::size_t i = 0; i < components.size(); ++i) {
    const TComp& c = *components[i];
    placed.push_back({{c.Left() + c.GetXYsnap().x, c.Top() + c.GetXYsnap().y}, i});
  }
  const auto before = [](const Placed& a, const Placed& b) {
    // std::sort is not stable, so the index has to break ties to keep list order within a point.
    return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y != b.at.y ? a.at.y < b.at.y : a.index < b.index;
  };
  std::sort(placed.begin(), placed.end(), before);
  std::vector<std::size_t> later(components.size(), 0);
  bool any = false;
  for (std::size_t run = 0; run < placed.size();) {
    std::size_t end = run + 1;
    while (end < placed.size() && placed[end].at == placed[run].at) ++end;
    // For components 2, 5 and 7 at one point the counts are 2, 1 and 0, so the selection becomes
    // 2, 2, 5 and the last one is left out.
    for (std::size_t k = run; k < end; ++k) later[placed[k].index] = end - 1 - k;
    any = any || end - run > 1;
    run = end;
  }
  if (any)
    for (std::size_t i = 0; i < components.size(); ++i) selection.insert(selection.end(), later[i], components[i]);
  diagram.Events().onTopSelected.Notify();
}

}  // namespace netprot
