#include "model/diagram/on_top_selection.h"

#include <algorithm>
#include <vector>

#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"

namespace netprot {

namespace {

// Each component is listed once for every later component at its snapped point. Sorted by
// point (stably, so by list order within a point), a component's later partners are the
// members of its run that follow it.
void ListLaterPartners(const std::vector<CompHandle>& components, std::vector<CompHandle>& selection) {
  struct Placed {
    Point at;
    std::size_t index;
    std::size_t later = 0;
  };
  std::vector<Placed> placed;
  placed.reserve(components.size());
  for (std::size_t i = 0; i < components.size(); ++i) {
    const TComp& c = *components[i];
    placed.push_back({{c.Left() + c.GetXYsnap().x, c.Top() + c.GetXYsnap().y}, i});
  }
  const auto before = [](const Placed& a, const Placed& b) {
    return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y != b.at.y ? a.at.y < b.at.y : a.index < b.index;
  };
  std::sort(placed.begin(), placed.end(), before);
  bool any = false;
  for (std::size_t run = 0; run < placed.size();) {
    std::size_t end = run + 1;
    while (end < placed.size() && placed[end].at == placed[run].at) ++end;
    for (std::size_t k = run; k < end; ++k) placed[k].later = end - 1 - k;
    any = any || end - run > 1;
    run = end;
  }
  if (!any) return;
  // Back in list order, each component as many times as it has later partners.
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.index < b.index; });
  for (const Placed& p : placed) selection.insert(selection.end(), p.later, components[p.index]);
}

}  // namespace

void SelectOnTopOfAnother(TCompSet& diagram) {
  const DiagramEdit edit(diagram);
  std::vector<CompHandle>& selection = diagram.Lists().selection;
  selection.clear();
  ListLaterPartners(diagram.Lists().components, selection);
  diagram.Events().onTopSelected.Notify();
}

}  // namespace netprot
