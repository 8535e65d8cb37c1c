/*
 * Gives tool bar widgets places that hold their width while they are hidden. A widget is wrapped
 * in a margin-free grid container, and the bar holds an action for the container, not for the
 * widget itself. Merging finds those containers through the widgets' parents, so the widgets
 * should have been added one by one before they are merged.
 */
#include "app/qt/fixed_place_bar.h"

#include <QAction>
#include <QGridLayout>
#include <QSizePolicy>

namespace netprot {

namespace {

// The widget keeps its room in its place while hidden.
void KeepRoomWhenHidden(QWidget& widget) {
  QSizePolicy policy = widget.sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget.setSizePolicy(policy);
}

QWidget* NewPlace(QWidget* bar) {
  auto* place = new QWidget(bar);
  place->setObjectName("BarPlace");
  auto* layout = new QGridLayout(place);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return place;
}

}  // namespace

FixedPlaceBar::FixedPlaceBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

void FixedPlaceBar::AddInPlace(QWidget* widget) {
  QWidget* place = NewPlace(this);
  KeepRoomWhenHidden(*widget);
  static_cast<QGridLayout*>(place->layout())->addWidget(widget, 0, 0);
  addWidget(place);
}

void FixedPlaceBar::ShareOnePlace(std::initializer_list<QWidget*> widgets, QWidget* over) {
  // The places the widgets had give way to the one they share, where the first stood.
  QList<QAction*> old;
  // The old places must be found before the new layout takes the widgets: that changes their
  // parent, the only link from a widget to its action.
  for (QWidget* widget : widgets)
    for (QAction* action : actions())
      if (widgetForAction(action) == widget->parentWidget()) old.push_back(action);
  QAction* before = nullptr;
  if (!old.isEmpty()) before = actions().value(actions().indexOf(old.back()) + 1);
  QWidget* place = NewPlace(this);
  auto* layout = static_cast<QGridLayout*>(place->layout());
  int column = 0;
  for (QWidget* widget : widgets) {
    KeepRoomWhenHidden(*widget);
    layout->addWidget(widget, 0, column++);
  }
  KeepRoomWhenHidden(*over);
  layout->addWidget(over, 0, 0, 1, column, Qt::AlignLeft | Qt::AlignVCenter);
  // By now the widgets belong to the new place, so deleting the emptied ones does not delete them.
  for (QAction* action : old) {
    QWidget* emptied = widgetForAction(action);
    removeAction(action);
    action->deleteLater();
    if (emptied != nullptr) emptied->deleteLater();
  }
  if (before != nullptr)
    insertWidget(before, place);
  else
    addWidget(place);
}

}  // namespace netprot
