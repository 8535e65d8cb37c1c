#pragma once

#include <QObject>

#include "settings/panel_drag.h"

class QWidget;

namespace netprot {

// The left button drags a panel or memo by presses and moves on a handle: the panel
// itself, a picture on it, or a memo's viewport. The rules are `PanelDrag`'s; the pointer is
// read relative to the panel, whose place is in its parent's coordinates.
class PanelDragFilter final : public QObject {
 public:
  // Installed on `handle`, which owns it.
  PanelDragFilter(QWidget& handle, QWidget& moved);
  // Whether the last press moved the panel: a release then chooses nothing.
  bool Dragged() const { return rules_.Dragged(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& moved_;
  PanelDrag rules_;
};

}  // namespace netprot
