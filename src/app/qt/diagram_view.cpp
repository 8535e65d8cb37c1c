/*
 * Draws the diagram and turns mouse and key input into calls on the attached editor, which answers
 * through the port methods further down by changing edit lines, buttons, cursor and timer. A press
 * is offered in turn to the component menu's ground, the result text boxes, the drawing menu and
 * the editor, and the first taker ends the search. Without an editor, mouse and keys do nothing
 * here. While syncing_ or movingFocus_ is set, the view itself is changing text or focus, and the
 * edit lines' handlers must not report this as the user's doing.
 */
#include "app/qt/diagram_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/diagram_controls.h"
#include "app/qt/help_note_memo.h"
#include "app/qt/notes_memo.h"
#include "app/qt/qt_input.h"
#include "app/qt/result_memo_painter.h"
#include "editor/component_menu.h"
#include "editor/diagram_editor.h"
#include "editor/placed_drawn_component.h"
#include "editor/result_display.h"
#include "editor/result_memo.h"
#include "graphics/graphiq.h"
#include "graphics/qt/draw_menu_form.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_drawing.h"
#include "model/ports/message_button.h"
#include "model/text/grid_helpers.h"
#include "params/per_unit_calculator.h"
#include "params/qt/per_unit_form.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image.h"

namespace netprot {

namespace {

constexpr int kPaletteMargin = 4;
const QColor kPaletteGround(236, 236, 236);
constexpr int kMoveTimerMs = 150;
const QColor kSilver(192, 192, 192);

// How far a symbol may reach beyond its component's box, and a label beyond its point:
// what lies farther from the area being painted leaves no pixel in it.
constexpr int kSymbolReach = 128;
constexpr int kLabelReach = 1024;

// Grows the box by `reach` on all four sides before the test, so a 40 by 40 box at (300, 200) with
// reach 128 counts as 296 by 296 at (172, 72). Negative sizes count as 0. Labels are tested as a
// bare point with a large reach, which saves measuring their text.
bool Reaches(const QRect& area, int left, int top, int width, int height, int reach) {
  return QRect(left - reach, top - reach, std::max(width, 0) + 2 * reach, std::max(height, 0) + 2 * reach)
      .intersects(area);
}

// A picture without pixels is passed over before any conversion.
void DrawRaster(QPainter& painter, int left, int top, const Raster& picture) {
  if (picture.Width() > 0 && picture.Height() > 0) painter.drawImage(left, top, ToQImage(picture));
}

// LabelSize measures with this font, while PaintComponents sets the same name, size and weight on
// its canvas. The two must agree, or the measured size no longer fits the label on the screen.
QFont LabelFont(const LabelLook& look) {
  QFont font("Arial");
  font.setPointSize(look.size);
  font.setBold(look.bold);
  return font;
}

// Edges included, as the editor's rectangles are drawn.
QRect Outline(const Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)); }
// For widget geometry, where Width() and Height() are the size itself. Outline counts both edges
// instead: from left 10 to right 30 it is 21 pixels wide.
QRect Box(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// setText puts the caret at the end, which would disturb the user's typing whenever the panel is
// refreshed. An unchanged text is left alone, and otherwise the caret is put back, at most to the
// new end: caret 8 in a text now 5 long goes to 5.
void SetTextKeepingCaret(QLineEdit& line, const QString& text) {
  if (line.text() == text) return;
  const int caret = line.cursorPosition();
  line.setText(text);
  line.setCursorPosition(std::min(caret, static_cast<int>(text.size())));
}

}  // namespace

