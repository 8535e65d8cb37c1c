#include "solver/load_equations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "equation_test_support.h"
#include "model/results/calculation_codes.h"

namespace netprot {
namespace {

using namespace testing;

class LoadStamps : public EquationTest {
 protected:
  LoadStamps() : load(At("Load_d_img", "Ld", 1, 0, 0)) {
    // 1 MVA at 10 kV, pf 0.8, half of it, twice over by the diagram's load factor.
    load.PutPar(1, 1e6f);
    load.PutPar(2, 10000.0f);
    load.PutPar(3, 0.8f);
    load.PutPar(4, 0.5f);
    diagram.Settings().loadMultiplier = 2.0f;
    SetNodes(load, {1, 2, 3});
  }
  TComp& load;
};

// Terminal 1, slot 2 (the load current), star point 3 held at 0.
TEST_F(LoadStamps, ImpedanceOrCurrentSinkByMode) {
  const Cx y = 1.0 / Cx(80, 60);
  struct Row {
    int mode;
    int command;
    bool dead;
    bool sink;  // the load-flow current sink
    Cx y;
  };
  // clang-format off
  const Row rows[] = {
      {SolveModes::Plain, 0, false, false, y},
      {SolveModes::TimeStepped, 0, false, false, y},
      {SolveModes::Iec60909, 0, false, false, {1e-6, 0}},  // in an IEC fault a 1 uS conductance
      {SolveModes::Iec60909EquivalentFrequency, 0, false, false, {1e-6, 0}},
      {SolveModes::Iec60909EarthFaults, 0, false, false, {1e-6, 0}},
      {SolveModes::Iec60909, CommandCodes::SequenceImpedances, false, false, y},
      {SolveModes::LoadFlow, 0, false, true, y},
      {SolveModes::LoadFlowWithTapChangers, 0, false, true, y},
      {SolveModes::LoadFlow, 0, true, false, y},  // a dead load is an impedance
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "mode " << row.mode << " command " << row.command << " dead " << row.dead);
    diagram.Calculation().commandCode = row.command;
    load.Marks().LoadFlowDead = row.dead;
    BareSystem s(3);
    s.Build(load, load.GetMatPro(), row.mode);
    if (row.sink) {
      ExpectComplexNear(s.At(1, 1), {1e-7, 0}, 1e-12, "terminal");
      EXPECT_EQ(s.At(1, 2), (TComplex{1, 0}));
      EXPECT_EQ(s.At(2, 2), (TComplex{1, 0}));
      ExpectComplexNear(s.b[1], row.y * (10000.0 / std::sqrt(3.0)), 1e-3, "current at nominal voltage");
      EXPECT_EQ(s.At(3, 3), (TComplex{1, 0}));
      continue;
    }
    const double tol = 1e-6 * std::abs(row.y);
    // The slot takes the load current from the terminal; y stays out of the terminal's row.
    EXPECT_EQ(s.At(1, 2), (TComplex{1, 0}));
    EXPECT_EQ(s.At(1, 1), TComplex{});
    EXPECT_EQ(s.At(1, 3), TComplex{});
    ExpectComplexNear(s.At(2, 1), row.y, tol, "slot reads y V1");
    ExpectComplexNear(s.At(2, 3), -row.y, tol, "slot reads -y V3");
    EXPECT_EQ(s.At(2, 2), (TComplex{-1, 0}));
    EXPECT_EQ(s.At(3, 3), (TComplex{1, 0}));
    EXPECT_EQ(s.b[1], TComplex{});
  }
  EXPECT_TRUE(diagram.Calculation().messages.empty());
}

TEST_F(LoadStamps, OperatingPointScenarioAndBadData) {
  // The stored operating point: voltage over current.
  TRearr* kept = load.Results().GetpVarNM();
  ASSERT_NE(kept, nullptr);
  kept->Putval(1, 5000.0f);
  kept->Putval(3, 10.0f);
  kept->Putval(4, -10.0f);
  BareSystem op(3);
  op.Build(load, load.GetMatPro(), SolveModes::Plain, 50.0f, true);
  ExpectComplexNear(op.At(2, 1), {0.002, -0.002}, 1e-8, "I/V of the operating point");

  // Scenario A: the load's first description line holds its values.
  diagram.Settings().loadScenario = 'A';
  load.PutDescrP1(1, "4e6 10000 1 1");
  BareSystem scenario(3);
  scenario.Build(load, load.GetMatPro(), SolveModes::Plain);
  ExpectComplexNear(scenario.At(2, 1), {0.08, 0}, 1e-7, "4 MVA times 2");
  diagram.Settings().loadScenario = 'N';

  // No power: a message, and 1 VA.
  load.PutPar(1, 0.0f);
  BareSystem zero(3);
  zero.Build(load, load.GetMatPro(), SolveModes::Plain);
  ExpectComplexNear(zero.At(2, 1), {8e-9, -6e-9}, 1e-13, "1 VA at 10 kV, pf 0.8");
  ASSERT_FALSE(diagram.Calculation().messages.empty());
  EXPECT_EQ(diagram.Calculation().messages.front(), "Load with zero power !");
  EXPECT_TRUE(host.messages.empty());  // said, not shown: the command shows it
  diagram.Calculation().messages.clear();

  // A zero multiplier: no load at all rather than an infinite impedance.
  load.PutPar(1, 1e6f);
  load.PutPar(4, 0.0f);
  BareSystem none(3);
  none.Build(load, load.GetMatPro(), SolveModes::Plain);
  EXPECT_EQ(none.At(2, 1), TComplex{});
  EXPECT_EQ(none.At(2, 2), (TComplex{-1, 0}));
  EXPECT_TRUE(diagram.Calculation().messages.empty());

  // A generating load (negative power) in a plain solution, but not in load-flow results.
  load.PutPar(1, -1e6f);
  load.PutPar(4, 1.0f);
  BareSystem generating(3);
  generating.Build(load, load.GetMatPro(), SolveModes::Plain);
  EXPECT_LT(generating.At(2, 1).re, 0.0f);
  ASSERT_EQ(diagram.Calculation().messages.size(), 1u);
  EXPECT_EQ(diagram.Calculation().messages[0], "The generating PQ bus Ld cannot be used in this calculation");
  diagram.Calculation().messages.clear();
  diagram.SetApplOp(ApplOpCode::LoadFlow);
  generating.Build(load, load.GetMatPro(), SolveModes::Plain);
  EXPECT_TRUE(diagram.Calculation().messages.empty());
}

TEST_F(LoadStamps, DrainStarAndCurrentTransformerRows) {
  TComp& drain = At("CurrDrain_a_img", "D", 1, 100, 0);
  drain.PutPar(1, 3.0f);
  drain.PutPar(2, -4.0f);
  SetNodes(drain, {1, 2});
  BareSystem d(2);
  d.Build(drain, drain.GetMatPro(), SolveModes::Plain);
  EXPECT_EQ(d.At(1, 1), (TComplex{1e-7f, 0}));
  EXPECT_EQ(d.At(1, 2), (TComplex{1, 0}));
  EXPECT_EQ(d.At(2, 2), (TComplex{1, 0}));
  EXPECT_EQ(d.b[1], (TComplex{3, -4}));

  TComp& star = At("wye_a_img", "Y", 1, 200, 0);
  SetNodes(star, {1, 2, 3});
  for (int mode : {SolveModes::Plain, SolveModes::Iec60909}) {
    SCOPED_TRACE(mode);
    BareSystem s(3);
    s.Build(star, star.GetMatPro(), mode);
    EXPECT_EQ(s.At(1, 2), (TComplex{1, 0}));
    EXPECT_EQ(s.At(3, 3), (TComplex{1, 0}));
    if (mode == SolveModes::Plain) {  // pin 1 held at the star's 0
      EXPECT_EQ(s.At(2, 1), (TComplex{1, 0}));
      EXPECT_EQ(s.At(2, 3), (TComplex{-1, 0}));
    } else {  // no current through the star
      EXPECT_EQ(s.At(2, 2), (TComplex{1, 0}));
      EXPECT_EQ(s.At(2, 1), TComplex{});
    }
  }

  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 300, 0);
  SetNodes(ct, {1, 2, 3});
  BareSystem branch(3);
  branch.Build(ct, ct.GetMatPro(), SolveModes::Plain);
  EXPECT_EQ(branch.At(1, 3), (TComplex{1, 0}));
  EXPECT_EQ(branch.At(2, 3), (TComplex{-1, 0}));
  EXPECT_EQ(branch.At(3, 1), (TComplex{1, 0}));
  EXPECT_EQ(branch.At(3, 2), (TComplex{-1, 0}));
  // Both sides on one node: V1 - V2 = 0 would hold that node at 0; the slot is left at 0.
  SetNodes(ct, {1, 1, 3});
  BareSystem joined(3);
  joined.Build(ct, ct.GetMatPro(), SolveModes::Plain);
  EXPECT_EQ(joined.At(3, 3), (TComplex{1, 0}));
  EXPECT_EQ(joined.At(3, 1), TComplex{});
  EXPECT_EQ(joined.At(1, 3), TComplex{});
}

