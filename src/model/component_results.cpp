/*
 * Stores, reads, clears and checks the calculation results a component carries: result arrays, pin
 * currents, time-point stores and the two result boxes. SaveResults and RestoreResults copy the
 * values out and back as one set, and ResultsFinite checks that same set for NaN and infinity.
 * Pins, kinds and store indices count from 1, while the arrays behind them count from 0. SumCurr
 * reads the pin currents of other components through the connected list, so that list must be
 * sized and filled first.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/component.h"
#include "model/component_type.h"
#include "model/diagram.h"

namespace netprot {

namespace {

constexpr int kFirstDisplaySet = 1;
constexpr int kLastDisplaySet = 6;

}  // namespace

// --- result array and per-variable array -------------------------------------------------

void TComp::PutVar(int i, std::string_view /*callerTag*/, float value) { vars_.Putval(i, value); }

std::string TComp::GetVarnam(int k) const { return type_ != nullptr ? type_->GetVarNam(k) : std::string(); }

void TComp::PutSetToBeDisplayed(int k) {
  if (k > 0) displaySet_ = k;
}

// The setter accepts any positive number, so the range is enforced on reading: a stored 9 reads as
// 1.
int TComp::GetSetToBeDisplayed() const {
  return displaySet_ >= kFirstDisplaySet && displaySet_ <= kLastDisplaySet ? displaySet_ : kFirstDisplaySet;
}

void TComp::ClearResults(bool freeStores) {
  if (freeStores) FreeSpace();
  FreeResMemo1();
  FreeResMemo2();
  vars_.Clear();
  varsNM_.Clear();
  // Only the picture is emptied; the image object stays with its position.
  if (resultImage_) resultImage_->picture = Raster{};
}

ComponentResultValues TComp::SaveResults() const {
  // The values are matched by position, so this order must follow ComponentResultValues. intSing_
  // and zpar_ are not part of the set.
  return {vars_, varsNM_, pinCurrents_, extraPinCurrents_, singles_, triples_, phases_, multix_, pref_, keptSeqVolt_};
}

void TComp::RestoreResults(ComponentResultValues kept) {
  vars_ = std::move(kept.vars);
  varsNM_ = std::move(kept.varsNM);
  pinCurrents_ = kept.pinCurrents;
  extraPinCurrents_ = std::move(kept.extraPinCurrents);
  singles_ = std::move(kept.singles);
  triples_ = std::move(kept.triples);
  phases_ = std::move(kept.phases);
  multix_ = std::move(kept.multix);
  pref_ = kept.pref;
  keptSeqVolt_ = kept.keptSeqVolt;
}

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const TComplex& c) { return std::isfinite(c.re) && std::isfinite(c.im); }
template <std::size_t N>
bool Finite(const std::array<float, N>& values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}
bool Finite(const TRearr& values) {
  // An array without storage has a null pointer; the range is then empty and counts as finite.
  const float* at = values.GetPtr();
  return std::all_of(at, at + (at != nullptr ? values.NumberOfElements() : 0), [](float v) { return std::isfinite(v); });
}
template <typename Entry>
bool Finite(const TimePointStore<Entry>& store) {
  for (int i = 1; i <= store.Count(); ++i)
    if (!Finite(*store.At(i))) return false;
  return true;
}
// The Finite overloads for float and std::array must stand above this template, because
// argument-dependent lookup does not search this namespace for those types.
template <typename Range>
bool AllFinite(const Range& range) {
  return std::all_of(std::begin(range), std::end(range), [](const auto& v) { return Finite(v); });
}

}  // namespace

bool TComp::ResultsFinite() const {
  return Finite(vars_) && Finite(varsNM_) && AllFinite(pinCurrents_) && AllFinite(extraPinCurrents_) &&
         Finite(singles_) && Finite(triples_) && Finite(phases_) && Finite(multix_) && Finite(pref_) &&
         AllFinite(keptSeqVolt_);
}

// --- pin currents ------------------------------------------------------------------------------

void TComp::PutCurrOut(int pin, float re, float im) {
  if (pin >= 1 && pin <= kFixedPinCurrents) {
    pinCurrents_[static_cast<std::size_t>(pin - 1)] = {re, im};
    return;
  }
  // Pins below 1 also get here and are rejected by the first test.
  if (pin <= kFixedPinCurrents || pin > NodeArraySize()) return;
  // One entry per node slot, indexed by pin; grows with the node array.
  if (extraPinCurrents_.size() < nodes_.size()) extraPinCurrents_.resize(nodes_.size());
  // Indexed by pin, not by pin minus the fixed count, so the first kFixedPinCurrents entries stay
  // unused.
  extraPinCurrents_[static_cast<std::size_t>(pin - 1)] = {re, im};
}

