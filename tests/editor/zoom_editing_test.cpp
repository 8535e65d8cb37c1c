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

TEST_F(ZoomEditingTest, AMarkerClickedWithoutMovingMovesNothingAndRecordsNothing) {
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
  EXPECT_EQ(diagram.Undo().undo.size(), steps);
}

TEST_F(ZoomEditingTest, DraggingAMarkerMovesTheSelectionAsOneStep) {
  const Point before = At(a);
  const Point at = Z(a.Left() + 4, a.Top() + 4);
  zoom.MouseDown(at.x, at.y, false);
  zoom.MouseUp(at.x, at.y);
  zoom.MarkerMouseDown(0, false);
  zoom.DragSelection(32, 16);
  zoom.MarkerMouseUp(0);
  EXPECT_EQ(At(a), (Point{before.x + 32, before.y + 16}));
  EXPECT_EQ(UndoKinds().back(), UndoKind::GroupMove);
  EXPECT_TRUE(zoom.Markers().empty());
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

TEST_F(ZoomEditingTest, DeletingRecordsAStepOnlyWhenSomethingGoes) {
  ZoomBand(Z(600, 100), Z(700, 150));
  const std::size_t steps = diagram.Undo().undo.size();
  zoom.Delete();
  EXPECT_EQ(diagram.Undo().undo.size(), steps);

  const Point at = Z(a.Left() + 4, a.Top() + 4);
  zoom.MouseDown(at.x, at.y, false);
  zoom.MouseUp(at.x, at.y);
  zoom.Delete();
  EXPECT_FALSE(diagram.IsListed(&a));
  EXPECT_EQ(UndoKinds().back(), UndoKind::Delete);
  EXPECT_TRUE(zoom.Markers().empty());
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
