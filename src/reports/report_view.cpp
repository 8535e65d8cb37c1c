/*
 * Copies a diagram's display settings and calculation state into one plain value and turns its
 * unit choices into multipliers. The result is a snapshot: later changes to the diagram do not
 * reach it.
 */
#include "reports/report_view.h"

#include "model/diagram.h"

namespace netprot {

namespace {

constexpr char kPhaseToPhaseCaption[] = "\xD8 \xD8";
constexpr char kPhaseToGroundCaption[] = "\xD8 n";

}  // namespace

bool ReportView::IsFault() const {
  return applOp == ApplOpCode::ThreePhaseFault || applOp == ApplOpCode::LineToLineFault ||
         applOp == ApplOpCode::LineToEarthFault || applOp == ApplOpCode::LineToLineToEarthFault;
}

ReportView ReportViewOf(const TCompSet& diagram) {
  const DiagramSettings& settings = diagram.Settings();
  const CalculationState& calculation = diagram.Calculation();
  ReportView view;
  view.applOp = calculation.applOp;
  view.faultMethod = calculation.faultMethod;
  view.complexForm = settings.rectangular;
  if (settings.voltageMode == kPhaseToPhaseCaption)
    view.voltageForm = ReportVoltageForm::PhaseToPhase;
  else if (settings.voltageMode == kPhaseToGroundCaption)
    view.voltageForm = ReportVoltageForm::PhaseToGround;
  // Any stored value but 3 becomes 1, so a factor of 0 cannot wipe out the sequence values.
  view.sequenceFactor = calculation.sequenceFactor == 3 ? 3 : 1;
  view.displayTime = calculation.displayTime;
  view.kiloAmperes = settings.resultUnits[kResultUnitCurrent] == 1;
  view.kiloVolts = settings.resultUnits[kResultUnitVoltage] == 1;
  view.powerUnit = settings.resultUnits[kResultUnitPower];
  // The factors convert from base units: 1500 A times 0.001 is 1.5 in kA. A power unit other than
  // 1 or 2 keeps the factor 1.
  view.currentFactor = view.kiloAmperes ? 0.001f : 1.0f;
  view.voltageFactor = view.kiloVolts ? 0.001f : 1.0f;
  view.powerFactor = view.powerUnit == 2 ? 1e-6f : view.powerUnit == 1 ? 0.001f : 1.0f;
  return view;
}

}  // namespace netprot
