/*
 * Turns pointer positions into new places and sizes for floating controls, and lays out an integer
 * matrix as memo text. A memo drag keeps its state in MemoDragState: moves without the left button
 * record the starting point and size, a press picks the mode, and held moves compute the new box
 * from both. The functions only return boxes and shifts; the caller applies them.
 */
#include "app/floating_memos.h"

#include <algorithm>
#include <cstdio>

#include "solver/matrix_buffers.h"

namespace netprot {

namespace {

constexpr int kEdgeGrip = 4;  // pixels inside the right and bottom edges that resize
constexpr int kCloseCornerWidth = 20;
constexpr int kCloseCornerHeight = 16;
constexpr int kMatrixMinimumLine = 40;
constexpr int kMatrixLineHeight = 16;
constexpr int kMatrixCharWidth = 8;
constexpr int kMatrixFrame = 32;

}  // namespace

bool MemoDragStart(MemoDragState& state, const MemoBox& memo, bool rightButton, bool closeCorner, int x, int y) {
  if (rightButton) {
    state.mode = MemoDragMode::Move;
    return true;
  }
  // The right edge is tested first, so a press in the bottom right corner changes the width. A
  // press elsewhere leaves the mode as it was, which is Move after a release or a move without the
  // button.
  if (x > memo.width - kEdgeGrip)
    state.mode = MemoDragMode::Width;
  else if (y > memo.height - kEdgeGrip)
    state.mode = MemoDragMode::Height;
  else if (closeCorner && x < kCloseCornerWidth && y < kCloseCornerHeight)
    return true;
  return false;
}

MemoMove MemoDragMove(MemoDragState& state, const MemoBox& memo, bool leftHeld, int x, int y) {
  MemoMove move{memo, CursorShape::Default};
  if (x > memo.width - kEdgeGrip)
    move.cursor = CursorShape::SizeWE;
  else if (y > memo.height - kEdgeGrip)
    move.cursor = CursorShape::SizeNS;
  // The start is frozen while the button is held, because the width and height are measured from
  // it.
  if (!leftHeld) {
    state.remembered = {x, y};
    state.rememberedHeight = memo.height;
    state.rememberedWidth = memo.width;
    state.mode = MemoDragMode::Move;
  }
  switch (state.mode) {
    case MemoDragMode::Move:
      // The pointer is relative to the memo, so once the memo has followed, the offset is back to
      // zero. Remembered at 10 and now at 13, the memo goes 3 right and the pointer is over 10
      // again.
      move.box.left += x - state.remembered.x;
      move.box.top += y - state.remembered.y;
      break;
    case MemoDragMode::Width:
      // The left edge stays put here, so the total travel counts: grabbed at 98 with width 100, a
      // pointer at 120 gives 122.
      move.box.width = x + state.rememberedWidth - state.remembered.x;
      break;
    case MemoDragMode::Height:
      move.box.height = y + state.rememberedHeight - state.remembered.y;
      break;
  }
  return move;
}

Point PlainDrag::Move(int x, int y, bool leftHeld) {
  const Point shift = leftHeld ? Point{x - last_.x, y - last_.y} : Point{};
  // Recorded without the button too, so the first held move is measured from the latest position.
  last_ = {x, y};
  return shift;
}

std::optional<IntMatrixMemo> ShowIntMatrix(std::span<const std::int32_t> matrix, int rows, int columns) {
  if (matrix.empty() || rows <= 0 || columns <= 0) return std::nullopt;
  IntMatrixMemo memo;
  std::size_t longest = kMatrixMinimumLine;
  for (int i = 1; i <= rows; ++i) {
    std::string line;
    for (int j = 1; j <= columns; ++j) {
      std::int32_t value = 0;
      IntMatrixGet(matrix, i, j, rows, columns, value);
      char cell[16];
      // Eight places is a minimum; the longest 32-bit value takes 11, which with two blanks and
      // the terminator still fits the 16 bytes.
      std::snprintf(cell, sizeof cell, "  %8d", static_cast<int>(value));
      line += cell;
    }
    longest = std::max(longest, line.size());
    memo.lines.push_back(std::move(line));
  }
  memo.height = rows * kMatrixLineHeight + kMatrixFrame;
  // Four columns fill the minimum of 40 characters, giving 352 pixels; five make 50 characters and
  // 432.
  memo.width = static_cast<int>(longest) * kMatrixCharWidth + kMatrixFrame;
  return memo;
}

}  // namespace netprot
