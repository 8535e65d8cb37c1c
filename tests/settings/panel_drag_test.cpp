// Dragging a panel or memo with the left button, and the equation window's help memos.

#include "settings/panel_drag.h"

#include <gtest/gtest.h>

#include <set>

#include "settings/equation_help.h"

namespace netprot {
namespace {

// The panel follows the pointer: it moves by the pointer's step, and the pointer, seen
// relative to the moved panel, stands where it was pressed again. A move without the button
// moves nothing; a press and release without a move is no drag.
TEST(PanelDragTest, ThePanelKeepsThePointersPlace) {
  PanelDrag drag;
  drag.Press(10, 5);
  EXPECT_FALSE(drag.Dragged());
  EXPECT_EQ(drag.Move(15, 7, true), (Point{5, 2}));
  EXPECT_TRUE(drag.Dragged());
  // The pointer went 3 further right; the panel had moved by (5, 2).
  EXPECT_EQ(drag.Move(13, 5, true), (Point{3, 0}));
  EXPECT_EQ(drag.Move(10, 5, true), (Point{0, 0}));
  EXPECT_EQ(drag.Move(40, 30, false), (Point{0, 0}));
  EXPECT_EQ(drag.Move(42, 30, true), (Point{2, 0})) << "from where it was last seen without the button";

  drag.Press(20, 20);
  EXPECT_EQ(drag.Move(20, 20, true), (Point{0, 0}));
  EXPECT_FALSE(drag.Dragged());
}

// One "?" memo at a time: a button going down shows its memo after hiding the others; one
// going up hides only its own.
TEST(EquationHelpTest, OneMemoShowsAtATime) {
  EquationHelpMemos memos;
  EXPECT_FALSE(memos.Shown().has_value());
  memos.Toggle(EquationHelp::Draw, true);
  memos.Toggle(EquationHelp::Save, true);
  EXPECT_EQ(memos.Shown(), EquationHelp::Save);
  memos.Toggle(EquationHelp::Draw, false);
  EXPECT_EQ(memos.Shown(), EquationHelp::Save) << "the memo of another button stays";
  memos.Toggle(EquationHelp::Save, false);
  EXPECT_FALSE(memos.Shown().has_value());

  std::set<std::string_view> names;
  for (const EquationHelpButton& button : EquationHelpButtons()) {
    names.insert(button.name);
    EXPECT_FALSE(button.lines.empty()) << button.name;
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kEquationHelps));
  EXPECT_EQ(EquationHelpButtons()[static_cast<int>(EquationHelp::Edit)].lines.front(),
            "Display the window with the tools to edit the equation (or to write a new equation)");
}

}  // namespace
}  // namespace netprot
