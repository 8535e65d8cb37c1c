/*
 * Keeps what the calculations leave in one component: a result array in several sets, pin
 * currents, a list of connected components, per-time-point stores and two result boxes. Storage is
 * sized first and filled afterwards, and several setters drop an index that has no place instead
 * of growing the storage. Saving copies values out and restoring moves them back in, while the
 * finite check scans numeric results for infinities and NaNs. Pins, variables, sets and time
 * points count from 1, so array accesses subtract 1.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/results/component_results.h"

namespace netprot {

namespace {

constexpr int kFirstDisplaySet = 1;
constexpr int kLastDisplaySet = 6;

}  // namespace

// --- result array and per-variable array -------------------------------------------------

void ComponentResults::PutVar(int i, std::string_view /*callerTag*/, float value) { vars_.Putval(i, value); }

// With nvar 5 and mult 6 the result array holds 30 values, and variable 2 of set 3 is result 2 + 2
// * 5 = 12. The per-variable array has one value per variable, whatever the number of sets.
void ComponentResults::CreateVars(int nvar, int mult, int displaySet) {
  if (nvar <= 0) {
    nvar_ = 0;
    mult_ = 1;
    vars_.DelArr();
    varsNM_.DelArr();
  } else {
    nvar_ = nvar;
    mult_ = mult;
    vars_.CreArr(mult_ * nvar_);
    varsNM_.CreArr(nvar_);
  }
  displaySet_ = displaySet;
}

void ComponentResults::PutSetToBeDisplayed(int k) {
  if (k > 0) displaySet_ = k;
}

// The stored number may lie outside 1 to 6, since the setters do not check the upper end; such a
// number, 7 for instance, reads as set 1.
int ComponentResults::GetSetToBeDisplayed() const {
  return displaySet_ >= kFirstDisplaySet && displaySet_ <= kLastDisplaySet ? displaySet_ : kFirstDisplaySet;
}

void ComponentResults::ClearValues(bool freeStores) {
  if (freeStores) FreeSpace();
  FreeResMemo1();
  FreeResMemo2();
  vars_.Clear();
  varsNM_.Clear();
  distance_ = {};
}

void ComponentResults::FreeAll() {
  FreeResMemo1();
  FreeResMemo2();
  FreeSpace();
  // FreeSpace leaves this store and the IntSing store alone, so both are freed here separately.
  multix_.Free();
  vars_.DelArr();
  varsNM_.DelArr();
  intSing_.Free();
  conComps_.clear();
  distance_ = {};
}

void ComponentResults::FreeSpace() {
  singles_.Free();
  extraPinCurrents_.clear();
  // Clearing alone keeps the vector's capacity; this asks for the memory back.
  extraPinCurrents_.shrink_to_fit();
  triples_.Free();
  phases_.Free();
}

// Only the handle is nulled: the entry and its pin stay, so the list keeps its length and its
// first and last places.
void ComponentResults::ForgetComps(const std::unordered_set<const TComp*>& gone) {
  for (ConCompEntry& entry : conComps_)
    if (gone.contains(entry.comp)) entry.comp = nullptr;
}

ComponentResultValues ComponentResults::SaveResults() const {
  // The values must follow the field order of ComponentResultValues. Triples and phases have the
  // same type, so swapping them would still compile.
  return {vars_, varsNM_, pinCurrents_, extraPinCurrents_, singles_, triples_, phases_, multix_, pref_, keptSeqVolt_, distance_};
}

void ComponentResults::SaveResultsInto(ComponentResultValues& kept) const {
  kept.vars = vars_;
  kept.varsNM = varsNM_;
  kept.pinCurrents = pinCurrents_;
  kept.extraPinCurrents = extraPinCurrents_;
  kept.singles = singles_;
  kept.triples = triples_;
  kept.phases = phases_;
  kept.multix = multix_;
  kept.pref = pref_;
  kept.keptSeqVolt = keptSeqVolt_;
}

// Taken by value, so the buffers can be moved into place; a caller that moves its argument in
// avoids copying them.
void ComponentResults::RestoreResults(ComponentResultValues kept) {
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
  distance_ = std::move(kept.distance);
}

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const TComplex& c) { return std::isfinite(c.re) && std::isfinite(c.im); }
template <std::size_t N>
bool Finite(const std::array<float, N>& values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}
bool Finite(const TRearr& values) {
  const float* at = values.GetPtr();
  // A null pointer gives an empty range, so an array without storage counts as finite.
  return std::all_of(at, at + (at != nullptr ? values.NumberOfElements() : 0), [](float v) { return std::isfinite(v); });
}
template <typename Entry>
bool Finite(const TimePointStore<Entry>& store) {
  for (int i = 1; i <= store.Count(); ++i)
    if (!Finite(*store.At(i))) return false;
  return true;
}
template <typename Range>
bool AllFinite(const Range& range) {
  return std::all_of(std::begin(range), std::end(range), [](const auto& v) { return Finite(v); });
}

}  // namespace

