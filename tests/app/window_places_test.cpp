// Where the program windows open the first time they are shown: at the places given for
// them (just right of the palette where that place would cover it), else beside the
// palette, below the main window's bars, in a cascade.

#include "app/window_places.h"
#include "platform/window_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace netprot {
namespace {

// A 1600 x 1000 screen with the main window where it opens (left 8, top 16, 16 narrower and
// 64 lower than the screen), its bars down to 120 and the palette on its left.
PlacementScene Scene() {
  PlacementScene scene;
  scene.screen = {0, 0, 1600, 1000};
  scene.mainWindow = {8, 16, 1592, 952};
  scene.bars = {8, 16, 1592, 120};
  scene.palette = {16, 130, 156, 700};
  return scene;
}

struct PlaceCase {
  std::string windowClass;
  Size frame;
  int cascade;
  std::optional<Point> at;
};

TEST(WindowPlacesTest, EachWindowOpensAtItsPlace) {
  const Size size{500, 400};
  // clang-format off
  const std::vector<PlaceCase> cases = {
      // Given places that would cover the palette move just right of it, at their own top.
      {"TReportForm",       size, 0, Point{164, 150}},
      {"TParamForm",        size, 3, Point{164, 150}},
      {"TSearchForm",       size, 0, Point{290, 0}},
      {"TDiagramForm",      size, 0, Point{192, 111}},
      {"TCTForm",           size, 0, Point{164, 0}},
      {"TPQForm",           size, 0, Point{164, 0}},
      {"TTrLineForm",       size, 0, Point{164, 0}},
      {"TGridForm",         size, 0, Point{164, 80}},       // 4 right of, 64 below the main window's corner
      {"TCurrPhasorForm",   size, 0, Point{1092, 120}},     // screen width - width - 8
      {"TCompPhasorForm",   size, 1, Point{1076, 144}},     // main window width - width - 8
      {"TVoltPhasorForm",   size, 2, Point{1076, 168}},
      {"TImpedCalcForm",    size, 0, Point{1092, 48}},      // at the main window's right edge, 32 below its top
      {"TEquationMenuForm", size, 0, Point{164, 16}},
      {"TLocateForm",       size, 0, std::nullopt},          // each listing places it
      {"TFindForm",         size, 0, std::nullopt},
      // Silent: right of the palette, below the bars, each next one 24 further.
      {"TUnitsForm",        size, 0, Point{164, 120}},
      {"TRecloserForm",     size, 1, Point{188, 144}},
      {"TCopyGroupForm",    size, 7, Point{332, 288}},
      {"TLabelForm",        size, 8, Point{164, 120}},       // the cascade starts again
  };
  // clang-format on
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.windowClass + " " + std::to_string(c.cascade));
    const std::optional<Point> at = OpeningPlace(c.windowClass, c.frame, Scene(), c.cascade);
    ASSERT_EQ(at.has_value(), c.at.has_value());
    if (at) {
      EXPECT_EQ(*at, *c.at);
    }
  }
}

TEST(WindowPlacesTest, OnlyTheWindowsPlacedBesideThePaletteOrOnTheRightTakeACascadePlace) {
  for (const char* cascaded : {"TUnitsForm", "TCurrPhasorForm", "TVoltPhasorForm", "TEquationMenuForm"})
    EXPECT_TRUE(OpensInCascade(cascaded)) << cascaded;
  for (const char* fixed : {"TReportForm", "TGridForm", "TImpedCalcForm", "TLocateForm", "TCTForm"})
    EXPECT_FALSE(OpensInCascade(fixed)) << fixed;
}

// With the component menu put away (or off the main window) the windows open at the main
// window's left edge instead.
TEST(WindowPlacesTest, WithoutThePaletteTheWindowsOpenAtTheMainWindowsLeftEdge) {
  for (const Rect hidden : {Rect{}, Rect{-32000, -32000, -31800, -31500}}) {
    PlacementScene scene = Scene();
    scene.palette = hidden;
    EXPECT_EQ(OpeningPlace("TUnitsForm", {300, 200}, scene, 0), (Point{16, 120}));
    EXPECT_EQ(OpeningPlace("TReportForm", {300, 200}, scene, 0), (Point{155, 150}));
    EXPECT_EQ(OpeningPlace("TCTForm", {300, 200}, scene, 0), (Point{0, 0}));
  }
}

