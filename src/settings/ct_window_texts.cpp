/*
 * Turns the stored data of the transformer feeding a relay into display texts; no relay gives no
 * result, a relay without a transformer gives the default texts.
 */
#include "settings/ct_window_texts.h"

#include "model/component.h"
#include "model/ct_data.h"
#include "model/deck_number_text.h"
#include "settings/ct_window.h"

namespace netprot {

std::optional<CTParTexts> DisplayCTParTexts(const TComp* relay) {
  if (relay == nullptr) return std::nullopt;
  CTParTexts texts;
  const CompHandle ct = relay->GetipComp();
  if (ct == nullptr) return texts;
  const CTData data = GetCTData(*ct);
  texts.symbolFont = data.connection == 1 || data.connection == 2;
  texts.connection = texts.symbolFont ? "D" : "Y";
  // Connections other than 1 and 2 read "Y" with an empty pair, which replaces the default "-".
  texts.pair = data.connection == 1 ? "a-b" : data.connection == 2 ? "a-c" : "";
  texts.settingMode = data.settingMode;
  texts.mode = std::string(CTWindow::kModeNames[static_cast<std::size_t>(data.settingMode)]);
  texts.ratio = FloatToText2Dec(data.ratio);
  texts.nominal = FloatToText2Dec(data.secondary);
  return texts;
}

}  // namespace netprot
