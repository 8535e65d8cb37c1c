#pragma once

#include <string_view>

namespace netprot {

class Tpelmoo;

// Makes the relay chart window in its place in the start-up order and wires it to the main
// window: the relay-chart button, the relays' pop-up item, the calculations' redraw.
void CreateRelayChartWindow(Tpelmoo& mainWindow, std::string_view marks);
// The chart window's "Time Difference" window in its place in the start-up order.
void RegisterTimeDiffWindow(Tpelmoo& mainWindow, std::string_view marks);

}  // namespace netprot
