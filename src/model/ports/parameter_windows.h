#pragma once

#include <string>

namespace netprot {

class TComp;

// What the other windows need of the parameter window: the in-place panel's click binds it
// to a component and shows it, the relay chart dismisses it and reads the values being
// edited. The parameter window implements it and the composition hands it to them; this
// base shows nothing and its live values are the stored ones.
class ParameterWindows {
 public:
  virtual ~ParameterWindows() = default;

  // The window takes the component and fills its grid from it (a click on a component
  // whose type lists its parameters in the window). A window holding input that is not
  // valid keeps its component.
  virtual void Bind(TComp& /*component*/) {}
  virtual bool Visible() const { return false; }
  // Shows the bound component (runs the show rules again when already visible).
  virtual void Show() {}
  // Hides the window without storing anything.
  virtual void Dismiss() {}

  // Parameter i as the user sees it: from the window while it shows the component,
  // else the stored value.
  virtual float LiveParam(const TComp& component, int i) const;
  // The text of text parameter i: from the window while it shows the component, else the
  // stored text; "test?" when parameter i is not a text.
  virtual std::string LiveTextParam(const TComp& component, int i) const;
};

// The nominal power's slot of a two-winding transformer by its type name: 14, 12, 12 or
// 9; 1 for any other type and for none.
int VAnParIndex(const TComp* component);
// The nominal power as the user sees it.
float LiveTrafoVAn(const ParameterWindows& windows, const TComp& component);

}  // namespace netprot
