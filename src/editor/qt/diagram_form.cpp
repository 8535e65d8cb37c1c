/*
 * Shows the whole diagram at a chosen zoom in its own window and turns mouse, key and menu input
 * into calls on `view_` and `editing_`. Refresh gives the view the window sizes and the diagram's
 * extent and keeps the placement it returns; paintEvent draws from that placement, so a new zoom
 * or size needs Refresh, while changed marks need just update(). A left press chooses a kind of
 * drag, the moves feed it and the release ends it. Picture coordinates start below the menu bar,
 * so painting and mouse positions are both shifted by PictureTop(). Keys and the clipboard items
 * of the menu meet in KeyCommand.
 */
#include "editor/qt/diagram_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "editor/diagram_editor.h"
#include "editor/indicator_marks.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_drawing.h"
#include "platform/qt/qpainter_canvas.h"

namespace netprot {

namespace {

// The key numbers KeyCommand compares with. KeyCode maps Qt's keys to them and the menu items pass
// them directly, so both routes must use the same values.
constexpr int kKeyDelete = 46;
constexpr int kKeyC = 67;
constexpr int kKeyV = 86;
constexpr int kKeyX = 88;
// The order of the "&Zoom" menu, by table index.
constexpr int kZoomMenuOrder[kZoomEntries] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 11, 12, 13, 14, 15};
// The position in this table is the zoom index given to ChooseZoom, so the captions cannot be
// reordered on their own. Through kZoomMenuOrder the menu starts with index 9, "100%", runs down
// to index 0, "Width", and goes on with index 10, "120%".
constexpr const char* kZoomItemCaptions[kZoomEntries] = {"Width", "5%",   "7,5%", "10%",  "17,5%", "25%",
                                                         "37,5%", "50%",  "75%",  "100%", "120%",  "150%",
                                                         "200%",  "300%", "400%", "500%"};

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// The left and top edges belong to the rectangle, the right and bottom edges do not, so a point on
// the border of two adjoining rectangles hits one of them.
bool Inside(const Rect& r, QPoint p) {
  return r.left <= p.x() && p.x() < r.right && r.top <= p.y() && p.y() < r.bottom;
}

Qt::CursorShape ToQtCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::SizeNWSE:
      return Qt::SizeFDiagCursor;
    case CursorShape::SizeNESW:
      return Qt::SizeBDiagCursor;
    case CursorShape::SizeNS:
      return Qt::SizeVerCursor;
    case CursorShape::SizeWE:
      return Qt::SizeHorCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// The square a handle covers, measured from its top left corner. Presses and the cursor shape both
// test this cell, so they agree on where a handle is.
Rect HandleCell(const Point& h) { return {h.x, h.y, h.x + kIndicatorHandleSize, h.y + kIndicatorHandleSize}; }

// Returns 0 for a key this window does not handle; keyPressEvent relies on that to pass the key
// on.
int KeyCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Delete:
      return kKeyDelete;
    case Qt::Key_C:
      return kKeyC;
    case Qt::Key_V:
      return kKeyV;
    case Qt::Key_X:
      return kKeyX;
    default:
      return 0;
  }
}

}  // namespace

