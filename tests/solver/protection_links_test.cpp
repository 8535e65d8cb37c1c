#include "solver/protection_links.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/relays/relay_ct_links.h"
#include "solver/wires_nodes.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

using testing::SolverTest;

class ProtectionLinks : public SolverTest {
 protected:
  std::vector<ConCompEntry> Measured(const std::string& ct) {
    const ConnectedList list = (*this)[ct].Results().GetConData();
    return {list.entries.begin(), list.entries.end()};
  }
};

// Bus - current transformer - line: the transformer measures what lies on its pin-1 side.
TEST_F(ProtectionLinks, CurrentTransformerMeasuresItsPinOneSide) {
  HWire("B", 0, 128, 0, "bush_a_img");
  At("feeder_u_img", "Src", 1, 0, 0);
  At("CurrTrafo_u_img", "CT", 2, 64, 0);  // pin 2 on the bus, pin 1 below
  const Point lineEnd = (*this)["CT"].GetNxy(1);
  At("Trline_d_img", "L", 1, lineEnd.x, lineEnd.y);
  BuildNodes(diagram);

  EXPECT_EQ(Measured("CT"), (std::vector<ConCompEntry>{{&(*this)["L"], 1}}));
  EXPECT_EQ((*this)["CT"].Results().GetConData().direction, 1);
  // In the final numbering the transformer joins its sides.
  EXPECT_EQ(NodeOf("CT.1"), NodeOf("CT.2"));
  EXPECT_EQ(NodeOf("L.1"), NodeOf("Src.1"));
}

TEST_F(ProtectionLinks, CurrentTransformerWithPinOneAtGroundMeasuresSideTwo) {
  At("ground_a_img", "G", 1, 64, 0);
  At("CurrTrafo_d_img", "CT", 1, 64, 0);
  const Point below = (*this)["CT"].GetNxy(2);
  At("imped_d_img", "Z", 1, below.x, below.y);
  At("imped_d_img", "Z2", 1, below.x, below.y);
  BuildNodes(diagram);

  EXPECT_EQ((*this)["CT"].Results().GetConData().direction, 2);
  EXPECT_EQ(Measured("CT"), (std::vector<ConCompEntry>{{&(*this)["Z"], 1}, {&(*this)["Z2"], 1}}));
}

// A renumbering rebuilds the list: nothing of the earlier drawing survives.
TEST_F(ProtectionLinks, SideListsAreMadeAnewOnEveryNumbering) {
  At("CurrTrafo_d_img", "CT", 1, 64, 0);
  At("imped_d_img", "Z1", 2, 64, 0);
  TComp& z2 = At("imped_d_img", "Z2", 2, 64, 0);
  BuildNodes(diagram);
  EXPECT_EQ(Measured("CT").size(), 2u);
  z2.ChangeInUseState();
  BuildNodes(diagram);
  EXPECT_EQ(Measured("CT"), (std::vector<ConCompEntry>{{&(*this)["Z1"], 2}}));
}

// Relays drawn in a chain from the secondary terminal all hang on the transformer; a relay
// whose pin 2 touches the chain start joins only once the chain has a relay.
TEST_F(ProtectionLinks, RelayChainsHangOnTheirTransformer) {
  At("imped_d_img", "Z", 2, 64, 0);
  const Point hook = At("CurrTrafo_d_img", "CT", 1, 64, 0).GetNxy(3);
  const Point second = At("Relay_a_img", "R1", 1, hook.x, hook.y).GetNxy(2);
  At("Relay_a_img", "R2", 1, second.x, second.y);
  At("Relay_a_img", "R0", 2, hook.x, hook.y);
  const Point free = (*this)["Z"].GetNxy(1);
  At("Relay_a_img", "Loose", 1, free.x, free.y);
  BuildNodes(diagram);

  for (const char* relay : {"R1", "R2", "R0"}) {
    SCOPED_TRACE(relay);
    EXPECT_EQ((*this)[relay].GetipComp(), &(*this)["CT"]);
    EXPECT_EQ(NodeOf(std::string(relay) + ".1"), -2);
    EXPECT_EQ(NodeOf(std::string(relay) + ".2"), -2);
  }
  EXPECT_EQ(NodeOf("CT.3"), -2);
  EXPECT_EQ((*this)["Loose"].GetipComp(), nullptr);
  EXPECT_EQ(NodeOf("Loose.1"), NodeOf("Z.1"));
}

