/*
 * Checks how a list of picture filters becomes one filter string, how a chosen filter's text leads
 * back to its format, and how that format completes a file name.
 */
#include "platform/picture_files.h"

#include <gtest/gtest.h>

#include <array>

namespace netprot {
namespace {

constexpr std::array<PictureFilter, 3> kFilters = {{{PictureFileFormat::Svg, "svg picture"},
                                                    {PictureFileFormat::Bitmap, "bitmap"},
                                                    {PictureFileFormat::Jpeg, "jpeg"}}};

TEST(PictureFiles, FilterDecidesFormatAndExtension) {
  EXPECT_EQ(PictureFilterText(kFilters), "svg picture (*.svg);;bitmap (*.bmp);;jpeg (*.jpg)");
  EXPECT_EQ(PictureFilterFormat(kFilters, "jpeg (*.jpg)"), PictureFileFormat::Jpeg);
  EXPECT_EQ(PictureFilterFormat(kFilters, "bitmap (*.bmp)"), PictureFileFormat::Bitmap);
  // Text that matches no filter yields Svg, here also the first entry.
  EXPECT_EQ(PictureFilterFormat(kFilters, "other"), PictureFileFormat::Svg);
  struct Case {
    const char* name;
    PictureFileFormat format;
    const char* file;
  };
  // A matching extension counts in either case and keeps its spelling. Another one stays as part
  // of the name: "chart.bmp" as Jpeg becomes "chart.bmp.jpg". Without a dot, "jpg" is just a name.
  const Case cases[] = {
      {"chart", PictureFileFormat::Bitmap, "chart.bmp"},
      {"chart.BMP", PictureFileFormat::Bitmap, "chart.BMP"},
      {"chart.bmp", PictureFileFormat::Jpeg, "chart.bmp.jpg"},
      {"c.Jpg", PictureFileFormat::Jpeg, "c.Jpg"},
      {"c.wmf", PictureFileFormat::Svg, "c.wmf.svg"},
      {"c.SVG", PictureFileFormat::Svg, "c.SVG"},
      {"jpg", PictureFileFormat::Jpeg, "jpg.jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureFileNameFor(c.name, c.format), c.file) << c.name;
}

}  // namespace
}  // namespace netprot
