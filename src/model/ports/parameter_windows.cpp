#include "model/ports/parameter_windows.h"

#include "model/component/component.h"
#include "model/kinds/transformers.h"

namespace netprot {

namespace {

constexpr const char* kNotAText = "test?";

}  // namespace

float StoredParam(const TComp& component, int i) { return component.GetPar(i); }

std::string StoredTextParam(const TComp& component, int i) {
  // The kind is checked first, so GetTextPar is called only for a text parameter.
  return component.IsTextPar(i) ? component.GetTextPar(i) : std::string(kNotAText);
}

ParameterWindows& NoParameterWindows() {
  class None final : public ParameterWindows {
   public:
    void Bind(TComp&) override {}
    bool Visible() const override { return false; }
    void Show() override {}
    void Dismiss() override {}
    float LiveParam(const TComp& component, int i) const override { return StoredParam(component, i); }
    std::string LiveTextParam(const TComp& component, int i) const override { return StoredTextParam(component, i); }
  };
  static None none;
  return none;
}

int VAnParIndex(const TComp* component) {
  // Slot 1 is the fallback both for no component and for a type without two-winding slots.
  if (component == nullptr) return 1;
  const TwoWindingSlots* slots = TwoWindingSlotsOf(component->GetName());
  return slots != nullptr ? slots->ratedPower : 1;
}

float LiveTrafoVAn(const ParameterWindows& windows, const TComp& component) {
  return windows.LiveParam(component, VAnParIndex(&component));
}

}  // namespace netprot
