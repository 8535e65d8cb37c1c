#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "numeric/complex.h"
#include "solver/net_matrix.h"

namespace netprot {

class TComp;
class TCompSet;

// Helpers shared by the equation and result procedures of the component types.
//
// The unknowns are the node values of the network: a pin drawn on the diagram carries the
// phase-to-neutral voltage of its node; a pin that is an unknown of the component alone (a
// "current slot") carries a current, or an internal voltage where the type says so. Y is
// n x n, 1-based (the network matrix, or an n x n row-major buffer for a small dense
// system); a write outside 1..n is ignored. Row k of a drawn node is its current balance:
// the currents leaving the node into the components equal b[k].

// The smallest impedance modulus the impedance helpers let through, in ohms.
inline constexpr float MinImpedance = 1e-4f;

inline constexpr TComplex kOne{1.0f, 0.0f};
inline constexpr TComplex kMinusOne{-1.0f, 0.0f};

inline TComplex Negated(const TComplex& z) { return {-z.re, -z.im}; }
inline TComplex Scaled(const TComplex& z, float k) { return ComplexScale(z, k); }
// A parameter below 1 (or not a number) reads 1.
inline float AtLeastOne(float v) { return v >= 1.0f ? v : 1.0f; }
// A parameter that is not >= 0 (negative or not a number) reads 0.
inline float NonNegative(float v) { return v >= 0.0f ? v : 0.0f; }

// 1 <= k <= n.
inline bool ValidNode(int k, int n) { return k >= 1 && k <= n; }
// Y[i][j] += value, Y[i][j] = value; nothing unless both lie in 1..n.
void AddAt(NetMatrixRef Y, int i, int j, int n, const TComplex& value);
void PutAt(NetMatrixRef Y, int i, int j, int n, const TComplex& value);
// Y[i][j]; 0 unless both lie in 1..n.
TComplex GetAt(const NetMatrixRef& Y, int i, int j, int n);
// Every entry of row i := 0; nothing unless i lies in 1..n.
void ClearRowAt(NetMatrixRef Y, int i, int n);

// --- stamping --------------------------------------------------------------------------

// A two-port branch between node indices i and j (0 = ground): ySeries between them,
// yShunt at each end. Nothing when i or j lies outside 0..n.
void StampBranch(const TComp& component, NetMatrixRef Y, int n, int i, int j, const TComplex& ySeries,
                 const TComplex& yShunt);
// StampBranch between the nodes of pins 1 and 2, when the component has both pins.
void StampTwoTerminal(const TComp& component, NetMatrixRef Y, int n, const TComplex& ySeries, const TComplex& yShunt);
// y1 + y2 onto the diagonal of the node of pin 1.
void StampShunt(const TComp& component, NetMatrixRef Y, int n, const TComplex& y1, const TComplex& y2);

// The row of a source whose current I is the unknown of pin 2, with terminal pin 1 and
// star point pin 3: D I + V1 - V3 = J, node 1 receiving I; the star point is held at 0.
// In modes 1 and 12 a source with a parallel partner carries the partner's current instead.
void StampSourceEquation(const TComp& component, NetMatrixRef Y, std::span<TComplex> b, int n, const TComplex& J,
                         const TComplex& D, int mode);
// The same row with D = Z1 + Z2, never shared with a partner.
void StampVoltageSource(const TComp& component, NetMatrixRef Y, std::span<TComplex> b, int n, const TComplex& J,
                        const TComplex& Z1, const TComplex& Z2);

// --- node values and results -------------------------------------------------------------

// x[node of the pin]; 0 when the pin is missing or its node is not within 1..n.
TComplex NodeVoltage(const TComp& component, std::span<const TComplex> x, int pin, int n);
// The inverse of NodeVoltage; writes nothing in the same cases.
void PutNodeValue(const TComp& component, std::span<TComplex> x, int pin, const TComplex& value, int n);

// The result kind asks for the result variables, for the pin output currents.
bool StoresVariables(std::uint8_t resultKind);
bool StoresPinCurrents(std::uint8_t resultKind);

// Complex result variable pair (k, k + 1).
void PutComplexVar(TComp& component, int k, std::string_view tag, const TComplex& value);

// The results of a two-terminal element of admittance y: V1, V2 and I = y (V1 - V2) as
// variables 1 to 6; output currents -I at pin 1, I at pin 2, 0 at pin 3.
struct TwoTerminalValues {
  TComplex v1;
  TComplex v2;
  TComplex current;
};
TwoTerminalValues Twores(TComp& component, std::span<const TComplex> x, int n, const TComplex& y,
                         std::uint8_t resultKind);

// Three-phase power k (Va - Vb) conj(I), computed in double precision. A value of modulus
// 0.1 or less is exactly 0; values beyond the single range saturate at it.
struct PowerPQ {
  float P = 0.0f;  // W
  float Q = 0.0f;  // var
};
PowerPQ PowerFromVI(const TComplex& va, const TComplex& vb, const TComplex& current, float k);

// The IEC 60909 voltage factor c for a phase-to-phase voltage U in volts: 1.1 above
// 1000 V, 1.05 above 100 V, else 1.0; always 1.0 while the last command was the sequence
// impedances (`sequenceImpedances`).
float VoltageFactorC(bool sequenceImpedances, float u);

// Parameter 19 (the machines' "paral") when it is at least 1, else 1.
float ParallelCount(const TComp& component);

// --- impedances --------------------------------------------------------------------------

// 1/(R + jX) of parameters 1 and 2; R not >= 0 reads 0; with |X| + R below MinImpedance,
// R becomes MinImpedance.
TComplex ImpedanceToAdmittance(const TComp& component);
// The same impedance in the IEC 60909 equivalent-frequency network (0.4 f): an inductive X
// times 0.4, a capacitive one times 2.5, then inverted.
TComplex EquivalentFrequencyAdmittance(const TComp& component);
// R + jX, or, at or below MinImpedance, a replacement of modulus MinImpedance.
TComplex LimitMinImpedance(float r, float x);
// j 2 pi f C Np/Ns of parameters 1 to 3; 0 for f <= 0.
TComplex CapAdmittance(const TComp& component, float frequency);
// The line length used by the equations: parameter 4, at least 0.001 km.
float LineLength(const TComp& line);
// The series impedance of a line of this length at frequency factor k: R1 and X1 per km,
// negative parts read 0, over the parallel circuits when those are positive, at least
// MinImpedance.
TComplex LineSeriesImpedance(const TComp& component, float length, float k);
// The zero-sequence series impedance: length (R0 + j X0), over the parallel circuits when
// those are positive, negative parts read 0, at least MinImpedance.
TComplex LineZeroSeqImpedance(const TComp& line, float length);
struct LineAdmittanceValues {
  TComplex ySeries;
  TComplex yShunt;  // at each end: half the line's susceptance
};
// In the impedance sum (`impedanceSum`) the line has no shunt.
LineAdmittanceValues LineAdmittances(const TComp& component, float k, float length, bool impedanceSum);

// --- sources -------------------------------------------------------------------------------

// E = parameter 1 at the angle parameter 4 (degrees; phase-to-phase magnitude) and
// Z = parameter 2 + j parameter 3, over the parallel units for a "Generator"; negative
// parts read 0.
struct SourceValues {
  TComplex E;
  TComplex Z;
};
SourceValues SourceData(const TComp& component);

}  // namespace netprot
