#pragma once

#include "model/palette/palette_image.h"
#include "model/types/type_catalogue.h"

namespace netprot {

// The help note of a relay type: "(X) " + the type name; its parameters by number, as the
// values line holds them (named ones with their defaults; the relays set in windows by
// the rows of their windows, a range of numbers to a row); then where the relay's pins go
// and how it finds its current transformer, as the node numbering decides.
HelpNote RelayHelpNote(const PaletteEntry& entry);

}  // namespace netprot
