#pragma once

namespace netprot {

// The plane the relay settings are edited and charted in while the relay-chart button is
// down: the phase plane tests and shows P and G, the negative-sequence plane Q. None
// elsewhere (no plane chosen).
enum class EditionPlane { None, Phase, NegativeSequence };

}  // namespace netprot
