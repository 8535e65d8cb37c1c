#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/component.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/component_key.h"
#include "platform/signal.h"

namespace netprot {

class TCompSet;

inline constexpr std::string_view kCopyOntoItself = "A component cannot copy its parameters onto itself";

// The bulk copy of parameters from one component to another, and its undo. Each copy
// remembers what it took from the destination: its parameters, text parameters, per-unit
// bases and descriptions always, its description lines and (for a setting relay) its six
// parameter groups with their descriptions and curve texts when both components had them;
// the undo writes back exactly that, as often as it is asked. The destination is held by
// its key and found in the diagram before each undo; once every component is freed (the
// diagram cleared or another read) there is none. After a copy and after an undo the
// windows showing the destination show its new values (`RefreshCopyTarget`).
class ParameterCopy {
 public:
  explicit ParameterCopy(TCompSet& diagram);

  // Copies `source` onto `destination`; a copy onto itself is refused (the message).
  // The diagram is marked modified.
  std::string Copy(TComp& source, TComp& destination);
  // Writes the saved state back into the last destination; false when there is none or
  // it has left the diagram.
  bool Undo();
  // The last destination, when it is still in the diagram.
  TComp* Target() const;

 private:
  void Save(TComp& destination);

  TCompSet& diagram_;
  ComponentKey target_;
  std::vector<float> parameters_;
  std::array<std::string, 7> textParameters_;
  TComp::PerUnitBases bases_{};
  std::array<DescriptionSet, kDescriptionSets> descriptions_{};
  bool savedLines_ = false;
  std::vector<std::string> lines_;
  bool savedGroups_ = false;
  std::array<std::vector<float>, kParameterGroupCount> groupValues_;
  std::array<std::array<std::string, 6>, 6> curveTexts_{};
  Subscription freed_;
};

// The destination's values changed: every window showing it (the edit panel, the
// parameter, relay settings, distance and current-transformer windows, the user table, the
// relay chart) shows the new values and will not store its old ones; a three-winding
// transformer chooses its picture anew, a current transformer redraws its relay's group
// mark, and a text component its lines.
void RefreshCopyTarget(TComp& destination);

}  // namespace netprot