// A window at a given place that clears the palette stays there; a small one at the top
// left still moves, since keeping it off the bars brings it down beside the palette.
TEST(WindowPlacesTest, AGivenPlaceMovesOnlyWhenTheWindowWouldCoverThePalette) {
  EXPECT_EQ(OpeningPlace("TReportForm", {300, 200}, Scene(), 0), (Point{164, 150}));
  PlacementScene scene = Scene();
  scene.palette = {16, 400, 156, 700};
  EXPECT_EQ(OpeningPlace("TReportForm", {300, 200}, scene, 0), (Point{155, 150}));
  EXPECT_EQ(OpeningPlace("TCTForm", {300, 250}, scene, 0), (Point{0, 0}));
  EXPECT_EQ(OpeningPlace("TCTForm", {300, 300}, scene, 0), (Point{164, 0}));
}

// A message box centred over its owner (which may be the palette itself) moves just right
// of the palette when it would cover it, and stays where it is otherwise.
TEST(WindowPlacesTest, AMessageBoxOverThePaletteMovesBesideIt) {
  EXPECT_EQ(OffThePaletteAt({0, 140}, {300, 90}, Scene()), (Point{164, 140}));
  EXPECT_EQ(OffThePaletteAt({600, 400}, {300, 90}, Scene()), (Point{600, 400}));
  EXPECT_EQ(OffThePaletteAt({0, 720}, {300, 90}, Scene()), (Point{0, 720}));
}

// A window that the screen's edge pushed back over the palette is narrowed to the room right
// of it, where its content fits there: the 862 wide report window (at least 639) opened
// beside the palette on a 1024 x 768 screen. Clear of the palette, put over it on purpose, or
// with too little room beside it, it stays as it was kept.
TEST(WindowPlacesTest, AWindowPushedBackOverThePaletteNarrowsBesideIt) {
  const Rect palette{12, 140, 216, 680};
  const Rect small{0, 0, 1024, 768};
  const Rect wanted{224, 150, 1086, 775};
  const Rect kept{162, 150, 1024, 775};
  struct Case {
    std::string name;
    Rect wanted;
    Rect kept;
    Rect palette;
    int leastWidth;
    Rect at;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"narrowed beside the palette", wanted,                 kept,                   palette, 639, {224, 150, 1024, 775}},
      {"content too wide for there",  wanted,                 kept,                   palette, 820, kept},
      {"clear of the palette",        {224, 700, 1086, 768},  {162, 700, 1024, 768},  palette, 639, {162, 700, 1024, 768}},
      {"put over it on purpose",      {20, 150, 882, 775},    {20, 150, 882, 775},    palette, 639, {20, 150, 882, 775}},
      {"palette put away",            wanted,                 kept,                   Rect{},  639, kept},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OffThePaletteInArea(c.wanted, c.kept, c.palette, small, c.leastWidth), c.at);
  }
}

// Panels and memos floating on the diagram: a 1584 x 820 diagram below bars 104 high, the
// palette in its top-left corner. Asked for over the bars or the palette, a panel comes below
// the bars and right of the palette; one that clears them stays; one that would leave the
// diagram moves back in, its left and top edges first.
TEST(WindowPlacesTest, APanelOnTheDiagramStaysBelowTheBarsAndBesideThePalette) {
  const Rect diagram{0, 104, 1584, 924};
  const Rect palette{4, 110, 204, 580};
  struct PanelCase {
    std::string name;
    Point wanted;
    Size panel;
    Point at;
  };
  // clang-format off
  const std::vector<PanelCase> cases = {
      {"the memo at the window's corner",   {0, 0},       {440, 350}, {212, 104}},
      {"a box at 156 under the bars",       {156, 104},   {300, 330}, {212, 104}},
      {"clear of the palette",              {600, 300},   {440, 350}, {600, 300}},
      {"below the palette",                 {0, 600},     {440, 200}, {0, 600}},
      {"past the right edge",               {1400, 300},  {440, 350}, {1144, 300}},
      {"past the bottom",                   {600, 800},   {440, 350}, {600, 574}},
      {"larger than the diagram",           {600, 300},   {2000, 900}, {0, 104}},
  };
  // clang-format on
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceOnDiagram(c.wanted, c.panel, diagram, palette), c.at);
  }
  // With the palette put away only the bars count.
  EXPECT_EQ(PlaceOnDiagram({0, 0}, {440, 350}, diagram, Rect{}), (Point{0, 104}));
}

