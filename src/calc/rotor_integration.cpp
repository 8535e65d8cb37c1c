// The rotor windings of the synchronous machines and the rotor fluxes of the asynchronous
// machines between two time points: trapezoidal integration of the rotor circuits, the
// stators following algebraically through the sensitivity tables.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/fault_time_grid.h"
#include "calc/machine_model.h"
#include "model/component/component.h"
#include "numeric/vector_loops.h"
#include "solver/equation_blocks.h"

namespace netprot {

namespace {

constexpr float kTheta = 0.5f;  // weight of the new value in the trapezoidal rule

using P = PhysicalParameterSet;
using R = AsynchMachineRecord;

TComplex Rotation(double radians) {
  return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

// The windings of a synchronous machine in the order of its four unknowns: field, d-axis
// damper, q-axis windings 1 and 2.
struct Windings {
  float L[2][2][2];  // per axis, the rotor inductance matrix
  float R[4];
  float M[4];  // mutual inductances with the stator
};

Windings WindingsOf(const PhysicalParameterSet& p) {
  Windings w{};
  w.L[0][0][0] = p.Get(P::kLf);
  w.L[0][0][1] = w.L[0][1][0] = p.Get(P::kMfD);
  w.L[0][1][1] = p.Get(P::kLD);
  w.L[1][0][0] = p.Get(P::kLQ1);
  w.L[1][0][1] = w.L[1][1][0] = p.Get(P::kMQ12);
  w.L[1][1][1] = p.Get(P::kLQ2);
  w.R[0] = p.Get(P::kRf);
  w.R[1] = p.Get(P::kRD);
  w.R[2] = p.Get(P::kRQ1);
  w.R[3] = p.Get(P::kRQ2);
  w.M[0] = p.Get(P::kMf);
  w.M[1] = p.Get(P::kMD);
  w.M[2] = p.Get(P::kMQ1);
  w.M[3] = p.Get(P::kMQ2);
  return w;
}

// The accumulators of one asynchronous machine's two rows while its couplings are added:
// each column's value kept in its own array, so that the loops over machines run along
// contiguous memory; every value still receives its additions in the order the rows would.
struct RowAccumulators {
  // The synchronous columns 4 (s - 1) + m of row 0 and row 1, by m, then by machine s.
  float* sync0[4];
  float* sync1[4];
  // The felt asynchronous columns (two per machine, in the order of the felt machines).
  float* re0;
  float* im0;
  float* re1;
  float* im1;
};

// w_s = z d_s (ComplexMul) and, for the rows' synchronous columns, the singles w.re k,
// -w.im k and w.im k.
NETPROT_VECTOR_LOOPS
void StatorFactors(TComplex z, const float* __restrict dRe, const float* __restrict dIm, float k,
                   float* __restrict re, float* __restrict negIm, float* __restrict im, int count) {
  const double zr = z.re, zi = z.im;
  for (int s = 0; s < count; ++s) {
    const double dr = dRe[s], di = dIm[s];
    const float wr = SaturatedPart(zr * dr - zi * di), wi = SaturatedPart(zi * dr + zr * di);
    re[s] = wr * k;
    negIm[s] = -wi * k;
    im[s] = wi * k;
  }
}

// acc_s += f_s M_s, the product a single.
NETPROT_VECTOR_LOOPS
void AddProducts(float* __restrict acc, const float* __restrict f, const float* __restrict m, int count) {
  for (int s = 0; s < count; ++s) acc[s] += f[s] * m[s];
}

// The blocks [[q, -j q], [j q, q]] of q_f = (z d_f) s_f, both products rounded and saturated
// as ComplexMul does, added to the felt asynchronous columns f < count.
NETPROT_VECTOR_LOOPS
void AddTurnedBlocks(float* __restrict re0, float* __restrict im0, float* __restrict re1, float* __restrict im1,
                     TComplex z, const float* __restrict dRe, const float* __restrict dIm, const float* __restrict sRe,
                     const float* __restrict sIm, int count) {
  const double zr = z.re, zi = z.im;
  for (int f = 0; f < count; ++f) {
    const double dr = dRe[f], di = dIm[f];
    const double pr = SaturatedPart(zr * dr - zi * di), pi = SaturatedPart(zi * dr + zr * di);
    const double sr = sRe[f], si = sIm[f];
    const float qr = SaturatedPart(pr * sr - pi * si), qi = SaturatedPart(pi * sr + pr * si);
    re0[f] += qr;
    im0[f] += -qi;
    re1[f] += qi;
    im1[f] += qr;
  }
}

// AddTurnedBlocks where no part can reach the saturation bound: every |z_re| + |z_im| times
// |d_re| + |d_im| below 1e34 with finite values and |s| at most 1 (a rotation), so that
// each part is the plain rounding of the same double value.
NETPROT_VECTOR_LOOPS
void AddTurnedBlocksInRange(float* __restrict re0, float* __restrict im0, float* __restrict re1,
                            float* __restrict im1, TComplex z, const float* __restrict dRe,
                            const float* __restrict dIm, const float* __restrict sRe, const float* __restrict sIm,
                            int count) {
  const double zr = z.re, zi = z.im;
  for (int f = 0; f < count; ++f) {
    const double dr = dRe[f], di = dIm[f];
    const double pr = static_cast<float>(zr * dr - zi * di), pi = static_cast<float>(zi * dr + zr * di);
    const double sr = sRe[f], si = sIm[f];
    const auto qr = static_cast<float>(pr * sr - pi * si), qi = static_cast<float>(pi * sr + pr * si);
    re0[f] += qr;
    im0[f] += -qi;
    re1[f] += qi;
    im1[f] += qr;
  }
}

bool SameTime(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

// ---------------------------------------------------------------------------------------

void TGenMot::VoltAtTt(int step, std::span<TComplex> b, int n, float /*f*/, float dt) {
  if (step <= 1) {
    for (int i = 1; i <= NMach(); ++i) {
      Machine& m = *At(i);
      m.vtt = m.vorCinit;
      if (IsSynchronous(i)) PutVec4(i, nsync_, itt_, GetIwinit(i));
    }
  } else if (NMach() > 0) {
    TraFDQPVolt(step, std::max(dt, 0.0f));
  }
  for (int i = 1; i <= NMach(); ++i) {
    TComplex value = GetVtt(i);
    if (IsAsynchronous(i) && FaultFelt(i)) value = ComplexMul(value, SlipRotation(i, t_));
    PutNodeValue(*GetGMpoint(i), b, 2, value, n);
  }
}

TComplex TGenMot::SlipRotation(int a, float t) const {
  const double slip = static_cast<double>(GetAsmPar(a).Get(R::kOmegaRotor)) - omega_;
  return Rotation(slip * t);
}

void TGenMot::TraFDQPVolt(int step, float dt) {
  const float interval = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
  const RotorSubSteps steps = SubStepsOf(interval, SubStepBound(nasync_ > 0, sMax_));
  const bool withAsync = nasync_ > 0;
  // What the observer sees of each sub-step: the matrix as assembled, the right-hand side.
  std::vector<float> assembled, rhs;
  const auto assemble = [&](bool keepMatrix, int sub) {
    if (!keepMatrix) ZeroMatrixSet(rotor_);
    RotorDQEquations(keepMatrix, sub, step, steps.h);
    if (rotorObserver_ && !keepMatrix) assembled = rotor_.matrix;
    if (!keepMatrix) rotor_.Factor();
  };
  assemble(false, 0);
  for (int sub = 1; sub <= steps.count; ++sub) {
    if (subStepStart_) subStepStart_(sub, steps.count);
    if (rotorObserver_) rhs = rotor_.rhs;
    rotor_.Substitute();
    NotifyStep(step, sub, steps.count, steps.h, assembled, rhs);
    for (int i = 1; i <= nsync_; ++i) {
      const std::size_t at = static_cast<std::size_t>(4 * (i - 1));
      PutVec4(i, nsync_, itt_, {rotor_.rhs[at], rotor_.rhs[at + 1], rotor_.rhs[at + 2], rotor_.rhs[at + 3]});
    }
    for (int a = nsync_ + 1; a <= NMach(); ++a) {
      const std::size_t at = static_cast<std::size_t>(4 * nsync_ + 2 * (a - nsync_ - 1));
      At(a)->vtt = {rotor_.rhs[at], rotor_.rhs[at + 1]};
    }
    std::fill(rotor_.rhs.begin(), rotor_.rhs.end(), 0.0f);
    // The couplings of the asynchronous machines turn with time: they need a new matrix.
    if (sub < steps.count) assemble(!withAsync, sub);
  }
  for (int i = 1; i <= nsync_; ++i) {
    const TComplex e = RotorVoltage(i, GetItt(i));
    const TComplex vin = GetVin(i);
    const double m = ComplexAbs(vin);
    At(i)->vtt = m > 0.0 ? ComplexMul(e, ComplexScale(vin, static_cast<float>(1.0 / m))) : e;
  }
}

void TGenMot::NotifyStep(int step, int subStep, int count, float h, std::span<const float> matrix,
                         std::span<const float> rhs) const {
  if (!rotorObserver_) return;
  RotorStepDump dump;
  dump.point = step;
  dump.subStep = subStep;
  dump.count = count;
  dump.t = t_;
  dump.h = h;
  dump.N = N_;
  dump.matrix.assign(matrix.begin(), matrix.end());
  dump.rhs.assign(rhs.begin(), rhs.end());
  dump.solution = rotor_.rhs;
  rotorObserver_(dump);
}

void TGenMot::RotorDQEquations(bool keepMatrix, int /*subStep*/, int /*step*/, float h) {
  // The state still holds the values at t - h.
  const std::vector<TComplex> statorBefore = nasync_ > 0 ? StatorCurrentsNow() : std::vector<TComplex>{};
  tBefore_ = t_;
  t_ += h;
  negativeResistance_ = capacitiveImpedance_ = false;
  AssembleSynchronousRows(keepMatrix, h);
  if (!keepMatrix) AssembleAsynchronousRows(h, statorBefore);
  signMessage_.clear();
  if (negativeResistance_ && capacitiveImpedance_)
    signMessage_ = "negative resistance and capacitive impedance !?";
  else if (negativeResistance_)
    signMessage_ = "negative resistance !?";
  else if (capacitiveImpedance_)
    signMessage_ = "capacitive impedance !?";
  if (!signMessage_.empty()) diagram_.Calculation().messages.emplace_back(signMessage_);
}

// The source of a machine as the rotor system sees it: a synchronous machine's internal
// voltage in its own frame from its rotor currents, an asynchronous machine's current in
// the network's frame.
TComplex TGenMot::SourceOf(int i) const {
  if (IsSynchronous(i)) return RotorVoltage(i, GetItt(i));
  if (IsAsynchronous(i)) {
    const TComplex x = GetVtt(i);
    return FaultFelt(i) ? ComplexMul(x, SlipRotation(i, t_)) : x;
  }
  return GetVin(i);
}

std::vector<TComplex> TGenMot::StatorCurrentsNow() const {
  std::vector<TComplex> currents(static_cast<std::size_t>(NTotal())), sources(currents.size());
  for (int i = 1; i <= NTotal(); ++i) sources[static_cast<std::size_t>(i - 1)] = SourceOf(i);
  for (int j = 1; j <= NTotal(); ++j) {
    if (IsAsynchronous(j)) continue;
    TComplex sum;
    for (int i = 1; i <= NTotal(); ++i)
      sum = ComplexAdd(sum, ComplexMul(GetdIdIV(j, i), sources[static_cast<std::size_t>(i - 1)]));
    currents[static_cast<std::size_t>(j - 1)] = sum;
  }
  return currents;
}

// Each rotor winding k of machine U: (L_kk + theta h R_k) i_k(t) + sum L_kl i_l(t) + the
// stator's coupling at t = the same at t - h - (1 - theta) h R_k i_k(t - h) + h v_k.
void TGenMot::AssembleSynchronousRows(bool keepMatrix, float h) {
  const int n = N_;
  const bool withAsync = nasync_ > 0;
  const auto entry = [&](int row, int col) -> float& {
    return rotor_.matrix[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) + static_cast<std::size_t>(col)];
  };
  const double now = t_, before = tBefore_;
  // Per machine once, not per pair of machines.
  std::vector<Windings> windings(static_cast<std::size_t>(nsync_));
  for (int s = 1; s <= nsync_; ++s) windings[static_cast<std::size_t>(s - 1)] = WindingsOf(GetPhysPar(s));
  std::vector<TComplex> rotationNow(static_cast<std::size_t>(NMach())), rotationBefore(rotationNow.size());
  for (int a = nsync_ + 1; a <= NMach(); ++a) {
    if (!FaultFelt(a)) continue;
    const double slip = static_cast<double>(GetAsmPar(a).Get(R::kOmegaRotor)) - omega_;
    rotationNow[static_cast<std::size_t>(a - 1)] = Rotation(slip * now);
    rotationBefore[static_cast<std::size_t>(a - 1)] = Rotation(slip * before);
  }
  for (int u = 1; u <= nsync_; ++u) {
    const PhysicalParameterSet pu = GetPhysPar(u);
    const Windings w = WindingsOf(pu);
    const Vec4 iu = GetItt(u);
    const int r0 = 4 * (u - 1);
    const float mf = pu.Get(P::kMf);
    const float fieldVoltage =
        mf != 0.0f && omega_ != 0.0f ? -kSqrt2 * pu.Get(P::kPhaseVoltage) * w.R[0] / (mf * omega_) : 0.0f;
    for (int k = 0; k < 4; ++k) {
      const int row = r0 + k, axis = k / 2, local = k % 2;
      float& rhs = rotor_.rhs[static_cast<std::size_t>(row)];
      for (int l = 0; l < 2; ++l) {
        const float lkl = w.L[axis][local][l];
        if (!keepMatrix) entry(row, r0 + 2 * axis + l) += lkl + (l == local ? kTheta * h * w.R[k] : 0.0f);
        rhs += lkl * iu[static_cast<std::size_t>(2 * axis + l)];
      }
      rhs += -(1.0f - kTheta) * h * w.R[k] * iu[static_cast<std::size_t>(k)] + (k == 0 ? h * fieldVoltage : 0.0f);

      // The stator's current follows every synchronous machine's rotor currents.
      const float c = 1.5f * omega_ * w.M[k];
      for (int s = 1; s <= nsync_; ++s) {
        const TComplex z = withAsync ? GetdIdIVp(u, s) : GetdIdV(u, s);
        const Windings& ws = windings[static_cast<std::size_t>(s - 1)];
        const Vec4 is = GetItt(s);
        const float coef[4] = {
            axis == 0 ? c * z.im * ws.M[0] : -c * z.re * ws.M[0], axis == 0 ? c * z.im * ws.M[1] : -c * z.re * ws.M[1],
            axis == 0 ? c * z.re * ws.M[2] : c * z.im * ws.M[2], axis == 0 ? c * z.re * ws.M[3] : c * z.im * ws.M[3]};
        for (int m = 0; m < 4; ++m) {
          if (!keepMatrix) entry(row, 4 * (s - 1) + m) += coef[m];
          rhs += coef[m] * is[static_cast<std::size_t>(m)];
        }
      }

      // And the currents of the asynchronous machines that feel the fault, turning with
      // their slip.
      for (int a = nsync_ + 1; a <= NMach(); ++a) {
        if (!FaultFelt(a)) continue;
        const TComplex z = GetdIdI(u, a);
        const float x = axis == 0 ? -kOneAndHalfSqrt2 * w.M[k] * z.im : kOneAndHalfSqrt2 * w.M[k] * z.re;
        const float y = axis == 0 ? -kOneAndHalfSqrt2 * w.M[k] * z.re : -kOneAndHalfSqrt2 * w.M[k] * z.im;
        const int col = 4 * nsync_ + 2 * (a - nsync_ - 1);
        if (!keepMatrix) {
          const TComplex rot = rotationNow[static_cast<std::size_t>(a - 1)];
          entry(row, col) += x * rot.re + y * rot.im;
          entry(row, col + 1) += y * rot.re - x * rot.im;
        }
        const TComplex rot = rotationBefore[static_cast<std::size_t>(a - 1)];
        const TComplex xa = GetVtt(a);
        rhs += (x * rot.re + y * rot.im) * xa.re + (y * rot.re - x * rot.im) * xa.im;
      }
    }
  }
}

TGenMot::CouplingTerms TGenMot::CouplingTermsOf(int a, int i) const {
  CouplingTerms terms;
  const TComplex zeta = GetdVdI(a, i);
  terms.used = zeta != TComplex{};
  const float sigma = IsAsynchronous(i) ? 1.0f : -1.0f;
  const double modulus = ComplexAbs(zeta);
  const float threshold = modulus < 0.1 ? 0.0011f : 0.011f * static_cast<float>(modulus);
  const float sr = sigma * zeta.re, si = sigma * zeta.im;
  float r = 0.0f, x = 0.0f;
  if (sr < -threshold)
    r = -sr;
  else if (sr >= threshold)
    terms.negativeResistance = true;
  if (si < -threshold) {
    x = -si;
  } else if (si >= threshold) {
    x = -si;
    terms.capacitiveImpedance = true;
  }
  const double omegaI = IsAsynchronous(i) ? GetAsmPar(i).Get(R::kOmegaRotor) : omega_;
  const double omegaA = GetAsmPar(a).Get(R::kOmegaRotor);
  const CompHandle ca = GetGMpoint(a), ci = GetGMpoint(i);
  terms.turnRate = omegaI - omegaA;
  terms.phase = ((ca != nullptr ? ca->Results().GetRelativePhase() : 0.0f) - (ci != nullptr ? ci->Results().GetRelativePhase() : 0.0f)) *
                kDegreesToRadians;
  terms.z = ComplexScale(TComplex{r, x}, omega_ != 0.0f ? sigma / omega_ : 0.0f);
  return terms;
}

void TGenMot::MakeCouplingTable() {
  CouplingTable& table = couplings_;
  table = CouplingTable{};
  const int total = NTotal();
  for (int a = nsync_ + 1; a <= NMach(); ++a)
    for (int i = 1; i <= total; ++i) table.terms.push_back(CouplingTermsOf(a, i));
  table.feltIndex.assign(static_cast<std::size_t>(total), -1);
  for (int bm = nsync_ + 1; bm <= NMach(); ++bm) {
    if (!FaultFelt(bm)) continue;
    table.feltIndex[static_cast<std::size_t>(bm - 1)] = static_cast<int>(table.feltAsync.size());
    table.feltAsync.push_back(bm);
  }
  for (int i = 1; i <= total; ++i) {
    double bound = 0.0;
    for (const int bm : table.feltAsync) {
      const TComplex d = GetdIdIV(i, bm);
      table.toFeltRe.push_back(d.re);
      table.toFeltIm.push_back(d.im);
      const double size = std::fabs(static_cast<double>(d.re)) + std::fabs(static_cast<double>(d.im));
      bound = std::isfinite(size) ? std::max(bound, size) : std::numeric_limits<double>::infinity();
    }
    table.toFeltBound.push_back(bound);
    for (int s = 1; s <= nsync_; ++s) {
      const TComplex d = GetdIdIV(i, s);
      table.toSyncRe.push_back(d.re);
      table.toSyncIm.push_back(d.im);
    }
  }
}

std::vector<TComplex> TGenMot::TurnedCouplings(float tau) const {
  const std::vector<CouplingTerms>& terms = couplings_.terms;
  std::vector<TComplex> turned(terms.size());
  // Neighbouring couplings often turn alike (all those of one motor with the synchronous
  // machines and feeders of one phase): the last rotation serves again.
  std::uint64_t lastAngle = 0;
  bool haveLast = false;
  TComplex rotation;
  for (int a = nsync_ + 1; a <= NMach(); ++a) {
    if (!FaultFelt(a)) continue;
    const auto first = static_cast<std::size_t>(a - nsync_ - 1) * static_cast<std::size_t>(NTotal());
    for (std::size_t p = first; p < first + static_cast<std::size_t>(NTotal()); ++p) {
      const CouplingTerms& c = terms[p];
      if (!c.used) continue;
      const double angle = c.turnRate * tau + c.phase;
      if (!haveLast || std::bit_cast<std::uint64_t>(angle) != lastAngle) {
        rotation = Rotation(angle);
        lastAngle = std::bit_cast<std::uint64_t>(angle);
        haveLast = true;
      }
      turned[p] = ComplexMul(c.z, rotation);
    }
  }
  return turned;
}

// Each asynchronous machine a: c_a (-j) X_a(t) + sum_i Z_ai(t) X_i(t)
//   = c_a (-j) X_a(t - h) + lambda sum_i Z_ai(t - h) X_i(t - h),
// the rotor flux decaying through its resistance; the stator currents of synchronous
// machines and feeders at t expressed through the unknowns and the feeders' sources.
void TGenMot::AssembleAsynchronousRows(float h, std::span<const TComplex> statorBefore) {
  if (nasync_ <= 0) return;
  const int n = N_, total = NTotal();
  const auto rowOf = [&](int row) {
    return rotor_.matrix.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(n);
  };
  const auto addRhs = [&](int row, const TComplex& z) {
    rotor_.rhs[static_cast<std::size_t>(row)] += z.re;
    rotor_.rhs[static_cast<std::size_t>(row + 1)] += z.im;
  };
  const float k = -omega_ * 0.707107f;
  const float now = t_, before = tBefore_;
  if (couplings_.terms.empty()) MakeCouplingTable();
  // The couplings at t - h are those of the sub-step before, when it ended there.
  const std::vector<TComplex> zBeforeAll = couplings_.haveTurned && SameTime(couplings_.turnedAt, before)
                                               ? std::move(couplings_.turned)
                                               : TurnedCouplings(before);
  const std::vector<TComplex> zNowAll = TurnedCouplings(now);
  const CouplingTable& table = couplings_;

  // Per machine once, not per pair of machines: the mutual inductances by kind, then machine.
  const auto ns = static_cast<std::size_t>(nsync_);
  std::vector<float> mutual(4 * ns);
  for (int s = 1; s <= nsync_; ++s) {
    const Windings w = WindingsOf(GetPhysPar(s));
    for (std::size_t m = 0; m < 4; ++m) mutual[m * ns + static_cast<std::size_t>(s - 1)] = w.M[m];
  }
  const float* const mutualOf[4] = {mutual.data(), mutual.data() + ns, mutual.data() + 2 * ns, mutual.data() + 3 * ns};
  const auto felt = static_cast<int>(table.feltAsync.size());
  const auto uf = static_cast<std::size_t>(felt);
  std::vector<float> slipRe(uf), slipIm(uf);
  for (std::size_t f = 0; f < uf; ++f) {
    const TComplex slip = SlipRotation(table.feltAsync[f], now);
    slipRe[f] = slip.re;
    slipIm[f] = slip.im;
  }
  // The stator currents' share of the sources that do not change within the sub-step:
  // the asynchronous machines that do not feel the fault and the feeders.
  std::vector<TComplex> constant(static_cast<std::size_t>(total));
  for (int i = 1; i <= total; ++i) {
    if (IsAsynchronous(i)) continue;
    TComplex sum;
    for (int bm = nsync_ + 1; bm <= NMach(); ++bm)
      if (!FaultFelt(bm)) sum = ComplexAdd(sum, ComplexMul(GetdIdIV(i, bm), GetVtt(bm)));
    for (int f = NMach() + 1; f <= total; ++f) sum = ComplexAdd(sum, ComplexMul(GetdIdIV(i, f), GetVin(f)));
    constant[static_cast<std::size_t>(i - 1)] = sum;
  }

  // A felt machine's two rows are summed in accumulators by column kind and copied back.
  std::vector<float> accumulated(8 * ns + 4 * uf), factors(3 * ns);
  float* const factorRe = factors.data();
  float* const factorNegIm = factorRe + ns;
  float* const factorIm = factorNegIm + ns;
  RowAccumulators acc{};
  for (std::size_t m = 0; m < 4; ++m) {
    acc.sync0[m] = accumulated.data() + m * ns;
    acc.sync1[m] = accumulated.data() + (4 + m) * ns;
  }
  acc.re0 = accumulated.data() + 8 * ns;
  acc.im0 = acc.re0 + uf;
  acc.re1 = acc.im0 + uf;
  acc.im1 = acc.re1 + uf;
  const auto feltColumn = [&](std::size_t f) {
    return static_cast<std::size_t>(4 * nsync_ + 2 * (table.feltAsync[f] - nsync_ - 1));
  };
  const auto gather = [&](float* row0, float* row1) {
    for (std::size_t s = 0; s < ns; ++s)
      for (std::size_t m = 0; m < 4; ++m) {
        acc.sync0[m][s] = row0[4 * s + m];
        acc.sync1[m][s] = row1[4 * s + m];
      }
    for (std::size_t f = 0; f < uf; ++f) {
      const std::size_t col = feltColumn(f);
      acc.re0[f] = row0[col];
      acc.im0[f] = row0[col + 1];
      acc.re1[f] = row1[col];
      acc.im1[f] = row1[col + 1];
    }
  };
  const auto scatter = [&](float* row0, float* row1) {
    for (std::size_t s = 0; s < ns; ++s)
      for (std::size_t m = 0; m < 4; ++m) {
        row0[4 * s + m] = acc.sync0[m][s];
        row1[4 * s + m] = acc.sync1[m][s];
      }
    for (std::size_t f = 0; f < uf; ++f) {
      const std::size_t col = feltColumn(f);
      row0[col] = acc.re0[f];
      row0[col + 1] = acc.im0[f];
      row1[col] = acc.re1[f];
      row1[col + 1] = acc.im1[f];
    }
  };

  for (int a = nsync_ + 1; a <= NMach(); ++a) {
    const AsynchMachineRecord rec = GetAsmPar(a);
    const float L = rec.Get(R::kL), M = rec.Get(R::kM), r2 = rec.Get(R::kR2);
    const float denominator = L + h * r2 / 2.0f;
    const float lambda = denominator != 0.0f ? (L - h * r2 / 2.0f) / denominator : 0.0f;
    const float ca = denominator != 0.0f ? 2.25f * M * M / denominator : 0.0f;
    const int ra = 4 * nsync_ + 2 * (a - nsync_ - 1);
    float* const row0 = rowOf(ra);
    float* const row1 = rowOf(ra + 1);
    // The self term c_a (-j) X_a.
    row0[ra + 1] += ca;
    row1[ra] += -ca;
    const TComplex xaBefore = GetVtt(a);
    addRhs(ra, ComplexMul(TComplex{0.0f, -ca}, xaBefore));
    if (!FaultFelt(a)) continue;

    gather(row0, row1);
    const auto first = static_cast<std::size_t>(a - nsync_ - 1) * static_cast<std::size_t>(total);
    for (int i = 1; i <= total; ++i) {
      const std::size_t pair = first + static_cast<std::size_t>(i - 1);
      const CouplingTerms& terms = table.terms[pair];
      if (!terms.used) continue;
      negativeResistance_ = negativeResistance_ || terms.negativeResistance;
      capacitiveImpedance_ = capacitiveImpedance_ || terms.capacitiveImpedance;
      const TComplex zNow = zNowAll[pair];
      const TComplex zBefore = ComplexScale(zBeforeAll[pair], lambda);
      if (IsAsynchronous(i)) {
        const int fi = table.feltIndex[static_cast<std::size_t>(i - 1)];
        if (fi >= 0) {
          const auto f = static_cast<std::size_t>(fi);
          acc.re0[f] += zNow.re;
          acc.im0[f] += -zNow.im;
          acc.re1[f] += zNow.im;
          acc.im1[f] += zNow.re;
        } else {
          const int col = 4 * nsync_ + 2 * (i - nsync_ - 1);
          row0[col] += zNow.re;
          row0[col + 1] += -zNow.im;
          row1[col] += zNow.im;
          row1[col + 1] += zNow.re;
        }
        addRhs(ra, ComplexMul(zBefore, GetVtt(i)));
        continue;
      }
      addRhs(ra, ComplexMul(zBefore, statorBefore[static_cast<std::size_t>(i - 1)]));
      // X_i(t) = sum_S dIdIV(i, S) E_S(t) + sum_b dIdIV(i, b) X_b(t) e^{j slip t}
      //        + sum_F dIdIV(i, F) Vin_F.
      // A feeder's current is a stator current like a synchronous machine's and enters with
      // the same sign, as it does at t - h: the opposite sign drives the motor's current away
      // from its steady value instead of letting it settle.
      // The stator coupling through E_s = k (M_0 i_f + M_1 i_D) + j k (M_2 i_Q1 + M_3 i_Q2) of
      // every synchronous machine s, with w = z dIdIV(i, s): row 0 gains (w.re k) M_0,
      // (w.re k) M_1, (-w.im k) M_2, (-w.im k) M_3, row 1 (w.im k) M_0, (w.im k) M_1,
      // (w.re k) M_2, (w.re k) M_3.
      const std::size_t toSync = static_cast<std::size_t>(i - 1) * ns;
      StatorFactors(zNow, table.toSyncRe.data() + toSync, table.toSyncIm.data() + toSync, k, factorRe, factorNegIm,
                    factorIm, nsync_);
      for (int m = 0; m < 2; ++m) {
        AddProducts(acc.sync0[m], factorRe, mutualOf[m], nsync_);
        AddProducts(acc.sync0[2 + m], factorNegIm, mutualOf[2 + m], nsync_);
        AddProducts(acc.sync1[m], factorIm, mutualOf[m], nsync_);
        AddProducts(acc.sync1[2 + m], factorRe, mutualOf[2 + m], nsync_);
      }
      const std::size_t toFelt = static_cast<std::size_t>(i - 1) * uf;
      const double reach = (std::fabs(static_cast<double>(zNow.re)) + std::fabs(static_cast<double>(zNow.im))) *
                           table.toFeltBound[static_cast<std::size_t>(i - 1)];
      if (reach < 1e34)
        AddTurnedBlocksInRange(acc.re0, acc.im0, acc.re1, acc.im1, zNow, table.toFeltRe.data() + toFelt,
                               table.toFeltIm.data() + toFelt, slipRe.data(), slipIm.data(), felt);
      else
        AddTurnedBlocks(acc.re0, acc.im0, acc.re1, acc.im1, zNow, table.toFeltRe.data() + toFelt,
                        table.toFeltIm.data() + toFelt, slipRe.data(), slipIm.data(), felt);
      addRhs(ra, ComplexScale(ComplexMul(zNow, constant[static_cast<std::size_t>(i - 1)]), -1.0f));
    }
    scatter(row0, row1);
  }
  couplings_.turned = zNowAll;
  couplings_.turnedAt = now;
  couplings_.haveTurned = true;
}

}  // namespace netprot
