/*
 * Checks the numbers and texts around a diagram's calculation: the operation it records and
 * announces, the fixed integer codes, the counts that size the transformer and relay arrays, the
 * warning lists and the texts of results. The diagram tests set state on the fixture's `diagram`
 * and read it back through its accessors. The formatting tests change the decimal separator, which
 * lives outside the diagram, so they set the point again before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "diagram_fixture.h"
#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"
#include "model/results/warning_lists.h"
#include "model/text/compact_number_text.h"
#include "model/text/number_text.h"

namespace netprot {
namespace {

using testing::DiagramTest;

class DiagramCalculationTest : public DiagramTest {};

TEST_F(DiagramCalculationTest, SetApplOpRecordsTheKindAndAnnouncesItWithTheFaultMethod) {
  std::vector<std::pair<int, int>> announced;
  // `announced` is declared before the subscription and so outlives it; the callback writes to it
  // by reference.
  const Subscription subscription = diagram.Events().operationSet.Subscribe(
      [&](int applOp, int faultMethod) { announced.emplace_back(applOp, faultMethod); });
  // The announcement carries the fault method in force when SetApplOp is called, so the method has
  // to be set first. In the other order the first pair would hold the previous method.
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusSuperposition;
  diagram.SetApplOp(ApplOpCode::FaultAtAllBuses);
  EXPECT_EQ(diagram.Calculation().applOp, ApplOpCode::FaultAtAllBuses);
  diagram.Calculation().faultMethod = FaultMethodCode::NoFault;
  diagram.SetApplOp(ApplOpCode::LoadFlow);
  EXPECT_EQ(diagram.Calculation().applOp, ApplOpCode::LoadFlow);
  const std::vector<std::pair<int, int>> expected = {
      {ApplOpCode::FaultAtAllBuses, FaultMethodCode::AllBusSuperposition},
      {ApplOpCode::LoadFlow, FaultMethodCode::NoFault}};
  EXPECT_EQ(announced, expected);
}

TEST_F(DiagramCalculationTest, TheCodesKeepTheirNumbers) {
  // Checked at compile time: a changed number stops the build instead of failing a run.
  static_assert(ApplOpCode::Cleared == 0 && ApplOpCode::NetworkSolved == 2 && ApplOpCode::Opened == 4 &&
                ApplOpCode::Deleted == 5 && ApplOpCode::ThreePhaseFault == 6 && ApplOpCode::LineToLineFault == 7 &&
                ApplOpCode::LineToEarthFault == 8 && ApplOpCode::LoadFlow == 9 &&
                ApplOpCode::GivenOutputVoltages == 10 && ApplOpCode::LineToLineToEarthFault == 11 &&
                ApplOpCode::LoadFlowWithTapChangers == 12 && ApplOpCode::OutputVoltagesWithTapChangers == 13 &&
                ApplOpCode::FaultAtAllBuses == 14 && ApplOpCode::UnsymmetricalLoads == 15 &&
                ApplOpCode::OneOpenLine == 16 && ApplOpCode::TwoOpenLines == 17 && ApplOpCode::RelayCoordination == 18);
  static_assert(FaultMethodCode::NoFault == 0 && FaultMethodCode::SuperpositionWithMachines == 1 &&
                FaultMethodCode::Iec60909 == 2 && FaultMethodCode::AllBusIec == 3 &&
                FaultMethodCode::AllBusSuperposition == 4 && FaultMethodCode::AllBusSequenceImpedances == 5 &&
                FaultMethodCode::ResultsCleared == 6 && FaultMethodCode::CoordinationFaultPosition == 7);
  // Command codes are a numbering of their own. 15 is SequenceImpedances here but
  // UnsymmetricalLoads among the operation codes, so the two must not be mixed.
  static_assert(CommandCodes::SequenceImpedances == 15 && CommandCodes::AllBusThreePhase == 18 &&
                CommandCodes::AllBusSequenceImpedances == 23 && CommandCodes::TwoOpenLines == 26);
  for (int kind = 0; kind <= 18; ++kind) {
    // The network kinds are 2 NetworkSolved, 9 LoadFlow, 10 GivenOutputVoltages, and 12 and 13
    // with tap changers. Fault kinds such as 6 and 14 must answer false.
    const bool network = kind == 2 || kind == 9 || kind == 10 || kind == 12 || kind == 13;
    EXPECT_EQ(IsNetworkOperation(kind), network) << kind;
  }
}

TEST_F(DiagramCalculationTest, CountsNeverGoNegativeAndSizeTheArrays) {
  diagram.PutNcurrTr(2);
  diagram.PutNRelays(-3);
  diagram.PutNMeasZ(0);
  diagram.PutNPQEMrel(1);
  EXPECT_EQ(diagram.NoCurrTr(), 2);
  EXPECT_EQ(diagram.NoRelays(), 0);
  EXPECT_EQ(diagram.NoMeasZ(), 0);
  EXPECT_EQ(diagram.NoPQEMrel(), 1);

  // The counts must be put before this call, which sizes one array from each: 2 gives two entries,
  // 1 gives a single null entry, and the -3 stored as 0 gives an empty array.
  diagram.GetMemForCurrTrAndRelays();
  EXPECT_EQ(diagram.ppCurrTrafoList().size(), 2u);
  EXPECT_TRUE(diagram.ppRelayList().empty()) << "no array for a count of 0";
  EXPECT_TRUE(diagram.ppMeasZList().empty());
  ASSERT_EQ(diagram.ppPQEMRelList().size(), 1u);
  EXPECT_EQ(diagram.ppPQEMRelList()[0], nullptr);

  // A component destroyed during a calculation leaves no handle in the arrays.
  TComp& ct = Place("CurrTrafo_d_img");
  TComp& relay = Place("PGQrelay_d_img");
  diagram.ppCurrTrafoList()[0] = &ct;
  diagram.ppPQEMRelList()[0] = &relay;
  CompHandle gone = &ct;
  // Destroying the transformer nulls its entry, while the relay's entry in the other array stays
  // as it was.
  diagram.ReallyDeleteComp(gone);
  EXPECT_EQ(diagram.ppCurrTrafoList()[0], nullptr);
  EXPECT_EQ(diagram.ppPQEMRelList()[0], &relay);

  diagram.FreeMemForCurrTrAndRelays();
  EXPECT_TRUE(diagram.ppCurrTrafoList().empty());
  EXPECT_TRUE(diagram.ppPQEMRelList().empty());
  EXPECT_EQ(diagram.NoCurrTr(), 2) << "freeing the arrays keeps the counts";

  // The component count follows the same rule as the others: -1 is stored as 0 and does not leave
  // the 7 standing.
  diagram.putNcomp(7);
  EXPECT_EQ(diagram.NoOfComp(), 7);
  diagram.putNcomp(-1);
  EXPECT_EQ(diagram.NoOfComp(), 0);
}

TEST(WarningListsTest, CollectEachLabelOncePerKind) {
  WarningLists warnings;
  EXPECT_TRUE(warnings.Empty());
  warnings.Add(WarningKind::PhaseShift, "T1");
  warnings.Add(WarningKind::PhaseShift, "T2");
  // The repeated T1 and the empty label below add nothing, so the list reads T1,T2 in the order of
  // first adding.
  warnings.Add(WarningKind::PhaseShift, "T1");
  warnings.Add(WarningKind::PhaseShift, "");
  warnings.Add(WarningKind::AutotransformerVoltage, "AT1");
  warnings.Set(WarningKind::ChartRelaysMissing, "coord.");
  EXPECT_EQ(warnings.Get(WarningKind::PhaseShift), "T1,T2");
  EXPECT_EQ(warnings.Get(WarningKind::AutotransformerVoltage), "AT1");
  EXPECT_EQ(warnings.Get(WarningKind::ChartRelaysMissing), "coord.");
  EXPECT_EQ(warnings.Get(WarningKind::MachineReactances), "");

  // A value outside the kinds reads empty and takes nothing.
  warnings.Add(static_cast<WarningKind>(kWarningKindCount + 1), "X");
  // 0 lies just below the kinds and kWarningKindCount + 1 just above them, so both ends of the
  // range are tried.
  warnings.Set(static_cast<WarningKind>(0), "X");
  EXPECT_EQ(warnings.Get(static_cast<WarningKind>(kWarningKindCount + 1)), "");

  warnings.Clear();
  EXPECT_TRUE(warnings.Empty());
}

TEST(FloatToText6Test, ChoosesTheFormatByMagnitude) {
  struct Case {
    float x;
    const char* text;
  };
  // The tried values show the steps: 9.8e-5 and negatives give 0.0, 0.5 gets four decimals,
  // 12345.678 is rounded to 12346, 123456.7 becomes 1.23E5, and 3e9 is held at the ceiling text
  // 1.0e8.
  const Case cases[] = {
      {0.0f, "0.0"},        {-5.0f, "0.0"},        {9.8e-5f, "0.0"},      {0.00012f, "0.0001"},
      {0.5f, "0.5000"},     {1.0f, "1"},           {12345.678f, "12346"}, {99999.0f, "99999"},
      {110000.0f, "1.1E5"}, {123456.7f, "1.23E5"}, {1e8f, "1.0e8"},       {3e9f, "1.0e8"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToText6(c.x), c.text) << c.x;

  SetDecimalSeparator(',');
  EXPECT_EQ(FloatToText6(0.5f), "0,5000");
  // Without this the comma would stay in force for tests that run later in the same process.
  SetDecimalSeparator('.');
}

// The result time's texts: three or two decimals after the user's separator.
TEST(FloatToText3CommaTest, ThreeDecimalsAfterTheUsersSeparator) {
  // 0.0995 rounds up to 0.100, a negative value keeps its sign, and 5e6 is held at 2000000.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0.000"},      {0.001f, "0.001"},  {0.0995f, "0.100"},    {0.1f, "0.100"},
      {12.3456f, "12.346"}, {-0.02f, "-0.020"}, {5e6f, "2000000.000"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(FloatToText3Comma(x), text) << x;
  EXPECT_EQ(FloatToText2Fixed(0.196f), "0.20");
  EXPECT_EQ(FloatToText2Fixed(0.004f), "0.00");
  // Unlike the three-decimal text, which shows -0.020, the two-decimal text turns a negative value
  // into 0.00.
  EXPECT_EQ(FloatToText2Fixed(-3.0f), "0.00");
  SetDecimalSeparator(',');
  EXPECT_EQ(FloatToText2Fixed(1.5f), "1,50");
  EXPECT_EQ(FloatToText3Comma(1.5f), "1,500");
  SetDecimalSeparator('.');
}

}  // namespace
}  // namespace netprot
