#include "overcurrent/user_equation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/diagram/diagram.h"
#include "model/diagram/user_equations.h"
#include "overcurrent/inverse_time_curve.h"

namespace netprot {
namespace {

// The IEC standard inverse curve as a user equation: I is the current multiple and B the
// time multiplier.
const TextList kIecRaw = {
    "13", "IEC SI",                 //
    "14", "0.14*B/(I^0.02-1)",      //
    "12", "I;1",                    //
    "12", "B;1",                    //
    "15", "Current/Set current;0",  //
    "15", "Time Multiplier (B);1",  //
};

double IecTime(double tm, double multiple) { return tm * 0.14 / (std::pow(multiple, 0.02) - 1); }
double IecCurrent(double is, double tm, double time) { return is * std::pow(tm * 0.14 / time + 1, 1 / 0.02); }

TEST(UserEquation, StandardInverseBothWays) {
  UserEquation equation(kIecRaw);
  // "About 0.2971 s" and "about 1000 A"; the formula gives 0.29706 s and 1000.45 A.
  EXPECT_NEAR(equation.CalculateTime(100, 0.1f, 0, 1000), 0.2971, 0.2971 * 2e-4);
  EXPECT_NEAR(equation.CalculateTime(100, 0.1f, 0, 1000), IecTime(0.1, 10), 1e-6);
  EXPECT_NEAR(equation.CalculateTime(100, 2, 0, 350), IecTime(2, 3.5), 1e-5);
  EXPECT_FLOAT_EQ(equation.CalculateTime(100, 0.1f, 0, 100), -1);
  EXPECT_FLOAT_EQ(equation.CalculateTime(100, 0.1f, 0, 50), -1);
  EXPECT_FLOAT_EQ(equation.CalculateTime(0, 0.1f, 0, 50), -1);

  float current = 0;
  equation.CalculateCurrent(false, current, 100, 0.1f, 0, 0.297f);
  EXPECT_NEAR(current, 1000, 1000 * 1e-3);
  EXPECT_NEAR(current, IecCurrent(100, 0.1, 0.297), 0.01);
  // A warm start from a current above the answer takes 12 steps: (11 - 1.001) / 2^12 of Is.
  current = 1100;
  equation.CalculateCurrent(true, current, 100, 0.1f, 0, 0.297f);
  EXPECT_NEAR(current, IecCurrent(100, 0.1, 0.297), 100 * 10 / 4096.0);
  EXPECT_FALSE(equation.Error().has_value());
}

TEST(UserEquation, CurrentSearchEnds) {
  UserEquation equation(kIecRaw);
  float current = 0;
  // Faster than the curve at 250 000 A: 250 000; slower than at 1.001 Is: Is.
  equation.CalculateCurrent(false, current, 100, 0.1f, 0, static_cast<float>(IecTime(0.1, 2600)));
  EXPECT_FLOAT_EQ(current, 250000);
  equation.CalculateCurrent(false, current, 100, 0.1f, 0, static_cast<float>(IecTime(0.1, 1.0009)));
  EXPECT_FLOAT_EQ(current, 100);
  for (const auto& [is, tm, t] : {std::tuple{0.0f, 1.0f, 1.0f}, {100.0f, 0.0f, 1.0f}, {100.0f, 1.0f, 0.0f}}) {
    equation.CalculateCurrent(false, current = 7, is, tm, 0, t);
    EXPECT_FLOAT_EQ(current, 1);
  }
}

TEST(UserEquation, ReadFromRawLines) {
  const TextList raw = {
      "13", "Curve A",                //
      "14", "k*I+c",                  //
      "12", "k;2,5",                  // a decimal comma reads too
      "12", "I;1",                    //
      "12", "c;;0.5",                 // empty fields are skipped
      "12", "B;abc",                  // not a number: 1.0
      "1x", "z;9",                    // not an integer tag: the pair is skipped
      "12", "alone",                  // one field: no variable
      "15", "Current/Set current;1",  //
      "15", "Time Adder (C);x",       // not an integer row: ignored
      "15", "Something else;3",       // no such role: ignored
      "99", "ignored",                //
  };
  UserEquation equation(raw);
  EXPECT_EQ(equation.GetEquationName(), "Curve A");
  EXPECT_EQ(equation.GetEquation(), "k*I+c");
  EXPECT_FLOAT_EQ(equation.GetValue("k"), 2.5f);
  EXPECT_FLOAT_EQ(equation.GetValue("c"), 0.5f);
  EXPECT_FLOAT_EQ(equation.GetValue("B"), 1.0f);
  EXPECT_FLOAT_EQ(equation.GetValue("z"), 1.0f);  // no such variable
  EXPECT_FLOAT_EQ(equation.GetValue("K"), 1.0f);  // exact names only
  ASSERT_TRUE(equation.GetVarByName("K").has_value());
  EXPECT_FLOAT_EQ(*equation.GetVarByName("K"), 2.5f);
  EXPECT_FALSE(equation.GetVarByName("alone").has_value());
  EXPECT_EQ(equation.CurrentMultipleIndex(), 2);
  EXPECT_EQ(equation.TimeMultiplierIndex(), -1);
  EXPECT_EQ(equation.TimeAdderIndex(), -1);
  EXPECT_EQ(equation.RawEquation(), raw);
  EXPECT_NEAR(equation.CalculateTime(10, 1, 0, 40), 2.5 * 4 + 0.5, 1e-6);

  // Fewer than four lines: an empty equation.
  const UserEquation shortOne(TextList{"13", "n", "14"});
  EXPECT_EQ(shortOne.GetEquationName(), "");
  EXPECT_EQ(shortOne.GetEquation(), "");
}

TEST(UserEquation, VariablesBeyondTwentyAreDroppedAndTheSearchStopsAtAnEmptyName) {
  TextList raw = {"13", "many", "14", "v21"};
  for (int i = 1; i <= 21; ++i) {
    raw.push_back("12");
    raw.push_back("v" + std::to_string(i) + ";" + std::to_string(i));
  }
  UserEquation equation(raw);
  EXPECT_FLOAT_EQ(equation.GetValue("v20"), 20);
  EXPECT_FALSE(equation.GetVarByName("v21").has_value());

  UserEquation gap;
  gap.PutNameAndValue("a", 1, 3);
  gap.PutNameAndValue("b", 3, 4);  // behind an empty name
  gap.PutNameAndValue("c", 21, 5);
  EXPECT_FLOAT_EQ(*gap.GetVarByName("A"), 3);
  EXPECT_FALSE(gap.GetVarByName("b").has_value());
  EXPECT_FLOAT_EQ(gap.GetValue("b"), 4);
  EXPECT_FLOAT_EQ(gap.GetValue("c"), 1);
  gap.PutValueByIndex(1, 8);
  gap.PutValueByIndex(0, 9);
  EXPECT_FLOAT_EQ(gap.GetValue("a"), 8);
}

TEST(UserEquation, WithoutACurrentVariableEveryCurrentGivesTheSameTime) {
  TextList raw = kIecRaw;
  raw.resize(raw.size() - 4);  // no role lines
  UserEquation equation(raw);
  const float t = equation.CalculateTime(100, 0.1f, 0, 200);
  EXPECT_FLOAT_EQ(equation.CalculateTime(100, 0.1f, 0, 5000), t);
  EXPECT_FLOAT_EQ(equation.GetValue("I"), 1);  // the stored value; 1^0.02 - 1 = 0
  EXPECT_FLOAT_EQ(t, -1);                      // divides by zero: no operation
}

TEST(UserEquation, AnEquationThatCannotBeEvaluatedNeverGivesATime) {
  UserEquation unknown(TextList{"13", "Broken", "14", "0.14*Z/(I-1)", "12", "I;1", "15", "Current/Set current;0"});
  EXPECT_FLOAT_EQ(unknown.CalculateTime(100, 1, 0, 1000), -1);
  ASSERT_TRUE(unknown.Error().has_value());
  EXPECT_EQ(unknown.Error()->code, 3);
  EXPECT_EQ(unknown.Error()->position, 7);
  float current = 5;
  unknown.CalculateCurrent(false, current, 100, 1, 0, 0.5f);
  EXPECT_FLOAT_EQ(current, -1);
  // Reported once.
  EXPECT_EQ(unknown.TakeErrorWarning(),
            "User equation \"Broken\" cannot be evaluated: Unknown variable or missing operator or..? Position in "
            "string: 7");
  EXPECT_FALSE(unknown.TakeErrorWarning().has_value());
  unknown.CalculateTime(100, 1, 0, 1000);
  EXPECT_FALSE(unknown.TakeErrorWarning().has_value());

  UserEquation arithmetic(TextList{"13", "Log", "14", "LN(2-I)", "12", "I;1", "15", "Current/Set current;0"});
  EXPECT_NEAR(arithmetic.CalculateTime(100, 1, 0, 150), std::log(0.5), 1e-6);
  EXPECT_FALSE(arithmetic.Error().has_value());
  EXPECT_FLOAT_EQ(arithmetic.CalculateTime(100, 1, 0, 300), -1);
  ASSERT_TRUE(arithmetic.Error().has_value());
  EXPECT_EQ(arithmetic.Error()->code, 0);
  EXPECT_EQ(arithmetic.TakeErrorWarning(),
            "User equation \"Log\" cannot be evaluated: arithmetic error (division by zero, a function outside its "
            "domain or an overflow).");
  // A new text starts without an error.
  arithmetic.PutEquation("I");
  EXPECT_FALSE(arithmetic.Error().has_value());
  EXPECT_FLOAT_EQ(arithmetic.CalculateTime(100, 1, 0, 300), 3);
}

// Curve group 12 of the PGQ relay.
float GroupTime(std::span<UserEquation* const> equations, float curve, float current, float tm = 0.1f, float ta = 0,
                float factor = 0) {
  float time = -99;
  InverseTimeCurve(CurveDirection::Time, false, current, time, {12, curve, 100, tm, ta, factor}, equations);
  return time;
}

TEST(UserEquation, UserCurveGroup) {
  UserEquation iec(kIecRaw);
  UserEquation adder(TextList{"13", "With adder", "14", "1+C", "12", "C;0", "15", "Time Adder (C);0"});
  std::vector<UserEquation*> equations = {&iec, &adder};

  EXPECT_NEAR(GroupTime(equations, 1, 1000), IecTime(0.1, 10), 1e-6);
  EXPECT_NEAR(GroupTime(equations, 0, 1000), IecTime(0.1, 10), 1e-6);  // curve held to 1..2
  EXPECT_NEAR(GroupTime(equations, 7, 1000, 1, 0.25f), 1.25, 1e-6);
  // At or below the set current the equation does not operate.
  EXPECT_FLOAT_EQ(GroupTime(equations, 1, 100), -1);
  EXPECT_FLOAT_EQ(GroupTime(equations, 1, 99), -1);
  // The multiplier is held to the group's limits 0.01..100 and reaches the equation as B;
  // the adder reaches it only as a variable.
  EXPECT_NEAR(GroupTime(equations, 1, 1000, 0.001f), IecTime(0.01, 10), 1e-7);
  EXPECT_NEAR(GroupTime(equations, 1, 1000, 0.1f, 5), IecTime(0.1, 10), 1e-6);
  // The start time caps the time.
  EXPECT_FLOAT_EQ(GroupTime(equations, 1, 150, 1, 0, 4), 4);

  float current = -1;
  float time = 0.297f;
  InverseTimeCurve(CurveDirection::Current, false, current, time, {12, 1, 100, 0.1f, 0, 0}, equations);
  EXPECT_NEAR(current, IecCurrent(100, 0.1, 0.297), 0.01);

  // No user equations.
  EXPECT_FLOAT_EQ(GroupTime({}, 1, 1000), -2);
  InverseTimeCurve(CurveDirection::Current, false, current, time, {12, 1, 100, 0.1f, 0, 0}, {});
  EXPECT_FLOAT_EQ(current, 1);

  // An equation with an error, and an entry that is no user equation, give no time.
  UserEquation broken(TextList{"13", "b", "14", "1/", "12", "I;1", "15", "Current/Set current;0"});
  std::vector<UserEquation*> others = {&broken, nullptr};
  EXPECT_FLOAT_EQ(GroupTime(others, 1, 1000), -1);
  EXPECT_FLOAT_EQ(GroupTime(others, 2, 1000), -1);
}

TEST(UserEquation, EquationListsOfTheDiagram) {
  TCompSet diagram;
  std::vector<std::string> block;
  for (const TextList* raw : {&kIecRaw}) {
    block.emplace_back("\xBD\xBD");
    for (const std::string& line : *raw) block.push_back("\xBD" + line);
  }
  diagram.FileLists().rawEquationLines = block;
  AddEquations(diagram, BuildUserEquation);
  ASSERT_EQ(diagram.FileLists().equations.size(), 1u);
  const std::vector<UserEquation*> equations = UserEquationsOf(diagram.FileLists().equations);
  ASSERT_EQ(equations.size(), 1u);
  ASSERT_NE(equations[0], nullptr);
  EXPECT_NEAR(GroupTime(equations, 1, 1000), IecTime(0.1, 10), 1e-6);

  // Rebuilt from raw equations in order; refilled in place by position.
  std::vector<std::unique_ptr<TPQEquation>> built =
      RebuildEquationList(std::vector<TextList>{kIecRaw, {"13", "second", "14", "2"}});
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[1]->GetEquationName(), "second");
  RefillEquation(built, 2, {"13", "third", "14", "3"});
  RefillEquation(built, 3, {"13", "nowhere", "14", "3"});
  EXPECT_EQ(built[1]->GetEquationName(), "third");
  EXPECT_EQ(UserEquationsOf(built)[1]->GetEquation(), "3");

  built.push_back(std::make_unique<PlainUserEquation>(EquationNameAndText{"plain", "1"}));
  EXPECT_EQ(UserEquationsOf(built)[2], nullptr);
}

}  // namespace
}  // namespace netprot
