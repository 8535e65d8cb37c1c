/*
 * Tests the questions put to a whole diagram: which component lies on a node, how many components
 * of given kinds there are, and which breakers get closed. Connect gives each pin a node number,
 * and the searches and counts work on those numbers or on type names. The visible effects go
 * through two interfaces, whose recorders turn the calls into vectors to compare. FindNode keeps
 * its position in the diagram between calls, so the steps of its tests depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "diagram_fixture.h"
#include "model/diagram/diagram.h"

namespace netprot {
namespace {

using testing::DiagramTest;

// `markers` mirrors what is on show at the moment, since HideMarkers empties it, while `hidden`
// and `centred` only grow. A test can thus tell that nothing was called from a marker that was
// hidden and shown again.
class RecordingCentring final : public LocateWindows {
 public:
  void CentreOnComp(const TComp& c) override { centred.push_back(&c); }
  void ShowNodeImage(const TComp& c, int pin) override { markers.emplace_back(&c, pin); }
  void HideMarkers() override {
    markers.clear();
    ++hidden;
  }
  std::vector<const TComp*> centred;
  std::vector<std::pair<const TComp*, int>> markers;  // those shown now
  int hidden = 0;
};

// Both kinds of call go into one vector, so their order is checked too. Entries are told apart by
// caption, which is why the breakers are placed with Labelled.
class RecordingSwitches final : public PixelWorkPictures {
 public:
  void SwitchPicture(TComp& c) override { calls.push_back("switch " + c.GetLabel().Caption()); }
  void RedrawSymbol(TComp& c) override { calls.push_back("symbol " + c.GetLabel().Caption()); }
  std::vector<std::string> calls;
};

class DiagramQueriesTest : public DiagramTest {
 protected:
  DiagramQueriesTest() { diagram.SetComponentPictures(&pictures); }
  // Detaches the recorder, which is destroyed before the base fixture and its diagram.
  ~DiagramQueriesTest() override { diagram.SetComponentPictures(nullptr); }

  RecordingCentring locate;
  RecordingSwitches pictures;
};

// Pins count from 1, so node 3 is found at pin 1 of `a`, then at pin 2 of `c` and of `d`. After
// `d`, the last component, a continued search starts at the front at once. After `b`, in the
// middle, it first runs to the end in vain, and only the call after that begins at the front.
TEST_F(DiagramQueriesTest, FindNodeWalksOnFromItsKeptPositionAndStartsAgain) {
  TComp& a = Place("imped_d_img");
  TComp& b = Place("imped_d_img");
  TComp& c = Place("imped_d_img");
  TComp& d = Place("imped_d_img");
  Connect(a, {3, 5});
  Connect(b, {7, 8});
  // Node -3 is not node 3: a search for "3" passes pin 1 here and stops at pin 2, while "-3" stops
  // at pin 1.
  Connect(c, {-3, 3});
  Connect(d, {9, 3});
  d.ChangeInUseState();  // the search walks every component

  // The steps form one sequence, and each starts from the position the earlier ones left. The
  // texts that are no numbers must not move it: after `a` is found anew, six of them follow, and
  // "3" still goes on to `c`.
  struct Step {
    const char* text;
    bool continueSearch;
    TComp* found;  // none: nothing found
    int pin;
  };
  // clang-format off
  const Step steps[] = {
      {"3", false, &a, 1},
      {"3", true, &c, 2},
      {"3", true, &d, 2},
      {"3", true, &a, 1},           // after the last one: from the first again
      {"3a", true, nullptr, 0},     // not a node: nothing happens
      {"3", true, &c, 2},           // ... so the position is kept
      {"-3", false, &c, 1},
      {"8", false, &b, 2},
      {"8", true, nullptr, 0},      // on to the end without another one
      {"8", true, &b, 2},
      {"3", false, &a, 1},
      {"-", true, nullptr, 0},
      {"", true, nullptr, 0},
      {"+3", true, nullptr, 0},
      {"--3", true, nullptr, 0},
      {" 3", true, nullptr, 0},
      {"99999999999", true, nullptr, 0},
      {"3", true, &c, 2},
  };
  // clang-format on

  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("\"") + s.text + (s.continueSearch ? "\" continued" : "\" anew"));
    // Removes the marker of the step before, so that a step finding nothing must leave the vector
    // empty.
    locate.markers.clear();
    const std::optional<NodeHit> hit = diagram.FindNode(s.text, s.continueSearch, locate);
    if (s.found == nullptr) {
      EXPECT_FALSE(hit.has_value());
      EXPECT_TRUE(locate.markers.empty());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(*hit, (NodeHit{s.found, s.pin}));
    EXPECT_EQ(locate.centred.back(), s.found);
    EXPECT_EQ(locate.markers, (std::vector<std::pair<const TComp*, int>>{{s.found, s.pin}}));
  }
}

// A text that is no node number does nothing: the marker of the search before stays, and a
// component's label is no node.
TEST_F(DiagramQueriesTest, FindNodeOfATextThatIsNoNumberDoesNothing) {
  TComp& feeder = Place("feeder_d_img");
  TComp& load = Place("Load_d_img");
  Connect(feeder, {1, 0, 0});
  Connect(load, {1, 0, 0});
  load.PutLabel("Ld1");

  ASSERT_EQ(diagram.FindNode("1", false, locate), (NodeHit{&feeder, 1}));
  // The counts are taken after the first search, which may itself have hidden markers; only a
  // change from here on matters.
  const int hidden = locate.hidden;
  const std::size_t centred = locate.centred.size();
  for (const char* text : {"Ld1", "3a", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(diagram.FindNode(text, true, locate), std::nullopt);
    EXPECT_EQ(locate.hidden, hidden);
    EXPECT_EQ(locate.markers, (std::vector<std::pair<const TComp*, int>>{{&feeder, 1}}));
    EXPECT_EQ(locate.centred.size(), centred);
  }
  EXPECT_EQ(diagram.FindNode("1", true, locate), (NodeHit{&load, 1})) << "the search goes on where it was";

  // 9 is a proper number that no pin has. Unlike the texts above, it does start a search, and that
  // takes the old marker away.
  EXPECT_EQ(diagram.FindNode("9", false, locate), std::nullopt);
  EXPECT_TRUE(locate.markers.empty()) << "a node searched in vain leaves no marker behind";
}

TEST_F(DiagramQueriesTest, FindCompOfNodeListsEveryComponentWithItsFirstPin) {
  TComp& a = Place("imped_d_img");
  TComp& b = Place("imped_d_img");
  TComp& c = Place("Trafo3c_d_img");
  Connect(a, {4, 4});
  Connect(b, {1, 2});
  Connect(c, {2, 4, 4});
  c.ChangeInUseState();
  // Starts with a component that is not on node 4, to show that the list is replaced and not added
  // to.
  std::vector<CompHandle> list{&b};
  diagram.FindCompOfNode(4, list);
  EXPECT_EQ(list, (std::vector<CompHandle>{&a, &c}));
  EXPECT_EQ(a.FirstPinOnNode(), 1);
  // Pins 2 and 3 both lie on node 4; the component is listed once and remembers the lower pin.
  // Being out of use does not exclude it.
  EXPECT_EQ(c.FirstPinOnNode(), 2);
  diagram.FindCompOfNode(99, list);
  EXPECT_TRUE(list.empty());
}

// Each component counts in the first group it fits: list 1, list 2, faults, then the relays and
// lines. In the first case that gives wire and closed breaker (2), the transformer (1), the short
// circuit (1), measZ and polyg (2), the four other relays (4) and one line, as the spare line is
// out of use. The open breaker and the generator fit nowhere.
TEST_F(DiagramQueriesTest, NodeBuildingCountsEachComponentByItsFirstMatch) {
  TComp& wire = Labelled("wireb_a_img", "w");
  TComp& closed = Labelled("Switch_d_img", "closed");
  closed.SetTypeText("wire");  // a closed breaker is a wire
  Labelled("Switch_d_img", "open");
  TComp& ct = Labelled("CurrTrafo_d_img", "ct");
  TComp& sc = Labelled("Short_d_img", "sc");
  Labelled("measZ_d_img", "mho");
  Labelled("polyg_d_img", "poly");
  Labelled("PGQrelay_d_img", "pgq");
  Labelled("EMrelay_d_img", "em");
  Labelled("RCrelay_d_img", "rc");
  Labelled("UDrelay_d_img", "ud");
  TComp& line = Labelled("Trline_d_img", "line");
  Labelled("Trline_d_img", "spare line").ChangeInUseState();
  Labelled("Gener_d_img", "gen");

  const std::vector<std::string> wires{"wire", "bus"};
  const std::vector<std::string> cts{"Current Transformer", "Sum Current Transformer"};
  const std::vector<std::string> wiresAndFaults{"wire", "Short Circuit"};
  const std::vector<std::string> none;

  struct Case {
    const char* name;
    const std::vector<std::string>& list1;
    const std::vector<std::string>& list2;
    bool impedanceSum;
    WireRelayFaultCounts counts;
  };
  const Case cases[] = {
      {"node building", wires, cts, false, {2, 1, 1, 2, 4, 1}},
      {"a fault in list 1 counts there only", wiresAndFaults, cts, false, {3, 1, 0, 2, 4, 1}},
      {"a list-1 type also in list 2", wires, wires, false, {2, 0, 1, 2, 4, 1}},
      {"no lists", none, none, false, {0, 0, 1, 2, 4, 1}},
      {"impedance sum leaves relays and faults out", wires, cts, true, {2, 1, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    diagram.Calculation().impedanceSumMode = c.impedanceSum;
    EXPECT_EQ(diagram.NumberOfWiresRelaysAndFaults(c.list1, c.list2), c.counts);
  }
  // The last case leaves this mode on, and it would keep the short circuit out of the faults
  // below.
  diagram.Calculation().impedanceSumMode = false;

  std::vector<CompHandle> inList1, inList2, faults, lines;
  // The same sorting as the counting above, but handing back the components themselves. The short
  // circuit is named in list 1 and so does not reach the faults.
  diagram.FillListOfWiresRelaysAndFaults(&inList1, &inList2, &faults, &lines, wiresAndFaults, cts);
  EXPECT_EQ(inList1, (std::vector<CompHandle>{&wire, &closed, &sc}));
  EXPECT_EQ(inList2, (std::vector<CompHandle>{&ct}));
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(lines, (std::vector<CompHandle>{&line}));

  // Without the list-1 array, the short circuit falls through to the faults.
  inList2.clear();
  lines.clear();
  diagram.FillListOfWiresRelaysAndFaults(nullptr, &inList2, &faults, &lines, wiresAndFaults, cts);
  EXPECT_EQ(faults, (std::vector<CompHandle>{&sc}));
  EXPECT_EQ(inList2, (std::vector<CompHandle>{&ct}));
  EXPECT_EQ(lines, (std::vector<CompHandle>{&line}));
}

// The count goes by type name, not by the text that changes with the state: the breaker whose text
// is "wire" counts as "Breaker" and not as "wire". A name given twice is counted in both places,
// and an empty name gives 0.
TEST_F(DiagramQueriesTest, CountGivenComponentsCountsInUseComponentsByTypeName) {
  Place("Switch_d_img").SetTypeText("wire");
  Place("Switch_r_img");
  Place("Switch_d_img").ChangeInUseState();
  Place("imped_d_img");
  Place("bush_a_img");
  EXPECT_EQ(diagram.CountGivenComponents("Breaker", "bus", "Impedance", "nothing"), (std::array<int, 4>{2, 1, 1, 0}));
  EXPECT_EQ(diagram.CountGivenComponents("wire", "", "Breaker", "Breaker"), (std::array<int, 4>{0, 0, 2, 2}));
}

TEST_F(DiagramQueriesTest, CloseBreakersClosesAndSelectsEveryBreakerInUse) {
  TComp& open = Labelled("Switch_d_img", "open");
  TComp& closed = Labelled("Switch_r_img", "closed");
  closed.SetTypeText("wire");
  TComp& spare = Labelled("Switch_d_img", "spare");
  spare.ChangeInUseState();
  TComp& openB2 = Labelled("symbolh_a_img", "openB2");
  // Its symbol variant is still 0, so closing must set both text and variant; `styled` already has
  // variant 5 and keeps it.
  openB2.SetTypeText("open");
  TComp& styled = Labelled("symbolh_a_img", "styled");
  styled.PutAdpar(5);
  Labelled("imped_d_img", "z");
  // An old selection, which closing the breakers must replace and not extend.
  diagram.Lists().selection = {&spare};

  diagram.CloseBreakers();
  EXPECT_EQ(diagram.Lists().selection, (std::vector<CompHandle>{&open, &closed, &openB2, &styled}));
  EXPECT_EQ(open.TypeText(), "wire");
  EXPECT_EQ(spare.TypeText(), "Breaker") << "out of use: left open";
  EXPECT_EQ(openB2.TypeText(), "breaker-2");
  EXPECT_EQ(openB2.GetAdpar(), 1) << "symbol variant 0 becomes 1";
  EXPECT_EQ(styled.GetAdpar(), 5);
  // `closed` is selected with the others but has no entry here, because its picture already shows
  // the closed state.
  EXPECT_EQ(pictures.calls, (std::vector<std::string>{"switch open", "symbol openB2", "symbol styled"}));
}

}  // namespace
}  // namespace netprot
