/*
 * Answers whether a relay can measure, from two marks set on it beforehand, and supplies the
 * matching texts. The marks are only read here, so the node numbering and the calculation must
 * have run before the answers hold. `SayOnce` puts a message into the calculation's list of the
 * relay's own diagram.
 */
#include "model/relays/distance_relay_pin.h"

#include <algorithm>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/relays/relay_names.h"

namespace netprot {

bool MeasuresNoNetworkVoltage(const TComp& relay) {
  return IsDistanceRelay(relay) && relay.Marks().voltagePinOffNetwork;
}

bool MeasuresNoCurrent(const TComp& relay) { return IsDistanceRelay(relay) && relay.Marks().noCurrentTransformer; }

bool MeasuresNoImpedance(const TComp& relay) { return MeasuresNoNetworkVoltage(relay) || MeasuresNoCurrent(relay); }

// Call this only when `MeasuresNoImpedance` holds: whatever is not a missing voltage gets the
// current text, even for a relay that measures properly.
const char* NoImpedanceBoxText(const TComp& relay) {
  return MeasuresNoNetworkVoltage(relay) ? kNoVoltageBoxText : kNoCurrentBoxText;
}

const char* NoImpedanceResultLine(const TComp& relay) {
  return MeasuresNoNetworkVoltage(relay) ? kNoVoltageResultLine : kNoCurrentResultLine;
}

std::string NoNetworkVoltageMessage(const TComp& relay) {
  return "Distance relay " + relay.GetLabel().Caption() +
         ": its pin is not on a bus. Put the pin on the bus it measures, its current lead on the CT's secondary pin.";
}

std::string NoCurrentTransformerMessage(const TComp& relay) {
  return "Distance relay " + relay.GetLabel().Caption() +
         ": it hangs on no current transformer and measures no current. Put its current lead on the CT's secondary "
         "pin.";
}

bool DirectionalElementsMeasureNoVoltage(const TComp& relay) {
  return IsSettingRelayName(relay.GetName()) && relay.Marks().voltagePinOffNetwork;
}

std::string NoDirectionVoltageMessage(const TComp& relay) {
  return relay.GetName() + " " + relay.GetLabel().Caption() +
         ": its pin is not on a bus, so its directional elements decide no direction (\"?\"). Put the pin on the bus "
         "it measures.";
}

void SayOnce(TComp& relay, std::string message) {
  std::vector<std::string>& messages = relay.GetipSet()->Calculation().messages;
  // The whole text is compared. The messages built above contain the relay's caption, so relays
  // with different captions each keep their own.
  if (std::find(messages.begin(), messages.end(), message) == messages.end()) messages.push_back(std::move(message));
}

}  // namespace netprot
