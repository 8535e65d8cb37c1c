/*
 * Computes the position and size of the floating result boxes and interprets presses on them,
 * changing only the fields of the memo. A new box goes through OpenMemo, is filled with lines, and
 * is then sized and placed by SetMemoPosition, which needs the top that OpenMemo set.
 */
#include "editor/result_memo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/results/component_results.h"

namespace netprot {

namespace {

constexpr int kOpenWidth = 200;
constexpr int kOpenHeight = 128;
constexpr int kOpenTop = 4;
constexpr int kOpenRightMargin = 16;
constexpr int kMinimumCharacters = 16;
constexpr double kLineSpacing = 1.7;
constexpr int kHeightMargin = 12;
constexpr int kPlaceStepLeft = 8;
constexpr int kPlaceStepDown = 24;
constexpr int kShrunkSize = 16;
constexpr int kTitleHeight = 20;

}  // namespace

// Zero or a negative place counts as no box yet and gives 1.
int NextMemoPlace(int place) { return place >= kResultMemoPlaces ? 1 : std::max(place, 0) + 1; }

void OpenMemo(TResMemo& memo, int windowWidth) {
  memo.lines.clear();
  memo.width = kOpenWidth;
  memo.height = kOpenHeight;
  memo.top = kOpenTop;
  memo.left = windowWidth - kOpenWidth - kOpenRightMargin;
  memo.visible = true;
}

void SetMemoPosition(TResMemo& memo, bool isNew, int extraLines, int place, int windowWidth) {
  const int lineCount = static_cast<int>(memo.lines.size());
  // The extra 1 leaves room for one more line: three lines and no extra give 4 * 8 * 1.7 + 12 =
  // 66.4, so 66 pixels.
  memo.height =
      static_cast<int>(std::lround((extraLines + lineCount + 1) * kResultMemoFontSize * kLineSpacing + kHeightMargin));
  std::size_t longest = kMinimumCharacters;
  for (std::size_t k = 1; k < memo.lines.size(); ++k) longest = std::max(longest, memo.lines[k].size());
  memo.width = kResultMemoFontSize * static_cast<int>(longest);
  if (!isNew) return;
  memo.left = windowWidth - memo.width - kPlaceStepLeft * place - kPlaceStepLeft;
  // Adds to the existing top, so it may run only once per opening: place 3 moves a top of 4 to 52.
  memo.top += kPlaceStepDown * place - kPlaceStepDown;
}

void ShrinkMemo(TResMemo& memo) {
  memo.lines.clear();
  // Must come before the width changes: left 100 and width 128 give left 212, and the right edge
  // stays at 228.
  memo.left += memo.width - kShrunkSize;
  memo.width = kShrunkSize;
  memo.height = kShrunkSize;
}

Point KeptInWindow(const TResMemo& memo, Point wanted, Size window) {
  const int halfWidth = memo.width / 2;
  const int halfHeight = memo.height / 2;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. A 128-pixel box in a 1000-pixel window may have x from -64 to 936.
  return {std::clamp(wanted.x, -halfWidth, std::max(-halfWidth, window.width - halfWidth)),
          std::clamp(wanted.y, -halfHeight, std::max(-halfHeight, window.height - halfHeight))};
}

MemoPress MemoPressAt(int x, int y) {
  if (y < kTitleHeight) {
    if (x < 16) return MemoPress::CloseThis;
    if (x > 22 && x < 36) return MemoPress::CloseAll;
  }
  return MemoPress::Drag;
}

}  // namespace netprot
