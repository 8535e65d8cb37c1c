/*
 * Holds the state and the rules of an R-X diagram without any widgets: it draws the model's relays
 * and impedance lines on a canvas and keeps records of the buttons, squares and pickers that a
 * view shows over the image. Clicks and mouse moves change those records or the model, and the
 * view reads them back afterwards. Draw lets the first relay set the scale, and the other relays
 * and the squares follow it. Two diagrams can be paired so that an offer to place a relay ends in
 * both. Components leaving the network withdraw the controls, which name relays and lines by
 * index.
 */
#include "protection/distance/rx_diagram.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/distance_relays.h"
#include "model/text/grid_helpers.h"
#include "numeric/rounding.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/load_zones.h"
#include "protection/distance/overlay_items.h"
#include "protection/distance/polygon_angle_note.h"
#include "protection/distance/polygon_drawing.h"
#include "protection/distance/rx_overlay_drawing.h"
#include "protection/distance/saved_views.h"
#include "protection/distance/zone_evaluation.h"

namespace netprot {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr int kSquareOffset = 8;
constexpr int kButtonLeft = 16;
constexpr int kButtonUp = 8;
constexpr int kButtonHeight = 20;
// Characters of a label shown on a button; the hint carries the whole label.
constexpr int kShortLabel = 5;
// Scale base for a polygon relay whose zones have no extent, so that the axes still get a usable
// range.
constexpr float kEmptyPolygonBase = 5.0f;
constexpr int kDragOutlineOffset = 6;
constexpr int kPickerTop = 20;

std::string PlaneTitle(bool residual) { return residual ? "    Residual plane (21N)" : "    Phase plane(21)"; }

std::string LabelOf(const TComp& c) { return c.GetLabel().Caption(); }

}  // namespace

RxDiagram::RxDiagram(TDist& model, const TCompSet& diagram) : model_(model), diagram_(diagram) {
  removed_ = diagram.Events().componentRemoved.Subscribe([this](const TComp& component) {
    if (captionRelay_.Of(&component)) captionRelay_ = {};
    // Only these kinds can stand behind a button, a square or the box, so other components leaving
    // the network do not disturb the controls.
    if (IsLineOrTransformer(component) || DistanceKindOfRelay(component).has_value()) ForgetControls();
  });
  freed_ = diagram.Events().componentsFreed.Subscribe([this] {
    captionRelay_ = {};
    ForgetControls();
  });
  cleared_ = diagram.Events().resultsCleared.Subscribe([this] { ResultsCleared(); });
}

// The buttons and the box name a relay or line by its place in a list that may just have
// changed; the squares wait for a branch or relay that may be gone.
void RxDiagram::ForgetControls() {
  box_.visible = false;
  for (RxControl& button : relayButtons_) button.visible = false;
  info_.visible = false;
  HidePickers();
  HideSquares();
  latestRelay_.clear();
  // Sent last, so that a listener reading the records finds everything already withdrawn.
  forgot.Notify();
}

// Empties the lines and the relay list before the controls go, so a view told by forgot finds an
// empty diagram and multi-relay mode switched off.
void RxDiagram::ResultsCleared() {
  ClearCompButClick();
  model_.Relays().ClearRelayList();
  options.multiRelay = false;
  ForgetControls();
}

// Links both sides, so one call is enough for the pair.
void RxDiagram::Pair(RxDiagram& other) {
  peer_ = &other;
  other.peer_ = this;
}

void RxDiagram::SetImageWidth(int width) {
  ViewGeometry& view = model_.View();
  // The creation width is taken from the first width given and kept through later resizes; zero or
  // less means it was not set yet.
  if (view.creationWidth <= 0) view.creationWidth = width;
  view.width = width;
}

void RxDiagram::ScaleFor(float largestZone) {
  // With the scale kept, the base of an earlier relay stays: after a base of 8, a relay reaching
  // 20 is still drawn for 8. The user's scale step applies in both cases.
  if (!options.keepScale) scaleBase_ = largestZone;
  CalculateScale(SteppedScaleBase(scaleBase_, step_.Step()), scale_);
  // Copied into the shared view, because the line drawing and the pixel lookups are given only the
  // view and must agree with the axes.
  model_.View().halfRange = scale_.halfRange;
}

