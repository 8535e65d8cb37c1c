#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/component.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/component_key.h"
#include "platform/signal.h"

namespace netprot {

class RelayChartWindow;
class TCompSet;

inline constexpr std::string_view kCopyOntoItself = "A component cannot copy its parameters onto itself";

// The bulk copy of parameters from one component to another, and its undo. Each copy
// remembers what it took from the destination: its parameters, text parameters, per-unit
// bases and descriptions always, its description lines and (for a setting relay) its six
// parameter groups with their descriptions and curve texts when both components had them;
// the undo writes back exactly that, as often as it is asked. The destination is held by
// its key and found in the diagram before each undo; once every component is freed (the
// diagram cleared or another read) there is none.
class ParameterCopy {
 public:
  // What the windows showing a component do when its values changed (its edit panel, the
  // relay windows); none: nothing.
  using Refresh = std::function<void(TComp&)>;

  // `chart`: the relay chart, which draws a setting relay copied into while visible.
  ParameterCopy(TCompSet& diagram, RelayChartWindow& chart, Refresh refresh);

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
  void RefreshTarget(TComp& destination);

  TCompSet& diagram_;
  RelayChartWindow& chart_;
  Refresh refresh_;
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

}  // namespace netprot
