#pragma once

#include <array>
#include <span>
#include <string_view>

#include "model/diagram/component_key.h"
#include "platform/color.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/chart_cursor_lines.h"
#include "protection/chart/fault_marks.h"

namespace netprot {

class TComp;

// The menu items of the relay chart window, in menu order.
enum class ChartItem {
  // "&File"
  Export,
  Copy,
  SaveList,
  RecallList,
  DeleteList,
  Exit,
  // "&View"
  Currents,
  PhaseList,
  ResidualList,
  NegSeqList,
  Notes,
  TimeDifference,
  RelayCurves,
  MouseLines,
  // "&Options"
  DrawFullCurve,
  ShowButtons,
  ShowNote,
  ShowPrefault,
  GridColour,
  HideNumbers,
  HideTitle,
  ShowAmperes,
  ShowParamGroup,
  FloatingLabel,
  LabelDialogue,
  TransformCurrent,
  VerticalLine,
  // "EDITION PLANE"
  PhasePlane,
  NegSeqPlane,
  // "&Markers"
  Points,
  Lines,
  // "&Help"
  Help,
};
inline constexpr int kChartItems = static_cast<int>(ChartItem::Help) + 1;

struct ChartMenuEntry {
  ChartItem item;
  std::string_view menu;     // the menu's caption
  std::string_view caption;  // the item's caption (the "&Help" menu is an item itself)
  std::string_view name;     // the item's object name
  bool checkable = false;
  bool checked = false;  // at start
  bool enabled = true;   // at start
};
// The window's menu, in order.
std::span<const ChartMenuEntry> ChartMenu();
const ChartMenuEntry& ChartMenuEntryOf(ChartItem item);

// The window's scale buttons.
enum class ScaleButton {
  DecrMinCurr,
  IncrMinCurr,
  DecrMaxCurr,
  IncrMaxCurr,
  IncrMaxT,
  DecrMaxT,
  Reset,
  MinTime,
};

// The "mouse lines" choice: which cursor lines follow the pointer.
enum class MouseLines { Default, Vertical, Horizontal, Both, None };
// The lines that follow the pointer: "default" is the vertical line while the time-difference
// window is open (it reads the current under the pointer), the horizontal line otherwise.
CursorLineChoice CursorLinesFor(MouseLines lines, bool timeDiffOpen);

// What the chart needs of the window's options when it is drawn.
struct ChartViewOptions {
  bool currents = true;          // "&Currents": the fault-current marks over time
  bool drawFullCurve = false;    // "&Draw Full Curve"
  bool showNote = true;          // "Show note"
  bool showPrefault = true;      // "Show prefault current etc"
  bool hideNumbers = false;      // "Hide &numbers"
  bool showAmperes = false;      // "Show &Ampers"
  bool showParamGroup = true;    // "Show &Param.Group"
  bool transformCurrent = true;  // "Transform Current Param with Voltage"
  bool verticalLine = true;      // "Draw vertical line (def.time only)"
  bool phaseCurves = true;       // curve box "phase"
  bool residualCurves = true;    // curve box "residual"
  bool negSeqCurves = true;      // curve box "neg.seq"
  bool phaseListItem = true;     // "&Phase relay list"
  bool residualListItem = true;  // "&Residual relay list"
  bool negSeqListItem = true;    // "&Neg.seq.list"
  bool deltaView = false;        // the "D" button is down
  EditionPlane plane = EditionPlane::None;
  MouseLines mouseLines = MouseLines::Default;
  // A grid colour just picked from the palette: drawn and kept with the relay's current
  // transformer; otherwise the chart takes the transformer's own.
  bool gridColourChosen = false;
  Color gridColour = clSilver;
};

// What the chart window's current transformer is, for the buttons that depend on it.
struct ChartTransformerState {
  int connection = 0;   // 0 star, otherwise a delta connection
  int settingMode = 0;  // 0 primary amperes
  bool Delta() const { return connection != 0 && settingMode != 0; }
};

// The controls of the window whose visibility follows the commands.
struct ChartWindowControls {
  bool title = false;
  bool axisButtons = true;  // the six current and time buttons, "R" and the minimum-time button
  bool readOut = true;      // the cursor read-out and the "Hint" button
  bool deltaButton = false;
  bool lineDamageButton = false;
  bool curveBox = false;
  bool linesBox = false;
  bool helpMemo = false;  // help on deleting curves
  bool helpText = false;  // the "Hint" text
  bool palette = false;
  bool notes = false;
  bool deleteButtons = false;  // "full curve", "delete curve", "cancel"
  bool fullCurveDown = false;
};

// The window's answer to a command: redraw the chart relay, hide the window.
struct ChartCommandResult {
  bool redraw = false;
  bool hideWindow = false;
  bool layOut = false;               // lay the window out again (FormResize)
  bool switchSettingsPlane = false;  // the PGQ and recloser windows follow the plane
  int heightChange = 0;              // the window grows (or shrinks) by this
};

// The main window's relay-chart button ("Show char. of all clicked relays"): up, down, and
// down with the caption "/", which keeps the chart window hidden. A click steps through them.
enum class RelayChartButton { Up, Down, DownHidden };
inline RelayChartButton NextRelayChartButton(RelayChartButton state) {
  switch (state) {
    case RelayChartButton::Up:
      return RelayChartButton::Down;
    case RelayChartButton::Down:
      return RelayChartButton::DownHidden;
    case RelayChartButton::DownHidden:
      break;
  }
  return RelayChartButton::Up;
}

// The rules of the relay chart window: its menu items' check marks and enabled states, the
// scale buttons on the chart's axes, the chart relay, the plane, and which controls show.
// The window shows the state and, when a command asks for it, redraws the chart relay.
class ChartWindowController {
 public:
  // The scale buttons work on the chart's axes.
  explicit ChartWindowController(ChartAxes& axes);

