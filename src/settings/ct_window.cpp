/*
 * Edits the nameplate of one transformer as 33 text rows and stores them back as parameters.
 * CTParamToGrids binds the transformer, fills the rows and keeps a copy for Cancel; edits then
 * change only the texts. Ok, Apply, Cancel and Deactivate all end in WriteBack, which stores the
 * rows, brings dependent transformers and relays up to date and announces the change. The shown_
 * flag guards that path, since a hidden window's rows do not belong to the bound transformer.
 */
#include "settings/ct_window.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/ports/message_button.h"
#include "model/relays/ct_data.h"
#include "model/text/compact_number_text.h"
#include "model/text/number_text.h"
#include "model/types/component_type.h"
#include "model/types/type_help_note.h"
#include "settings/ct_window_updates.h"
#include "settings/settings_windows.h"
#include "settings/summing_ct_window.h"

namespace netprot {

namespace {

constexpr char kCtrlC = 0x03;
constexpr char kCtrlV = 0x16;
constexpr char kBackspace = 0x08;

char LetterOf(float connection) {
  // Rounds the stored number first: 1 is 'b', 2 is 'c', and other codes count as star. CodeText is
  // the way back for the three letters.
  const long code = std::lround(connection);
  return code == 1 ? 'b' : code == 2 ? 'c' : 'Y';
}

std::string CodeText(char letter) { return letter == 'b' ? "1" : letter == 'c' ? "2" : "0"; }

bool HasConnectionChoice(std::string_view type) { return type == kCurrentTransformer; }

}  // namespace

std::vector<ConnectionWord> CTConnectionPicture(std::string_view type, char letter, int width) {
  if (type == kSummingCurrentTransformer) return {{"  Y (only)", 2, false, false}};
  if (!HasConnectionChoice(type)) return {{"not applicable", 2, false, false}};
  // At width 150 the deltas start at 50 and 100 and their pair names at 60 and 110.
  // ConnectionClick divides the width the same way, so a change here has to be made there too.
  const int third = width / 3, twoThirds = 2 * width / 3;
  return {{" Y ", 2, false, letter == 'Y'},
          {"D", third, true, letter == 'b'},
          {"a-b", third + 10, false, letter == 'b'},
          {"D", twoThirds, true, letter == 'c'},
          {"a-c", twoThirds + 10, false, letter == 'c'}};
}

CTWindow::CTWindow(TCompSet& diagram, SettingsWindows& windows) : diagram_(diagram), windows_(windows) {
  windows_.ct = this;
  // The key is cleared and the window hidden without a write-back, because the transformer is
  // leaving the diagram. Removal of other components is ignored.
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) {
    if (!ct_.Of(&c)) return;
    ct_ = {};
    Hide();
  });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] {
    ct_ = {};
    Hide();
  });
  ResetPages();
  param_[5] = "1";
  saved_ = {};
}

CTWindow::~CTWindow() {
  // The set lives within its diagram's life.
  if (removed_.Connected() && windows_.ct == this) windows_.ct = nullptr;
}

