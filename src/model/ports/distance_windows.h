#pragma once

#include <optional>

namespace netprot {

class TComp;

// What the copy-group window needs of the mho and polygon distance-relay windows: the
// parameter group of a relay a window shows. The distance windows' models implement it;
// the composition hands it to the copy-group window.
class DistanceWindows {
 public:
  virtual ~DistanceWindows() = default;

  // The window showing `relay` writes its grid into the relay and into the group it shows;
  // that group's index. None when no window shows the relay.
  virtual std::optional<int> StoreShownGroup(TComp& relay) = 0;
  // The window showing `relay` fills its grid again from the group it shows and writes it
  // into the relay; nothing when no window shows it.
  virtual void ReloadShownGroup(TComp& relay) = 0;
};

}  // namespace netprot
