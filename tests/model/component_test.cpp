/*
 * Places components in a diagram and checks what they derive from their palette type: position,
 * pins, identity, label, parameters, texts, equations, pictures and state. Tests based on
 * DiagramTest get their components from the fixture's Place and share its diagram, whose counters
 * and settings feed into creation, so a test sets those before it places the component that reads
 * them. TextParameterTest instead builds a small palette by hand and creates its components
 * directly through NewComp. References to earlier components are still used after later
 * placements, so a component must keep its address while the diagram grows. Two small subclasses
 * stand in for an evaluable equation and for the picture hooks, so that lookups and drawing calls
 * can be observed.
 */
#include "model/component/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "model/component/component_colours.h"
#include "model/component/component_id.h"
#include "model/component/component_picture.h"
#include "model/component/component_text.h"
#include "model/diagram/user_equations.h"

namespace netprot {
namespace {

using testing::DiagramTest;

// --- creation -------------------------------------------------------------------------------

struct PlaceCase {
  const char* image;
  CompPlacement placement;
  Rect expected;  // left, top, width, height (as right, bottom)
};

// The grid step is 16. A type with a snap offset has the offset point snapped, not its corner: the
// load at 100, 100 with offset (-4, -11) gives 96 and 89, both snap to 96, and taking the offset
// off again yields 100 and 107. For the horizontal wire of height 8 the centre lands on 48, so its
// top is 48 - 4 = 44.
TEST_F(DiagramTest, CreationSnapsByTypeKind) {
  // clang-format off
  const PlaceCase cases[] = {
    // snap offset (-8, 0): left SnapToGrid(92) + 8, top SnapToGrid(100)
    {"imped_d_img",  {.left = 100, .top = 100}, {104, 96, 16, 32}},
    // no snap offset, the given size ignored
    {"Gener_d_img",  {.left = 100, .top = 100, .width = 99, .height = 99}, {96, 96, 26, 32}},
    // snap offset (-4, -11)
    {"Load_u_img",   {.left = 100, .top = 100}, {100, 107, 24, 21}},
    // stretches horizontally: left edge on the grid, the vertical centre on the grid
    {"wireh_a_img",  {.left = 37, .top = 50, .width = 80, .height = 8}, {32, 44, 80, 8}},
    // stretches vertically: top edge on the grid, the horizontal centre on the grid
    {"wirev_a_img",  {.left = 50, .top = 37, .width = 8, .height = 80}, {44, 32, 8, 80}},
  };
  // clang-format on
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.image);
    const TComp& comp = Place(c.image, c.placement);
    EXPECT_EQ((Rect{comp.Left(), comp.Top(), comp.Width(), comp.Height()}), c.expected);
    EXPECT_TRUE(comp.Visible());
    // Asking the finished component to snap the original request again must give the place it
    // already has, so later moves cannot drift from creation.
    const Point snapped = comp.SnappedPosition(c.placement.left, c.placement.top);
    EXPECT_EQ(snapped, (Point{c.expected.left, c.expected.top})) << "the same rule as creation";
  }
}

TEST_F(DiagramTest, PinsOfStretchedSidesAreMeasuredFromTheFarEdge) {
  const TComp& wire = Place("wireh_a_img", {.left = 37, .top = 50, .width = 80, .height = 8});
  EXPECT_EQ(wire.GetNxy(1), (Point{32, 48}));
  EXPECT_EQ(wire.GetNxy(2), (Point{112, 48}));  // 32 + 32 + 80 - 32, the wire's right end

  const TComp& vertical = Place("wirev_a_img", {.left = 50, .top = 37, .width = 8, .height = 80});
  // The wire is 8 wide and starts at 44, so both pins sit on its centre line at x 48; the far pin
  // is at 32 + 80 = 112.
  EXPECT_EQ(vertical.GetNxy(1), (Point{48, 32}));
  EXPECT_EQ(vertical.GetNxy(2), (Point{48, 112}));

  const TComp& z = Place("imped_d_img");
  EXPECT_EQ(z.GetNxy(1), (Point{112, 96}));  // on the grid: left + snap x is
  EXPECT_EQ(z.GetNxy(2), (Point{112, 128}));
  // Pins count from 1. A number outside the type's pins gives the fixed point (0, 100) instead of
  // reading past the pin list, so callers cannot tell a missing pin from the coordinates (0, 0).
  for (int missing : {0, -1, 3}) EXPECT_EQ(z.GetNxy(missing), (Point{0, 100})) << missing;
}

