// A transmission line clicked on the diagram reaches the distance windows, which add it to
// their impedance lines while they collect them.

#include <gtest/gtest.h>

#include <vector>

#include "../model/diagram_fixture.h"
#include "model/distance_windows.h"
#include "params/family_procedures.h"

namespace netprot {
namespace {

class ClickedBranches final : public DistanceWindows {
 public:
  void BranchClicked(TComp& branch, int windingPair) override {
    branches.push_back(&branch);
    pairs.push_back(windingPair);
  }
  std::vector<TComp*> branches;
  std::vector<int> pairs;
};

class LineClickDistanceTest : public testing::DiagramTest {};

TEST_F(LineClickDistanceTest, AClickedLineIsOfferedToTheDistanceWindows) {
  ClickedBranches windows;
  diagram.SetDistanceWindows(&windows);
  TComp& line = Place("Trline_d_img");
  LineMouseDw(line);
  EXPECT_EQ(windows.branches, std::vector<TComp*>{&line});
  EXPECT_EQ(windows.pairs, std::vector<int>{0});
  diagram.SetDistanceWindows(nullptr);
}

}  // namespace
}  // namespace netprot