DiagramView::DiagramView(TCompSet& diagram, DiagramViewHost& host, QWidget* parent)
    : QWidget(parent), diagram_(diagram), host_(host) {
  setObjectName("diagramView");
  // A click on the diagram does not take the focus by itself: the editor decides whether
  // the open edit ends (a click on a component and on the free area differ).
  setFocusPolicy(Qt::TabFocus);
  // paintEvent fills the whole area white itself.
  setAutoFillBackground(false);
  // The editor follows the pointer without a button held too, for cursors and notes.
  setMouseTracking(true);
  // The subscriptions only ask for a repaint; update() gathers several requests into one painting,
  // so a burst of events costs little.
  componentMoved_ = diagram_.Events().componentMoved.Subscribe([this](const TComp&) { update(); });
  groupMarkWritten_ = diagram_.Events().groupMarkWritten.Subscribe([this](const TComp&) { update(); });
  // A component's pictures and marks drawn anew (a load's scenario letter and factors).
  recalculated_ = diagram_.Events().componentRecalculated.Subscribe([this](const TComp&) { update(); });

  QFont lineFont("Courier New");
  lineFont.setStyleHint(QFont::Monospace);
  names_ = new QLineEdit(this);
  names_->setObjectName("parnam");
  // The names line is only a read-out: it takes no typing and no focus, and its mouse events go to
  // the editor through NamesLineEvent.
  names_->setReadOnly(true);
  names_->setFrame(false);
  names_->setFocusPolicy(Qt::NoFocus);
  names_->setFont(lineFont);
  names_->setStyleSheet("QLineEdit { color: red; padding: 0px; }");
  values_ = new QLineEdit(this);
  values_->setObjectName("parval");
  values_->setFrame(false);
  values_->setFont(lineFont);
  values_->setStyleSheet("QLineEdit { color: black; padding: 0px; }");
  nodeLine_ = new QLineEdit(this);
  nodeLine_->setObjectName("NodeLine");
  nodeLine_->setReadOnly(true);
  nodeLine_->setFrame(false);
  nodeLine_->setFocusPolicy(Qt::NoFocus);
  nodeLine_->setFont(lineFont);
  labelEdit_ = new QLineEdit(this);
  labelEdit_->setObjectName("LabelEditor");
  // The lines stay hidden until the editor's state shows them. The filter lets the view see their
  // mouse, key and focus events before the lines handle them.
  for (QLineEdit* line : {names_, values_, nodeLine_, labelEdit_}) {
    line->hide();
    line->installEventFilter(this);
  }

  // The position in this list is the PanelButton value sent on a click, so the order must follow
  // that enumeration.
  static constexpr const char* kButtonNames[kPanelButtons] = {"OKValu", "CancelValu", "HelpValu", "PuValu",
                                                              "ApplyValu"};
  for (int i = 0; i < kPanelButtons; ++i) {
    QPushButton* button = new QPushButton(this);
    button->setObjectName(kButtonNames[i]);
    // The values line keeps the focus: its edit ends by the button's own command.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, i] {
      if (editor_ != nullptr) editor_->PanelButtonClicked(static_cast<PanelButton>(i));
    });
    buttons_[static_cast<std::size_t>(i)] = button;
  }

  // textEdited comes from the user's typing only and not from setText, so a text the view puts in
  // does not return to the editor as an edit.
  connect(values_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (editor_ != nullptr && !syncing_) editor_->ValuesLineEdited(FromQString(text));
  });
  connect(labelEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (editor_ == nullptr || syncing_) return;
    // The editor may answer with a text other than the one typed; the line then shows the editor's
    // version with the caret kept in place.
    SetTextKeepingCaret(*labelEdit_, ToQString(editor_->LabelEditorEdited(FromQString(text))));
  });
  connect(labelEdit_, &QLineEdit::returnPressed, this, [this] {
    if (editor_ != nullptr) editor_->ClearActiveControl();
  });

  helpNote_ = new HelpNoteMemo(diagram_, this);
  notesMemo_ = new NotesMemo(this);

  moveTimer_ = new QTimer(this);
  moveTimer_->setObjectName("MoveTimer");
  moveTimer_->setInterval(kMoveTimerMs);
  connect(moveTimer_, &QTimer::timeout, this, [this] {
    if (editor_ != nullptr) editor_->MoveTimerTick();
    update();
  });
}

// Cleared before the members and child widgets go, so that handlers which test editor_ pass
// nothing more to the editor.
DiagramView::~DiagramView() { editor_ = nullptr; }

// Attaching gives the editor the window's measures first and then brings the panel and the label
// editor to its present state, since change calls made before this were dropped. Detaching with
// null also stops the move timer.
void DiagramView::AttachEditor(DiagramEditor* editor) {
  editor_ = editor;
  if (editor_ == nullptr) {
    moveTimer_->stop();
    return;
  }
  UpdateMetrics();
  PanelChanged();
  LabelEditorChanged();
}

// The new subscription takes the place of the one to the previous display, and null leaves it
// empty. The size is passed at once because otherwise it would arrive only with the next resize.
void DiagramView::AttachResultDisplay(ResultDisplay* results) {
  results_ = results;
  resultsChanged_ = results_ != nullptr ? results_->changed.Subscribe([this] { update(); }) : Subscription{};
  if (results_ != nullptr) results_->SetWindowSize({width(), height()});
}

void DiagramView::ShowResults(TComp& component) {
  if (results_ == nullptr) return;
  results_->ShowResults(component);
  results_->ShowMoreResults(component);
}

QPushButton& DiagramView::PanelButtonWidget(PanelButton button) const {
  return *buttons_[static_cast<std::size_t>(button)];
}

