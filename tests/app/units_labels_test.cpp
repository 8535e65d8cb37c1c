/*
 * Checks the units window, which turns three choices into caption texts and stores them in the
 * diagram's settings, and the labels window, whose boxes switch the label flag of the palette
 * entries of a type. Edits stay in the window until Accept or Apply; Cancel goes back to the state
 * seen when the window was activated or shown. The labels window also writes that state back to
 * the palette. The remaining cases cover the hint's close corner, the label filter and the note
 * memo's size.
 */
#include "app/units_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "model/diagram/diagram.h"
#include "model/types/component_type.h"

namespace netprot {
namespace {

TEST(UnitsDialogTest, AcceptStoresChoicesAndGivesTexts) {
  struct Case {
    UnitChoices choices;
    const char* caption;
    const char* timeDiff;
  };
  // The choices are indexes for current, voltage and power, in that order: {1, 0, 2} gives kA, V
  // and MW (MVA). The time difference text follows the current alone, so the second and fourth
  // rows share "[ kA ]" although their voltages differ.
  const Case cases[] = {
      {{0, 0, 0}, "A V W (VA)", "[ A ]"},
      {{1, 0, 2}, "kA V MW (MVA)", "[ kA ]"},
      {{0, 1, 1}, "A kV kW (kVA)", "[ A ]"},
      {{1, 1, 2}, "kA kV MW (MVA)", "[ kA ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    DiagramSettings settings;
    UnitsDialog dialog;
    dialog.Activate();
    dialog.shown = c.choices;
    const UnitTexts texts = dialog.Accept(settings);
    EXPECT_EQ(texts.MenuCaption(), c.caption);
    EXPECT_EQ(texts.timeDiffCurrent, c.timeDiff);
    EXPECT_EQ(ReadResultUnits(settings), c.choices);
  }
}

TEST(UnitsDialogTest, CancelRestoresChoicesSeenAtActivationAndLeavesDiagram) {
  DiagramSettings settings;
  UnitsDialog dialog;
  dialog.shown = {1, 1, 2};
  dialog.Accept(settings);
  // Cancel must come back to the choices standing here, so the edit to {0, 0, 1} has to follow the
  // activation.
  dialog.Activate();
  dialog.shown = {0, 0, 1};
  dialog.Cancel();
  EXPECT_EQ(dialog.shown, (UnitChoices{1, 1, 2}));
  EXPECT_EQ(ReadResultUnits(settings), (UnitChoices{1, 1, 2}));
}

// Index 3 for power is just past the highest choice, 2, and index 2 for current just past 1. These
// read as 0, as negative ones do, whether they were put into the settings directly or through
// WriteResultUnits.
TEST(UnitsDialogTest, ValuesOutOfRangeReadAsBaseUnits) {
  DiagramSettings settings;
  settings.resultUnits = {7, -1, 3};  // e.g. from a damaged file
  EXPECT_EQ(ReadResultUnits(settings), (UnitChoices{0, 0, 0}));
  EXPECT_EQ(UnitTextsOf({5, 5, 5}).MenuCaption(), "A V W (VA)");
  WriteResultUnits(settings, {2, 9, -4});
  EXPECT_EQ(ReadResultUnits(settings), (UnitChoices{0, 0, 0}));
}

TEST(LabelTypeNamesTest, ThirtyFiveDistinctNamesInWindowOrder) {
  const auto& names = LabelTypeNames();
  EXPECT_EQ(names.front(), "Capacitor");
  EXPECT_EQ(names[9], "Three-winding transformer");
  EXPECT_EQ(names.back(), "Unsymmetrical load");
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
}

// A palette with the three-winding transformer in two symbols and four orientations, a
// bus, and a type no box names.
class LabelOptionsTest : public ::testing::Test {
 protected:
  LabelOptionsTest() {
    PaletteScan scan;
    for (const char* symbol : {"tr3a", "tr3b"})
      for (const char* orientation : {"a", "b", "c", "d"}) {
        PaletteImage image;
        image.name = std::string(symbol) + "_" + orientation + "_img";
        // The text before the first semicolon is the type name that ties an entry to its box. All
        // eight images carry the same one, so one box gathers 2 symbols x 4 orientations = 8
        // entries.
        image.hint = "Three-winding transformer;;;;1;0,0;;;0,0;";
        scan.images.push_back(image);
      }
    PaletteImage bus;
    bus.name = "bus_a_img";
    bus.hint = "bus;;;;1;0,0;;;0,0;";
    scan.images.push_back(bus);
    PaletteImage other;
    other.name = "other_a_img";
    other.hint = "Something else;;;;1;0,0;;;0,0;";
    scan.images.push_back(other);
    diagram.GetPalette().CreateComp(std::move(scan));
    // Bound once the palette is filled, since the tests look up boxes and their entries before any
    // Show.
    options.Bind(diagram.GetPalette());
  }

  // Palette types are found by image name plus "_m", such as "bus_a_img_m". The result is
  // dereferenced unchecked, so pass only names the constructor added.
  Telcomp& Type(const char* image) { return *diagram.GetPalette().FindType(std::string(image) + "_m"); }

  TCompSet diagram;
  LabelOptions options;
};

TEST_F(LabelOptionsTest, UncheckedTypeHidesLabelsOfAllItsEntries) {
  ASSERT_EQ(options.FindBox("Three-winding transformer")->entries.size(), 8u);
  ASSERT_EQ(options.FindBox("bus")->entries.size(), 1u);
  // Hidden beforehand, so that an Apply reaching beyond the boxes and turning it on would be
  // noticed.
  Type("other_a_img").PutShowLab(false);

  options.Show();
  options.FindBox("Three-winding transformer")->checked = false;
  options.Apply();
  for (Telcomp* entry : options.FindBox("Three-winding transformer")->entries) EXPECT_FALSE(entry->GetShowLab());
  EXPECT_TRUE(Type("bus_a_img").GetShowLab());
  EXPECT_FALSE(Type("other_a_img").GetShowLab());  // no box: left alone
}

TEST_F(LabelOptionsTest, CancelRestoresAndAppliesStateSeenAtShow) {
  options.ClearAll();
  options.FindBox("bus")->checked = true;
  options.filterOnly = true;
  options.Accept();
  ASSERT_FALSE(Type("tr3a_a_img").GetShowLab());

  // This Show takes the state Cancel must restore: only the bus checked and the filter on. The
  // Apply below has already changed the palette, so Cancel has to write the flags back as well as
  // reset the boxes.
  options.Show();
  options.SetAll();
  options.filterOnly = false;
  options.Apply();
  ASSERT_TRUE(Type("tr3a_a_img").GetShowLab());
  options.hintVisible = true;
  options.Cancel();

  EXPECT_FALSE(options.FindBox("Three-winding transformer")->checked);
  EXPECT_TRUE(options.FindBox("bus")->checked);
  EXPECT_TRUE(options.filterOnly);
  EXPECT_FALSE(options.hintVisible);
  for (Telcomp* entry : options.FindBox("Three-winding transformer")->entries) EXPECT_FALSE(entry->GetShowLab());
  EXPECT_TRUE(Type("bus_a_img").GetShowLab());
}

// A window closed by its title bar applies nothing: shown again it shows what the diagram
// shows, and Cancel then keeps it.
TEST_F(LabelOptionsTest, ShownAgainAfterCloseShowsTheAppliedState) {
  options.FindBox("bus")->checked = false;
  options.Accept();
  ASSERT_FALSE(Type("bus_a_img").GetShowLab());

  options.Show();
  options.ClearAll();
  options.FindBox("bus")->checked = true;
  options.filterOnly = true;
  // closed here, nothing applied
  options.Show();
  EXPECT_TRUE(options.FindBox("Three-winding transformer")->checked);
  EXPECT_FALSE(options.FindBox("bus")->checked);
  EXPECT_FALSE(options.filterOnly);

  options.Cancel();
  for (Telcomp* entry : options.FindBox("Three-winding transformer")->entries) EXPECT_TRUE(entry->GetShowLab());
  EXPECT_FALSE(Type("bus_a_img").GetShowLab());
  EXPECT_FALSE(options.filterOnly);
}

TEST(LabelOptionsHintTest, OnlyTheCloseCornerHidesTheHint) {
  LabelOptions options;
  options.ToggleHint();
  // One press is a pixel too far right, the next a pixel too low; (19, 15) is the last point still
  // inside the corner.
  options.HintMemoPressed(20, 5);
  options.HintMemoPressed(5, 16);
  EXPECT_TRUE(options.hintVisible);
  options.HintMemoPressed(19, 15);
  EXPECT_FALSE(options.hintVisible);
}

TEST(LabelFilterTest, OnlyMarkedLabelsPassTheFilter) {
  EXPECT_TRUE(LabelPassesFilter("T1", false));
  EXPECT_TRUE(LabelPassesFilter("", false));
  // The mark counts only as the label's last byte. A hex escape takes in every hex digit after it,
  // so text starting with a digit or A to F could not follow it directly in the literal.
  EXPECT_TRUE(LabelPassesFilter("T1\xA4", true));
  EXPECT_FALSE(LabelPassesFilter("T1", true));
  EXPECT_FALSE(LabelPassesFilter("\xA4T1", true));
  EXPECT_FALSE(LabelPassesFilter("", true));
}

// The margin is 8 in each direction: 300 x 200 leaves 292 x 192, while 4 - 8 and 0 - 8 are raised
// to 0.
TEST(NoteMemoSizeTest, FillsWindowLessMarginNeverNegative) {
  EXPECT_EQ(NoteMemoSize(300, 200), (Size{292, 192}));
  EXPECT_EQ(NoteMemoSize(4, 0), (Size{0, 0}));
}

}  // namespace
}  // namespace netprot