void CTWindow::SetView(CTWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

float NameplateRatio(const TComp& ct, int shift) {
  using P = CurrentTransformerPar;
  return CTRatio(ct.GetPar(NameplateSlot(P::PrimaryCurrent, shift)),
                 ct.GetPar(NameplateSlot(P::SecondaryCurrent, shift)), ct.GetPar(NameplateSlot(P::Connection, shift)));
}

void RepairNameplate(TComp& ct, int shift) {
  using P = CurrentTransformerPar;
  // Written as "not greater than zero" so that a NaN is repaired too; a test for "less than or
  // equal" would let it pass.
  for (P rated : {P::PrimaryCurrent, P::SecondaryCurrent})
    if (!(ct.GetPar(NameplateSlot(rated, shift)) > 0.0f)) ct.PutPar(NameplateSlot(rated, shift), 1.0f);
  // Comes last because the ratio has to be computed from the repaired currents.
  ct.PutPar(NameplateSlot(P::Ratio, shift), NameplateRatio(ct, shift));
}

// Depends on the transformer bound at the moment, so ct_ must be set before this is called.
int CTWindow::Offset() const {
  const TComp* ct = Component();
  return ct != nullptr && ct->GetName() == kSummingCurrentTransformer ? kSummingOffset : 0;
}

// Joins the two pages into one run counted from 1: Row(15) is the last nameplate row, Row(16) the
// first spare row. There is no range check, so n must stay within 1 to 33.
std::string& CTWindow::Row(int n) {
  return n <= kParamRows ? param_[static_cast<std::size_t>(n - 1)]
                         : spare_[static_cast<std::size_t>(n - 1 - kParamRows)];
}

void CTWindow::SetCTComp(TComp* ct) {
  // The old transformer is written back while it is still bound; after the next line its rows
  // would go to the new one. Binding the same transformer again leaves the window open.
  if (shown_ && ComponentKey(ct) != ct_) WriteBack(Sender::Focus);
  ct_ = ComponentKey(ct);
}

void CTWindow::CTParamToGrids(TComp& ct) {
  // Bound before Offset() is read, or the previous transformer's shift would be applied to this
  // one.
  ct_ = ComponentKey(&ct);
  const int offset = Offset();
  const auto at = [offset](CurrentTransformerPar value) { return NameplateSlot(value, offset); };
  // Stands before the test of the parameter window groups, so the nameplate is repaired even when
  // the window is not to be filled.
  RepairNameplate(ct, offset);
  if (!HasParamWindowGroup(diagram_.Settings().paramWindowGroups, ParamWindowGroup::CurrentTransformers)) return;
  // Stops at the transformer's last parameter. For a summing transformer, row 1 reads parameter
  // 25.
  for (int n = 1; n <= kParameters && n + offset <= ct.GetNpar(); ++n) Row(n) = FloatToText12(ct.GetPar(n + offset));
  letter_ = LetterOf(ct.GetPar(at(CurrentTransformerPar::Connection)));
  const long mode = std::lround(ct.GetPar(at(CurrentTransformerPar::RelaySettingMode)));
  if (mode < 0 || mode > 2) {
    ct.PutPar(at(CurrentTransformerPar::RelaySettingMode), 0.0f);
    mode_ = 0;
  } else {
    mode_ = static_cast<int>(mode);
  }
  // Kept as text, exactly as shown, for Cancel. Only filling the window renews this copy; Apply
  // does not.
  for (int n = 1; n <= kParameters; ++n) saved_[static_cast<std::size_t>(n - 1)] = Row(n);
  shown_ = true;
  view_->SetShown(true);
  Notify();
}

void CTWindow::ShowClicked(TComp& ct) {
  // Stored as Apply stores: the window stays, so it is not hidden and shown again.
  if (shown_) WriteBack(Sender::Apply);
  CTParamToGrids(ct);
}

void CTWindow::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Notify();
}

void CTWindow::Hide() {
  if (!shown_) return;
  // Cleared before the view is called, so a Deactivate raised by the hiding itself finds the
  // window hidden and stores nothing.
  shown_ = false;
  view_->SetShown(false);
  // The transformer is no longer open for editing: the diagram's in-place panel lets it go,
  // and Delete no longer reaches it.
  if (!diagram_.Editing().closing) editor_->HideParamPanel();
}

std::string_view CTWindow::RowLabel(int row) {
  static constexpr std::array<std::string_view, kParamRows> kLabels = {"Primary current",
                                                                       "Secondary current",
                                                                       "Connection",
                                                                       "Transformation ratio",
                                                                       "Relay setting mode",
                                                                       "Multiplier",
                                                                       "spare",
                                                                       "spare",
                                                                       "spare",
                                                                       "spare",
                                                                       "",
                                                                       "spare",
                                                                       "spare",
                                                                       "spare",
                                                                       ""};
  // Rows count from 0 here and in the other public page methods, while the private Row counts from
  // 1.
  return row >= 0 && row < kParamRows ? kLabels[static_cast<std::size_t>(row)] : std::string_view();
}

const std::string& CTWindow::ParamText(int row) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  return row >= 0 && row < kParamRows ? param_[static_cast<std::size_t>(row)] : kNone;
}