// Goes on to the last match and does not stop at the first: PaintPalette draws the entries in this
// same order, so where two overlap the later one is on top and takes the mouse.
Telcomp* DiagramView::PaletteEntryAt(QPoint point) const {
  Telcomp* found = nullptr;
  const Palette& palette = diagram_.GetPalette();
  for (auto step = palette.NextElCo(nullptr); step.type != nullptr; step = palette.NextElCo(step.type)) {
    const Telcomp& t = *step.type;
    if (t.Visible() && QRect(t.Left(), t.Top(), t.Width(), t.Height()).contains(point)) found = step.type;
  }
  return found;
}

// The window measures are those of the top-level window, the client measures those of this view.
// Without a screen the screen fields keep their initial values, and the font height below is
// computed from those.
void DiagramView::UpdateMetrics() {
  if (editor_ == nullptr) return;
  WindowMetrics m;
  const QWidget* top = window();
  m.windowWidth = top->width();
  m.windowHeight = top->height();
  m.clientWidth = width();
  m.clientHeight = height();
  if (const QScreen* s = screen()) {
    m.screenWidth = s->geometry().width();
    m.screenHeight = s->geometry().height();
  }
  editor_->SetWindowMetrics(m);
  const int dpi = logicalDpiX();
  QFont lineFont = values_->font();
  // setPixelSize wants a positive number, so the sign of the computed height is dropped. Names and
  // values get the same font, which with a fixed character width keeps each name over its value.
  lineFont.setPixelSize(std::abs(PanelFontHeight(m.screenWidth, dpi)));
  names_->setFont(lineFont);
  values_->setFont(lineFont);
}

void DiagramView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateMetrics();
  if (results_ != nullptr) results_->SetWindowSize({width(), height()});
}

// --- painting ------------------------------------------------------------------------------

void DiagramView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // Only the components are tested against the area to be painted. The other layers are drawn
  // whole and clipped by Qt.
  PaintComponents(painter, event->rect());
  if (drawMenu_ != nullptr) drawMenu_->Paint(painter);
  PaintResultMemos(painter, diagram_);
  // The palette floats over the diagram, as it takes the mouse before it: whatever lies
  // beneath it stays hidden there.
  PaintPalette(painter);
  PaintOverlays(painter);
}

void DiagramView::PaintPalette(QPainter& painter) const {
  const Palette& palette = diagram_.GetPalette();
  // An attached component menu replaces the plain ground altogether, even while it is hidden. The
  // palette entries are drawn in either case, each by its own visibility.
  if (menu_ != nullptr) {
    if (menu_->Visible()) {
      painter.save();
      // The menu draws from its own upper left corner, the same origin the mouse handlers subtract
      // before they call it.
      painter.translate(menu_->Left(), menu_->Top());
      QPainterCanvas canvas(painter);
      menu_->DrawBackground(canvas);
      menu_->DrawTabs(canvas);
      painter.restore();
    }
  } else if (palette.VisibleCount() > 0) {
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
    if (step.type->Dragging())
      dragged = step.type;
    else
      paintEntry(*step.type);
  }
  if (dragged != nullptr) paintEntry(*dragged);  // on top of everything while it moves
}

// Each component is drawn from bottom to top as coloured wire, symbol, result image and label, and
// later components in the list lie over earlier ones. Each part is tested against the area on its
// own, as a label or an image can lie far from its component.
void DiagramView::PaintComponents(QPainter& painter, const QRect& area) const {
  QPainterCanvas canvas(painter);
  for (TComp* component : diagram_.Lists().components) {
    if (!component->Visible()) continue;
    if (const PlacedImage* wire = component->pClrWire();
        wire != nullptr && wire->visible &&
        Reaches(area, wire->left, wire->top, wire->picture.Width(), wire->picture.Height(), 0))
      DrawRaster(painter, wire->left, wire->top, wire->picture);

    // As the drawing of the diagram on any canvas: the symbol's cell at left + snap.
    const PlacedImage* image = component->GetpImage();
    // Settled before the symbol is drawn, because the symbol's drawing is told whether the result
    // image will cover it.
    const bool imageShown = image != nullptr && image->visible && ShowsResultImage(*component);
    if (Reaches(area, component->Left(), component->Top(), component->Width(), component->Height(), kSymbolReach)) {
      const Point snap = component->GetXYsnap();
      // `scope` is given the address of `drawn`, so `drawn` must be declared first and thus live
      // longer. Both last until the symbol is drawn.
      const PlacedDrawnComponent drawn(*component, imageShown);
      const DrawnComponentScope scope(&drawn);
      component->GetDrawC()(canvas, component->Left() + snap.x, component->Top() + snap.y, component->ColorIndex(),
                            1.0f, component->Height(), component->Width(), component->GetPictPar());
    }
    if (imageShown && Reaches(area, image->left, image->top, image->picture.Width(), image->picture.Height(), 0))
      DrawRaster(painter, image->left, image->top, image->picture);

    const ComponentLabel* label = component->pLabel_s();
    // The label is the last part of the loop body, so `continue` skips nothing else; a step added
    // below it would be lost for components without a visible label.
    if (label == nullptr || !label->visible || !Reaches(area, label->left, label->top, 0, 0, kLabelReach)) continue;
    // The label shows its caption whole: a filter mark stands at its end as on the
    // label editor; only pictures, print and the zoomed window leave it out.
    const std::string& caption = label->Caption();
    if (caption.empty()) continue;
    Font font;
    font.name = "Arial";
    font.size = label->look.size;
    font.color = label->look.color;
    font.style = label->look.bold ? fsBold : 0u;
    canvas.font = font;
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(label->left, label->top, caption);
  }
}

