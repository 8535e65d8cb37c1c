/*
 * Keeps the members and weights of one summing transformer as editable text rows, apart from the
 * component until they are stored. Fill copies the component's list and parameters into the rows,
 * the editing methods change the rows, and Apply writes them back. The transformer is looked up
 * through its key at each use, so AddMember and Apply do nothing once it has left the diagram.
 * Rows whose text can't be read as a number are remembered as marked.
 */
#include "settings/summing_ct_grid.h"

#include <algorithm>

#include "model/component/component.h"
#include "model/component/parameter_groups.h"
#include "model/kinds/measurement.h"
#include "model/text/number_text.h"

namespace netprot {

namespace {

bool IsSumming(const TComp* c) { return c != nullptr && c->GetName() == kSummingCurrentTransformer; }

// Membership is recorded on both sides: a member's own list names its summing transformers.
// AddMember and a later Apply both link, and the search keeps that to one entry.
void LinkOnce(TComp& owner, CompHandle member) {
  if (owner.GetpList() == nullptr) owner.CreateList();
  auto& list = owner.GetpList()->components;
  if (std::find(list.begin(), list.end(), member) == list.end()) list.push_back(member);
}

// Weights of row r in parameters 2r - 1 (magnitude) and 2r (angle).
int MagnitudeSlot(int r) { return 2 * r - 1; }

}  // namespace

TComp* SummingCTGrid::Summing() const { return diagram_ != nullptr ? summing_.In(*diagram_) : nullptr; }

void SummingCTGrid::Fill(TComp* summing) {
  rows_ = {};
  marked_.clear();
  if (!IsSumming(summing)) summing = nullptr;
  summing_ = ComponentKey(summing);
  diagram_ = summing != nullptr ? summing->GetipSet() : nullptr;
  if (summing == nullptr) return;
  RowAt(1).component = summing;
  RowAt(1).id = summing->GetID();
  if (const ParameterGroupList* list = summing->GetpList()) {
    int r = 2;
    // Entry 0 is the summing transformer itself, already in row 1, so members start at entry 1.
    // Entries beyond row 11 aren't taken in.
    for (std::size_t i = 1; i < list->components.size() && r <= kRows; ++i, ++r) {
      RowAt(r).component = list->components[i];
      RowAt(r).id = list->components[i] != nullptr ? list->components[i]->GetID() : std::string();
    }
  }
  // Needs at least 24 parameters; row 11 reads the last weights, 21 and 22. With fewer, the rows
  // keep the default texts "1.0" and "0.0".
  if (summing->GetNpar() / 2 >= 12) {
    for (int r = 1; r <= kRows; ++r) {
      RowAt(r).magnitude = FloatToText12(summing->GetPar(MagnitudeSlot(r)));
      RowAt(r).angle = FloatToText12(summing->GetPar(MagnitudeSlot(r) + 1));
    }
  }
}

void SummingCTGrid::Rebind(TComp* summing) {
  // Rebinding to the same transformer leaves unsaved edits in place.
  if (summing != Summing()) Fill(summing);
}

const SummingCTGrid::Row& SummingCTGrid::At(int r) const {
  static const Row kNone;
  if (r < 1 || r > kRows) return kNone;
  return rows_[static_cast<std::size_t>(r - 1)];
}

void SummingCTGrid::SetWeight(int r, std::string magnitude, std::string angle) {
  if (r < 1 || r > kRows) return;
  RowAt(r).magnitude = std::move(magnitude);
  RowAt(r).angle = std::move(angle);
  // The new texts are unchecked until the next Apply, so an old mark no longer applies.
  marked_.erase(r);
}

bool SummingCTGrid::AddMember(TComp& ct) {
  TComp* summing = Summing();
  if (summing == nullptr || IsSumming(&ct)) return false;
  // Empty rows have an empty id, so without the test for an empty ID a transformer lacking one
  // would pass for a member.
  for (int r = 2; r <= kRows; ++r)
    if (RowAt(r).component == &ct || (!ct.GetID().empty() && RowAt(r).id == ct.GetID())) return false;
  for (int r = 2; r <= kRows; ++r) {
    if (RowAt(r).component != nullptr) continue;
    RowAt(r).component = &ct;
    RowAt(r).id = ct.GetID();
    // The back link is made at once, while the summing transformer's own list waits for Apply.
    LinkOnce(ct, summing);
    return true;
  }
  return false;
}

void SummingCTGrid::RemoveMember(int r) {
  if (r < 2 || r > kRows) return;
  // Row r sits at index r - 1. For r = 4, indices 4 to 10 move to 3 to 9 and the last row is
  // reset; for r = 11 nothing moves. Weights travel with their members.
  std::move(rows_.begin() + r, rows_.end(), rows_.begin() + (r - 1));
  rows_.back() = Row{};
}

void SummingCTGrid::Apply() {
  TComp* summing = Summing();
  if (summing == nullptr) return;
  if (summing->GetpList() == nullptr) summing->CreateList();
  auto& list = summing->GetpList()->components;
  // Rebuilt from scratch with the transformer itself as entry 0, which Fill relies on.
  list.assign(1, summing);
  for (int r = 2; r <= kRows && RowAt(r).component != nullptr; ++r) {
    if (std::find(list.begin(), list.end(), RowAt(r).component) != list.end()) continue;
    list.push_back(RowAt(r).component);
    LinkOnce(*RowAt(r).component, summing);
  }
  // Each cell that reads is stored; a row with a cell that does not is marked.
  for (int r = 1; r <= kRows; ++r) {
    bool good = true;
    // The cells are stored independently: in row 3 with "2" and "x", parameter 5 becomes 2,
    // parameter 6 stays and the row is marked.
    for (const int k : {0, 1}) {
      float value = 0.0f;
      if (ReadNumber(k == 0 ? RowAt(r).magnitude : RowAt(r).angle, value))
        summing->PutPar(MagnitudeSlot(r) + k, value);
      else
        good = false;
    }
    if (good)
      marked_.erase(r);
    else
      marked_.insert(r);
  }
}

}  // namespace netprot
