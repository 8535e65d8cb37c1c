#pragma once

#include <QPlainTextEdit>

#include "platform/grab_drag.h"

namespace netprot {

// A help note laid over a window's controls, its first line "( X )": a press in its top-left
// corner (`corner` pixels each way) hides it, the left button drags it anywhere else, inside
// its parent. It never takes the keyboard.
class CornerNote final : public QPlainTextEdit {
 public:
  CornerNote(const QString& text, QWidget* parent, int corner = 20);
  // Shown at `at` (in the parent) in front of the other controls, or hidden.
  void ShowAt(QPoint at);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GrabDrag drag_;
  int corner_;
};

}  // namespace netprot