void DiagramView::PaintOverlays(QPainter& painter) const {
  if (editor_ == nullptr) return;
  // Taken once, so that all marks of this painting come from the same state of the editor.
  const EditorOverlays overlays = editor_->Overlays();
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // Draws a picture's frames in silver and, on request, the outline around them all. It sets the
  // pen itself, so each use below may leave its own pen behind.
  const auto frames = [&](const OverlayPicture& picture, int width, bool outline) {
    painter.setPen(QPen(kSilver, width));
    if (outline) painter.drawRect(Outline(picture.bounds));
    for (const Rect& r : picture.frames) painter.drawRect(Outline(r));
  };
  if (overlays.movingImage) {
    frames(*overlays.movingImage, 1, true);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    for (const Rect& r : overlays.movingImage->graphicsFrames) painter.drawRect(Outline(r));
  }
  if (overlays.filterOverlay) frames(*overlays.filterOverlay, 1, false);
  if (overlays.controlImage) frames(*overlays.controlImage, 2, false);
  if (overlays.selectionFrame) {
    // The frame's four corner squares, grey while the values line has the keys.
    const Rect& f = *overlays.selectionFrame;
    painter.save();
    painter.translate(f.left, f.top);
    QPainterCanvas canvas(painter);
    DrawCornerMarks(canvas, f.Width(), f.Height(), overlays.selectionFrameGrey ? clGray : clRed);
    painter.restore();
  }
  if (overlays.band) {
    // An inverted outline, visible on any ground.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // White combined with the ground by exclusive or gives its complement: white turns black, and
    // red (255, 0, 0) turns to (0, 255, 255). The outer restore() also brings back the normal
    // composition mode.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(Outline(*overlays.band));
  }
  painter.restore();
}

// --- mouse and keys ------------------------------------------------------------------------

bool DiagramView::OnMenuGround(QPoint at) const {
  return menu_ != nullptr && menu_->Contains(at.x(), at.y()) && PaletteEntryAt(at) == nullptr;
}

