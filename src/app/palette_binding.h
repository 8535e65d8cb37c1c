#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/procedure_directory.h"
#include "model/palette.h"

namespace netprot {

// The twelve procedure slots of a type, in slot order.
enum class ProcedureSlot {
  DrawC,
  RePro,
  StrtPro,
  MouseDw,
  DelPro,
  MatPro,
  ResPro,
  PhaPro,
  EMTPro,
  AtpPro,
  CrePro,
  ModPro,
};
inline constexpr int kProcedureSlotCount = 12;
std::string_view ProcedureSlotName(ProcedureSlot slot);

// What a palette image installs: the name of the procedure of every slot ("NoPro" for a
// slot the type does not use). The names are those of the program's procedures; the
// directory turns them into functions.
struct PaletteBinding {
  std::string_view image;
  std::array<std::string_view, kProcedureSlotCount> procedures;

  std::string_view Procedure(ProcedureSlot slot) const { return procedures[static_cast<std::size_t>(slot)]; }
};

// One row per palette image, in the main window's component order.
std::span<const PaletteBinding> PaletteBindings();
// The row of the image; none for an image that is not a palette entry.
const PaletteBinding* FindPaletteBinding(std::string_view imageName);

// The slots of the image with every named procedure the directory knows; a name it does
// not know (yet) leaves its slot NoPro. False when the image has no row.
bool BindPaletteImage(std::string_view imageName, const ProcedureDirectory& directory, TypeProcedureTable& slots);

// The handler the palette scan runs for every palette entry just before it builds the
// entry's type. It keeps its own copy of the directory.
PaletteClickHandler PaletteBindingHandler(ProcedureDirectory directory);

// The names of the bound procedures the directory does not know, once each, in table
// order: the procedures still to come from the subsystems that own them.
std::vector<std::string> UnresolvedProcedures(const ProcedureDirectory& directory);

// The colour variants: five images (blue, green, red, aqua, fuchsia) of each of these
// palette entries, named stem + "_" + colour + "_clr". The palette scan collects them by
// that name and gives each its entry's type.
std::span<const std::string_view> ColourVariantStems();
std::vector<std::string> ColourVariantImageNames();

}  // namespace netprot
