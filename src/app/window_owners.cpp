#include "app/window_owners.h"

#include <algorithm>
#include <array>

namespace netprot {

std::span<const WindowOwner> ProgramWindowOwners() {
  static constexpr std::array<WindowOwner, 33> kOwners = {{
      // "Edit equation" shows the formula editor's tools.
      {"TEquationMenuForm", "TEquationForm"},
      // A click on a summing transformer shows its window and the transformer window.
      {"TSummingForm", "TCTForm"},
      // "file.." of the user characteristics window shows the curve-file browser.
      {"TFuseForm", "TCharForm"},
      // "Scenarios" of the load parameters shows the load's scenarios.
      {"TScenarioForm", "TGridForm"},
      // The number of coupled lines typed in the lines window shows the pairs' window.
      {"TMutualDataForm", "TLineDataForm"},
      // A transformer's parameter window opens the damage-curve editor of its curves.
      {"TDmgCurveForm", "TGridForm"},
      // "PU calc" of the feeder and line windows fills the per-unit calculator.
      {"TPuForm", "TFeederForm"},
      {"TPuForm", "TTrLineForm"},
      // "&Marker" > "&Point" and "&Line", "Help" and "Copy" of both distance windows.
      {"TImpedanceForm", "TDistrel"},
      {"TImpedanceForm", "TPolyRel"},
      {"TRXLineForm", "TDistrel"},
      {"TRXLineForm", "TPolyRel"},
      {"PolygonRelayHelp", "TDistrel"},
      {"PolygonRelayHelp", "TPolyRel"},
      {"TCopyGroupForm", "TDistrel"},
      {"TCopyGroupForm", "TPolyRel"},
      // "Copy" of the settings windows; the PGQ window's "Help"; a user-defined relay's
      // curve cell opens its characteristics.
      {"TCopyGroupForm", "TPQForm"},
      {"TCopyGroupForm", "TRecloserForm"},
      {"TPQHelpForm", "TPQForm"},
      {"TCharForm", "TRecloserForm"},
      // The chart window's own windows.
      {"TTimeDiffForm", "TRelayCurr"},
      {"TMarkerForm", "TRelayCurr"},
      {"TLineForm", "TRelayCurr"},
      // "Find also" and the copy's destinations beside the locate window's list.
      {"TFindForm", "TLocateForm"},
      // The graphical elements' tools beside the zoomed diagram while it shows, off its menu.
      {"TDrawMenuForm", "TDiagramForm"},
      // The phasor windows and the "Decimals" dialog beside the report while it shows, and
      // above it when it comes in front.
      {"TCurrPhasorForm", "TReportForm"},
      {"TVoltPhasorForm", "TReportForm"},
      {"TCompPhasorForm", "TReportForm"},
      {"TDecimalsDlg", "TReportForm"},
      // "Group n conditions" of the settings and distance windows.
      {"TConditionForm", "TPQForm"},
      {"TConditionForm", "TRecloserForm"},
      {"TConditionForm", "TDistrel"},
      {"TConditionForm", "TPolyRel"},
  }};
  return kOwners;
}

bool ListedOwner(std::string_view windowClass, std::string_view ownerClass) {
  const auto owners = ProgramWindowOwners();
  return std::any_of(owners.begin(), owners.end(),
                     [&](const WindowOwner& o) { return o.window == windowClass && o.owner == ownerClass; });
}

bool HasListedOwner(std::string_view windowClass) {
  const auto owners = ProgramWindowOwners();
  return std::any_of(owners.begin(), owners.end(), [&](const WindowOwner& o) { return o.window == windowClass; });
}

}  // namespace netprot