// While menuPress_ is set, the move and release handlers use menu_ without testing it, so the flag
// must fall whenever the menu is exchanged or taken away.
void DiagramView::AttachComponentMenu(ComponentMenu* menu) {
  menu_ = menu;
  menuPress_ = false;
  update();
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
  if (editor_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  if (OnMenuGround(at)) {
    // Other buttons do nothing on the menu's ground, but the press still ends here and does not
    // reach the diagram beneath.
    if (event->button() == Qt::LeftButton) {
      menuPress_ = true;
      menu_->MouseDown(at.x() - menu_->Left(), at.y() - menu_->Top());
    }
    update();
    return;
  }
  // A result text box floats over the diagram and the drawings and takes the press itself,
  // but not from the palette over it.
  if (results_ != nullptr && PaletteEntryAt(at) == nullptr &&
      results_->MouseDown(at.x(), at.y(), event->button() == Qt::LeftButton))
    return;
  // While the drawing menu is open it has the mouse to itself: its rules get the left button, and
  // other buttons are swallowed, so no component reacts.
  if (GraphicsTakeMouse()) {
    if (event->button() == Qt::LeftButton) drawMenu_->Rules().MouseDown(at.x(), at.y());
    return;
  }
  // The editor goes first, as the press may open or end an edit; the focus is looked at only after
  // that.
  editor_->MouseDown(at.x(), at.y(), MouseButtonOf(event->button()), ModifiersOf(event->modifiers()));
  // Keys go to the diagram unless the click left an edit line with the focus.
  const QWidget* focused = QApplication::focusWidget();
  if (focused != values_ && focused != labelEdit_) {
    movingFocus_ = true;
    setFocus(Qt::MouseFocusReason);
    movingFocus_ = false;
  }
  update();
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  if (editor_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  // Kept for ShowNotesMemo, which is called without a position.
  pointer_ = at;
  // The release of the editor's press went to a question or another window: the press
  // ends before the pointer can move anything.
  if (const std::optional<MouseButton> held = editor_->HeldButton(); held && !HoldsButton(event->buttons(), *held))
    editor_->EndPress();
  // A press begun on the menu keeps the moves even when the pointer leaves it. Without a button
  // the menu gets them only over its ground, so a drag begun on the diagram passes over the menu
  // undisturbed.
  if (menuPress_ || (event->buttons() == Qt::NoButton && OnMenuGround(at))) {
    SetCursor(menu_->MouseMove(at.x() - menu_->Left(), at.y() - menu_->Top()).cursor);
    menuCursor_ = true;
    return;
  }
  // Done once on leaving the menu, so that its cursor does not stay; after that the editor's own
  // cursor is not touched.
  if (menuCursor_) {
    menuCursor_ = false;
    SetCursor(CursorShape::Default);
  }
  // A box pressed keeps the moves until the release.
  if (results_ != nullptr && results_->MouseMove(at.x(), at.y())) return;
  if (GraphicsTakeMouse()) {
    // The components take no pointer then: the diagram is all free area.
    HideNotesMemo();
    drawMenu_->Rules().MouseMove(at.x(), at.y());
    return;
  }
  editor_->MouseMove(at.x(), at.y(), ModifiersOf(event->modifiers()));
  // With a button held the move may drag something, so the view is repainted each time. A plain
  // move repaints only if something asks for it.
  if (event->buttons() != Qt::NoButton) update();
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  if (editor_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  // The release belongs to the menu if the press did, wherever the pointer is now.
  if (menuPress_) {
    menuPress_ = false;
    if (event->button() == Qt::LeftButton) menu_->MouseUp();
    update();
    return;
  }
  if (results_ != nullptr && results_->MouseUp(at.x(), at.y())) return;
  if (GraphicsTakeMouse()) {
    if (event->button() == Qt::LeftButton) drawMenu_->Rules().MouseUp(at.x(), at.y());
    return;
  }
  editor_->MouseUp(at.x(), at.y(), MouseButtonOf(event->button()), ModifiersOf(event->modifiers()));
  update();
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
  if (editor_ == nullptr) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int key = KeyCodeOf(event->key());
  // One key can make two calls: KeyDown with its key code, if it has one, and KeyPress with its
  // character.
  if (key != 0) editor_->KeyDown(key, ModifiersOf(event->modifiers()));
  // Return and Enter are sent as one fixed code and not by their text.
  if (key == keys::kEnter) {
    editor_->KeyPress(keys::kEnter);
  } else if (const QString text = event->text(); text.size() == 1) {
    const std::string character = FromQString(text);
    // Only the first byte goes on, read as unsigned so that a value above 127 does not turn
    // negative.
    editor_->KeyPress(static_cast<unsigned char>(character.front()));
  }
  update();
}

void DiagramView::keyReleaseEvent(QKeyEvent* event) {
  // A key held down can send repeated releases; only the real one counts as KeyUp, while repeated
  // presses do reach KeyDown.
  if (editor_ == nullptr || event->isAutoRepeat()) {
    QWidget::keyReleaseEvent(event);
    return;
  }
  if (const int key = KeyCodeOf(event->key()); key != 0) editor_->KeyUp(key, ModifiersOf(event->modifiers()));
  update();
}

bool DiagramView::event(QEvent* event) {
  // A modal window opened over the main window takes the mouse, and the release with it.
  if (event->type() == QEvent::WindowBlocked && editor_ != nullptr) editor_->EndPress();
  // Refused input is accepted and ended here, so it does not travel on to the parent widget
  // either. Painting, resizing and other events go on as usual.
  if (inputRefused_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        event->accept();
        return true;
      default:
        break;
    }
  }
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  // Each palette entry names its type; the diagram's components say nothing.
  const auto* help = static_cast<QHelpEvent*>(event);
  const QPoint at = help->pos();
  std::optional<GraphelButton> elementButton;
  if (drawMenu_ != nullptr && drawMenu_->isVisible())
    elementButton = drawMenu_->Rules().ElementButtonAt(at.x(), at.y());
  // The first match gives the hint, starting with what floats on top; over free diagram an open
  // hint is taken down.
  if (results_ != nullptr && results_->BoxAt(at.x(), at.y()))
    QToolTip::showText(help->globalPos(), kResultMemoHint, this);
  else if (elementButton)
    QToolTip::showText(help->globalPos(), ToQString(kElementButtonHints[static_cast<std::size_t>(*elementButton)]),
                       this);
  else if (const Telcomp* type = PaletteEntryAt(help->pos()))
    QToolTip::showText(help->globalPos(), ToQString(PaletteEntryHint(*type)), this);
  else if (OnMenuGround(help->pos()))
    QToolTip::showText(
        help->globalPos(),
        ToQString(menu_->PointerAt(help->pos().x() - menu_->Left(), help->pos().y() - menu_->Top()).hint), this);
  else
    QToolTip::hideText();
  return true;
}

// A handler that returns true keeps the event from the line; false lets the line handle it as
// well. Without an editor the lines act as plain edit lines.
bool DiagramView::eventFilter(QObject* watched, QEvent* event) {
  if (editor_ != nullptr) {
    if (watched == values_) return ValuesLineEvent(event);
    if (watched == names_) return NamesLineEvent(event);
    if (watched == labelEdit_) return LabelEditorEvent(event);
  }
  return QWidget::eventFilter(watched, event);
}

bool DiagramView::ValuesLineEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      editor_->ValuesLineMouseDown();
      break;
    case QEvent::MouseButtonRelease:
      editor_->ValuesLineMouseUp();
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const int code = KeyCodeOf(key->key());
      // These two end or drop the edit, so the editor decides by its result whether the line still
      // sees them. All other keys are reported and then handled by the line.
      if (code == keys::kEnter || code == keys::kEscape) return editor_->ValuesLineKeyPress(code);
      if (code != 0) editor_->ValuesLineKeyDown(code, ModifiersOf(key->modifiers()));
      break;
    }
    case QEvent::KeyRelease: {
      // By the release the line has already taken the key into its text, so the editor sees the
      // new text and caret here and can send both back realigned. syncing_ covers the writing
      // back.
      const auto realigned = editor_->ValuesLineKeyUp(FromQString(values_->text()), values_->cursorPosition());
      const QString text = ToQString(realigned.text);
      syncing_ = true;
      if (text != values_->text()) values_->setText(text);
      // Also when the panel's refresh has put the text in already, with the caret elsewhere.
      if (values_->cursorPosition() != realigned.caret) values_->setCursorPosition(realigned.caret);
      syncing_ = false;
      break;
    }
    case QEvent::FocusIn:
      if (!syncing_) editor_->ValuesLineFocusIn();
      break;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Another window or a menu taking the focus does not end the edit.
      if (movingFocus_ || syncing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      // Qt has already set the new focus widget when the old one gets FocusOut, so the editor can
      // be told where the keyboard went.
      const PanelFocus to = QApplication::focusWidget() == names_ ? PanelFocus::NamesLine : PanelFocus::Elsewhere;
      editor_->ValuesLineFocusOut(to);
      update();
      break;
    }
    default:
      break;
  }
  return false;
}

