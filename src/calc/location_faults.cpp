/*
 * Works out fault currents at many nodes from their driving-point impedances alone, without a new
 * network solution per fault. The two DrivingPointImpedancesAt overloads supply z1, z2 and z0 per
 * node, either by batched unit injections or from ready diagonals. The unbalanced faults then pass
 * a fixed trial current pattern through TrialPhaseVoltages, turn the resulting phase voltages into
 * impedances and scale them to the driving voltage. The results stay in the order of the given
 * nodes.
 */
#include "calc/location_faults.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "calc/sequence_networks.h"

namespace netprot {

namespace {

using Seq = NetworkSequence;

struct SequenceValues {
  TComplex i1, i2, i0;
};
SequenceValues SequencesOf(const PhaseCurrents& p) {
  SequenceValues s;
  PhaseToSeq(p.a, p.b, p.c, s.i1, s.i2, s.i0);
  return s;
}

// The driving-point impedance of one trial: minus the phase voltage per ampere drawn.
TComplex PerTrialAmpere(const TComplex& v) { return ComplexScale(v, -1.0f / kTrialPhaseCurrent); }

// Clears numerical noise: -0.0004 becomes 0, while 0.0006 passes unchanged.
float Rounded(float part) { return std::fabs(part) < 0.0005f ? 0.0f : part; }

// Column j of the block holds the unit injection at nodes[first + j].
void CollectDiagonal(SequenceNetworks& networks, Seq sequence, std::span<const int> nodes, std::size_t first, int count,
                     std::vector<TComplex>& block, std::vector<LocationImpedances>& out,
                     TComplex LocationImpedances::*field) {
  const auto n = static_cast<std::size_t>(networks.n());
  // The solution overwrites the injections in place, so the previous batch must be wiped first.
  std::fill(block.begin(), block.end(), TComplex{});
  for (int j = 0; j < count; ++j) {
    const int f = nodes[first + static_cast<std::size_t>(j)];
    // A node outside 1..n keeps a zero column and its result stays at the default. With n = 5,
    // column 2 and node 3 the unit lands at 2 * 5 + 2 = 12, and the impedance is read back from
    // the same place.
    if (f >= 1 && f <= networks.n())
      block[static_cast<std::size_t>(j) * n + static_cast<std::size_t>(f - 1)] = {1.0f, 0.0f};
  }
  networks.SolveMany(sequence, block, count);
  for (int j = 0; j < count; ++j) {
    const int f = nodes[first + static_cast<std::size_t>(j)];
    if (f >= 1 && f <= networks.n())
      out[first + static_cast<std::size_t>(j)].*field =
          block[static_cast<std::size_t>(j) * n + static_cast<std::size_t>(f - 1)];
  }
}

}  // namespace

// One block serves all batches and sequences, so the batch size bounds the memory. Ten nodes in
// batches of 4 are solved as 4, 4 and 2; a batch below 1 counts as 1. A sequence without a network
// leaves its field at the default.
std::vector<LocationImpedances> DrivingPointImpedancesAt(SequenceNetworks& networks, std::span<const int> nodes,
                                                         int batch) {
  std::vector<LocationImpedances> out(nodes.size());
  const int n = networks.n();
  if (n <= 0 || nodes.empty()) return out;
  batch = std::max(1, batch);
  std::vector<TComplex> block(static_cast<std::size_t>(batch) * static_cast<std::size_t>(n));
  struct Network {
    Seq sequence;
    TComplex LocationImpedances::*field;
  };
  const Network all[] = {{Seq::Positive, &LocationImpedances::z1},
                         {Seq::Negative, &LocationImpedances::z2},
                         {Seq::Zero, &LocationImpedances::z0}};
  for (const Network& network : all) {
    if (!networks.Has(network.sequence)) continue;
    for (std::size_t first = 0; first < nodes.size(); first += static_cast<std::size_t>(batch)) {
      const int count = static_cast<int>(std::min(nodes.size() - first, static_cast<std::size_t>(batch)));
      CollectDiagonal(networks, network.sequence, nodes, first, count, block, out, network.field);
    }
  }
  return out;
}

// Looks the nodes up in the complete diagonal, where node k sits at k - 1. Nodes beyond its size
// keep the default, which also covers an empty diagonal.
std::vector<LocationImpedances> DrivingPointImpedancesAt(const SequenceNetworks& networks, std::span<const int> nodes) {
  std::vector<LocationImpedances> out(nodes.size());
  if (nodes.empty()) return out;
  for (const auto& [sequence, field] : {std::pair{Seq::Positive, &LocationImpedances::z1},
                                        std::pair{Seq::Negative, &LocationImpedances::z2},
                                        std::pair{Seq::Zero, &LocationImpedances::z0}}) {
    const std::vector<TComplex> z = networks.DrivingPoints(sequence);
    for (std::size_t j = 0; j < nodes.size(); ++j)
      if (nodes[j] >= 1 && static_cast<std::size_t>(nodes[j]) <= z.size())
        out[j].*field = z[static_cast<std::size_t>(nodes[j] - 1)];
  }
  return out;
}

// Each sequence current meets only its own impedance, and the products are turned back into phase
// values. With `zero` false the z0 part is left out.
PhaseCurrents TrialPhaseVoltages(const LocationImpedances& z, const PhaseCurrents& injected, bool zero) {
  const SequenceValues i = SequencesOf(injected);
  const TComplex v1 = ComplexMul(z.z1, i.i1), v2 = ComplexMul(z.z2, i.i2);
  const TComplex v0 = zero ? ComplexMul(z.z0, i.i0) : TComplex{};
  PhaseCurrents v;
  SeqToPhase(v1, v2, v0, v.a, v.b, v.c);
  return v;
}

// The trial current cancels, leaving source / (z1 + zf): 230 with 0.2 and 0.03 gives 1000.
TComplex ThreePhaseLocationCurrent(const TComplex& z1, const TComplex& source, const TComplex& zf) {
  const TComplex i0{kTrialPhaseCurrent, 0.0f};
  const TComplex uk = ComplexMul(z1, i0);
  return ComplexMul(source, ComplexDiv(i0, ComplexAdd(uk, ComplexMul(zf, i0))));
}

PhaseCurrents LineLineLocationCurrents(const LocationImpedances& z, const TComplex& k, const TComplex& zf) {
  const PhaseCurrents v = TrialPhaseVoltages(z, kLineLineTrial, false);
  // The loop impedance is the voltage between a and b per trial ampere plus zf. With 0.3 and 0.1,
  // k = 400 drives 1000 in phase a and -1000 in phase b.
  const TComplex zl = ComplexAdd(zf, ComplexScale(ComplexSub(v.a, v.b), 1.0f / kTrialPhaseCurrent));
  const TComplex ia = ComplexDiv(k, zl);
  return {ia, ComplexScale(ia, -1.0f), {}};
}

PhaseCurrents EarthLocationCurrents(const LocationImpedances& z, const TComplex& v, const TComplex& zf) {
  const TComplex zs = PerTrialAmpere(TrialPhaseVoltages(z, kEarthTrial, true).a);
  return {ComplexDiv(v, ComplexAdd(zs, zf)), {}, {}};
}

// Superposes the earth trial with weight u and the line-line trial with weight v so that both
// faulted phases meet their conditions: zaaf u + zab v = ta and zbaf u + zbb v = tb.
LLEarthLocationValues LLEarthLocationCurrents(const LocationImpedances& z, const TComplex& ta, const TComplex& tb,
                                              const TComplex& zf) {
  const PhaseCurrents earth = TrialPhaseVoltages(z, kEarthTrial, true);
  const PhaseCurrents lineLine = TrialPhaseVoltages(z, kLineLineTrial, true);
  const TComplex zaa = PerTrialAmpere(earth.a), zba = PerTrialAmpere(earth.b);
  const TComplex zab = PerTrialAmpere(lineLine.a), zbb = PerTrialAmpere(lineLine.b);
  // zf joins the u terms alone, because u is the whole current to earth: phase a carries u - v and
  // phase b carries v.
  const TComplex zaaf = ComplexAdd(zaa, zf), zbaf = ComplexAdd(zba, zf);
  const TComplex d = ComplexSub(ComplexMul(zaaf, zbb), ComplexMul(zbaf, zab));
  LLEarthLocationValues r;
  // Nearly dependent equations give no usable weights, so the default values are returned.
  if (ComplexAbs(d) <= 0.00001) return r;
  // Cramer's rule: zaaf = 3, zab = 1, zbaf = 1, zbb = 2, ta = 10 and tb = 5 give d = 5, u = 3, v =
  // 1 and currents 2 and 1.
  r.u = ComplexDiv(ComplexSub(ComplexMul(zbb, ta), ComplexMul(zab, tb)), d);
  r.v = ComplexDiv(ComplexSub(ComplexMul(zaaf, tb), ComplexMul(zbaf, ta)), d);
  r.currents = {ComplexSub(r.u, r.v), r.v, {}};
  return r;
}

LocationImpedances SequenceImpedancesOfLocation(const LocationImpedances& z) {
  const SequenceValues i = SequencesOf(kEarthTrial);
  const auto of = [](const TComplex& zs, const TComplex& is) {
    // Multiplying and dividing by the same current returns zs up to float rounding. The trial
    // needs a part in each sequence, or this would divide by zero.
    const TComplex r = ComplexDiv(ComplexMul(zs, is), is);
    return TComplex{Rounded(r.re), Rounded(r.im)};
  };
  return {of(z.z1, i.i1), of(z.z2, i.i2), of(z.z0, i.i0)};
}

}  // namespace netprot
