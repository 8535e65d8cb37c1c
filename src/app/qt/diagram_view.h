#pragma once

#include <QWidget>
#include <string_view>

#include "model/palette_drag.h"

namespace netprot {

class TCompSet;

// What the diagram view needs of the main window around it.
class DiagramViewHost {
 public:
  virtual ~DiagramViewHost() = default;
  virtual bool MessageButtonVisible() const = 0;
  virtual void ShowMessageBox(std::string_view text) = 0;
  // Left, top, right, bottom of the floating component menu in view coordinates.
  virtual Rect ComponentMenuBounds() const = 0;
};

// The diagram area of the main window: the palette entries and the placed components with
// their labels, painted from the model (components are not widgets). A press on a palette
// entry drags it; its release drops a new component there.
class DiagramView final : public QWidget, public PaletteDragHost {
  Q_OBJECT

 public:
  DiagramView(TCompSet& diagram, DiagramViewHost& host, QWidget* parent = nullptr);

  // The visible palette entry under the point, none elsewhere.
  Telcomp* PaletteEntryAt(QPoint point) const;

  // PaletteDragHost
  bool MessageButtonVisible() const override;
  void ShowMessageBox(std::string_view text) override;
  bool PaletteLocateMode() const override;
  void LocateComp(Telcomp& type) override;
  void ClearActiveControl() override;
  void ClearOverCopyCutFlag() override;
  void SetDropInProgress(bool on) override;
  Rect ComponentMenuBounds() const override;
  TComp* NewComp(Telcomp& type, const Rect& box) override;
  void ComponentMouseDown(TComp& component, MouseButton button, int shift, int x, int y) override;
  void ComponentMouseUp(TComp& component, MouseButton button, int shift, int x, int y) override;
  void SaveNewForUndo(TComp& component) override;
  void RefreshZoomWindow() override {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PaintPalette(QPainter& painter) const;
  void PaintComponents(QPainter& painter) const;
  // The point relative to the entry's current top-left, as its own mouse events give it.
  static QPoint OnEntry(const Telcomp& type, QPoint point);

  TCompSet& diagram_;
  DiagramViewHost& host_;
  Telcomp* pressedEntry_ = nullptr;
};

}  // namespace netprot