// A source feeds a resistance through a current transformer; a simple relay hangs on the
// transformer, a setting relay below that relay.
class MeasuredFeeder : public EquationTest {
 protected:
  MeasuredFeeder() {
    HWire("B1", 0, 128, 0, "bush_a_img");
    Source("E", 0, 0, 20000.0f);
    TComp& ct = At("CurrTrafo_d_img", "CT", 1, 64, 0);
    const Point bottom = ct.GetNxy(2);
    HWire("B2", bottom.x, bottom.x + 128, bottom.y, "bush_a_img");
    bus = &(*this)["B2"];
    bus->PutPar(1, 20000.0f);
    TComp& z = At("imped_d_img", "Z", 1, bottom.x + 64, bottom.y);
    z.PutPar(1, 100.0f);
    z.PutPar(2, 0.0f);
    Ground("G", z.GetNxy(2).x, z.GetNxy(2).y);
    const Point hook = ct.GetNxy(3);
    relay = &At("Relay_a_img", "R", 1, hook.x, hook.y);
    pgq = &At("PGQrelay_d_img", "Q", 1, 0, 0);
    const Point below = relay->GetNxy(2);
    pgq->SetCoord(below.x - pgq->GetXYsnap().x, below.y - pgq->GetXYsnap().y - 16);
  }
  TComp* bus = nullptr;
  TComp* relay = nullptr;
  TComp* pgq = nullptr;
};

