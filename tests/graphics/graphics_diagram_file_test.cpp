/*
 * Checks that graphical elements travel inside a diagram file. GraphicsFileOwners links a TGraphiq
 * to the diagram's writer and reader: saving puts the elements out as lines marked with ^, and
 * reading adds them to the same collection through the owner passed along.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/graphics_lines.h"
#include "graphics/graphiq.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_file.h"

namespace netprot {
namespace {

// A diagram with its graphical elements and their owner in the diagram file.
struct DrawnDiagram {
  TCompSet diagram;
  TGraphiq graphics;
  // Bound to the graphics member, which must therefore be declared before it.
  GraphicsFileOwners owners{graphics};
};

TEST(GraphicsInDiagramFile, ElementsSurviveSaveAndReopenByteForByte) {
  DrawnDiagram first;
  TGraphel& memo = first.graphics.CreateGraphel(kGraphelMemo);
  memo.text = "Feeder\r\nA2";
  memo.x1 = memo.anchorX = 40;
  memo.y1 = memo.anchorY = 60;
  TGraphel& text = first.graphics.CreateGraphel(kGraphelText);  // an edit box still open: no text yet
  text.x1 = 5;
  TGraphel& box = first.graphics.CreateGraphel(kGraphelRectangle);
  box.penColor = -2147483640;
  box.penWidth = 9;
  const std::string bytes = DiagramFileBytes(first.diagram, &first.owners);
  // The memo's own CR LF is stored as a bare LF, so the break does not end the file line; the
  // empty text is stored as a question mark.
  EXPECT_NE(bytes.find("\r\n^8\r\n^Feeder\nA2\r\n^9\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n^8\r\n^?\r\n"), std::string::npos);

  DrawnDiagram second;
  ReadDiagramBytes(bytes, second.diagram, &second.owners);
  ASSERT_EQ(second.graphics.Count(), 3u);
  EXPECT_EQ(second.graphics.Elements()[0]->text, "Feeder\r\nA2");
  // The question mark is not turned back into an empty text, yet the next save still gives the
  // same bytes.
  EXPECT_EQ(second.graphics.Elements()[1]->text, "?");
  EXPECT_EQ(second.graphics.Elements()[2]->penColor, -2147483640);
  const std::string again = DiagramFileBytes(second.diagram, &second.owners);
  // Cuts off what stands before the first ^ line, so that only the element part is compared.
  const auto elementLines = [](const std::string& file) { return file.substr(file.find("\r\n^")); };
  EXPECT_EQ(elementLines(again), elementLines(bytes));
}

TEST(GraphicsInDiagramFile, AnOlderFileWithLfLineEndsReadsAsBefore) {
  DrawnDiagram old;
  // Lines go in pairs of tag and value: 1 gives kind 3, a line, 2 the corners, 7 the orientation
  // and 10 the anchor. The 10 is a tag here because of its place in the pair.
  ReadDiagramBytes("!\nTitle\n^1\n^3\n^2\n^10;20;110;70\n^7\n^2\n^10\n^10;20\n", old.diagram, &old.owners);
  ASSERT_EQ(old.graphics.Count(), 1u);
  const TGraphel& line = *old.graphics.Elements()[0];
  EXPECT_EQ(line.kind, kGraphelLine);
  EXPECT_EQ(line.y2, 70);
  EXPECT_EQ(line.lineOrientation, 2);
  EXPECT_EQ(old.diagram.FileLists().title, "Title");
}

TEST(GraphicsInDiagramFile, AMergeAddsTheFilesElements) {
  DrawnDiagram d;
  d.graphics.CreateGraphel(kGraphelEllipse);
  const std::string bytes = DiagramFileBytes(d.diagram, &d.owners);
  ReadDiagramBytes(bytes, d.diagram, &d.owners);
  EXPECT_EQ(d.graphics.Count(), 2u);
}

}  // namespace
}  // namespace netprot
