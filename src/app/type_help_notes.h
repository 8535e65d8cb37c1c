#pragma once

#include <string_view>
#include <vector>

#include "model/palette/palette_image.h"
#include "model/types/type_catalogue.h"

namespace netprot {

// The help notes of the main window, one per component type whose window or in-place panel
// offers "Hint", in the catalogue's order: "(X) " + the type name, then what the user sets.
// Types whose parameters have names list them by number, name and default, in the order the
// values line of the edit panel holds them; the relays' notes are `RelayHelpNote`'s; types
// whose parameters are a bare count set in a window of their own have `CountTypeHelpNote`'s;
// types without parameters say so. "Text" (whose panel has only "OK") and the dummy have
// none.
std::vector<HelpNote> TypeHelpNotes(const std::vector<PaletteEntry>& catalogue);

// A note holding only its title: "(X) " + the type name.
HelpNote TitledNote(std::string_view typeName);

// The title and the named parameters of an entry.
HelpNote NamedParameterNote(const PaletteEntry& entry);

// Appends "first-last  text" (one number when they are equal) to the note.
void AddParameterLine(HelpNote& note, int first, int last, std::string_view text);

}  // namespace netprot
