#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>
#include <string_view>

#include "platform/grab_drag.h"

namespace netprot {

class TDist;

// The title edit over a distance window's R-X image: as wide as its text plus 16 pixels;
// what is typed becomes the active relay's title (nothing without one).
class DistanceTitleEdit final : public QLineEdit {
  Q_OBJECT

 public:
  DistanceTitleEdit(TDist& model, QWidget* parent);
  // A relay shown: its title, and the width that goes with it.
  void ShowTitle(std::string_view title);
  // As wide as the text and 16 pixels.
  QSize sizeHint() const override;

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void FitWidth();

  TDist& model_;
};

// A notes memo of a distance window: the main window's "MatMemo" or "PolyMemo", or the
// window's own "CopyMemo" (the object name tells the model which). What is typed becomes
// the active relay's notes, and the paired memo shows the same lines.
class DistanceNotesMemo final : public QPlainTextEdit {
  Q_OBJECT

 public:
  DistanceNotesMemo(TDist& model, const char* name, QWidget* parent);
  // The two memos of a window show what either stores.
  void Pair(DistanceNotesMemo& other);
  // The lines of a stored notes text.
  void ShowNotes(std::string_view text);
  // The left button drags the memo about its parent, inside it (`CopyMemo`; the main
  // window drags its own memos).
  void DragInsideParent();

 Q_SIGNALS:
  void Stored(const QString& notes);
  // "no act rel" when typing without an active relay.
  void Message(const QString& text);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TDist& model_;
  std::optional<GrabDrag> drag_;  // none: the memo stays where it is put
};

}  // namespace netprot
