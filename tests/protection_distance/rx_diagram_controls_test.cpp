// The controls over the R-X diagram: the automatic save of a view, the line style pickers,
// the save panel's commands, and controls that lose a component leaving the diagram.

#include <gtest/gtest.h>

#include "distance_relay_fixture.h"
#include "fakes.h"
#include "model/kinds/lines.h"
#include "platform/recording_canvas.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/marker_editor.h"
#include "protection/distance/rx_diagram.h"
#include "protection/distance/rx_line_editor.h"
#include "protection/distance/saved_views.h"

namespace netprot {
namespace {

class RxControlsTest : public testing::DistanceRelayTest {
 protected:
  // One Pair call links both windows, so each can see the other's relay buttons. Each window gets
  // its own panel and its own list of views in the diagram, which keeps mho and polygon views
  // apart.
  RxControlsTest() {
    for (RxDiagram* d : {&mhoRx, &polyRx}) d->SetImageWidth(400);
    mhoRx.Pair(polyRx);
    mhoRx.AttachViews(mhoPanel, diagram.FileLists().mhoViews);
    polyRx.AttachViews(polyPanel, diagram.FileLists().polygonViews);
  }
  // The mho window shows its relay and a second one at the origin; the cursor rests on
  // their origin so that both relay buttons are shown.
  TComp& TwoRelaysWithButtons() {
    TComp& second = Place("measZ_d_img", 500, 100);
    models.mho.Relays().Restart(mho);
    // Multi-relay must be on before the click, so that the second relay joins the list instead of
    // replacing the first. The click only offers position squares; picking square 0 then places
    // the relay.
    mhoRx.MultiRelButClick(true);
    mhoRx.RelayClicked(second);
    mhoRx.OhmImgClick(0);
    // The image is 400 wide, so (200, 200) is its centre, where the origin lies.
    mhoRx.MouseMove({200, 200}, false);
    return second;
  }
  // A fixed time makes the title of an automatic save predictable.
  static IdTime Clock() { return IdTime{2003, 4, 5, 13, 7, 9, 0}; }

