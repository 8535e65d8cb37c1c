#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "app/locate_grid.h"
#include "app/parameter_copy.h"
#include "model/diagram/locate_listing.h"
#include "platform/signal.h"
#include "platform/text_file.h"

namespace netprot {

class TComp;
class TCompSet;

enum class LocateWindow { Locate = 0, Find = 1, Search = 2 };

// What hiding one of the windows leads to, given which of the three are still on show
// (indexed by `LocateWindow`). In the palette's locate mode the locate and find windows
// belong to the mode: hiding one of them while the other is not on show ends the mode.
// Otherwise the open-breakers button rises once none of the three is left.
struct LocateHiding {
  bool raiseBreakerButton = false;
  bool endPaletteLocate = false;
};
LocateHiding WindowHiding(LocateWindow hidden, bool paletteLocate, const std::array<bool, 3>& visible);

// Where the find window goes when its frame overlaps the locate window's: `gap` pixels
// right of it, at its own top; none when the two do not overlap.
std::optional<Point> BesideWhenOverlapping(const Rect& locate, const Rect& find, int gap);

// The rules of the locate, find and search windows: the rows each grid holds (stable keys
// of components, never addresses), the filters and sorting, the row-chosen flags that
// enable the parameter copy, the copy and its undo, and saving the lists. A component
// that leaves the diagram drops its rows at once.
class LocateLists {
 public:
  static constexpr int kInitialRows = 20;

  explicit LocateLists(TCompSet& diagram);

  const LocateGrid& Grid(LocateWindow window) const { return grids_[Index(window)]; }
  // The component of a row; none for an empty row or one whose component has gone.
  TComp* RowComponent(LocateWindow window, int row) const;

  // Writes the rows of a listing into the grids (sorting both grids when it asks).
  void ShowListing(const LocateListing& listing);
  // The locate window shows what a shorted-components check found.
  bool ShortedOnShow() const { return shortedOnShow_; }
  // Those findings go (a later check found nothing, the diagram was cleared or another one
  // read): the locate grid is emptied; false when the window showed no such findings.
  bool WithdrawShorted();
  // "Select filtered" (level 0, blank), "A1" … "A4" (level 1 … 4), "A" / "M" (mode).
  void SelectRows(LocateWindow window, int level, char mode);

  // A key or mouse release in the locate or the find grid: that window's row is chosen.
  void RowChosen(LocateWindow window);
  bool CopyEnabled() const { return copyEnabled_; }
  bool UndoEnabled() const { return undoEnabled_; }
  // Copies the locate row's component onto the find row's; the message of a refusal.
  std::string Copy(int locateRow, int findRow);
  bool Undo() { return copy_.Undo(); }
  // A window hid: its flag is cleared and the copy disabled.
  void WindowHidden(LocateWindow window);

  // Both lists as a text file: list 2 after "/components on the second list" when the find
  // window is visible; a closed breaker's line starts with "/".
  FileWriteResult SaveLists(const std::filesystem::path& file, bool findVisible);
  // The folder the save dialog opens in: the home folder until the lists are saved, then
  // the folder they were saved in.
  const std::filesystem::path& SaveFolder() const { return saveFolder_; }

  // The grids changed (rows dropped because a component left).
  Signal<> changed;

 private:
  static std::size_t Index(LocateWindow window) { return static_cast<std::size_t>(window); }
  void Fill(LocateWindow window, const LocateWindowContent& content);
  void DropRowsOf(const TComp& component);
  void DropAllRows();

  TCompSet& diagram_;
  ComponentKeys keys_;
  ParameterCopy copy_;
  std::array<LocateGrid, 3> grids_;
  std::array<bool, 2> chosen_{};
  bool copyEnabled_ = false;
  bool undoEnabled_ = false;
  bool shortedOnShow_ = false;
  std::filesystem::path saveFolder_;
  Subscription removed_;
  Subscription freed_;
};

}  // namespace netprot