// A type line holds the type text, then the ID. The stored ID is kept only for a component that is
// not new and has one, and then the merge counter is appended: "7 1" with merge 2 becomes "7 1 2".
// A new component, or an empty ID field, gets a fresh ID from the clock and the creation counter.
TEST_F(DiagramTest, TypeTextAndIdComeFromTheTypeLine) {
  // Set before any placement because the suffix is added while the component is created.
  diagram.Counters().merge = 2;
  struct Case {
    const char* image;
    bool isNew;
    const char* typeLine;
    const char* typeText;
    const char* id;  // the counter is appended by the test for new IDs
  };
  // clang-format off
  const Case cases[] = {
    {"imped_d_img", true,  "Impedance;1999 3 14 15 9 26 535 12;", "Impedance", nullptr},
    {"imped_d_img", false, "Impedance;1999 3 14 15 9 26 535 12;", "Impedance", "1999 3 14 15 9 26 535 12 2"},
    {"imped_d_img", false, "Impedance;;",                          "Impedance", nullptr},
    {"Asmot_d_img",   false, "Asynch.Motor;7 1;",                    "Asynchronous Motor or Generator", "7 1 2"},
    {"Load_d_img",  false, ";5 5;",                                "Load or PQ-source (or bus)", "5 5 2"},
    {"Switch_d_img", false, "wire;9;",                             "wire", "9 2"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeLine);
    const TComp& comp = Place(c.image, {.isNew = c.isNew, .typeLine = c.typeLine});
    EXPECT_EQ(comp.TypeText(), c.typeText);
    // Built after Place, since the fresh ID carries the value the creation counter has once this
    // component exists.
    const std::string expectedId =
        c.id != nullptr ? c.id : FormatComponentId(testing::kFixedTime, diagram.Counters().created);
    EXPECT_EQ(comp.GetID(), expectedId);
    EXPECT_EQ(comp.GetName(), comp.GetModName()) << "the type name does not follow the type text";
  }
  EXPECT_EQ(diagram.CreateID(), "2024 3 5 7 8 9 10 " + std::to_string(diagram.Counters().created));
}

// The date becomes year * 10000 + month * 100 + day, so 1999 3 14 gives 19990314. A field that is
// not a number counts as 0, which leaves 19990014 for month "x". A result too large for an int is
// held at 2147483647 rather than wrapping round.
TEST(ComponentIdTest, IdToLongReadsTheDate) {
  const std::pair<const char*, int> cases[] = {
      {"1999 3 14 15 9 26 535 12", 19990314},
      {"2024 12 31 0 0 0 0 1", 20241231},
      {"1999 3 14", 19990314},
      {"1999 3 1", 0},  // shorter than 9 characters
      {"1999 x 14 1 1", 19990014},
      {"99999999 99 99 1", 2147483647},
  };
  for (const auto& [id, expected] : cases) EXPECT_EQ(IdToLong(id), expected) << id;
}

// Without a label line the caption is the type's prefix plus a running number. The generator
// starts at G1 although two impedances came before it, so the numbering is not shared across these
// types.
TEST_F(DiagramTest, LabelsGetThePrefixAndPlacementCount) {
  const TComp& z1 = Place("imped_d_img");
  const TComp& z2 = Place("imped_d_img", 200, 100);
  const TComp& g1 = Place("Gener_d_img");
  EXPECT_EQ(z1.GetLabel().Caption(), "Z1");
  EXPECT_EQ(z2.GetLabel().Caption(), "Z2");
  EXPECT_EQ(g1.GetLabel().Caption(), "G1");
  // The first impedance reports 2 as well: the count is the current one for the type, not the
  // number the component had when it was placed.
  EXPECT_EQ(z1.GetCompCount(), 2);
  // Default position: the type's label offset (24, 0) from left + snap x, top + snap y.
  EXPECT_EQ(z1.GetLabel().left, 24 + 104 - 8);
  EXPECT_EQ(z1.GetLabel().top, 0 + 96);
  EXPECT_FALSE(z1.GetLabel().visible);

  // A given caption replaces the numbered one, and the given position is used as it stands,
  // including the zero for y.
  const TComp& named = Place("imped_d_img", {.labelX = 7, .labelY = 0, .labelLine = "Feed;a"});
  EXPECT_EQ(named.GetLabel().Caption(), "Feed");
  EXPECT_EQ(named.GetLabel().left, 7);
  EXPECT_EQ(named.GetLabel().top, 0);

  const TComp& ground = Place("ground_a_img");  // a type without label
  // The pointer shows that there is no label, while GetLabel still returns an empty one, so
  // readers of the caption need no null check.
  EXPECT_EQ(ground.pLabel_s(), nullptr);
  EXPECT_EQ(ground.GetLabel().Caption(), "");
}

// The label line lists the texts index by index (p1, g1, q1, then p2), but a DescriptionSet holds
// them letter by letter (p1, p2, p3, then g1). kLabelLineSlots maps a line position to its slot;
// mixing up the two orders would swap texts without any error.
TEST_F(DiagramTest, LabelLineOrderDiffersFromDescriptionOrder) {
  const TComp& comp = Place("imped_d_img", {.labelLine = "L;p1;g1;q1;p2;g2;q2;p3;g3;q3;41;42;43"});
  const DescriptionSet expected = {"p1", "p2", "p3", "g1", "g2", "g3", "q1", "q2", "q3", "41", "42", "43"};
  EXPECT_EQ(comp.GetDescriptions(0), expected);
  EXPECT_EQ(comp.GetDescrG(), (DescrTriple{"g1", "g2", "g3"}));
  // The record writes the descriptions in the label line's order.
  const char* const lineFields[] = {"p1", "g1", "q1", "p2", "g2", "q2", "p3", "g3", "q3", "41", "42", "43"};
  for (std::size_t f = 0; f < kLabelLineSlots.size(); ++f)
    EXPECT_EQ(comp.GetDescr(0, kLabelLineSlots[f]), lineFields[f]) << f;
  // A set number beyond the existing ones reads as an empty set.
  EXPECT_EQ(comp.GetDescriptions(7), DescriptionSet{});
}