  // Members are built in the order declared: the dialogs before the panels that take them, the
  // models before the diagrams that work on them.
  testing::RecordingDialogs dialogs;
  SavedViewsPanel mhoPanel{dialogs, Clock};
  SavedViewsPanel polyPanel{dialogs, Clock};
  DistanceModels models{diagram};
  RxDiagram mhoRx{models.mho, diagram};
  RxDiagram polyRx{models.polygon, diagram};
};

TEST_F(RxControlsTest, ARelayClickedWhileARelayButtonIsShownSavesTheMultiRelayView) {
  TComp& second = TwoRelaysWithButtons();
  ASSERT_TRUE(mhoRx.RelayButtons()[0].visible);
  TComp& third = Place("measZ_d_img", 600, 100);

  // A relay button shown in either window counts: the click comes through the other one.
  polyRx.options.multiRelay = true;
  models.polygon.Relays().Restart(polygon);
  // The polygon window shows no relay button of its own here; the one visible in the mho window is
  // enough to trigger the save. The view is stored before the list restarts with the clicked
  // relay.
  polyRx.RelayClicked(third);
  ASSERT_EQ(diagram.FileLists().polygonViews.size(), 1u);
  EXPECT_EQ(diagram.FileLists().polygonViews[0][1], "T2003.04.05_13:07:09");
  EXPECT_FALSE(polyRx.options.multiRelay) << "the multi-relay button goes up";
  EXPECT_EQ(polyRx.NoteButton().caption, "Graph saved as T2003.04.05_13:07:09 (X)");
  EXPECT_TRUE(polyRx.NoteButton().visible);
  EXPECT_EQ(models.polygon.Relays().Count(), 1);
  EXPECT_EQ(models.polygon.Relays().First(), &third);
  polyRx.NoteButClick();
  EXPECT_FALSE(polyRx.NoteButton().visible);

  // The mho view itself, saved with both relays; its relay list restarts with the click.
  mhoRx.RelayClicked(third);
  // A single entry also shows that the earlier click through the polygon window put nothing in the
  // mho list.
  ASSERT_EQ(diagram.FileLists().mhoViews.size(), 1u);
  const ViewRead read = ReadView(diagram.FileLists().mhoViews[0]);
  ASSERT_TRUE(read.content);
  // Both relays are in the stored view although the live list now holds just the third, so the
  // content was taken before the restart. Relays are stored by id, not by pointer.
  ASSERT_EQ(read.content->relays.size(), 2u);
  EXPECT_EQ(read.content->relays[1].id, second.GetID());
  EXPECT_EQ(models.mho.Relays().Count(), 1);
  EXPECT_EQ(models.mho.Relays().First(), &third);
}

TEST_F(RxControlsTest, NoSaveAfterThisWindowsRelayButtonOrWithTheMultiRelayButtonUp) {
  TwoRelaysWithButtons();
  TComp& third = Place("measZ_d_img", 600, 100);
  // Using this window's own relay button suppresses the save on the next relay click, but the
  // click itself still takes effect and restarts the list.
  mhoRx.RelButClick(1);
  mhoRx.RelayClicked(third);
  EXPECT_TRUE(diagram.FileLists().mhoViews.empty()) << "this window's relay button was used last";
  EXPECT_EQ(models.mho.Relays().First(), &third);
  EXPECT_FALSE(mhoRx.NoteButton().visible);

  // The other condition: with multi-relay off, a relay click stores no view.
  polyRx.options.multiRelay = false;
  polyRx.RelayClicked(third);
  EXPECT_TRUE(diagram.FileLists().polygonViews.empty());
}

TEST_F(RxControlsTest, TheStylePickersStyleTheLineOfTheImpedButton) {
  TComp& line = ImpedanceBranch(3.0f, 4.0f);
  models.polygon.Relays().Restart(polygon);
  // Branch clicks add impedance lines only to a window that is collecting, and the first line
  // takes slot 0 without asking for a start point.
  polyRx.SetCollecting(true);
  polyRx.BranchClicked(line, 0);
  RecordingCanvas canvas;
  polyRx.Draw(canvas, {});
  // The end's pixel is computed from the model's view, so the test does not depend on the scale
  // chosen for the line.
  const Point end = models.polygon.Lines().EndPixel(0, models.polygon.View());
  polyRx.MouseMove(end, false);
  ASSERT_TRUE(polyRx.InfoButton().visible);
  polyRx.InfoButClick();
  ASSERT_TRUE(polyRx.ColourPicker().visible);
  EXPECT_EQ(polyRx.ColourPicker().at, (Point{0, 20}));
  EXPECT_EQ(polyRx.ColourPicker().hint, "color of impedances");
  EXPECT_TRUE(polyRx.PenPicker().visible);

  polyRx.ColourPicked(82, 82);
  EXPECT_TRUE(polyRx.ColourPicker().visible) << "the outline picks nothing";
  // A valid pick closes both pickers, so the button has to be clicked again before each further
  // choice.
  polyRx.ColourPicked(25, 5);  // second column, first row
  EXPECT_EQ(models.polygon.Lines().Slot(0).colour, 5);
  EXPECT_FALSE(polyRx.ColourPicker().visible);
  EXPECT_FALSE(polyRx.PenPicker().visible);

  polyRx.InfoButClick();
  polyRx.PenPicked(79);
  EXPECT_EQ(models.polygon.Lines().Slot(0).penWidth, 4);
  polyRx.InfoButClick();
  // The first pen position is stored as width 0, which stands for the dotted pen and not for an
  // invisible line.
  polyRx.PenPicked(3);
  EXPECT_EQ(models.polygon.Lines().Slot(0).penWidth, 0) << "the dotted pen";
}

// The pickers style the line whose "imped" button opened them, also when the pointer passed
// another line's end on its way to them.
TEST_F(RxControlsTest, ThePickersStyleTheLineTheyWereOpenedFor) {
  TComp& first = ImpedanceBranch(3.0f, 4.0f);
  TComp& second = ImpedanceBranch(1.0f, 2.0f);
  models.polygon.Relays().Restart(polygon);
  polyRx.SetCollecting(true);
  polyRx.BranchClicked(first, 0);
  polyRx.BranchClicked(second, 0);
  ASSERT_FALSE(polyRx.StartSquares().empty());
  // A second line needs a start point: it joins the list only once one of the offered squares is
  // clicked.
  polyRx.ImpedImgClick(0);
  ASSERT_EQ(models.polygon.Lines().NumberOfImpedances(), 2);
  RecordingCanvas canvas;
  polyRx.Draw(canvas, {});
  const auto endOf = [&](int slot) { return models.polygon.Lines().EndPixel(slot, models.polygon.View()); };
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "pen");
    polyRx.MouseMove(endOf(0), false);
    ASSERT_EQ(polyRx.InfoButton().tag, 0);
    polyRx.InfoButClick();
    polyRx.MouseMove(endOf(1), false);
    ASSERT_EQ(polyRx.InfoButton().tag, 1) << "the button moved on";
    if (colour)
      polyRx.ColourPicked(25, 5);
    else
      polyRx.PenPicked(79);
    EXPECT_EQ(colour ? models.polygon.Lines().Slot(0).colour : models.polygon.Lines().Slot(0).penWidth, colour ? 5 : 4);
    EXPECT_EQ(colour ? models.polygon.Lines().Slot(1).colour : models.polygon.Lines().Slot(1).penWidth, colour ? 0 : 2);
    EXPECT_EQ(polyRx.InfoButton().tag, 1);
  }
}

