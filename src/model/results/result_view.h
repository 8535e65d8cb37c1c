#pragma once

#include <string_view>

#include "model/results/calculation_codes.h"
#include "platform/color.h"

namespace netprot {

class TCompSet;

// How voltages are shown, by the caption of the main window's voltage button: "Ø Ø" the
// phase-to-phase voltages, "Ø n" the phase-to-neutral voltages, any other caption sqrt 3
// times the phase-to-neutral voltages.
enum class VoltageMode { PhaseToPhase, PhaseToNeutral, Root3 };
inline constexpr char kPhaseToPhaseCaption[] = "\xD8 \xD8";
inline constexpr char kPhaseToNeutralCaption[] = "\xD8 n";
VoltageMode VoltageModeOf(std::string_view caption);

inline constexpr float kRoot3 = 1.7320508f;
inline constexpr float kInverseRoot3 = 0.5773502f;
// A box of the diagram's own windows colour, for results at a time after the fault.
inline constexpr Color kTimedResultGround{0xF0F0F0};

// Everything the result boxes, the result texts and the report sheets are shown by: the
// display settings the main window chooses and the calculation whose results they are.
struct ResultView {
  int seqTimes3 = 1;  // 3: the negative- and zero-sequence values three times
  VoltageMode voltMode = VoltageMode::Root3;
  bool kiloAmperes = false;
  bool kiloVolts = false;
  int powerUnit = 0;  // 1 kW and kVA, 2 MW and MVA, else W and VA
  bool realImag = false;
  float resultTime = 0.0f;  // after the fault; 0 the steady results
  bool showResultBoxes = true;
  bool relayTimesHidden = false;
  bool distanceImpedancesHidden = false;
  int applOp = ApplOpCode::Cleared;
  int commandCode = 0;
  int faultMethod = FaultMethodCode::NoFault;

  bool Iec() const { return faultMethod == FaultMethodCode::Iec60909; }
  bool Timed() const { return resultTime > 0.0f; }
  // The faults whose current lines carry the mark of a subtransient value.
  bool MarksSubtransient() const;
  // The fault calculations that show no powers (6, 7, 8, 11).
  bool IsFault() const;
  float CurrentScale() const { return kiloAmperes ? 0.001f : 1.0f; }
  float VoltageScale() const { return kiloVolts ? 0.001f : 1.0f; }
  float PowerScale() const;
};

// The view of the diagram's present settings and calculation codes.
ResultView CurrentResultView(const TCompSet& diagram);

// The quantity a component shows: 1, 2, 3 phases a, b, c; 4, 5, 6 the positive, negative
// and zero sequence.
constexpr bool IsPhaseSet(int set) { return set >= 1 && set <= 3; }
constexpr bool IsSequenceSet(int set) { return set >= 4 && set <= 6; }

}  // namespace netprot
