#pragma once

#include <string>
#include <vector>

#include "../calc/fault_network_fixture.h"
#include "app/program_procedures.h"
#include "model/diagram/diagram.h"
#include "model/text/deck_number_text.h"
#include "reports/deck_files.h"

namespace netprot::testing {

inline void InstallProgramProcedures(const PaletteImage& image, TypeProcedureTable& slots) {
  static const ProcedureTable table = ProgramProcedureTable();
  table.Fill(image.name, slots);
}

// A drawn network whose components carry the program's network and deck procedures.
class DeckNetwork : public FaultNetwork {
 public:
  DeckNetwork() : FaultNetwork(InstallProgramProcedures) { diagram.FileLists().title = "Deck test"; }
};

// The lines from the first that starts with `first`, `count` of them (fewer at the end).
inline std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& first,
                                          std::size_t count) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with(first))
      return {lines.begin() + static_cast<std::ptrdiff_t>(i),
              lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + count))};
  return {};
}

}  // namespace netprot::testing
