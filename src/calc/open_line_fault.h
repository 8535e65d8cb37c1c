#pragma once

#include "model/component/comp_handle.h"
#include "model/results/calculation_progress.h"

namespace netprot {

class TCompSet;

// Open conductors: the "Open line fault" marker breaks phase c (one open line) or phases b
// and c (two open lines) of the line it sits in, with the network in its operating state.
// The three sequence networks are driven at both ends of the break with prescribed end
// voltages; the residuals of the break (the open phases carry no current, the sound phases
// the same current on both sides) are linear in those voltages, so one trial per unknown and
// one small linear solve give the faulted state, and every component then holds phase
// results.

inline constexpr char kNoOpenLines[] = "No open lines";
inline constexpr char kTooManyOpenLines[] = "Too many open lines";
inline constexpr char kOpenLineSingular[] = "open line equations singular, no results";

enum class OpenConductors { One, Two };

// The single in-use "Open line fault"; none, with "No open lines" or "Too many open lines" on
// the message button, when there is none or more than one.
CompHandle FindOpenLine(TCompSet& diagram);

// The nodes are numbered in any case. False, with every result left as it was, when there is
// no single marker, the marker is not drawn in series between two nodes of the network, or
// the equations are singular (the message button says why). The numbering tells `progress`
// how far it is.
bool OpenLineFault(TCompSet& diagram, OpenConductors kind, CalculationProgress& progress = NoCalculationProgress());

}  // namespace netprot
