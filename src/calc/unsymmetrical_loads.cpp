#include "calc/unsymmetrical_loads.h"

#include <array>
#include <span>
#include <string>

#include "calc/calculation_sets.h"
#include "calc/fault_injections.h"
#include "calc/sequence_networks.h"
#include "calc/sequence_results.h"
#include "calc/unsymmetrical_load_system.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/loads.h"
#include "model/text/text_helpers.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"

namespace netprot {

namespace {

using Seq = NetworkSequence;
using Par = UnsymmetricalLoadPar;

// The two forms of the calculation.
struct LoadForm {
  int patterns;
  // The star points earthed through Zg: the earthing row, the zero-sequence network, the
  // parallel count and the current transformers.
  bool earthed;
  const char* tag;
};
constexpr LoadForm kIsolatedStars{kIsolatedStarPatterns, false, "UnsymmLoad"};
constexpr LoadForm kEarthedStars{kEarthedStarPatterns, true, "UnsymmLoad2"};

// Beyond this earthing impedance the star point is computed from phase a's branch.
constexpr double kLargeEarthing = 1000.0;

TComplex Impedance(const TComp& load, Par r, Par x) { return {load.GetPar(r), load.GetPar(x)}; }

StarImpedances ImpedancesOf(const TComp& load, const LoadForm& form) {
  StarImpedances z{Impedance(load, Par::Ra, Par::Xa), Impedance(load, Par::Rb, Par::Xb),
                   Impedance(load, Par::Rc, Par::Xc), Impedance(load, Par::Rg, Par::Xg)};
  if (!form.earthed) return z;
  if (const float m = LoadParallelCount(load); m != 1.0f) {
    z.za = ComplexScale(z.za, 1.0f / m);
    z.zb = ComplexScale(z.zb, 1.0f / m);
    z.zc = ComplexScale(z.zc, 1.0f / m);
  }
  return z;
}

// The loads the calculation can solve: those whose terminal is an unknown of the network.
// The others are named on the message button and keep no current.
std::vector<CompHandle> ConnectedLoads(TCompSet& diagram, int n) {
  std::vector<CompHandle> connected;
  std::string leftOut;
  for (CompHandle load : CollectUnsymmLoads(diagram)) {
    if (ValidNode(PinNode(*load, 1), n))
      connected.push_back(load);
    else
      leftOut = AddToCommaList(load->GetLabel().Caption(), leftOut, ',');
  }
  if (!leftOut.empty()) diagram.Calculation().messages.emplace_back(kUnsymmLoadsUnconnected + leftOut);
  return connected;
}

// Each load's terminal voltages with every load drawing nothing: the positive-sequence base
// solution as a balanced set (BalancedLoadVoltages).
std::vector<PhaseValues> BalancedLoadVoltages(std::span<const TComplex> base, std::span<const CompHandle> loads,
                                              int n) {
  std::vector<PhaseValues> balanced;
  balanced.reserve(loads.size());
  for (CompHandle load : loads) {
    const TComplex v = NodeVoltage(*load, base, 1, n);
    balanced.push_back({v, ComplexMul(A2, v), ComplexMul(A, v)});
  }
  return balanced;
}

// The responses of the networks to every pattern drawn at every load (UnsymmLoadResponses):
// the sequence parts of the pattern injected at the load's terminal into the unexcited
// networks, all loads' columns substituted at once; a pattern drawn is the injection negated.
UnsymmResponses UnsymmLoadResponses(SequenceNetworks& networks, std::span<const CompHandle> loads,
                                    const LoadForm& form) {
  const int n = networks.n();
  const int count = static_cast<int>(loads.size());
  const int columns = count * form.patterns;
  const auto un = static_cast<std::size_t>(n);
  const auto column = [&](std::vector<TComplex>& x, int load, int pattern) {
    return std::span<TComplex>(x).subspan(un * static_cast<std::size_t>(load * form.patterns + pattern), un);
  };

  std::array<std::array<TComplex, 3>, 3> parts{};  // [pattern][positive, negative, zero]
  for (std::size_t j = 0; j < kUnsymmPatterns.size(); ++j) {
    const CurrentPattern& p = kUnsymmPatterns[j];
    PhaseToSeq({p.a, 0.0f}, {p.b, 0.0f}, {p.c, 0.0f}, parts[j][0], parts[j][1], parts[j][2]);
  }
  const std::array<Seq, 3> sequences = {Seq::Positive, Seq::Negative, Seq::Zero};
  std::array<std::vector<TComplex>, 3> solved;
  for (std::size_t s = 0; s < (form.earthed ? 3u : 2u); ++s) {
    solved[s].assign(un * static_cast<std::size_t>(columns), TComplex{});
    for (int m = 0; m < count; ++m)
      for (int j = 0; j < form.patterns; ++j)
        AddInjectionAtPin1(*loads[static_cast<std::size_t>(m)], column(solved[s], m, j), n,
                           parts[static_cast<std::size_t>(j)][s]);
    networks.SolveMany(sequences[s], solved[s], columns);
  }

  UnsymmResponses responses(count, form.patterns);
  for (int m = 0; m < count; ++m)
    for (int j = 0; j < form.patterns; ++j)
      for (int v = 0; v < count; ++v) {
        const TComp& observed = *loads[static_cast<std::size_t>(v)];
        std::array<TComplex, 3> seen{};
        for (std::size_t s = 0; s < 3; ++s)
          if (!solved[s].empty()) seen[s] = NodeVoltage(observed, column(solved[s], m, j), 1, n);
        TComplex va, vb, vc;
        SeqToPhase(seen[0], seen[1], seen[2], va, vb, vc);
        responses.At(j, m, v) = {ComplexScale(va, -1.0f), ComplexScale(vb, -1.0f), ComplexScale(vc, -1.0f)};
      }
  return responses;
}

// Result pair k of result set `set`.
TComplex ResultPairOfSet(const TComp& c, int k, int set) {
  const int at = k + (set - 1) * c.Results().GetNvar();
  return {c.Results().GetVar(at), c.Results().GetVar(at + 1)};
}

// The star-point voltage from the load's phase results.
TComplex StarPointVoltage(const TComp& load, const LoadForm& form) {
  const int v = Slot(UnsymmetricalLoadVar::Vr), i = Slot(UnsymmetricalLoadVar::Ir);
  const TComplex va = ResultPairOfSet(load, v, 1), ia = ResultPairOfSet(load, i, 1);
  const StarImpedances z = ImpedancesOf(load, form);
  if (form.earthed) {
    if (load.GetPar(Par::Rg) == 0.0f && load.GetPar(Par::Xg) == 0.0f) return {};
    if (ComplexAbs(z.zg) < kLargeEarthing) {
      const TComplex sum = ComplexAdd(ComplexAdd(ia, ResultPairOfSet(load, i, 2)), ResultPairOfSet(load, i, 3));
      return ComplexMul(z.zg, sum);
    }
  }
  return ComplexSub(va, ComplexMul(z.za, ia));
}

void PutStarPointVoltage(TComp& load, const TComplex& vn, const char* tag) {
  const int k = Slot(UnsymmetricalLoadVar::Vnr);
  for (int set = 1; set <= 3; ++set) {
    const int at = k + (set - 1) * load.Results().GetNvar();
    load.Results().PutVar(at, tag, vn.re);
    load.Results().PutVar(at + 1, tag, vn.im);
  }
}

bool SolveUnsymmLoads(TCompSet& diagram, const LoadForm& form, CalculationProgress& progress) {
  if (diagram.Calculation().unsymmLoadCount <= 0) return false;
  NumberNodesForCalculation(diagram, progress);
  CalculationSetsScope sets(diagram);
  SequenceNetworks networks =
      BuildSequenceSystem(diagram, {SolveModes::Plain, kPositiveSequence, false, true, form.earthed});
  const int n = networks.n();
  if (n <= 0 || !UsableNetworks(diagram, networks)) return false;
  const std::vector<CompHandle> loads = ConnectedLoads(diagram, n);

  // The network with every load drawing nothing.
  std::vector<TComplex> positive(networks.Sources().begin(), networks.Sources().end());
  networks.Solve(Seq::Positive, positive);
  const std::vector<PhaseValues> balanced = BalancedLoadVoltages(positive, loads, n);
  std::vector<StarImpedances> stars;
  for (CompHandle load : loads) stars.push_back(ImpedancesOf(*load, form));
  UnsymmLoadSystem system(stars, UnsymmLoadResponses(networks, loads, form), balanced);
  if (!system.Solve()) {
    diagram.Calculation().messages.emplace_back(kUnsymmLoadSingular);
    return false;
  }

  // The load currents into the networks; loads on one terminal add up there.
  std::copy(networks.Sources().begin(), networks.Sources().end(), positive.begin());
  std::vector<TComplex> negative(static_cast<std::size_t>(n)), zero(static_cast<std::size_t>(n));
  std::vector<std::array<TComplex, 3>> injected(loads.size());
  for (std::size_t m = 0; m < loads.size(); ++m) {
    const PhaseValues drawn = system.DrawnCurrents(static_cast<int>(m));
    std::array<TComplex, 3>& i = injected[m];
    PhaseToSeq(ComplexScale(drawn.a, -1.0f), ComplexScale(drawn.b, -1.0f), ComplexScale(drawn.c, -1.0f), i[0], i[1],
               i[2]);
    AddInjectionAtPin1(*loads[m], positive, n, i[0]);
    AddInjectionAtPin1(*loads[m], negative, n, i[1]);
    AddInjectionAtPin1(*loads[m], zero, n, i[2]);
  }
  networks.Solve(Seq::Positive, positive);
  networks.Solve(Seq::Negative, negative);
  if (form.earthed) networks.Solve(Seq::Zero, zero);
  // Each load's slot holds the current it injects: its result procedure reads the current
  // drawn from there.
  for (std::size_t m = 0; m < loads.size(); ++m) {
    PutNodeValue(*loads[m], positive, 2, injected[m][0], n);
    PutNodeValue(*loads[m], negative, 2, injected[m][1], n);
    PutNodeValue(*loads[m], zero, 2, injected[m][2], n);
  }

  SequenceResultsToComp(diagram, n, positive, negative,
                        form.earthed ? std::span<const TComplex>(zero) : std::span<const TComplex>());
  for (CompHandle load : loads) PutStarPointVoltage(*load, StarPointVoltage(*load, form), form.tag);
  if (form.earthed)
    if (TCurrT* currentTransformers = sets.CreateCurrentTransformers()) currentTransformers->SumToOutVar();
  ShowPhaseResults(diagram);
  return true;
}

}  // namespace

std::vector<CompHandle> CollectUnsymmLoads(const TCompSet& diagram) {
  std::vector<CompHandle> loads;
  ForEachInUse(diagram, [&loads](TComp& c) {
    if (c.GetName() == kUnsymmetricalLoad) loads.push_back(&c);
  });
  return loads;
}

bool UnsymmLoad(TCompSet& diagram, CalculationProgress& progress) {
  return SolveUnsymmLoads(diagram, kIsolatedStars, progress);
}

bool UnsymmLoad2(TCompSet& diagram, CalculationProgress& progress) {
  return SolveUnsymmLoads(diagram, kEarthedStars, progress);
}

float LoadParallelCount(const TComp& load) {
  const float m = load.GetPar(UnsymmetricalLoadPar::M);
  return m > 0.0f ? m : 1.0f;
}

}  // namespace netprot
