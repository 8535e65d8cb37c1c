#pragma once

namespace netprot {

// Said by every calculation that starts from the stored operating point when none is kept.
inline constexpr char kNoStoredInitialState[] =
    "no stored initial state: calculate the load flow (LF or U=) first, or release the initial-state button";

}  // namespace netprot