// Consumed events keep the line from selecting its text; the editor uses the mouse here itself.
// The x passed is measured from the line's left edge.
bool DiagramView::NamesLineEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      editor_->NamesLineMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint().x());
      return true;
    case QEvent::MouseMove:
      editor_->NamesLineMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().x());
      return true;
    case QEvent::MouseButtonRelease:
      editor_->NamesLineMouseUp();
      return true;
    default:
      return false;
  }
}

bool DiagramView::LabelEditorEvent(QEvent* event) {
  // Only a focus change made by the user ends the label edit. A change the view makes itself,
  // another window coming to the front or an opening menu leaves it open, as with the values line.
  if (event->type() != QEvent::FocusOut || movingFocus_ || syncing_) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
  editor_->LabelEditorFocusOut();
  update();
  return false;
}

// --- EditorPort ------------------------------------------------------------------------------

void DiagramView::Repaint() { update(); }

void DiagramView::SetCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Default:
      unsetCursor();
      break;
    case CursorShape::Cross:
      setCursor(Qt::CrossCursor);
      break;
    case CursorShape::SizeWE:
      setCursor(Qt::SizeHorCursor);
      break;
    case CursorShape::SizeNS:
      setCursor(Qt::SizeVerCursor);
      break;
    case CursorShape::SizeNWSE:
      setCursor(Qt::SizeFDiagCursor);
      break;
    case CursorShape::SizeNESW:
      setCursor(Qt::SizeBDiagCursor);
      break;
  }
}

// start() on a running timer begins its interval anew. Repeated calls less than 150 ms apart would
// then put off the tick for good, hence the test.
void DiagramView::SetMoveTimer(bool running) {
  if (!running)
    moveTimer_->stop();
  else if (!moveTimer_->isActive())
    moveTimer_->start();
}

void DiagramView::ClearActiveControl() {
  // The editor has already stored what the control edited. No control of the window keeps
  // the keyboard (the network title neither): keys and Delete go to the diagram.
  movingFocus_ = true;
  // Also while a question or another window has the keyboard: this window's control would
  // take it back after.
  if (QWidget* focused = window()->focusWidget(); focused != nullptr && focused != this)
    setFocus(Qt::OtherFocusReason);
  movingFocus_ = false;
}

