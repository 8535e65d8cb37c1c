// The per-unit column: which rule a row follows by its name, and the conversions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "params/per_unit.h"

namespace netprot {
namespace {

// One row name with the same quantity in physical and in per-unit terms. The name alone picks the
// conversion rule, and the two values must turn into each other under the bases the test body
// sets.
struct RowCase {
  std::string name;
  float physical;
  float perUnit;  // at 100 MVA, 10 kV, 50 Hz: Zbase 1 ohm, Ibase 5773.5 A
};

class PerUnitRow : public ::testing::TestWithParam<RowCase> {};

// The frequency is left at its default, which the capacitance row relies on: 1 / (2 pi 50 x 1e-3)
// is 3.1831 ohms, over a base of 10 x 10 / 100 = 1 ohm.
TEST_P(PerUnitRow, ConvertsBothWaysByTheRowsName) {
  const RowCase& c = GetParam();
  RowConversion conversion;
  conversion.bases = {100.0f, 10.0f};
  EXPECT_FLOAT_EQ(conversion.bases.Zbase(), 1.0f);
  const RowUnit unit = RowUnitOf(c.name, false);
  // The tolerance is relative, because the rows run from 0.01 to 1e8. A row that expects zero
  // would have no tolerance left.
  EXPECT_NEAR(ToPerUnit(unit, c.physical, conversion), c.perUnit, 1e-4 * std::fabs(c.perUnit));
  EXPECT_NEAR(ToPhysical(unit, c.perUnit, conversion), c.physical, 1e-4 * std::fabs(c.physical));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, PerUnitRow, ::testing::Values(
    RowCase{"R", 2.0f, 2.0f},
    RowCase{"X0", 3.0f, 3.0f},
    RowCase{"V1", 10000.0f, 1.0f},
    RowCase{"VAn", 1e8f, 1.0f},
    RowCase{"I", 5773.5027f, 1.0f},
    RowCase{"Io1", 57.735f, 0.01f},   // three characters: a current
    RowCase{"IsIn", 5.0f, 5.0f},      // four: left as it is
    RowCase{"A1", 577.35f, 0.1f},
    RowCase{"X/R", 7.0f, 7.0f},       // a ratio
    RowCase{"Z0/Z1(1-2)", 0.8f, 0.8f},
    RowCase{"P", 5e7f, 0.5f},
    RowCase{"Q", 2e6f, 0.02f},
    RowCase{"pf", 0.9f, 0.9f},        // lower case: not a power
    RowCase{"", 4.0f, 4.0f},
    RowCase{"C", 1e-3f, 3.18310f}),   // the reactance 1 / (2 pi 50 C) in per unit
    [](const auto& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so X/R becomes row_X_R_8. The
      // index keeps names apart that clean to the same text, and the cast keeps isalnum defined
      // for negative characters.
      for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return "row_" + name + "_" + std::to_string(info.index);
    });
// clang-format on

TEST(PerUnit, ACapacitanceGoesToItsReactanceAndComesBack) {
  RowConversion conversion;
  conversion.bases = {100.0f, 10.0f};
  const float pu = ToPerUnit(RowUnit::Farads, 1e-3f, conversion);
  EXPECT_NEAR(pu, 1.0 / (2 * 3.14159265 * 50 * 1e-3), 1e-4);
  EXPECT_NEAR(ToPhysical(RowUnit::Farads, pu, conversion), 1e-3f, 1e-8);
  // Zero or negative capacitance has no usable reactance, so the result is 0 instead of a division
  // by zero.
  EXPECT_EQ(ToPerUnit(RowUnit::Farads, 0.0f, conversion), 0.0f);
  EXPECT_EQ(ToPerUnit(RowUnit::Farads, -1.0f, conversion), 0.0f);
  conversion.frequency = 60.0f;
  EXPECT_NEAR(ToPerUnit(RowUnit::Farads, 1e-3f, conversion), 1.0 / (2 * 3.14159265 * 60 * 1e-3), 1e-4);
}

TEST(PerUnit, TheThreeWindingX23IsBasedOnTheSecondaryVoltage) {
  RowConversion conversion;
  // These bases give 50 ohms, so the ordinary rule would turn 1 ohm into 0.02; the 2.0 expected
  // below can only come from the secondary voltage.
  conversion.bases = {2.0f, 10.0f};
  EXPECT_EQ(RowUnitOf("X23 *", true), RowUnit::SecondaryOhms);
  EXPECT_EQ(RowUnitOf("X23 *", false), RowUnit::Ohms);
  conversion.secondaryVoltage = 1000.0f;
  // 1 ohm x 2 MVA / (1000 V)^2.
  EXPECT_FLOAT_EQ(ToPerUnit(RowUnit::SecondaryOhms, 1.0f, conversion), 2.0f);
  EXPECT_FLOAT_EQ(ToPhysical(RowUnit::SecondaryOhms, 2.0f, conversion), 1.0f);
  // Without a readable secondary voltage the result is 1.
  conversion.secondaryVoltage.reset();
  EXPECT_EQ(ToPerUnit(RowUnit::SecondaryOhms, 5.0f, conversion), 1.0f);
  EXPECT_EQ(ToPhysical(RowUnit::SecondaryOhms, 5.0f, conversion), 1.0f);
  // A zero voltage counts as unreadable too, since it would otherwise be divided by.
  conversion.secondaryVoltage = 0.0f;
  EXPECT_EQ(ToPerUnit(RowUnit::SecondaryOhms, 5.0f, conversion), 1.0f);
}

TEST(PerUnit, BasesNearZeroAreLiftedSoTheBaseImpedanceStaysFinite) {
  EXPECT_EQ(LiftBasePower(0.0f), 1e-6f);
  EXPECT_EQ(LiftBasePower(-3.0f), 1e-6f);
  EXPECT_EQ(LiftBasePower(2.0f), 2.0f);
  EXPECT_EQ(LiftBaseVoltage(0.0f), 0.001f);
  EXPECT_EQ(LiftBaseVoltage(0.5f), 0.5f);
  // Lifted to 1e-6 MVA, the power gives 10 x 10 / 1e-6 = 1e8 ohms, large but finite.
  const PerUnitBases bases{LiftBasePower(0.0f), 10.0f};
  EXPECT_TRUE(std::isfinite(bases.Zbase()));
}

}  // namespace
}  // namespace netprot
