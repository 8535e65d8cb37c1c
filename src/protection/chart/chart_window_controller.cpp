/*
 * Holds the state behind the chart window's menu, buttons and boxes, and answers commands with
 * what the window has to do next: redraw, lay out anew, change its height, hide or switch the
 * settings' plane. The table kMenu gives the starting checks and enabled states, which the
 * constructor copies into items_; commands change them there, and ViewOptions gathers them with
 * the other choices for the drawing. ShowButtons derives the visible buttons from the relay, its
 * transformer and a menu check, so it has to run after a change to one of these. Scale alone works
 * on the axes.
 */
#include "protection/chart/chart_window_controller.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace netprot {

namespace {

using I = ChartItem;

// clang-format off
constexpr ChartMenuEntry kMenu[] = {
    {I::Export, "&File", "&Export diagram (wmf, bmp, jpg)", "BitmapItem"},
    {I::Copy, "&File", "&Copy to Clipboard", "CopyItem"},
    {I::SaveList, "&File", "&Save Relay List...", "SaveItem", false, false, false},
    {I::RecallList, "&File", "&Recall Relay List...", "RecallItem", false, false, false},
    {I::DeleteList, "&File", "&Delete Relay List...", "DeleteItem", false, false, false},
    {I::Exit, "&File", "E&xit", "ExitItem"},
    {I::Currents, "&View", "&Currents", "CurrentItem", true, true},
    {I::PhaseList, "&View", "&Phase relay list", "PhaseItem", true, true, false},
    {I::ResidualList, "&View", "&Residual relay list", "ResidualItem", true, true, false},
    {I::NegSeqList, "&View", "&Neg.seq.list", "NegseqItem", true, true, false},
    {I::Notes, "&View", "Notes", "NoteItem", true},
    {I::TimeDifference, "&View", "Time Difference", "TimeDiffItem", true, false, false},
    {I::RelayCurves, "&View", "Relay curves ...", "PhaseCurve"},
    {I::MouseLines, "&View", "Mouse lines ...", "MouseLineItem"},
    {I::DrawFullCurve, "&Options", "&Draw Full Curve", "DrawCurveOption", true},
    {I::ShowButtons, "&Options", "&Show buttons etc.", "HideItem", true, true},
    {I::ShowNote, "&Options", "Show note", "ShowNoteItem", true, true},
    {I::ShowPrefault, "&Options", "Show prefault current etc", "PrefaultItem", true, true},
    {I::GridColour, "&Options", "&Color of Grid", "ColorofGrid1"},
    {I::HideNumbers, "&Options", "Hide &numbers", "NumberItem", true},
    {I::HideTitle, "&Options", "Hide &title", "TitleItem", true},
    {I::ShowAmperes, "&Options", "Show &Ampers", "AmperItem", true},
    {I::ShowParamGroup, "&Options", "Show &Param.Group", "ParamItem", true, true},
    {I::FloatingLabel, "&Options", "Floating Label", "LabelItem", true, true},
    {I::LabelDialogue, "&Options", "floating label dialogue", "LabelDlg"},
    {I::TransformCurrent, "&Options", "Transform Current Param with Voltage", "CurrItem", true, true},
    {I::VerticalLine, "&Options", "Draw vertical line (def.time only)", "VertLineItem", true, true},
    {I::PhasePlane, "EDITION PLANE", "Phase Plane", "PhaseItem_rc", true, true},
    {I::NegSeqPlane, "EDITION PLANE", "Negative Sequence Plane", "NegSeqItem_rc", true},
    {I::Points, "&Markers", "&Points", "PointItem"},
    {I::Lines, "&Markers", "&Lines", "VerticItem"},
    {I::Help, "&Help", "&Help", "HelpMenu"},
};
// clang-format on
static_assert(std::size(kMenu) == kChartItems);

constexpr std::string_view kPhasePlaneCaption = "PHASE PLANE";
constexpr std::string_view kNegSeqPlaneCaption = "NEGATIVE SEQUENCE PLANE";
constexpr std::string_view kPlaneMenuIdle = "EDITION PLANE";

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run; changing checks
// and enabled states are in items_, not here.
std::span<const ChartMenuEntry> ChartMenu() { return kMenu; }

CursorLineChoice CursorLinesFor(MouseLines lines, bool timeDiffOpen) {
  switch (lines) {
    // The default follows the time difference window: a vertical line while it is open, a
    // horizontal one while it is closed.
    case MouseLines::Default: return {timeDiffOpen, !timeDiffOpen};
    case MouseLines::Vertical: return {true, false};
    case MouseLines::Horizontal: return {false, true};
    case MouseLines::Both: return {true, true};
    case MouseLines::None: break;
  }
  return {};
}

const ChartMenuEntry& ChartMenuEntryOf(ChartItem item) {
  for (const ChartMenuEntry& e : kMenu)
    if (e.item == item) return e;
  // Reached when an item has no entry in kMenu. The static_assert compares just the number of
  // entries, so a new item needs its own row there.
  throw std::out_of_range("chart menu item");
}

ChartWindowController::ChartWindowController(ChartAxes& axes) : axes_(axes) {
  // States are filed by item, not by row, so reordering the table changes the menu without mixing
  // up the checks.
  for (const ChartMenuEntry& e : kMenu) items_[Index(e.item)] = {e.checked, e.enabled};
  planeCaption_ = kPlaneMenuIdle;
}

bool ChartWindowController::SetChartRelay(const TComp* relay, ChartTransformerState transformer) {
  // The exchange stores the new key and hands back the old one, so the result is true just when
  // another relay came in. The transformer state is taken over even for the same relay, hence
  // ShowButtons runs either way.
  const ComponentKey before = std::exchange(chartRelay_, ComponentKey(relay));
  transformer_ = transformer;
  ShowButtons();
  return chartRelay_ != before;
}

void ChartWindowController::SetLineDamageShown(bool shown) {
  lineDamageShown_ = shown;
  ShowButtons();
}

void ChartWindowController::SetCombinedChart(bool down) {
  combined_ = down;
  // These items work only with the combined chart, so they are enabled and disabled along with it;
  // their checks stay as they were.
  for (ChartItem item :
       {I::SaveList, I::RecallList, I::DeleteList, I::PhaseList, I::ResidualList, I::NegSeqList, I::TimeDifference})
    items_[Index(item)].enabled = down;
  controls_.title = down;
  if (down) {
    planeCaption_ = Checked(I::PhasePlane) ? kPhasePlaneCaption : kNegSeqPlaneCaption;
  } else {
    // Leaving the combined chart goes back to the phase plane, but not as a menu choice, so no
    // redraw or settings switch is requested. SelectPlane may write the phase caption, so the idle
    // caption has to be set after it.
    SelectPlane(EditionPlane::Phase, false);
    planeCaption_ = kPlaneMenuIdle;
  }
}

ChartViewOptions ChartWindowController::ViewOptions() const {
  ChartViewOptions o;
  o.currents = Checked(I::Currents);
  o.drawFullCurve = Checked(I::DrawFullCurve);
  o.showNote = Checked(I::ShowNote);
  o.showPrefault = Checked(I::ShowPrefault);
  o.hideNumbers = Checked(I::HideNumbers);
  o.showAmperes = Checked(I::ShowAmperes);
  o.showParamGroup = Checked(I::ShowParamGroup);
  o.transformCurrent = Checked(I::TransformCurrent);
  o.verticalLine = Checked(I::VerticalLine);
  o.phaseCurves = phaseCurves_;
  o.residualCurves = residualCurves_;
  o.negSeqCurves = negSeqCurves_;
  o.phaseListItem = Checked(I::PhaseList);
  o.residualListItem = Checked(I::ResidualList);
  o.negSeqListItem = Checked(I::NegSeqList);
  o.deltaView = deltaDown_;
  // One of the two plane items stays checked even outside the combined chart, so the plane is
  // passed on just while combined; otherwise the options keep their default.
  if (combined_) o.plane = Checked(I::PhasePlane) ? EditionPlane::Phase : EditionPlane::NegativeSequence;
  o.mouseLines = mouseLines_;
  o.gridColourChosen = gridColourChosen_;
  o.gridColour = gridColour_;
  return o;
}

// Returns the state after the change, which callers pass straight on to the control that depends
// on it.
bool ChartWindowController::Toggle(ChartItem item) {
  ItemState& s = items_[Index(item)];
  s.checked = !s.checked;
  return s.checked;
}

void ChartWindowController::ShowButtons() {
  const bool shown = Checked(I::ShowButtons);
  controls_.axisButtons = shown;
  controls_.readOut = shown;
  // The button needs the menu check, a relay on the chart and a transformer whose state reports
  // delta; if one is missing, it is hidden.
  controls_.deltaButton = shown && !chartRelay_.Empty() && transformer_.Delta();
  controls_.lineDamageButton = shown && lineDamageShown_;
}

// The window's state and the notes' height matter for the Notes item alone. A result with nothing
// set means that the command is finished inside the controller or belongs to the window.
ChartCommandResult ChartWindowController::Click(ChartItem item, bool maximized, int notesHeight) {
  ChartCommandResult r;
  const bool hasRelay = !chartRelay_.Empty();
  switch (item) {
    case I::Exit:
      r.hideWindow = true;
      break;
    case I::Currents:
    case I::DrawFullCurve:
    case I::ShowAmperes:
    case I::TransformCurrent:
    case I::VerticalLine:
      Toggle(item);
      r.redraw = true;
      break;
    case I::ShowNote:
    case I::ShowPrefault:
    case I::HideNumbers:
    case I::ShowParamGroup:
      Toggle(item);
      // The check changes in any case, but without a relay on the chart no redraw is requested.
      r.redraw = hasRelay;
      break;
    case I::PhaseList:
    case I::ResidualList:
    case I::NegSeqList:
      // The window widens or narrows around the chart (`WidthAfterListClick`), or lays
      // itself out anew, once the lists show as checked.
      Toggle(item);
      break;
    case I::Notes: {
      const bool shown = Toggle(item);
      controls_.notes = shown;
      // A maximized window cannot grow, so the notes take room from the layout. Otherwise the
      // height changes by the notes' own: with 80, showing them gives +80 and hiding them -80,
      // which returns the window to its former height.
      if (maximized)
        r.layOut = true;
      else
        r.heightChange = shown ? notesHeight : -notesHeight;
      break;
    }
    case I::TimeDifference:
      Toggle(item);
      break;
    case I::FloatingLabel:
      // The labels' dialogue is there only while the labels may show.
      items_[Index(I::LabelDialogue)].enabled = Toggle(item);
      break;
    case I::HideTitle:
      // The chart moves up into the title's place, or down for it.
      controls_.title = !Toggle(item);
      r.layOut = true;
      break;
    case I::ShowButtons:
      // The check has to change first, because ShowButtons reads it.
      Toggle(item);
      ShowButtons();
      break;
    case I::RelayCurves:
      // Opens the box and asks for no redraw; CurveBoxOk closes it and requests one.
      controls_.curveBox = true;
      break;
    case I::MouseLines:
      controls_.linesBox = true;
      break;
    case I::GridColour:
      controls_.palette = true;
      break;
    case I::PhasePlane:
      // Choosing the plane that is already checked returns an empty result, so the settings are
      // not switched twice.
      return SelectPlane(EditionPlane::Phase, true);
    case I::NegSeqPlane:
      return SelectPlane(EditionPlane::NegativeSequence, true);
    case I::Help:
      controls_.helpMemo = !controls_.helpMemo;
      break;
    case I::Export:
    case I::Copy:
    case I::SaveList:
    case I::RecallList:
    case I::DeleteList:
    case I::LabelDialogue:
    case I::Points:
    case I::Lines:
      // The picture export is the window's own work; the saved lists, the floating labels,
      // the markers and the lines come with their windows.
      break;
  }
  return r;
}

ChartCommandResult ChartWindowController::Scale(ScaleButton button) {
  // Each press is judged by the decades the offsets give now, drawn or not yet.
  axes_.GetScale(finalTimeDecade_);
  switch (button) {
    case ScaleButton::DecrMinCurr:
      axes_.LowerMinimumCurrent();
      break;
    case ScaleButton::IncrMinCurr:
      axes_.RaiseMinimumCurrent();
      break;
    case ScaleButton::DecrMaxCurr:
      axes_.LowerMaximumCurrent();
      break;
    case ScaleButton::IncrMaxCurr:
      axes_.RaiseMaximumCurrent();
      break;
    case ScaleButton::IncrMaxT:
      axes_.RaiseTopTime();
      break;
    case ScaleButton::DecrMaxT:
      axes_.LowerTopTime();
      break;
    case ScaleButton::Reset:
      // The time offsets are set after ResetScales, so 0 and 1 hold whatever that call leaves in
      // them.
      axes_.ResetScales();
      axes_.topOffset = 0;
      axes_.bottomOffset = 1;
      break;
    case ScaleButton::MinTime:
      axes_.ToggleMinimumTime();
      break;
  }
  // Worked out again after the change, so that the redraw finds decades matching the new offsets.
  axes_.GetScale(finalTimeDecade_);
  return {.redraw = true};
}

ChartCommandResult ChartWindowController::SelectPlane(EditionPlane plane, bool fromMenu) {
  // EditionPlane::None counts as the phase plane. The two checks are written as opposites, which
  // keeps exactly one of them set.
  const bool phase = plane != EditionPlane::NegativeSequence;
  const ChartItem chosen = phase ? I::PhasePlane : I::NegSeqPlane;
  if (Checked(chosen)) return {};
  items_[Index(I::PhasePlane)].checked = phase;
  items_[Index(I::NegSeqPlane)].checked = !phase;
  planeCaption_ = phase ? kPhasePlaneCaption : kNegSeqPlaneCaption;
  ChartCommandResult r;
  // The settings follow a choice from the menu alone; the calls from SetCombinedChart and
  // RelayShown change just the checks and the caption.
  if (fromMenu) {
    r.switchSettingsPlane = true;
    r.redraw = true;
  }
  return r;
}

ChartWindowController::PlaneMenus ChartWindowController::RelayShown(bool faultResults, bool phaseCurrentsView) {
  PlaneMenus r;
  // Without fault results the plane and its menu stay as they are, and the answer reports no
  // change.
  if (!faultResults) return r;
  const bool wasShown = planeMenuShown_;
  if (phaseCurrentsView) {
    // Has to be read before SelectPlane checks the item; afterwards it would be false each time.
    r.phasePlaneChosen = !Checked(I::PhasePlane);
    SelectPlane(EditionPlane::Phase, false);
    planeMenuShown_ = false;
  } else if (combined_) {
    planeMenuShown_ = true;
  }
  r.shownChanged = wasShown != planeMenuShown_;
  return r;
}

ChartCommandResult ChartWindowController::DeltaButton(bool down) {
  // The button stays down just for a relay with a delta transformer; a press without one leaves
  // the view off, though a redraw is still requested.
  deltaDown_ = down && !chartRelay_.Empty() && transformer_.Delta();
  return {.redraw = true};
}

ChartCommandResult ChartWindowController::Deactivate(bool visible) {
  // The connection view ends when the window loses its place in front, and a hidden window is not
  // asked to redraw.
  deltaDown_ = false;
  return {.redraw = visible};
}

// Stores the choice without a redraw; the chart takes it up when CurveBoxOk asks for one or at the
// next drawing.
void ChartWindowController::SetCurveBox(bool phase, bool residual, bool negSeq) {
  phaseCurves_ = phase;
  residualCurves_ = residual;
  negSeqCurves_ = negSeq;
}

ChartCommandResult ChartWindowController::CurveBoxOk(bool visible) {
  controls_.curveBox = false;
  return {.redraw = visible};
}

ChartCommandResult ChartWindowController::PickGridColour(Color colour) {
  gridColour_ = colour;
  // Once a colour has been picked this stays set, which lets the drawing tell a picked colour from
  // the starting value.
  gridColourChosen_ = true;
  controls_.palette = false;
  return {.redraw = true};
}

void ChartWindowController::OfferCurveDeletion(bool fullCurveDown) {
  controls_.deleteButtons = true;
  controls_.fullCurveDown = fullCurveDown;
}

void ChartWindowController::HelpMemoClick(int x, int y) {
  // Just the top left corner of 24 by 16 pixels closes the memo: (23, 15) does, (24, 0) does not.
  if (x >= 0 && x < 24 && y >= 0 && y < 16) controls_.helpMemo = false;
}

}  // namespace netprot
