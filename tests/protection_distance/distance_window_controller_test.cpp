// A distance window's commands over its grid, its R-X diagram and the relays' procedures:
// multi-relay mode and leaving the window write no relay's settings into another, "cancel"
// beside the green squares, and the relay buttons over a relay's origin.

#include "protection/distance/distance_window_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/diagram_fixture.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/distance_relays.h"
#include "platform/recording_canvas.h"
#include "protection/distance/distance_procedures.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/rx_diagram.h"

namespace netprot {
namespace {

// A distance window as the Qt window wires it: the procedures reach its R-X diagram, its
// controller reaches the procedures and the windows around it (recorded).
class ControlledWindow final : public DistanceWindowPort, public DistanceWindowSurroundings {
 public:
  ControlledWindow(TDist& model, TCompSet& diagram, DistanceRelayProcedures& procedures)
      : rx(model, diagram), controller(model, rx, *this), procedures_(procedures) {
    rx.SetImageWidth(400);
    procedures_.SetWindow(model.Kind(), this);
  }
  ~ControlledWindow() override = default;

  // DistanceWindowPort
  bool Shown() const override { return shown; }
  bool MultiRelayDown() const override { return rx.options.multiRelay; }
  bool SavePanelShown() const override { return false; }
  bool RelayButtonsHidden() const override { return !rx.RelayButtons()[0].visible && !rx.RelayButtons()[1].visible; }
  void SetShown(bool s) override { shown = s; }
  void ShowTitle(std::string_view) override {}
  void ShowNotes(const std::vector<std::string>&) override {}
  void HideNotes() override {}
  void ShowGrid() override {}
  void ShowDiagram(bool, bool, std::string_view) override {}
  void AddClickedRelay(TComp& relay) override { rx.RelayClicked(relay); }
  void RunActivationTest() override {}
  void ComeInFront() override {}
  void CommitTyped() override {}
  // DistanceWindowSurroundings
  void ShowRelay(TComp& relay) override {
    shownRelays.push_back(&relay);
    procedures_.ShowAgain(relay);
  }
  void HideConditionWindow() override { ++conditionHidden; }
  void HideParamPanel() override { ++panelClosed; }

  bool SquaresOffered() const { return !rx.PositionSquares().empty() || rx.CancelRelayButton().visible; }

  RxDiagram rx;
  DistanceWindowController controller;
  bool shown = false;
  std::vector<TComp*> shownRelays;
  int conditionHidden = 0;
  int panelClosed = 0;

 private:
  DistanceRelayProcedures& procedures_;
};

class DistanceWindowControllerTest : public testing::DiagramTest {
 protected:
  DistanceWindowControllerTest() {
    mhoWindow.rx.Pair(polygonWindow.rx);
    zm1.PutLabel("zm1");
    zm2.PutLabel("zm2");
    // zm1 as the shared feeder diagram sets it; zm2 as the palette made it.
    zm1.PutPar(MhoPar::Zang, 65.4f);
    zm1.PutPar(Slot(MhoPar::PhaseReach1), 3.08f);
    zm1.PutPar(Slot(MhoPar::PhaseReach1) + 1, 4.62f);
    zm1.PutPar(Slot(MhoPar::PhaseReach1) + 2, 7.7f);
    zm1.PutPar(kMhoSlots.lineImpedance, 3.848f);
    zm1.PutPar(kMhoSlots.lineAngle, 65.4f);
    zm1.PutPar(kMhoSlots.forward.mva, 100.0f);
    // Both as their window stored them once: names as text parameters, group 1.
    for (TComp* relay : {&zm1, &zm2}) {
      for (const int slot : kMhoSlots.NameSlots()) relay->PutParFromRecord(slot, TextParamSentinel);
      relay->PutStringPar(0, "forw.;rev.;;;");
      relay->PutPar(kMhoSlots.groupIndex, 1.0f);
    }
  }

