// Saved views: their lines, the save panel and the recall.

#include "protection/distance/saved_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/diagram_fixture.h"
#include "fakes.h"
#include "protection/distance/impedance_lines.h"
#include "protection/distance/overlay_items.h"
#include "protection/distance/view_geometry.h"
#include "protection/distance/view_relays.h"

namespace netprot {
namespace {

using View = std::vector<std::string>;

// A view alternates tag and value, so the even places hold the tags.
std::vector<std::string> Tags(const View& view) {
  std::vector<std::string> tags;
  for (std::size_t i = 0; i < view.size(); i += 2) tags.push_back(view[i]);
  return tags;
}

// Keeps the panel, the saved views and the three objects a recall writes to side by side, so that
// a test can compare them before and after. Branch() and Relay() place a new component on each
// call.
class SavedViewsTest : public testing::DiagramTest {
 protected:
  TComp& Branch() { return Place("Trline_d_img"); }
  TComp& Relay() { return Place("measZ_d_img"); }
  SavedViewsPanel::Recalled Recall(int row) {
    // Opening comes first because it builds the list whose row is then selected.
    panel.Open(views);
    panel.SelectRow(row);
    return panel.Recall(views, diagram, lines, relays, geometry);
  }

  testing::RecordingDialogs dialogs;
  // A fixed clock makes the title of an automatic save predictable.
  SavedViewsPanel panel{dialogs, [] { return IdTime{2003, 4, 5, 13, 7, 9, 0}; }};
  std::vector<View> views;
  ImpedanceLines lines{diagram};
  ViewRelays relays{diagram};
  ViewGeometry geometry{400, 400, 10.0f, 0.5, 0.5};
};

TEST_F(SavedViewsTest, AViewWritesItsLinesThenItsRelaysThenTheOrigin) {
  TComp& line = Branch();
  lines.AddImpedance(line, 13);
  lines.Slot(0).colour = 5;
  lines.Slot(0).penWidth = 0;
  TComp& a = Relay();
  TComp& b = Relay();
  // The origin is read from the text of the first relay in the list, so the view takes it from
  // here.
  PutOriginText(a, "0.25  0.5");
  relays.Restart(a);
  relays.AddNext(b, 0);
  const View view = WriteView(CaptureView(lines, relays));
  // Each line writes the tags 1, 2, 7, 8 and 9 and each relay 4 and 5. A value stands right after
  // its tag, so place 5 is the start of the line, where -1 is the origin, and place 21 is the
  // origin text.
  EXPECT_EQ(Tags(view), (std::vector<std::string>{"0", "1", "2", "7", "8", "9", "4", "5", "4", "5", "6"}));
  EXPECT_EQ(view[3], line.GetID());
  EXPECT_EQ(view[5], "-1");
  EXPECT_EQ(view[9], "5");
  EXPECT_EQ(view[11], "0");
  EXPECT_EQ(view[13], a.GetID());
  EXPECT_EQ(view[15], "-1");
  EXPECT_EQ(view[19], "0");
  EXPECT_EQ(view[21], "0.25  0.5");

  EXPECT_EQ(Tags(WriteView({"only a title", {}, {}, "0.5  0.5"})), std::vector<std::string>{"0"})
      << "no origin without relays";
  // The marks are removed from the title, the relay's identifier and the origin text. The literals
  // are split because a hex escape takes in every hex digit after it: "\xA4" followed directly by
  // 7 would be one longer escape.
  const View marked = WriteView({"\xA4\x80title",
                                 {},
                                 {{"\xA4"
                                   "7",
                                   1}},
                                 "\x80"
                                 "0.5  0.5"});
  EXPECT_EQ(marked[1], "title") << "a title never splits the view list";
  EXPECT_EQ(marked[3], "7");
  EXPECT_EQ(marked[7], "0.5  0.5");
}

TEST_F(SavedViewsTest, ARecallPutsLinesRelaysAndOriginBackLeavingOutWhatIsGone) {
  TComp& l1 = Branch();
  TComp& l2 = Branch();
  TComp& r1 = Relay();
  TComp& r2 = Relay();
  TComp& r3 = Relay();
  TComp& r4 = Relay();
  views.push_back(WriteView({"view",
                             {{l1.GetID(), -1, 12, 3, 1}, {l2.GetID(), 0, 23, 0, 4}},
                             {{r1.GetID(), -1}, {r2.GetID(), 0}, {r3.GetID(), 1}, {r4.GetID(), 0}},
                             "0.25  0.75"}));
  // A hidden component counts as gone. The relays after it move up, so the third relay takes index
  // 1 and the fourth index 2, each keeping the position saved with it.
  r2.HideComp();
  const SavedViewsPanel::Recalled recalled = Recall(0);
  EXPECT_TRUE(recalled.done);
  EXPECT_EQ(recalled.firstRelay, &r1);
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(lines.NumberOfImpedances(), 2);
  EXPECT_EQ(lines.Component(1), &l2);
  EXPECT_EQ(lines.Slot(1).start, 0);
  EXPECT_EQ(lines.Slot(1).windingPair, 23);
  EXPECT_EQ(lines.Slot(0).colour, 3);
  EXPECT_EQ(lines.Slot(1).penWidth, 4);
  ASSERT_EQ(relays.Count(), 3);
  EXPECT_EQ(relays.Relay(1), &r3);
  EXPECT_EQ(relays.Companion(1), 1);
  EXPECT_EQ(relays.Relay(2), &r4);
  EXPECT_EQ(relays.Companion(2), 0);
  // The origin goes to two places, the text of the first relay and the geometry of the view.
  EXPECT_EQ(OriginText(r1), "0.25  0.75");
  EXPECT_DOUBLE_EQ(geometry.originX, 0.25);
  EXPECT_DOUBLE_EQ(geometry.originY, 0.75);

  // a line gone leaves its slot empty: the lines after it are not counted
  l1.HideComp();
  Recall(0);
  // Counting stops at the first empty slot, so the result is 0 although slot 1 is filled. The
  // slots are not closed up, because a line names the line it starts at by slot number.
  EXPECT_EQ(lines.NumberOfImpedances(), 0);
  EXPECT_EQ(lines.Component(1), &l2);
}

TEST_F(SavedViewsTest, ABadValueLeavesTheViewAsItWasAndSaysSo) {
  TComp& line = Branch();
  TComp& relay = Relay();
  lines.AddImpedance(line, 12);
  relays.Restart(relay);
  // Differs from the 0.1 in the view, so a recall that applied only part of it would show up in
  // the origin.
  geometry.originX = 0.3;
  for (const char* bad : {"x", "2.5", ""}) {
    SCOPED_TRACE(bad);
    views = {WriteView({"v", {{line.GetID(), -1, 12, 0, 2}}, {{relay.GetID(), -1}}, "0.1  0.1"})};
    views[0][11] = bad;  // the relay's position
    EXPECT_FALSE(Recall(0).done);
    EXPECT_EQ(dialogs.informed.back(), "'" + std::string(bad) + "' is not a valid integer value");
    EXPECT_EQ(lines.Component(0), &line);
    EXPECT_EQ(relays.First(), &relay);
    EXPECT_DOUBLE_EQ(geometry.originX, 0.3);
    EXPECT_EQ(OriginText(relay), "");
    // The panel stays open after the failure, so another view can be chosen.
    EXPECT_TRUE(panel.Shown());
  }
}

TEST_F(SavedViewsTest, SixImpedanceLinesAtMostAreRecalled) {
  ViewContent content{"many", {}, {}, {}};
  // The lines form a chain: the first starts at the origin, -1, and each later one at the line
  // before it. The colour equals the index, which shows below that the first six were kept.
  for (int k = 0; k < 8; ++k) content.lines.push_back({Branch().GetID(), k - 1, 12, k, 2});
  views.push_back(WriteView(content));
  // The value after the last tag is no integer, yet the recall succeeds, so it is not parsed
  // there.
  views[0].insert(views[0].end(), {"3", "unknown tag", "9", "not read"});
  EXPECT_TRUE(Recall(0).done);
  EXPECT_EQ(lines.NumberOfImpedances(), 6);
  EXPECT_EQ(lines.Slot(5).colour, 5);
  EXPECT_TRUE(lines.Slot(6).component.Empty());
}

TEST_F(SavedViewsTest, ListRowsStandForTheViewsTheyShow) {
  // The untitled view is named after its place among all views, hence number 3 although it is
  // second in the list. The last view shows that the title is found by its tag, wherever it
  // stands.
  views = {{"0", "first"}, {"0"}, {"0", ""}, {"1", "x", "0", "late title"}};
  panel.Open(views);
  EXPECT_EQ(panel.Titles(), (std::vector<std::string>{"first", "saved no. 3", "late title"}));
  EXPECT_EQ(panel.NewTitle(), "--New--");
  EXPECT_EQ(panel.ViewOfRow(1), 2) << "the one-line view is not listed";
  EXPECT_EQ(panel.ViewOfRow(3), -1);

  panel.SelectRow(2);
  // With no answer queued in the fake dialogs the question counts as confirmed, so the deletion
  // goes through.
  panel.Delete(views);
  EXPECT_EQ(dialogs.asked.back(), "Really delete late title?");
  EXPECT_EQ(views.size(), 3u);
  EXPECT_EQ(views[1], View{"0"}) << "the view of row 2 went, not the third view";
  EXPECT_FALSE(panel.Shown());

  // Opening again clears the selection, so deleting right away has nothing to work on and only
  // brings the message.
  panel.Open(views);
  panel.Delete(views);
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{"Select an item!"});
  EXPECT_EQ(dialogs.KindOf("Select an item!"), BoxKind::Warning);
  EXPECT_EQ(dialogs.KindOf("Really delete late title?"), BoxKind::Warning);
  dialogs.answers.push_back(DialogAnswer::Cancel);
  panel.SelectRow(0);
  panel.Delete(views);
  EXPECT_EQ(views.size(), 3u);
  EXPECT_TRUE(panel.Shown());
}

TEST_F(SavedViewsTest, NewViewsAndOverwrites) {
  relays.Restart(Relay());
  panel.Open(views);
  panel.Save(views, CaptureView(lines, relays), "diagram title");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0][1], "--New--") << "saved right after opening";
  EXPECT_FALSE(panel.Shown());

  panel.Open(views);
  // An empty title falls back to the diagram's title, which is handed in with every save.
  panel.SetNewTitle("");
  panel.Save(views, CaptureView(lines, relays), "diagram title");
  EXPECT_EQ(views[1][1], "diagram title");

  // overwrite the first: its place and title stay
  lines.AddImpedance(Branch(), 12);
  panel.Open(views);
  panel.SelectRow(0);
  dialogs.answers.push_back(DialogAnswer::Cancel);
  panel.Save(views, CaptureView(lines, relays), "diagram title");
  EXPECT_EQ(Tags(views[0]), (std::vector<std::string>{"0", "4", "5", "6"}));
  EXPECT_TRUE(panel.Shown());
  // The cancelled attempt keeps the selection, so the same save can simply be repeated. This time
  // the content is replaced and the number of views stays at two.
  panel.Save(views, CaptureView(lines, relays), "diagram title");
  EXPECT_EQ(dialogs.asked.back(), "Really overwrite --New--?");
  EXPECT_EQ(dialogs.KindOf("Really overwrite --New--?"), BoxKind::Warning);
  EXPECT_EQ(views[0][1], "--New--");
  EXPECT_EQ(Tags(views[0]), (std::vector<std::string>{"0", "1", "2", "7", "8", "9", "4", "5", "6"}));
  EXPECT_EQ(views.size(), 2u);

  // The automatic save appends a view without the panel being opened or a row selected. The
  // clock's 4, 5, 7 and 9 are padded to two digits.
  EXPECT_EQ(panel.SaveAutomatic(views, CaptureView(lines, relays)), "T2003.04.05_13:07:09");
  EXPECT_EQ(panel.LastAutomaticTitle(), "T2003.04.05_13:07:09");
  EXPECT_EQ(views.back()[1], "T2003.04.05_13:07:09");
}

}  // namespace
}  // namespace netprot
