// The feeder, line and coupled-line windows follow their components through what the
// components' own type procedures announce: a click binds the window of the component's
// family and no other, a drop from the palette opens it, and the deletion of another
// component of the family leaves it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/diagram_editor.h"
#include "editor/editor_port.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/kinds/sources.h"
#include "params/coupled_lines.h"
#include "params/feeder_quantities.h"
#include "params/feeder_window.h"
#include "params/line_window.h"
#include "params_fixture.h"

#include "../editor/silent_editor_port.h"

namespace netprot {
namespace {

class FamilyWindowEventsTest : public testing::ParamWindowTest {
 protected:
  FamilyWindowEventsTest() {
    diagram.Settings().paramWindowGroups =
        ParamWindowGroupBit(ParamWindowGroup::Feeders) | ParamWindowGroupBit(ParamWindowGroup::Lines);
  }
  // As the diagram's mouse-down runs it: the procedure the component's type is bound to.
  static void Click(TComp& c) { c.GetMouseDw()(c); }

  // What each family window shows, and whether it is up.
  struct Family {
    const char* image;
    std::function<const TComp*()> bound;
    std::function<bool()> shown;
  };
  std::vector<Family> Families() {
    return {{"feeder_d_img", [this] { return feeders.Component(); }, [this] { return feeders.Visible(); }},
            {"Trline_d_img", [this] { return lines.Component(); }, [this] { return lines.Visible(); }},
            {"mutual8_d_img", [this] { return coupled.Component(); },
             [this] { return coupled.Visible(CoupledWindow::Lines); }}};
  }

  FeederWindow feeders{diagram};
  LineWindow lines{diagram};
  CoupledLinesWindows coupled{diagram};
};

TEST_F(FamilyWindowEventsTest, AClickBindsTheWindowOfTheComponentsFamilyOnly) {
  const std::vector<Family> families = Families();
  for (const Family& family : families) {
    SCOPED_TRACE(family.image);
    TComp& c = Place(family.image);
    Click(c);
    EXPECT_EQ(family.bound(), &c);
    EXPECT_TRUE(family.shown()) << "the box of its group is ticked";
    for (const Family& other : families) {
      if (other.image != family.image) {
        EXPECT_NE(other.bound(), &c) << other.image;
      }
    }
  }
  // A component of no family (its mouse-down announces nothing to them) binds none.
  TComp& generator = Place("Gener_d_img");
  Click(generator);
  for (const Family& family : families) EXPECT_NE(family.bound(), &generator) << family.image;
}

TEST_F(FamilyWindowEventsTest, DeletingAnotherComponentOfTheFamilyLeavesTheWindow) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.image);
    TComp& shown = Place(family.image);
    TComp& other = Place(family.image);
    Click(shown);
    ASSERT_TRUE(family.shown());
    // A component of another family going is no concern of the window.
    Place("Gener_d_img").HideComp();
    EXPECT_TRUE(family.shown());
    other.HideComp();
    EXPECT_FALSE(family.shown()) << "left: stored and hidden";
  }
}

