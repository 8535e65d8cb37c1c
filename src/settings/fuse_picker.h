#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

class Canvas;
struct CurveCatalogue;
struct FuseFamily;

// The pictures of the fuse families in the user characteristics window: a table of
// rating labels per family, a click on a label picks that curve.

struct FusePicture {
  int rows = 0;
  int columns = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  std::string_view shortPrefix;  // before the label in the settings grid's curve name
};
// Family 1..4 ("A B Chance", "SlowFast", "K-fuses", "Standard"); nothing outside.
const FusePicture* FusePictureOf(int family);

// The cells' labels row by row: the curves' labels, empty cells, "close" in the last one.
std::vector<std::string> FusePictureLabels(const FuseFamily& family, const FusePicture& picture);
// The curve (1..ratings) under a point of the picture; -1 elsewhere.
int FuseRatingAt(const FusePicture& picture, int ratings, int x, int y);
// Blue cell lines and the labels in Arial 8.
void DrawFusePicture(Canvas& canvas, const FusePicture& picture, std::span<const std::string> labels);

// The short name of a user table's curve code, as the settings grid names the curve: the
// family's prefix and the curve's label for codes of the four families, "view|info" for
// a curve file (5000..5999), "userdef" otherwise (also for a text that is no integer).
std::string FuseCode(std::string_view codeText, const CurveCatalogue& catalogue);
std::string FuseCode(std::string_view codeText);

}  // namespace netprot
