#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/editor_input.h"
#include "platform/geometry.h"

namespace netprot {

// What a press or a move does to a memo on the main window (the sequence-impedance memo
// and the distance windows' note memos): a press within 4 pixels of the right edge starts a
// change of width, of the bottom edge a change of height, elsewhere a move.
enum class MemoDragMode { Move = 0, Width = 1, Height = 2 };

struct MemoDragState {
  Point remembered;  // the pointer as last seen without the left button
  int rememberedWidth = 0;
  int rememberedHeight = 0;
  MemoDragMode mode = MemoDragMode::Move;
};

// The memo's place and size, left and top in its parent's coordinates.
struct MemoBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const MemoBox&, const MemoBox&) = default;
};

// A press on a memo at (x, y), relative to it. `closeCorner` is true for the memo whose top-left
// 20 x 16 pixels close it. True when the memo hides (right button, or its close corner).
bool MemoDragStart(MemoDragState& state, const MemoBox& memo, bool rightButton, bool closeCorner, int x, int y);
// A release ends a change of size.
inline void MemoDragEnd(MemoDragState& state) { state.mode = MemoDragMode::Move; }

struct MemoMove {
  MemoBox box;  // the memo's new place and size
  CursorShape cursor = CursorShape::Default;
};
// The pointer moved over the memo at (x, y), relative to it.
MemoMove MemoDragMove(MemoDragState& state, const MemoBox& memo, bool leftHeld, int x, int y);

// The plain drag of the small floating controls: while the left button is held each move
// shifts the control by the pointer's step over it.
class PlainDrag {
 public:
  // The shift of the control for a move to (x, y), relative to it.
  Point Move(int x, int y, bool leftHeld);

 private:
  Point last_;
};

// The sequence-impedance memo showing a matrix of integers: its lines and size.
struct IntMatrixMemo {
  std::vector<std::string> lines;
  int width = 0;
  int height = 0;
};
// The rows x columns matrix (row after row, as the matrix buffers hold it), each value as two
// blanks and eight places; none without a matrix or with no rows or columns.
std::optional<IntMatrixMemo> ShowIntMatrix(std::span<const std::int32_t> matrix, int rows, int columns);

}  // namespace netprot
