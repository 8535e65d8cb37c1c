#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/kinds/slots.h"
#include "model/results/distance_outcome.h"
#include "model/results/overcurrent_outcome.h"
#include "model/results/result_stores.h"
#include "numeric/complex.h"
#include "numeric/rearr.h"
#include "platform/color.h"

namespace netprot {

class TComp;

inline constexpr int kFixedPinCurrents = 4;

// What a calculation hands out in a component: its result values, the operating point it
// keeps, its pin currents, its per-time-point stores and its kept pre-fault and sequence
// values. Kept aside while a calculation runs, so a calculation that fails late can leave
// the previous results in place.
struct ComponentResultValues {
  TRearr vars;
  TRearr varsNM;
  std::array<TComplex, kFixedPinCurrents> pinCurrents{};
  std::vector<TComplex> extraPinCurrents;
  TimePointStore<float> singles;
  TimePointStore<Quintuple> triples;
  TimePointStore<Quintuple> phases;
  TimePointStore<Sextuple> multix;
  TComplex pref;
  std::array<TComplex, 3> keptSeqVolt{};
  DistanceOutcome distance;
  OvercurrentOutcome overcurrent;
};

struct ConnectedList {
  std::span<const ConCompEntry> entries;
  int direction = 0;
};

// A floating result box of a component: the lines the result display writes into it and
// where it stands. The component owns its two boxes; the result display fills them.
struct TResMemo {
  std::vector<std::string> lines;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
  bool enabled = true;
  Color textColour = clBlue;  // of every line
  Color ground = clWhite;
  // Where it stands among the boxes: a box opened later stands over the earlier ones.
  int stackOrder = 0;
};

// The masks of PutZpar: which of the three solver values it sets.
inline constexpr int kZparFirst = 1;
inline constexpr int kZparSecond = 2;
inline constexpr int kZparThird = 4;
inline constexpr int kZparComplex = kZparFirst | kZparSecond;  // the pair GetCpar reads
inline constexpr int kZparAll = kZparFirst | kZparSecond | kZparThird;

// The masks of PutMultix: which pairs of its six values it sets (each pair a complex value:
// a phase's current, or a sequence impedance).
inline constexpr int kMultixFirstPair = 0x03;
inline constexpr int kMultixSecondPair = 0x0C;
inline constexpr int kMultixThirdPair = 0x30;
inline constexpr int kMultixAll = kMultixFirstPair | kMultixSecondPair | kMultixThirdPair;

// The results a component holds: the result array (VarMultiple) and per-variable array,
// the pin currents and connected list, the per-time-point stores, the other values the
// calculations keep, and the two result boxes. A component owns one; the solver and the
// protection read and write it without the component's pictures.
class ComponentResults {
 public:
  // --- result array (VarMultiple) and per-variable array -------------------------------
  // Variable k of set j is result k + (j - 1) * nvar.
  void PutVar(int i, std::string_view callerTag, float value);
  float GetVar(int i) const { return vars_.Getval(i); }
  template <ResultSlot E>
  void PutVar(E slot, std::string_view callerTag, float value) {
    PutVar(Slot(slot), callerTag, value);
  }
  template <ResultSlot E>
  float GetVar(E slot) const {
    return GetVar(Slot(slot));
  }
  TRearr* GetpVar() { return nvar_ > 0 ? &vars_ : nullptr; }
  TRearr* GetpVarNM() { return nvar_ > 0 ? &varsNM_ : nullptr; }
  int GetNvar() const { return nvar_; }
  int GetMult() const { return mult_; }
  // nvar variables in mult sets, all 0 (none for nvar <= 0), and the set to display.
  void CreateVars(int nvar, int mult, int displaySet);
  void PutSetToBeDisplayed(int k);
  int GetSetToBeDisplayed() const;
  ComponentResultValues SaveResults() const;
  // The same into values kept before: their buffers are reused.
  void SaveResultsInto(ComponentResultValues& kept) const;
  void RestoreResults(ComponentResultValues kept);
  // False when a value a calculation handed out is infinite or not a number.
  bool ResultsFinite() const;

  // --- pin currents and the connected list -------------------------------------------
  // Pins past the fixed four are kept while the component has that many node slots
  // (`pinSlots`); others are ignored and read 0.
  void PutPinCurrent(int pin, TComplex current, int pinSlots);
  TComplex PinCurrent(int pin, int pinSlots) const;
  void CheckAndGetMemForConComp(int n, int direction);
  void ExpandMemForConComp(int n);
  void PutFirstConComp(CompHandle comp, int pin);
  void PutLastConComp(CompHandle comp, int pin);
  ConnectedList GetConData() const { return {conComps_, sumDirection_}; }

