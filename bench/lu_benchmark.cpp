// Our complex single-precision LU against LAPACK's cgetrf/cgetrs (OpenBLAS, one thread) on
// matrices shaped like network admittance matrices.
//
// Two shapes:
//  - "meshed": a meshed grid numbered row by row (each node tied to its right and lower
//    neighbour, plus a local chord every few nodes), the way drawn networks tend to be
//    numbered: fill-in stays within a band of about sqrt(n);
//  - "random": every node tied to two nodes anywhere in the network: the worst case for a
//    factorisation without reordering, the trailing matrix fills up completely;
//  - "full": every element non-zero, as in the small dense systems the dense LU serves.
// Both are diagonally strong (the branch admittances at a node plus a tenth of them to
// ground on the diagonal), so rows are rarely exchanged. Before timing, each shape is
// checked for solutions equal within rounding and labelled with whether the two
// factorisations chose the same pivots.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "solver/lu.h"

extern "C" {
void cgetrf_(const int* m, const int* n, std::complex<float>* a, const int* lda, int* ipiv, int* info);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void cgetrs_(const char* trans, const int* n, const int* nrhs, const std::complex<float>* a, const int* lda,
             const int* ipiv, std::complex<float>* b, const int* ldb, int* info, std::size_t transLength);
void openblas_set_num_threads(int threads);
}

namespace netprot {
namespace {

static_assert(sizeof(TComplex) == sizeof(std::complex<float>));

enum Shape : int { kMeshed = 0, kRandom = 1, kFull = 2 };

struct Network {
  int n = 0;
  Shape shape = kMeshed;
  std::vector<TComplex> rowMajor;                // our layout
  std::vector<std::complex<float>> columnMajor;  // LAPACK's layout of the same matrix
  std::vector<TComplex> rhs;
};

// Y(i,i) = 1.1 x the sum of the branch admittances at i; Y(i,j) = -y for a branch.
Network MakeNetwork(int n, Shape shape) {
  std::mt19937 random(12345u + static_cast<unsigned>(n) * 7u + static_cast<unsigned>(shape));
  std::uniform_real_distribution<double> r(0.01, 0.1), x(0.05, 0.5), pick(0.0, 1.0);
  std::vector<std::complex<double>> y(static_cast<std::size_t>(n) * n);
  auto at = [n](int i, int j) { return static_cast<std::size_t>(i) * n + j; };
  auto branch = [&](int i, int j) {
    if (i == j || i < 0 || j < 0 || i >= n || j >= n) return;
    const std::complex<double> admittance = 1.0 / std::complex<double>(r(random), x(random));
    y[at(i, i)] += admittance;
    y[at(j, j)] += admittance;
    y[at(i, j)] -= admittance;
    y[at(j, i)] -= admittance;
  };
  if (shape == kMeshed) {
    const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(n)))));
    for (int i = 0; i < n; ++i) {
      if ((i + 1) % side != 0) branch(i, i + 1);
      branch(i, i + side);
      if (i % 5 == 0) branch(i, i + side + 1 + static_cast<int>(pick(random) * 3));
    }
  } else if (shape == kFull) {
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) branch(i, j);
  } else {
    std::uniform_int_distribution<int> node(0, n - 1);
    for (int i = 0; i < n; ++i) {
      branch(i, node(random));
      branch(i, node(random));
    }
  }
  Network net;
  net.n = n;
  net.shape = shape;
  net.rowMajor.resize(y.size());
  net.columnMajor.resize(y.size());
  for (int i = 0; i < n; ++i) {
    y[at(i, i)] *= 1.1;  // loads and sources to ground: a tenth of the branch admittances
    for (int j = 0; j < n; ++j) {
      const std::complex<float> v(static_cast<float>(y[at(i, j)].real()), static_cast<float>(y[at(i, j)].imag()));
      net.rowMajor[at(i, j)] = TComplex{v.real(), v.imag()};
      net.columnMajor[at(j, i)] = v;
    }
  }
  net.rhs.assign(static_cast<std::size_t>(n), TComplex{});
  net.rhs[0] = TComplex{1000.0f, 0.0f};
  net.rhs[static_cast<std::size_t>(n / 2)] = TComplex{0.0f, -500.0f};
  return net;
}

