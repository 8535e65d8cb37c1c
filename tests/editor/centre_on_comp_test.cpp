// Bringing a listed component into view: the whole diagram shifts by a snapped offset when
// the component lies near an edge or under the floating component menu.

#include <gtest/gtest.h>

#include <vector>

#include "../model/diagram_fixture.h"
#include "editor/centre_on_comp.h"
#include "editor/diagram_editor.h"
#include "model/diagram/undo_record.h"
#include "silent_editor_port.h"

namespace netprot {
namespace {

class ShiftRecordingPort final : public testing::SilentEditorPort {
 public:
  void ShiftGraphics(int dx, int dy) override { graphics.push_back({dx, dy}); }
  void ZoomIndicatorMoved(int dx, int dy) override { indicator.push_back({dx, dy}); }
  std::vector<Point> graphics;
  std::vector<Point> indicator;
};

class CentreOnCompTest : public testing::DiagramTest {
 protected:
  Point Centre(const TComp& c) { return CentreOnComp(editor.Moves(), port, frame, c); }
  static Point At(const TComp& c) { return {c.Left(), c.Top()}; }
  // Placing snaps to the grid; these stand exactly where they are put.
  TComp& PutAt(int left, int top) {
    TComp& c = Place("imped_d_img");
    c.SetCoord(left, top);
    return c;
  }

  ShiftRecordingPort port;
  DiagramEditor editor{diagram, port};
  CentreFrame frame{1000, 700, {-10000, -10000, -10000, -10000}};
};

TEST_F(CentreOnCompTest, AComponentNearTheEdgeComesNearTheCentreAsOneUndoStep) {
  TComp& c = PutAt(29, 300);
  TComp& other = PutAt(400, 400);
  const std::size_t placed = diagram.Undo().undo.size();
  EXPECT_EQ(Centre(c), (Point{493, 348}));
  EXPECT_EQ(At(c), (Point{493, 348}));
  EXPECT_EQ(At(other), (Point{864, 448}));
  EXPECT_EQ(port.graphics, std::vector<Point>{(Point{464, 48})});
  EXPECT_EQ(port.indicator, std::vector<Point>{(Point{464, 48})});
  ASSERT_EQ(diagram.Undo().undo.size(), placed + 1);
  EXPECT_EQ(diagram.Undo().undo.back()->GetUntype(), UndoKind::ShiftAll);

  diagram.Undo().undoRunning = true;
  TUndoOp& step = *diagram.Undo().undo.back();
  ASSERT_TRUE(step.UndoOperation());
  RemoveUndoStep(diagram, step);
  diagram.Undo().undoRunning = false;
  EXPECT_EQ(At(c), (Point{29, 300}));
  EXPECT_EQ(At(other), (Point{400, 400}));
  EXPECT_EQ(port.graphics.back(), (Point{-464, -48}));
}

// The view moves only for a component near an edge or under the menu.
TEST_F(CentreOnCompTest, TheViewMovesOnlyForAComponentOutOfComfortableReach) {
  struct Case {
    Point at;
    Rect menu;
    bool moves;
  };
  const Rect noMenu{-10000, -10000, -10000, -10000};
  // clang-format off
  const Case cases[] = {
      {{29, 300},  noMenu,                 true},
      {{30, 50},   noMenu,                 false},
      {{30, 49},   noMenu,                 true},
      {{970, 670}, noMenu,                 false},
      {{971, 300}, noMenu,                 true},
      {{300, 671}, noMenu,                 true},
      {{300, 300}, {250, 250, 350, 350},   true},
      {{300, 300}, {309, 250, 400, 350},   false},
      {{300, 300}, {250, 250, 292, 350},   false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.at.x << "," << k.at.y);
    TComp& c = PutAt(k.at.x, k.at.y);
    frame.menu = k.menu;
    const std::size_t steps = diagram.Undo().undo.size();
    Centre(c);
    EXPECT_EQ(diagram.Undo().undo.size(), steps + (k.moves ? 1 : 0));
    EXPECT_EQ(At(c) == k.at, !k.moves);
  }
}

}  // namespace
}  // namespace netprot