TEST_F(RxControlsTest, ARecalledViewWithRelaysPutsTheMultiRelayButtonDown) {
  TComp& second = TwoRelaysWithButtons();
  mhoRx.OpenViews();
  mhoRx.SaveView("title");
  ASSERT_EQ(diagram.FileLists().mhoViews.size(), 1u);
  // Releasing the button cuts the list back to one relay, so the recall below has something to
  // restore.
  mhoRx.MultiRelButClick(false);
  ASSERT_EQ(models.mho.Relays().Count(), 1);

  mhoRx.OpenViews();
  mhoPanel.SelectRow(0);
  // The recall returns the view's first relay as the live component, found again in the diagram.
  EXPECT_EQ(mhoRx.RecallView(), &mho);
  EXPECT_TRUE(mhoRx.options.multiRelay);
  EXPECT_EQ(models.mho.Relays().Relay(1), &second);

  mhoRx.OpenViews();
  mhoPanel.SelectRow(0);
  // Deleting acts on the selected row and removes the view from the diagram's own list, not just
  // from the panel.
  mhoRx.DeleteView();
  EXPECT_TRUE(diagram.FileLists().mhoViews.empty());
}

// Every control that names a relay or line by its place in a list, or waits for one, is
// gone before the next drawing when a component leaves the diagram.
TEST_F(RxControlsTest, ControlsForgetARelayLeavingTheDiagram) {
  int forgotten = 0;
  const Subscription counted = mhoRx.forgot.Subscribe([&] { ++forgotten; });
  TComp& second = TwoRelaysWithButtons();
  // The box now refers to place 1 in the list, the relay about to be deleted.
  mhoRx.RelButClick(1);
  ASSERT_TRUE(mhoRx.RelayBox().visible);
  CompHandle gone = &second;
  diagram.ReallyDeleteComp(gone);
  EXPECT_FALSE(mhoRx.RelayBox().visible);
  EXPECT_FALSE(mhoRx.RelayButtons()[0].visible);
  EXPECT_FALSE(mhoRx.RelayButtons()[1].visible);
  EXPECT_EQ(forgotten, 1);
  // A box that kept its old place could still act on the shortened list; the click has to do
  // nothing.
  mhoRx.RemoveButClick();
  EXPECT_EQ(models.mho.Relays().Count(), 1) << "the box's place in the list is not reused";

  // Clearing the diagram takes the offered squares too.
  TComp& third = Place("measZ_d_img", 600, 100);
  // Multi-relay is still on, so this click leaves a relay waiting for its position when the
  // diagram is cleared.
  mhoRx.RelayClicked(third);
  ASSERT_FALSE(mhoRx.PositionSquares().empty());
  diagram.FreeSchComp();
  EXPECT_TRUE(mhoRx.PositionSquares().empty());
  EXPECT_FALSE(mhoRx.CancelRelayButton().visible);
  // The exact number of notifications on clearing is left open; at least one more has to come.
  EXPECT_GE(forgotten, 2);
}