const std::string& CTWindow::SpareText(int row) const {
  static const std::string kNone;
  return row >= 0 && row < kSpareRows ? spare_[static_cast<std::size_t>(row)] : kNone;
}

void CTWindow::EditParam(int row, std::string_view text) {
  if (row < 0 || row >= kParamRows) return;
  param_[static_cast<std::size_t>(row)] = std::string(text);
  // The first three rows, both currents and the connection, are what the ratio is computed from.
  if (row <= kConnectionRow) ShowRatio();
  Notify();
}

void CTWindow::EditSpare(int row, std::string_view text) {
  if (row < 0 || row >= kSpareRows) return;
  spare_[static_cast<std::size_t>(row)] = std::string(text);
  Notify();
}

bool CTWindow::KeyAccepted(char key) {
  return (key >= '0' && key <= '9') || key == '.' || key == ',' || key == kBackspace || key == kCtrlC || key == kCtrlV;
}

std::optional<char> CTWindow::TypedKey(char key, char separator) {
  if (!KeyAccepted(key)) return std::nullopt;
  // Either sign becomes the separator passed in: with ',' as separator a typed '.' arrives as ','.
  return key == '.' || key == ',' ? separator : key;
}

// The ratio as the user types: both rated currents readable and positive, else empty.
bool CTWindow::TextAccepted(std::string_view text) {
  // Backspace is a key but no part of a text, so it is refused here. An empty text passes.
  return std::all_of(text.begin(), text.end(), [](char c) { return KeyAccepted(c) && c != kBackspace; });
}

void CTWindow::ShowRatio() {
  float primary = 1.0f, secondary = 1.0f, connection = 0.0f;
  // The single & has both currents read even when the first one fails.
  const bool currents = ReadNumber(param_[kPrimaryRow], primary) & ReadNumber(param_[kSecondaryRow], secondary);
  if (!ReadNumber(param_[kConnectionRow], connection)) connection = 0.0f;
  // A connection that cannot be read, or whose code lies outside 0 to 2, is computed as star.
  const long code = std::lround(connection);
  connection = code >= 0 && code <= 2 ? static_cast<float>(code) : 0.0f;
  // An empty ratio is deliberate: StoreRows skips a row that does not read, so the stored ratio
  // stays until the currents make sense again.
  param_[kRatioRow] =
      currents && primary > 0.0f && secondary > 0.0f ? FloatToText6(CTRatio(primary, secondary, connection)) : "";
}

std::vector<ConnectionWord> CTWindow::Picture(int width) const {
  const TComp* ct = Component();
  // With no transformer bound, the picture is that of an ordinary current transformer.
  return CTConnectionPicture(ct != nullptr ? std::string_view(ct->GetName()) : std::string_view(kCurrentTransformer),
                             letter_, width);
}

void CTWindow::ConnectionClick(int x, int width) {
  // A summing transformer is star-connected only: its picture says so, and a click
  // cannot give it a delta it would not show.
  const TComp* ct = Component();
  if (ct != nullptr && ct->GetName() == kCurrentTransformer && width > 0) {
    // At width 150, x = 49 chooses star, 50 the a-b delta and 100 the a-c delta.
    letter_ = x < width / 3 ? 'Y' : x < 2 * width / 3 ? 'b' : 'c';
  } else {
    letter_ = 'Y';
  }
  // The letter only drives the picture; the code in this row is what gets stored.
  param_[kConnectionRow] = CodeText(letter_);
  ShowRatio();
  Notify();
}

void CTWindow::ModeBoxChange(std::string_view text) {
  // Set first, so that a text matching no item leaves index 0. "x Inom Sec" gives 2.
  mode_ = 0;
  const auto names = ModeNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) mode_ = static_cast<int>(i);
  param_[kModeRow] = std::to_string(mode_);
  Notify();
}

void CTWindow::Ok() {
  // Hiding the window takes the focus from it: the write-back of a deactivation.
  WriteBack(Sender::Focus);
}

void CTWindow::Apply() { WriteBack(Sender::Apply); }

