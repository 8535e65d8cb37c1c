#pragma once

#include <array>

#include "../model/diagram_fixture.h"
#include "model/component/component.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/lines.h"
#include "numeric/complex.h"

namespace netprot::testing {

// A mho and a polygonal distance relay on a diagram of the whole catalogue, every setting
// cleared, the relays at zero voltage asking the sequence element.
class DistanceRelayTest : public DiagramTest {
 protected:
  DistanceRelayTest() : mho(Place("measZ_d_img")), polygon(Place("polyg_d_img", 300, 100)) {
    for (TComp* relay : {&mho, &polygon})
      for (int slot = 1; slot <= relay->GetNpar(); ++slot) relay->PutPar(slot, 0.0f);
    diagram.Settings().zeroVoltageMode = "+-";
    diagram.Settings().distancePlaneMode = "phase";
  }

  // The phase voltages and currents a fault calculation leaves in a distance relay.
  static void Measured(TComp& relay, const std::array<TComplex, 3>& v, const std::array<TComplex, 3>& i) {
    const int n = relay.GetNvar();
    for (int p = 0; p < 3; ++p) {
      const std::size_t k = static_cast<std::size_t>(p);
      relay.PutVar(3 + p * n, "test", v[k].re);
      relay.PutVar(4 + p * n, "test", v[k].im);
      relay.PutVar(5 + p * n, "test", i[k].re);
      relay.PutVar(6 + p * n, "test", i[k].im);
    }
  }
  // Zone k (1..5) of a plane of the mho relay: its diameter and time.
  void MhoZone(bool residual, int k, float reach, float time) {
    mho.PutPar((residual ? Slot(MhoPar::GroundReach1) : Slot(MhoPar::PhaseReach1)) + k - 1, reach);
    mho.PutPar((residual ? Slot(MhoPar::GroundTime1) : Slot(MhoPar::PhaseTime1)) + k - 1, time);
  }
  // Zone k of a plane of the polygonal relay: its R, X and time.
  void PolygonZone(bool residual, int k, float r, float x, float time) {
    const int first = residual ? Slot(PolygonPar::GroundR1) : Slot(PolygonPar::PhaseR1);
    polygon.PutPar(first + 2 * (k - 1), r);
    polygon.PutPar(first + 2 * (k - 1) + 1, x);
    polygon.PutPar((residual ? Slot(PolygonPar::GroundTime1) : Slot(PolygonPar::PhaseTime1)) + k - 1, time);
  }
  // The polygon's shape angles (degrees) and "R-/R+".
  void Shape(float alpha, float beta, float gamma, float delta, float ratio) {
    polygon.PutPar(PolygonPar::Alpha, alpha);
    polygon.PutPar(PolygonPar::Beta, beta);
    polygon.PutPar(PolygonPar::Gamma, gamma);
    polygon.PutPar(PolygonPar::Delta, delta);
    polygon.PutPar(PolygonPar::Ratio, ratio);
  }

  // A transmission line of 1 km whose impedance is r + jx ohm, for impedance lines.
  TComp& ImpedanceBranch(float r, float x, int left = 0, int top = 0) {
    TComp& line = Place("Trline_d_img", left, top);
    line.PutPar(LinePar::R1, r);
    line.PutPar(LinePar::X1, x);
    line.PutPar(LinePar::Length, 1.0f);
    line.PutPar(LinePar::Parall, 1.0f);
    return line;
  }

  TComp& mho;
  TComp& polygon;
};

}  // namespace netprot::testing
