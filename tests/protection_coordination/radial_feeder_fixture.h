#pragma once

#include <string>

#include "../overcurrent/relay_network_fixture.h"
#include "calc/all_bus_faults.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
#include "solver/wires_nodes.h"

namespace netprot::testing {

// A radial 20 kV feeder: bus B1 feeds line L1 through CT1 to bus B2, which feeds line L2
// through CT2 to bus B3; a relay hangs on each transformer, the fault marker sits on L2's
// middle. CT1's relay is the calculated one, CT2's the coordinated one.
class RadialFeeder : public FaultNetwork {
 public:
  RadialFeeder() {
    Bus("B1", 0, 256, 0, 20000.0f);
    testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 32, 0));
    ct1 = &At("CurrTrafo_d_img", "CT1", 1, 192, 0);
    line1 = &Line("L1", 192, 32);
    Bus("B2", 128, 320, 64, 20000.0f);
    ct2 = &At("CurrTrafo_d_img", "CT2", 1, 288, 64);
    line2 = &Line("L2", 288, 96);
    Bus("B3", 224, 352, 128, 20000.0f);
    marker = &At("Short_r_img", "SC", 1, 288, 112);
    for (TComp* ct : {ct1, ct2})
      Set(At("Relay_a_img", "R" + ct->GetLabel().Caption(), 1, ct->GetNxy(3).x, ct->GetNxy(3).y), {{RelayPar::I0, 1.0}, {RelayPar::T, 0.1}});
    CoordinationState& s = services.Coordination();
    s.calculatedCT = ct1;
    s.coordinatedCT = ct2;
    s.faultMarker = marker;
    s.faultLine = line2;
    s.faultLineIndex = 1;
    s.currentSetting = 2400.0f;
    BuildNodes(diagram, {});
  }

  TComp& Line(std::string name, int x, int y) {
    return testing::Line8km(At("Trline_d_img", std::move(name), 1, x, y));
  }

  CoordinationState& State() { return services.Coordination(); }

  TComp* ct1 = nullptr;
  TComp* ct2 = nullptr;
  TComp* line1 = nullptr;
  TComp* line2 = nullptr;
  TComp* marker = nullptr;
  OvercurrentServices services{diagram};
  AllBusFaultWindow window;
};

}  // namespace netprot::testing
