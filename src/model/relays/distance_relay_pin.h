#pragma once

#include <string>

namespace netprot {

class TComp;

// A distance relay measures the voltage of the node its own pin is on and the current of
// the transformer it hangs on. The node numbering marks a relay whose pin is on no node of
// the network (unconnected, on a transformer's secondary pin, or where only connectors,
// relays, fault markers and voltmeters meet it): such a relay measures no impedance and
// reaches no zone, and says why instead of showing numbers.
bool MeasuresNoNetworkVoltage(const TComp& relay);

// Its result box and result texts in place of the impedance.
inline constexpr char kNoVoltageImpedanceText[] = "??";
inline constexpr char kNoVoltageBoxText[] = "no bus";
inline constexpr char kNoVoltageResultLine[] = "pin not on a bus";

// The message after a calculation: what is wrong and where the pins go.
std::string NoNetworkVoltageMessage(const TComp& relay);

}  // namespace netprot