// The palette dragged to the right of the diagram (where the 420 wide time-current chart
// would have no room right of it) or to its bottom: the windows open beside it on the side
// with the room, and windows whose given place would cover it move beside it too.
TEST(WindowPlacesTest, WithThePaletteDraggedAwayTheWindowsOpenOnTheSideWithTheRoom) {
  const Rect right{1250, 490, 1450, 900};
  const Rect bottom{700, 600, 900, 940};
  struct MovedCase {
    std::string windowClass;
    Rect palette;
    Size frame;
    int cascade;
    Point at;
  };
  // clang-format off
  const std::vector<MovedCase> cases = {
      {"TRelayCurr",        right,  {420, 500}, 0, {822, 120}},   // left of the palette
      {"TUnitsForm",        right,  {300, 200}, 1, {918, 144}},   // the cascade runs to the left
      {"TCurrPhasorForm",   right,  {500, 400}, 0, {742, 120}},   // at the screen's right it covered it
      {"TCompPhasorForm",   right,  {500, 400}, 1, {742, 144}},
      {"TImpedCalcForm",    right,  {500, 400}, 0, {742, 48}},
      {"TEquationMenuForm", right,  {500, 400}, 0, {742, 16}},
      {"TReportForm",       right,  {500, 400}, 0, {155, 150}},   // clear of it
      {"TUnitsForm",        bottom, {500, 400}, 0, {908, 120}},
      {"TParamForm",        bottom, {600, 600}, 0, {908, 150}},
      {"TCurrPhasorForm",   bottom, {500, 400}, 0, {1092, 120}},
  };
  // clang-format on
  for (const MovedCase& c : cases) {
    SCOPED_TRACE(c.windowClass + " " + std::to_string(c.palette.left));
    PlacementScene scene = Scene();
    scene.palette = c.palette;
    EXPECT_EQ(OpeningPlace(c.windowClass, c.frame, scene, c.cascade), c.at);
  }
  // A message box centred over the palette at the right moves left of it.
  PlacementScene scene = Scene();
  scene.palette = right;
  EXPECT_EQ(OffThePaletteAt({1200, 600}, {300, 90}, scene), (Point{942, 600}));
  scene.palette = bottom;
  EXPECT_EQ(OffThePaletteAt({650, 700}, {300, 90}, scene), (Point{908, 700}));
}

// A window the screen's edge pushed back over the palette moves whole to a side with the
// room; only where neither side has it is it narrowed, to the larger room, and never below
// the width its content needs.
TEST(WindowPlacesTest, AWindowPushedBackOverThePaletteGoesWholeToTheSideWithTheRoom) {
  const Rect area{0, 0, 1600, 1000};
  struct Case {
    std::string name;
    Rect wanted;
    Rect kept;
    Rect palette;
    int leastWidth;
    Rect at;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"chart beside a palette at the right", {1458, 120, 1878, 620}, {1180, 120, 1600, 620}, {1250, 490, 1450, 900}, 130, {822, 120, 1242, 620}},
      {"too wide for either side",            {908, 120, 1908, 620},  {600, 120, 1600, 620},  {700, 490, 900, 900},   639, {908, 120, 1600, 620}},
      {"content too wide for either room",    {908, 120, 1908, 620},  {600, 120, 1600, 620},  {700, 490, 900, 900},   800, {600, 120, 1600, 620}},
      {"narrowed into the larger room left",  {1208, 120, 2308, 620}, {500, 120, 1600, 620},  {1000, 490, 1200, 900}, 639, {0, 120, 992, 620}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OffThePaletteInArea(c.wanted, c.kept, c.palette, area, c.leastWidth), c.at);
  }
}

// A window the program grew (a view added, a group shown) over the palette goes whole beside it,
// as one the area pushed back over it: the current phasors at the screen's right grown down
// over a palette the user moved to the right, a window below a docked palette grown upwards.
// One the user had moved over the palette before it grew stays there, as does one grown clear
// of it or too wide for the room beside it.
TEST(WindowPlacesTest, AWindowGrownOverThePaletteGoesBesideIt) {
  const Rect area{0, 0, 1600, 1000};
  const Rect right{1400, 300, 1560, 800};
  const Rect docked{16, 130, 156, 700};
  struct Case {
    std::string name;
    Rect before;
    Rect grown;
    Rect palette;
    int leastWidth;
    Rect at;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"grown down over a palette at the right", {1100, 120, 1592, 280}, {1100, 120, 1592, 720}, right,  300, {900, 120, 1392, 720}},
      {"grown up over the docked palette",       {20, 710, 500, 900},    {20, 400, 500, 900},    docked, 300, {164, 400, 644, 900}},
      {"moved over it by the user, then grown",  {1100, 350, 1500, 500}, {1100, 350, 1500, 800}, right,  300, {1100, 350, 1500, 800}},
      {"grown clear of it",                      {600, 120, 1000, 300},  {600, 120, 1000, 900},  right,  300, {600, 120, 1000, 900}},
      {"grown too wide for either side",         {100, 120, 1300, 280},  {100, 120, 1300, 900},  {700, 490, 900, 900}, 1200, {100, 120, 1300, 900}},
      {"narrowed where only its content fits",   {100, 120, 1300, 280},  {100, 120, 1300, 900},  {700, 490, 900, 900}, 600, {908, 120, 1600, 900}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OffThePaletteInArea(c.grown, c.grown, c.palette, area, c.leastWidth, c.before), c.at);
  }
}

