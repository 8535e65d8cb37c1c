/*
 * Lays fuse curve labels out as a grid of cells per family, draws that grid, and turns a click
 * back into a curve number. Drawing and hit testing share the cell sizes of one `FusePicture` and
 * the same row-by-row order, so a label and its click area stay together. Separately, a numeric
 * curve code is split into family and curve number to build a short name from the catalogue.
 */
#include "settings/fuse_picker.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "overcurrent/curve_catalogue.h"
#include "platform/canvas.h"

namespace netprot {

namespace {

// Indexed by family minus one; the order is part of the meaning of stored curve codes.
constexpr std::array<FusePicture, 4> kFusePictures = {{
    {5, 4, 36, 18, ""},
    {8, 6, 48, 18, "sf"},
    {6, 6, 56, 18, "K"},
    {7, 6, 56, 18, "S"},
}};

constexpr int kCurveFileFamily = 5;
constexpr int kLabelPoints = 8;
constexpr int kSmallestLabelPoints = 6;
constexpr int kLabelInset = 2;  // of a label from its cell's top left corner

}  // namespace

const FusePicture* FusePictureOf(int family) {
  if (family < 1 || family > static_cast<int>(kFusePictures.size())) return nullptr;
  return &kFusePictures[static_cast<std::size_t>(family - 1)];
}

std::vector<std::string> FusePictureLabels(const FuseFamily& family, const FusePicture& picture) {
  std::vector<std::string> labels(static_cast<std::size_t>(picture.rows * picture.columns));
  for (std::size_t r = 0; r < family.curves.size() && r < labels.size(); ++r) labels[r] = family.curves[r].label;
  // "close" takes the last cell even if a curve's label was put there.
  if (!labels.empty()) labels.back() = "close";
  return labels;
}

int FuseRatingAt(const FusePicture& picture, int ratings, int x, int y) {
  // Negative values need their own test, since division rounds toward zero and would put x = -5 in
  // column 0.
  if (x < 0 || y < 0 || x >= picture.columns * picture.cellWidth || y >= picture.rows * picture.cellHeight) return -1;
  // With 4 columns of 36 by 18, the point (40, 20) gives 1 + 1 * 4 + 1 = 6.
  const int r = x / picture.cellWidth + (y / picture.cellHeight) * picture.columns + 1;
  return r <= ratings ? r : -1;
}

void DrawFusePicture(Canvas& canvas, const FusePicture& picture, std::span<const std::string> labels) {
  const int width = picture.columns * picture.cellWidth;
  const int height = picture.rows * picture.cellHeight;
  canvas.pen = Pen{clBlue, 1, PenStyle::Solid};
  for (int m = 1; m < picture.rows; ++m) {
    canvas.MoveTo(0, m * picture.cellHeight);
    canvas.LineTo(width, m * picture.cellHeight);
  }
  for (int o = 1; o < picture.columns; ++o) {
    canvas.MoveTo(o * picture.cellWidth, 0);
    canvas.LineTo(o * picture.cellWidth, height);
  }
  canvas.font.name = "arial";
  canvas.font.size = kLabelPoints;
  canvas.brush.style = BrushStyle::Clear;
  const std::span<const std::string> shown =
      labels.first(std::min(labels.size(), static_cast<std::size_t>(picture.rows * picture.columns)));
  // Smaller type where the widest label would run over the cell's line into the next.
  const auto fits = [&] {
    // One size serves all labels, so a single wide one shrinks the rest; in a 36 pixel cell a
    // label may measure at most 33.
    for (const std::string& label : shown)
      if (kLabelInset + canvas.TextWidth(label) >= picture.cellWidth) return false;
    return true;
  };
  while (canvas.font.size > kSmallestLabelPoints && !fits()) --canvas.font.size;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].empty()) continue;
    const int cell = static_cast<int>(i);
    canvas.TextOut(picture.cellWidth * (cell % picture.columns) + kLabelInset,
                   picture.cellHeight * (cell / picture.columns) + kLabelInset, shown[i]);
  }
}

std::string FuseCode(std::string_view codeText, const CurveCatalogue& catalogue) {
  int code = 0;
  const auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
  // The end test rejects trailing characters, such as "2003a", which from_chars alone would accept
  // as 2003.
  if (error != std::errc{} || end != codeText.data() + codeText.size()) return "userdef";
  // Code 2003 is family 2, curve 3: "sf" followed by that curve's label.
  const int family = code / 1000;
  const int r = code % 1000;
  if (family == kCurveFileFamily) return "view|info";
  const FusePicture* picture = FusePictureOf(family);
  if (picture == nullptr) return "userdef";
  std::string name(picture->shortPrefix);
  if (static_cast<std::size_t>(family) <= catalogue.fuses.size()) {
    const FuseFamily& f = catalogue.fuses[static_cast<std::size_t>(family - 1)];
    // A curve number of 0 or past the family's curves leaves the prefix alone.
    if (r >= 1 && r <= static_cast<int>(f.curves.size())) name += f.curves[static_cast<std::size_t>(r - 1)].label;
  }
  return name;
}

std::string FuseCode(std::string_view codeText) { return FuseCode(codeText, BuiltInCurveCatalogue()); }

}  // namespace netprot
