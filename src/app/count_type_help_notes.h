#pragma once

#include <optional>
#include <string_view>

#include "model/palette/palette_image.h"

namespace netprot {

// The help note of a type whose palette entry gives its parameters as a bare count while a
// window of its own sets them: the transmission line, the three current transformers and
// the three-winding transformer. "(X) " + the type name, then a line per parameter the
// window sets (a range of alike ones shares a line): its number, its name in the window,
// " = " the value a new component gets, and what it means. None for any other type.
std::optional<HelpNote> CountTypeHelpNote(std::string_view typeName);

}  // namespace netprot
