/*
 * Paints two words in the halves of the widget and turns a left click into a call of the stored
 * callback, while the mark itself moves only when the owner calls SetChosen.
 */
#include "params/qt/word_choice.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace netprot {

namespace {

constexpr int kFirstWordX = 2;
constexpr int kPointSize = 8;

}  // namespace

WordChoice::WordChoice(QString first, QString second, QWidget* parent)
    : QWidget(parent), first_(std::move(first)), second_text_(std::move(second)) {
  setAutoFillBackground(true);
}

void WordChoice::SetChosen(bool second) {
  second_ = second;
  cleared_ = false;
  update();
}

// second_ stays as it was, so Second() still gives the last choice while nothing is shown.
void WordChoice::Clear() {
  cleared_ = true;
  update();
}

void WordChoice::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  if (cleared_) return;
  const auto word = [&](const QString& text, int x, bool chosen) {
    QFont font(QStringLiteral("Arial"), kPointSize);
    font.setBold(chosen);
    painter.setFont(font);
    painter.setPen(chosen ? QColor(Qt::blue) : QColor(Qt::gray));
    painter.drawText(QRect(x, 0, width() / 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
  };
  word(first_, kFirstWordX, !second_);
  word(second_text_, width() / 2, second_);
}

void WordChoice::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled() || event->button() != Qt::LeftButton) return;
  // Its cell becomes the grid's chosen one: the row typed in before is left, and keys typed
  // next go to this cell, which takes none.
  if (QWidget* viewport = parentWidget()) {
    if (auto* grid = qobject_cast<QAbstractItemView*>(viewport->parentWidget())) {
      // The cell is looked up at a point just inside the left edge, at mid-height, in the viewport
      // coordinates that indexAt expects.
      const QModelIndex cell = grid->indexAt(mapTo(viewport, QPoint(1, height() / 2)));
      if (cell.isValid()) grid->setCurrentIndex(cell);
      grid->setFocus(Qt::MouseFocusReason);
    }
  }
  // At width 101 the limit is 50.5: x = 50 chooses the first word, x = 51 the second.
  const bool second = event->position().x() >= width() / 2.0;
  if (choice_) choice_(second);
}

}  // namespace netprot
