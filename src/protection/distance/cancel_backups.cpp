/*
 * Snapshots a relay's parameters, texts, title, notes and mode, and writes them back on request.
 * CancelBackups holds at most one snapshot per relay, found by its key: Take adds it, while
 * TakeAgain, Follow and GroupsLoaded adjust it to changes that are to survive Restore. StartWith
 * empties the list before it takes a new relay.
 */
#include "protection/distance/cancel_backups.h"

#include <algorithm>

#include "model/diagram/diagram.h"

namespace netprot {

DistanceRelayValues DistanceRelayValues::Of(const TComp& relay) {
  DistanceRelayValues values;
  for (int i = 1; i <= relay.GetNpar(); ++i) values.params.push_back(relay.GetPar(i));
  for (int k = 0; k < kTextParams; ++k) values.texts[static_cast<std::size_t>(k)] = relay.GetStringPar(k);
  const DescrTriple g = relay.GetDescrG();
  values.title = g[0];
  values.notes = g[1];
  values.mode = relay.GetAdpar();
  return values;
}

bool DistanceRelayValues::PutInto(TComp& relay) const {
  // Comparing first lets Restore leave an unchanged relay, and its diagram's modified mark, alone.
  if (Of(relay) == *this) return false;
  // As a file record holds them: the sentinel marks a name, whose text comes with text 0.
  for (std::size_t i = 0; i < params.size(); ++i) relay.PutParFromRecord(static_cast<int>(i) + 1, params[i]);
  for (int k = 0; k < kTextParams; ++k) relay.PutStringPar(k, texts[static_cast<std::size_t>(k)]);
  relay.PutDescrG(kDescrFirst | kDescrSecond, {title, notes, ""});
  relay.PutAdpar(mode);
  return true;
}

void CancelBackups::Take(const TComp& relay) {
  if (Find(relay) == nullptr) kept_.push_back({ComponentKey(&relay), DistanceRelayValues::Of(relay)});
}

void CancelBackups::TakeAgain(const TComp& relay) {
  if (Kept* kept = Find(relay))
    kept->values = DistanceRelayValues::Of(relay);
  else
    Take(relay);
}

void CancelBackups::StartWith(const TComp* relay) {
  kept_.clear();
  if (relay != nullptr) Take(*relay);
}

void CancelBackups::Follow(const TComp& relay, int slot) {
  Kept* kept = Find(relay);
  // Slots count from 1 and params from 0: slot 3 lands in params[2].
  if (kept == nullptr || slot < 1 || slot > static_cast<int>(kept->values.params.size())) return;
  kept->values.params[static_cast<std::size_t>(slot - 1)] = relay.GetPar(slot);
}

void CancelBackups::GroupsLoaded(const TComp* relay, int groupSlot) {
  for (Kept& kept : kept_) {
    if (relay != nullptr && !kept.relay.Of(relay)) continue;
    const TComp* now = kept.relay.In(diagram_);
    std::vector<float>& params = kept.values.params;
    if (now == nullptr || groupSlot < 1 || groupSlot > static_cast<int>(params.size())) continue;
    // The same group index as kept means no new choice, so edited numbers stay subject to Restore.
    if (now->GetPar(groupSlot) == params[static_cast<std::size_t>(groupSlot - 1)]) continue;
    for (std::size_t i = 0; i < params.size(); ++i) params[i] = now->GetPar(static_cast<int>(i) + 1);
  }
}

std::vector<TComp*> CancelBackups::Restore() const {
  std::vector<TComp*> changed;
  for (const Kept& kept : kept_) {
    // A key that finds no relay in the diagram is skipped; entries stay kept after Restore, so the
    // caller decides when to start anew.
    TComp* relay = kept.relay.In(diagram_);
    if (relay == nullptr || !kept.values.PutInto(*relay)) continue;
    if (TCompSet* diagram = relay->GetipSet()) {
      diagram->SetModified(true);
      diagram->WriteGroupIndex(*relay);
    }
    changed.push_back(relay);
  }
  return changed;
}

CancelBackups::Kept* CancelBackups::Find(const TComp& relay) {
  const auto found =
      std::find_if(kept_.begin(), kept_.end(), [&relay](const Kept& kept) { return kept.relay.Of(&relay); });
  // The pointer goes into kept_ and holds only until the vector next grows or is cleared.
  return found != kept_.end() ? &*found : nullptr;
}

}  // namespace netprot
