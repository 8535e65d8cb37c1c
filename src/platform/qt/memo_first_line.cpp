/*
 * Puts the caret and scroll bars of either memo class back to the start through one template.
 */
#include "platform/qt/memo_first_line.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace netprot {

namespace {

template <class Memo>
void ScrollToStart(Memo& memo) {
  // The caret goes first, as moving it can scroll the memo.
  memo.moveCursor(QTextCursor::Start);
  memo.verticalScrollBar()->setValue(0);
  memo.horizontalScrollBar()->setValue(0);
}

}  // namespace

void ToFirstLine(QPlainTextEdit& memo) { ScrollToStart(memo); }
void ToFirstLine(QTextEdit& memo) { ScrollToStart(memo); }

}  // namespace netprot
