#pragma once

#include <string_view>

namespace netprot {

// Components that take no part in the network: the text on the diagram and the hidden
// placeholder every diagram holds.
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kDummy = "dummy";

}  // namespace netprot