// `editing_` is constructed with `view_`, so `view_` must stay declared before it in the class. Of
// the hooks, `repaintMain` must be set, because it is called without a test; the others may be
// empty.
TDiagramForm::TDiagramForm(TCompSet& diagram, DiagramEditor& editor, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      diagram_(diagram),
      hooks_(std::move(hooks)),
      editing_(diagram, editor, view_) {
  setObjectName("TDiagramForm");
  setWindowTitle("Single Line Diagram");
  resize(544, 405);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends moves just while a button is held, and the cursor would not change
  // over the indicator handles.
  setMouseTracking(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);
  BuildMenu();
  // A relay group mark changes no extent: the picture draws again as it stands.
  groupMarkWritten_ = diagram_.Events().groupMarkWritten.Subscribe([this](const TComp&) { update(); });
  // A component's pictures and marks drawn anew (a load's scenario letter and factors).
  recalculated_ = diagram_.Events().componentRecalculated.Subscribe([this](const TComp&) { update(); });
}

// Has to run before the first Refresh: ShowZoom uses the menu and the items stored here, and
// PictureTop reads the height of the bar from this layout.
void TDiagramForm::BuildMenu() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  layout->addStretch();
  QMenu* file = bar->addMenu("&File");
  // Hides the window instead of closing it, so zoom and indicator choice are still there when it
  // is shown again.
  connect(file->addAction("E&xit"), &QAction::triggered, this, &QWidget::hide);
  QMenu* viewMenu = bar->addMenu("&View");
  QAction* indicator = viewMenu->addAction("Indicator ");
  indicator->setCheckable(true);
  // Checked before the signal is connected, so this sets the item to match the initial
  // `indicatorShown_` without running the handler.
  indicator->setChecked(true);
  connect(indicator, &QAction::toggled, this, [this](bool on) {
    indicatorShown_ = on;
    update();
  });
  bar->addAction("|")->setEnabled(false);
  zoomMenu_ = bar->addMenu("&Zoom");
  // An action group is exclusive by default: checking one zoom item unchecks the previous one.
  auto* group = new QActionGroup(this);
  for (int index : kZoomMenuOrder) {
    QAction* item = zoomMenu_->addAction(kZoomItemCaptions[index]);
    item->setCheckable(true);
    group->addAction(item);
    // Stored by zoom index, not by place in the menu, so that ShowZoom can look an item up with
    // ZoomIndex().
    zoomItems_[static_cast<std::size_t>(index)] = item;
    // `triggered` is not emitted by setChecked, so ShowZoom can check an item without choosing the
    // zoom a second time.
    connect(item, &QAction::triggered, this, [this, index] {
      view_.ChooseZoom(index);
      Refresh();
    });
  }
  zoomItems_[kZoomWidth]->setChecked(true);
  connect(bar->addAction("+"), &QAction::triggered, this, [this] {
    if (view_.ZoomIn()) Refresh();
  });
  connect(bar->addAction("--"), &QAction::triggered, this, [this] {
    if (view_.ZoomOut()) Refresh();
  });
  bar->addAction("|")->setEnabled(false);
  // A braced list is evaluated from left to right, so the items enter the bar in this order, and
  // the indexes 0 to 3 below depend on it.
  clipboardItems_ = {bar->addAction("Copy"), bar->addAction("Cut"), bar->addAction("Paste"), bar->addAction("Delete")};
  connect(clipboardItems_[0], &QAction::triggered, this, [this] { KeyCommand(kKeyC, true, false); });
  connect(clipboardItems_[1], &QAction::triggered, this, [this] { KeyCommand(kKeyX, true, false); });
  connect(clipboardItems_[2], &QAction::triggered, this, [this] { KeyCommand(kKeyV, true, false); });
  connect(clipboardItems_[3], &QAction::triggered, this, [this] { KeyCommand(kKeyDelete, false, false); });
  // The main window has them until this window is activated.
  SetClipboardItemsEnabled(false);
  bar->addAction("|")->setEnabled(false);
  connect(bar->addAction("Center"), &QAction::triggered, this, [this] {
    view_.Recentre();
    Refresh();
  });
  connect(bar->addAction("&Refresh"), &QAction::triggered, this, [this] { Refresh(); });
}

// Gives 0 as long as there is no layout with a menu bar, so it can be called before BuildMenu.
int TDiagramForm::PictureTop() const {
  return layout() != nullptr && layout()->menuBar() != nullptr ? layout()->menuBar()->height() : 0;
}

// Takes the index from the view, because "+" and "--" change the zoom without going through a menu
// item.
void TDiagramForm::ShowZoom() {
  zoomMenu_->setTitle(QString::fromStdString(view_.Caption()));
  if (QAction* item = zoomItems_[static_cast<std::size_t>(view_.ZoomIndex())]) item->setChecked(true);
}

