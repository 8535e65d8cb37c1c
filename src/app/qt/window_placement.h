#pragma once

#include <QObject>

class QWidget;

namespace netprot {

// Keeps every window of the program inside the available area of its screen: whenever
// the program shows a window, a position or size that would put part of it (title bar
// included) outside the area is clamped, a window other than the main window is kept off
// the main window's menu and tool bars, and the window comes in front. Windows the user
// moves afterwards stay where they are put. Made by the main window; it watches all
// windows of the application.
class WindowPlacement final : public QObject {
 public:
  // `mainWindow` lends its frame to windows whose own frame is not known yet.
  explicit WindowPlacement(QWidget& mainWindow);

  // Clamps one window now, as when it is shown.
  void KeepOnScreen(QWidget& window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& mainWindow_;
};

}  // namespace netprot
