#include <gtest/gtest.h>
#include <QColor>
#include <QImage>

#include <algorithm>

#include "editor/qt/symbol_picture_source.h"
#include "editor/symbol_pictures.h"
#include "model/palette/palette.h"
#include "model/types/picture_procedures.h"
#include "model/types/type_catalogue.h"

namespace netprot {
namespace {

int IndexOf(std::string_view name) {
  const std::vector<std::string> names = SymbolPictureNames();
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The gallery pixel at cell point (x, y) of a picture drawn at scale 1.
QColor GalleryPixel(const QImage& gallery, std::string_view name, int x, int y) {
  const QPoint at = GalleryCellOrigin(IndexOf(name));
  return gallery.pixelColor(at.x() + x, at.y() + y);
}

TEST(SymbolGallery, ShowsEveryPictureAndIsWrittenForLooking) {
  const QImage gallery = RenderSymbolGallery();
  ASSERT_FALSE(gallery.isNull());
  EXPECT_TRUE(gallery.save(QString(NETPROT_GALLERY_DIR) + "/symbol_gallery.png"));

  // The open breaker's fill, at scale 1 and in the scale-2 drawing beside it.
  EXPECT_EQ(GalleryPixel(gallery, "Switch_d_img", 16, 18), QColor(255, 255, 0));
  EXPECT_EQ(GalleryPixel(gallery, "Switch_d_img", 40 + 32, -14 + 36), QColor(255, 255, 0));
  // A bus in its colour variants: the thick line at y = 4 of a 32 x 8 entry.
  EXPECT_EQ(GalleryPixel(gallery, "bush_a_img", 16, 4), QColor(0, 0, 0));
  EXPECT_EQ(GalleryPixel(gallery, "bush_a_blue_clr", 16, 4), QColor(0, 0, 255));
  EXPECT_EQ(GalleryPixel(gallery, "bush_a_red_clr", 16, 4), QColor(247, 0, 0));
  // The filled half of the load and the solid voltmeter dot.
  EXPECT_EQ(GalleryPixel(gallery, "Load_d_img", 24, 18), QColor(0, 0, 0));
  EXPECT_EQ(GalleryPixel(gallery, "VoltMeter_a_img", 16, 16), QColor(0, 0, 0));
  EXPECT_EQ(GalleryPixel(gallery, "VoltMeter_a_green_clr", 16, 16), QColor(0, 128, 0));
  // Inside a relay frame's aqua fill.
  EXPECT_EQ(GalleryPixel(gallery, "RCrelay_d_img", 6, 20), QColor(0, 255, 255));
  // Outside every symbol the ground stays white.
  EXPECT_EQ(GalleryPixel(gallery, "ground_a_img", 2, 28), QColor(255, 255, 255));
}

TEST(SymbolPictureSource, ServesCellPicturesOnATransparentGround) {
  SymbolPictureSource source;
  const Raster breaker = source.Picture("Switch_d_img");
  ASSERT_EQ(breaker.Width(), 32);
  ASSERT_EQ(breaker.Height(), 32);
  EXPECT_EQ(breaker.Pixel(16, 18), Raster::FromColor(clYellow));
  EXPECT_EQ(Raster::Alpha(breaker.Pixel(0, 0)), 0);
  EXPECT_EQ(source.Picture("Switch_d_img"), breaker);  // rendered once, served again
  EXPECT_TRUE(source.Picture("no_such_img").IsEmpty());
  EXPECT_TRUE(source.Picture("SelectSymbImg").IsEmpty());  // a picker, not a picture
}

TEST(SymbolPictureSource, OpenBreakerCrossHidesInItsBoxWhenGreyBecomesYellow) {
  // The model shows an open breaker of style 3 and above as the palette picture with
  // grey made yellow: that must be the crossless open picture.
  Raster picture = RenderSymbolPicture("Switch_d_img");
  EXPECT_EQ(picture.Pixel(15, 8), Raster::FromColor(clGray));
  picture.ReplaceColour(clGray, clYellow);
  EXPECT_EQ(picture, RenderSymbolPicture("Switch_d_img", true));
}

TEST(SymbolPictureSource, ClosedBreakerCrossGoesWhenNavyBecomesWhite) {
  // Closed style 3: the closed picture with navy made white has no cross.
  for (const char* name : {"Closed_v", "Closed_u", "Closed_h", "Closed_r"}) {
    SCOPED_TRACE(name);
    Raster picture = RenderSymbolPicture(name);
    EXPECT_GT(std::count(picture.Pixels().begin(), picture.Pixels().end(), Raster::FromColor(clNavy)), 5);
    picture.ReplaceColour(clNavy, clWhite);
    picture.MakeWhiteTransparent();
    EXPECT_EQ(picture, RenderSymbolPicture(name, true));
  }
}

bool Opaque(const Raster& picture, int x, int y) { return Raster::Alpha(picture.Pixel(x, y)) != 0; }

// Every "breaker-2" symbol meets both pins on the conductor's two columns, as the turned
// horizontal pictures and the stubs of the compact forms expect.
TEST(SymbolPictureSource, BreakerSymbolsMeetBothPins) {
  for (int symbol = 1; symbol <= 20; ++symbol) {
    for (bool open : {false, true}) {
      SCOPED_TRACE(BreakerSymbolPictureName(symbol, open));
      const Raster picture = RenderSymbolPicture(BreakerSymbolPictureName(symbol, open));
      ASSERT_EQ(picture.Width(), 32);
      for (int x : {15, 16})
        for (int y : {0, 31}) EXPECT_TRUE(Opaque(picture, x, y)) << x << "," << y;
      EXPECT_FALSE(Opaque(picture, 0, 0));
    }
  }
}

// A horizontal entry shows the compact forms (7 to 12) by their centre only, between stubs
// of its own: nothing of theirs but the conductor may lie outside the centre.
TEST(SymbolPictureSource, CompactBreakerSymbolsKeepToTheCentre) {
  constexpr int kBorder = 9;
  for (int symbol = 7; symbol <= 12; ++symbol) {
    for (bool open : {false, true}) {
      SCOPED_TRACE(BreakerSymbolPictureName(symbol, open));
      const Raster picture = RenderSymbolPicture(BreakerSymbolPictureName(symbol, open));
      int centre = 0;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          if (!Opaque(picture, x, y)) continue;
          const bool inCentre = x >= kBorder && x < 32 - kBorder && y >= kBorder && y < 32 - kBorder;
          if (inCentre && x != 15 && x != 16) ++centre;
          if (!inCentre) {
            EXPECT_TRUE(x == 15 || x == 16) << x << "," << y;
          }
        }
      }
      EXPECT_GT(centre, 10);
    }
  }
}

TEST(SymbolPictureSource, FillsThePaletteWithPictures) {
  SymbolPictureSource source;
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.pictures = &source;
  Palette palette;
  palette.CreateComp(std::move(scan));
  int images = 0;
  for (const PaletteEntry& e : PaletteCatalogue()) {
    const PaletteImage* image = palette.FindImage(e.imageName);
    ASSERT_NE(image, nullptr) << e.imageName;
    ++images;
    if (e.imageName == "dummy_a_img") continue;
    const auto& px = image->picture.Pixels();
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](std::uint32_t p) { return Raster::Alpha(p) != 0; }))
        << e.imageName;
    for (const std::string& colour : ColourImageNames(e)) {
      const PaletteImage* variant = palette.FindImage(colour);
      ASSERT_NE(variant, nullptr) << colour;
      EXPECT_FALSE(variant->picture.IsEmpty()) << colour;
    }
  }
  EXPECT_EQ(images, 137);
}

}  // namespace
}  // namespace netprot
