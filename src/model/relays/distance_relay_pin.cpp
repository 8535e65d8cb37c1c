#include "model/relays/distance_relay_pin.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"

namespace netprot {

bool MeasuresNoNetworkVoltage(const TComp& relay) {
  return IsDistanceRelay(relay) && relay.Marks().voltagePinOffNetwork;
}

std::string NoNetworkVoltageMessage(const TComp& relay) {
  return "Distance relay " + relay.GetLabel().Caption() +
         ": its pin is not on a bus. Put the pin on the bus it measures, its current lead on the CT's secondary pin.";
}

}  // namespace netprot
