#include "editor/component_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "model/component/component_picture.h"
#include "model/types/component_type.h"

namespace netprot::testing {
namespace {

class ComponentMouseTest : public EditorTest {
 protected:
  TComp& Breaker(int left = 208, int top = 200) { return Place("Switch_r_img", left, top); }
  // A stretchable component of the given length.
  TComp& Stretchable(std::string_view image, int width, int height) {
    return Place(image, {.left = 208, .top = 204, .width = width, .height = height});
  }
};

TEST_F(ComponentMouseTest, PlacingFromThePaletteSnapsSelectsAndLabelsTheComponent) {
  Telcomp& load = Type("Load_d_img");
  ASSERT_TRUE(load.Visible());
  const Point home{load.Left(), load.Top()};
  Drag({home.x + 5, home.y + 5}, {305, 307});

  ASSERT_EQ(diagram.NumberOfComponents(), 1);
  TComp& placed = *diagram.Lists().components.front();
  EXPECT_EQ(placed.GetName(), "Load");
  EXPECT_EQ(At(placed), (Point{304, 304}));  // dropped at (300, 302), snapped
  ASSERT_NE(placed.pLabel_s(), nullptr);
  EXPECT_EQ(placed.GetLabel().Caption(), "Ld1");
  EXPECT_TRUE(placed.GetLabel().visible);
  EXPECT_EQ((Point{placed.GetLabel().left, placed.GetLabel().top}), (Point{304, 328}));
  // It is the clicked component, and the drop is one step to undo.
  EXPECT_EQ(diagram.Editing().panelComponent, &placed);
  EXPECT_EQ(editor.Overlays().selectionFrame, (Rect{302, 302, 334, 330}));
  EXPECT_TRUE(port.results.empty());
  EXPECT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::NewComponent});
  EXPECT_EQ((Point{load.Left(), load.Top()}), home);

  Undo();
  EXPECT_EQ(diagram.NumberOfComponents(), 0);
}

struct MoveCase {
  std::string name;
  Point drag;
  Point moved;
};

TEST_F(ComponentMouseTest, DraggingOneComponentSnapsItAndRecordsEveryMove) {
  // clang-format off
  const std::vector<MoveCase> cases = {
      {"7 snaps back",     {7, 0},   {0, 0}},
      {"-7, 7 snap back",  {-7, 7},  {0, 0}},
      {"10 is one step",   {10, 0},  {16, 0}},
      {"up 9",             {0, -9},  {0, -16}},
      {"16, 16",           {16, 16}, {16, 16}},
      {"40",               {40, 0},  {48, 0}},
  };
  // clang-format on
  TComp& breaker = Breaker();
  breaker.PutLabel("S1");
  const Point home = At(breaker);
  const Point labelHome{breaker.GetLabel().left, breaker.GetLabel().top};
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t steps = diagram.Undo().undo.size();
    const Point from = Middle(breaker);
    Press(from.x, from.y);
    editor.MouseMove(from.x + c.drag.x, from.y + c.drag.y, {});
    // While dragged the component follows the pointer; its label waits.
    EXPECT_EQ(At(breaker), (Point{home.x + c.drag.x, home.y + c.drag.y}));
    EXPECT_EQ(breaker.GetLabel().left, labelHome.x);
    Release(from.x + c.drag.x, from.y + c.drag.y);

    EXPECT_EQ(At(breaker), (Point{home.x + c.moved.x, home.y + c.moved.y}));
    EXPECT_EQ((Point{breaker.GetLabel().left, breaker.GetLabel().top}),
              (Point{labelHome.x + c.moved.x, labelHome.y + c.moved.y}));
    EXPECT_EQ(editor.Overlays().selectionFrame,
              (Rect{breaker.Left() - 2, breaker.Top() - 2, breaker.Left() + 34, breaker.Top() + 18}));
    if (c.moved == Point{0, 0}) {
      EXPECT_EQ(diagram.Undo().undo.size(), steps);
      continue;
    }
    ASSERT_EQ(diagram.Undo().undo.size(), steps + 1);
    EXPECT_EQ(LastStep().GetUntype(), UndoKind::MoveOne);
    EXPECT_EQ(LastStep().Component(), &breaker);
    EXPECT_EQ((Point{LastStep().Dx(), LastStep().Dy()}), c.moved);
    Undo();
    EXPECT_EQ(At(breaker), home);
  }
}