TEST_F(DiagramTest, DescriptionSettersAddressSlotsAndSets) {
  TComp& comp = Place("imped_d_img");
  // Each mask bit selects one of the three texts, lowest bit first. 0b101 stores "a" and "c" and
  // leaves the middle slot alone, so "b" is dropped.
  comp.PutDescrQ(0b101, {"a", "b", "c"});
  EXPECT_EQ(comp.GetDescrQ(), (DescrTriple{"a", "", "c"}));
  const std::string nine[9] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // The nine texts fill the first nine slots of set 3 and the next call fills the last three, so
  // together they make a full set to copy.
  comp.PutDescriptions123(3, nine);
  comp.PutDescriptions4(3, {"x", "y", "z"});
  comp.PutDescrP1(6, "six");
  comp.PutDescrP1(7, "ignored");
  comp.CopyDescriptions(3, 5);
  // Set 7 above and set -1 here are out of range; both calls must do nothing, leaving set 5 as the
  // copy just made.
  comp.CopyDescriptions(3, -1);
  EXPECT_EQ(comp.GetDescriptions(5), (DescriptionSet{"1", "2", "3", "4", "5", "6", "7", "8", "9", "x", "y", "z"}));
  EXPECT_EQ(comp.GetDescrP1(6), "six");
  EXPECT_EQ(comp.GetDescrP1(7), "");
}

// --- parameters -------------------------------------------------------------------------------

TEST_F(DiagramTest, ParametersStartFromTheTypeDefaults) {
  // Parameters count from 1 to GetNpar. Outside that range a read gives 0 and a write is ignored,
  // which the calls with 0 and 20 check on both sides of the 19 parameters.
  TComp& gen = Place("Gener_d_img");
  ASSERT_EQ(gen.GetNpar(), 19);
  EXPECT_FLOAT_EQ(gen.GetPar(1), 1.0f);
  EXPECT_FLOAT_EQ(gen.GetPar(5), 0.2f);
  EXPECT_FLOAT_EQ(gen.GetPar(17), 0.8f);
  EXPECT_EQ(gen.GetPar(0), 0.0f);
  EXPECT_EQ(gen.GetPar(20), 0.0f);
  gen.PutPar(20, 5.0f);
  gen.PutPar(0, 5.0f);
  EXPECT_EQ(gen.GetPar(20), 0.0f);
  EXPECT_EQ(gen.GetStringPar(0), "");

  const TComp& breaker = Place("Switch_d_img");
  EXPECT_EQ(breaker.GetNpar(), 0);
  // A type without parameters has no array at all, so code that works on the raw pointer must
  // expect null. The cast is needed only because the component is held here by a const reference.
  EXPECT_EQ(const_cast<TComp&>(breaker).GetpPar(), nullptr);
}

// The count is the larger of the type's own count and the minimum: 33 is raised to 40, while 19
// stays 19 under a minimum of 10. The added slots read 0 and the type's defaults in front of them
// are kept.
TEST_F(DiagramTest, MinimumParameterCountRaisesTheCountWithZeros) {
  struct Case {
    const char* image;
    int minimum;
    int count;
  };
  const Case cases[] = {{"CurrTrafo_d_img", 40, 33 + 7},
                        {"Gener_d_img", 25, 25},
                        {"Gener_d_img", 10, 19},
                        {"Switch_d_img", 5, 5},
                        {"Switch_d_img", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.image) + " " + std::to_string(c.minimum));
    // The minimum is read at creation, so it has to be set before Place.
    diagram.Counters().minParams = c.minimum;
    const TComp& comp = Place(c.image);
    ASSERT_EQ(comp.GetNpar(), c.count);
    const int typeCount = comp.GetipMod()->GetNpar();
    for (int i = typeCount + 1; i <= c.count; ++i) EXPECT_EQ(comp.GetPar(i), 0.0f) << i;
    // Converting one side to std::string compares the characters; two char pointers would compare
    // addresses.
    if (c.image == std::string("Gener_d_img")) {
      EXPECT_FLOAT_EQ(comp.GetPar(1), 1.0f);
    }
  }
}

// A palette of one type whose defaults hold text words.
class TextParameterTest : public ::testing::Test {
 protected:
  // The palette is made from image names and hint strings alone, with no picture files. The types
  // are then looked up under the image name with "_m" added.
  TextParameterTest() {
    PaletteImage dummy;
    dummy.name = "dummy_a_img";
    dummy.hint = "dummy;0;;;1;0,0;;;0,0;";
    PaletteImage custom;
    custom.name = "custom_a_img";
    // The second hint field lists the parameter defaults. A value starting with T is a text
    // without that letter, so a is "abc" and d is an empty text, while b is the number 2.
    custom.hint = "Custom;a=Tabc,b=2,c=Txyz,d=T;16,0,16,32;;1;0,0;K;;0,0;";
    custom.width = 16;
    custom.height = 32;
    PaletteScan scan;
    scan.images = {dummy, custom};
    diagram.GetPalette().CreateComp(std::move(scan));
    diagram.NewComp(*diagram.GetPalette().FindType("dummy_a_img_m"), {});
    comp = diagram.NewComp(*diagram.GetPalette().FindType("custom_a_img_m"), {});
  }

