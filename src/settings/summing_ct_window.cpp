#include "settings/summing_ct_window.h"

#include <algorithm>

#include "model/component/component.h"
#include "model/component/component_pictures.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "settings/settings_windows.h"
#include "model/ports/message_button.h"
#include "model/relays/ct_data.h"
#include "model/text/compact_number_text.h"
#include "model/types/component_type.h"
#include "model/types/type_help_note.h"
#include "platform/color.h"
#include "settings/ct_window.h"
#include "settings/summing_ct_window_sums.h"

namespace netprot {

namespace {

constexpr char kMemberEnd = '$';

// Takes `entry` out of the component's list; an emptied list is freed.
void RemoveFromCTList(TComp& component, const TComp* entry) {
  ParameterGroupList* list = component.GetpList();
  if (list == nullptr) return;
  auto& entries = list->components;
  entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
  if (entries.empty()) component.FreeList();
}

bool HasMembers(const TComp& summing) {
  const ParameterGroupList* list = summing.GetpList();
  return list != nullptr && list->components.size() > 1;
}

}  // namespace

SummingCTWindow::SummingCTWindow(TCompSet& diagram, SettingsWindows& windows) : diagram_(diagram), windows_(windows) {
  windows_.summingCT = this;
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) { Forget(c); });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] {
    grid_.Fill(nullptr);
    saved_.Fill(nullptr);
    Show(false);
  });
}

SummingCTWindow::~SummingCTWindow() {
  // The set lives within its diagram's life.
  if (removed_.Connected() && windows_.summingCT == this) windows_.summingCT = nullptr;
}

