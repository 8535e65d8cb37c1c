#include "model/ports/parameter_windows.h"

#include "model/component/component.h"
#include "model/kinds/transformers.h"

namespace netprot {

namespace {

constexpr const char* kNotAText = "test?";

}  // namespace

float ParameterWindows::LiveParam(const TComp& component, int i) const { return component.GetPar(i); }

std::string ParameterWindows::LiveTextParam(const TComp& component, int i) const {
  return component.IsTextPar(i) ? component.GetTextPar(i) : std::string(kNotAText);
}

int VAnParIndex(const TComp* component) {
  if (component == nullptr) return 1;
  const TwoWindingSlots* slots = TwoWindingSlotsOf(component->GetName());
  return slots != nullptr ? slots->ratedPower : 1;
}

float LiveTrafoVAn(const ParameterWindows& windows, const TComp& component) {
  return windows.LiveParam(component, VAnParIndex(&component));
}

}  // namespace netprot
