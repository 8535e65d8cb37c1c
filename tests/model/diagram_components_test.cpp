/*
 * Follows components through placing, hiding, undeleting and destroying, and checks that lists,
 * links and results do not go on naming one that is gone. HideComp moves a listed component to the
 * hidden list, where it stays alive for undo; Undelete lists it again, and DeleteHiddenComp
 * destroys what is still hidden. ReallyDeleteComp destroys a single component at once, and
 * FreeSchComp releases the listed ones. A listener subscribed in the fixture's constructor records
 * the announcements in order, as strings such as "removed Z1".
 */
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram_fixture.h"

namespace netprot {
namespace {

using testing::DiagramTest;

// Records what the diagram announces about its components.
class RecordingListener final {
 public:
  // The callbacks capture `this`, so the listener has to stay at one address while it is
  // subscribed.
  void Listen(TCompSet& diagram) {
    removed_ = diagram.Events().componentRemoved.Subscribe([this](const TComp& c) { Log("removed", c); });
    hidden_ = diagram.Events().componentHidden.Subscribe([this](const TComp& c) { Log("hidden", c); });
    destroying_ = diagram.Events().componentDestroying.Subscribe([this](const TComp& c) { Log("destroying", c); });
    freed_ = diagram.Events().componentsFreed.Subscribe([this] { calls.push_back("freed"); });
    progress_ = diagram.Events().releaseProgress.Subscribe([this] { calls.push_back("messages"); });
  }
  // The caption is copied into a string at once, because the component may be destroyed before a
  // test looks at `calls`.
  void Log(const char* what, const TComp& c) { calls.push_back(std::string(what) + " " + c.GetLabel().Caption()); }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  std::vector<std::string> calls;

 private:
  // The subscriptions are declared after `calls`, so they are destroyed before the vector their
  // callbacks write to.
  Subscription removed_;
  Subscription hidden_;
  Subscription destroying_;
  Subscription freed_;
  Subscription progress_;
};

class DiagramComponentsTest : public DiagramTest {
 protected:
  DiagramComponentsTest() { services.Listen(diagram); }
  const std::vector<CompHandle>& Listed() const { return diagram.Lists().components; }
  const std::vector<CompHandle>& Hidden() const { return diagram.Lists().hidden; }