RxCanvasFrame RxDiagram::Frame() const { return {model_.View(), scale_, {}}; }

// --- drawing -------------------------------------------------------------------------------

void RxDiagram::Draw(Canvas& canvas, const RxDrawInputs& inputs) {
  const int w = model_.View().width;
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  canvas.FillRect(Rect{0, 0, w, w});
  TComp* first = model_.Relays().First();
  // Without a relay the image stays blank, and the scale, the caption and the squares keep their
  // last state.
  if (first == nullptr) return;
  DrawImpedanceLines(model_.Lines(), false, canvas, model_.View(), options.lineMarkers);
  if (model_.Kind() == DistanceKind::Polygon)
    DrawFirstPolygon(*first, canvas, inputs);
  else
    DrawFirstMho(*first, canvas, inputs);
  if (!options.hideSymbol && symbolPainter) symbolPainter(canvas, model_.Kind(), residualShown_);
  // The first relay has set the scale and drawn the axes by now; the others are laid over them at
  // that same scale.
  DrawOnlyChar(canvas);
  DrawImpedanceLines(model_.Lines(), true, canvas, model_.View(), options.lineMarkers);
  canvas.pen = Pen{};
  // The origin and the scale may have changed: the squares on offer go where the line ends
  // and the origin are now.
  if (!startSquares_.empty()) OfferSquares(startSquares_);
  if (!positionSquares_.empty()) OfferSquares(positionSquares_);
}

// The caption heads with the label of the relay of the window's kind clicked last (the relay
// drawn when none was clicked); while green squares wait for a relay it stays as it is.
void RxDiagram::SetCaption(const TComp& drawn, bool residualPlane) {
  if (!positionSquares_.empty()) return;
  const TComp* latest = model_.GetThisRel();
  // Kept as a key and not as a pointer: Caption looks it up in the diagram each time and gives an
  // empty text when the relay is no longer found.
  captionRelay_ = ComponentKey(latest != nullptr ? latest : &drawn);
  captionResidual_ = residualPlane;
}

std::string RxDiagram::Caption() const {
  const TComp* relay = captionRelay_.In(diagram_);
  return relay != nullptr ? LabelOf(*relay) + PlaneTitle(captionResidual_) : std::string();
}

std::vector<std::string> RxDiagram::AngleNotes() const {
  std::vector<std::string> notes;
  const ViewRelays& relays = model_.Relays();
  for (int i = 0; i < relays.Count(); ++i) {
    const TComp* relay = relays.Drawn(i);
    // An entry that is not drawn has no limited angles to report, so it is skipped along with the
    // relays of the other kind.
    if (relay == nullptr || DistanceKindOfRelay(*relay) != DistanceKind::Polygon) continue;
    if (std::string note = PolygonAngleNote(*relay); !note.empty()) notes.push_back(std::move(note));
  }
  return notes;
}

void RxDiagram::DrawFirstMho(TComp& relay, Canvas& canvas, const RxDrawInputs& inputs) {
  const MhoReaches zones = MhoZoneReaches(relay);
  float largest = 0.0f;
  // A reach may be negative, so its size counts: reaches of 2, -6 and 4 give a base of 6.
  for (const float z : zones.reaches) largest = std::max(largest, std::abs(z));
  ScaleFor(largest);
  // Built after ScaleFor, since the frame takes up the scale that was just calculated.
  const RxCanvasFrame frame = Frame();
  DrawGrid(canvas, frame, gridColour);
  if (options.axisUnits) DrawOhms(canvas, frame, AxisLabelsFromText(AxisLabelText(relay)));
  if (!options.multiRelay) DrawImpedMarkers(relay, canvas, frame, zones.residualPlane, model_.Labels());
  if (inputs.testPoint) DrawTestMarker(canvas, frame, *inputs.testPoint);
  model_.SetPhaseGround(!zones.residualPlane);
  // A negative draw index means the relay is hidden. Its axes and scale are still drawn, because
  // the other relays are placed on them.
  if (model_.Relays().DrawIndex(relay) >= 0)
    DrawMhoZones(canvas, frame, model_.GetAndDecodeThickness(&relay), options.zoneShown, zones.angleDegrees * kDegrees,
                 zones.reaches);
  DrawCommon(relay, canvas, inputs, relay.GetPar(kMhoSlots.lineImpedance), relay.GetPar(kMhoSlots.lineAngle));
  SetCaption(relay, zones.residualPlane);
  residualShown_ = zones.residualPlane;
}

