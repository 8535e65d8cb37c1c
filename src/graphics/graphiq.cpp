/*
 * Keeps the elements in one owning list and the selection as plain pointers into it. List order
 * decides both what covers what when drawing and what a hit test finds first. Changes are told
 * through signals: edited marks the diagram modified, repaint refreshes the screen, and deleting
 * goes out before an element is freed. Some methods send just one of these, so a caller has to
 * know which.
 */
#include "graphics/graphiq.h"

#include <algorithm>

#include "graphics/graphel_drawing.h"
#include "graphics/graphel_hit.h"

namespace netprot {

namespace {

void ShiftElement(TGraphel& e, int dx, int dy) {
  e.x1 += dx;
  e.x2 += dx;
  e.anchorX += dx;
  e.y1 += dy;
  e.y2 += dy;
  e.anchorY += dy;
}

}  // namespace

bool TGraphiq::Contains(const TGraphel* element) const { return IndexOf(element) >= 0; }

// Compares addresses without following them, so a pointer to an element already freed may be asked
// about.
int TGraphiq::IndexOf(const TGraphel* element) const {
  for (std::size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].get() == element) return static_cast<int>(i);
  return -1;
}

TGraphel& TGraphiq::CreateGraphel(int kind) {
  auto element = std::make_unique<TGraphel>();
  element->kind = kind;
  // Of the current values just the font is taken here; colours, width and direction keep what
  // TGraphel starts with.
  element->font = textFont;
  elements_.push_back(std::move(element));
  return *elements_.back();
}

bool TGraphiq::DeleteGraphel(const TGraphel* element, int index) {
  if (element == nullptr || index < 0 || static_cast<std::size_t>(index) >= elements_.size() ||
      elements_[static_cast<std::size_t>(index)].get() != element)
    return false;
  // Listeners must hear this while the element still lives; the erase below frees it.
  deleting.Notify(element);
  std::erase(selected_, element);
  elements_.erase(elements_.begin() + index);
  edited.Notify();
  return true;
}

void TGraphiq::DeleteAllGraphics() {
  // Backwards, so each index still fits after the erase before it.
  for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i)
    DeleteGraphel(elements_[static_cast<std::size_t>(i)].get(), i);
  repaint.Notify();
}

void TGraphiq::MoveToBack(const TGraphel* element) {
  const int index = IndexOf(element);
  if (index <= 0) return;
  // With A B C D and index 2 the order becomes C A B D; the others keep theirs.
  std::rotate(elements_.begin(), elements_.begin() + index, elements_.begin() + index + 1);
  Changed();
}

void TGraphiq::DrawGraphics(Canvas& canvas, const TGraphel* outlined) const {
  if (hidden) return;
  for (const auto& element : elements_) {
    PrepareGraphelPen(canvas, *element);
    DrawGraphel(canvas, *element, element.get() == outlined);
  }
}

TGraphel* TGraphiq::HitTest(int x, int y) {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (HitGraphel(**it, x, y)) return it->get();
  return nullptr;
}

// Sends repaint but not edited, so a shift alone does not mark the diagram modified.
void TGraphiq::ShiftGraphics(int dx, int dy) {
  for (const auto& element : elements_) ShiftElement(*element, dx, dy);
  repaint.Notify();
}

void TGraphiq::ShiftSelectedGraphics(int dx, int dy) {
  for (TGraphel* element : selected_) ShiftElement(*element, dx, dy);
  repaint.Notify();
}

void TGraphiq::ShiftGraphicsOfList(const GraphicsList& list, int dx, int dy) {
  for (TGraphel* element : list)
    if (Contains(element)) ShiftElement(*element, dx, dy);
  repaint.Notify();
}

void TGraphiq::SelectGraphicsInRect(const Rect& rect) {
  selected_.clear();
  for (const auto& element : elements_) {
    const Rect b = GraphelBounds(*element);
    // Strictly inside: for a rectangle from 0 to 100, bounds from 1 to 99 are taken and bounds
    // starting at 0 are not.
    if (rect.left < b.left && b.right < rect.right && rect.top < b.top && b.bottom < rect.bottom)
      selected_.push_back(element.get());
  }
}

void TGraphiq::SelectAllGraphics() {
  selected_.clear();
  for (const auto& element : elements_) selected_.push_back(element.get());
}

void TGraphiq::PutSelectedGraphics(const GraphicsList& list) {
  selected_.clear();
  // Only elements that still exist: the list may be older than a deletion.
  for (TGraphel* element : list)
    if (Contains(element)) selected_.push_back(element);
}

std::vector<Rect> TGraphiq::GraphicsFrames(int left, int top, int width, int height) const {
  std::vector<Rect> frames;
  // The corners as stored, not normalised: a line drawn leftwards counts by its two ends.
  for (const auto& e : elements_)
    if (left <= e->x1 && e->x2 <= left + width && top <= e->y1 && e->y2 <= top + height)
      frames.push_back({e->x1 - left, e->y1 - top, e->x2 - left, e->y2 - top});
  return frames;
}

void TGraphiq::Changed() {
  edited.Notify();
  repaint.Notify();
}

}  // namespace netprot
