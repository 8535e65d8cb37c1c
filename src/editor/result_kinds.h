#pragma once

#include <string>
#include <string_view>

namespace netprot {

class TComp;

// The component kinds the result displays tell apart, by type name.

// "Current Transformer", "Summing Current Transformer" and "Sum Current Transformer".
bool IsAnyCurrentTransformer(const TComp& c);
// The plain and inverse-time relays and the four relays with parameter groups (PGQ,
// electromechanical, recloser, user-defined).
bool IsAnyOvercurrentRelay(const TComp& c);
// A "Sum Current Transformer", or an overcurrent relay fed by one: its results are sums.
bool ShowsSum(const TComp& c);
// The setting mode of the current transformer feeding an overcurrent relay: 0 primary
// amperes, 1 secondary amperes, 2 multiples of the rated secondary current; 0 without one.
int FeedingCTSettingMode(const TComp& relay);

// The label without its trailing filter mark.
std::string StripMarker(std::string_view label);
// "(X|xx) " and the component's label: the first line of every result text box.
std::string ResultTitle(const TComp& c);

}  // namespace netprot