bool ComponentResults::ResultsFinite() const {
  return Finite(vars_) && Finite(varsNM_) && AllFinite(pinCurrents_) && AllFinite(extraPinCurrents_) &&
         Finite(singles_) && Finite(triples_) && Finite(phases_) && Finite(multix_) && Finite(pref_) &&
         AllFinite(keptSeqVolt_);
}

// --- pin currents ------------------------------------------------------------------------------

void ComponentResults::PutPinCurrent(int pin, TComplex current, int pinSlots) {
  if (pin >= 1 && pin <= kFixedPinCurrents) {
    pinCurrents_[static_cast<std::size_t>(pin - 1)] = current;
    return;
  }
  if (pin <= kFixedPinCurrents || pin > pinSlots) return;
  // One entry per node slot, indexed by pin; grows with the node array.
  const auto slots = static_cast<std::size_t>(pinSlots);
  // Growing keeps the currents already stored and sets the new entries to zero. With 8 slots, pin
  // 6 goes to index 5; indexes 0 to 3 stay unused, as those pins live in the fixed array.
  if (extraPinCurrents_.size() < slots) extraPinCurrents_.resize(slots);
  extraPinCurrents_[static_cast<std::size_t>(pin - 1)] = current;
}

TComplex ComponentResults::PinCurrent(int pin, int pinSlots) const {
  if (pin < 1) return {};
  if (pin <= kFixedPinCurrents) return pinCurrents_[static_cast<std::size_t>(pin - 1)];
  // If the node slots have grown since the last store, pins past the fourth read 0 until one of
  // them is stored again and resizes the vector.
  if (pin > pinSlots || extraPinCurrents_.size() < static_cast<std::size_t>(pinSlots)) return {};
  return extraPinCurrents_[static_cast<std::size_t>(pin - 1)];
}

// --- connected list ------------------------------------------------------------------------

void ComponentResults::CheckAndGetMemForConComp(int n, int direction) {
  if (n < 1) {
    conComps_.clear();
    conComps_.shrink_to_fit();
  } else if (conComps_.size() != static_cast<std::size_t>(n)) {
    conComps_.assign(static_cast<std::size_t>(n), ConCompEntry{});
  }
  sumDirection_ = direction;
}

void ComponentResults::ExpandMemForConComp(int n) {
  // Grows only a list that already exists and never shortens it. The max keeps a negative n from
  // turning into a huge unsigned size.
  if (!conComps_.empty() && conComps_.size() < static_cast<std::size_t>(std::max(n, 0)))
    conComps_.resize(static_cast<std::size_t>(n));
}

void ComponentResults::PutFirstConComp(CompHandle comp, int pin) {
  if (!conComps_.empty()) conComps_.front() = {comp, pin};
}

// After an expansion this fills the new end. In a list of one entry, first and last are the same,
// so the later call wins.
void ComponentResults::PutLastConComp(CompHandle comp, int pin) {
  if (!conComps_.empty()) conComps_.back() = {comp, pin};
}

// --- time-point stores and other values ------------------------------------------------------

void ComponentResults::PutMultix(int i, int mask, const Sextuple& values) {
  Sextuple* entry = multix_.At(i);
  if (entry == nullptr) return;
  // Mask 0x0C has bits 2 and 3 set, so only values[2] and values[3] are copied and the other four
  // keep what they held.
  for (std::size_t j = 0; j < values.size(); ++j)
    if ((mask & (1 << j)) != 0) (*entry)[j] = values[j];
}

void ComponentResults::GetMemIntSing(int n) {
  // For n of 0 or less the existing store stays as it is.
  if (n > 0) intSing_.Allocate(n);
}

void ComponentResults::PutZpar(int mask, const std::array<float, 3>& values) {
  for (std::size_t j = 0; j < values.size(); ++j)
    if ((mask & (1 << j)) != 0) zpar_[j] = values[j];
}

void ComponentResults::PutKeptSeqVolt(int kind, TComplex value) {
  if (kind >= 1 && kind <= 3) keptSeqVolt_[static_cast<std::size_t>(kind - 1)] = value;
}

TComplex ComponentResults::GetKeptSeqVolt(int kind) const {
  return kind >= 1 && kind <= 3 ? keptSeqVolt_[static_cast<std::size_t>(kind - 1)] : TComplex{};
}

// --- result boxes ------------------------------------------------------------------------------

TResMemo& ComponentResults::MakeResMemo1() {
  // Made once and then reused, so lines and position survive repeated calls. The reference is
  // valid until the box is freed, which ClearValues and FreeAll also do.
  if (!resMemo1_) resMemo1_ = std::make_unique<TResMemo>();
  return *resMemo1_;
}

TResMemo& ComponentResults::MakeResMemo2() {
  if (!resMemo2_) resMemo2_ = std::make_unique<TResMemo>();
  return *resMemo2_;
}

}  // namespace netprot
