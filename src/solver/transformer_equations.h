#pragma once

#include <span>
#include <string_view>

#include "numeric/complex.h"

namespace netprot {

struct ProcedureRegistration;
struct SequenceRuleRegistration;

class TComp;
class TCompSet;
struct MatProArgs;
struct ResProArgs;
struct SolveContext;

// Two-winding transformers ("Transformator" YY, "Transformator Y D", "Transformator D Y",
// "Transformator D D"), the "Ideal 1:1 YD transformer" and the "Autotrafo".
//
// A two-winding transformer is two magnetically coupled windings: self inductances L1, L2
// and mutual inductance M from the rated voltages, the leakage reactance and the no-load
// current, the winding resistance on one side. The unknowns are the line currents (slots
// of pins 3 and 4, entering at pins 1 and 2) and, for a delta winding, its own winding
// current. The rows eliminate the large self terms between the two winding equations, so
// that the short-circuit impedance R + jX appears directly. With the ideal-transformer
// switch every two-winding transformer is an ideal ratio transformer.

// The kind texts of the IEC correction: the four two-winding kinds and the three windings
// of the three-winding transformer.
enum class TrafoKind { YY, YD, DY, DD, YYY1, YYY2, YYY3, Other };
TrafoKind TrafoKindOf(const TComp& transformer);
std::string_view TrafoKindText(TrafoKind kind);

// The tap as a factor t (V1' = V1/(1 + t)): a tap of at least 0.8 V1 is a new primary
// voltage, -20 < tap <= 20 a percentage, anything else no tap.
float TapFactor(const TComp& transformer, TrafoKind kind);
// The no-load current used: at least 0.4 % of the rated current (or 1 A without rated
// data); a raised value lists the transformer under the small-magnetisation warning.
float MagnetizingCurrentCheck(TComp& transformer, TrafoKind kind, float io, float v1);
// Lists the transformer under the phase-shift warning unless the vector-group code k is odd.
void PhaseShiftCheck(TComp& transformer, float k);
// The IEC 60909 correction factor K_T of a network transformer, or of a power-station
// unit's transformer (K_S, K_SO) from its unit's generators; X is the leakage reactance
// seen from V1. 1 with the correction switched off or in the sequence impedances.
float TrafoCorrectionFactor(TComp& transformer, TrafoKind kind, float X, float V1, const SolveContext& context);
// The ideal-transformer switch is on, or the impedance sum is being computed.
bool UseIdealTransformer(const SolveContext& context);
bool UseIdealTransformer(const MatProArgs& args);

// The zero-sequence row of a winding terminal that takes no current (delta windings):
// V - 1e6 I = 0.
inline constexpr float kBlockedTerminal = -1000000.0f;

struct TrafoImpedanceOptions {
  bool deckValues = false;  // for the transient-program decks: stored tap, delta resistance 3R
  bool useOperatingPoint = false;
  bool modes3to6 = false;
  bool tapMode = false;   // modes 10 to 12: the tap of the tap-changer calculation
  bool peakMode = false;  // mode 8
  bool iecMode = false;   // modes 7 to 9
  float omega = 314.15927f;
  // The calculation's command, options and messages (none: the defaults, nothing said).
  const SolveContext* context = nullptr;
};
struct TrafoImpedanceValues {
  TComplex Z1;       // Rw + j w L1
  TComplex Zm;       // j w M
  TComplex Z2;       // j w L2
  float Rp = 0.0f;   // R' (tap applied or times K)
  float Xp = 0.0f;   // X'
  float V1p = 1.0f;  // V1' (tap applied)
  float V2 = 1.0f;
  float L1 = 0.0f;
  float L2 = 0.0f;
  float M = 0.0f;
};
TrafoImpedanceValues TrafoImpedances(TComp& transformer, TrafoKind kind, const TrafoImpedanceOptions& options);

void TrafoYYMat(MatProArgs& args);
void TrafoYDMat(MatProArgs& args);
void TrafoDYMat(MatProArgs& args);
void TrafoDDMat(MatProArgs& args);
void YDidealMat(MatProArgs& args);
void AutoTrafoMat(MatProArgs& args);

void TrafoRes(ResProArgs& args);
void TrafoYYResN(ResProArgs& args);
void TrafoYDRes(ResProArgs& args);
void TrafoDYRes(ResProArgs& args);
void TrafoDDRes(ResProArgs& args);
void AutoTrafoRes(ResProArgs& args);

// Lists the transformer under "R0 or X0 > 0, while R1 or X1 = 0" when a zero-sequence part
// is positive while the positive-sequence part is not.
void WarnZeroSeqWithoutPositive(TComp& transformer, float X0, float R0, float X, float R);

// A winding current into multiple record `record` by the result set: set 0 values 3, 4 (the
// others cleared), set 1 values 3, 4, set 2 values 5, 6, set 3 values 1, 2.
void PutWindingCurrent(TComp& component, int record, int multiple, const TComplex& current);

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) procedures these
// types register.
std::span<const ProcedureRegistration> TransformerProcedures();
// Their negative- and zero-sequence rules: the conjugate of every entry that carries the
// vector group's shift; the neutral earthing, the zero-sequence series impedance and the
// delta windings that take no zero-sequence current from their terminals.
std::span<const SequenceRuleRegistration> TransformerSequenceRules();

}  // namespace netprot