// Sizes go in first, since the view works out the placement from them and the diagram's extent.
// Relayout follows, so that the editing works with the new placement.
void TDiagramForm::Refresh() {
  if (!isVisible()) return;
  const Size mainClient = hooks_.mainClient ? hooks_.mainClient() : Size{800, 600};
  // A window no taller than its menu bar would give a height of zero or less; the picture height
  // is kept at 1 or more.
  view_.SetSizes({width(), std::max(height() - PictureTop(), 1)}, mainClient);
  placement_ = view_.Refresh(DiagramDim(diagram_, 32, 32));
  if (placement_.indicatorPlaced) editing_.Relayout();
  ShowZoom();
  update();
}

// Refresh returns at once while the window is hidden, so it has to come after show().
void TDiagramForm::ShowAndRefresh() {
  view_.Recentre();
  // The resize that showing causes does not refresh: this does, once.
  showingFromMenu_ = true;
  show();
  raise();
  showingFromMenu_ = false;
  Refresh();
}

void TDiagramForm::SetClipboardItemsEnabled(bool enabled) {
  for (QAction* item : clipboardItems_) item->setEnabled(enabled);
}

bool TDiagramForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && hooks_.activated) hooks_.activated();
  return QWidget::event(event);
}

// Repaints without Refresh, so `placement_` stays as the last Refresh left it.
void TDiagramForm::DiagramShifted(int mode, int dx, int dy) {
  view_.MarkerPosition(mode, dx, dy);
  update();
}

void TDiagramForm::showEvent(QShowEvent* event) {
  view_.Recentre();
  // Shown anew, not restored from an icon.
  if (!event->spontaneous()) {
    // A drag cut short by hiding the window has had no release here; left in place, it would go on
    // with the next move.
    editing_.ForgetShownSelection();
    drag_ = Drag::None;
  }
  QWidget::showEvent(event);
}

void TDiagramForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Not while the program leaves: the diagram may be on its way out.
  if (showingFromMenu_ || (hooks_.leaving && hooks_.leaving())) return;
  Refresh();
}

// Draws the diagram and then the graphical elements through a scaled painter. An extent 1000 wide
// placed in 500 pixels gives `sx` = 0.5. The lower limit of 1 keeps an empty extent from dividing
// by zero.
void TDiagramForm::PaintPicture(QPainter& painter) {
  const Rect extent = view_.Extent();
  const double sx = static_cast<double>(placement_.diagram.Width()) / std::max(extent.Width(), 1);
  const double sy = static_cast<double>(placement_.diagram.Height()) / std::max(extent.Height(), 1);
  {
    painter.save();
    // Translating before scaling keeps the offset in window pixels; the other way round it would
    // be multiplied by the scale.
    painter.translate(placement_.diagram.left, placement_.diagram.top);
    painter.scale(sx, sy);
    QPainterCanvas canvas(painter);
    DiagramPage page;
    page.x0 = extent.left;
    page.y0 = extent.top;
    page.ox = view_.Margin();
    page.oy = view_.Margin();
    // A negative left edge pushes the right edge out by the same amount: with left -40 and right
    // 600 it is 640 plus the margin, with left 20 it is 600 plus the margin.
    page.rightEdge = extent.right - std::min(extent.left, 0) + view_.Margin();
    page.resultImages = true;
    DrawDiagram(diagram_, canvas, page);
    painter.restore();
  }
  if (hooks_.drawGraphics) {
    painter.save();
    painter.translate(placement_.graphics.left, placement_.graphics.top);
    painter.scale(sx, sy);
    QPainterCanvas canvas(painter);
    hooks_.drawGraphics(canvas);
    painter.restore();
  }
}

// A picture is painted once per serial and then reused, so changed contents need a new serial. The
// reference points into the map and holds until a later call drops that serial.
const QPixmap& TDiagramForm::FramePixmap(const ZoomFramePicture& picture) {
  // Only the frame's picture and the one a paste would show are kept.
  const int keep[] = {editing_.FramePicture().serial, editing_.PastePicture().serial};
  std::erase_if(framePixmaps_, [&keep](const auto& entry) { return entry.first != keep[0] && entry.first != keep[1]; });
  auto [at, added] = framePixmaps_.try_emplace(picture.serial);
  if (added) {
    const Rect& taken = picture.taken;
    at->second = QPixmap(std::max(taken.Width(), 1), std::max(taken.Height(), 1));
    // A new pixmap has undefined contents and PaintPicture fills no background of its own.
    at->second.fill(Qt::white);
    QPainter copy(&at->second);
    // Shifts the whole picture so that the corner of the taken area lands on the pixmap's origin:
    // an area starting at (120, 80) is painted with an offset of (-120, -80).
    copy.translate(-taken.left, -taken.top);
    PaintPicture(copy);
  }
  return at->second;
}