void DiagramView::ShowMessageBox(std::string_view text) { host_.ShowMessageBox(text); }

void DiagramView::ShowButtonMessage(std::string_view text) { host_.ShowButtonMessage(MessageButtonCaption(text)); }

bool DiagramView::MessageButtonVisible() const { return host_.MessageButtonVisible(); }

void DiagramView::HideMessageButton() { host_.HideButtonMessage(); }

Size DiagramView::LabelSize(const TComp& component) const {
  const ComponentLabel* label = component.pLabel_s();
  if (label == nullptr) return {};
  const QFontMetrics metrics(LabelFont(label->look));
  const QString caption = ToQString(label->Caption());
  return {metrics.horizontalAdvance(caption), metrics.height()};
}

Rect DiagramView::ComponentMenuBounds() const { return host_.ComponentMenuBounds(); }

// Copies the editor's whole panel state into the widgets, shown or not. syncing_ is held
// throughout, because hiding a line or giving it the focus sends focus events that would otherwise
// reach the editor as the user's own and could end the edit being shown.
void DiagramView::PanelChanged() {
  if (editor_ == nullptr) return;
  const PanelState& panel = editor_->Panel();
  syncing_ = true;
  SetTextKeepingCaret(*names_, ToQString(panel.names));
  names_->setGeometry(panel.namesLeft, panel.namesTop, kPanelLineWidth, kPanelLineHeight);
  names_->setVisible(panel.visible);
  SetTextKeepingCaret(*values_, ToQString(panel.values));
  values_->setGeometry(panel.valuesLeft, panel.valuesTop, kPanelLineWidth, kPanelLineHeight);
  values_->setVisible(panel.visible);
  nodeLine_->setText(ToQString(panel.nodeLine));
  nodeLine_->setGeometry(Box(panel.nodeLineBounds));
  nodeLine_->setVisible(panel.nodeLineVisible);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const PanelButtonState& state = panel.buttons[i];
    buttons_[i]->setText(ToQString(state.caption));
    buttons_[i]->setToolTip(ToQString(state.hint));
    buttons_[i]->setGeometry(Box(state.bounds));
    buttons_[i]->setVisible(state.visible);
    if (state.visible) buttons_[i]->raise();
  }
  // Comes after the lines are made visible, as a hidden line cannot take the keyboard. A line that
  // has the focus already is left alone.
  if (panel.visible && panel.valuesFocused && !values_->hasFocus()) values_->setFocus(Qt::OtherFocusReason);
  syncing_ = false;
  update();
}

void DiagramView::LabelEditorChanged() {
  if (editor_ == nullptr) return;
  const LabelEditorState& state = editor_->LabelEditor();
  syncing_ = true;
  if (state.open) {
    labelEdit_->setText(ToQString(state.text));
    QRect box = Box(state.bounds);
    // Bounds without an area would make the editor invisible, so it then gets 120 by 20 pixels at
    // the same corner.
    if (box.width() <= 0 || box.height() <= 0) box.setSize({120, 20});
    labelEdit_->setGeometry(box);
    labelEdit_->show();
    labelEdit_->raise();
    labelEdit_->setFocus(Qt::OtherFocusReason);
  } else if (!labelEdit_->isHidden()) {
    // The focus moves to the view before the line is hidden. Hiding a widget that has the focus
    // makes Qt hand it to the next one in the tab order, which could be the values line.
    movingFocus_ = true;
    if (labelEdit_->hasFocus()) setFocus(Qt::OtherFocusReason);
    labelEdit_->hide();
    movingFocus_ = false;
  }
  syncing_ = false;
  update();
}

void DiagramView::ComponentMoved(const TComp& /*component*/) { update(); }

DialogAnswer DiagramView::Warn(std::string_view text, DialogButtons buttons) { return host_.WarningBox(text, buttons); }

// The window fills its rows from the component itself.
void DiagramView::BindParameterWindow(TComp& component, const std::vector<ParameterRow>& /*rows*/) {
  // parameters_ is used here and in the next three methods without a test, so it must be set
  // before the editor calls them.
  parameters_->Bind(component);
}

bool DiagramView::ParameterWindowVisible() const { return parameters_->Visible(); }

void DiagramView::RefreshParameterWindow() { parameters_->Show(); }

void DiagramView::ShowParameterWindow(bool shown) {
  if (shown) parameters_->Show();
}

// ComponentPopupBinding listens to this signal, fills its menu from the state and opens it at the
// pointer.
void DiagramView::ShowPopupMenu(const PopupMenuState& menu) { Q_EMIT PopupMenuRequested(menu); }

HelpNoteMemo& DiagramView::TypeHelpNote() const { return *helpNote_; }

