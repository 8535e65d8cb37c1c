// The state of the machines at fault inception: every rotor keeps its flux linkages
// through the instant of the fault, so the synchronous machines' source voltages and the
// asynchronous machines' currents jump to the values that keep them.

#include <cmath>
#include <vector>

#include "calc/machine_model.h"
#include "solver/lu.h"
#include "solver/matrix_buffers.h"
#include "solver/matrix_operations.h"

namespace netprot {

namespace {

using S = MachineParameterSet;
using P = PhysicalParameterSet;
using R = AsynchMachineRecord;

// A dense real matrix of rows x cols, row-major, 0-based.
struct Dense {
  int rows = 0, cols = 0;
  std::vector<float> v;
  Dense() = default;
  Dense(int r, int c) : rows(r), cols(c), v(static_cast<std::size_t>(r) * static_cast<std::size_t>(c), 0.0f) {}
  float& operator()(int r, int c) {
    return v[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
  }
  float operator()(int r, int c) const {
    return v[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
  }
};

Dense Multiply(const Dense& a, const Dense& b) {
  Dense c(a.rows, b.cols);
  if (a.rows > 0 && b.cols > 0 && a.cols > 0) RealMatMul(a.v, b.v, c.v, b.cols, a.cols, a.rows);
  return c;
}

Dense Inverse(Dense a) {
  Dense inverse(a.rows, a.cols);
  if (a.rows > 0) RealMatrixInverse(a.v, inverse.v, a.rows);
  return inverse;
}

std::vector<float> Times(const Dense& a, std::span<const float> x) {
  std::vector<float> y(static_cast<std::size_t>(a.rows), 0.0f);
  for (int r = 0; r < a.rows; ++r)
    for (int c = 0; c < a.cols; ++c) y[static_cast<std::size_t>(r)] += a(r, c) * x[static_cast<std::size_t>(c)];
  return y;
}

// The real 2 x 2 block of complex multiplication by z.
void PutComplexBlock(Dense& m, int r, int c, const TComplex& z) {
  m(r, c) = z.re;
  m(r, c + 1) = -z.im;
  m(r + 1, c) = z.im;
  m(r + 1, c + 1) = z.re;
}

// Re and Im of v conj(w) / |w|; 0 when w is 0.
TComplex Oriented(const TComplex& v, const TComplex& w) {
  const double m = ComplexAbs(w);
  if (!(m > 0.0)) return {};
  return ComplexScale(ComplexMul(v, ComplexConj(w)), static_cast<float>(1.0 / m));
}

void Append(std::vector<float>& v, const TComplex& z) {
  v.push_back(z.re);
  v.push_back(z.im);
}

// Solves [[a, b], [b, d]] [x, y] = k [p, q]; 0 and 0 when the determinant is not positive.
std::pair<float, float> SolveSymmetric2(float a, float b, float d, float p, float q, float k) {
  const float det = a * d - b * b;
  if (!(det > 0.0f)) return {0.0f, 0.0f};
  return {k * (d * p - b * q) / det, k * (a * q - b * p) / det};
}

// The back-EMF the rotor current kept before the fault: j Xm I_r, with the rotor current
// I_r = -j Xm s I / (R2 + j s Xr) of the machine's current I, so Xm^2 s I / (R2 + j s Xr).
// (A rotor current rebuilt from the angle between current and voltage alone loses the
// slip's share of it and starts the motor at many times its locked-rotor current.)
TComplex RotorTerm(const AsynchMachineRecord& rec, float omega) {
  const float L = rec.Get(R::kL), M = rec.Get(R::kM), s = rec.Get(R::kSlip), r2 = rec.Get(R::kR2);
  const float xm = 1.5f * omega * M;
  return ComplexDiv(ComplexScale(rec.Current(), xm * xm * s), TComplex{r2, s * omega * L});
}

}  // namespace

void TGenMot::InitialVoltagesAndCurrents() {
  const int nfs = FeltSync(), nfa = FeltAsync();
  std::vector<float> solved;
  if (nfs + nfa > 0) {
    const int size = 2 * (nfs + nfa);
    std::vector<float> a(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0.0f);
    std::vector<float> b(static_cast<std::size_t>(size), 0.0f);
    ConstrVoltEq(a, b, size);
    ConstrCurrEq(a, b, size);
    std::vector<float> scale(static_cast<std::size_t>(size));
    std::vector<std::int32_t> pivots(static_cast<std::size_t>(size));
    RealLU(a, scale, size, pivots);
    RealLUSubstitute(a, size, pivots, b);
    solved = std::move(b);
  }
  CalcAndSaveInitialFeederCurrents(solved);
  for (int i = nsync_ + 1; i <= NMach(); ++i) {
    TComplex value = GetSSCurr(i);
    for (int k = 1; k <= nfa; ++k) {
      if (AsynchMachIndex(k) != i || solved.empty()) continue;
      const std::size_t at = static_cast<std::size_t>(2 * (nfs + k - 1));
      value = {solved[at], solved[at + 1]};
    }
    PutVorCinit(i, value);
  }
  InitialRotorCurrents(solved);
}

// Two rows per felt synchronous machine r: the change of its source voltage keeps the
// subtransient flux, x_r1 = -(Xd - X"d) Im dI_r and x_r2 = (Xd - X"q) Re dI_r, with dI_r
// its current change since before the fault in its own frame.
void TGenMot::ConstrVoltEq(std::vector<float>& a, std::vector<float>& b, int size) const {
  const int nfs = FeltSync(), nfa = FeltAsync();
  const auto at = [&](int row, int col) -> float& {
    return a[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(col)];
  };
  for (int p = 1; p <= nfs; ++p) {
    const int r = SynchMachIndex(p);
    const MachineParameterSet set = GetGMset(r);
    const float dd = set.Get(S::kXd) - set.Get(S::kXdSubtransient);
    const float dq = set.Get(S::kXd) - set.Get(S::kXqSubtransient);
    const TComplex change = Oriented(ComplexSub(GetSSCurr(r), GetLDCurr(r)), GetVin(r));
    const int row1 = 2 * (p - 1), row2 = row1 + 1;
    for (int q = 1; q <= nfs; ++q) {
      const TComplex z = GetdIdV(r, SynchMachIndex(q));
      const int col = 2 * (q - 1);
      at(row1, col) += -dd * z.im;
      at(row1, col + 1) += -dd * z.re;
      at(row2, col) += dq * z.re;
      at(row2, col + 1) += dq * -z.im;
    }
    at(row1, row1) -= 1.0f;
    at(row2, row2) -= 1.0f;
    b[static_cast<std::size_t>(row1)] = dd * change.im;
    b[static_cast<std::size_t>(row2)] = -dq * change.re;
    for (int q = 1; q <= nfa; ++q) {
      const int m = AsynchMachIndex(q);
      const TComplex z = GetdIdI(r, m);
      const int col = 2 * (nfs + q - 1);
      at(row1, col) += -dd * z.im;
      at(row1, col + 1) += -dd * z.re;
      at(row2, col) += dq * z.re;
      at(row2, col + 1) += dq * -z.im;
      const TComplex steady = ComplexMul(z, GetSSCurr(m));
      b[static_cast<std::size_t>(row1)] += -dd * steady.im;
      b[static_cast<std::size_t>(row2)] += dq * steady.re;
    }
  }
}

// Two rows per felt asynchronous machine: its current at inception keeps its rotor flux,
// with the felt feeders' sources held and the synchronous machines' source changes x_s:
// (G_s V_ss + G_f V_fs) x_s + (K' + 1 + W) x_a = K' I_LD + K rho - G_s I_s - G_f I_f + W I_SS.
void TGenMot::ConstrCurrEq(std::vector<float>& a, std::vector<float>& b, int size) const {
  const int nfs = FeltSync(), nff = FeltFeeders(), nfa = FeltAsync();
  if (nfa == 0) return;
  // The blocks of D are made as they are needed and let go when done with.
  const std::vector<int> order = FeltInRealOrder();
  const int ns = 2 * (nfs + nff), na = 2 * nfa;
  const auto blockOfD = [&](int row0, int col0, int rows, int cols) {
    Dense block;
    block.rows = rows;
    block.cols = cols;
    RealdIdVBlock(order, row0, col0, rows, cols, block.v);
    return block;
  };
  const Dense daa = blockOfD(ns, ns, na, na);

  Dense k = daa, g(na, ns), w(na, na);
  if (ns > 0) {
    Dense gNeg = Multiply(blockOfD(ns, 0, na, ns), Inverse(blockOfD(0, 0, ns, ns)));
    for (std::size_t i = 0; i < g.v.size(); ++i) g.v[i] = -gNeg.v[i];
    {
      const Dense reduction = Multiply(gNeg, blockOfD(0, ns, ns, na));
      for (std::size_t i = 0; i < k.v.size(); ++i) k.v[i] = daa.v[i] - reduction.v[i];
    }
    gNeg = Dense{};
    Dense difference(na, na);
    RealMatrixSub(k.v, daa.v, difference.v, na, na);
    w = Multiply(difference, Inverse(daa));
  }

  // K' = K with each block of column machine b times j 2.25 omega M_b^2 / L_b.
  Dense kp = k;
  std::vector<float> ild, iss, rho;
  for (int q = 1; q <= nfa; ++q) {
    const int m = AsynchMachIndex(q);
    const AsynchMachineRecord rec = GetAsmPar(m);
    const float L = rec.Get(R::kL), M = rec.Get(R::kM);
    const float factor = L > 0.0f ? 2.25f * omega_ * M * M / L : 0.99f * 2.25f * omega_ * M;
    const int col = 2 * (q - 1);
    for (int r = 0; r < na; ++r) {
      const float re = k(r, col), im = k(r, col + 1);
      kp(r, col) = factor * im;
      kp(r, col + 1) = -factor * re;
    }
    Append(ild, GetLDCurr(m));
    Append(iss, GetSSCurr(m));
    Append(rho, RotorTerm(rec, omega_));
  }

  // The left side.
  const auto at = [&](int row, int col) -> float& {
    return a[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(col)];
  };
  const int first = 2 * nfs;
  for (int r = 0; r < na; ++r) {
    for (int c = 0; c < na; ++c) at(first + r, first + c) = kp(r, c) + w(r, c) + (r == c ? 1.0f : 0.0f);
  }
  std::vector<float> sync, feeders;
  for (int p = 1; p <= nfs; ++p) Append(sync, Oriented(GetSSCurr(SynchMachIndex(p)), GetVolt(SynchMachIndex(p))));
  for (int p = 1; p <= nff; ++p) Append(feeders, Oriented(GetSSCurr(FeederIndex(p)), GetVolt(FeederIndex(p))));
  if (nfs > 0) {
    // V_ss and V_fs: the responses of the felt synchronous machines and feeders to the
    // synchronous machines' sources.
    Dense v(ns, 2 * nfs);
    for (int r = 1; r <= nfs + nff; ++r) {
      const int i = r <= nfs ? SynchMachIndex(r) : FeederIndex(r - nfs);
      for (int c = 1; c <= nfs; ++c) PutComplexBlock(v, 2 * (r - 1), 2 * (c - 1), GetdIdV(i, SynchMachIndex(c)));
    }
    const Dense gv = Multiply(g, v);
    for (int r = 0; r < na; ++r)
      for (int c = 0; c < 2 * nfs; ++c) at(first + r, c) = gv(r, c);
  }

  // The right side.
  const std::vector<float> kpild = Times(kp, ild), krho = Times(k, rho), wiss = Times(w, iss);
  std::vector<float> steady = sync;
  steady.insert(steady.end(), feeders.begin(), feeders.end());
  const std::vector<float> gsteady = ns > 0 ? Times(g, steady) : std::vector<float>(static_cast<std::size_t>(na), 0.0f);
  for (int r = 0; r < na; ++r) {
    const auto i = static_cast<std::size_t>(r);
    b[static_cast<std::size_t>(first + r)] = kpild[i] + krho[i] - gsteady[i] + wiss[i];
  }
}

// A felt feeder starts with its steady current in the faulted network, in its own frame,
// corrected by the felt machines' departures from their steady values; the others keep
// their steady currents.
void TGenMot::CalcAndSaveInitialFeederCurrents(std::span<const float> solved) {
  const int nfs = FeltSync(), nfa = FeltAsync();
  for (int f = NMach() + 1; f <= NTotal(); ++f) {
    if (!FaultFelt(f) || solved.empty()) {
      PutVorCinit(f, GetSSCurr(f));
      continue;
    }
    TComplex value = Oriented(GetSSCurr(f), GetVolt(f));
    for (int q = 1; q <= nfa; ++q) {
      const int m = AsynchMachIndex(q);
      const std::size_t at = static_cast<std::size_t>(2 * (nfs + q - 1));
      const TComplex departure = ComplexSub(TComplex{solved[at], solved[at + 1]}, GetSSCurr(m));
      value = ComplexAdd(value, ComplexMul(GetdIdI(f, m), departure));
    }
    for (int p = 1; p <= nfs; ++p) {
      const std::size_t at = static_cast<std::size_t>(2 * (p - 1));
      value = ComplexAdd(value, ComplexMul(GetdIdV(f, SynchMachIndex(p)), TComplex{solved[at], solved[at + 1]}));
    }
    PutVorCinit(f, value);
  }
}

// The source voltage jump (x1, x2) of each synchronous machine and the rotor currents that
// carry it: the d-axis windings keep their flux linkages against the stator's current
// change, the field winding on top of its steady current.
void TGenMot::InitialRotorCurrents(std::span<const float> solved) {
  for (int i = 1; i <= nsync_; ++i) {
    float x1 = 0.0f, x2 = 0.0f;
    for (int p = 1; p <= FeltSync(); ++p) {
      if (SynchMachIndex(p) != i || solved.empty()) continue;
      x1 = solved[static_cast<std::size_t>(2 * (p - 1))];
      x2 = solved[static_cast<std::size_t>(2 * (p - 1) + 1)];
    }
    const MachineParameterSet set = GetGMset(i);
    const PhysicalParameterSet ph = GetPhysPar(i);
    const float dd = set.Get(S::kXd) - set.Get(S::kXdSubtransient);
    const float dq = set.Get(S::kXd) - set.Get(S::kXqSubtransient);
    const float e = dd > 0.0f ? x1 / dd : x1;
    const float f = dq > 0.0f ? x2 / dq : x2;
    const TComplex vin = GetVin(i);
    const double vinAbs = ComplexAbs(vin);
    const TComplex jump{x1, x2};
    PutVorCinit(i, vinAbs > 0.0 ? ComplexAdd(vin, ComplexMul(jump, ComplexScale(vin, static_cast<float>(1.0 / vinAbs))))
                                : ComplexAdd(vin, jump));
    const auto [dif, diD] = SolveSymmetric2(ph.Get(P::kLf), ph.Get(P::kMfD), ph.Get(P::kLD), ph.Get(P::kMf),
                                            ph.Get(P::kMD), -kOneAndHalfSqrt2 * e);
    const float mf = ph.Get(P::kMf);
    const float fieldSteady = mf > 0.0f && omega_ > 0.0f ? -kSqrt2 * static_cast<float>(vinAbs) / (mf * omega_) : 0.0f;
    const auto [iq1, iq2] = SolveSymmetric2(ph.Get(P::kLQ1), ph.Get(P::kMQ12), ph.Get(P::kLQ2), ph.Get(P::kMQ1),
                                            ph.Get(P::kMQ2), -kOneAndHalfSqrt2 * f);
    const Vec4 currents{dif + fieldSteady, diD, iq1, iq2};
    PutIwinit(i, currents);
    PutVec4(i, nsync_, itt_, currents);
  }
}

}  // namespace netprot
