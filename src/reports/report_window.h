#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_book.h"
#include "reports/report_buttons.h"
#include "reports/report_formats.h"
#include "reports/report_sheet.h"

namespace netprot {

class TCompSet;

// What the report window's empty first page shows until something is typed there; never
// a line of the page: reports are written on pages of their own.
inline constexpr char kReportFirstPageHint[] =
    "No report is written on this page.\n\n"
    "Choose the sections with the buttons above (for example \"Ap\" for the currents of the current "
    "transformers, \"Vp\" for the bus voltages), then press \"OK\" or choose File, New page: each press "
    "writes a page of the results on show, on a tab of its own (\"2\", \"3\", ...). The window keeps this page in "
    "view: click a tab to read another.";

// The rules of the report window: its buttons (down and enabled), decimals and pages. It
// follows the diagram's `operationSet` where the app composes the windows; the Qt window
// shows its state and calls it.
class ReportWindow {
 public:
  ReportButtons down;
  ReportButtons enabled = InitialEnabled();
  bool puVisible = false;
  ReportBook book;

  static ReportButtons InitialEnabled();

  ReportDecimals GetReportDecimals() const { return decimals_; }
  void SetReportDecimals(const ReportDecimals& decimals) { decimals_ = decimals; }

  // The diagram announced the operation on show (with its fault method): the fault at all
  // buses disables the operation group, releases all of it but the two current buttons
  // and enables the all-bus group; any other operation enables the operation group,
  // disables the all-bus group and releases its first six. The all-bus superposition
  // enables its current controls again, and the per-unit button shows for a network
  // operation while the voltage button is down.
  void OperationSet(int applOp, int faultMethod);
  // While the displayed results are after the fault (time above 0) the voltage,
  // voltage-sequence, power, CT-power and impedance buttons are released and disabled.
  void ApplyDisplayTime(float displayTime);
  // The displayed time changed: those buttons are released and disabled while it is after
  // the fault (not available), and enabled again at the solved network itself.
  void SetTimedButtonsAvailable(bool available);
  // Brings the buttons to the diagram's present operation, method and time. The operation's
  // rules apply only when the operation or its method differs from the one they were last
  // applied for: what the user pressed since stays, as the next sheet is written with it.
  void Sync(const TCompSet& diagram);
  // Pressing the voltage button shows the per-unit button for a network operation.
  void SetVoltDown(bool isDown, int applOp);

  // A new sheet from the diagram; false when the book is full.
  bool NewPage(const TCompSet& diagram, ReportRequest request);

 private:
  void EnableAllBusReportButtons();
  void EnableSuperpositionReportControls();

  ReportDecimals decimals_;
  // The operation and fault method the rules were last applied for.
  std::optional<std::pair<int, int>> applied_;
};

// The decimals dialog: four spin edits 0..3 and the manual or automatic choice. It holds
// nothing between showings; OK stores the counts also when automatic is chosen.
struct DecimalsDialogState {
  int current = 0;
  int voltage = 0;
  int power = 0;
  int impedance = 0;
  bool manual = false;

  // A stored count outside 0..3 shows as 0.
  static DecimalsDialogState Read(const ReportDecimals& decimals);
  ReportDecimals Result() const { return {current, impedance, voltage, power, manual}; }
};

}  // namespace netprot
