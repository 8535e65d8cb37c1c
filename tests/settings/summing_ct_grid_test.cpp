// The member grid of a summing current transformer.

#include "settings/summing_ct_grid.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/component/parameter_groups.h"

namespace netprot {
namespace {

class SummingGrid : public ::testing::Test, public testing::DiagramSketch {
 protected:
  SummingGrid()
      : summing(At("CTspec_d_img", "S", 1, 0, 0)),
        a(At("CurrTrafo_d_img", "A", 1, 100, 0)),
        b(At("CurrTrafo_d_img", "B", 1, 200, 0)) {
    grid.Fill(&summing);
  }
  std::vector<CompHandle> Members() const {
    return summing.GetpList() != nullptr ? summing.GetpList()->components : std::vector<CompHandle>{};
  }
  TComp& summing;
  TComp& a;
  TComp& b;
  SummingCTGrid grid;
};

TEST_F(SummingGrid, MembersAndWeightsOnApply) {
  EXPECT_TRUE(grid.AddMember(a));
  EXPECT_TRUE(grid.AddMember(b));
  EXPECT_FALSE(grid.AddMember(a)) << "a member is not added twice";
  EXPECT_FALSE(grid.AddMember(summing));
  EXPECT_TRUE(Members().empty()) << "the list changes only on Apply";
  // Own weight 0, members 1 at 0 deg and 1 at 180 deg: the difference of the members.
  grid.SetWeight(1, "0", "0");
  grid.SetWeight(2, "1", "0");
  grid.SetWeight(3, "1", "180");
  grid.Apply();
  EXPECT_EQ(Members(), (std::vector<CompHandle>{&summing, &a, &b}));
  ASSERT_NE(a.GetpList(), nullptr);
  EXPECT_EQ(a.GetpList()->components, std::vector<CompHandle>{&summing});
  EXPECT_EQ(summing.GetPar(1), 0.0f);
  EXPECT_EQ(summing.GetPar(3), 1.0f);
  EXPECT_EQ(summing.GetPar(5), 1.0f);
  EXPECT_EQ(summing.GetPar(6), 180.0f);
  grid.Apply();
  EXPECT_EQ(a.GetpList()->components.size(), 1u) << "linked back once";
  grid.RemoveMember(2);
  EXPECT_EQ(grid.At(2).component, &b);
  grid.Apply();
  EXPECT_EQ(Members(), (std::vector<CompHandle>{&summing, &b}));
}

TEST_F(SummingGrid, BadWeightKeepsItsParameter) {
  grid.SetWeight(1, "2", "30");
  grid.Apply();
  grid.SetWeight(1, "x", "40");
  grid.Apply();
  EXPECT_EQ(summing.GetPar(1), 2.0f);
  EXPECT_EQ(summing.GetPar(2), 40.0f) << "the cell that reads is stored";
  EXPECT_EQ(grid.MarkedRows(), std::set<int>{1});
}

// After another transformer is bound (a file read, a paste), the grid shows that one
// before anything is stored: the old rows never reach the new component.
TEST_F(SummingGrid, RebindRefillsBeforeApply) {
  grid.AddMember(a);
  grid.SetWeight(1, "5", "0");
  TComp& other = At("CTspec_d_img", "S2", 1, 300, 0);
  grid.Rebind(&other);
  EXPECT_EQ(grid.Summing(), &other);
  EXPECT_EQ(grid.At(2).component, nullptr);
  grid.Apply();
  EXPECT_EQ(other.GetpList()->components, std::vector<CompHandle>{&other});
  EXPECT_NE(other.GetPar(1), 5.0f);
  grid.Rebind(&a);
  EXPECT_EQ(grid.Summing(), nullptr) << "not a summing transformer";
  grid.Apply();
}

}  // namespace
}  // namespace netprot
