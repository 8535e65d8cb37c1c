// The rules of the R-X line window.

#include "protection/distance/rx_line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/diagram_fixture.h"
#include "protection/distance/overlay_items.h"

namespace netprot {
namespace {

// Gives each test one polygon relay and an editor that is not yet showing it, and collects the
// editor's messages in order.
class RxLineEditorTest : public testing::DiagramTest {
 protected:
  RxLineEditorTest() {
    messageSub = editor.messages.Subscribe([this](std::string_view m) { messages.emplace_back(m); });
  }

  TComp& relay = Place("polyg_d_img");
  RxLineEditor editor{diagram};
  std::vector<std::string> messages;
  // Declared last so that it is destroyed first: the subscription ends while the editor and the
  // list its callback writes to still exist.
  Subscription messageSub;
};

TEST_F(RxLineEditorTest, LinesAreAddedWithTheirLabelsAwayFromTheEdge) {
  editor.Show(&relay, 400);
  editor.Add();
  // A new line starts as an R line of thickness 2, stored as three blanks before the bracket. The
  // last two items place the label: 384 is 16 pixels short of the 400 pixel image, and for an X
  // line the two numbers change places.
  EXPECT_EQ(RxLineText(relay), "A\\ R = 0 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\line\\4\\384\\");
  // The list entry leaves out the last three items, the word "line" and the label's place, which
  // the user does not edit here.
  EXPECT_EQ(editor.Entries().back(), "A\\ R = 0 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\");

  // an X line: typing in the X row blanks R
  EXPECT_EQ(editor.RowTitle(RxLineRow::Start), "Xstart");
  editor.SetCell(RxLineRow::Name, "L1");
  // The key press decides which kind of line it is; it hands the character back for the grid to
  // insert, and SetCell then stores the finished text.
  ASSERT_EQ(editor.KeyPress(RxLineRow::X, '5'), '5');
  editor.SetCell(RxLineRow::X, "5");
  EXPECT_EQ(editor.Cell(RxLineRow::R), " ");
  EXPECT_EQ(editor.RowTitle(RxLineRow::Start), "Rstart");
  editor.SetCell(RxLineRow::Colour, "3");
  editor.SetCell(RxLineRow::Start, "0");
  editor.SetCell(RxLineRow::End, "20");
  editor.Add();
  EXPECT_EQ(RxLineText(relay).substr(RxLineText(relay).find("L1")),
            "L1\\ \\ X = 5 Ohm\\   (3 )\\both\\Rstart = 0\\Rend = 20\\line\\384\\4\\");

  // The way back works alike, and the key press alone is enough: X is blanked and the range titles
  // change before any cell text is set.
  ASSERT_EQ(editor.KeyPress(RxLineRow::R, '1'), '1');
  EXPECT_EQ(editor.Cell(RxLineRow::X), " ");
  EXPECT_EQ(editor.RowTitle(RxLineRow::End), "Xend");
  EXPECT_EQ(editor.KeyPress(RxLineRow::X, 'a'), std::nullopt) << "a letter is refused";
  EXPECT_EQ(editor.Cell(RxLineRow::X), " ") << "and changes nothing";
}

TEST_F(RxLineEditorTest, ThicknessZeroIsRefusedAndAStoredZeroReadsBackAsTwo) {
  // A record stored with thickness 0 (no blank before " (") reads back as 2.
  PutRxLineText(relay, "A\\ R = 0 Ohm\\ \\ (1 )\\both\\Xstart = -1\\Xend = 1\\line\\4\\384\\");
  editor.Show(&relay, 400);
  // One value below the range, one above it and one that is not whole. Each must leave the list at
  // one entry and bring exactly one message.
  for (const char* refused : {"0", "6", "2.5"}) {
    messages.clear();
    editor.SetCell(RxLineRow::Thickness, refused);
    editor.Add();
    EXPECT_EQ(editor.Entries().size(), 1u) << refused;
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kThicknessMessage)}) << refused;
  }
  messages.clear();
  editor.SetCell(RxLineRow::Thickness, "4");
  // Adding the 4 beside the stored zero makes two entries, so the list clicks below can compare a
  // repaired thickness with a real one.
  editor.Add();
  editor.ListClick(0);
  EXPECT_EQ(editor.Cell(RxLineRow::Thickness), "2");
  EXPECT_EQ(editor.Cell(RxLineRow::X), " ");
  EXPECT_EQ(editor.Cell(RxLineRow::R), "0");
  EXPECT_EQ(editor.Cell(RxLineRow::Start), "-1");
  editor.ListClick(1);
  EXPECT_EQ(editor.Cell(RxLineRow::Thickness), "4");
  // Text that is no number gets the message with the row number, not the one about the thickness
  // range.
  editor.SetCell(RxLineRow::Thickness, "x");
  editor.SetCell(RxLineRow::Start, " ");
  editor.Add();
  EXPECT_EQ(messages, std::vector<std::string>{"error in row 7"}) << "a blank cell passes";
}

