// The floating component menu around the palette: its title-bar buttons, orientation tabs,
// colour swatches, the find and copy-parameters modes and the drag that takes the palette
// along.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/catalogue_palette.h"
#include "editor/component_menu.h"
#include "model/diagram/diagram.h"
#include "model/types/component_type.h"
#include "model/types/type_catalogue.h"
#include "platform/recording_canvas.h"

namespace netprot {
namespace {

// Stands in for the window around the menu and records what the menu asks of it. Nothing is reset
// between calls, so the lists and counters cover the whole test.
class RecordingMenuPort final : public ComponentMenuPort {
 public:
  void PressHideButton() override { hideButtonDown = true; }
  void ReleaseBreakerButton(bool enabled) override { breakerEnabled.push_back(enabled); }
  void ShowLocateModeWindows(const LocateModeWindows& windows) override { modeWindows.push_back(windows); }
  void StopMoveTimer() override { ++timerStops; }
  void RepaintMenu() override { ++repaints; }

  bool hideButtonDown = false;
  std::vector<bool> breakerEnabled;
  std::vector<LocateModeWindows> modeWindows;
  int timerStops = 0;
  int repaints = 0;
};

// Runs the real menu over a real palette. The diagram and the port are declared before the menu
// because it is constructed from them, and they must outlive it.
class ComponentMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's palette: five columns, 40 pixels apart.
    PaletteScan scan;
    scan.images = CataloguePaletteImages({8, 48}, 5, 40);
    // The palette has to be laid out before the background is created, since the menu takes its
    // position and size from the palette's area.
    palette().CreateComp(std::move(scan));
    menu.CreateBackground();
  }
  Telcomp& Type(const char* image) { return testing::PaletteType(diagram, image); }
  Palette& palette() { return diagram.GetPalette(); }
  void Press(int x, int y) { menu.MouseDown(x, y); }
  // Draws the background and returns the first brush set, which is the colour of the frame; an
  // empty string means that no brush was set.
  std::string FrameFill() {
    RecordingCanvas canvas;
    menu.DrawBackground(canvas);
    for (const std::string& line : canvas.Lines())
      if (line.starts_with("brush ")) return line;
    return {};
  }

  TCompSet diagram;
  RecordingMenuPort port;
  ComponentMenu menu{diagram, port, NoEditorServices()};
};

TEST_F(ComponentMenuTest, FramesThePaletteWithTitleTabsAndSwatches) {
  const Rect area = palette().PaletteArea();
  // The frame adds 4 pixels on the left and 8 on the right, 12 in width. It adds 44 above for the
  // title and tabs and 30 below for the swatches, 74 in height.
  EXPECT_EQ(menu.Left(), area.left - 4);
  EXPECT_EQ(menu.Top(), area.top - 44);
  EXPECT_EQ(menu.Width(), area.Width() + 12);
  EXPECT_EQ(menu.Height(), area.Height() + 74);
  EXPECT_TRUE(menu.Visible());
  EXPECT_EQ(FrameFill(), "brush " + ColorText(kMenuBackground));
}

// Zones are measured from the right edge. At a width of 200, Close covers x = 177 to 199, Search
// 149 to 176 and Copy 125 to 148; what lies left of that drags the menu.
TEST_F(ComponentMenuTest, TitleBarZonesFollowTheButtonWidths) {
  const int w = 200;
  const struct {
    int x;
    MenuTitleZone zone;
  } cases[] = {
      {w - 1, MenuTitleZone::Close},  {w - 23, MenuTitleZone::Close}, {w - 24, MenuTitleZone::Search},
      {w - 51, MenuTitleZone::Search}, {w - 52, MenuTitleZone::Copy},  {w - 75, MenuTitleZone::Copy},
      {w - 76, MenuTitleZone::Drag},   {3, MenuTitleZone::Drag},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleZoneAt(c.x, w), c.zone) << "x = " << c.x;
}

TEST_F(ComponentMenuTest, TabsAndSwatchesByPosition) {
  EXPECT_EQ(TabAt(40), 1);
  EXPECT_EQ(TabCaption(*TabAt(40)), ">");
  const struct {
    int x;
    std::optional<int> tab;
  } tabs[] = {{3, std::nullopt}, {4, 0}, {37, 0}, {38, std::nullopt}, {72, 1}, {107, 2}, {142, 3}, {143, std::nullopt}};
  // The tabs end at 37, 72, 107 and 142, so they repeat every 35 pixels. The gap at 38 belongs to
  // no tab, which differs from tab 0.
  for (const auto& c : tabs) EXPECT_EQ(TabAt(c.x), c.tab) << "x = " << c.x;

  // Swatches are 16 pixels wide with gaps of 8, so number n starts at 8 + 24 * (n - 1). The fourth
  // covers 80 to 95, which includes 85; 0 stands for a gap or a place outside the row.
  EXPECT_EQ(SwatchAt(85), 4);
  const struct {
    int x;
    int swatch;
  } swatches[] = {{7, 0}, {8, 1}, {23, 1}, {24, 0}, {31, 0}, {32, 2}, {143, 6}, {144, 0}};
  for (const auto& c : swatches) EXPECT_EQ(SwatchAt(c.x), c.swatch) << "x = " << c.x;
}