void RxDiagram::DrawFirstPolygon(TComp& relay, Canvas& canvas, const RxDrawInputs& inputs) {
  PolygonShape shape = ReadPolygonShape(relay);
  if (IsReverse(relay))
    for (float& x : shape.x) x = -x;
  model_.SetPhaseGround(!shape.residualPlane);
  const PolygonZoneSet corners = PolygonAllZoneCorners(DeltaKindOf(relay), shape.r, shape.x, shape.tangents,
                                                       relay.GetPar(kPolygonSlots.lineAngle), shape.ratio);
  const std::array<float, 5> extents = PolygonZoneExtents(corners);
  const float largest = *std::max_element(extents.begin(), extents.end());
  // With all extents at zero the base falls back to 5.
  ScaleFor(largest > 0 ? largest : kEmptyPolygonBase);
  const RxCanvasFrame frame = Frame();
  DrawGrid(canvas, frame, gridColour);
  if (options.axisUnits) DrawOhms(canvas, frame, AxisLabelsFromText(AxisLabelText(relay)));
  if (model_.Relays().DrawIndex(relay) >= 0) DrawRelayPolygonZones(relay, canvas, FrameView(frame), options.zoneShown);
  if (inputs.testPoint) DrawTestMarker(canvas, frame, *inputs.testPoint);
  DrawCommon(relay, canvas, inputs, relay.GetPar(kPolygonSlots.lineImpedance), relay.GetPar(kPolygonSlots.lineAngle));
  SetCaption(relay, shape.residualPlane);
  residualShown_ = shape.residualPlane;
  DrawImpedMarkers(relay, canvas, frame, shape.residualPlane, model_.Labels());
  model_.HideWarning();
}

// The steps both kinds draw after their zones: loops, line impedance, legend, load zones
// and out-of-step characteristics.
void RxDiagram::DrawCommon(TComp& relay, Canvas& canvas, const RxDrawInputs& inputs, float lineZ, float lineAngle) {
  const RxCanvasFrame frame = Frame();
  if (!options.hideImpedances) DrawImpedances(canvas, frame, RelayLoopImpedances(relay, inputs.resultTime));
  // Digits 0 to 4 belong to the zones and digit 5 is the line impedance's pen width. With several
  // relays on the image this line is left out.
  if (options.lineImpedance && !options.multiRelay)
    DrawLineImpedance(canvas, frame, lineZ, lineAngle * kDegrees, model_.GetAndDecodeThickness(&relay)[5]);
  DrawColors(canvas);
  const RxView view = FrameView(frame);
  // Collects the labels of both drawings, so that they reach the grid in one pass below.
  LabelPlacements placed;
  if (!options.hideLoadZones) placed = DrawLoadZones(relay, canvas, view, !options.hideLoadZoneNames);
  if (!options.hideOutOfStepZones) {
    const LabelPlacements outOfStep = DrawOutOfStepChar(relay, canvas, view, !options.hideOutOfStepNames);
    placed.insert(placed.end(), outOfStep.begin(), outOfStep.end());
  }
  // Labels placed by default: the grid showing the relay takes them as plain numbers.
  if (model_.GridRelay() == &relay)
    for (const LabelPlacement& label : placed) model_.ShowParameterText(label.slot, LabelPositionText(label.value));
  // Leaves the colour but drops the width and style of the last drawing, so a thick or dotted pen
  // does not carry over.
  canvas.pen = Pen{canvas.pen.color, 1, PenStyle::Solid};
}

