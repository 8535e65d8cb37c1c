// A deleted current transformer lets go of its relays and of the summing transformers that
// sum it.

#include "overcurrent/ct_unlink.h"

#include <gtest/gtest.h>

#include <string>

#include "model/kinds/measurement.h"
#include "relay_network_fixture.h"

namespace netprot {
namespace {

class CTUnlink : public ::testing::Test, public testing::RelayNetwork {};

// Links to the deleted transformer are cleared and others stay: pgq is linked to it by hand,
// elsewhere to a second transformer, and plain holds no link and must still hold none afterwards.
TEST_F(CTUnlink, RelaysLoseTheirLink) {
  TComp& plain = PlainRelay("Relay_a_img", "R", 100.0, 0.1);
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  TComp& other = At("CurrTrafo_d_img", "CT2", 1, 600, 0);
  TComp& elsewhere = At("Relay_a_img", "R2", 1, other.GetNxy(3).x, other.GetNxy(3).y);
  NumberNodes();
  ASSERT_LT(PinNode(plain, 1), -1);
  pgq.PutipComp(ct);
  elsewhere.PutipComp(&other);
  plain.PutipComp(nullptr);  // found again by its node
  UnlinkCTFromRelays(*ct);
  EXPECT_EQ(pgq.GetipComp(), nullptr);
  EXPECT_EQ(plain.GetipComp(), nullptr);
  EXPECT_EQ(elsewhere.GetipComp(), &other) << "a relay of another transformer keeps its link";
}

TEST_F(CTUnlink, SummingTransformerDropsTheMember) {
  TComp& summing = At("CTspec_d_img", "S", 1, 800, 0);
  TComp& first = At("CurrTrafo_d_img", "C1", 1, 900, 0);
  TComp& second = At("CurrTrafo_d_img", "C2", 1, 1000, 0);
  summing.CreateList();
  // The summing transformer stands first in its own list, so ct is member 2. The Q2 text names the
  // same members in the same order, each ID closed by a $.
  summing.GetpList()->components = {&summing, &first, ct, &second};
  summing.PutDescr(0, DescrSlot::Q2, first.GetID() + "$" + ct->GetID() + "$" + second.GetID() + "$");
  // The members get the pairs (1, 10), (2, 20) and (3, 30), all different so that a wrongly moved
  // pair shows.
  for (int member = 1; member <= 3; ++member) {
    summing.PutPar(SummingMemberWeightSlot(member), static_cast<float>(member));
    summing.PutPar(SummingMemberWeightSlot(member) + 1, 10.0f * member);
  }
  summing.PutPar(SummingMemberWeightSlot(10), 7.0f);
  summing.PutPar(Slot(SummingCTPar::Mode), 1.0f);

  UnlinkCTFromRelays(*ct);
  EXPECT_EQ(summing.GetpList()->components, (std::vector<CompHandle>{&summing, &first, &second}));
  EXPECT_EQ(summing.GetDescr(0, DescrSlot::Q2), first.GetID() + "$" + second.GetID() + "$");
  // Each remaining member keeps its weight; the last pair is free again.
  EXPECT_EQ(summing.GetPar(SummingMemberWeightSlot(1)), 1.0f);
  // Pair 3 has moved down to place 2 with both its values, and pair 10 to place 9 although no
  // member uses it.
  EXPECT_EQ(summing.GetPar(SummingMemberWeightSlot(2)), 3.0f);
  EXPECT_EQ(summing.GetPar(SummingMemberWeightSlot(2) + 1), 30.0f);
  EXPECT_EQ(summing.GetPar(SummingMemberWeightSlot(9)), 7.0f);
  // The freed last pair reads 1 and 0, not a second copy of the 7.
  EXPECT_EQ(summing.GetPar(SummingMemberWeightSlot(10)), 1.0f);
  EXPECT_EQ(summing.GetPar(SummingMemberWeightSlot(10) + 1), 0.0f);
  EXPECT_EQ(summing.GetPar(Slot(SummingCTPar::Mode)), 1.0f) << "the settings beyond the weights stay";
}

}  // namespace
}  // namespace netprot