// `MarkerNorth`: the copy of the picture under the frame, the components taken out of the
// selection white in it, outlined silver (aqua after a paste).
void TDiagramForm::PaintFrame(QPainter& painter, const Rect& frame) {
  const ZoomFramePicture& picture = editing_.FramePicture();
  painter.drawPixmap(frame.left, frame.top, FramePixmap(picture));
  // The whitened rectangles are relative to the frame, so they follow it while it is dragged and
  // the pixmap itself stays unchanged.
  for (const Rect& white : picture.whitened)
    painter.fillRect(QRect(frame.left + white.left, frame.top + white.top, white.Width(), white.Height()), Qt::white);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(picture.pasted ? QColor(0, 255, 255) : QColor(192, 192, 192), 2));
  // Drawn one pixel further in on each side, which keeps the two pixel wide outline within the
  // frame.
  painter.drawRect(ToQRect(frame).adjusted(1, 1, -1, -1));
}

void TDiagramForm::PaintIndicator(QPainter& painter) {
  const IndicatorLayout h = view_.Handles();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 0, 255, 96), 1, Qt::DashLine));
  // QRect counts its second corner as part of the rectangle, hence the - 1 at the far edge of the
  // kCornerLR handle.
  painter.drawRect(
      QRect(QPoint(h[kScreenImg].x, h[kScreenImg].y),
            QPoint(h[kCornerLR].x + kIndicatorHandleSize - 1, h[kCornerLR].y + kIndicatorHandleSize - 1)));
  QPainterCanvas canvas(painter);
  for (std::size_t i = 0; i < h.size(); ++i) DrawIndicatorHandle(canvas, static_cast<IndicatorHandle>(i), h[i]);
}

// The order decides what covers what: the picture, the markers, the selection frame, the band and,
// on top, the indicator.
void TDiagramForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.translate(0, PictureTop());
  PaintPicture(painter);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::red, 1));
  // A one pixel outline reaches one pixel beyond the given width, so a marker from 10 to 20 is
  // drawn from 10 to 19.
  for (const ZoomMarker& marker : editing_.ShownMarkers()) painter.drawRect(ToQRect(marker.bounds).adjusted(0, 0, -1, -1));
  if (const auto frame = editing_.Frame()) PaintFrame(painter, *frame);
  if (const auto band = editing_.Band()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(ToQRect(*band));
  }
  if (indicatorShown_) PaintIndicator(painter);
}

void TDiagramForm::ShowCursorAt(QPoint p) {
  CursorShape shape = CursorShape::Default;
  if (indicatorShown_) {
    const IndicatorLayout h = view_.Handles();
    for (std::size_t i = 0; i < h.size(); ++i)
      if (Inside(HandleCell(h[i]), p)) shape = IndicatorCursor(static_cast<IndicatorHandle>(i));
  }
  setCursor(ToQtCursor(shape));
}

