#pragma once

#include <memory>
#include <vector>

#include "model/component/comp_handle.h"
#include "overcurrent/relay_group.h"

namespace netprot {

class TCompSet;
class TCurrT;

// The overcurrent relays of one fault calculation in their groups: one group per relay with
// settings windows (groups 1.., in diagram order), then one per current-transformer
// secondary node that plain relays are wired to, in the order of their first relay. A plain
// relay on an ordinary node, or unconnected, belongs to no group and is not evaluated.
// Lives for one calculation.
class TRelay {
 public:
  // At most `plainCount` + `settingCount` relays in use, in diagram order; the groups are
  // built at once.
  TRelay(TCompSet& set, int plainCount, int settingCount);
  TRelay(const TRelay&) = delete;
  TRelay& operator=(const TRelay&) = delete;

  int GetNumber() const { return static_cast<int>(relays_.size()); }
  CompHandle GetRpoint(int i) const;  // 1-based; none outside
  void PutRpoint(int i, CompHandle relay);
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  TRelGroup* GetGpoint(int g) const;  // 1-based; none outside

  // Every group's transformer: the first of the set on its control node.
  void FindCurrTrafos(const TCurrT& cts);
  // Relays behind a "Sum Current Transformer" (with three result sets) see the sum of the
  // three phase currents in every phase.
  void CheckSumCurr();
  // Every group evaluated; the fastest element in its set direction over all groups is
  // labelled in red. Each group's transformer is told which relays it feeds ("PQ", "RC" or
  // nothing for plain relays, and their identifiers).
  void GroupActivation();

 private:
  // The group of each relay (0: none) and the slot count of each group.
  std::vector<int> FindGroups(std::vector<int>& slotCounts) const;
  void CreateGroups();

  TCompSet& set_;
  int settingRelays_ = 0;
  std::vector<CompHandle> relays_;
  std::vector<std::unique_ptr<TRelGroup>> groups_;
};

}  // namespace netprot
