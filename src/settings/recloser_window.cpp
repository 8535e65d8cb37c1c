/*
 * Adds to SettingsWindow what recloser and user-defined relays need: their cell texts and greying,
 * the curve-code picker, the information lines and the tie to the user characteristics window.
 * UserDefined decides how a curve cell is read, as a code from the picker or as a table. Two
 * copies allow edits to be undone: Filled keeps the relay's information lines for Cancelling, and
 * CellSelected keeps one curve cell with its information for RestoreCurveCell. Information texts
 * go straight into the relay, while curve codes go into the grid first and reach the relay when it
 * is written back.
 */
#include "settings/recloser_window.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "overcurrent/curve_catalogue.h"
#include "overcurrent/fuse_catalogues.h"
#include "settings/chart_points_file.h"
#include "settings/fuse_picker.h"
#include "settings/recloser_codes.h"
#include "settings/settings_display.h"
#include "settings/settings_equations.h"
#include "settings/settings_windows.h"

namespace netprot {

namespace {

using RR = SettingsRole;

int RcRowOf(SettingsRole role) { return SettingsRow(SettingsWindowKind::Recloser, role); }

// The rows whose value cells carry a framed title: "C1" / "C2", or the show choice.
bool IsRecloserTitleRow(int row) {
  return row == RcRowOf(RR::SecondHeader) || row == RcRowOf(RR::ModifierTitle) || row == RcRowOf(RR::DefiniteTitle) ||
         row == RcRowOf(RR::CommonTitle) || row == RcRowOf(RR::TestTitle);
}

// A user-defined column's table code below this names no catalogue curve.
constexpr int kFirstCatalogueCode = 1000;

}  // namespace

RecloserWindow::RecloserWindow(TCompSet& diagram, SettingsWindows& windows, RelayChartWindow& chart)
    : SettingsWindow(diagram, windows, RecloserSettingsLayout(), chart) {
  Windows().recloser = this;
}

RecloserWindow::~RecloserWindow() {
  // The diagram may be gone before this window, so that is asked first. The entry is cleared only
  // if it still names this window, which leaves one registered later in place.
  if (DiagramAlive() && Windows().recloser == this) Windows().recloser = nullptr;
}

bool RecloserWindow::UserDefined() const { return Relay() != nullptr && Relay()->GetName() == kUserDefinedRelay; }

bool RecloserWindow::SaveAsAvailable() const { return Relay() != nullptr && Relay()->GetName() == kRecloserRelay; }

ParamWindowGroup RecloserWindow::BoxOf(const TComp& relay) const {
  // A relay with any name other than kRecloserRelay falls to the user-defined box.
  return relay.GetName() == kRecloserRelay ? ParamWindowGroup::RecloserRelays : ParamWindowGroup::UserDefinedRelays;
}

void RecloserWindow::Filled() {
  // An open user table belongs to the relay shown before: it must not apply to this one.
  if (characteristics_ != nullptr && ComponentKey(Relay()) != infoBackupOf_) characteristics_->HideAll();
  infoShown_ = false;
  markedColumn_ = 0;
  infoBackup_.clear();
  // Until here infoBackupOf_ names the relay shown before, which the comparison at the top relies
  // on. The copy was emptied first, so with no relay shown nothing of the old one stays in it.
  infoBackupOf_ = ComponentKey(Relay());
  if (Relay() != nullptr) Relay()->CopyFromAdInfo(infoBackup_);
}

void RecloserWindow::ValuesShownAnew(TComp& relay) {
  // An open user table shows the relay's new points; its cancel goes back to them.
  if (!UserDefined() || !CharacteristicsVisible()) return;
  const int column = curveCell_.column;
  curveCell_ = {column, Grid().Text(column, RcRowOf(RR::Curve)), InfoText()};
  characteristics_->OpenForColumn(relay, column, ColumnCaption(column));
}

void RecloserWindow::Cancelling() {
  // The lines go back only into the relay they were copied from; another relay would otherwise
  // receive foreign texts.
  if (TComp* relay = Relay(); relay != nullptr && infoBackupOf_.Of(relay)) relay->ReplaceAdInfo(infoBackup_);
}

// --- the grid ------------------------------------------------------------------------------------

std::string RecloserWindow::DisplayText(int column, int row) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return "";
  const SettingsGrid& grid = Grid();
  if (column == 0) {
    if (row == kTestMultiplesRow && UserDefined()) return "  relative current";
    std::string caption(RowCaptionOf(SettingsWindowKind::Recloser, row).text);
    // Rows that hold currents carry the unit in their caption, and it depends on the CT data
    // feeding the relay, so without a relay the caption stays bare.
    if (SettingsGrid::CurrentValuedRow(grid.Layout(), row) && Relay() != nullptr) {
      const std::string_view unit = SettingUnitText(grid.UnitModeShown(FeedingCTDataOf(*Relay())));
      if (!unit.empty()) caption += "  " + std::string(unit);
    }
    return caption;
  }
  if (row == RcRowOf(RR::Header)) return ElementTitleOf(SettingsWindowKind::Recloser, column, row, true).text;
  // The test title is also one of IsRecloserTitleRow's rows, so it has to be answered before the
  // "C1" / "C2" case below.
  if (row == RcRowOf(RR::TestTitle)) return std::string(ShowChoiceText(grid.Text(column, kShowRow)));
  // Each element has a pair of columns: odd ones are "C1" and even ones "C2", so column 3 shows
  // "C1" and column 4 "C2".
  if (IsRecloserTitleRow(row)) return column % 2 == 1 ? "C1" : "C2";
  if (row == RcRowOf(RR::Curve)) {
    // The cell stores a number and shows a name. For a recloser, 1 to 42 give the code's name and
    // other values give blanks. For a user-defined relay, 999 still shows " userdef", while 1000
    // and above show the catalogue's code.
    const int code = CellInteger(grid, column, row, 0);
    if (!UserDefined()) return code >= 1 && code <= kRecloserCodes ? " " + RecloserCurveCode(code) : "   ";
    return code < kFirstCatalogueCode ? " userdef" : " " + FuseCode(std::to_string(code));
  }
  // Line impedance and angle hold for the whole relay: column 1 has the value, the other columns
  // repeat it, and Grey marks them.
  if ((row == RcRowOf(RR::LineImpedance) || row == RcRowOf(RR::LineAngle)) && column > 1) return grid.Text(1, row);
  return grid.Text(column, row);
}

