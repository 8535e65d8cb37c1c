#include "editor/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "model/diagram/diagram_events.h"
#include "model/diagram/on_top_selection.h"

namespace netprot::testing {
namespace {

class SelectionTest : public EditorTest {
 protected:
  // A breaker lying to the right: 32 x 16; its tops on the grid are 16k + 8.
  TComp& Breaker(int left, int top = 200) { return Place("Switch_r_img", left, top); }
};

struct BandCase {
  std::string name;
  Point from;
  Point to;
  bool selected;
  bool imageShown;  // a band of more than 32 pixels each way shows the moving image
};

TEST_F(SelectionTest, BandSelectsWhatItEncloses) {
  // The breaker covers (208, 200) - (240, 216).
  // clang-format off
  const std::vector<BandCase> cases = {
      {"encloses",                    {190, 180}, {260, 240}, true,  true},
      {"drawn from the far corner",   {260, 240}, {190, 180}, true,  true},
      {"edges touching from inside",  {208, 180}, {260, 216}, true,  true},
      {"partly inside",               {215, 180}, {270, 240}, false, true},
      {"33 high",                     {190, 192}, {260, 225}, true,  true},
      {"32 high selects nothing",     {190, 192}, {260, 224}, false, false},
      {"30 wide selects nothing",     {200, 100}, {230, 300}, false, false},
      {"elsewhere",                   {400, 400}, {500, 500}, false, true},
  };
  // clang-format on
  TComp& breaker = Breaker(208);
  ASSERT_EQ(CompRect(breaker), (Rect{208, 200, 240, 216}));
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Click(600, 600);  // starts from no selection
    Band(c.from, c.to);
    const EditorOverlays overlays = editor.Overlays();
    EXPECT_FALSE(overlays.band.has_value());
    if (c.selected) {
      EXPECT_EQ(SelectionList(), std::vector<CompHandle>{&breaker});
      ASSERT_TRUE(overlays.movingImage.has_value());
      EXPECT_EQ(overlays.movingImage->frames, std::vector<Rect>{CompRect(breaker)});
      EXPECT_TRUE(editor.GetSelection().IsCarried(breaker));
    } else {
      EXPECT_TRUE(SelectionList().empty());
      EXPECT_EQ(overlays.movingImage.has_value(), c.imageShown);
      if (overlays.movingImage) {
        EXPECT_TRUE(overlays.movingImage->frames.empty());
      }
    }
  }
}

TEST_F(SelectionTest, BandIsDrawnWhileDraggedAndSelectsGraphicsToo) {
  Breaker(208);
  Press(190, 180);
  editor.MouseMove(260, 240, {});
  EXPECT_EQ(editor.Overlays().band, (Rect{190, 180, 260, 240}));
  Release(260, 240);
  EXPECT_EQ(port.graphicsRects, std::vector<Rect>{(Rect{190, 180, 260, 240})});
}

TEST_F(SelectionTest, CtrlClickTogglesComponentsInTheGroup) {
  TComp& a = Breaker(208);
  TComp& b = Breaker(304);
  TComp& c = Breaker(400);
  const Modifiers ctrl{.ctrl = true};
  for (TComp* each : {&a, &b, &c}) Click(Middle(*each).x, Middle(*each).y, ctrl);
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b, &c}));
  std::optional<OverlayPicture> frames = editor.Overlays().controlImage;
  ASSERT_TRUE(frames.has_value());
  EXPECT_EQ(frames->bounds, (Rect{206, 198, 434, 218}));
  EXPECT_EQ(frames->frames, (std::vector<Rect>{CompRect(a), CompRect(b), CompRect(c)}));

  Click(Middle(b).x, Middle(b).y, ctrl);
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &c}));
  frames = editor.Overlays().controlImage;
  ASSERT_TRUE(frames.has_value());
  EXPECT_EQ(frames->frames, (std::vector<Rect>{CompRect(a), CompRect(c)}));

  // Components of a Ctrl-click selection still take clicks; the panel is closed meanwhile.
  EXPECT_FALSE(editor.GetSelection().IsCarried(a));
  EXPECT_EQ(diagram.Editing().panelComponent, nullptr);
}

TEST_F(SelectionTest, TheComponentClickedBeforeJoinsACtrlClickGroup) {
  TComp& a = Breaker(208);
  TComp& b = Breaker(304);
  Click(Middle(a).x, Middle(a).y);
  EXPECT_EQ(diagram.Editing().panelComponent, &a);
  Click(Middle(b).x, Middle(b).y, {.ctrl = true});
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
}

