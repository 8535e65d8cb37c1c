/*
 * Carries a calculation on the sequence networks from node numbering, through the check of its
 * factored networks, to the hand-over and display of its results. The steps share the diagram:
 * numbering precedes the building of the networks, the check leaves its messages there, and the
 * phase conversion has to be done before the displays are refreshed.
 */
#include "calc/sequence_results.h"

#include <optional>

#include "calc/fault_injections.h"
#include "calc/sequence_networks.h"
#include "model/diagram/diagram.h"
#include "solver/equation_args.h"
#include "solver/network_solution.h"
#include "solver/phase_expansion.h"
#include "solver/wires_nodes.h"

namespace netprot {

void NumberNodesForCalculation(TCompSet& diagram, CalculationProgress& progress) {
  NodeBuildOptions options;
  options.compareSystemVoltages = diagram.Calculation().options.iecMethod;
  options.progress = &progress;
  BuildNodes(diagram, options);
}

bool UsableNetworks(TCompSet& diagram, const SequenceNetworks& networks) {
  // A singular network returns before the pivot test, so one call adds at most one message.
  if (const std::optional<NetworkSequence> singular = networks.SingularNetwork()) {
    diagram.Calculation().messages.emplace_back(SingularNetworkMessage(*singular));
    return false;
  }
  if (networks.PositiveNearlySingular()) diagram.Calculation().messages.emplace_back(kReplacedPivotsWarning);
  return true;
}

// Set 1 is the work area of each pass, so the order matters: zero and negative are written there
// and copied away, and positive comes last because it stays. Written first, it would be
// overwritten by the negative pass.
void SequenceResultsToComp(TCompSet& diagram, int n, std::span<const TComplex> positive,
                           std::span<const TComplex> negative, std::span<const TComplex> zero) {
  const float frequency = diagram.Calculation().frequency;
  ClearMultipleAll(diagram);
  if (!zero.empty()) {
    ResultsToComp(diagram, n, zero, frequency, 3, ResultKinds::Both);
    CopyMultipleAll(diagram, 1, 3);
  }
  ResultsToComp(diagram, n, negative, frequency, 2, ResultKinds::Both);
  CopyMultipleAll(diagram, 1, 2);
  ResultsToComp(diagram, n, positive, frequency, 1, ResultKinds::Both);
  VarSeqToPhaseAll(diagram);
}

void ShowPhaseResults(TCompSet& diagram) {
  PolarToRelaysAndBuses(diagram);
  RefreshAllResultBoxes(diagram);
  diagram.Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
  diagram.Events().results.Notify(ResultEvent::BusBoxes, nullptr);
}

}  // namespace netprot
