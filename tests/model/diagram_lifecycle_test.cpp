/*
 * Checks a diagram from set-up to release. The set-up tests build a bare diagram and go through
 * Initialize, CreateDummyComp and NewComp in that order, while the others start from the fixture's
 * filled palette. Two helpers subscribe to the diagram's events: one records the announced
 * messages, the other asks on each component event whether the diagram still owns the component.
 * The release test fills the lists, undo data, file lists and calculation state, calls FreeAll,
 * and then looks for anything left behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/undo_op.h"

namespace netprot {
namespace {

using testing::DiagramTest;
using testing::kFixedTime;

// The notes come in by value and are moved into the scan; without an argument the scan has images
// but no notes.
PaletteScan CatalogueScan(std::vector<HelpNote> notes = {}) {
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.helpNotes = std::move(notes);
  return scan;
}

// Records what the diagram announces to the user's windows.
class RecordingWindows final {
 public:
  // The handlers keep a pointer to this recorder, so it must stay at the same address for as long
  // as they can be called. Call this before the action under test, because earlier announcements
  // are not recorded.
  void Listen(TCompSet& diagram) {
    subscriptions_[0] = diagram.Events().helpNoteRequested.Subscribe([this](const HelpNote& note, const Rect& bounds) {
      // Only the first line of a note is kept, so a note must have at least one line.
      calls.push_back("help " + note.lines.front());
      helpBounds = bounds;
    });
    subscriptions_[1] = diagram.Events().perUnitCalculatorRequested.Subscribe(
        [this](const PerUnitCalcInput& input) { perUnit.push_back(input); });
    subscriptions_[2] = diagram.Events().oneLineMessage.Subscribe([this](std::string_view text, int width) {
      calls.push_back("message " + std::string(text) + " " + std::to_string(width));
    });
    subscriptions_[3] = diagram.Events().messageBox.Subscribe(
        [this](std::string_view text) { calls.push_back("box " + std::string(text)); });
  }
  // Help notes, one-line messages and message boxes share this list, each with its own prefix, so
  // a test can check their order relative to one another.
  std::vector<std::string> calls;
  Rect helpBounds;
  std::vector<PerUnitCalcInput> perUnit;

 private:
  std::array<Subscription, 4> subscriptions_;
};

TEST(DiagramSetUpTest, InitializeGivesTheSetUpValuesAndTheDummyComesFirst) {
  TCompSet diagram([] { return kFixedTime; });
  // Values other than the defaults are set first, so the checks below show Initialize overwriting
  // them: 50 goes to 1 and 'B' to 'N'.
  diagram.Calculation().frequency = 50.0f;
  diagram.Settings().loadScenario = 'B';
  diagram.Initialize(CatalogueScan());

  EXPECT_GT(diagram.GetPalette().TypeCount(), 0);
  const CalculationState& calc = diagram.Calculation();
  EXPECT_EQ(calc.unknowns, 0);
  EXPECT_EQ(calc.frequency, 1.0f);
  EXPECT_EQ(calc.commandCode, 0);
  EXPECT_EQ(calc.applOp, 0);
  EXPECT_EQ(calc.negSeqRelayFactor, 1);
  EXPECT_EQ(calc.sequenceFactor, 1);
  EXPECT_EQ(calc.sequenceImpedances[1], (TComplex{}));
  EXPECT_EQ(calc.groundLoopFlag, 0);
  EXPECT_FALSE(calc.impedanceSumMode);
  const DiagramSettings& settings = diagram.Settings();
  EXPECT_EQ(settings.defaultFolder, "C:\\temp");
  EXPECT_EQ(settings.loadMultiplier, 1.0f);
  EXPECT_EQ(settings.loadScenario, 'N');
  EXPECT_EQ(settings.scenarioCaptions[0], "use normal load parameters");
  EXPECT_EQ(settings.scenarioCaptions[3], "description for scenario C");
  EXPECT_EQ(diagram.Editing().autoScrollDirection, ' ');
  EXPECT_EQ(diagram.Counters().merge, 0);
  // Initialize makes the dummy's type available but not the dummy itself; that takes the separate
  // call below.
  EXPECT_EQ(diagram.DummyComp(), nullptr);

  const CompHandle dummy = diagram.CreateDummyComp();
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->GetName(), "dummy");
  EXPECT_FALSE(dummy->Visible());
  EXPECT_EQ(diagram.DummyComp(), dummy);
  EXPECT_EQ(diagram.NumberOfComponents(), 0) << "never in the component list";
  // The dummy counts as created although the component list stays empty.
  EXPECT_EQ(diagram.Counters().created, 1);
  EXPECT_FALSE(diagram.Editing().paletteDrop);
  EXPECT_EQ(diagram.CreateDummyComp(), dummy) << "made once";

  // FindType is given the name with "_m" at its end, whereas the fixture's helpers take the plain
  // "imped_d_img".
  Telcomp* impedance = diagram.GetPalette().FindType("imped_d_img_m");
  ASSERT_NE(impedance, nullptr);
  const CompHandle z = diagram.NewComp(*impedance, {.left = 100, .top = 100});
  EXPECT_EQ(diagram.Lists().components, std::vector<CompHandle>{z});
}

TEST(DiagramSetUpTest, NoDummyWithoutTheDummyType) {
  TCompSet diagram([] { return kFixedTime; });
  // An empty scan leaves the palette without the dummy's type, so the call below returns null and
  // the diagram owns nothing.
  diagram.Initialize(PaletteScan{});
  EXPECT_EQ(diagram.CreateDummyComp(), nullptr);
  EXPECT_EQ(diagram.OwnedComponentCount(), 0);
}

class DiagramLifecycleTest : public DiagramTest {};

TEST_F(DiagramLifecycleTest, MessagesPerComponentAndTheOneLineMessage) {
  RecordingWindows editor;
  editor.Listen(diagram);
  Place("imped_d_img").PutLabel("Z1");
  Place("Gener_d_img").PutLabel("G7");
  diagram.ScanAll("node");
  diagram.ShowOneMessage("solved");
  // ScanAll raises one box per component in list order, with two spaces between the text and the
  // label. The 60 is the width announced with the one-line message; the caller passes only the
  // text.
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"box node  Z1", "box node  G7", "message solved 60"}));
}

TEST_F(DiagramLifecycleTest, ClearingTheUndoListsEmptiesThemAndTheCount) {
  diagram.Undo().undo.push_back(std::make_unique<TUndoOp>());
  diagram.Undo().undo.push_back(std::make_unique<TUndoOp>());
  diagram.Undo().redo.push_back(std::make_unique<TUndoOp>());
  // Set by hand, because pushing entries straight into the lists does not go through any code that
  // counts steps.
  diagram.Undo().steps = 2;
  diagram.ClearUndoList();
  EXPECT_TRUE(diagram.Undo().undo.empty());
  EXPECT_EQ(diagram.Undo().steps, 0);
  EXPECT_EQ(diagram.Undo().redo.size(), 1u);
  // ClearUndoList has just set the count to 0, so it needs a new value to show that ClearRedoList
  // resets it as well.
  diagram.Undo().steps = 1;
  diagram.ClearRedoList();
  EXPECT_TRUE(diagram.Undo().redo.empty());
  EXPECT_EQ(diagram.Undo().steps, 0);
}

// Every component handed to a port or announced must still belong to the diagram.
class OwnershipChecks final {
 public:
  // Four component events lead to Check, and the two events without an argument are only counted.
  // The diagram reference and the counters are declared ahead of the subscriptions, so they are
  // ready before a handler can run. Note that freed is the counter and freed_ the subscription.
  explicit OwnershipChecks(TCompSet& diagram)
      : diagram_(diagram),
        removed_(diagram.Events().componentRemoved.Subscribe([this](const TComp& c) { Check(c); })),
        hidden_(diagram.Events().componentHidden.Subscribe([this](const TComp& c) { Check(c); })),
        destroying_(diagram.Events().componentDestroying.Subscribe([this](const TComp& c) { Check(c); })),
        moved_(diagram.Events().componentMoved.Subscribe([this](const TComp& c) { Check(c); })),
        progress_(diagram.Events().releaseProgress.Subscribe([this] { ++eventPasses; })),
        freed_(diagram.Events().componentsFreed.Subscribe([this] { ++freed; })) {}
  // Ownership has to be asked while the event is being raised; once FreeAll has returned, the
  // diagram owns nothing and the answer would tell nothing.
  void Check(const TComp& c) {
    ++checked;
    EXPECT_TRUE(diagram_.Owns(&c)) << "a freed component was handed on";
  }
  int checked = 0;
  int eventPasses = 0;
  int freed = 0;

 private:
  const TCompSet& diagram_;
  Subscription removed_;
  Subscription hidden_;
  Subscription destroying_;
  Subscription moved_;
  Subscription progress_;
  Subscription freed_;
};

// Counts its own destruction through a reference, so the counter must outlive it. In the test
// below the counter is a local while the diagram belongs to the fixture, which means the equations
// must be gone before the test body returns.
struct CountedEquation final : TPQEquation {
  explicit CountedEquation(int& destroyed) : destroyed_(destroyed) {}
  ~CountedEquation() override { ++destroyed_; }
  std::string GetEquationName() const override { return "E"; }
  std::string GetEquation() const override { return "I*2"; }
  bool Evaluable() const override { return true; }
  int& destroyed_;
};

TEST_F(DiagramLifecycleTest, FreeAllReleasesEverythingOnceAndHandsOnNoFreedComponent) {
  OwnershipChecks checks(diagram);

  std::vector<CompHandle> made;
  // Every third component, from 0 to 42, is a current transformer, which makes 15 of them and 30
  // relays. So made[0] and made[3], used below, are transformers, and made[1] is a relay.
  for (int i = 0; i < 45; ++i) made.push_back(&Place(i % 3 == 0 ? "CurrTrafo_d_img" : "PGQrelay_d_img", 32 * i, 64));
  // Each of these five is linked with listed components in both directions and then hidden.
  // Release therefore meets references between listed and hidden components, while the number of
  // listed ones remains 45.
  for (int i = 0; i < 5; ++i) {
    TComp& deleted = Place("imped_d_img");
    deleted.PutipComp(made[0]);
    made[1]->PutipComp(&deleted);
    deleted.HideComp();
  }
  made[2]->PutipComp(made[0]);
  made[0]->CreateList();
  // The component's own list names the component itself, so its release also meets a reference
  // back to its owner.
  made[0]->GetpList()->components = {made[0], made[3]};
  // From here on, handles are stored in places that FreeAll has to clear, or they would point to
  // freed components.
  diagram.Lists().selection = {made[4], made[5]};
  diagram.Lists().lastPaste = {made[6]};
  diagram.Lists().currentTransformers = {made[0]};
  diagram.Editing().panelComponent = made[7];
  diagram.Editing().nodeSearch = {made[8], 9, 0};
  // The count is set first, then the memory is requested, and only then is slot 0 written. The
  // slot is read again after FreeAll, where it must be null.
  diagram.PutNcurrTr(2);
  diagram.GetMemForCurrTrAndRelays();
  diagram.ppCurrTrafoList()[0] = made[0];
  diagram.Undo().undo.push_back(std::make_unique<TUndoOp>());
  diagram.Undo().redo.push_back(std::make_unique<TUndoOp>());
  int destroyedEquations = 0;
  diagram.FileLists().equations.push_back(std::make_unique<CountedEquation>(destroyedEquations));
  diagram.FileLists().equations.push_back(std::make_unique<CountedEquation>(destroyedEquations));
  diagram.FileLists().savedRelayLists = {{"R1", "R2"}};
  diagram.FileLists().mhoViews = {{"v"}};
  diagram.FileLists().polygonViews = {{"p"}, {"q"}};
  diagram.FileLists().newEquationLists = {{"a"}, {"b"}};
  diagram.FileLists().rawEquationLines = {"x"};
  diagram.Calculation().savedSolutions[0].re = {1.0f};
  diagram.GetMemSingle(21);
  diagram.Editing().clipList = {"record"};

  diagram.FreeAll();
  // The ownership checks sit inside event handlers, so without this line the test would also pass
  // if no component event were raised.
  EXPECT_GT(checks.checked, 0);
  EXPECT_EQ(checks.eventPasses, 2) << "45 listed components: after the 20th and the 40th";
  EXPECT_EQ(checks.freed, 1) << "one announcement for the editor, the relay chart and the phasor windows";
  EXPECT_EQ(diagram.OwnedComponentCount(), 0);
  EXPECT_EQ(diagram.DummyComp(), nullptr);
  EXPECT_EQ(diagram.GetPalette().TypeCount(), 0);
  EXPECT_EQ(diagram.GetPalette().FirstType(), nullptr);
  EXPECT_EQ(diagram.NumberOfComponents(), 0);
  EXPECT_TRUE(diagram.Lists().hidden.empty());
  EXPECT_TRUE(diagram.Lists().selection.empty());
  EXPECT_TRUE(diagram.Lists().lastPaste.empty());
  EXPECT_TRUE(diagram.Lists().currentTransformers.empty());
  EXPECT_EQ(diagram.Editing().panelComponent, nullptr);
  EXPECT_EQ(diagram.Editing().nodeSearch.handle, nullptr);
  EXPECT_EQ(diagram.ppCurrTrafoList()[0], nullptr);
  EXPECT_TRUE(diagram.Undo().undo.empty());
  EXPECT_TRUE(diagram.Undo().redo.empty());
  // Exactly 2 means one destruction for each equation. The second FreeAll at the end must leave
  // the count at 2.
  EXPECT_EQ(destroyedEquations, 2);
  EXPECT_TRUE(diagram.FileLists().equations.empty());
  EXPECT_TRUE(diagram.FileLists().savedRelayLists.empty());
  EXPECT_TRUE(diagram.FileLists().mhoViews.empty());
  EXPECT_TRUE(diagram.FileLists().polygonViews.empty());
  EXPECT_TRUE(diagram.FileLists().newEquationLists.empty());
  EXPECT_TRUE(diagram.FileLists().rawEquationLines.empty());
  EXPECT_TRUE(diagram.Calculation().savedSolutions[0].re.empty());
  EXPECT_EQ(diagram.Calculation().series.Count(), 0);
  EXPECT_TRUE(diagram.Editing().clipList.empty());

  // Nothing left to walk or find.
  CompHandle handle = nullptr;
  int end = 0;
  int index = 0;
  diagram.NextComp(handle, end, true, index);
  EXPECT_EQ(end, 1);
  EXPECT_FALSE(diagram.FindNode("0", true, NoLocateWindows()).has_value());

  // Freeing again, or destroying the diagram afterwards, frees nothing twice.
  diagram.FreeAll();
  EXPECT_EQ(destroyedEquations, 2);
}

}  // namespace
}  // namespace netprot