  TCompSet diagram;
  // Points to the component returned by the diagram; the fixture does not delete it, and it must
  // not be used after the diagram is gone.
  TComp* comp = nullptr;
};

// Texts lie in one joined string in parameter order, and numbers take no entry there. Parameter 3
// is therefore the second text: finding it means counting the text parameters before it. Its
// number slot holds TextParamSentinel.
TEST_F(TextParameterTest, DefaultWordsStartingWithTAreTextParameters) {
  ASSERT_EQ(comp->GetNpar(), 4);
  EXPECT_EQ(comp->GetPar(1), TextParamSentinel);
  EXPECT_EQ(comp->GetPar(2), 2.0f);
  EXPECT_EQ(comp->GetStringPar(0), "abc;xyz;;");
  const std::vector<std::pair<bool, std::string>> expected = {{true, "abc"}, {false, ""}, {true, "xyz"}, {true, ""}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(comp->IsTextPar(i), expected[static_cast<std::size_t>(i - 1)].first) << i;
    EXPECT_EQ(comp->GetTextPar(i), expected[static_cast<std::size_t>(i - 1)].second) << i;
  }
}

// Whether a parameter is a text is recorded apart from its value. PutPar therefore makes it a
// number even when the value equals the sentinel; judging by the value would shift every later
// text by one entry.
TEST_F(TextParameterTest, AUsersNumberEqualToTheMarkerStaysANumber) {
  comp->PutPar(2, TextParamSentinel);
  EXPECT_FALSE(comp->IsTextPar(2));
  EXPECT_EQ(comp->GetPar(2), TextParamSentinel);
  EXPECT_EQ(comp->GetStringPar(0), "abc;xyz;;") << "no text gained";

  // A number over a text parameter takes its text out; the later texts keep theirs.
  comp->PutPar(1, 5.0f);
  EXPECT_FALSE(comp->IsTextPar(1));
  EXPECT_EQ(comp->GetStringPar(0), "xyz;;");
  EXPECT_EQ(comp->GetTextPar(3), "xyz");

  // Parameter 1 is a number by now, so this text goes in front of "xyz". The semicolon, both line
  // break characters and the mark each become one space, which gives "p q   r" and keeps the
  // joined string splittable.
  comp->PutTextPar(2, "p;q\r\n\xA4r");
  EXPECT_TRUE(comp->IsTextPar(2));
  EXPECT_EQ(comp->GetPar(2), TextParamSentinel);
  EXPECT_EQ(comp->GetStringPar(0), "p q   r;xyz;;");
  // The parameter is already a text, so its entry is replaced and no second one is inserted;
  // parameters 3 and 4 still find theirs.
  comp->PutTextPar(2, "new");
  EXPECT_EQ(comp->GetTextPar(2), "new");
  EXPECT_EQ(comp->GetTextPar(3), "xyz");
  EXPECT_EQ(comp->GetTextPar(4), "");
}

// Values read from a record follow the opposite rule to PutPar: here the sentinel does mark a
// text. The values go in first and the joined texts after them, because the marks decide who owns
// which entry. With 2, 3 and 4 marked, "r2;r3;r4;" is dealt out to those three.
TEST_F(TextParameterTest, RecordValuesMarkTextByTheSentinel) {
  comp->PutParFromRecord(2, TextParamSentinel);
  comp->PutParFromRecord(1, 7.0f);
  EXPECT_TRUE(comp->IsTextPar(2));
  EXPECT_FALSE(comp->IsTextPar(1));
  comp->PutStringPar(0, "r2;r3;r4;");
  EXPECT_EQ(comp->GetTextPar(2), "r2");
  EXPECT_EQ(comp->GetTextPar(4), "r4");
}

// A semicolon separates fields in joined texts, so inside a single text it turns into a space, as
// does each line break character. The label alone may keep \xA4, since that character carries its
// filter state.
TEST_F(DiagramTest, SemicolonsAndLineBreaksCannotEnterStoredTexts) {
  TComp& comp = Place("imped_d_img");
  comp.PutLabel("a;b\r\nc\xA4");
  EXPECT_EQ(comp.GetLabel().Caption(), "a b  c\xA4") << "the filter mark stays";
  comp.PutDescr(2, DescrSlot::Q3, "x;y\n");
  EXPECT_EQ(comp.GetDescr(2, DescrSlot::Q3), "x y ");
  comp.PutDescrP(1, {"1;2", "", ""});
  EXPECT_EQ(comp.GetDescrP()[0], "1 2");
  comp.PutStringPar(3, "1;2;\r\n\xA4");
  EXPECT_EQ(comp.GetStringPar(3), "1;2;   ") << "a joined list keeps its separators";
  // Index 7 is out of range, so the write is dropped and the read gives an empty string.
  comp.PutStringPar(7, "x");
  EXPECT_EQ(comp.GetStringPar(7), "");
  comp.CreateAdinfo();
  comp.AddInfoLine("two\r\nlines");
  EXPECT_EQ(comp.GetInfoLine(0), "two  lines");
}

