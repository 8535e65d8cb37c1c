/*
 * Draws the result boxes of a diagram's components with the caller's painter. It gathers the
 * visible boxes that have a size, sorts them, then paints each one whole, ground before frame
 * before text, so that a later box covers an earlier one completely. The painter's state is saved
 * first and restored last, so the caller gets its font, pen and clipping back.
 */
#include "app/qt/result_memo_painter.h"

#include <algorithm>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include "editor/result_memo.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kTextMargin = 2;

QColor MemoQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }

QFont MemoFont() {
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(kResultMemoFontSize);
  return font;
}

void PaintMemo(QPainter& painter, const TResMemo& memo) {
  const QRect box(memo.left, memo.top, memo.width, memo.height);
  painter.fillRect(box, MemoQColor(memo.ground));
  painter.setPen(QPen(Qt::gray, 1));
  // Only the outline: a brush left on the painter would cover the ground and the text.
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the rectangle's width and height. Less one, a box
  // 100 wide at 0 is framed on columns 0 to 99, inside its ground.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  QStringList lines;
  for (const std::string& line : memo.lines) lines << ToQString(line);
  painter.setPen(MemoQColor(memo.textColour));
  painter.drawText(box.adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.join('\n'));
}

}  // namespace

void PaintResultMemos(QPainter& painter, const TCompSet& diagram) {
  painter.save();
  painter.setFont(MemoFont());
  // A clip set by the caller would cut off boxes that reach beyond it.
  painter.setClipping(false);
  // Painted in their stack order, so that a box opened later stands over the earlier ones.
  std::vector<const TResMemo*> memos;
  for (const TComp* component : diagram.Lists().components) {
    for (const TResMemo* memo : {component->Results().GetResPoint(), component->Results().GetRes2Point()}) {
      if (memo != nullptr && memo->visible && memo->width > 0 && memo->height > 0) memos.push_back(memo);
    }
  }
  // The sort must be stable: boxes of equal stack order keep the order they were gathered in, a
  // component's second box after its first.
  std::stable_sort(memos.begin(), memos.end(),
                   [](const TResMemo* a, const TResMemo* b) { return a->stackOrder < b->stackOrder; });
  for (const TResMemo* memo : memos) PaintMemo(painter, *memo);
  painter.restore();
}

}  // namespace netprot
