/*
 * Reads the text log of a RecordingCanvas back into line segments, so that tests can check where a
 * line went and in which colour.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"

namespace netprot::canvas_test {

struct Segment {
  std::string color;
  int x1, y1, x2, y2;
};

// The canvas's lines with the pen colour ("#RRGGBB") each was drawn in.
inline std::vector<Segment> Segments(const RecordingCanvas& canvas) {
  std::vector<Segment> out;
  std::string color;
  for (const std::string& l : canvas.Lines()) {
    // The colour holds for the lines that follow, until the next pen entry.
    if (l.rfind("pen ", 0) == 0) color = l.substr(4, 7);
    Segment s{color, 0, 0, 0, 0};
    // Only an entry with all four coordinates counts as a line.
    if (std::sscanf(l.c_str(), "line %d,%d,%d,%d", &s.x1, &s.y1, &s.x2, &s.y2) == 4) out.push_back(s);
  }
  return out;
}

inline std::vector<Segment> SegmentsIn(const RecordingCanvas& canvas, const std::string& color) {
  std::vector<Segment> out;
  for (const Segment& s : Segments(canvas))
    if (s.color == color) out.push_back(s);
  return out;
}

}  // namespace netprot::canvas_test