const Network& Cached(int n, Shape shape) {
  static std::vector<std::unique_ptr<Network>> cache;
  for (const auto& net : cache)
    if (net->n == n && net->shape == shape) return *net;
  cache.push_back(std::make_unique<Network>(MakeNetwork(n, shape)));
  return *cache.back();
}

struct OurFactors {
  std::vector<TComplex> a, scale;
  std::vector<std::int32_t> pivots;
  LUResult result;
};

OurFactors FactorOurs(const Network& net) {
  OurFactors f{net.rowMajor,
               std::vector<TComplex>(static_cast<std::size_t>(net.n)),
               std::vector<std::int32_t>(static_cast<std::size_t>(net.n)),
               {}};
  f.result = ComplexLU(f.a, f.scale, net.n, f.pivots);
  return f;
}

struct LapackFactors {
  std::vector<std::complex<float>> a;
  std::vector<int> pivots;
  int info = 0;
};

LapackFactors FactorLapack(const Network& net) {
  LapackFactors f{net.columnMajor, std::vector<int>(static_cast<std::size_t>(net.n)), 0};
  cgetrf_(&net.n, &net.n, f.a.data(), &net.n, f.pivots.data(), &f.info);
  return f;
}

std::vector<std::complex<float>> SolveLapack(const Network& net, const LapackFactors& f) {
  std::vector<std::complex<float>> b(net.rhs.size());
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = {net.rhs[i].re, net.rhs[i].im};
  const int one = 1;
  int info = 0;
  cgetrs_("N", &net.n, &one, f.a.data(), &net.n, f.pivots.data(), b.data(), &net.n, &info, 1);
  return b;
}

// Solutions equal within single-precision rounding (relative to the largest unknown), and
// whether the pivots are the same. Our pivot search weighs each row by its scale (the
// program's rule), LAPACK's does not, so near ties may go different ways.
struct Agreement {
  std::string error;  // empty when the solutions agree
  std::string label;  // "same pivots" or where they first differ
};

Agreement Compare(const Network& net) {
  OurFactors ours = FactorOurs(net);
  const LapackFactors lapack = FactorLapack(net);
  if (ours.result.singularCount != 0 || lapack.info != 0) return {"singular", {}};
  Agreement agreement{{}, "same pivots"};
  const auto differ = std::mismatch(ours.pivots.begin(), ours.pivots.end(), lapack.pivots.begin());
  if (differ.first != ours.pivots.end())
    agreement.label = "pivots differ from row " + std::to_string(differ.first - ours.pivots.begin() + 1);
  std::vector<TComplex> x = net.rhs;
  ComplexLUSubstitute(ours.a, net.n, ours.pivots, x);
  const std::vector<std::complex<float>> ref = SolveLapack(net, lapack);
  double largest = 0.0, worst = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    largest = std::max(largest, static_cast<double>(std::abs(ref[i])));
    worst = std::max(worst, static_cast<double>(std::abs(std::complex<float>(x[i].re, x[i].im) - ref[i])));
  }
  if (worst > 1e-4 * largest) agreement.error = "solutions differ by " + std::to_string(worst / largest);
  return agreement;
}

bool CheckedOnce(benchmark::State& state, const Network& net) {
  const Agreement agreement = Compare(net);
  if (!agreement.error.empty()) {
    state.SkipWithError(agreement.error.c_str());
    return false;
  }
  state.SetLabel(agreement.label);
  return true;
}

