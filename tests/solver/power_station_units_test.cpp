#include "solver/power_station_units.h"

#include <gtest/gtest.h>

#include <cmath>

#include "equation_test_support.h"
#include "solver/transformer_equations.h"
#include "solver/wires_nodes.h"

namespace netprot {
namespace {

// A generator and a transformer on a generator bus, with whatever the case adds there.
class UnitBench : public testing::EquationBench {
 public:
  // Bus from (x, y) to (x + 256, y); generator at x + 32, transformer at x + 128.
  UnitBench& Unit(const std::string& suffix, int x, int y, float farSide = 110000.0f) {
    HWire("B" + suffix, x, x + 256, y, "bush_a_img");
    TComp& g = At("Gener_d_img", "G" + suffix, 1, x + 32, y);
    const std::pair<int, float> generator[] = {{1, 10500}, {3, 2}, {5, 1}, {6, 0.5f}, {16, 50e6f}, {17, 0.8f}};
    for (const auto& [i, v] : generator) g.PutPar(i, v);
    TComp& t = At("trafoyy_d_img", "T" + suffix, 1, x + 128, y);
    const std::pair<int, float> transformer[] = {{1, 10500}, {2, farSide}, {3, 0.3f}, {14, 50e6f}};
    for (const auto& [i, v] : transformer) t.PutPar(i, v);
    return *this;
  }
  TComp& Add(std::string_view image, const std::string& name, int x, int y) { return At(image, name, 1, x, y); }
  void Number() { BuildNodes(diagram); }
};

struct UnitState {
  bool generator, transformer, partner, fault, near;
};

UnitState StateOf(UnitBench& b, const std::string& suffix) {
  TComp& g = b["G" + suffix];
  TComp& t = b["T" + suffix];
  return {g.GetPWR(), t.GetPWR(), g.GetParal() == &t, g.Marks().unitFault && t.Marks().unitFault,
          g.Marks().unitFaultNear || t.Marks().unitFaultNear};
}

TEST(PowerStationUnits, RecognisedOnlyWithAStepUpTransformerAndNothingForeign) {
  struct Case {
    const char* name;
    float farSide;
    const char* extra;  // a component on the generator bus
    bool unit;
  };
  // clang-format off
  const Case cases[] = {
      {"breaker and relay only", 110000, "PGQrelay_d_img", true},
      {"open breaker", 110000, "Switch_d_img", true},
      {"a load on the generator bus", 110000, "Load_d_img", false},
      {"far side below 1.2 Vg", 12000, nullptr, false},
      {"far side just above 1.2 Vg", 12601, nullptr, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitBench b;
    b.Unit("", 0, 0, c.farSide);
    if (c.extra != nullptr) {
      TComp& extra = b.Add(c.extra, "X", 224, 0);
      if (std::string_view(c.extra) == "Switch_d_img") extra.SetTypeText("Breaker");
    }
    b.Number();
    const UnitState s = StateOf(b, "");
    EXPECT_EQ(s.generator, c.unit);
    EXPECT_EQ(s.transformer, c.unit);
    EXPECT_EQ(s.partner, c.unit);
    EXPECT_FALSE(s.fault);
    if (c.unit) {
      const ConnectedList list = b["T"].Results().GetConData();
      ASSERT_EQ(list.entries.size(), 1u);
      EXPECT_EQ(list.entries[0].comp, &b["G"]);
      EXPECT_EQ(list.entries[0].pin, 1);
      EXPECT_EQ(list.direction, 1);
    }
  }
}

// A transformer drawn the other way round has its far side at parameter 1.
TEST(PowerStationUnits, TransformerWithItsSecondaryOnTheGeneratorBus) {
  UnitBench b;
  b.HWire("B", 0, 256, 0, "bush_a_img");
  TComp& g = b.At("Gener_d_img", "G", 1, 32, 0);
  g.PutPar(1, 10500.0f);
  TComp& t = b.At("trafoyy_u_img", "T", 2, 128, 0);  // pin 2 on the bus
  t.PutPar(1, 110000.0f);
  t.PutPar(2, 10500.0f);
  b.Number();
  EXPECT_TRUE(g.GetPWR());
  EXPECT_EQ(g.GetParal(), &t);
}

TEST(PowerStationUnits, ShortCircuitMarksOnlyItsOwnUnit) {
  UnitBench b;
  b.Unit("A", 0, 0).Unit("B", 0, 400);
  TComp& fault = b.Add("Short_d_img", "F", 224, 0);
  b.Number();
  const UnitState a = StateOf(b, "A"), other = StateOf(b, "B");
  EXPECT_TRUE(a.generator && a.transformer && a.fault);
  EXPECT_FALSE(a.near);  // no further transformer on the node
  EXPECT_TRUE(fault.GetPWR());
  EXPECT_TRUE(other.generator && other.transformer);
  EXPECT_FALSE(other.fault);

  // The correction factors: the faulted unit's transformer 1 (the fault is not near), the
  // other unit's K_S = c / (1 + |x"d - xT| sin phi) with F = 1 (generator on the V1 side).
  const float xd = 0.5f / (10500.0f * 10500.0f / 50e6f), xt = 0.3f * 50e6f / (10500.0f * 10500.0f);
  EXPECT_EQ(TrafoCorrectionFactor(b["TA"], TrafoKind::YY, 0.3f, 10500.0f, SolveContextOf(b.diagram)), 1.0f);
  EXPECT_NEAR(TrafoCorrectionFactor(b["TB"], TrafoKind::YY, 0.3f, 10500.0f, SolveContextOf(b.diagram)), 1.1f / (1.0f + std::fabs(xd - xt) * 0.6f),
              1e-5);

  // Moving the fault away clears the marks at the next numbering.
  fault.SetCoord(fault.Left() + 1000, fault.Top());
  b.Number();
  EXPECT_FALSE(StateOf(b, "A").fault);
  EXPECT_FALSE(fault.GetPWR());
}

// With a further transformer on the faulted generator bus the near-unit test runs. All on
// one bus: the fictitious network is the fault (node 1, 1 S to ground), the generator's
// 100 behind 1 ohm, the unit transformer's 1 S; no other node sits at the fault's
// potential, so the fault is not near.
TEST(PowerStationUnits, NearUnitTestOnOneBus) {
  UnitBench b;
  b.Unit("", 0, 0);
  TComp& other = b.Add("trafoyy_d_img", "T2", 176, 0);
  other.PutPar(1, 10500.0f);
  other.PutPar(2, 11000.0f);
  TComp& fault = b.Add("Short_d_img", "F", 224, 0);
  b.Number();
  EXPECT_TRUE(StateOf(b, "").fault);
  EXPECT_FALSE(StateOf(b, "").near);
  EXPECT_FALSE(ShortNearPowerStation(fault, b["T"]));
}

TEST(PointOnStretch, EndsBetweenAndOff) {
  UnitBench b;
  TComp& h = b.HWire("H", 0, 64, 0);
  TComp& v = b.VWire("V", 0, 0, 64);
  TComp& fixed = b.Add("imped_d_img", "Z", 100, 100);
  struct Row {
    TComp* c;
    int x, y, where;
  };
  for (const Row& row : {Row{&h, 0, 0, 1}, Row{&h, 64, 0, 2}, Row{&h, 32, 0, 3}, Row{&h, 32, 1, 0}, Row{&h, 65, 0, 0},
                         Row{&v, 0, 64, 2}, Row{&v, 0, 10, 3}, Row{&v, 1, 10, 0}, Row{&fixed, 100, 100, 0}}) {
    SCOPED_TRACE(::testing::Message() << row.c->GetLabel().Caption() << " " << row.x << "," << row.y);
    EXPECT_EQ(PointOnStretch(*row.c, row.x, row.y), row.where);
  }
}

}  // namespace
}  // namespace netprot
