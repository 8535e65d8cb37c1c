/*
 * Finds the current transformer that feeds a relay and turns its data into the texts and cell
 * context of a settings window. The lookup comes first in each of these queries; display texts,
 * cell context and the sum-transformer test are then derived from its result, with a fallback when
 * there is none.
 */
#include "settings/ct_display.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/text/deck_number_text.h"

namespace netprot {

namespace {

constexpr std::array<std::string_view, 3> kModeNames = {"A-prim", "A-sec", "x Inom Sec"};
constexpr std::array<std::string_view, 3> kUnits = {"[A, prim]", "[A, sec]", "[x Inom sec]"};

}  // namespace

CompHandle FeedingCurrentTransformer(TComp& relay) {
  // An existing link wins; the search through the diagram runs only without one, and a relay
  // outside a diagram gets null.
  if (const CompHandle ct = relay.GetipComp()) return ct;
  TCompSet* diagram = relay.GetipSet();
  return diagram != nullptr ? diagram->FindCurrentTrafo(relay, diagram->Lists().components) : nullptr;
}

CTData FeedingCTDataOf(TComp& relay) {
  const CompHandle ct = FeedingCurrentTransformer(relay);
  return ct != nullptr ? GetCTData(*ct) : CTData{};
}

bool IsSumCT(TComp& relay) {
  const CompHandle ct = FeedingCurrentTransformer(relay);
  return ct != nullptr && ct->GetName() == kSumCurrentTransformer;
}

std::span<const std::string_view> CTSettingModeNames() { return kModeNames; }

std::string_view SettingUnitText(int mode) {
  // The range is tested before the cast: -1 or 3 gives an empty text, not an index outside the
  // table.
  return mode >= 0 && mode < static_cast<int>(kUnits.size()) ? kUnits[static_cast<std::size_t>(mode)] : "";
}

// The values are positional and must follow the member order of CTDisplayTexts.
CTDisplayTexts ClearedCTTexts() { return {"-", false, "", "-", "-", "-"}; }

CTDisplayTexts DisplayCTpar(TComp& relay) {
  const CompHandle ct = FeedingCurrentTransformer(relay);
  if (ct == nullptr) return ClearedCTTexts();
  const CTData d = GetCTData(*ct);
  CTDisplayTexts texts;
  // Code 1 gives "D" with "a-b", code 2 gives "D" with "a-c"; other codes read as star, "Y" with
  // no pair.
  texts.symbolFont = d.connection == 1 || d.connection == 2;
  texts.connection = texts.symbolFont ? "D" : "Y";
  texts.pair = d.connection == 1 ? "a-b" : d.connection == 2 ? "a-c" : "";
  // An unknown mode shows the first name, "A-prim", whereas SettingUnitText answers it with an
  // empty text.
  const bool known = d.settingMode >= 0 && d.settingMode < static_cast<int>(kModeNames.size());
  texts.mode = kModeNames[known ? static_cast<std::size_t>(d.settingMode) : 0];
  texts.ratio = FloatToText2Dec(d.ratio);
  texts.secondary = FloatToText2Dec(d.secondary);
  return texts;
}

CellContext CellContextOf(TComp& relay) {
  const CTData d = FeedingCTDataOf(relay);
  CellContext context;
  context.electromechanical = relay.GetName() == kElectromechanicalRelay;
  context.ctDelta = d.connection == 1 || d.connection == 2;
  context.ctMode = d.settingMode;
  context.sumCT = IsSumCT(relay);
  return context;
}

}  // namespace netprot
