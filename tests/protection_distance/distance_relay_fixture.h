#pragma once

#include <array>

#include "../model/diagram_fixture.h"
#include "model/component/component.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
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
    const int n = relay.Results().GetNvar();
    for (int p = 0; p < 3; ++p) {
      const std::size_t k = static_cast<std::size_t>(p);
      using V = DistanceRelayVar;
      relay.Results().PutVar(PhaseSetSlot(V::Vr, p, n), "test", v[k].re);
      relay.Results().PutVar(PhaseSetSlot(V::Vi, p, n), "test", v[k].im);
      relay.Results().PutVar(PhaseSetSlot(V::Ir, p, n), "test", i[k].re);
      relay.Results().PutVar(PhaseSetSlot(V::Ii, p, n), "test", i[k].im);
    }
  }
  // Zone k (1..5) of a plane of the mho relay: its diameter and time.
  void MhoZone(bool residual, int k, float reach, float time) {
    const DistanceZoneSlots zone = ZoneSlotsOf(DistanceKind::Mho, residual, k);
    mho.PutPar(zone.reach, reach);
    mho.PutPar(zone.time, time);
  }
  // Zone k of a plane of the polygonal relay: its R, X and time.
  void PolygonZone(bool residual, int k, float r, float x, float time) {
    const DistanceZoneSlots zone = ZoneSlotsOf(DistanceKind::Polygon, residual, k);
    polygon.PutPar(zone.r, r);
    polygon.PutPar(zone.x, x);
    polygon.PutPar(zone.time, time);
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
