// The chart's "Markers" and "Current and Time Lines" windows keyed as a user keys them:
// the value rows behave as a grid's value column, a list line can be taken up again after
// "Modify", the kind buttons leave the grid alone when clicked again, and what was typed
// outlives "Close".

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../support_qt/typed_keys.h"
#include "model/text/number_text.h"
#include "protection/chart/chart_lines.h"
#include "protection/chart/chart_markers.h"
#include "protection/chart/qt/label_list_forms.h"

namespace netprot {
namespace {

using testing::EnterRow;
using testing::KeyCase;
using testing::Rows;
using testing::RowTexts;
using testing::TypeKeys;

// A click on the button's circle.
void ClickKind(QRadioButton& button) { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2)); }

void ClickLine(QListWidget& list, int k) {
  // Item rectangles are in viewport coordinates and the list gets its mouse events through the
  // viewport, so the click goes there, not to the list widget itself.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(k)).center());
}

// The expected text is built with the separator in use, because a typed comma must come out as
// that character: "25", one step left, then a comma gives 2, separator, 5.
const std::string kSep(1, GetDecimalSeparator());

TEST(ChartListWindowKeys, MarkerRowsKeyAsAGrid) {
  constexpr int kName = 0, kCurrent = 1, kTime = 2, kVoltage = 3;
  // Untouched rows read marker 1|50000|1|1000|1. The first character typed into an entered row
  // replaces its text, while Home or End first keeps it: "5{Home}12" gives 5, then 125, but
  // "{End}{BS}9{Home}{Del}" turns 50000 into 5000, 50009 and 0009. Letters are refused in the
  // number rows and a semicolon is dropped from the name.
  const KeyCase cases[] = {
      {kCurrent, "5{Home}12", "marker 1|125|1|1000|1"},
      {kCurrent, "{Tab}7", "marker 1|50000|7|1000|1"},
      {kVoltage, "{S-Tab}2", "marker 1|50000|2|1000|1"},
      {kName, "{End}{Down}3{Return}4", "marker 1|3|4|1000|1"},
      {kName, "{Down}Q{Return}R", "marker 1|50000|1|1000|1"},
      {kTime, "{Up}{Up}x", "x|50000|1|1000|1"},
      {kCurrent, "{End}{BS}9{Home}{Del}", "marker 1|0009|1|1000|1"},
      {kTime, "25{Left},", "marker 1|50000|2" + kSep + "5|1000|1"},
      {kName, "{End};Q", "marker 1Q|50000|1|1000|1"},
      {kVoltage, "{Down}{Up}{Up}{Up}8", "marker 1|8|1|1000|1"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new list and form for each case, since typed text stays in a form and would change the
    // next case's start.
    ChartMarkers markers;
    TMarkerForm form(markers, nullptr);
    form.ShowFor(1000.0f, 100000.0f);
    ASSERT_TRUE(EnterRow(form, *form.Row(c.row)));
    TypeKeys(c.keys);
    EXPECT_EQ(RowTexts(Rows(form, kMarkerCells)), c.expected);
  }
}

TEST(ChartListWindowKeys, LineRowsKeyAsAGrid) {
  // Row numbers, not a running count: rows 2 and 4 are passed over, so two Tabs from the value in
  // row 1 end on the start in row 3.
  constexpr int kName = 0, kValue = 1, kStart = 3, kThickness = 5;
  const KeyCase cases[] = {
      {kValue, "5{Home}12", "aa|125|1|0.01|10.0|2"},
      {kValue, "{Tab}{Tab}5", "aa|50000|1|5|10.0|2"},
      {kStart, "{End}{BS}2{Home}{Del}", "aa|50000|1|.02|10.0|2"},
      {kThickness, "{Up}{Up}3{Return}4", "aa|50000|1|3|4|2"},
      {kName, "{End}{Down}7", "aa|7|1|0.01|10.0|2"},
      {kName, "b;c", "bc|50000|1|0.01|10.0|2"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    ChartLines lines;
    TLineForm form(lines, nullptr);
    form.ShowFor(100000.0f);
    ASSERT_TRUE(EnterRow(form, *form.Row(c.row)));
    TypeKeys(c.keys);
    EXPECT_EQ(RowTexts(Rows(form, kLineCells)), c.expected);
  }
}

TEST(ChartListWindowKeys, AMarkerIsModifiedTwiceAndTypedTextOutlivesClose) {
  ChartMarkers markers;
  TMarkerForm form(markers, nullptr);
  form.ShowFor(1000.0f, 100000.0f);
  ASSERT_TRUE(EnterRow(form, *form.Row(0)));
  TypeKeys("M1");
  form.Button("Add")->click();
  ASSERT_EQ(markers.lines.size(), 1u);

  // The second round clicks the line that was just modified, which must enable the button again.
  for (const char* time : {"2", "3"}) {
    SCOPED_TRACE(time);
    ClickLine(*form.List(), 0);
    ASSERT_TRUE(form.Button("Modify")->isEnabled()) << "the same line taken up again";
    ASSERT_TRUE(EnterRow(form, *form.Row(static_cast<int>(MarkerCell::Time))));
    TypeKeys(time);
    form.Button("Modify")->click();
    // The blank before and the "s" after fix the whole number, so a time of 2 is not found in 25s.
    EXPECT_NE(markers.lines[0].find(std::string(" t = ") + time + "s"), std::string::npos) << markers.lines[0];
  }

  ASSERT_TRUE(EnterRow(form, *form.Row(0)));
  TypeKeys("kept");
  form.Button("Close")->click();
  ASSERT_TRUE(form.isHidden());
  // Showing the window again with the same arguments must not put the starting name back.
  form.ShowFor(1000.0f, 100000.0f);
  EXPECT_EQ(form.Row(0)->text(), "kept");
}

// The error message takes the keyboard; dismissed by Return, the space bar or a click it
// gives it back to where it was, and the next key edits no row the user did not choose.
TEST(ChartListWindowKeys, TheErrorMessageGivesTheKeyboardBack) {
  const int time = static_cast<int>(MarkerCell::Time);
  for (const char* dismiss : {"{Return}", " ", "click"}) {
    SCOPED_TRACE(dismiss);
    ChartMarkers markers;
    TMarkerForm form(markers, nullptr);
    form.ShowFor(1000.0f, 100000.0f);
    ASSERT_TRUE(EnterRow(form, *form.Row(time)));
    TypeKeys("1..2");
    QPushButton& add = *form.Button("Add");
    // A mouse click moves the focus to the button, which click() would not do; the focus check
    // after the message relies on it.
    QTest::mouseClick(&add, Qt::LeftButton);
    QPushButton& message = *form.MessageButton();
    ASSERT_TRUE(message.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), &message);
    // Wrapped in a string_view so that the characters are compared, not two pointers.
    if (std::string_view(dismiss) == "click")
      QTest::mouseClick(&message, Qt::LeftButton);
    else
      TypeKeys(dismiss);
    EXPECT_FALSE(message.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &add);
    const std::string before = RowTexts(Rows(form, kMarkerCells));
    TypeKeys("5");
    EXPECT_EQ(RowTexts(Rows(form, kMarkerCells)), before);
    // Still empty: the refused marker was not stored, and neither the dismissing key nor the 5
    // pressed "Add" with success.
    EXPECT_TRUE(markers.lines.empty());
  }
}

TEST(ChartListWindowKeys, AKindButtonClickedAgainKeepsTheGrid) {
  ChartLines lines;
  TLineForm form(lines, nullptr);
  form.ShowFor(100000.0f);
  auto* current = form.findChild<QRadioButton*>("CurrBut");
  auto* time = form.findChild<QRadioButton*>("TimeBut");
  ASSERT_TRUE(current->isChecked());
  const int value = static_cast<int>(LineCell::Value);

  ASSERT_TRUE(EnterRow(form, *form.Row(value)));
  TypeKeys("777");
  // A reset would show here as 50000 in place of 777.
  ClickKind(*current);
  EXPECT_EQ(form.Row(value)->text(), "777") << "already a current line";
  ClickKind(*time);
  EXPECT_EQ(form.Row(value)->text(), "1") << "a time line starts at 1 s";
  ASSERT_TRUE(EnterRow(form, *form.Row(value)));
  TypeKeys("4");
  ClickKind(*time);
  EXPECT_EQ(form.Row(value)->text(), "4");
  // Changing the kind does restart the value: the current line comes back with 50000, not with the
  // 777 typed earlier.
  ClickKind(*current);
  EXPECT_EQ(form.Row(value)->text(), "50000");
}

}  // namespace
}  // namespace netprot
