#pragma once

#include <filesystem>
#include <vector>

#include "model/diagram/changed_parameter.h"

namespace netprot {

class ParameterGroupCommands;
class RelayChartWindow;
class TComp;
class TCompSet;
class UserDialogs;

// 'A' puts one of the six group relays into automatic, anything else into manual group
// change, and redraws its group mark; other components stay as they are. True for a relay.
bool SetRelayAutoMode(TComp& component, char mode);

// The main window's commands on the breakers and the relays as a whole: "C", "Open
// &Breakers", the relays' manual and automatic mode, "Reset relay curves" and the choice of
// when component notes are shown. Every command that changes a component marks the
// diagram modified; the windows that show a relay's mode refill through the diagram's
// `relayGroupsApplied`.
class BreakerCommands {
 public:
  // `chart`: the relay chart, which draws a relay whose curve parameters were reset.
  BreakerCommands(TCompSet& diagram, UserDialogs& dialogs, ParameterGroupCommands& groups, RelayChartWindow& chart);

  // "C": every breaker closed (and selected); then "G" while groups change automatically.
  void CloseButClick();
  // "Open &Breakers" with the chosen file: the whole file is read first, and an unreadable
  // one is reported and changes nothing. Then every breaker is closed, and each one whose
  // label a counting line names is opened; the selection ends empty.
  bool BreakerItemClick(const std::filesystem::path& file);
  // "Manual mode for all relays", after "Manual to All relays ?" is answered Yes.
  void ManualItemClick();
  // "Open file for Auto-mode": per counting line, the first component it names.
  bool AutoModeItemClick(const std::filesystem::path& file);
  // "Reset relay curves": the curve parameters of the setting relays bounded to 1.0. Gives
  // the parameters it lowered with the values they had.
  std::vector<ChangedParameter> ResetRelayItemClick();
  // The folder the label file dialogs open in: the home folder until a label file is read,
  // then that file's folder.
  const std::filesystem::path& LabelFolder() const { return labelFolder_; }

  // "Do not show" (0), "Show notes" (1), "Show filtered" (2).
  void SetNoteDisplayMode(int mode);
  int NoteDisplayMode() const;

 private:
  void ApplyGroupsIfAutomatic();
  void ReportUnreadable(const std::filesystem::path& file);
  void RememberFolder(const std::filesystem::path& file);

  TCompSet& diagram_;
  UserDialogs& dialogs_;
  RelayChartWindow& chart_;
  ParameterGroupCommands& groups_;
  std::filesystem::path labelFolder_;
};

}  // namespace netprot
