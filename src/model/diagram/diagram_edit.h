#pragma once

#include <vector>

#include "model/component/comp_handle.h"

namespace netprot {

class TCompSet;

// Brackets one operation of the user on the diagram (a click, a key, a command). While a
// bracket is open the diagram holds back its editing announcements; when the outermost one
// closes, it announces the modified mark if the mark differs from its start, and the
// selection if other components are selected than at its start. So an operation that sets
// the mark many times, or empties the selection and fills it again, announces each at most
// once, and one that ends where it began announces nothing. Brackets nest.
class DiagramEdit {
 public:
  explicit DiagramEdit(TCompSet& diagram);
  DiagramEdit(const DiagramEdit&) = delete;
  DiagramEdit& operator=(const DiagramEdit&) = delete;
  ~DiagramEdit();

 private:
  TCompSet& diagram_;
  bool outermost_ = false;
  bool modified_ = false;             // the mark at the start of the outermost bracket
  std::vector<CompHandle> selected_;  // the selection then
};

}  // namespace netprot
