#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/window_places.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;
class TCompSet;

// A component the user is asked to click: its box and its label.
struct ClickTarget {
  Rect box;
  std::string label;
  friend bool operator==(const ClickTarget&, const ClickTarget&) = default;
};

// The components of those kinds which a window asks the user to click, with their boxes in
// the diagram's coordinates: those in use and shown that reach into `view` (the part of the
// diagram on the screen). `collected`: what the windows asking for their collected
// components hold.
std::vector<ClickTarget> ClickTargetBoxes(const TCompSet& diagram, ClickTargets kinds, const Rect& view,
                                          std::span<TComp* const> collected = {});

}  // namespace netprot