int RecloserWindow::TitleElement(int column, int row) const {
  if (column < 1 || column >= ColumnCount()) return 0;
  // Elements are counted from 1, so 0 says that the cell is no title.
  return row == RcRowOf(RR::Header) || IsRecloserTitleRow(row) ? ElementOfColumn(SettingsWindowKind::Recloser, column)
                                                               : 0;
}

bool RecloserWindow::CatalogueCurveCell(int column, int row) const {
  return UserDefined() && row == RcRowOf(RR::Curve) && column >= 1 && column < ColumnCount() &&
         CellInteger(Grid(), column, row, 0) >= kFirstCatalogueCode;
}

bool RecloserWindow::FramedTitle(int column, int row) const {
  return column >= 1 && column < ColumnCount() && IsRecloserTitleRow(row);
}

bool RecloserWindow::Grey(int column, int row) const {
  // The caption column and the heading row are never grey.
  if (column < 1 || column >= ColumnCount() || row < 1 || row >= RowCount()) return false;
  if (row == RcRowOf(RR::CommonTitle)) return true;
  if ((row == RcRowOf(RR::LineImpedance) || row == RcRowOf(RR::LineAngle)) && column > 1) return true;
  if (TestCellOutsidePlane(column, row)) return true;
  const CellContext context = Context();
  const bool residual = ElementOfColumn(SettingsWindowKind::Recloser, column) == 2;
  // The columns of element 2 go grey with a delta CT connection, unless ctMode is 0.
  if (residual && context.ctDelta && context.ctMode != 0) return true;
  // With a summing CT it is the other way round: elements 1 and 3 go grey, and element 2 stays
  // unless the case above has greyed it.
  return context.sumCT && !residual;
}

// --- the curve-code picker ----------------------------------------------------------------------

SettingsPicker RecloserWindow::PickerAt(int column, int row) const {
  // A user-defined column takes its table from the user characteristics window instead.
  if (row == RcRowOf(RR::Curve)) return UserDefined() ? SettingsPicker::None : SettingsPicker::Curve;
  return SettingsWindow::PickerAt(column, row);
}

void RecloserWindow::ChooseOwnPickerLine(SettingsPicker picker, int /*column*/, int k) {
  if (picker == SettingsPicker::Curve) ChooseCurveCode(k + 1);
}

// A cell without a valid code gives 0, for which the picture draws no frame.
int RecloserWindow::FramedCode() const { return RecloserCodeOfText(Grid().Text(PickerColumn(), RcRowOf(RR::Curve))); }

void RecloserWindow::ChooseCurveCodeAt(int x, int y) {
  // A click that hits no code gives 0 and changes nothing.
  if (const int k = RecloserCodeAt(x, y); k > 0) ChooseCurveCode(k);
}

void RecloserWindow::ChooseCurveCode(int k) {
  if (Relay() == nullptr || k < 1 || k > kRecloserCodes) return;
  // The column is read before anything is written, so the steps below work on one cell whatever
  // becomes of the picker meanwhile.
  const int column = PickerColumn();
  const int row = RcRowOf(RR::Curve);
  MutableGrid().SetCell(column, row, IntegerCellText(k));
  // The new code must be in the grid before it is written back, and the test runs after that so
  // that it works with the new curve.
  WriteBack(SettingsGrid::WriteBackButton::Apply, SettingsSender::CurvePanel);
  RunTest(column, row);
  // Unless the user wants it closed after a choice, the picker is set again once the writing and
  // the test are done, ready for another code.
  if (!closeCodesAfterChoice_) SetPicker(SettingsPicker::Curve);
  Notify();
}