void RxDiagram::DrawOnlyChar(Canvas& canvas) {
  const ViewRelays& relays = model_.Relays();
  // Starts at 1, because the relay at 0 was drawn together with the axes.
  for (int i = 1; i < relays.Count(); ++i) {
    TComp* relay = relays.Drawn(i);
    if (relay == nullptr) continue;
    // A fresh frame for each relay, so the offset of one does not carry over to the next.
    RxCanvasFrame frame = Frame();
    frame.relayOffset = relays.CharMovedBy(i, model_.Lines(), model_.View());
    const std::optional<DistanceKind> kind = DistanceKindOfRelay(*relay);
    if (kind == DistanceKind::Polygon) {
      DrawRelayPolygonZones(*relay, canvas, FrameView(frame), options.zoneShown);
      continue;
    }
    const MhoReaches zones = MhoZoneReaches(*relay);
    // The pen widths come from this relay's own setting for its plane, stored as one number that
    // is rounded before its digits are taken apart.
    const int slot = zones.residualPlane ? kMhoSlots.groundThickness : kMhoSlots.phaseThickness;
    DrawMhoZones(canvas, frame, DecodeThickness(RoundHalfEven(relay->GetPar(slot))), options.zoneShown,
                 zones.angleDegrees * kDegrees, zones.reaches);
  }
}

// --- impedance lines ---------------------------------------------------------------------

void RxDiagram::OfferSquares(std::vector<RxControl>& squares) {
  squares.clear();
  const ViewGeometry& view = model_.View();
  const Point shift = DeltaOrigo(view);
  const Point origin{view.width / 2 + shift.x, view.width / 2 + shift.y};
  squares.push_back({true, origin, "", "", -1});
  const int n = model_.Lines().NumberOfImpedances();
  for (int i = 0; i < n; ++i) squares.push_back({true, model_.Lines().EndPixel(i, view), "", "", i});
  cancelRelay_ = {true, {origin.x + kSquareOffset, origin.y}, "cancel", "", -1};
}

void RxDiagram::HideSquares() {
  startSquares_.clear();
  positionSquares_.clear();
  cancelRelay_.visible = false;
}

void RxDiagram::BranchClicked(TComp& branch, int windingPair) {
  // Clicks on branches count only while lines are being collected.
  if (!collecting_) return;
  // Remembered because the line may have to wait for a start square, and ImpedImgClick then needs
  // the same winding pair.
  windingPair_ = windingPair;
  if (model_.Lines().AddImpedance(branch, windingPair) == AddLineResult::ChooseStart) OfferSquares(startSquares_);
}

bool RxDiagram::NeedsWindingPair(const TComp& branch) const { return collecting_ && IsThreeWindingTransformer(branch); }

void RxDiagram::ImpedImgClick(int k) {
  // The index comes from a button of the view, so one that no longer fits the list is ignored.
  if (k < 0 || k >= static_cast<int>(startSquares_.size())) return;
  ::netprot::ImpedImgClick(model_.Lines(), startSquares_[static_cast<std::size_t>(k)].tag, windingPair_);
  startSquares_.clear();
  cancelRelay_.visible = false;
}

void RxDiagram::CancelRelayButClick() {
  // One cancel button serves two offers. While start squares are up it ends only that choice;
  // otherwise it withdraws the waiting relay.
  if (startSquares_.empty()) {
    // Makes RelayClicked pass over one later click that would otherwise offer places; the paired
    // window gets the same mark.
    cancelTag_ = 1;
    if (peer_ != nullptr) {
      peer_->cancelTag_ = 1;
      // The relay waits no more where the other window offered it places too.
      if (!peer_->positionSquares_.empty() && peer_->latestRelay_ == latestRelay_) {
        peer_->HideOhmImages();
        peer_->squaresHidden.Notify();
      }
    }
    positionSquares_.clear();
    latestRelay_.clear();
  }
  startSquares_.clear();
  cancelRelay_.visible = false;
}

