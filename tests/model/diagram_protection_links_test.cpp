/*
 * Tests how relays and current transformers find each other by position, and how the transformer
 * then carries a group mark and a mode mark. A relay is hung with its hook on pin 3, the diagram
 * stores the match as the relay's partner, and relay and transformer parameters together give a
 * GroupMark that the transformer's picture data holds. Two recorders show the side effects:
 * `pictures` gathers recolourings, and `marked` gathers the transformers announced by the
 * groupMarkWritten event. Both keep growing within a test, so a test that reuses one must clear it
 * or compare the whole sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/relays/relay_ct_links.h"

namespace netprot {
namespace {

using testing::DiagramTest;

// Records the recolourings.
class RecordingMarks final : public PixelWorkPictures {
 public:
  // Notes the component first, then hands the call to the base class so that its own handling
  // still runs.
  void RecolourPicture(TComp& c, Color from, Color to) override {
    recoloured.push_back(&c);
    PixelWorkPictures::RecolourPicture(c, from, to);
  }
  std::vector<TComp*> recoloured;
};

class DiagramProtectionLinksTest : public DiagramTest {
 protected:
  DiagramProtectionLinksTest() {
    diagram.SetComponentPictures(&pictures);
    // The handler keeps addresses, not copies, so that tests can compare the entries with the very
    // transformers they placed.
    written_ = diagram.Events().groupMarkWritten.Subscribe([this](const TComp& ct) { marked.push_back(&ct); });
  }
  // Detaches the recorder before `pictures` is destroyed, because the base fixture's diagram would
  // otherwise keep a pointer to a dead member.
  ~DiagramProtectionLinksTest() override { diagram.SetComponentPictures(nullptr); }

  // A relay of the image hung on the transformer: its hook (snap point + 16 down) on pin 3.
  TComp& HangOn(std::string_view image, const TComp& ct) {
    TComp& relay = Place(image);
    const Point pin3 = ct.GetNxy(3);
    // Solves "coordinate + snap point + (0, 16) = pin 3" for the coordinate. With pin 3 at (210,
    // 230) and a snap point of (8, 0), the relay goes to (202, 214).
    relay.SetCoord(pin3.x - relay.GetXYsnap().x, pin3.y - relay.GetXYsnap().y - 16);
    return relay;
  }

  RecordingMarks pictures;
  // The transformers whose marks were written, in order.
  std::vector<const TComp*> marked;

 private:
  // Declared after `marked`, so it is destroyed first, while the vector its handler writes to
  // still exists.
  Subscription written_;
};

// The search only looks at the transformers in the list it is given, so it also finds a sum
// transformer, which WriteAllGroupIndices passes over. A hit is both returned and stored as the
// relay's partner.
TEST_F(DiagramProtectionLinksTest, FindCurrentTrafoNeedsPin3ExactlyAtTheHook) {
  for (const char* image : {"CurrTrafo_d_img", "CurrTrafo_r_img", "CTspec_l_img", "sumtrafo_d_img"}) {
    SCOPED_TRACE(image);
    TComp& ct = Place(image, 200, 200);
    TComp& relay = HangOn("PGQrelay_d_img", ct);
    // Offers this round's transformer alone, since those of earlier rounds are still in the
    // diagram at (200, 200).
    const std::vector<CompHandle> list{&ct};
    EXPECT_EQ(diagram.FindCurrentTrafo(relay, list), &ct);
    EXPECT_EQ(relay.GetipComp(), &ct);
  }

  TComp& first = Place("CurrTrafo_d_img", 400, 400);
  // Placed on the same spot on purpose: both fit the hook, so the answer reveals the order of the
  // search.
  TComp& second = Place("CurrTrafo_d_img", 400, 400);
  TComp& relay = HangOn("measZ_d_img", first);
  const std::vector<CompHandle> both{&first, &second};
  EXPECT_EQ(diagram.FindCurrentTrafo(relay, both), &second) << "searched from the last entry";

  // One pixel off: nothing found, and the relay keeps its partner.
  TComp& other = Place("imped_d_img");
  // Overwrites the partner set by the search above, so that a failed search which cleared or
  // rewrote it would be noticed.
  relay.PutipComp(&other);
  relay.IncrCoord(1, 0);
  EXPECT_EQ(diagram.FindCurrentTrafo(relay, both), nullptr);
  EXPECT_EQ(relay.GetipComp(), &other);
}

// Here the links are set by hand with PutipComp and no relay is hung on a pin. In diagram order
// `spare` drops out as not in use and `notRelay` by its type, so `simple` is the first match and
// `later` is not reached.
TEST_F(DiagramProtectionLinksTest, FindRelayGivesTheFirstRelayInUseOnTheTransformer) {
  TComp& ct = Place("CurrTrafo_d_img");
  TComp& spare = Place("PGQrelay_d_img");
  spare.PutipComp(&ct);
  spare.ChangeInUseState();
  TComp& notRelay = Place("imped_d_img");
  notRelay.PutipComp(&ct);
  TComp& simple = Place("Relay_inv_a_img");
  simple.PutipComp(&ct);
  TComp& later = Place("EMrelay_d_img");
  later.PutipComp(&ct);
  EXPECT_EQ(diagram.FindRelay(ct), &simple);
  EXPECT_EQ(diagram.FindRelay(later), nullptr);
}

TEST_F(DiagramProtectionLinksTest, SummingTransformersLinkTheMembersTheirIdsName) {
  TComp& summing = Place("CTspec_d_img");
  TComp& c1 = Place("CurrTrafo_d_img");
  TComp& c2 = Place("CurrTrafo_r_img");
  TComp& unnamed = Place("CurrTrafo_d_img");
  TComp& spare = Place("CurrTrafo_d_img");
  spare.ChangeInUseState();
  // The field holds the member IDs separated by `$`. c2 is named before c1, so the expected order
  // c1, c2 can only come from the diagram and not from this text.
  summing.PutDescr(0, DescrSlot::Q2, c2.GetID() + "$" + spare.GetID() + "$" + c1.GetID());
  // Only the summing transformer is listed here; the members are still found, so they are looked
  // up among the diagram's components.
  diagram.Lists().currentTransformers = {&summing};

  diagram.LinkSpecialCurrentTrafos();
  ASSERT_NE(summing.GetpList(), nullptr);
  EXPECT_EQ(summing.GetpList()->components, (std::vector<CompHandle>{&summing, &c1, &c2}))
      << "itself first, then the members in diagram order";
  // The link runs both ways: the summing transformer lists itself and its members, while a member
  // lists only the summing transformer.
  EXPECT_EQ(c1.GetpList()->components, std::vector<CompHandle>{&summing});
  EXPECT_EQ(c2.GetpList()->components, std::vector<CompHandle>{&summing});
  EXPECT_EQ(unnamed.GetpList(), nullptr);
  EXPECT_EQ(spare.GetpList(), nullptr) << "out of use";
  EXPECT_EQ(pictures.recoloured, std::vector<TComp*>{&summing});

  // Linking again (undelete) keeps each member once.
  diagram.LinkSpecialCurrentTrafos();
  // Three entries are the transformer itself and its two members; a second pass that appended
  // blindly would give more.
  EXPECT_EQ(summing.GetpList()->components.size(), 3u);
  EXPECT_EQ(c1.GetpList()->components.size(), 1u);
}

// Members are read field by field until the row limit or an empty field. For "c1$$c2" the first
// field links c1, the second is empty and ends the search, and c2 is never reached, although the
// limit of 10 leaves room for it.
TEST_F(DiagramProtectionLinksTest, SummingLinksStopAtTheMemberRowsAndEmptyFields) {
  TComp& c1 = Place("CurrTrafo_d_img");
  TComp& c2 = Place("CurrTrafo_d_img");
  struct Case {
    const char* name;
    std::string ids;
    int limit;
    // The expected members without the summing transformer itself, which the check below skips.
    std::vector<CompHandle> members;
  };
  const Case cases[] = {
      {"both within the rows", c1.GetID() + "$" + c2.GetID(), 10, {&c1, &c2}},
      {"the second beyond a one-row window", c1.GetID() + "$" + c2.GetID(), 1, {&c1}},
      {"an empty field ends the search", c1.GetID() + "$$" + c2.GetID(), 10, {&c1}},
      {"a leading empty field", "$" + c1.GetID() + "$" + c2.GetID(), 10, {}},
      {"too short to hold an ID", "abc", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComp& summing = Place("CTspec_d_img");
    summing.PutDescr(0, DescrSlot::Q2, c.ids);
    // The recorder is shared by the cases, so recolourings of the case before must not count in
    // this one.
    pictures.recoloured.clear();
    diagram.Lists().currentTransformers = {&summing};
    diagram.LinkSpecialCurrentTrafos(c.limit);
    std::vector<CompHandle> members;
    // With no member found there may be no list at all. If there is one, its first entry is the
    // summing transformer, hence the `+ 1`.
    if (summing.GetpList() != nullptr)
      members.assign(summing.GetpList()->components.begin() + 1, summing.GetpList()->components.end());
    EXPECT_EQ(members, c.members);
    EXPECT_EQ(pictures.recoloured.size(), c.members.size() > 1 ? 1u : 0u) << "red with more than one member";
    CompHandle gone = &summing;
    // Takes this case's summing transformer out of the diagram, because c1 and c2 are used again
    // by the next case.
    diagram.ReallyDeleteComp(gone);
  }
}

// The mode comes from a different place for each relay type. Parameter 89 at 1 or 0.5 makes
// PGQrelay and EMrelay automatic, RCrelay uses 170, and measZ becomes automatic through an Adpar
// of 2. UDrelay stays manual even with 89 set. Manual mode is 'M' from GetAutoManMode but a blank
// in GroupIndexParam, and types without groups give index 0.
TEST_F(DiagramProtectionLinksTest, AutomaticModeAndGroupParameterByRelayType) {
  // A distance relay's active-group slot, whatever window shows it.
  constexpr int kMhoGroup = 58;
  constexpr int kPolygonGroup = 72;
  struct Case {
    const char* image;
    int param;  // set to `value` when not 0
    float value;
    int adpar;
    char mode;
    GroupIndexParam group;
  };
  const Case cases[] = {
      {"PGQrelay_d_img", 89, 1.0f, 0, 'A', {88, 'A'}},        {"PGQrelay_d_img", 0, 0.0f, 0, 'M', {88, ' '}},
      {"EMrelay_d_img", 89, 0.5f, 0, 'A', {88, 'A'}},         {"RCrelay_d_img", 170, 2.0f, 0, 'A', {169, 'A'}},
      {"UDrelay_d_img", 89, 1.0f, 0, 'M', {169, ' '}},        {"measZ_d_img", 0, 0.0f, 2, 'A', {kMhoGroup, 'A'}},
      {"polyg_d_img", 0, 0.0f, 1, 'M', {kPolygonGroup, ' '}}, {"Relay_a_img", 0, 0.0f, 2, 'M', {0, ' '}},
      {"CurrTrafo_d_img", 0, 0.0f, 0, 'M', {0, ' '}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    TComp& relay = Place(c.image);
    if (c.param != 0) relay.PutPar(c.param, c.value);
    relay.PutAdpar(c.adpar);
    EXPECT_EQ(GetAutoManMode(relay), c.mode);
    EXPECT_EQ(GetGroupIndexParam(relay), c.group);
  }
}

// The first two results are parameters 5 and 3, rounded. The third is 1 when parameter 6 is
// neither 0 nor 1: 0.5 and -1 give 1, while 0 and 1 give 0. CTspec reads 29 and 27 instead, so its
// values for 5 and 6 are there to show that they have no effect.
TEST_F(DiagramProtectionLinksTest, MarkDataOfTheTransformers) {
  struct Case {
    const char* image;
    std::vector<std::pair<int, float>> params;
    CTMarkData data;
  };
  const Case cases[] = {
      {"CurrTrafo_d_img", {{5, 1.0f}, {3, 2.0f}, {6, 0.5f}}, {1, 2, 1}},
      {"CurrTrafo_d_img", {{5, 2.5f}, {3, 1.5f}, {6, 1.0f}}, {2, 2, 0}},  // rounded half to even
      {"CurrTrafo_d_img", {{6, 0.0f}}, {0, 0, 0}},
      {"sumtrafo_d_img", {{5, 1.0f}, {6, -1.0f}}, {1, 0, 1}},
      {"CTspec_d_img", {{29, 2.0f}, {27, 1.0f}, {5, 1.0f}, {6, 5.0f}}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    TComp& ct = Place(c.image);
    for (auto [i, value] : c.params) ct.PutPar(i, value);
    EXPECT_EQ(GetCTMarkData(ct), c.data);
  }
}

TEST_F(DiagramProtectionLinksTest, GroupMarkPositionsFollowThePins) {
  struct Case {
    const char* image;
    Point group;
    Point mode;
  };
  const Case cases[] = {
      {"CurrTrafo_d_img", {14, 16}, {15, 2}}, {"CurrTrafo_u_img", {14, 2}, {14, 14}},
      {"CurrTrafo_r_img", {16, 9}, {0, 9}},   {"CurrTrafo_l_img", {16, 9}, {0, 9}},
      {"CTspec_d_img", {8, 2}, {14, 16}},     {"CTspec_u_img", {8, 16}, {14, 2}},
      {"sumtrafo_d_img", {8, 2}, {14, 16}},   {"CTspec_r_img", {16, 9}, {0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    // The layout needs no relay: positions depend on the transformer's image, the fonts are the
    // same for all cases, and the mode letter is passed through as text.
    const GroupMark mark = MakeGroupMark(nullptr, Place(c.image), 'A', 88);
    EXPECT_EQ(mark.group.at, c.group);
    EXPECT_EQ(mark.mode.at, c.mode);
    EXPECT_EQ(mark.group.font, (Font{"Times New Roman", 8, fsBold, clRed}));
    EXPECT_EQ(mark.mode.font, (Font{"Times New Roman", 8, fsBold, clBlue}));
    EXPECT_EQ(mark.mode.text, "A");
  }
}

// The text is a connection letter followed by the group. Connection 1 gives "s" and 2 gives "x",
// group 3 gives "3", and groups 0 and 1 give a blank. So connection 2 with group 3 reads "x3", and
// group 2.4 without a connection reads "2". Parameter 3 swaps fuchsia only when there is a
// connection: the third case sets it to 1 and still gets just the blue swap.
TEST_F(DiagramProtectionLinksTest, GroupTextAndColoursOfTheMark) {
  TComp& relay = Place("PGQrelay_d_img");
  struct Case {
    const char* name;
    const char* image;
    float group;  // the relay's parameter 88
    std::vector<std::pair<int, float>> params;
    // Members besides the summing transformer itself; 0 means that no list is created.
    int members;
    const char* text;
    std::vector<ColourSwap> swaps;
  };
  const Case cases[] = {
      {"group 1 shows the letter and a blank", "CurrTrafo_d_img", 1.0f, {{5, 1.0f}}, 0, "s ", {{clAqua, clBlue}}},
      {"group 3 in connection 2",
       "CurrTrafo_d_img",
       3.0f,
       {{5, 2.0f}, {3, 1.0f}},
       0,
       "x3",
       {{clFuchsia, clLime}, {clAqua, clBlue}}},
      {"no connection letter", "CurrTrafo_d_img", 2.4f, {{6, 3.0f}, {3, 1.0f}}, 0, "2", {{clBlue, clAqua}}},
      {"summing with two members",
       "CTspec_d_img",
       6.0f,
       {{29, 1.0f}, {27, 2.0f}},
       2,
       "s6",
       {{clSilver, clRed}, {clFuchsia, clSilver}}},
      {"summing with one member", "CTspec_d_img", 0.0f, {}, 1, " ", {}},
      {"sum transformer", "sumtrafo_d_img", 5.0f, {}, 0, "5", {{clAqua, clBlue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComp& ct = Place(c.image);
    for (auto [i, value] : c.params) ct.PutPar(i, value);
    if (c.members > 0) {
      // Builds by hand the list that LinkSpecialCurrentTrafos would make, with the transformer
      // itself first. Two members therefore mean three entries, and only then is silver swapped to
      // red.
      ct.CreateList();
      ct.GetpList()->components.push_back(&ct);
      for (int m = 0; m < c.members; ++m) ct.GetpList()->components.push_back(&Place("CurrTrafo_d_img"));
    }
    // One relay serves all the cases, so its group is set anew each time, also when it is 0.
    relay.PutPar(88, c.group);
    const GroupMark mark = MakeGroupMark(&relay, ct, ' ', 88);
    EXPECT_EQ(mark.group.text, c.text);
    EXPECT_EQ(mark.swaps, c.swaps);
  }
  EXPECT_EQ(MakeGroupMark(nullptr, Place("CurrTrafo_d_img"), ' ', 88).group.text, " ") << "no relay: group 0";
}

TEST_F(DiagramProtectionLinksTest, WriteIndexGivesTheTransformerItsMarkAndLeavesItsPicture) {
  TComp& ct = Place("CurrTrafo_d_img");
  ct.PutPar(5, 1.0f);
  ct.PutPar(3, 2.0f);
  ct.PutPar(6, 2.0f);
  TComp& relay = Place("PGQrelay_d_img");
  relay.PutPar(88, 4.0f);
  // A copy taken before any mark is written, to show that the mark is kept beside the picture and
  // not drawn into it.
  const Raster picture = ct.Picture();

  // Without a transformer there is no mark, no event and no change. This has to come before the
  // real call, while `marked` is still empty.
  EXPECT_FALSE(diagram.WriteIndexToCurrTrafo(&relay, nullptr, 'A', 88).has_value());
  EXPECT_TRUE(marked.empty());
  EXPECT_FALSE(ct.PictureData().RelayGroupMark().has_value());
  const std::optional<GroupMark> mark = diagram.WriteIndexToCurrTrafo(&relay, &ct, 'A', 88);
  ASSERT_TRUE(mark.has_value());
  // Connection 1 gives "s" and the relay's parameter 88 gives "4". In the swaps, parameter 3 at 2
  // turns fuchsia to silver and parameter 6 at 2 turns blue to aqua.
  EXPECT_EQ(mark->group.text, "s4");
  EXPECT_EQ(mark->mode.text, "A");
  EXPECT_EQ(mark->swaps, (std::vector<ColourSwap>{{clFuchsia, clSilver}, {clBlue, clAqua}}));
  EXPECT_EQ(ct.PictureData().RelayGroupMark(), mark) << "the painter draws what the transformer holds";
  EXPECT_EQ(ct.Picture(), picture);
  EXPECT_EQ(marked, std::vector<const TComp*>{&ct});

  // No relay any more: the connection letter alone, and the mark replaced.
  diagram.WriteIndexToCurrTrafo(nullptr, &ct, ' ', 0);
  EXPECT_EQ(ct.PictureData().RelayGroupMark()->group.text, "s ");
  EXPECT_EQ(ct.PictureData().RelayGroupMark()->mode.text, " ");
}

// The transformers stand far apart, so each hook can meet one of them at most. A relay is linked
// and marked only if its type has parameter groups and its hook meets a transformer of a searched
// type.
TEST_F(DiagramProtectionLinksTest, WriteAllGroupIndicesMarksTheTransformersOfSettingRelays) {
  TComp& ct = Place("CurrTrafo_d_img", 100, 100);
  TComp& summing = Place("CTspec_r_img", 300, 100);
  TComp& sum = Place("sumtrafo_d_img", 500, 100);
  TComp& pgq = HangOn("PGQrelay_d_img", ct);
  TComp& mho = HangOn("measZ_d_img", summing);
  TComp& onSum = HangOn("EMrelay_d_img", sum);  // "Sum Current Transformer" is not searched
  TComp& simple = HangOn("Relay_a_img", ct);
  TComp& away = Place("RCrelay_d_img", 900, 900);
  TComp& keep = Place("imped_d_img");
  // A partner set beforehand shows that an unsuccessful search leaves the old link alone.
  away.PutipComp(&keep);
  onSum.PutipComp(&keep);
  // Emptied to show that the transformers are not taken from this list, and that the call leaves
  // it empty as well.
  diagram.Lists().currentTransformers = {};

  diagram.WriteAllGroupIndices({});
  EXPECT_TRUE(marked.empty());

  diagram.WriteAllGroupIndices(diagram.Lists().components);
  EXPECT_EQ(marked, (std::vector<const TComp*>{&ct, &summing}));
  EXPECT_EQ(pgq.GetipComp(), &ct);
  EXPECT_EQ(mho.GetipComp(), &summing);
  // It hangs on `ct` just as `pgq` does, but a simple relay has no group to write and so is not
  // linked either.
  EXPECT_EQ(simple.GetipComp(), nullptr);
  EXPECT_EQ(away.GetipComp(), &keep) << "not found: partner unchanged, no mark";
  EXPECT_EQ(onSum.GetipComp(), &keep);
  EXPECT_TRUE(diagram.Lists().currentTransformers.empty());
}

TEST_F(DiagramProtectionLinksTest, WriteGroupIndexUsesThePartnerOrFindsTheTransformer) {
  TComp& ct = Place("CurrTrafo_d_img", 100, 100);
  TComp& other = Place("CurrTrafo_d_img", 400, 100);
  TComp& linked = HangOn("RCrelay_d_img", ct);
  // The relay hangs on `ct` but is linked to `other`: an existing partner wins over the position.
  linked.PutipComp(&other);
  diagram.WriteGroupIndex(linked);
  EXPECT_EQ(marked, std::vector<const TComp*>{&other});

  // With no partner yet, the position decides, and the transformer found is stored as the partner
  // for later calls.
  TComp& unlinked = HangOn("UDrelay_d_img", ct);
  diagram.WriteGroupIndex(unlinked);
  EXPECT_EQ(marked, (std::vector<const TComp*>{&other, &ct}));
  EXPECT_EQ(unlinked.GetipComp(), &ct);

  TComp& simple = HangOn("Relay_a_img", ct);  // no parameter groups
  diagram.WriteGroupIndex(simple);
  EXPECT_EQ(marked.size(), 2u);
  EXPECT_EQ(simple.GetipComp(), nullptr);
}

// A relay brought back by undo (an undelete) writes its group on its transformer, as a
// pasted one does.
TEST_F(DiagramProtectionLinksTest, ARelayBroughtBackWritesItsMarkAgain) {
  TComp& ct = Place("CurrTrafo_d_img", 100, 100);
  TComp& relay = HangOn("PGQrelay_d_img", ct);
  relay.PutPar(88, 3.0f);
  relay.PutPar(89, 1.0f);
  // With the relay hidden, the mark is written again without it and the record is cleared.
  // Whatever the checks below find must therefore come from Undelete.
  relay.HideComp();
  diagram.WriteIndexToCurrTrafo(nullptr, &ct, ' ', 0);
  marked.clear();

  diagram.Undelete(std::vector<CompHandle>{&relay});
  EXPECT_EQ(marked, std::vector<const TComp*>{&ct});
  ASSERT_TRUE(ct.PictureData().RelayGroupMark().has_value());
  // No connection letter stands before the group, as `ct` has no parameter 5 set; the mode "A"
  // comes from the relay's parameter 89.
  EXPECT_EQ(ct.PictureData().RelayGroupMark()->group.text, "3");
  EXPECT_EQ(ct.PictureData().RelayGroupMark()->mode.text, "A");
}

}  // namespace
}  // namespace netprot