TEST_F(MeasuredFeeder, RelaysReadTheirTransformersCurrent) {
  ASSERT_TRUE(Solve().solved);
  const Cx current = 20000.0 / std::sqrt(3.0) / 100.0;
  ExpectRelative(VarCx((*this)["CT"], 1), current, 1e-5, "transformer");
  ExpectRelative(VarCx(*relay, 1), current, 1e-5, "relay on the transformer's node");
  EXPECT_EQ(relay->GetipComp(), &(*this)["CT"]);
  // The setting relay hangs below the simple relay: the current of that relay's
  // transformer, and both are marked as stacked.
  ExpectRelative(VarCx(*pgq, 3), current, 1e-5, "setting relay");
  EXPECT_TRUE(pgq->Marks().stackedRelay);
  EXPECT_TRUE(relay->Marks().stackedRelay);
  // The next assembly clears the simple relay's mark.
  MatProArgs args{relay, {}, {}, 0, 50.0f, SolveModes::Plain, kPositiveSequence, false};
  relay->GetMatPro()(args);
  EXPECT_FALSE(relay->Marks().stackedRelay);
  // The bus in per unit of its nominal voltage.
  EXPECT_NEAR(bus->Results().GetVar(3), 1.0f, 1e-5f);
}

TEST_F(LoadStamps, GroundCurrentTransformerReadsTheSourceBehindItsLink) {
  TComp& gct = At("GrCurrT_a_img", "GCT", 1, 300, 0);
  TComp& grounding = At("GrImped_a_img", "Zg", 1, 400, 0);
  TComp& source = At("feeder_u_img", "S", 1, 500, 0);
  SetNodes(source, {1, 2, 3});
  const std::vector<TComplex> x{{0, 0}, {7, -2}, {0, 0}};
  ResProArgs args{&gct, x, 3, 50.0f, 0, ResultKinds::Both};
  gct.GetResPro()(args);
  EXPECT_EQ(gct.GetCurrOut(1), TComplex{});  // no link yet
  gct.PutipComp(&grounding);
  grounding.PutipComp(&source);
  gct.GetResPro()(args);
  EXPECT_EQ(gct.GetCurrOut(1), (TComplex{7, -2}));
  EXPECT_EQ(gct.GetCurrOut(2), (TComplex{-7, 2}));
}

}  // namespace
}  // namespace netprot