TEST_F(SelectionTest, CtrlBandAddsToACtrlClickGroup) {
  TComp& a = Breaker(208);
  TComp& b = Breaker(304);
  TComp& c = Breaker(400, 296);
  const Modifiers ctrl{.ctrl = true};
  Click(Middle(a).x, Middle(a).y, ctrl);
  Click(Middle(b).x, Middle(b).y, ctrl);
  Band({380, 280}, {460, 340}, ctrl);
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b, &c}));
  const EditorOverlays overlays = editor.Overlays();
  EXPECT_TRUE(overlays.controlImage.has_value());
  EXPECT_FALSE(overlays.movingImage.has_value());
}

TEST_F(SelectionTest, ClickOnTheFreeAreaDropsTheSelectionAndReselectBringsItBack) {
  TComp& a = Breaker(208);
  TComp& b = Breaker(304);
  Band({190, 180}, {360, 240});
  ASSERT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
  Click(600, 600);
  EXPECT_TRUE(SelectionList().empty());
  EXPECT_FALSE(editor.Overlays().movingImage.has_value());
  EXPECT_FALSE(editor.GetSelection().IsCarried(a));

  ASSERT_TRUE(editor.ReselectComponents());
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
  const std::optional<OverlayPicture> image = editor.Overlays().movingImage;
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->bounds, (Rect{208 - 16, 200 - 16, 336 + 16, 216 + 16}));
  EXPECT_EQ(image->frames.size(), 2u);
}

// A left click on the free area is announced (the relay windows put their help notes away);
// a right click there and a click on a component are not.
TEST_F(SelectionTest, ALeftClickOnTheFreeAreaIsAnnounced) {
  TComp& a = Breaker(208);
  int clicks = 0;
  const Subscription heard = diagram.Events().freeAreaClicked.Subscribe([&clicks] { ++clicks; });
  Click(600, 600);
  EXPECT_EQ(clicks, 1);
  Click(600, 600, {}, MouseButton::Right);
  Click(Middle(a).x, Middle(a).y);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SelectionTest, ReselectNeedsAComponentInsideTheWindow) {
  TComp& a = Breaker(208);
  Band({190, 180}, {260, 240});
  Click(600, 600);
  a.SetCoord(2000, 200);
  EXPECT_FALSE(editor.ReselectComponents());
  EXPECT_TRUE(SelectionList().empty());
}

TEST_F(SelectionTest, BandAtTheWindowEdgeScrollsTheDiagramAndKeepsItsAnchor) {
  TComp& a = Breaker(304);
  Press(300, 300);
  editor.MouseMove(1015, 400, {});  // the right edge zone begins 16 pixels in from the window's width
  EXPECT_TRUE(port.timerRunning);
  EXPECT_EQ(diagram.Editing().autoScrollDirection, 'r');

  editor.MoveTimerTick();
  EXPECT_EQ(At(a), (Point{288, 200}));
  EXPECT_EQ(editor.GetSelection().bandStart, (Point{284, 300}));
  EXPECT_EQ(editor.Overlays().band, (Rect{284, 300, 1015, 400}));
  EXPECT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::ShiftAll});

  Release(1015, 400);
  EXPECT_FALSE(port.timerRunning);
  EXPECT_EQ(diagram.Editing().autoScrollDirection, ' ');
}

struct EdgeCase {
  Point at;
  char direction;
};

TEST_F(SelectionTest, EdgeZonesChooseTheScrollDirection) {
  // Window 1024 x 768 with a client area 720 high. The top zone lies above the diagram,
  // whatever the menu and tool bars above it measure.
  // clang-format off
  const std::vector<EdgeCase> cases = {
      {{1009, 300}, 'r'}, {{1008, 300}, ' '}, {{15, 300}, 'l'}, {{16, 300}, ' '},
      {{500, 705}, 'b'},  {{500, 704}, ' '},  {{500, -1}, 't'}, {{500, 0}, ' '},
      {{1009, 10}, 'r'},  // the first zone that matches wins
  };
  // clang-format on
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    editor.GetSelection().StartMoveTimerIf(c.at.x, c.at.y);
    EXPECT_EQ(diagram.Editing().autoScrollDirection, c.direction);
    EXPECT_EQ(port.timerRunning, c.direction != ' ');
  }
}

