// What grid cells show besides their texts: captions, element titles, colours, show
// choices and the pickers' choices at a click.

#include "settings/settings_display.h"

#include <gtest/gtest.h>

namespace netprot {
namespace {

// Checks the lookups that turn a window kind, a row, a column, a cell text or a click position
// into what is displayed. They are called directly with their arguments, so no relay or grid is
// set up and the order of calls is free. The window kind runs through the caption, title and plane
// lookups, because the same row or column number means different things in the PGQ and recloser
// windows.
TEST(SettingsDisplay, RowCaptions) {
  using K = SettingsWindowKind;
  EXPECT_EQ(RowCaptionOf(K::Pgq, 1).text, "  Curve group");
  EXPECT_FALSE(RowCaptionOf(K::Pgq, 1).title);
  EXPECT_EQ(RowCaptionOf(K::Pgq, 5).text, "  Curve modifiers t\" = B t+C\"");
  EXPECT_FALSE(RowCaptionOf(K::Pgq, 5).title) << "a row caption in the PGQ window";
  EXPECT_TRUE(RowCaptionOf(K::Recloser, 5).title) << "a section title in the recloser window";
  EXPECT_EQ(RowCaptionOf(K::Recloser, 5).text, "Curve modifiers t\" = B t+C\"");
  // The expected text holds single-byte character codes, \xD8 and \xB0, not UTF-8 sequences;
  // saving them as UTF-8 would break the comparison.
  EXPECT_EQ(RowCaptionOf(K::Pgq, 22).text, "  \xD8 line (\xB0)");
  // The two windows differ by the blank after the comma, so their captions cannot share one
  // string.
  EXPECT_EQ(RowCaptionOf(K::Recloser, 19).text, "  Max current [A, prim]");
  EXPECT_EQ(RowCaptionOf(K::Pgq, 19).text, "  Max current [A,prim]");
  for (int row : {0, 9, 18, 27}) EXPECT_TRUE(RowCaptionOf(K::Pgq, row).title) << row;
  EXPECT_EQ(RowCaptionOf(K::Pgq, 27).text, "Activation test");
  // A row without a caption yields an empty text instead of an error.
  EXPECT_EQ(RowCaptionOf(K::Recloser, 1).text, "");
  EXPECT_EQ(RowCaptionOf(K::Pgq, 31).text, "");
}

TEST(SettingsDisplay, ElementTitles) {
  using K = SettingsWindowKind;
  EXPECT_EQ(ElementTitleOf(K::Pgq, 1, 0, true).text, "51P ");
  EXPECT_EQ(ElementTitleOf(K::Pgq, 2, 9, true).text, "50G");
  const ElementTitle q = ElementTitleOf(K::Pgq, 3, 0, true);
  EXPECT_EQ(q.text, "51Q(3*I  )");
  EXPECT_EQ(q.subscriptAfter, "51Q(3*I");
  EXPECT_EQ(ElementTitleOf(K::Pgq, 3, 9, false).text, "50Q(I  )");
  EXPECT_EQ(ElementTitleOf(K::Pgq, 1, 3, true).text, "");
  EXPECT_EQ(ElementTitleOf(K::Recloser, 4, 0, true).text, "51G ");
  // The recloser title for 51Q has no current in brackets, although the same flag is passed.
  EXPECT_EQ(ElementTitleOf(K::Recloser, 6, 0, true).text, "51Q ");
  EXPECT_EQ(ElementTitleOf(K::Recloser, 1, 9, true).text, "");
}

TEST(SettingsDisplay, ColoursAndChoices) {
  // Whole numbers are held within 1 to 16, so 0 becomes 1 and 20 becomes 16, and leading zeros are
  // accepted. Empty text or anything but digits gives 0, which is outside the colour range.
  const std::pair<const char*, int> colours[] = {{"0", 1},       {"7", 7}, {"16", 16}, {"20", 16}, {"0003", 3},
                                                 {"123456", 16}, {"a", 0}, {"", 0},    {"1.5", 0}};
  for (const auto& [text, number] : colours) EXPECT_EQ(ColourNumberOfText(text), number) << text;
  // The points fit a 4 by 4 field of cells 20 wide, numbered along the second coordinate first: 45
  // / 20 = 2 and 25 / 20 = 1 give 2 * 4 + 1 + 1 = 10.
  EXPECT_EQ(ColourNumberAt(45, 25), 10);
  EXPECT_EQ(ColourNumberAt(0, 0), 1);
  EXPECT_EQ(ColourNumberAt(79, 79), 16);
  EXPECT_EQ(ShowChoiceAt(2), 0);
  EXPECT_EQ(ShowChoiceAt(20), 1);
  EXPECT_EQ(ShowChoiceAt(70), 3);
  EXPECT_EQ(ShowChoiceText("2"), "inv.time");
  EXPECT_EQ(ShowChoiceText("0"), "no test");
  EXPECT_EQ(ShowChoiceText("4"), "");
  // Two digits must not be taken for choice 1 or 2.
  EXPECT_EQ(ShowChoiceText("12"), "");
}

TEST(SettingsDisplay, EditionPlanes) {
  using K = SettingsWindowKind;
  using P = EditionPlane;
  EXPECT_EQ(EditionPlaneCaption(K::Pgq, P::Phase), "PHASE PLANE");
  EXPECT_EQ(EditionPlaneCaption(K::Pgq, P::NegativeSequence), "Neg.Seq.Plane");
  EXPECT_EQ(EditionPlaneCaption(K::Recloser, P::NegativeSequence), "NEGATIVE SEQUENCE PLANE");
  // In the recloser window each of the six columns belongs to exactly one plane, with the split
  // between 4 and 5.
  for (int column = 1; column <= 6; ++column) {
    EXPECT_EQ(ColumnInPlane(K::Recloser, column, P::Phase), column <= 4) << column;
    EXPECT_EQ(ColumnInPlane(K::Recloser, column, P::NegativeSequence), column >= 5) << column;
  }
  EXPECT_TRUE(ColumnInPlane(K::Pgq, 2, P::Phase));
  EXPECT_TRUE(ColumnInPlane(K::Pgq, 3, P::NegativeSequence));
  // A column outside the grid belongs to neither plane, so one plane's answer is not simply the
  // opposite of the other's.
  EXPECT_FALSE(ColumnInPlane(K::Pgq, 4, P::NegativeSequence));
  EXPECT_FALSE(ColumnInPlane(K::Pgq, 0, P::Phase));
}

}  // namespace
}  // namespace netprot
