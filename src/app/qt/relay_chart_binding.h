#pragma once

#include <array>
#include <string_view>

namespace netprot {

class Tpelmoo;

// Makes the relay chart window in its place in the start-up order and wires it to the main
// window: the relay-chart button and the calculations' redraw.
void CreateRelayChartWindow(Tpelmoo& mainWindow, std::string_view marks);
// The classes of the chart window's own windows ("Time Difference", "Markers", "Current and
// Time Lines"): program windows while the chart window is there.
inline constexpr std::array<std::string_view, 3> kRelayChartOwnWindowClasses = {"TTimeDiffForm", "TMarkerForm",
                                                                                "TLineForm"};
// A window of the chart window's own in its place in the start-up order: a program window
// that opens by the placement rules, beside the chart window it comes from. False for any
// other class.
bool RegisterRelayChartOwnWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks);

}  // namespace netprot
