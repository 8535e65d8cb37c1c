#pragma once

#include <span>

#include "model/component/comp_handle.h"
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

// How a relay's current lead meets a transformer's secondary lead. `Drawn`: the relay's hook
// is on the secondary pin. `Crosswise`: a relay and a transformer of different orientations
// meet as stored diagrams hang them: an upright relay below a sideways transformer with the
// lead's end on its top (`RelayTopLead`), a lying relay beside an upright transformer with
// the lead's end at the middle of its left side. A relay touching two transformers hangs on
// the one its hook is on.
enum class HookFit { None, Crosswise, Drawn };
HookFit HowRelayHangs(const TComp& relay, const TComp& currentTransformer);

// Of the current transformers listed (in the order given, or from the last), the one the
// relay hangs on: the first its hook is on, else the first it meets crosswise; none without.
enum class ScanOrder { FirstToLast, LastToFirst };
CompHandle HookedTransformer(const TComp& relay, std::span<const CompHandle> list, ScanOrder order);

// A relay hung on another relay's right pin (`end`): its hook there, or the middle of its
// left side.
bool RelayHangsAt(const TComp& relay, Point end);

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