// Panels and memos on the diagram with the palette at its right or bottom: one that the
// diagram's edge brings back over the palette moves beside it where a side has the room, a
// wide one above it.
TEST(WindowPlacesTest, APanelOnTheDiagramAvoidsThePaletteWhereverItStands) {
  const Rect diagram{0, 104, 1584, 924};
  const Rect right{1240, 380, 1440, 850};
  const Rect bottom{600, 600, 800, 920};
  struct PanelCase {
    std::string name;
    Point wanted;
    Size panel;
    Rect palette;
    Point at;
  };
  // clang-format off
  const std::vector<PanelCase> cases = {
      {"over a palette at the right",       {1300, 300}, {440, 350},  right,  {792, 300}},
      {"past the right edge onto it",       {1500, 400}, {440, 350},  right,  {792, 400}},
      {"clear of it",                       {200, 300},  {440, 350},  right,  {200, 300}},
      {"over a palette at the bottom",      {500, 300},  {440, 350},  bottom, {808, 300}},
      {"too wide for its sides: above it",  {100, 500},  {1400, 300}, bottom, {100, 292}},
  };
  // clang-format on
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceOnDiagram(c.wanted, c.panel, diagram, c.palette), c.at);
  }
}

// The find and copy-parameters mode's two windows, the second right of the first, asked for
// at the palette's left + 200 and top + 100: both stay on the screen and off the palette
// wherever it stands.
TEST(WindowPlacesTest, TheLocateModeWindowsStandTogetherOnTheScreenAndOffThePalette) {
  const Size window{300, 250};
  struct PairCase {
    std::string name;
    Rect palette;
    Rect area;
    PairPlace at;
  };
  // clang-format off
  const std::vector<PairCase> cases = {
      {"palette at the left",   {8, 130, 208, 600},     {0, 104, 1600, 1000}, {{208, 230}, {508, 230}}},
      {"palette at the right",  {1250, 490, 1450, 900}, {0, 104, 1600, 1000}, {{642, 590}, {942, 590}}},
      {"palette at the bottom", {700, 560, 900, 990},   {0, 104, 1600, 1000}, {{900, 660}, {1200, 660}}},
      {"no room at its sides",  {400, 500, 600, 760},   {0, 104, 1024, 768},  {{424, 242}, {724, 242}}},
  };
  // clang-format on
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PairPlace at =
        LocatePairPlace({c.palette.left + 200, c.palette.top + 100}, window, window, c.palette, c.area);
    EXPECT_EQ(at.first, c.at.first);
    EXPECT_EQ(at.second, c.at.second);
  }
}

// A window opened from another one opens beside it: right of it at its top, else left of
// it, else below it, each only where the room (below the bars, off the palette) has the
// space; where none has it, where it hides least of the owner's fields.
TEST(WindowPlacesTest, AWindowOpensBesideTheWindowItComesFrom) {
  const Rect room{0, 120, 1600, 1000};
  const Size window{300, 300};
  struct OwnerCase {
    std::string name;
    Rect owner;
    Rect palette;
    Point at;
  };
  // clang-format off
  const std::vector<OwnerCase> cases = {
      {"right of it",                        {164, 200, 664, 600},   {},                   {672, 200}},
      {"the owner low: the top rises",       {164, 800, 664, 990},   {},                   {672, 700}},
      {"at the right edge: left of it",      {1000, 200, 1500, 600}, {},                   {692, 200}},
      {"the palette right of it: left",      {600, 200, 900, 600},   {1000, 130, 1200, 900}, {292, 200}},
      {"wide owner: below it",               {100, 130, 1500, 600},  {},                   {100, 608}},
  };
  // clang-format on
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BesideItsOwner(window, {c.owner, {}, {}, {}, {}}, room, c.palette), c.at);
  }
}

