#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/component/attached_data.h"
#include "model/component/comp_handle.h"
#include "model/results/overcurrent_outcome.h"
#include "numeric/complex.h"

namespace netprot {

class TComp;

// The record hung on every current transformer and overcurrent relay for the component's
// life: a relay flag, two current texts, the chart's floating label and its font, the
// relays fed by the transformer, and what the transformer measured at its own node in the
// last result pass. (The activation times of the relays it feeds are results: its
// `OvercurrentOutcome`.)
class TCTData final : public AttachedData {
 public:
  TCTData() { initialize(); }

  // Every text cleared, the current texts "0", the font "arial" 8, style 0, colour 0, no
  // relay list.
  void initialize();

  // Bit 1 of the mask sets the first text, bit 2 the second, bit 4 the third.
  void PutFloatLabel(int mask, const CTTexts& texts) { PutMasked(floatLabel_, mask, texts); }
  const CTTexts& GetFloatLabel() const { return floatLabel_; }

  void PutRelFlag(std::string text) { relFlag_ = std::move(text); }
  const std::string& GetRelFlag() const { return relFlag_; }
  void PutCurr(std::string first, std::string second) { currents_ = {std::move(first), std::move(second)}; }
  const std::array<std::string, 2>& GetCurr() const { return currents_; }

  struct LabelFont {
    std::string name = "arial";
    int size = 8;
    int style = 0;
    int colour = 0;
  };
  void PutFont(LabelFont font) { font_ = std::move(font); }
  const LabelFont& GetFont() const { return font_; }

  // The relays fed by the transformer: made by the first relay added, freed when the last
  // one leaves.
  void AddRelay(CompHandle relay);
  void RemoveRelay(CompHandle relay);
  void FreeReList() { reList_.reset(); }
  const std::vector<CompHandle>* ReList() const { return reList_ ? &*reList_ : nullptr; }

  // The phase voltages at the transformer's node, kept by the result pass before the
  // transformer's result variables 3 and 4 take its three-phase power.
  void PutPhaseVoltages(const std::array<TComplex, 3>& voltages) { voltages_ = voltages; }
  const std::array<TComplex, 3>& PhaseVoltages() const { return voltages_; }

  // The transformer's number 0..9, given when it is started: the colour index of the
  // curves of the plain relays it feeds.
  void PutCTNumber(int number) { ctNumber_ = number; }
  int CTNumber() const { return ctNumber_; }

 private:
  static void PutMasked(CTTexts& to, int mask, const CTTexts& texts);

  std::optional<std::vector<CompHandle>> reList_;
  std::string relFlag_;
  std::array<std::string, 2> currents_;
  CTTexts floatLabel_;
  LabelFont font_;
  std::array<TComplex, 3> voltages_{};
  int ctNumber_ = 0;
};

// The component's record, none when it has none (or carries data of another kind).
TCTData* CTDataRecord(const TComp& component);
// The record of a current transformer or overcurrent relay, made when it has none yet;
// none for other components.
TCTData* EnsureCTDataRecord(TComp& component);

// The transformer's number 0..9 (0 for a component without a record).
int CTNumberOf(const TComp& ct);

// The activation-time texts of a current transformer's outcome (three empty texts for a
// component that carries no record). The setters do nothing to such a component.
CTTexts GetCompAcTime1(const TComp& component);
CTTexts GetCompAcTime2(const TComp& component);
void ClearCompAcTime1(TComp& component);
void ClearCompAcTime2(TComp& component);
// Both sets of activation-time texts cleared; nothing without a component.
void ClearCTTexts(TComp* component);
void PutCompAcTime1P(TComp& component, std::string text);
void PutCompAcTime1G(TComp& component, std::string text);
void PutCompAcTime1Q(TComp& component, std::string text);
void PutCompAcTime2P(TComp& component, std::string text);
void PutCompAcTime2G(TComp& component, std::string text);
void PutCompAcTime2Q(TComp& component, std::string text);

}  // namespace netprot
