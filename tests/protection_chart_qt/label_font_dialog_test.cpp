// The floating labels' font dialogue: sizes 8 to 16, the four styles and a colour beside
// them.

#include "protection/chart/qt/label_font_dialog.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>

namespace netprot {
namespace {

TEST(LabelFontDialog, OffersSizesEightToSixteenStylesAndColours) {
  Font start;
  start.name = "Liberation Sans";
  start.size = 10;
  start.style = fsBold;
  start.color = clBlack;
  LabelFontDialog dialog(start);
  auto* sizes = dialog.findChild<QComboBox*>("SizeBox");
  ASSERT_NE(sizes, nullptr);
  ASSERT_EQ(sizes->count(), 9);
  EXPECT_EQ(sizes->itemText(0), "8");
  EXPECT_EQ(sizes->itemText(8), "16");
  EXPECT_EQ(dialog.Chosen(), start) << "opened and taken unchanged";

  auto* colours = dialog.findChild<QComboBox*>("ColorBox");
  ASSERT_NE(colours, nullptr);
  ASSERT_EQ(colours->count(), 16);
  colours->setCurrentIndex(colours->findText("Red"));
  sizes->setCurrentIndex(sizes->findText("14"));
  dialog.findChild<QCheckBox*>("BoldBox")->setChecked(false);
  dialog.findChild<QCheckBox*>("UnderlineBox")->setChecked(true);
  dialog.findChild<QCheckBox*>("StrikeOutBox")->setChecked(true);
  const Font chosen = dialog.Chosen();
  EXPECT_EQ(chosen.color, clRed);
  EXPECT_EQ(chosen.size, 14);
  EXPECT_EQ(chosen.style, fsUnderline | fsStrikeOut);
}

// A label kept with a size or colour the dialogue does not offer opens on the nearest size
// and keeps its colour.
TEST(LabelFontDialog, SizesOutsideTheRangeAndOtherColours) {
  Font start;
  start.size = 24;
  start.color = Color::Rgb(12, 34, 56);
  LabelFontDialog large(start);
  EXPECT_EQ(large.Chosen().size, 16);
  EXPECT_EQ(large.Chosen().color, start.color);
  start.size = 6;
  LabelFontDialog small(start);
  EXPECT_EQ(small.Chosen().size, 8);
}

}  // namespace
}  // namespace netprot
