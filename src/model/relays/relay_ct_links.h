#pragma once

#include "model/relays/group_mark.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;

// Where a relay hangs on its current transformer: the transformer's pin 3 lies 16 pixels
// below the relay's snap point.
Point RelayHookPoint(const TComp& relay);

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
