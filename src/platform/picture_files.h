#pragma once

#include <span>
#include <string>
#include <string_view>

namespace netprot {

// The picture files a window's export writes. The format is the one of the filter chosen
// in the save dialog, never guessed from the name; the metafile entry of a filter list
// writes an SVG picture in its place.
enum class PictureFileFormat { Svg, Bitmap, Jpeg };

struct PictureFilter {
  PictureFileFormat format;
  std::string_view label;  // the dialog's text before "(*.ext)"
};

// ".svg", ".bmp", ".jpg".
std::string_view PictureFileExtension(PictureFileFormat format);
// "label (*.ext)" entries joined by ";;", in the given order.
std::string PictureFilterText(std::span<const PictureFilter> filters);
// The filter whose text is `chosen`; the first one when none matches.
PictureFileFormat PictureFilterFormat(std::span<const PictureFilter> filters, std::string_view chosen);
// The name with the format's extension appended unless it ends with it already (compared
// without regard to case): "chart.BMP" stays, "chart.bmp" with JPEG becomes "chart.bmp.jpg".
std::string PictureFileNameFor(std::string_view name, PictureFileFormat format);

}  // namespace netprot
