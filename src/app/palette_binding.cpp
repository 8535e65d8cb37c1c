/*
 * Passes on the procedure table's click handler and builds the colour variants' image names from
 * the stems and kColourSuffixes.
 */
#include "app/palette_binding.h"

#include "model/types/type_catalogue.h"

namespace netprot {

namespace {

constexpr std::string_view kColourVariantStems[] = {
    "wirev_a",  "wireh_a",  "busv_a",   "bush_a",   "wirevb_a",    "wireb_a",
    "feeder_d", "feeder_r", "feeder_u", "feeder_l", "VoltMeter_a",
};

}  // namespace

PaletteClickHandler PaletteBindingHandler(const ProcedureTable& table) { return table.Handler(); }

std::span<const std::string_view> ColourVariantStems() { return kColourVariantStems; }

// Names are grouped by stem: every suffix of "wirev_a" comes first, then those of "wireh_a".
std::vector<std::string> ColourVariantImageNames() {
  std::vector<std::string> names;
  for (std::string_view stem : kColourVariantStems)
    for (std::string_view suffix : kColourSuffixes) names.push_back(std::string(stem) + std::string(suffix));
  return names;
}

}  // namespace netprot
