#pragma once

#include <string>
#include <string_view>

#include "overcurrent/curve_catalogue.h"

namespace netprot {

// The fuse time-current catalogues that the user-characteristics window copies into a
// user point table: four families ("A B Chance", "SlowFast", "K-fuses", "Standard"), each
// an ordered list of curves. A curve is recorded as its code, the family's code base plus
// its 1-based position (2003 is curve 3 of "SlowFast").

inline constexpr int kFuseFamilies = 4;

// Family 1..4; none outside.
const FuseFamily* FuseCatalogueFamily(int family);
// The code of curve k of a family; 0 outside the families and their curves.
int FuseCurveCode(int family, int k);
// The curve of a code; none for a code that names no curve.
const FuseCurve* FuseCurveByCode(int code);
// The caption of a curve's table: the family's caption prefix and the curve's label;
// empty for a code that names no curve.
std::string FuseCurveCaption(int code);
// The short name a user-defined relay's settings grid gives a curve code: the curve's label
// after "" (A B Chance), "sf", "K" or "S" for families 1..4, "view|info" for a curve file
// (5000..5999), "userdef" for any other code.
std::string FuseCurveShortName(int code);

}  // namespace netprot
