#pragma once

#include "platform/geometry.h"

namespace netprot {

struct TResMemo;

// The floating result text boxes of the main window: where a new box stands, how large
// it grows with its lines, and what a press on its title does.

inline constexpr int kResultMemoFontSize = 8;  // Courier New, fixed width
inline constexpr int kResultMemoPlaces = 8;    // new boxes cascade this many places deep
inline constexpr char kResultMemoHint[] = "Memo for results, Click X to close";

// The next place of a new box: 1..8, after 8 the first again.
int NextMemoPlace(int place);

// A new box: 200 x 128 at the window's top right, empty and shown.
void OpenMemo(TResMemo& memo, int windowWidth);
// Sizes the box to its lines (`extraLines` more high): as wide as its longest line after
// the title, at least 16 characters. A new box goes to its cascade place, 8 pixels further
// left and 24 lower for each place.
void SetMemoPosition(TResMemo& memo, bool isNew, int extraLines, int place, int windowWidth);
// An empty 16 x 16 box, its right edge kept.
void ShrinkMemo(TResMemo& memo);
// Where a dragged box may stay: at least half of it inside the window.
Point KeptInWindow(const TResMemo& memo, Point wanted, Size window);

// A left press on a box, at (x, y) inside it: on "(X" of its title it closes the box, on
// "xx" every result box of the diagram; anywhere else it starts a drag.
enum class MemoPress { Drag, CloseThis, CloseAll };
MemoPress MemoPressAt(int x, int y);

}  // namespace netprot