// The semicolon ends a text rather than standing between two. An empty string thus holds no texts
// and ";" holds one empty text, and a last text without its semicolon still counts.
TEST(JoinedTextsTest, SplitAndJoin) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}}, {"abc;", {"abc"}}, {"a;;b;", {"a", "", "b"}}, {"abc", {"abc"}}, {";", {""}}};
  for (const auto& [joined, texts] : cases) {
    EXPECT_EQ(SplitJoinedTexts(joined), texts) << joined;
    // The round trip compares the texts, not the strings, because "abc" and "abc;" split into the
    // same list.
    EXPECT_EQ(SplitJoinedTexts(JoinTexts(texts)), texts) << joined;
  }
}

// Group arguments are the parameter number, then the group. Groups 1 to 6 have arrays of their
// own, which exist only after CreateGroupArrays; until then ListCount is -1. Parameter 90 and
// group 7 lie just past the limits and are ignored.
TEST_F(DiagramTest, ParameterGroupsAddressTheGroupArrays) {
  TComp& relay = Place("PGQrelay_d_img");
  EXPECT_EQ(relay.ListCount(), -1);
  relay.PutParOfParGroup(1, 2, 9.0f);  // no list: ignored
  EXPECT_EQ(relay.GetParOfParGroup(1, 2), 0.0f);
  relay.CreateGroupArrays(relay.GetNpar());
  EXPECT_EQ(relay.ListCount(), 6);
  relay.PutParOfParGroup(89, 6, 3.0f);
  relay.PutParOfParGroup(90, 6, 3.0f);
  relay.PutParOfParGroup(1, 7, 3.0f);
  // Group 0 stands for the component's own parameters, so the value shows up in GetPar(2) too.
  relay.PutParOfParGroup(2, 0, 4.0f);
  EXPECT_EQ(relay.GetParOfParGroup(89, 6), 3.0f);
  EXPECT_EQ(relay.GetParOfParGroup(90, 6), 0.0f);
  EXPECT_EQ(relay.GetParOfParGroup(1, 7), 0.0f);
  EXPECT_EQ(relay.GetParOfParGroup(2, 0), 4.0f);
  EXPECT_EQ(relay.GetPar(2), 4.0f);
  relay.FreeList();
  EXPECT_EQ(relay.GetpList(), nullptr);
}

