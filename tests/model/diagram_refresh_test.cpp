#include <gtest/gtest.h>

#include "diagram_fixture.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram_refresh.h"

namespace netprot {
namespace {

using testing::DiagramTest;

class LabelVisibilityTest : public DiagramTest {
 protected:
  static bool LabelShown(const TComp& c) { return c.pLabel_s() != nullptr && c.pLabel_s()->visible; }
};

TEST_F(LabelVisibilityTest, LabelsFollowTheSwitchTheTypeFlagAndTheFilter) {
  TComp& load = Labelled("Load_d_img", "L1");
  TComp& filtered = Labelled("Load_r_img", "L2\xA4");
  TComp& cap = Labelled("Cap_d_img", "C1\xA4");
  cap.GetpMod()->PutShowLab(false);

  struct Case {
    const char* what;
    bool show;
    bool filterOnly;
    bool load, filtered, cap;
  };
  const Case cases[] = {
      {"all shown", true, false, true, true, false},
      {"only filtered", true, true, false, true, false},
      {"labels hidden", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowComponentLabels(diagram, c.show, c.filterOnly);
    EXPECT_EQ(LabelShown(load), c.load);
    EXPECT_EQ(LabelShown(filtered), c.filtered);
    EXPECT_EQ(LabelShown(cap), c.cap);
  }
}

TEST_F(LabelVisibilityTest, TextComponentsHideAndTheOptionIsKept) {
  TComp& text = Place("text_a_img");
  TComp& load = Place("Load_d_img", 200, 100);
  ShowTextComponents(diagram, true);
  EXPECT_TRUE(diagram.Settings().textsHidden);
  EXPECT_FALSE(text.Visible());
  EXPECT_TRUE(load.Visible());
  ShowTextComponents(diagram, false);
  EXPECT_FALSE(diagram.Settings().textsHidden);
  EXPECT_TRUE(text.Visible());
}

}  // namespace
}  // namespace netprot