void RecloserWindow::SetCloseCodesAfterChoice(bool close) {
  closeCodesAfterChoice_ = close;
  Notify();
}

// --- information texts ------------------------------------------------------------------------

void RecloserWindow::SetInfoShown(bool shown) {
  infoShown_ = shown;
  // The picker is closed whether the information is being shown or hidden.
  SetPicker(SettingsPicker::None);
  Notify();
}

std::string RecloserWindow::InfoText() const {
  // The line depends on both the group shown and the selected column, so a column has a separate
  // text in each group.
  return Relay() != nullptr ? Relay()->GetInfoLine(InfoLineIndex(ShownGroup(), SelectedColumn())) : std::string();
}

void RecloserWindow::EditInfo(std::string_view text) {
  if (Relay() == nullptr) return;
  // The text enters the relay at once, without waiting for Apply; that is why Cancelling needs the
  // copy made by Filled. An existing characteristics window is told as well, so that its text
  // keeps up.
  SetInfoMemoText(SelectedColumn(), text);
  if (UserDefined() && characteristics_ != nullptr) characteristics_->InfoTextChanged(text);
}

// --- the user characteristics window -----------------------------------------------------------

std::string RecloserWindow::ColumnCaption(int column) {
  return ElementTitleOf(SettingsWindowKind::Recloser, column, RcRowOf(RR::Header), true).text +
         (column % 2 == 1 ? "C1" : "C2");
}

void RecloserWindow::CellSelected(int column, int row) {
  markedColumn_ = column;
  if (row != RcRowOf(RR::Curve)) return;
  // Kept before the table window opens, so that RestoreCurveCell can return to the cell as it was
  // before any edit there.
  curveCell_ = {column, Grid().Text(column, row), InfoText()};
  // UserDefined is false without a relay, so the pointer is valid where it is dereferenced.
  if (UserDefined() && characteristics_ != nullptr && !PanelsSuppressed())
    characteristics_->OpenForColumn(*Relay(), column, ColumnCaption(column));
}

void RecloserWindow::SetCurveCodeCell(int column, std::string_view text) {
  if (Relay() == nullptr) return;
  // This changes the grid's cell alone; the relay is not written here.
  MutableGrid().SetCell(column, RcRowOf(RR::Curve), std::string(text));
  Notify();
}

std::string RecloserWindow::CurveCodeCell(int column) {
  return Relay() != nullptr ? Grid().Text(column, RcRowOf(RR::Curve)) : std::string();
}

void RecloserWindow::SetInfoMemoText(int column, std::string_view text) {
  if (Relay() == nullptr) return;
  Relay()->ReplaceInfoLine(InfoLineIndex(ShownGroup(), column), text);
  Notify();
}

void RecloserWindow::RestoreCurveCell() {
  if (Relay() == nullptr) return;
  // The remembered column is used, not the selected one, since the selection may have moved on.
  // Apply comes last so that it stores the restored cell.
  MutableGrid().SetCell(curveCell_.column, RcRowOf(RR::Curve), curveCell_.text);
  SetInfoMemoText(curveCell_.column, curveCell_.info);
  Apply();
}

// Leaving the window would store the grid under the user's edits of the table.
bool RecloserWindow::HelperWindowInUse() const { return CharacteristicsVisible(); }

void RecloserWindow::GroupCommandStarting() {
  // An open table is confirmed before a group command goes on, whereas ButtonDone and Hiding just
  // hide it.
  if (UserDefined() && CharacteristicsVisible()) characteristics_->Ok();
}

void RecloserWindow::ButtonDone() {
  if (characteristics_ != nullptr) characteristics_->HideAll();
}

void RecloserWindow::Hiding() {
  infoShown_ = false;
  if (characteristics_ != nullptr) characteristics_->HideAll();
}

// --- curve points ------------------------------------------------------------------------------------

std::optional<std::vector<std::string>> RecloserWindow::ChartPointLines() const {
  const int column = SelectedColumn();
  // An empty list is not the same as no list: with no valid column SaveChartPoints writes a file
  // without points, but when the optional is empty it writes nothing and returns the message.
  if (column < 1 || column >= ColumnCount()) return std::vector<std::string>{};
  return RecloserCurvePointLines(CellInteger(Grid(), column, RcRowOf(RR::Curve), 0));
}

FileWriteResult RecloserWindow::SaveChartPoints(const std::filesystem::path& path) const {
  const std::optional<std::vector<std::string>> lines = ChartPointLines();
  if (!lines) return {false, std::string(kNoPublicCurveData)};
  return WriteChartPointFile(path, *lines);
}

}  // namespace netprot
