/*
 * Converts between the pixels of a square R-X image and ohms, and between the stored texts and the
 * numbers of the origin and the axis labels. The scaling works about the image centre; the
 * origin's place comes separately from GetOrig and DeltaOrigo, so a converted pixel does not yet
 * include that shift. WordNumbers splits both kinds of text, and one that fails its check yields
 * the defaults as a whole, never a half-read result.
 */
#include "protection/distance/view_geometry.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "model/text/number_text.h"
#include "numeric/rounding.h"
#include "protection/distance/distance_text.h"
#include "protection/distance/overlay_items.h"

namespace netprot {

namespace {

constexpr int kAxisLabelNumbers = 4;
constexpr int kOriginDigits = 15;

// The number of each blank-separated word.
std::vector<std::optional<double>> WordNumbers(std::string_view text) {
  std::vector<std::optional<double>> numbers;
  std::size_t at = text.find_first_not_of(' ');
  while (at != std::string_view::npos) {
    const std::size_t end = text.find(' ', at);
    // A word that does not read keeps its place as an empty entry, so callers can both count the
    // words and reject the text.
    numbers.push_back(FirstNumber(text.substr(at, end - at)));
    at = end == std::string_view::npos ? end : text.find_first_not_of(' ', end);
  }
  return numbers;
}

bool AllRead(std::span<const std::optional<double>> numbers) {
  return std::all_of(numbers.begin(), numbers.end(), [](const std::optional<double>& n) { return n.has_value(); });
}

}  // namespace

Point GetOrig(const ViewGeometry& view) {
  return {RoundHalfEven(view.width * view.originX), RoundHalfEven(view.width * view.originY)};
}

Point DeltaOrigo(const ViewGeometry& view) {
  const Point origin = GetOrig(view);
  return {origin.x - view.width / 2, origin.y - view.width / 2};
}

Point ImpedToPos(const ViewGeometry& view, TComplex z) {
  const double h = view.width / 2.0;
  // With W = 400 and S = 10, h is 200 and 5 + j2 lands at (300, 160); X is subtracted because
  // pixel y grows downwards.
  return {RoundHalfEven(h + h * z.re / view.halfRange), RoundHalfEven(h - h * z.im / view.halfRange)};
}

TComplex PosToImped(const ViewGeometry& view, Point p) {
  const double h = view.width / 2.0;
  // Needs a nonzero width, since h divides here.
  return {static_cast<float>((p.x - h) * view.halfRange / h), static_cast<float>((h - p.y) * view.halfRange / h)};
}

double SizeScaling(const ViewGeometry& view) { return static_cast<double>(view.width) / view.creationWidth; }

std::string OriginFractionsText(OriginFractions origin) {
  return FormatGeneral(origin.x, 0, kOriginDigits) + "  " + FormatGeneral(origin.y, 0, kOriginDigits);
}

OriginFractions OrigoFromText(std::string_view text) {
  const std::vector<std::optional<double>> numbers = WordNumbers(text);
  // Words after the second are ignored, whereas the axis labels need exactly four.
  if (numbers.size() < 2 || !AllRead(std::span(numbers).first(2))) return {};
  return {*numbers[0], *numbers[1]};
}

OriginFractions OrigoFromComp(const TComp* relay) {
  return relay == nullptr ? OriginFractions{} : OrigoFromText(OriginText(*relay));
}

AxisLabels AxisLabelsFromText(std::string_view text) {
  const std::vector<std::optional<double>> numbers = WordNumbers(text);
  if (numbers.size() != kAxisLabelNumbers || !AllRead(numbers)) return {};
  const auto at = [&](std::size_t i) { return RoundHalfEven(*numbers[i]); };
  return {at(0), at(1), at(2), at(3)};
}

std::string AxisLabelsText(const AxisLabels& labels) {
  return std::to_string(labels.rx) + ' ' + std::to_string(labels.ry) + ' ' + std::to_string(labels.xx) + ' ' +
         std::to_string(labels.xy);
}

Point RAxisLabelPos(const AxisLabels& labels, const ViewGeometry& view) {
  // With W = 400, rx = -20 gives x = 380, while ry = -20 lies 20 pixels above the origin.
  return {labels.rx < 0 ? view.width + labels.rx : labels.rx, GetOrig(view).y + labels.ry};
}

Point XAxisLabelPos(const AxisLabels& labels, const ViewGeometry& view) {
  return {GetOrig(view).x + labels.xx, labels.xy < 0 ? view.width + labels.xy : labels.xy};
}

}  // namespace netprot
