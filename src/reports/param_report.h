#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

class TCompSet;

// The parameter report window's toggle buttons: the categories a new sheet lists and how.
struct ParamButtons {
  bool help = false;     // "' ? '" explanatory lines before each kind's table
  bool source = false;   // generators, feeders
  bool trafo = false;    // the four two-winding transformer kinds
  bool relay = false;    // simple overcurrent relays by current transformer
  bool dist = false;     // mho distance relays
  bool poly = false;     // polygonal distance relays
  bool pqRelay = false;  // PGQ and electromechanical relays
  bool rcRelay = false;  // recloser and user-defined relays
  bool imped = false;    // impedances, capacitors, transmission lines
  bool motor = false;    // asynchronous machines, synchronous motors
  bool load = false;     // loads, unsymmetrical loads
  bool bus = false;      // nominal voltages of buses
  bool ct = false;       // labels of current transformers
  bool number = false;   // number of components per kind
  bool group = false;    // relays with groups: all six groups, else the active one
  bool filter = false;   // only components whose label carries the selection mark
  bool label = false;    // label lines only, no parameter rows
};

// What a new sheet is built from besides the diagram.
struct ParamRequest {
  ParamButtons buttons;
  std::string date;   // "d.m.yyyy"
  std::string clock;  // time of day
  std::string title;  // the diagram's title
};

// The lines of a new parameter report sheet: header, then the chosen sections in their
// fixed order. Every component is listed, in use or not.
std::vector<std::string> BuildParamSheet(const TCompSet& diagram, const ParamRequest& request);

// A column label as two 10-character cells: up to ten characters right-aligned in the
// first cell, a longer label split after ten characters (at most twenty are kept).
std::array<std::string, 2> SplitLabel10(std::string_view label);

}  // namespace netprot
