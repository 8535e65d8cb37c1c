#pragma once

#include <QToolBar>

#include <initializer_list>

namespace netprot {

// A tool bar whose items keep their places: each widget sits in a place of its own that
// stays when the widget hides, so a hidden button leaves its gap and the buttons after it
// do not move (a click meant for one never lands on its neighbour). Its widgets are shown
// and hidden themselves, not through their actions.
class FixedPlaceBar final : public QToolBar {
 public:
  FixedPlaceBar(const QString& title, QWidget* parent);

  // A place of its own for the widget, at the end of the bar.
  void AddInPlace(QWidget* widget);
  // The widgets (each in a place of its own, side by side) go into one place, and `over`
  // is shown over its start in their stead: the one or the others are visible.
  void ShareOnePlace(std::initializer_list<QWidget*> widgets, QWidget* over);
};

}  // namespace netprot
