#include "solver/voltage_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ports/message_button.h"
#include "platform/ports.h"
#include "solver/wires_nodes.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

class RecordingHost final : public DiagramHost {
 public:
  void SetBusyCursor(bool) override {}
  void Repaint() override {}
  void ComponentChanged(const TComp*) override {}
  void ShowButtonMessage(std::string_view caption) override { shown.emplace_back(caption); }
  void HideButtonMessage() override {}
  void WithdrawButtonMessage(std::string_view) override {}
  std::vector<std::string> shown;
};

// A diagram whose message button records what it shows.
class LevelSketch : public testing::DiagramSketch {
 public:

  // A feeder of the voltage on a bus from (0, 0) to (256, 0).
  TComp& FeederOnBus(float volts) {
    HWire("HV", 0, 256, 0, "bush_a_img");
    TComp& feeder = At("feeder_u_img", "Src", 1, 0, 0);
    feeder.PutPar(1, volts);
    return feeder;
  }

  // A two-winding transformer hanging from (x, y) with its rated voltages.
  TComp& Transformer(std::string_view image, std::string name, int x, int y, float v1, float v2) {
    TComp& t = At(image, std::move(name), 1, x, y);
    t.PutPar(1, v1);
    t.PutPar(2, v2);
    return t;
  }

  RecordingHost host;
};

class VoltageLevels : public ::testing::Test, public LevelSketch {};

// The edge case of a 20 kV feeder, a Y D transformer to 0.4 kV with its "+30?" set to 11,
// and a load: the 20 kV side at 20 kV and phase 0, the load at 400 V and 330 degrees.
TEST_F(VoltageLevels, FeederThroughYDTransformerToLoad) {
  struct Row {
    float plus30;
    float loadPhase;
  };
  for (const Row row : {Row{11.0f, 330.0f}, Row{0.0f, -30.0f}, Row{1.0f, 30.0f}}) {
    SCOPED_TRACE(row.plus30);
    LevelSketch t;
    TComp& feeder = t.FeederOnBus(20000.0f);
    TComp& trafo = t.Transformer("TrafoYD_d_img", "T", 64, 0, 20000.0f, 400.0f);
    trafo.PutPar(11, row.plus30);
    const Point lv = trafo.GetNxy(2);
    TComp& load = t.At("Load_d_img", "Ld", 1, lv.x, lv.y);
    const NodeBuildResult result = BuildNodes(t.diagram);

    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(feeder.Results().GetVoltlev(), 20000.0f);
    EXPECT_EQ(feeder.Results().GetSystlev(), 20000.0f);
    EXPECT_EQ(t["HV"].Results().GetVoltlev(), 20000.0f);
    EXPECT_EQ(load.Results().GetVoltlev(), 400.0f);
    EXPECT_EQ(load.Results().GetSystlev(), 400.0f);
    EXPECT_EQ(feeder.Results().GetRelativePhase(), 0.0f);
    EXPECT_EQ(load.Results().GetRelativePhase(), row.loadPhase);
  }
}

