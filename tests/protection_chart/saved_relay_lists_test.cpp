// Saved relay lists of the combined chart: what is saved, and what a recall restores.

#include "protection/chart/saved_relay_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../overcurrent/relay_network_fixture.h"
#include "model/kinds/relays.h"
#include "model/results/warning_lists.h"
#include "platform/text_file.h"
#include "protection/chart/time_current_chart.h"

namespace netprot {
namespace {

// Checks that the pairs of relay and transformer in a chart survive being written to the diagram's
// saved lists and read back. The fixture fills the first two slots of a chart, SaveRelayList turns
// it into lines of text, and RecallRelayList rebuilds a second, fresh chart from those lines. Both
// sides meet in the diagram, which owns the lists and resolves the stored IDs to components. Other
// cases edit the stored lines between the two steps, or build broken lists by hand, to pin down
// what a recall tolerates.
class SavedRelayLists : public ::testing::Test, public testing::RelayNetwork {
 protected:
  SavedRelayLists() {
    r1 = &PlainRelay("Relay_inv_a_img", "R1", 60.0, 0.3);
    r2 = &PlainRelay("Relay_inv_a_img", "R2", 80.0, 0.5, r1);
    ct2 = &At("CurrTrafo_d_img", "CT2", 1, 600, 400);
    // The twelve offsets of slot 0 all differ, so a swapped x and y or a shifted element shows up.
    // Slot 1 uses negative values to cover the sign.
    chart.slots.At(0) = {ComponentKey(r1), ComponentKey(ct), {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}}};
    chart.slots.At(1) = {ComponentKey(r2), ComponentKey(ct2), {{{-1, -2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}};
  }
  // Returns a reference to the lists that RecallRelayList reads through the diagram, so a test can
  // damage an entry in place before recalling it.
  std::vector<TextList>& Lists() { return diagram.FileLists().savedRelayLists; }

  TComp* r1 = nullptr;
  TComp* r2 = nullptr;
  TComp* ct2 = nullptr;
  // Built from the fixture's diagram, which is ready by then because base classes are constructed
  // before members.
  TimeCurrentChart chart{diagram};
};

TEST_F(SavedRelayLists, TwoPairsWithoutNotesMarkersOrLinesAreEightLines) {
  SaveRelayList(Lists(), 0, chart, "Feeder A", MemoTextLines(""));
  ASSERT_EQ(Lists().size(), 1u);
  // The order is title, pair count N, N pairs of relay and transformer ID, then N lines of
  // offsets. Here that is 1 + 1 + 4 + 2 = 8.
  const TextList expected = {"Feeder A",
                             "2",
                             r1->GetID(),
                             ct->GetID(),
                             r2->GetID(),
                             ct2->GetID(),
                             "1;2;3;4;5;6;7;8;9;10;11;12;",
                             "-1;-2;0;0;0;0;0;0;0;0;0;0;"};
  EXPECT_EQ(Lists()[0], expected) << "3N + 2 lines: an empty notes box adds none";

  // Recalled into an empty chart: the same relays, transformers and offsets, and the notes
  // template (none saved).
  TimeCurrentChart other{diagram};
  const std::optional<RecalledChart> r = RecallRelayList(diagram, 0, other);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->title, "Feeder A");
  EXPECT_FALSE(r->notes) << "the window writes its template";
  EXPECT_FALSE(r->missing);
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(other.RelayOfSlot(slot), chart.RelayOfSlot(slot));
    EXPECT_EQ(other.TransformerOfSlot(slot), chart.TransformerOfSlot(slot));
    for (std::size_t e = 0; e < 6; ++e) {
      EXPECT_EQ(other.slots.At(slot).offsets[e].x, chart.slots.At(slot).offsets[e].x);
      EXPECT_EQ(other.slots.At(slot).offsets[e].y, chart.slots.At(slot).offsets[e].y);
    }
  }
  // With no label places in the list, a recall marks them with kLabelRecalled rather than leaving
  // a position.
  EXPECT_EQ(other.markers.slots[0].dx, kLabelRecalled);
  EXPECT_EQ(other.lines.slots[20].dy, kLabelRecalled);
}

TEST_F(SavedRelayLists, NotesMarkersAndLinesComeBackWithTheirNamePlaces) {
  chart.markers.lines = {"m1; I = 1000A; t = 1s; V = 1000V;   ( 1 )"};
  chart.markers.slots[0] = {120, 340, {0, 0}};
  chart.lines.lines = {"aa; I = 123A;   ( 1 );0.01;10.0"};
  chart.lines.slots[0] = {253, -4, 7};
  SaveRelayList(Lists(), 0, chart, "T", MemoTextLines("Title:\r\nNo:\r\n"));
  // Eight lines for the two pairs, two for the notes, then a heading and one entry each for
  // markers and lines: 14. The notes take indices 8 and 9, so the marker heading is at 10.
  ASSERT_EQ(Lists()[0].size(), 3u * 2 + 2 + 2 + 4);
  EXPECT_EQ(Lists()[0][10], " )markers( ");
  EXPECT_EQ(Lists()[0][11], "m1; I = 1000A; t = 1s; V = 1000V;   ( 1 );120;340");

  TimeCurrentChart other{diagram};
  const std::optional<RecalledChart> r = RecallRelayList(diagram, 0, other);
  ASSERT_TRUE(r && r->notes);
  EXPECT_EQ(*r->notes, (std::vector<std::string>{"Title:", "No:"}));
  EXPECT_EQ(other.markers.lines, chart.markers.lines);
  EXPECT_EQ(other.markers.slots[0].dx, 120);
  EXPECT_EQ(other.markers.slots[0].dy, 340);
  EXPECT_EQ(other.lines.lines, chart.lines.lines);
  EXPECT_EQ(other.lines.slots[0].dx, -4);
  EXPECT_EQ(other.lines.slots[0].dy, 7);
}

TEST_F(SavedRelayLists, SavingNewTwiceAndOverAnEntry) {
  SaveRelayList(Lists(), 0, chart, "first", {});
  // Index 0 means "new" when saving, so this appends. A higher index k overwrites entry k - 1,
  // which is why saving at 1 below replaces "first".
  SaveRelayList(Lists(), 0, chart, "second", {});
  chart.slots.At(1) = {};
  SaveRelayList(Lists(), 1, chart, "replaced", {});
  ASSERT_EQ(Lists().size(), 2u);
  EXPECT_EQ(Lists()[0][0], "replaced");
  EXPECT_EQ(Lists()[0][1], "1");
  EXPECT_EQ(Lists()[1][0], "second");
  // The "new" entry comes first, so a position in the chooser is directly the index that
  // SaveRelayList takes.
  EXPECT_EQ(SaveChooserEntries(Lists()), (std::vector<std::string>{"- - new - - ", "replaced", "second"}));
  Lists().emplace_back();
  EXPECT_EQ(SavedListNames(Lists()).back(), "saved no 3");
  // Deleting counts from 0, unlike saving. After entry 0 goes, "second" moves down to 0, hence the
  // repeated call.
  DeleteRelayList(Lists(), 2);
  DeleteRelayList(Lists(), 0);
  DeleteRelayList(Lists(), 0);
  EXPECT_TRUE(SavedListNames(Lists()).empty());
}

// A slot whose relay has no transformer is left out; the offsets saved for the following
// slot stay with its own relay.
TEST_F(SavedRelayLists, SlotWithoutTransformerIsLeftOut) {
  chart.slots.At(0).transformer = {};
  SaveRelayList(Lists(), 0, chart, "t", {});
  // One remaining pair gives 3 * 1 + 2 = 5 lines.
  ASSERT_EQ(Lists()[0].size(), 5u);
  EXPECT_EQ(Lists()[0][2], r2->GetID());
  EXPECT_EQ(Lists()[0][4], "-1;-2;0;0;0;0;0;0;0;0;0;0;");
}

TEST_F(SavedRelayLists, DeletedRelaySetsTheWarningAndKeepsTheOthers) {
  SaveRelayList(Lists(), 0, chart, "t", {});
  // Index 2 holds the relay ID of the first pair, and no component has this one.
  Lists()[0][2] = "gone";
  TimeCurrentChart other{diagram};
  const std::optional<RecalledChart> r = RecallRelayList(diagram, 0, other);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->missing);
  EXPECT_EQ(diagram.Warnings().Get(WarningKind::ChartRelaysMissing), "coord.");
  EXPECT_EQ(other.RelayOfSlot(0), nullptr);
  EXPECT_EQ(other.TransformerOfSlot(0), ct);
  EXPECT_EQ(other.RelayOfSlot(1), r2);
  EXPECT_EQ(other.slots.At(0).offsets[0].x, 1) << "offsets are read into the slot it would have had";
}

