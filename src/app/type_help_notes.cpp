#include "app/type_help_notes.h"

#include <set>
#include <string>
#include <string_view>

namespace netprot {

std::vector<HelpNote> TypeHelpNotes(const std::vector<PaletteEntry>& catalogue) {
  std::vector<HelpNote> notes;
  std::set<std::string_view> done;
  for (const PaletteEntry& entry : catalogue) {
    if (entry.params.empty() || !done.insert(entry.typeName).second) continue;
    HelpNote note;
    note.lines.push_back("(X) " + std::string(entry.typeName));
    int number = 0;
    for (const NamedParameter& p : entry.params)
      note.lines.push_back(std::to_string(++number) + "  " + std::string(p.name) + " = " + std::string(p.value));
    notes.push_back(std::move(note));
  }
  return notes;
}

}  // namespace netprot
