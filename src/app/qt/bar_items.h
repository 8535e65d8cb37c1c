#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <string_view>

#include "app/bar_button_table.h"
#include "app/qt/fixed_place_bar.h"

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
  if (auto* fixed = dynamic_cast<FixedPlaceBar*>(bar))
    fixed->AddInPlace(button);
  else
    bar->addWidget(button);
  return button;
}

// A command button made from its entry in the bar button table. The buttons that share a
// menu item's command are made by MainWindowMenus::AddButton, which binds them to it.
inline QToolButton* AddBarButton(QToolBar* bar, BarButton button) {
  const BarButtonEntry& entry = BarButtonOf(button);
  const auto text = [](std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); };
  return AddBarButton(bar, std::string(entry.objectName).c_str(), text(entry.caption), text(entry.hint),
                      entry.checkable);
}

}  // namespace netprot
