// The shunt capacitor and per-unit calculators.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/diagram_events.h"
#include "model/text/number_text.h"
#include "params/capacitor_calculator.h"
#include "params/capacitor_help.h"
#include "params/per_unit_calculator.h"

namespace netprot {
namespace {

// The expected values fit a bank with Np = 2, Ns = 4, a line voltage of 44000 V and a rated
// voltage of 7620 V: 44000 / sqrt(3) / 4 = 6350.9 V on a unit, which is 83.345 % of 7620 V.
TEST(CapacitorCalculatorTest, DefaultsOfAWyeBank) {
  CapacitorCalculator cap;
  ASSERT_TRUE(cap.Calculate());
  EXPECT_EQ(cap.Result(0), "10.964e-6 F");
  EXPECT_EQ(cap.Result(1), "26.247 A");
  EXPECT_EQ(cap.Result(2), "6.3509e3 V");
  EXPECT_EQ(cap.Result(3), "83.345 %");
  EXPECT_EQ(cap.Result(4), "43.75 A");
  EXPECT_EQ(cap.Result(7), "43.75 A");
  EXPECT_EQ(cap.Result(8), "3.3342e6 VA");
  // Neutral current and overvoltage are worked out for the ungrounded double wye only; a wye shows
  // dashes in both rows.
  EXPECT_EQ(cap.Result(11), "- - -");
  EXPECT_EQ(cap.Result(12), "- - -");
  EXPECT_FALSE(cap.Stale());
}

// "&Help" shows the five pages below the calculator in a larger window; the "Equations"
// page holds every formula the calculator computes by.
TEST(CapacitorCalculatorTest, TheHelpPagesAndTheirEquations) {
  CapacitorCalculator calculator;
  EXPECT_EQ(calculator.WindowSize(), (Size{480, 320}));
  calculator.ShowHelp(true);
  EXPECT_EQ(calculator.WindowSize(), (Size{577, 610}));
  calculator.ShowHelp(false);
  EXPECT_EQ(calculator.WindowSize(), (Size{480, 320}));

  const auto pages = CapacitorHelpPages();
  std::vector<std::string_view> captions;
  for (const CapacitorHelpPage& page : pages) {
    captions.push_back(page.caption);
    EXPECT_FALSE(page.lines.empty()) << page.caption;
  }
  EXPECT_EQ(captions, (std::vector<std::string_view>{"Close", "Purpose", "Terminology", "How?", "Equations"}));
  std::string equations;
  // The line break after each line keeps a formula from matching across two lines.
  for (std::string_view line : pages.back().lines) equations += std::string(line) + "\n";
  // The search compares exact text, column spacing included, so realigning a row of the help page
  // needs the same change here.
  for (const char* formula : {"Cn   = Qn / (2 pi f Vn\xB2)", "In   = Qn / Vn", "Cb   = Cn \xD7 Np / Ns",
                              "Zb   = (Ns / Np) / (2 pi f Cn)", "Id   = w Cn Np Vll / Ns", "Vd   = Vll / Ns",
                              "delta             Id             Id \xD7 sqrt(3)       Vd",
                              "wye               Id / sqrt(3)   Id / sqrt(3)       Vd / sqrt(3)",
                              "Vcap \xD7 100 / Vn", "Qstp  = Iph \xD7 Vll \xD7 sqrt(3)", "Iph \xD7 Nstp",
                              "Qstp \xD7 Nstp", "D    = 6 Ns (Np - f) + 5 f",
                              "In0  = f \xD7 Np \xD7 In \xD7 (Vll / sqrt(3)) \xD7 3 / (Ns \xD7 Vn \xD7 D)",
                              "dV   = (Vll / sqrt(3)) / (Ns \xD7 Vn) \xD7 600 Ns Np / D"})
    EXPECT_NE(equations.find(formula), std::string::npos) << formula;
}

TEST(CapacitorCalculatorTest, FaultedUnitsOfADoubleWyeAndTheDeltaBank) {
  struct Case {
    CapConnection connection;
    const char* faulted;
    const char* iph;
    const char* neutral;
    const char* overvoltage;
  };
  const Case cases[] = {
      {CapConnection::DoubleWye, "1", "87.501 A", "4.5259 A", "137.95 %"},
      {CapConnection::DoubleWye, "2", "87.501 A", "26.25 A", "400.05 %"},
      {CapConnection::DoubleWye, "0", "87.501 A", "- - -", "- - -"},
      {CapConnection::DoubleWye, "3", "87.501 A", "?", "?"},
      {CapConnection::DoubleWyeGrounded, "1", "87.501 A", "- - -", "- - -"},
      {CapConnection::Delta, "1", "131.25 A", "- - -", "- - -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faulted);
    CapacitorCalculator cap;
    // The faulted count is an input of the double wye, so that connection is chosen first, the
    // count typed, and only then the connection of the case selected.
    cap.ChooseConnection(CapConnection::DoubleWye);
    cap.EditInput(cap_row::Faulted, c.faulted);
    cap.ChooseConnection(c.connection);
    ASSERT_TRUE(cap.Calculate());
    EXPECT_EQ(cap.Result(7), c.iph);
    EXPECT_EQ(cap.Result(11), c.neutral);
    EXPECT_EQ(cap.Result(12), c.overvoltage);
    if (c.connection == CapConnection::Delta) {
      // The delta raises the 43.75 A of the wye by sqrt(3) to 75.778 A inside the bank, and by
      // sqrt(3) again to 131.25 A in the phase.
      EXPECT_EQ(cap.Result(4), "75.778 A");
    }
  }
}

TEST(CapacitorCalculatorTest, FrequencyAndFaultedCountAreSeparateInputs) {
  CapacitorCalculator cap;
  cap.ChooseConnection(CapConnection::DoubleWye);
  cap.EditInput(cap_row::Faulted, "1");
  cap.ChooseFrequency(true);
  ASSERT_TRUE(cap.Calculate());
  EXPECT_EQ(cap.Result(11), "4.5259 A");  // the neutral current does not depend on the frequency
  // The capacitance goes with 1 / f: 10.964e-6 * 50 / 60 = 9.1367e-6.
  EXPECT_EQ(cap.Result(0), "9.1367e-6 F");
  // The faulted count returns with the double wye.
  cap.ChooseConnection(CapConnection::Wye);
  EXPECT_EQ(cap.InputRows(), 5);
  // The count is hidden with its row, not cleared, as the return to the double wye shows.
  EXPECT_EQ(cap.Input(cap_row::Faulted), "");
  cap.ChooseConnection(CapConnection::DoubleWye);
  EXPECT_EQ(cap.Input(cap_row::Faulted), "1");
}

TEST(CapacitorCalculatorTest, InvalidInputsTurnYellowAndKeepTheResults) {
  struct Case {
    int row;
    const char* text;
  };
  for (const Case& c : {Case{cap_row::Vn, "0"}, Case{cap_row::Np, "2.5"}, Case{cap_row::Ns, "x"},
                        Case{cap_row::Steps, "1.5"}, Case{cap_row::Faulted, "-1"}, Case{cap_row::Faulted, "0.5"}}) {
    SCOPED_TRACE(c.text);
    CapacitorCalculator cap;
    cap.ChooseConnection(CapConnection::DoubleWye);
    // A successful calculation first, so that there are results which the failing one could
    // overwrite.
    ASSERT_TRUE(cap.Calculate());
    cap.EditInput(c.row, c.text);
    // The edit alone makes the results stale; the yellow marking is checked after the refused
    // calculation.
    EXPECT_TRUE(cap.Stale());
    EXPECT_FALSE(cap.Calculate());
    EXPECT_TRUE(cap.InputsYellow());
    EXPECT_FALSE(cap.VoltageYellow());
    EXPECT_EQ(cap.Result(1), "26.247 A");
  }
  // The system voltage has its own yellow flag, apart from the one shared by the input rows.
  CapacitorCalculator cap;
  cap.EditVoltage("-44000");
  EXPECT_FALSE(cap.Calculate());
  EXPECT_TRUE(cap.VoltageYellow());
  EXPECT_FALSE(cap.InputsYellow());
}

class PerUnitCalculatorTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it; it also requires the
  // void return type.
  void Bases(const char* kv, const char* mva, const char* z1, const char* z2) {
    ASSERT_TRUE(pu.Edit(PuBox::Voltage, kv));
    ASSERT_TRUE(pu.Edit(PuBox::Power, mva));
    ASSERT_TRUE(pu.Edit(PuBox::Z1Percent, z1));
    ASSERT_TRUE(pu.Edit(PuBox::Z2Percent, z2));
  }
  PerUnitCalculator pu;
};

TEST_F(PerUnitCalculatorTest, PercentInOhmsAndTheirCombinations) {
  Bases("20", "100", "10", "1");
  // Ohms are percent / 100 * kV^2 / MVA: 0.1 * 400 / 100 = 0.4.
  EXPECT_EQ(pu.Ohms1(), "0.4000");
  // A base of 10^2 / 1 = 100 ohms makes one percent one ohm, so the combinations work on 1 and 3:
  // 1 + 3, 1 - 3, sqrt(1 + 9), and sqrt(1 - 9), which has no real value and shows asterisks.
  Bases("10", "1", "1", "3");
  struct Case {
    PuCombination combination;
    const char* result;
  };
  for (const Case& c : {Case{PuCombination::Sum, "4"}, Case{PuCombination::Difference, "- 2"},
                        Case{PuCombination::RootOfSum, "3.1623"}, Case{PuCombination::RootOfDifference, "****"}}) {
    pu.Combine(c.combination);
    EXPECT_EQ(pu.Result(), c.result);
  }
  // A base power of 0 leaves the ohms; an edit empties the result.
  ASSERT_TRUE(pu.Edit(PuBox::Power, "0"));
  // The conversion would divide by the base power, so at 0 the last ohms stay.
  EXPECT_EQ(pu.Ohms2(), "3");
  EXPECT_EQ(pu.Result(), "");
}

TEST_F(PerUnitCalculatorTest, EachBoxTakesOnlyATextOfDigitsAndOneSeparator) {
  // Point and comma are both accepted, but the box holds the system's separator, so the expected
  // text is built from it.
  const std::string sep(1, GetDecimalSeparator());
  struct Case {
    const char* text;
    bool accepted;
  };
  // Typing, a replaced selection and a paste all hand over the box's whole new text.
  for (const Case& c : {Case{"1.5", true}, Case{"1,5", true}, Case{"", true}, Case{"1.5.", false}, Case{"1,5.2", false},
                        Case{"12a", false}, Case{"-3", false}, Case{"1e3", false}}) {
    SCOPED_TRACE(c.text);
    // A new calculator for each case, so that no earlier text influences whether the next is
    // accepted.
    PerUnitCalculator calc;
    EXPECT_EQ(calc.Edit(PuBox::Z1Percent, c.text), c.accepted);
  }
  // A separator in one box does not refuse one in another.
  ASSERT_TRUE(pu.Edit(PuBox::Voltage, "0.4"));
  EXPECT_TRUE(pu.Edit(PuBox::Power, "1.5"));
  EXPECT_EQ(pu.Text(PuBox::Power), "1" + sep + "5");
  // A refused edit leaves the box as it was.
  EXPECT_FALSE(pu.Edit(PuBox::Power, "1.5."));
  EXPECT_EQ(pu.Text(PuBox::Power), "1" + sep + "5");
}

TEST_F(PerUnitCalculatorTest, PreviousBringsTheBasesOfTheLastClosing) {
  Bases("110", "50", "1", "1");
  // Hide(false) remembers 110 and 50 as the previous bases; Hide(true) below must not replace them
  // with 20 and 10.
  pu.Hide(false);
  Bases("20", "10", "1", "1");
  pu.Hide(true);  // taken back by the parameter panel: the previous bases stay
  PerUnitCalcInput input;
  input.voltage = "33";
  input.power = "2";
  pu.Open(input);
  // Each box fetches its own previous value: the voltage returns to 110 while the power keeps the
  // 2 it was opened with.
  pu.Previous(PuBox::Voltage);
  EXPECT_EQ(pu.Text(PuBox::Voltage), "110");
  EXPECT_EQ(pu.Text(PuBox::Power), "2");
  pu.Previous(PuBox::Power);
  EXPECT_EQ(pu.Text(PuBox::Power), "50");
}

}  // namespace
}  // namespace netprot
