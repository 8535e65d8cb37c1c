// Where the activation test panel lies over the R-X diagram and how the left button drags it.

#include "protection/distance/test_panel_place.h"

#include <gtest/gtest.h>

namespace netprot {
namespace {

constexpr Size kPanel{160, 200};
constexpr Size kDiagram{400, 420};

TEST(TestPanelPlace, StartsAtTheTopRightAndFollowsTheLeftButtonInsideTheDiagram) {
  TestPanelPlace place;
  EXPECT_EQ(place.At(kPanel, kDiagram), (Point{240, 0})) << "clear of the scale buttons and the legend";

  // Moves without the button only remember the pointer; with it the panel follows.
  EXPECT_EQ(place.Move(10, 10, false, {240, 0}, kPanel, kDiagram), std::nullopt);
  EXPECT_EQ(place.Move(10, 10, true, {240, 0}, kPanel, kDiagram), std::nullopt) << "no move, no change";
  EXPECT_EQ(place.Move(-90, 60, true, {240, 0}, kPanel, kDiagram), (Point{140, 50}));
  EXPECT_EQ(place.At(kPanel, kDiagram), (Point{140, 50})) << "the place is remembered";

  // Dragged past the right and bottom edges it touches them; past the left and top, too.
  place.Press(10, 10);
  EXPECT_EQ(place.Move(500, 500, true, {140, 50}, kPanel, kDiagram), (Point{240, 220}));
  place.Press(10, 10);
  EXPECT_EQ(place.Move(-600, -600, true, {240, 220}, kPanel, kDiagram), (Point{0, 0}));

  // A smaller diagram keeps the panel inside; its top left corner first.
  place.Press(0, 0);
  place.Move(200, 100, true, {0, 0}, kPanel, kDiagram);
  EXPECT_EQ(place.At(kPanel, {300, 250}), (Point{140, 50}));
  EXPECT_EQ(place.At(kPanel, {100, 100}), (Point{0, 0}));
  EXPECT_EQ(place.At(kPanel, kDiagram), (Point{200, 100})) << "and back where it was left";
}

}  // namespace
}  // namespace netprot
