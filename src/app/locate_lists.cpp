/*
 * Holds the rows of the three grids and the flags that decide when a parameter copy is offered.
 * ShowListing writes a diagram listing into the grids as key and text, and RowComponent and
 * SaveLists turn the keys back into components through keys_. Choosing a row in both the locate
 * and the find grid enables the copy; a copy that succeeds enables the undo. Two diagram events
 * drop rows and keys together, so the grids and keys_ stay in step.
 */
#include "app/locate_lists.h"

#include <algorithm>

#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "platform/home_folder.h"
#include "platform/window_area.h"

namespace netprot {

namespace {

constexpr std::string_view kSecondListLine = "/components on the second list";

// A row the save writes: a text and a key that starts with a digit and is not 0.
bool SavedRow(const LocateGridRow& row) {
  // Keys count up from 1, so "0" and "000" are turned away while "10" passes; padding rows fail on
  // their empty text.
  return !row.text.empty() && !row.key.empty() && row.key.front() >= '0' && row.key.front() <= '9' &&
         row.key.find_first_not_of('0') != std::string::npos;
}

}  // namespace

// Both handlers capture this, so the object must stay at its address while they are subscribed.
LocateLists::LocateLists(TCompSet& diagram)
    : diagram_(diagram), keys_(diagram), copy_(diagram), saveFolder_(HomeFolder()) {
  for (LocateGrid& grid : grids_) grid.Clear(kInitialRows);
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) { DropRowsOf(c); });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] { DropAllRows(); });
}

TComp* LocateLists::RowComponent(LocateWindow window, int row) const {
  const LocateGrid& grid = grids_[Index(window)];
  if (row < 0 || row >= static_cast<int>(grid.rows.size())) return nullptr;
  return keys_.Find(grid.rows[static_cast<std::size_t>(row)].key);
}

// Without clearGrid the rows past the new ones keep their contents: 3 rows written into a grid of
// 20 leave rows 3 to 19 as they were. The grid grows here but does not shrink.
void LocateLists::Fill(LocateWindow window, const LocateWindowContent& content) {
  LocateGrid& grid = grids_[Index(window)];
  if (content.clearGrid) grid.Clear(kLocateGridGrowStep);
  if (content.rows.empty()) return;
  // The loop below indexes without a check and relies on this size covering content.rows.
  grid.rows.resize(std::max(grid.rows.size(), static_cast<std::size_t>(content.GridRowCount())));
  for (std::size_t i = 0; i < content.rows.size(); ++i)
    grid.rows[i] = {keys_.KeyOf(*content.rows[i].component), content.rows[i].label};
}

void LocateLists::ShowListing(const LocateListing& listing) {
  using Shorted = LocateListing::ShortedCheck;
  // Returns before any Fill, so the find and search grids keep their rows.
  if (listing.shortedCheck == Shorted::NothingFound) {
    WithdrawShorted();
    return;
  }
  // Any other listing that writes the locate window replaces the findings.
  if (listing.shortedCheck == Shorted::Found)
    shortedOnShow_ = true;
  else if (listing.locate.clearGrid || !listing.locate.rows.empty() ||
           listing.locate.visibility == WindowVisibility::Hide)
    shortedOnShow_ = false;
  Fill(LocateWindow::Locate, listing.locate);
  Fill(LocateWindow::Find, listing.find);
  Fill(LocateWindow::Search, listing.search);
  // Sorting has to follow the fills; the search grid keeps the listing's order.
  if (listing.sortByLabel) {
    SortLocateGrid(grids_[Index(LocateWindow::Locate)]);
    SortLocateGrid(grids_[Index(LocateWindow::Find)]);
  }
}

void LocateLists::SelectRows(LocateWindow window, int level, char mode) {
  SelectLocateRows(grids_[Index(window)], level, mode, keys_);
}

void LocateLists::RowChosen(LocateWindow window) {
  // chosen_ has two elements, so Search, with index 2, must not reach it.
  if (window == LocateWindow::Search) return;
  chosen_[Index(window)] = true;
  if (chosen_[0] && chosen_[1]) copyEnabled_ = true;
}

