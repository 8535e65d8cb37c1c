#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/palette/palette.h"
#include "model/types/procedure_table.h"

namespace netprot {

// The handler the palette scan runs for every palette entry just before it builds the
// entry's type: it fills the entry's slots from its own copy of the table.
PaletteClickHandler PaletteBindingHandler(const ProcedureTable& table);

// The colour variants: five images (blue, green, red, aqua, fuchsia) of each of these
// palette entries, named stem + "_" + colour + "_clr". The palette scan collects them by
// that name and gives each its entry's type.
std::span<const std::string_view> ColourVariantStems();
std::vector<std::string> ColourVariantImageNames();

}  // namespace netprot
