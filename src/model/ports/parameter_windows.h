#pragma once

#include <string>

namespace netprot {

class TComp;

// What the other windows need of the parameter window: the in-place panel's click binds it
// to a component and shows it, the relay chart dismisses it and reads the values being
// edited. The parameter window implements it and the composition hands it to them.
class ParameterWindows {
 public:
  virtual ~ParameterWindows() = default;

  // The window takes the component and fills its grid from it (a click on a component
  // whose type lists its parameters in the window). A window holding input that is not
  // valid keeps its component.
  virtual void Bind(TComp& component) = 0;
  virtual bool Visible() const = 0;
  // Shows the bound component (runs the show rules again when already visible).
  virtual void Show() = 0;
  // Hides the window without storing anything.
  virtual void Dismiss() = 0;

  // Parameter i as the user sees it: from the window while it shows the component,
  // else the stored value.
  virtual float LiveParam(const TComp& component, int i) const = 0;
  // The text of text parameter i: from the window while it shows the component, else the
  // stored text; "test?" when parameter i is not a text.
  virtual std::string LiveTextParam(const TComp& component, int i) const = 0;
};

// Parameter i and the text of text parameter i as stored in the component ("test?" when
// parameter i is not a text): what the user sees while no window edits the component.
float StoredParam(const TComp& component, int i);
std::string StoredTextParam(const TComp& component, int i);

// No parameter window: it shows nothing and the live values are the stored ones.
ParameterWindows& NoParameterWindows();

// The nominal power's slot of a two-winding transformer by its type name: 14, 12, 12 or
// 9; 1 for any other type and for none.
int VAnParIndex(const TComp* component);
// The nominal power as the user sees it.
float LiveTrafoVAn(const ParameterWindows& windows, const TComp& component);

}  // namespace netprot
