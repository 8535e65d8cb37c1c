/*
 * Checks the listings the diagram makes for its locate windows: shorted components, open breakers
 * and the components of a named type. A listing carries the content of up to three windows, namely
 * rows, caption, picture, placement and visibility. Each request returns its listing and may also
 * announce it through an event, which a recorder in the fixture collects. The tests place
 * components, choose the mode through the diagram's locate settings, and compare the rows by
 * label; the number of recorded listings shows whether an announcement was made.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/types/picture_procedures.h"

namespace netprot {
namespace {

using testing::DiagramTest;

// The listings the diagram announces.
class RecordingLocate {
 public:
  // Each listing is copied as it is announced, so a test can still inspect it after later calls.
  // The vector is declared before the subscription and so exists before the handler can run.
  explicit RecordingLocate(TCompSet& diagram)
      : made_(diagram.Events().listingMade.Subscribe([this](const LocateListing& l) { shown.push_back(l); })) {}
  std::vector<LocateListing> shown;

 private:
  Subscription made_;
};

// Keeps the row order, so comparing the result checks the order as well as the content. The "?" of
// a component without a label comes from the row itself, not from here.
std::vector<std::string> Labels(const std::vector<LocateRow>& rows) {
  std::vector<std::string> labels;
  for (const LocateRow& row : rows) labels.push_back(row.label);
  return labels;
}

class DiagramLocateTest : public DiagramTest {
 protected:
  // The open-breakers button counts as down unless a test changes it.
  DiagramLocateTest() { diagram.Editing().locate.openBreakers = true; }

  // A labelled component at a place of its own, on top of none.
  TComp& Apart(std::string_view image, std::string_view label) {
    // The left edges run 100, 164, 228 and so on. The shorted check also lists components that lie
    // on top of one another, so placing them all at the default position would add rows.
    TComp& c = Place(image, 100 + 64 * placed_++, 100);
    c.PutLabel(label);
    return c;
  }
  // Another component exactly on top of the one given.
  void OnTopOf(const TComp& c) { diagram.NewComp(*c.GetipMod(), {.left = c.Left(), .top = c.Top()}); }

  // The diagram is a member of the base class, so it exists before this recorder subscribes to it
  // and is destroyed after it.
  RecordingLocate windows{diagram};

 private:
  int placed_ = 0;
};

TEST_F(DiagramLocateTest, ShortedComponentsAreTheOnesTheirOwnWiringBridges) {
  struct Case {
    const char* image;
    const char* typeText;  // empty: the type's own
    std::initializer_list<int> nodes;
    bool shorted;
  };
  // The two breaker kinds have opposite defaults: a Switch image is open unless its type text is
  // "wire", while a symbolh image is closed unless its text is "open". For the three-winding
  // transformer any two windings count, not just neighbours: {6, 1, 6} joins the first and the
  // third. In {1, 2, 3, 3} the shared node lies on pins 3 and 4, and pin 4 is no winding.
  const Case cases[] = {
      {"Switch_d_img", "", {4, 4}, true},       // an open breaker bridged
      {"Switch_d_img", "wire", {4, 4}, false},  // a closed one is meant to be
      {"Switch_d_img", "", {4, 5}, false},
      {"symbolh_a_img", "open", {4, 4}, true},
      {"symbolh_a_img", "", {4, 4}, false},
      {"Trafo3c_d_img", "", {1, 6, 6}, true},
      {"Trafo3c_d_img", "", {6, 1, 6}, true},
      {"Trafo3c_d_img", "", {1, 2, 3, 3}, false},  // only the three windings count
      {"Trafo3c_d_img", "", {-1, -1, 2}, false},   // unconnected pins are no node
      {"imped_d_img", "", {2, 2}, true},
      {"imped_d_img", "", {-1, -1}, false},
      {"wireb_a_img", "", {4, 4}, false},
      {"bush_a_img", "", {4, 4}, false},
      {"CurrTrafo_d_img", "", {4, 4, 9}, true},
      {"Short_d_img", "", {4, 4}, true},
      {"ground_a_img", "", {0}, false},  // one node slot
  };
  std::vector<std::string> expected;
  int n = 0;
  for (const Case& c : cases) {
    // The running number keeps apart cases that use the same image, such as "Switch_d_img #1" and
    // "Switch_d_img #2".
    const std::string label = std::string(c.image) + " #" + std::to_string(++n);
    TComp& placed = Apart(c.image, label);
    if (*c.typeText != '\0') placed.SetTypeText(c.typeText);
    Connect(placed, c.nodes);
    // The expected labels are gathered in placement order, which is the order the listing must
    // have.
    if (c.shorted) expected.push_back(placed.pLabel_s() != nullptr ? label : "?");  // "Short Circuit" has no label
  }
  Apart("imped_d_img", "");
  // New components go to the end of the list, so back() is the one just placed. It has an empty
  // label and is therefore expected as "?".
  Connect(*diagram.Lists().components.back(), {7, 7});
  diagram.Lists().components.back()->ChangeInUseState();  // in use or not
  expected.push_back("?");
  // Neither of the two has nodes connected, so this row is due to their position alone.
  OnTopOf(Apart("imped_d_img", "on top"));  // the lower one is listed
  expected.push_back("on top");

  const LocateListing listing = diagram.CheckWiresOnComponents();
  EXPECT_EQ(Labels(listing.locate.rows), expected);
  EXPECT_EQ(listing.locate.caption, "Shorted components");
  EXPECT_TRUE(listing.locate.clearGrid);
  EXPECT_EQ(listing.locate.placement.rule, LocatePlacement::Rule::At);
  EXPECT_EQ(listing.locate.placement.at, (Point{32, 32}));
  EXPECT_EQ(listing.locate.picture.kind, LocatePicture::Kind::FilledRed);
  EXPECT_EQ(listing.locate.visibility, WindowVisibility::Show);
  // Nine rows are expected, seven from the table and two added after it; the grid row count is one
  // higher.
  EXPECT_EQ(listing.locate.GridRowCount(), 10);
  // The shorted check fills only the locate window and leaves the find window as it was.
  EXPECT_EQ(listing.find.visibility, WindowVisibility::Unchanged);
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_EQ(Labels(windows.shown[0].locate.rows), expected);
}

TEST_F(DiagramLocateTest, NothingShortedLeavesTheLocateWindowAlone) {
  Connect(Apart("imped_d_img", "Z1"), {1, 2});
  // Nodes 1 and 2 differ and nothing overlaps, so neither reason for a row applies.
  const LocateListing listing = diagram.CheckWiresOnComponents();
  EXPECT_TRUE(listing.locate.rows.empty());
  EXPECT_FALSE(listing.locate.caption.has_value());
  // Announced only as the check's finding nothing: it writes nothing into the window, and
  // the window drops only findings of an earlier check.
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_EQ(windows.shown[0].shortedCheck, LocateListing::ShortedCheck::NothingFound);
  EXPECT_TRUE(windows.shown[0].locate.rows.empty());
  EXPECT_FALSE(windows.shown[0].locate.clearGrid);
  EXPECT_EQ(windows.shown[0].locate.visibility, WindowVisibility::Unchanged);

  // Components lying on top of another alone still replace the old listing.
  OnTopOf(Apart("imped_d_img", "Z9"));
  const LocateListing onTop = diagram.CheckWiresOnComponents();
  // Z1 is still in the diagram but stays out of the listing, because it is neither bridged nor
  // covered.
  EXPECT_EQ(Labels(onTop.locate.rows), std::vector<std::string>{"Z9"});
  EXPECT_EQ(onTop.locate.caption, "Shorted components");
  EXPECT_TRUE(onTop.locate.clearGrid);
}

TEST_F(DiagramLocateTest, OpenBreakersGoToTheGridOfTheirKind) {
  // Labelled puts these components at the same position. That does not matter here, since this
  // listing goes by breaker state and not by overlap.
  Labelled("Switch_d_img", "closed").SetTypeText("wire");
  TComp& open = Labelled("Switch_d_img", "open");
  Labelled("Switch_r_img", "styled").PutAdpar(3);
  // This breaker is open but out of use, so it appears in none of the three grids.
  Labelled("Switch_d_img", "spare").ChangeInUseState();
  Labelled("symbolh_a_img", "b2 open").SetTypeText("open");
  Labelled("symbolh_a_img", "b2 closed");
  // A value of 0 counts as unstyled and keeps the breaker in the locate grid, where the empty
  // label shows as "?". The breaker set to 3 goes to the find grid instead.
  Labelled("Switch_d_img", "").PutAdpar(0);

  const LocateListing listing = diagram.ListOpenBreakers();
  EXPECT_EQ(Labels(listing.locate.rows), (std::vector<std::string>{"open", "?"}));
  EXPECT_EQ(Labels(listing.find.rows), std::vector<std::string>{"styled"});
  EXPECT_EQ(Labels(listing.search.rows), std::vector<std::string>{"b2 open"});
  EXPECT_EQ(listing.locate.caption, "Open breakers");
  EXPECT_EQ(listing.find.caption, "Open breakers");
  EXPECT_EQ(listing.search.caption, "Open breaker-2s");
  for (const LocateWindowContent* w : {&listing.locate, &listing.find, &listing.search}) {
    EXPECT_TRUE(w->clearGrid);
    EXPECT_EQ(w->visibility, WindowVisibility::Show);
  }
  EXPECT_EQ(listing.locate.picture.kind, LocatePicture::Kind::Symbol);
  // The drawn symbol takes its drawC value from a listed breaker.
  EXPECT_EQ(listing.locate.picture.drawC, open.GetDrawC());
  EXPECT_EQ(listing.locate.picture.symbolVariant, 1);
  EXPECT_EQ(listing.locate.placement.rule, LocatePlacement::Rule::RightEdgeInsideMainWindow);
  EXPECT_EQ(listing.locate.placement.margin, 50);
  EXPECT_EQ(listing.find.placement.rule, LocatePlacement::Rule::RightOfLocateWhenOverlapping);
  EXPECT_EQ(listing.find.placement.margin, 8);
  EXPECT_EQ(windows.shown.size(), 1u);
}

TEST_F(DiagramLocateTest, OpenBreakersWithoutBreakersOrWithTheButtonUp) {
  // Without the type text "open" this one is closed, so the listing has no rows. The locate window
  // is shown all the same.
  Labelled("symbolh_a_img", "b2");
  LocateListing listing = diagram.ListOpenBreakers();
  EXPECT_EQ(listing.locate.visibility, WindowVisibility::Show);
  EXPECT_EQ(listing.locate.picture.kind, LocatePicture::Kind::Unchanged) << "no breaker to draw";
  EXPECT_EQ(listing.find.visibility, WindowVisibility::Unchanged) << "shown only with rows";
  EXPECT_EQ(listing.search.visibility, WindowVisibility::Unchanged);

  diagram.Editing().locate.openBreakers = false;
  // An open breaker is present, so the empty rows below are due to the button being up and not to
  // a lack of breakers.
  Labelled("Switch_d_img", "open");
  listing = diagram.ListOpenBreakers();
  for (const LocateWindowContent* w : {&listing.locate, &listing.find, &listing.search}) {
    EXPECT_EQ(w->visibility, WindowVisibility::Hide);
    EXPECT_TRUE(w->rows.empty());
    EXPECT_FALSE(w->clearGrid);
  }
  // Hiding the windows is announced too: one listing for the call with the button down and one for
  // the call with it up.
  EXPECT_EQ(windows.shown.size(), 2u);
}

// A breaker switched on the diagram lists the open breakers again while the main window's
// button is down, and lists nothing while it is up.
TEST_F(DiagramLocateTest, ABreakerSwitchedListsAgainOnlyWhileTheButtonIsDown) {
  TComp& breaker = Labelled("Switch_d_img", "B1");
  // A newly placed breaker is open, so the first toggle closes it. The listing is announced even
  // though it has become empty.
  ToggleBreaker(breaker);
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_EQ(Labels(windows.shown.back().locate.rows), std::vector<std::string>{}) << "closed now";
  diagram.Editing().locate.openBreakers = false;
  ToggleBreaker(breaker);
  // The second toggle opens the breaker again, but with the button up it announces nothing. A
  // direct call of ListOpenBreakers in that state does announce a listing, one that hides the
  // windows.
  EXPECT_EQ(windows.shown.size(), 1u);
}

TEST_F(DiagramLocateTest, LocateCompInFindModeSplitsSymbolVariants) {
  // This replaces the whole settings object, so fields not named here, openBreakers among them, go
  // back to their defaults.
  diagram.Editing().locate = {.paletteLocate = true, .find = true};
  TComp& plain = Labelled("Switch_d_img", "S plain");
  Labelled("Switch_r_img", "S styled").PutAdpar(2);
  Labelled("Switch_d_img", "S spare").ChangeInUseState();
  Labelled("imped_d_img", "Z");

  // The argument is the name of the type, not of its image: both Switch images answer to
  // "Breaker", and the impedance is left out.
  const std::optional<LocateListing> listing = diagram.LocateComp("Breaker");
  ASSERT_TRUE(listing.has_value());
  // The spare is out of use but still listed; only the open-breaker listing skips such components.
  EXPECT_EQ(Labels(listing->locate.rows), (std::vector<std::string>{"S plain", "S spare"}));
  EXPECT_EQ(listing->locate.rows[0].component, &plain);
  EXPECT_EQ(Labels(listing->find.rows), std::vector<std::string>{"S styled"});
  EXPECT_EQ(listing->locate.caption, "Breaker");
  EXPECT_EQ(listing->find.visibility, WindowVisibility::Show);
  EXPECT_EQ(listing->find.picture.kind, LocatePicture::Kind::Symbol);
  EXPECT_EQ(listing->find.picture.drawC, plain.GetDrawC());
  // The find picture uses variant 1, although the styled breaker in that grid was set to 2.
  EXPECT_EQ(listing->find.picture.symbolVariant, 1);
  EXPECT_EQ(listing->locate.picture.kind, LocatePicture::Kind::TypePicture);
  EXPECT_EQ(listing->locate.picture.picture, Type("Switch_d_img").Picture());
  EXPECT_EQ(listing->locate.picture.top, 0) << "minus the snap y of a 32-pixel type";
  EXPECT_TRUE(listing->locate.clearGrid);
  EXPECT_TRUE(listing->find.clearGrid);
  EXPECT_TRUE(listing->sortByLabel);
  EXPECT_EQ(listing->locate.relayControls, false);
  EXPECT_EQ(listing->locate.impedanceControls, false);
  ASSERT_EQ(windows.shown.size(), 1u);
}

TEST_F(DiagramLocateTest, LocateCompMarksCurrentLimitsOutsideCopyMode) {
  TComp& line = Labelled("Trline_d_img", "TL");
  // A result image with a tag above 0 adds a mark to the label, so tag 3 gives "TL  A3" with two
  // spaces. A tag of 0, or no result image at all, leaves the label as it is.
  line.CreateResultImage().tag = 3;
  Labelled("Trline_d_img", "TL plain");
  TComp& styled = Labelled("Trline_d_img", "TL styled");
  styled.PutAdpar(1);
  styled.CreateResultImage().tag = 0;
  TComp& gen = Labelled("Gener_d_img", "G");
  gen.CreateResultImage().tag = 2;

  diagram.Editing().locate = {.paletteLocate = true, .find = true};
  std::optional<LocateListing> listing = diagram.LocateComp("Transmission line/km");
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(Labels(listing->locate.rows), (std::vector<std::string>{"TL  A3", "TL plain"}));
  // The styled line moves to the find grid because its value is 1, and its tag of 0 adds no mark.
  EXPECT_EQ(Labels(listing->find.rows), std::vector<std::string>{"TL styled"});
  EXPECT_EQ(listing->locate.impedanceControls, true);
  EXPECT_EQ(listing->locate.relayControls, false);
  EXPECT_EQ(Labels(diagram.LocateComp("Generator")->locate.rows), std::vector<std::string>{"G  A2"});

  // Copy mode lists every component in both grids, row for row, without the marks.
  diagram.Editing().locate = {.paletteLocate = true, .copyParameters = true};
  listing = diagram.LocateComp("Transmission line/km");
  const std::vector<std::string> all{"TL", "TL plain", "TL styled"};
  EXPECT_EQ(Labels(listing->locate.rows), all);
  // Equal rows in both grids mean that a given row number stands for the same component on either
  // side. The split by symbol variant is therefore dropped in this mode.
  EXPECT_EQ(listing->find.rows, listing->locate.rows);
  EXPECT_FALSE(listing->locate.caption.has_value());
  EXPECT_TRUE(listing->copyParametersMode);
  EXPECT_EQ(listing->find.picture.symbolVariant, 0);
  EXPECT_EQ(listing->locate.impedanceControls, false);
  EXPECT_EQ(listing->find.impedanceControls, false);
}

TEST_F(DiagramLocateTest, LocateCompOfPlainTypesHidesTheFindWindow) {
  diagram.Editing().locate = {.paletteLocate = true, .find = true};
  Labelled("PGQrelay_d_img", "q1");
  std::optional<LocateListing> listing = diagram.LocateComp("PGQ Overcurrent relay");
  ASSERT_TRUE(listing.has_value());
  // The find window is hidden although find mode is on, since this type is not split by symbol
  // variant.
  EXPECT_EQ(listing->find.visibility, WindowVisibility::Hide);
  EXPECT_EQ(Labels(listing->locate.rows), std::vector<std::string>{"q1"});
  EXPECT_EQ(listing->locate.relayControls, true);
  EXPECT_EQ(listing->find.relayControls, true);

  listing = diagram.LocateComp("wire");  // 8 pixels high: placed lower in the frame
  ASSERT_TRUE(listing.has_value());
  // The offset is 12 for this type, against 0 for the 32-pixel breaker type in the test above.
  EXPECT_EQ(listing->locate.picture.top, 12);

  // An unknown type name gives no listing and no announcement, so the count below covers only the
  // relay and the wire.
  EXPECT_FALSE(diagram.LocateComp("no such type").has_value());
  EXPECT_EQ(windows.shown.size(), 2u);

  // The copy mode lists every relay: no mode filters.
  diagram.Editing().locate = {.paletteLocate = true, .copyParameters = true};
  // The same relay type had these controls switched on in find mode.
  EXPECT_EQ(diagram.LocateComp("PGQ Overcurrent relay")->locate.relayControls, false);
}

}  // namespace
}  // namespace netprot
