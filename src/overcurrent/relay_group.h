#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/component/comp_handle.h"
#include "overcurrent/element_currents.h"
#include "overcurrent/operating_time.h"
#include "overcurrent/trip_time_labels.h"

namespace netprot {

class TCompSet;
class TCurrT;

// The relays that act together on one current-transformer secondary circuit: one relay
// with settings windows (held in all five slots: four definite-time slots, one per stage,
// and the inverse-time slot), or the plain relays wired to one secondary node (the
// definite-time relays from the front, the inverse-time relay at the back). After a fault
// it gives each element's operating time and direction.
class TRelGroup {
 public:
  TRelGroup(TCompSet& set, int size, RelayGroupKind kind);

  RelayGroupKind Kind() const { return kind_; }
  void SetKind(RelayGroupKind kind) { kind_ = kind; }
  bool isPQrelay() const { return kind_ == RelayGroupKind::Pgq; }
  bool isRCrelay() const { return kind_ == RelayGroupKind::Recloser; }
  // 3, 6 or 1 elements.
  int Elements() const;
  // An element outside the group's elements reads element 1.
  int ClampElement(int element) const;

  // --- slots -----------------------------------------------------------------------------
  int Size() const { return static_cast<int>(slots_.size()); }
  // A plain inverse-time relay becomes the group's inverse-time relay at the back (a second
  // one is refused by message but takes the next back slot), a "relay" takes the next front
  // slot; a setting relay is first the inverse-time relay, then each definite-time slot.
  void AddRelay(CompHandle relay);
  void PutNextRpoint(CompHandle relay);
  void PutBackwRpoint(CompHandle relay);
  void PutRpoint(int slot, CompHandle relay);
  CompHandle GetRpoint(int slot) const;  // none outside 1..size
  CompHandle GetInvTpoint() const { return invTpoint_; }
  int GetNdtrel() const { return ndtrel_; }
  int ControlNode() const { return controlNode_; }
  int Rightmost() const { return rightmost_; }
  CompHandle GetCTpoint() const { return ctPoint_; }

  // --- building ----------------------------------------------------------------------------
  // A setting relay's group: each element's stage order and the group's minimum activation
  // current over the elements whose "Show curve and Act. test" is set.
  void ActCurrents();
  // A plain group: the definite-time relays reordered by falling pickup, the minimum
  // activation current of them and the inverse-time relay.
  void SortActCurrents();
  // The stage order of the element from its four pickups; the smallest pickup in use.
  float PQMinMaxCur(int element, const std::array<float, 4>& pickups);
  float GetMinActCurr() const { return minActCurr_; }
  const StageOrderEntries& StageOrder(int element) const;
  // The relay that carries the labels: the rightmost on the diagram for a plain group, the
  // relay itself otherwise.
  void FindRightmost();
  // The control node and, for every slot relay, the first transformer of the set whose
  // secondary pin lies on it (none without one).
  void FindControlNode();
  void FindCurrTrafos(const TCurrT* cts);

  // Pickup and delay of a definite-time slot for the element; 0 and 0 for a slot outside the
  // group, a stage repeating the slot before or no stage.
  DefiniteStage GetCurrTime(int slot, int element) const;
  // The element as the operating-time rule takes it.
  ElementSettings Settings(int element) const;
  // The relay whose current transformer measures for the group.
  CompHandle MeasuringRelay() const;

  // --- results ---------------------------------------------------------------------------
  // The element's operating time (-1: none) and direction; the transformer's results and
  // texts and the element's label are written.
  float ActivationTime(int element);
  float GetActTime(int element) const;
  bool isForwrd(int element) const;  // true outside 1..6
  // No direction decided: a directional element whose relay's pin measures no voltage.
  bool isUndecided(int element) const;
  // Evaluates every element and shows its labels; refreshes the further results of the
  // relay pTimeShown gives.
  void FindAndShowActTime();
  CompHandle pTimeShown() const;
  // The element's label row as the evaluation draws it.
  TripLabelRow LabelRow(int element) const;
  // The element is the diagram's fastest: its row is drawn again in red, and stays red
  // whenever the group is evaluated again after this calculation. Recorded on the group's
  // transformer, whose outcome every result pass empties.
  void MarkFastest(int element);
  // The group's transformer forgets an earlier fastest element.
  void ForgetFastest();

 private:
  float DirectActivation(int element, CompHandle& resultCT);
  float SeriesActivation(int element, CompHandle& resultCT);
  // Forward or not, or none when the element decides no direction.
  std::optional<bool> Direction(int element);
  CompHandle LabelledRelay() const { return GetRpoint(rightmost_); }
  CompHandle GroupTransformer() const;
  bool MarkedFastest(int element) const;
  void WriteCTResults(CompHandle ct, int element, float time) const;

  TCompSet& set_;
  RelayGroupKind kind_;
  int backIndex_ = 0;
  float minActCurr_ = 0.0f;
  int frontIndex_ = 0;
  int ndtrel_ = 0;
  int controlNode_ = -1;
  std::vector<CompHandle> slots_;
  CompHandle invTpoint_ = nullptr;
  CompHandle ctPoint_ = nullptr;
  int rightmost_ = 1;
  std::array<float, 6> actTime_{-1, -1, -1, -1, -1, -1};
  std::array<StageOrderEntries, 6> stageOrder_{};
  std::array<bool, 6> forward_{true, true, true, true, true, true};
  std::array<bool, 6> undecided_{};
};

}  // namespace netprot
