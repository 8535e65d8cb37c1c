#pragma once

#include <string_view>

namespace netprot {

class Tpelmoo;

// Makes a distance relay window ("TDistrel" or "TPolyRel") in its place in the start-up
// order and wires it to the main window: the procedures of its relays, the "Hide distance
// relay graphs" button, the fault commands' activation test.
void CreateDistanceWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks);

}  // namespace netprot
