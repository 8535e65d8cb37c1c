/*
 * Collects the overcurrent relays in use, sorts them into groups and evaluates the groups to find
 * the fastest trip. The constructor does all the grouping. CheckSumCurr and GroupActivation then
 * work through the relays' transformer links, so FindCurrTrafos belongs before both. Setting
 * relays get the lowest group numbers, which CreateGroups relies on.
 */
#include "overcurrent/relay_set.h"

#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/relay_names.h"
#include "overcurrent/relay_results.h"
#include "solver/in_use_components.h"

namespace netprot {

namespace {

bool IsSetting(const TComp& relay) { return IsSettingRelayName(relay.GetName()); }

RelayGroupKind KindOf(const TComp& relay) {
  const std::string& name = relay.GetName();
  if (name == kPgqOvercurrentRelay || name == kElectromechanicalRelay) return RelayGroupKind::Pgq;
  if (name == kRecloserRelay || name == kUserDefinedRelay) return RelayGroupKind::Recloser;
  return RelayGroupKind::Plain;
}

// The third P description of the group's transformer.
const char* KindText(RelayGroupKind kind) {
  switch (kind) {
    case RelayGroupKind::Pgq:
      return "PQ";
    case RelayGroupKind::Recloser:
      return "RC";
    case RelayGroupKind::Plain:
      break;
  }
  return "";
}

}  // namespace

TRelay::TRelay(TCompSet& set, int plainCount, int settingCount) : set_(set) {
  // A negative count is taken as 0. The limit holds for the total, not per kind: with 2 and 1,
  // three plain relays standing first would fill it.
  const int number = std::max(plainCount, 0) + std::max(settingCount, 0);
  if (number <= 0) return;
  relays_.reserve(static_cast<std::size_t>(number));
  ForEachInUse(set, [&](TComp& c) {
    const bool plain = IsOvercurrentRelay(c);
    if (!plain && !IsSetting(c)) return;
    if (static_cast<int>(relays_.size()) == number) return;  // more than counted: left out
    relays_.push_back(&c);
    // Counted from the relays really taken, because CreateGroups uses this number to tell where
    // the setting groups end.
    if (!plain) ++settingRelays_;
  });
  CreateGroups();
}

CompHandle TRelay::GetRpoint(int i) const {
  return i >= 1 && i <= GetNumber() ? relays_[static_cast<std::size_t>(i - 1)] : nullptr;
}

void TRelay::PutRpoint(int i, CompHandle relay) {
  if (i >= 1 && i <= GetNumber()) relays_[static_cast<std::size_t>(i - 1)] = relay;
}

TRelGroup* TRelay::GetGpoint(int g) const {
  return g >= 1 && g <= GroupCount() ? groups_[static_cast<std::size_t>(g - 1)].get() : nullptr;
}

// The first pass numbers the setting relays and parks the negative node of the plain ones in the
// same array; the second replaces each node by a group number. Plain on -5, setting, plain on -5,
// plain on 12 becomes -5, 1, -5, 0 and then 2, 1, 2, 0, with slot counts 1 and 2.
std::vector<int> TRelay::FindGroups(std::vector<int>& slotCounts) const {
  const std::size_t n = relays_.size();
  std::vector<int> group(n, 0);
  slotCounts.assign(1, 0);  // entry 0 unused
  for (std::size_t i = 0; i < n; ++i) {
    if (IsSetting(*relays_[i])) {
      slotCounts.push_back(1);
      group[i] = static_cast<int>(slotCounts.size()) - 1;
    } else {
      // A node below -1 joins only transformer secondaries and relays.
      const int node = PinNode(*relays_[i], 1);
      group[i] = node < -1 ? node : 0;
    }
  }
  for (std::size_t j = 0; j < n; ++j) {
    const int node = group[j];
    // Group numbers are positive and parked nodes lie below -1, so a relay already numbered
    // through an earlier one on its node is skipped.
    if (IsSetting(*relays_[j]) || node >= -1) continue;
    slotCounts.push_back(0);
    const int g = static_cast<int>(slotCounts.size()) - 1;
    for (std::size_t i = j; i < n; ++i) {
      if (IsSetting(*relays_[i]) || group[i] != node) continue;
      group[i] = g;
      ++slotCounts[static_cast<std::size_t>(g)];
    }
  }
  return group;
}

void TRelay::CreateGroups() {
  std::vector<int> slotCounts;
  const std::vector<int> group = FindGroups(slotCounts);
  const int count = static_cast<int>(slotCounts.size()) - 1;
  for (int g = 1; g <= count; ++g) {
    const int size = g <= settingRelays_ ? 5 : slotCounts[static_cast<std::size_t>(g)];
    groups_.push_back(std::make_unique<TRelGroup>(set_, size, RelayGroupKind::Plain));
  }
  for (std::size_t i = 0; i < relays_.size(); ++i) {
    if (group[i] <= 0) continue;
    TRelGroup& g = *groups_[static_cast<std::size_t>(group[i] - 1)];
    const RelayGroupKind kind = KindOf(*relays_[i]);
    // Groups are created as plain, and the kind must be set before the last loop chooses the
    // ordering by it.
    if (kind != RelayGroupKind::Plain) g.SetKind(kind);
    for (int k = 0; k < (kind != RelayGroupKind::Plain ? 5 : 1); ++k) g.AddRelay(relays_[i]);
  }
  for (const std::unique_ptr<TRelGroup>& g : groups_) {
    if (g->Kind() == RelayGroupKind::Plain)
      g->SortActCurrents();
    else
      g->ActCurrents();
    g->FindRightmost();
    g->FindControlNode();
  }
}

void TRelay::FindCurrTrafos(const TCurrT& cts) {
  for (const std::unique_ptr<TRelGroup>& g : groups_) g->FindCurrTrafos(&cts);
}

void TRelay::CheckSumCurr() {
  for (const CompHandle relay : relays_) {
    const CompHandle ct = relay->GetipComp();
    if (ct != nullptr && ct->GetName() == kSumCurrentTransformer && relay->Results().GetMult() > 2) SumRelayCurrents(*relay);
  }
}

void TRelay::GroupActivation() {
  float best = -1.0f;
  TRelGroup* bestGroup = nullptr;
  int bestElement = 0;
  for (const std::unique_ptr<TRelGroup>& g : groups_) {
    const CompHandle first = g->GetRpoint(1);
    if (const CompHandle ct = first != nullptr ? first->GetipComp() : nullptr) {
      ClearCTTexts(ct);
      // The relays the transformer feeds, by identifier.
      std::string relays = first->GetID();
      // A setting group holds the same relay in its five slots, so only a plain group lists more
      // than the first identifier.
      if (g->Kind() == RelayGroupKind::Plain)
        for (int slot = 2; slot <= g->Size(); ++slot)
          if (const CompHandle other = g->GetRpoint(slot)) relays += ' ' + other->GetID();
      ct->PutDescrP(kDescrSecond | kDescrThird, {"", relays, KindText(g->Kind())});
    }
    // Has to come before the evaluation, which would otherwise draw an earlier fastest row in red
    // again.
    g->ForgetFastest();
    for (int e = 1; e <= g->Elements(); ++e) {
      const float t = g->ActivationTime(e);
      // The direction is a result of ActivationTime, so it can be asked only afterwards.
      if (!g->isForwrd(e)) continue;
      // Times of 0.5, -1 and 0.3 leave 0.3: the -1 of an element without a trip cannot replace a
      // time already found, and of equal times the first stays.
      if (best < 0.0f || (t > 0.0f && t < best)) {
        best = t;
        bestGroup = g.get();
        bestElement = e;
      }
    }
  }
  // Waits for the end of the loop, because a later group may still be faster.
  if (bestGroup != nullptr) bestGroup->MarkFastest(bestElement);
}

}  // namespace netprot
