#include "editor/zoom_editing.h"

#include "editor_fixture.h"
#include "model/component/component.h"
#include "numeric/rounding.h"

namespace netprot::testing {
namespace {

class ZoomEditingTest : public EditorTest {
 protected:
  ZoomEditingTest() : a(Place("Switch_r_img", 208, 208)), b(Place("Switch_r_img", 400, 400)) {
    view.SetSizes({544, 405}, {1016, 720});
    Zoom(9);
  }
  void Zoom(int index) {
    view.ChooseZoom(index);
    view.Refresh({0, 32, 800, 600});
    zoom.Relayout();
  }
  // The zoom point of a diagram point.
  Point Z(int x, int y) const { return view.MainToZoom(x, y); }
  void ZoomBand(Point from, Point to) {
    zoom.MouseDown(from.x, from.y, false);
    zoom.MouseMove(to.x, to.y);
    zoom.MouseUp(to.x, to.y);
  }

  TComp& a;
  TComp& b;
  ZoomView view;
  ZoomEditing zoom{diagram, editor, view};
};

TEST_F(ZoomEditingTest, ABandNarrowerThanNinePixelsSelectsNothing) {
  const Point from = Z(a.Left() - 4, a.Top() - 4);
  ZoomBand(from, {from.x + 8, from.y + 40});
  EXPECT_FALSE(zoom.Frame().has_value());
  EXPECT_TRUE(SelectionList().empty());

  const Point wide = Z(a.Left() + a.Width() + 8, a.Top() + a.Height() + 8);
  ZoomBand(from, wide);
  ASSERT_TRUE(zoom.Frame().has_value());
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a}));
}

TEST_F(ZoomEditingTest, ABandAroundNoComponentShowsNoFrame) {
  ZoomBand(Z(600, 100), Z(700, 150));
  EXPECT_FALSE(zoom.Frame().has_value());
}

// Every drop of a marker is a group move of its own, as long or short as it was: one
// that went nowhere is a step of no distance.
TEST_F(ZoomEditingTest, AMarkerClickedWithoutMovingMovesNothingButIsAStep) {
  const Point at = Z(a.Left() + 4, a.Top() + 4);
  zoom.MouseDown(at.x, at.y, false);
  zoom.MouseUp(at.x, at.y);
  Zoom(1);  // 5 %: the marker follows its component
  ASSERT_EQ(zoom.Markers().size(), 1u);
  const Point before = At(a);
  const std::size_t steps = diagram.Undo().undo.size();
  zoom.MarkerMouseDown(0, false);
  zoom.MarkerMouseUp(0);
  EXPECT_EQ(At(a), before);
  ASSERT_EQ(diagram.Undo().undo.size(), steps + 1);
  EXPECT_EQ(LastStep().GetUntype(), UndoKind::GroupMove);
  EXPECT_EQ((Point{LastStep().Dx(), LastStep().Dy()}), (Point{0, 0}));
  EXPECT_EQ(LastStep().Components(), (std::vector<CompHandle>{&a}));
}

// A marker dragged any distance moves the selection as one step (at 100 % zoom pixels are
// diagram pixels); each component lands on the grid, and undo brings it back.
TEST_F(ZoomEditingTest, DraggingAMarkerMovesTheSelectionAsOneStep) {
  struct Case {
    Point drag;
    Point moved;
  };
  for (const Case c : {Case{{10, 0}, {16, 0}}, Case{{24, -8}, {32, 0}}, Case{{32, 16}, {32, 16}}}) {
    SCOPED_TRACE(c.drag.x);
    const Point before = At(a);
    const Point at = Z(a.Left() + 4, a.Top() + 4);
    zoom.MouseDown(at.x, at.y, false);
    zoom.MouseUp(at.x, at.y);
    zoom.MarkerMouseDown(0, false);
    zoom.DragSelection(c.drag.x, c.drag.y);
    zoom.MarkerMouseUp(0);
    EXPECT_EQ(At(a), (Point{before.x + c.moved.x, before.y + c.moved.y}));
    ASSERT_EQ(UndoKinds().back(), UndoKind::GroupMove);
    EXPECT_EQ((Point{LastStep().Dx(), LastStep().Dy()}), c.moved);
    EXPECT_TRUE(zoom.Markers().empty());
    Undo();
    EXPECT_EQ(At(a), before);
  }
}

TEST_F(ZoomEditingTest, CtrlClickOnAMarkerTakesJustThatComponentOut) {
  for (TComp* c : {&a, &b}) {
    const Point at = Z(c->Left() + 4, c->Top() + 4);
    zoom.MouseDown(at.x, at.y, true);
    zoom.MouseUp(at.x, at.y);
  }
  ASSERT_EQ(zoom.Markers().size(), 2u);
  zoom.MarkerMouseDown(0, true);
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&b}));
  ASSERT_EQ(zoom.Markers().size(), 1u);
  EXPECT_EQ(zoom.Markers()[0].component, &b);
}

