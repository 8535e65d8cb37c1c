#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "protection/distance/distance_window_controller.h"
#include "protection/distance/rx_diagram.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace netprot {

// The R-X diagram on a distance window: paints what its controller draws, shows the
// controls over the image the controller keeps (start and position squares, the line and
// relay buttons, the relay box, the style pickers, the note button, the origin marker, the
// label outline) and hands the mouse to it; "cancel" beside the squares and the relay
// buttons are the window's commands. When the controller forgets a component that left the
// diagram, its controls go at once and the image is drawn again before the next paint.
class RxDiagramView final : public QWidget {
  Q_OBJECT

 public:
  explicit RxDiagramView(DistanceWindowController& controller, QWidget* parent = nullptr);

  RxDiagram& Diagram() { return diagram_; }
  // The square image, as large as the view allows with the read-out line 2 pixels under
  // it, drawn again with the window's inputs.
  void Redraw(const RxDrawInputs& inputs = {});
  // The line under the image that shows the impedance at the cursor; it keeps under the
  // image and as wide as it.
  void SetReadout(QWidget* readout) { readout_ = readout; }
  // The view's height the read-out line takes (with its gap), and under it the note of the
  // angles the drawing limited while there is one (`RxDiagram::AngleNotes`); the image is
  // the rest.
  int ReadoutSpace() const;
  const RxDrawInputs& Inputs() const { return inputs_; }
  const QImage& Picture() const { return picture_; }
  // The diagram drawn afresh on a painter of the view's size (the vector exports).
  void PaintDiagram(QPainter& painter);
  // The controls over the image, by object name ("RelBut", "ButtonBox", "ImagePanel",
  // "ImpedLinePanel", "NoteBut", ...), for the window and tests.
  QWidget* Control(const char* name) const { return findChild<QWidget*>(name); }

 Q_SIGNALS:
  // The impedance under the cursor, for the window's readout.
  void ImpedanceText(const QString& text);
  // The diagram changed through the mouse or a control: the window redraws it.
  void Changed();
  // The Delete key, which the window passes to the diagram when it has a selection.
  void DeleteKeyPressed();
  // A green square placed the relay clicked last in the view (for this event only); one of
  // the window's kind is in the grid now.
  void RelayJoined(TComp* relay);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowControls();
  // The note of the angles the drawing limited, from the relays drawn now.
  void ShowAngleNote();
  void BuildRelayBox();
  void BuildPickers();
  // A control's action, then the diagram drawn again.
  void Act(const std::function<void()>& action);

  DistanceWindowController& controller_;
  RxDiagram& diagram_;
  RxDrawInputs inputs_;
  QImage picture_;
  QPushButton* info_ = nullptr;
  std::array<QPushButton*, 2> relays_{};
  QPushButton* cancel_ = nullptr;
  std::vector<QPushButton*> squares_;
  QGroupBox* box_ = nullptr;
  QPushButton* hide_ = nullptr;
  QPushButton* remove_ = nullptr;
  QWidget* colours_ = nullptr;
  QWidget* pens_ = nullptr;
  QPushButton* note_ = nullptr;
  QWidget* readout_ = nullptr;
  QLabel* angleNote_ = nullptr;
  Subscription forgot_;
  Subscription squaresHidden_;
  bool stale_ = false;
};

}  // namespace netprot
