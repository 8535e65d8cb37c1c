#include "platform/jpeg_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "temp_folder.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;

class JpegWriterTest : public ::testing::Test {
 protected:
  static std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const testing::TempFolder folder_{"netprot_jpeg"};
  const fs::path& dir_ = folder_.path();
};

TEST_F(JpegWriterTest, WritesACompleteJpegStream) {
  Raster picture(37, 21, 0xFFFFFFFFu);
  for (int x = 0; x < 37; ++x) picture.SetPixel(x, x % 21, 0xFFFF0000u);
  picture.SetPixel(0, 0, 0x00000000u);  // transparent: composited on white
  const fs::path target = dir_ / "picture.jpg";

  const JpegResult result = WriteJpeg(picture, target);
  ASSERT_TRUE(result.ok) << result.error;
  const std::string bytes = ReadRaw(target);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
}

TEST_F(JpegWriterTest, LargePictureGrowsTheBuffer) {
  // Noise compresses badly, so the encoded stream outgrows the first buffer.
  // Relies on the sanitizer build to catch a write past the buffer as it grows.
  Raster noise(300, 300);
  std::uint32_t state = 12345;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) {
      state = state * 1664525u + 1013904223u;
      noise.SetPixel(x, y, 0xFF000000u | (state >> 8));
    }
  const fs::path target = dir_ / "noise.jpg";
  ASSERT_TRUE(WriteJpeg(noise, target).ok);
  const std::string bytes = ReadRaw(target);
  EXPECT_GT(bytes.size(), 70000u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
}

TEST_F(JpegWriterTest, FailuresAreReportedAndKeepTheOldFile) {
  const fs::path existing = dir_ / "old.jpg";
  std::ofstream(existing, std::ios::binary) << "old";

  const JpegResult missingFolder = WriteJpeg(Raster(2, 2), dir_ / "missing" / "x.jpg");
  EXPECT_FALSE(missingFolder.ok);
  EXPECT_FALSE(missingFolder.error.empty());

  const JpegResult empty = WriteJpeg(Raster(), existing);
  EXPECT_FALSE(empty.ok);
  EXPECT_FALSE(empty.error.empty());

  // Wider than the format allows: libjpeg's own error comes back as a result.
  const JpegResult tooWide = WriteJpeg(Raster(70000, 1), existing);
  EXPECT_FALSE(tooWide.ok);
  EXPECT_NE(tooWide.error.find("65500"), std::string::npos) << tooWide.error;

  EXPECT_EQ(ReadRaw(existing), "old");
}

}  // namespace
}  // namespace netprot
