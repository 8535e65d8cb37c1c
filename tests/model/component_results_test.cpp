#include <gtest/gtest.h>

#include <optional>

#include "diagram_fixture.h"
#include "model/component/component.h"
#include "model/results/result_stores.h"

namespace netprot {
namespace {

using testing::DiagramTest;

TEST_F(DiagramTest, ResultArrayHoldsMultiplicityTimesVariables) {
  TComp& gen = Place("Gener_d_img");  // V1r V1i V2r V2i Ir Ii P Q, three sets
  ASSERT_EQ(gen.GetNvar(), 8);
  ASSERT_EQ(gen.GetMult(), 3);
  ASSERT_NE(gen.GetpVar(), nullptr);
  EXPECT_EQ(gen.GetpVar()->NumberOfElements(), 24);
  EXPECT_EQ(gen.GetpVarNM()->NumberOfElements(), 8);
  EXPECT_EQ(gen.GetVarnam(5), "Ir");

  // Variable k of set j is result k + (j - 1) * nvar: phase b current at 13, 14.
  const int nvar = gen.GetNvar();
  gen.PutVar(5 + nvar, "ResultsToComp", 1.5f);
  gen.PutVar(6 + nvar, "ResultsToComp", -2.5f);
  gen.PutVar(7 + 2 * nvar, "ResultsToComp", 9.0f);
  EXPECT_EQ((TComplex{gen.GetVar(13), gen.GetVar(14)}), (TComplex{1.5f, -2.5f}));
  EXPECT_EQ(gen.GetVar(23), 9.0f);
  for (int outside : {0, -1, 25}) {
    gen.PutVar(outside, "test", 4.0f);
    EXPECT_EQ(gen.GetVar(outside), 0.0f) << outside;
  }

  const TComp& breaker = Place("Switch_d_img");  // no result variables
  EXPECT_EQ(breaker.GetNvar(), 0);
  EXPECT_EQ(breaker.GetMult(), 1);
  EXPECT_EQ(const_cast<TComp&>(breaker).GetpVar(), nullptr);
  EXPECT_EQ(breaker.GetVar(1), 0.0f);
}

TEST_F(DiagramTest, SetToBeDisplayedReadsOneOutsideItsRange) {
  diagram.Settings().defaultDisplaySet = 4;
  TComp& comp = Place("Gener_d_img");
  EXPECT_EQ(comp.GetSetToBeDisplayed(), 4);
  const std::pair<int, int> cases[] = {{0, 4}, {-2, 4}, {6, 6}, {7, 1}, {2, 2}};
  for (const auto& [put, read] : cases) {
    comp.PutSetToBeDisplayed(put);
    EXPECT_EQ(comp.GetSetToBeDisplayed(), read) << put;
  }
}

TEST_F(DiagramTest, PinCurrentsHaveFourSlotsAndAnArrayBeyond) {
  TComp& z = Place("imped_d_img");  // two pins: slots 1..4 exist all the same
  z.PutCurrOut(3, 1.0f, 2.0f);
  EXPECT_EQ(z.GetCurrOut(3), (TComplex{1.0f, 2.0f}));
  EXPECT_EQ(z.GetCurrOut(4), TComplex{});
  z.PutCurrOut(5, 1.0f, 1.0f);  // beyond the node array
  EXPECT_EQ(z.GetCurrOut(5), TComplex{});
  EXPECT_EQ(z.GetCurrOut(0), TComplex{});

  TComp& trafo = Place("trafoyy_d_img");  // six node slots
  ASSERT_EQ(trafo.NodeArraySize(), 6);
  EXPECT_EQ(trafo.GetCurrOut(6), TComplex{}) << "no array yet";
  trafo.PutCurrOut(6, 3.0f, 4.0f);
  trafo.PutCurrOut(7, 5.0f, 6.0f);
  EXPECT_EQ(trafo.GetCurrOut(6), (TComplex{3.0f, 4.0f}));
  EXPECT_EQ(trafo.GetCurrOut(5), TComplex{});
  EXPECT_EQ(trafo.GetCurrOut(7), TComplex{});
  trafo.FreeSpace();
  EXPECT_EQ(trafo.GetCurrOut(6), TComplex{});
}

TEST(TimePointStoreTest, AllocationRule) {
  TimePointStore<Quintuple> store;
  store.Allocate(3);
  store.Put(2, {1, 2, 3, 4, 5});
  const Quintuple* first = store.At(1);
  store.Allocate(3);  // the same n: the same storage, zeroed
  EXPECT_EQ(store.At(1), first);
  EXPECT_EQ(store.Get(2), Quintuple{});
  store.Put(2, {1, 2, 3, 4, 5});
  store.Allocate(4);  // another n: made anew
  EXPECT_EQ(store.Count(), 4);
  EXPECT_EQ(store.Get(2), Quintuple{});
  for (int outside : {0, 5, -1}) {
    store.Put(outside, {9, 9, 9, 9, 9});
    EXPECT_EQ(store.Get(outside), Quintuple{}) << outside;
  }
  store.Allocate(0);
  EXPECT_FALSE(store.Exists());
  EXPECT_EQ(store.Count(), 0);
}

TEST_F(DiagramTest, TimePointStoresOfAComponent) {
  TComp& ct = Place("CurrTrafo_d_img");
  ct.GetMemSingle(2);
  ct.GetMemTriple1(2);
  ct.GetMemPhase(2);
  ct.GetMemMultix1(2);
  ct.GetMemIntSing(2);
  ct.PutSingle(2, 7.0f);
  ct.PutTriple(1, {1, 2, 3, 4, 5});
  ct.PutPhase(2, {5, 4, 3, 2, 1});
  ct.PutMultix(1, 63, {1, 2, 3, 4, 5, 6});
  ct.PutMultix(1, 0b000101, {10, 20, 30, 40, 50, 60});  // values 1 and 3 only
  ct.PutIntSing(2, {1, 2, 0.5f, 0.25f, 3});
  EXPECT_EQ(ct.GetSingle(2), 7.0f);
  EXPECT_EQ(ct.GetTriple(1), (Quintuple{1, 2, 3, 4, 5}));
  EXPECT_EQ(ct.GetPhase(2), (Quintuple{5, 4, 3, 2, 1}));
  EXPECT_EQ(ct.GetMultix(1), (Sextuple{10, 2, 30, 4, 5, 6}));
  EXPECT_EQ(ct.GetIntSing(2), (IntSingEntry{1, 2, 0.5f, 0.25f, 3}));
  EXPECT_EQ(ct.GetIntSing(3), IntSingEntry{});

  ct.GetMemIntSing(0);  // only allocates for n > 0
  EXPECT_EQ(ct.GetNIntSing(), 2);

  // The results are cleared; the stores stay unless freed with them.
  ct.MakeResMemo1().lines = {"box"};
  ct.ClearResults(false);
  EXPECT_FALSE(ct.ResultShown1());
  EXPECT_EQ(ct.GetSingle(2), 7.0f);
  ct.ClearResults(true);
  EXPECT_EQ(ct.GetNSingle(), 0);
  EXPECT_EQ(ct.GetNTriple(), 0);
  EXPECT_EQ(ct.GetNPhase(), 0);
  EXPECT_EQ(ct.GetNmultix(), 2) << "the multiple store is not freed with the results";
}

TEST_F(DiagramTest, ConnectedListSumsPinCurrentsInItsDirection) {
  TComp& ct = Place("CurrTrafo_d_img");
  for (int direction : {1, 2}) {
    ct.CheckAndGetMemForConComp(0, direction);
    EXPECT_EQ(ct.SumCurr(), TComplex{}) << direction;
  }

  TComp& a = Place("imped_d_img");
  TComp& b = Place("imped_d_img");
  a.PutCurrOut(1, 1.0f, 2.0f);
  b.PutCurrOut(2, 10.0f, 20.0f);
  ct.CheckAndGetMemForConComp(1, 1);
  ct.PutFirstConComp(&a, 1);
  ct.ExpandMemForConComp(3);
  ct.PutLastConComp(&b, 2);  // entry 2 stays without a component
  EXPECT_EQ(ct.GetConData().entries.size(), 3u);
  EXPECT_EQ(ct.SumCurr(), (TComplex{11.0f, 22.0f}));
  ct.CheckAndGetMemForConComp(3, 2);  // same count: entries kept, direction changed
  EXPECT_EQ(ct.SumCurr(), (TComplex{-11.0f, -22.0f}));
  ct.CheckAndGetMemForConComp(3, 3);
  EXPECT_EQ(ct.SumCurr(), TComplex{});
  ct.CheckAndGetMemForConComp(2, 1);  // another count: zeroed entries
  EXPECT_EQ(ct.GetConData().entries[0], ConCompEntry{});
}

// The coordination search walking a fault along `line`.
class LineWalk final : public ProtectionServices {
 public:
  std::optional<CoordinationLineWalk> ActiveLineWalk() const override { return walk; }
  std::optional<CoordinationLineWalk> walk;
};

TEST_F(DiagramTest, CoordinationFaultCurrentJoinsTheBalanceOfItsRelayCT) {
  TComp& ct = Place("CurrTrafo_d_img");
  TComp& line = Place("Trline_d_img");
  TComp& marker = Place("Short_d_img");
  ct.PutNode(1, 5);
  line.SetCoordinationNode(5);
  line.PutCurrOut(1, 1.0f, 0.0f);
  ct.CheckAndGetMemForConComp(1, 1);
  ct.PutFirstConComp(&line, 1);

  LineWalk coordination;
  coordination.walk = CoordinationLineWalk{&marker, &line, &ct, nullptr, {0.0f, 3.0f}};
  diagram.SetProtectionServices(&coordination);
  EXPECT_EQ(ct.SumCurr(), (TComplex{1.0f, 3.0f}));
  ct.CheckAndGetMemForConComp(1, 2);
  EXPECT_EQ(ct.SumCurr(), (TComplex{-1.0f, 3.0f}));

  line.SetCoordinationNode(6);  // recorded on the other side
  EXPECT_EQ(ct.SumCurr(), (TComplex{-1.0f, 0.0f}));
  line.SetCoordinationNode(5);
  coordination.walk->calculatedRelayCT = nullptr;  // not the relay's CT
  EXPECT_EQ(ct.SumCurr(), (TComplex{-1.0f, 0.0f}));
  diagram.SetProtectionServices(nullptr);
}

TEST_F(DiagramTest, SolverValuesAndPrefaultVoltages) {
  TComp& bus = Place("bush_a_img", {.width = 64, .height = 8});
  TComp& z = Place("imped_d_img");
  for (TComp* c : {&bus, &z}) {
    c->PutVar(1, "SolveNet", 0.9f);
    c->PutVar(2, "SolveNet", -0.1f);
  }
  diagram.SavePrefaultVoltages("pref");
  EXPECT_EQ(bus.GetPref(), (TComplex{0.9f, -0.1f}));
  EXPECT_EQ(z.GetPref(), TComplex{});
  diagram.SavePrefaultVoltages("parz");
  EXPECT_EQ(bus.Marks().faultSearchPrefault, (TComplex{0.9f, -0.1f}));
  EXPECT_EQ(bus.GetCpar(), TComplex{}) << "the solver values keep their own meaning";

  z.PutZpar(0b110, {1.0f, 2.0f, 3.0f});
  EXPECT_EQ(z.GetZpar(), (std::array<float, 3>{0.0f, 2.0f, 3.0f}));
  z.PutKeptSeqVolt(2, {1.0f, 1.0f});
  z.PutKeptSeqVolt(4, {9.0f, 9.0f});
  EXPECT_EQ(z.GetKeptSeqVolt(2), (TComplex{1.0f, 1.0f}));
  EXPECT_EQ(z.GetKeptSeqVolt(4), TComplex{});

  z.MakeResMemo2();
  diagram.FreeAllResultBoxes();
  EXPECT_FALSE(z.ResultShown2());

  diagram.GetMemSingle(3);
  diagram.PutSingle(3, 0.02f);
  EXPECT_EQ(diagram.GetSingle(3), 0.02f);
  EXPECT_EQ(diagram.GetSingle(4), 0.0f);
}

}  // namespace
}  // namespace netprot
