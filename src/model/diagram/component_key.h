#pragma once

#include <compare>
#include <optional>
#include <string>

namespace netprot {

class TComp;
class TCompSet;

// A component held by a window or a list from one event to the next. It keeps the
// component's ID, which no two components of the diagram share, never its address, and
// finds the component again at each use: a component that left the diagram (deleted, cut,
// freed with the diagram) is found no more, and one brought back by undo is found again.
class ComponentKey {
 public:
  ComponentKey() = default;
  // The key of the component; no key for none.
  explicit ComponentKey(const TComp* component);

  bool Empty() const { return !id_.has_value(); }
  // Whether this is the component's key (false for no key or no component).
  bool Of(const TComp* component) const;
  // The component while the diagram's component list holds it; none for no key.
  TComp* In(const TCompSet& diagram) const;
  // The component while the diagram keeps it deleted for undo (the one deleted last when a
  // cut and its paste share the ID); none for no key.
  TComp* KeptForUndo(const TCompSet& diagram) const;

  friend bool operator==(const ComponentKey&, const ComponentKey&) = default;
  friend auto operator<=>(const ComponentKey&, const ComponentKey&) = default;

 private:
  std::optional<std::string> id_;
};

}  // namespace netprot
