#pragma once

namespace netprot {

// The per-component object some kinds carry (current-transformer data, distance-relay
// data). The component owns it; the subsystem that made it knows its real type and frees
// what it refers to in its destructor.
class AttachedData {
 public:
  virtual ~AttachedData() = default;
};

}  // namespace netprot
