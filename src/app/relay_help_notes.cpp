/*
 * Builds the help text shown for a relay of the palette. RelayHelpNote starts from the note of
 * named parameters, adds numbered parameter lines chosen by the relay's type name, then a blank
 * line and the advice on where its pins go. The numbers come from the slot tables of the distance
 * relays and the grid layouts of the settings windows, so most lines follow those tables when they
 * change. The helpers append to the one note passed by reference, so the order of the calls is the
 * order of the text.
 */
#include "app/relay_help_notes.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/type_help_notes.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_names.h"
#include "protection/distance/distance_rows.h"
#include "settings/settings_display.h"
#include "settings/settings_layout.h"

namespace netprot {

namespace {

// Strips spaces only, not tabs. Text that is empty or all spaces returns early, since substr would
// throw on a start of npos. For "  Zone 1 " the first kept index is 2 and the last 7, giving 6
// characters.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void AddLines(HelpNote& note, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) note.lines.emplace_back(line);
}

// --- the distance relays: the rows of their windows ---------------------------------------

void DistanceParameters(HelpNote& note, DistanceKind kind) {
  const DistanceSlots& s = SlotsOf(kind);
  const std::vector<std::string> titles = DistanceRowTitles(kind);
  // Titles are stored by window row, not by slot, so the slot is mapped first. The index is
  // unchecked: pass only slots that have a row.
  const auto title = [&titles](int slot) { return Trimmed(titles[static_cast<std::size_t>(RowOfSlot(slot))]); };
  // The count includes the first slot, hence the minus one: first 10 and count 4 give parameters
  // 10 to 13, titled by the two end rows.
  const auto range = [&](int first, int count) {
    AddParameterLine(note, first, first + count - 1, title(first) + " .. " + title(first + count - 1));
  };
  for (int slot = 1; slot < s.phaseZone1; ++slot) AddParameterLine(note, slot, slot, title(slot));
  // Holds only while the phase times start right after the last phase zone slot. The ground zones
  // reuse this count, so both blocks must have the same size.
  const int zoneSlots = s.phaseTime1 - s.phaseZone1;  // a reach (mho) or an R and an X (polygon) per zone
  range(s.phaseZone1, zoneSlots);
  range(s.phaseTime1, kDistanceZones);
  range(s.groundZone1, zoneSlots);
  range(s.groundTime1, kDistanceZones);
  AddParameterLine(note, s.lineImpedance, s.lineImpedance, title(s.lineImpedance));
  AddParameterLine(note, s.lineAngle, s.lineAngle, title(s.lineAngle));
  AddParameterLine(note, s.phaseThickness, s.phaseThickness, "thickness (21), 0..4");
  // The range runs from the zone's label R to its thickness. The second line is plain text that
  // continues the first, so it carries no number.
  const auto loadZone = [&](const LoadZoneSlots& zone, std::string_view which) {
    AddParameterLine(note, zone.labelR, zone.width, std::string(which) + " load zone: label R, name, MVA,");
    note.lines.emplace_back("      + and - load angle, colour, thickness");
  };
  loadZone(s.forward, "forward");
  loadZone(s.reverse, "reverse");
  const auto outOfStep = [&](const OutOfStepSlots& zone, std::string_view which) {
    AddParameterLine(note, zone.labelR, zone.width, "out of step " + std::string(which) + ": label R, name, top,");
    note.lines.emplace_back("      bottom, right, left, colour, thickness");
  };
  outOfStep(s.zone6, "zone 6");
  outOfStep(s.zone7, "zone 7");
  AddParameterLine(note, s.options, s.options, "options (the window's buttons)");
  AddParameterLine(note, s.groupIndex, s.groupIndex, "active parameter group 1..6");
  // The label X slots lie outside the zone ranges above. One range covers them, which needs the
  // four to be consecutive, from the forward load zone to zone 7.
  AddParameterLine(note, s.forward.labelX, s.zone7.labelX, "label X of the four zones above");
  AddParameterLine(note, s.groundThickness, s.groundThickness, "thickness (21N), 0..4");
}

// --- the relays set in settings windows: the rows of their grids --------------------------

bool IsValueRow(const SettingsLayout& layout, int row) {
  // The two test rows count as value rows without being looked up in the number lists.
  if (row == kTestCurrentRow || row == kTestTimeRow) return true;
  const int first = CellParameterNumber(layout, 1, row);
  const std::span<const int> values = layout.kind == SettingsWindowKind::Pgq ? PQParamNumbers() : RCParamNumbers();
  // Column 1 decides for the whole row; a number of zero or less means no parameter to list.
  return first > 0 && std::find(values.begin(), values.end(), first) != values.end();
}

void SettingsParameters(HelpNote& note, const SettingsLayout& layout) {
  if (layout.kind == SettingsWindowKind::Pgq)
    note.lines.emplace_back("Values of the active group, one per element P, G, Q:");
  else
    note.lines.emplace_back("Values of the active group, two per element P, G, Q:");
  for (int row = layout.fixedRows; row <= kLastStoredRow; ++row) {
    const RowCaption caption = RowCaptionOf(layout.kind, row);
    // Section titles, rows without a caption and rows holding no relay value get no line.
    if (caption.title || caption.text.empty() || !IsValueRow(layout, row)) continue;
    // One line spans the row from its first to its last value column, so P, G and Q share it.
    AddParameterLine(note, CellParameterNumber(layout, 1, row), CellParameterNumber(layout, layout.valueColumns, row),
                     Trimmed(caption.text));
  }
  AddParameterLine(note, layout.activeGroupParam, layout.activeGroupParam, "active parameter group 1..6");
  AddParameterLine(note, layout.automaticParam, layout.automaticParam, "automatic group change (0 = manual)");
}

void UserTableParameters(HelpNote& note) {
  // The end is the last table's first slot plus its length less one. The "1..6" is fixed text,
  // while the range follows kUserCurveTables: change them together.
  AddParameterLine(note, UserCurveTableSlot(1), UserCurveTableSlot(kUserCurveTables) + kUserCurveSlots - 1,
                   "user tables 1..6, " + std::to_string(kUserCurveSlots) + " values each:");
  note.lines.emplace_back("      current multiple and time of each point");
  AddParameterLine(note, UserCurveMarkedPointSlot(1), UserCurveMarkedPointSlot(kUserCurveTables),
                   "the marked point of each table");
}

// --- where the pins go ----------------------------------------------------------------------

void PlainRelayPins(HelpNote& note) {
  AddLines(note,
           {"Pins: the relay's left pin goes on the secondary pin",
            "(pin 3) of its current transformer, or on the right", "pin of a relay hanging there; a wire between them",
            "does not link them. Below a sideways transformer the", "tick on the relay's top goes on the end of the",
            "transformer's secondary lead. It measures that", "transformer's current and has no voltage pin."});
}

// Shared by the settings and distance relays. The text opens with "Its", so it must follow the
// lines about the relay's own pin.
void CurrentByPosition(HelpNote& note) {
  AddLines(note,
           {"Its current lead (the middle of its left side when", "upright, the lead on its top when on its side) goes",
            "on the secondary pin (pin 3) of its current", "transformer, beside an upright one, below a sideways",
            "one, or on the right pin of a relay hanging there: it", "takes that transformer's current."});
}

void SettingRelayPins(HelpNote& note) {
  AddLines(note, {"Pins: its own pin (at its red flag) measures the",
                  "voltage of the bus it is on, for the directional", "elements: put it on that bus."});
  CurrentByPosition(note);
}

void DistanceRelayPins(HelpNote& note) {
  AddLines(note, {"Pins: its own pin (at its red flag) measures the",
                  "voltage of the bus it is on: put it on the bus, or", "on a wire to it."});
  CurrentByPosition(note);
  AddLines(note, {"With its pin on no bus it measures nothing: its box", "shows \"??\" and \"no bus\"."});
}

}  // namespace

HelpNote RelayHelpNote(const PaletteEntry& entry) {
  HelpNote note = NamedParameterNote(entry);
  const std::string_view name = entry.typeName;
  // A relay matching none of these branches keeps just its named parameters and the pin advice.
  if (const std::optional<DistanceKind> kind = DistanceKindOf(name)) {
    DistanceParameters(note, *kind);
  } else if (name == kPgqOvercurrentRelay || name == kElectromechanicalRelay) {
    SettingsParameters(note, PgqSettingsLayout());
  } else if (name == kRecloserRelay || name == kUserDefinedRelay) {
    SettingsParameters(note, RecloserSettingsLayout());
    // The user-defined relay shares the recloser's grid and adds its curve tables after it.
    if (name == kUserDefinedRelay) UserTableParameters(note);
  }
  note.lines.emplace_back("");
  // The distance test comes first, so a distance relay gets its own advice whatever the settings
  // test would answer.
  if (IsDistanceRelay(name))
    DistanceRelayPins(note);
  else if (IsSettingRelayName(name))
    SettingRelayPins(note);
  else
    PlainRelayPins(note);
  return note;
}

}  // namespace netprot