// Tests from the top layer down: indicator handles, markers, the frame and then the bare picture,
// where a band starts. Each hit returns, so one press starts one action.
void TDiagramForm::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint() - QPoint(0, PictureTop());
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  last_ = p;
  if (event->button() != Qt::LeftButton) return;
  if (indicatorShown_) {
    for (const Point& h : view_.Handles())
      if (Inside(HandleCell(h), p)) {
        drag_ = Drag::Indicator;
        // Keeps the position from before the drag, which DropIndicator is given at the release.
        indicatorPickedUp_ = view_.Indicator();
        return;
      }
  }
  const std::span<const ZoomMarker> markers = editing_.ShownMarkers();
  for (std::size_t i = 0; i < markers.size(); ++i)
    if (Inside(markers[i].bounds, p)) {
      editing_.MarkerMouseDown(i, ctrl);
      // A press with Ctrl starts no drag, so the moves that follow shift nothing and the release
      // does not reach MarkerMouseUp.
      drag_ = ctrl ? Drag::None : Drag::Marker;
      dragMarker_ = i;
      update();
      return;
    }
  if (const auto frame = editing_.Frame(); frame && Inside(*frame, p)) {
    editing_.FrameMouseDown(p.x(), p.y(), ctrl);
    drag_ = ctrl ? Drag::None : Drag::Frame;
    update();
    return;
  }
  editing_.MouseDown(p.x(), p.y(), ctrl);
  drag_ = Drag::Band;
  hooks_.repaintMain();
  update();
}

// Each move passes on the step since the last one: pointer positions 100, 104 and 109 give steps
// of 4 and 5. `last_` is therefore updated before any return.
void TDiagramForm::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint() - QPoint(0, PictureTop());
  const QPoint d = p - last_;
  last_ = p;
  if (hooks_.pointerMoved) hooks_.pointerMoved();
  if (!(event->buttons() & Qt::LeftButton)) {
    ShowCursorAt(p);
    return;
  }
  switch (drag_) {
    case Drag::Indicator:
      // DragIndicator takes a new position, so the step is added to the current one; DragSelection
      // takes the step itself.
      view_.DragIndicator({view_.Indicator().x + d.x(), view_.Indicator().y + d.y()});
      break;
    case Drag::Marker:
    case Drag::Frame:
      editing_.DragSelection(d.x(), d.y());
      break;
    case Drag::Band:
      editing_.MouseMove(p.x(), p.y());
      break;
    case Drag::None:
      break;
  }
  update();
}

void TDiagramForm::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint() - QPoint(0, PictureTop());
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  // Clears the drag before acting on it, so that a refresh or repaint called from here finds none
  // in progress.
  const Drag drag = std::exchange(drag_, Drag::None);
  switch (drag) {
    case Drag::Indicator:
      editing_.DropIndicator(indicatorPickedUp_);
      hooks_.repaintMain();
      break;
    case Drag::Marker:
      editing_.MarkerMouseUp(dragMarker_);
      hooks_.repaintMain();
      // Dragged components can change the extent of the diagram, so marker and frame drags end
      // with a new placement; a band or the indicator needs just a repaint.
      Refresh();
      break;
    case Drag::Frame:
      editing_.FrameMouseUp(ctrl);
      hooks_.repaintMain();
      Refresh();
      break;
    case Drag::Band:
      editing_.MouseUp(p.x(), p.y());
      break;
    case Drag::None:
      break;
  }
  update();
}

// Serves both keys and menu items. Copy, Cut and Paste need `ctrl`, Delete does not look at it.
// The arrows, 37 to 40, return early and leave the main window's repaint out.
void TDiagramForm::KeyCommand(int key, bool ctrl, bool shift) {
  if (ctrl && key == kKeyC) editing_.Copy();
  if (ctrl && key == kKeyX) editing_.Cut();
  if (ctrl && key == kKeyV) {
    // The refresh has to come before Paste, so that the paste finds the placement renewed.
    if (editing_.LastAction() == 3) Refresh();
    editing_.Paste();
  }
  if (key == kKeyDelete) editing_.Delete();
  if (key >= 37 && key <= 40) {
    const Point change = view_.PanKey(key, shift);
    Refresh();
    // Outside the "Width" zoom, the markers and the edited picture are moved by the change PanKey
    // reported, so that they keep up with the panned diagram.
    if (view_.ZoomIndex() != kZoomWidth) {
      view_.MarkerPosition(1, change.x, change.y);
      editing_.MovePicture(change.x, change.y);
    }
    update();
    return;
  }
  hooks_.repaintMain();
  Refresh();
}

void TDiagramForm::keyPressEvent(QKeyEvent* event) {
  const int key = KeyCode(*event);
  if (key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  KeyCommand(key, event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::ShiftModifier);
}

}  // namespace netprot
