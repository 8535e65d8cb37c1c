#include "model/diagram/diagram_edit.h"

#include <algorithm>

#include "model/diagram/diagram.h"

namespace netprot {

namespace {

// The components selected, each once: the order of the list and a component listed twice
// make no other selection.
std::vector<CompHandle> Distinct(std::vector<CompHandle> list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

}  // namespace

DiagramEdit::DiagramEdit(TCompSet& diagram) : diagram_(diagram), outermost_(diagram.editDepth_++ == 0) {
  if (!outermost_) return;
  modified_ = diagram.modified_;
  selected_ = Distinct(diagram.Lists().selection);
}

DiagramEdit::~DiagramEdit() {
  --diagram_.editDepth_;
  if (!outermost_) return;
  // The handles kept are only compared, never followed: some may be gone by now.
  if (diagram_.modified_ != modified_) diagram_.Events().modifiedChanged.Notify(diagram_.modified_);
  if (Distinct(diagram_.Lists().selection) != selected_) diagram_.Events().selectionChanged.Notify();
}

}  // namespace netprot
