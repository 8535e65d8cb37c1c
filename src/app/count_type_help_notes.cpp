/*
 * Builds the parameter help of five component types as lines of text. CountTypeHelpNote picks the
 * builder by type name; a builder starts a titled note, fills NoteRow tables and lets AddRows turn
 * them into lines. Many names and default values are read from the parameter windows' own tables,
 * so a change there shows up here, while the meanings are written out in this code. The two notes
 * for current transformers share AddNameplate, which moves the parameter numbers by a shift. No
 * state is kept, so each call builds its note anew.
 */
#include "app/count_type_help_notes.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/type_help_notes.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "params/line_curve_page.h"
#include "params/line_window.h"
#include "params/trafo3w_tables.h"
#include "settings/ct_window.h"
#include "settings/summing_ct_window.h"

namespace netprot {

namespace {

// What a line of a note says of parameter `first` (through `last` for a range of alike
// ones): its name in the window, the value a new component gets and, where the window's
// words leave it open, what it means (a '\n' goes on an indented line below).
struct NoteRow {
  // Parameter number as Slot gives it, not the row's position in the table.
  int first;
  std::string name;
  std::string value;
  std::string meaning;
  int last = 0;  // 0: the first alone
};

constexpr std::string_view kGoesOn = "      ";

// Makes one or two lines of each row. A row with value "1" and meaning "series resistance,
// ohm/km\n(positive and negative sequence)" gives its name, " = 1", three blanks and the first
// part, then an indented line with the part in brackets.
void AddRows(HelpNote& note, const std::vector<NoteRow>& rows) {
  for (const NoteRow& row : rows) {
    std::string text = row.name + " = " + row.value;
    const std::string_view meaning = row.meaning;
    // Only the first '\n' splits the meaning; a second one would end up inside the indented line.
    // Without any, cut is npos and the substr below takes the whole meaning.
    const std::size_t cut = meaning.find('\n');
    // The check keeps a row without a meaning, such as the damage curve's name, from ending in
    // blanks.
    if (!meaning.empty()) text += "   " + std::string(meaning.substr(0, cut));
    // A last of 0 becomes the first parameter, so a single parameter is passed on as a range of
    // one.
    AddParameterLine(note, row.first, row.last > 0 ? row.last : row.first, text);
    if (cut != std::string_view::npos)
      note.lines.push_back(std::string(kGoesOn) + std::string(meaning.substr(cut + 1)));
  }
}

// --- the transmission line ------------------------------------------------------------------

HelpNote LineNote() {
  using P = LinePar;
  namespace lc = line_curve_row;
  // The labels are those of the per-kilometre form, which the units in the meanings below (ohm/km,
  // S/km) have to match.
  const auto rect = [](int row) { return std::string(LineWindow::RectLabel(LineForm::PerKm, row)); };
  const auto curve = [](int row) { return std::string(LineCurvePage::Label(row)); };
  // Damage curve defaults come from the page's own table; those of the main rows are literals
  // below and have to be kept in step by hand.
  const auto preset = [](int row) { return std::string(LineCurvePage::Default(row)); };
  HelpNote note = TitledNote(kTransmissionLine);
  // Lines appear in the order of this table, whatever the parameter numbers are.
  AddRows(note,
          {
              {Slot(P::R1), rect(line_rect::R1), "1", "series resistance, ohm/km\n(positive and negative sequence)"},
              {Slot(P::B), rect(line_rect::B), "1E-6", "total shunt susceptance, S/km"},
              {Slot(P::X1), rect(line_rect::X1), "1", "series reactance, ohm/km"},
              {Slot(P::Length), "Length", "1", "length, km"},
              {Slot(P::R0), rect(line_rect::R0), "1", "zero-sequence resistance, ohm/km"},
              {Slot(P::X0), rect(line_rect::X0), "1", "zero-sequence reactance, ohm/km"},
              {Slot(P::S1), "s1", "0.5", "relative length of the first (upstream)\nsection, 0 to 1"},
              {Slot(P::A1), "A1 .. A4", "0", "ampacity limits, A", Slot(P::A4)},
              {Slot(P::Parall), "parall", "1", "number of parallel identical lines"},
          });
  // The heading has to be added between the two AddRows calls, because each call appends at the
  // end of the note.
  note.lines.emplace_back("Page \"Damage curve\":");
  AddRows(
      note,
      {
          {Slot(P::DamageCurrent), curve(lc::Current), preset(lc::Current), "damage current"},
          {Slot(P::DamageTime), curve(lc::Time), preset(lc::Time), "damage time"},
          {Slot(P::DamageMinTime), curve(lc::MinTime), preset(lc::MinTime), "first time of the drawn curve"},
          {Slot(P::DamageMaxTime), curve(lc::MaxTime), preset(lc::MaxTime), "last time of the drawn curve"},
          {Slot(P::DamageName), curve(lc::Name), "the line's label", ""},
          {Slot(P::DamageColor), curve(lc::Color), preset(lc::Color), "colour number 1 to 16"},
          {Slot(P::DamageThickness), curve(lc::Thickness), preset(lc::Thickness), "pen width"},
          {Slot(P::DamageVoltage), curve(lc::Voltage), preset(lc::Voltage), "nominal voltage of the line (read only)"},
          {Slot(P::DamageInUse), curve(lc::InUse), preset(lc::InUse), "1 while the chart draws this line's curve"},
      });
  return note;
}

// --- the current transformers ---------------------------------------------------------------

// The rows of the current-transformer window's nameplate, its parameters shifted by `shift`.
void AddNameplate(HelpNote& note, std::string_view typeName, int shift) {
  using P = CurrentTransformerPar;
  // Parameter number in the component, moved by the shift: 0 for the plain types,
  // kSummingNameplateShift for the summing one.
  const auto at = [shift](P slot) { return NameplateSlot(slot, shift); };
  // The window counts its rows from the primary current, so the label index is the distance
  // between the unshifted slots. Using the shifted number here would pick a wrong row.
  const auto name = [](P slot) { return std::string(CTWindow::RowLabel(Slot(slot) - Slot(P::PrimaryCurrent))); };
  std::string modes;
  const std::span<const std::string_view> modeNames = CTWindow::ModeNames();
  // Joins the modes as number and name with commas between, in the pattern "0 first, 1 second".
  // The number is the index in the window's list, so reordering that list changes the note.
  for (std::size_t k = 0; k < modeNames.size(); ++k)
    modes += (k > 0 ? ", " : "") + std::to_string(k) + " " + std::string(modeNames[k]);
  // The codes hold for the plain type; the two tests below replace the text for types where the
  // connection is not a choice.
  std::string connection = "0 wye, 1 delta a-b, 2 delta a-c";
  if (typeName == kSummingCurrentTransformer) connection = "wye only";
  if (typeName == kSumCurrentTransformer) connection = "not applicable";
  // The nameplate takes kParameters consecutive slots from the primary current on. The spare row
  // runs from the slot after the multiplier to this last one.
  const int lastSpare = at(P::PrimaryCurrent) + CTWindow::kParameters - 1;
  AddRows(note, {
                    {at(P::PrimaryCurrent), name(P::PrimaryCurrent), "1", "rated primary current, A"},
                    {at(P::SecondaryCurrent), name(P::SecondaryCurrent), "1", "rated secondary current, A"},
                    {at(P::Connection), name(P::Connection), "0", connection},
                    {at(P::Ratio), name(P::Ratio), "1",
                     "primary / secondary (secondary x sqrt(3)\nfor a delta), not typed in"},
                    {at(P::RelaySettingMode), name(P::RelaySettingMode), "0",
                     "the unit of the settings of the relays\nit feeds: " + modes},
                    {at(P::Multiplier), name(P::Multiplier), "0",
                     "factor on its current series in the relay\nchart; 0 or less counts as 1"},
                    {at(P::Multiplier) + 1, "spare", "0", "stored and shown, not used", lastSpare},
                });
}

// Serves two types with unshifted nameplates; the type name decides the title, the connection text
// and the closing line about the summed currents.
HelpNote CurrentTransformerNote(std::string_view typeName) {
  HelpNote note = TitledNote(typeName);
  AddNameplate(note, typeName, 0);
  if (typeName == kSumCurrentTransformer)
    note.lines.emplace_back("The relays on it measure the sum of its three phase currents.");
  return note;
}

// Two windows set this type, so the note has two headed parts: first the weights and the summing
// mode, then the shared nameplate at its shifted numbers.
HelpNote SummingTransformerNote() {
  using P = SummingCTPar;
  const std::span<const std::string_view> modeNames = SummingCTWindow::kModeNames;
  HelpNote note = TitledNote(kSummingCurrentTransformer);
  note.lines.emplace_back("Window \"" + std::string(SummingCTWindow::kCaption) + "\":");
  // Slot of the last member's magnitude. Its angle is in the next slot, so the range below ends at
  // lastMember + 1.
  const int lastMember = SummingMemberWeightSlot(SummingCTGrid::kRows - 1);
  AddRows(note, {
                    {Slot(P::OwnWeight), "magnitude, angle", "1, 0",
                     "weight of its own current (row 1),\nthe angle in degrees", Slot(P::OwnAngle)},
                    {SummingMemberWeightSlot(1), "magnitude, angle", "1, 0",
                     "weights of the members 1 to 10 (rows 2 to 11),\na pair each", lastMember + 1},
                    {Slot(P::Mode), "Summing mode", "0",
                     "0 " + std::string(modeNames[0]) + " (the members' primary currents),\n1 " +
                         std::string(modeNames[1]) + " (their relay-side currents) are summed"},
                });
  note.lines.emplace_back("Window \"Current Transformer\", the nameplate:");
  AddNameplate(note, kSummingCurrentTransformer, kSummingNameplateShift);
  return note;
}

// --- the three-winding transformer ------------------------------------------------------------

// What the names of the grid's rows leave open.
struct Meaning {
  // Key of the search in ThreeWindingMeaning; a parameter should occur once, as the first match
  // wins.
  ThreeWindingPar parameter;
  std::string_view text;
};
// The order of these entries does not affect the note, which follows the grid's rows. A named row
// without an entry here still gets its line, only without a meaning.
constexpr Meaning kThreeWindingMeanings[] = {
    {ThreeWindingPar::Vp, "primary voltage, V"},
    {ThreeWindingPar::Vs, "secondary voltage, V"},
    {ThreeWindingPar::Vt, "tertiary voltage, V"},
    {ThreeWindingPar::X12, "reactance primary-secondary, ohm\n(seen from the primary)"},
    {ThreeWindingPar::X13, "reactance primary-tertiary, ohm\n(seen from the primary)"},
    {ThreeWindingPar::X23, "reactance secondary-tertiary, ohm\n(seen from the secondary)"},
    {ThreeWindingPar::R1, "primary winding resistance, ohm"},
    {ThreeWindingPar::R2, "secondary winding resistance, ohm"},
    {ThreeWindingPar::R3, "tertiary winding resistance, ohm"},
    {ThreeWindingPar::VAp, "primary rated power, VA"},
    {ThreeWindingPar::VAs, "secondary rated power, VA"},
    {ThreeWindingPar::VAt, "tertiary rated power, VA"},
    {ThreeWindingPar::Type, "winding connection: 1 YYY, 2 YYD"},
    {ThreeWindingPar::PhaseShift, "YYD only: 0 = -30 degrees, 1 = +30 degrees"},
    {ThreeWindingPar::Rg1, "earthing resistance of winding 1, ohm"},
    {ThreeWindingPar::Xg1, "earthing reactance of winding 1, ohm"},
    {ThreeWindingPar::Rg2, "earthing resistance of winding 2, ohm"},
    {ThreeWindingPar::Xg2, "earthing reactance of winding 2, ohm"},
    {ThreeWindingPar::Rg3, "earthing resistance of winding 3, ohm (YYY only)"},
    {ThreeWindingPar::Xg3, "earthing reactance of winding 3, ohm (YYY only)"},
    {ThreeWindingPar::Z0Z1_12, "zero- to positive-sequence ratio, pair 1-2"},
    {ThreeWindingPar::Z0Z1_13, "zero- to positive-sequence ratio, pair 1-3"},
    {ThreeWindingPar::Z0Z1_23, "zero- to positive-sequence ratio, pair 2-3"},
};

// Gives an empty text for a parameter without an entry, which AddRows takes as no meaning.
std::string ThreeWindingMeaning(int parameter) {
  for (const Meaning& m : kThreeWindingMeanings)
    if (Slot(m.parameter) == parameter) return std::string(m.text);
  return {};
}

// Searches all rows, also the nameless ones that the note's first loop leaves out, so the sheets'
// parameters can take their defaults from the same table. An unknown parameter gives an empty
// value.
std::string ThreeWindingDefault(ThreeWindingPar p) {
  for (const ThreeWindingRow& row : ThreeWindingRows())
    if (row.parameter == Slot(p)) return std::string(row.defaultValue);
  return {};
}

// The lines come from two sources: the grid's named rows with their own names and defaults, then
// four sheet rows named here. All are gathered first, so one AddRows call writes them in that
// order.
HelpNote ThreeWindingNote() {
  using P = ThreeWindingPar;
  HelpNote note = TitledNote(kThreeWindingTransformer);
  std::vector<NoteRow> rows;
  // The named rows of the grid, top to bottom.
  for (const ThreeWindingRow& row : ThreeWindingRows())
    if (!row.name.empty())
      rows.push_back(
          {row.parameter, std::string(row.name), std::string(row.defaultValue), ThreeWindingMeaning(row.parameter)});
  // The rows of the impedance and ampacity sheets.
  const auto sheet = [](P first, P last, std::string name, std::string meaning) {
    // The default of the first parameter stands for the whole range, so a range is right only
    // while its parameters share one default.
    return NoteRow{Slot(first), std::move(name), ThreeWindingDefault(first), std::move(meaning), Slot(last)};
  };
  rows.push_back(sheet(P::VAf1, P::VAf3, "VAf", "forced-cooled powers of the windings, VA"));
  // A single parameter is given as both ends of its range.
  rows.push_back(sheet(P::BaseMode, P::BaseMode, "base", "base-impedance mode 1 to 8 (radio buttons)"));
  rows.push_back(sheet(P::BaseVA1, P::BaseVA3, "VA user d.", "user-defined base powers"));
  rows.push_back(sheet(P::A1, P::A4, "A1 .. A4", "ampacity limits, A"));
  AddRows(note, rows);
  return note;
}

}  // namespace

// None tells the caller that this code has no note for the type. The sum and the summing current
// transformer are different types: the first shares the plain note, the second has its own.
std::optional<HelpNote> CountTypeHelpNote(std::string_view typeName) {
  if (typeName == kTransmissionLine) return LineNote();
  if (typeName == kCurrentTransformer || typeName == kSumCurrentTransformer) return CurrentTransformerNote(typeName);
  if (typeName == kSummingCurrentTransformer) return SummingTransformerNote();
  if (typeName == kThreeWindingTransformer) return ThreeWindingNote();
  return std::nullopt;
}

}  // namespace netprot
