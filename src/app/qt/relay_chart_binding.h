#pragma once

#include <string_view>

namespace netprot {

class Tpelmoo;

// Makes the relay chart window in its place in the start-up order and wires it to the main
// window: the relay-chart button and the calculations' redraw.
void CreateRelayChartWindow(Tpelmoo& mainWindow, std::string_view marks);
// A window of the chart window's own ("Time Difference", "Markers", "Current and Time
// Lines") in its place in the start-up order: a program window that opens by the placement
// rules, beside the chart window it comes from.
bool RegisterRelayChartPart(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks);

}  // namespace netprot