TEST_F(ComponentMenuTest, ATabShowsItsOrientationAndKeepsTheOrientationFreeSymbols) {
  Telcomp& down = Type("Load_d_img");
  Telcomp& right = Type("Load_r_img");
  Telcomp& bus = Type("bush_a_img");
  ASSERT_TRUE(down.Visible());
  ASSERT_FALSE(right.Visible());

  Press(40, 30);  // ">"
  EXPECT_EQ(menu.CurrentTab(), 1);
  // The type and its palette image must change together. The bus has no orientation to choose, so
  // every tab keeps it.
  EXPECT_FALSE(down.Visible());
  EXPECT_FALSE(down.GetPaletteImage()->visible);
  EXPECT_TRUE(right.Visible());
  EXPECT_TRUE(right.GetPaletteImage()->visible);
  EXPECT_TRUE(bus.Visible());

  Press(38, 30);  // on the edge between two tabs: the tab stays
  EXPECT_EQ(menu.CurrentTab(), 1);
  EXPECT_TRUE(right.Visible());
}

TEST_F(ComponentMenuTest, ASwatchRecoloursThePaletteAndAGapDoesNothing) {
  Telcomp& load = Type("Load_d_img");
  const int swatchY = menu.Height() - 18;
  Press(28, swatchY);  // between swatches 1 and 2
  EXPECT_EQ(load.ColorIndex(), 1);
  Press(85, swatchY);
  EXPECT_EQ(load.ColorIndex(), 4);
  // A type without colour images has just its index to check.
  if (load.HasColorImages()) {
    EXPECT_EQ(load.Picture(), load.pColorImage(4)->picture);
  }
}

TEST_F(ComponentMenuTest, TheSearchButtonTogglesFindModeWhichFreezesTabsAndSwatches) {
  // Lies in the search zone, which runs from 51 to 24 pixels before the right edge.
  const int searchX = menu.Width() - 40;
  Press(searchX, 10);
  // A reference into the diagram, so the checks after the second press read the new state.
  const LocateModes& modes = diagram.Editing().locate;
  EXPECT_TRUE(modes.paletteLocate);
  EXPECT_TRUE(modes.find);
  EXPECT_FALSE(modes.copyParameters);
  EXPECT_EQ(port.breakerEnabled, std::vector<bool>{false});
  ASSERT_EQ(port.modeWindows.size(), 1u);
  EXPECT_TRUE(port.modeWindows[0].on);
  EXPECT_EQ(port.modeWindows[0].firstCaption, "Find");
  EXPECT_EQ(port.modeWindows[0].secondCaption, "Find also");
  EXPECT_EQ(port.modeWindows[0].firstAt, (Point{menu.Left() + 200, menu.Top() + 100}));
  EXPECT_EQ(FrameFill(), "brush " + ColorText(clYellow));

  // These two presses would choose tab 1 and swatch 4 in the normal mode; here both settings must
  // stay as they were.
  Press(40, 30);
  EXPECT_EQ(menu.CurrentTab(), 0);
  Press(85, menu.Height() - 18);
  EXPECT_EQ(Type("Load_d_img").ColorIndex(), 1);

  Press(searchX, 10);
  EXPECT_FALSE(modes.paletteLocate);
  EXPECT_FALSE(modes.find);
  EXPECT_EQ(port.breakerEnabled, (std::vector<bool>{false, true}));
  EXPECT_FALSE(port.modeWindows.back().on);
  EXPECT_EQ(FrameFill(), "brush " + ColorText(kMenuBackground));
}

TEST_F(ComponentMenuTest, TheCopyButtonStartsTheCopyModeAndTheOtherButtonEndsIt) {
  Press(menu.Width() - 60, 10);
  const LocateModes& modes = diagram.Editing().locate;
  EXPECT_TRUE(modes.paletteLocate);
  EXPECT_TRUE(modes.copyParameters);
  EXPECT_EQ(port.modeWindows.back().firstCaption, "source (copy from)");
  EXPECT_EQ(port.modeWindows.back().secondCaption, "destinat.(paste to)");
  EXPECT_EQ(FrameFill(), "brush " + ColorText(clAqua));

  // The press must end the copy mode without starting the find mode, so find is checked as well.
  Press(menu.Width() - 40, 10);  // the search button turns the mode off
  EXPECT_FALSE(modes.paletteLocate);
  EXPECT_FALSE(modes.copyParameters);
  EXPECT_FALSE(modes.find);
}

