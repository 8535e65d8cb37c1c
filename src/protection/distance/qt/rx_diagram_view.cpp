/*
 * Hosts a controller's R-X diagram in a Qt widget: it renders the diagram into an off-screen
 * image, mirrors the controller's control records as child widgets and turns clicks and mouse
 * events into controller calls. Redraw is the centre of it: it settles the image size, has the
 * controller draw and then places the child widgets from what the controller now holds. Control
 * clicks change the controller first, redraw next and emit Changed last, so listeners find the new
 * state. The view decides nothing about which controls are shown; ShowControls copies that from
 * the controller each time.
 */
#include "protection/distance/qt/rx_diagram_view.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "model/text/grid_helpers.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "protection/distance/qt/canvas_picker.h"
#include "protection/distance/rx_overlay_drawing.h"

namespace netprot {

namespace {

// Side of a start or position square in pixels. Halved as an integer it gives 3, so a square
// offered at x = 200 covers 197 to 203 and has its middle pixel on the point.
constexpr int kSquare = 7;
constexpr int kOriginMark = 9;
constexpr int kReadoutGap = 2;  // between the image and the read-out line under it

Point At(const QMouseEvent* event) { return {event->position().toPoint().x(), event->position().toPoint().y()}; }

}  // namespace

RxDiagramView::RxDiagramView(DistanceWindowController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), diagram_(controller.Rx()) {
  setObjectName("RxDiagram");
  // Without tracking, Qt sends move events only while a button is held, and the impedance under a
  // freely moving cursor would not be reported.
  setMouseTracking(true);
  // Tells Qt not to clear the background before painting, so paintEvent has to fill the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  info_ = new QPushButton("imped", this);
  info_->hide();
  info_->setObjectName("InfoBut");
  connect(info_, &QPushButton::clicked, this, [this] { Act([this] { diagram_.InfoButClick(); }); });
  for (std::size_t k = 0; k < relays_.size(); ++k) {
    relays_[k] = new QPushButton("relay", this);
    relays_[k]->hide();
    connect(relays_[k], &QPushButton::clicked, this,
            [this, k] { Act([this, k] { controller_.RelButClick(static_cast<int>(k)); }); });
  }
  relays_[0]->setObjectName("RelBut");
  relays_[1]->setObjectName("RelBut2");
  cancel_ = new QPushButton("cancel", this);
  cancel_->setObjectName("CancelRelayBut");
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, [this] { Act([this] { controller_.CancelRelayButClick(); }); });
  note_ = new QPushButton("Note", this);
  note_->setObjectName("NoteBut");
  note_->hide();
  connect(note_, &QPushButton::clicked, this, [this] { Act([this] { diagram_.NoteButClick(); }); });
  BuildRelayBox();
  BuildPickers();
  angleNote_ = new QLabel(this);
  angleNote_->setObjectName("AngleNote");
  angleNote_->setWordWrap(true);
  angleNote_->hide();
  // The view takes the keyboard when it is clicked, which is what lets keyPressEvent receive the
  // Delete key.
  setFocusPolicy(Qt::ClickFocus);
  // Drawn again at the next paint: a cleared diagram forgets many components at once.
  forgot_ = diagram_.forgot.Subscribe([this] {
    stale_ = true;
    ShowControls();
    update();
  });
  // A place taken in the other window: the squares it offered here go.
  squaresHidden_ = diagram_.squaresHidden.Subscribe([this] { ShowControls(); });
}

