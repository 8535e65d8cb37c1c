/*
 * Checks how a component keeps its results: numbered result variables, pin currents, stores by
 * time point, the list of connected components, solver values and decided relay outcomes. Indices
 * count from 1, and in the stores tried here a put outside the range is ignored while a get there
 * returns zero. The stores have to be allocated before values are put into them, and the tests
 * follow what survives a new allocation, a clearing of results and a snapshot.
 */
#include <gtest/gtest.h>

#include "diagram_fixture.h"
#include "model/component/component.h"
#include "model/results/result_snapshot.h"
#include "model/results/result_stores.h"

namespace netprot {
namespace {

using testing::DiagramTest;

TEST_F(DiagramTest, ResultArrayHoldsMultiplicityTimesVariables) {
  TComp& gen = Place("Gener_d_img");  // V1r V1i V2r V2i Ir Ii P Q, three sets
  ASSERT_EQ(gen.Results().GetNvar(), 8);
  ASSERT_EQ(gen.Results().GetMult(), 3);
  ASSERT_NE(gen.Results().GetpVar(), nullptr);
  EXPECT_EQ(gen.Results().GetpVar()->NumberOfElements(), 24);
  EXPECT_EQ(gen.Results().GetpVarNM()->NumberOfElements(), 8);
  EXPECT_EQ(gen.GetVarnam(5), "Ir");

  // Variable k of set j is result k + (j - 1) * nvar: phase b current at 13, 14.
  const int nvar = gen.Results().GetNvar();
  // Adding nvar moves a variable on by one set: 5 + 8 = 13 is the second set's Ir, and 7 + 2 * 8 =
  // 23 is the third set's P.
  gen.Results().PutVar(5 + nvar, "ResultsToComp", 1.5f);
  gen.Results().PutVar(6 + nvar, "ResultsToComp", -2.5f);
  gen.Results().PutVar(7 + 2 * nvar, "ResultsToComp", 9.0f);
  EXPECT_EQ((TComplex{gen.Results().GetVar(13), gen.Results().GetVar(14)}), (TComplex{1.5f, -2.5f}));
  EXPECT_EQ(gen.Results().GetVar(23), 9.0f);
  // Valid results run from 1 to 24, so 0 and 25 are the nearest misses on both sides.
  for (int outside : {0, -1, 25}) {
    gen.Results().PutVar(outside, "test", 4.0f);
    EXPECT_EQ(gen.Results().GetVar(outside), 0.0f) << outside;
  }

  // A type without variables still has multiplicity 1 but no array, so a read must return 0
  // without one.
  const TComp& breaker = Place("Switch_d_img");  // no result variables
  EXPECT_EQ(breaker.Results().GetNvar(), 0);
  EXPECT_EQ(breaker.Results().GetMult(), 1);
  EXPECT_EQ(const_cast<TComp&>(breaker).Results().GetpVar(), nullptr);
  EXPECT_EQ(breaker.Results().GetVar(1), 0.0f);
}

TEST_F(DiagramTest, SetToBeDisplayedReadsOneOutsideItsRange) {
  diagram.Settings().defaultDisplaySet = 4;
  TComp& comp = Place("Gener_d_img");
  EXPECT_EQ(comp.Results().GetSetToBeDisplayed(), 4);
  // A put of 0 or less reads back as the 4 from before. The highest set is 6, and 7 reads as 1.
  const std::pair<int, int> cases[] = {{0, 4}, {-2, 4}, {6, 6}, {7, 1}, {2, 2}};
  for (const auto& [put, read] : cases) {
    comp.Results().PutSetToBeDisplayed(put);
    EXPECT_EQ(comp.Results().GetSetToBeDisplayed(), read) << put;
  }
}

// Four slots exist whatever the number of pins. Further ones need an array as large as the
// component's node array, so slot 5 of an impedance has nowhere to go and the put is dropped.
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
  // The first put beyond slot 4 makes the array. Slot 5 then reads zero and slot 7 is still
  // outside the six nodes.
  trafo.PutCurrOut(6, 3.0f, 4.0f);
  trafo.PutCurrOut(7, 5.0f, 6.0f);
  EXPECT_EQ(trafo.GetCurrOut(6), (TComplex{3.0f, 4.0f}));
  EXPECT_EQ(trafo.GetCurrOut(5), TComplex{});
  EXPECT_EQ(trafo.GetCurrOut(7), TComplex{});
  // Frees the array, after which slot 6 reads zero again as before the first put.
  trafo.Results().FreeSpace();
  EXPECT_EQ(trafo.GetCurrOut(6), TComplex{});
}

TEST(TimePointStoreTest, AllocationRule) {
  TimePointStore<Quintuple> store;
  store.Allocate(3);
  store.Put(2, {1, 2, 3, 4, 5});
  // Kept to tell reuse from a new allocation: with an unchanged count the entries must stay at the
  // same address.
  const Quintuple* first = store.At(1);
  store.Allocate(3);  // the same n: the same storage, zeroed
  EXPECT_EQ(store.At(1), first);
  EXPECT_EQ(store.Get(2), Quintuple{});
  // Filled again so that the zero read after the next allocation cannot be left over from the last
  // one.
  store.Put(2, {1, 2, 3, 4, 5});
  store.Allocate(4);  // another n: made anew
  EXPECT_EQ(store.Count(), 4);
  EXPECT_EQ(store.Get(2), Quintuple{});
  for (int outside : {0, 5, -1}) {
    store.Put(outside, {9, 9, 9, 9, 9});
    EXPECT_EQ(store.Get(outside), Quintuple{}) << outside;
  }
  // A count of 0 gives the storage up altogether.
  store.Allocate(0);
  EXPECT_FALSE(store.Exists());
  EXPECT_EQ(store.Count(), 0);
}

TEST_F(DiagramTest, TimePointStoresOfAComponent) {
  TComp& ct = Place("CurrTrafo_d_img");
  ct.Results().GetMemSingle(2);
  ct.Results().GetMemTriple1(2);
  ct.Results().GetMemPhase(2);
  ct.Results().GetMemMultix1(2);
  ct.Results().GetMemIntSing(2);
  ct.Results().PutSingle(2, 7.0f);
  ct.Results().PutTriple(1, {1, 2, 3, 4, 5});
  ct.Results().PutPhase(2, {5, 4, 3, 2, 1});
  // One mask bit for each of the six values, and 63 sets them all. The next put has bits 0 and 2
  // and so leaves values 2, 4, 5 and 6 as they were.
  ct.Results().PutMultix(1, 63, {1, 2, 3, 4, 5, 6});
  ct.Results().PutMultix(1, 0b000101, {10, 20, 30, 40, 50, 60});  // values 1 and 3 only
  ct.Results().PutIntSing(2, {1, 2, 0.5f, 0.25f, 3});
  EXPECT_EQ(ct.Results().GetSingle(2), 7.0f);
  EXPECT_EQ(ct.Results().GetTriple(1), (Quintuple{1, 2, 3, 4, 5}));
  EXPECT_EQ(ct.Results().GetPhase(2), (Quintuple{5, 4, 3, 2, 1}));
  EXPECT_EQ(ct.Results().GetMultix(1), (Sextuple{10, 2, 30, 4, 5, 6}));
  EXPECT_EQ(ct.Results().GetIntSing(2), (IntSingEntry{1, 2, 0.5f, 0.25f, 3}));
  EXPECT_EQ(ct.Results().GetIntSing(3), IntSingEntry{});

  // Unlike the bare store, where 0 frees the entries, this call leaves the two entries in place.
  ct.Results().GetMemIntSing(0);  // only allocates for n > 0
  EXPECT_EQ(ct.Results().GetNIntSing(), 2);

  // The results are cleared; the stores stay unless freed with them.
  ct.Results().MakeResMemo1().lines = {"box"};
  // Takes away the result box but keeps the time point stores, which go with the call that passes
  // true.
  ct.ClearResults(false);
  EXPECT_FALSE(ct.Results().ResultShown1());
  EXPECT_EQ(ct.Results().GetSingle(2), 7.0f);
  ct.ClearResults(true);
  EXPECT_EQ(ct.Results().GetNSingle(), 0);
  EXPECT_EQ(ct.Results().GetNTriple(), 0);
  EXPECT_EQ(ct.Results().GetNPhase(), 0);
  EXPECT_EQ(ct.Results().GetNmultix(), 2) << "the multiple store is not freed with the results";
}

// Direction 1 adds the pin currents, 2 gives their negative sum and 3 gives zero. An empty list
// sums to zero in either direction.
TEST_F(DiagramTest, ConnectedListSumsPinCurrentsInItsDirection) {
  TComp& ct = Place("CurrTrafo_d_img");
  for (int direction : {1, 2}) {
    ct.Results().CheckAndGetMemForConComp(0, direction);
    EXPECT_EQ(ct.SumCurr(), TComplex{}) << direction;
  }

  TComp& a = Place("imped_d_img");
  TComp& b = Place("imped_d_img");
  a.PutCurrOut(1, 1.0f, 2.0f);
  b.PutCurrOut(2, 10.0f, 20.0f);
  ct.Results().CheckAndGetMemForConComp(1, 1);
  ct.Results().PutFirstConComp(&a, 1);
  // Growing from one entry to three keeps the first, so a's pin 1 and b's pin 2 add up to 1 + 10
  // and 2 + 20. The empty entry between them must be skipped.
  ct.Results().ExpandMemForConComp(3);
  ct.Results().PutLastConComp(&b, 2);  // entry 2 stays without a component
  EXPECT_EQ(ct.Results().GetConData().entries.size(), 3u);
  EXPECT_EQ(ct.SumCurr(), (TComplex{11.0f, 22.0f}));
  ct.Results().CheckAndGetMemForConComp(3, 2);  // same count: entries kept, direction changed
  EXPECT_EQ(ct.SumCurr(), (TComplex{-11.0f, -22.0f}));
  ct.Results().CheckAndGetMemForConComp(3, 3);
  EXPECT_EQ(ct.SumCurr(), TComplex{});
  ct.Results().CheckAndGetMemForConComp(2, 1);  // another count: zeroed entries
  EXPECT_EQ(ct.Results().GetConData().entries[0], ConCompEntry{});
}

TEST_F(DiagramTest, SolverValuesAndPrefaultVoltages) {
  TComp& bus = Place("bush_a_img", {.width = 64, .height = 8});
  TComp& z = Place("imped_d_img");
  // Both components get the same voltage, so the zero read from the impedance below shows that
  // prefault voltages are saved for the bus and not for it.
  for (TComp* c : {&bus, &z}) {
    c->Results().PutVar(1, "SolveNet", 0.9f);
    c->Results().PutVar(2, "SolveNet", -0.1f);
  }
  diagram.SavePrefaultVoltages("pref");
  EXPECT_EQ(bus.Results().GetPref(), (TComplex{0.9f, -0.1f}));
  EXPECT_EQ(z.Results().GetPref(), TComplex{});
  // The other name sends the voltage to the fault search mark and leaves the solver values alone.
  diagram.SavePrefaultVoltages("parz");
  EXPECT_EQ(bus.Marks().faultSearchPrefault, (TComplex{0.9f, -0.1f}));
  EXPECT_EQ(bus.Results().GetCpar(), TComplex{}) << "the solver values keep their own meaning";

  // The mask has bits 1 and 2 set, so the first value stays 0 although 1 was passed.
  z.Results().PutZpar(0b110, {1.0f, 2.0f, 3.0f});
  EXPECT_EQ(z.Results().GetZpar(), (std::array<float, 3>{0.0f, 2.0f, 3.0f}));
  // Index 2 is kept, 4 is out of range and dropped.
  z.Results().PutKeptSeqVolt(2, {1.0f, 1.0f});
  z.Results().PutKeptSeqVolt(4, {9.0f, 9.0f});
  EXPECT_EQ(z.Results().GetKeptSeqVolt(2), (TComplex{1.0f, 1.0f}));
  EXPECT_EQ(z.Results().GetKeptSeqVolt(4), TComplex{});

  z.Results().MakeResMemo2();
  diagram.FreeAllResultBoxes();
  EXPECT_FALSE(z.Results().ResultShown2());

  // The diagram has a single-value store of its own, separate from those of its components, with
  // the same rule for indices past the count.
  diagram.GetMemSingle(3);
  diagram.PutSingle(3, 0.02f);
  EXPECT_EQ(diagram.GetSingle(3), 0.02f);
  EXPECT_EQ(diagram.GetSingle(4), 0.0f);
}

// A run that fails puts back the results from before it, the relays' decided outcomes
// with them: a distance relay's zones and directions, a transformer's relay times.
TEST_F(DiagramTest, ASnapshotPutsBackTheDecidedOutcomes) {
  TComp& mho = Place("measZ_d_img");
  TComp& ct = Place("CurrTrafo_d_img", 300, 100);
  // Sets a few fields in both the ground and the phase part, so a snapshot that copied one of them
  // would be noticed.
  DistanceOutcome decided;
  decided.ground.zoneText = "1\xB0Z 0.0s";
  decided.ground.direction = 1;
  decided.phase.loopCurrent = 42.0f;
  mho.Results().PutDistance(decided);
  OvercurrentOutcome times;
  times.times = {0.25f, 0.0f, 1.5f};
  times.first = {"   0.25", "   ----", "   1.50"};
  times.second = {"   0.50", "", ""};
  times.onShow.magnitude[0] = 300.0f;
  ct.Results().Overcurrent() = times;

  ResultSnapshot snapshot;
  for (int run = 1; run <= 2; ++run) {  // the second run reuses the snapshot's buffers
    SCOPED_TRACE(run);
    snapshot.Take(diagram);
    // Wipes both outcomes, as a failing run would, so the values read after the restore can come
    // only from the snapshot.
    mho.Results().PutDistance({});
    ct.Results().Overcurrent() = {};
    snapshot.Restore(diagram);
    EXPECT_EQ(mho.Results().Distance().ground.zoneText, decided.ground.zoneText);
    EXPECT_EQ(mho.Results().Distance().ground.direction, 1);
    EXPECT_EQ(mho.Results().Distance().phase.loopCurrent, 42.0f);
    EXPECT_EQ(ct.Results().Overcurrent().times, times.times);
    EXPECT_EQ(ct.Results().Overcurrent().first, times.first);
    EXPECT_EQ(ct.Results().Overcurrent().second, times.second);
    EXPECT_EQ(ct.Results().Overcurrent().onShow.magnitude[0], 300.0f);
  }
}

}  // namespace
}  // namespace netprot