// Where no side has the room, the window covers the least of the owner's fields (the parts
// the user works in), then the least of the owner: a distance window filling the screen
// with its grid on the left and its diagram on the right keeps both in view where a gap
// between them has the room, and hides the fewest pixels of them otherwise.
TEST(WindowPlacesTest, WithoutRoomBesideItAWindowHidesTheFewestFields) {
  const Rect room{0, 120, 1600, 1000};
  const Rect owner{0, 120, 1600, 1000};
  const Rect grid{8, 160, 400, 990};
  const Rect diagram{700, 160, 1590, 990};
  const std::vector<Rect> fields = {grid, diagram};
  const Point gap = BesideItsOwner({280, 400}, {owner, fields, {}, {}, {}}, room, {});
  const Rect placed{gap.x, gap.y, gap.x + 280, gap.y + 400};
  EXPECT_FALSE(CoversAny(placed, fields)) << gap.x << "," << gap.y;
  EXPECT_EQ(gap, (Point{diagram.left - kOwnerGap - 280, 120})) << "the free place nearest the owner's right";

  // Too wide for the gap: as little of the fields as the room allows, and off the palette.
  const Rect palette{410, 130, 500, 700};
  const Point least = BesideItsOwner({400, 400}, {owner, fields, {}, {}, {}}, room, palette);
  const Rect over{least.x, least.y, least.x + 400, least.y + 400};
  EXPECT_FALSE(Overlap(over, palette));
  long hidden = 0;
  for (const Rect& f : fields) {
    const long w = std::min(over.right, f.right) - std::max(over.left, f.left);
    const long h = std::min(over.bottom, f.bottom) - std::max(over.top, f.top);
    if (w > 0 && h > 0) hidden += w * h;
  }
  // Right of the palette at the top of the room: 208 of its 400 pixels in width over the
  // diagram, the least the room allows beside the palette.
  EXPECT_EQ(least, (Point{palette.right + kPaletteGap, 120}));
  EXPECT_EQ(hidden, 208L * (520 - 160));

  // A note that leaves the fields free stays at its given place; one over them does not.
  EXPECT_FALSE(CoversAny({420, 300, 690, 500}, fields));
  EXPECT_TRUE(CoversAny({100, 200, 530, 730}, fields));
}

// Two windows opened from one owner leave each other in view: the chart's "Current and Time
// Lines" opened while its "Markers" stands right of the chart goes right of the markers; the
// distance window's "All conditions" opened while "Copy group" stands in the gap between its
// grid and its diagram goes where neither the fields nor the copy window are hidden.
TEST(WindowPlacesTest, AWindowOpenedFromAnotherLeavesItsSiblingsInView) {
  const Rect room{0, 120, 1600, 1000};
  const Rect palette{16, 130, 156, 990};
  struct SiblingCase {
    std::string name;
    Size window;
    Rect owner;
    std::vector<Rect> fields;
    std::vector<Rect> others;
    Point at;
  };
  const Rect chart{164, 120, 584, 620};
  const Rect markers{592, 120, 842, 560};
  const Rect distance{164, 120, 1600, 1000};
  const std::vector<Rect> distanceFields = {{172, 160, 560, 990}, {900, 160, 1590, 990}};
  // clang-format off
  const std::vector<SiblingCase> cases = {
      {"lines right of the markers",        {250, 480}, chart,    {},             {markers},                      {850, 120}},
      {"time difference right of both",     {300, 400}, chart,    {},             {markers, {850, 120, 1100, 900}}, {1108, 120}},
      {"the sibling elsewhere: beside",     {250, 480}, chart,    {},             {{1200, 600, 1400, 900}},       {592, 120}},
      {"between grid and copy window",      {150, 300}, distance, distanceFields, {{568, 120, 880, 400}},         {742, 408}},
  };
  // clang-format on
  for (const SiblingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Point at = BesideItsOwner(c.window, {c.owner, c.fields, {}, c.others, {}}, room, palette);
    EXPECT_EQ(at, c.at);
    const Rect placed{at.x, at.y, at.x + c.window.width, at.y + c.window.height};
    EXPECT_FALSE(CoversAny(placed, c.others));
    EXPECT_FALSE(CoversAny(placed, c.fields));
  }
  // No free place at all: the fewest pixels of the owner's fields are hidden, at the grid's
  // edge at the top of the room, over the copy window's frame; below the copy window it
  // would hide 40 rows more of them.
  const std::vector<Rect> copy = {{568, 120, 880, 400}};
  const Point crowded = BesideItsOwner({400, 500}, {distance, distanceFields, {}, copy, {}}, room, palette);
  const Rect over{crowded.x, crowded.y, crowded.x + 400, crowded.y + 500};
  EXPECT_FALSE(Overlap(over, palette));
  EXPECT_EQ(crowded, (Point{568, 120})) << crowded.x << "," << crowded.y;
}