// Two transformers feeding one region must agree within half a percent, by rated voltage,
// or by system voltage with IEC 60909; the impedance sum does not compare.
TEST_F(VoltageLevels, TransformersFeedingOneRegionMustAgree) {
  struct Row {
    const char* name;
    float rated2;   // of the second transformer's LV winding; the first has 400
    float system2;  // its LV system voltage (parameter 14), 0 for the rated one
    bool iec;
    bool impedanceSum;
    bool reported;
  };
  // clang-format off
  const Row rows[] = {
      {"TwoPointFivePercent",  410, 0,   false, false, true},
      {"QuarterPercent",       401, 0,   false, false, false},
      {"ImpedanceSum",         410, 0,   false, true,  false},
      {"IecComparesSystem",    400, 410, true,  false, true},
      {"RatedIgnoresSystem",   400, 410, false, false, false},
      {"IecIgnoresRated",      410, 400, true,  false, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LevelSketch t;
    t.FeederOnBus(20000.0f);
    TComp& t1 = t.Transformer("TrafoYD_d_img", "T1", 64, 0, 20000.0f, 400.0f);
    TComp& t2 = t.Transformer("TrafoYD_d_img", "T2", 192, 0, 20000.0f, row.rated2);
    t2.PutPar(14, row.system2);
    t.HWire("LV", t1.GetNxy(2).x, t2.GetNxy(2).x, t1.GetNxy(2).y, "bush_a_img");
    t.diagram.Calculation().impedanceSumMode = row.impedanceSum;
    NodeBuildOptions options;
    options.compareSystemVoltages = row.iec;
    const NodeBuildResult result = BuildNodes(t.diagram, options);

    if (row.reported) {
      const std::string expected = "inconsistent voltages in node  " + std::to_string(t.NodeOf("LV.1"));
      EXPECT_EQ(result.messages, std::vector<std::string>{expected});
      EXPECT_EQ(t.diagram.Calculation().messages, std::vector<std::string>{expected});
    } else {
      EXPECT_TRUE(result.messages.empty());
      EXPECT_TRUE(t.diagram.Calculation().messages.empty());
    }
    // The numbering only says it: the command that ran it shows it.
    EXPECT_TRUE(t.host.shown.empty());
  }
}

// Without transformers a region takes its first source's voltages: a generator's system
// voltage is its parameter 18 when given; a feeder below 1 V counts as 1 V.
TEST_F(VoltageLevels, SourcesGiveTheLevelWithoutTransformers) {
  struct Row {
    const char* name;
    const char* image;
    float p1;
    float p18;
    float rated;
    float system;
  };
  const Row rows[] = {
      {"GeneratorSystemVoltage", "Gener_u_img", 20000, 21000, 20000, 21000},
      {"GeneratorRatedOnly", "Gener_u_img", 20000, 0, 20000, 20000},
      {"FeederOfZero", "feeder_u_img", 0, 0, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LevelSketch t;
    t.HWire("B", 0, 128, 0, "bush_a_img");
    TComp& source = t.At(row.image, "S", 1, 0, 0);
    source.PutPar(1, row.p1);
    if (row.p18 != 0) source.PutPar(18, row.p18);
    TComp& load = t.At("Load_d_img", "Ld", 1, 64, 0);
    load.Results().SetRelativePhase(77.0f);
    BuildNodes(t.diagram);
    EXPECT_EQ(load.Results().GetVoltlev(), row.rated);
    EXPECT_EQ(load.Results().GetSystlev(), row.system);
    EXPECT_EQ(t["B"].Results().GetVoltlev(), row.rated);
    EXPECT_EQ(t["B"].Results().GetSystlev(), row.system);
    EXPECT_EQ(load.Results().GetRelativePhase(), 0.0f);
  }
}

// "Autotrafo" bounds its regions: pins 1, 2 and 3 carry parameters 1, 2 and 7.
TEST_F(VoltageLevels, AutotransformerSeparatesItsThreeLevels) {
  FeederOnBus(110000.0f);
  TComp& autoTrafo = At("Autotrafo_a_img", "AT", 1, 64, 0);
  autoTrafo.PutPar(1, 110000.0f);
  autoTrafo.PutPar(2, 20000.0f);
  autoTrafo.PutPar(7, 10000.0f);
  const Point lv = autoTrafo.GetNxy(2);
  const Point tertiary = autoTrafo.GetNxy(3);
  TComp& lvLoad = At("Load_d_img", "LvLoad", 1, lv.x, lv.y);
  TComp& tertiaryLoad = At("Load_d_img", "TLoad", 1, tertiary.x, tertiary.y);
  BuildNodes(diagram);

  EXPECT_EQ((*this)["Src"].Results().GetVoltlev(), 110000.0f);
  EXPECT_EQ(lvLoad.Results().GetVoltlev(), 20000.0f);
  EXPECT_EQ(tertiaryLoad.Results().GetVoltlev(), 10000.0f);
  EXPECT_EQ(lvLoad.Results().GetRelativePhase(), 0.0f);
  EXPECT_EQ(tertiaryLoad.Results().GetRelativePhase(), 0.0f);
}

// A part of the network that no transformer reaches has phase 0, not the unset marker.
TEST_F(VoltageLevels, IslandWithoutTransformerHasPhaseZero) {
  FeederOnBus(20000.0f);
  TComp& trafo = Transformer("TrafoYD_d_img", "T", 64, 0, 20000.0f, 400.0f);
  trafo.PutPar(11, 1.0f);
  HWire("Island", 0, 128, 512, "bush_a_img");
  At("feeder_u_img", "Src2", 1, 0, 512).PutPar(1, 400.0f);
  TComp& islandLoad = At("Load_d_img", "IslandLoad", 1, 64, 512);
  islandLoad.Results().SetRelativePhase(55.0f);
  const Point lv = trafo.GetNxy(2);
  TComp& load = At("Load_d_img", "Ld", 1, lv.x, lv.y);
  BuildNodes(diagram);

  EXPECT_EQ(load.Results().GetRelativePhase(), 30.0f);
  EXPECT_EQ(islandLoad.Results().GetRelativePhase(), 0.0f);
  EXPECT_EQ(islandLoad.Results().GetVoltlev(), 400.0f);
}

// The tertiary of a three-winding transformer is star when parameter 11 is exactly 1 and
// delta otherwise, +30 degrees with a positive parameter 12, else -30.
TEST_F(VoltageLevels, ThreeWindingTertiaryShift) {
  struct Row {
    float p11;
    float p12;
    float tertiary;
  };
  for (const Row row : {Row{1, 1, 0}, Row{2, 1, 30}, Row{0, 1, 30}, Row{2, 0, -30}, Row{3, -1, -30}}) {
    SCOPED_TRACE(::testing::Message() << "p11 " << row.p11 << " p12 " << row.p12);
    LevelSketch t;
    t.FeederOnBus(110000.0f);
    TComp& trafo = t.At("Trafo3w_d_img", "T3", 1, 64, 0);
    trafo.PutPar(11, row.p11);
    trafo.PutPar(12, row.p12);
    std::vector<TComp*> loads;
    for (int w : {2, 3}) {
      const Point p = trafo.GetNxy(w);
      loads.push_back(&t.At("Load_d_img", "W" + std::to_string(w), 1, p.x, p.y));
    }
    BuildNodes(t.diagram);
    EXPECT_EQ(loads[0]->Results().GetRelativePhase(), 0.0f);
    EXPECT_EQ(loads[1]->Results().GetRelativePhase(), row.tertiary);
  }
}

// With its second winding unconnected, the tertiary keeps its shift against winding 1.
TEST_F(VoltageLevels, ThreeWindingTertiaryShiftWithAMissingWinding) {
  FeederOnBus(110000.0f);
  TComp& trafo = At("Trafo3w_d_img", "T3", 1, 64, 0);
  trafo.PutPar(11, 2.0f);
  trafo.PutPar(12, 1.0f);
  At("ground_a_img", "G", 1, trafo.GetNxy(2).x, trafo.GetNxy(2).y);
  const Point p = trafo.GetNxy(3);
  TComp& load = At("Load_d_img", "W3", 1, p.x, p.y);
  BuildNodes(diagram);
  EXPECT_EQ(load.Results().GetRelativePhase(), 30.0f);
}

// Lines and transformers bound the regions of the line anchors.
TEST_F(VoltageLevels, LineAnchorsAreTheNodesWhereTheRegionsMeetALine) {
  FeederOnBus(20000.0f);
  TComp& line = At("Trline_d_img", "L", 1, 128, 0);
  const Point end = line.GetNxy(2);
  HWire("B2", end.x, end.x + 128, end.y, "bush_a_img");
  TComp& load = At("Load_d_img", "Ld", 1, end.x + 64, end.y);
  const NodeBuildResult result = BuildNodes(diagram);

  const int near = NodeOf("HV.1"), far = NodeOf("B2.1");
  ASSERT_NE(near, far);
  EXPECT_EQ(result.lineAnchors.at(&line).first, near);
  EXPECT_EQ(result.lineAnchors.at(&line).second, far);
  EXPECT_EQ(result.lineAnchors.at(&load).first, far);
  EXPECT_EQ(result.lineAnchors.at(&load).second, far);
  EXPECT_EQ(result.lineAnchors.at(&(*this)["Src"]).first, near);
}

}  // namespace
}  // namespace netprot
