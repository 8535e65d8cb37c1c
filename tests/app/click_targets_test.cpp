// The current transformers the coordination window asks the user to click, as boxes of the
// diagram: those in use and shown that reach into the part of the diagram on the screen.

#include "app/click_targets.h"

#include <gtest/gtest.h>

#include <vector>

#include "../calc/fault_network_fixture.h"
#include "model/component/component.h"

namespace netprot {
namespace {

class ClickTargetsTest : public ::testing::Test, public testing::FaultNetwork {};

Rect BoxOf(const TComp& c) { return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}; }

TEST_F(ClickTargetsTest, TheCurrentTransformersInViewInUseAndShown) {
  const TComp& ct1 = At("CurrTrafo_d_img", "CT1", 1, 800, 480);
  TComp& ct2 = At("CurrTrafo_d_img", "CT2", 1, 800, 640);
  const TComp& far = At("CurrTrafo_d_img", "CT3", 1, 2400, 480);
  At("feeder_d_img", "F1", 1, 400, 480);
  const Rect view{0, 0, 1200, 900};
  ASSERT_EQ(BoxOf(far).left > view.right, true);
  EXPECT_EQ(ClickTargetBoxes(diagram, ClickTargets::CurrentTransformers, view),
            (std::vector<Rect>{BoxOf(ct1), BoxOf(ct2)}));
  EXPECT_TRUE(ClickTargetBoxes(diagram, ClickTargets::None, view).empty());

  ct2.ChangeInUseState();
  EXPECT_EQ(ClickTargetBoxes(diagram, ClickTargets::CurrentTransformers, view), (std::vector<Rect>{BoxOf(ct1)}));
  ct2.ChangeInUseState();
  ct2.SetVisible(false);  // deleted, kept for undo
  EXPECT_EQ(ClickTargetBoxes(diagram, ClickTargets::CurrentTransformers, view), (std::vector<Rect>{BoxOf(ct1)}));
}

}  // namespace
}  // namespace netprot
