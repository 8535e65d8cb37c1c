#pragma once

namespace netprot {

class TComp;

// What the relay settings windows ask of the parameter-group conditions and their window.
// The condition window enters its implementation in the diagram's `FamilyWindows()`;
// without one the group menu's condition items do nothing.
class GroupConditionPort {
 public:
  virtual ~GroupConditionPort() = default;

  // "Group g conditions" (1..6) and "All conditions" of a settings window's group menu.
  virtual void ShowConditionGroup(TComp& relay, int group) = 0;
  virtual void ShowAllConditionGroups(TComp& relay) = 0;
  // The relay a settings window prepared or bound becomes the condition window's relay;
  // after a click the window shows it afresh.
  virtual void SetConditionRelay(TComp* relay) = 0;
  virtual TComp* GetConditionRelay() const = 0;
  virtual void RefreshConditionForm() = 0;
  // While the condition window is visible, a settings window stores nothing on leaving.
  virtual bool Visible() const = 0;
  virtual void Hide() = 0;
  // Automatic group change was switched on: the relay's conditions choose its group now.
  virtual void RefreshRelayGroup(TComp& relay) = 0;
};

}  // namespace netprot
