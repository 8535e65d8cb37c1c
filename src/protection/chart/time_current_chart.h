#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/diagram/component_key.h"
#include "model/results/calculation_progress.h"
#include "platform/canvas.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/chart_cursor_lines.h"
#include "protection/chart/chart_lines.h"
#include "protection/chart/chart_markers.h"
#include "protection/chart/chart_options.h"
#include "protection/chart/curve_identifiers.h"
#include "protection/chart/fault_marks.h"
#include "protection/chart/relay_characteristic.h"
#include "protection/chart/relay_lists.h"
#include "protection/chart/relay_slots.h"

namespace netprot {

class ParameterWindows;
class TComp;
class TCompSet;

// The chart's damage and starting curves: the components whose curves are drawn (none: no
// curve).
struct DamageSources {
  ComponentKey line;
  ComponentKey transformer;
  ComponentKey motor;
};

struct MouseUpResult {
  bool offerDeleteCurve = false;  // a click on a curve identifier: "delete curve", "full curve"
  bool fullCurvePressed = false;  // the clicked curve is the full-curve choice
  bool relayout = false;          // something was dragged or clicked: repaint
};

// The time-current chart as one document: the axes, the relays kept in its slots with their
// label offsets, the window's options, the fault marks and the common voltage. A window
// only shows it:
//
//   TimeCurrentChart chart(diagram);        // one per chart window
//   chart.options.combined = relayChartButtonDown;
//   chart.Resize(imageWidth, imageHeight);  // on every resize
//   chart.ShowRelay(relay, shiftHeld);      // a click on a relay, or its pop-up's command
//   chart.Paint(canvas);                    // the whole picture, from the state alone
//
// Mouse: MouseDown / MouseUp with the press and release positions (a release within one
// pixel of the press is a click: `MouseUpResult::offerDeleteCurve`, then DeleteGrabbedCurve
// or ToggleFullCurve on the buttons); ReadOut(x, y) gives the cursor's current and time
// text. Removing: RemoveRelayIf (a relay deleted), RemoveFromArrays (a component leaving the
// diagram), ClearArrays (relay-chart button toggled), ForgetDiagram (diagram cleared). Texts
// beside the chart: RelayListLines, RatioText, CommonVoltageText. After the window changes
// an option it repaints. The chart keeps the keys of its components and finds them in the
// diagram at each use: one that left the diagram is neither drawn nor read.
class TimeCurrentChart {
 public:
  // An identifier is written 8 pixels right of its anchor plus offset; a press in the 10 x 12
  // box there grabs it.
  static constexpr int kIdentifierDx = 8;
  static constexpr int kIdentifierWidth = 10;
  static constexpr int kIdentifierHeight = 12;

  ChartAxes axes;
  ChartOptions options;
  RelaySlots slots;
  FaultMarks marks;
  DamageSources damage;
  // Where the transformer's damage-curve settings are read while they are being edited
  // (none: as stored).
  const ParameterWindows* liveParameters = nullptr;
  ChartMarkers markers;        // the marker window's list and the names' places
  ChartLines lines;            // the line window's list and the names' places
  ChartCursorLines cursorLines;
  float commonVoltage = 0.0f;  // V: the transformer voltage of the relay shown last
  // A grid colour just picked: the next Paint draws the grid in it and keeps it with the
  // shown relay's current transformer, whose colour later paints read (0, as black is
  // kept, reads silver).
  std::optional<Color> chosenGridColor;

  explicit TimeCurrentChart(const TCompSet& diagram);

  // The image size; the reference plot size is taken at the first call.
  void Resize(int imageWidth, int imageHeight);
  // (x, y) scale of the label offsets: the plot size over the reference plot size.
  std::pair<float, float> SizeScaling() const;

