#include "graphics/tool_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graphics/graphel.h"
#include "platform/recording_canvas.h"
#include "points_canvas.h"

namespace netprot {
namespace {

// The select tool and the five shapes have pictures of their own inside the button's box;
// the text tools keep their letter.
TEST(ToolPictures, EveryShapeToolHasItsOwnPictureInsideTheBox) {
  const Size box{24, 24};
  std::set<std::string> pictures;
  for (int tool = kGraphelNone; tool < kGraphelKinds; ++tool) {
    SCOPED_TRACE(tool);
    const bool text = tool == kGraphelText || tool == kGraphelMemo;
    EXPECT_EQ(ToolHasPicture(tool), !text);
    testing::PointsCanvas points;
    DrawToolPicture(points, tool, box);
    EXPECT_EQ(points.points.empty(), text);
    EXPECT_TRUE(points.Within({0, 0}, box));
    RecordingCanvas recording;
    DrawToolPicture(recording, tool, box);
    if (!text) pictures.insert(recording.Text());
  }
  EXPECT_EQ(pictures.size(), 6u);
}

}  // namespace
}  // namespace netprot