// Another window moving the clicked component (the coordination window puts its fault
// marker on a line) takes the red corners along, grey while the values line is in use; a
// component not clicked leaves them where they are.
TEST_F(ComponentMouseTest, TheCornersFollowTheClickedComponentMovedByAnotherWindow) {
  TComp& clicked = Breaker();
  TComp& other = Breaker(400, 200);
  const auto frameAround = [](const TComp& c) { return Rect{c.Left() - 2, c.Top() - 2, c.Left() + 34, c.Top() + 18}; };
  Click(Middle(clicked).x, Middle(clicked).y);
  ASSERT_EQ(editor.Overlays().selectionFrame, frameAround(clicked));
  clicked.MoveSnap(false, clicked.Left() + 64, clicked.Top() + 32, clicked.Left(), clicked.Top());
  EXPECT_EQ(editor.Overlays().selectionFrame, frameAround(clicked));
  EXPECT_FALSE(editor.Overlays().selectionFrameGrey);

  editor.ValuesLineMouseDown();
  editor.ValuesLineMouseUp();
  clicked.MoveSnap(false, clicked.Left() - 32, clicked.Top(), clicked.Left(), clicked.Top());
  EXPECT_EQ(editor.Overlays().selectionFrame, frameAround(clicked));
  EXPECT_TRUE(editor.Overlays().selectionFrameGrey);

  other.MoveSnap(false, other.Left() + 16, other.Top(), other.Left(), other.Top());
  EXPECT_EQ(editor.Overlays().selectionFrame, frameAround(clicked));
}

TEST_F(ComponentMouseTest, AMoveOffTheGridToTheGridIsOneStep) {
  TComp& breaker = Breaker();
  breaker.SetCoord(213, 200);
  const Point from = Middle(breaker);
  Drag(from, {from.x + 2, from.y});
  EXPECT_EQ(At(breaker), (Point{208, 200}));
  ASSERT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::MoveOne});
  EXPECT_EQ(LastStep().Dx(), -5);
  Undo();
  EXPECT_EQ(At(breaker), (Point{213, 200}));
}

TEST_F(ComponentMouseTest, ARightButtonDragRecordsTheDraggedComponent) {
  TComp& first = Breaker();
  TComp& second = Breaker(400, 296);
  Click(Middle(first).x, Middle(first).y);  // the panel belongs to the first one
  const Point from = Middle(second);
  Drag(from, {from.x + 16, from.y}, {}, MouseButton::Right);
  EXPECT_EQ(At(second), (Point{416, 296}));
  ASSERT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::MoveOne});
  EXPECT_EQ(LastStep().Component(), &second);
}

struct CursorCase {
  std::string name;
  Point at;
  CursorShape shape;
};

TEST_F(ComponentMouseTest, PointerShapeShowsTheStretchableEnds) {
  Stretchable("bush_a_img", 64, 8);  // (208, 204) - (272, 212)
  Place("busv_a_img", {.left = 404, .top = 304, .width = 8, .height = 64});
  const TComp& vertical = *diagram.Lists().components.back();
  const int vx = vertical.Left() + 4;
  const int vy = vertical.Top();
  // clang-format off
  const std::vector<CursorCase> cases = {
      {"right end",      {267, 208}, CursorShape::SizeWE},
      {"inside",         {266, 208}, CursorShape::Cross},
      {"left end",       {213, 208}, CursorShape::SizeWE},
      {"top end",        {vx, vy + 5},  CursorShape::SizeNS},
      {"middle",         {vx, vy + 30}, CursorShape::Cross},
      {"bottom end",     {vx, vy + 59}, CursorShape::SizeNS},
      {"free area",      {700, 600}, CursorShape::Default},
  };
  // clang-format on
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Hover(c.at.x, c.at.y);
    EXPECT_EQ(port.cursor, c.shape);
  }
}