  // Puts the relay in the chart (slot 0; with the relay-chart button down or Shift held the
  // others stay behind it). A relay without a current transformer is not shown: false.
  bool ShowRelay(TComp* relay, bool shift);
  // The component of a key the chart keeps, while it is in the diagram.
  TComp* Find(const ComponentKey& key) const { return key.In(diagram_); }
  // The relay shown last, while it is in the diagram.
  TComp* ShownRelay() const { return shown_.In(diagram_); }
  const ComponentKey& ShownKey() const { return shown_; }
  // The chart shows the component: the relay shown last, or a relay or current transformer
  // of its slots (the curves and the relay lists name them).
  bool Shows(const TComp& component) const {
    return shown_.Of(&component) || slots.RelayInList(&component) || slots.TransformerInList(&component);
  }
  // The relay and the current transformer of a slot, while they are in the diagram.
  TComp* RelayOfSlot(int slot) const { return slots.At(slot).relay.In(diagram_); }
  TComp* TransformerOfSlot(int slot) const { return slots.At(slot).transformer.In(diagram_); }
  // The components of the damage and starting curves, while they are in the diagram.
  TComp* DamageLine() const { return damage.line.In(diagram_); }
  TComp* DamageTransformer() const { return damage.transformer.In(diagram_); }
  TComp* DamageMotor() const { return damage.motor.In(diagram_); }
  void ClearArrays();
  // The diagram was cleared or replaced: every handle the chart holds is forgotten (shown
  // relay, slots, damage components, full-curve choice, colours, legend); scales stay.
  void ForgetDiagram();
  void RemoveRelayIf(const TComp* relay);
  void RemoveFromArrays(const TComp* component);

  // Paints everything: the axes, every shown relay's curves with their identifiers, the
  // damage and starting curves with their names, and the fault marks of the last
  // calculation. The vertical offset moves every y (the title block of an export).
  void Paint(Canvas& canvas, int verticalOffset = 0);

  // --- mouse ---------------------------------------------------------------------------
  // A press on a curve identifier or a marker's name shows the drag image there; a release
  // hides it and forgets the vertical cursor line. With Shift a press on an identifier
  // removes its relay (not the only one), and the release asks for a relayout.
  void MouseDown(int x, int y, bool shift);
  MouseUpResult MouseUp(int x, int y);
  // The pointer moved with the left button held: whatever is grabbed, the drag image
  // follows it.
  void MouseDrag(int x, int y);
  const DragImage& Drag() const { return drag_; }
  // The cursor lines follow the pointer while a fault's results are shown, where the
  // read-out boxes follow it: with "&Currents" the chosen lines inside the plot (on a
  // transposed chart the vertical line, whatever the choice), not over the prefault spot;
  // without it the vertical line while the time-difference window is open.
  void FollowCursor(int x, int y, CursorLineChoice choice, bool timeDiffOpen);
  // Alt-click on the background: transposes the chart.
  void Transpose() { axes.normalOrientation = !axes.normalOrientation; }
  // The labels of the relays in the slots, slot 0 first (the window's Alt-click beside the
  // chart shows them, one message each).
  std::vector<std::string> SlotRelayLabels() const;
  // The buttons offered after a click on an identifier.
  void DeleteGrabbedCurve();
  void ToggleFullCurve();
  // The legend spot under the cursor (its rectangle enlarged by 2, the first of 0..6): its
  // text, its value ("=" + "%8.1f" + "A") and colour; none while the spots are switched off.
  struct LegendReadOut {
    bool found = false;
    std::string text, value;
    Color color = clBlack;
  };
  LegendReadOut LegendAt(int x, int y) const;
  // The three read-out boxes while the mouse moves over the chart after a fault: with
  // "&Currents" the currents at the cursor's time (or the prefault current over its spot),
  // otherwise the legend of the spot under the cursor; empty boxes elsewhere.
  struct ReadOutBox {
    std::string text;
    Color color = clBlack;
    bool symbolFont = false;  // 0xD6 is the radical sign
  };
  std::array<ReadOutBox, 3> CurrentBoxes(int x, int y) const;
  // "Current and time of the cursor position": "0.123s     456.7A"; empty outside the plot.
  std::string ReadOut(int x, int y) const;

  // --- texts beside the chart ----------------------------------------------------------
  const std::vector<CurveIdentifier>& Identifiers() const { return identifiers_; }
  // The index (0..9) of a transformer's curve colour, its number; -1 without one.
  int CtColorIndexOf(const TComp* transformer) const;
  // The lines of the phase, residual and negative-sequence lists for the export, each text
  // line after its colour line "}])" + index.
  std::array<std::vector<std::string>, 3> RelayListLines(bool phase, bool residual, bool negSeq) const;
  // The entries of one list as the last Paint numbered them (PaintRelayList paints them).
  std::vector<RelayListEntry> RelayListEntries(CurveList list) const;
  // The CT ratio caption of the shown relay ("400:5" and the root sign of a delta).
  std::string RatioText() const;
  // "Common Voltage   20.0 kV" (the program's decimal separator); empty without a common
  // voltage.
  std::string CommonVoltageText() const;

