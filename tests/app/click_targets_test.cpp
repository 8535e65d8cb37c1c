// The transformers the windows on show ask the user to click, as boxes of the diagram: those
// of the kinds asked, in use and shown, that reach into the part of the diagram on the screen.

#include "app/click_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../calc/fault_network_fixture.h"
#include "model/component/component.h"

namespace netprot {
namespace {

class ClickTargetsTest : public ::testing::Test, public testing::FaultNetwork {};

ClickTarget TargetOf(const TComp& c, std::string label) {
  return {{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}, std::move(label)};
}

TEST_F(ClickTargetsTest, TheTransformersOfTheKindsAskedInViewInUseAndShown) {
  const TComp& ct1 = At("CurrTrafo_d_img", "CT1", 1, 800, 480);
  TComp& ct2 = At("CurrTrafo_d_img", "CT2", 1, 800, 640);
  const TComp& far = At("CurrTrafo_d_img", "CT3", 1, 2400, 480);
  const TComp& summing = At("CTspec_d_img", "SCT1", 1, 960, 480);
  At("feeder_d_img", "F1", 1, 400, 480);
  const Rect view{0, 0, 1200, 900};
  ASSERT_GT(far.Left(), view.right);
  const ClickTarget t1 = TargetOf(ct1, "CT1"), t2 = TargetOf(ct2, "CT2"), s1 = TargetOf(summing, "SCT1");

  const struct {
    const char* asked;
    ClickTargets kinds;
    std::vector<ClickTarget> targets;
  } cases[] = {
      {"plain ones (the summing window)", ClickTargets::CurrentTransformers, {t1, t2}},
      {"any transformer (the coordination, the current phasors)",
       ClickTargetsOf("TRelayCalcForm"), {t1, t2, s1}},
      {"summing ones", ClickTargets::SummingTransformers, {s1}},
      {"none", ClickTargets::None, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ClickTargetBoxes(diagram, c.kinds, view), c.targets) << c.asked;

  const ClickTargets any = ClickTargets::CurrentTransformers | ClickTargets::SummingTransformers;
  ct2.ChangeInUseState();
  EXPECT_EQ(ClickTargetBoxes(diagram, any, view), (std::vector<ClickTarget>{t1, s1})) << "not in use";
  ct2.ChangeInUseState();
  ct2.SetVisible(false);  // deleted, kept for undo
  EXPECT_EQ(ClickTargetBoxes(diagram, any, view), (std::vector<ClickTarget>{t1, s1})) << "deleted";
}

// The impedance sum asks for the lines and for what it summed (a transformer among them); a
// window that collected nothing asks for no transformer that way.
TEST_F(ClickTargetsTest, TheLinesAndTheComponentsCollected) {
  const TComp& l1 = At("Trline_d_img", "L1", 1, 400, 480);
  const TComp& far = At("Trline_d_img", "L2", 1, 2400, 480);
  TComp& t1 = At("trafoyy_d_img", "T1", 1, 560, 480);
  At("trafoyy_d_img", "T2", 1, 720, 480);
  At("CurrTrafo_d_img", "CT1", 1, 800, 480);
  const Rect view{0, 0, 1200, 900};
  ASSERT_GT(far.Left(), view.right);
  const ClickTarget line = TargetOf(l1, "L1"), summed = TargetOf(t1, "T1");
  const std::vector<TComp*> collected{&t1};
  const ClickTargets sum = ClickTargetsOf("TImpedCalcForm");
  EXPECT_EQ(ClickTargetBoxes(diagram, sum, view, collected), (std::vector<ClickTarget>{line, summed}));
  EXPECT_EQ(ClickTargetBoxes(diagram, sum, view), std::vector<ClickTarget>{line}) << "nothing summed";
  EXPECT_EQ(ClickTargetBoxes(diagram, ClickTargets::CurrentTransformers, view, collected).size(), 1u)
      << "only the transformers asked for";
}

}  // namespace
}  // namespace netprot
