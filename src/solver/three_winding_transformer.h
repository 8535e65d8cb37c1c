#pragma once

#include <span>
#include <string>

namespace netprot {

struct ProcedureRegistration;
struct SequenceRuleRegistration;

class TComp;
struct MatProArgs;
struct ResProArgs;

// The "Three-winding transformer": three magnetically coupled windings, 1 and 2 star,
// 3 star (parameter 11 = 1) or delta. Each winding has a self reactance from a notional
// no-load current; the mutual reactances follow from the three pair short-circuit
// reactances, half of each pair's leakage on either side. The rows combine the winding
// equations pairwise so that the large self terms cancel. The equation procedure also
// keeps the zero-sequence entries of its rows for the sequence networks, and checks the
// three reactances for a consistent star equivalent.

// Parameter 11 exactly 1: star-star-star; any other value: a delta tertiary.
bool IsStarStarStar(const TComp& transformer);

// The transformer's own stores: the thirteen zero-sequence matrix entries its coupled
// stamp keeps for the zero-sequence network, and the six-value record of the current in
// its third winding (the delta winding current, or its star point's voltage). Made when
// missing, kept when present.
void EnsureThreeWindingStores(TComp& transformer);

void Trafo3WMat(MatProArgs& args);
void Trafo3WStampStar(MatProArgs& args);
void Trafo3WStampDelta(MatProArgs& args);
void Trafo3WRes(ResProArgs& args);

// The notional no-load current I0 (kept in the component's AuxReal), the self reactance
// of winding 1 and the mutual reactance of windings 1 and 2 (positive and zero sequence),
// from the parameters as entered.
struct Trafo3WSelf {
  float I0 = 0.04f;
  float Xs1 = 1.0f;
  float X12 = 1.0f;
  float M12 = 0.0f;
  float M12z = 0.0f;
};
Trafo3WSelf Trafo3WSelfReactance(TComp& transformer);

// A triple whose largest reactance is at least the sum of the other two has no star
// equivalent: the message "3w Transformer <label>: X<pair> >= <sum>" becomes the
// diagram's three-winding warning and, with the check option on, the largest is lowered
// to 0.99 of the sum. X13 is given on both sides (winding 1: x13, winding 3: x13w3).
struct Trafo3WReactances {
  float X12 = 0.0f;
  float X23 = 0.0f;     // winding-2 side
  float X13w3 = 0.0f;   // winding-3 side
  std::string message;  // empty when consistent
};
Trafo3WReactances Trafo3WReactanceCheck(TComp& transformer, float x12, float x13, float x23, float x13w3, float v1,
                                        float v2, float v3);

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) procedures these
// types register.
std::span<const ProcedureRegistration> ThreeWindingTransformerProcedures();
// Its negative- and zero-sequence rules: the delta tertiary's shift conjugated; the
// neutral earthing of the star windings, the kept zero-sequence entries written back, and
// the delta terminal blocked.
std::span<const SequenceRuleRegistration> ThreeWindingTransformerSequenceRules();

}  // namespace netprot
