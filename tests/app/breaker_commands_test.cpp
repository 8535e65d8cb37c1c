// The main window's commands on breakers and relay modes as a whole: breakers opened from
// a label file, relays set to manual or automatic group change, relay curves bounded.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../solver/solver_fixture.h"
#include "../support/fakes.h"
#include "../support/temp_folder.h"
#include "app/breaker_commands.h"
#include "app/calculation_controller.h"
#include "app/label_list_file.h"
#include "app/parameter_group_commands.h"
#include "model/kinds/relays.h"
#include "model/ports/relay_chart_port.h"
#include "platform/home_folder.h"
#include "platform/text_file.h"
#include "settings/settings_windows.h"
#include "silent_ports.h"

namespace netprot {
namespace {

bool IsOpen(const TComp& breaker) {
  return breaker.GetName() == "Breaker" ? breaker.TypeText() != "wire" : breaker.TypeText() == "open";
}

class BreakerCommandsTest : public ::testing::Test {
 protected:
  TComp& Breaker(const std::string& label) { return sketch.At("Switch_d_img", label, 1, 0, 0); }

  // The lines written with the line end given, as a file of the test's folder.
  std::filesystem::path LabelFile(const std::vector<std::string>& lines, std::string_view lineEnd = "\r\n") {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + std::string(lineEnd);
    const std::filesystem::path file = folder.path() / "open.txt";
    EXPECT_TRUE(WriteTextFileAtomic(file, bytes).ok);
    return file;
  }

