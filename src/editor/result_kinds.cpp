/*
 * Sorts components by type name and derives what the result displays need from that: whether
 * values are sums, which setting mode applies and what the title reads. The relay queries follow
 * GetipComp() from the relay to its transformer and fall back to false or 0 when there is none.
 */
#include "editor/result_kinds.h"

#include <cmath>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_label.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"

namespace netprot {

namespace {

// MemoPressAt tests fixed x ranges over these characters, so changing this text means changing
// those ranges too.
constexpr char kTitleMarks[] = "(X|xx) ";

}  // namespace

bool IsAnyCurrentTransformer(const TComp& c) {
  const std::string& name = c.GetName();
  return name == kCurrentTransformer || name == kSummingCurrentTransformer || name == kSumCurrentTransformer;
}

bool IsAnyOvercurrentRelay(const TComp& c) {
  const std::string& name = c.GetName();
  return IsOvercurrentRelay(c) || name == kPgqOvercurrentRelay || name == kElectromechanicalRelay ||
         name == kRecloserRelay || name == kUserDefinedRelay;
}

bool ShowsSum(const TComp& c) {
  if (c.GetName() == kSumCurrentTransformer) return true;
  // GetipComp() is followed for relays only; any other kind gets null here and so answers false.
  const TComp* ct = IsAnyOvercurrentRelay(c) ? c.GetipComp() : nullptr;
  return ct != nullptr && ct->GetName() == kSumCurrentTransformer;
}

int FeedingCTSettingMode(const TComp& relay) {
  const TComp* ct = relay.GetipComp();
  if (ct == nullptr) return 0;
  const float value = ct->GetName() == kSummingCurrentTransformer ? ct->GetPar(SummingCTPar::RelaySettingMode)
                                                                  : ct->GetPar(CurrentTransformerPar::RelaySettingMode);
  // Rounding comes before the range check: 1.6 becomes mode 2, while 2.5 becomes 3 and falls back
  // to 0.
  const long mode = std::lround(value);
  return mode >= 0 && mode <= 2 ? static_cast<int>(mode) : 0;
}

std::string StripMarker(std::string_view label) {
  if (!label.empty() && label.back() == kFilterMark) label.remove_suffix(1);
  return std::string(label);
}

std::string ResultTitle(const TComp& c) { return kTitleMarks + StripMarker(c.GetLabel().Caption()); }

}  // namespace netprot