TEST_F(ComponentMouseTest, StretchingABusChangesItsLengthOnTheGrid) {
  TComp& bus = Stretchable("bush_a_img", 64, 8);
  ASSERT_EQ(CompRect(bus), (Rect{208, 204, 272, 212}));
  Hover(270, 208);
  Press(270, 208);  // 2 pixels in from the right end
  editor.MouseMove(208 + 700 - 2, 208, {});
  EXPECT_EQ(bus.Width(), 608);  // not wider
  editor.MouseMove(208 + 603 - 2, 208, {});
  EXPECT_EQ(bus.Width(), 603);
  Release(208 + 603 - 2, 208);
  EXPECT_EQ(bus.Width(), 608);
  EXPECT_EQ(bus.Left(), 208);
  EXPECT_TRUE(UndoKinds().empty());  // a stretch is no move

  // Pulling the left end moves it and the right end stays.
  TComp& second = Place("bush_a_img", {.left = 208, .top = 396, .width = 64, .height = 8});
  ASSERT_EQ(CompRect(second), (Rect{208, 396, 272, 404}));
  Hover(210, 400);
  Press(210, 400);
  editor.MouseMove(170, 400, {});
  EXPECT_EQ(CompRect(second), (Rect{168, 396, 272, 404}));
  Release(170, 400);
  EXPECT_EQ(CompRect(second), (Rect{160, 396, 272, 404}));
}

TEST_F(ComponentMouseTest, StretchLimits) {
  // A wire's left end pulled beyond its right end stops 16 pixels before it.
  TComp& wire = Stretchable("wireh_a_img", 64, 8);
  Hover(210, 208);
  Press(210, 208);
  editor.MouseMove(400, 208, {});
  Release(400, 208);
  EXPECT_EQ(CompRect(wire), (Rect{256, 204, 272, 212}));

  // A vertical bus's bottom end stops at 448, its top end at 16 from the bottom.
  Place("busv_a_img", {.left = 404, .top = 304, .width = 8, .height = 64});
  TComp& bus = *diagram.Lists().components.back();
  const int x = bus.Left() + 4;
  const int bottom = bus.Top() + bus.Height();
  Hover(x, bottom - 2);
  Press(x, bottom - 2);
  editor.MouseMove(x, bottom + 1000, {});
  Release(x, bottom + 1000);
  EXPECT_EQ(bus.Height(), 448);
  Hover(x, bus.Top() + 2);
  Press(x, bus.Top() + 2);
  editor.MouseMove(x, bus.Top() + 1000, {});
  Release(x, bus.Top() + 1000);
  EXPECT_EQ(bus.Height(), 16);
  EXPECT_EQ(bus.Top() + bus.Height(), bottom + 448 - 64);
}

TEST_F(ComponentMouseTest, StretchingMovesTheResultImageAtTheStretchedEnd) {
  TComp& bus = Stretchable("bush_a_img", 64, 8);
  PlacedImage& image = bus.CreateResultImage();
  image.left = 250;  // right edge 270, near the bus's right end 272
  image.width = 20;
  Hover(270, 208);
  Press(270, 208);
  editor.MouseMove(302, 208, {});
  EXPECT_EQ(image.left, 250 + 32);
  Release(302, 208);
}

TEST_F(ComponentMouseTest, WhileTheMessageButtonIsShownClicksOnComponentsDoNothing) {
  TComp& breaker = Breaker();
  port.ShowButtonMessage("wrong number of parameters !");
  ASSERT_TRUE(host.messageVisible);
  const Point from = Middle(breaker);
  Drag(from, {from.x + 40, from.y});
  Click(from.x, from.y, {.ctrl = true});
  EXPECT_EQ(At(breaker), (Point{208, 200}));
  EXPECT_EQ(diagram.Editing().panelComponent, nullptr);
  EXPECT_TRUE(SelectionList().empty());
  EXPECT_FALSE(editor.Overlays().selectionFrame.has_value());

  // Enter hides the message, and clicks count again.
  editor.KeyPress(keys::kEnter);
  EXPECT_FALSE(host.messageVisible);
  Click(from.x, from.y);
  EXPECT_EQ(diagram.Editing().panelComponent, &breaker);
}

TEST_F(ComponentMouseTest, APressWhoseReleaseNeverCameEndsBeforeTheNextOne) {
  TComp& breaker = Breaker();
  const Point from = Middle(breaker);
  Press(from.x, from.y);  // a window opened by the click took the release
  Press(700, 600);
  editor.MouseMove(from.x + 40, from.y, {});
  Release(from.x + 40, from.y);
  EXPECT_EQ(At(breaker), (Point{208, 200}));
  EXPECT_TRUE(UndoKinds().empty());
}

