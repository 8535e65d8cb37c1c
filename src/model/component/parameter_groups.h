#pragma once

#include <vector>

#include "model/component/comp_handle.h"
#include "numeric/rearr.h"

namespace netprot {

// A component's parameter-group list. Relays with setting groups keep six arrays of the
// length of their parameters here (groups 1 to 6); a summing current transformer keeps
// itself and then its member current transformers, and a current transformer the summing
// transformers it belongs to.
struct ParameterGroupList {
  std::vector<TRearr> groups;
  std::vector<CompHandle> components;

  int Count() const { return static_cast<int>(groups.size() + components.size()); }
};

inline constexpr int kParameterGroupCount = 6;

}  // namespace netprot
