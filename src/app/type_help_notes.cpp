/*
 * Builds one help note per component type from the catalogue. `TypeHelpNotes` walks the entries
 * and `NoteOf` picks the kind of note, while the title and line helpers give the notes a common
 * layout.
 */
#include "app/type_help_notes.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/count_type_help_notes.h"
#include "app/relay_help_notes.h"
#include "model/kinds/annotations.h"
#include "model/relays/relay_names.h"

namespace netprot {

namespace {

constexpr std::string_view kNoParameters = "It has no parameters to set.";

// The order of the tests matters: a relay with named parameters must get the relay note, and a
// type with a bare count must be tried before the fallback below. No value means the type gets no
// note.
std::optional<HelpNote> NoteOf(const PaletteEntry& entry) {
  if (IsAnyRelayName(entry.typeName)) return RelayHelpNote(entry);
  if (!entry.params.empty()) return NamedParameterNote(entry);
  if (std::optional<HelpNote> note = CountTypeHelpNote(entry.typeName)) return note;
  // Its panel still offers "Hint".
  if (entry.ParameterCount() == 0 && entry.typeName != kText && entry.typeName != kDummy) {
    HelpNote note = TitledNote(entry.typeName);
    note.lines.emplace_back(kNoParameters);
    return note;
  }
  return std::nullopt;
}

}  // namespace

HelpNote TitledNote(std::string_view typeName) {
  HelpNote note;
  note.lines.push_back("(X) " + std::string(typeName));
  return note;
}

HelpNote NamedParameterNote(const PaletteEntry& entry) {
  HelpNote note = TitledNote(entry.typeName);
  int number = 0;
  // Numbering starts at 1, in the order of the entry's list.
  for (const NamedParameter& p : entry.params)
    note.lines.push_back(std::to_string(++number) + "  " + std::string(p.name) + " = " + std::string(p.value));
  return note;
}

void AddParameterLine(HelpNote& note, int first, int last, std::string_view text) {
  std::string numbers = std::to_string(first);
  // 3 and 5 give "3-5", while 4 and 4 give "4".
  if (last != first) numbers += "-" + std::to_string(last);
  note.lines.push_back(numbers + "  " + std::string(text));
}

std::vector<HelpNote> TypeHelpNotes(const std::vector<PaletteEntry>& catalogue) {
  std::vector<HelpNote> notes;
  std::set<std::string_view> done;
  for (const PaletteEntry& entry : catalogue) {
    if (done.contains(entry.typeName)) continue;
    if (std::optional<HelpNote> note = NoteOf(entry)) {
      // Marked after a note was made, so when one entry yields none, a later entry of the same
      // type can still supply it.
      done.insert(entry.typeName);
      notes.push_back(std::move(*note));
    }
  }
  return notes;
}

}  // namespace netprot
