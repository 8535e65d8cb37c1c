/*
 * Keeps the state of the report window's buttons in step with the diagram's operation and
 * displayed time, and writes new pages from that state. Pressed and enabled states are two
 * ReportButtons values, changed through lists of member pointers so that one loop handles a whole
 * group. Sync applies the operation's rules first and the time's after them; NewPage then passes
 * the pressed buttons and the decimals to BuildReportSheet.
 */
#include "reports/report_window.h"

#include <iterator>

#include "model/diagram/diagram.h"
#include "model/results/result_view.h"

namespace netprot {

namespace {

// The buttons every operation but the fault at all buses uses.
constexpr bool ReportButtons::*kOperationGroup[] = {
    &ReportButtons::amp,      &ReportButtons::volt,    &ReportButtons::ohm,       &ReportButtons::watt,
    &ReportButtons::ctWatt,   &ReportButtons::actime,  &ReportButtons::impedance, &ReportButtons::tap,
    &ReportButtons::ampSeq,   &ReportButtons::voltSeq, &ReportButtons::ohmGround, &ReportButtons::time,
    &ReportButtons::zoneTime, &ReportButtons::fault,   &ReportButtons::notes,     &ReportButtons::shortCurr,
    &ReportButtons::zero};
// The fault-at-all-buses group; the first six are released when it is disabled.
constexpr bool ReportButtons::*kAllBusGroup[] = {
    &ReportButtons::shortBut, &ReportButtons::twoShort, &ReportButtons::earthFault, &ReportButtons::llEarth,
    &ReportButtons::bus,      &ReportButtons::voltMet,  &ReportButtons::z012};
constexpr bool ReportButtons::*kTimedOff[] = {&ReportButtons::volt, &ReportButtons::voltSeq, &ReportButtons::watt,
                                              &ReportButtons::ctWatt, &ReportButtons::impedance};

}  // namespace

ReportButtons ReportWindow::InitialEnabled() {
  ReportButtons on;
  for (auto member : kOperationGroup) on.*member = true;
  on.abc = on.title = on.trLine = on.trafo = on.filter = on.pu = true;
  for (auto member : kAllBusGroup) on.*member = false;
  return on;
}

// Works one way: a time of 0 or less changes nothing here, and enabling again is left to
// SetTimedButtonsAvailable(true) or to the operation's rules.
void ReportWindow::ApplyDisplayTime(float displayTime) {
  if (displayTime > 0.0f) SetTimedButtonsAvailable(false);
}

void ReportWindow::SetTimedButtonsAvailable(bool available) {
  if (!available) {
    for (auto member : kTimedOff) down.*member = false;
    puVisible = false;
  }
  for (auto member : kTimedOff) enabled.*member = available;
}

void ReportWindow::Sync(const TCompSet& diagram) {
  const CalculationState& calculation = diagram.Calculation();
  // An empty optional differs from any pair, so the first call applies the rules. The time comes
  // second because OperationSet may enable the very buttons that a time above 0 has to disable.
  if (applied_ != std::pair{calculation.applOp, calculation.faultMethod})
    OperationSet(calculation.applOp, calculation.faultMethod);
  ApplyDisplayTime(calculation.displayTime);
}

void ReportWindow::OperationSet(int applOp, int faultMethod) {
  applied_ = {applOp, faultMethod};
  if (applOp == ApplOpCode::FaultAtAllBuses) {
    for (auto member : kOperationGroup) {
      enabled.*member = false;
      // Of the operation group only the two current buttons stay down.
      if (member != &ReportButtons::amp && member != &ReportButtons::ampSeq) down.*member = false;
    }
    for (auto member : kAllBusGroup) enabled.*member = true;
  } else {
    EnableAllBusReportButtons();
  }
  // Has to follow the group handling above, which for the fault at all buses has just disabled
  // these controls.
  if (faultMethod == FaultMethodCode::AllBusSuperposition) EnableSuperpositionReportControls();
  // Worked out last, since the all-bus branch may have released the voltage button.
  puVisible = down.volt && IsNetworkOperation(applOp);
}

void ReportWindow::SetVoltDown(bool isDown, int applOp) {
  down.volt = isDown;
  puVisible = isDown && IsNetworkOperation(applOp);
}

// The caller's buttons and decimals are overwritten with the window's own. A full book is refused
// before any sheet is built.
bool ReportWindow::NewPage(const TCompSet& diagram, ReportRequest request) {
  if (book.Full()) return false;
  request.buttons = down;
  // down.pu can stay set while its button is hidden, so a hidden button must not affect the sheet.
  request.buttons.pu = down.pu && puVisible;
  request.decimals = decimals_;
  return book.AddPage(BuildReportSheet(diagram, request));
}

void ReportWindow::EnableAllBusReportButtons() {
  for (auto member : kOperationGroup) enabled.*member = true;
  for (std::size_t i = 0; i < std::size(kAllBusGroup); ++i) {
    enabled.*kAllBusGroup[i] = false;
    // The seventh member, z012, is disabled but keeps its pressed state.
    if (i < 6) down.*kAllBusGroup[i] = false;
  }
}

void ReportWindow::EnableSuperpositionReportControls() { enabled.amp = enabled.ampSeq = enabled.zero = true; }

DecimalsDialogState DecimalsDialogState::Read(const ReportDecimals& d) {
  auto inRange = [](int n) { return n >= 0 && n <= 3 ? n : 0; };
  // Filled by position in this struct's order, with voltage second; Result() passes impedance
  // second, so the two lists cannot be swapped.
  return {inRange(d.current), inRange(d.voltage), inRange(d.power), inRange(d.impedance), d.manual};
}

}  // namespace netprot