TEST_F(ZoomEditingTest, DeleteRecordsAStepWheneverAFrameOrMarkersShow) {
  // Nothing shown: nothing to delete and no step.
  ZoomBand(Z(600, 100), Z(700, 150));
  std::size_t steps = diagram.Undo().undo.size();
  zoom.Delete();
  EXPECT_EQ(diagram.Undo().undo.size(), steps);

  // A frame whose component was taken out of the selection: nothing goes, one empty step.
  ZoomBand(Z(a.Left() - 8, a.Top() - 8), Z(a.Left() + a.Width() + 8, a.Top() + a.Height() + 8));
  ASSERT_TRUE(zoom.Frame().has_value());
  const Point inA = Z(a.Left() + 4, a.Top() + 4);
  zoom.FrameMouseDown(inA.x, inA.y, true);
  ASSERT_TRUE(SelectionList().empty());
  diagram.SetModified(false);
  steps = diagram.Undo().undo.size();
  zoom.Delete();
  EXPECT_TRUE(diagram.IsListed(&a));
  EXPECT_FALSE(diagram.Modified());
  EXPECT_FALSE(zoom.Frame().has_value());
  ASSERT_EQ(diagram.Undo().undo.size(), steps + 1);
  EXPECT_EQ(LastStep().GetUntype(), UndoKind::Delete);
  EXPECT_TRUE(LastStep().Components().empty());
  Undo();
  EXPECT_TRUE(diagram.IsListed(&a));
  EXPECT_EQ(diagram.Undo().undo.size(), steps);

  const Point at = Z(a.Left() + 4, a.Top() + 4);
  zoom.MouseDown(at.x, at.y, false);
  zoom.MouseUp(at.x, at.y);
  zoom.Delete();
  EXPECT_FALSE(diagram.IsListed(&a));
  EXPECT_EQ(UndoKinds().back(), UndoKind::Delete);
  EXPECT_TRUE(zoom.Markers().empty());
}

// Dropping the view indicator shifts the whole diagram by the snapped drop, as one undo
// step even when the drop snaps back to nothing; a shown frame stays over its components.
TEST_F(ZoomEditingTest, DroppingTheIndicatorShiftsTheDiagramAsOneStep) {
  ZoomBand(Z(a.Left() - 8, a.Top() - 8), Z(a.Left() + a.Width() + 8, a.Top() + a.Height() + 8));
  ASSERT_TRUE(zoom.Frame().has_value());
  struct Case {
    int drop;   // zoom pixels at 100 %
    int shift;  // of every component
  };
  for (const Case c : {Case{10, -16}, Case{7, 0}, Case{-26, 32}}) {
    SCOPED_TRACE(c.drop);
    const Point before = At(a);
    const Rect frame = *zoom.Frame();
    const Point pickedUp = view.Indicator();
    view.DragIndicator({pickedUp.x + c.drop, pickedUp.y});
    zoom.DropIndicator(pickedUp);
    EXPECT_EQ(At(a), (Point{before.x + c.shift, before.y}));
    EXPECT_TRUE(port.indicatorShifts.empty()) << "the dropped indicator placed itself";
    ASSERT_EQ(UndoKinds().back(), UndoKind::ShiftAll);
    EXPECT_EQ((Point{LastStep().Dx(), LastStep().Dy()}), (Point{c.shift, 0}));
    // The frame still lies around the component and names the same place of the diagram.
    ASSERT_TRUE(zoom.Frame().has_value());
    EXPECT_NEAR(zoom.Frame()->left, frame.left, 1);
    EXPECT_NEAR(zoom.Frame()->top, frame.top, 1);
    EXPECT_LT(zoom.FrameRect().left, a.Left());
    EXPECT_GT(zoom.FrameRect().right, a.Left() + a.Width());
  }
  // A drag of the frame after the drops moves its components by the drag alone.
  const Point before = At(a);
  zoom.DragSelection(32, 0);
  zoom.FrameMouseUp(false);
  EXPECT_EQ(At(a), (Point{before.x + 32, before.y}));
}

TEST_F(ZoomEditingTest, AComponentLeavingTheDiagramTakesItsMarker) {
  const Point at = Z(b.Left() + 4, b.Top() + 4);
  zoom.MouseDown(at.x, at.y, false);
  zoom.MouseUp(at.x, at.y);
  zoom.Forget(&b);
  EXPECT_TRUE(zoom.Markers().empty());
}