TEST_F(RxControlsTest, ControlsForgetALineLeavingTheDiagram) {
  TComp& first = ImpedanceBranch(1.0f, 1.0f);
  TComp& second = ImpedanceBranch(1.0f, 2.0f);
  models.polygon.Relays().Restart(polygon);
  polyRx.SetCollecting(true);
  polyRx.BranchClicked(first, 0);
  RecordingCanvas canvas;
  polyRx.Draw(canvas, {});
  polyRx.MouseMove(models.polygon.Lines().EndPixel(0, models.polygon.View()), false);
  polyRx.InfoButClick();
  // This leaves a second line waiting for its start point while the pickers are open for the
  // first, so both kinds of state must go at once.
  polyRx.BranchClicked(second, 0);
  ASSERT_FALSE(polyRx.StartSquares().empty());
  CompHandle gone = &first;
  diagram.ReallyDeleteComp(gone);
  EXPECT_FALSE(polyRx.InfoButton().visible);
  EXPECT_FALSE(polyRx.ColourPicker().visible);
  EXPECT_TRUE(polyRx.StartSquares().empty());
  // Zero rather than one: the waiting line is dropped together with its squares and does not take
  // the freed slot.
  EXPECT_EQ(models.polygon.Lines().NumberOfImpedances(), 0);
}

// "Clear results" leaves both views empty: reopened, a window shows neither the old relays
// nor the old impedance lines, and its multi-relay button is up.
TEST_F(RxControlsTest, ClearResultsEmptiesBothViews) {
  int forgotten = 0;
  const Subscription counted = mhoRx.forgot.Subscribe([&] { ++forgotten; });
  TwoRelaysWithButtons();
  mhoRx.SetCollecting(true);
  mhoRx.BranchClicked(ImpedanceBranch(1.0f, 1.0f), 0);
  models.polygon.Relays().Restart(polygon);
  polyRx.SetCollecting(true);
  polyRx.BranchClicked(ImpedanceBranch(1.0f, 2.0f), 0);
  // These checks make sure there is something to clear, or the zeros below would prove nothing.
  ASSERT_EQ(models.mho.Relays().Count(), 2);
  ASSERT_EQ(models.mho.Lines().NumberOfImpedances(), 1);
  ASSERT_EQ(models.polygon.Lines().NumberOfImpedances(), 1);
  ASSERT_TRUE(mhoRx.options.multiRelay);

  diagram.Events().resultsCleared.Notify();
  for (TDist* model : {&models.mho, &models.polygon}) {
    EXPECT_EQ(model->Relays().Count(), 0);
    EXPECT_EQ(model->Lines().NumberOfImpedances(), 0);
  }
  EXPECT_FALSE(mhoRx.options.multiRelay);
  EXPECT_FALSE(mhoRx.RelayButtons()[0].visible);
  // Two relays and a line go at once, yet the window is told a single time.
  EXPECT_EQ(forgotten, 1) << "the window draws again and releases its button";
}

TEST_F(RxControlsTest, TheMarkerAndLineWindowsForgetTheirRelay) {
  MarkerEditor markers{diagram};
  RxLineEditor lines{diagram};
  int told = 0;
  const Subscription a = markers.forgotten.Subscribe([&] { ++told; });
  const Subscription b = lines.forgotten.Subscribe([&] { ++told; });
  TComp& other = Place("measZ_d_img", 700, 100);
  TComp* relay = &mho;
  // The first pass deletes the relay alone, the second clears the whole diagram; both must leave
  // the editors empty.
  for (const bool clear : {false, true}) {
    markers.Show(relay);
    lines.Show(relay, 400);
    markers.Add();
    lines.Add();
    // In the second pass this also shows that Show starts a fresh list, since the first pass ended
    // with one marker still listed.
    ASSERT_EQ(markers.Entries().size(), 1u);
    if (clear) {
      diagram.FreeSchComp();
    } else {
      CompHandle gone = &other;
      diagram.ReallyDeleteComp(gone);
      EXPECT_EQ(markers.Relay(), relay) << "another component leaves them alone";
      CompHandle deleted = relay;
      diagram.ReallyDeleteComp(deleted);
    }
    EXPECT_EQ(markers.Relay(), nullptr) << clear;
    EXPECT_EQ(lines.Relay(), nullptr) << clear;
    EXPECT_TRUE(markers.Entries().empty()) << clear;
    EXPECT_TRUE(lines.Entries().empty()) << clear;
    markers.Add();  // listed, stored nowhere
    EXPECT_EQ(markers.Entries().size(), 1u);
    // The old relay has left the diagram, so the next pass needs a new one; the stale pointer is
    // not used in between.
    relay = &Place("measZ_d_img");
  }
  // Two editors times two passes; deleting the unrelated component adds nothing.
  EXPECT_EQ(told, 4);
}

}  // namespace
}  // namespace netprot
