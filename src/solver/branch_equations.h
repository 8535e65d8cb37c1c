#pragma once

#include <span>

#include "numeric/complex.h"

namespace netprot {

struct ProcedureRegistration;
struct SequenceRuleRegistration;

class TComp;
struct MatProArgs;
struct ResProArgs;

// The passive branches of the positive-sequence network: "Impedance", the one-way
// "Isolating impedance", "Capacitor", "Sequence Impedance", "Transmission line/km" (one
// pi section, or two around a middle node), the multi-line "Mutual impedance" and the
// "Open line fault" marker.

void ImpedMat(MatProArgs& args);
void ImpedRes(ResProArgs& args);
void IsolMat(MatProArgs& args);
void Isolres(ResProArgs& args);
void CapMat(MatProArgs& args);
void CapRes(ResProArgs& args);
void Z012Mat(MatProArgs& args);
void Z012Res(ResProArgs& args);
void TrlineMat(MatProArgs& args);
void TrlineRes(ResProArgs& args);
void MutualMat(MatProArgs& args);
void MutualRes(ResProArgs& args);
void OpenLineMat(MatProArgs& args);
void OpenLineres(ResProArgs& args);

// The relative position of a line's middle node, parameter 7 within 0.001..0.999.
float LineMiddlePosition(const TComp& line);

// The results of a line from the series admittance and the shunt at each end: end
// voltages, the current entering at end 1 and leaving at end 2; with a middle node, the
// two sections' currents.
void LineRes(TComp& line, const ResProArgs& args, const TComplex& ySeries, const TComplex& yShunt);

// The seven values of coupled line i (1..8) of a "Mutual impedance": length, R, X, R0,
// X0, B and the free value, from parameter 91 + 7 (i - 1) on.
struct MutualLine {
  float length = 0.0f;
  float r = 0.0f;
  float x = 0.0f;
  float r0 = 0.0f;
  float x0 = 0.0f;
  float b = 0.0f;
  float xyz = 0.0f;
};
MutualLine MutualLineParams(const TComp& mutual, int line);

// How many lines of a "Mutual impedance" have pins (0 for the single image, whose six
// pins are not five per line), and the pin of line i's middle node.
int CoupledLineCount(const TComp& mutual);
int CoupledLineMiddlePin(int line);

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) procedures these
// types register.
std::span<const ProcedureRegistration> BranchProcedures();
// Their negative- and zero-sequence rules: the sequence impedance's own values, the lines'
// zero-sequence series impedance and the coupling of parallel lines.
std::span<const SequenceRuleRegistration> BranchSequenceRules();

}  // namespace netprot
