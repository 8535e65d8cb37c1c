#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>

#include "editor/zoom_editing.h"
#include "editor/zoom_view.h"
#include "platform/canvas.h"
#include "platform/signal.h"

class QAction;
class QMenu;
class QPainter;

namespace netprot {

class DiagramEditor;
class TCompSet;

// The zoomed diagram window ("Single Line Diagram"): the whole diagram painted at the chosen
// zoom through a scaled painter on every paint, the graphical elements over it, the view
// indicator of the main window's area, and selecting and editing components on it. Its
// rules are `ZoomView` and `ZoomEditing`; this class shows, wires and paints.
class TDiagramForm final : public QWidget {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void(Canvas&)> drawGraphics;  // the graphical elements, in diagram pixels
    std::function<Size()> mainClient;           // the main window's client size
    std::function<void()> repaintMain;
    std::function<bool()> leaving;       // the program asks whether to save before it ends, or ends
    std::function<void()> activated;     // this window became the active one
    std::function<void()> pointerMoved;  // the pointer moved over the picture
  };
  TDiagramForm(TCompSet& diagram, DiagramEditor& editor, Hooks hooks, QWidget* parent = nullptr);

  ZoomView& View() { return view_; }
  ZoomEditing& Editing() { return editing_; }
  // `DrawButClick`: places the picture anew (nothing while hidden).
  void Refresh();
  // The main window shows it ("&Zoomed Diagram").
  void ShowAndRefresh();
  // The main window scrolled the diagram (mode 3) or an undo did (mode 4).
  void DiagramShifted(int mode, int dx, int dy);
  // "Copy", "Cut", "Paste", "Delete" and the keys.
  void KeyCommand(int key, bool ctrl, bool shift);
  // The menu items "Copy", "Cut", "Paste" and "Delete" are on only while this window is active.
  void SetClipboardItemsEnabled(bool enabled);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  enum class Drag { None, Indicator, Marker, Frame, Band };
  void BuildMenu();
  void ShowZoom();
  int PictureTop() const;
  // The diagram and the graphical elements as the window shows them, under the markers.
  void PaintPicture(QPainter& painter);
  // The copy of the picture the selection frame carries (taken the first time it is asked).
  const QPixmap& FramePixmap(const ZoomFramePicture& picture);
  void PaintFrame(QPainter& painter, const Rect& frame);
  void PaintIndicator(QPainter& painter);
  void ShowCursorAt(QPoint p);

  TCompSet& diagram_;
  Hooks hooks_;
  ZoomView view_;
  ZoomEditing editing_;
  ZoomPlacement placement_;
  bool indicatorShown_ = true;
  Drag drag_ = Drag::None;
  std::size_t dragMarker_ = 0;
  QPoint last_;
  Point indicatorPickedUp_;
  QMenu* zoomMenu_ = nullptr;
  std::array<QAction*, kZoomEntries> zoomItems_{};
  std::array<QAction*, 4> clipboardItems_{};
  bool showingFromMenu_ = false;
  std::map<int, QPixmap> framePixmaps_;  // by picture serial
  Subscription groupMarkWritten_;
  Subscription recalculated_;
};

}  // namespace netprot
