#include "app/type_help_notes.h"

#include <set>
#include <string>
#include <string_view>

#include "app/relay_help_notes.h"
#include "model/relays/relay_names.h"

namespace netprot {

HelpNote NamedParameterNote(const PaletteEntry& entry) {
  HelpNote note;
  note.lines.push_back("(X) " + std::string(entry.typeName));
  int number = 0;
  for (const NamedParameter& p : entry.params)
    note.lines.push_back(std::to_string(++number) + "  " + std::string(p.name) + " = " + std::string(p.value));
  return note;
}

std::vector<HelpNote> TypeHelpNotes(const std::vector<PaletteEntry>& catalogue) {
  std::vector<HelpNote> notes;
  std::set<std::string_view> done;
  for (const PaletteEntry& entry : catalogue) {
    const bool relay = IsAnyRelayName(entry.typeName);
    if ((entry.params.empty() && !relay) || !done.insert(entry.typeName).second) continue;
    notes.push_back(relay ? RelayHelpNote(entry) : NamedParameterNote(entry));
  }
  return notes;
}

}  // namespace netprot