TEST_F(ComponentMenuTest, TheCloseButtonHidesTheMenuAndShowingBringsItBack) {
  const int left = menu.Left();
  Telcomp& load = Type("Load_d_img");
  Telcomp& bus = Type("bush_a_img");
  Press(menu.Width() - 5, 10);
  EXPECT_TRUE(port.hideButtonDown);
  EXPECT_FALSE(menu.Visible());
  // Hiding moves the menu left by its full width, which puts its right edge at 0. The former
  // position has to be remembered for showing it again.
  EXPECT_EQ(menu.Left(), -menu.Width());
  EXPECT_FALSE(load.Visible());
  EXPECT_FALSE(bus.Visible());

  menu.ShowComponentMenu(true);
  EXPECT_TRUE(menu.Visible());
  EXPECT_EQ(menu.Left(), left);
  EXPECT_TRUE(load.Visible());
  EXPECT_TRUE(bus.Visible());
  // Showing restores the current tab's symbols, not the whole palette: the other orientation stays
  // hidden.
  EXPECT_FALSE(Type("Load_r_img").Visible());
}

TEST_F(ComponentMenuTest, DraggingTheMenuMovesEveryPaletteImageWithIt) {
  struct Place {
    Telcomp* type;
    int left, top, imageLeft, imageTop;
  };
  std::vector<Place> before;
  // Passing null yields the first entry, and a null type ends the walk.
  for (auto step = palette().NextElCo(nullptr); step.type != nullptr; step = palette().NextElCo(step.type)) {
    const PaletteImage* image = step.type->GetPaletteImage();
    before.push_back({step.type, step.type->Left(), step.type->Top(), image->left, image->top});
  }
  // Keeps the loops below from passing on an empty or nearly empty palette.
  ASSERT_GT(before.size(), 100u);
  const int menuLeft = menu.Left();

  Press(10, 10);  // the title bar
  EXPECT_EQ(menu.MouseMove(10, 10).cursor, CursorShape::SizeNESW);
  menu.MouseMove(60, 10);  // the menu follows the pointer, the palette waits
  EXPECT_EQ(menu.Left(), menuLeft + 50);
  EXPECT_EQ(before.front().type->Left(), before.front().left);
  menu.MouseMove(60, 10);  // relative to the menu, which has moved under the pointer
  EXPECT_EQ(menu.Left(), menuLeft + 100);
  menu.MouseUp();

  // The release shifts the palette once by the whole distance of the drag, 50 + 50 = 100, and
  // leaves the heights alone.
  for (const Place& p : before) {
    EXPECT_EQ(p.type->Left(), p.left + 100) << p.type->Name();
    EXPECT_EQ(p.type->Top(), p.top) << p.type->Name();
    EXPECT_EQ(p.type->GetPaletteImage()->left, p.imageLeft + 100) << p.type->Name();
    EXPECT_EQ(p.type->GetPaletteImage()->top, p.imageTop) << p.type->Name();
    // Not every type has this mark. Where there is one, it must stay centred 16 pixels right of
    // the snap offset: a mark 8 wide would start at 12.
    if (const PaletteImage* mark = p.type->GetpWire()) {
      EXPECT_EQ(mark->left, p.type->Left() + p.type->SnapOffset().x + 16 - mark->width / 2) << p.type->Name();
    }
  }
  EXPECT_EQ(port.timerStops, 1);
  EXPECT_FALSE(menu.Dragging());

  // The bottom strip drags too; a press on the palette's ground does not.
  Press(10, menu.Height() - 5);
  menu.MouseMove(10, menu.Height() + 15);
  menu.MouseUp();
  EXPECT_EQ(before.front().type->Top(), before.front().top + 20);
  // Height 60 is below the 44 pixel header and so on the palette; the menu keeps the 100 pixels
  // from the first drag.
  Press(10, 60);
  menu.MouseMove(30, 60);
  EXPECT_EQ(menu.Left(), menuLeft + 100);
}

TEST_F(ComponentMenuTest, HintsNameTheHeaderButtons) {
  // No button is held here, so hovering alone must give the hint, and the pointer keeps its
  // default shape, unlike during a drag.
  const int w = menu.Width();
  EXPECT_EQ(menu.MouseMove(w - 5, 10).hint, "hide");
  EXPECT_EQ(menu.MouseMove(w - 40, 10).hint, "search");
  EXPECT_EQ(menu.MouseMove(w - 60, 10).hint, "copy parameters");
  EXPECT_EQ(menu.MouseMove(w - 60, 10).cursor, CursorShape::Default);
  EXPECT_EQ(menu.MouseMove(10, 60).hint, "drag and drop components");
  EXPECT_EQ(menu.MouseMove(10, 60).cursor, CursorShape::Default);
}

}  // namespace
}  // namespace netprot