void DiagramView::HideHelpNote(const HelpNote& note) {
  if (helpNote_ != nullptr) helpNote_->HideNote(note);
}

void DiagramView::ComponentClicked(TComp& component) { Q_EMIT ComponentPicked(&component); }

void DiagramView::MoveCoordinationMarks(int dx, int dy) { Q_EMIT DiagramShifted(dx, dy); }

// isHidden() tells whether the memo itself was put away, whatever the state of the window around
// it.
bool DiagramView::NotesMemoVisible() const { return !notesMemo_->isHidden(); }

void DiagramView::ShowNotesMemo(const std::vector<std::string>& lines, int width, int height) {
  notesMemo_->ShowLines(lines, width, height, pointer_);
}

void DiagramView::HideNotesMemo() { notesMemo_->hide(); }

void DiagramView::SetPerUnitCalculator(TPuForm* calculator) { perUnit_ = calculator; }

bool DiagramView::PerUnitCalculatorVisible() const { return perUnit_ != nullptr && perUnit_->isVisible(); }

// The bases are handed over as the texts in the calculator's boxes, voltage first, and without a
// calculator both are empty.
std::pair<std::string, std::string> DiagramView::PerUnitCalculatorBases() const {
  if (perUnit_ == nullptr) return {};
  const PerUnitCalculator& calculator = perUnit_->Rules();
  return {calculator.Text(PuBox::Voltage), calculator.Text(PuBox::Power)};
}

void DiagramView::HidePerUnitCalculator(int tag) {
  // A calculator already closed keeps the mark of its last closing.
  if (perUnit_ == nullptr || perUnit_->isHidden()) return;
  // Tag 1: the panel took nothing from it (Cancel, Apply), so its bases are not the
  // "Previous" ones.
  perUnit_->SetTakenBack(tag != 0);
  perUnit_->hide();
}

}  // namespace netprot

namespace netprot {

// --- the graphical elements and the zoomed window ------------------------------------------------

void DiagramView::AttachGraphics(TGraphiq* graphics, TDrawMenuForm* drawMenu) {
  // Either pointer may be null: the graphics calls below then do nothing or return an empty
  // result, and without a drawing menu the mouse stays with the editor.
  graphics_ = graphics;
  drawMenu_ = drawMenu;
}

// Both hooks may be empty, in which case the calls below do nothing. The first number given to
// `shifted` tells the two cases apart: 3 from ZoomIndicatorMoved and 4 from ZoomIndicatorShifted,
// followed by the distances in x and y.
void DiagramView::SetZoomHooks(std::function<void()> refresh, std::function<void(int, int, int)> shifted) {
  refreshZoom_ = std::move(refresh);
  zoomShifted_ = std::move(shifted);
}

bool DiagramView::GraphicsTakeMouse() const { return drawMenu_ != nullptr && drawMenu_->isVisible(); }

void DiagramView::RefreshZoomWindow() {
  if (refreshZoom_) refreshZoom_();
}

void DiagramView::ZoomIndicatorMoved(int dx, int dy) {
  if (zoomShifted_) zoomShifted_(3, dx, dy);
}

void DiagramView::ZoomIndicatorShifted(int dx, int dy) {
  if (zoomShifted_) zoomShifted_(4, dx, dy);
}

void DiagramView::SelectGraphicsInRect(const Rect& rect) {
  if (graphics_ != nullptr) graphics_->SelectGraphicsInRect(rect);
}

void DiagramView::SelectAllGraphics() {
  if (graphics_ != nullptr) graphics_->SelectAllGraphics();
}

void DiagramView::ShiftSelectedGraphics(int dx, int dy) {
  if (graphics_ != nullptr) graphics_->ShiftSelectedGraphics(dx, dy);
}

void DiagramView::ShiftGraphics(int dx, int dy) {
  if (graphics_ != nullptr) graphics_->ShiftGraphics(dx, dy);
}

GraphicsList DiagramView::GetSelectedGraphics() const {
  return graphics_ != nullptr ? graphics_->GetSelectedGraphics() : GraphicsList{};
}

void DiagramView::PutSelectedGraphics(const GraphicsList& graphics) {
  if (graphics_ != nullptr) graphics_->PutSelectedGraphics(graphics);
}

std::vector<Rect> DiagramView::GraphicsFrames(const Rect& area) const {
  if (graphics_ == nullptr) return {};
  // The area is passed on as corner and size, not as two corners.
  return graphics_->GraphicsFrames(area.left, area.top, area.Width(), area.Height());
}

void DiagramView::ShiftGraphicsOfList(const GraphicsList& graphics, int dx, int dy) {
  if (graphics_ != nullptr) graphics_->ShiftGraphicsOfList(graphics, dx, dy);
}

}  // namespace netprot
