#pragma once

#include <string>
#include <vector>

namespace netprot {

class TCompSet;

// What the two result files over time take besides the diagram.
struct ResultFileRequest {
  std::string title;  // the network title as the main window shows it
  std::string date;   // "d.m.yyyy"
  std::string clock;  // time of day
  bool selectedOnly = false;
  // The distance-equation button's caption: "auto", "phase", or any other for the earth loops.
  std::string distanceEquation = "auto";
};

// The currents of the current transformers at every time point of the last fault, one
// block per transformer; after an unsymmetrical fault each row also carries I1 and 3·I2.
std::vector<std::string> CurrentFileLines(const TCompSet& diagram, const ResultFileRequest& request);
// The six loop impedances the distance relays see at every time point of the last fault.
std::vector<std::string> ImpedanceFileLines(const TCompSet& diagram, const ResultFileRequest& request);

}  // namespace netprot