// A click whose handling asks a question: the release goes to the question's box. Told
// while the click is handled (a modal box) or only at the next move (a popup box), the
// press ends; the pointer then drags nothing along, and the next clicks move nothing.
TEST_F(ComponentMouseTest, AQuestionAskedByAClickEndsItsPress) {
  for (const bool toldWhileHandled : {true, false}) {
    SCOPED_TRACE(toldWhileHandled ? "told while the click is handled" : "told at the next move");
    TComp& transformer = Place("trafoyy_d_img", 304, 304);
    const Point at = At(transformer);
    const Point from = Middle(transformer);
    port.onClick = [this, toldWhileHandled] {
      if (toldWhileHandled) editor.EndPress();
    };
    Press(from.x, from.y);
    port.onClick = nullptr;
    EXPECT_EQ(editor.HeldButton().has_value(), !toldWhileHandled);
    if (!toldWhileHandled) editor.EndPress();
    EXPECT_FALSE(editor.HeldButton().has_value());
    EXPECT_EQ(diagram.Editing().panelComponent, &transformer) << "the click itself counts";

    Hover(from.x + 100, from.y + 60);
    EXPECT_EQ(At(transformer), at) << "nothing follows the pointer";
    Click(from.x + 100, from.y + 60);
    Drag({from.x + 100, from.y + 60}, {from.x + 140, from.y + 90});
    Click(from.x, from.y);
    EXPECT_EQ(At(transformer), at);
    EXPECT_TRUE(UndoKinds().empty());
    CompHandle gone = &transformer;
    diagram.ReallyDeleteComp(gone);
  }
}

// What a press had begun ends as its release would: a component dragged so far lands on
// the grid as one step; an entry dragged out of the palette goes back and drops nothing.
TEST_F(ComponentMouseTest, AnEndedPressFinishesADragAndPutsAPaletteDragBack) {
  TComp& breaker = Breaker();
  const Point from = Middle(breaker);
  Press(from.x, from.y);
  editor.MouseMove(from.x + 37, from.y, {});
  editor.EndPress();
  Hover(from.x + 90, from.y + 50);
  EXPECT_EQ(At(breaker), (Point{240, 200}));
  EXPECT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::MoveOne});

  Telcomp& load = Type("Load_d_img");
  const Point home{load.Left(), load.Top()};
  Press(home.x + 5, home.y + 5);
  editor.MouseMove(400, 400, {});
  editor.EndPress();
  Hover(500, 450);
  Release(500, 450);
  EXPECT_EQ((Point{load.Left(), load.Top()}), home);
  EXPECT_EQ(diagram.NumberOfComponents(), 1);
  EXPECT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::MoveOne});
}

TEST_F(ComponentMouseTest, ALeftClickOpensThePanelAndShowsResultsOfComponentsInUse) {
  TComp& load = Place("Load_d_img", 304, 304);
  TComp& breaker = Breaker();
  breaker.ChangeInUseState();
  Click(Middle(load).x, Middle(load).y);
  EXPECT_EQ(diagram.Editing().panelComponent, &load);
  EXPECT_TRUE(editor.Panel().visible);
  EXPECT_EQ(port.results, std::vector<TComp*>{&load});
  Click(Middle(breaker).x, Middle(breaker).y);
  EXPECT_EQ(diagram.Editing().panelComponent, &breaker);
  EXPECT_EQ(port.results, std::vector<TComp*>{&load});  // not in use: no results
}

