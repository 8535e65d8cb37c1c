#pragma once

// Where a memo opens: its first line at its top, scrolled neither down nor right.

#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>

namespace netprot::testing {

// Scrolls the memo to its end, with the caret there, as reading or typing leaves it.
template <class Memo>
void ScrollMemoToEnd(Memo& memo) {
  memo.moveCursor(QTextCursor::End);
  memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
}

template <class Memo>
::testing::AssertionResult AtFirstLine(const Memo& memo, const QString& first) {
  QApplication::processEvents();
  const QTextBlock top = memo.cursorForPosition(QPoint(4, 4)).block();
  if (memo.verticalScrollBar()->value() != 0 || top.blockNumber() != 0 || !top.text().startsWith(first))
    return ::testing::AssertionFailure() << "top line " << top.blockNumber() << " \"" << top.text().toStdString()
                                         << "\", scrolled to " << memo.verticalScrollBar()->value();
  return ::testing::AssertionSuccess();
}

}  // namespace netprot::testing
