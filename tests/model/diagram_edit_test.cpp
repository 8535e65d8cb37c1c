/*
 * Checks when a diagram announces changes of its modified mark and of its selection. A DiagramEdit
 * works as a bracket: announcements wait while one is open, and closing the outermost announces
 * the net change since the start, if there is one. The fixture listens from before its two
 * components are placed and then empties the record, so a test hears just its own changes.
 */
#include "model/diagram/diagram_edit.h"

#include <gtest/gtest.h>

#include <vector>

#include "diagram_fixture.h"
#include "edit_announcements.h"

namespace netprot {
namespace {

class DiagramEditTest : public testing::DiagramTest {
 protected:
  DiagramEditTest() : a(Place("imped_d_img", 100, 100)), b(Place("imped_d_img", 200, 100)) {
    diagram.SetModified(false);
    // Emptied last, because placing the components and clearing the mark are themselves announced.
    heard.Clear();
  }
  std::vector<CompHandle>& Selected() { return diagram.Lists().selection; }

  testing::EditAnnouncements heard{diagram};
  TComp& a;
  TComp& b;
};

TEST_F(DiagramEditTest, OutsideABracketEveryChangeOfTheMarkIsAnnouncedAndNoRepeat) {
  diagram.SetModified(true);
  diagram.SetModified(true);
  diagram.SetModified(false);
  diagram.SetModified(false);
  Place("imped_d_img");  // a new component marks the diagram
  // The two repeats are silent, which leaves true, false, and the true from placing a component.
  EXPECT_EQ(heard.marks, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(heard.selections.empty());
}

TEST_F(DiagramEditTest, NestedBracketsAnnounceOnceWhenTheOutermostCloses) {
  {
    const DiagramEdit outer(diagram);
    {
      const DiagramEdit inner(diagram);
      diagram.SetModified(true);
      Selected() = {&a};
    }
    Selected().push_back(&b);
    EXPECT_TRUE(heard.marks.empty()) << "held back while a bracket is open";
    EXPECT_TRUE(heard.selections.empty());
  }
  EXPECT_EQ(heard.marks, std::vector<bool>{true});
  EXPECT_EQ(heard.selections, (std::vector<std::vector<CompHandle>>{{&a, &b}}));
}

// What counts is the set of components selected and the mark, compared with the start.
TEST_F(DiagramEditTest, AnOperationThatEndsWhereItBeganAnnouncesNothing) {
  // Assigned outside a bracket, straight into the list, which announces nothing by itself. The
  // cases then run one after another on this selection, so each must leave the same set behind.
  Selected() = {&a, &b};
  struct Case {
    const char* name;
    void (*edit)(TCompSet&, TComp&, TComp&);
  };
  const Case cases[] = {
      {"marked and saved again",
       [](TCompSet& d, TComp&, TComp&) {
         d.SetModified(true);
         d.SetModified(false);
       }},
      {"emptied and filled again",
       [](TCompSet& d, TComp& a, TComp& b) {
         d.Lists().selection.clear();
         d.Lists().selection = {&a, &b};
       }},
      {"in another order",
       [](TCompSet& d, TComp& a, TComp& b) {
         d.Lists().selection = {&b, &a};
       }},
      {"a component listed twice", [](TCompSet& d, TComp&, TComp& b) { d.Lists().selection.push_back(&b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      const DiagramEdit edit(diagram);
      c.edit(diagram, a, b);
    }
    EXPECT_TRUE(heard.marks.empty());
    EXPECT_TRUE(heard.selections.empty());
  }
}

TEST_F(DiagramEditTest, ClosingTheBreakersSelectsThemAsOneChange) {
  TComp& breaker = Place("Switch_r_img", 300, 100);
  TComp& other = Place("Switch_r_img", 400, 100);
  heard.Clear();
  diagram.CloseBreakers();
  // One entry that holds both breakers, not one entry for each.
  EXPECT_EQ(heard.selections, (std::vector<std::vector<CompHandle>>{{&breaker, &other}}));
  diagram.CloseBreakers();
  EXPECT_EQ(heard.selections.size(), 1u) << "the same breakers again";
}

}  // namespace
}  // namespace netprot
