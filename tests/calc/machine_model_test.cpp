// The machine model's bookkeeping: numbering, the pre-fault values it reads, which
// machines feel the fault.

#include "calc/machine_model.h"

#include <gtest/gtest.h>

#include <string>

#include "model/kinds/sources.h"
#include "superposition_fixture.h"

namespace netprot {
namespace {

class MachineModel : public ::testing::Test, public testing::SuperpositionNetwork {
 protected:
  TComp& Place(std::string_view image, std::string name, int x) { return At(image, std::move(name), 1, x, 0); }
};

// Synchronous machines first in diagram order, asynchronous machines from the top (the
// first met gets the highest number), feeders last in diagram order.
TEST_F(MachineModel, MachineNumbering) {
  TComp& a1 = Place("Asmot_d_img", "A1", 0);
  TComp& g1 = Place("Gener_u_img", "G1", 100);
  TComp& f1 = Place("feeder_u_img", "F1", 200);
  TComp& a2 = Place("Asmot_d_img", "A2", 300);
  TComp& m1 = Place("Moto_d_img", "M1", 400);
  TComp& f2 = Place("feeder_u_img", "F2", 500);
  TComp& off = Place("Gener_u_img", "G-off", 600);
  off.ChangeInUseState();
  TGenMot machines(diagram, false, 50.0f, 2, 2, 2);
  const CompHandle want[] = {&g1, &m1, &a2, &a1, &f1, &f2};
  ASSERT_EQ(machines.NTotal(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(machines.GetGMpoint(i), want[i - 1]) << i;
  EXPECT_TRUE(machines.IsGener(1));
  EXPECT_TRUE(machines.IsSynchMot(2));
  EXPECT_TRUE(machines.IsAsynchMot(3));
  EXPECT_EQ(machines.RotorSize(), 4 * 2 + 2 * 2);
  // Outside 1..ntotal the accessors read nothing and leave their outputs alone.
  EXPECT_EQ(machines.GetGMpoint(7), nullptr);
  int node = 42;
  machines.GetGMnode(0, node);
  EXPECT_EQ(node, 42);
  machines.PutSSCurr(9, {1.0f, 1.0f});
  EXPECT_EQ(machines.GetSSCurr(9), TComplex{});
}

// The pre-fault currents in the generator's direction: a synchronous motor delivering
// power has a current opposite to its result variables.
TEST_F(MachineModel, PrefaultValues) {
  TComp& m = Place("Moto_d_img", "M", 0);
  TComp& g = Place("Gener_u_img", "G", 100);
  TComp& a = Place("Asmot_d_img", "A", 200);
  TComp& f = Place("feeder_u_img", "F", 300);
  const auto put = [](TComp& c, int k, float re, float im) {
    c.Results().PutVar(k, "test", re);
    c.Results().PutVar(k + 1, "test", im);
  };
  put(m, Slot(SynchMotorVar::Ir), 3.0f, -1.0f);
  put(m, Slot(SynchMotorVar::Vr), 100.0f, 0.0f);
  put(g, Slot(GeneratorVar::Ir), 5.0f, 2.0f);
  put(g, Slot(GeneratorVar::V2r), 101.0f, 1.0f);
  put(a, Slot(AsMachineVar::Ir), 7.0f, -3.0f);
  put(a, Slot(AsMachineVar::Vr), 99.0f, 0.0f);
  put(f, Slot(FeederVar::Ir), -4.0f, 1.0f);
  TGenMot machines(diagram, false, 50.0f, 1, 1, 2);
  machines.PutLDCurrVolt();
  EXPECT_EQ(machines.GetLDCurr(1), (TComplex{-3.0f, 1.0f}));  // the motor, turned
  EXPECT_EQ(machines.GetLDVolt(1), (TComplex{100.0f, 0.0f}));
  EXPECT_EQ(machines.GetLDCurr(2), (TComplex{5.0f, 2.0f}));
  EXPECT_EQ(machines.GetLDVolt(2), (TComplex{101.0f, 1.0f}));
  EXPECT_EQ(machines.GetLDCurr(3), (TComplex{7.0f, -3.0f}));
  EXPECT_EQ(machines.GetLDVolt(3), (TComplex{99.0f, 0.0f}));
  EXPECT_EQ(machines.GetLDCurr(4), (TComplex{-4.0f, 1.0f}));
}

// A machine feels the fault when its current changes by more than 0.0025 of its pre-fault
// current (0.0025 itself below a current of 1); a machine whose current follows that of a
// machine that feels it by more than 0.005 (|dIdI|) feels it too.
TEST_F(MachineModel, FaultFeltThresholdsAndSpreading) {
  struct Row {
    const char* name;
    float prefault;
    float change;
    bool felt;
  };
  // clang-format off
  const Row rows[] = {
      {"0.2 % of 10",   10.0f, 0.020f, false},
      {"0.3 % of 10",   10.0f, 0.030f, true},
      {"0.003 of 0.5",   0.5f, 0.003f, true},
      {"0.002 of 0.5",   0.5f, 0.002f, false},
      {"nothing of 0",   0.0f, 0.0f,   false},
  };
  // clang-format on
  const int count = static_cast<int>(std::size(rows));
  for (int i = 0; i < count; ++i) {
    TComp& f = Place("feeder_u_img", "F" + std::to_string(i + 1), 100 * i);
    f.Results().PutVar(Slot(FeederVar::Ir), "test", rows[i].prefault);
  }
  {
    TGenMot machines(diagram, false, 50.0f, count, 0, 0);
    machines.PutLDCurrVolt();
    for (int i = 1; i <= count; ++i) machines.PutSSCurr(i, {rows[i - 1].prefault + rows[i - 1].change, 0.0f});
    machines.IsFaultFeltHere();
    for (int i = 1; i <= count; ++i) EXPECT_EQ(machines.FaultFelt(i), rows[i - 1].felt) << rows[i - 1].name;
    EXPECT_EQ(machines.FeltFeeders(), 2);
    EXPECT_EQ(machines.FeederIndex(1), 2);
    EXPECT_EQ(machines.FeederIndex(2), 3);
    EXPECT_EQ(machines.FeederIndex(3), 0);
  }
  // Spreading from machine 2 (felt): 0.006 reaches machine 1, 0.004 does not reach 4; from
  // machine 1, once felt, 0.006 reaches 5 on a later pass.
  TGenMot machines(diagram, false, 50.0f, count, 0, 0);
  machines.PutLDCurrVolt();
  for (int i = 1; i <= count; ++i) machines.PutSSCurr(i, {rows[i - 1].prefault, 0.0f});
  machines.PutSSCurr(2, {10.03f, 0.0f});
  machines.PutdIdI(2, 1, {0.0f, 0.006f});
  machines.PutdIdI(2, 4, {0.004f, 0.0f});
  machines.PutdIdI(1, 5, {0.006f, 0.0f});
  machines.IsFaultFeltHere();
  EXPECT_TRUE(machines.FaultFelt(1));
  EXPECT_TRUE(machines.FaultFelt(2));
  EXPECT_FALSE(machines.FaultFelt(3));
  EXPECT_FALSE(machines.FaultFelt(4));
  EXPECT_TRUE(machines.FaultFelt(5));
}

}  // namespace
}  // namespace netprot
