/*
 * Edits one curve table of a user-defined relay through a grid of texts and moves it between grid,
 * relay parameters, files, a clipboard and curve catalogues. Opening a column loads the grid from
 * the relay and keeps a backup. Edits and loaded curves change the grid first, and Apply converts
 * the texts into parameters, marks the last point and has the settings window apply them. Cancel
 * returns to the backup, while Snapshot and PutBack do the same for the curve browser within a
 * single opening. The curve code and the information line travel beside the points and tell where
 * a curve came from.
 */
#include "settings/user_characteristics.h"

#include "model/component/component.h"
#include "model/kinds/relays.h"
#include "model/text/number_text.h"
#include "overcurrent/curve_catalogue.h"
#include "overcurrent/user_point_table.h"
#include "platform/cp1252.h"
#include "settings/fuse_picker.h"

namespace netprot {

namespace {

// Row 0 is left out of copying: 60 rows of four columns hold the 120 points, each a current and a
// time.
constexpr int kClipboardRows = UserCharacteristics::kGridRows - 1;
constexpr std::array<int, 4> kClipboardColumns = {1, 2, 4, 5};

// Guards the parameter accesses below: other relay kinds and columns outside the user tables have
// no such slots.
bool ValidTable(const TComp& relay, int k) {
  return relay.GetName() == kUserDefinedRelay && k >= 1 && k <= kUserCurveTables;
}

// The table's values as far as the relay has parameters.
std::vector<float> TableValues(const TComp& relay, int k) {
  // The list may be shorter than a full table, or empty, when the relay has fewer parameters.
  // Restoring loops over the list's size, so it writes back just the slots that were read.
  std::vector<float> values;
  for (int slot = UserCurveTableSlot(k); slot < UserCurveTableSlot(k) + kUserCurveSlots && slot <= relay.GetNpar();
       ++slot)
    values.push_back(relay.GetPar(slot));
  return values;
}

}  // namespace

UserCharacteristics::UserCharacteristics(UserDialogs& dialogs) : dialogs_(dialogs) {
  // Filled with "0" so that a paste before the first copy writes zeros instead of reading past
  // empty columns.
  for (auto& column : clipboard_) column.assign(kClipboardRows, "0");
}

TComp* UserCharacteristics::Relay() const { return host_ != nullptr ? host_->ShownRelay() : nullptr; }

// The column whose table was opened, whatever cell the settings window has selected since;
// before any table was opened, the settings window's.
int UserCharacteristics::Column() const {
  return openings_ > 0 || host_ == nullptr ? table_ : host_->CurrentColumn();
}

void UserCharacteristics::OpenForColumn(TComp& relay, int c) {
  // A new number makes snapshots taken in earlier openings invalid, and from here on Column()
  // answers with the opened table.
  ++openings_;
  // The source picked for the table last shown is not this table's: until a source is
  // chosen here, apply leaves the column's curve-code cell as it stands.
  curveCode_ = -1;
  // The backup reads the relay's parameters, not the grid, so it holds the stored values rather
  // than their rounded texts.
  UserTableToGrid(relay, c);
  BackupUserTable(relay, c);
}

void UserCharacteristics::UserTableToGrid(const TComp& relay, int k) {
  rejected_.clear();
  // The table number is taken over before the relay is checked, so Column() follows the opened
  // column even when the grid cannot be filled.
  if (k >= 1 && k <= kUserCurveTables) table_ = k;
  if (!ValidTable(relay, k)) return;
  for (int i = 1; i <= kUserTablePoints; ++i) {
    // Points are stored as current and time pairs: point 1 uses the first two slots of the table,
    // point 3 the slots at offsets 4 and 5.
    const int slot = UserCurveTableSlot(k) + 2 * i - 2;
    grid_.SetPoint(i, FloatToText12(relay.GetPar(slot)), FloatToText12(relay.GetPar(slot + 1)));
  }
  view_->Changed();
}

void UserCharacteristics::GridToUserTable(TComp& relay, int k) {
  if (!ValidTable(relay, k)) return;
  rejected_.clear();
  std::string text;
  for (int i = 1; i <= kUserTablePoints; ++i) {
    const int slot = UserCurveTableSlot(k) + 2 * i - 2;
    // Stops at the first point whose pair does not fit completely into the relay's parameters.
    if (slot + 1 > relay.GetNpar()) break;
    const PointTable::Cell cell = PointTable::PointCell(kGridRows - 1, i);
    std::string normalised[2];
    float values[2] = {0, 0};
    const std::string* texts[2] = {&grid_.Current(i), &grid_.Time(i)};
    for (int v = 0; v < 2; ++v) {
      // An empty cell keeps the initial 0, which also keeps its point out of the curve text below.
      if (texts[v]->empty()) continue;
      NumberCheck check = CheckNumberText(*texts[v]);
      if (check.code != 0) {
        // A typo keeps the point's value: the curve does not end at it. The group's text
        // names the value kept.
        rejected_.insert({v == 0 ? cell.currentColumn : cell.timeColumn, cell.row});
        values[v] = relay.GetPar(slot + v);
        normalised[v] = FloatToText12(values[v]);
        continue;
      }
      values[v] = ConvertNumberText(check.normalised);
      normalised[v] = std::move(check.normalised);
    }
    relay.PutPar(slot, values[0]);
    relay.PutPar(slot + 1, values[1]);
    // The parameters receive every point, the text just those with both values positive: a point
    // "100" and "0" is stored but does not appear in the text.
    if (values[0] > 0 && values[1] > 0) text += normalised[0] + " " + normalised[1] + " ";
  }
  if (host_ != nullptr) relay.PutUserCurveText(host_->ActiveGroup(), k, text);
  view_->Changed();
}

void UserCharacteristics::BackupUserTable(const TComp& relay, int k) {
  if (!ValidTable(relay, k)) return;
  backup_ = TableValues(relay, k);
  backupText_ = host_ != nullptr ? relay.GetUserCurveText(host_->ActiveGroup(), k) : std::string();
}

// The backup does not record which table it came from, so k has to be the table last passed to
// BackupUserTable.
void UserCharacteristics::RestoreUserTable(TComp& relay, int k) {
  if (!ValidTable(relay, k)) return;
  for (std::size_t i = 0; i < backup_.size(); ++i)
    relay.PutPar(UserCurveTableSlot(k) + static_cast<int>(i), backup_[i]);
  if (host_ != nullptr) relay.PutUserCurveText(host_->ActiveGroup(), k, backupText_);
}

// Works from the relay's parameters, so it has to run after the table has been stored or restored;
// otherwise the mark would belong to the previous curve.
void UserCharacteristics::MarkPoint(TComp& relay) {
  const int c = Column();
  if (c < 1 || c > kUserCurveTables) return;
  const std::vector<float> values = TableValues(relay, c);
  const UserPointTable table(values, 0.0f);
  relay.PutPar(UserCurveMarkedPointSlot(c), static_cast<float>(UserCurveLastPoint(&table).index));
}

// Lines count from 0, group by group: with six tables, group 2 and column 3 give (2 - 1) * 6 + 3 -
// 1 = 8. The host is used unchecked, so callers first make sure that a relay is shown.
int UserCharacteristics::InfoLineNumber() const {
  return (host_->ActiveGroup() - 1) * kUserCurveTables + Column() - 1;
}

void UserCharacteristics::SetCurveInfoLine(std::string_view text) {
  if (TComp* relay = Relay()) relay->ReplaceInfoLine(InfoLineNumber(), text);
}

void UserCharacteristics::EditCurveInfoLine(std::string_view text) {
  SetCurveInfoLine(text);
  if (host_ != nullptr) host_->SetInfoMemoText(Column(), text);
}

std::string UserCharacteristics::InfoShown() {
  if (host_ != nullptr) host_->ShowColumnInfo();
  return CurveInfoLine();
}

std::string UserCharacteristics::CurveInfoLine() const {
  const TComp* relay = Relay();
  if (relay == nullptr) return {};
  return relay->GetInfoLine(InfoLineNumber());
}

void UserCharacteristics::ShowCurveSource(std::string_view description) {
  if (host_ == nullptr) return;
  host_->SetInfoMemoText(Column(), description);
  host_->SetCurveCodeCell(Column(), std::to_string(curveCode_));
}

void UserCharacteristics::Apply() {
  TComp* relay = Relay();
  if (relay == nullptr) return;
  GridToUserTable(*relay, table_);
  MarkPoint(*relay);
  // Code -1 means no source was chosen since opening, and 0 was already written to the cell by
  // ResetCurveCode; neither is written here.
  if (curveCode_ > 0) host_->SetCurveCodeCell(Column(), std::to_string(curveCode_));
  // Comes last so that the settings window applies the new points, mark and curve code together.
  host_->ApplySettings();
}

void UserCharacteristics::Ok() {
  Apply();
  view_->HideWindow();
  view_->HideCurveBrowser();
}

void UserCharacteristics::Cancel() {
  TComp* relay = Relay();
  if (relay != nullptr) {
    const int c = Column();
    // The points go back before the mark is recomputed from them, and both before the host
    // restores its cell and applies. Reloading the grid last also clears the rejected cells.
    RestoreUserTable(*relay, c);
    MarkPoint(*relay);
    host_->RestoreCurveCell();
    UserTableToGrid(*relay, c);
  }
  view_->HideWindow();
  view_->HideCurveBrowser();
}

UserCharacteristics::TableSnapshot UserCharacteristics::Snapshot() const {
  TableSnapshot s;
  const TComp* relay = Relay();
  // The empty snapshot returned here has opening 0, which PutBack refuses.
  if (relay == nullptr || !ValidTable(*relay, table_)) return s;
  s.opening = openings_;
  s.relay = ComponentKey(relay);
  s.group = host_->ActiveGroup();
  s.table = table_;
  s.values = TableValues(*relay, table_);
  s.groupText = relay->GetUserCurveText(host_->ActiveGroup(), table_);
  s.curveCode = curveCode_;
  s.codeCell = host_->CurveCodeCell(Column());
  s.infoLine = CurveInfoLine();
  s.grid = grid_;
  s.rejected = rejected_;
  return s;
}

bool UserCharacteristics::PutBack(const TableSnapshot& snapshot) {
  TComp* relay = Relay();
  // All conditions are tested before the first write, so a refusal leaves relay, grid and settings
  // window untouched.
  if (relay == nullptr || snapshot.opening == 0 || snapshot.opening != openings_ || !snapshot.relay.Of(relay) ||
      snapshot.group != host_->ActiveGroup() || snapshot.table != table_)
    return false;
  for (std::size_t i = 0; i < snapshot.values.size(); ++i)
    relay->PutPar(UserCurveTableSlot(table_) + static_cast<int>(i), snapshot.values[i]);
  relay->PutUserCurveText(snapshot.group, table_, snapshot.groupText);
  MarkPoint(*relay);
  curveCode_ = snapshot.curveCode;
  host_->SetCurveCodeCell(Column(), snapshot.codeCell);
  EditCurveInfoLine(snapshot.infoLine);
  // The grid is copied back rather than reloaded from the relay, because it may hold typed texts
  // that were not yet applied.
  grid_ = snapshot.grid;
  rejected_ = snapshot.rejected;
  host_->ApplySettings();
  view_->Changed();
  return true;
}

void UserCharacteristics::ResetCurveCode() {
  // Unlike -1, the value 0 states that the points have no catalogue code, and the settings
  // window's cell shows this at once.
  curveCode_ = 0;
  if (host_ != nullptr) host_->SetCurveCodeCell(Column(), "0");
}

bool UserCharacteristics::OpenTable(const std::filesystem::path& file) {
  const std::optional<PointTableRead> read = ReadPointTableFile(grid_, file);
  if (!read) {
    dialogs_.Inform("Cannot read " + file.string());
    return false;
  }
  if (read->refusedLine != 0) {
    dialogs_.Inform(PointTableRefusal(Utf8ToCp1252(file.string()), read->refusedLine));
    return false;
  }
  // The points now stand in the grid and reach the relay's parameters on Apply; the information
  // line is written to the relay straight away.
  rejected_.clear();
  if (read->cut) dialogs_.Inform(PointTableCutWarning(read->linesRead, grid_.Capacity()));
  ResetCurveCode();
  SetCurveInfoLine(file.string());
  if (host_ != nullptr) host_->SetInfoMemoText(Column(), file.string());
  view_->Changed();
  return true;
}

bool UserCharacteristics::SaveTable(const std::filesystem::path& file) {
  const FileWriteResult written = WritePointTableFile(grid_, file);
  if (!written.ok) dialogs_.Inform(written.error);
  return written.ok;
}

void UserCharacteristics::ClearTable() {
  if (dialogs_.Confirm(kClearQuestion, DialogButtons::YesNo) != DialogAnswer::Yes) return;
  grid_.ZeroFill();
  rejected_.clear();
  ResetCurveCode();
  view_->Changed();
}

// Copies texts, not numbers, so unreadable entries are carried along unchanged. The clipboard
// belongs to this object and survives opening another column, which lets a table be moved between
// columns.
void UserCharacteristics::Copy() {
  for (std::size_t c = 0; c < clipboard_.size(); ++c)
    for (int row = 1; row <= kClipboardRows; ++row)
      clipboard_[c][static_cast<std::size_t>(row - 1)] = grid_.At(kClipboardColumns[c], row);
}

void UserCharacteristics::Paste() {
  for (std::size_t c = 0; c < clipboard_.size(); ++c)
    for (int row = 1; row <= kClipboardRows; ++row)
      grid_.SetAt(kClipboardColumns[c], row, clipboard_[c][static_cast<std::size_t>(row - 1)]);
  view_->Changed();
}

// Asks no question and stores the zeros in the relay at once, whereas ClearTable leaves the
// relay's points alone until Apply.
void UserCharacteristics::ClearUserTableAndApply() {
  grid_.ZeroFill();
  rejected_.clear();
  Apply();
  view_->Changed();
}

void UserCharacteristics::FillGrid(const std::vector<std::pair<std::string, std::string>>& points) {
  // Zeroing first removes the tail of a longer previous curve, which would otherwise continue
  // behind the new points.
  grid_.ZeroFill();
  rejected_.clear();
  // With room for 120 points, a curve of 130 stores the first 120 and the user is told.
  const int stored = std::min(static_cast<int>(points.size()), grid_.Capacity());
  for (int p = 1; p <= stored; ++p) {
    const auto& [current, time] = points[static_cast<std::size_t>(p - 1)];
    grid_.SetPoint(p, current, time);
  }
  if (static_cast<int>(points.size()) > stored)
    dialogs_.Inform("The curve has " + std::to_string(points.size()) + " points: only the first " +
                    std::to_string(stored) + " fit in the table.");
}

int UserCharacteristics::CsvCurveToUserTable(std::span<const CsvPoint> points) {
  int result = -1;
  // A single point makes no curve: the grid and the curve code stay, and the result is -1, though
  // Apply below still stores what the grid holds.
  if (points.size() >= 2) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const CsvPoint& p : points) texts.emplace_back(p.current, p.time);
    ResetCurveCode();
    FillGrid(texts);
    result = std::min(static_cast<int>(points.size()), grid_.Capacity());
  }
  view_->HideFuseGroupPanel();
  Apply();
  view_->Changed();
  return result;
}