TEST_F(SelectionTest, TheComponentMenuTakesItsOwnClicks) {
  TComp& a = Breaker(208);
  Band({190, 180}, {260, 240});
  port.menu = {600, 100, 800, 500};
  Click(700, 300);  // on the menu: the selection stays
  EXPECT_EQ(SelectionList(), std::vector<CompHandle>{&a});
  Click(900, 300);
  EXPECT_TRUE(SelectionList().empty());
}

TEST_F(SelectionTest, PositionQueries) {
  TComp& a = Breaker(208);
  TComp& b = Breaker(208);  // on top of a
  TComp& c = Breaker(400, 296);
  // Inside means strictly inside.
  EXPECT_EQ(editor.GetCompAt(209, 201), &a);
  EXPECT_EQ(editor.GetCompAt(208, 201), nullptr);
  EXPECT_EQ(editor.GetCompAt(239, 215), &a);
  EXPECT_EQ(editor.GetCompAt(240, 215), nullptr);

  EXPECT_EQ(editor.FindExtent(), (Rect{208, 200, 432, 312}));

  SelectOnTopOfAnother(diagram);
  EXPECT_EQ(SelectionList(), std::vector<CompHandle>{&a});
  EXPECT_TRUE(editor.Overlays().controlImage.has_value());

  SelectionList().clear();
  EXPECT_TRUE(editor.SelectCompIf({399, 295, 433, 313}));
  EXPECT_EQ(SelectionList(), std::vector<CompHandle>{&c});
  (void)b;
}

// Each component is listed once for every later one at its snapped point, in list order;
// touching or overlapping components at other points are not listed.
TEST_F(SelectionTest, OnTopOfAnotherListsEachComponentPerLaterPartner) {
  TComp& a = Breaker(208);
  TComp& b = Breaker(304);
  TComp& c = Breaker(208);
  Breaker(240);       // touches a's right edge
  Breaker(224);       // overlaps a, at another point
  Breaker(208, 216);  // below a, touching
  TComp& d = Breaker(208);
  Breaker(304);  // on top of b
  SelectOnTopOfAnother(diagram);
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &a, &b, &c}));
  (void)d;

  // A larger drawing against the pairwise rule.
  std::uint32_t seed = 12345;
  for (int k = 0; k < 300; ++k) {
    seed = seed * 1103515245u + 12345u;
    Breaker(208 + 16 * static_cast<int>((seed >> 16) % 7), 200 + 16 * static_cast<int>((seed >> 8) % 5));
  }
  const std::vector<CompHandle>& all = diagram.Lists().components;
  std::vector<CompHandle> pairwise;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      if (all[i]->Left() + all[i]->GetXYsnap().x == all[j]->Left() + all[j]->GetXYsnap().x &&
          all[i]->Top() + all[i]->GetXYsnap().y == all[j]->Top() + all[j]->GetXYsnap().y)
        pairwise.push_back(all[i]);
  SelectOnTopOfAnother(diagram);
  EXPECT_EQ(SelectionList(), pairwise);
}

TEST_F(SelectionTest, FilterSelectionFramesFilteredComponents) {
  TComp& a = Breaker(208);
  Breaker(304);
  a.PutLabel("S1");
  a.ChangeFilterState();
  editor.ShowFilterSelection();
  EXPECT_TRUE(diagram.Editing().filterHighlight);
  const std::optional<OverlayPicture> overlay = editor.Overlays().filterOverlay;
  ASSERT_TRUE(overlay.has_value());
  EXPECT_EQ(overlay->frames, std::vector<Rect>{(Rect{204, 196, 244, 220})});
  EXPECT_FALSE(editor.Overlays().movingImage.has_value());

  // The highlight follows the components when the diagram scrolls.
  editor.KeyDown(keys::kRight, {});
  ASSERT_TRUE(editor.Overlays().filterOverlay.has_value());
  EXPECT_EQ(editor.Overlays().filterOverlay->frames, std::vector<Rect>{(Rect{188, 196, 228, 220})});

  // A click on the free area ends it.
  Click(600, 600);
  EXPECT_FALSE(diagram.Editing().filterHighlight);
  EXPECT_FALSE(editor.Overlays().filterOverlay.has_value());
}

}  // namespace
}  // namespace netprot::testing