// The Delete key pressed in the open window (no input of it took the key) deletes its
// component: what was typed goes into the component first, and the undo of the deletion
// brings the component back with it.
TEST_F(FamilyWindowEventsTest, DeletingTheComponentOfTheOpenWindowWritesTheWindowFirst) {
  testing::SilentEditorPort port;
  DiagramEditor editor{diagram, port};
  feeders.SetEditor(editor.Services());
  lines.SetEditor(editor.Services());
  coupled.SetEditor(editor.Services());
  struct Case {
    const char* image;
    std::function<void(TComp&)> type;  // the window opened on the component and edited
    std::function<void()> deleteKey;
    int slot;
    float typed;
  };
  const std::vector<Case> cases = {
      {"feeder_d_img",
       [this](TComp& c) {
         Click(c);
         Click(c);  // the second click makes the page editable
         feeders.EditCell(FeederGrid::OhmRect, fv::R1, "5");
       },
       [this] { feeders.DeleteKey(); }, Slot(FeederPar::R1), 5.0f},
      {"Trline_d_img",
       [this](TComp& c) {
         Click(c);
         lines.EditRect(LineForm::PerKm, line_rect::R1, "0.7");
       },
       [this] { lines.DeleteKey(); }, Slot(LinePar::R1), 0.7f},
      {"mutual8_d_img",
       [this](TComp& c) {
         Click(c);
         coupled.ShowPairs();
         coupled.EditLineCell(1, 1, "7");
         coupled.EditPairCell(1, 2, "0.3");
       },
       [this] { coupled.DeleteKey(); }, CoupledLineSlot(1, CoupledLineValue::LengthT), 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    TComp& component = Place(c.image);
    c.type(component);
    diagram.Editing().panelComponent = &component;
    c.deleteKey();
    ASSERT_FALSE(diagram.IsListed(&component)) << "deleted";
    EXPECT_EQ(component.GetPar(c.slot), c.typed);
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(diagram.IsListed(&component)) << "back";
    EXPECT_EQ(component.GetPar(c.slot), c.typed);
  }
  EXPECT_FALSE(feeders.Visible() || lines.Visible() || coupled.Visible(CoupledWindow::Lines) ||
               coupled.Visible(CoupledWindow::Pairs));
  // Both windows of the coupled lines were written.
  EXPECT_EQ(diagram.Lists().components.back()->GetPar(CoupledPairSlot(1, CoupledPairValue::R)), 0.3f);
}

// The per-unit calculator opened from the feeder or line window is used beside it: the
// window keeps its input and stays when it loses the focus to the calculator. A click on
// another component of the family still stores the first and takes the second.
TEST_F(FamilyWindowEventsTest, TheFeederAndLineWindowsStayBesideThePerUnitCalculator) {
  struct Case {
    const char* image;
    std::function<void()> editR1;  // R1 := 5 in the window
    int r1Slot;
  };
  const Case cases[] = {
      {"feeder_d_img", [this] { feeders.EditCell(FeederGrid::OhmRect, fv::R1, "5"); }, Slot(FeederPar::R1)},
      {"Trline_d_img", [this] { lines.EditRect(LineForm::PerKm, line_rect::R1, "5"); }, Slot(LinePar::R1)}};
  const std::vector<Family> families = Families();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const Family& family = families[k];
    SCOPED_TRACE(c.image);
    FeederWindow& feederWindow = feeders;
    LineWindow& lineWindow = lines;
    const auto deactivate = [&] { return k == 0 ? feederWindow.Deactivate() : lineWindow.Deactivate(); };
    TComp& first = Place(c.image);
    TComp& second = Place(c.image);
    Click(first);
    Click(first);  // a second click makes the feeder's page on show edited
    ASSERT_TRUE(family.shown());
    const float stored = first.GetPar(c.r1Slot);
    ASSERT_NE(stored, 5.0f);
    c.editR1();
    diagram.Editing().perUnitCalculatorShown = true;
    EXPECT_FALSE(deactivate());
    EXPECT_TRUE(family.shown());
    EXPECT_EQ(first.GetPar(c.r1Slot), stored) << "nothing stored yet";
    Click(second);
    EXPECT_EQ(first.GetPar(c.r1Slot), 5.0f);
    EXPECT_EQ(family.bound(), &second);
    diagram.Editing().perUnitCalculatorShown = false;
    EXPECT_TRUE(deactivate());
    EXPECT_FALSE(family.shown());
  }
}

// Only a drop from the palette opens the window; one read or pasted (made without the drop)
// leaves it as it is.
TEST_F(FamilyWindowEventsTest, APlacedFeederOrCoupledLinesOpensItsWindow) {
  for (const Family& family : Families()) {
    if (family.image == std::string_view("Trline_d_img")) continue;  // a line takes the window's defaults instead
    SCOPED_TRACE(family.image);
    const TComp& read = Place(family.image);
    EXPECT_NE(family.bound(), &read);
    EXPECT_FALSE(family.shown());
    const TComp& dropped = Drop(family.image);
    EXPECT_EQ(family.bound(), &dropped);
    EXPECT_TRUE(family.shown());
  }
}

// The parameter window follows the three-winding transformers the same way: a drop opens
// it whatever the boxes; a click binds it, and shows it only while its box is ticked.
TEST_F(FamilyWindowEventsTest, AThreeWindingTransformerOpensTheParameterWindow) {
  const TComp& read = Place("Trafo3w_d_img");
  EXPECT_NE(window.Component(), &read);
  const TComp& dropped = Drop("Trafo3w_d_img");
  EXPECT_EQ(window.Component(), &dropped);
  EXPECT_TRUE(window.Visible());
  window.Cancel();
  for (const bool ticked : {false, true}) {
    SCOPED_TRACE(ticked);
    diagram.Settings().paramWindowGroups =
        ticked ? ParamWindowGroupBit(ParamWindowGroup::ThreeWindingTransformers) : 0u;
    TComp& clicked = Place("Trafo3w_d_img");
    Click(clicked);
    EXPECT_EQ(window.Component(), &clicked);
    EXPECT_EQ(window.Visible(), ticked);
    window.Cancel();
  }
}

// A deleted line takes its damage curve off the chart, whether or not a line window is
// there to let it go.
class LineDeletionTest : public testing::ParamWindowTest {};

TEST_F(LineDeletionTest, TheDamageCurveGoesWithTheLineWithOrWithoutAWindow) {
  for (const bool withWindow : {false, true}) {
    SCOPED_TRACE(withWindow);
    std::optional<LineWindow> window;
    if (withWindow) window.emplace(diagram);
    TComp& line = Place("Trline_d_img");
    line.PutPar(LinePar::DamageInUse, 1.0f);
    diagram.FileLists().damageCurveLine = &line;
    line.HideComp();
    EXPECT_EQ(diagram.FileLists().damageCurveLine, nullptr);
    EXPECT_EQ(line.GetPar(LinePar::DamageInUse), 0.0f);
  }
}

}  // namespace
}  // namespace netprot
