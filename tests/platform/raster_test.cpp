/*
 * Exercises an in-memory picture: bounds-checked pixel access, recolouring, quarter turns, copying
 * and drawing one picture onto another. Small pictures are built pixel by pixel, changed by one
 * operation and compared with expected pixels or with a second picture built independently.
 * Coordinates outside the picture and empty pictures are ordinary input throughout, never an
 * error.
 */
#include "platform/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace netprot {
namespace {

// Pixels are laid out as 0xAARRGGBB: alpha in the top byte, then red, green and blue.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// A W x H picture whose every pixel is distinct: 0xFF000000 | (x << 8) | y.
Raster Numbered(int w, int h) {
  // Distinctness needs h to be at most 256, as y has only the low byte to itself. Pixel (2, 1)
  // becomes 0xFF000201.
  Raster r(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      r.SetPixel(x, y, 0xFF000000u | (static_cast<std::uint32_t>(x) << 8) | static_cast<std::uint32_t>(y));
  return r;
}

TEST(RasterTest, ConstructionAndSafeAccess) {
  Raster r(3, 2, kRed);
  EXPECT_EQ(r.Width(), 3);
  EXPECT_EQ(r.Height(), 2);
  EXPECT_FALSE(r.IsEmpty());
  EXPECT_EQ(r.Pixels(), std::vector<std::uint32_t>(6, kRed));

  r.SetPixel(2, 1, kBlue);
  EXPECT_EQ(r.Pixel(2, 1), kBlue);
  // Outside the picture a write is ignored and a read gives 0.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {100, 100}}) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    r.SetPixel(x, y, kBlue);
    EXPECT_EQ(r.Pixel(x, y), 0u);
  }
  // Only the write to (2, 1) may have left blue. In a row-by-row buffer an unchecked write to (3,
  // 0) would land on (0, 1) and raise the count.
  EXPECT_EQ(std::count(r.Pixels().begin(), r.Pixels().end(), kBlue), 1);

  r.Fill(kWhite);
  EXPECT_EQ(r.Pixels(), std::vector<std::uint32_t>(6, kWhite));

  // A zero or negative side gives an empty picture without pixels instead of a failure.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {-2, 3}}) {
    const Raster empty(w, h);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Pixels().empty());
    EXPECT_EQ(empty.Pixel(0, 0), 0u);
  }
}

