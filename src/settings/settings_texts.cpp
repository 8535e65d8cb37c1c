/*
 * Moves a settings window's description texts and notes between its own copies and the relay.
 * FromSet and ToSet walk the same rows through SlotOfRow, so a text returns to the slot it came
 * from. Nothing reaches the relay before ToSet or NotesToRelay is called.
 */
#include "settings/settings_texts.h"

#include "model/component/component.h"
#include "settings/settings_checks.h"

namespace netprot {

namespace {

// The description slot of a texts-grid row.
DescrSlot SlotOfRow(SettingsWindowKind kind, int row) {
  // PGQ rows equal their slots. In the recloser grid row 5 is element 1, position 1, so slot 4,
  // while row 7 has position 3 and takes the slot one after D4_1.
  if (kind == SettingsWindowKind::Pgq) return static_cast<DescrSlot>(row);
  const int element = row / 4;
  const int within = row % 4;
  if (within == 3) return static_cast<DescrSlot>(static_cast<int>(DescrSlot::D4_1) + element);
  return static_cast<DescrSlot>(3 * element + within);
}

}  // namespace

const std::string& SettingsTexts::Text(int row) const {
  static const std::string kNone;
  if (row < 0 || row >= RowCount()) return kNone;
  return texts_[static_cast<std::size_t>(row)];
}

void SettingsTexts::SetText(int row, std::string_view text) {
  if (row < 0 || row >= RowCount()) return;
  texts_[static_cast<std::size_t>(row)] = WithoutRefusedCharacters(text);
}

void SettingsTexts::FromSet(const TComp& relay, int set) {
  for (int row = 0; row < RowCount(); ++row)
    texts_[static_cast<std::size_t>(row)] = relay.GetDescr(set, SlotOfRow(kind_, row));
}

void SettingsTexts::ToSet(TComp& relay, int set) const {
  for (int row = 0; row < RowCount(); ++row)
    relay.PutDescr(set, SlotOfRow(kind_, row), texts_[static_cast<std::size_t>(row)]);
}

void SettingsTexts::NotesFromRelay(const TComp& relay) {
  notes_.clear();
  for (int i = 0; i < relay.DescrCount(); ++i) notes_.push_back(relay.GetDescrLine(i));
}

void SettingsTexts::NotesToRelay(TComp& relay) const {
  relay.CreateDescr();
  // The old lines are cleared first, so that storing the notes twice does not double them.
  relay.ClearDescr();
  for (const std::string& line : notes_) relay.AddDescrLine(line);
}

}  // namespace netprot
