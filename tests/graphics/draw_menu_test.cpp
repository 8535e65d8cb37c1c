/*
 * Drives the drawing tools with mouse positions and clicks, as a window would, and reads the
 * result from the list of elements and from the state of the handles and text boxes. A tool is
 * picked, a drag or click makes an element, and the tool falls back to none. A later click on the
 * element selects it and shows its handles, whose positions the tests read before pressing them.
 * Text typed into a box reaches its element when the box is left, by an exit, a press elsewhere, a
 * save or the window being hidden.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fakes.h"
#include "graphics/draw_menu.h"
#include "temp_folder.h"

namespace netprot {
namespace {

// In the 12 point font every character 7 pixels wide, every line 15 high; larger fonts
// in proportion.
class FixedMeasure final : public GraphelTextMeasure {
 public:
  // The division comes last, so size 24 gives exactly 14 pixels a character and 30 a line. A line
  // break would count as characters too, so the sizes expected below hold only if the text is
  // measured line by line.
  Size Extent(const GraphelFont& font, std::string_view text) override {
    return {static_cast<int>(text.size()) * 7 * font.size / 12, 15 * font.size / 12};
  }
};

struct DrawMenuFixture {
  // The menu is built from the three members above it, so they must stay declared first. The
  // subscription captures this, so a copied fixture would count its edits in the original.
  TGraphiq graphics;
  testing::RecordingDialogs dialogs;
  FixedMeasure measure;
  DrawMenu menu{graphics, dialogs, measure};
  int edits = 0;
  Subscription counting = graphics.edited.Subscribe([this] { ++edits; });

  void Drag(int tool, Point from, Point to) {
    menu.ToolClicked(tool);
    menu.MouseDown(from.x, from.y);
    menu.MouseMove(to.x, to.y);
    menu.MouseUp(to.x, to.y);
  }
  // Needs a drag that really draws, since back() on an empty list is undefined. The list holds
  // pointers, so the returned reference outlives later additions, but not the deletion of its
  // element.
  TGraphel& Draw(int tool, Point from, Point to) {
    Drag(tool, from, to);
    return *graphics.Elements().back();
  }
  void Click(int x, int y) {
    menu.MouseDown(x, y);
    menu.MouseUp(x, y);
  }
};

// Gives the corners as stored, unsorted: a line drawn to the left has its x2 below its x1.
Rect Corners(const TGraphel& e) { return {e.x1, e.y1, e.x2, e.y2}; }

TEST(DrawMenu, ADragOfMoreThanEightPixelsDrawsAndTheSelectToolReturns) {
  DrawMenuFixture f;
  // Exactly 8 pixels each way is still too short. The second drag goes 9 left and 10 up, which is
  // enough, and its corners come out sorted.
  f.Drag(kGraphelRectangle, {100, 100}, {108, 108});
  EXPECT_EQ(f.graphics.Count(), 0u);
  EXPECT_EQ(f.menu.Tool(), kGraphelRectangle) << "a discarded drag keeps the tool";
  EXPECT_EQ(f.menu.Drawn(), nullptr);

  f.menu.FillColourClicked(0x00FF00);
  const TGraphel& e = f.Draw(kGraphelRectangle, {100, 100}, {91, 90});
  ASSERT_EQ(f.graphics.Count(), 1u);
  EXPECT_EQ(Corners(e), (Rect{91, 90, 100, 100}));
  EXPECT_EQ(e.fillColor, 0x00FF00);
  EXPECT_EQ(f.menu.Tool(), kGraphelNone);
  EXPECT_GT(f.edits, 0);
}

TEST(DrawMenu, ALineKeepsItsStartAndAReleasedHandleTurnsItStartToEnd) {
  DrawMenuFixture f;
  TGraphel& line = f.Draw(kGraphelLine, {100, 100}, {60, 140});
  // Unlike a rectangle, a line is not sorted, because its start and end differ. Down to the left
  // is orientation 2; once the ends are swapped, the same line runs up to the right and is
  // orientation 1.
  EXPECT_EQ(Corners(line), (Rect{100, 100, 60, 140}));
  EXPECT_EQ(line.lineOrientation, 2);
  f.Click(80, 120);
  ASSERT_TRUE(f.menu.Handles().visible);
  EXPECT_TRUE(f.menu.Handles().markerShown[6]);
  EXPECT_TRUE(f.menu.Handles().markerShown[2]);
  EXPECT_FALSE(f.menu.Handles().markerShown[0]);
  const Point end = f.menu.Handles().markers[2];
  f.Click(end.x + 4, end.y + 4);  // the end's marker, released without moving
  EXPECT_EQ(Corners(line), (Rect{60, 140, 100, 100}));
  EXPECT_EQ(line.lineOrientation, 1);
  EXPECT_FALSE(f.menu.Handles().visible);
}

TEST(DrawMenu, MarkersResizeAndTheMoveHandleMoves) {
  DrawMenuFixture f;
  TGraphel& box = f.Draw(kGraphelEllipse, {100, 100}, {200, 160});
  f.Click(150, 130);
  const Point right = f.menu.Handles().markers[3];
  // Marker positions are top left corners, so 4 pixels in lands on the marker. From there the
  // mouse goes 20 right and 46 down, and just the 20 reaches the box: x2 goes from 200 to 220.
  f.menu.MouseDown(right.x + 4, right.y + 4);
  f.menu.MouseMove(right.x + 24, right.y + 50);  // a side marker moves only sideways
  f.menu.MouseUp(right.x + 24, right.y + 50);
  EXPECT_EQ(Corners(box), (Rect{100, 100, 220, 160}));

  f.Click(150, 130);
  const Point move = f.menu.Handles().moveHandle;
  EXPECT_EQ(move, (Point{100 - 4 - 25, 96}));
  const int before = f.edits;
  f.menu.MouseDown(move.x + 1, move.y + 1);
  // From the press to here is 10 left and 10 down, and both corners and the anchor move by that
  // much.
  f.menu.MouseMove(move.x - 9, move.y + 11);
  f.menu.MouseUp(move.x - 9, move.y + 11);
  EXPECT_EQ(Corners(box), (Rect{90, 110, 210, 170}));
  EXPECT_EQ((Point{box.anchorX, box.anchorY}), (Point{90, 110}));
  EXPECT_GT(f.edits, before);
}

TEST(DrawMenu, TheTopmostElementIsSelectedAndBackPutsItBehind) {
  DrawMenuFixture f;
  TGraphel& first = f.Draw(kGraphelRectangle, {0, 0}, {100, 100});
  TGraphel& second = f.Draw(kGraphelRectangle, {50, 50}, {150, 150});
  // The point (75, 75) lies in both rectangles, so the order of the list decides which one is hit.
  f.Click(75, 75);
  EXPECT_EQ(f.menu.Handles().element, &second);
  const Point back = f.menu.Handles().buttons[1];
  f.Click(back.x + 2, back.y + 2);
  EXPECT_FALSE(f.menu.Handles().visible);
  f.Click(75, 75);
  EXPECT_EQ(f.menu.Handles().element, &first);
}

TEST(DrawMenu, PropertiesChangeTheSelectedElementOrOnlyTheNextOne) {
  DrawMenuFixture f;
  f.menu.FillColourClicked(0xFF0000);
  TGraphel& box = f.Draw(kGraphelRectangle, {0, 0}, {100, 100});
  f.menu.FillColourClicked(kGraphelWhite);
  EXPECT_EQ(box.fillColor, 0xFF0000) << "nothing selected";
  f.Click(50, 50);
  const int before = f.edits;
  f.menu.FillColourClicked(kGraphelWhite);
  f.menu.PenWidthClicked(4);
  EXPECT_EQ(box.fillColor, kGraphelWhite);
  EXPECT_EQ(box.penWidth, 4);
  // One notification for each property changed, the colour and the pen width.
  EXPECT_EQ(f.edits, before + 2);
}

TEST(DrawMenu, TheMemoToolPointsEast) {
  DrawMenuFixture f;
  // Picking the memo tool sets the direction back to east, so a direction has to be chosen after
  // the tool. The tests below keep to that order.
  f.menu.DirectionClicked(kWest);
  f.menu.ToolClicked(kGraphelMemo);
  EXPECT_EQ(f.graphics.direction, kEast);
  EXPECT_TRUE(f.menu.DirPanelVisible());
  EXPECT_TRUE(f.menu.FontButVisible());
}

TEST(DrawMenu, AMemoTakesItsTextAndItsBoxSizeByDirection) {
  DrawMenuFixture f;
  f.menu.ToolClicked(kGraphelMemo);
  f.menu.DirectionClicked(kNorth);
  f.menu.MouseDown(200, 300);
  // The size of this drag, 60 by 30, leaves no trace in the result. Its start stays as the anchor,
  // and the text, running upwards, decides how far the box reaches from there.
  f.menu.MouseMove(260, 330);
  f.menu.MouseUp(260, 330);
  TGraphel& memo = *f.graphics.Elements().back();
  ASSERT_TRUE(f.menu.MemoBox().visible);
  EXPECT_EQ(f.menu.CurrentGraphel(), &memo);
  f.menu.MemoBoxTyped("Feeder\r\nA2", true);
  f.menu.MemoBoxExit();
  // w = 6 * 7 + 16 = 58, h = 2 * 15 + 7 = 37.
  EXPECT_EQ(Corners(memo), (Rect{200, 300 - 58, 237, 300}));
  EXPECT_EQ(memo.text, "Feeder\r\nA2");
  EXPECT_FALSE(f.menu.MemoBox().visible);
}

TEST(DrawMenu, MemoBoxesOfEachDirection) {
  struct Case {
    int direction;
    Rect corners;
  };
  // Anchor (200, 100); the text is 42 wide and one line: W = 42 + 16, H = 15 + 15 / 2.
  const Case cases[] = {
      {kEast, {200, 100, 258, 122}},
      {kNorth, {200, 42, 222, 100}},
      {kWest, {142, 78, 200, 100}},
      {kSouth, {178, 100, 200, 158}},
  };
  for (const Case& c : cases) {
    DrawMenuFixture f;
    f.menu.ToolClicked(kGraphelMemo);
    f.menu.DirectionClicked(c.direction);
    f.menu.MouseDown(200, 100);
    f.menu.MouseUp(240, 140);
    // The two trailing spaces count towards the width, 6 * 7 = 42. The anchor stays a corner of
    // the box in each direction: top left for east, bottom left for north, bottom right for west
    // and top right for south.
    f.menu.MemoBoxTyped("ABCD  ", true);
    f.menu.MemoBoxExit();
    EXPECT_EQ(Corners(*f.graphics.Elements().back()), c.corners) << c.direction;
  }
}

// The text tool ("A") needs no frame: a click opens the box where it was pressed.
TEST(DrawMenu, AClickWithTheTextToolPlacesATextThere) {
  DrawMenuFixture f;
  f.menu.ToolClicked(kGraphelMemo);
  f.menu.MouseDown(300, 200);
  // Three pixels right and two up would be discarded as a drag of the rectangle tool.
  f.menu.MouseUp(303, 198);
  ASSERT_EQ(f.graphics.Count(), 1u);
  ASSERT_TRUE(f.menu.MemoBox().visible);
  EXPECT_EQ(f.menu.MemoBox().box.left, 300);
  EXPECT_EQ(f.menu.MemoBox().box.top, 200);
  EXPECT_EQ(f.menu.Tool(), kGraphelNone);
  f.menu.MemoBoxTyped("Ld1 feeds the town", true);
  f.Click(600, 600);  // leaving the box keeps the text
  ASSERT_EQ(f.graphics.Count(), 1u);
  const TGraphel& text = *f.graphics.Elements().back();
  EXPECT_EQ(text.text, "Ld1 feeds the town");
  // 18 characters of 7 pixels and 16 more, one line of 15 and half of it.
  EXPECT_EQ(Corners(text), (Rect{300, 200, 300 + 18 * 7 + 16, 200 + 22}));
}

// "font" opens the dialog with the open box's font; the box takes the choice at once, grown
// to its text in it, and "Save as" takes the text still being typed.
TEST(DrawMenu, AnOpenBoxTakesTheChosenFontAndIsSavedWithItsText) {
  DrawMenuFixture f;
  f.menu.ToolClicked(kGraphelMemo);
  f.Click(100, 100);
  f.menu.MemoBoxTyped("Bus A", true);
  EXPECT_EQ(f.menu.FontDialogFont(), GraphelFont{});
  const GraphelFont large{.name = "Courier New", .style = 1, .size = 24};
  // The space beside the text grows with the font as well, from 16 pixels at size 12 to 32 at size
  // 24.
  f.menu.FontChosen(large);
  EXPECT_EQ(f.menu.FontDialogFont(), large);
  // Five characters of 14 pixels and 32 more; one line of 30 and half of it.
  EXPECT_EQ(f.menu.MemoBox().box, (Rect{100, 100, 100 + 70 + 32, 100 + 45}));

  testing::TempFolder folder("draw_menu_font");
  const std::filesystem::path file = folder.path() / "notes.grf";
  ASSERT_TRUE(f.menu.SaveFile(file));
  EXPECT_FALSE(f.menu.MemoBox().visible);
  const TGraphel& note = *f.graphics.Elements().back();
  EXPECT_EQ(note.text, "Bus A");
  EXPECT_EQ(note.font, large);
  // Opened as binary so that the line ending is compared as the bytes on disk, with no translation
  // to a bare line feed.
  std::ifstream saved(file, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(content.find("Bus A\r\n"), std::string::npos);

  // A one-line box grows to a line of the font.
  f.menu.ToolClicked(kGraphelText);
  f.Click(300, 300);
  f.menu.FontChosen(large);
  EXPECT_EQ(f.menu.EditBox().box.Height(), 30 + kMarkerSize);
}

TEST(DrawMenu, LeavingAnEmptyBoxDeletesItsElement) {
  for (int kind : {kGraphelText, kGraphelMemo}) {
    DrawMenuFixture f;
    // The element is in the list as soon as the box opens, before a character is typed, so leaving
    // the box has to take it out again.
    f.Draw(kind, {10, 10}, {100, 40});
    ASSERT_EQ(f.graphics.Count(), 1u);
    f.Click(500, 500);  // any later press leaves the box
    EXPECT_EQ(f.graphics.Count(), 0u) << kind;
    EXPECT_EQ(f.menu.EditBox().element, nullptr);
    EXPECT_EQ(f.menu.MemoBox().element, nullptr);
  }
}

TEST(DrawMenu, DeletingAnElementLetsItsHandlesAndBoxGo) {
  DrawMenuFixture f;
  TGraphel& text = f.Draw(kGraphelText, {10, 10}, {100, 40});
  f.menu.EditBoxTyped("Busbar");
  f.menu.EditBoxExit();
  f.Click(20, 20);
  ASSERT_EQ(f.menu.Handles().element, &text);
  ASSERT_EQ(f.menu.EditBox().element, &text);
  f.dialogs.answers = {DialogAnswer::Cancel};
  const Point del = f.menu.Handles().buttons[0];
  f.Click(del.x + 1, del.y + 1);
  EXPECT_EQ(f.graphics.Count(), 1u) << "cancelled";
  f.Click(20, 20);
  // Called on the list and not through the menu, so the menu has to notice by itself and drop its
  // pointers to the element. From here on the reference text is dangling and must not be used.
  f.graphics.DeleteAllGraphics();
  EXPECT_EQ(f.menu.Handles().element, nullptr);
  EXPECT_FALSE(f.menu.Handles().visible);
  EXPECT_EQ(f.menu.EditBox().element, nullptr);
  EXPECT_EQ(f.menu.CurrentGraphel(), nullptr);
  f.menu.FillColourClicked(0x0000FF);  // nothing to change any more
}

// Hiding the window leaves the memo being typed with its text and takes the handles of a
// selected element away; shown again, nothing of them is left to click.
TEST(DrawMenu, HidingTheWindowCommitsTheBoxAndTakesTheHandles) {
  DrawMenuFixture f;
  TGraphel& memo = f.Draw(kGraphelMemo, {10, 10}, {100, 40});
  f.menu.MemoBoxTyped("Feeder", true);
  // With "Feeder" in it the memo is 58 by 22 from (10, 10), so this point hits it; the click both
  // selects the memo and opens its box again.
  f.Click(20, 20);
  ASSERT_EQ(f.menu.Handles().element, &memo);
  ASSERT_TRUE(f.menu.MemoBox().visible);
  f.menu.MemoBoxTyped("Feeder A2", true);
  // Read while the handles still show, to press the same place after they have gone.
  const Point del = f.menu.Handles().buttons[0];

  f.menu.WindowHidden();
  EXPECT_EQ(memo.text, "Feeder A2");
  EXPECT_FALSE(f.menu.MemoBox().visible);
  EXPECT_FALSE(f.menu.Handles().visible);
  EXPECT_EQ(f.menu.Handles().element, nullptr);
  EXPECT_FALSE(f.menu.ElementButtonAt(del.x + 1, del.y + 1).has_value());
}

TEST(DrawMenu, DeletingAllAsksTwice) {
  for (const auto& answers : {std::deque<DialogAnswer>{DialogAnswer::Cancel},
                              std::deque<DialogAnswer>{DialogAnswer::Yes, DialogAnswer::Cancel},
                              std::deque<DialogAnswer>{DialogAnswer::Yes, DialogAnswer::Yes}}) {
    DrawMenuFixture f;
    f.Draw(kGraphelRectangle, {0, 0}, {50, 50});
    f.dialogs.answers = answers;
    f.menu.DeleteAllClicked();
    // Two answers of Yes are needed; a Cancel at either question keeps the element.
    const bool deleted = answers.size() == 2 && answers.back() == DialogAnswer::Yes;
    EXPECT_EQ(f.graphics.Count(), deleted ? 0u : 1u);
    EXPECT_EQ(f.dialogs.asked.front(), kReallyDeleteAllGraphics);
    if (answers.size() == 2) {
      EXPECT_EQ(f.dialogs.asked.back(), kOnceMoreDeleteAllGraphics);
    }
    for (const std::string& question : f.dialogs.asked) EXPECT_EQ(f.dialogs.KindOf(question), BoxKind::Warning);
  }
}

TEST(DrawMenu, CopyAddsTheElementSixtyFourPixelsRightEachTime) {
  DrawMenuFixture f;
  f.menu.ToolClicked(kGraphelMemo);
  f.menu.DirectionClicked(kSouth);
  f.menu.MouseDown(100, 100);
  f.menu.MouseUp(150, 150);
  f.menu.MemoBoxTyped("a\r\nb", true);
  f.menu.MemoBoxExit();
  // A copy by value, so that the pasted elements are compared with the state before the copying.
  const TGraphel original = *f.graphics.Elements().back();
  f.Click(original.x1 + 1, original.y1 + 1);
  ASSERT_TRUE(f.menu.Handles().visible);
  const Point copy = f.menu.Handles().buttons[2];
  f.Click(copy.x + 1, copy.y + 1);
  f.menu.PasteClicked();
  ASSERT_EQ(f.graphics.Count(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    const TGraphel& c = *f.graphics.Elements()[i];
    // Both the copy button and the paste add an element, and both land 64 to the right of the
    // original. The second does not go on to 128, so the two lie on top of each other.
    EXPECT_EQ(Corners(c), (Rect{original.x1 + 64, original.y1, original.x2 + 64, original.y2}));
    EXPECT_EQ(c.text, "a\r\nb");
    EXPECT_EQ(c.direction, kSouth);
  }
}

}  // namespace
}  // namespace netprot
