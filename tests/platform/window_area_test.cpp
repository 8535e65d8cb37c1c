#include "platform/window_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace netprot {
namespace {

struct AreaCase {
  std::string name;
  Rect window;
  Rect kept;
};

TEST(KeepInAreaTest, MovesAndShrinksAWindowIntoTheArea) {
  // A 1600 x 1000 screen with a 40-pixel panel along its top.
  const Rect area{0, 40, 1600, 1000};
  // clang-format off
  const std::vector<AreaCase> cases = {
      {"inside stays",             {100, 200, 500, 500},    {100, 200, 500, 500}},
      {"touching every edge",      {0, 40, 1600, 1000},     {0, 40, 1600, 1000}},
      {"over the right edge",      {1400, 200, 1800, 500},  {1200, 200, 1600, 500}},
      {"below the bottom",         {100, 900, 500, 1200},   {100, 700, 500, 1000}},
      {"title above the top",      {0, -30, 700, 570},      {0, 40, 700, 640}},
      {"left of the left edge",    {-50, 100, 350, 400},    {0, 100, 400, 400}},
      {"past two edges",           {1500, 950, 1700, 1050}, {1400, 900, 1600, 1000}},
      {"wider than the area",      {300, 100, 2100, 400},   {0, 100, 1600, 400}},
      {"taller than the area",     {300, 0, 700, 1500},     {300, 40, 700, 1000}},
  };
  // clang-format on
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeepInArea(c.window, area), c.kept);
  }
}

TEST(KeepOffBarsTest, AToolWindowOpensBelowTheMainWindowsMenuAndToolBars) {
  // The same screen; the main window's title, menu and tool bars from 40 to 170, from 8 to 1592.
  const Rect area{0, 40, 1600, 1000};
  const Rect bars{8, 40, 1592, 170};
  // clang-format off
  const std::vector<AreaCase> cases = {
      {"below the bars stays",      {100, 200, 500, 500},   {100, 200, 500, 500}},
      {"at the screen's corner",    {0, 0, 294, 367},       {0, 170, 294, 537}},
      {"over the tool bars",        {600, 120, 900, 400},   {600, 170, 900, 450}},
      {"touching the bars' bottom", {600, 170, 900, 400},   {600, 170, 900, 400}},
      {"taller than the room left", {0, 0, 300, 1200},      {0, 170, 300, 1000}},
      {"pushed up into the bars",   {100, 500, 500, 1400},  {100, 170, 500, 1000}},
  };
  // clang-format on
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeepOffBars(c.window, bars, area), c.kept);
  }
  // Beside a main window that leaves the screen's left part free, nothing moves.
  EXPECT_EQ(KeepOffBars({0, 0, 300, 300}, {400, 40, 1600, 170}, area), (Rect{0, 40, 300, 340}));
  // No bars (the main window not shown), or no room below them: the area alone.
  EXPECT_EQ(KeepOffBars({0, 0, 300, 300}, Rect{}, area), (Rect{0, 40, 300, 340}));
  EXPECT_EQ(KeepOffBars({0, 0, 300, 300}, {0, 40, 1600, 1000}, area), (Rect{0, 40, 300, 340}));
}

// No window is larger than the screen's free area below the bars, on a large screen and on
// a small one: a distance window 868 high shown at 150, a settings window 654 high, a
// coordination window 783 x 621 and a window larger than either screen.
TEST(KeepOffBarsTest, NoWindowIsLargerThanTheFreeAreaBelowTheBars) {
  struct Screen {
    std::string name;
    Rect area;
    Rect bars;
    std::vector<AreaCase> cases;
  };
  // clang-format off
  const std::vector<Screen> screens = {
      {"1600 x 1000", {0, 0, 1600, 1000}, {0, 0, 1600, 150}, {
          {"distance window",        {226, 150, 520, 1018},  {226, 150, 520, 1000}},
          {"settings window",        {224, 132, 652, 786},   {224, 150, 652, 804}},
          {"coordination window",    {224, 132, 1007, 753},  {224, 150, 1007, 771}},
          {"larger than the screen", {100, 100, 1900, 1300}, {0, 150, 1600, 1000}},
      }},
      {"1024 x 768", {0, 0, 1024, 768}, {0, 0, 1024, 150}, {
          {"distance window",        {226, 150, 520, 1018},  {226, 150, 520, 768}},
          {"settings window",        {224, 132, 652, 786},   {224, 150, 652, 768}},
          {"coordination window",    {224, 132, 1007, 753},  {224, 150, 1007, 768}},
          {"past the right edge",    {700, 200, 1483, 600},  {241, 200, 1024, 600}},
          {"larger than the screen", {100, 100, 1900, 1300}, {0, 150, 1024, 768}},
      }},
  };
  // clang-format on
  for (const Screen& screen : screens) {
    for (const AreaCase& c : screen.cases) {
      SCOPED_TRACE(screen.name + ": " + c.name);
      const Rect kept = KeepOffBars(c.window, screen.bars, screen.area);
      EXPECT_EQ(kept, c.kept);
      EXPECT_LE(kept.Height(), screen.area.bottom - screen.bars.bottom);
      EXPECT_LE(kept.Width(), screen.area.Width());
    }
  }
}

TEST(KeepInAreaTest, AnEmptyAreaLeavesTheWindowAlone) {
  const Rect window{-10, -10, 300, 200};
  EXPECT_EQ(KeepInArea(window, Rect{}), window);
  EXPECT_EQ(KeepInArea(window, Rect{100, 100, 50, 300}), window);
}

}  // namespace
}  // namespace netprot
