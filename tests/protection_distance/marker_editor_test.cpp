// The rules of the impedance marker window.

#include "protection/distance/marker_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/diagram_fixture.h"
#include "model/text/number_text.h"
#include "protection/distance/overlay_items.h"

namespace netprot {
namespace {

// Drives the marker editor through the calls a window would make and checks three results: the
// cells, the list entries and the marker text stored on the relay. The fixture subscribes to the
// editor's three notifications and keeps what arrives, so a test can also assert that nothing was
// announced. Show ties the editor to a relay; Add, Modify and Delete then act on that relay's
// text, and Modify and Delete work on the entry picked by ListClick. Cells keep their values
// between steps, so later expectations depend on the edits before them.
class MarkerEditorTest : public testing::DiagramTest {
 protected:
  // Members are destroyed in reverse order of declaration, so each subscription goes before the
  // container or counter its handler writes to, and before the editor. Keep the subscriptions
  // declared after what they touch.
  MarkerEditorTest() {
    messageSub = editor.messages.Subscribe([this](std::string_view m) { messages.emplace_back(m); });
    changeSub = editor.relayChanged.Subscribe([this](TComp& r) { changed.push_back(&r); });
    settledSub = editor.messagesSettled.Subscribe([this] { ++settled; });
  }
  // Plays one finished keystroke: the text is put in the cell first, then KeyUp is sent for that
  // row. Tests that only need a cell's content call SetCell alone.
  void Enter(MarkerRow row, const char* text) {
    editor.SetCell(row, text);
    editor.KeyUp(row);
  }

