#include "app/qt/diagram_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/qt/qt_input.h"
#include "editor/placed_drawn_component.h"
#include "model/component.h"
#include "model/component_label.h"
#include "model/diagram.h"
#include "model/undo_record.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/raster_image.h"

namespace netprot {

namespace {

constexpr int kPaletteMargin = 4;
const QColor kPaletteGround(236, 236, 236);
constexpr int kLabelPoints = 8;

void DrawRaster(QPainter& painter, int left, int top, const Raster& picture) {
  if (picture.Width() > 0 && picture.Height() > 0) painter.drawImage(left, top, ToQImage(picture));
}

std::string WithoutFilterMark(std::string caption) {
  if (!caption.empty() && caption.back() == kFilterMark) caption.pop_back();
  return caption;
}

}  // namespace

DiagramView::DiagramView(TCompSet& diagram, DiagramViewHost& host, QWidget* parent)
    : QWidget(parent), diagram_(diagram), host_(host) {
  setObjectName("diagramView");
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
}

Telcomp* DiagramView::PaletteEntryAt(QPoint point) const {
  Telcomp* found = nullptr;
  const Palette& palette = diagram_.GetPalette();
  for (auto step = palette.NextElCo(nullptr); step.type != nullptr; step = palette.NextElCo(step.type)) {
    const Telcomp& t = *step.type;
    if (t.Visible() && QRect(t.Left(), t.Top(), t.Width(), t.Height()).contains(point)) found = step.type;
  }
  return found;
}

QPoint DiagramView::OnEntry(const Telcomp& type, QPoint point) { return point - QPoint(type.Left(), type.Top()); }

// --- painting ------------------------------------------------------------------------------

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintPalette(painter);
  PaintComponents(painter);
}

void DiagramView::PaintPalette(QPainter& painter) const {
  const Palette& palette = diagram_.GetPalette();
  if (palette.VisibleCount() > 0) {
    const Rect area = palette.PaletteArea();
    painter.fillRect(QRect(QPoint(area.left - kPaletteMargin, area.top - kPaletteMargin),
                           QPoint(area.right + kPaletteMargin, area.bottom + kPaletteMargin)),
                     kPaletteGround);
  }
  const Telcomp* dragged = nullptr;
  const auto paintEntry = [&](const Telcomp& t) {
    if (const PaletteImage* wire = t.GetpWire(); wire != nullptr && wire->visible)
      DrawRaster(painter, wire->left, wire->top, wire->picture);
    const Point snap = t.SnapOffset();
    DrawRaster(painter, t.Left() + snap.x, t.Top() + snap.y, t.Picture());
  };
  for (auto step = palette.NextElCo(nullptr); step.type != nullptr; step = palette.NextElCo(step.type)) {
    if (!step.type->Visible()) continue;
    if (step.type->Dragging()) dragged = step.type;
    else paintEntry(*step.type);
  }
  if (dragged != nullptr) paintEntry(*dragged);  // on top of everything while it moves
}

void DiagramView::PaintComponents(QPainter& painter) const {
  QPainterCanvas canvas(painter);
  for (TComp* component : diagram_.Lists().components) {
    if (!component->Visible()) continue;
    if (const PlacedImage* wire = component->pClrWire(); wire != nullptr && wire->visible)
      DrawRaster(painter, wire->left, wire->top, wire->picture);

    // As the drawing of the diagram on any canvas: the symbol's cell at left + snap.
    const Point snap = component->GetXYsnap();
    const PlacedDrawnComponent drawn(*component);
    {
      const DrawnComponentScope scope(&drawn);
      component->GetDrawC()(canvas, component->Left() + snap.x, component->Top() + snap.y, component->ColorIndex(),
                            1.0f, component->Height(), component->Width(), component->GetPictPar());
    }
    if (const PlacedImage* image = component->GetpImage(); image != nullptr && image->visible)
      DrawRaster(painter, image->left, image->top, image->picture);

    const ComponentLabel* label = component->pLabel_s();
    if (label == nullptr || !label->visible) continue;
    const std::string caption = WithoutFilterMark(label->Caption());
    if (caption.empty()) continue;
    Font font;
    font.name = "Arial";
    font.size = kLabelPoints;
    font.color = clGreen;
    canvas.font = font;
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(label->left, label->top, caption);
  }
}

// --- mouse and keys ------------------------------------------------------------------------

void DiagramView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  pressedEntry_ = PaletteEntryAt(at);
  if (pressedEntry_ == nullptr) return;  // editing components comes with the editor
  const QPoint on = OnEntry(*pressedEntry_, at);
  pressedEntry_->Mouse_Down(*this, MouseButtonOf(event->button()), ShiftArgument(ModifiersOf(event->modifiers())),
                            on.x(), on.y());
  update();
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  if (pressedEntry_ == nullptr) return;
  const QPoint on = OnEntry(*pressedEntry_, event->position().toPoint());
  pressedEntry_->Mouse_Move(*this, on.x(), on.y());
  update();
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  if (pressedEntry_ == nullptr) return;
  Telcomp* entry = pressedEntry_;
  pressedEntry_ = nullptr;
  const QPoint on = OnEntry(*entry, event->position().toPoint());
  entry->Mouse_Up(*this, MouseButtonOf(event->button()), ShiftArgument(ModifiersOf(event->modifiers())), on.x(),
                  on.y());
  update();
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
  // The diagram's key commands come with the editor; until then keys go to the window.
  QWidget::keyPressEvent(event);
}

// --- the palette drag ------------------------------------------------------------------------

bool DiagramView::MessageButtonVisible() const { return host_.MessageButtonVisible(); }

void DiagramView::ShowMessageBox(std::string_view text) { host_.ShowMessageBox(text); }

bool DiagramView::PaletteLocateMode() const { return diagram_.Editing().locate.paletteLocate; }

void DiagramView::LocateComp(Telcomp& type) { diagram_.LocateComp(type.GetComNam()); }

void DiagramView::ClearActiveControl() { diagram_.Editor().ClearActiveControl(); }

void DiagramView::ClearOverCopyCutFlag() { diagram_.Editing().overCopyCutFlag = false; }

void DiagramView::SetDropInProgress(bool on) { diagram_.Editing().paletteDrop = on; }

Rect DiagramView::ComponentMenuBounds() const { return host_.ComponentMenuBounds(); }

TComp* DiagramView::NewComp(Telcomp& type, const Rect& box) {
  diagram_.Counters().minParams = 0;
  CompPlacement placement;
  placement.left = box.left;
  placement.top = box.top;
  placement.width = box.Width();
  placement.height = box.Height();
  placement.colourIndex = type.ColorIndex();
  TComp* component = diagram_.NewComp(type, placement);
  if (component == nullptr) return nullptr;
  component->ShowLabel(true);
  diagram_.Editing().modified = true;
  update();
  return component;
}

void DiagramView::ComponentMouseDown(TComp&, MouseButton, int, int, int) {
  // Selecting and snapping the dropped component is the editor's.
}

void DiagramView::ComponentMouseUp(TComp&, MouseButton, int, int, int) {}

void DiagramView::SaveNewForUndo(TComp& component) {
  diagram_.Undo().movedComp = &component;
  SaveForUndo(diagram_, UndoKind::NewComponent);
}

}  // namespace netprot