// Where no place leaves everything in view, a window hides the owner's picture before its
// fields or another window: the distance window's "R and X lines", too tall for the room
// under its "Impedance Marker" right of the distance window, stands over the right part of
// the R-X diagram, beside the marker window, and leaves the grid and the marker window whole.
TEST(WindowPlacesTest, WithoutAFreePlaceAWindowHidesThePictureBeforeTheFields) {
  const Rect room{0, 133, 1600, 1000};
  const Rect palette{14, 134, 215, 680};
  AroundOwner around;
  around.owner = {224, 133, 1267, 1000};
  around.fields = {{243, 217, 498, 930}, {514, 925, 1259, 945}};  // the grid, the read-out
  around.pictures = {{514, 178, 1259, 922}};                        // the R-X diagram
  around.others = {{1275, 133, 1555, 690}};                         // "Impedance Marker"
  const Point at = BesideItsOwner({280, 560}, around, room, palette);
  EXPECT_EQ(at, (Point{1275 - kOwnerGap - 280, 133}));
  const Rect placed{at.x, at.y, at.x + 280, at.y + 560};
  EXPECT_FALSE(CoversAny(placed, around.fields));
  EXPECT_FALSE(CoversAny(placed, around.others));
}

// Where no side has the room, the places rank: first the least of the owner's fields hidden,
// then of the other windows' fields, then of their frames, then of the owner's pictures. A
// PGQ relay's help, with "Copy group" right of the relay window, "Group 1 conditions" below
// it and the time-current chart under the copy window, stands over the chart below its menu
// bar rather than over the relay window's rows or the copy window; a window that would graze
// a sibling's buttons stands over the whole of another window's picture instead.
TEST(WindowPlacesTest, APlaceRanksTheOwnersFieldsThenTheOtherWindowsFieldsThenTheirFrames) {
  const Rect room{0, 120, 1600, 1000};
  struct RankCase {
    std::string name;
    Size window;
    AroundOwner around;
    Rect palette;
    Point at;
  };
  AroundOwner pgq;
  pgq.owner = {164, 120, 900, 700};
  pgq.fields = {{164, 140, 900, 160}, {172, 200, 890, 690}};  // the menu bar, the settings rows
  pgq.others = {{908, 120, 1300, 500}, {164, 708, 900, 1000}, {908, 508, 1600, 1000}};
  pgq.otherFields = {{916, 150, 1292, 492}, {172, 740, 892, 992}, {908, 528, 1600, 548}};
  AroundOwner grazed;
  grazed.owner = {0, 120, 1000, 1000};
  grazed.fields = {{8, 160, 992, 992}};
  grazed.others = {{1008, 120, 1600, 300}, {1008, 420, 1600, 1000}};  // a sibling, a chart
  grazed.otherFields = {{1016, 260, 1592, 292}};                      // the sibling's buttons
  // clang-format off
  const std::vector<RankCase> cases = {
      {"help over the chart, below its menu bar", {380, 400}, pgq,    {16, 130, 156, 700}, {898, 556}},
      {"a whole picture before a sibling's buttons", {400, 400}, grazed, {},                {1000, 300}},
  };
  // clang-format on
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Point at = BesideItsOwner(c.window, c.around, room, c.palette);
    EXPECT_EQ(at, c.at) << at.x << "," << at.y;
    const Rect placed{at.x, at.y, at.x + c.window.width, at.y + c.window.height};
    EXPECT_FALSE(CoversAny(placed, c.around.fields));
    EXPECT_FALSE(CoversAny(placed, c.around.otherFields));
  }
  // A free side stays first: right of the owner where nothing stands there.
  AroundOwner alone = pgq;
  alone.others.clear();
  alone.otherFields.clear();
  EXPECT_EQ(BesideItsOwner({380, 400}, alone, room, {16, 130, 156, 700}), (Point{908, 120}));
}