  // A member of the derived class, so it is destroyed before the inherited diagram it listens to.
  RecordingListener services;
};

TEST_F(DiagramComponentsTest, FirstComponentIsTheDummy) {
  ASSERT_NE(diagram.DummyComp(), nullptr);
  EXPECT_EQ(diagram.DummyComp()->GetName(), "dummy");
  EXPECT_EQ(diagram.NumberOfComponents(), 0);
  // The dummy counts as created but not as a component of the diagram. It takes number 1 at the
  // end of its ID, so the first component placed gets 2.
  EXPECT_EQ(diagram.Counters().created, 1);
  EXPECT_EQ(diagram.DummyComp()->GetID(), "2024 3 5 7 8 9 10 1");

  // Cleared first, so that the check below shows that placing a component sets the mark.
  diagram.SetModified(false);
  TComp& z = Place("imped_d_img");
  EXPECT_EQ(Listed(), (std::vector<CompHandle>{&z}));
  EXPECT_TRUE(diagram.Modified());
  EXPECT_EQ(z.GetID(), "2024 3 5 7 8 9 10 2");
  EXPECT_EQ(z.GetipSet(), &diagram);
  EXPECT_EQ(z.GetpSelf(), &z);
  EXPECT_EQ(z.GetipMod(), &Type("imped_d_img"));
  EXPECT_EQ(Type("imped_d_img").PlacementCount(), 1);

  // A component read from a record stays hidden until the reader shows it.
  TComp& read = Place("imped_d_img", {.isNew = false, .additionalInt = 7, .typeLine = "Impedance;1 2 3;"});
  EXPECT_FALSE(read.Visible());
  EXPECT_EQ(read.GetAdpar(), 7);
}

TEST_F(DiagramComponentsTest, HideMovesTheComponentIntoTheHiddenList) {
  TComp& z1 = Place("imped_d_img");
  TComp& z2 = Place("imped_d_img");
  // Both lists name z1 beforehand, so the checks can see it leave them while z2 stays in the last
  // paste.
  diagram.Lists().lastPaste = {&z1, &z2};
  diagram.Lists().previousSelection = {&z1};
  z1.Results().MakeResMemo1();
  z1.CreateResultImage().visible = true;

  z1.HideComp();
  EXPECT_EQ(Listed(), (std::vector<CompHandle>{&z2}));
  EXPECT_EQ(Hidden(), (std::vector<CompHandle>{&z1}));
  EXPECT_EQ(diagram.Lists().lastPaste, (std::vector<CompHandle>{&z2}));
  EXPECT_TRUE(diagram.Lists().previousSelection.empty());
  EXPECT_TRUE(z1.IsBeingDeleted());
  EXPECT_FALSE(z1.Visible());
  EXPECT_FALSE(z1.GetLabel().visible);
  EXPECT_FALSE(z1.GetLabel().enabled);
  EXPECT_FALSE(z1.GetpImage()->visible);
  EXPECT_FALSE(z1.Results().ResultShown1());
  EXPECT_EQ(services.calls, (std::vector<std::string>{"removed Z1", "hidden Z1"}))
      << "announced hidden once it left every list";
  EXPECT_EQ(services.Count("destroying Z1"), 0) << "kept for undo";

  z1.HideComp();  // hidden already: nothing more
  EXPECT_EQ(Hidden().size(), 1u);
}

TEST_F(DiagramComponentsTest, HidingTheOnlyComponentResetsTheSolveState) {
  TComp& z = Place("imped_d_img");
  // Values as a solved diagram with an open panel would hold. Once no component is listed they
  // must return to 0 and null.
  diagram.Calculation().unknowns = 12;
  diagram.Editing().panelComponent = &z;
  diagram.Editing().panelValues[0] = 3;
  z.HideComp();
  EXPECT_EQ(diagram.Calculation().unknowns, 0);
  EXPECT_EQ(diagram.Editing().panelComponent, nullptr);
  EXPECT_EQ(diagram.Editing().panelValues[0], 0);
}

TEST_F(DiagramComponentsTest, UndoingAPasteLeavesTheLastPasteList) {
  TComp& z = Place("imped_d_img");
  Place("imped_d_img");
  diagram.Lists().lastPaste = {&z};
  // While a paste is being undone, hiding leaves the last paste list alone. Without this flag z
  // would drop out of it, as in the hide test above.
  diagram.Editing().pasteUndoing = true;
  z.HideComp();
  EXPECT_EQ(diagram.Lists().lastPaste, (std::vector<CompHandle>{&z}));
}

TEST_F(DiagramComponentsTest, UndeleteBringsHiddenComponentsBack) {
  TComp& z1 = Place("imped_d_img");
  TComp& z2 = Place("imped_d_img");
  z1.HideComp();
  z2.HideComp();
  // z1 is named twice; by the second mention it is listed already and must not be listed again.
  const CompHandle back[] = {&z1, &z2, &z1};
  diagram.Undelete(back);
  EXPECT_EQ(Listed(), (std::vector<CompHandle>{&z1, &z2}));
  EXPECT_TRUE(Hidden().empty());
  EXPECT_FALSE(z1.IsBeingDeleted());
  EXPECT_TRUE(z1.Visible());
  EXPECT_TRUE(z1.Enabled());
  EXPECT_TRUE(z1.GetLabel().enabled);
}

TEST_F(DiagramComponentsTest, DestroyingHiddenComponentsLeavesNoHandleBehind) {
  TComp& ct = Place("CurrTrafo_d_img");
  TComp& line = Place("Trline_d_img");
  TComp& grounding = Place("GrImped_a_img");
  TComp& gen = Place("Gener_d_img");
  TComp& sumCT = Place("CTspec_d_img");
  // Links of several kinds are set up between components that will go and ones that stay:
  // connection entries, partner pointers, a parallel pointer, a summing list and the selection.
  // Each one that names a destroyed component must be cleared.
  ct.Results().CheckAndGetMemForConComp(2, 1);
  ct.Results().PutFirstConComp(&line, 1);
  ct.Results().PutLastConComp(&gen, 1);
  gen.PutipComp(&grounding);
  grounding.PutipComp(&gen);
  gen.PutParal(&line);
  sumCT.CreateList();
  sumCT.GetpList()->components = {&sumCT, &ct};
  line.PutCurrOut(1, 1.0f, 0.0f);
  gen.PutCurrOut(1, 2.0f, 0.0f);
  diagram.Lists().selection = {&line, &gen};

  line.HideComp();
  grounding.HideComp();
  ct.HideComp();
  // The transformer comes back before the hidden list is emptied, so just the line and the
  // grounding are destroyed. Its place in front of the generator shows that Undelete does not
  // simply append.
  diagram.Undelete(std::vector<CompHandle>{&ct});
  diagram.DeleteHiddenComp();

  EXPECT_TRUE(Hidden().empty());
  EXPECT_EQ(Listed(), (std::vector<CompHandle>{&ct, &gen, &sumCT})) << "the transformer back at its place";
  EXPECT_EQ(diagram.Lists().selection, (std::vector<CompHandle>{&gen}));
  EXPECT_EQ(gen.GetipComp(), nullptr);
  EXPECT_EQ(gen.GetParal(), nullptr);
  EXPECT_EQ(ct.Results().GetConData().entries[0].comp, nullptr);
  // The line carried 1 and the generator 2. With the line's entry null the sum is the generator's
  // 2 alone.
  EXPECT_EQ(ct.SumCurr(), (TComplex{2.0f, 0.0f})) << "reads no destroyed component";
  EXPECT_EQ(sumCT.ListCount(), 2);
  EXPECT_EQ(services.Count("destroying TL1"), 1);
  EXPECT_EQ(services.Count("removed TL1"), 1) << "a hidden component left the windows when it was hidden";
}

TEST_F(DiagramComponentsTest, ReallyDeleteCompTakesItOutOfEveryList) {
  TComp& z1 = Place("imped_d_img");
  TComp& z2 = Place("imped_d_img");
  diagram.Lists().selection = {&z1, &z2};
  diagram.Lists().previousSelection = {&z1};
  diagram.Editing().panelComponent = &z1;
  diagram.Calculation().impedanceSumComponent = &z1;
  z2.PutipComp(&z1);

  // The handle is passed by reference and comes back null, so the caller is not left holding a
  // destroyed component.
  CompHandle handle = &z1;
  diagram.ReallyDeleteComp(handle);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(Listed(), (std::vector<CompHandle>{&z2}));
  EXPECT_EQ(diagram.Lists().selection, (std::vector<CompHandle>{&z2}));
  EXPECT_TRUE(diagram.Lists().previousSelection.empty());
  EXPECT_EQ(diagram.Editing().panelComponent, nullptr);
  EXPECT_EQ(diagram.Calculation().impedanceSumComponent, nullptr);
  EXPECT_EQ(z2.GetipComp(), nullptr);
  EXPECT_EQ(services.Count("removed Z1"), 1);

  // The handle may be an entry of the hidden list itself.
  z2.HideComp();
  // The argument refers into the very list the call shortens, so the entry can disappear while the
  // call is still using it.
  diagram.ReallyDeleteComp(diagram.Lists().hidden.back());
  EXPECT_TRUE(Hidden().empty());
  EXPECT_FALSE(diagram.Owns(&z2));

  CompHandle none = nullptr;
  // A null handle must be accepted. The dummy can be destroyed the same way, after which DummyComp
  // returns null.
  diagram.ReallyDeleteComp(none);
  CompHandle dummy = diagram.DummyComp();
  diagram.ReallyDeleteComp(dummy);
  EXPECT_EQ(diagram.DummyComp(), nullptr);
}

TEST_F(DiagramComponentsTest, FreeSchCompReleasesTheListAndKeepsTheHidden) {
  std::vector<CompHandle> made;
  // 46 are placed and one is hidden, which leaves 45 to release; a progress announcement after
  // each 20 makes two.
  for (int i = 0; i < 46; ++i) made.push_back(&Place("imped_d_img", 32 * i, 100));
  TComp& kept = *made.front();
  kept.HideComp();
  // A link from a hidden component to a listed one must be cleared too, since the hidden one
  // outlives the release.
  kept.PutipComp(made.back());
  diagram.Lists().lastPaste = {made[3], made[4]};
  diagram.Lists().selection = {made[5]};

  diagram.FreeSchComp();
  EXPECT_EQ(diagram.NumberOfComponents(), 0);
  EXPECT_TRUE(diagram.Lists().selection.empty());
  EXPECT_TRUE(diagram.Lists().lastPaste.empty());
  EXPECT_EQ(Hidden(), (std::vector<CompHandle>{&kept}));
  EXPECT_EQ(kept.GetipComp(), nullptr);
  EXPECT_NE(diagram.DummyComp(), nullptr);
  EXPECT_EQ(services.Count("messages"), 2) << "45 components: after the 20th and the 40th";
  EXPECT_EQ(services.Count("freed"), 1);

  diagram.DeleteHiddenComp();
  EXPECT_FALSE(diagram.Owns(&kept));
}

TEST_F(DiagramComponentsTest, AttachedDataIsOwnedByTheComponent) {
  struct Tracked final : AttachedData {
    explicit Tracked(int& count) : destroyed(count) {}
    ~Tracked() override { ++destroyed; }
    // The counter is a local of the test while the diagram belongs to the fixture, so the data
    // must be destroyed before the test body ends. DeleteHiddenComp does that here.
    int& destroyed;
  };
  int destroyed = 0;
  TComp& ct = Place("CurrTrafo_d_img");
  ct.PutAdint(std::make_unique<Tracked>(destroyed));
  ct.HideComp();
  EXPECT_EQ(destroyed, 0) << "kept for undo";
  diagram.DeleteHiddenComp();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace netprot