void RxDiagram::HideOhmImages() {
  positionSquares_.clear();
  latestRelay_.clear();
  // The cancel button is shared with the start squares, so it stays while those still wait.
  if (startSquares_.empty()) cancelRelay_.visible = false;
}

void RxDiagram::ClearCompButClick() {
  model_.Lines().ClearImpedances();
  startSquares_.clear();
  cancelRelay_.visible = false;
}

void RxDiagram::SetColorIndex(int index) { SetSlotColour(info_.tag, index); }

void RxDiagram::SetThickness(int thickness) { SetSlotThickness(info_.tag, thickness); }

void RxDiagram::SetSlotColour(int slot, int index) {
  // The tag is -1 before any line was pointed at, and such a slot is ignored.
  if (slot >= 0 && slot < kImpedanceSlots) model_.Lines().Slot(slot).colour = index;
}

void RxDiagram::SetSlotThickness(int slot, int thickness) {
  if (slot >= 0 && slot < kImpedanceSlots) model_.Lines().Slot(slot).penWidth = thickness;
}

void RxDiagram::InfoButClick() {
  // Both pickers copy the slot of the line, and the pen picker sits directly under the colour
  // grid.
  colourPicker_ = {true, {0, kPickerTop}, "", "color of impedances", info_.tag};
  penPicker_ = {true, {0, kPickerTop + kColorGridExtent + 1}, "", "", info_.tag};
}

// A pick styles the line whose "imped" button opened the pickers, though the pointer passed
// another line's end (the button moved there) on its way to them.
void RxDiagram::ColourPicked(int x, int y) {
  const int colour = ColorGridPick(x, y);
  if (colour == 0) return;  // the outline, no swatch
  SetSlotColour(colourPicker_.tag, colour);
  HidePickers();
}

void RxDiagram::PenPicked(int x) {
  SetSlotThickness(penPicker_.tag, ImpedLineImageMouseUp(x));
  HidePickers();
}

void RxDiagram::HidePickers() {
  colourPicker_.visible = false;
  penPicker_.visible = false;
}

// --- relays --------------------------------------------------------------------------------

TComp* RxDiagram::RelayOfId(const std::string& id) const {
  CompHandle handle = nullptr;
  int end = 0;
  int index = 0;
  while (true) {
    diagram_.NextComp(handle, end, false, index);
    if (end != 0 || handle == nullptr) return nullptr;
    if (handle->GetID() == id && DistanceKindOfRelay(*handle)) return handle;
  }
}

// Keeps only pointers, so the panel and the list must outlive their use here. Until this is called
// the view commands do nothing, and since both are set together a check of the panel covers the
// list too.
void RxDiagram::AttachViews(SavedViewsPanel& panel, std::vector<std::vector<std::string>>& views) {
  panel_ = &panel;
  views_ = &views;
}

void RxDiagram::OpenViews() {
  if (panel_ != nullptr) panel_->Open(*views_);
}

void RxDiagram::SaveView(std::string_view diagramTitle) {
  if (panel_ != nullptr) panel_->Save(*views_, CaptureView(model_.Lines(), model_.Relays()), diagramTitle);
}

TComp* RxDiagram::RecallView() {
  if (panel_ == nullptr) return nullptr;
  const SavedViewsPanel::Recalled recalled =
      panel_->Recall(*views_, diagram_, model_.Lines(), model_.Relays(), model_.View());
  if (!recalled.done) return nullptr;
  // The squares on offer belong to the lines and relays shown before the recall.
  HideSquares();
  // Switched on so that the next relay clicked is offered a place beside the recalled ones and
  // does not replace them.
  if (recalled.firstRelay != nullptr) MultiRelButClick(true);
  return recalled.firstRelay;
}

void RxDiagram::DeleteView() {
  if (panel_ != nullptr) panel_->Delete(*views_);
}

void RxDiagram::ShowNote(std::string_view text) {
  note_ = {true, {kButtonLeft, kButtonLeft}, std::string(text), "", -1};
}

