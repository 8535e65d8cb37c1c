// The R-X diagram of a distance window: its scale, grid, zones, loops, overlays, the
// impedance lines and the relays shown together.

#include "protection/distance/rx_diagram.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <string>
#include <vector>

#include "distance_relay_fixture.h"
#include "model/kinds/lines.h"
#include "platform/recording_canvas.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/overlay_items.h"
#include "protection/distance/rx_overlay_drawing.h"
#include "protection/distance/rx_view.h"

namespace netprot {
namespace {

// The pen in force when the first canvas line starting with `prefix` was drawn.
std::string PenOf(const RecordingCanvas& canvas, std::string_view prefix) {
  // The pen line seen last is carried along until the prefix matches. A match before any pen line
  // gives an empty string, while "none" means that no line matched, so a failed comparison tells
  // the two apart.
  std::string pen;
  for (const std::string& line : canvas.Lines()) {
    if (line.rfind("pen ", 0) == 0) pen = line;
    if (line.rfind(prefix, 0) == 0) return pen;
  }
  return "none";
}

// Compares only the start of each line, so "rectangle" counts rectangles at any coordinates.
int CountOf(const RecordingCanvas& canvas, std::string_view prefix) {
  return static_cast<int>(std::count_if(canvas.Lines().begin(), canvas.Lines().end(),
                                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The whole line must match, coordinates included; a shape that is one pixel off is not found.
bool Has(const RecordingCanvas& canvas, std::string_view line) {
  return std::find(canvas.Lines().begin(), canvas.Lines().end(), line) != canvas.Lines().end();
}

TEST(RxScaleTest, ScaleFromTheLargestZone) {
  // For 5 ohm the parts fit together as b / 10^d = 54 / 10 = 5.4, so the half range leaves a
  // margin beyond the largest zone.
  const ScaleChoice five = ChooseScale(5.0f);
  EXPECT_EQ(five.d, 1);
  EXPECT_FLOAT_EQ(five.f, 50.0f);
  EXPECT_EQ(five.b, 54);
  EXPECT_FLOAT_EQ(five.halfRange, 5.4f);
  EXPECT_FLOAT_EQ(five.gridStep, 1.0f);

  // The flag starts as true and the two numbers start at values no later check expects. The first
  // call can therefore show that a base of zero overwrites the numbers and leaves the flag. The
  // same object then runs through all the calls below, so their order matters.
  RxScale scale{1.0f, 1.0f, true};
  CalculateScale(0.0f, scale);
  EXPECT_EQ(scale.halfRange, 10.0f);
  EXPECT_EQ(scale.gridStep, 2.0f);
  EXPECT_TRUE(scale.smallScale) << "x <= 0 leaves the flag";
  CalculateScale(-3.0f, scale);
  EXPECT_EQ(scale.halfRange, 10.0f);

  // At this size the half range equals the base, 0.03, without the margin that 5 ohm gets. The
  // flag set here is what the next call, with an ordinary base, has to clear.
  CalculateScale(0.03f, scale);
  EXPECT_NEAR(scale.halfRange, 0.03f, 1e-7f);
  EXPECT_NEAR(scale.gridStep, 0.005f, 1e-8f);
  EXPECT_TRUE(scale.smallScale);
  CalculateScale(5.0f, scale);
  EXPECT_FALSE(scale.smallScale);

  EXPECT_FLOAT_EQ(SteppedScaleBase(5.0f, 4), 10.0f) << "four steps double the range";
  EXPECT_FLOAT_EQ(SteppedScaleBase(5.0f, 0), 5.0f);
}

TEST(RxScaleTest, GridLabelsAreWholeUnlessTheStepRoundsToZero) {
  EXPECT_EQ(GridLabel(3, 2.0f), "6");
  EXPECT_EQ(GridLabel(1, 0.5f), "0.50") << "nearest(0.5) is 0";
  // The step 0.005 also rounds to zero, so two decimals are used. 3 * 0.005 as a float lies just
  // below 0.015 and prints as 0.01.
  EXPECT_EQ(GridLabel(3, 0.005f), "0.01");
}

// Sets up one mho diagram and one polygon diagram over the same network diagram and pairs them.
// The tests change relay parameters, put a relay into a view with Show, and then read either the
// recorded canvas lines or the state of the view. Changing a parameter does not by itself bring a
// new picture, so a test draws again before it looks.
class RxDiagramTest : public testing::DistanceRelayTest {
 protected:
  RxDiagramTest() {
    // With 400 pixels the undragged origin lies at pixel 200,200, which the expected coordinates
    // below are worked out from.
    rx.SetImageWidth(400);
    mhoRx.SetImageWidth(400);
    rx.Pair(mhoRx);
  }
  // Restarts the list of relays with this one as its first entry and makes it the active relay of
  // the model. Nothing is drawn here.
  void Show(RxDiagram& d, TComp& relay) {
    d.Model().Relays().Restart(relay);
    d.Model().SaveActRelay(&relay);
  }
  // Each call records on a new canvas, so the checks on the result never see lines of an earlier
  // drawing.
  RecordingCanvas Draw(RxDiagram& d, const RxDrawInputs& inputs = {}) {
    RecordingCanvas canvas;
    d.Draw(canvas, inputs);
    return canvas;
  }

  // Must stay above the two diagrams: members are constructed in the order of declaration, and
  // both diagrams are given a model out of this object.
  DistanceModels models{diagram};
  RxDiagram mhoRx{models.mho, diagram};
  RxDiagram rx{models.polygon, diagram};
};

TEST_F(RxDiagramTest, AMhoReachOfTenAtNinetyDegreesIsTheCircleOfItsOhmBox) {
  // At 90 degrees the diameter lies along the X axis, which makes the box symmetrical about R = 0
  // and lets both of its sides be worked out by hand.
  mho.PutPar(MhoPar::Zang, 90.0f);
  MhoZone(false, 1, 10.0f, 0.0f);
  Show(mhoRx, mho);
  const RecordingCanvas canvas = Draw(mhoRx);
  // e^(2.302585 d) is a little below 100, so f is a little above 10 and b = nearest(10.5+).
  EXPECT_FLOAT_EQ(mhoRx.Scale().halfRange, 11.0f);
  // R from -5 to 5, X from 0 to 10 at 200/11 pixels per ohm: 200 -+ [90.9], 200 - [181.8] .. 200.
  EXPECT_TRUE(Has(canvas, "ellipse 109,18,291,200")) << canvas.Text();
  EXPECT_EQ(PenOf(canvas, "ellipse"), "pen #FF0000 w1 dot") << "thickness digit 0 is dotted";
  EXPECT_EQ(mhoRx.Caption(), mho.GetLabel().Caption() + "    Phase plane(21)");

  // X now runs from 0 to -10. Pixels count downwards, so the lower edge is 200 + 182 = 382, while
  // the left and right edges stay at 109 and 291.
  MhoZone(false, 1, -10.0f, 0.0f);
  EXPECT_TRUE(Has(Draw(mhoRx), "ellipse 109,200,291,382")) << "a negative reach mirrors the circle";
}

TEST_F(RxDiagramTest, SmallScaleLabelsTheGridWithDecimalsAndStopsDecreasing) {
  // A largest reach of 0.03 ohm brings a grid step of 0.005, which rounds to zero and so gives
  // labels with two decimals.
  MhoZone(false, 2, 0.03f, 0.0f);
  Show(mhoRx, mho);
  const RecordingCanvas canvas = Draw(mhoRx);
  EXPECT_TRUE(mhoRx.Scale().smallScale);
  EXPECT_TRUE(std::any_of(canvas.Lines().begin(), canvas.Lines().end(),
                          [](const std::string& l) { return l.find("\"0.01\"") != std::string::npos; }));
  // The refusal rests on the small-scale state that the drawing above has just established, so the
  // drawing has to come first.
  mhoRx.DecreaseScale();
  EXPECT_EQ(mhoRx.ScaleStep(), 0) << "\"Decrease scale\" does nothing at a small scale";
  // Forty clicks are meant to run past the upper limit; the step stops at the largest one and does
  // not go on counting.
  for (int i = 0; i < 40; ++i) mhoRx.IncreaseScale();
  EXPECT_EQ(mhoRx.ScaleStep(), kLargestScaleStep);

  MhoZone(false, 2, 5.0f, 0.0f);
  mhoRx.ResetScale();
  // This drawing with the 5 ohm zone takes the view out of the small scale. Only then does the
  // decrease below count, bringing the step to -1.
  Draw(mhoRx);
  mhoRx.DecreaseScale();
  Draw(mhoRx);
  EXPECT_EQ(mhoRx.ScaleStep(), -1);
  mhoRx.ResetScale();
  // Four steps on a base of 5 ohm give 10 ohm, so the picture must get the same half range as a 10
  // ohm zone at step 0.
  for (int i = 0; i < 4; ++i) mhoRx.IncreaseScale();
  Draw(mhoRx);
  EXPECT_FLOAT_EQ(mhoRx.Scale().halfRange, ChooseScale(10.0f).halfRange) << "step 4 doubles the range";
}

TEST_F(RxDiagramTest, LoopsAtTheNoValueMarksAreNotDrawn) {
  // Half of 400 pixels for 10 ohm makes 20 pixels per ohm, with the origin at 200,200.
  const RxCanvasFrame frame{{400, 400, 10.0f, 0.5, 0.5}, {10.0f, 2.0f, false}, {}};
  RecordingCanvas canvas;
  // The first loop has a mark in its real part and the second in its imaginary part; one mark is
  // enough to leave a loop out. Both marks are sums of powers of two and therefore exact as
  // floats, so they can be recognised by comparing for equality.
  DrawImpedances(canvas, frame, {TComplex{1.015625f, 2.0f}, TComplex{3.0f, 0.5078125f}, TComplex{5.0f, 5.0f}});
  EXPECT_EQ(CountOf(canvas, "rectangle"), 1);
  // 5 ohm in both directions is 100 pixels right and 100 up, the point 300,100. The square reaches
  // 3 pixels to each side of it, and the name starts 5 pixels to the right.
  EXPECT_TRUE(Has(canvas, "rectangle 297,97,303,103")) << canvas.Text();
  // The name follows the place of the loop in the list, not the number drawn so far: the third
  // loop stays "c" although the first two are missing.
  EXPECT_TRUE(Has(canvas, "text 305,100 \"c\""));
}

TEST_F(RxDiagramTest, TwentyFiveMarkersAreDrawnAndTheLabelTablesStopAtTwentyOne) {
  std::string text;
  // The R values repeat every five markers, so several markers share a point. They must still be
  // drawn and named one by one.
  for (int k = 1; k <= 25; ++k)
    text += "M" + std::to_string(k) + "\\ R = " + std::to_string(k % 5) +
            " Ohm\\ X = 1 Ohm\\   ( 1 )\\both\\point\\0\\-18\\";
  PutMarkerText(mho, text);
  MhoZone(false, 1, 10.0f, 0.0f);
  Show(mhoRx, mho);
  const RecordingCanvas canvas = Draw(mhoRx);
  int names = 0;
  for (const std::string& l : canvas.Lines())
    if (l.find(" \"M") != std::string::npos) ++names;
  EXPECT_EQ(names, 25);
  // The count goes on past the end of the label table. Code that walks the table has to take its
  // bound from MarkerEntries() and not from markerCount, or it would run over the last entry.
  EXPECT_EQ(models.mho.Labels().markerCount, 25);
  EXPECT_EQ(models.mho.Labels().MarkerEntries(), kLabelTableEntries);
}

TEST_F(RxDiagramTest, OverlayFilters) {
  const RxCanvasFrame frame{{400, 400, 10.0f, 0.5, 0.5}, {10.0f, 2.0f, false}, {}};
  struct Case {
    const char* colourItem;
    const char* pen;
  };
  // Colours 0 and 17 draw red; three blanks 2 px, two blanks 1 px, one or none 2 px.
  for (const Case& c : {Case{"   (0 )", "pen #FF0000 w2 solid"}, Case{"  (17 )", "pen #FF0000 w1 solid"},
                        Case{" (17 )", "pen #FF0000 w2 solid"}, Case{"(0 )", "pen #FF0000 w2 solid"}}) {
    PutRxLineText(mho,
                  std::string("A\\ R = 1 Ohm\\ \\") + c.colourItem + "\\both\\Xstart = -1\\Xend = 1\\line\\4\\384\\");
    RecordingCanvas canvas;
    // Every case gets label tables of its own, so nothing from the case before can affect the line
    // drawn here.
    LabelTables labels;
    DrawImpedMarkers(mho, canvas, frame, false, labels);
    EXPECT_EQ(PenOf(canvas, "line"), c.pen) << c.colourItem;
  }

  // An X line 60 pixels from the top starts at x = 80 at the earliest.
  PutRxLineText(mho, "L\\ \\ X = 7 Ohm\\  (3 )\\both\\Rstart = -20\\Rend = 20\\line\\384\\4\\");
  RecordingCanvas xLine;
  LabelTables labels;
  DrawImpedMarkers(mho, xLine, frame, false, labels);
  // 7 ohm is 140 pixels above the origin, hence y = 60. R from -20 to 20 would run from x = -200
  // to 600; the left end is cut to 80 and the right end to the image width, 400.
  EXPECT_TRUE(Has(xLine, "line 80,60,400,60")) << xLine.Text();

  // A "21" marker is not drawn on the residual plane, a "both" one is.
  PutRxLineText(mho, "");
  // Two records follow each other in one text. Leaving out the first must not stop the reading of
  // the second, which is why the marker for both planes comes last.
  PutMarkerText(mho,
                "P\\ R = 1 Ohm\\ X = 1 Ohm\\   ( 1 )\\21\\point\\0\\-18\\"
                "B\\ R = 2 Ohm\\ X = 1 Ohm\\   ( 1 )\\both\\point\\0\\-18\\");
  for (const bool residual : {false, true}) {
    RecordingCanvas canvas;
    DrawImpedMarkers(mho, canvas, frame, residual, labels);
    // Compares two truth values: "P" has to be there on the phase plane and has to be missing on
    // the residual one.
    EXPECT_EQ(canvas.Text().find("\"P\"") != std::string::npos, !residual) << residual;
    EXPECT_NE(canvas.Text().find("\"B\""), std::string::npos) << residual;
  }
}

TEST_F(RxDiagramTest, AChainedLineFollowsTheLineItStartsAt) {
  TComp& first = ImpedanceBranch(1.0f, 2.0f);
  TComp& second = ImpedanceBranch(0.0f, 1.0f);
  Show(rx, polygon);
  // Clicked branches are taken up only while the diagram is collecting, so this comes before the
  // first click.
  rx.SetCollecting(true);
  rx.BranchClicked(first, 0);
  EXPECT_TRUE(rx.StartSquares().empty()) << "the first line is added at once";
  rx.BranchClicked(second, 0);
  // One square stands for the origin and one for the end of the line already there. The branch
  // waits, and is added only when one of them is clicked.
  ASSERT_EQ(rx.StartSquares().size(), 2u);
  EXPECT_TRUE(rx.CancelRelayButton().visible);
  rx.ImpedImgClick(1);  // at the end of line 1
  EXPECT_TRUE(rx.StartSquares().empty());
  ASSERT_EQ(models.polygon.Lines().NumberOfImpedances(), 2);
  // The slot holds the end of the line as a sum along the chain: 1 + j2 of the first line plus j1
  // of the second gives 1 + j3.
  EXPECT_EQ(models.polygon.Lines().Slot(1).end, (TComplex{1.0f, 3.0f}));

  first.PutPar(LinePar::X1, 4.0f);
  // Drawing works the ends out again from the present values of the branches. With X1 = 4 the
  // first line ends at 1 + j4, and the second, which starts there, at 1 + j5.
  Draw(rx);
  EXPECT_EQ(models.polygon.Lines().Slot(1).end, (TComplex{1.0f, 5.0f})) << "the whole chain moved";

  // Thickness 0 draws a dotted 1-pixel line.
  models.polygon.Lines().Slot(1).penWidth = 0;
  const Pen pen = ImpedanceLinePen(models.polygon.Lines(), 1);
  EXPECT_EQ(pen, (Pen{clGreen, 1, PenStyle::Dot}));
}

TEST_F(RxDiagramTest, ASeventhLineIsRefused) {
  Show(rx, polygon);
  rx.SetCollecting(true);
  std::vector<TComp*> branches;
  // Each branch gets a reactance of its own, from 1 to 7 ohm, so all seven lines differ.
  for (int k = 0; k < 7; ++k) branches.push_back(&ImpedanceBranch(1.0f, 1.0f + k));
  // The first line needs no square. Each of the next five waits for a click on square 0, the
  // origin, so these lines do not form a chain.
  rx.BranchClicked(*branches[0], 0);
  for (int k = 1; k < 6; ++k) {
    rx.BranchClicked(*branches[static_cast<std::size_t>(k)], 0);
    rx.ImpedImgClick(0);
  }
  ASSERT_EQ(models.polygon.Lines().NumberOfImpedances(), 6);
  rx.BranchClicked(*branches[6], 0);
  EXPECT_TRUE(rx.StartSquares().empty()) << "no start is offered";
  // With no start on offer this click must have no effect; in particular it must not add the
  // refused branch or repeat an earlier one.
  rx.ImpedImgClick(0);
  EXPECT_EQ(models.polygon.Lines().NumberOfImpedances(), 6);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(models.polygon.Lines().Component(k), branches[static_cast<std::size_t>(k)]);
}

TEST_F(RxDiagramTest, RelaysShownTogetherHideRemoveAndCancel) {
  TComp& second = Place("measZ_d_img", 500, 100);
  TComp& third = Place("measZ_d_img", 600, 100);
  Show(mhoRx, mho);
  // With this button down, a click on a relay offers squares for placing it beside the first
  // instead of adding it at once.
  mhoRx.MultiRelButClick(true);
  mhoRx.RelayClicked(second);
  ASSERT_EQ(mhoRx.PositionSquares().size(), 1u) << "only the origin without lines";
  mhoRx.OhmImgClick(0);
  ASSERT_EQ(models.mho.Relays().Count(), 2);

  // The box of the first relay cannot remove it; the second is hidden but stays listed.
  mhoRx.MouseMove({200, 200}, false);
  ASSERT_TRUE(mhoRx.RelayButtons()[0].visible);
  ASSERT_TRUE(mhoRx.RelayButtons()[1].visible);
  mhoRx.RelButClick(0);
  EXPECT_FALSE(mhoRx.RelayBox().removeEnabled);
  // Called although the button is disabled, to show that the first relay is protected in the
  // handler too and not just by the state of the box.
  mhoRx.RemoveButClick();
  EXPECT_EQ(models.mho.Relays().Count(), 2);
  mhoRx.RelButClick(1);
  EXPECT_TRUE(mhoRx.RelayBox().removeEnabled);
  mhoRx.HideButClick(true);
  EXPECT_EQ(models.mho.Relays().Count(), 2);
  // A hidden relay keeps its index. Drawn() gives null for it while Relay() still gives the
  // component, so code that walks the drawn relays has to expect null in the middle of the list.
  EXPECT_EQ(models.mho.Relays().Drawn(1), nullptr);
  EXPECT_EQ(models.mho.Relays().Relay(1), &second);
  // Opening the box again has to show the hide button as pressed, since the state belongs to the
  // relay and not to the box.
  mhoRx.RelButClick(1);
  EXPECT_TRUE(mhoRx.RelayBox().hideDown);

  // After "cancel" of the squares the next click adds nothing, the one after offers them.
  // (The cursor leaves the relay buttons: a click while they show restarts the list.)
  mhoRx.MouseMove({10, 10}, false);
  mhoRx.RelayClicked(third);
  ASSERT_FALSE(mhoRx.PositionSquares().empty());
  mhoRx.CancelRelayButClick();
  EXPECT_TRUE(mhoRx.PositionSquares().empty());
  // Cancelling makes the view pass over exactly one relay click. The count stays at 2, and the
  // same click repeated brings the squares back.
  mhoRx.RelayClicked(third);
  EXPECT_TRUE(mhoRx.PositionSquares().empty());
  EXPECT_EQ(models.mho.Relays().Count(), 2);
  mhoRx.RelayClicked(third);
  EXPECT_FALSE(mhoRx.PositionSquares().empty());
}

// The squares on offer, red (a start for a new line) and green (a place for a further
// relay), and "cancel" beside the origin's square follow every redraw: after an origin drag
// and after "+", "-" and "0" each sits on its line end or on the origin.
TEST_F(RxDiagramTest, OfferedSquaresFollowTheOriginAndTheScale) {
  Show(rx, polygon);
  rx.SetCollecting(true);
  // The first branch goes in at once, the second is put on the end of the first, and the third is
  // left waiting. Its squares, for the origin and two line ends, are the three that the steps
  // below follow.
  rx.BranchClicked(ImpedanceBranch(1.0f, 2.0f), 0);
  rx.BranchClicked(ImpedanceBranch(2.0f, 1.0f), 0);
  rx.ImpedImgClick(1);
  rx.BranchClicked(ImpedanceBranch(0.5f, 0.5f), 0);
  TComp& second = Place("measZ_d_img", 500, 100);
  // A zone to scale the picture by, in either plane.
  mho.PutPar(MhoPar::PhaseReach1, 6.0f);
  mho.PutPar(MhoPar::GroundReach1, 6.0f);
  Show(mhoRx, mho);
  mhoRx.SetCollecting(true);
  // One line in this view gives the waiting relay a second place besides the origin, hence two
  // squares.
  mhoRx.BranchClicked(ImpedanceBranch(3.0f, 4.0f), 0);
  mhoRx.MultiRelButClick(true);
  mhoRx.RelayClicked(second);
  Draw(rx);
  Draw(mhoRx);
  ASSERT_EQ(rx.StartSquares().size(), 3u);
  ASSERT_EQ(mhoRx.PositionSquares().size(), 2u);

  // A step is either a drag or a scale command; a null member pointer selects the drag.
  struct Step {
    const char* what;
    Point drag;  // the origin dragged by this, or
    void (RxDiagram::*scale)();
  };
  // Two increases and one decrease leave the scale one step up, so the final reset still has
  // something to undo. Without that, the check that each step moves the line ends would fail at
  // the last one.
  const Step steps[] = {
      {"origin dragged right and down", {48, 32}, nullptr},
      {"+", {}, &RxDiagram::IncreaseScale},
      {"+ again", {}, &RxDiagram::IncreaseScale},
      {"-", {}, &RxDiagram::DecreaseScale},
      {"origin dragged left and up", {-100, -60}, nullptr},
      {"0", {}, &RxDiagram::ResetScale},
  };
  const auto onItsPoint = [](RxDiagram& d, const std::vector<RxControl>& squares) {
    const RxView frame = FrameView(d.Frame());
    for (const RxControl& square : squares) {
      SCOPED_TRACE(square.tag);
      // Stays at zero, the origin, for the square with a negative tag. Other tags are slot
      // numbers, and the end of that line replaces it.
      OhmPoint at;
      if (square.tag >= 0) {
        const TComplex end = d.Model().Lines().Slot(square.tag).end;
        at = {end.re, end.im};
      }
      const Point want = OhmToPixel(frame, at);
      EXPECT_TRUE(square.visible);
      // One pixel of tolerance takes up the rounding between ohms and whole pixels.
      EXPECT_NEAR(square.at.x, want.x, 1);
      EXPECT_NEAR(square.at.y, want.y, 1);
    }
    const Point origin = OhmToPixel(frame, {});
    EXPECT_TRUE(d.CancelRelayButton().visible);
    EXPECT_NEAR(d.CancelRelayButton().at.x, origin.x + 8, 1);
    EXPECT_NEAR(d.CancelRelayButton().at.y, origin.y, 1);
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (RxDiagram* d : {&rx, &mhoRx}) {
      // The last square stands at a line end. The origin's square would not do here, because a
      // change of scale leaves the origin where it is.
      const auto lastEnd = [&] { return d == &rx ? rx.StartSquares().back().at : mhoRx.PositionSquares().back().at; };
      const Point before = lastEnd();
      if (step.scale != nullptr) {
        (d->*step.scale)();
      } else {
        // The drag counts as the distance between press and release, so the press need not hit the
        // origin itself.
        const Point from{150, 250}, to{from.x + step.drag.x, from.y + step.drag.y};
        d->MouseDown(from);
        d->MouseMove(to, true);
        d->MouseUp(to);
      }
      Draw(*d);
      EXPECT_NE(before, lastEnd()) << "the step moves the line ends";
    }
    // Both views are checked only after both have taken the step, so a step in one that disturbed
    // the other would show up here.
    onItsPoint(rx, rx.StartSquares());
    onItsPoint(mhoRx, mhoRx.PositionSquares());
  }
  // Six redraws have moved the squares without adding or dropping one, so the waiting branch and
  // relay can still be placed.
  ASSERT_EQ(rx.StartSquares().size(), 3u);
  ASSERT_EQ(mhoRx.PositionSquares().size(), 2u);
}

// The note under the image names every polygonal relay drawn whose drawing limited an angle
// (the fixture's relays have every angle at 0); a hidden relay and a mho relay add none.
TEST_F(RxDiagramTest, TheAngleNotesNameThePolygonalRelaysDrawnWithALimitedAngle) {
  TComp& second = Place("polyg_d_img", 500, 100);
  TComp& third = Place("polyg_d_img", 600, 100);
  polygon.PutLabel("P1");
  second.PutLabel("P2");
  // Starts both relays from zero in every parameter, which are numbered from 1, so that only the
  // angles set below can differ from the first relay's.
  for (TComp* relay : {&second, &third})
    for (int slot = 1; slot <= relay->GetNpar(); ++slot) relay->PutPar(slot, 0.0f);
  // Alpha at 5 is below the 10 degrees the drawing goes down to and earns a note, while delta at
  // 30 is drawn as it is. The third relay has 60 for its angles and gets no note.
  second.PutPar(PolygonPar::Alpha, 5.0f);
  second.PutPar(PolygonPar::Delta, 30.0f);
  for (const PolygonPar angle : {PolygonPar::Alpha, PolygonPar::Beta, PolygonPar::Delta}) third.PutPar(angle, 60.0f);
  Show(rx, polygon);
  rx.MultiRelButClick(true);
  for (TComp* joining : {&second, &third, &mho}) {
    rx.RelayClicked(*joining);
    ASSERT_NE(rx.OhmImgClick(0), nullptr);
  }
  ASSERT_EQ(models.polygon.Relays().Count(), 4);
  // The relay named P1 shows that an alpha of 0 is evaluated as 90 but drawn as 10, so a zero is
  // not simply a small angle. \xB0 is the degree sign as a single byte.
  EXPECT_EQ(
      rx.AngleNotes(),
      (std::vector<std::string>{"P1: alpha drawn 10.0\xB0, evaluated 90.0\xB0; delta drawn 90.0\xB0, evaluated 0.0\xB0",
                                "P2: alpha drawn 10.0\xB0, evaluated 5.0\xB0"}));
  models.polygon.Relays().SetHidden(second, true);
  EXPECT_EQ(rx.AngleNotes().size(), 1u);
  // Gives the remaining relay angles that the drawing need not limit, so the last note disappears
  // as well.
  Shape(70, 10, 5, 80, 1.0f);
  EXPECT_TRUE(rx.AngleNotes().empty());
}

TEST_F(RxDiagramTest, ARelayLeavingTheDiagramBeforeItsSquareIsClickedIsNotAdded) {
  TComp& second = Place("measZ_d_img", 500, 100);
  Show(mhoRx, mho);
  mhoRx.MultiRelButClick(true);
  mhoRx.RelayClicked(second);
  // The relay is waiting for a square when it is deleted. The click below must find that out,
  // because adding the remembered relay would put a deleted component into the list.
  CompHandle gone = &second;
  diagram.ReallyDeleteComp(gone);
  mhoRx.OhmImgClick(0);
  EXPECT_EQ(models.mho.Relays().Count(), 1);
}

TEST_F(RxDiagramTest, ABranchClickedOnTheDiagramIsAddedWhileCollecting) {
  // The click travels from the diagram's event through the models to this subscription and on to
  // the view. It is kept in a named variable so that it lasts for the whole test.
  const Subscription passOn =
      models.branchClicked.Subscribe([this](TComp& branch, int pair) { rx.BranchClicked(branch, pair); });
  TComp& line = ImpedanceBranch(1.0f, 2.0f);
  diagram.Events().componentClicked.Notify(line);
  EXPECT_EQ(models.polygon.Lines().NumberOfImpedances(), 0) << "not while the button is up";
  rx.SetCollecting(true);
  diagram.Events().componentClicked.Notify(line);
  EXPECT_EQ(models.polygon.Lines().Component(0), &line);
}

// A three-winding transformer's winding pair is asked once for both windows, and only when
// a window collecting lines needs it; a cancelled question gives it to neither.
TEST_F(RxDiagramTest, TheWindingPairIsAskedOnceForAllCollectingWindows) {
  TComp& three = Place("Trafo3w_d_img");
  TComp& line = ImpedanceBranch(1.0f, 2.0f);
  // Both views are passed each time; the function itself finds out whether one of them is
  // collecting.
  const std::array<const WindingPairCollector*, 2> both{&mhoRx, &rx};
  int asked = 0;
  const auto ask = [&asked] {
    ++asked;
    return 13;
  };
  EXPECT_EQ(WindingPairForAll(three, 0, both, ask), 0) << "no window collects";
  mhoRx.SetCollecting(true);
  rx.SetCollecting(true);
  EXPECT_EQ(WindingPairForAll(line, 0, both, ask), 0) << "a line needs no pair";
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(WindingPairForAll(three, 0, both, ask), 13);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(WindingPairForAll(three, 23, both, ask), 23) << "a pair given is taken as it is";
  EXPECT_EQ(asked, 1);
  // An answer of 0 means cancelled and comes back as no value at all. That differs from a returned
  // 0, which says that no pair is needed and the click may go on.
  EXPECT_EQ(WindingPairForAll(three, 0, both, [] { return 0; }), std::nullopt) << "cancelled";
}

TEST_F(RxDiagramTest, TheCursorReadout) {
  Show(mhoRx, mho);
  MhoZone(false, 1, 5.0f, 0.0f);
  // The readout turns pixels into ohms with the scale of the last drawing, so there has to be one
  // first.
  Draw(mhoRx);
  // With a half range of 5.4 ohm on 200 pixels, 37 pixels make an ohm, so this point lies near R =
  // 2 and X = 2. Only the form of the text is checked below, not its digits.
  const std::string text = mhoRx.MouseMove({200 + 74, 200 - 74}, false);
  EXPECT_EQ(text.substr(0, 2), "R ");
  EXPECT_NE(text.find(" Ohm  Z "), std::string::npos);
  EXPECT_EQ(text.back(), '\xB0');
}

// The small relay picture of the plane shown stands on the diagram unless "Hide S&ymbol" is
// checked.
TEST_F(RxDiagramTest, TheRelayPictureOfThePlaneShownFollowsHideSymbol) {
  MhoZone(false, 1, 10.0f, 0.0f);
  Show(mhoRx, mho);
  std::vector<std::string> painted;
  mhoRx.symbolPainter = [&painted](Canvas& canvas, DistanceKind kind, bool residual) {
    painted.push_back(std::string(kind == DistanceKind::Mho ? "mho" : "polygon") + (residual ? " 21N" : " 21"));
    canvas.TextOut(13, 1, "symbol");
  };
  // The second drawing sits in the failure message and runs only when the check fails. On success
  // the painter has been called once, which the next check relies on.
  EXPECT_TRUE(Has(Draw(mhoRx), "text 13,1 \"symbol\"")) << Draw(mhoRx).Text();
  EXPECT_EQ(painted, std::vector<std::string>{"mho 21"});
  painted.clear();
  mhoRx.options.hideSymbol = true;
  Draw(mhoRx);
  EXPECT_TRUE(painted.empty());
}

// Name labels a drawing places by default go into the relay and, while the grid shows that
// relay, into its cells and its text cache as plain numbers. Writing the grid back, also
// after the relay is shown in the grid again, keeps every value and leaves the diagram
// unmodified: the user changed nothing.
TEST_F(RxDiagramTest, DefaultLabelPlacesReachTheGridAndNoWriteBackUndoesThem) {
  MhoZone(false, 1, 10.0f, 0.0f);
  mho.PutStringPar(0, "forw.;rev.;OOS 6;OOS 7;");
  mho.Results().PutSystLev(110000.0f);
  mho.PutPar(kMhoSlots.forward.mva, 100.0f);
  mho.PutPar(kMhoSlots.forward.plusAngle, 30.0f);
  mho.PutPar(kMhoSlots.forward.minusAngle, 300.0f);
  mho.PutPar(kMhoSlots.lineAngle, 65.4f);
  const OutOfStepSlots& zone6 = kMhoSlots.zone6;
  for (auto [slot, value] :
       {std::pair{zone6.top, 9.0f}, {zone6.bottom, -3.0f}, {zone6.right, 4.0f}, {zone6.left, -2.0f}})
    mho.PutPar(slot, value);
  mho.PutPar(kMhoSlots.groupIndex, 1.0f);
  // These slots are still at zero here, which stands for a label without a place. Drawing fills
  // them in.
  const std::array<int, 4> labelSlots{kMhoSlots.forward.labelR, kMhoSlots.forward.labelX, zone6.labelR, zone6.labelX};

  TDist& model = models.mho;
  Show(mhoRx, mho);
  model.ShowParametersEtc(mho);
  std::vector<int> heard;
  // The listener has to be in place before the drawing, and the modified flag is cleared after the
  // setup, so that both show the effect of the drawing alone.
  const Subscription listening = model.gridRowChanged.Subscribe([&heard](int row) { heard.push_back(row); });
  diagram.SetModified(false);
  Draw(mhoRx);
  std::array<float, 4> placed{};
  for (std::size_t k = 0; k < labelSlots.size(); ++k) {
    const int slot = labelSlots[k];
    placed[k] = mho.GetPar(slot);
    EXPECT_NE(placed[k], 0.0f) << "parameter " << slot;
    EXPECT_EQ(model.Grid().Text(RowOfSlot(slot)), LabelPositionText(placed[k])) << "parameter " << slot;
    EXPECT_NE(std::find(heard.begin(), heard.end(), RowOfSlot(slot)), heard.end())
        << "the window hears row " << RowOfSlot(slot);
  }
  EXPECT_FALSE(diagram.Modified()) << "a label placed by the program is no change of the user's";

  const auto writtenBackUnchanged = [&](const char* when) {
    model.FromGridToParam();
    EXPECT_FALSE(diagram.Modified()) << when;
    // The comparison is exact: a place that lost digits on its way through the grid text would
    // fail here.
    for (std::size_t k = 0; k < labelSlots.size(); ++k)
      EXPECT_EQ(mho.GetPar(labelSlots[k]), placed[k]) << when << ", parameter " << labelSlots[k];
  };
  writtenBackUnchanged("written back at once");
  model.ShowParametersEtc(mho);
  writtenBackUnchanged("written back after the grid showed the relay again");
  // Cancel undoes the user's edits, and places that the program chose are not among them, so they
  // must survive.
  model.FormDeactivate({DistanceControl::Cancel, true}, {});
  for (std::size_t k = 0; k < labelSlots.size(); ++k)
    EXPECT_EQ(mho.GetPar(labelSlots[k]), placed[k]) << "Cancel keeps parameter " << labelSlots[k];
  heard.clear();
  Draw(mhoRx);
  EXPECT_TRUE(heard.empty()) << "placed labels stay where they are";

  // A relay that the grid does not show keeps its defaults to itself.
  model.FromCompToGrid(Place("measZ_d_img", 500, 100));
  // Zero makes both labels count as unplaced again. The drawing must fill them in for the relay
  // but report no row, since the grid now belongs to another relay.
  mho.PutPar(zone6.labelR, 0.0f);
  mho.PutPar(zone6.labelX, 0.0f);
  Draw(mhoRx);
  EXPECT_NE(mho.GetPar(zone6.labelR), 0.0f);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace netprot
