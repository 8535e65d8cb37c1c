/*
 * Draws small diagrams, has BuildNodes number them, and checks which pins share a node, how many
 * unknowns are counted and how a fault location is worded. The Drawings suite runs one body over
 * kDrawings: a case draws into the fixture, BuildNodes numbers that diagram, and the expected
 * partition is compared with it. The Numbering suite covers repeated runs on one diagram, the
 * impedance sum mode and the captions. Drawing has to come before BuildNodes, since node numbers
 * describe the diagram as it stood at that call.
 */
#include "solver/wires_nodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/kinds/lines.h"
#include "model/text/number_text.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

using testing::DiagramSketch;
using testing::SolverTest;
using Groups = std::map<std::string, std::vector<std::string>>;

// One drawing and the partition of pins into nodes it must give.
struct DrawingCase {
  const char* name;
  std::function<void(DiagramSketch&)> draw;
  Groups groups;
  // Runs after the partition check, for facts that groups of pins cannot express, such as a node
  // number of -1 or the unknown count.
  std::function<void(DiagramSketch&)> alsoCheck = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrawingCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.name; }

// The fixture itself is the sketch that a case draws on, which is why the test body can pass *this
// to the draw function.
class Drawings : public SolverTest, public ::testing::WithParamInterface<DrawingCase> {};
class Numbering : public SolverTest {};

