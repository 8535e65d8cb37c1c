/*
 * Drives a ChartWindowController the way the chart window would, through menu clicks, scale
 * buttons, relay changes and focus loss, and checks the state it then reports. Commands return a
 * ChartCommandResult that tells the window what to do next (redraw, lay out, change height, hide),
 * while Controls(), ViewOptions(), Checked() and Enabled() give the lasting state. Tests that need
 * a controller declare the ChartAxes first, so the axes outlive the controller built on them.
 * Steps within a test build on each other, so their order matters. The cursor-line rule and the
 * fixed texts are tested without a controller.
 */
#include "protection/chart/chart_window_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "protection/chart/chart_window_texts.h"

namespace netprot {
namespace {

// A relay handle for the chart relay; the controller never looks into it.
TComp* SomeRelay() {
  // Function-local statics, so repeated calls return the same pointer and the controller sees the
  // same relay again. The diagram is declared first because the relay is constructed on it and
  // must be destroyed before it.
  static TCompSet diagram;
  static TComp relay(diagram);
  return &relay;
}

// Compares a fresh controller with the menu table entry by entry, then checks chosen items against
// literal expectations.
TEST(ChartWindowMenu, StartsWithThePartsChecksAndDisabledItems) {
  ChartAxes axes;
  ChartWindowController c(axes);
  std::set<std::string> names;
  for (const ChartMenuEntry& e : ChartMenu()) {
    SCOPED_TRACE(std::string(e.caption));
    // insert().second is false when the name is already in the set, so a duplicate object name
    // fails here under the caption of its second user.
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << "object names are unique";
    EXPECT_EQ(c.Checked(e.item), e.checked);
    EXPECT_EQ(c.Enabled(e.item), e.enabled);
  }
  // The loop above only proves that the controller and the table agree. These fixed lists also
  // catch a start state that was changed in both.
  for (ChartItem item : {ChartItem::Currents, ChartItem::PhaseList, ChartItem::ShowButtons, ChartItem::ShowNote,
                         ChartItem::ShowPrefault, ChartItem::ShowParamGroup, ChartItem::FloatingLabel,
                         ChartItem::TransformCurrent, ChartItem::VerticalLine, ChartItem::PhasePlane})
    EXPECT_TRUE(c.Checked(item)) << ChartMenuEntryOf(item).caption;
  for (ChartItem item : {ChartItem::SaveList, ChartItem::RecallList, ChartItem::DeleteList, ChartItem::PhaseList,
                         ChartItem::ResidualList, ChartItem::NegSeqList, ChartItem::TimeDifference})
    EXPECT_FALSE(c.Enabled(item)) << ChartMenuEntryOf(item).caption;
  EXPECT_EQ(ChartMenuEntryOf(ChartItem::ShowAmperes).caption, "Show &Ampers");
  EXPECT_EQ(ChartMenuEntryOf(ChartItem::ShowPrefault).caption, "Show prefault current etc");
  EXPECT_FALSE(c.PlaneMenuEnabled());
  EXPECT_EQ(c.PlaneMenuCaption(), "EDITION PLANE");
}

// Which toggles redraw always, which only with a chart relay, and what the chart then reads.
TEST(ChartWindowMenu, OptionTogglesRedrawAndReachTheChart) {
  struct Case {
    ChartItem item;
    bool redrawWithoutRelay;
    bool ChartViewOptions::*option;
    bool before;
  };
  // Each row holds the item, whether a click redraws with no relay set, the option the item drives
  // as a pointer to member, and that option's start value.
  const Case cases[] = {
      {ChartItem::Currents, true, &ChartViewOptions::currents, true},
      {ChartItem::DrawFullCurve, true, &ChartViewOptions::drawFullCurve, false},
      {ChartItem::ShowAmperes, true, &ChartViewOptions::showAmperes, false},
      {ChartItem::TransformCurrent, true, &ChartViewOptions::transformCurrent, true},
      {ChartItem::VerticalLine, true, &ChartViewOptions::verticalLine, true},
      {ChartItem::ShowNote, false, &ChartViewOptions::showNote, true},
      {ChartItem::ShowPrefault, false, &ChartViewOptions::showPrefault, true},
      {ChartItem::HideNumbers, false, &ChartViewOptions::hideNumbers, false},
      {ChartItem::ShowParamGroup, false, &ChartViewOptions::showParamGroup, true},
  };
  // Every row gets its own axes and controller, so no toggle carries over. The first click,
  // without a relay, flips the option even where no redraw is asked; the second, with a relay,
  // must redraw and flips it back to its start value.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(ChartMenuEntryOf(k.item).caption));
    ChartAxes axes;
    ChartWindowController c(axes);
    EXPECT_EQ(c.ViewOptions().*k.option, k.before);
    EXPECT_EQ(c.Click(k.item).redraw, k.redrawWithoutRelay);
    EXPECT_EQ(c.ViewOptions().*k.option, !k.before);
    c.SetChartRelay(SomeRelay());
    EXPECT_TRUE(c.Click(k.item).redraw);
    EXPECT_EQ(c.ViewOptions().*k.option, k.before);
  }
}

// The current axis is counted in decades: 1 A to 100 kA is lowerDecade 0 to upperDecade 5, a span
// of 5.
TEST(ChartWindowScales, CurrentRangeKeepsOneDecadeAndWidensFreely) {
  ChartAxes axes;
  ChartWindowController c(axes);
  axes.GetScale(1);  // as drawn: 1 A to 100 kA
  ASSERT_EQ(c.Axes().upperDecade - c.Axes().lowerDecade, 5);
  // Four presses raise the minimum from decade 0 to 4 and leave the span 4..5. From there neither
  // raising the minimum nor lowering the maximum may close the last decade.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(c.Scale(ScaleButton::IncrMinCurr).redraw);
  EXPECT_EQ(c.Axes().upperDecade - c.Axes().lowerDecade, 1);
  c.Scale(ScaleButton::IncrMinCurr);
  EXPECT_EQ(c.Axes().upperDecade - c.Axes().lowerDecade, 1) << "a fifth press does nothing";
  c.Scale(ScaleButton::DecrMaxCurr);
  EXPECT_EQ(c.Axes().upperDecade - c.Axes().lowerDecade, 1);
  // Seven presses take the minimum from 4 down to -3, so with the maximum still at 5 the span is
  // 8. The next press moves the maximum alone, to 6.
  for (int i = 0; i < 7; ++i) c.Scale(ScaleButton::DecrMinCurr);
  EXPECT_EQ(c.Axes().upperDecade - c.Axes().lowerDecade, 8) << "lowering the minimum always widens";
  c.Scale(ScaleButton::IncrMaxCurr);
  EXPECT_EQ(c.Axes().upperDecade, 6);

  c.Scale(ScaleButton::Reset);
  EXPECT_EQ(c.Axes().lowerDecade, 0);
  EXPECT_EQ(c.Axes().upperDecade, 5);
}

// The top of the time axis is an exponent of ten seconds, and the last decade above the bottom
// must survive, as on the current axis.
TEST(ChartWindowScales, TimeTopStopsOneDecadeAboveTheBottom) {
  ChartAxes axes;
  ChartWindowController c(axes);
  // The final time decade has to be set before Reset, which takes the top of the axis from it: 1
  // gives topExponent 1.
  c.SetFinalTimeDecade(1);  // 10 s
  c.Scale(ScaleButton::Reset);
  ASSERT_EQ(c.Axes().bottomOffset, 1);  // 0.01 s at the bottom
  // The axis starts with three decades, 10 s down to 0.01 s. Two presses bring the top to 0.1 s,
  // exponent -1, and the other four must change nothing.
  for (int i = 0; i < 6; ++i) c.Scale(ScaleButton::DecrMaxT);
  EXPECT_EQ(c.Axes().TimeDecades(), 1);
  EXPECT_EQ(c.Axes().topExponent, -1);
  c.Scale(ScaleButton::IncrMaxT);
  EXPECT_EQ(c.Axes().TimeDecades(), 2);

  // MinTime switches bottomOffset between 1 and 0.
  c.Scale(ScaleButton::MinTime);
  EXPECT_EQ(c.Axes().bottomOffset, 0);
  c.Scale(ScaleButton::MinTime);
  EXPECT_EQ(c.Axes().bottomOffset, 1);
  // Written straight into the axes to get a value that the button itself does not produce.
  c.Axes().bottomOffset = 5;
  c.Scale(ScaleButton::MinTime);
  EXPECT_EQ(c.Axes().bottomOffset, 1) << "any other value becomes 1";

  c.Scale(ScaleButton::Reset);
  EXPECT_EQ(c.Axes().topOffset, 0);
  EXPECT_EQ(c.Axes().topExponent, 1);
}

// Walks through the controls around the chart one after the other. The controller is shared by all
// the steps, so each one starts from the state the previous step left.
TEST(ChartWindowControls, TitleButtonsAndBoxes) {
  ChartAxes axes;
  ChartWindowController c(axes);
  c.SetCombinedChart(true);
  EXPECT_TRUE(c.Controls().title);
  c.Click(ChartItem::HideTitle);
  EXPECT_FALSE(c.Controls().title);
  c.Click(ChartItem::HideTitle);
  EXPECT_TRUE(c.Controls().title) << "toggling twice brings the title back";

  // "Show buttons etc." hides the axis buttons and read-out; "D" only for a delta CT.
  c.SetChartRelay(SomeRelay(), {.connection = 1, .settingMode = 1});
  EXPECT_TRUE(c.Controls().deltaButton);
  c.Click(ChartItem::ShowButtons);
  EXPECT_FALSE(c.Controls().axisButtons);
  EXPECT_FALSE(c.Controls().readOut);
  EXPECT_FALSE(c.Controls().deltaButton);
  c.Click(ChartItem::ShowButtons);
  EXPECT_TRUE(c.Controls().axisButtons);
  // The same relay pointer as before, now with settingMode 0: the delta button depends on the data
  // passed along with the relay, so it must be worked out again even when the relay has not
  // changed.
  c.SetChartRelay(SomeRelay(), {.connection = 1, .settingMode = 0});
  EXPECT_FALSE(c.Controls().deltaButton) << "primary amperes: no delta view";
  c.SetLineDamageShown(true);
  EXPECT_TRUE(c.Controls().lineDamageButton);

  c.Click(ChartItem::RelayCurves);
  EXPECT_TRUE(c.Controls().curveBox);
  // The second flag is the one for the residual curves. The option already changes here, while the
  // box stays open until CurveBoxOk closes it and asks for the redraw.
  c.SetCurveBox(true, false, true);
  EXPECT_FALSE(c.ViewOptions().residualCurves);
  EXPECT_TRUE(c.CurveBoxOk(true).redraw);
  EXPECT_FALSE(c.Controls().curveBox);

  c.Click(ChartItem::MouseLines);
  EXPECT_TRUE(c.Controls().linesBox);
  c.ChooseMouseLines(MouseLines::Both);
  EXPECT_TRUE(c.Controls().linesBox) << "the box closes when the lines timer fires";
  c.LinesTimerFired();
  EXPECT_FALSE(c.Controls().linesBox);
  EXPECT_EQ(c.ViewOptions().mouseLines, MouseLines::Both);

  c.Click(ChartItem::Help);
  EXPECT_TRUE(c.Controls().helpMemo);
  // Help closes on a click at its top left, where the text begins with "(X)". A click at x 30 is
  // already too far right, while (23, 15) still counts.
  c.HelpMemoClick(30, 5);
  EXPECT_TRUE(c.Controls().helpMemo);
  c.HelpMemoClick(23, 15);
  EXPECT_FALSE(c.Controls().helpMemo);

  EXPECT_TRUE(c.Click(ChartItem::Exit).hideWindow);
}

// The label dialogue follows "Floating Label" through every toggle and through the combined
// chart's switching, which enables and disables other items.
TEST(ChartWindowMenu, LabelDialogueEnabledExactlyWhileFloatingLabelChecked) {
  // Three clicks, an odd number, leave "Floating Label" unchecked. Switching the combined chart on
  // and off afterwards must therefore not enable the dialogue again, which an even number of
  // clicks could not show.
  ChartAxes axes;
  ChartWindowController c(axes);
  EXPECT_TRUE(c.Enabled(ChartItem::LabelDialogue));
  for (int click = 1; click <= 3; ++click) {
    SCOPED_TRACE(click);
    c.Click(ChartItem::FloatingLabel);
    EXPECT_EQ(c.Enabled(ChartItem::LabelDialogue), c.Checked(ChartItem::FloatingLabel));
    EXPECT_EQ(c.Checked(ChartItem::FloatingLabel), click % 2 == 0);
  }
  c.SetCombinedChart(true);
  c.SetCombinedChart(false);
  EXPECT_FALSE(c.Enabled(ChartItem::LabelDialogue));
}

// The cursor read-out named the curve of the relay shown before: it is emptied when the chart
// shows another relay, not when the same relay is drawn again.
TEST(ChartWindowControls, AnotherChartRelayEmptiesTheReadOut) {
  // Two relays with different IDs on one diagram. SetChartRelay returns true when the read-out has
  // to be emptied, and that includes going to no relay and coming back from none.
  TCompSet diagram;
  TComp first(diagram), second(diagram);
  first.PutID("R1");
  second.PutID("R2");
  ChartAxes axes;
  ChartWindowController c(axes);
  EXPECT_TRUE(c.SetChartRelay(&first)) << "the first relay shown";
  EXPECT_FALSE(c.SetChartRelay(&first)) << "drawn again";
  EXPECT_TRUE(c.SetChartRelay(&second));
  EXPECT_TRUE(c.SetChartRelay(nullptr));
  EXPECT_TRUE(c.SetChartRelay(&second)) << "shown again after none";
}

// The last argument is the height of the notes. With the flag before it false, the window grows by
// 120 when they appear and shrinks by 120 when they go. With the flag true the height stays and a
// new layout is asked for instead.
TEST(ChartWindowControls, NotesGrowTheWindowOrLayItOut) {
  ChartAxes axes;
  ChartWindowController c(axes);
  ChartCommandResult r = c.Click(ChartItem::Notes, false, 120);
  EXPECT_TRUE(c.Controls().notes);
  EXPECT_EQ(r.heightChange, 120);
  r = c.Click(ChartItem::Notes, false, 120);
  EXPECT_FALSE(c.Controls().notes);
  EXPECT_EQ(r.heightChange, -120);
  r = c.Click(ChartItem::Notes, true, 120);
  EXPECT_TRUE(r.layOut);
  EXPECT_EQ(r.heightChange, 0);
}

// A press asks for a redraw even when the button cannot stay down. With connection 0 it comes up
// at once, with connection 2 it stays down and turns on the delta view.
TEST(ChartWindowControls, DeltaButtonStaysDownOnlyForADeltaTransformer) {
  ChartAxes axes;
  ChartWindowController c(axes);
  c.SetChartRelay(SomeRelay(), {.connection = 0, .settingMode = 1});
  EXPECT_TRUE(c.DeltaButton(true).redraw);
  EXPECT_FALSE(c.DeltaDown()) << "pops up again without a delta transformer";
  c.SetChartRelay(SomeRelay(), {.connection = 2, .settingMode = 1});
  c.DeltaButton(true);
  EXPECT_TRUE(c.DeltaDown());
  EXPECT_TRUE(c.ViewOptions().deltaView);
  // The argument of Deactivate decides only about the redraw; the button comes up although none is
  // asked for. It has to be pressed again before the second case.
  EXPECT_FALSE(c.Deactivate(false).redraw);
  EXPECT_FALSE(c.DeltaDown()) << "losing the focus pops it up";
  c.DeltaButton(true);
  EXPECT_TRUE(c.Deactivate(true).redraw);
}

// The edition plane shows in four places that must agree: the checked menu item, the caption, the
// view option and the enabled state of the plane menu.
TEST(ChartWindowPlanes, CombinedChartEnablesItemsAndPlanes) {
  ChartAxes axes;
  ChartWindowController c(axes);
  c.SetCombinedChart(true);
  EXPECT_TRUE(c.Enabled(ChartItem::PhaseList));
  EXPECT_TRUE(c.Enabled(ChartItem::TimeDifference));
  c.Click(ChartItem::TimeDifference);
  EXPECT_TRUE(c.Checked(ChartItem::TimeDifference));
  c.WindowHidden();
  EXPECT_FALSE(c.Checked(ChartItem::TimeDifference)) << "hiding the window unchecks it";
  EXPECT_TRUE(c.PlaneMenuEnabled());
  EXPECT_EQ(c.PlaneMenuCaption(), "PHASE PLANE");
  EXPECT_EQ(c.ViewOptions().plane, EditionPlane::Phase);

  // Choosing the plane that is already set must not redraw. The click after it really changes the
  // plane, so it asks both for a redraw and for the settings windows to follow.
  EXPECT_FALSE(c.SelectPlane(EditionPlane::Phase, true).redraw) << "already the phase plane";
  ChartCommandResult r = c.Click(ChartItem::NegSeqPlane);
  EXPECT_TRUE(r.redraw);
  EXPECT_TRUE(r.switchSettingsPlane);
  EXPECT_TRUE(c.Checked(ChartItem::NegSeqPlane));
  EXPECT_FALSE(c.Checked(ChartItem::PhasePlane));
  EXPECT_EQ(c.PlaneMenuCaption(), "NEGATIVE SEQUENCE PLANE");
  EXPECT_EQ(c.ViewOptions().plane, EditionPlane::NegativeSequence);

  // From another window: the plane follows, the settings windows are not switched back.
  r = c.SelectPlane(EditionPlane::Phase, false);
  EXPECT_FALSE(r.switchSettingsPlane);
  EXPECT_FALSE(r.redraw);
  EXPECT_EQ(c.PlaneMenuCaption(), "PHASE PLANE");

  // The negative sequence plane is chosen again so that releasing the combined chart has something
  // to undo. The phase item is then checked, but the view option is None, since a single chart has
  // no edition plane.
  c.Click(ChartItem::NegSeqPlane);
  c.SetCombinedChart(false);
  EXPECT_TRUE(c.Checked(ChartItem::PhasePlane)) << "released: the phase plane";
  EXPECT_EQ(c.PlaneMenuCaption(), "EDITION PLANE");
  EXPECT_FALSE(c.Enabled(ChartItem::SaveList));
  EXPECT_EQ(c.ViewOptions().plane, EditionPlane::None);
}

// After a fault, a relay in its phase-currents view makes the phase plane the edition plane
// and hides the plane menus; another relay brings them back, but only while the chart is
// combined. Without fault results nothing changes.
TEST(ChartWindowPlanes, PhaseCurrentsViewHidesThePlaneMenus) {
  // RelayShown takes whether there are fault results, then whether the relay is in its
  // phase-currents view. The negative sequence plane is chosen first so that a forced change to
  // the phase plane can be seen.
  ChartAxes axes;
  ChartWindowController c(axes);
  c.SetCombinedChart(true);
  c.Click(ChartItem::NegSeqPlane);
  ASSERT_TRUE(c.PlaneMenuShown());

  ChartWindowController::PlaneMenus r = c.RelayShown(false, true);
  EXPECT_FALSE(r.phasePlaneChosen);
  EXPECT_FALSE(r.shownChanged);
  EXPECT_TRUE(c.Checked(ChartItem::NegSeqPlane)) << "no fault results";

  r = c.RelayShown(true, true);
  EXPECT_TRUE(r.phasePlaneChosen);
  EXPECT_TRUE(r.shownChanged);
  EXPECT_FALSE(c.PlaneMenuShown());
  EXPECT_TRUE(c.Checked(ChartItem::PhasePlane));
  EXPECT_EQ(c.PlaneMenuCaption(), "PHASE PLANE");
  // The same call again reports no change, so a caller acting on the two flags does nothing twice.
  r = c.RelayShown(true, true);
  EXPECT_FALSE(r.phasePlaneChosen);
  EXPECT_FALSE(r.shownChanged);

  EXPECT_TRUE(c.RelayShown(true, false).shownChanged);
  EXPECT_TRUE(c.PlaneMenuShown());

  // The menus are hidden first and the combined chart released after that. The call that brought
  // them back above now leaves them hidden.
  c.RelayShown(true, true);
  c.SetCombinedChart(false);
  r = c.RelayShown(true, false);
  EXPECT_FALSE(r.shownChanged) << "single chart: the menus stay as they are";
  EXPECT_FALSE(c.PlaneMenuShown());
}

// "default" follows with the vertical line while the time-difference window reads the current
// under the pointer, with the horizontal line otherwise; the other choices stay as named.
TEST(ChartWindowControls, MouseLinesTiedToTheTimeDifferenceWindow) {
  struct Case {
    MouseLines lines;
    bool timeDiffOpen, vertical, horizontal;
  };
  // Columns: the choice, whether the time-difference window is open, then the expected vertical
  // and horizontal line. Only the two Default rows differ between open and closed.
  const Case cases[] = {
      {MouseLines::Default, true, true, false},     {MouseLines::Default, false, false, true},
      {MouseLines::Vertical, true, true, false},    {MouseLines::Vertical, false, true, false},
      {MouseLines::Horizontal, true, false, true},  {MouseLines::Horizontal, false, false, true},
      {MouseLines::Both, true, true, true},         {MouseLines::Both, false, true, true},
      {MouseLines::None, true, false, false},       {MouseLines::None, false, false, false},
  };
  for (const Case& c : cases) {
    const CursorLineChoice choice = CursorLinesFor(c.lines, c.timeDiffOpen);
    EXPECT_EQ(choice.vertical, c.vertical) << static_cast<int>(c.lines) << " " << c.timeDiffOpen;
    EXPECT_EQ(choice.horizontal, c.horizontal) << static_cast<int>(c.lines) << " " << c.timeDiffOpen;
  }
}

// gridColourChosen marks a colour that still has to be taken over. It stays set after the pick
// until GridColourStored clears it, so the colour is not applied again at later redraws.
TEST(ChartWindowControls, PickedGridColourIsDrawnOnce) {
  ChartAxes axes;
  ChartWindowController c(axes);
  c.Click(ChartItem::GridColour);
  EXPECT_TRUE(c.Controls().palette);
  EXPECT_TRUE(c.PickGridColour(clTeal).redraw);
  EXPECT_FALSE(c.Controls().palette);
  EXPECT_TRUE(c.ViewOptions().gridColourChosen);
  EXPECT_EQ(c.ViewOptions().gridColour, clTeal);
  c.GridColourStored();
  EXPECT_FALSE(c.ViewOptions().gridColourChosen);
}

// The sizes are asserted before the elements are read, because indexing or calling back() on a
// shorter list would be undefined behaviour.
TEST(ChartWindowTexts, NotesTemplateAndHelp) {
  ASSERT_EQ(ChartNotesTemplate().size(), 3u);
  EXPECT_EQ(ChartNotesTemplate()[0], "Title:              By:                For:");
  EXPECT_EQ(ChartNotesTemplate()[1], "No:                 Date:");
  ASSERT_EQ(CurveDeletionHelp().size(), 10u);
  EXPECT_EQ(CurveDeletionHelp().front(), "( X )");
  EXPECT_EQ(CurveDeletionHelp().back(), "NOTE: The last curve cannot be deleted.");
  int headings = 0;
  // The comparison yields a bool, which adds 1 for a heading and 0 for any other line.
  for (const HelpTextLine& line : ChartHelpText()) headings += line.style == HelpTextLine::Style::Heading;
  EXPECT_EQ(headings, 4);
  EXPECT_EQ(ChartHelpText().front().text, "(X) Click here to exit");
}

}  // namespace
}  // namespace netprot
