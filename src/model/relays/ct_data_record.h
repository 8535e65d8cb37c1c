#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/component/attached_data.h"
#include "model/component/comp_handle.h"
#include "numeric/complex.h"

namespace netprot {

class TComp;

using CTTexts = std::array<std::string, 3>;

// The result record hung on every current transformer and overcurrent relay for the
// component's life: the activation-time texts of the relay elements it feeds (first set:
// P, G, Q, a recloser's elements 1, 3, 5; second set: a recloser's elements 2, 4, 6), a
// relay flag, two current texts, the chart's floating label and its font, the relays fed
// by the transformer, and what the transformer measured at its own node in the last result
// pass.
class TCTData final : public AttachedData {
 public:
  TCTData() { initialize(); }

  // Every text cleared, the current texts "0", the font "arial" 8, style 0, colour 0, no
  // relay list.
  void initialize();

  // Bit 1 of the mask sets the first text, bit 2 the second, bit 4 the third.
  void PutAcTime1(int mask, const CTTexts& texts) { PutMasked(acTime1_, mask, texts); }
  void PutAcTime2(int mask, const CTTexts& texts) { PutMasked(acTime2_, mask, texts); }
  void PutFloatLabel(int mask, const CTTexts& texts) { PutMasked(floatLabel_, mask, texts); }
  const CTTexts& GetAcTime1() const { return acTime1_; }
  const CTTexts& GetAcTime2() const { return acTime2_; }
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

 private:
  static void PutMasked(CTTexts& to, int mask, const CTTexts& texts);

  CTTexts acTime1_;
  std::optional<std::vector<CompHandle>> reList_;
  std::string relFlag_;
  std::array<std::string, 2> currents_;
  CTTexts floatLabel_;
  LabelFont font_;
  CTTexts acTime2_;
  std::array<TComplex, 3> voltages_{};
};

// The component's record, none when it has none (or carries data of another kind).
TCTData* CTDataRecord(const TComp& component);
// The record of a current transformer or overcurrent relay, made when it has none yet;
// none for other components.
TCTData* EnsureCTDataRecord(TComp& component);

// The activation-time texts of the component; three empty texts without a record.
CTTexts GetCompAcTime1(const TComp& component);
CTTexts GetCompAcTime2(const TComp& component);
// These do nothing to a component without a record.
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
