/*
 * Checks how relays occupy the chart's slots and how their curves are numbered. A relay's
 * parameters are turned into a SlotRelay whose listed flags pick the elements that get a curve;
 * the identifiers then run list by list, and within a list from the oldest relay in the highest
 * slot down to slot 0. The slots also hold label offsets, and the removal functions differ in
 * whether these travel with the relay.
 */
#include "protection/chart/relay_slots.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../overcurrent/relay_network_fixture.h"
#include "model/component/component.h"
#include "model/kinds/relays.h"
#include "protection/chart/curve_identifiers.h"

namespace netprot {
namespace {

TEST(CurveIdentifiers, ThreePgqRelaysNumberedByListOldestFirst) {
  SlotRelay pgq;
  pgq.kind = SlotRelay::Kind::Pq;
  pgq.listed = {true, true, true, false, false, false};
  std::array<const SlotRelay*, RelaySlots::kSlots> relays{};
  relays[0] = relays[1] = relays[2] = &pgq;  // slot 2 is the oldest
  const auto ids = AssignCurveIdentifiers(relays, false);
  ASSERT_EQ(ids.size(), 9u);
  // For example i = 4 is number 5: second list, element 2, slot 1.
  const int slots[] = {2, 1, 0, 2, 1, 0, 2, 1, 0};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ids[static_cast<std::size_t>(i)].number, i + 1);
    EXPECT_EQ(ids[static_cast<std::size_t>(i)].slot, slots[i]);
    EXPECT_EQ(ids[static_cast<std::size_t>(i)].element, i / 3 + 1);
    EXPECT_EQ(ids[static_cast<std::size_t>(i)].list, static_cast<CurveList>(i / 3 + 1));
  }
}

TEST(CurveIdentifiers, ParameterGroupSuffixAndKinds) {
  SlotRelay simple;
  SlotRelay grouped;
  grouped.kind = SlotRelay::Kind::Pq;
  grouped.listed = {true, false, false, false, false, false};
  grouped.parameterGroup = 2;
  SlotRelay recloser;
  recloser.kind = SlotRelay::Kind::Rc;
  recloser.listed = {true, true, false, false, false, true};
  std::array<const SlotRelay*, RelaySlots::kSlots> relays{};
  relays[2] = &simple;
  relays[1] = &grouped;
  relays[0] = &recloser;
  // The first list gives 1 (simple), 2 (grouped) and 3 (recloser element 1); the recloser's
  // elements 2 and 6 follow as 4 and 5. Passing true adds the group suffix.
  auto ids = AssignCurveIdentifiers(relays, true);
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[0].text, "1");
  EXPECT_EQ(ids[1].text, "2-G 2");
  EXPECT_EQ(ids[2].element, 1);
  EXPECT_EQ(ids[3].element, 2);
  EXPECT_EQ(ids[4].element, 6);
  EXPECT_EQ(ids[4].list, CurveList::NegativeSequence);
  EXPECT_EQ(AssignCurveIdentifiers(relays, false)[1].text, "2");
}

class RelayCurves : public ::testing::Test, public testing::RelayNetwork {};

TEST_F(RelayCurves, ListedElementsAndCurveCount) {
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  // Clears the show settings first, so that only the elements switched on below are counted.
  for (int e = 1; e <= 3; ++e) pgq.PutPar(PgqElementSlots(e).showCurve, 0.0f);
  pgq.PutPar(PgqElementSlots(1).showCurve, 1.0f);
  pgq.PutPar(PgqElementSlots(1).setCurrent, 100.0f);
  pgq.PutPar(PgqElementSlots(3).showCurve, 2.0f);  // shown, but nothing set
  // The count looks at the show setting alone, whereas listing also requires a set value; element
  // 3 is therefore counted but not listed.
  EXPECT_EQ(NumberOfCurves(pgq), 2);
  const SlotRelay r = SlotRelayOf(pgq);
  EXPECT_EQ(r.kind, SlotRelay::Kind::Pq);
  EXPECT_TRUE(r.listed[0]);
  EXPECT_FALSE(r.listed[2]);
  // A stage pickup is enough to list the element, even without a set current.
  pgq.PutPar(PgqElementSlots(3).pickup[1], 400.0f);
  EXPECT_TRUE(SlotRelayOf(pgq).listed[2]);
}

TEST_F(RelayCurves, SlotsInsertRemoveAndCloseUp) {
  // Components of distinct IDs: the slots keep their keys.
  std::array<TComp*, 7> c{};
  for (std::size_t i = 1; i < c.size(); ++i)
    c[i] = &At("CurrTrafo_d_img", "C" + std::to_string(i), 1, 400 + 64 * static_cast<int>(i), 600);
  RelaySlots slots;
  // Relays are c[1] to c[3], and their transformers c[4] to c[6] in the same order.
  slots.InsertFront(c[1], c[4]);
  slots.At(0).offsets[0] = {5, 6};
  slots.At(0).offsets[4] = {7, 8};  // element 5 of slot 0
  slots.InsertFront(c[2], c[5]);
  // Inserting moves the offsets of elements 1 to 3 along with their relay, so slot 0 starts again
  // at zero for those.
  EXPECT_EQ(slots.At(0).offsets[4].x, 7) << "elements 4..6 keep their slot's offsets";
  EXPECT_EQ(slots.At(0).offsets[0].x, 0);
  slots.InsertFront(c[3], c[6]);
  EXPECT_TRUE(slots.At(2).relay.Of(c[1]));
  EXPECT_EQ(slots.At(2).offsets[0].x, 5);
  EXPECT_TRUE(slots.TransformerInList(c[5]));

  // Given a transformer, this takes out its relay c[2]; c[1] moves from slot 2 to slot 1, but its
  // offset 5 remains in slot 2.
  slots.RemoveFromArrays(c[5]);  // closes up, offsets stay
  EXPECT_TRUE(slots.At(1).relay.Of(c[1]));
  EXPECT_EQ(slots.At(1).offsets[0].x, 0);
  EXPECT_EQ(slots.At(2).offsets[0].x, 5);
  EXPECT_TRUE(slots.At(2).Empty());

  slots.RemoveRelay(0);  // offsets move with their relays
  EXPECT_TRUE(slots.At(0).relay.Of(c[1]));
  // Removal by slot number refuses to empty the chart, with or without keeping offsets; only
  // RemoveRelayIf below takes out the last relay.
  slots.RemoveRelay(0);  // the last relay stays
  EXPECT_TRUE(slots.At(0).relay.Of(c[1]));
  slots.RemoveRelayKeepOffsets(0);
  EXPECT_TRUE(slots.At(0).relay.Of(c[1]));

  slots.RemoveRelayIf(c[1]);
  EXPECT_FALSE(slots.RelayInList(c[1]));
}

TEST(RelaySlots, OnePixelMoveIsAClick) {
  // The limit applies to each axis separately and in both directions.
  EXPECT_TRUE(IsClick(1, -1));
  EXPECT_TRUE(IsClick(0, 0));
  EXPECT_FALSE(IsClick(2, 0));
  EXPECT_FALSE(IsClick(0, -2));
}

}  // namespace
}  // namespace netprot
