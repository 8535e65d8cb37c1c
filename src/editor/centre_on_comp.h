#pragma once

#include "platform/geometry.h"

namespace netprot {

class EditorPort;
class GroupMoves;
class TComp;

// The window the diagram is shown in, and the floating component menu over it.
struct CentreFrame {
  int width = 0;
  int height = 0;
  Rect menu;  // the floating component menu's bounds
};

// Brings the component into view: when it lies near an edge of the window or under the
// floating component menu, the whole diagram (graphical elements too) shifts by the
// snapped offset that brings it near the centre, as one "move all" undo step. The place of
// the component's marker: its top-left corner afterwards.
Point CentreOnComp(GroupMoves& moves, EditorPort& port, const CentreFrame& frame, const TComp& component);

}  // namespace netprot