// A window that no window in view owns leaves the program's other windows in view: the voltage
// phasors opened at the screen's right while the current phasors stand there go below them;
// the current transformer's window, opened right of the palette over the current phasors'
// menu bar, goes below them; one that covers none stays, and one for which
// the room has no free place hides as little as it can, or stays.
TEST(WindowPlacesTest, AWindowWithoutOwnerLeavesTheOtherWindowsInView) {
  const Rect room{0, 120, 1600, 1000};
  const Rect palette{16, 130, 156, 700};
  const Rect currents{1060, 120, 1592, 500};
  struct ClearCase {
    std::string name;
    Rect window;
    std::vector<Rect> others;
    Point at;
  };
  // clang-format off
  const std::vector<ClearCase> cases = {
      {"voltage phasors below the currents", {1074, 144, 1592, 524}, {currents},            {1074, 508}},
      {"transformer window below them",      {164, 120, 1100, 600},  {currents},            {164, 508}},
      {"clear of them: stays",               {164, 120, 1000, 700},  {currents},            {164, 120}},
      {"no other window: stays",             {164, 120, 1300, 700},  {},                    {164, 120}},
      {"no room: fewer pixels hidden",       {164, 120, 1564, 900},  {{0, 120, 800, 1000}}, {200, 120}},
      // A dialog at the screen's corner, not yet placed: judged where the room keeps it.
      {"above the room: over them once kept", {164, 0, 364, 84},     {{164, 120, 600, 400}}, {164, 408}},
      {"above the room: clear once kept",     {164, 0, 364, 84},     {{164, 300, 600, 400}}, {164, 0}},
  };
  // clang-format on
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClearOfWindows(c.window, c.others, room, palette), c.at);
  }
  // Where no place is free and none hides fewer pixels of them, it stays; a wide one over
  // the top of the room goes as low as the room lets it.
  EXPECT_EQ(ClearOfWindows({200, 120, 1600, 1000}, std::vector<Rect>{{0, 120, 800, 1000}}, room, palette),
            (Point{200, 120}));
  const std::vector<Rect> wide = {{400, 120, 1600, 400}};
  EXPECT_EQ(ClearOfWindows({164, 120, 1364, 900}, wide, room, palette), (Point{164, 220}));
}

TEST(WindowPlacesTest, AFreePlaceIsOneOverNoBoxInTheRoomOffThePalette) {
  const Rect room{0, 120, 1600, 1000};
  const Rect palette{16, 130, 156, 700};
  EXPECT_TRUE(FreePlaceExists({400, 300}, std::vector<Rect>{{164, 120, 1592, 500}}, room, palette));
  EXPECT_FALSE(FreePlaceExists({400, 600}, std::vector<Rect>{{164, 120, 1592, 500}}, room, palette));
  EXPECT_FALSE(FreePlaceExists({1700, 300}, {}, room, {}));
  EXPECT_TRUE(FreePlaceExists({1600, 880}, {}, room, {}));
}

// What the windows collecting clicks on the diagram ask for: a zone of the coordination and
// the current phasors take any transformer, summing ones too; the summing window adds plain
// ones only; the impedance sum adds lines and takes out what it summed. The windows they show
// by the click ask for none themselves.
TEST(WindowPlacesTest, TheWindowsCollectingClicksAskForTheTransformersTheyTake) {
  const ClickTargets any = ClickTargets::CurrentTransformers | ClickTargets::SummingTransformers;
  EXPECT_EQ(ClickTargetsOf("TRelayCalcForm"), any);
  EXPECT_EQ(ClickTargetsOf("TCurrPhasorForm"), any);
  EXPECT_EQ(ClickTargetsOf("TSummingForm"), ClickTargets::CurrentTransformers);
  EXPECT_FALSE(Asks(ClickTargetsOf("TSummingForm"), ClickTargets::SummingTransformers));
  EXPECT_EQ(ClickTargetsOf("TImpedCalcForm"), ClickTargets::Lines | ClickTargets::Collected);
  for (const char* none : {"TCTForm", "TUnitsForm", "TCompPhasorForm", "TVoltPhasorForm", "TTrLineForm", "TGridForm"})
    EXPECT_EQ(ClickTargetsOf(none), ClickTargets::None) << none;
}

