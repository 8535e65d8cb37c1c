#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/diagram/component_key.h"
#include "model/ports/transformer_questions.h"
#include "platform/canvas.h"
#include "platform/signal.h"
#include "protection/distance/distance_window_rules.h"
#include "protection/distance/label_drag.h"
#include "protection/distance/rx_plane.h"

namespace netprot {

class TComp;
class TCompSet;
class TDist;
class SavedViewsPanel;

// The R-X diagram of a distance window as one plain controller: it draws the first relay's
// zones (mho circles or polygons), the further relays, the measured loops, the markers,
// R-X lines and impedance lines on a Canvas, and keeps the state of the controls over the
// image (the squares that offer a start or a position, the line and relay buttons, the
// relay box, the origin marker). A window's Qt view paints it and forwards the mouse. It
// keeps no component's address: buttons hold a line's slot or a relay's place in the
// view's list, the caption its relay's key.

// The View and Options menu checks the drawing reads.
struct RxDiagramOptions {
  std::array<bool, 5> zoneShown{true, true, true, true, true};
  bool lineImpedance = false;  // "Z of &Line"
  bool axisUnits = false;      // "Show Axis &Units"
  bool keepScale = false;
  bool hideImpedances = false;
  bool hideLoadZones = false;
  bool hideLoadZoneNames = false;
  bool hideOutOfStepZones = false;
  bool hideOutOfStepNames = false;
  bool hideSymbol = false;
  bool lineMarkers = false;  // "Show impedance line &markers"
  bool multiRelay = false;   // the multi-relay button is down
};

// What the window adds at each drawing: the result time on show and the activation test's
// impedance while its panel offers one.
struct RxDrawInputs {
  float resultTime = 0.0f;
  std::optional<TComplex> testPoint;
};

// A control over the image: shown or not, its place, caption and hint, and its tag (a
// square's start, a line's slot, a relay's place in the view's list).
struct RxControl {
  bool visible = false;
  Point at;
  std::string caption;
  std::string hint;
  int tag = -1;
};

// The relay box opened by a relay button.
struct RxRelayBox {
  bool visible = false;
  std::string caption;
  bool removeEnabled = false;
  bool hideDown = false;
  int relay = -1;  // place in the view's list
};

inline constexpr int kLargestScaleStep = ScaleStep::kLargest;

class RxDiagram final : public WindingPairCollector {
 public:
  // Watches the diagram: a component leaving it takes the controls that could point at it.
  RxDiagram(TDist& model, const TCompSet& diagram);
  RxDiagram(const RxDiagram&) = delete;
  RxDiagram& operator=(const RxDiagram&) = delete;

  TDist& Model() { return model_; }
  const TCompSet& Diagram() const { return diagram_; }
  // The other distance window's diagram, which shares the cancel tag and relay-button memory.
  void Pair(RxDiagram& other);

  RxDiagramOptions options;
  Color gridColour = clSilver;
  // The small relay picture of the plane shown, at (13, 1) unless "Hide S&ymbol" is checked;
  // the window gives the symbol painters.
  std::function<void(Canvas& canvas, DistanceKind kind, bool residualPlane)> symbolPainter;

  // --- image and scale -------------------------------------------------------------------
  // The image's side; the first one is remembered as the width at creation.
  void SetImageWidth(int width);
  const RxScale& Scale() const { return scale_; }
  int ScaleStep() const { return step_.Step(); }
  const ::netprot::ScaleStep& Step() const { return step_; }
  void IncreaseScale() { step_.Increase(); }  // at most 36
  // Not while the scale is small; may go below 0.
  void DecreaseScale() { step_.Decrease(scale_.smallScale); }
  void ResetScale() { step_.Reset(); }
  // The scale of a largest zone size, after the window's scale step, unless kept.
  void ScaleFor(float largestZone);

  // --- drawing ---------------------------------------------------------------------------
  // White image, the lines' ends recomputed, the first relay in full, the further relays'
  // zones, then the impedance lines; the squares on offer placed again at the line ends and
  // the origin. Nothing but white without a relay.
  void Draw(Canvas& canvas, const RxDrawInputs& inputs);
  // The window caption: the label of the relay of the window's kind clicked last and the
  // plane drawn; it stays while a clicked relay waits for its place (green squares). Empty
  // before the first drawing and once that relay left the diagram.
  std::string Caption() const;
  RxCanvasFrame Frame() const;
  // For under the image: a line for each polygonal relay drawn whose drawing limited an
  // angle so that its zones are not those its evaluation tests (`PolygonAngleNote`).
  std::vector<std::string> AngleNotes() const;

  // --- impedance lines (a branch clicked while collecting) -------------------------------
  bool Collecting() const { return collecting_; }
  void SetCollecting(bool down) { collecting_ = down; }
  // The branch is added at once as the first line, or the start squares are offered; the
  // winding pair (of a three-winding transformer) is kept for the line that follows.
  void BranchClicked(TComp& branch, int windingPair);
  // A three-winding transformer clicked while collecting lines needs its winding pair.
  bool NeedsWindingPair(const TComp& branch) const override;
  const std::vector<RxControl>& StartSquares() const { return startSquares_; }
  const std::vector<RxControl>& PositionSquares() const { return positionSquares_; }
  const RxControl& CancelRelayButton() const { return cancelRelay_; }
  // Red square k: the pending branch becomes a line from it.
  void ImpedImgClick(int k);
  void CancelRelayButClick();
  // The green squares go (and "cancel" with them unless it serves the red ones): the relay
  // that waited for its place does not join the view.
  void HideOhmImages();
  // "C": every line gone (the window asks first when the user pressed it).
  void ClearCompButClick();
  // The style of the line in the "imped" button's tag.
  void SetColorIndex(int index);
  void SetThickness(int thickness);

