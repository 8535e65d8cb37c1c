/*
 * Turns result values into the fixed-width texts of the report columns. `DecimalsForTables` maps
 * the user's setting to one count per quantity, and the `FormatByDecimals` functions choose fixed
 * or general notation by that count.
 */
#include "reports/report_formats.h"

#include "model/text/number_text.h"

namespace netprot {

namespace {

std::string ByDecimals(float value, int width, int decimals, int precision) {
  // With width 10 and a count of 2, 12.5 becomes "12.50" behind five blanks; the automatic count
  // -1 falls through to the general format.
  if (decimals >= 0 && decimals <= 3) return FormatFixed(value, width, decimals);
  return FormatGeneral(value, width, precision);
}

}  // namespace

TableDecimals DecimalsForTables(const ReportDecimals& d) {
  if (!d.manual) return {};
  return {d.current, d.impedance, d.voltage, d.power};
}

std::string FormatByDecimals10(float value, int decimals) { return ByDecimals(value, 10, decimals, 5); }
std::string FormatByDecimals8(float value, int decimals) { return ByDecimals(value, 8, decimals, 4); }
std::string FormatByDecimals6(float value, int decimals) { return ByDecimals(value, 6, decimals, 4); }
std::string FormatByDecimals9(float value, int decimals) { return ByDecimals(value, 9, decimals, 4); }

std::string Fixed(float value, int width, int decimals) { return FormatFixed(value, width, decimals); }
std::string General(float value, int width, int precision) { return FormatGeneral(value, width, precision); }

float AngleDegrees(const TComplex& z) {
  // Single precision is enough for one decimal: 0 + 1j gives about 90 degrees.
  constexpr float kPi = 3.14159265f;
  return ComplexArg(z) * 180.0f / kPi;
}

float Magnitude(const TComplex& z) { return static_cast<float>(ComplexAbs(z)); }

std::string AngleText(const TComplex& z) { return FormatFixed(AngleDegrees(z), 6, 1); }

}  // namespace netprot
