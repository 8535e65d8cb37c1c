// A transmission line or transformer clicked on the diagram reaches the distance windows,
// which add it to their impedance lines while they collect them.

#include <gtest/gtest.h>

#include <vector>

#include "../model/diagram_fixture.h"
#include "model/ports/distance_windows.h"
#include "params/family_procedures.h"
#include "params/trafo3w_procedures.h"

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

TEST_F(LineClickDistanceTest, ClickedTransformersButTheIdealOneAreOffered) {
  ClickedBranches windows;
  diagram.SetDistanceWindows(&windows);
  TComp& yd = Place("TrafoYD_d_img");
  TComp& ideal = Place("YDideal_a_img", 100, 0);
  TComp& threeWinding = Place("Trafo3w_d_img", 200, 0);
  AddTransformerPhasors(yd);
  AddTransformerPhasors(ideal);
  Trafo3wMouseDw(threeWinding);
  EXPECT_EQ(windows.branches, (std::vector<TComp*>{&yd, &threeWinding}));
  EXPECT_EQ(windows.pairs, (std::vector<int>{0, 0})) << "the windows ask a three-winding transformer's pair";
  diagram.SetDistanceWindows(nullptr);
}

}  // namespace
}  // namespace netprot
