/*
 * Checks how the diagram's component list is walked and reordered. A walk passes a handle, an end
 * flag and an index back into NextComp until the flag is set, and the tests compare the handles
 * seen on the way. The reordering tests place components from a string of words, remember each
 * word under its component's handle and read the list back as one string. Those handles go stale
 * when the components are freed, so the name map has to be cleared along with them.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "model/diagram/diagram.h"

namespace netprot {
namespace {

using testing::DiagramTest;

class DiagramIterationTest : public DiagramTest {
 protected:
  // Every step of a full walk; the walk must end with no handle.
  std::vector<CompHandle> Walk(bool inUse) {
    std::vector<CompHandle> seen;
    CompHandle handle = nullptr;
    int end = 0;
    int index = 0;
    // The same call starts the walk and moves it on. A handle is recorded only while end is still
    // 0, so the call that sets end adds nothing to the result.
    for (diagram.NextComp(handle, end, inUse, index); end == 0; diagram.NextComp(handle, end, inUse, index))
      seen.push_back(handle);
    EXPECT_EQ(handle, nullptr);
    // The index counts places in the list, not components in use, so it ends at the list's length
    // for both values of inUse.
    EXPECT_EQ(index, diagram.NumberOfComponents());
    return seen;
  }

  // Places one named component per word: "SC.." a short circuit, "G.." a ground, any
  // other an impedance. (Short circuits and grounds have no label to carry the name.)
  void PlaceNamed(const std::string& words) {
    std::istringstream in(words);
    for (std::string word; in >> word;) {
      const char* image = word.starts_with("SC")  ? "Short_d_img"
                          : word.starts_with("G") ? "ground_a_img"
                                                  : "imped_d_img";
      names[&Place(image)] = word;
    }
  }

  // Joins the names in list order, with a space between two names; an empty list gives "".
  std::string ListedNames() {
    std::string listed;
    for (CompHandle c : diagram.Lists().components) listed += (listed.empty() ? "" : " ") + names[c];
    return listed;
  }

  std::map<CompHandle, std::string> names;
};

TEST_F(DiagramIterationTest, NextCompStandsTheDummyInForComponentsOutOfUse) {
  TComp& a = Place("imped_d_img");
  TComp& b = Place("imped_d_img");
  TComp& c = Place("imped_d_img");
  b.ChangeInUseState();

  // The dummy fills b's place, so the walk still takes three steps and a and c keep their
  // positions.
  EXPECT_EQ(Walk(true), (std::vector<CompHandle>{&a, diagram.DummyComp(), &c}));
  EXPECT_EQ(Walk(false), (std::vector<CompHandle>{&a, &b, &c}));
}

TEST_F(DiagramIterationTest, NextCompOverAnEmptyListEndsAtOnceAndLeavesTheHandle) {
  // Starting from the dummy rather than null lets the check tell a handle left alone from one that
  // was cleared.
  CompHandle handle = diagram.DummyComp();
  int end = 0;
  int index = 0;
  diagram.NextComp(handle, end, true, index);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(handle, diagram.DummyComp());
  EXPECT_EQ(index, 0);

  Place("imped_d_img");
  index = -4;  // a bad index ends the walk instead of reading outside the list
  diagram.NextComp(handle, end, true, index);
  EXPECT_EQ(end, 1);
  // Here the handle is cleared, unlike over the empty list above.
  EXPECT_EQ(handle, nullptr);
}

TEST_F(DiagramIterationTest, ImpedanceSumModeLeavesOutAllButLinesAndTransformers) {
  TComp& z = Place("imped_d_img");      // has the in-use menu
  TComp& line = Place("Trline_d_img");  // has it too, but is a line
  TComp& trafo = Place("trafoyy_d_img");
  TComp& gen = Place("Gener_d_img");
  TComp& bus = Place("bush_a_img");  // no in-use menu
  const CompHandle dummy = diagram.DummyComp();

  EXPECT_EQ(Walk(true), (std::vector<CompHandle>{&z, &line, &trafo, &gen, &bus}));
  diagram.Calculation().impedanceSumMode = true;
  // z and gen give way to the dummy, while the bus stays because it has no in-use menu. The walk
  // that ignores the in-use state, checked next, ignores this mode too.
  EXPECT_EQ(Walk(true), (std::vector<CompHandle>{dummy, &line, &trafo, dummy, &bus}));
  EXPECT_EQ(Walk(false), (std::vector<CompHandle>{&z, &line, &trafo, &gen, &bus}));
}

// Faults keep their order at the end, so the first marker stays the fault from run to run.
TEST_F(DiagramIterationTest, GroundsMoveFirstAndFaultsLastInOrder) {
  struct Case {
    const char* before;
    bool faultLast;  // else GroundFirst with "Ground"
    const char* after;
  };
  // Order within the moved group is by position, not by number: "X SC2 SC1 Y" becomes "X Y SC2
  // SC1", with SC2 still ahead of SC1.
  const Case cases[] = {
      {"SC1 X SC2 Y", true, "X Y SC1 SC2"},
      {"SC1 SC2 SC3", true, "SC1 SC2 SC3"},
      {"X SC2 SC1 Y", true, "X Y SC2 SC1"},
      {"X SC1", true, "X SC1"},
      {"SC1", true, "SC1"},
      {"", true, ""},
      {"A G1 B G2", false, "G1 G2 A B"},
      {"G1 A", false, "G1 A"},
      {"A B", false, "A B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + (c.faultLast ? " / FaultLast" : " / GroundFirst"));
    diagram.FreeSchComp();
    // The keys belong to the previous case's components, and a new component could be given the
    // same address.
    names.clear();
    PlaceNamed(c.before);
    if (c.faultLast)
      diagram.FaultLast();
    else
      diagram.GroundFirst("Ground");
    EXPECT_EQ(ListedNames(), c.after);
  }
}

TEST_F(DiagramIterationTest, GroundFirstFaultLastInOnePassGivesTheOrderOfBoth) {
  for (const char* before : {"SC1 G1 X G2 SC2 Y", "X SC1 G1 SC2", "G1 A", ""}) {
    SCOPED_TRACE(before);
    diagram.FreeSchComp();
    names.clear();
    PlaceNamed(before);
    diagram.GroundFirst("Ground");
    diagram.FaultLast();
    // The expected order comes from the two separate passes: "SC1 G1 X G2 SC2 Y" turns into "G1 G2
    // SC1 X SC2 Y" and then "G1 G2 X Y SC1 SC2". The same words are then placed afresh for the
    // combined pass.
    const std::string expected = ListedNames();
    diagram.FreeSchComp();
    names.clear();
    PlaceNamed(before);
    diagram.GroundFirstFaultLast("Ground");
    EXPECT_EQ(ListedNames(), expected);
  }
}

TEST_F(DiagramIterationTest, GroundFirstGoesByTypeText) {
  PlaceNamed("A G1 B");
  // Index 1 is G1, since components are listed in the order they were placed.
  TComp& g1 = *diagram.Lists().components[1];
  g1.SetTypeText("earth");
  diagram.GroundFirst("earth");
  EXPECT_EQ(ListedNames(), "G1 A B");
}

TEST_F(DiagramIterationTest, ResetNodesDisconnectsEveryPin) {
  TComp& z = Place("imped_d_img");
  TComp& trafo3 = Place("Trafo3c_d_img");
  for (TComp* c : {&z, &trafo3})
    for (int i = 1; i <= c->GetNnod(); ++i) c->PutNode(i, i + 10);
  diagram.ResetNodes();
  for (TComp* c : {&z, &trafo3}) {
    for (int i = 1; i <= c->GetNnod(); ++i) {
      SCOPED_TRACE(c->GetName() + " pin " + std::to_string(i));
      EXPECT_EQ(c->GetNode(i).node, -1);
    }
  }
}

TEST_F(DiagramIterationTest, NextElCoWalksThePaletteChain) {
  int types = 0;
  // Null asks for the first type, and handing back the type just received asks for the one after
  // it.
  for (Palette::ChainStep step = diagram.NextElCo(nullptr); step.end == 0; step = diagram.NextElCo(step.type)) ++types;
  EXPECT_EQ(types, diagram.GetPalette().TypeCount());
}

}  // namespace
}  // namespace netprot