  testing::DiagramSketch sketch;
  TCompSet& diagram = sketch.diagram;
  testing::RecordingDialogs dialogs;
  SettingsWindows settingsWindows{diagram};
  ParameterGroupCommands groups{diagram, settingsWindows, dialogs};
  testing::SilentRelayChart chart;
  BreakerCommands commands{diagram, dialogs, groups, chart};
  testing::TempFolder folder{"breaker_commands"};
};

// The label file dialogs open in the home folder, then in the folder of the last file read.
TEST_F(BreakerCommandsTest, LabelFileDialogsOpenInTheLastFolderUsed) {
  EXPECT_EQ(commands.LabelFolder(), HomeFolder());
  Breaker("B1");
  ASSERT_TRUE(commands.BreakerItemClick(LabelFile({"B1"})));
  EXPECT_EQ(commands.LabelFolder(), folder.path());
}

TEST(LabelListFile, ALineNamesALabelWithOrWithoutTheFilterMark) {
  EXPECT_TRUE(LabelMatchesLine("B1", "B1"));
  EXPECT_TRUE(LabelMatchesLine("B1\xA4", "B1"));
  EXPECT_TRUE(LabelMatchesLine("B1", "B1\xA4"));
  EXPECT_FALSE(LabelMatchesLine("B1\xA4\xA4", "B1"));
  EXPECT_FALSE(LabelMatchesLine("B1", "b1"));
  EXPECT_FALSE(LabelMatchesLine("B12", "B1"));
  for (const char* line : {"", " B3", "-B2", "\xC4x", "\tB1"}) EXPECT_FALSE(LabelLineCounts(line)) << line;
  for (const char* line : {"B1", "b7", "7"}) EXPECT_TRUE(LabelLineCounts(line)) << line;
}

// Every breaker a counting line names opens (both of two with one label); lines that do
// not count, and labels in another case, leave theirs closed. LF and CR LF files alike.
TEST_F(BreakerCommandsTest, OpenBreakersOpensEveryBreakerALineNames) {
  for (std::string_view lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd.size());
    testing::DiagramSketch local;
    SettingsWindows localSettings{local.diagram};
    ParameterGroupCommands localGroups{local.diagram, localSettings, dialogs};
    BreakerCommands localCommands{local.diagram, dialogs, localGroups, chart};
    std::vector<TComp*> breakers;
    for (const char* label : {"B1", "-B2", " B3", "B4", "B6\xA4", "B7", "B1"})
      breakers.push_back(&local.At("Switch_d_img", label, 1, 0, 0));
    TComp& b2Open = local.At("symbolh_a_img", "B4", 1, 0, 0);
    const std::filesystem::path file = LabelFile({"B1", "-B2", " B3", "B4\xA4", "", "B6", "b7"}, lineEnd);
    local.diagram.SetModified(false);

    ASSERT_TRUE(localCommands.BreakerItemClick(file));
    std::vector<bool> open;
    for (const TComp* b : breakers) open.push_back(IsOpen(*b));
    EXPECT_EQ(open, (std::vector<bool>{true, false, false, true, true, false, true}));
    EXPECT_TRUE(IsOpen(b2Open));
    EXPECT_TRUE(local.diagram.Lists().selection.empty());
    EXPECT_TRUE(local.diagram.Modified());
  }
}

// The file is read whole before any breaker moves: an unreadable one is reported and the
// open breakers stay open.
TEST_F(BreakerCommandsTest, AnUnreadableFileChangesNothing) {
  TComp& b1 = Breaker("B1");
  diagram.SetModified(false);
  ASSERT_TRUE(IsOpen(b1));
  EXPECT_FALSE(commands.BreakerItemClick(folder.path() / "missing.txt"));
  EXPECT_TRUE(IsOpen(b1));
  EXPECT_FALSE(diagram.Modified());
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_NE(dialogs.informed[0].find("missing.txt"), std::string::npos);
  EXPECT_EQ(dialogs.KindOf(dialogs.informed[0]), BoxKind::Error) << "the file could not be read";

  // A file of which no line matches closes every breaker.
  EXPECT_TRUE(commands.BreakerItemClick(LabelFile({"X"})));
  EXPECT_FALSE(IsOpen(b1));
  EXPECT_TRUE(diagram.Lists().selection.empty());
}

TEST_F(BreakerCommandsTest, CloseClosesEveryBreakerAndMarksTheDiagram) {
  TComp& b1 = Breaker("B1");
  diagram.SetModified(false);
  commands.CloseButClick();
  EXPECT_FALSE(IsOpen(b1));
  EXPECT_TRUE(diagram.Modified());
}

// Each of the six group relays keeps its mode in its own place; other components stay.
TEST_F(BreakerCommandsTest, RelayModesGoWhereEachRelayKeepsThem) {
  TComp& pgq = sketch.At("PGQrelay_d_img", "P", 1, 0, 0);
  TComp& em = sketch.At("EMrelay_d_img", "E", 1, 0, 0);
  TComp& recloser = sketch.At("RCrelay_d_img", "R", 1, 0, 0);
  TComp& user = sketch.At("UDrelay_d_img", "U", 1, 0, 0);
  TComp& mho = sketch.At("measZ_d_img", "M", 1, 0, 0);
  TComp& polygon = sketch.At("polyg_d_img", "Y", 1, 0, 0);
  TComp& other = sketch.At("imped_d_img", "Z", 1, 0, 0);
  other.PutPar(1, 5.0f);
  other.PutAdpar(7);
  for (TComp* c : {&pgq, &em, &recloser, &user, &mho, &polygon}) EXPECT_TRUE(SetRelayAutoMode(*c, 'A'));
  EXPECT_FALSE(SetRelayAutoMode(other, 'A'));
  EXPECT_EQ(pgq.GetPar(89), 1.0f);
  EXPECT_EQ(em.GetPar(89), 1.0f);
  EXPECT_EQ(recloser.GetPar(170), 1.0f);
  EXPECT_EQ(user.GetPar(170), 1.0f);
  EXPECT_EQ(mho.GetAdpar(), 2);
  EXPECT_EQ(polygon.GetAdpar(), 2);

  diagram.SetModified(false);
  dialogs.answers = {DialogAnswer::Cancel};
  commands.ManualItemClick();
  EXPECT_EQ(pgq.GetPar(89), 1.0f);
  EXPECT_FALSE(diagram.Modified());
  commands.ManualItemClick();
  EXPECT_EQ(dialogs.asked.back(), "Manual to All relays ?");
  EXPECT_EQ(dialogs.KindOf("Manual to All relays ?"), BoxKind::Warning);
  EXPECT_EQ(pgq.GetPar(89), 0.0f);
  EXPECT_EQ(em.GetPar(89), 0.0f);
  EXPECT_EQ(recloser.GetPar(170), 0.0f);
  EXPECT_EQ(user.GetPar(170), 0.0f);
  EXPECT_EQ(mho.GetAdpar(), 0);
  EXPECT_EQ(polygon.GetAdpar(), 0);
  EXPECT_EQ(other.GetPar(1), 5.0f);
  EXPECT_EQ(other.GetAdpar(), 7);
  EXPECT_TRUE(diagram.Modified());
}

// Per line, only the first component with the label goes automatic.
TEST_F(BreakerCommandsTest, AutoModeFromAFileSetsTheFirstRelayOfALabel) {
  TComp& first = sketch.At("PGQrelay_d_img", "R1", 1, 0, 0);
  TComp& second = sketch.At("PGQrelay_d_img", "R1", 1, 64, 0);
  TComp& mho = sketch.At("measZ_d_img", "M1\xA4", 1, 0, 0);
  diagram.SetModified(false);
  ASSERT_TRUE(commands.AutoModeItemClick(LabelFile({"R1", "M1", "nobody"})));
  EXPECT_EQ(first.GetPar(89), 1.0f);
  EXPECT_EQ(second.GetPar(89), 0.0f);
  EXPECT_EQ(mho.GetAdpar(), 2);
  EXPECT_TRUE(diagram.Modified());
}

TEST_F(BreakerCommandsTest, ResetRelayCurvesBoundsTheCurveParametersToOne) {
  TComp& pgq = sketch.At("PGQrelay_d_img", "P", 1, 0, 0);
  TComp& user = sketch.At("UDrelay_d_img", "U", 1, 0, 0);
  TComp& other = sketch.At("imped_d_img", "Z", 1, 0, 0);
  pgq.PutPar(67, 2.5f);
  pgq.PutPar(68, 0.5f);
  pgq.PutPar(70, 3.0f);
  user.PutPar(132, 4.0f);
  user.PutPar(133, 4.0f);
  other.PutPar(1, 9.0f);
  diagram.SetModified(false);
  const std::vector<ChangedParameter> lowered = commands.ResetRelayItemClick();
  ASSERT_EQ(lowered.size(), 2u);
  EXPECT_EQ(lowered[0].component.In(diagram), &pgq);
  EXPECT_EQ(lowered[0].slot, 67);
  EXPECT_EQ(lowered[0].before, 2.5f);
  EXPECT_EQ(lowered[1].component.In(diagram), &user);
  EXPECT_EQ(lowered[1].slot, 132);
  EXPECT_EQ(lowered[1].before, 4.0f);
  EXPECT_EQ(pgq.GetPar(67), 1.0f);
  EXPECT_EQ(pgq.GetPar(68), 0.5f);
  EXPECT_EQ(pgq.GetPar(70), 3.0f);
  EXPECT_EQ(user.GetPar(132), 1.0f);
  EXPECT_EQ(user.GetPar(133), 4.0f);
  EXPECT_EQ(other.GetPar(1), 9.0f);
  EXPECT_TRUE(diagram.Modified());
}

// The four fault commands bound the relay curves before they prepare; the other
// calculations leave them.
TEST_F(BreakerCommandsTest, TheFaultCommandsResetTheRelayCurvesFirst) {
  using C = CalculationCommand;
  TComp& pgq = sketch.At("PGQrelay_d_img", "P", 1, 0, 0);
  TComp& recloser = sketch.At("UDrelay_d_img", "U", 1, 0, 0);
  CalculationController calculations{diagram};
  calculations.SetRelayCurveReset([this] { return commands.ResetRelayItemClick(); });
  const std::pair<C, bool> cases[] = {
      {C::ThreePhaseFault, true},        {C::LineToLineFault, true},     {C::LineToEarthFault, true},
      {C::LineToLineToEarthFault, true}, {C::SequenceImpedances, false}, {C::LoadFlow, false},
      {C::SolveNetwork, false},          {C::OneOpenLine, false},        {C::ClearResults, false},
  };
  for (const auto& [command, resets] : cases) {
    SCOPED_TRACE(CommandRow(command).button);
    pgq.PutPar(69, 2.0f);
    recloser.PutPar(127, 3.0f);
    ASSERT_TRUE(calculations.Click(command).prepared);
    EXPECT_EQ(pgq.GetPar(69), resets ? 1.0f : 2.0f);
    EXPECT_EQ(recloser.GetPar(127), resets ? 1.0f : 3.0f);
  }
}

}  // namespace
}  // namespace netprot