void BM_OurFactor(benchmark::State& state) {
  const Network& net = Cached(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
  if (!CheckedOnce(state, net)) return;
  std::vector<TComplex> a(net.rowMajor.size()), scale(static_cast<std::size_t>(net.n));
  std::vector<std::int32_t> pivots(static_cast<std::size_t>(net.n));
  for (auto _ : state) {
    state.PauseTiming();
    a = net.rowMajor;
    state.ResumeTiming();
    benchmark::DoNotOptimize(ComplexLU(a, scale, net.n, pivots));
    benchmark::ClobberMemory();
  }
}

void BM_LapackFactor(benchmark::State& state) {
  const Network& net = Cached(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
  if (!CheckedOnce(state, net)) return;
  std::vector<std::complex<float>> a(net.columnMajor.size());
  std::vector<int> pivots(static_cast<std::size_t>(net.n));
  int info = 0;
  for (auto _ : state) {
    state.PauseTiming();
    a = net.columnMajor;
    state.ResumeTiming();
    cgetrf_(&net.n, &net.n, a.data(), &net.n, pivots.data(), &info);
    benchmark::ClobberMemory();
  }
}

void BM_OurSubstitute(benchmark::State& state) {
  const Network& net = Cached(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
  const OurFactors f = FactorOurs(net);
  std::vector<TComplex> b(net.rhs.size());
  for (auto _ : state) {
    b = net.rhs;
    ComplexLUSubstitute(f.a, net.n, f.pivots, b);
    benchmark::ClobberMemory();
  }
}

void BM_LapackSubstitute(benchmark::State& state) {
  const Network& net = Cached(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
  const LapackFactors f = FactorLapack(net);
  std::vector<std::complex<float>> b(net.rhs.size());
  const int one = 1;
  int info = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = {net.rhs[i].re, net.rhs[i].im};
    cgetrs_("N", &net.n, &one, f.a.data(), &net.n, f.pivots.data(), b.data(), &net.n, &info, 1);
    benchmark::ClobberMemory();
  }
}

// The double-precision real factorisation (the dense load flow's) on the real parts of the
// same matrices, against LAPACK's dgetrf.
std::vector<double> RealParts(const Network& net, bool columnMajor) {
  std::vector<double> a(net.rowMajor.size());
  for (std::size_t k = 0; k < a.size(); ++k)
    a[k] = columnMajor ? static_cast<double>(net.columnMajor[k].real()) : static_cast<double>(net.rowMajor[k].re);
  return a;
}

void BM_OurRealFactor(benchmark::State& state) {
  const Network& net = Cached(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
  const std::vector<double> start = RealParts(net, false);
  std::vector<double> a(start.size()), scale(static_cast<std::size_t>(net.n));
  std::vector<std::int32_t> pivots(static_cast<std::size_t>(net.n));
  for (auto _ : state) {
    state.PauseTiming();
    a = start;
    state.ResumeTiming();
    benchmark::DoNotOptimize(DoubleLU(a, scale, net.n, pivots));
    benchmark::ClobberMemory();
  }
}

// The single-precision real factorisation of the rotor systems (RealLU).
void BM_OurSingleFactor(benchmark::State& state) {
  const Network& net = Cached(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
  const std::vector<double> parts = RealParts(net, false);
  const std::vector<float> start(parts.begin(), parts.end());
  std::vector<float> a(start.size()), scale(static_cast<std::size_t>(net.n));
  std::vector<std::int32_t> pivots(static_cast<std::size_t>(net.n));
  for (auto _ : state) {
    state.PauseTiming();
    a = start;
    state.ResumeTiming();
    benchmark::DoNotOptimize(RealLU(a, scale, net.n, pivots));
    benchmark::ClobberMemory();
  }
}

void BM_LapackRealFactor(benchmark::State& state) {
  const Network& net = Cached(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
  const std::vector<double> start = RealParts(net, true);
  std::vector<double> a(start.size());
  std::vector<int> pivots(static_cast<std::size_t>(net.n));
  int info = 0;
  for (auto _ : state) {
    state.PauseTiming();
    a = start;
    state.ResumeTiming();
    dgetrf_(&net.n, &net.n, a.data(), &net.n, pivots.data(), &info);
    benchmark::ClobberMemory();
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"n", "shape"});
  for (int shape : {kMeshed, kRandom, kFull})
    for (int n : {100, 500, 1000, 2000}) b->Args({n, shape});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OurFactor)->Apply(Sizes);
BENCHMARK(BM_LapackFactor)->Apply(Sizes);
BENCHMARK(BM_OurRealFactor)->Apply(Sizes);
BENCHMARK(BM_OurSingleFactor)->Apply(Sizes);
BENCHMARK(BM_LapackRealFactor)->Apply(Sizes);
BENCHMARK(BM_OurSubstitute)->Apply(Sizes);
BENCHMARK(BM_LapackSubstitute)->Apply(Sizes);

}  // namespace
}  // namespace netprot

int main(int argc, char** argv) {
  openblas_set_num_threads(1);  // one core, like the program
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
