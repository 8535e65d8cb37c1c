#pragma once

#include <span>
#include <unordered_set>
#include <vector>

#include "editor/editor_input.h"
#include "model/component/comp_handle.h"
#include "platform/geometry.h"

namespace netprot {

class EditorPort;
class TCompSet;
class TComp;

// A frame drawn on an overlay image, relative to the image's top-left corner; it names the
// component it frames so that it can be painted over again.
struct OverlayFrame {
  const TComp* component = nullptr;
  Rect rect;
};

// A picture laid over the diagram: the moving image of a band selection, the filter
// overlay, or the control image of a Ctrl-click selection.
struct OverlayImage {
  Rect bounds{-32, -32, 0, 0};
  bool visible = false;
  std::vector<OverlayFrame> frames;
  // The outlines of the graphical elements the moving image showed inside it when it was
  // drawn, relative to the image; they travel with it.
  std::vector<Rect> graphicsFrames;
};

// A component's rectangle on the diagram.
Rect CompRect(const TComp& component);
// Where the component takes a click: its rectangle, and a text component's lines beside
// it too (its result image holds them).
bool TakesClickAt(const TComp& component, int x, int y);

// A selected component shown again when its group is dropped or moved: a pasted one,
// carried unseen, shows with its label; a "Text" follows the diagram's text option.
void ShowSelectedAgain(TComp& component, const TCompSet& diagram);

// The selection of the diagram and how it is shown: the rubber band, the moving image
// that shows and carries a band selection, and the control image that frames a Ctrl-click
// selection. The handles themselves live in the diagram's lists (selection and previous
// selection), so that deleting a component drops it from them.
class Selection {
 public:
  Selection(TCompSet& diagram, EditorPort& port, const WindowMetrics& metrics);

  // --- the rubber band ----------------------------------------------------------------
  bool bandActive = false;
  bool bandSkip = false;   // the next mouse-down on the free area starts no band
  bool bandDrawn = false;  // the band's outline is on screen
  Point bandStart;
  Point bandEnd;
  Rect selRect;  // the band, afterwards the rectangle the moving image frames
  bool selectInRect = false;
  Point movOffset;         // Alt+arrow displacement of the moving image not yet applied
  Point dragScroll;        // whole-diagram scroll steps during a group drag
  bool groupDrag = false;  // a Ctrl-click group is being dragged by one of its components
  Point altStart;          // the control image's position when Alt went down

  // --- the moving image ----------------------------------------------------------------
  OverlayImage moving;
  bool movingEnabled = false;
  bool filterOverlay = false;  // the moving image shows the filter highlight instead
  bool movingDragging = false;
  Point movingDown;      // mouse-down point relative to the image
  Point movingPrevious;  // image-relative point of the previous mouse event
  int savedLeft = 0;     // where a pending group move is measured from
  int savedTop = 0;

  // --- the control image ---------------------------------------------------------------
  OverlayImage control;

  std::vector<CompHandle>& List();
  const std::vector<CompHandle>& List() const;
  bool Contains(const TComp& component) const;
  // A component that the shown moving image carries takes no mouse input.
  bool IsCarried(const TComp& component) const;

  // Whether the component lies inside the rectangle shifted back by the moving image's
  // pending offset (edges included); when inside, its frame is drawn on the moving image.
  bool CompRectangle(const TComp& component, const Rect& rect);
  // Shows the moving image over the rectangle; a band of 32 pixels or less in either
  // direction shows nothing unless forced. With `selectInRect` the components inside join
  // the selection.
  void DrawMovImg(const Rect& rect, bool force);
  // The moving image over the rectangle with every selected component framed (after a paste).
  void DrawListImg(const Rect& rect);
  // Hidden, disabled and emptied; the components it carried take mouse input again.
  void HideMovingImage();
  void UpdateCtrlImage();
  void HideCtrlImage();
  // The selected components take mouse input again and are shown.
  void CompListVisible();
  // The selection becomes the previous selection (when there is one).
  void CopyToPrevList();
  // Makes the previous selection the selection again when some of it is in the window.
  bool ReselectComponents();

  // --- edge scrolling -------------------------------------------------------------------
  // Chooses the scroll direction from the mouse point (window coordinates) and runs or
  // stops the move timer.
  void StartMoveTimerIf(int x, int y);
  void StopMoveTimer();

  // --- filter highlight --------------------------------------------------------------------
  void InitializeFilterHighlight();
  // Frames a filtered component on the overlay; whether a frame was drawn.
  bool FilterHighlight(const TComp& component);
  // "Show Filter selection": the overlay frames every filtered component.
  void ShowFilterSelection();
  // Draws the highlight of every filtered component again after a move.
  void RedrawFilterHighlight();

  // --- queries -------------------------------------------------------------------------------
  // The first component in list order whose inside (edges excluded) holds the point.
  TComp* GetCompAt(int x, int y) const;
  // Appends every component lying strictly inside; whether any was.
  bool SelectCompIf(const Rect& rect);
  // The extent of all components, kept within reach of the window.
  Rect FindExtent() const;
  // Every listed component is shown.
  void AllVisible();

  // Forgets every component and hides both images (the diagram was cleared).
  void Reset();

 private:
  TCompSet& diagram_;
  EditorPort& port_;
  const WindowMetrics& metrics_;
  std::unordered_set<const TComp*> carried_;
};

}  // namespace netprot
