#include "overcurrent/overcurrent_services.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/relay_names.h"
#include "overcurrent/ct_time_series.h"
#include "overcurrent/relay_results.h"

namespace netprot {

namespace {

// The fault calculation stored the transformer's currents for its time points.
bool HasTimePoints(const TComp& ct) { return ct.Results().GetNSingle() > 0; }

// An overcurrent relay in use hangs on the transformer.
bool FeedsOvercurrentRelay(const TComp& ct) {
  const TCompSet* diagram = ct.GetipSet();
  if (diagram == nullptr) return false;
  for (const CompHandle c : diagram->Lists().components)
    if (c->IsInUse() && c->GetipComp() == &ct && (IsOvercurrentRelay(*c) || IsSettingRelayName(c->GetName())))
      return true;
  return false;
}

}  // namespace

void OvercurrentServices::AllRelayCurrFromCT(TCompSet& diagram) { netprot::AllRelayCurrFromCT(diagram); }

void OvercurrentServices::PolarToRelaysAndBuses(TCompSet& diagram) { PolarToRelays(diagram); }

std::optional<std::array<TComplex, 3>> OvercurrentServices::CTComplexCurrentsAtTime(const TComp& ct, float time) const {
  if (!HasTimePoints(ct)) return std::nullopt;
  const PhaseCurrents i = netprot::CTComplexCurrentsAtTime(&ct, time).phases;
  return std::array<TComplex, 3>{i.a, i.b, i.c};
}

std::optional<std::array<float, 5>> OvercurrentServices::CTCurrentsAtTime(const TComp& ct, float time) const {
  if (!HasTimePoints(ct)) return std::nullopt;
  return netprot::CTCurrentsAtTime(&ct, time).magnitudes;
}

std::optional<CTActivationTexts> OvercurrentServices::ActivationTexts(const TComp& ct) const {
  if (!FeedsOvercurrentRelay(ct)) return std::nullopt;
  // The relay evaluation keeps the kind of the group in the third P description.
  return CTActivationTexts{ct.GetDescrP()[2], {GetCompAcTime1(ct), GetCompAcTime2(ct)}};
}

}  // namespace netprot
