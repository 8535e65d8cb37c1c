/*
 * Tests which component labels and text components are shown. A label is visible only if labels
 * are switched on, its type's flag allows it and, with the filter on, its text carries the \xA4
 * mark. The options are kept with the diagram, so components that are read in or undeleted later
 * must follow them without another call.
 */
#include <gtest/gtest.h>

#include "diagram_fixture.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram_file.h"
#include "model/diagram/diagram_refresh.h"

namespace netprot {
namespace {

using testing::DiagramTest;

class LabelVisibilityTest : public DiagramTest {
 protected:
  // A component without a label object counts as not shown, so the tests need no null check of
  // their own.
  static bool LabelShown(const TComp& c) { return c.pLabel_s() != nullptr && c.pLabel_s()->visible; }
};

TEST_F(LabelVisibilityTest, LabelsFollowTheSwitchTheTypeFlagAndTheFilter) {
  TComp& load = Labelled("Load_d_img", "L1");
  TComp& filtered = Labelled("Load_r_img", "L2\xA4");
  TComp& cap = Labelled("Cap_d_img", "C1\xA4");
  // The flag belongs to the type and outranks the filter: this label carries the mark and still
  // stays hidden in every case.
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

// The options last applied hold for components that come later: read from a file (merged
// into the diagram) and brought back after a delete.
TEST_F(LabelVisibilityTest, ComponentsThatComeLaterFollowTheOptionsLastApplied) {
  TComp& load = Labelled("Load_d_img", "Ld1");
  TComp& line = Labelled("Trline_d_img", "TL1\xA4");
  line.SetCoord(300, 100);
  // Taken once, while the diagram holds just these two components, so each reading below adds
  // exactly two.
  const std::string file = DiagramFileBytes(diagram);
  struct Case {
    const char* what;
    bool loadsShown;  // the "Load" box
    bool show;        // "Hide component labels" up
    bool filterOnly;
    bool load, line;
  };
  const Case cases[] = {
      {"loads unticked", false, true, false, false, true},
      {"labels hidden", true, false, false, false, false},
      {"only filtered", true, true, true, false, true},
      {"all shown", true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The type flag is set before the options are applied, because applying them is what brings
    // the labels up to date.
    load.GetpMod()->PutShowLab(c.loadsShown);
    ShowComponentLabels(diagram, c.show, c.filterOnly);
    const std::size_t before = diagram.Lists().components.size();
    // Nothing applies the options after this, so the labels of the new components must come from
    // the kept ones.
    ReadDiagramBytes(file, diagram);
    const std::vector<CompHandle>& all = diagram.Lists().components;
    ASSERT_EQ(all.size(), before + 2);
    // Checks only the components just read. Their type object tells load from line, as components
    // of one type share it.
    for (std::size_t i = before; i < all.size(); ++i)
      EXPECT_EQ(LabelShown(*all[i]), all[i]->GetpMod() == load.GetpMod() ? c.load : c.line) << all[i]->GetLabel().Caption();
    load.HideComp();
    line.HideComp();
    const CompHandle back[] = {&load, &line};
    diagram.Undelete(back);
    EXPECT_EQ(LabelShown(load), c.load) << "undeleted";
    EXPECT_EQ(LabelShown(line), c.line) << "undeleted";
  }
}

TEST_F(LabelVisibilityTest, TextComponentsHideAndTheOptionIsKept) {
  TComp& text = Place("text_a_img");
  TComp& load = Place("Load_d_img", 200, 100);
  // `true` means hide here, the opposite of the `show` argument of ShowComponentLabels. The load
  // is the control that must stay visible.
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
