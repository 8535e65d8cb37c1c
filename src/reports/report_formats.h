#pragma once

#include <string>

#include "numeric/complex.h"

namespace netprot {

// The report decimals: 0..3 fixed decimals of each quantity while `manual` is set; every
// table uses its automatic format otherwise.
struct ReportDecimals {
  int current = 1;
  int impedance = 1;
  int voltage = 1;
  int power = 1;
  bool manual = false;
  friend bool operator==(const ReportDecimals&, const ReportDecimals&) = default;
};

// The decimals a table formats with: the stored count while manual, else -1 (automatic).
struct TableDecimals {
  int current = -1;
  int impedance = -1;
  int voltage = -1;
  int power = -1;
};
TableDecimals DecimalsForTables(const ReportDecimals& decimals);

// A value in a column of the width with n decimals (0..3), or with the automatic general
// format ("%10.5g", "%8.4g", "%6.4g", "%9.4g") for any other n.
std::string FormatByDecimals10(float value, int decimals);
std::string FormatByDecimals8(float value, int decimals);
std::string FormatByDecimals6(float value, int decimals);
std::string FormatByDecimals9(float value, int decimals);

// "%W.Df" and "%W.Pg" of the report's number notation.
std::string Fixed(float value, int width, int decimals);
std::string General(float value, int width, int precision);

// An angle column: "%6.1f" of the angle of z in degrees.
std::string AngleText(const TComplex& z);
float AngleDegrees(const TComplex& z);
float Magnitude(const TComplex& z);

}  // namespace netprot
