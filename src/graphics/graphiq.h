#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "graphics/graphel.h"
#include "model/diagram/undo_op.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/signal.h"

namespace netprot {

// `TGraphiq`: owns the graphical elements of the diagram, in drawing order (first =
// backmost), and the ones selected together with components. It draws them, hit-tests
// them and offers the editor what it needs to scroll, move, select and undo them with the
// components. Handles are plain pointers; an element is freed only by `DeleteGraphel`,
// which first announces it so that nothing keeps its address.
class TGraphiq {
 public:
  TGraphiq() = default;
  TGraphiq(const TGraphiq&) = delete;
  TGraphiq& operator=(const TGraphiq&) = delete;

  // --- the current values of new elements -------------------------------------------
  std::int32_t fillColor = kGraphelWhite;
  std::int32_t penColor = kGraphelBlack;
  int penWidth = 1;
  int direction = kNorth;
  // The font a new text or memo starts with (the edit boxes' font).
  GraphelFont textFont;
  // "hide graphics": nothing is drawn, the elements stay.
  bool hidden = false;

  const std::vector<std::unique_ptr<TGraphel>>& Elements() const { return elements_; }
  std::size_t Count() const { return elements_.size(); }
  bool Contains(const TGraphel* element) const;
  int IndexOf(const TGraphel* element) const;  // -1 when not in the list

  // `CreateGraphel`: a new element of the kind at the end of the list, with the defaults.
  TGraphel& CreateGraphel(int kind);
  // `DeleteGraphel`: only when the element stands at that index; true when deleted.
  bool DeleteGraphel(const TGraphel* element, int index);
  bool DeleteGraphel(const TGraphel* element) { return DeleteGraphel(element, IndexOf(element)); }
  // From the last to the first.
  void DeleteAllGraphics();
  // "v": the element goes to the front of the list, behind all others.
  void MoveToBack(const TGraphel* element);

  // `DrawGraphics`: every element in list order, unless hidden. `outlined` (the element being
  // dragged out) shows a text or memo as its rectangle.
  void DrawGraphics(Canvas& canvas, const TGraphel* outlined = nullptr) const;
  // The topmost element that the point hits, searching from the last.
  TGraphel* HitTest(int x, int y);

  // --- services for the diagram editor ------------------------------------------------
  void ShiftGraphics(int dx, int dy);
  void ShiftSelectedGraphics(int dx, int dy);
  void ShiftGraphicsOfList(const GraphicsList& list, int dx, int dy);
  void SelectGraphicsInRect(const Rect& rect);
  void SelectAllGraphics();
  GraphicsList GetSelectedGraphics() const { return selected_; }
  void PutSelectedGraphics(const GraphicsList& list);
  const GraphicsList& Selected() const { return selected_; }
  // The rectangles of the elements lying inside the area (edges included), relative to it:
  // what a group move's moving image outlines in grey.
  std::vector<Rect> GraphicsFrames(int left, int top, int width, int height) const;

  // The elements changed on the screen: the main window repaints.
  Signal<> repaint;
  // An edit the diagram saves with it: the diagram is marked modified.
  Signal<> edited;
  // The element is about to be freed: whatever is bound to it lets it go.
  Signal<const TGraphel*> deleting;

  // Announces an edit of an element's values (repaint and modified).
  void Changed();

 private:
  std::vector<std::unique_ptr<TGraphel>> elements_;
  GraphicsList selected_;
};

}  // namespace netprot
