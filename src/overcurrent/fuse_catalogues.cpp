/*
 * Translates between fuse curve codes and the entries of the built-in catalogue; lookups by code
 * go through one search over the families, and a miss comes back as null, 0 or empty text.
 */
#include "overcurrent/fuse_catalogues.h"

namespace netprot {

namespace {

// Both pointers are set together or both stay null, so testing the curve is enough before using
// the family.
struct FuseCurvePlace {
  const FuseFamily* family = nullptr;
  const FuseCurve* curve = nullptr;
};

// With a code base of 2000, code 2003 gives k = 3 and so index 2; code 2000 itself gives k = 0 and
// matches nothing there.
FuseCurvePlace PlaceOf(int code) {
  for (const FuseFamily& family : BuiltInCurveCatalogue().fuses) {
    const int k = code - family.codeBase;
    if (k >= 1 && k <= static_cast<int>(family.curves.size()))
      return {&family, &family.curves[static_cast<std::size_t>(k - 1)]};
  }
  return {};
}

}  // namespace

const FuseFamily* FuseCatalogueFamily(int family) {
  const auto& families = BuiltInCurveCatalogue().fuses;
  if (family < 1 || family > kFuseFamilies || family > static_cast<int>(families.size())) return nullptr;
  return &families[static_cast<std::size_t>(family - 1)];
}

int FuseCurveCode(int family, int k) {
  const FuseFamily* f = FuseCatalogueFamily(family);
  if (f == nullptr || k < 1 || k > static_cast<int>(f->curves.size())) return 0;
  return f->codeBase + k;
}

const FuseCurve* FuseCurveByCode(int code) { return PlaceOf(code).curve; }

std::string FuseCurveCaption(int code) {
  const FuseCurvePlace place = PlaceOf(code);
  if (place.curve == nullptr) return {};
  return place.family->captionPrefix + place.curve->label;
}

// The prefix follows from the thousands digit alone, so a code in 2000..2999 that names no curve
// still reads "sf".
std::string FuseCurveShortName(int code) {
  constexpr std::string_view kPrefixes[kFuseFamilies] = {"", "sf", "K", "S"};
  constexpr int kCurveFileFamily = 5;
  const int family = code / 1000;
  if (family == kCurveFileFamily) return "view|info";
  if (family < 1 || family > kFuseFamilies) return "userdef";
  const FuseCurve* curve = FuseCurveByCode(code);
  return std::string(kPrefixes[family - 1]) + (curve != nullptr ? curve->label : std::string());
}

}  // namespace netprot
