#pragma once

#include <optional>
#include <span>
#include <vector>

#include "editor/zoom_view.h"
#include "model/component/comp_handle.h"
#include "platform/geometry.h"

namespace netprot {

class DiagramEditor;
class TCompSet;
class TComp;

// A red frame on the zoomed picture around a component selected there (zoom pixels).
struct ZoomMarker {
  CompHandle component = nullptr;
  Rect bounds;
};

// The picture the selection frame carries: a copy of the zoomed picture under the frame as
// it was when the frame was shown (`taken`, zoom pixels), with the components taken out of
// the selection by Ctrl+click painted white over it (rectangles relative to the frame). The
// copy goes with the frame when it is dragged; a paste shows the picture of the copy again,
// in an aqua outline. Each new copy of the zoomed picture has a serial of its own.
struct ZoomFramePicture {
  int serial = 0;
  Rect taken;
  std::vector<Rect> whitened;
  bool pasted = false;
};

// Selecting and editing components on the zoomed picture: a click selects the component
// under it (with Ctrl one more), a band frames the components inside it, markers and the
// frame drag the selection, and copy, cut, paste and delete act through the diagram's own
// selection, clipboard and undo list. Markers name components only while those stay in
// the diagram; the window paints the state this holds.
class ZoomEditing {
 public:
  ZoomEditing(TCompSet& diagram, DiagramEditor& editor, ZoomView& view);

  const std::vector<ZoomMarker>& Markers() const { return markers_; }
  bool MarkersShown() const { return !markers_.empty() && !markersHidden_; }
  // The markers painted and hit by the pointer: none while a copy keeps them hidden.
  std::span<const ZoomMarker> ShownMarkers() const {
    return markersHidden_ ? std::span<const ZoomMarker>() : std::span<const ZoomMarker>(markers_);
  }
  // The selection frame (zoom pixels) while it is shown.
  std::optional<Rect> Frame() const { return frameShown_ ? std::optional<Rect>(frame_) : std::nullopt; }
  // The band being dragged (normalised, zoom pixels).
  std::optional<Rect> Band() const;
  const Rect& FrameRect() const { return frameRect_; }
  // The frame's picture, and the one kept by the last copy of a frame for its pastes.
  const ZoomFramePicture& FramePicture() const { return framePicture_; }
  const ZoomFramePicture& PastePicture() const { return pastePicture_; }

  // The picture's mouse, in zoom pixels.
  void MouseDown(int zx, int zy, bool ctrl);
  void MouseMove(int zx, int zy);
  void MouseUp(int zx, int zy);
  // A marker's mouse: the marker at `index`; points in zoom pixels.
  void MarkerMouseDown(std::size_t index, bool ctrl);
  // The frame's and the markers' drag: the pointer moved by (dx, dy) zoom pixels.
  void DragSelection(int dx, int dy);
  void MarkerMouseUp(std::size_t index);
  // The frame: Ctrl+click takes the component under the point out of the selection and
  // paints it white in the frame's picture.
  void FrameMouseDown(int zx, int zy, bool ctrl);
  void FrameMouseUp(bool ctrl);

  // Ctrl+C, Ctrl+X, Ctrl+V and Delete (the keys and the menu items).
  void Copy();
  void Cut();
  void Paste();
  void Delete();

  // The view indicator, picked up at `pickedUp` (zoom pixels), is dropped where it is now:
  // the whole diagram shifts by the snapped drop as one undo step.
  void DropIndicator(Point pickedUp);

  // After a refresh placed the picture anew: markers and frame follow their components.
  void Relayout();
  // Panning moved the picture by (dx, dy) zoom pixels.
  void MovePicture(int dx, int dy);
  // The component leaves the diagram: its marker goes.
  void Forget(const TComp* component);
  void FreeMarkers();
  // The window is shown again: no marker, frame, band or drag of its last use is left to
  // stand for a selection the diagram may no longer hold.
  void ForgetShownSelection();

  // The last zoom action: 0 move, 1 copy, 2 delete, 3 paste, 4 none yet.
  int LastAction() const { return lastAction_; }

 private:
  void AddSelectedComp(TComp& component);
  void ShowFrame(const Rect& zoomRect);
  void FrameToMainCoords();
  void MoveSelectedComp(int dx, int dy);
  bool HasSomethingShown() const { return frameShown_ || !markers_.empty(); }
  Point MarkerCorner(const ZoomMarker& marker) const;

  TCompSet& diagram_;
  DiagramEditor& editor_;
  ZoomView& view_;
  std::vector<ZoomMarker> markers_;
  std::vector<ZoomMarker> pasteMarkers_;
  bool markersHidden_ = false;
  bool frameShown_ = false;
  Rect frame_;
  Rect frameRect_;  // main-window coordinates
  Point frameOrigin_;
  bool banding_ = false;
  Point bandStart_;
  Point bandEnd_;
  bool dragging_ = false;
  Point dragStart_;
  bool copyHeldFrame_ = false;
  Rect copiedFrame_;
  ZoomFramePicture framePicture_;
  ZoomFramePicture pastePicture_;
  int pictureSerial_ = 0;
  int lastAction_ = 4;
};

}  // namespace netprot
