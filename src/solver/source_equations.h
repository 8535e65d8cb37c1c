#pragma once

#include <span>

#include "numeric/complex.h"

namespace netprot {

struct ProcedureRegistration;
struct SequenceRuleRegistration;

class TComp;
struct MatProArgs;
struct ResProArgs;
struct SolveContext;

// The sources of the positive-sequence network: "Feeder", "Generator" and "Synch.Motor"
// (terminal pin 1, current slot pin 2, star point pin 3), and the result procedure of the
// "Grounding Impedance", which reads the source it is linked to.

// The IEC 60909 data of a generator: rated and network voltage, rated power of all its
// units, sin phi, and the subtransient reactance in ohms and per unit.
struct GenIecValues {
  float UrG = 1.0f;
  float Un = 1.0f;
  float SrG = 1.0f;
  float sinPhi = 0.0f;
  float xdst = 0.0f;  // x"d, per unit of UrG^2/SrG
  float Xdst = 0.0f;  // X"d, ohms
};
GenIecValues GenIecData(TComp& generator);

// The constant admittance G + jB of a synchronous motor outside the fault calculations:
// its load at its efficiency and voltage, at the angle parameter 4 (outside -90..90
// degrees read as 0, with a message).
TComplex SMotLoadAdmittance(TComp& motor, const SolveContext& context);

// The feeder's IEC 60909 voltage factor c (of its Vpp) when its row is built in an IEC mode
// (7, 8, 9), else 1, and 1 for the sequence impedances of every location (command 23; the
// one-marker sequence impedances get 1 from the voltage factor itself); its positive-,
// negative- and zero-sequence impedances carry it alike.
float FeederVoltageFactor(const TComp& feeder, int solveMode, const SolveContext& context);

void FeedMat(MatProArgs& args);
void GenMat(MatProArgs& args);
void SMotMat(MatProArgs& args);

// Results: internal voltage, terminal voltage, current delivered, power (feeder: and the
// star-point voltage); the motor's current flows into it.
void Feedres(ResProArgs& args);
void GenRes(ResProArgs& args);
void SMotRes(ResProArgs& args);
void GrImpedRes(ResProArgs& args);

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) procedures these
// types register.
std::span<const ProcedureRegistration> SourceProcedures();
// Their negative- and zero-sequence rules: the sequence impedance in the source row, the
// neutral earthing in the star-point row.
std::span<const SequenceRuleRegistration> SourceSequenceRules();

}  // namespace netprot
