/*
 * Gives the coordination searches their access to a line's values and derives three quantities
 * from them and the shared state: line impedance, pre-fault voltage at the fault and the current
 * to compare. The functions keep no state of their own. What SetFaultPosition writes is what
 * LineParameter returns as "middle", so an interpolated pre-fault voltage is right once the
 * position has been written.
 */
#include "protection/coordination/coordination_state.h"

#include "model/component/component.h"
#include "model/kinds/line_data.h"
#include "model/kinds/lines.h"
#include "numeric/complex.h"

namespace netprot {

namespace {

bool IsPlainLine(const TComp& c) { return c.GetName() == kTransmissionLine; }
bool IsMutual(const TComp& c) { return c.GetName() == kMutualImpedance; }

}  // namespace

float LineParameter(const TComp* line, std::string_view name, int k) {
  if (line == nullptr) return 1.0f;
  if (IsMutual(*line)) {
    using V = CoupledLineValue;
    if (name == "middle") return line->GetPar(CoupledLinesPar::Middle);
    if (name == "length") return line->GetPar(CoupledLineSlot(k, V::LengthT));
    if (name == "RpL") return line->GetPar(CoupledLineSlot(k, V::R));
    if (name == "XpL") return line->GetPar(CoupledLineSlot(k, V::X));
    return line->GetPar(CoupledLinesPar::Lines);  // any other name reads the first slot
  }
  // The line's values as entered: the search takes neither the parallel circuits nor
  // the equations' limits.
  if (name == "middle") return line->GetPar(LinePar::S1);
  const LineData d = LineDataOf(*line);
  if (name == "length") return d.length;
  if (name == "XpL") return d.x1;
  return d.r1;
}

void SetFaultPosition(TComp* line, float x) {
  if (line == nullptr) return;
  if (IsPlainLine(*line)) line->PutPar(LinePar::S1, x);
  if (IsMutual(*line)) line->PutPar(CoupledLinesPar::Middle, x);
}

TComplex LineImpedance(const TComp* line, int k) {
  // Length 10 with 0.1 and 0.4 per unit of length gives 1 + j4. Without a line each factor is 1,
  // so the result is 1 + j1.
  const float length = LineParameter(line, "length", k);
  const float r = length * LineParameter(line, "RpL", k);
  const float x = length * LineParameter(line, "XpL", k);
  // A line of no impedance would make the multi-Z search scale nothing.
  if (r <= 0.001f && x <= 0.001f) return {0.0f, 0.001f};
  return {r, x};
}

TComplex PrefaultVoltageAtFault(const CoordinationState& state) {
  if (state.prefaultSelector == 0) return state.end1Value;
  if (state.prefaultSelector == 2) return state.end2Value;
  // With "middle" at 0.25 the result is three quarters of end 1 plus one quarter of end 2; a
  // selector other than 0 or 2 comes here.
  const float m = LineParameter(state.faultLine, "middle", state.faultLineIndex);
  return ComplexAdd(ComplexScale(state.end1Value, 1.0f - m), ComplexScale(state.end2Value, m));
}

std::optional<CoordinationLineWalk> ActiveLineWalk(const CoordinationState& c) {
  if (!c.linePathCalc || c.faultMarker == nullptr) return std::nullopt;
  return CoordinationLineWalk{c.faultMarker, c.faultLine, c.calculatedCT, c.coordinatedCT, c.faultCurrent};
}

TComplex SelectedCurrent(std::string_view choice, const TComplex& a, const TComplex& b, const TComplex& c) {
  if (choice == "a") return a;
  if (choice == "max(a,b,c)") {
    // The magnitudes decide, but the complex value is returned with its angle. On equal magnitudes
    // the later phase wins.
    TComplex largest = Abs(b) >= Abs(a) ? b : a;
    if (Abs(c) >= Abs(largest)) largest = c;
    return largest;
  }
  TComplex positive, negative, zero;
  PhaseToSeq(a, b, c, positive, negative, zero);
  if (choice == "-") return negative;
  // Three times the zero sequence is the sum a + b + c.
  if (choice == "0*3") return ComplexScale(zero, 3.0f);
  return positive;
}

}  // namespace netprot
