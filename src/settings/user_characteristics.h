#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/diagram/component_key.h"
#include "model/diagram/point_table.h"
#include "platform/ports.h"
#include "settings/curve_csv_file.h"

namespace netprot {

class TComp;
struct CurveCatalogue;

// What the user characteristics window needs of the settings window of the user-defined
// relay that opened it: the relay shown, its active group and selected column, a column's
// curve-code cell (row 2) and information text, its Apply, and the restoring of the
// curve-code cell and information text saved when the cell was selected. The window names
// the column of its table: the settings window's selection may have moved since.
class UserCharacteristicsHost {
 public:
  virtual ~UserCharacteristicsHost() = default;
  virtual TComp* ShownRelay() = 0;
  virtual int ActiveGroup() = 0;
  virtual int CurrentColumn() = 0;
  virtual void SetCurveCodeCell(int column, std::string_view text) = 0;
  virtual std::string CurveCodeCell(int column) = 0;
  virtual void SetInfoMemoText(int column, std::string_view text) = 0;
  virtual void ShowColumnInfo() = 0;
  virtual void ApplySettings() = 0;
  // Puts back the curve-code cell and information text, and applies.
  virtual void RestoreCurveCell() = 0;
};

// What the rules ask of the window on the screen.
class UserCharacteristicsView {
 public:
  virtual ~UserCharacteristicsView() = default;
  virtual void Changed() = 0;
  virtual void HideWindow() = 0;
  virtual void HideFuseGroupPanel() = 0;
  virtual void HideCurveBrowser() = 0;
};

// A point of the grid that could not be stored: its column and row.
using GridCellPlace = std::pair<int, int>;

// The rules of "User defined characteristics": one user table (k = 1..6) of a "User
// defined relay" edited in a point table of 120 points. Every change reaches the relay on
// "apply"; "cancel" puts back the table as it was when the window was opened for the column.
class UserCharacteristics {
 public:
  static constexpr int kGridRows = 61;
  static constexpr std::string_view kCaption = "User defined characteristics";
  static constexpr std::string_view kClearQuestion = "Really clear the data?";

  // The open table as the curve-file browser found it when it opened: the relay's points
  // and group text, the curve code with the settings window's curve-code cell, the
  // information line, and the grid as it showed (typing not yet applied included). It
  // belongs to the opening of the window it was taken in.
  struct TableSnapshot {
    int opening = 0;  // 0: none taken
    ComponentKey relay;
    int group = 0;
    int table = 0;
    std::vector<float> values;
    std::string groupText;
    int curveCode = -1;
    std::string codeCell;
    std::string infoLine;
    PointTable grid{kGridRows};
    std::set<GridCellPlace> rejected;
  };

  explicit UserCharacteristics(UserDialogs& dialogs);
  void SetHost(UserCharacteristicsHost* host) { host_ = host; }
  void SetView(UserCharacteristicsView* view) { view_ = view != nullptr ? view : &defaultView_; }

  // The settings window opens the table of column c: grid filled, table saved for cancel.
  void OpenForColumn(TComp& relay, int c);

  PointTable& Grid() { return grid_; }
  const PointTable& Grid() const { return grid_; }
  int Table() const { return table_; }
  int CurveCode() const { return curveCode_; }
  // Grid cells the last store could not read as numbers: their values were kept.
  const std::set<GridCellPlace>& RejectedCells() const { return rejected_; }

  // --- the relay's table -------------------------------------------------------------
  void UserTableToGrid(const TComp& relay, int k);
  // Empty cells store 0; a cell that is no number keeps its value and is marked; the
  // points whose current and time are positive become the group's curve text.
  void GridToUserTable(TComp& relay, int k);
  void BackupUserTable(const TComp& relay, int k);
  void RestoreUserTable(TComp& relay, int k);
  void SetFuseCode(int code) { curveCode_ = code; }
  // The relay's information line of the active group and column.
  void SetCurveInfoLine(std::string_view text);
  std::string CurveInfoLine() const;
  // "&Info" shows the window's information memo: the settings window fills its own memo
  // for the column too. The line to show.
  std::string InfoShown();
  // The window's information editor: the line and the settings window's memo follow.
  void EditCurveInfoLine(std::string_view text);
  // The settings window shows the table's source: its information memo the description,
  // its curve-code cell the curve code.
  void ShowCurveSource(std::string_view description);

  // --- the buttons and menu ------------------------------------------------------------
  void Apply();
  void Ok();
  // The table as it was when the window was opened for the column, applied; the window and
  // the browser hidden.
  void Cancel();
  // "&Open" of a chosen file: false when it could not be read.
  bool OpenTable(const std::filesystem::path& file);
  bool SaveTable(const std::filesystem::path& file);
  // "delete data" after confirmation.
  void ClearTable();
  void Copy();
  void Paste();
  void ClearUserTableAndApply();

  // --- the curve-file browser's backup -------------------------------------------------
  TableSnapshot Snapshot() const;
  // The snapshot put back and applied, the grid shown as it was; false (nothing changed)
  // when the window has since been opened anew (for this or another column, group or
  // relay), or when none was taken.
  bool PutBack(const TableSnapshot& snapshot);

  // --- curve sources -------------------------------------------------------------------
  // A curve read from a curve file; fewer than 2 points leave the grid. Applied in both
  // cases. The number of points stored, or -1.
  int CsvCurveToUserTable(std::span<const CsvPoint> points);
  enum class FusePick { Picked, NoData, Outside };
  // A click at (x, y) on the picture of fuse family 1..4 of `catalogue`.
  FusePick PickFuseCurve(const CurveCatalogue& catalogue, int family, int x, int y);

 private:
  TComp* Relay() const;
  int Column() const;
  // The relay's information line of the active group and column (a relay is shown).
  int InfoLineNumber() const;
  void MarkPoint(TComp& relay);
  // Points into the zero-filled grid, at most its capacity (a warning when more).
  void FillGrid(const std::vector<std::pair<std::string, std::string>>& points);
  void ResetCurveCode();

  UserDialogs& dialogs_;
  UserCharacteristicsHost* host_ = nullptr;
  // No window on the screen: nothing to show or hide.
  class NoView final : public UserCharacteristicsView {
   public:
    void Changed() override {}
    void HideWindow() override {}
    void HideFuseGroupPanel() override {}
    void HideCurveBrowser() override {}
  };
  NoView defaultView_;
  UserCharacteristicsView* view_ = &defaultView_;
  PointTable grid_{kGridRows};
  int table_ = 1;
  int curveCode_ = -1;
  int openings_ = 0;
  std::vector<float> backup_;
  std::string backupText_;
  std::array<std::vector<std::string>, 4> clipboard_;
  std::set<GridCellPlace> rejected_;
};

// The window's key filter for the grid: letters other than 'e' and 'E', and '-', are not
// typed.
bool CharGridKeyAccepted(char key);
// A typed cell text as the grid keeps it: the keys the filter refuses dropped, the rest
// kept ("1a5" gives "15"), either decimal separator turned into the program's.
std::string CharGridTypedText(std::string_view typed);

}  // namespace netprot