// An equation the protection can evaluate, known by its name and text.
class EvaluableEquation final : public TPQEquation {
 public:
  EvaluableEquation(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  std::string GetEquationName() const override { return name_; }
  std::string GetEquation() const override { return text_; }
  bool Evaluable() const override { return true; }

 private:
  std::string name_, text_;
};

// The info lines hold 6 groups of 3 equations, each a name line followed by a text line, 36 in
// all. Equation j of group g starts at line (g - 1) * 6 + (j - 1) * 2, so group 2, equation 2
// gives 6 + 2 = 8. A group or equation out of range gives empty strings.
TEST_F(DiagramTest, UserEquationsAreReadFromTheInfoLines) {
  TComp& relay = Place("PGQrelay_d_img");
  relay.CreateAdinfo();
  for (int line = 0; line < 36; ++line) relay.ReplaceInfoLine(line, "line " + std::to_string(line));
  const struct {
    int g, j;
    const char* name;
    const char* text;
  } cases[] = {{1, 1, "line 0", "line 1"},
               {6, 3, "line 34", "line 35"},
               {2, 2, "line 8", "line 9"},
               {7, 1, "", ""},
               {1, 4, "", ""}};
  for (const auto& c : cases) {
    const EquationRef equation = relay.GetEquation(c.g, c.j);
    EXPECT_EQ(equation.name, c.name) << c.g << "," << c.j;
    EXPECT_EQ(equation.text, c.text) << c.g << "," << c.j;
  }
  relay.PutPar(88, 2.0f);  // the active group
  EXPECT_EQ(relay.GetEquation(0, 2).name, "line 8");
  // Recloser and user-defined relays keep their active group in slot 169.
  for (const char* image : {"RCrelay_d_img", "UDrelay_d_img"}) {
    TComp& other = Place(image);
    other.CreateAdinfo();
    for (int line = 0; line < 36; ++line) other.ReplaceInfoLine(line, "line " + std::to_string(line));
    other.PutPar(88, 5.0f);
    other.PutPar(169, 3.0f);
    EXPECT_EQ(other.GetEquation(0, 1).name, "line 12") << image;
  }

  // A relay element takes the position of an equation the protection can evaluate; one
  // known only by its name and text gives none.
  auto& equations = diagram.FileLists().equations;
  // Takes the first place in the list so that the matching equation is second. The stored position
  // counts from 1, which leaves 0 for no equation.
  equations.push_back(std::make_unique<EvaluableEquation>("x", "y"));
  equations.push_back(std::make_unique<EvaluableEquation>("line 8", "line 9"));
  equations.push_back(std::make_unique<PlainUserEquation>(EquationNameAndText{"line 4", "line 5"}));
  relay.CreateGroupArrays(relay.GetNpar());
  relay.PutParOfParGroup(2, 2, 12.0f);  // group 2, element G: a user equation
  relay.PutPar(2, 12.0f);               // the component's own element G (active group 2)
  relay.PutParOfParGroup(1, 3, 12.0f);  // group 3, element P: not in the list
  relay.PutParOfParGroup(3, 1, 12.0f);  // group 1, element Q: a plain equation
  relay.FindEquations();
  EXPECT_EQ(relay.GetParOfParGroup(5, 2), 2.0f);
  EXPECT_EQ(relay.GetPar(5), 2.0f);
  EXPECT_EQ(relay.GetParOfParGroup(4, 3), 0.0f);
  EXPECT_EQ(relay.GetParOfParGroup(6, 1), 0.0f);
  equations.clear();
}

// Both lists are absent until created. Before that, writes are lost without an error, the count is
// 0 and reads give an empty string, so a caller that needs the lines must call CreateDescr or
// CreateAdinfo first.
TEST_F(DiagramTest, DescriptionAndInfoListsExistOnlyWhenCreated) {
  TComp& comp = Place("imped_d_img");
  comp.AddDescrLine("lost");
  EXPECT_EQ(comp.DescrCount(), 0);
  EXPECT_EQ(comp.pDescr(), nullptr);
  comp.CreateDescr();
  comp.AddDescrLine("one");
  comp.AddDescrLine("two");
  EXPECT_EQ(comp.DescrCount(), 2);
  EXPECT_EQ(comp.GetDescrLine(1), "two");
  EXPECT_EQ(comp.GetDescrLine(2), "");
  EXPECT_EQ(comp.GetDescrLine(-1), "");
  comp.ClearDescr();
  EXPECT_EQ(comp.DescrCount(), 0);

  comp.ReplaceInfoLine(0, "lost");
  EXPECT_EQ(comp.GetInfoLine(0), "");
  comp.CreateAdinfo();
  comp.ReplaceInfoLine(2, "c");
  // Replaces the whole list, so the "c" written before is gone. CopyFromAdInfo, in contrast,
  // appends and keeps what the caller's vector already holds.
  comp.ReplaceAdInfo({"a", "b"});
  std::vector<std::string> copied{"before"};
  comp.CopyFromAdInfo(copied);
  EXPECT_EQ(copied, (std::vector<std::string>{"before", "a", "b"}));
}

// --- nodes and geometry ------------------------------------------------------------------------

TEST_F(DiagramTest, NodeSlotsFollowThePins) {
  // Node slots count from 1 to the number of pins, and an unused one holds -1. The extra array
  // slot cannot be reached through GetNode or PutNode: 3 is refused like 0 and -2. PutNode returns
  // 0 on success and 1 on refusal.
  TComp& line = Place("Trline_d_img");  // two pins, type bit 0x80: one slot more in the array
  EXPECT_EQ(line.GetNnod(), 2);
  EXPECT_EQ(line.NodeArraySize(), 3);
  EXPECT_TRUE(line.GetNode(1).missing == false && line.GetNode(1).node == -1);
  for (int i : {0, 3, -2}) {
    EXPECT_TRUE(line.GetNode(i).missing) << i;
    EXPECT_EQ(line.PutNode(i, 5), 1) << i;
  }
  EXPECT_EQ(line.PutNode(2, 7), 0);
  EXPECT_EQ(line.GetNode(2).node, 7);

  TComp& text = Place("text_a_img");  // no pins
  EXPECT_EQ(text.GetNnod(), 0);
  EXPECT_EQ(text.NodeArraySize(), 0);
  EXPECT_EQ(text.GetNodeCoord(1).status, 1);
  EXPECT_EQ(text.PutNode(1, 1), 1);
  // Sets the slot count by hand, which makes nodes storable although the type has no pins.
  text.PutNnod(2);  // slots that can be written
  EXPECT_EQ(text.PutNode(2, 4), 0);
  EXPECT_EQ(text.GetNode(2).node, 4);
}

// The first parameter is the number of lines, limited to 2 to 8, and there are five slots per
// line. So 3.4 counts as 3 lines and gives 15, 20 gives 8 * 5 = 40, and both 0 and -1 give 10.
// Writing the parameter changes the slot count at once.
TEST_F(DiagramTest, CoupledLinesHaveFivePinsPerLine) {
  TComp& mutual = Place("mutual8_d_img");
  const std::pair<float, int> cases[] = {{0.0f, 10}, {3.0f, 15}, {3.4f, 15}, {20.0f, 40}, {-1.0f, 10}};
  for (const auto& [lines, slots] : cases) {
    mutual.PutPar(1, lines);
    EXPECT_EQ(mutual.GetNnod(), slots) << lines;
  }
  // The two-line image keeps its six pins: its first parameter is a resistance.
  TComp& pair = Place("mutual_a_img");
  for (const float rm0 : {0.0f, 1.0f, 2.0f, 8.0f}) {
    pair.PutPar(1, rm0);
    EXPECT_EQ(pair.GetNnod(), 6) << rm0;
  }
}

TEST_F(DiagramTest, NodeCoordFindsTheFirstPinOnTheNode) {
  TComp& z = Place("imped_d_img");
  // Both pins are on node 4, so the answer shows which one wins: pin 1. Status 0 means found and 3
  // means that no pin is on the node, with the coordinates then set to 0; a component without pins
  // gives 1 instead.
  z.PutNode(1, 4);
  z.PutNode(2, 4);
  const NodeCoord found = z.GetNodeCoord(4);
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ((Point{found.x, found.y}), z.GetNxy(1));
  const NodeCoord none = z.GetNodeCoord(5);
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ((Point{none.x, none.y}), (Point{0, 0}));
}

TEST_F(DiagramTest, MovingTakesLabelPicturesAndWireAlong) {
  TComp& z = Place("imped_d_img");
  diagram.GetPalette().HorizontalWireType() = &Type("wireh_a_img");
  // Takes the address of the palette's pointer, not the wire type itself, so the palette entry is
  // filled in first.
  z.SetpWire(&diagram.GetPalette().HorizontalWireType());
  z.CreateColorWire(3);
  PlacedImage& image = z.CreateResultImage();
  image.left = 10;
  image.top = 20;
  // The label and wire are copied by value, because the move changes the originals and the
  // expected places are worked out from the old ones.
  const ComponentLabel label = z.GetLabel();
  const PlacedImage wire = *z.pClrWire();

  // With the snap offset -8, x 140 becomes 132, snaps to 128 and ends at 136; y 130 snaps to 128.
  // The label, result picture and wire must shift by the snapped distance of 32 each way, not by
  // the requested one, or they would slip against the symbol.
  const Point snapped = z.MoveSnap(true, 140, 130, 104, 96);
  EXPECT_EQ(snapped, (Point{136, 128}));
  EXPECT_EQ((Point{z.Left(), z.Top()}), snapped);
  const int dx = 136 - 104, dy = 128 - 96;
  EXPECT_EQ((Point{z.GetLabel().left, z.GetLabel().top}), (Point{label.left + dx, label.top + dy}));
  EXPECT_EQ((Point{z.GetpImage()->left, z.GetpImage()->top}), (Point{10 + dx, 20 + dy}));
  EXPECT_EQ((Point{z.pClrWire()->left, z.pClrWire()->top}), (Point{wire.left + dx, wire.top + dy}));

  z.IncrCoord(-dx, -dy);
  EXPECT_EQ((Point{z.Left(), z.Top()}), (Point{104, 96}));
  EXPECT_EQ((Point{z.GetLabel().left, z.GetLabel().top}), (Point{label.left, label.top}));
  EXPECT_EQ(z.GetImagxy1(), (ResultBox{-8, 0, 0, 0}));  // no result box, shifted by the snap offset
  EXPECT_EQ(Place("Gener_d_img").GetImagxy1(), (ResultBox{28, 0, 20, 18}));
}

// --- colour, filter mark and state ----------------------------------------------------------

class RecordingPictures final : public PixelWorkPictures {
 public:
  void RecolourPicture(TComp& c, Color from, Color to) override {
    calls.push_back("recolour " + std::to_string(from.value) + ">" + std::to_string(to.value));
    PixelWorkPictures::RecolourPicture(c, from, to);
  }
  void RedrawSymbol(TComp&) override { calls.push_back("symbol"); }
  void RedrawWireStyle(TComp&) override { calls.push_back("wire style"); }
  void LinePicture(TComp&) override { calls.push_back("line"); }
  void ShowInUseState(TComp& c) override { calls.push_back(c.IsInUse() ? "in use" : "out of use"); }
  std::vector<std::string> calls;
};

TEST_F(DiagramTest, ColourChoosesPictureByTypeKind) {
  RecordingPictures recorder;
  // The diagram keeps a pointer to this local object and outlives it, so the test must set the
  // pointer back to null before it ends.
  diagram.SetComponentPictures(&recorder);

  // Recolourable (type bit 0x200): the type's picture recoloured from its colour.
  const TComp& blue = Place("imped_d_img", {.colourIndex = 2});
  EXPECT_EQ(blue.ColorIndex(), 2);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"recolour 0>16711680"}));
  EXPECT_EQ(blue.Picture().Pixel(0, 0), Raster::FromColor(ComponentColourTable[2]));
  // Index 9 has no colour, so the component falls back to colour 1.
  const TComp& odd = Place("imped_d_img", {.colourIndex = 9});
  EXPECT_EQ(odd.ColorIndex(), 1);

  // Colour variant images: the variant's picture, or the type's with colour 1.
  const TComp& feeder = Place("feeder_d_img", {.colourIndex = 3});
  EXPECT_EQ(feeder.ColorIndex(), 3);
  EXPECT_EQ(feeder.Picture(), pictures.Picture("feeder_d_green_clr"));
  // There is no variant picture for colour 7, so both the index and the picture fall back to those
  // of the type.
  const TComp& plain = Place("feeder_d_img", {.colourIndex = 7});
  EXPECT_EQ(plain.ColorIndex(), 1);
  EXPECT_EQ(plain.Picture(), Type("feeder_d_img").Picture());

  // Neither: the type's picture and colour 1.
  EXPECT_EQ(Place("Trline_d_img", {.colourIndex = 4}).ColorIndex(), 1);
  diagram.SetComponentPictures(nullptr);
}