// Below a sideways transformer a plain relay hangs by the tick on its top, where the
// transformer's secondary lead ends; its chain goes on from its pin 2. The relays stand on
// the grid, and their pins on no other component.
TEST_F(ProtectionLinks, RelayChainsHangBelowASidewaysTransformer) {
  for (const char* image : {"CurrTrafo_r_img", "CurrTrafo_l_img"}) {
    SCOPED_TRACE(image);
    diagram.FreeSchComp();
    TComp& ct = At(image, "CT", 1, 64, 0);
    const Point cell{ct.Left() + ct.GetXYsnap().x, ct.Top() + ct.GetXYsnap().y};
    TComp& first = At("Relay_a_img", "R1", 1, 0, 0);
    first.SetCoord(cell.x, cell.y + 32);
    ASSERT_EQ(RelayTopLead(first), ct.GetNxy(3));
    const Point second = first.GetNxy(2);
    At("Relay_a_img", "R2", 1, second.x, second.y);
    BuildNodes(diagram);

    for (const char* relay : {"R1", "R2"}) {
      SCOPED_TRACE(relay);
      EXPECT_EQ((*this)[relay].GetipComp(), &ct);
      EXPECT_EQ(NodeOf(std::string(relay) + ".1"), -2);
    }
    EXPECT_NE(NodeOf("CT.1"), NodeOf("R1.1"));
  }
}

TEST(FillPinTable, ChainsGrowAtBothEnds) {
  testing::DiagramSketch t;
  const Point hook = t.At("CurrTrafo_d_img", "CT", 1, 64, 0).GetNxy(3);
  TComp& first = t.At("Relay_a_img", "R1", 1, hook.x, hook.y);
  TComp& before = t.At("Relay_a_img", "R0", 2, hook.x, hook.y);
  const std::vector<CompHandle> cts{&t["CT"]};
  const std::vector<CompHandle> relays{&before, &first};
  const std::vector<PinRecord> records = FillPinTable(cts, relays);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].relays, 2);
  EXPECT_EQ(records[0].markerNode, -2);
  EXPECT_EQ((Point{records[0].startX, records[0].startY}), before.GetNxy(1));
  EXPECT_EQ((Point{records[0].endX, records[0].endY}), first.GetNxy(2));
  EXPECT_TRUE(FillPinTable({}, relays).empty());
}

// Each short circuit on the node of an earlier one is linked to the nearest earlier one;
// partners of an earlier numbering never survive.
TEST(LinkParallelShortCircuits, LinksEachToTheNearestEarlierOnItsNode) {
  struct Row {
    const char* name;
    std::vector<int> nodes;
    std::vector<int> partner;  // index of the partner, -1 none
  };
  const Row rows[] = {
      {"AllOnOneNode", {5, 5, 5}, {-1, 0, 1}},
      {"OtherNodeBetween", {5, 7, 5}, {-1, -1, 0}},
      {"TwoPairs", {5, 7, 5, 7}, {-1, -1, 0, 1}},
      {"AllApart", {3, 4, 5}, {-1, -1, -1}},
      {"Single", {5}, {-1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::DiagramSketch t;
    std::vector<CompHandle> faults;
    for (std::size_t i = 0; i < row.nodes.size(); ++i) {
      TComp& f = t.At("Short_d_img", "F" + std::to_string(i), 1, 32 * static_cast<int>(i), 0);
      f.PutNode(1, row.nodes[i]);
      f.PutParal(&f);  // stale from an earlier numbering
      faults.push_back(&f);
    }
    LinkParallelShortCircuits(faults);
    for (std::size_t i = 0; i < faults.size(); ++i)
      EXPECT_EQ(faults[i]->GetParal(), row.partner[i] < 0 ? nullptr : faults[static_cast<std::size_t>(row.partner[i])])
          << "fault " << i;
  }
}

TEST_F(ProtectionLinks, ShortCircuitsOnOneBusAreLinkedInTheirNumberingOrder) {
  HWire("B", 0, 256, 0, "bush_a_img");
  At("Short_d_img", "F1", 1, 32, 0);
  At("Short_d_img", "F2", 1, 96, 0);
  TComp& elsewhere = At("Short_d_img", "F3", 1, 512, 0);
  elsewhere.PutParal(&(*this)["F1"]);
  BuildNodes(diagram);
  // Short circuits are numbered last, in their drawing order.
  EXPECT_EQ((*this)["F1"].GetParal(), nullptr);
  EXPECT_EQ((*this)["F2"].GetParal(), &(*this)["F1"]);
  EXPECT_EQ(elsewhere.GetParal(), nullptr);
}

// A line whose mid-point lies on a bus end gets a third pin on the bus node; the current
// transformer on that node measures the line through it.
TEST_F(ProtectionLinks, LineMidpointOnANodeGetsAThirdPin) {
  TComp& line = At("Trline_r_img", "L", 1, 0, 64);
  At("Trline_r_img", "Apart", 1, 0, 256);
  VWire("B", 16, 64, 160, "busv_a_img");  // starts at the line's mid-point
  At("CurrTrafo_d_img", "CT", 1, 16, 160);
  At("imped_r_img", "Z", 1, 16, 192);
  BuildNodes(diagram);

  EXPECT_EQ(line.GetNnod(), 3);
  EXPECT_EQ(NodeOf("L.3"), NodeOf("B.1"));
  EXPECT_EQ((*this)["Apart"].GetNnod(), 2);
  EXPECT_EQ(Measured("CT"), (std::vector<ConCompEntry>{{&line, 3}}));
  EXPECT_EQ((*this)["CT"].Results().GetConData().direction, 1);
}

}  // namespace
}  // namespace netprot
