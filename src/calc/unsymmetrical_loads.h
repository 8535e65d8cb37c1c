#pragma once

#include <vector>

#include "model/component/comp_handle.h"
#include "model/results/calculation_progress.h"

namespace netprot {

class TComp;
class TCompSet;

// The steady state of the network with "Unsymmetrical load"s, star loads whose phase
// impedances differ, by superposition on the sequence networks: the network solved with the
// loads drawing nothing, its responses to fixed current patterns drawn at every load, one
// dense system for the pattern amplitudes that satisfy every load's star equations, and the
// sequence networks solved once more with the resulting load currents. These are load-state
// calculations (the plain network, no IEC 60909 factors); every component then holds phase
// results.
//
// Both do nothing while the diagram counts no unsymmetrical loads. A singular network or
// load system stops the calculation with its message and leaves every result as it was.

inline constexpr char kUnsymmLoadSingular[] = "unsymmetrical load equations singular, no results";
// Followed by the labels of the loads left out.
inline constexpr char kUnsymmLoadsUnconnected[] = "unsymmetrical loads without a terminal node, left out: ";

// The load's parallel count m; a value not above 0, or none, counts as 1.
float LoadParallelCount(const TComp& load);

// Every in-use unsymmetrical load, in list order.
std::vector<CompHandle> CollectUnsymmLoads(const TCompSet& diagram);

// The star points isolated; positive- and negative-sequence networks. True when solved.
// Both tell `progress` how far they are.
bool UnsymmLoad(TCompSet& diagram, CalculationProgress& progress = NoCalculationProgress());
// The star points earthed through Rg + jXg, the phase impedances divided by the parallel
// count m; all three sequence networks, and the current transformers fed. True when solved.
bool UnsymmLoad2(TCompSet& diagram, CalculationProgress& progress = NoCalculationProgress());

}  // namespace netprot
