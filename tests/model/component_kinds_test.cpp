/*
 * Checks how components are sorted into kinds such as generator, transformer, line or bus. Most
 * predicates exist in two forms, one taking a type text and one taking a component, and a shared
 * table is run through both so that they cannot drift apart. The component tests place parts from
 * the catalogue through the DiagramTest fixture and then change their text or state. Overcurrent
 * relays are the exception to the rule that the text decides: they go by the type's name.
 */
#include "model/component/component_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram_fixture.h"

namespace netprot {
namespace {

using testing::DiagramTest;

// Which text predicates hold for a type text.
struct KindRow {
  // Whole text to classify, with upper and lower case significant: "Generator" and "bus" match,
  // "generator" and "Bus" do not.
  const char* text;
  // The groups overlap: a generator also counts as generator or feeder, and a three-winding
  // transformer also as a transformer. The ideal YD transformer and the Autotrafo do not count as
  // transformers.
  bool generator, generatorOrFeeder, distanceRelay, idealYD, transformer, threeWinding, line, bus;
};

// clang-format off
const KindRow kKindRows[] = {
  // text                          gen    g|f    dist   ydid   trafo  3w     line   bus
  {"Generator",                    true,  true,  false, false, false, false, false, false},
  {"Feeder",                       false, true,  false, false, false, false, false, false},
  {"Mho distance relay",           false, false, true,  false, false, false, false, false},
  {"Polygonal distance relay",     false, false, true,  false, false, false, false, false},
  {"Ideal 1:1 YD transformer",     false, false, false, true,  false, false, false, false},
  {"Transformator",                false, false, false, false, true,  false, false, false},
  {"Transformator Y D",            false, false, false, false, true,  false, false, false},
  {"Transformator D Y",            false, false, false, false, true,  false, false, false},
  {"Transformator D D",            false, false, false, false, true,  false, false, false},
  {"Three-winding transformer",    false, false, false, false, true,  true,  false, false},
  {"Autotrafo",                    false, false, false, false, false, false, false, false},
  {"Transmission line/km",         false, false, false, false, false, false, true,  false},
  {"bus",                          false, false, false, false, false, false, false, true},
  {"Bus",                          false, false, false, false, false, false, false, false},
  {"generator",                    false, false, false, false, false, false, false, false},
  {"Synch.Motor",                  false, false, false, false, false, false, false, false},
  {"wire",                         false, false, false, false, false, false, false, false},
  {"",                             false, false, false, false, false, false, false, false},
};
// clang-format on

TEST(ComponentKindsTest, TextPredicates) {
  for (const KindRow& r : kKindRows) {
    // Names the row in a failure message, since the same checks run for each text.
    SCOPED_TRACE(r.text);
    EXPECT_EQ(IsGenerator(r.text), r.generator);
    EXPECT_EQ(IsGeneratorOrFeeder(r.text), r.generatorOrFeeder);
    EXPECT_EQ(IsDistanceRelay(r.text), r.distanceRelay);
    EXPECT_EQ(IsIdealYDTransformer(r.text), r.idealYD);
    EXPECT_EQ(IsTransformer(r.text), r.transformer);
    EXPECT_EQ(IsThreeWindingTransformer(r.text), r.threeWinding);
    EXPECT_EQ(IsTransmissionLine(r.text), r.line);
    EXPECT_EQ(IsBus(r.text), r.bus);
    // The combined predicates have no columns of their own; their answer is worked out from the
    // single ones, so a new row cannot contradict itself.
    EXPECT_EQ(IsLineOrTransformer(r.text), r.line || r.transformer);
    EXPECT_EQ(IsSourceOrTransformer(r.text), r.generatorOrFeeder || r.transformer);
  }
}

// The kind a component keeps beside its type text answers as the text does, whatever text
// it is given later.
TEST_F(DiagramTest, ComponentPredicatesFollowEveryTypeTextSet) {
  // One component goes through all the rows, so a kind left over from the text before would show.
  // After "Generator" comes "Feeder", where the generator answer must turn false while generator
  // or feeder stays true. The last row, an empty text, must clear every kind.
  TComp& comp = Place("Gener_d_img");
  for (const KindRow& r : kKindRows) {
    SCOPED_TRACE(r.text);
    comp.SetTypeText(r.text);
    EXPECT_EQ(IsGenerator(comp), r.generator);
    EXPECT_EQ(IsGeneratorOrFeeder(comp), r.generatorOrFeeder);
    EXPECT_EQ(IsDistanceRelay(comp), r.distanceRelay);
    EXPECT_EQ(IsIdealYDTransformer(comp), r.idealYD);
    EXPECT_EQ(IsTransformer(comp), r.transformer);
    EXPECT_EQ(IsThreeWindingTransformer(comp), r.threeWinding);
    EXPECT_EQ(IsTransmissionLine(comp), r.line);
    EXPECT_EQ(IsBus(comp), r.bus);
    EXPECT_EQ(IsLineOrTransformer(comp), r.line || r.transformer);
    EXPECT_EQ(IsSourceOrTransformer(comp), r.generatorOrFeeder || r.transformer);
  }
}

TEST_F(DiagramTest, ComponentPredicatesTestTheTypeText) {
  // Components of the catalogue, classified by the type text they are made with.
  struct Case {
    // Image name by which Place finds the catalogue type; the type text comes from the catalogue
    // and is not given here.
    const char* image;
    bool transformer, lineOrTransformer, sourceOrTransformer;
  };
  // clang-format off
  // Each with a predicate of its own kind that must hold.
  const std::pair<Case, bool (*)(const TComp&)> cases[] = {
    {{"trafoyy_d_img",   true,  true,  true}, [](const TComp& c) { return !IsThreeWindingTransformer(c); }},
    {{"Trafo3w_d_img",   true,  true,  true}, [](const TComp& c) { return IsThreeWindingTransformer(c); }},
    {{"Autotrafo_a_img", false, false, false}, [](const TComp& c) { return !IsIdealYDTransformer(c); }},
    {{"YDideal_a_img",   false, false, false}, [](const TComp& c) { return IsIdealYDTransformer(c); }},
    {{"Trline_d_img",    false, true,  false}, [](const TComp& c) { return IsTransmissionLine(c); }},
    {{"Gener_d_img",     false, false, true}, [](const TComp& c) { return IsGenerator(c); }},
    {{"feeder_d_img",    false, false, true}, [](const TComp& c) { return !IsGenerator(c) && IsGeneratorOrFeeder(c); }},
    {{"measZ_d_img",     false, false, false}, [](const TComp& c) { return IsDistanceRelay(c); }},
    {{"polyg_d_img",     false, false, false}, [](const TComp& c) { return IsDistanceRelay(c); }},
    {{"bush_a_img",      false, false, false}, [](const TComp& c) { return IsBus(c); }},
  };
  // clang-format on
  for (const auto& [c, own] : cases) {
    // The trace gives the image, as the own predicate is an unnamed function and could not tell
    // which row failed.
    SCOPED_TRACE(c.image);
    const TComp& comp = Place(c.image, {.width = 64, .height = 8});
    EXPECT_EQ(IsTransformer(comp), c.transformer);
    EXPECT_EQ(IsLineOrTransformer(comp), c.lineOrTransformer);
    EXPECT_EQ(IsSourceOrTransformer(comp), c.sourceOrTransformer);
    // Tells apart rows that share the same three flags. Generator and feeder both read false,
    // false, true, and only this check shows that the feeder is no generator.
    EXPECT_TRUE(own(comp));
  }
  // A changed type text is what counts: an open "breaker-2" is "open".
  TComp& breaker2 = Place("symbolh_a_img", {.isNew = false, .typeLine = "open;1;"});
  EXPECT_EQ(breaker2.TypeText(), "open");
  EXPECT_EQ(breaker2.GetName(), "breaker-2");
  TComp& gen = Place("Gener_d_img");
  gen.SetTypeText("under test");
  // The text alone makes a generator: the component keeps its image and type, but no longer counts
  // as one after the change.
  EXPECT_FALSE(IsGenerator(gen));
}

TEST_F(DiagramTest, StretchedWireNeedsWireTextAndAStretch) {
  struct Case {
    const char* image;
    const char* typeLine;
    bool stretched;
  };
  // Both conditions are needed. The closed breaker has the text "wire" but does not stretch, and
  // the third wire image does not stretch either. The first wire image stretches but fails once
  // its text is "nowire". An empty type line leaves the catalogue's text in place, so the first
  // two rows hold.
  const Case cases[] = {
      {"wireh_a_img", "", true},           {"wirev_a_img", "", true},
      {"wireb_a_img", "", false},          // a wire that does not stretch
      {"Switch_d_img", "wire;1;", false},  // a closed breaker
      {"wireh_a_img", "nowire;1;", false}, {"bush_a_img", "", false},
  };
  for (const Case& c : cases) {
    const TComp& comp = Place(c.image, {.isNew = false, .width = 64, .height = 64, .typeLine = c.typeLine});
    EXPECT_EQ(IsStretchedWire(comp), c.stretched) << c.image << " " << c.typeLine;
  }
  // Out of use a wire is "nowire", and a wire again back in use.
  TComp& wire = Place("wireh_a_img", {.width = 64, .height = 8});
  // The call switches between in use and out of use, so the second one brings back the wire text
  // and with it the stretched wire.
  wire.ChangeInUseState();
  EXPECT_FALSE(IsStretchedWire(wire));
  wire.ChangeInUseState();
  EXPECT_TRUE(IsStretchedWire(wire));
}

TEST_F(DiagramTest, OvercurrentRelaysByTypeName) {
  // All six images that count are plain or inverse-time relays; other relays, the distance relay
  // and the current transformer do not, even where the image name contains "relay".
  const std::pair<const char*, bool> cases[] = {
      {"Relay_a_img", true},      {"Relay2_a_img", true},      {"Relay_inv_a_img", true}, {"Relay_vinv_a_img", true},
      {"Relay_einv_a_img", true}, {"Relay_Ltinv_a_img", true}, {"PGQrelay_d_img", false}, {"EMrelay_d_img", false},
      {"RCrelay_d_img", false},   {"UDrelay_d_img", false},    {"measZ_d_img", false},    {"CurrTrafo_d_img", false},
  };
  for (const auto& [image, overcurrent] : cases) {
    TComp& relay = Place(image);
    EXPECT_EQ(IsOvercurrentRelay(relay), overcurrent) << image;
    // The opposite of the generator case: replacing the text must leave the answer as it was, for
    // the relays that count and for those that do not.
    relay.SetTypeText("something else");
    EXPECT_EQ(IsOvercurrentRelay(relay), overcurrent) << image << ": the name decides, not the type text";
  }
  // This predicate takes the type name itself. The plain "relay" is an overcurrent relay without
  // an inverse time curve, so it must be refused here.
  EXPECT_TRUE(IsInverseTimeRelayType("relay (long time inverse)"));
  EXPECT_FALSE(IsInverseTimeRelayType("relay"));
}

TEST(ComponentKindsTest, TypeListMembership) {
  const std::vector<std::string> list = {"Current Transformer", "Sum Current Transformer"};
  // The entry must equal the whole text, including case: "Current transformer" with a small t is
  // not found, and an empty list contains nothing.
  EXPECT_TRUE(IsInTypeList("Sum Current Transformer", list));
  EXPECT_FALSE(IsInTypeList("Current transformer", list));
  EXPECT_FALSE(IsInTypeList("Current Transformer", {}));
}

}  // namespace
}  // namespace netprot
