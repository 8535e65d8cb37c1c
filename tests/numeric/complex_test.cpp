/*
 * Checks single-precision complex arithmetic at its edges: clamping of each part to plus or minus
 * 1e35, the guard against tiny divisors, magnitude, angle, tangent, and the conversions between
 * phase and sequence values. Most limits are tables run in a loop, where SCOPED_TRACE names the
 * failing row. Exact equality is used where small whole numbers leave no rounding error,
 * ExpectNear where quotients or rotations round.
 */
#include "numeric/complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace netprot {
namespace {

constexpr float kLimit = 1e35f;
constexpr float kPi = static_cast<float>(std::numbers::pi);

// The tolerance is absolute, so this suits parts around 1 or smaller, not values near the clamp.
void ExpectNear(const TComplex& actual, const TComplex& expected, float tolerance = 1e-6f) {
  EXPECT_NEAR(actual.re, expected.re, tolerance);
  EXPECT_NEAR(actual.im, expected.im, tolerance);
}

TEST(ComplexTest, DivisionGuardsZeroAndSaturates) {
  struct Case {
    const char* name;
    TComplex a, b, expected;
  };
  // With divisor 2e-35 the quotients are 1.5e35 and 2e35, so both parts clamp to 1e35; with 5e-36
  // the guard answers zero instead of a clamped value. The ordinary row is (11 + 2j) / 25.
  const std::vector<Case> cases = {
      {"near-zero divisor gives zero", {3, 4}, {1e-36f, -1e-36f}, {0, 0}},
      {"one part zero, the other below the guard", {3, 4}, {0, 5e-36f}, {0, 0}},
      {"both quotients clamp", {3, 4}, {2e-35f, 0}, {kLimit, kLimit}},
      {"clamp keeps the sign", {-3, 4}, {2e-35f, 0}, {-kLimit, kLimit}},
      {"ordinary quotient", {1, 2}, {3, 4}, {0.44f, 0.08f}},
      {"divide by j", {1, 0}, {0, 1}, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TComplex q = ComplexDiv(c.a, c.b);
    EXPECT_FLOAT_EQ(q.re, c.expected.re);
    EXPECT_FLOAT_EQ(q.im, c.expected.im);
  }

  // A tiny but valid divisor is computed, not guarded.
  const TComplex big = ComplexDiv({3, 4}, {1e-30f, 0});
  // Dividing by the expected size makes the tolerance relative; neighbouring floats near 3e30 lie
  // far more than 1e-5 apart.
  EXPECT_NEAR(big.re / 3e30f, 1.0f, 1e-5f);
  EXPECT_NEAR(big.im / 4e30f, 1.0f, 1e-5f);
}

TEST(ComplexTest, InverseIsDivisionOfOne) {
  ExpectNear(ComplexInv({0, 2}), {0, -0.5f});
  ExpectNear(ComplexInv({3, 4}), {0.12f, -0.16f});
  EXPECT_EQ(ComplexInv({0, 0}), (TComplex{0, 0}));
}

TEST(ComplexTest, MultiplicationSaturatesBothSigns) {
  struct Case {
    TComplex a, b, expected;
  };
  // 1e20 * 1e20 is 1e40, beyond the largest float (about 3.4e38), so the clamp has to act before
  // the result is narrowed. Two imaginary factors give a negative real part, hence -kLimit in the
  // fourth row.
  const std::vector<Case> cases = {
      {{1e20f, 0}, {1e20f, 0}, {kLimit, 0}},
      {{-1e20f, 0}, {1e20f, 0}, {-kLimit, 0}},
      {{0, 1e20f}, {1e20f, 0}, {0, kLimit}},
      {{0, 1e20f}, {0, 1e20f}, {-kLimit, 0}},
      // Intermediate products beyond single range are still exact in double.
      {{1e30f, 1e30f}, {1e-30f, -1e-30f}, {2, 0}},
      {{1, 2}, {3, 4}, {-5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.re << "," << c.a.im << " * " << c.b.re << "," << c.b.im);
    const TComplex p = ComplexMul(c.a, c.b);
    EXPECT_FLOAT_EQ(p.re, c.expected.re);
    EXPECT_FLOAT_EQ(p.im, c.expected.im);
  }
}

TEST(ComplexTest, AbsSaturatesAboveRootOfLimit) {
  EXPECT_DOUBLE_EQ(ComplexAbs({3, 4}), 5.0);
  EXPECT_DOUBLE_EQ(ComplexAbs({-3, -4}), 5.0);
  EXPECT_DOUBLE_EQ(ComplexAbs({0, 0}), 0.0);
  // The squared magnitude is what meets the limit: 4e17 squared is 1.6e35 and gives 1e35, while
  // 3e17 squared is 9e34 and returns 3e17. The result therefore jumps at about 3.16e17.
  EXPECT_DOUBLE_EQ(ComplexAbs({4e17f, 0}), 1e35);
  EXPECT_DOUBLE_EQ(ComplexAbs({0, -4e17f}), 1e35);
  // Each square is below the limit, their sum is not.
  EXPECT_DOUBLE_EQ(ComplexAbs({2.5e17f, 2.5e17f}), 1e35);
  EXPECT_NEAR(ComplexAbs({3e17f, 0}), 3e17, 3e17 * 1e-7);
}

TEST(ComplexTest, ArgCoversEveryQuadrantAndAxis) {
  struct Case {
    TComplex a;
    float expected;
  };
  // Angles are radians up to and including +pi, which is what the negative real axis gives; zero
  // has angle 0.
  const std::vector<Case> cases = {
      {{1, 1}, kPi / 4}, {{-1, 1}, 3 * kPi / 4}, {{-1, -1}, -3 * kPi / 4}, {{1, -1}, -kPi / 4}, {{-1, 0}, kPi},
      {{0, 0}, 0},       {{0, 2}, kPi / 2},      {{0, -2}, -kPi / 2},      {{5, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.re << "," << c.a.im);
    EXPECT_FLOAT_EQ(ComplexArg(c.a), c.expected);
  }
}

TEST(ComplexTest, SequenceComponentsOfBalancedSets) {
  const TComplex one{1, 0}, zero{0, 0};
  TComplex pos, neg, zer;

  PhaseToSeq(one, A2, A, pos, neg, zer);
  ExpectNear(pos, one);
  ExpectNear(neg, zero);
  ExpectNear(zer, zero);

  // Swapping the second and third phases moves the whole set from pos to neg.
  PhaseToSeq(one, A, A2, pos, neg, zer);
  ExpectNear(pos, zero);
  ExpectNear(neg, one);
  ExpectNear(zer, zero);

  PhaseToSeq(one, one, one, pos, neg, zer);
  ExpectNear(pos, zero);
  ExpectNear(neg, zero);
  ExpectNear(zer, one);
}

TEST(ComplexTest, PhaseValuesFromSequenceValues) {
  const TComplex one{1, 0}, zero{0, 0};
  TComplex pa, pb, pc;

  SeqToPhase(one, zero, zero, pa, pb, pc);
  ExpectNear(pa, one);
  ExpectNear(pb, A2);
  ExpectNear(pc, A);

  SeqToPhase(zero, zero, one, pa, pb, pc);
  ExpectNear(pa, one);
  ExpectNear(pb, one);
  ExpectNear(pc, one);

  // The two conversions are inverse to each other.
  const TComplex s1{0.9f, 0.1f}, s2{0.05f, -0.02f}, s0{0.01f, 0.03f};
  // Three different, nonzero components make an exchanged output or a wrong scale show up in the
  // round trip.
  SeqToPhase(s1, s2, s0, pa, pb, pc);
  TComplex r1, r2, r0;
  PhaseToSeq(pa, pb, pc, r1, r2, r0);
  ExpectNear(r1, s1);
  ExpectNear(r2, s2);
  ExpectNear(r0, s0);
}

TEST(ComplexTest, ResultMayAliasAnOperand) {
  TComplex x{1, 2};
  const TComplex y{3, 4};
  ComplexAdd(x, y, x);
  EXPECT_EQ(x, (TComplex{4, 6}));

  x = {1, 2};
  ComplexSub(x, y, x);
  EXPECT_EQ(x, (TComplex{-2, -2}));

  // Both parts must be computed before either is stored: with re already overwritten by -3, im
  // would become -3*2 + 2*-3 = -12 instead of 4.
  x = {1, 2};
  ComplexMul(x, x, x);
  EXPECT_EQ(x, (TComplex{-3, 4}));

  x = {1, 2};
  TComplex z{3, 4};
  ComplexDiv(x, z, z);
  ExpectNear(z, {0.44f, 0.08f});

  x = {1, 2};
  ComplexAdd3(x, x, x, x);
  EXPECT_EQ(x, (TComplex{3, 6}));

  x = {1, 2};
  ComplexConj(x, x);
  EXPECT_EQ(x, (TComplex{1, -2}));

  x = {1, 2};
  ComplexScale(x, x, 2);
  EXPECT_EQ(x, (TComplex{2, 4}));

  // Sequence outputs may alias the phase inputs.
  TComplex a{1, 0}, b = A2, c = A;
  PhaseToSeq(a, b, c, a, b, c);
  ExpectNear(a, {1, 0});
  ExpectNear(b, {0, 0});
  ExpectNear(c, {0, 0});
}

TEST(ComplexTest, SafeTanGuardsOnlyAVanishingCosine) {
  EXPECT_FLOAT_EQ(SafeTan(0), 0);
  EXPECT_NEAR(SafeTan(kPi / 4), 1.0f, 1e-6f);
  // The single nearest pi/2 lies just above it: |cos| is about 4.4e-8, far above the guard.
  const float t = SafeTan(1.5707964f);
  // The tangent is about -1 / 4.4e-8 = -2.3e7, negative because the angle is already past pi/2.
  EXPECT_LT(t, -1e7f);
  EXPECT_GT(t, -1e8f);
  EXPECT_NE(t, -1e30f);
}

}  // namespace
}  // namespace netprot
