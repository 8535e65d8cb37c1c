#pragma once

#include <string>
#include <vector>

#include "model/component/comp_handle.h"
#include "numeric/complex.h"

namespace netprot {

class TComp;
class TCompSet;

// What the coordination searches leave for the calculations after them: the fault
// position (s1) of each line they faulted, where the last probe or the bisection put it,
// and the fault impedance "multi Z" found. Both stay as the search left them; kept here is
// what they were before, so that the user can be told which values are in force now and
// how to put them back.
class SearchLeftovers {
 public:
  // Before a search: every line's fault position and the fault impedance, unless kept from
  // an earlier search that no calculation has been told of since.
  void KeepBefore(const TCompSet& diagram);
  // The fault impedance a search starts from: the window's Za as read.
  void KeepEnteredImpedance(const TComplex& z) { entered_ = z; }
  // The message of what differs now from what was kept: the positions with what s1 was,
  // and the fault impedance, which serves the coordination only until its next
  // "calculate" reads Za again. Empty when nothing differs.
  std::string Notice(const TCompSet& diagram) const;
  // The component left the diagram.
  void Forget(const TComp& c);
  // Told to a calculation, or the diagram cleared: nothing is kept.
  void Clear();

 private:
  struct Position {
    CompHandle line = nullptr;
    float before = 0.0f;
  };
  bool kept_ = false;
  std::vector<Position> positions_;
  TComplex entered_;
};

}  // namespace netprot