// Family and rating both count from 1, hence the - 1 at each lookup. Clicks beside a rating and
// ratings without data return before anything is changed.
UserCharacteristics::FusePick UserCharacteristics::PickFuseCurve(const CurveCatalogue& catalogue, int family, int x,
                                                                 int y) {
  const FusePicture* picture = FusePictureOf(family);
  if (picture == nullptr || family > static_cast<int>(catalogue.fuses.size())) return FusePick::Outside;
  const FuseFamily& fuses = catalogue.fuses[static_cast<std::size_t>(family - 1)];
  const int r = FuseRatingAt(*picture, static_cast<int>(fuses.curves.size()), x, y);
  if (r < 1) return FusePick::Outside;
  const FuseCurve& curve = fuses.curves[static_cast<std::size_t>(r - 1)];
  if (!curve.Available()) {
    dialogs_.Inform(kNoPublicCurveData);
    return FusePick::NoData;
  }
  std::vector<std::pair<std::string, std::string>> texts;
  // Stops at the shorter of the two lists, so each stored point has both a current and a time.
  for (std::size_t i = 0; i < curve.currents.size() && i < curve.times.size(); ++i)
    texts.emplace_back(curve.currents[i], curve.times[i]);
  ResetCurveCode();
  FillGrid(texts);
  // Has to follow ResetCurveCode, which sets the code to 0, and precede Apply, which writes it to
  // the cell. A codeBase of 100 and the third rating give 103.
  curveCode_ = fuses.codeBase + r;
  const std::string description = fuses.captionPrefix + curve.label;
  SetCurveInfoLine(description);
  if (host_ != nullptr) host_->SetInfoMemoText(Column(), description);
  Apply();
  view_->Changed();
  return FusePick::Picked;
}

bool CharGridKeyAccepted(char key) {
  const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
  if (letter) return key == 'e' || key == 'E';
  return key != '-';
}

// Filters first and converts separators afterwards: "-2,5" becomes "2.5" when the program's
// separator is the point.
std::string CharGridTypedText(std::string_view typed) {
  std::string text;
  for (char c : typed) {
    if (!CharGridKeyAccepted(c)) continue;
    text += c == '.' || c == ',' ? GetDecimalSeparator() : c;
  }
  return text;
}

}  // namespace netprot