std::string LocateLists::Copy(int locateRow, int findRow) {
  TComp* source = RowComponent(LocateWindow::Locate, locateRow);
  TComp* destination = RowComponent(LocateWindow::Find, findRow);
  if (source == nullptr || destination == nullptr) return {};
  std::string refused = copy_.Copy(*source, *destination);
  if (!refused.empty()) return refused;
  // The locate flag stays set, so choosing another find row is enough to enable the next copy from
  // the same source.
  chosen_[Index(LocateWindow::Find)] = false;
  copyEnabled_ = false;
  undoEnabled_ = true;
  return {};
}

LocateHiding WindowHiding(LocateWindow hidden, bool paletteLocate, const std::array<bool, 3>& visible) {
  const auto shown = [&](LocateWindow w) { return visible[static_cast<std::size_t>(w)]; };
  LocateHiding outcome;
  // Hiding the search window falls through to the general rule even in the palette's locate mode.
  if (paletteLocate && hidden != LocateWindow::Search) {
    const LocateWindow partner = hidden == LocateWindow::Locate ? LocateWindow::Find : LocateWindow::Locate;
    outcome.endPaletteLocate = !shown(partner);
    return outcome;
  }
  bool others = false;
  for (LocateWindow w : {LocateWindow::Locate, LocateWindow::Find, LocateWindow::Search})
    if (w != hidden && shown(w)) others = true;
  outcome.raiseBreakerButton = !others;
  return outcome;
}

std::optional<Point> BesideWhenOverlapping(const Rect& locate, const Rect& find, int gap) {
  if (!Overlap(find, locate)) return std::nullopt;
  // With locate.right 400, gap 10 and find.top 50 the result is (410, 50).
  return Point{locate.right + gap, find.top};
}

bool LocateLists::WithdrawShorted() {
  if (!shortedOnShow_) return false;
  shortedOnShow_ = false;
  grids_[Index(LocateWindow::Locate)].Clear(kLocateGridGrowStep);
  return true;
}

void LocateLists::WindowHidden(LocateWindow window) {
  if (window == LocateWindow::Locate) shortedOnShow_ = false;
  if (window == LocateWindow::Search) return;
  chosen_[Index(window)] = false;
  copyEnabled_ = false;
}

FileWriteResult LocateLists::SaveLists(const std::filesystem::path& file, bool findVisible) {
  // A bare file name has no parent path and leaves the remembered folder alone.
  if (file.has_parent_path()) saveFolder_ = file.parent_path();
  TextFileWriter writer;
  for (LocateWindow window : {LocateWindow::Locate, LocateWindow::Find}) {
    const LocateGrid& grid = grids_[Index(window)];
    if (grid.rows.empty()) continue;
    // Only this heading depends on findVisible; the find rows are written either way.
    if (window == LocateWindow::Find && findVisible) writer.AddLine(kSecondListLine);
    for (const LocateGridRow& row : grid.rows) {
      if (!SavedRow(row)) continue;
      const TComp* component = keys_.Find(row.key);
      if (component == nullptr) continue;
      // A row "B1" whose component is of type kBreaker2 is written as "/B1".
      const bool closed = component->TypeText() == kWire || component->TypeText() == kBreaker2;
      writer.AddLine(closed ? "/" + row.text : row.text);
    }
  }
  return writer.Commit(file);
}

void LocateLists::DropRowsOf(const TComp& component) {
  // ExistingKey gives no new key to a component that was never listed; it has to be read before
  // Forget below.
  const std::string key = keys_.ExistingKey(component);
  if (key.empty()) return;
  bool dropped = false;
  for (LocateGrid& grid : grids_) {
    const std::size_t before = grid.rows.size();
    std::erase_if(grid.rows, [&key](const LocateGridRow& row) { return row.key == key; });
    if (grid.rows.size() != before) {
      dropped = true;
      // Erasing moves later rows up, so the grid is padded with empty rows back to its minimum
      // size.
      grid.rows.resize(std::max(grid.rows.size(), static_cast<std::size_t>(kLocateGridGrowStep)));
    }
  }
  keys_.Forget(component);
  if (dropped) changed.Notify();
}

void LocateLists::DropAllRows() {
  for (LocateGrid& grid : grids_) grid.Clear(kLocateGridGrowStep);
  keys_.ForgetAll();
  changed.Notify();
}

}  // namespace netprot
