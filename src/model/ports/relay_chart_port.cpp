/*
 * Decides from a relay's link alone whether it can be charted.
 */
#include "model/ports/relay_chart_port.h"

#include "model/component/component.h"

namespace netprot {

bool ChartDrawsRelay(const TComp& relay) { return relay.GetipComp() != nullptr; }

}  // namespace netprot