  TComp& relay = Place("measZ_d_img");
  MarkerEditor editor{diagram};
  std::vector<std::string> messages;
  std::vector<TComp*> changed;
  Subscription messageSub;
  Subscription changeSub;
  int settled = 0;
  Subscription settledSub;
};

TEST_F(MarkerEditorTest, TheOtherFormFollowsWhileTyping) {
  struct Case {
    MarkerRow row1;
    const char* value1;
    MarkerRow row2;
    const char* value2;
    const char* out1;
    const char* out2;
  };
  // The first case is 3 + j4, so the magnitude is 5 and the angle atan(4/3) = 53.13 degrees. A
  // comma is read as a decimal mark, an angle of 180 must give "0.0" for X and not a negative
  // zero, and one unreadable cell turns both computed cells into "?".
  const Case cases[] = {
      {MarkerRow::R, "3", MarkerRow::X, "4", "5.0", "53.13"},
      {MarkerRow::Magnitude, "0,5", MarkerRow::Angle, "0", "0.5", "0.0"},
      {MarkerRow::Magnitude, "2500000", MarkerRow::Angle, "0", "2500000", "0.0"},
      {MarkerRow::Magnitude, "2", MarkerRow::Angle, "180", "-2.0", "0.0"},
      {MarkerRow::Magnitude, "3.45", MarkerRow::Angle, "90", "0.0", "3.45"},
      {MarkerRow::Magnitude, "1", MarkerRow::Angle, "270", "0.0", "-1.0"},
      {MarkerRow::Magnitude, "2", MarkerRow::Angle, "30", "1.7321", "1.0"},
      {MarkerRow::R, "0.001", MarkerRow::X, "0", "0.001", "0.0"},
      {MarkerRow::R, "1234.5", MarkerRow::X, "0", "1234.5", "0.0"},
      {MarkerRow::R, "x", MarkerRow::X, "0", "?", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value1);
    Enter(c.row1, c.value1);
    Enter(c.row2, c.value2);
    // The first row of a case tells which form was typed; the results are read from the two cells
    // of the other form.
    const bool rectangular = c.row1 == MarkerRow::R;
    EXPECT_EQ(editor.Cell(rectangular ? MarkerRow::Magnitude : MarkerRow::R), c.out1);
    EXPECT_EQ(editor.Cell(rectangular ? MarkerRow::Angle : MarkerRow::X), c.out2);
    EXPECT_EQ(editor.Polar(), !rectangular);
  }
  // The separator is global, so it is set back before the test ends. The angle text was made while
  // the comma was in force and keeps it afterwards.
  SetDecimalSeparator(',');
  Enter(MarkerRow::R, "3");
  Enter(MarkerRow::X, "4");
  SetDecimalSeparator('.');
  EXPECT_EQ(editor.Cell(MarkerRow::Angle), "53,13");
}

TEST_F(MarkerEditorTest, RecordsAreAddedInTheFormLastEnteredWithNewLabelOffsets) {
  editor.Show(&relay);
  editor.Add();
  EXPECT_EQ(MarkerText(relay), "marker 1\\ Z = 0 Ohm\\ \xD8 = 0 deg\\   ( 1 )\\both\\point\\0\\-18\\")
      << "polar before any edit";
  // Entering R and X last switches the record from the polar to the rectangular form, with the
  // numbers as typed: "2", not "2.0".
  editor.SetCell(MarkerRow::Name, "M1");
  Enter(MarkerRow::R, "2");
  Enter(MarkerRow::X, "5");
  editor.SetPlane(OverlayPlane::Phase);
  editor.Add();
  // A list entry shows the first five items of a record. The stored text has eight, ending with
  // the kind word and the two label offsets, which start at 0 and -18.
  EXPECT_EQ(editor.Entries().back(), "M1\\ R = 2 Ohm\\ X = 5 Ohm\\   ( 1 )\\21\\");
  EXPECT_EQ(MarkerText(relay).substr(MarkerText(relay).find("M1")),
            "M1\\ R = 2 Ohm\\ X = 5 Ohm\\   ( 1 )\\21\\point\\0\\-18\\");
  EXPECT_EQ(changed.size(), 2u);

  // Both bad cells are reported by a single Add, one message per row, and no record is taken.
  editor.SetCell(MarkerRow::Angle, "4x");
  editor.SetCell(MarkerRow::Type, "");
  editor.Add();
  EXPECT_EQ(messages, (std::vector<std::string>{"error in row 5", "error in row 6"}));
  EXPECT_EQ(editor.Entries().size(), 2u);
  EXPECT_EQ(settled, 2) << "the refused Add leaves its notices up";
  // A later Add that takes the record puts them away, and so does a Modify that takes one.
  editor.SetCell(MarkerRow::Angle, "4");
  editor.SetCell(MarkerRow::Type, "2");
  editor.Add();
  EXPECT_EQ(editor.Entries().size(), 3u);
  EXPECT_EQ(settled, 3);
  // Modify needs a picked entry, so the click has to come first.
  editor.ListClick(0);
  editor.Modify();
  EXPECT_EQ(settled, 4);
}

TEST_F(MarkerEditorTest, ModifyingAndDeletingKeepTheOtherRecordsWhole) {
  // The label offsets differ in every record, so a value that lands in the wrong record shows up.
  // The middle record is polar and its neighbours are rectangular.
  PutMarkerText(relay,
                "A\\ R = 1 Ohm\\ X = 1 Ohm\\   ( 1 )\\both\\point\\3\\4\\"
                "B\\ Z = 2 Ohm\\ \xD8 = 30 deg\\   ( 6 )\\21N\\point\\5\\6\\"
                "C\\ R = 3 Ohm\\ X = 3 Ohm\\   ( 11 )\\21\\point\\7\\8\\");
  editor.Show(&relay);
  ASSERT_EQ(editor.Entries().size(), 3u);
  // The click loads the record into the cells and computes the other form: 2 at 30 degrees gives R
  // = 2 cos 30 = 1.7321 and X = 2 sin 30 = 1.0. The stored magnitude stays "2".
  editor.ListClick(1);
  EXPECT_TRUE(editor.ModifyEnabled());
  EXPECT_EQ(editor.Cell(MarkerRow::Name), "B");
  EXPECT_EQ(editor.Cell(MarkerRow::Magnitude), "2");
  EXPECT_EQ(editor.Cell(MarkerRow::R), "1.7321");
  EXPECT_EQ(editor.Cell(MarkerRow::X), "1.0");
  EXPECT_EQ(editor.Cell(MarkerRow::Type), "6");
  EXPECT_EQ(editor.Plane(), OverlayPlane::Residual);
  editor.SetCell(MarkerRow::Name, "B2");
  editor.Modify();
  // A finished Modify drops the selection, so another one needs a new click. The offsets 5 and 6
  // survive although no list entry carries them.
  EXPECT_FALSE(editor.ModifyEnabled());
  EXPECT_EQ(MarkerText(relay),
            "A\\ R = 1 Ohm\\ X = 1 Ohm\\   ( 1 )\\both\\point\\3\\4\\"
            "B2\\ Z = 2 Ohm\\ \xD8 = 30 deg\\   ( 6 )\\21N\\point\\5\\6\\"
            "C\\ R = 3 Ohm\\ X = 3 Ohm\\   ( 11 )\\21\\point\\7\\8\\");
  EXPECT_EQ(editor.Entries()[1], "B2\\ Z = 2 Ohm\\ \xD8 = 30 deg\\   ( 6 )\\21N\\");

  // Deleting the clicked record leaves nothing selected, and the Modify that follows must not hit
  // a neighbour. The magnitude before it is 3 times the square root of 2, 4.2426.
  editor.ListClick(2);
  EXPECT_EQ(editor.Cell(MarkerRow::R), "3");
  EXPECT_EQ(editor.Cell(MarkerRow::Magnitude), "4.2426");
  EXPECT_FALSE(editor.Polar());
  editor.Delete();
  EXPECT_FALSE(editor.ModifyEnabled()) << "the marker it worked on is gone";
  editor.Modify();
  EXPECT_EQ(editor.Entries().size(), 2u);
  editor.ListClick(0);
  editor.Delete();
  EXPECT_EQ(MarkerText(relay), "B2\\ Z = 2 Ohm\\ \xD8 = 30 deg\\   ( 6 )\\21N\\point\\5\\6\\");
  // With A gone, B2 has moved up to index 0.
  editor.ListClick(0);
  editor.Delete();
  EXPECT_EQ(MarkerText(relay), "") << "deleting the only marker";
  EXPECT_TRUE(editor.Entries().empty());
}

TEST_F(MarkerEditorTest, ATextOfAnotherShapeIsLeftAsItIsByModify) {
  // The sixth item is "pt" where a marker record has "point", so Modify must neither rewrite the
  // text nor announce a change.
  PutMarkerText(relay, "A\\ R = 1 Ohm\\ X = 1 Ohm\\   ( 1 )\\both\\pt\\3\\4\\");
  editor.Show(&relay);
  editor.ListClick(0);
  editor.Modify();
  EXPECT_EQ(MarkerText(relay), "A\\ R = 1 Ohm\\ X = 1 Ohm\\   ( 1 )\\both\\pt\\3\\4\\");
  EXPECT_TRUE(changed.empty());
}

TEST_F(MarkerEditorTest, WithoutARelayMarkersAreListedButNothingIsStored) {
  editor.Show(nullptr);
  editor.Add();
  EXPECT_EQ(editor.Entries().size(), 1u);
  editor.ListClick(0);
  // The new name stays in the cell only: with no relay, Modify leaves the entry as it was, and its
  // first eight characters still read "marker 1".
  editor.SetCell(MarkerRow::Name, "renamed");
  editor.Modify();
  EXPECT_EQ(editor.Entries()[0].substr(0, 8), "marker 1");
  EXPECT_FALSE(editor.ModifyEnabled());
  EXPECT_TRUE(changed.empty());
}

TEST_F(MarkerEditorTest, TheTwentySecondMarkerIsRefused) {
  editor.Show(&relay);
  for (int k = 0; k < 21; ++k) editor.Add();
  EXPECT_TRUE(messages.empty());
  // The text is copied before the refused Add, which must leave it unchanged to the byte. The
  // twenty-first marker was still accepted without a message.
  const std::string text = MarkerText(relay);
  editor.Add();
  EXPECT_EQ(messages, std::vector<std::string>{"A relay holds at most 21 markers"});
  EXPECT_EQ(MarkerText(relay), text);
  EXPECT_EQ(editor.Entries().size(), 21u);
}

TEST_F(MarkerEditorTest, KeysAndPastesAreFilteredByRow) {
  // An empty result means the key is dropped. A comma comes back as the separator in force, here
  // the point, while the backspace and paste keys pass through.
  EXPECT_EQ(editor.KeyPress(MarkerRow::R, 'a'), std::nullopt);
  EXPECT_EQ(editor.KeyPress(MarkerRow::R, ','), '.');
  EXPECT_EQ(editor.KeyPress(MarkerRow::X, '-'), '-');
  EXPECT_EQ(editor.KeyPress(MarkerRow::X, kBackspaceKey), kBackspaceKey);
  EXPECT_EQ(editor.KeyPress(MarkerRow::Type, kPasteKey), kPasteKey);
  // A backslash ends an item in the stored text, so one inside a name would split the record.
  // Paste applies the same filter character by character instead of refusing the whole text.
  for (char c : {';', '\\', '\xA3', '\xA4'}) EXPECT_EQ(editor.KeyPress(MarkerRow::Name, c), std::nullopt);
  EXPECT_EQ(editor.KeyPress(MarkerRow::Name, 'a'), 'a');
  EXPECT_EQ(editor.Paste(MarkerRow::Name, "a;b\\c\xA4"), "abc");
  EXPECT_EQ(editor.Paste(MarkerRow::R, "1,5 Ohm"), "1.5");

  // Selecting the type row opens the picker, and a pick at a position writes the symbol number
  // into the cell and closes it again.
  editor.SelectCell(MarkerRow::Type);
  EXPECT_TRUE(editor.PickerShown());
  editor.TypePicked(50, 30);
  EXPECT_EQ(editor.Cell(MarkerRow::Type), "8");
  EXPECT_FALSE(editor.PickerShown());
}

}  // namespace
}  // namespace netprot
