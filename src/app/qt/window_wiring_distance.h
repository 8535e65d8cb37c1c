#pragma once

#include <string_view>

namespace netprot {

class Tpelmoo;

// Makes a distance relay window ("TDistrel" or "TPolyRel"), or the marker or R-X line
// window of their relays ("TImpedanceForm", "TRXLineForm"), in its place in the start-up
// order and wires it to the main window: the procedures of its relays, the "Hide distance
// relay graphs" button, the redraw and activation test after a calculation, the lines and
// transformers clicked on the diagram, the Delete key, the "&Marker" windows.
void CreateDistanceWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks);

}  // namespace netprot
