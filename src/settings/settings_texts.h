#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_layout.h"

namespace netprot {

class TComp;

// The texts grid and the notes of a settings window. The texts grid holds three
// description texts per element: the PGQ window P1-P3, G1-G3, Q1-Q3 in rows 0..8; the
// recloser window P1-P3, G1-G3, Q1-Q3 in rows 0-2, 4-6, 8-10 with the fourth set's three
// texts in rows 3, 7 and 11. Set 0 of a relay's descriptions is the set in use, sets 1..6
// those of the parameter groups. The notes are the relay's description lines, one a line.
class SettingsTexts {
 public:
  explicit SettingsTexts(SettingsWindowKind kind) : kind_(kind), texts_(static_cast<std::size_t>(RowCount())) {}

  int RowCount() const { return kind_ == SettingsWindowKind::Pgq ? 9 : 12; }
  // Row r's text; "" outside.
  const std::string& Text(int row) const;
  // The text without ';', 0xA3 and 0xA4, which separate the fields of the stored lines.
  void SetText(int row, std::string_view text);

  // The texts grid from / into description set `set` (0..6) of the relay.
  void FromSet(const TComp& relay, int set);
  void ToSet(TComp& relay, int set) const;

  const std::vector<std::string>& Notes() const { return notes_; }
  void SetNotes(std::vector<std::string> lines) { notes_ = std::move(lines); }
  void NotesFromRelay(const TComp& relay);
  // The relay's description lines become the notes, one per line.
  void NotesToRelay(TComp& relay) const;

 private:
  SettingsWindowKind kind_;
  std::vector<std::string> texts_;
  std::vector<std::string> notes_;
};

}  // namespace netprot
