#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QToolBar>
#include <QToolButton>

namespace netprot {

// Menu items and tool-bar buttons carry object names: the window's code and its tests find
// them by these names.
inline QAction* AddMenuItem(QMenu* menu, const char* objectName, const QString& text) {
  QAction* item = menu->addAction(text);
  item->setObjectName(objectName);
  return item;
}

inline QToolButton* AddBarButton(QToolBar* bar, const char* objectName, const QString& caption, const QString& hint,
                                 bool checkable = false) {
  auto* button = new QToolButton(bar);
  button->setObjectName(objectName);
  button->setText(caption);
  button->setToolTip(hint);
  button->setCheckable(checkable);
  bar->addWidget(button);
  return button;
}

}  // namespace netprot