// Horizontal impedances have their pins 32 apart; "imped_d_img" is the vertical one.
// clang-format off
const DrawingCase kDrawings[] = {
    {"PinsMeetWithoutWire",
     [](DiagramSketch& t) {
       // The number after the label is the pin that is put at the coordinates. Z1 has pin 1 at x 0
       // and so pin 2 at 32, exactly where Z2 puts its pin 1.
       t.At("imped_r_img", "Z1", 1, 0, 0);
       t.At("imped_r_img", "Z2", 1, 32, 0);
     },
     {{"a", {"Z1.1"}}, {"b", {"Z1.2", "Z2.1"}}, {"c", {"Z2.2"}}}},
    {"PinsAtWireEnds",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 2, 32, 0);
       t.HWire("W", 32, 128, 0);
       t.At("imped_r_img", "Z2", 1, 128, 0);
     },
     {{"a", {"Z1.1"}}, {"b", {"Z1.2", "Z2.1", "W.1", "W.2"}}, {"c", {"Z2.2"}}}},
    {"PinOnTheMiddleOfAStretchedWire",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 2, 32, 0);
       t.HWire("W", 32, 160, 0);
       // x 96 lies strictly between the wire's ends at 32 and 160, so this pin joins only if the
       // whole length of the wire is searched, not just its ends.
       t.At("imped_d_img", "Z2", 1, 96, 0);
     },
     {{"a", {"Z1.1"}}, {"b", {"Z1.2", "Z2.1"}}, {"c", {"Z2.2"}}}},
    {"CrossingStretchedWiresJoin",
     [](DiagramSketch& t) {
       // H runs along y 64 and V along x 64, so they cross at (64, 64), which is an end of
       // neither. The impedances sit on the far ends, so one common node proves that the crossing
       // itself joins.
       t.HWire("H", 0, 128, 64);
       t.VWire("V", 64, 0, 128);
       t.At("imped_r_img", "Z1", 2, 0, 64);
       t.At("imped_d_img", "Z2", 1, 64, 128);
     },
     {{"a", {"Z1.1"}}, {"b", {"Z1.2", "Z2.1", "H.1", "V.2"}}, {"c", {"Z2.2"}}}},
    {"ParallelWiresStayApart",
     [](DiagramSketch& t) {
       t.HWire("H1", 0, 128, 0);
       // Both wires cover x 0 to 128 and differ only in y, by 16, so a match on x alone would
       // wrongly merge them.
       t.HWire("H2", 0, 128, 16);
       t.At("imped_d_img", "Z1", 2, 32, 0);
       t.At("imped_d_img", "Z2", 2, 96, 16);
     },
     {{"a", {"Z1.2"}}, {"b", {"Z2.2"}}, {"c", {"Z1.1"}}, {"d", {"Z2.1"}}}},
    {"FixedConnectorEndOnAStretchedWire",
     [](DiagramSketch& t) {
       t.HWire("H", 0, 128, 0);
       // Pin 1 of B touches the middle of H and pin 2 reaches Z1 at (64, 32), so the node has to
       // pass from the wire through the connector to Z1.
       t.At("symbolv_a_img", "B", 1, 64, 0);
       t.At("imped_d_img", "Z1", 1, 64, 32);
       t.At("imped_r_img", "Z2", 2, 0, 0);
     },
     {{"a", {"Z2.2", "Z1.1", "B.1", "B.2"}}, {"b", {"Z1.2"}}, {"c", {"Z2.1"}}}},
    {"FixedConnectorsAlongEachOtherWithoutCommonEnd",
     [](DiagramSketch& t) {
       t.At("symbolh_a_img", "B1", 1, 0, 0);
       // B1 covers x 0 to 32 and B2 covers 16 to 48. They overlap from 16 to 32 but share no pin
       // position, and a connector of fixed length joins at its pins only, unlike a stretched
       // wire.
       t.At("symbolh_a_img", "B2", 1, 16, 0);
       t.At("imped_r_img", "Z1", 2, 0, 0);
       t.At("imped_r_img", "Z2", 1, 48, 0);
     },
     {{"a", {"Z1.2"}}, {"b", {"Z2.1"}}}},
    {"FixedConnectorsWithCommonEnd",
     [](DiagramSketch& t) {
       t.At("symbolh_a_img", "B1", 1, 0, 0);
       // Here B2 starts at 32, where B1 ends, so the chain 0, 32, 64 becomes one node.
       t.At("symbolh_a_img", "B2", 1, 32, 0);
       t.At("imped_r_img", "Z1", 2, 0, 0);
       t.At("imped_r_img", "Z2", 1, 64, 0);
     },
     {{"a", {"Z1.2", "Z2.1"}}, {"b", {"Z1.1"}}, {"c", {"Z2.2"}}}},
    {"OpenBreakerSeparates",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 2, 32, 0);
       // Without a type text this switch counts as open and its two pins get different nodes.
       t.At("Switch_r_img", "S", 1, 32, 0);
       t.At("imped_r_img", "Z2", 1, 64, 0);
     },
     {{"a", {"Z1.2", "S.1"}}, {"b", {"Z2.1", "S.2"}}}},
    {"ClosedBreakerJoins",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 2, 32, 0);
       // The type text "wire" closes the switch, so both its pins fall into one node.
       t.At("Switch_r_img", "S", 1, 32, 0).SetTypeText("wire");
       t.At("imped_r_img", "Z2", 1, 64, 0);
     },
     {{"a", {"Z1.2", "S.1", "S.2", "Z2.1"}}, {"b", {"Z1.1"}}, {"c", {"Z2.2"}}}},
    {"OpenBreaker2Separates",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 2, 32, 0);
       // This symbol has the opposite default to the switch: it joins its pins unless its type
       // text is "open".
       t.At("symbolh_a_img", "S", 1, 32, 0).SetTypeText("open");
       t.At("imped_r_img", "Z2", 1, 64, 0);
     },
     {{"a", {"Z1.2", "S.1"}}, {"b", {"Z2.1", "S.2"}}}},
    {"ClosedBreaker2Joins",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 2, 32, 0);
       t.At("symbolh_a_img", "S", 1, 32, 0);
       t.At("imped_r_img", "Z2", 1, 64, 0);
     },
     {{"a", {"Z1.2", "S.1", "S.2", "Z2.1"}}}},
    {"ComponentOutOfUseKeepsNoNode",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 1, 0, 0);
       t.At("imped_r_img", "Z2", 1, 32, 0).ChangeInUseState();
       t.At("imped_r_img", "Z3", 1, 64, 0);
     },
     {{"a", {"Z1.2"}}, {"b", {"Z3.1"}}},
     [](DiagramSketch& t) {
       // -1 is the node number of a pin that takes no part in the calculation.
       EXPECT_EQ(t.NodeOf("Z2.1"), -1);
       EXPECT_EQ(t.NodeOf("Z2.2"), -1);
       // Z1 and Z3 no longer touch anything in use, so each of their four pins is a node of its
       // own.
       EXPECT_EQ(t.diagram.Calculation().unknowns, 4);
     }},
    {"WireOutOfUseSeparates",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 2, 32, 0);
       // The wire is still drawn from 32 to 128, but out of use it must neither join the
       // impedances nor get a node.
       t.HWire("W", 32, 128, 0).ChangeInUseState();
       t.At("imped_r_img", "Z2", 1, 128, 0);
     },
     {{"a", {"Z1.2"}}, {"b", {"Z2.1"}}},
     [](DiagramSketch& t) { EXPECT_EQ(t.NodeOf("W.1"), -1); }},
    {"GroundOnAWireGroup",
     [](DiagramSketch& t) {
       t.At("imped_r_img", "Z1", 2, 0, 0);
       t.HWire("W", 0, 128, 0);
       t.At("imped_r_img", "Z2", 1, 128, 0);
       // The ground touches the wire at its middle, and the whole group becomes the ground node.
       // That node is not an unknown, which leaves Z1.1 and Z2.2 and a count of 2.
       t.At("ground_a_img", "G", 1, 64, 0);
     },
     {{"ground", {"Z1.2", "Z2.1", "W.1", "G.1"}}, {"a", {"Z1.1"}}, {"b", {"Z2.2"}}},
     [](DiagramSketch& t) { EXPECT_EQ(t.diagram.Calculation().unknowns, 2); }},
    {"CurrentTransformerJoinsItsSides",
     [](DiagramSketch& t) {
       t.At("imped_d_img", "Z1", 2, 64, 0);
       t.At("CurrTrafo_d_img", "CT", 1, 64, 0);
       t.At("imped_d_img", "Z2", 1, 64, 32);
     },
     {{"a", {"Z1.2", "CT.1", "CT.2", "Z2.1"}}, {"b", {"Z1.1"}}, {"c", {"Z2.2"}}}},
    {"RelayHangsOnItsCurrentTransformer",
     [](DiagramSketch& t) {
       t.At("imped_d_img", "Z1", 2, 64, 0);
       // The position of pin 3 is read from the placed symbol, so the relay meets it wherever the
       // symbol puts that pin.
       const Point hook = t.At("CurrTrafo_d_img", "CT", 1, 64, 0).GetNxy(3);
       t.At("imped_d_img", "Z2", 1, 64, 32);
       t.At("Relay_a_img", "R", 1, hook.x, hook.y);
     },
     {{"a", {"Z1.2", "CT.1", "CT.2", "Z2.1"}}},
     [](DiagramSketch& t) {
       // Relay pins on a transformer get a number below -1, which keeps them apart both from real
       // nodes and from the -1 of unused pins.
       EXPECT_LT(t.NodeOf("R.1"), -1);
       EXPECT_EQ(t.NodeOf("R.2"), t.NodeOf("R.1"));
       EXPECT_EQ(t.NodeOf("CT.3"), t.NodeOf("R.1"));
       // Numbering also links the relay to the component it hangs on, and the link points to the
       // very object in the diagram.
       EXPECT_EQ(t["R"].GetipComp(), &t["CT"]);
     }},
    {"LooseRelayIsAConnector",
     [](DiagramSketch& t) {
       // No current transformer lies under this relay, so its pins 1 and 2 are joined like those
       // of a connector. The reference is used again after Z1 is added, so At must not move
       // earlier components.
       const TComp& relay = t.At("Relay_a_img", "R", 1, 32, 0);
       t.At("imped_r_img", "Z1", 2, 32, 0);
       t.At("imped_r_img", "Z2", 1, relay.GetNxy(2).x, relay.GetNxy(2).y);
     },
     {{"a", {"Z1.2", "Z2.1", "R.1", "R.2"}}}},
    // A transformer's own unknowns lie inside its symbol, some on the line between its
    // terminals: a bus drawn across a terminal and on over them joins the terminal only.
    {"BusesAcrossTransformerTerminalsTakeOnlyTheTerminals",
     [](DiagramSketch& t) {
       t.At("TrafoYD_r_img", "T", 1, 0, 0);  // slots 3 and 4 at x 8 and 24
       // B1 covers x -32 to 12, so it passes over terminal 1 and also over slot 3 at 8. B2
       // likewise starts at 20, before slot 4 at 24.
       t.HWire("B1", -32, 12, 0, "bush_a_img");
       t.HWire("B2", 20, 64, 0, "bush_a_img");
       const Point tertiary = t.At("Autotrafo_a_img", "A", 1, 0, 200).GetNxy(3);  // slot 5 8 left of it
       // Starting 12 left of the tertiary terminal, the bus also covers slot 5, which lies 8 left
       // of it, yet A.5 must keep its own node.
       t.HWire("B3", tertiary.x - 12, tertiary.x + 32, tertiary.y, "bush_a_img");
     },
     {{"a", {"T.1", "B1.1", "B1.2"}}, {"b", {"T.2", "B2.1", "B2.2"}}, {"c", {"T.3"}}, {"d", {"T.4"}},
      {"e", {"T.5"}}, {"f", {"T.6"}}, {"g", {"A.3", "B3.1"}}, {"h", {"A.5"}}, {"i", {"A.4"}}, {"j", {"A.1"}},
      {"k", {"A.2"}}}},
    {"ShortCircuitTakesTheBusNode",
     [](DiagramSketch& t) {
       // The short circuit is drawn first on purpose for the check below: its last number cannot
       // come from the drawing order.
       t.At("Short_d_img", "F", 1, 64, 0);
       t.HWire("B", 0, 128, 0, "bush_a_img");
       t.At("imped_d_img", "Z1", 1, 0, 0);
     },
     {{"a", {"F.1", "B.1", "Z1.1"}}, {"b", {"F.2"}}, {"c", {"Z1.2"}}},
     [](DiagramSketch& t) {
       // Short circuits are numbered last: its own pin has the highest number.
       EXPECT_EQ(t.NodeOf("F.2"), t.diagram.Calculation().unknowns);
     }},
};
// clang-format on