TEST(RasterTest, ReplaceColourKeepsAlphaAndSkipsTransparent) {
  Raster r(4, 1);
  r.SetPixel(0, 0, kRed);
  r.SetPixel(1, 0, 0x80FF0000u);  // half-transparent red
  r.SetPixel(2, 0, 0x00FF0000u);  // transparent red
  r.SetPixel(3, 0, kBlue);
  // The match looks at the colour bits and leaves alpha alone, so 0x80FF0000 turns into
  // 0x8000FF00; a pixel with alpha 0 is skipped even though its colour bits are red.
  r.ReplaceColour(clRed, clLime);
  EXPECT_EQ(r.Pixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(r.Pixel(1, 0), 0x8000FF00u);
  EXPECT_EQ(r.Pixel(2, 0), 0x00FF0000u);
  EXPECT_EQ(r.Pixel(3, 0), kBlue);
}

TEST(RasterTest, MakeWhiteTransparent) {
  Raster r(3, 1);
  r.SetPixel(1, 0, kRed);
  r.SetPixel(2, 0, 0xFFFEFFFFu);  // nearly white stays
  r.MakeWhiteTransparent();
  EXPECT_EQ(Raster::Alpha(r.Pixel(0, 0)), 0);
  EXPECT_EQ(r.Pixel(1, 0), kRed);
  EXPECT_EQ(r.Pixel(2, 0), 0xFFFEFFFFu);
}

TEST(RasterTest, TurnedMapsEveryPixel) {
  // Unequal sides reveal a swapped width and height. Both must stay compile-time constants: the
  // lambdas below read them without a capture, and a capture would stop them converting to
  // function pointers.
  const int w = 3, h = 2;
  const Raster src = Numbered(w, h);
  struct Case {
    int turns;
    int outW, outH;
    // Where source pixel (x, y) lands.
    std::pair<int, int> (*map)(int x, int y);
  };
  // Turns are clockwise quarter turns and count modulo 4: 5 acts as 1, -1 as 3 and -6 as 2. One
  // turn takes the top-left pixel (0, 0) to (h - 1 - 0, 0) = (1, 0), the top-right corner of the 2
  // x 3 result.
  const std::vector<Case> cases = {
      {0, w, h,
       [](int x, int y) {
         return std::pair{x, y};
       }},
      {1, h, w,
       [](int x, int y) {
         return std::pair{h - 1 - y, x};
       }},
      {2, w, h,
       [](int x, int y) {
         return std::pair{w - 1 - x, h - 1 - y};
       }},
      {3, h, w,
       [](int x, int y) {
         return std::pair{y, w - 1 - x};
       }},
      {5, h, w,
       [](int x, int y) {
         return std::pair{h - 1 - y, x};
       }},
      {-1, h, w,
       [](int x, int y) {
         return std::pair{y, w - 1 - x};
       }},
      {-6, w, h,
       [](int x, int y) {
         return std::pair{w - 1 - x, h - 1 - y};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turns);
    const Raster out = src.Turned(c.turns);
    // The size is asserted first because the pixel comparison means nothing in a picture of the
    // wrong shape.
    ASSERT_EQ(out.Width(), c.outW);
    ASSERT_EQ(out.Height(), c.outH);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto [tx, ty] = c.map(x, y);
        EXPECT_EQ(out.Pixel(tx, ty), src.Pixel(x, y)) << x << "," << y;
      }
  }
  EXPECT_EQ(src.Turned(1).Turned(-1), src);
  EXPECT_TRUE(Raster().Turned(1).IsEmpty());
}

// Copies share their pixels until one changes: a change never shows in another copy.
TEST(RasterTest, CopiesChangeApart) {
  Raster original(3, 2, 0xFF000000u);
  using Change = void (*)(Raster&);
  // One entry for each operation here that alters pixels in place. A new one belongs in this list,
  // since each has to separate its pixels from the other copies before writing.
  const Change changes[] = {
      [](Raster& r) { r.SetPixel(1, 1, 0xFF00FF00u); },
      [](Raster& r) { r.Fill(0xFFFFFFFFu); },
      [](Raster& r) { r.ReplaceColour(clBlack, clRed); },
      [](Raster& r) { r.MakeWhiteTransparent(); },
      [](Raster& r) { r.Draw(0, 0, Raster(1, 1, 0xFF0000FFu)); },
  };
  for (const Change change : changes) {
    Raster copy = original;
    const Raster second = copy;
    // Three pictures have equal content at this point, and only this one may change.
    change(copy);
    EXPECT_EQ(original, Raster(3, 2, 0xFF000000u));
    EXPECT_EQ(second, original);
    // A picture that was never copied takes the same change, so the result must not depend on
    // whether the pixels were shared.
    Raster fresh(3, 2, 0xFF000000u);
    change(fresh);
    EXPECT_EQ(copy, fresh);
  }
  Raster empty;
  // Filling has no pixels to write here and must not give the picture a size.
  empty.Fill(0xFF000000u);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.Pixels().empty());
}

TEST(RasterTest, DrawClipsAndSkipsTransparentPixels) {
  Raster stamp(2, 2, kRed);
  stamp.SetPixel(1, 1, 0x000000FFu);  // transparent: target shows through

  struct Case {
    const char* name;
    int x, y;
    std::vector<std::pair<int, int>> red;  // target pixels that become red
  };
  // Stamp pixel (i, j) lands on (x + i, y + j) and is dropped when that lies outside. At (-1, 0)
  // the stamp's right column falls on the target's left one: red (1, 0) reaches (0, 0), while
  // transparent (1, 1) leaves (0, 1) white.
  const std::vector<Case> cases = {
      {"inside", 1, 1, {{1, 1}, {2, 1}, {1, 2}}},
      {"over top-left corner", -1, -1, {}},  // only the transparent pixel lands inside
      {"over bottom-right corner", 2, 2, {{2, 2}}},
      {"partly left", -1, 0, {{0, 0}}},
      {"far outside", 1000000, -2000000000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Raster target(3, 3, kWhite);
    target.Draw(c.x, c.y, stamp);
    // Comparing whole pictures also catches a pixel that was changed but should not have been.
    Raster expected(3, 3, kWhite);
    for (auto [x, y] : c.red) expected.SetPixel(x, y, kRed);
    EXPECT_EQ(target, expected);
  }
}

}  // namespace
}  // namespace netprot
