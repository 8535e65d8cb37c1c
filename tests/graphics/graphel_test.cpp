/*
 * Checks how graphical elements are hit, drawn, selected, moved and deleted. The first tests build
 * single elements with Element and pass them to free functions for hits, polygons, pens, fonts and
 * memo lines, while a RecordingCanvas notes what a drawing call sets or writes. The Graphiq tests
 * then work on a whole collection that hands out references to its elements. Results are compared
 * by the addresses of those elements, so an element must not move in memory while others are
 * created.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/graphel_drawing.h"
#include "graphics/graphel_hit.h"
#include "graphics/graphiq.h"
#include "platform/recording_canvas.h"
#include "platform/text_file.h"

namespace netprot {
namespace {

// Sets the kind, corners and direction alone; pen, fill, font, text and anchor keep the defaults
// of TGraphel, so the anchor does not follow x1 and y1.
TGraphel Element(int kind, int x1, int y1, int x2, int y2, int direction = kNorth) {
  TGraphel e;
  e.kind = kind;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.direction = direction;
  return e;
}

TEST(GraphelHit, EachKindAtItsEdges) {
  struct Case {
    TGraphel element;
    Point point;
    bool hit;
  };
  // At x 50 the line from 0,0 to 100,50 stands at y 25, so y 29 is 4 off and hits, y 30 is 5 off
  // and misses. The steep line from 100,0 to 0,200 is at x 50 for y 100, so x 54 hits although it
  // is 8 off vertically. For the 100 by 50 ellipse, 95,30 gives 0.81 + 0.04 = 0.85, inside, and
  // 95,40 gives 0.81 + 0.36 = 1.17, outside. Points exactly on a rectangle's side miss.
  const Case cases[] = {
      {Element(kGraphelLine, 0, 0, 100, 50), {50, 29}, true},
      {Element(kGraphelLine, 0, 0, 100, 50), {50, 30}, false},
      {Element(kGraphelLine, 0, 0, 100, 50), {101, 50}, false},
      {Element(kGraphelLine, 0, 0, 0, 80), {4, 40}, true},
      {Element(kGraphelLine, 0, 0, 0, 80), {5, 40}, false},
      {Element(kGraphelLine, 0, 0, 0, 80), {0, 80}, false},
      {Element(kGraphelLine, 100, 0, 0, 200), {54, 100}, true},
      {Element(kGraphelLine, 10, 10, 10, 10), {10, 10}, false},
      {Element(kGraphelEllipse, 0, 0, 100, 50), {95, 30}, true},
      {Element(kGraphelEllipse, 0, 0, 100, 50), {95, 40}, false},
      {Element(kGraphelEllipse, 0, 0, 40, 40), {20, 1}, true},
      {Element(kGraphelArrow, 0, 0, 40, 80), {20, 11}, true},
      {Element(kGraphelArrow, 0, 0, 40, 80), {20, 9}, false},
      {Element(kGraphelArrow, 0, 0, 40, 80), {10, 40}, false},
      {Element(kGraphelArrow, 0, 0, 80, 40, kEast), {69, 20}, true},
      {Element(kGraphelArrow, 0, 0, 80, 40, kEast), {71, 20}, false},
      {Element(kGraphelTriangle, 0, 0, 40, 20, kNorth), {20, 1}, true},
      {Element(kGraphelTriangle, 0, 0, 40, 20, kNorth), {2, 1}, false},
      {Element(kGraphelTriangle, 0, 0, 40, 20, kSouth), {2, 1}, true},
      {Element(kGraphelTriangle, 0, 0, 40, 20, kWest), {38, 2}, true},
      {Element(kGraphelTriangle, 0, 0, 40, 20, kWest), {2, 2}, false},
      {Element(kGraphelTriangle, 0, 0, 40, 0, kNorth), {20, 0}, false},
      {Element(kGraphelRectangle, 0, 0, 40, 20), {1, 1}, true},
      {Element(kGraphelRectangle, 0, 0, 40, 20), {0, 10}, false},
      {Element(kGraphelMemo, 0, 0, 40, 20), {39, 19}, true},
  };
  for (const Case& c : cases) {
    // HitGraphel also stores its answer in the element's hit field, so it needs a copy that can be
    // changed.
    TGraphel e = c.element;
    EXPECT_EQ(HitGraphel(e, c.point.x, c.point.y), c.hit)
        << "kind " << e.kind << " dir " << e.direction << " (" << e.x1 << "," << e.y1 << "," << e.x2 << "," << e.y2
        << ") at " << c.point.x << "," << c.point.y;
    EXPECT_EQ(e.hit, c.hit);
  }
}

TEST(GraphelDrawing, PolygonsOfTrianglesAndArrows) {
  EXPECT_EQ(TrianglePoints(Element(kGraphelTriangle, 0, 0, 40, 20, kWest)),
            (std::vector<Point>{{40, 0}, {40, 20}, {0, 10}}));
  // The odd width shows the rounding: the tip stands at 9 / 2 = 4, the shaft runs from 9 / 4 = 2
  // to 9 - 2 = 7, and the head takes 5 of the 20 rows.
  const std::vector<Point> arrow = ArrowPoints(Element(kGraphelArrow, 0, 0, 9, 20, kNorth));
  EXPECT_EQ(arrow, (std::vector<Point>{{4, 0}, {9, 5}, {7, 5}, {7, 20}, {2, 20}, {2, 5}, {0, 5}}));
  // A direction out of range draws as the nearest one.
  EXPECT_EQ(TrianglePoints(Element(kGraphelTriangle, 0, 0, 40, 20, 9)),
            TrianglePoints(Element(kGraphelTriangle, 0, 0, 40, 20, kWest)));
  EXPECT_EQ(ArrowPoints(Element(kGraphelArrow, 0, 0, 40, 20, -3)),
            ArrowPoints(Element(kGraphelArrow, 0, 0, 40, 20, kNorth)));
}

TEST(GraphelDrawing, PenAndFillFollowTheElementWithinBounds) {
  struct Case {
    int width;
    std::int32_t fill;
    Pen pen;
    BrushStyle brush;
  };
  // Widths are held between 1 and 6 for drawing, so 40 gives 6. Zero and negative widths give a
  // dashed pen of width 1, and a white fill means no fill at all.
  const Case cases[] = {
      {0, kGraphelWhite, {clBlack, 1, PenStyle::Dash}, BrushStyle::Clear},
      {3, 0x00FF00, {clBlack, 3, PenStyle::Solid}, BrushStyle::Solid},
      {40, kGraphelWhite, {clBlack, 6, PenStyle::Solid}, BrushStyle::Clear},
      {-4, kGraphelWhite, {clBlack, 1, PenStyle::Dash}, BrushStyle::Clear},
  };
  for (const Case& c : cases) {
    // A new canvas for each row keeps a pen or brush set by the row before from passing the check.
    RecordingCanvas canvas;
    TGraphel e = Element(kGraphelRectangle, 0, 0, 10, 10);
    e.penWidth = c.width;
    e.fillColor = c.fill;
    PrepareGraphelPen(canvas, e);
    EXPECT_EQ(canvas.pen, c.pen) << c.width;
    EXPECT_EQ(canvas.brush.style, c.brush) << c.width;
  }
  RecordingCanvas canvas;
  TGraphel text = Element(kGraphelText, 0, 0, 10, 10);
  // A text element gets a red dotted pen whatever its own pen says.
  PrepareGraphelPen(canvas, text);
  EXPECT_EQ(canvas.pen, (Pen{clRed, 1, PenStyle::Dot}));
  text.font.size = 100000;
  EXPECT_EQ(CanvasFont(text.font).size, kLargestFontSize);
  text.font.size = -5;
  EXPECT_EQ(CanvasFont(text.font).size, kSmallestFontSize);
  // The window text colour is turned into black, while a plain value such as 0x0000FF passes as a
  // colour with red in its low byte.
  EXPECT_EQ(GraphelColour(kWindowTextColour), clBlack);
  EXPECT_EQ(GraphelColour(0x0000FF), clRed);
}

TEST(GraphelDrawing, AMemoWritesItsLinesTurnedByItsDirection) {
  RecordingCanvas canvas;
  // All corners are zero, so the text positions expected below can come from the anchor alone.
  TGraphel memo = Element(kGraphelMemo, 0, 0, 0, 0, kSouth);
  memo.anchorX = 100;
  memo.anchorY = 50;
  memo.text = "one\r\ntwo\r\nthree";
  DrawGraphel(canvas, memo);
  const int h = canvas.TextHeight(memo.text);
  const std::string text = canvas.Text();
  // Facing south, the first line starts 2 pixels right of and below the anchor, at 102,52, and
  // each further line moves left by one text height. With a height of 10 the lines would stand at
  // x 102, 92 and 82.
  for (const auto& [x, line] : {std::pair{102, "one"}, std::pair{102 - h, "two"}, std::pair{102 - 2 * h, "three"}})
    EXPECT_NE(text.find("text " + std::to_string(x) + "," + "52 \"" + line), std::string::npos) << text;
  // CR LF, LF and CR each end one line, and a break at the very end adds no empty line.
  EXPECT_EQ(MemoTextLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(MemoTextLines("a\r\n"), (std::vector<std::string>{"a"}));
}

TEST(Graphiq, HiddenElementsAreNotDrawnButKept) {
  TGraphiq graphics;
  graphics.CreateGraphel(kGraphelRectangle);
  RecordingCanvas canvas;
  graphics.hidden = true;
  graphics.DrawGraphics(canvas);
  EXPECT_TRUE(canvas.Lines().empty());
  EXPECT_EQ(graphics.Count(), 1u);
}

TEST(Graphiq, SelectionShiftsAndDeletionKeepToLivingElements) {
  TGraphiq graphics;
  TGraphel& inside = graphics.CreateGraphel(kGraphelRectangle);
  inside = Element(kGraphelRectangle, 11, 11, 49, 49);
  TGraphel& touching = graphics.CreateGraphel(kGraphelRectangle);
  touching = Element(kGraphelRectangle, 10, 20, 30, 30);
  // Selection takes elements strictly inside: 11 to 49 lies within 10 to 50, but the second
  // element's x1 of 10 is on the border and keeps it out.
  graphics.SelectGraphicsInRect({10, 10, 50, 50});
  EXPECT_EQ(graphics.Selected(), (GraphicsList{&inside}));
  graphics.SelectGraphicsInRect({0, 0, 0, 0});
  EXPECT_TRUE(graphics.Selected().empty());

  const GraphicsList both = {&inside, &touching};
  // Deletion needs the address and the index to agree, which guards against an index that has gone
  // stale.
  EXPECT_FALSE(graphics.DeleteGraphel(&touching, 0)) << "another element stands at that index";
  std::vector<const TGraphel*> announced;
  Subscription s = graphics.deleting.Subscribe([&](const TGraphel* e) { announced.push_back(e); });
  EXPECT_TRUE(graphics.DeleteGraphel(&touching, 1));
  EXPECT_EQ(announced, (std::vector<const TGraphel*>{&touching}));
  // The list still holds the deleted element's address. Shifting and selecting must match it
  // against the living elements and never read through it.
  graphics.ShiftGraphicsOfList(both, 5, -5);
  EXPECT_EQ(inside.x1, 16);
  EXPECT_EQ(inside.y2, 44);
  graphics.PutSelectedGraphics(both);
  EXPECT_EQ(graphics.Selected(), (GraphicsList{&inside}));
}

// A group move's moving image outlines the elements lying inside it, edges included, relative
// to the image. The corners are taken as stored: a line drawn leftwards counts by its start
// and end, even where its end lies left of the area.
TEST(Graphiq, FramesOfTheElementsInsideAnArea) {
  TGraphiq graphics;
  graphics.CreateGraphel(kGraphelRectangle) = Element(kGraphelRectangle, 100, 50, 140, 80);
  graphics.CreateGraphel(kGraphelEllipse) = Element(kGraphelEllipse, 120, 60, 200, 150);    // edges touch
  graphics.CreateGraphel(kGraphelLine) = Element(kGraphelLine, 150, 100, 90, 70);           // drawn leftwards, out
  graphics.CreateGraphel(kGraphelRectangle) = Element(kGraphelRectangle, 99, 60, 130, 70);  // one pixel out
  graphics.CreateGraphel(kGraphelLine) = Element(kGraphelLine, 110, 70, 150, 100);
  graphics.hidden = true;  // hidden elements are outlined all the same

  // The arguments are left, top, width and height, so the area spans 100 to 200 by 50 to 150. The
  // ellipse becomes 120 - 100 = 20 and 60 - 50 = 10, up to 100,100. The leftward line keeps its
  // end at 90 - 100 = -10.
  EXPECT_EQ(graphics.GraphicsFrames(100, 50, 100, 100),
            (std::vector<Rect>{{0, 0, 40, 30}, {20, 10, 100, 100}, {50, 50, -10, 20}, {10, 20, 50, 50}}));
  EXPECT_TRUE(graphics.GraphicsFrames(0, 0, 10, 10).empty());
}

}  // namespace
}  // namespace netprot
