/*
 * Checks plain functions that turn a path, a palette type, a button mode, a filter mask or a
 * raster into what a control shows or stores. The tables log the row in hand through SCOPED_TRACE,
 * so a failure names its input. The palette test alone builds a diagram, because a type can be
 * looked up only after Initialize has taken in a scan. The others pass their values straight in
 * and share no state.
 */
#include "app/diagram_controls.h"

#include <gtest/gtest.h>

#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/ports/editor_services.h"
#include "model/results/calculation_codes.h"
#include "model/types/component_type.h"
#include "model/types/type_catalogue.h"
#include "platform/raster.h"

namespace netprot {
namespace {

TEST(DirectoryOfPathTest, FolderBeforeTheLastSeparatorFromTheThirdCharacterOn) {
  struct Case {
    const char* path;
    const char* folder;
  };
  // Positions count from 1. The last separator of either kind cuts the path, and only from
  // position 3 on: "ab/x" has it at 3 and gives "ab", "a/x.sld" has it at 2 and gives nothing.
  const Case cases[] = {
      {"C:\\x.sld", "C:"},  // a root: longer than one character, a usable folder
      {"C:\\nets\\north.sld", "C:\\nets"},
      {"/home/eng/north.sld", "/home/eng"},
      {"/x.sld", ""},   // separator at position 1
      {"a/x.sld", ""},  // at position 2
      {"ab/x", "ab"},   // at position 3
      {"C:\\nets/mixed\\n.sld", "C:\\nets/mixed"},
      {"north.sld", ""},
      {"a/", ""},  // shorter than 3
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DirectoryOfPath(c.path), c.folder);
  }
}

// A new user tells the palette's symbols apart by what they say when pointed at.
TEST(PaletteEntryHintTest, TheTypesNameAndItsHelpNote) {
  TCompSet diagram;
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  // The note's first line carries the prefix "(X) ", which the expected hint lacks; the two lines
  // after it are the ones that appear below the type's name.
  scan.helpNotes = {HelpNote{{"(X) Capacitor", "C in farad", "Np, Ns: parallel and series units"}}};
  diagram.Initialize(std::move(scan));
  struct Case {
    const char* image;
    const char* hint;
  };
  const Case cases[] = {
      {"Cap_d_img_m", "Capacitor\nC in farad\nNp, Ns: parallel and series units"},
      {"Load_d_img_m", "Load or PQ-source (or bus)"},
      {"imped_d_img_m", "Impedance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const Telcomp* type = diagram.GetPalette().FindType(c.image);
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(PaletteEntryHint(*type), c.hint);
  }
}

TEST(CtBoxButtonTest, CyclesThroughTheModesAndSkipsPowersUnderIec) {
  using enum CtBoxMode;
  // Feeds each mode back in as the next press. The starting None is not recorded, and five presses
  // go one past the four modes, so the wrap shows.
  const auto cycle = [](int faultMethod) {
    std::vector<CtBoxMode> seen;
    CtBoxMode mode = None;
    for (int i = 0; i < 5; ++i) {
      mode = NextCtBoxMode(mode, faultMethod, ApplOpCode::NetworkSolved).value();
      seen.push_back(mode);
    }
    return seen;
  };
  EXPECT_EQ(cycle(FaultMethodCode::SuperpositionWithMachines),
            (std::vector{Current, Power, PowerFactor, None, Current}));
  EXPECT_EQ(cycle(FaultMethodCode::Iec60909), (std::vector{Current, None, Current, None, Current}));
  // A power mode left from an earlier calculation goes straight back under IEC 60909.
  EXPECT_EQ(NextCtBoxMode(Power, FaultMethodCode::Iec60909, ApplOpCode::NetworkSolved), None);
  EXPECT_EQ(NextCtBoxMode(PowerFactor, FaultMethodCode::Iec60909, ApplOpCode::NetworkSolved), None);
  // No value differs from None: None is a mode that switches the box off, while an empty result
  // means that the press yields no mode at all.
  EXPECT_FALSE(
      NextCtBoxMode(Current, FaultMethodCode::SuperpositionWithMachines, ApplOpCode::FaultAtAllBuses).has_value());

  const CtBoxButton none = CtBoxButtonOf(None);
  EXPECT_EQ(none.caption, "");
  EXPECT_FALSE(none.down);
  EXPECT_EQ(none.colour, clBlue);
  const CtBoxButton shown[] = {CtBoxButtonOf(Current), CtBoxButtonOf(Power), CtBoxButtonOf(PowerFactor)};
  EXPECT_EQ(shown[0].caption, "    I ");
  EXPECT_EQ(shown[1].caption, "    P ");
  EXPECT_EQ(shown[2].caption, "   pf ");
  EXPECT_EQ(shown[0].colour, clBlue);
  EXPECT_EQ(shown[1].colour, clRed);
  EXPECT_EQ(shown[2].colour, clGreen);
  for (const CtBoxButton& button : shown) EXPECT_TRUE(button.down);
}

// The twelve "show param. windows" boxes in the saved mask's order; eight of them choose
// the groups whose parameters open in a parameter or settings window.
TEST(ParamWindowGroupsTest, TheFilterBoxesOfTheGroupsChooseThem) {
  using G = ParamWindowGroup;
  struct Case {
    unsigned mask;
    unsigned groups;
  };
  const unsigned feedersAndLoads = ParamWindowGroupBit(G::Feeders) | ParamWindowGroupBit(G::Loads);
  // Ten bits choose one group each, bit 11 chooses two and bit 1 none, so the full mask gives
  // twelve group bits. That 0xFFF equals its input is no sign of a copy.
  const Case cases[] = {
      {0, 0},
      {1u << 1, 0},  // distance relays
      {1u << 2, ParamWindowGroupBit(G::PgqRelays)},
      {1u << 3, ParamWindowGroupBit(G::ElectromechanicalRelays)},
      {1u << 4, ParamWindowGroupBit(G::RecloserRelays)},
      {1u << 5, ParamWindowGroupBit(G::UserDefinedRelays)},
      {1u << 6, ParamWindowGroupBit(G::CurrentTransformers)},
      {1u << 0, ParamWindowGroupBit(G::ThreeWindingTransformers)},
      {1u << 7, ParamWindowGroupBit(G::Lines)},
      {1u << 8, ParamWindowGroupBit(G::Transformers)},
      {1u << 9, ParamWindowGroupBit(G::Machines)},
      {1u << 10, ParamWindowGroupBit(G::Capacitors)},
      {1u << 11, feedersAndLoads},
      {0xFFFu, 0xFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(ParamWindowGroupsOfFilterMask(c.mask), c.groups);
  }
}

TEST(MonochromeTest, OnlyWhiteStaysWhite) {
  // Pixel (0, 0) is never set: it is the white sample, so the test relies on a new raster starting
  // out white.
  Raster picture(3, 1);
  picture.SetPixel(1, 0, Raster::FromColor(Color::Rgb(255, 255, 0)));  // yellow, light but not white
  picture.SetPixel(2, 0, Raster::FromColor(clGreen));
  MakeMonochrome(picture);
  EXPECT_EQ(picture.Pixel(0, 0), 0xFFFFFFFFu);
  // A brightness threshold would let yellow through, since (255 + 255 + 0) / 3 = 170 is above the
  // middle; the black expected here demands an exact match with white.
  EXPECT_EQ(picture.Pixel(1, 0), 0xFF000000u);
  EXPECT_EQ(picture.Pixel(2, 0), 0xFF000000u);
}

}  // namespace
}  // namespace netprot
