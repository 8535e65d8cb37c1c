// The aligned result lines of the result text boxes: a value's text by its size and kind,
// the name's marks and padding, and the lines a calculation leaves out.

#include "editor/result_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"

namespace netprot {
namespace {

struct ValueCase {
  const char* name;
  float value;
  const char* text;
};

class ResultValueTextTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ResultValueTextTest, IsTheFormatOfItsSize) {
  ResultLineState state;
  EXPECT_EQ(ResultValueText(GetParam().name, GetParam().value, state), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, ResultValueTextTest, ::testing::Values(
    ValueCase{"I", 0.05f, "      0.05"},        // %10.5g below 0.1
    ValueCase{"I", 0.0f, "         0"},
    ValueCase{"I", -0.0123456f, " -0.012346"},
    ValueCase{"I", 0.5f, "    0.5000"},         // %10.4f below 1
    ValueCase{"V", 5.0f, "     5.000"},         // %10.3f below 10
    ValueCase{"I", 10.0f, "     10.00"},        // %10.2f from 10 to below 100
    ValueCase{"I", 99.99f, "     99.99"},
    ValueCase{"P", -500.0f, "    -500.0"},      // %10.1f below 100000
    ValueCase{"I", 123456.0f, "  1.2346E5"},    // %10.5g from 100000
    ValueCase{"Z", 0.05f, "       0.1"},        // impedances always %10.1f below 100000
    ValueCase{"Z", 250000.0f, "     2.5E5"},
    ValueCase{"fii", -123.46f, "    -123.5"},
    ValueCase{"Z", 1.015625f, "     - ? -"},    // the no-value marks
    ValueCase{"Z", 0.5078125f, "     - ? -"},
    ValueCase{"Z", 1.1355033f, "     - ? -"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });
// clang-format on

TEST(ResultValueText, AnAngleAfterAnUnknownImpedanceIsUnknownToo) {
  ResultLineState state;
  EXPECT_EQ(ResultValueText("Z", 1.015625f, state), kUnknownValueText);
  EXPECT_EQ(ResultValueText("fii", 45.0f, state), kUnknownValueText);
  EXPECT_EQ(ResultValueText("fii", 45.0f, state), "      45.0") << "only the angle right after it";
  EXPECT_EQ(ResultValueText("Z", 1.015625f, state), kUnknownValueText);
  EXPECT_EQ(ResultValueText("I", 2.0f, state), "     2.000");
  EXPECT_EQ(ResultValueText("fii", 45.0f, state), "      45.0") << "another line clears the mark";
}

class ResultLineWriterTest : public ::testing::Test {
 protected:
  std::vector<std::string> Write(int displaySet, auto lines) {
    std::vector<std::string> out;
    ResultLineWriter writer(view, displaySet, state, out);
    lines(writer);
    return out;
  }

  ResultView view;
  ResultLineState state;
};

TEST_F(ResultLineWriterTest, NamesArePaddedToEightAndMarkedByTheCalculation) {
  view.applOp = ApplOpCode::LoadFlow;
  EXPECT_EQ(Write(1, [](ResultLineWriter& w) { w.Line("I1", "", 12.5f); }),
            std::vector<std::string>{"I1           12.50"});

  // A fault's values are subtransient; three times a sequence current is marked so.
  view.applOp = ApplOpCode::LineToLineFault;
  view.seqTimes3 = 3;
  EXPECT_EQ(Write(5,
                  [](ResultLineWriter& w) {
                    w.Line("I", "(Isec)", 0.05f);
                    w.Line("Vn", "", 1.0f);
                    w.Line("fii", "", 30.0f);
                  }),
            (std::vector<std::string>{"I\"*3(Isec)      0.05", "Vn\"          1.732", "fii\"          30.0"}));
  // At a time after the fault the values are no longer subtransient.
  view.resultTime = 0.1f;
  EXPECT_EQ(Write(1, [](ResultLineWriter& w) { w.Line("I", "", 2.0f); }),
            std::vector<std::string>{"I            2.000"});
}

TEST_F(ResultLineWriterTest, VoltagesAreShownTimesRootThree) {
  EXPECT_EQ(Write(1, [](ResultLineWriter& w) { w.Line("V", "", 100.0f); }),
            std::vector<std::string>{"V            173.2"});
}

// Powers mean nothing at a fault; the angle of an apparent power is never shown.
TEST_F(ResultLineWriterTest, PowersAreLeftOutOfFaultsAndTheApparentPowerHasNoAngle) {
  const auto powers = [](ResultLineWriter& w) {
    w.Line("P", "", 5.0f);
    w.Line("Q", "", 5.0f);
    w.Line("S", "", 5.0f);
    w.Line("fii", "", 5.0f);
    w.Line("I", "", 5.0f);
  };
  for (int applOp : {ApplOpCode::ThreePhaseFault, ApplOpCode::LineToLineFault, ApplOpCode::LineToEarthFault,
                     ApplOpCode::LineToLineToEarthFault}) {
    SCOPED_TRACE(applOp);
    view.applOp = applOp;
    EXPECT_EQ(Write(1, powers), std::vector<std::string>{"I\"           5.000"});
  }
  view.applOp = ApplOpCode::LoadFlow;
  EXPECT_EQ(Write(1, powers), (std::vector<std::string>{"P            5.000", "Q            5.000",
                                                        "S            5.000", "I            5.000"}));
}

TEST_F(ResultLineWriterTest, EachMethodShowsItsOwnLines) {
  const auto lines = [](ResultLineWriter& w) {
    for (const char* name : {"V", "E", "fii", "I", "Ip", "Ib"}) w.LineFor(false, name, "", 1.0f);
    w.LineFor(true, "Ipeak", "", 1.0f);
  };
  // IEC 60909 results are magnitudes of currents: no angles, voltages or sources, but the
  // peak and breaking currents.
  view.faultMethod = FaultMethodCode::Iec60909;
  std::vector<std::string> names;
  for (const std::string& line : Write(1, lines)) names.push_back(line.substr(0, 8));
  EXPECT_EQ(names, (std::vector<std::string>{"I       ", "Ip      ", "Ib      ", "Ipeak   "}));
  // Superposition results have no peak or breaking currents.
  view.faultMethod = FaultMethodCode::SuperpositionWithMachines;
  names.clear();
  for (const std::string& line : Write(1, lines)) names.push_back(line.substr(0, 8));
  EXPECT_EQ(names, (std::vector<std::string>{"V       ", "E       ", "fii     ", "I       "}));
}

TEST(ResultLineLocale, ValuesFollowTheDecimalSeparator) {
  SetDecimalSeparator(',');
  ResultLineState state;
  EXPECT_EQ(ResultValueText("I", 12.5f, state), "     12,50");
  SetDecimalSeparator('.');
}

}  // namespace
}  // namespace netprot
