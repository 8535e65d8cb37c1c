// How the relays of a fault calculation are grouped and ordered.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/kinds/relays.h"
#include "overcurrent/current_transformer_set.h"
#include "overcurrent/relay_set.h"
#include "relay_network_fixture.h"

namespace netprot {
namespace {

// Hangs relays on a current transformer's secondary terminal, numbers the nodes, builds a TRelay
// and checks how it groups and orders them. Plain relays joined through their pins share a group,
// while a setting relay fills one by itself. Numbering comes before the TRelay is built, since a
// group is tied to the node its relays hang on. The last test ranks stages from bare numbers and
// needs no diagram.
class RelayGroups : public ::testing::Test, public testing::RelayNetwork {};

TEST_F(RelayGroups, PlainRelaysOnOneSecondaryFormOneGroup) {
  TComp& low = PlainRelay("Relay_a_img", "R500", 500.0, 0.5);
  TComp& high = PlainRelay("Relay_a_img", "R800", 800.0, 0.2, &low);
  TComp& inverse = PlainRelay("Relay_vinv_a_img", "Rvi", 300.0, 0.1, &high);
  TComp& apart = At("Relay_a_img", "on a bus", 1, 96, 0);  // an ordinary network node
  NumberNodes();
  ASSERT_LT(PinNode(low, 1), -1) << "a node of secondary terminals only";

  // The 4 counts the plain relays, the one on the bus included: it stays in GetNumber but joins no
  // group.
  const TRelay relays(diagram, 4, 0);
  ASSERT_EQ(relays.GetNumber(), 4);
  ASSERT_EQ(relays.GroupCount(), 1) << "the relay on the bus is not evaluated";
  const TRelGroup& group = *relays.GetGpoint(1);
  EXPECT_EQ(group.GetRpoint(1), &high) << "the larger pickup is tested first";
  EXPECT_EQ(group.GetRpoint(2), &low);
  EXPECT_EQ(group.GetRpoint(3), &inverse);
  EXPECT_EQ(group.GetInvTpoint(), &inverse);
  EXPECT_EQ(group.GetNdtrel(), 2);
  EXPECT_FLOAT_EQ(group.GetMinActCurr(), 300.0f) << "the inverse-time relay starts lowest";
  EXPECT_EQ(group.ControlNode(), PinNode(low, 1));
  (void)apart;

  const TCurrT cts(diagram, 1, 5);
  // FindCurrTrafos changes the set it is called on and the one above is const, so a second set is
  // built.
  TRelay linked(diagram, 4, 0);
  linked.FindCurrTrafos(cts);
  EXPECT_EQ(linked.GetGpoint(1)->GetCTpoint(), ct);
  EXPECT_EQ(inverse.GetipComp(), ct);
}

TEST_F(RelayGroups, SecondInverseRelayIsRefused) {
  std::vector<std::string> boxes;
  const Subscription s = diagram.Events().messageBox.Subscribe([&](std::string_view text) { boxes.emplace_back(text); });
  TComp& first = PlainRelay("Relay_inv_a_img", "R1", 200.0, 0.1);
  PlainRelay("Relay_einv_a_img", "R2", 300.0, 0.1, &first);
  NumberNodes();
  const TRelay relays(diagram, 2, 0);
  ASSERT_EQ(relays.GroupCount(), 1);
  EXPECT_EQ(relays.GetGpoint(1)->GetInvTpoint(), &first);
  // The first inverse-time relay keeps the group's single place. Comparing the whole vector also
  // catches a message raised twice.
  EXPECT_EQ(boxes, std::vector<std::string>{"too many inverse-time relays"});
}

// A setting relay is its own group of five slots: four definite-time slots by falling
// pickup and the inverse-time slot.
TEST_F(RelayGroups, SettingRelayStagesByFallingPickup) {
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  const RelayElementSlots p = PgqElementSlots(1);
  // The arrays count from 0, so these are stages 2 and 4 of the element.
  pgq.PutPar(p.pickup[1], 500.0f);
  pgq.PutPar(p.delay[1], 0.4f);
  pgq.PutPar(p.pickup[3], 2000.0f);
  pgq.PutPar(p.delay[3], 0.1f);
  pgq.PutPar(p.setCurrent, 300.0f);
  pgq.PutPar(p.showCurve, 1.0f);
  NumberNodes();
  const TRelay relays(diagram, 0, 1);
  ASSERT_EQ(relays.GroupCount(), 1);
  const TRelGroup& group = *relays.GetGpoint(1);
  EXPECT_EQ(group.Size(), 5);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(group.GetRpoint(slot), &pgq) << slot;
  // Stage 4 with 2000 A leads, then stage 2 with 500 A; the spare entries repeat the last stage in
  // use. Slots 3 and 4 still read zero below, so stage 2 is not counted again.
  EXPECT_EQ(group.StageOrder(1), (StageOrderEntries{4, 2, 2, 2}));
  struct Expected {
    int slot;
    float pickup;
    float delay;
  };
  for (const Expected& e : {Expected{1, 2000.0f, 0.1f}, {2, 500.0f, 0.4f}, {3, 0.0f, 0.0f}, {4, 0.0f, 0.0f}}) {
    SCOPED_TRACE(e.slot);
    EXPECT_EQ(group.GetCurrTime(e.slot, 1).pickup, e.pickup);
    EXPECT_EQ(group.GetCurrTime(e.slot, 1).delay, e.delay);
  }
  EXPECT_FLOAT_EQ(group.GetMinActCurr(), 300.0f);
}

TEST(StageRanking, OrderOfStagesInUse) {
  struct Row {
    std::array<float, 4> pickups;
    StageOrderEntries order;
    float smallest;
  };
  // Order entries are stage numbers from 1, or all 0 when no stage is set. Pickups 100, 300, 200,
  // 0 give 2, 3, 1 and a repeated 1, and the unset 0 is left out of the smallest pickup.
  const Row rows[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, 0},
      {{0, 700, 0, 0}, {2, 2, 2, 2}, 700},
      {{0, 500, 0, 2000}, {4, 2, 2, 2}, 500},
      {{100, 300, 200, 0}, {2, 3, 1, 1}, 100},
      {{400, 100, 300, 200}, {1, 3, 4, 2}, 100},
      {{500, 0, 500, 0}, {1, 3, 3, 3}, 500},  // equal pickups: the later stage is the smaller
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.pickups));
    const StageRanking ranking = RankStages(r.pickups);
    EXPECT_EQ(ranking.order, r.order);
    EXPECT_EQ(ranking.smallestPickup, r.smallest);
  }
}

}  // namespace
}  // namespace netprot
