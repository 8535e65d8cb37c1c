#pragma once

#include <string>

#include "model/calculation_codes.h"

namespace netprot {

class TCompSet;

// How the diagram shows voltages, by the caption of the main window's voltage button:
// phase to ground ("\xD8 n"), phase to phase ("\xD8 \xD8"), else sqrt(3) times phase to ground.
enum class ReportVoltageForm { PhaseToGround, PhaseToPhase, Root3 };

// The diagram's display settings and units a report sheet is written in, read when the
// sheet is built.
struct ReportView {
  int applOp = ApplOpCode::Cleared;
  int faultMethod = FaultMethodCode::NoFault;
  bool complexForm = false;  // real and imaginary parts, else magnitude and angle
  ReportVoltageForm voltageForm = ReportVoltageForm::Root3;
  int sequenceFactor = 1;  // 1 or 3 for the negative and zero sequence values
  float displayTime = 0.0f;
  float currentFactor = 1.0f;  // 0.001 in kA
  float voltageFactor = 1.0f;  // 0.001 in kV
  float powerFactor = 1.0f;    // 0.001 in kW, 1e-6 in MW
  bool kiloAmperes = false;
  bool kiloVolts = false;
  int powerUnit = 0;  // 0 W, 1 kW, 2 MW

  // A fault operation: three-phase, line-to-line, line-to-earth or line-to-line-to-earth.
  bool IsFault() const;
  // The displayed results are after the fault inception.
  bool Timed() const { return displayTime > 0.0f; }
};

ReportView ReportViewOf(const TCompSet& diagram);

}  // namespace netprot