// Decides what a click on a relay in the network means. In single mode, with an empty list, or
// with a relay button showing in either window, the relay starts a new diagram. In multi-relay
// mode a relay not yet listed gets position squares and waits for OhmImgClick. The clicks that
// change nothing are those on the relay held in buttonRelay_, the one passed over after a cancel,
// and one on a relay already listed.
void RxDiagram::RelayClicked(TComp& relay) {
  if (buttonRelay_.Of(&relay)) return;
  ViewRelays& relays = model_.Relays();
  const auto relayButtonShown = [](const RxDiagram& d) {
    return d.relayButtons_[0].visible || d.relayButtons_[1].visible;
  };
  if (relayButtonShown(*this) || (peer_ != nullptr && relayButtonShown(*peer_))) {
    if (options.multiRelay && !usedRelayButton_ && panel_ != nullptr) {
      // Captured before Restart below replaces the relay list; afterwards the composed diagram
      // could not be saved any more.
      const std::string title = panel_->SaveAutomatic(*views_, CaptureView(model_.Lines(), relays));
      options.multiRelay = false;
      HideOhmImages();
      ShowNote("Graph saved as " + title + " (X)");
    }
    relays.Restart(relay);
    return;
  }
  if (!options.multiRelay || relays.Count() == 0) {
    relays.Restart(relay);
    return;
  }
  if (cancelTag_ != 0) {
    // Used up by one click, so the following one offers places again.
    cancelTag_ = 0;
    return;
  }
  if (relays.RelayInList(relay)) return;
  // Remembered by id, so that a relay deleted before a square is chosen is simply not found.
  latestRelay_ = relay.GetID();
  OfferSquares(positionSquares_);
}

TComp* RxDiagram::OhmImgClick(int k) {
  if (k < 0 || k >= static_cast<int>(positionSquares_.size())) return nullptr;
  // Copied out, together with the relay lookup below, before the squares and the waiting id are
  // cleared.
  const int position = positionSquares_[static_cast<std::size_t>(k)].tag;
  TComp* relay = RelayOfId(latestRelay_);
  HideSquares();
  latestRelay_.clear();
  // A place taken here ends the other window's offer as well.
  if (peer_ != nullptr && !peer_->positionSquares_.empty()) {
    peer_->HideOhmImages();
    peer_->squaresHidden.Notify();
  }
  // The relay may have left the diagram or joined the list since the squares were offered; the
  // squares are gone then, but nothing is added.
  if (relay == nullptr || model_.Relays().RelayInList(*relay)) return nullptr;
  model_.Relays().AddNext(*relay, position);
  return relay;
}

void RxDiagram::MultiRelButClick(bool down) {
  options.multiRelay = down;
  if (down) {
    // A cancel left over from before must not swallow the first click in the newly entered mode.
    cancelTag_ = 0;
    return;
  }
  // Leaving the mode trims the relay list and withdraws an offer still waiting.
  model_.Relays().RelaysFromList();
  HideOhmImages();
}

TComp* RxDiagram::RelButClick(int button) {
  if (button < 0 || button > 1) return nullptr;
  const RxControl& pressed = relayButtons_[static_cast<std::size_t>(button)];
  TComp* relay = model_.Relays().Relay(pressed.tag);
  if (relay == nullptr) return nullptr;
  // Marks this window as the one whose relay button was used and takes the mark from the other.
  // RelayClicked reads it to decide whether the diagram is saved automatically.
  usedRelayButton_ = true;
  if (peer_ != nullptr) peer_->usedRelayButton_ = false;
  // Remove is disabled for tag 0, the first relay, which carries the scale and the axes. Hide
  // appears pressed when the relay has no draw index.
  box_ = {true, pressed.caption, pressed.tag != 0, model_.Relays().DrawIndex(*relay) < 0, pressed.tag};
  return relay;
}

void RxDiagram::HideButClick(bool down) {
  if (TComp* relay = model_.Relays().Relay(box_.relay)) model_.Relays().SetHidden(*relay, down);
  // The box closes even when its relay can no longer be found.
  box_.visible = false;
}