  // --- relays shown together -------------------------------------------------------------
  // A distance relay clicked on the diagram (`TDist.AddToRelayList`): the list restarts
  // with it, or, in multi-relay mode, the position squares are offered for it. While a
  // relay button of either window is shown, the list restarts; a multi-relay view is first
  // saved under an automatic title unless this window's relay button was used last.
  void RelayClicked(TComp& relay);
  // Green square k: the relay clicked last joins the view there; it is returned (none when
  // nothing joined). The other window's green squares go too.
  TComp* OhmImgClick(int k);
  // The other window took a place: this one's green squares and "cancel" went.
  Signal<> squaresHidden;
  void MultiRelButClick(bool down);
  // Relay button 0 or 1: the box for its relay, which is returned (none for no relay).
  TComp* RelButClick(int button);
  // While a relay button's relay is shown through its click procedure, the view keeps its
  // relays for it; none ends that.
  void ShowingButtonRelay(const TComp* relay) { buttonRelay_ = ComponentKey(relay); }
  const RxRelayBox& RelayBox() const { return box_; }
  void HideButClick(bool down);
  void RemoveButClick();
  void CancelBoxButClick() { box_.visible = false; }

  // --- saved views and notices -----------------------------------------------------------
  // The window's save panel and its kind's view list: a relay clicked while a relay button
  // is shown saves the multi-relay view there first (see `RelayClicked`).
  void AttachViews(SavedViewsPanel& panel, std::vector<std::vector<std::string>>& views);
  // The save panel's commands on the attached list (nothing without one). A recalled view
  // with relays puts the multi-relay button down; its first relay is returned for the grid.
  void OpenViews();
  void SaveView(std::string_view diagramTitle);
  TComp* RecallView();
  void DeleteView();
  // One-line notices on the diagram; a click hides them.
  const RxControl& NoteButton() const { return note_; }
  void ShowNote(std::string_view text);
  void NoteButClick() { note_.visible = false; }

  // --- style of an impedance line ---------------------------------------------------------
  // "imped": the colour picker at the top left, 20 pixels down, the pen picker below it.
  void InfoButClick();
  const RxControl& ColourPicker() const { return colourPicker_; }
  const RxControl& PenPicker() const { return penPicker_; }
  // A click in a picker styles the line of the "imped" button; both pickers hide.
  void ColourPicked(int x, int y);
  void PenPicked(int x);
  void HidePickers();

  // The controls lost what they pointed at (a relay, line or transformer left the
  // diagram, or every component did), or "Clear results" emptied the view: the window
  // draws again.
  Signal<> forgot;

  // --- mouse -----------------------------------------------------------------------------
  void MouseDown(Point p);
  // The readout of the impedance under the cursor; the buttons under it are offered.
  std::string MouseMove(Point p, bool leftButtonHeld);
  // True when the diagram must be drawn again.
  bool MouseUp(Point p);
  const RxControl& InfoButton() const { return info_; }
  const std::array<RxControl, 2>& RelayButtons() const { return relayButtons_; }
  const RxControl& OriginMarker() const { return originMarker_; }
  const RxControl& DragOutline() const { return dragOutline_; }

 private:
  // The style of the line in an impedance slot (0..6; any other changes nothing).
  void SetSlotColour(int slot, int index);
  void SetSlotThickness(int slot, int thickness);
  void DrawFirstMho(TComp& relay, Canvas& canvas, const RxDrawInputs& inputs);
  void DrawFirstPolygon(TComp& relay, Canvas& canvas, const RxDrawInputs& inputs);
  void DrawCommon(TComp& relay, Canvas& canvas, const RxDrawInputs& inputs, float lineZ, float lineAngle);
  void DrawOnlyChar(Canvas& canvas);
  void SetCaption(const TComp& drawn, bool residualPlane);
  void OfferSquares(std::vector<RxControl>& squares);
  DragScene Scene();
  TComp* RelayOfId(const std::string& id) const;
  void HideSquares();
  void ForgetControls();
  // "Clear results": no impedance line and no relay are left, the multi-relay button is up.
  void ResultsCleared();

  TDist& model_;
  const TCompSet& diagram_;
  RxDiagram* peer_ = nullptr;
  RxScale scale_;
  float scaleBase_ = 0.0f;
  ::netprot::ScaleStep step_;
  int windingPair_ = 0;
  ComponentKey captionRelay_;  // the relay the caption names
  bool captionResidual_ = false;
  bool residualShown_ = false;
  bool collecting_ = false;
  std::vector<RxControl> startSquares_;
  std::vector<RxControl> positionSquares_;
  RxControl cancelRelay_;
  int cancelTag_ = 0;
  bool usedRelayButton_ = false;
  ComponentKey buttonRelay_;
  std::string latestRelay_;  // the identifier of the relay the position squares are for
  RxRelayBox box_;
  RxControl info_;
  std::array<RxControl, 2> relayButtons_{};
  RxControl originMarker_;
  RxControl dragOutline_;
  DiagramMouse mouse_;
  RxControl note_;
  RxControl colourPicker_;
  RxControl penPicker_;
  SavedViewsPanel* panel_ = nullptr;
  std::vector<std::vector<std::string>>* views_ = nullptr;
  Subscription removed_;
  Subscription freed_;
  Subscription cleared_;
};

}  // namespace netprot
