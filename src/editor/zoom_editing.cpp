/*
 * Selects, moves, copies, pastes and deletes components in the zoomed picture. A selection shows
 * as markers on clicked components or as a frame drawn with a band; these rectangles are in zoom
 * pixels, while frameRect_ and the components are in diagram units. A drag moves the rectangles
 * alone, and the release converts the distance and passes it to MoveSelectedComp. Copy keeps the
 * markers or the frame for Paste to show again, and Relayout recomputes the rectangles after the
 * indicator is dropped.
 */
#include "editor/zoom_editing.h"

#include <algorithm>
#include <climits>

#include "editor/diagram_editor.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/undo_record.h"
#include "numeric/rounding.h"

namespace netprot {

namespace {

// A band may be pulled up or to the left, so its ends are sorted: (50, 40) and (20, 60) give 20,
// 40, 50, 60.
Rect Normalised(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Rect Moved(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

ZoomEditing::ZoomEditing(TCompSet& diagram, DiagramEditor& editor, ZoomView& view)
    : diagram_(diagram), editor_(editor), view_(view) {}

std::optional<Rect> ZoomEditing::Band() const {
  if (!banding_) return std::nullopt;
  return Normalised(bandStart_, bandEnd_);
}

void ZoomEditing::AddSelectedComp(TComp& c) {
  diagram_.Lists().selection.push_back(&c);
  const double r = view_.Ratio();
  const Point corner = view_.MainToZoom(c.Left(), c.Top());
  const int zw = RoundHalfEven(c.Width() * r + 0.5);
  const int zh = RoundHalfEven(c.Height() * r + 0.5);
  // The marker stands one pixel outside the component on either side. A width of 10 at ratio 1.5
  // gives 15.5, rounded to 16, and a marker 18 wide; a zoomed size below 4 gets a fixed 6.
  const int w = zw < 4 ? 6 : zw + 2;
  const int h = zh < 4 ? 6 : zh + 2;
  markers_.push_back({&c, {corner.x - 1, corner.y - 1, corner.x - 1 + w, corner.y - 1 + h}});
  markersHidden_ = false;
}

void ZoomEditing::FreeMarkers() {
  markers_.clear();
  markersHidden_ = false;
}

void ZoomEditing::ForgetShownSelection() {
  FreeMarkers();
  frameShown_ = false;
  banding_ = false;
  dragging_ = false;
}

// Both lists hold plain pointers, the copied markers become the shown ones in Paste, and Relayout
// reads through those, so a component has to be forgotten here before it is destroyed.
void ZoomEditing::Forget(const TComp* component) {
  std::erase_if(markers_, [component](const ZoomMarker& m) { return m.component == component; });
  std::erase_if(pasteMarkers_, [component](const ZoomMarker& m) { return m.component == component; });
}

void ZoomEditing::MouseDown(int zx, int zy, bool ctrl) {
  const Point at = view_.ZoomToMain(zx, zy);
  TComp* hit = editor_.GetCompAt(at.x, at.y);
  std::vector<CompHandle>& selection = diagram_.Lists().selection;
  editor_.HideDragImages();
  if (ctrl) {
    if (markersHidden_) FreeMarkers();
    // With no marker or frame on show, what is left in the selection is stale and must not join
    // the new one.
    if (markers_.empty() && !frameShown_) selection.clear();
    if (hit != nullptr)
      AddSelectedComp(*hit);
    else
      banding_ = true;
  } else if (HasSomethingShown()) {
    editor_.GetSelection().CompListVisible();
    frameShown_ = false;
    // A plain press with something shown drops it and starts a band, even over a component;
    // picking that component takes another press.
    banding_ = true;
    selection.clear();
    FreeMarkers();
  } else if (hit == nullptr) {
    banding_ = true;
  } else {
    selection.clear();
    AddSelectedComp(*hit);
  }
  bandStart_ = bandEnd_ = {zx, zy};
}

void ZoomEditing::MouseMove(int zx, int zy) {
  if (banding_) bandEnd_ = {zx, zy};
}

void ZoomEditing::MouseUp(int zx, int zy) {
  if (!banding_ || frameShown_) return;
  banding_ = false;
  bandEnd_ = {zx, zy};
  const Rect band = Normalised(bandStart_, bandEnd_);
  if (markersHidden_) FreeMarkers();
  // Markers on show mean the band adds to the selection; without them it starts from an empty one.
  if (markers_.empty()) diagram_.Lists().selection.clear();
  if (!BandSelects(band)) return;
  ShowFrame(band);
  FrameToMainCoords();
  frameOrigin_ = {frameRect_.left, frameRect_.top};
  if (!editor_.SelectCompIf(frameRect_)) frameShown_ = false;
}

// `ShowSelectionFrame`: the frame takes a new copy of the zoomed picture under it.
void ZoomEditing::ShowFrame(const Rect& zoomRect) {
  frame_ = zoomRect;
  frameShown_ = true;
  framePicture_ = {++pictureSerial_, zoomRect, {}, false};
}

// Reverses the zoom: with the indicator at x = 10 and ratio 2, a frame edge at 110 gives 50.
// Vertically kZoomAreaTop is added, which Relayout takes off again.
void ZoomEditing::FrameToMainCoords() {
  const double r = view_.Ratio();
  const Point l = view_.Indicator();
  frameRect_ = {RoundHalfEven((frame_.left - l.x) / r), RoundHalfEven((frame_.top - l.y) / r + kZoomAreaTop),
                RoundHalfEven((frame_.right - l.x) / r), RoundHalfEven((frame_.bottom - l.y) / r + kZoomAreaTop)};
}

Point ZoomEditing::MarkerCorner(const ZoomMarker& marker) const {
  const double r = view_.Ratio();
  const Point l = view_.Indicator();
  // The added 1 takes back the pixel by which AddSelectedComp sets the marker outside its
  // component.
  return {RoundHalfEven((marker.bounds.left + 1 - l.x) / r),
          RoundHalfEven((marker.bounds.top + 1 - l.y) / r + kZoomAreaTop)};
}

void ZoomEditing::MarkerMouseDown(std::size_t index, bool ctrl) {
  if (index >= markers_.size()) return;
  if (ctrl) {
    // The first marker at the same place goes, and its component leaves the selection.
    const Rect bounds = markers_[index].bounds;
    const auto first =
        std::find_if(markers_.begin(), markers_.end(), [&](const ZoomMarker& m) { return m.bounds == bounds; });
    std::erase(diagram_.Lists().selection, first->component);
    markers_.erase(first);
    return;
  }
  dragging_ = true;
  dragStart_ = MarkerCorner(markers_[index]);
}

void ZoomEditing::DragSelection(int dx, int dy) {
  // The distances are zoom pixels and move the rectangles alone; the components follow at the
  // release.
  for (ZoomMarker& m : markers_) m.bounds = Moved(m.bounds, dx, dy);
  if (frameShown_) frame_ = Moved(frame_, dx, dy);
  lastAction_ = 0;
}

void ZoomEditing::MarkerMouseUp(std::size_t index) {
  if (!dragging_) return;
  dragging_ = false;
  if (index >= markers_.size()) return;
  // Start and end are both rounded diagram points. At ratio 2 with the indicator at 10, a marker
  // going from 109 to 116 starts at 50 and ends at 53.5, rounded to the even 54, a move of 4.
  const Point end = MarkerCorner(markers_[index]);
  MoveSelectedComp(end.x - dragStart_.x, end.y - dragStart_.y);
  lastAction_ = 0;
}

void ZoomEditing::FrameMouseDown(int zx, int zy, bool ctrl) {
  if (!ctrl) return;
  const Point at = view_.ZoomToMain(zx, zy);
  TComp* hit = editor_.GetCompAt(at.x, at.y);
  if (hit == nullptr) return;
  std::erase(diagram_.Lists().selection, hit);
  // Its place in the frame's picture, at least 2 x 2 pixels.
  const double r = view_.Ratio();
  const Point corner = view_.MainToZoom(hit->Left(), hit->Top());
  const int left = corner.x - frame_.left;
  const int top = corner.y - frame_.top;
  const int w = std::max(RoundHalfEven(hit->Width() * r + 0.5), 2);
  const int h = std::max(RoundHalfEven(hit->Height() * r + 0.5), 2);
  // Kept relative to the frame's corner, so the place stays right when the frame is dragged.
  framePicture_.whitened.push_back({left, top, left + w, top + h});
}

void ZoomEditing::FrameMouseUp(bool ctrl) {
  if (ctrl || !frameShown_) return;
  FrameToMainCoords();
  const Point d{frameRect_.left - frameOrigin_.x, frameRect_.top - frameOrigin_.y};
  frameOrigin_ = {frameRect_.left, frameRect_.top};
  MoveSelectedComp(d.x, d.y);
  lastAction_ = 0;
}

// Every drop of the markers or the frame is one undo step, however short the move.
void ZoomEditing::MoveSelectedComp(int dx, int dy) {
  frameShown_ = false;
  GroupMoves& moves = editor_.Moves();
  moves.CompListMove(diagram_.Lists().selection, dx, dy);
  moves.RecordGroupMove(dx, dy);
  editor_.GetSelection().CopyToPrevList();
  diagram_.Lists().selection.clear();
  FreeMarkers();
}

void ZoomEditing::Copy() {
  if (!HasSomethingShown()) return;
  markersHidden_ = true;
  pasteMarkers_ = markers_;
  copyHeldFrame_ = frameShown_;
  Point origin{0, 0};
  const std::vector<CompHandle>& selection = diagram_.Lists().selection;
  if (frameShown_) {
    origin = {frameRect_.left, frameRect_.top};
  } else if (!selection.empty()) {
    origin = {INT_MAX, INT_MAX};
    // Starting from INT_MAX, the minimum gives the top-left corner of all the components: (30, 50)
    // and (40, 20) give (30, 20). An empty selection keeps (0, 0).
    for (CompHandle c : selection) origin = {std::min(origin.x, c->Left()), std::min(origin.y, c->Top())};
  }
  editor_.Clipboard().CopyComponents(selection, origin);
  copiedFrame_ = frame_;
  if (frameShown_) pastePicture_ = framePicture_;
  frameShown_ = false;
  lastAction_ = 1;
}

void ZoomEditing::Cut() {
  if (!HasSomethingShown()) return;
  // Has to come first, because Delete empties the selection.
  Copy();
  // The copy hid the frame: the delete takes what it held.
  frameShown_ = true;
  Delete();
  frameShown_ = false;
}

void ZoomEditing::Paste() {
  if (diagram_.Editing().clipList.empty()) return;
  LocalClipboard& clipboard = editor_.Clipboard();
  const int number = clipboard.PasteNumber() + 1;
  const int step = ZoomPasteStep(view_.Ratio());
  // The step is in diagram units and d is the same distance in zoom pixels. With number 2, a step
  // of 4 and ratio 2, the paste position is 8 units right of the copy's origin, and a frame stands
  // 16 pixels from its copied place.
  const int d = RoundHalfEven(step * static_cast<double>(view_.Ratio()));
  Point position{clipboard.CopyOrigin().x + number * step, clipboard.CopyOrigin().y};
  markers_ = pasteMarkers_;
  markersHidden_ = false;
  for (ZoomMarker& m : markers_) m.bounds = Moved(m.bounds, d, 0);
  if (copyHeldFrame_) {
    // The frame shows the picture of the copy, outlined aqua.
    frame_ = Moved(copiedFrame_, number * d, 0);
    frameShown_ = true;
    framePicture_ = pastePicture_;
    framePicture_.pasted = true;
    FrameToMainCoords();
    frameOrigin_ = {frameRect_.left, frameRect_.top};
    // Read back from the frame, so that the components start at the rounded corner from which a
    // later drag is measured.
    position = frameOrigin_;
  }
  clipboard.PasteAt(position);
  // The markers name the copied components; the pasted ones are the selection now.
  std::erase_if(markers_, [this](const ZoomMarker& m) { return !diagram_.IsListed(m.component); });
  lastAction_ = 3;
}

void ZoomEditing::Delete() {
  if (!HasSomethingShown()) return;
  std::vector<CompHandle>& selection = diagram_.Lists().selection;
  if (!selection.empty()) diagram_.SetModified(true);
  for (CompHandle c : selection)
    if (diagram_.IsListed(c)) c->HideComp();
  FreeMarkers();
  frameShown_ = false;
  // A frame around nothing deletes nothing and still leaves its (empty) step.
  SaveForUndo(diagram_, UndoKind::Delete);
  selection.clear();
  lastAction_ = 2;
}

void ZoomEditing::DropIndicator(Point pickedUp) {
  const IndicatorDrop drop = view_.DropIndicator(pickedUp);
  // The diagram goes the opposite way to the indicator: a snapped distance of (10, 5) shifts it by
  // (-10, -5).
  const Point shift{-drop.snapped.x, -drop.snapped.y};
  // A drop that snaps back where it started shifts nothing and is an undo step all the same.
  editor_.Moves().ShiftWholeDiagram(shift.x, shift.y, GroupMoves::ZoomIndicator::Placed);
  // The frame stays over the components it framed, which moved with the diagram.
  frameRect_ = Moved(frameRect_, shift.x, shift.y);
  frameOrigin_ = {frameOrigin_.x + shift.x, frameOrigin_.y + shift.y};
  // Must follow the update of frameRect_, from which Relayout rebuilds the frame.
  Relayout();
}

void ZoomEditing::Relayout() {
  const double r = view_.Ratio();
  const Point l = view_.Indicator();
  // The rectangles are worked out afresh from the components, not moved, so rounding does not pile
  // up: Left 50 at ratio 2 with the indicator at 10 gives 110.
  for (ZoomMarker& m : markers_) {
    const TComp& c = *m.component;
    const int left = RoundHalfEven(c.Left() * r) + l.x;
    const int top = RoundHalfEven((c.Top() - kZoomAreaTop) * r) + l.y;
    m.bounds = {left, top, left + RoundHalfEven(c.Width() * r + 0.5), top + RoundHalfEven(c.Height() * r + 0.5)};
  }
  // A shown frame is made again where its rectangle lies now, with a new picture.
  if (frameShown_)
    ShowFrame({RoundHalfEven(frameRect_.left * r) + l.x, RoundHalfEven((frameRect_.top - kZoomAreaTop) * r) + l.y,
               l.x + RoundHalfEven(frameRect_.right * r), RoundHalfEven((frameRect_.bottom - kZoomAreaTop) * r) + l.y});
}

void ZoomEditing::MovePicture(int dx, int dy) {
  // Unlike DragSelection this leaves lastAction_ as it was, since the picture moves and the
  // components do not.
  for (ZoomMarker& m : markers_) m.bounds = Moved(m.bounds, dx, dy);
  if (frameShown_) frame_ = Moved(frame_, dx, dy);
}

}  // namespace netprot