  // The window's three remove buttons (line, transformer, motor): shown exactly when the
  // chart has that curve's component; their hints "damage curve of " / "starting curve of "
  // + label.
  struct RemoveButton {
    bool visible = false;
    std::string hint;
  };
  std::array<RemoveButton, 3> RemoveButtons() const;
  // Before every fault calculation and when the diagram is cleared: the relay slots, their
  // label offsets and the full-curve choice emptied, the legend forgotten, the orientation
  // normal, the grid colour just picked dropped and the plot's present size taken as the
  // reference of the label offsets. The user's scale offsets stay, and so does the relay on
  // show (its next drawing puts it in slot 0 again).
  void Initialize();
  // A fault command's click: Initialize, keeping what it empties until the run ends; a second
  // click before the run keeps what the first one found. True when this click kept it.
  bool InitializeForRun();
  // The run ended: when it was stopped, what its click emptied comes back (true); otherwise,
  // or with nothing kept, the kept state is dropped.
  bool RunEnded(RunEnd end);
  // The relay drawn last by Paint (none before).
  const TComp* RelayBeingDrawn() const { return drawn_.In(diagram_); }

  // The anchors of the drawn curves, by relay (elements 1..6 at 0..5).
  const RelayAnchors* AnchorsOf(const TComp* relay) const;
  // The full-curve choice (element -1: none).
  ComponentKey fullCurveRelay;
  int fullCurveElement = -1;

  // Where the identifier of a slot's element is written (before its 8-pixel indent); (-1,
  // -1) when the element drew nothing in the last Paint.
  Point IdentifierPosition(int slot, int element) const;

 private:
  void AddRelayToChart(const TComp* relay, const TComp* transformer, bool shift);
  std::array<const SlotRelay*, RelaySlots::kSlots> SlotRelays(std::array<SlotRelay, RelaySlots::kSlots>& storage) const;
  void UpdateIdentifiers();
  Color IdentifierColor(const CurveIdentifier& id) const;
  void PaintIdentifiers(Canvas& canvas, int verticalOffset);
  void PaintDamageCurves(Canvas& canvas, int verticalOffset);
  void PaintFaultMarks(Canvas& canvas, int verticalOffset);
  void PaintCurrentsOverTime(const TComp& shown, Canvas& canvas, int verticalOffset);
  std::array<ReadOutBox, 3> CurrentsAtTime(float time, bool transposed) const;
  // The shown relay's fault results are on show.
  bool FaultShown() const;
  bool OverPrefaultSpot(int x, int y) const;
  RelayDrawOptions DrawOptions(int verticalOffset) const;
  // As CtColorIndexOf; 1 without a transformer.
  int CtColorIndex(const TComp* transformer) const;

  // What a fault command's click emptied, until its run ends.
  struct BeforeRun {
    RelaySlots slots;
    std::map<ComponentKey, RelayAnchors> anchors;
    std::vector<CurveIdentifier> identifiers;
    FaultMarks marks;
    ComponentKey fullCurveRelay;
    int fullCurveElement = -1;
    bool normalOrientation = true;
    std::optional<Color> chosenGridColor;
    int referenceW = 0, referenceH = 0;
  };
  std::optional<BeforeRun> beforeRun_;
  // A component leaving the chart leaves what a click kept, too.
  void ForgetKept(const TComp* component);

  const TCompSet& diagram_;
  ComponentKey shown_;
  ComponentKey drawn_;
  int referenceW_ = 0, referenceH_ = 0;
  std::vector<CurveIdentifier> identifiers_;
  std::map<ComponentKey, RelayAnchors> anchors_;
  bool GrabDamageName(int x, int y);
  void DropDamageName(int x, int y);

  struct Grab {
    int slot = -1, element = -1;
    int downX = -1, downY = -1;
    // A damage-curve name: its component, curve, place at the press and the voltage its
    // stored current refers to.
    ComponentKey nameOwner = {};
    int curve = 0;
    Point name{-1, -1};
    float voltage = 0.0f;
    // A marker's or a line's name (index in its list).
    int marker = -1, line = -1;
  } grab_;
  DragImage drag_;
  std::pair<int, int> clicked_{-1, -1};  // slot and element of the last identifier click
  bool removed_ = false;                 // the last press removed a relay (Shift)
};

}  // namespace netprot
