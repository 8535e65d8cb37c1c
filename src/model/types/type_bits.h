#pragma once

namespace netprot {

// The type bits of a palette entry (its integer tag), copied unchanged into the type.
enum class TypeBit : int {
  StretchVertical = 0x1,    // created with a height; pins with y > 0 measured from the bottom
  StretchHorizontal = 0x2,  // the same with width and x
  NoLabel = 0x4,
  NotInEditPanel = 0x10,   // parameters are not edited in the in-place edit panel
  SymbolMenu = 0x20,       // the popup menu offers symbol variants
  FindShowsSymbol = 0x40,  // with SymbolMenu: the find window shows the symbol in locate mode
  ExtraNode = 0x80,        // one node slot more than pins
  ParameterTable = 0x100,  // listed in the parameter-table window
  Recolourable = 0x200,    // recoloured by replacing picture colours (no colour variant images)
  InUseMenu = 0x400,       // the popup menu offers "in use/not in use"
};

inline constexpr TypeBit kAllTypeBits[] = {
    TypeBit::StretchVertical, TypeBit::StretchHorizontal, TypeBit::NoLabel,   TypeBit::NotInEditPanel,
    TypeBit::SymbolMenu,      TypeBit::FindShowsSymbol,   TypeBit::ExtraNode, TypeBit::ParameterTable,
    TypeBit::Recolourable,    TypeBit::InUseMenu,
};

constexpr bool TypeBitsAreDistinctSingleBits() {
  int seen = 0;
  for (TypeBit bit : kAllTypeBits) {
    const int v = static_cast<int>(bit);
    if (v <= 0 || (v & (v - 1)) != 0 || (seen & v) != 0) return false;
    seen |= v;
  }
  return true;
}
static_assert(TypeBitsAreDistinctSingleBits(), "every type bit is one distinct bit");

constexpr bool HasTypeBit(int tag, TypeBit bit) { return (tag & static_cast<int>(bit)) != 0; }

}  // namespace netprot