void RxDiagram::RemoveButClick() {
  // Index 0 is refused here too, in addition to the disabled button.
  if (TComp* relay = model_.Relays().Relay(box_.relay); relay != nullptr && box_.relay != 0)
    model_.Relays().RelayFromList(*relay);
  box_.visible = false;
}

// --- mouse ---------------------------------------------------------------------------------

DragScene RxDiagram::Scene() {
  TComp* first = model_.Relays().First();
  return {model_.View(), model_.Labels(), first,
          first != nullptr ? AxisLabelsFromText(AxisLabelText(*first)) : AxisLabels{}};
}

void RxDiagram::MouseDown(Point p) {
  const std::optional<Point> hit = mouse_.MouseDownAtID(p, Scene());
  // The outline shows only when the press hit a label, while the origin marker appears on every
  // press.
  dragOutline_ = {hit.has_value(), hit.value_or(Point{}), "", "", -1};
  originMarker_ = {true, GetOrig(model_.View()), "", "", -1};
}

std::string RxDiagram::MouseMove(Point p, bool leftButtonHeld) {
  const ViewGeometry& view = model_.View();
  // Withdrawn first, so the button goes when no line end lies near the pointer. Its tag stays, and
  // a colour or pen set by SetColorIndex or SetThickness still finds the last line.
  info_.visible = false;
  if (const auto found = model_.Lines().FindImped(p, view); found && found->component != nullptr) {
    const std::string label = LabelOf(*found->component);
    const Point end = model_.Lines().EndPixel(found->slot, view);
    // Sits 16 pixels left of and 8 above the line end: an end at (200, 150) puts it at (184, 142).
    info_ = {true, {end.x - kButtonLeft, end.y - kButtonUp}, label.substr(0, kShortLabel), label, found->slot};
  }
  const std::array<TComp*, 2> relays = model_.Relays().FindRelay(p, model_.Lines(), view);
  Point below =
      info_.visible ? Point{info_.at.x, info_.at.y + kButtonHeight} : Point{p.x - kButtonLeft, p.y - kButtonUp};
  for (std::size_t k = 0; k < relays.size(); ++k) {
    RxControl& button = relayButtons_[k];
    button.visible = relays[k] != nullptr;
    if (!button.visible) continue;
    const std::string label = LabelOf(*relays[k]);
    // The tag is the place in the relay list, which RelButClick uses to find the relay again.
    button = {true, below, label.substr(0, kShortLabel), label, model_.Relays().RelayIndex(*relays[k])};
    below.y += kButtonHeight;
  }
  // A press moves either a label or the origin, so just one of the two records follows the
  // pointer.
  if (mouse_.DraggingLabel())
    dragOutline_.at = {p.x - kDragOutlineOffset, p.y - kDragOutlineOffset};
  else
    originMarker_.at = mouse_.MoveOrigMarker(p, leftButtonHeld);
  return MouseImpedance(Frame(), p).text;
}

bool RxDiagram::MouseUp(Point p) {
  const DragRelease release = mouse_.MouseUpAtID(p, Scene());
  dragOutline_.visible = false;
  originMarker_.visible = false;
  // The dragged label belongs to the first relay, so its new position is shown only while that
  // relay is the active one. The last test keeps two nulls from counting as a match.
  if (release.nameLabel && model_.GetActRel() == model_.Relays().First() && model_.GetActRel() != nullptr) {
    model_.ShowParameterText(release.nameLabel->slots.r, release.nameLabel->rText);
    model_.ShowParameterText(release.nameLabel->slots.x, release.nameLabel->xText);
  }
  if (release.origin) {
    // The origin is stored on release only; during the drag just the marker moves and the diagram
    // stays as it was drawn.
    model_.View().originX = release.origin->x;
    model_.View().originY = release.origin->y;
  }
  // True asks the caller to draw again, which is needed when a label was moved or the origin was
  // set.
  return release.redraw || release.origin.has_value();
}

}  // namespace netprot
