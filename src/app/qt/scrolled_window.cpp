#include "app/qt/scrolled_window.h"

#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace netprot {

void ScrollContent(QWidget& window) {
  static const QString kName = QStringLiteral("ScrolledContent");
  auto* main = qobject_cast<QMainWindow*>(&window);
  QWidget* holder = main != nullptr ? main->centralWidget() : &window;
  if (holder == nullptr || holder->findChild<QScrollArea*>(kName, Qt::FindDirectChildrenOnly) != nullptr) return;
  QList<QWidget*> placed;
  for (QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) placed.push_back(child);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("Content"));
  QWidget* menuBar = nullptr;
  QMargins margins;
  if (QLayout* layout = holder->layout()) {
    menuBar = layout->menuBar();
    layout->setMenuBar(nullptr);
    margins = layout->contentsMargins();
    layout->setContentsMargins(0, 0, 0, 0);
    content->setLayout(layout);  // takes the layout's widgets along
  } else {
    content->setMinimumSize(holder->minimumSize());
    for (QWidget* child : placed) {
      const bool hidden = child->isHidden();
      const QRect at = child->geometry();
      child->setParent(content);
      child->setGeometry(at);
      child->setVisible(!hidden);
    }
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(kName);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(holder);
  outer->setContentsMargins(margins);
  outer->setSpacing(0);
  if (menuBar != nullptr) outer->setMenuBar(menuBar);
  outer->addWidget(scroll);
  scroll->setVisible(holder->isVisible());  // at once, with what it holds
  for (QWidget* child : placed)
    if (child->parentWidget() == holder && child != menuBar) child->raise();
  holder->setMinimumSize(0, 0);
  window.setMinimumSize(0, 0);
}

}  // namespace netprot