TComplex TComp::GetCurrOut(int pin) const {
  if (pin < 1) return {};
  if (pin <= kFixedPinCurrents) return pinCurrents_[static_cast<std::size_t>(pin - 1)];
  // If the node array has grown since the last write, the extra currents read as default values
  // until PutCurrOut resizes them.
  if (pin > NodeArraySize() || extraPinCurrents_.size() < nodes_.size()) return {};
  return extraPinCurrents_[static_cast<std::size_t>(pin - 1)];
}

// --- connected list ------------------------------------------------------------------------

void TComp::CheckAndGetMemForConComp(int n, int direction) {
  if (n < 1) {
    conComps_.clear();
    conComps_.shrink_to_fit();
  } else if (conComps_.size() != static_cast<std::size_t>(n)) {
    // A new size discards all entries. With an unchanged size the old entries stay and only the
    // direction is replaced.
    conComps_.assign(static_cast<std::size_t>(n), ConCompEntry{});
  }
  sumDirection_ = direction;
}

void TComp::ExpandMemForConComp(int n) {
  // Unlike the method above it keeps the entries, and it never starts a list that is empty.
  if (!conComps_.empty() && conComps_.size() < static_cast<std::size_t>(std::max(n, 0)))
    conComps_.resize(static_cast<std::size_t>(n));
}

void TComp::PutFirstConComp(CompHandle comp, int pin) {
  if (!conComps_.empty()) conComps_.front() = {comp, pin};
}

void TComp::PutLastConComp(CompHandle comp, int pin) {
  if (!conComps_.empty()) conComps_.back() = {comp, pin};
}

TComplex TComp::SumCurr() const {
  TComplex sum;
  for (const ConCompEntry& entry : conComps_)
    if (entry.comp != nullptr) sum = ComplexAdd(sum, entry.comp->GetCurrOut(entry.pin));

  // While the coordination search walks a fault along a line, this current transformer
  // also sees the fault current the search feeds in on its side of the line.
  if (const std::optional<CoordinationLineWalk> walk = diagram_->Protection().ActiveLineWalk()) {
    const TComp* line = walk->faultLine;
    const TComp* marker = walk->faultMarker;
    if (line != nullptr && marker != nullptr) {
      const bool lineQualifies = line->GetNnod() == 2 || PinNode(*line, 3) != PinNode(*marker, 1);
      const bool relayCT = this == walk->calculatedRelayCT || this == walk->coordinatedRelayCT;
      const bool measuresLine =
          std::any_of(conComps_.begin(), conComps_.end(), [line](const ConCompEntry& e) { return e.comp == line; });
      // The fault current counts only for one of the two relay current transformers of the walk,
      // when it has the line in its list and its pin 1 lies on the line's coordination node.
      if (lineQualifies && relayCT && measuresLine && line->CoordinationNode() == PinNode(*this, 1)) {
        // Subtracting for direction 2 cancels the sign change at the end, so the fault current
        // enters positively both ways: sum 3 and fault 2 give 5 for direction 1 and -(3 - 2) = -1,
        // that is -3 + 2, for direction 2.
        if (sumDirection_ == 1) sum = ComplexAdd(sum, walk->faultCurrent);
        if (sumDirection_ == 2) sum = ComplexSub(sum, walk->faultCurrent);
      }
    }
  }

  if (sumDirection_ == 1) return sum;
  if (sumDirection_ == 2) return {-sum.re, -sum.im};
  // Any direction other than 1 or 2 yields a default value, whatever was summed.
  return {};
}

// --- time-point stores and other values ------------------------------------------------------

void TComp::PutMultix(int i, int mask, const Sextuple& values) {
  Sextuple* entry = multix_.At(i);
  if (entry == nullptr) return;
  // Bit j of the mask selects value j: mask 5 writes entries 0 and 2 and leaves the others alone.
  for (std::size_t j = 0; j < values.size(); ++j)
    if ((mask & (1 << j)) != 0) (*entry)[j] = values[j];
}

void TComp::GetMemIntSing(int n) {
  if (n > 0) intSing_.Allocate(n);
}

void TComp::PutZpar(int mask, const std::array<float, 3>& values) {
  for (std::size_t j = 0; j < values.size(); ++j)
    if ((mask & (1 << j)) != 0) zpar_[j] = values[j];
}

void TComp::PutKeptSeqVolt(int kind, TComplex value) {
  if (kind >= 1 && kind <= 3) keptSeqVolt_[static_cast<std::size_t>(kind - 1)] = value;
}

TComplex TComp::GetKeptSeqVolt(int kind) const {
  return kind >= 1 && kind <= 3 ? keptSeqVolt_[static_cast<std::size_t>(kind - 1)] : TComplex{};
}

// --- result boxes ------------------------------------------------------------------------------

TResMemo& TComp::MakeResMemo1() {
  // Created on first use; later calls return the same box with its contents.
  if (!resMemo1_) resMemo1_ = std::make_unique<TResMemo>();
  return *resMemo1_;
}

TResMemo& TComp::MakeResMemo2() {
  if (!resMemo2_) resMemo2_ = std::make_unique<TResMemo>();
  return *resMemo2_;
}

}  // namespace netprot