TEST_F(DiagramTest, ColouredWireFollowsTheWireTypeVariants) {
  diagram.GetPalette().HorizontalWireType() = &Type("wireh_a_img");
  TComp& ct = Place("CurrTrafo_d_img");
  ct.SetpWire(&diagram.GetPalette().HorizontalWireType());
  ct.CreateColorWire(1);
  EXPECT_EQ(ct.pClrWire(), nullptr) << "colour 1 needs no coloured wire";
  // The wire picture comes and goes with the colour: a change to 4 creates it, 5 swaps the
  // picture, and going back to 1 removes it. A pointer from pClrWire should therefore be fetched
  // again after each change.
  ct.ChangeColor(4, false, clBlack);
  ASSERT_NE(ct.pClrWire(), nullptr);
  EXPECT_EQ(ct.ColorIndex(), 4);
  EXPECT_EQ(ct.pClrWire()->picture, pictures.Picture("wireh_a_red_clr"));
  EXPECT_EQ(ct.pClrWire()->left, ct.Left() - 12 - 16 + 16);
  EXPECT_EQ(ct.pClrWire()->top, ct.Top() + 0 - 4 + 16);
  ct.ChangeColor(5, false, clBlack);
  EXPECT_EQ(ct.pClrWire()->picture, pictures.Picture("wireh_a_aqua_clr"));
  ct.ChangeColor(1, false, clBlack);
  EXPECT_EQ(ct.pClrWire(), nullptr);
  EXPECT_EQ(ct.ColorIndex(), 1);
}

