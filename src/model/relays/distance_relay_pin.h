#pragma once

#include <string>

namespace netprot {

class TComp;

// A distance relay measures the voltage of the node its own pin is on and the current of
// the transformer it hangs on. The node numbering marks a relay whose pin is on no node of
// the network (unconnected, on a transformer's secondary pin, or where only connectors,
// relays, fault markers and voltmeters meet it), and the calculation marks a relay that
// hangs on no current transformer: such a relay measures no impedance, reaches no zone and
// decides no direction, and says why instead of showing numbers.
bool MeasuresNoNetworkVoltage(const TComp& relay);
bool MeasuresNoCurrent(const TComp& relay);
// Either of the two: the relay has no impedance to evaluate.
bool MeasuresNoImpedance(const TComp& relay);

// Its result box and result texts in place of the impedance: the box's second line and the
// result texts' line say why (no voltage first, when both are missing).
inline constexpr char kNoVoltageImpedanceText[] = "??";
inline constexpr char kNoVoltageBoxText[] = "no bus";
inline constexpr char kNoVoltageResultLine[] = "pin not on a bus";
inline constexpr char kNoCurrentBoxText[] = "no CT";
inline constexpr char kNoCurrentResultLine[] = "on no current transformer";
const char* NoImpedanceBoxText(const TComp& relay);
const char* NoImpedanceResultLine(const TComp& relay);

// The messages after a calculation: what is wrong and where the pins go.
std::string NoNetworkVoltageMessage(const TComp& relay);
std::string NoCurrentTransformerMessage(const TComp& relay);

// A relay with directional elements ("PGQ Overcurrent relay", "Electromechanical relay",
// "Recloser relay", "User defined relay") whose pin is on no node of the network: its
// directional elements have no voltage to decide a direction by.
bool DirectionalElementsMeasureNoVoltage(const TComp& relay);
std::string NoDirectionVoltageMessage(const TComp& relay);

// Adds the message to those of the calculation running, once however many result passes
// the calculation makes.
void SayOnce(TComp& relay, std::string message);

}  // namespace netprot