TEST_F(RxLineEditorTest, DeletingAndModifyingKeepTheOtherRecordsAndTheDraggedLabels) {
  // The three records differ in kind, plane, thickness and label place, so a mix-up between
  // neighbours would change the text.
  const std::string a = "A\\ R = 1 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\line\\4\\384\\";
  const std::string b = "B\\ \\ X = 2 Ohm\\  (2 )\\21\\Rstart = 0\\Rend = 9\\line\\120\\33\\";
  const std::string c = "C\\ R = 3 Ohm\\ \\    (5 )\\21N\\Xstart = 0\\Xend = 2\\line\\17\\250\\";
  PutRxLineText(relay, a + b + c);
  editor.Show(&relay, 400);
  ASSERT_EQ(editor.Entries().size(), 3u);
  editor.ListClick(1);
  EXPECT_EQ(editor.Cell(RxLineRow::R), " ");
  EXPECT_EQ(editor.Cell(RxLineRow::X), "2");
  EXPECT_EQ(editor.Cell(RxLineRow::Colour), "2");
  EXPECT_EQ(editor.Cell(RxLineRow::Thickness), "1") << "two blanks";
  EXPECT_EQ(editor.Plane(), OverlayPlane::Phase);
  EXPECT_EQ(editor.RowTitle(RxLineRow::End), "Xend") << "a list click leaves the titles";
  editor.SetCell(RxLineRow::End, "12");
  // Only the edited end changes, from 9 to 12. The label stays at 120 and 33, where it was stored,
  // and does not go back to a default place.
  editor.Modify();
  EXPECT_EQ(RxLineText(relay), a + "B\\ \\ X = 2 Ohm\\  (2 )\\21\\Rstart = 0\\Rend = 12\\line\\120\\33\\" + c);

  editor.ListClick(0);
  ASSERT_TRUE(editor.ModifyEnabled());
  editor.Delete();
  EXPECT_FALSE(editor.ModifyEnabled()) << "the line it worked on is gone";
  EXPECT_EQ(RxLineText(relay), "B\\ \\ X = 2 Ohm\\  (2 )\\21\\Rstart = 0\\Rend = 12\\line\\120\\33\\" + c);
  EXPECT_EQ(editor.Entries().size(), 2u);

  // The text is replaced behind the editor's back while its list still has two entries. Modify
  // must look for the record in the text itself and write nothing when it is not there.
  PutRxLineText(relay, c);
  editor.ListClick(1);
  editor.Modify();
  EXPECT_EQ(RxLineText(relay), c) << "the text has no second record";
}

TEST_F(RxLineEditorTest, TheColourCellTakesThePickersSwatch) {
  editor.SelectCell(RxLineRow::Colour);
  EXPECT_TRUE(editor.PickerShown());
  editor.ColorPicked(45, 25);
  EXPECT_EQ(editor.Cell(RxLineRow::Colour), "10");
  EXPECT_FALSE(editor.PickerShown());
  EXPECT_EQ(editor.ColourCellIndex(), 10);
  editor.SetCell(RxLineRow::Colour, "0");
  // The index is held between 1 and 16: 0 gives 1 and 40 gives 16.
  EXPECT_EQ(editor.ColourCellIndex(), 1);
  editor.SetCell(RxLineRow::Colour, "40");
  EXPECT_EQ(editor.ColourCellIndex(), 16);
  editor.SelectCell(RxLineRow::Name);
  EXPECT_FALSE(editor.PickerShown());
}

TEST_F(RxLineEditorTest, TheTwentySecondLineIsRefusedAndSeparatorsNeverEnterTheName) {
  editor.Show(&relay, 400);
  editor.SetCell(RxLineRow::Name, editor.Paste(RxLineRow::Name, "a\\b;c"));
  for (int k = 0; k < 22; ++k) editor.Add();
  EXPECT_EQ(messages, std::vector<std::string>{"A relay holds at most 21 R-X lines"});
  // Every record has ten items, so 21 lines make 210. The last of the 22 calls adds nothing and
  // brings the single message.
  EXPECT_EQ(SplitItems(RxLineText(relay)).size(), 210u);
  EXPECT_EQ(editor.Entries()[0].substr(0, 4), "abc\\");

  editor.SetCell(RxLineRow::Name, "x;y");
  // The click loads the stored name over the one just typed, so it has to be set again before
  // Modify, which works on the entry clicked.
  editor.ListClick(0);
  editor.SetCell(RxLineRow::Name, "x;y");
  editor.Modify();
  EXPECT_EQ(RxLineText(relay).substr(0, 4), "xy\\ ") << "removed on write";
}

}  // namespace
}  // namespace netprot
