#pragma once

#include "model/relays/group_mark.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;

// Where a relay with settings windows hangs on its current transformer, whose secondary
// pin (pin 3) lies there: the end of the relay's current lead as drawn. Upright, the middle
// of its left side, 16 pixels below its snap point, beside an upright transformer; lying on
// its side, its top 8 pixels right of its snap point (`RelayTopLead`), below a sideways one.
Point RelayHookPoint(const TComp& relay);
Point RelayTopLead(const TComp& relay);

// A plain relay's chain starts on a transformer's secondary pin with the relay's left pin
// (beside an upright transformer) or with the tick on its top (below a sideways one).
bool StartsRelayChain(const TComp& relay, Point secondary);

// 'A' when the relay switches its parameter groups automatically, else 'M'.
char GetAutoManMode(const TComp& relay);

// The parameter that holds a relay's active group (0 for relays without groups) and its
// mode letter: 'A', or a blank for manual.
struct GroupIndexParam {
  int number = 0;
  char modeLetter = ' ';
  friend bool operator==(GroupIndexParam, GroupIndexParam) = default;
};
GroupIndexParam GetGroupIndexParam(const TComp& relay);

// What a current transformer's mark shows of it: its connection code (1 "s", 2 "x"), the
// second code that colours the connection, and whether it measures against its drawn
// direction.
// What a relay group mark shows of its current transformer: `connection` is the relay
// setting mode (1 secondary amperes, 2 multiples of the rated secondary current), `second`
// the winding connection, `direction` 1 when the multiplier is neither 0 nor 1.
struct CTMarkData {
  int connection = 0;
  int second = 0;
  int direction = 0;
  friend bool operator==(CTMarkData, CTMarkData) = default;
};
CTMarkData GetCTMarkData(const TComp& currentTransformer);

// The relay group mark of the current transformer for the relay (none: group 0): the group
// text and the mode letter placed on the 32-pixel symbol by the direction of its pins,
// and its colour swaps.
GroupMark MakeGroupMark(const TComp* relay, const TComp& currentTransformer, char modeLetter, int groupParam);

}  // namespace netprot
