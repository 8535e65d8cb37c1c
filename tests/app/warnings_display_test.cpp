/*
 * Checks how FormatWarnings turns the collected warnings and the command just run into what the
 * user sees: whether anything is shown, the memo's lines, the icon's hint and the memo's size.
 * Lines follow the order of the warning kinds, between a fixed first line and a closing note, and
 * the command can keep a kind out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/warnings_display.h"
#include "model/results/calculation_codes.h"
#include "model/results/warning_lists.h"

// Its own namespace: its Lines is a type, the settings file tests' a function.
namespace netprot::warnings_display_test {
namespace {

using Lines = std::vector<std::string>;

TEST(WarningsDisplay, NoWarningShowsNothing) {
  const WarningLists none;
  const WarningsDisplay display = FormatWarnings(none, CommandCodes::SolveNetwork);
  EXPECT_FALSE(display.shown);
  // The hint keeps its opening words even when there is nothing to show.
  EXPECT_EQ(display.iconHint, "Warnings in ");
}

TEST(WarningsDisplay, ChartFlagIsListedByItsMessageAlone) {
  WarningLists warnings;
  warnings.Set(WarningKind::ChartRelaysMissing, "1");
  const WarningsDisplay display = FormatWarnings(warnings, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(display.shown);
  EXPECT_EQ(display.memoLines, (Lines{"( X ) ", "Did not find all relays or current trafos for the graph!",
                                      "NOTE: only one warning of each type"}));
  // The stored "1" is only a flag: it reaches the icon's hint but not the memo, where the message
  // stands without a name.
  EXPECT_EQ(display.iconHint, "Warnings in 1 ");
  // Each line takes 16 in height and each character 8 in width, plus 32 both ways: 3 lines give
  // 80, and the 56 characters of the message give 480.
  EXPECT_EQ(display.memoHeight, 3 * 16 + 32);
  EXPECT_EQ(display.memoWidth, 56 * 8 + 32);
}

TEST(WarningsDisplay, KindsInOrderWithTheirMessages) {
  WarningLists warnings;
  // Added out of order: the listing follows the kinds.
  warnings.Add(WarningKind::AutotransformerVoltage, "AT1");
  // Names added to one kind share a line, joined by a comma as "G1,G2". Set instead supplies the
  // three-winding transformer's whole line.
  warnings.Add(WarningKind::MachineReactances, "G1");
  warnings.Add(WarningKind::MachineReactances, "G2");
  warnings.Set(WarningKind::ThreeWindingTransformer, "T3: impedances of the 3w transformer do not fit");
  warnings.Add(WarningKind::DAxisTimeConstantsOther, "M1");
  warnings.Add(WarningKind::SmallMagnetizingCurrent, "T2");
  warnings.Add(WarningKind::DirectionalityNotInUse, "R1");

  const WarningsDisplay display = FormatWarnings(warnings, CommandCodes::LineToEarthFault);
  ASSERT_TRUE(display.shown);
  const Lines expected = {
      "( X ) ",
      "G1,G2 : X, X', or X\" not correct, default values used !",
      "M1:  d-axis time constants not correct",
      "R1 : directionality not in use",
      "T3: impedances of the 3w transformer do not fit",
      "T2: Small magnetization current. Default used. See parameter Hint",
      "AT1: Secondary voltage too large in Autotrafo (must be: V2 < V1)",
      "NOTE: only one warning of each type",
  };
  EXPECT_EQ(display.memoLines, expected);
  // The hint is compared with its exact spacing, two spaces after some names. The three-winding
  // transformer appears as "3wTrafo", not by its stored text.
  EXPECT_EQ(display.iconHint, "Warnings in G1,G2 M1 R1 3wTrafo  T2  AT1  ");
  EXPECT_EQ(display.memoHeight, 8 * 16 + 32);
  // The longest warning line sets the width; the closing note is not measured.
  std::size_t longest = 0;
  // Stops before the closing note. The longest line is the one for T2 with 65 characters, so the
  // width is 65 * 8 + 32 = 552.
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) longest = std::max(longest, expected[i].size());
  EXPECT_EQ(display.memoWidth, static_cast<int>(longest) * 8 + 32);
}

TEST(WarningsDisplay, DirectionalityIsNotListedWithTheSequenceImpedances) {
  WarningLists warnings;
  warnings.Add(WarningKind::DirectionalityNotInUse, "R1");
  // With this command a directionality warning alone does not even open the display; the
  // line-to-earth fault above lists the same kind.
  EXPECT_FALSE(FormatWarnings(warnings, CommandCodes::SequenceImpedances).shown);
  warnings.Add(WarningKind::PhaseShift, "T1");
  const WarningsDisplay display = FormatWarnings(warnings, CommandCodes::SequenceImpedances);
  // R1 is still in the lists but stays out of both the memo and the hint.
  EXPECT_EQ(display.memoLines,
            (Lines{"( X ) ", "T1 : phase shift not physically possible", "NOTE: only one warning of each type"}));
  EXPECT_EQ(display.iconHint, "Warnings in T1 ");
}

}  // namespace
}  // namespace netprot::warnings_display_test
