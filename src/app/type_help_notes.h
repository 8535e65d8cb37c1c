#pragma once

#include <vector>

#include "model/palette/palette_image.h"
#include "model/types/type_catalogue.h"

namespace netprot {

// The help notes of the main window, one per component type whose parameters have names
// and one per relay type, in the catalogue's order: "(X) " + the type name, then one line
// per parameter with its number, name and default, in the order the values line of the
// edit panel holds them (the relays' notes are `RelayHelpNote`'s). Other types whose
// parameters are a bare count have none.
std::vector<HelpNote> TypeHelpNotes(const std::vector<PaletteEntry>& catalogue);

// The title and the named parameters of an entry.
HelpNote NamedParameterNote(const PaletteEntry& entry);

}  // namespace netprot
