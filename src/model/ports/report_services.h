#pragma once

namespace netprot {

// What the diagram needs of the report windows. The reports subsystem implements it; until
// it exists these do nothing. The phasor windows follow the diagram through `DiagramEvents`.
class ReportServices {
 public:
  virtual ~ReportServices() = default;

  // The fault-at-all-buses window enables its report buttons (a new result other than
  // the fault at all buses is on show).
  virtual void EnableAllBusReportButtons() {}
  // The report window's three controls for all-bus superposition results.
  virtual void EnableSuperpositionReportControls() {}
  // The report window's option box for network results is checked.
  virtual bool NetworkReportOptionChecked() const { return false; }
  // Shows or hides the report window's control for network results.
  virtual void ShowNetworkReportControl(bool /*shown*/) {}
};

}  // namespace netprot