// A window shown while the user is asked to click transformers: where it would cover one in
// view it stands clear of them, at the free place nearest to where it opened, as long as the
// screen has the room; else it stays.
TEST(WindowPlacesTest, TheCoordinationWindowLeavesTheCurrentTransformersInView) {

  // A 1920 x 1080 screen; the window (781 x 596) opens right of the palette, below the bars,
  // over two transformers of a feeder drawn at x = 800.
  PlacementScene scene = Scene();
  scene.screen = {0, 0, 1920, 1080};
  const Rect area = scene.screen;
  const std::vector<Rect> cts = {{800, 640, 832, 672}, {800, 700, 832, 732}};
  const Size size{781, 596};
  const Point opened = OpeningPlace("TRelayCalcForm", size, scene, 0).value();
  const Rect window{opened.x, opened.y, opened.x + size.width, opened.y + size.height};
  EXPECT_EQ(ClearOfTargets(window, cts, scene, area), (Point{832 + kTargetGap, 120})) << "right of them";
  // Clear of them already: it stays.
  const Rect below{opened.x, 740, opened.x + size.width, 740 + 340};
  EXPECT_EQ(ClearOfTargets(below, cts, scene, area), (Point{opened.x, 740}));

  // A transformer near the top on the right: the nearer place below it, on the screen.
  const std::vector<Rect> right = {{1500, 300, 1532, 332}};
  EXPECT_EQ(ClearOfTargets({1200, 120, 1981, 716}, right, scene, area), (Point{1920 - 781, 332 + kTargetGap}));

  // No room on a 1280 x 1000 screen: where no place covers fewer, it stays where it opened.
  scene.screen = {0, 0, 1280, 1000};
  EXPECT_EQ(ClearOfTargets(window, cts, scene, scene.screen), opened);
  // Where one of two transformers can be left in view, that one is.
  const std::vector<Rect> apart = {{800, 200, 832, 232}, {800, 900, 832, 932}};
  const Rect tall{opened.x, opened.y, opened.x + 781, opened.y + 500};
  const Point fewer = ClearOfTargets(tall, apart, scene, scene.screen);
  EXPECT_EQ(fewer, (Point{opened.x, 232 + kTargetGap}));

  // Many transformers: kept clear of them all.
  std::vector<Rect> many;
  for (int k = 0; k < 40; ++k) many.push_back({700 + 4 * k, 500, 732 + 4 * k, 532});
  scene.screen = {0, 0, 1920, 1080};
  const Point clear = ClearOfTargets(window, many, scene, scene.screen);
  for (const Rect& t : many) EXPECT_TRUE(clear.x >= t.right || clear.y >= t.bottom || clear.y + 596 <= t.top);
}

// Among the places clear of the transformers, a window takes the one that hides least of what
// it leaves in view (the program's other windows, its owner's fields), then the nearest.
TEST(WindowPlacesTest, ClearOfTheTargetsAWindowStillLeavesTheOtherWindowsInView) {
  const PlacementScene scene = Scene();
  const std::vector<Rect> ct = {{300, 300, 332, 332}};
  const Rect window{164, 120, 564, 420};
  EXPECT_EQ(ClearOfTargets(window, ct, scene, scene.screen), (Point{332 + kTargetGap, 120})) << "nothing else";
  // The current phasors stand right of the transformer: below them rather than over them.
  const std::vector<Rect> phasors = {{340, 120, 900, 600}};
  EXPECT_EQ(ClearOfTargets(window, ct, scene, scene.screen, phasors), (Point{164, 600 + kTargetGap}));
  // No place clear of both: clear of the transformer first, then the least hidden.
  const std::vector<Rect> wide = {{164, 120, 1600, 1000}};
  const Point at = ClearOfTargets(window, ct, scene, scene.screen, wide);
  EXPECT_FALSE(CoversAny({at.x, at.y, at.x + 400, at.y + 300}, ct)) << at.x << "," << at.y;
  // Clear of the transformer already: it stays, whatever it hides.
  EXPECT_EQ(ClearOfTargets({400, 400, 800, 700}, ct, scene, scene.screen, phasors), (Point{400, 400}));
}

// The "show param. windows" box floats on the diagram, below the program's windows: where its
// place beside the palette lies under one (the time-current chart open there), it stands at the
// nearest place on the diagram that none covers; where every place is covered, where it covers
// least.
TEST(WindowPlacesTest, APanelOnTheDiagramOpensWhereNoWindowHidesIt) {
  const Rect diagram{0, 104, 1584, 924};
  const Rect palette{4, 110, 204, 580};
  const Rect chart{212, 104, 632, 604};
  struct ClearCase {
    std::string name;
    Size panel;
    std::vector<Rect> windows;
    Point at;
  };
  // clang-format off
  const std::vector<ClearCase> cases = {
      {"no window there: beside the palette", {300, 330}, {{900, 500, 1300, 900}},                {212, 104}},
      {"under the chart: right of it",         {300, 330}, {chart},                               {640, 104}},
      {"and a window right of it: below it",   {300, 300}, {chart, {640, 104, 1584, 500}},        {212, 612}},
      {"a window over the whole diagram",      {300, 330}, {{0, 0, 1600, 1000}},                  {212, 104}},
      {"none: as beside the palette",          {300, 330}, {},                                    {212, 104}},
  };
  // clang-format on
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceOnDiagramClearOf({156, 104}, c.panel, diagram, palette, c.windows), c.at);
  }
}

}  // namespace
}  // namespace netprot