  // What a click on the relay's picture announces.
  void Click(TComp& relay) { diagram.Events().componentClicked.Notify(relay); }
  // The window loses the focus to the main window (a click there).
  void Leave(ControlledWindow& window) { window.controller.LeaveWindow({}, {}); }
  static std::vector<float> Settings(const TComp& relay) {
    std::vector<float> values;
    for (int i = 1; i <= relay.GetNpar(); ++i) values.push_back(relay.GetPar(i));
    return values;
  }
  std::string GridText(MhoPar slot) const { return models.mho.Grid().Text(RowOfSlot(Slot(slot))); }

  DistanceModels models{diagram};
  DistanceRelayProcedures procedures{diagram, models};
  ControlledWindow mhoWindow{models.mho, diagram, procedures};
  ControlledWindow polygonWindow{models.polygon, diagram, procedures};
  TComp& zm1 = Place("measZ_d_img", 100, 100);
  TComp& zm2 = Place("measZ_d_img", 300, 100);
};

// Click zm1, press multi-relay, click zm2 (its green square and "cancel" are offered), click
// in the grid and then on the main window (the offer waits), release multi-relay (the offer
// goes) and click zm2.
TEST_F(DistanceWindowControllerTest, MultiRelayStepsChangeNoRelayTheUserDidNotTypeInto) {
  const std::vector<float> zm1Before = Settings(zm1);
  const std::vector<float> zm2Before = Settings(zm2);
  Click(zm1);
  mhoWindow.controller.MultiRelButClick(true);
  Click(zm2);
  ASSERT_TRUE(mhoWindow.SquaresOffered());
  EXPECT_EQ(GridText(MhoPar::PhaseReach1), "3.08") << "the grid still shows zm1";

  Leave(mhoWindow);
  EXPECT_TRUE(mhoWindow.SquaresOffered()) << "the squares and \"cancel\" wait for the user's answer";
  EXPECT_EQ(mhoWindow.conditionHidden, 1);
  mhoWindow.controller.MultiRelButClick(false);
  EXPECT_FALSE(mhoWindow.SquaresOffered());
  Leave(mhoWindow);  // the click on zm2 leaves the window first
  Click(zm2);

  EXPECT_EQ(Settings(zm1), zm1Before);
  EXPECT_EQ(Settings(zm2), zm2Before);
  EXPECT_EQ(models.mho.GetActRel(), &zm2);
  EXPECT_EQ(GridText(MhoPar::PhaseReach1), "0") << "the grid shows zm2's own settings";

  // What the user types goes into the relay the grid shows, and only there.
  models.mho.Grid().SetText(RowOfSlot(Slot(MhoPar::PhaseReach1)), "2.5");
  Leave(mhoWindow);
  EXPECT_EQ(zm2.GetPar(MhoPar::PhaseReach1), 2.5f);
  EXPECT_EQ(Settings(zm1), zm1Before);
}

// The window left for the main window's copy or cut button (the diagram's copy mode) stays
// as it is: the grid is not stored, the green squares stay. The window's own buttons store
// even while the flag is still set, and withdraw the squares.
TEST_F(DistanceWindowControllerTest, LeavingForTheCopyButtonLeavesTheWindowAsItIs) {
  Click(zm1);
  models.mho.Grid().SetText(RowOfSlot(Slot(MhoPar::PhaseReach1)), "2.5");
  diagram.Editing().overCopyCutFlag = true;
  Leave(mhoWindow);
  EXPECT_EQ(zm1.GetPar(MhoPar::PhaseReach1), 3.08f);
  EXPECT_EQ(mhoWindow.conditionHidden, 0);
  mhoWindow.controller.LeaveWindow({DistanceControl::Apply, true}, {});
  EXPECT_EQ(zm1.GetPar(MhoPar::PhaseReach1), 2.5f) << "Apply stores";

  mhoWindow.controller.MultiRelButClick(true);
  Click(zm2);
  ASSERT_TRUE(mhoWindow.SquaresOffered());
  Leave(mhoWindow);
  EXPECT_TRUE(mhoWindow.SquaresOffered());
  mhoWindow.controller.LeaveWindow({DistanceControl::Apply, true}, {});
  EXPECT_FALSE(mhoWindow.SquaresOffered());
}

// Each window collecting relays offers green squares for the relay clicked last, of either
// kind; taking a place in one window takes the other window's squares and "cancel" away (its
// relay does not join).
TEST_F(DistanceWindowControllerTest, APlaceTakenInOneWindowTakesTheOtherWindowsSquaresAway) {
  TComp& p1 = Place("polyg_d_img", 100, 300);
  TComp& p2 = Place("polyg_d_img", 300, 300);
  Click(p1);
  polygonWindow.controller.MultiRelButClick(true);
  Click(zm1);
  mhoWindow.controller.MultiRelButClick(true);
  Click(p2);
  Click(zm2);
  ASSERT_TRUE(mhoWindow.SquaresOffered());
  ASSERT_TRUE(polygonWindow.SquaresOffered()) << "zm2 waits there too";
  int polygonTold = 0;
  const Subscription heard = polygonWindow.rx.squaresHidden.Subscribe([&] { ++polygonTold; });

  ASSERT_EQ(mhoWindow.controller.OhmImgClick(0), &zm2);
  EXPECT_FALSE(mhoWindow.SquaresOffered());
  EXPECT_FALSE(polygonWindow.SquaresOffered());
  EXPECT_EQ(polygonTold, 1);
  EXPECT_FALSE(polygonWindow.rx.Model().Relays().RelayInList(p2));
  EXPECT_EQ(polygonWindow.controller.OhmImgClick(0), nullptr) << "no square is left to take";
}

// The window left twice while zm2 waits for its place, with a value typed between: nothing
// is written while the squares wait; the place taken, what was typed goes into zm1, whose
// settings the grid showed, and zm2 keeps its own.
TEST_F(DistanceWindowControllerTest, LeavingWhileTheSquaresWaitWritesOnlyTheRelayTheGridShows) {
  const std::vector<float> zm2Before = Settings(zm2);
  Click(zm1);
  mhoWindow.controller.MultiRelButClick(true);
  Click(zm2);
  Leave(mhoWindow);
  models.mho.Grid().SetText(RowOfSlot(Slot(MhoPar::PhaseReach1)), "3.5");
  Leave(mhoWindow);
  ASSERT_TRUE(mhoWindow.SquaresOffered());
  EXPECT_EQ(Settings(zm2), zm2Before);
  ASSERT_EQ(mhoWindow.controller.OhmImgClick(0), &zm2);
  EXPECT_EQ(Settings(zm2), zm2Before);
  EXPECT_EQ(zm1.GetPar(MhoPar::PhaseReach1), 3.5f) << "typed into zm1's grid";
}

// "cancel" beside the green squares: zm1 is shown again (and not offered to the polygon
// window, which collects relays too), the squares of both windows and the parameter panel
// close, and the next relay click offers no squares in either window.
TEST_F(DistanceWindowControllerTest, CancelOfTheGreenSquaresShowsTheFirstRelayAgain) {
  TComp& zm3 = Place("measZ_d_img", 500, 100);
  TComp& p1 = Place("polyg_d_img", 100, 300);
  polygonWindow.controller.MultiRelButClick(true);
  Click(p1);  // the first relay of an empty view takes no squares
  Click(zm1);
  mhoWindow.controller.MultiRelButClick(true);
  Click(zm2);
  ASSERT_TRUE(mhoWindow.SquaresOffered());
  ASSERT_TRUE(polygonWindow.SquaresOffered());

  mhoWindow.controller.CancelRelayButClick();
  EXPECT_EQ(mhoWindow.shownRelays, std::vector<TComp*>{&zm1});
  EXPECT_FALSE(mhoWindow.SquaresOffered());
  EXPECT_FALSE(polygonWindow.SquaresOffered()) << "zm2 waits there no more, and zm1 is not offered";
  EXPECT_EQ(mhoWindow.panelClosed, 1);
  EXPECT_EQ(models.mho.GetActRel(), &zm1);
  EXPECT_EQ(models.mho.Relays().Count(), 1);
  EXPECT_EQ(models.polygon.Relays().Count(), 1);

  Click(zm3);
  EXPECT_FALSE(mhoWindow.SquaresOffered()) << "the click after \"cancel\" offers nothing";
  EXPECT_FALSE(polygonWindow.SquaresOffered()) << "in either window";
  Click(zm3);
  EXPECT_TRUE(mhoWindow.SquaresOffered());
  EXPECT_TRUE(polygonWindow.SquaresOffered());
}

// A mho relay clicked while the polygon window collects relays is offered the places there
// (the origin and the impedance line's end) as a polygonal relay would be, and joins where the
// user puts it; the grid keeps the polygonal relay.
TEST_F(DistanceWindowControllerTest, ARelayOfTheOtherKindIsOfferedThePlacesOfAWindowCollectingRelays) {
  TComp& p1 = Place("polyg_d_img", 100, 300);
  TComp& line = Place("Trline_d_img", 300, 500);
  Click(p1);
  polygonWindow.controller.MultiRelButClick(true);
  polygonWindow.rx.SetCollecting(true);
  polygonWindow.rx.BranchClicked(line, 0);
  ASSERT_EQ(models.polygon.Lines().NumberOfImpedances(), 1);

  Click(zm1);
  EXPECT_EQ(models.mho.Relays().First(), &zm1) << "its own window shows it";
  ASSERT_EQ(polygonWindow.rx.PositionSquares().size(), 2u);
  EXPECT_EQ(models.polygon.Relays().Count(), 1) << "it waits for its place";

  ASSERT_EQ(polygonWindow.controller.OhmImgClick(1), &zm1);
  EXPECT_EQ(models.polygon.Relays().Relay(1), &zm1);
  EXPECT_EQ(models.polygon.Relays().Companion(1), 0) << "at the end of the line";
  EXPECT_EQ(models.polygon.GetActRel(), &p1);
  EXPECT_EQ(models.polygon.GridRelay(), &p1);
  RecordingCanvas canvas;
  polygonWindow.rx.Draw(canvas, {});
  EXPECT_EQ(polygonWindow.rx.Caption(), p1.GetLabel().Caption() + "    Phase plane(21)")
      << "the caption names the polygonal relay";
}

// A relay button over a relay's origin shows its relay in the grid; the view keeps its relays.
TEST_F(DistanceWindowControllerTest, ARelayButtonShowsItsRelay) {
  Click(zm1);
  mhoWindow.controller.MultiRelButClick(true);
  Click(zm2);
  ASSERT_EQ(mhoWindow.controller.OhmImgClick(0), &zm2);
  Click(zm1);  // the grid shows zm1 again
  ASSERT_EQ(models.mho.GridRelay(), &zm1);
  mhoWindow.rx.MouseMove({200, 200}, false);
  ASSERT_TRUE(mhoWindow.rx.RelayButtons()[1].visible);

  mhoWindow.controller.RelButClick(1);
  EXPECT_EQ(models.mho.GetActRel(), &zm2);
  EXPECT_EQ(models.mho.GridRelay(), &zm2);
  EXPECT_EQ(models.mho.Relays().Count(), 2);
  EXPECT_TRUE(mhoWindow.rx.RelayBox().visible);
  EXPECT_TRUE(mhoWindow.rx.RelayBox().removeEnabled);
}

// In a view of several relays, what was typed for the relay the grid shows goes into that
// relay and its group before the grid shows another one (a green square, a relay button,
// the multi-relay button going up), as leaving the window would store it. Without a fault on
// show the window stays.
TEST_F(DistanceWindowControllerTest, WhatWasTypedIsKeptWhenTheGridShowsAnotherRelayOfTheView) {
  const auto type = [this](const char* text) { models.mho.Grid().SetText(RowOfSlot(Slot(MhoPar::PhaseReach1)), text); };
  const auto pressRelayButton = [this](int k) {
    mhoWindow.rx.MouseMove({200, 200}, false);
    ASSERT_TRUE(mhoWindow.rx.RelayButtons()[static_cast<std::size_t>(k)].visible);
    mhoWindow.controller.RelButClick(k);
  };
  Click(zm1);
  mhoWindow.controller.MultiRelButClick(true);
  Click(zm2);
  type("2.9");  // into zm1's grid while zm2 waits for its place
  ASSERT_EQ(mhoWindow.controller.OhmImgClick(0), &zm2);
  EXPECT_EQ(zm1.GetPar(MhoPar::PhaseReach1), 2.9f);
  EXPECT_EQ(GridText(MhoPar::PhaseReach1), "0") << "the grid shows zm2";

  type("2.5");
  pressRelayButton(0);
  ASSERT_EQ(models.mho.GridRelay(), &zm1);
  EXPECT_EQ(zm2.GetPar(MhoPar::PhaseReach1), 2.5f);
  EXPECT_EQ(zm2.GetStringPar(1).substr(0, 10), "0;0;0;2.5;") << "its group 1 too";
  EXPECT_EQ(GridText(MhoPar::PhaseReach1), "2.9");
  pressRelayButton(1);
  EXPECT_EQ(GridText(MhoPar::PhaseReach1), "2.5") << "zm2 shows what was typed for it";

  type("2.4");
  mhoWindow.controller.MultiRelButClick(false);
  EXPECT_EQ(models.mho.GridRelay(), &zm1);
  EXPECT_EQ(zm2.GetPar(MhoPar::PhaseReach1), 2.4f);
  EXPECT_EQ(zm1.GetPar(MhoPar::PhaseReach1), 2.9f);
  EXPECT_TRUE(mhoWindow.shown);
}

// The caption heads with the mho relay clicked last, once it has its place in the view; the
// first relay's zones fill the view.
TEST_F(DistanceWindowControllerTest, TheCaptionTakesTheRelayClickedLastOnceItHasItsPlace) {
  RecordingCanvas canvas;
  Click(zm1);
  mhoWindow.rx.Draw(canvas, {});
  EXPECT_EQ(mhoWindow.rx.Caption(), "zm1    Phase plane(21)");
  mhoWindow.controller.MultiRelButClick(true);
  Click(zm2);
  mhoWindow.rx.Draw(canvas, {});
  EXPECT_EQ(mhoWindow.rx.Caption(), "zm1    Phase plane(21)") << "not while zm2 waits for its place";
  ASSERT_EQ(mhoWindow.controller.OhmImgClick(0), &zm2);
  EXPECT_EQ(models.mho.GetActRel(), &zm2);
  EXPECT_EQ(models.mho.GridRelay(), &zm2);
  mhoWindow.rx.Draw(canvas, {});
  EXPECT_EQ(mhoWindow.rx.Caption(), "zm2    Phase plane(21)");
  EXPECT_EQ(models.mho.Relays().First(), &zm1);

  // A relay that never takes its place does not name the view.
  TComp& zm3 = Place("measZ_d_img", 500, 100);
  zm3.PutLabel("zm3");
  Click(zm3);
  Leave(mhoWindow);
  mhoWindow.rx.Draw(canvas, {});
  EXPECT_EQ(mhoWindow.rx.Caption(), "zm2    Phase plane(21)");

  // The relay it names leaving the diagram, or the whole diagram cleared, leaves no caption.
  zm2.HideComp();
  EXPECT_EQ(mhoWindow.rx.Caption(), "");
  mhoWindow.rx.Draw(canvas, {});
  EXPECT_EQ(mhoWindow.rx.Caption(), "zm1    Phase plane(21)");
  diagram.FreeSchComp();
  EXPECT_EQ(mhoWindow.rx.Caption(), "");
}

// The polygon drawing puts the group warning away; the mho drawing leaves it.
TEST_F(DistanceWindowControllerTest, ThePolygonDrawingHidesTheGroupWarning) {
  TComp& p1 = Place("polyg_d_img", 100, 300);
  RecordingCanvas canvas;
  for (auto [relay, window] : {std::pair{&zm1, &mhoWindow}, {&p1, &polygonWindow}}) {
    Click(*relay);
    TDist& model = window->rx.Model();
    model.PutAMcaption("A");
    model.SetWarning();
    window->rx.Draw(canvas, {});
    EXPECT_EQ(model.WarningShown(), window == &mhoWindow);
  }
}

}  // namespace
}  // namespace netprot
