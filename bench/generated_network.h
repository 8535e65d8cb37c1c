#pragma once

#include <memory>

#include "model/diagram/diagram.h"

namespace netprot::bench {

// A drawn meshed 20 kV network, wired up as a user draws it: the buses on a square grid,
// each tied to its right and lower neighbour by a line of 2 to 8 km (lines to the right
// through a current transformer on every fifth), the connections drawn as wires; a
// constant-impedance load of 1 to 3 MVA hanging from every bus; on every tenth bus a
// 110 kV feeder through a 110/20 kV, 40 MVA transformer; on every twenty-fifth a 20 kV
// generator. Nothing is numbered: the nodes come from the drawing.
struct GeneratedNetwork {
  TCompSet diagram;
  int buses = 0;
};

// What a network holds beyond the above: an asynchronous motor of 1.5 MW on every tenth
// bus (from the fifth), a fault marker on every bus, or one on the middle bus alone.
struct NetworkExtras {
  bool motors = false;
  bool markers = false;
  bool middleMarker = false;
};

// Made once per size and extras and kept (the same seed gives the same network).
GeneratedNetwork& DrawnNetwork(int buses, NetworkExtras extras = {});

// Peak resident memory of the process so far, and the resident memory now, in MB.
double PeakMemoryMB();
double ResidentMemoryMB();

}  // namespace netprot::bench
