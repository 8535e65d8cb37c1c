#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"
#include "settings/settings_window.h"
#include "settings/user_characteristics.h"

namespace netprot {

class TComp;
class TCompSet;

// The settings window of "Recloser relay" and "User defined relay" components
// (`TRecloserForm`): two curves per element in six value columns, each column's curve a
// recloser curve code picked from a picture of the 42 codes (a user-defined column's table
// comes from the user characteristics window), an information text per group and column,
// and the recloser curve of a column saved to a text file; the rest is every settings
// window's (SettingsWindow).
//
//   RecloserWindow window(diagram, settingsWindows, chart);  // enters itself in the set
//   window.RelayClicked(relay);      // bound, filled and shown while its box is ticked
//   window.SelectCell(1, 2);         // the code picker opens
//   window.ChooseCurveCodeAt(40, 0); // code 2 into column 1, applied
//   window.Ok();
// What the recloser window asks of the user characteristics window, which edits the point
// table of a user-defined relay's column.
class UserCharacteristicsPort {
 public:
  virtual ~UserCharacteristicsPort() = default;
  virtual bool Visible() const = 0;
  // The table of column c shown, saved for its cancel; `columnCaption` is "51P C1" .. "51Q C2".
  virtual void OpenForColumn(TComp& relay, int c, std::string_view columnCaption) = 0;
  // Its own OK: the table applied, the window hidden.
  virtual void Ok() = 0;
  // The window, its curve-file browser and its fuse group panel hidden.
  virtual void HideAll() = 0;
  // The information text of the column changed here: its information editor follows.
  virtual void InfoTextChanged(std::string_view text) = 0;
};

class RecloserWindow final : public SettingsWindow, public UserCharacteristicsHost {
 public:
  // Enters itself in the diagram's settings windows while it lives.
  RecloserWindow(TCompSet& diagram, SettingsWindows& windows, RelayChartWindow& chart);
  ~RecloserWindow() override;

  bool UserDefined() const;
  // "Save &As.." is offered for recloser relays only.
  bool SaveAsAvailable() const;

  // --- the grid ------------------------------------------------------------------------------
  // The curve cells show the code's name (three blanks for no code), a user-defined
  // column's " userdef" or its catalogue curve; the title rows "C1" / "C2" and the show
  // choice; the line impedance of column 1 in every column.
  std::string DisplayText(int column, int row) const override;
  int TitleElement(int column, int row) const override;
  // The title cells of the value columns are framed in black.
  bool FramedTitle(int column, int row) const;
  bool Grey(int column, int row) const override;
  // A user-defined column's catalogue curve: its name is painted small on white.
  bool CatalogueCurveCell(int column, int row) const;
  // The column marker stands over the column of the cell last selected (whose information
  // text "&Info" shows); 0 while no cell was selected since the relay was shown.
  int MarkedColumn() const { return markedColumn_; }

  // --- the curve-code picker ----------------------------------------------------------------
  // The code framed in the picture: that of the picker's column when its cell holds 1..42.
  int FramedCode() const;
  // A click at (x, y) of the picture; outside the 42 codes nothing.
  void ChooseCurveCodeAt(int x, int y);
  // Code k (1..42) into the curve cell of the picker's column, applied (the window stays),
  // the activation test rerun; the picker closes unless it is to be closed by hand.
  void ChooseCurveCode(int k);
  // "A" (close the picker after a choice) or "M" (close it by hand).
  bool CloseCodesAfterChoice() const { return closeCodesAfterChoice_; }
  void SetCloseCodesAfterChoice(bool close);

  // --- information texts ----------------------------------------------------------------------
  // "&Info": the text of the selected column in the group shown.
  bool InfoShown() const { return infoShown_; }
  void SetInfoShown(bool shown);
  std::string InfoText() const;
  // The user typed the text: it becomes the relay's information line of the column and the
  // group shown. Cancel returns every line to what it was when the relay was clicked.
  void EditInfo(std::string_view text);

  // --- the user characteristics window --------------------------------------------------------
  // Selecting the curve cell of a user-defined relay's column opens it on that column's
  // table; OK, Cancel, "<", ">", "Copy" and hiding this window close it ("<", ">" and
  // "Copy" after its own OK). None for none.
  void SetCharacteristicsWindow(UserCharacteristicsPort* port) { characteristics_ = port; }
  // "51P C1" .. "51Q C2".
  static std::string ColumnCaption(int column);

  // UserCharacteristicsHost: the relay shown, the group shown and the selected column.
  TComp* ShownRelay() override { return Relay(); }
  int ActiveGroup() override { return ShownGroup(); }
  int CurrentColumn() override { return SelectedColumn(); }
  void SetCurveCodeCell(int column, std::string_view text) override;
  std::string CurveCodeCell(int column) override;
  // The information memo shows the relay's line of the group and selected column: the text
  // is stored in the line of the column given.
  void SetInfoMemoText(int column, std::string_view text) override;
  void ShowColumnInfo() override { Notify(); }
  void ApplySettings() override { Apply(); }
  // The curve cell and the information text as they were when the cell was last selected,
  // applied.
  void RestoreCurveCell() override;

  // --- curve points ---------------------------------------------------------------------------
  // The lines "Save As" writes: the 200 points of the selected column's recloser curve, none
  // for a column outside 1..6 (an empty file); nothing at all for a curve without data
  // (kNoPublicCurveData is said instead).
  std::optional<std::vector<std::string>> ChartPointLines() const;
  // Writes them (CR LF) through a temporary file renamed over `path`.
  FileWriteResult SaveChartPoints(const std::filesystem::path& path) const;

 private:
  ParamWindowGroup BoxOf(const TComp& relay) const override;
  SettingsPicker PickerAt(int column, int row) const override;
  void ChooseOwnPickerLine(SettingsPicker picker, int column, int k) override;
  void Filled() override;
  void ValuesShownAnew(TComp& relay) override;
  void Cancelling() override;
  void Hiding() override;
  void CellSelected(int column, int row) override;
  bool HelperWindowInUse() const override;
  void GroupCommandStarting() override;
  void ButtonDone() override;
  bool CharacteristicsVisible() const { return characteristics_ != nullptr && characteristics_->Visible(); }

  bool closeCodesAfterChoice_ = true;
  bool infoShown_ = false;
  int markedColumn_ = 0;
  // The relay's information lines when it was clicked, for Cancel.
  std::vector<std::string> infoBackup_;
  ComponentKey infoBackupOf_;
  UserCharacteristicsPort* characteristics_ = nullptr;
  // The curve cell last selected: its column, its text and the information text then.
  struct CurveCellMemory {
    int column = 1;
    std::string text;
    std::string info;
  };
  CurveCellMemory curveCell_;
};

}  // namespace netprot
