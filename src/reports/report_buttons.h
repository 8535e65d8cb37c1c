#pragma once

namespace netprot {

// The report window's toggle buttons: which sections and columns a new sheet gets.
struct ReportButtons {
  bool amp = false;         // "Ap" phase currents of current transformers
  bool time = false;        // "t" activation-time column and sorting
  bool pu = false;          // "pu" per-unit bus voltage columns
  bool volt = false;        // "Vp" phase voltages
  bool ohm = false;         // phase-loop impedances of distance relays
  bool zoneTime = false;    // zone text column of distance relays
  bool abc = false;         // all three phases, else phase a
  bool zero = false;        // all three sequences, else the zero sequence
  bool fault = false;       // fault location lines
  bool notes = false;       // explanatory NOTE lines
  bool shortCurr = false;   // "Ik\"" fault currents of the short-circuit markers
  bool title = false;       // short section titles
  bool watt = false;        // powers of sources and loads
  bool ctWatt = false;      // powers through current transformers
  bool trLine = false;      // power and limits of transmission lines
  bool trafo = false;       // power and limits of two-winding transformers
  bool actime = false;      // activation times of overcurrent relays
  bool impedance = false;   // "Z012" sequence impedances at the fault
  bool tap = false;         // tap positions
  bool filter = false;      // only components whose label carries the selection mark
  bool ampSeq = false;      // "Aq" sequence currents
  bool voltSeq = false;     // "Vq" sequence voltages
  bool ohmGround = false;   // ground-loop impedances of distance relays
  bool shortBut = false;    // fault at all buses: three-phase faults
  bool twoShort = false;    // line-to-line faults
  bool earthFault = false;  // line-to-earth faults
  bool llEarth = false;     // line-to-line-to-earth faults
  bool bus = true;          // rows of buses
  bool voltMet = false;     // rows of voltmeters
  bool z012 = false;        // sequence impedances instead of currents
};

}  // namespace netprot
