#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <string_view>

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

 Q_SIGNALS:
  void Stored(const QString& notes);
  // "no act rel" when typing without an active relay.
  void Message(const QString& text);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  TDist& model_;
};

}  // namespace netprot