TEST_F(ComponentMouseTest, RightClickPreparesThePopupMenu) {
  TComp& load = Place("Load_d_img", 304, 304);
  TComp& breaker = Breaker();
  load.PutLabel("L1");
  load.ChangeFilterState();

  Click(Middle(load).x, Middle(load).y, {}, MouseButton::Right);
  ASSERT_EQ(port.popups.size(), 1u);
  PopupMenuState menu = port.popups.back();
  EXPECT_EQ(menu.component, &load);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(menu.entries[static_cast<std::size_t>(k)].enabled) << k;
  EXPECT_TRUE(menu.entries[7].enabled);
  EXPECT_TRUE(menu.entries[7].checked);  // the label carries the filter mark
  EXPECT_EQ(menu.entries[7].tag, &load);
  EXPECT_FALSE(menu.entries[9].enabled);
  EXPECT_TRUE(menu.entries[13].enabled);
  EXPECT_TRUE(menu.entries[13].checked);
  EXPECT_TRUE(menu.entries[15].enabled);
  EXPECT_EQ(menu.entries[11].tag, &load);

  // Out of use, the colours are off; a breaker has symbols but no parameters.
  load.ChangeInUseState();
  Click(Middle(load).x, Middle(load).y, {}, MouseButton::Right);
  menu = port.popups.back();
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(menu.entries[static_cast<std::size_t>(k)].enabled) << k;
  EXPECT_FALSE(menu.entries[13].checked);
  Click(Middle(breaker).x, Middle(breaker).y, {}, MouseButton::Right);
  menu = port.popups.back();
  EXPECT_TRUE(menu.entries[9].enabled);
  EXPECT_FALSE(menu.entries[13].enabled);
  EXPECT_FALSE(menu.entries[15].enabled);
  EXPECT_FALSE(menu.entries[16].enabled);

  // The moving image's menu offers only its last entry.
  Band({190, 180}, {260, 240});
  Click(Middle(breaker).x, Middle(breaker).y, {}, MouseButton::Right);
  menu = port.popups.back();
  EXPECT_EQ(menu.component, nullptr);
  for (int k = 0; k + 1 < kPopupEntries; ++k) EXPECT_FALSE(menu.entries[static_cast<std::size_t>(k)].enabled) << k;
  EXPECT_TRUE(menu.entries[kPopupEntries - 1].enabled);
}

// The notes memo: while the pointer passes over a component, its description lines show when
// the notes option says "Show notes", or "Show filtered" and the component is filtered;
// the free area hides them.
TEST_F(ComponentMouseTest, PassingOverAComponentShowsItsNotesAsTheNotesOptionSays) {
  TComp& load = Place("Load_d_img", 304, 304);
  load.CreateDescr();
  load.AddDescrLine("feeds the pump house");
  load.AddDescrLine("spare 2 MW");
  const Point free{900, 600};
  struct Case {
    const char* name;
    int mode;  // 0 do not show, 1 show notes, 2 show filtered
    bool filtered;
    bool shown;
  };
  const Case cases[] = {
      {"Do not show", 0, true, false},
      {"Show notes", 1, false, true},
      {"Show filtered, a plain component", 2, false, false},
      {"Show filtered, a filtered component", 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    diagram.Settings().noteDisplayMode = c.mode;
    load.PutLabel(c.filtered ? "Ld1\xA4" : "Ld1");
    ASSERT_EQ(load.IsFiltered(), c.filtered);
    Hover(Middle(load).x, Middle(load).y);
    EXPECT_EQ(port.notes.shown, c.shown);
    if (c.shown) {
      EXPECT_EQ(port.notes.lines, (std::vector<std::string>{"feeds the pump house", "spare 2 MW"}));
      EXPECT_EQ(port.notes.size, (Size{9 * 20, 20 * 2})) << "9 pixels a character of the longest line, 20 a line";
    }
    Hover(free.x, free.y);
    EXPECT_FALSE(port.notes.shown) << "the free area hides the notes";
  }
}

TEST_F(ComponentMouseTest, TheNotesMemoIsFilledOnceAndDistanceRelaysShowTheirRelayNotes) {
  diagram.Settings().noteDisplayMode = 1;
  TComp& relay = Place("measZ_d_img", 304, 304);
  relay.CreateDescr();
  relay.AddDescrLine("not these lines");
  // Each line of a relay's notes is followed by the byte 0xA3.
  relay.PutDescrG(3, {"Feeder 7", "zone 1 80 %\xA3zone 2 120 %\xA3", ""});
  TComp& bare = Place("Load_d_img", 304, 400);

  Hover(Middle(relay).x, Middle(relay).y);
  Hover(Middle(relay).x + 1, Middle(relay).y);
  EXPECT_EQ(port.notesFilled, 1) << "a shown memo is not filled again";
  EXPECT_EQ(port.notes.lines, (std::vector<std::string>{"zone 1 80 %", "zone 2 120 %"}));
  EXPECT_EQ(port.notes.size, (Size{9 * 12, 20 * 2}));

  Hover(900, 600);
  Hover(Middle(bare).x, Middle(bare).y);
  EXPECT_FALSE(port.notes.shown) << "a component without notes shows no memo";
  EXPECT_EQ(port.notesFilled, 1);
}

}  // namespace
}  // namespace netprot::testing
