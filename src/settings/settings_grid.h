#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/settings_layout.h"

namespace netprot {

class TComp;

// The cell texts of one relay settings grid and their exchange with the shown relay: the
// relay's parameters hold its active group, group g's array what was last stored for
// group g. One grid per window kind: a PGQ grid binds only PGQ and electromechanical
// relays, a recloser grid only recloser and user-defined relays.
//
//   SettingsGrid grid(PgqSettingsLayout());
//   grid.Show(relay);                   // cells from the parameters
//   grid.SetCell(2, 3, "12.5");         // the user edits
//   grid.WriteBack(WriteBackButton::Ok);
class SettingsGrid {
 public:
  using Cell = std::pair<int, int>;  // column, row

  explicit SettingsGrid(const SettingsLayout& layout);

  const SettingsLayout& Layout() const { return layout_; }
  int ColumnCount() const { return layout_.valueColumns + 1; }
  int RowCount() const { return kSettingsGridRows; }

  // Whether this grid's window sets relays of the type.
  bool Accepts(const TComp& relay) const;
  TComp* Relay() const { return relay_; }
  // Binds the grid to a relay of its kind and fills it from the relay's parameters; a relay
  // of another kind leaves the grid unbound (false).
  bool Show(TComp& relay);
  void Unbind() { relay_ = nullptr; }

  // A cell's text; "" outside the grid.
  const std::string& Text(int column, int row) const;
  void SetCell(int column, int row, std::string text);

  // The group the grid holds (1..6).
  int ShownGroup() const { return shownGroup_; }
  // The active group the window was shown with.
  int GroupWhenShown() const { return groupWhenShown_; }

  // Fills the stored cells from group g (1..6, which is also written into the parameters)
  // or, for any other g, from the parameters. A curve-group, curve or colour value of 0 is
  // shown as 1 (a relay just placed has all parameters 0). The texts are kept for Cancel.
  void FillFromGroupOrParams(int g);

  enum class WriteBackButton { Ok, Cancel, Apply, None };
  // Stores every stored cell into its parameter and into the shown group's array; Cancel
  // first resets each cell to the text it was filled with. A text that is no number keeps
  // the old value and marks the cell. True when a parameter changed.
  bool WriteBack(WriteBackButton button);

  // Stores the cells into group g's array (1..6) by the write-back's rule for bad texts.
  void StoreToGroup(int g);
  // Shows group `next` (1..6; anything else changes nothing): the cells go into the group
  // being left, the relay's active group becomes `next`, and the grid shows its values.
  void DisplayGroup(int next);
  // "Inc"/"inc" the next group (after 6 comes 1), "Dec"/"dec" the one before, or a group
  // number; any other text changes nothing.
  void ChangeGroup(std::string_view text);

  // The cells whose text could not be stored, since they were last edited.
  const std::set<Cell>& MarkedCells() const { return marked_; }

 private:
  // Reads a stored cell; false when its text is no number.
  bool ReadCell(int column, int row, float& value) const;
  template <typename Store>
  void ForEachStoredCell(Store store) const;

  const SettingsLayout& layout_;
  std::vector<std::vector<std::string>> cells_;  // [column][row]
  std::map<int, std::string> savedTexts_;        // by parameter number, for Cancel
  std::set<Cell> marked_;
  TComp* relay_ = nullptr;
  int shownGroup_ = 1;
  int groupWhenShown_ = 1;
};

// The relay's active group as the grid reads it: 1 outside 1..6.
int ActiveGroupOf(const TComp& relay, const SettingsLayout& layout);

}  // namespace netprot