  ChartAxes& Axes() { return axes_; }
  const ChartAxes& Axes() const { return axes_; }

  // The relay whose chart is shown (none at start).
  const ComponentKey& ChartRelay() const { return chartRelay_; }
  // The chart relay and its current transformer: the "D" button shows only for a delta
  // connection. True when the chart now shows another relay than before: the cursor
  // read-out, which named the last relay's curve, is then emptied.
  bool SetChartRelay(const TComp* relay, ChartTransformerState transformer = {});
  void SetFinalTimeDecade(int decade) { finalTimeDecade_ = decade; }
  // The main window's relay-chart button: the combined chart of every clicked relay.
  void SetCombinedChart(bool down);
  bool CombinedChart() const { return combined_; }
  // The relay-chart button's "/": a shown relay leaves the window hidden.
  void SetKeepHidden(bool hidden) { keepHidden_ = hidden; }
  bool KeepHidden() const { return keepHidden_; }
  void SetLineDamageShown(bool shown);

  bool Checked(ChartItem item) const { return items_[Index(item)].checked; }
  bool Enabled(ChartItem item) const { return items_[Index(item)].enabled; }
  std::string_view PlaneMenuCaption() const { return planeCaption_; }
  bool PlaneMenuEnabled() const { return combined_; }
  const ChartWindowControls& Controls() const { return controls_; }
  ChartViewOptions ViewOptions() const;
  // The picked grid colour has been drawn and stored: later redraws take the stored one.
  void GridColourStored() { gridColourChosen_ = false; }

  // A menu item's click. `maximized` and `notesHeight` size the notes box.
  ChartCommandResult Click(ChartItem item, bool maximized = false, int notesHeight = 0);
  ChartCommandResult Scale(ScaleButton button);
  // The plane items, also called by the main window and the settings windows; only a
  // click on the item itself (`fromMenu`) switches the settings windows and redraws.
  ChartCommandResult SelectPlane(EditionPlane plane, bool fromMenu);
  // A relay goes into the chart. After a fault, a relay in its phase-currents view makes
  // the phase plane the edition plane and hides the plane menus (the chart's and the PGQ
  // window's); any other relay shows them again while the relay-chart button is down.
  struct PlaneMenus {
    bool phasePlaneChosen = false;  // the plane switched to the phase plane
    bool shownChanged = false;      // the menus' visibility changed
  };
  PlaneMenus RelayShown(bool faultResults, bool phaseCurrentsView);
  bool PlaneMenuShown() const { return planeMenuShown_; }

  // The "D" button pressed (down) or released; the caption is red while down.
  ChartCommandResult DeltaButton(bool down);
  bool DeltaDown() const { return deltaDown_; }
  // The window was hidden: the time-difference window goes with it.
  void WindowHidden() { items_[Index(ChartItem::TimeDifference)].checked = false; }
  // The window loses the focus: the "D" button pops up.
  ChartCommandResult Deactivate(bool visible);

  // The curve box's three ticks and its "OK".
  void SetCurveBox(bool phase, bool residual, bool negSeq);
  ChartCommandResult CurveBoxOk(bool visible);
  // A radio button of the lines box: the box closes when the lines timer fires.
  void ChooseMouseLines(MouseLines lines) { mouseLines_ = lines; }
  void LinesTimerFired() { controls_.linesBox = false; }
  // The palette's pixel under the pointer becomes the grid colour.
  ChartCommandResult PickGridColour(Color colour);

  // A click on a curve identifier offers "delete curve", "cancel" and "full curve".
  void OfferCurveDeletion(bool fullCurveDown);
  void HideCurveDeletion() { controls_.deleteButtons = false; }
  // "Hint" shows the help text; a click in its top 20 pixels hides it.
  void ShowHelpText() { controls_.helpText = true; }
  void HideHelpText() { controls_.helpText = false; }
  // A click in the curve-deletion help's top-left 24 x 16 pixels closes it.
  void HelpMemoClick(int x, int y);

 private:
  struct ItemState {
    bool checked = false;
    bool enabled = true;
  };
  static std::size_t Index(ChartItem item) { return static_cast<std::size_t>(item); }
  bool Toggle(ChartItem item);
  void ShowButtons();

  std::array<ItemState, kChartItems> items_{};
  ChartAxes& axes_;
  ChartWindowControls controls_;
  ComponentKey chartRelay_;
  ChartTransformerState transformer_;
  int finalTimeDecade_ = 1;
  bool combined_ = false;
  bool keepHidden_ = false;
  bool lineDamageShown_ = false;
  bool deltaDown_ = false;
  bool phaseCurves_ = true, residualCurves_ = true, negSeqCurves_ = true;
  MouseLines mouseLines_ = MouseLines::Default;
  bool gridColourChosen_ = false;
  Color gridColour_ = clSilver;
  std::string_view planeCaption_ = "Edition plane";
  bool planeMenuShown_ = true;
};

}  // namespace netprot
