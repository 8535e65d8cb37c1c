/*
 * Gathers the display settings and the calculation codes of a diagram into one value that the
 * result displays read. The view is a copy, so it has to be built again after a setting or the
 * calculation changes.
 */
#include "model/results/result_view.h"

#include "model/diagram/diagram.h"

namespace netprot {

VoltageMode VoltageModeOf(std::string_view caption) {
  if (caption == kPhaseToPhaseCaption) return VoltageMode::PhaseToPhase;
  if (caption == kPhaseToNeutralCaption) return VoltageMode::PhaseToNeutral;
  return VoltageMode::Root3;
}

// A fault at all buses carries the mark although IsFault does not count it; a time after the fault
// drops the mark for both.
bool ResultView::MarksSubtransient() const { return !Timed() && (IsFault() || applOp == ApplOpCode::FaultAtAllBuses); }

bool ResultView::IsFault() const {
  return applOp == ApplOpCode::ThreePhaseFault || applOp == ApplOpCode::LineToLineFault ||
         applOp == ApplOpCode::LineToEarthFault || applOp == ApplOpCode::LineToLineToEarthFault;
}

// The factor is applied to a value in the base unit: with unit 2, 2500000 W is shown as 2.5.
float ResultView::PowerScale() const {
  if (powerUnit == 1) return 0.001f;
  if (powerUnit == 2) return 0.000001f;
  return 1.0f;
}

ResultView CurrentResultView(const TCompSet& diagram) {
  const DiagramSettings& settings = diagram.Settings();
  const CalculationState& calculation = diagram.Calculation();
  ResultView view;
  // A stored factor other than 3 counts as 1, so the view holds only these two.
  view.seqTimes3 = calculation.sequenceFactor == 3 ? 3 : 1;
  view.voltMode = VoltageModeOf(settings.voltageMode);
  view.kiloAmperes = settings.resultUnits[kResultUnitCurrent] == 1;
  view.kiloVolts = settings.resultUnits[kResultUnitVoltage] == 1;
  view.powerUnit = settings.resultUnits[kResultUnitPower];
  view.realImag = settings.rectangular;
  view.resultTime = calculation.displayTime;
  view.showResultBoxes = settings.showResultBoxes;
  view.relayTimesHidden = settings.relayTimesHidden;
  view.distanceImpedancesHidden = settings.distanceImpedancesHidden;
  view.applOp = calculation.applOp;
  view.commandCode = calculation.commandCode;
  view.faultMethod = calculation.faultMethod;
  return view;
}

}  // namespace netprot
