#pragma once

#include <optional>

#include "platform/geometry.h"

namespace netprot {

// The gap between a window and the window it was opened from, beside it.
inline constexpr int kBesideOwnerGap = 8;

// A window opened beside another (its owner; both frames, in screen pixels) that the owner
// has grown over since: where it stands beside the owner again, right of it or else left of
// it at its own top, else below it at its own left, whichever first fits inside the room.
// None while the two do not overlap, or where no side has the room.
std::optional<Point> BesideGrownOwner(const Rect& window, const Rect& owner, const Rect& room,
                                      int gap = kBesideOwnerGap);

// Where a box a window opens about its own content (a question) stands by that window (its
// frame), with its top at `top` kept inside the room: right of it where the room has the
// space, else left of it, so that neither the window nor a window beside it is covered.
Point BesideWindow(const Rect& window, Size box, int top, const Rect& room, int gap = kBesideOwnerGap);

}  // namespace netprot
