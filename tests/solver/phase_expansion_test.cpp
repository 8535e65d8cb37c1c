/*
 * Checks how values in a component's first result set reach its further sets. Pairs are treated as
 * complex numbers and multiplied by A2 for set 2 and by A for set 3, totals are copied unchanged,
 * and other procedures copy or clear whole sets. Most tests fill set 1 with known numbers, run a
 * procedure and compare the later sets with set 1. The diagram-wide procedures must pass over
 * components not in use.
 */
#include "solver/phase_expansion.h"

#include <gtest/gtest.h>

#include <vector>

#include "solver_fixture.h"

namespace netprot {
namespace {

using testing::SolverTest;

class PhaseExpansion : public SolverTest {
 protected:
  // A component of the image with set 1 filled with 1, 2, 3, ...
  TComp& WithSetOne(std::string_view image, std::string name) {
    // The x position grows by 32 with the size of byName, so several components made in one test
    // do not share a place.
    TComp& c = At(image, std::move(name), 1, 32 * static_cast<int>(byName.size()), 0);
    // Every variable gets a different value, so a result taken from the wrong variable shows up.
    for (int v = 1; v <= c.Results().GetNvar(); ++v) c.Results().PutVar(v, "test", static_cast<float>(v));
    return c;
  }
  static std::vector<float> Set(const TComp& c, int set) {
    std::vector<float> values;
    // Sets lie one after another and variables count from 1: with six variables, set 3 is read
    // from 13 to 18.
    for (int v = 1; v <= c.Results().GetNvar(); ++v) values.push_back(c.Results().GetVar(v + (set - 1) * c.Results().GetNvar()));
    return values;
  }
  static void ExpectRotated(const TComp& c, int pair) {
    SCOPED_TRACE(::testing::Message() << "pair " << pair);
    const int n = c.Results().GetNvar();
    // Pair 2 is variables 3 and 4; with n = 6 its rotated values are expected at 9 and 10, then at
    // 15 and 16.
    const TComplex q{c.Results().GetVar(2 * pair - 1), c.Results().GetVar(2 * pair)};
    const TComplex b = ComplexMul(A2, q), cc = ComplexMul(A, q);
    // The comparison is exact, so the expansion has to give the same floats as ComplexMul, without
    // a tolerance.
    EXPECT_EQ(c.Results().GetVar(2 * pair - 1 + n), b.re);
    EXPECT_EQ(c.Results().GetVar(2 * pair + n), b.im);
    EXPECT_EQ(c.Results().GetVar(2 * pair - 1 + 2 * n), cc.re);
    EXPECT_EQ(c.Results().GetVar(2 * pair + 2 * n), cc.im);
  }
  static void ExpectCopied(const TComp& c, int variable) {
    SCOPED_TRACE(::testing::Message() << "variable " << variable);
    EXPECT_EQ(c.Results().GetVar(variable + c.Results().GetNvar()), c.Results().GetVar(variable));
    EXPECT_EQ(c.Results().GetVar(variable + 2 * c.Results().GetNvar()), c.Results().GetVar(variable));
  }
};

TEST(RotateByAOperators, PhaseAOf100GivesPhasesBAndC) {
  const auto [b, c] = RotateByAOperators(TComplex{100.0f, 0.0f});
  EXPECT_FLOAT_EQ(b.re, -50.0f);
  EXPECT_FLOAT_EQ(b.im, -86.60254f);
  EXPECT_FLOAT_EQ(c.re, -50.0f);
  EXPECT_FLOAT_EQ(c.im, 86.60254f);
}

TEST_F(PhaseExpansion, VoltageOfAWireExpandsToThreePhases) {
  TComp& wire = HWire("W", 0, 64, 0);  // "Vr", "Vi"
  wire.Results().PutVar(1, "test", 100.0f);
  VarNphase(wire);
  EXPECT_FLOAT_EQ(wire.Results().GetVar(3), -50.0f);
  EXPECT_FLOAT_EQ(wire.Results().GetVar(4), -86.60254f);
  EXPECT_FLOAT_EQ(wire.Results().GetVar(5), -50.0f);
  EXPECT_FLOAT_EQ(wire.Results().GetVar(6), 86.60254f);
}

// Which pairs rotate and which trailing totals are copied, per procedure and type.
TEST_F(PhaseExpansion, ProceduresRotatePairsAndCopyTotals) {
  struct Row {
    const char* name;
    const char* image;
    void (*expand)(TComp&);
    int rotatedPairs;
    // Variable numbers within set 1, following the rotated pairs: two pairs take 1 to 4, so the
    // totals start at 5.
    std::vector<int> copied;
  };
  const Row rows[] = {
      {"LoadVIThenPQ", "Load_d_img", VarNPhaseMinus, 2, {5, 6}},
      {"FeederThreePairsThenFour", "feeder_d_img", VarNphasePlus4, 3, {7, 8, 9, 10}},
      {"GeneratorThreePairsThenPQ", "Gener_d_img", VarNphasePlus2, 3, {7, 8}},
      {"ImpedanceThreePairs", "imped_d_img", VarNphase, 3, {}},
      {"BusVoltageAndPerUnit", "bush_a_img", Var1PhasePlusOne, 1, {3}},
      {"ShortCircuitTwoPairsThenTwo", "Short_d_img", VarNphasePlus2, 2, {5, 6}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TComp& c = WithSetOne(row.image, row.name);
    row.expand(c);
    for (int pair = 1; pair <= row.rotatedPairs; ++pair) ExpectRotated(c, pair);
    for (int v : row.copied) ExpectCopied(c, v);
  }
}

// Earthing components carry one zero-sequence current in every phase; a summing current
// transformer has six sets.
TEST_F(PhaseExpansion, CopyNPhaseFillsEveryFurtherSet) {
  TComp& ct = WithSetOne("CTspec_d_img", "S");
  ASSERT_EQ(ct.Results().GetMult(), 6);
  CopyNPhase(ct);
  for (int set = 2; set <= 6; ++set) EXPECT_EQ(Set(ct, set), Set(ct, 1)) << "set " << set;
  Clear3Phase(ct);
  EXPECT_EQ(Set(ct, 1), (std::vector<float>{0, 0}));
  EXPECT_EQ(Set(ct, 3), (std::vector<float>{0, 0}));
  // Set 4 still holds the copy made by CopyNPhase, so clearing three phases must not reach the
  // second group of three sets.
  EXPECT_EQ(Set(ct, 4), (std::vector<float>{1, 2}));
}

TEST_F(PhaseExpansion, VarCopyMovesOneSetAndVarClearEmptiesAll) {
  TComp& z = WithSetOne("imped_d_img", "Z");
  const std::vector<float> one = Set(z, 1);
  VarCopy(z, 1, 1);
  VarCopy(z, 1, 4);
  // There is no set 0, so this call must leave set 2 at zero.
  VarCopy(z, 0, 2);
  EXPECT_EQ(Set(z, 2), std::vector<float>(6, 0.0f));
  VarCopy(z, 1, 3);
  EXPECT_EQ(Set(z, 3), one);
  VarClear(z);
  for (int set = 1; set <= 3; ++set) EXPECT_EQ(Set(z, set), std::vector<float>(6, 0.0f));
}

TEST_F(PhaseExpansion, AllComponentsInUseOnly) {
  TComp& used = WithSetOne("imped_d_img", "Used");
  TComp& unused = WithSetOne("imped_d_img", "Unused");
  unused.ChangeInUseState();  // clears its results
  // The values go in after the state change, which would otherwise wipe them; the 9s then show
  // that ClearMultipleAll leaves this component alone.
  for (int v = 1; v <= 6; ++v) unused.Results().PutVar(v, "test", 9.0f);
  CopyMultipleAll(diagram, 1, 2);
  EXPECT_EQ(Set(used, 2), Set(used, 1));
  EXPECT_EQ(Set(unused, 2), std::vector<float>(6, 0.0f));
  ClearMultipleAll(diagram);
  EXPECT_EQ(Set(used, 1), std::vector<float>(6, 0.0f));
  EXPECT_EQ(Set(unused, 1), std::vector<float>(6, 9.0f));
}

}  // namespace
}  // namespace netprot
