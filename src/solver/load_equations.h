#pragma once

#include <span>
#include <vector>

#include "numeric/complex.h"

namespace netprot {

struct ProcedureRegistration;
struct SequenceRuleRegistration;

class TComp;
struct MatProArgs;
struct ResProArgs;
struct SolveContext;

// The components that load or observe the network: the balanced "Load" (a PQ source in
// the load flow), the "Load (current drain)", the "Unsymmetrical load" (solved by its own
// procedure), buses, wires and voltmeters, the "Terminating Star", the current
// transformers and the relays, which take their current from the transformer they hang on.

// R and X of a load at its nominal voltage and power (the active scenario, times the
// diagram's load factor); a negative power, a PQ source, gives negative R and X.
// `zeroPower` tells that the power came out 0 (a zero multiplier or load factor): the load
// then has no impedance and draws nothing.
struct LoadImpedanceValues {
  float R = 0.0f;
  float X = 0.0f;
  float U = 1.0f;  // the nominal voltage used, phase to phase
  bool zeroPower = false;
  std::vector<const char*> messages;  // what the values say: a zero power, a voltage not positive
};
inline constexpr const char* kZeroPowerLoadMessage = "Load with zero power !";
inline constexpr const char* kNonPositiveLoadVoltageMessage = "Load with nonpositive nominal voltage !";
LoadImpedanceValues LoadImpedance(const TComp& load);
// 1/Z of the load, or of its stored operating point (voltage over current) when asked and
// that current is not zero; the messages of the load's values said in the context.
TComplex LoadAdmittance(TComp& load, bool useOperatingPoint, const SolveContext& context);

void LoadMat(MatProArgs& args);
void Loadres(ResProArgs& args);
void DrainMat(MatProArgs& args);
void DrainRes(ResProArgs& args);
void UnsymmMat(MatProArgs& args);
void UnsymmRes(ResProArgs& args);
void BusMat(MatProArgs& args);
void VoltmeterMat(MatProArgs& args);
void BusRes(ResProArgs& args);
void WyeMat(MatProArgs& args);
void CurrTrMat(MatProArgs& args);
void CurrRes(ResProArgs& args);
void SpecRes(ResProArgs& args);
void GrCurrTRes(ResProArgs& args);
void RelayMat(MatProArgs& args);
void MeasZMat(MatProArgs& args);
void RelayRes(ResProArgs& args);
void PGQRelayRes(ResProArgs& args);
void MeasZRes(ResProArgs& args);

// The current a relay measures: of the current transformer it hangs on (`HookedTransformer`),
// or through the relay hanging there; 0 without either. Links the
// relay to that transformer, or to none, and marks a relay that hangs on none.
TComplex RelayCTCurrent(TComp& relay);

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) procedures these
// types register.
std::span<const ProcedureRegistration> LoadAndMeasurementProcedures();
// Their zero-sequence rules: the load's unearthed star, the terminating star's earthing.
std::span<const SequenceRuleRegistration> LoadSequenceRules();

}  // namespace netprot
