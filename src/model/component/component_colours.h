#pragma once

#include <string_view>

#include "platform/color.h"

namespace netprot {

// The colours components are drawn in, by colour index 1 to 6 (index 0 unused).
inline constexpr Color ComponentColourTable[7] = {
    clBlack,         Color{0x000000},  // 1 black
    Color{0xFF0000},                   // 2 blue
    Color{0x008000},                   // 3 green
    Color{0x0000F7},                   // 4 red
    Color{0xFFFF00},                   // 5 aqua
    Color{0xF700F7},                   // 6 fuchsia
};
inline constexpr int kFirstColourIndex = 1;
inline constexpr int kLastColourIndex = 6;

constexpr bool IsColourIndex(int index) { return index >= kFirstColourIndex && index <= kLastColourIndex; }

// The hint of the wire images in the other colours.
inline constexpr std::string_view kColouredWireHint = "this is a colored wire";

}  // namespace netprot
