#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace netprot {

class TComp;
class TCompSet;

// Names a component from one event to a later one without holding its address: its place
// in the diagram's component list and its ID. It finds the component while that component
// is still in the list; a list that changed meanwhile is searched for the ID, which must
// then be the only one of its kind.
class ComponentKey {
 public:
  ComponentKey(std::size_t index, std::string id) : index_(index), id_(std::move(id)) {}
  // The key of a component of the diagram's list; the key finds nothing when it is not there.
  static ComponentKey Of(const TCompSet& diagram, const TComp& component);
  // The component, or none when it has left the diagram.
  TComp* Find(const TCompSet& diagram) const;
  friend bool operator==(const ComponentKey&, const ComponentKey&) = default;

 private:
  std::size_t index_;
  std::string id_;
};

}  // namespace netprot