void SummingCTWindow::SetView(SummingCTWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

void SummingCTWindow::Show(bool shown) {
  // Shown again, or filled for another transformer, it comes to the front afresh.
  if (!shown_ && !shown) return;
  shown_ = shown;
  view_->SetShown(shown);
  // Hidden, it lets the transformer go from the diagram's in-place panel too.
  if (!shown && !diagram_.Editing().closing) editor_->HideParamPanel();
}

// A transformer that leaves the diagram leaves the grid: the grid of a removed summing
// transformer is dropped, a removed member's is filled again from the list it left.
void SummingCTWindow::Forget(const TComp& c) {
  if (grid_.Holds(c)) {
    grid_.Fill(nullptr);
    saved_.Fill(nullptr);
    Show(false);
    Notify();
    return;
  }
  TComp* summing = grid_.Summing();
  if (summing == nullptr) return;
  for (int r = 2; r <= SummingCTGrid::kRows; ++r) {
    if (grid_.At(r).component != &c) continue;
    RemoveFromCTList(*summing, &c);
    Fill(*summing);
    Notify();
    return;
  }
}

void SummingCTWindow::Fill(TComp& summing) {
  grid_.Fill(&summing);
  saved_ = grid_;
  mode_ = std::string(kModeNames[summing.GetPar(SummingCTPar::Mode) != 0.0f ? 1 : 0]);
  savedMode_ = mode_;
  pending_ = false;
}

void SummingCTWindow::Created(TComp& summing, bool placedByUser) {
  if (summing.GetpList() == nullptr) {
    summing.CreateList();
    summing.GetpList()->components.push_back(&summing);
  }
  if (!placedByUser) {
    // Its members are linked only after the whole file or paste is read; a window showing
    // another transformer must not store that one's grid into it.
    if (grid_.Summing() != &summing) {
      grid_.Rebind(&summing);
      saved_ = grid_;
      pending_ = false;
      Show(false);
    }
    Notify();
    return;
  }
  summing.PutDescr(0, DescrSlot::Q2, "");
  summing.GetpList()->components.assign(1, &summing);
  for (int r = 1; r <= SummingCTGrid::kRows; ++r) {
    // Row 1 is the transformer's own current, "member" 0.
    summing.PutPar(SummingMemberWeightSlot(r - 1), 1.0f);
    summing.PutPar(SummingMemberWeightSlot(r - 1) + 1, 0.0f);
  }
  summing.PutPar(SummingCTPar::Mode, 0.0f);
  Fill(summing);
  StoreMemberIDs();
  Notify();
}

void SummingCTWindow::MouseDown(TComp& summing) {
  Fill(summing);
  Show(true);
  Notify();
}

void SummingCTWindow::TransformerDeleting(const TComp& ct) {
  // A member keeps the summing transformers it belongs to in its own list.
  const ParameterGroupList* own = ct.GetpList();
  const bool member = ct.GetName() != kSummingCurrentTransformer && own != nullptr && !own->components.empty();
  if (member || grid_.Holds(ct)) Show(false);
}

bool SummingCTWindow::AddCTToSumming(TComp& ct) {
  TComp* summing = grid_.Summing();
  if (summing == nullptr || ct.GetName() != kCurrentTransformer || !grid_.AddMember(ct)) return false;
  pending_ = true;
  diagram_.Pictures().RecolourPicture(*summing, clSilver, clRed);
  Notify();
  return true;
}

std::string SummingCTWindow::Label(int row) const {
  const CompHandle c = grid_.At(row).component;
  return c != nullptr ? c->GetLabel().Caption() : std::string();
}

void SummingCTWindow::EditWeight(int row, std::string magnitude, std::string angle) {
  grid_.SetWeight(row, std::move(magnitude), std::move(angle));
  pending_ = true;
  Notify();
}

std::vector<SummingConnectionRow> SummingCTWindow::Connections() const {
  std::vector<SummingConnectionRow> rows;
  for (int r = 1; r <= SummingCTGrid::kRows && grid_.At(r).component != nullptr; ++r) {
    const CTData data = GetCTData(*grid_.At(r).component);
    SummingConnectionRow row;
    row.symbolFont = data.connection == 1 || data.connection == 2;
    row.connection = row.symbolFont ? "D" : "Y";
    row.pair = data.connection == 1 ? "a-b" : data.connection == 2 ? "a-c" : "";
    row.ratio = FloatToText6(data.ratio);
    rows.push_back(std::move(row));
  }
  return rows;
}

void SummingCTWindow::DrawConnections() { Notify(); }

void SummingCTWindow::SumModeBoxChange(std::string_view text) {
  mode_ = std::string(text == kModeNames[0] ? kModeNames[0] : kModeNames[1]);
  if (TComp* summing = grid_.Summing()) summing->PutPar(SummingCTPar::Mode, mode_ == kModeNames[0] ? 0.0f : 1.0f);
  Apply();
}

void SummingCTWindow::StoreMemberIDs() {
  TComp* summing = grid_.Summing();
  if (summing == nullptr) return;
  std::string ids;
  for (int r = 2; r <= SummingCTGrid::kRows; ++r)
    if (!grid_.At(r).id.empty()) ids += grid_.At(r).id + kMemberEnd;
  summing->PutDescr(0, DescrSlot::Q2, ids);
}

void SummingCTWindow::Apply() {
  // A hidden window stores nothing: its grid may come from a transformer whose members
  // are not linked yet (a file or paste being read).
  TComp* summing = grid_.Summing();
  if (summing == nullptr || !shown_) return;
  grid_.Apply();
  StoreMemberIDs();
  int errorRow = 0;
  for (const int r : grid_.MarkedRows())
    if (grid_.At(r).component != nullptr && !grid_.At(r).id.empty()) errorRow = std::max(errorRow, r);
  if (errorRow > 0) messages_->Show("error on row " + std::to_string(errorRow));
  diagram_.SetModified(true);
  UpdateSummingCT(*summing);
  pending_ = false;
  Notify();
}

void SummingCTWindow::Ok() {
  Apply();
  Show(false);
}

void SummingCTWindow::CancelData() {
  TComp* summing = grid_.Summing();
  if (summing == nullptr || saved_.Summing() != summing) return;
  grid_ = saved_;
  mode_ = savedMode_;
  summing->PutPar(SummingCTPar::Mode, mode_ == kModeNames[0] ? 0.0f : 1.0f);
  Apply();
  ShowPicture();
}

void SummingCTWindow::Close() { Show(false); }

void SummingCTWindow::Delete(int row) {
  TComp* summing = grid_.Summing();
  if (summing == nullptr || row < 2 || row > SummingCTGrid::kRows) return;
  if (const CompHandle member = grid_.At(row).component) RemoveFromCTList(*member, summing);
  grid_.RemoveMember(row);
  Apply();
  ShowPicture();
}

// Red marks a summing transformer with members; without any its palette picture returns.
void SummingCTWindow::ShowPicture() {
  TComp* summing = grid_.Summing();
  if (summing == nullptr) return;
  if (HasMembers(*summing))
    diagram_.Pictures().RecolourPicture(*summing, clSilver, clRed);
  else if (const Telcomp* type = summing->GetipMod())
    summing->SetPicture(type->Picture());
}

void SummingCTWindow::Hint() const { ShowTypeHelpNote(diagram_, grid_.Summing(), kSettingsHelpNoteBounds); }

}  // namespace netprot