// The filter state has no flag of its own: a component is filtered when its caption ends in \xA4.
// Toggling removes that last character or appends it, which works for an empty caption too.
TEST_F(DiagramTest, FilterMarkTogglesOnTheLabel) {
  TComp& z = Place("imped_d_img");
  const std::pair<const char*, const char*> cases[] = {
      {".", ".\xA4"}, {"\xA4", "."}, {"", "\xA4"}, {"Z1\xA4", "Z1"}, {"Z1", "Z1\xA4"}};
  for (const auto& [before, after] : cases) {
    z.PutLabel(before);
    EXPECT_EQ(z.IsFiltered(), std::string_view(before).ends_with('\xA4')) << before;
    z.ChangeFilterState();
    EXPECT_EQ(z.GetLabel().Caption(), after) << before;
  }

  z.PutLabel("A\xA4");
  // The state is saved apart from the label, so it survives a new caption: restoring adds the mark
  // to "A", and after saving false it takes the mark off again.
  z.SaveFilterState(z.IsFiltered());
  z.PutLabel("A");
  z.RestoreFilterState();
  EXPECT_EQ(z.GetLabel().Caption(), "A\xA4");
  z.SaveFilterState(false);
  z.RestoreFilterState();
  EXPECT_EQ(z.GetLabel().Caption(), "A");
}

TEST_F(DiagramTest, InUseStateTogglesWireTextAndClearsResults) {
  RecordingPictures recorder;
  diagram.SetComponentPictures(&recorder);
  TComp& wire = Place("wireh_a_img", {.width = 64, .height = 8});
  wire.Results().PutVar(1, "test", 3.0f);
  wire.ChangeInUseState();
  EXPECT_FALSE(wire.IsInUse());
  EXPECT_EQ(wire.TypeText(), "nowire");
  EXPECT_EQ(wire.Results().GetVar(1), 0.0f);
  wire.ChangeInUseState();
  EXPECT_EQ(wire.TypeText(), "wire");
  // The log entry is made from IsInUse inside the hook, so this also checks that the state has
  // already changed when the picture is updated.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"out of use", "in use"}));
  diagram.SetComponentPictures(nullptr);
}

// The mode gives a starting answer: "grnd" is ground, "auto" follows the loop flag, and "phase" or
// an unknown word is not ground. The alternative state then inverts it, so "auto" with flag 1 is
// ground, but not once the state is set. The relay is placed once, so mode and flag must be read
// at each call.
TEST_F(DiagramTest, GroundRelayPlaneFollowsModeFlagAndAltState) {
  TComp& relay = Place("measZ_d_img");
  struct Case {
    const char* mode;
    int flag;
    bool alt;
    bool ground;
  };
  const Case cases[] = {{"auto", 1, false, true},   {"auto", 1, true, false}, {"auto", 0, false, false},
                        {"auto", 0, true, true},    {"grnd", 0, false, true}, {"grnd", 1, true, false},
                        {"phase", 1, false, false}, {"phase", 0, true, true}, {"other", 1, false, false}};
  for (const Case& c : cases) {
    diagram.Settings().distancePlaneMode = c.mode;
    diagram.Calculation().groundLoopFlag = c.flag;
    relay.SetAltState(c.alt);
    EXPECT_EQ(relay.IsGroundRel(), c.ground) << c.mode << " " << c.flag << " " << c.alt;
  }
}

// A true result means the edit panel, false the parameter window. A group whose bit is set in
// paramWindowGroups uses the window, but some types use it whatever the setting: the three-winding
// and current transformers give false although only Lines is set.
TEST_F(DiagramTest, EditPanelOrParameterWindow) {
  diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::Lines);
  const std::pair<const char*, bool> cases[] = {
      {"Trline_d_img", false},  // its group's box is ticked
      {"trafoyy_d_img", true}, {"Gener_d_img", true},
      {"Load_d_img", true},    {"Trafo3w_d_img", false},  // not a two-winding transformer: type bit 0x10 decides
      {"imped_d_img", true},   {"CurrTrafo_d_img", false}};
  for (const auto& [image, panel] : cases) EXPECT_EQ(Place(image).dispar_s(), panel) << image;
  // With no group set, the line that gave false above now gets the panel, which shows that the
  // setting decided it and not the type.
  diagram.Settings().paramWindowGroups = 0;
  EXPECT_TRUE(Place("Trline_d_img").dispar_s());
}

}  // namespace
}  // namespace netprot
