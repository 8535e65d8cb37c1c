/*
 * Moves a window's content into a scroll area, so that the window can be smaller than what it
 * shows. ScrollContent rebuilds the widget tree once; ContentTakesLeastSize then acts only on a
 * window rebuilt this way whose content has no layout. Both recognise such a window by the scroll
 * area's object name among the holder's direct children, so the name and that position must stay.
 */
#include "app/qt/scrolled_window.h"

#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace netprot {

namespace {

const QString kScrollName = QStringLiteral("ScrolledContent");

// The widget that holds what the window shows: a main window's central widget.
QWidget* HolderOf(QWidget& window) {
  // Null for a main window without a central widget; callers have to allow for it.
  auto* main = qobject_cast<QMainWindow*>(&window);
  return main != nullptr ? main->centralWidget() : &window;
}

QScrollArea* ScrollOf(QWidget* holder) {
  return holder != nullptr ? holder->findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void ContentTakesLeastSize(QWidget& window) {
  QWidget* holder = HolderOf(window);
  const QScrollArea* scroll = ScrollOf(holder);
  QWidget* content = scroll != nullptr ? scroll->widget() : nullptr;
  if (content == nullptr || content->layout() != nullptr) return;
  // A least size no larger than the scroll area's is the window's layout's, not its own.
  const QSize least = holder->minimumSize().expandedTo(window.minimumSize());
  const QSize scrolled = holder->layout() != nullptr ? holder->layout()->totalMinimumSize() : QSize();
  // With 50 by 50 needed by the outer layout, a least size of 50 by 50 stops here, while 400 by 50
  // goes on to the content.
  if (least.width() <= scrolled.width() && least.height() <= scrolled.height()) return;
  content->setMinimumSize(least);
  holder->setMinimumSize(0, 0);
  window.setMinimumSize(0, 0);
}

void ScrollContent(QWidget& window) {
  QWidget* holder = HolderOf(window);
  if (holder == nullptr || ScrollOf(holder) != nullptr) return;
  // Listed before the content and scroll area exist. Child windows such as dialogs are left out
  // and keep their parent.
  QList<QWidget*> placed;
  for (QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) placed.push_back(child);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("Content"));
  QWidget* menuBar = nullptr;
  QMargins margins;
  if (QLayout* layout = holder->layout()) {
    menuBar = layout->menuBar();
    // Taken off first, or the menu bar would move into the scrolled part with the layout.
    layout->setMenuBar(nullptr);
    margins = layout->contentsMargins();
    layout->setContentsMargins(0, 0, 0, 0);
    content->setLayout(layout);  // takes the layout's widgets along
  } else {
    content->setMinimumSize(holder->minimumSize());
    for (QWidget* child : placed) {
      // Changing the parent hides a widget, so its state is read before and set again after.
      // Unlike isVisible, isHidden does not count a child as hidden just because its window is not
      // shown yet.
      const bool hidden = child->isHidden();
      const QRect at = child->geometry();
      child->setParent(content);
      child->setGeometry(at);
      child->setVisible(!hidden);
    }
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(kScrollName);
  scroll->setFrameShape(QFrame::NoFrame);
  // The content fills a larger window and scrolls only below its least size.
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  // A widget holds one layout at a time: the old one must have gone to the content by now.
  auto* outer = new QVBoxLayout(holder);
  outer->setContentsMargins(margins);
  outer->setSpacing(0);
  if (menuBar != nullptr) outer->setMenuBar(menuBar);
  outer->addWidget(scroll);
  scroll->setVisible(holder->isVisible());  // at once, with what it holds
  // Widgets placed by hand over a layout are still the holder's children, and the newer scroll
  // area would cover them.
  for (QWidget* child : placed)
    if (child->parentWidget() == holder && child != menuBar) child->raise();
  holder->setMinimumSize(0, 0);
  window.setMinimumSize(0, 0);
}

}  // namespace netprot
