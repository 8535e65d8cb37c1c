// A transmission line or transformer clicked on the diagram reaches the distance windows,
// which add it to their impedance lines while they collect them.

#include <gtest/gtest.h>

#include <vector>

#include "../model/diagram_fixture.h"
#include "params/family_procedures.h"
#include "params/trafo3w_procedures.h"
#include "protection/distance/distance_model.h"

namespace netprot {
namespace {

// Listens to the distance models' branchClicked event and appends the branch and its winding pair
// to two parallel vectors, so that the same index in both describes one click. The tests call the
// click procedures directly or announce a click on the diagram's events, then compare the vectors,
// order included.
class LineClickDistanceTest : public testing::DiagramTest {
 protected:
  LineClickDistanceTest() {
    offered_ = models.branchClicked.Subscribe([this](TComp& branch, int windingPair) {
      branches.push_back(&branch);
      pairs.push_back(windingPair);
    });
  }

  DistanceModels models{diagram};
  std::vector<TComp*> branches;
  std::vector<int> pairs;

 private:
  // Members are destroyed in reverse order, so this one goes before the vectors its callback
  // writes to and the models it listens to.
  Subscription offered_;
};

TEST_F(LineClickDistanceTest, AClickedLineIsOfferedToTheDistanceWindows) {
  TComp& line = Place("Trline_d_img");
  LineMouseDw(line);
  EXPECT_EQ(branches, std::vector<TComp*>{&line});
  EXPECT_EQ(pairs, std::vector<int>{0});
}

TEST_F(LineClickDistanceTest, ClickedTransformersButTheIdealOneAreOffered) {
  TComp& yd = Place("TrafoYD_d_img");
  TComp& ideal = Place("YDideal_a_img", 100, 0);
  TComp& autotrafo = Place("Autotrafo_a_img", 300, 0);
  TComp& threeWinding = Place("Trafo3w_d_img", 200, 0);
  AddTransformerPhasors(yd);
  AddTransformerPhasors(ideal);
  AddTransformerPhasors(autotrafo);
  Trafo3wMouseDw(threeWinding);
  // Four clicks give three entries, in click order rather than placement order; the ideal
  // transformer leaves no gap.
  EXPECT_EQ(branches, (std::vector<TComp*>{&yd, &autotrafo, &threeWinding}));
  EXPECT_EQ(pairs, (std::vector<int>{0, 0, 0})) << "the windows ask a three-winding transformer's pair";
}

TEST_F(LineClickDistanceTest, OtherComponentsClickedAreNotOffered) {
  for (const char* image : {"measZ_d_img", "Relay_a_img", "bush_a_img", "Gener_d_img"}) {
    SCOPED_TRACE(image);
    diagram.Events().componentClicked.Notify(Place(image));
  }
  // Nothing clears the vector between images, so one check after the loop covers all four.
  EXPECT_TRUE(branches.empty());
}

}  // namespace
}  // namespace netprot