TEST_P(Drawings, GivePinsTheirNodes) {
  const DrawingCase& c = GetParam();
  c.draw(*this);
  const NodeBuildResult result = BuildNodes(diagram);
  // The count is returned and also stored in the diagram, and the two must agree.
  EXPECT_EQ(result.unknowns, diagram.Calculation().unknowns);
  // A case may list only the pins that matter to it; OpenBreakerSeparates, for one, leaves out
  // Z1.1 and Z2.2.
  ExpectPartition(c.groups);
  // Most cases leave alsoCheck empty, and calling an empty std::function throws.
  if (c.alsoCheck) c.alsoCheck(*this);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Drawings, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------

TEST_F(Numbering, NumberingFollowsTheDrawingOnEveryRun) {
  At("imped_r_img", "Z1", 2, 32, 0);
  TComp& wire = HWire("W", 32, 128, 0);
  At("imped_r_img", "Z2", 1, 128, 0);
  BuildNodes(diagram);
  EXPECT_EQ(NodeOf("Z1.2"), NodeOf("Z2.1"));
  EXPECT_EQ(diagram.Calculation().unknowns, 3);

  // The second run works on a diagram that already holds node numbers, so the old join must not
  // survive. Z1.2 and Z2.1 split, and the count goes from 3 to 4.
  wire.ChangeInUseState();
  BuildNodes(diagram);
  EXPECT_NE(NodeOf("Z1.2"), NodeOf("Z2.1"));
  EXPECT_EQ(diagram.Calculation().unknowns, 4);
}

// The impedance sum reserves one unknown beyond the nodes for its source.
TEST_F(Numbering, ImpedanceSumReservesOneMoreUnknown) {
  // The line has two pins and nothing attached, so there are two nodes; the mode raises the count
  // to 3, and clearing it must bring back 2.
  At("Trline_r_img", "L", 1, 0, 0);
  diagram.Calculation().impedanceSumMode = true;
  EXPECT_EQ(BuildNodes(diagram).unknowns, 3);
  diagram.Calculation().impedanceSumMode = false;
  EXPECT_EQ(BuildNodes(diagram).unknowns, 2);
}

// Lines get two pins back before every numbering, dropping an earlier mid-point pin.
TEST_F(Numbering, LinesStartEachNumberingWithTwoPins) {
  TComp& line = At("Trline_r_img", "L", 1, 0, 0);
  // Stands for the state an earlier numbering could leave behind.
  line.PutNnod(3);
  BuildNodes(diagram);
  EXPECT_EQ(line.GetNnod(), 2);
}

// A coupled-lines component "TL" drawn downwards from (0, 0), its middles at 0.8: line i
// from (32 (i - 1), 0) to (32 (i - 1), 32), its middle pin halfway.
void CoupledLines(DiagramSketch& t, int lines) {
  TComp& c = t.At("mutual8_d_img", "TL", 1, 0, 0);
  // The count decides which lines have pins: with 2 lines, nothing of the component lies at x 64.
  c.PutPar(CoupledLinesPar::Lines, static_cast<float>(lines));
  c.PutPar(CoupledLinesPar::Middle, 0.8f);
}

// Each row draws into a sketch of its own, because drawings added to the shared fixture would pile
// up and change the later captions.
TEST_F(Numbering, FaultCaptionsNameTheBusOrTheCommonPoint) {
  struct Row {
    const char* name;
    std::function<void(DiagramSketch&)> draw;
    // Selects the wording: 2 gives the text with "Fault" in front, 15 the same location without
    // it.
    int command;
    std::string caption;
  };
  const Row rows[] = {
      {"OnBus",
       [](DiagramSketch& t) {
         t.HWire("B1", 0, 128, 0, "bush_a_img");
         t.At("Short_d_img", "F", 1, 64, 0);
         // Z shares the node with the bus but does not appear in the caption, since a bus name
         // takes precedence over component labels.
         t.At("imped_d_img", "Z", 1, 0, 0);
       },
       2, "Fault at bus  B1;"},
      {"OnBusSequenceImpedances",
       [](DiagramSketch& t) {
         t.HWire("B1", 0, 128, 0, "bush_a_img");
         t.At("Short_d_img", "F", 1, 64, 0);
       },
       15, "at bus  B1;"},
      {"CommonPoint",
       [](DiagramSketch& t) {
         t.At("imped_r_img", "L1", 2, 32, 0);
         t.At("imped_r_img", "L2", 1, 32, 0);
         t.At("Short_d_img", "F", 1, 32, 0);
       },
       2, "Fault at  the common point of L1 L2 ;"},
      {"OneLabel",
       [](DiagramSketch& t) {
         t.At("imped_r_img", "L1", 2, 32, 0);
         t.At("Short_d_img", "F", 1, 32, 0);
       },
       2, "Fault at  L1;"},
      {"ThreeLabelsAndAMarkedOne",
       [](DiagramSketch& t) {
         t.At("imped_r_img", "L1", 2, 32, 0);
         t.At("imped_r_img", "L2", 1, 32, 0);
         // The caption shows this label as plain "L3", so the trailing byte has to be dropped
         // before the names are joined.
         t.At("imped_d_img", "L3", 1, 32, 0).PutLabel("L3\xA4");
         t.At("Short_d_img", "F", 1, 32, 0);
       },
       2, "Fault at  the common point of L1 L2 L3 ;"},
      // Nothing else on the middle of a line: the line and where its middle lies.
      {"OnALinesMiddle",
       [](DiagramSketch& t) {
         TComp& line = t.At("Trline_r_img", "TL1", 1, 0, 0);
         // The caption's position comes from this parameter, printed with three decimals (0.25
         // gives 0.250), and not from the marker, which sits at the drawn middle.
         line.PutPar(LinePar::S1, 0.25f);
         const Point a = line.GetNxy(1), b = line.GetNxy(2);
         t.At("Short_d_img", "", 1, (a.x + b.x) / 2, (a.y + b.y) / 2);
       },
       2, "Fault at line  TL1 Relative fault position " + std::string("0") + GetDecimalSeparator() + "250" + ";"},
      {"OnALinesMiddleSequenceImpedances",
       [](DiagramSketch& t) {
         TComp& line = t.At("Trline_d_img", "TL2", 1, 0, 0);
         line.PutPar(LinePar::S1, 0.5f);
         const Point a = line.GetNxy(1), b = line.GetNxy(2);
         t.At("Short_d_img", "", 1, (a.x + b.x) / 2, (a.y + b.y) / 2);
       },
       15, "at line  TL2 Relative fault position " + std::string("0") + GetDecimalSeparator() + "500" + ";"},
      // Off the middle the marker only touches the line: it is named by its label alone,
      // with no position.
      {"BesideALinesMiddle",
       [](DiagramSketch& t) {
         const TComp& line = t.At("Trline_r_img", "TL1", 1, 0, 0);
         const Point a = line.GetNxy(1), b = line.GetNxy(2);
         t.At("Short_d_img", "", 1, (a.x + b.x) / 2 + 16, (a.y + b.y) / 2);
       },
       2, "Fault at  TL1;"},
      // On the middle of one line of three coupled ones: the component, the line and the
      // position of the middles.
      {"OnACoupledLinesMiddle",
       [](DiagramSketch& t) {
         CoupledLines(t, 3);
         t.At("Short_d_img", "", 1, 64, 16);
       },
       2, "Fault at line 3 of TL Relative fault position " + std::string("0") + GetDecimalSeparator() + "800" + ";"},
      {"OnTheFirstCoupledLinesMiddleSequenceImpedances",
       [](DiagramSketch& t) {
         CoupledLines(t, 3);
         t.At("Short_d_img", "", 1, 0, 16);
       },
       15, "at line 1 of TL Relative fault position " + std::string("0") + GetDecimalSeparator() + "800" + ";"},
      // A line beyond the count has no pins: nothing names the point.
      {"BesideTheCoupledLines",
       [](DiagramSketch& t) {
         CoupledLines(t, 2);
         t.At("Short_d_img", "", 1, 64, 16);
       },
       2, "Fault at ;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DiagramSketch t;
    row.draw(t);
    // Must be set before BuildNodes, which words the caption during the numbering.
    t.diagram.Calculation().commandCode = row.command;
    EXPECT_EQ(BuildNodes(t.diagram).faultCaptions, row.caption);
  }
}

}  // namespace
}  // namespace netprot
