#pragma once

#include <QObject>

#include "platform/grab_drag.h"

class QWidget;

namespace netprot {

// A box over the chart follows the pointer while the left button holds it, so that it can
// be moved off the curves it covers. The handle is the box itself or its viewport; the
// filter watches the handle's mouse and never takes the event, so the box's own clicks
// still work.
class LeftButtonDrag final : public QObject {
 public:
  // Installed on `handle`, which owns it.
  LeftButtonDrag(QWidget& handle, QWidget& moved);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& moved_;
  GrabDrag drag_;
};

}  // namespace netprot