// A damaged list never stops the recall; markers beyond the chart's 21 name places are
// listed but write no place.
TEST_F(SavedRelayLists, DamagedListsAndTooManyMarkers) {
  // In turn: no lines at all, a count that is not a number, and one pair with unknown IDs and no
  // offsets line. Index 3 below is past the end and gives no result.
  Lists() = {{}, {"x", "many"}, {"y", "1", "a", "b"}};
  TimeCurrentChart other{diagram};
  EXPECT_EQ(RecallRelayList(diagram, 0, other)->title, "saved no 1");
  EXPECT_FALSE(RecallRelayList(diagram, 1, other)->notes);
  EXPECT_TRUE(RecallRelayList(diagram, 2, other)->missing);
  EXPECT_FALSE(RecallRelayList(diagram, 3, other));

  // With a count of 0 the marker heading follows directly at index 2.
  TextList list = {"z", "0", " )markers( "};
  // The marker text has five fields split by ';', and the sixth and seventh are dx and dy. The "x"
  // is no number, so dy reads as kLabelMissing.
  for (int k = 0; k < 23; ++k) list.push_back("m; I = 1A; t = 1s; V = 1V;   ( 1 );" + std::to_string(k) + ";x");
  list.push_back("a;name;with;semicolons; I = 1A; t = 1s; V = 1V;   ( 1 );5;6");
  Lists() = {list};
  ASSERT_TRUE(RecallRelayList(diagram, 0, other));
  ASSERT_EQ(other.markers.lines.size(), 24u);
  EXPECT_EQ(other.markers.slots[20].dx, 20);
  EXPECT_EQ(other.markers.slots[20].dy, kLabelMissing);
  EXPECT_EQ(other.markers.lines[23], "a;name;with;semicolons; I = 1A") << "a name with ';' shifts the split";
}

}  // namespace
}  // namespace netprot