TEST_F(ZoomEditingTest, PastesGoOneStepFurtherEachTime) {
  Zoom(7);  // 50 %: a step of 128
  const Point origin = At(a);
  const Point at = Z(a.Left() + 4, a.Top() + 4);
  zoom.MouseDown(at.x, at.y, false);
  zoom.MouseUp(at.x, at.y);
  zoom.Copy();
  for (int paste = 1; paste <= 3; ++paste) {
    zoom.Paste();
    ASSERT_EQ(diagram.Lists().lastPaste.size(), 1u);
    EXPECT_EQ(At(*diagram.Lists().lastPaste[0]), (Point{origin.x + paste * 128, origin.y})) << paste;
    EXPECT_EQ(UndoKinds().back(), UndoKind::Paste);
  }
}

// A copy hides the markers (they are neither painted nor hit) until a paste or a new
// selection shows markers again; a cut leaves none shown either.
TEST_F(ZoomEditingTest, CopyAndCutHideTheMarkers) {
  struct Case {
    const char* name;
    void (ZoomEditing::*edit)();
  };
  const Case cases[] = {{"copy", &ZoomEditing::Copy}, {"cut", &ZoomEditing::Cut}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Point empty = Z(700, 100);  // clears what the last case left shown
    zoom.MouseDown(empty.x, empty.y, false);
    zoom.MouseUp(empty.x, empty.y);
    const Point at = Z(b.Left() + 4, b.Top() + 4);
    zoom.MouseDown(at.x, at.y, false);
    zoom.MouseUp(at.x, at.y);
    ASSERT_EQ(zoom.ShownMarkers().size(), 1u);
    ASSERT_TRUE(zoom.MarkersShown());
    (zoom.*k.edit)();
    EXPECT_TRUE(zoom.ShownMarkers().empty());
    EXPECT_FALSE(zoom.MarkersShown());
    zoom.Paste();
    EXPECT_EQ(zoom.ShownMarkers().size(), zoom.Markers().size());
  }
  const Point at = Z(a.Left() + 4, a.Top() + 4);
  zoom.MouseDown(at.x, at.y, false);
  zoom.MouseUp(at.x, at.y);
  zoom.Copy();
  zoom.MouseDown(at.x, at.y, true);  // Ctrl+click starts a new selection
  EXPECT_EQ(zoom.ShownMarkers().size(), 1u);
}

// The frame carries a copy of the picture under the band: dragging moves the copy with it,
// Ctrl+click paints a component taken out of the selection white in it, and a paste shows
// the copy's picture (whites and all) in an aqua outline one step to the right.
TEST_F(ZoomEditingTest, TheFrameCarriesItsPictureAndPastesShowTheCopiedOne) {
  const Point from = Z(a.Left() - 8, a.Top() - 8);
  const Point to = Z(b.Left() + b.Width() + 8, b.Top() + b.Height() + 8);
  ZoomBand(from, to);
  ASSERT_TRUE(zoom.Frame().has_value());
  ASSERT_EQ(SelectionList().size(), 2u);
  const ZoomFramePicture shown = zoom.FramePicture();
  EXPECT_EQ(shown.taken, *zoom.Frame());
  EXPECT_TRUE(shown.whitened.empty());
  EXPECT_FALSE(shown.pasted);

  zoom.DragSelection(24, 8);
  EXPECT_EQ(zoom.FramePicture().serial, shown.serial) << "the picture travels with the frame";
  EXPECT_EQ(zoom.FramePicture().taken, shown.taken);
  zoom.DragSelection(-24, -8);

  const Point inB = Z(b.Left() + 4, b.Top() + 4);
  zoom.FrameMouseDown(inB.x, inB.y, true);
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a}));
  ASSERT_EQ(zoom.FramePicture().whitened.size(), 1u);
  const Rect white = zoom.FramePicture().whitened[0];
  const Point cornerB = Z(b.Left(), b.Top());
  EXPECT_EQ(white.left, cornerB.x - zoom.Frame()->left);
  EXPECT_EQ(white.top, cornerB.y - zoom.Frame()->top);
  EXPECT_GE(white.Width(), 2);
  EXPECT_GE(white.Height(), 2);

  const Rect copied = *zoom.Frame();
  zoom.Copy();
  EXPECT_FALSE(zoom.Frame().has_value());
  zoom.Paste();
  ASSERT_TRUE(zoom.Frame().has_value());
  const int d = RoundHalfEven(ZoomPasteStep(view.Ratio()) * static_cast<double>(view.Ratio()));
  EXPECT_EQ(*zoom.Frame(), (Rect{copied.left + d, copied.top, copied.right + d, copied.bottom}));
  EXPECT_EQ(zoom.FramePicture().serial, shown.serial);
  EXPECT_EQ(zoom.FramePicture().whitened.size(), 1u);
  EXPECT_TRUE(zoom.FramePicture().pasted);

  // A refresh makes the shown frame again from the picture under it.
  zoom.Relayout();
  EXPECT_NE(zoom.FramePicture().serial, shown.serial);
  EXPECT_TRUE(zoom.FramePicture().whitened.empty());
  EXPECT_FALSE(zoom.FramePicture().pasted);
}

}  // namespace
}  // namespace netprot::testing