  // --- time-point stores -------------------------------------------------------------
  void GetMemSingle(int n) { singles_.Allocate(n); }
  void PutSingle(int i, float value) { singles_.Put(i, value); }
  float GetSingle(int i) const { return singles_.Get(i); }
  int GetNSingle() const { return singles_.Count(); }
  void GetMemTriple1(int n) { triples_.Allocate(n); }
  void PutTriple(int i, const Quintuple& values) { triples_.Put(i, values); }
  Quintuple GetTriple(int i) const { return triples_.Get(i); }
  int GetNTriple() const { return triples_.Count(); }
  void GetMemPhase(int n) { phases_.Allocate(n); }
  void PutPhase(int i, const Quintuple& values) { phases_.Put(i, values); }
  Quintuple GetPhase(int i) const { return phases_.Get(i); }
  int GetNPhase() const { return phases_.Count(); }
  void GetMemMultix1(int n) { multix_.Allocate(n); }
  // Value j is stored when bit 2^(j-1) of the mask is set.
  void PutMultix(int i, int mask, const Sextuple& values);
  Sextuple GetMultix(int i) const { return multix_.Get(i); }
  int GetNmultix() const { return multix_.Count(); }
  // Allocates only for n > 0.
  void GetMemIntSing(int n);
  void PutIntSing(int i, const IntSingEntry& entry) { intSing_.Put(i, entry); }
  IntSingEntry GetIntSing(int i) const { return intSing_.Get(i); }
  int GetNIntSing() const { return intSing_.Count(); }
  // Frees the single series, extra pin currents, triple store and phase store.
  void FreeSpace();

  // --- other values --------------------------------------------------------------------
  void PutPref(float re, float im) { pref_ = {re, im}; }
  TComplex GetPref() const { return pref_; }
  // Solver value j := value j when bit 2^(j-1) of the mask is set (kZparFirst ...).
  void PutZpar(int mask, const std::array<float, 3>& values);
  std::array<float, 3> GetZpar() const { return zpar_; }
  TComplex GetCpar() const { return {zpar_[0], zpar_[1]}; }
  void PutVoltlev(float level) { voltLevel_ = level; }
  float GetVoltlev() const { return voltLevel_; }
  void PutSystLev(float level) { systLevel_ = level; }
  float GetSystlev() const { return systLevel_; }
  // The IEC 60909 impedance correction factor the equation procedure last applied
  // (machines, transformers); 1 while none was.
  float GetCorrectionFactor() const { return correctionFactor_; }
  void PutCorrectionFactor(float k) { correctionFactor_ = k; }
  // Whether the machine's equation procedure wrote it as a source into the network built
  // last; its result procedure takes the direction of its current from this.
  bool StampedAsSource() const { return stampedAsSource_; }
  void SetStampedAsSource(bool source) { stampedAsSource_ = source; }
  void SetRelativePhase(float phase) { relativePhase_ = phase; }
  float GetRelativePhase() const { return relativePhase_; }
  // A distance relay's kept sequence voltage: 1 positive, 2 negative, 3 zero; others ignored.
  void PutKeptSeqVolt(int kind, TComplex value);
  TComplex GetKeptSeqVolt(int kind) const;
  // A distance relay's decided outcome; the undecided one until a calculation decides it.
  const DistanceOutcome& Distance() const { return distance_; }
  void PutDistance(DistanceOutcome outcome) { distance_ = std::move(outcome); }
  void PutDistanceBoxTexts(std::array<std::string, 3> texts) { distance_.boxTexts = std::move(texts); }
  // A current transformer's outcome of the relay evaluation; empty until one decides it.
  const OvercurrentOutcome& Overcurrent() const { return overcurrent_; }
  OvercurrentOutcome& Overcurrent() { return overcurrent_; }

  // --- result boxes --------------------------------------------------------------------
  TResMemo* GetResPoint() const { return resMemo1_.get(); }
  TResMemo* GetRes2Point() const { return resMemo2_.get(); }
  bool ResultShown1() const { return resMemo1_ != nullptr; }
  bool ResultShown2() const { return resMemo2_ != nullptr; }
  // The box, made when missing (by the result display).
  TResMemo& MakeResMemo1();
  TResMemo& MakeResMemo2();
  void FreeResMemo1() { resMemo1_.reset(); }
  void FreeResMemo2() { resMemo2_.reset(); }

  // --- clearing ------------------------------------------------------------------------
  // The boxes freed and the result values zeroed; the stores freed too when asked.
  void ClearValues(bool freeStores);
  // Everything freed, as a closed component keeps nothing.
  void FreeAll();
  // Entries of the connected list naming a component about to be destroyed lose it.
  void ForgetComps(const std::unordered_set<const TComp*>& gone);

 private:
  int nvar_ = 0;
  int mult_ = 1;
  TRearr vars_;
  TRearr varsNM_;
  int displaySet_ = 1;
  std::array<TComplex, kFixedPinCurrents> pinCurrents_{};
  std::vector<TComplex> extraPinCurrents_;  // pins 5 and up, indexed by pin - 1
  std::vector<ConCompEntry> conComps_;
  int sumDirection_ = 0;
  TimePointStore<float> singles_;
  TimePointStore<Quintuple> triples_;
  TimePointStore<Quintuple> phases_;
  TimePointStore<Sextuple> multix_;
  TimePointStore<IntSingEntry> intSing_;
  float correctionFactor_ = 1.0f;
  bool stampedAsSource_ = false;
  TComplex pref_;
  std::array<float, 3> zpar_{};
  std::array<TComplex, 3> keptSeqVolt_{};
  DistanceOutcome distance_;
  OvercurrentOutcome overcurrent_;
  std::unique_ptr<TResMemo> resMemo1_;
  std::unique_ptr<TResMemo> resMemo2_;
  // Last, next to the component's own fields that the numbering reads: the voltage levels
  // set for every component on every numbering.
  float voltLevel_ = 0.0f;
  float systLevel_ = 0.0f;
  float relativePhase_ = 0.0f;
};

}  // namespace netprot