void RxDiagramView::BuildRelayBox() {
  box_ = new QGroupBox("Relay", this);
  box_->setObjectName("ButtonBox");
  hide_ = new QPushButton("hide", box_);
  hide_->setObjectName("HideBut");
  hide_->setCheckable(true);
  remove_ = new QPushButton("remove", box_);
  remove_->setObjectName("RemoveBut");
  auto* cancel = new QPushButton("cancel", box_);
  cancel->setObjectName("CancelBoxBut");
  // The buttons get tops 18, 42 and 66; top then stands at 90 and the box becomes 94 high.
  int top = 18;
  for (QPushButton* button : {hide_, remove_, cancel}) {
    button->setGeometry(6, top, 64, 22);
    top += 24;
  }
  box_->resize(76, top + 4);
  box_->hide();
  connect(hide_, &QPushButton::clicked, this,
          [this](bool down) { Act([this, down] { diagram_.HideButClick(down); }); });
  connect(remove_, &QPushButton::clicked, this, [this] { Act([this] { diagram_.RemoveButClick(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { Act([this] { diagram_.CancelBoxButClick(); }); });
}

void RxDiagramView::BuildPickers() {
  auto* colours =
      new CanvasPicker("ImagePanel", {kColorGridExtent + 1, kColorGridExtent + 1}, DrawColorGrid, true, this);
  colours->picked = [this](int x, int y) { Act([this, x, y] { diagram_.ColourPicked(x, y); }); };
  colours->closed = [this] { Act([this] { diagram_.HidePickers(); }); };
  auto* pens = new CanvasPicker("ImpedLinePanel", kPenPanelSize, DrawImpedLinePenPanel, true, this);
  pens->picked = [this](int x, int) { Act([this, x] { diagram_.PenPicked(x); }); };
  pens->closed = [this] { Act([this] { diagram_.HidePickers(); }); };
  colours_ = colours;
  pens_ = pens;
  colours_->hide();
  pens_->hide();
}

// The common path of the control buttons and pickers. The action runs before the redraw because
// the drawing and the placing of controls read the controller's state, and Changed comes last so
// that its listeners see the finished picture.
void RxDiagramView::Act(const std::function<void()>& action) {
  action();
  Redraw(inputs_);
  Q_EMIT Changed();
}

void RxDiagramView::Redraw(const RxDrawInputs& inputs) {
  // Kept for the redraws that start inside the view, such as a resize or a control click. Those
  // pass inputs_ itself, so this can be a self-assignment.
  inputs_ = inputs;
  stale_ = false;
  // Has to come before the side is worked out, since ReadoutSpace counts the note's height only
  // while the note is shown.
  ShowAngleNote();
  // The image is square and takes the smaller of the width and the height left over, but at least
  // 32 pixels. A view of 500 x 420 with a read-out 20 high and no note gives min(500, 420 - 22) =
  // 398.
  const int side = std::max(32, std::min(width(), height() - ReadoutSpace()));
  int below = side + kReadoutGap;
  if (readout_ != nullptr) {
    readout_->setGeometry(0, below, side, readout_->height());
    below += readout_->height() + kReadoutGap;
  }
  angleNote_->move(0, below);
  // The controller draws to the width stored in the model's view, so it must know the new side
  // before PaintDiagram runs.
  diagram_.SetImageWidth(side);
  picture_ = QImage(side, side, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  QPainter painter(&picture_);
  PaintDiagram(painter);
  painter.end();
  // Placed after the drawing, because Draw may set a new scale and moves the squares on offer to
  // match it.
  ShowControls();
  update();
}

int RxDiagramView::ReadoutSpace() const {
  const int readout = readout_ != nullptr ? readout_->height() + kReadoutGap : 0;
  // Asks isHidden rather than isVisible: a child of a window not yet on screen is not visible,
  // though it will take up its space once the window is shown.
  return readout + (angleNote_->isHidden() ? 0 : angleNote_->height() + kReadoutGap);
}

void RxDiagramView::ShowAngleNote() {
  QStringList lines;
  for (const std::string& note : diagram_.AngleNotes()) lines << ToQString(note);
  angleNote_->setText(lines.join('\n'));
  angleNote_->setVisible(!lines.isEmpty());
  if (lines.isEmpty()) return;
  // The text wraps, so the height depends on the width: the label takes the full view width first
  // and the height its lines need at that width.
  angleNote_->resize(width(), angleNote_->heightForWidth(width()));
}

void RxDiagramView::PaintDiagram(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPainterCanvas canvas(painter);
  diagram_.Draw(canvas, inputs_);
}

void RxDiagramView::ShowControls() {
  // Destroyed later rather than at once, since this method also runs from the click handler of one
  // of these squares, and deleting the sender there would pull the button away while its signal is
  // still being delivered.
  for (QPushButton* square : squares_) square->deleteLater();
  squares_.clear();
  const auto offer = [this](const std::vector<RxControl>& controls, const QString& colour, bool start) {
    for (std::size_t k = 0; k < controls.size(); ++k) {
      auto* square = new QPushButton(this);
      square->setStyleSheet("background:" + colour + ";border:none");
      square->setGeometry(controls[k].at.x - kSquare / 2, controls[k].at.y - kSquare / 2, kSquare, kSquare);
      // The handler keeps the square's index in the controller's list, not its position or tag.
      // That stays right because the squares are rebuilt from the list each time the controls are
      // shown.
      connect(square, &QPushButton::clicked, this, [this, k, start] {
        TComp* joined = nullptr;
        if (start)
          diagram_.ImpedImgClick(static_cast<int>(k));
        else
          joined = controller_.OhmImgClick(static_cast<int>(k));
        Redraw(inputs_);
        // Emitted only when a position square really placed a relay; the picture already contains
        // it by then, and Changed follows.
        if (joined != nullptr) Q_EMIT RelayJoined(joined);
        Q_EMIT Changed();
      });
      // A child created after its parent was shown stays hidden until it is shown explicitly.
      square->show();
      squares_.push_back(square);
    }
  };
  offer(diagram_.StartSquares(), "red", true);
  offer(diagram_.PositionSquares(), "lime", false);
  const RxControl& cancel = diagram_.CancelRelayButton();
  cancel_->setVisible(cancel.visible);
  cancel_->move(cancel.at.x, cancel.at.y - cancel_->height() / 2);
  // Returns early for a hidden control, leaving its old text and place alone. A shown one is
  // raised so that the squares just created do not cover it.
  const auto place = [](QPushButton* button, const RxControl& control) {
    button->setVisible(control.visible);
    if (!control.visible) return;
    button->setText(ToQString(control.caption));
    button->setToolTip(ToQString(control.hint));
    button->move(control.at.x, control.at.y);
    button->raise();
  };
  place(info_, diagram_.InfoButton());
  for (std::size_t k = 0; k < relays_.size(); ++k) place(relays_[k], diagram_.RelayButtons()[k]);
  place(note_, diagram_.NoteButton());
  if (note_->isVisible()) note_->adjustSize();

  const RxRelayBox& box = diagram_.RelayBox();
  box_->setVisible(box.visible);
  if (box.visible) {
    box_->setTitle(ToQString(box.caption));
    box_->move(0, 0);
    // setChecked does not emit clicked, so mirroring the state here does not run the hide command
    // again.
    hide_->setChecked(box.hideDown);
    remove_->setEnabled(box.removeEnabled);
    box_->raise();
  }
  const auto showPicker = [](QWidget* picker, const RxControl& control) {
    picker->setVisible(control.visible);
    if (!control.visible) return;
    picker->move(control.at.x, control.at.y);
    picker->setToolTip(ToQString(control.hint));
    picker->raise();
  };
  showPicker(colours_, diagram_.ColourPicker());
  showPicker(pens_, diagram_.PenPicker());
}

void RxDiagramView::paintEvent(QPaintEvent*) {
  // Several components leaving in a row set the flag many times but cost one drawing here. Redraw
  // clears the flag, so the further paint it schedules finds nothing stale.
  if (stale_) Redraw(inputs_);
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, 0, picture_);
  // The marker and the outline are painted over the finished image and are not part of it, so
  // dragging them needs only a repaint and leaves no trace in Picture.
  if (const RxControl& origin = diagram_.OriginMarker(); origin.visible) {
    painter.setPen(Qt::blue);
    painter.drawEllipse(QPoint(origin.at.x, origin.at.y), kOriginMark / 2, kOriginMark / 2);
  }
  if (const RxControl& outline = diagram_.DragOutline(); outline.visible) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(outline.at.x, outline.at.y, 18, 12);
  }
}

void RxDiagramView::resizeEvent(QResizeEvent*) { Redraw(inputs_); }

void RxDiagramView::mousePressEvent(QMouseEvent* event) {
  diagram_.MouseDown(At(event));
  update();
}

void RxDiagramView::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT ImpedanceText(ToQString(diagram_.MouseMove(At(event), (event->buttons() & Qt::LeftButton) != 0)));
  // The controller moves, shows or hides the line and relay buttons as the pointer passes, so the
  // widgets have to follow each move.
  ShowControls();
  update();
}

void RxDiagramView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    // A Delete that a control over the diagram left (a test grid's) is not the diagram's: it
    // goes on to the window, which keeps it while a control has the keyboard.
    const QWidget* focus = window()->focusWidget();
    if (focus != nullptr && focus != this && isAncestorOf(focus)) {
      event->ignore();
      return;
    }
    Q_EMIT DeleteKeyPressed();
    return;
  }
  QWidget::keyPressEvent(event);
}

void RxDiagramView::mouseReleaseEvent(QMouseEvent* event) {
  // The diagram is drawn anew only when the release changed something in it; otherwise the repaint
  // below just takes away the marker and the outline.
  if (diagram_.MouseUp(At(event))) Redraw(inputs_);
  update();
  Q_EMIT Changed();
}

}  // namespace netprot