void CTWindow::Cancel() {
  if (!shown_) return;
  // Goes back to the values from when the window was filled, and so takes back an earlier Apply as
  // well. If 100 was shown, 200 applied and Cancel follows, 100 is written again.
  for (int n = 1; n <= kParameters; ++n) Row(n) = saved_[static_cast<std::size_t>(n - 1)];
  float connection = 0.0f;
  letter_ = ReadNumber(param_[kConnectionRow], connection) ? LetterOf(connection) : 'Y';
  WriteBack(Sender::Cancel);
}

void CTWindow::Deactivate() {
  // The pointer counts only while the type's help note is showing; otherwise leaving the window
  // stores as usual.
  if (TypeHelpNoteShown(Component()) && view_->PointerInHelpNote()) return;
  if (view_->FocusInOwnedWindow()) return;
  WriteBack(Sender::Focus);
}

void CTWindow::StoreRows(TComp& ct) {
  const int offset = Offset();
  // A transformer with too few parameters for all 33 rows is left untouched, not stored in part.
  if (ct.GetNpar() < kParameters + offset) return;
  bool changed = false;
  for (int n = 1; n <= kParameters; ++n) {
    // A cell that does not read shows its message and keeps its parameter; so does the
    // ratio row, emptied while the rated currents do not give a ratio.
    const ParsedLine line = ParseNumbersLine(Row(n), 1, true);
    for (const std::string& message : line.messages) messages_->Show(message);
    if (line.count < 1 || line.errorSum != 0) continue;
    const float value = line.value[0];
    // Compared before the value is put, so rows that read back as the stored numbers do not mark
    // the diagram as modified.
    if (ct.GetPar(n + offset) != value) changed = true;
    ct.PutPar(n + offset, value);
  }
  if (changed) diagram_.SetModified(true);
}

// Stores first and informs afterwards, so that relays, charts and listeners read the new
// nameplate. Apply differs from the other senders in leaving the window open and its rows in
// place.
void CTWindow::WriteBack(Sender sender) {
  // A hidden window holds nothing to store (its pages are the defaults or another
  // transformer's).
  const EditingState& editing = diagram_.Editing();
  if (!shown_ || editing.closing || editing.overCopyCutFlag) return;
  TComp* ct = Component();
  if (ct != nullptr && !ct->IsBeingDeleted()) {
    // Must precede the update of the summing transformers, which hold this transformer and take
    // over its new values.
    StoreRows(*ct);
    UpdateSummingCTsOf(*ct, windows_.summingCT);
  }
  // Hidden before the notifications, so a handler that leads back into WriteBack returns at the
  // first test. The local ct stays usable, as hiding does not unbind it.
  if (sender != Sender::Apply) Hide();
  diagram_.Events().chartCurvesChanged.Notify();
  if (ct != nullptr && !ct->IsBeingDeleted()) {
    UpdateRelaysOfCT(*ct);
    // The relay the last fault linked to this transformer shows its time for the new
    // nameplate.
    if (TComp* relay = diagram_.FindRelay(*ct); relay != nullptr && relayTimeAgain_) relayTimeAgain_(*relay);
    // After Apply the rows stay, because the window still shows this transformer.
    if (sender != Sender::Apply) ResetPages();
    // Sent after the relays have been updated, so a listener that refills its window shows current
    // values.
    written.Notify(*ct);
    diagram_.Events().results.Notify(ResultEvent::PhasorsChanged, nullptr);
    WriteRelayGroupToCT(ct, nullptr);
  } else if (sender != Sender::Apply) {
    ResetPages();
  }
  Notify();
}

void CTWindow::ResetPages() {
  // The defaults describe a star-connected transformer with both currents and the ratio at 1; the
  // three rows are set after the fill, which would otherwise zero them.
  param_.fill("0");
  spare_.fill("0");
  param_[kPrimaryRow] = param_[kSecondaryRow] = param_[kRatioRow] = "1";
  letter_ = 'Y';
  mode_ = 0;
}

void CTWindow::Hint() const { ShowTypeHelpNote(diagram_, Component(), kSettingsHelpNoteBounds); }

}  // namespace netprot
