#pragma once

#include <span>
#include <string>
#include <string_view>

namespace netprot {

class TComp;

// The three-winding transformer's palette entry gives only its parameter count; its names,
// its defaults and the order of its rows in the parameter window are these.
struct ThreeWindingRow {
  int parameter;
  int row;
  std::string_view name;          // empty for the rows edited on the other sheets
  std::string_view defaultValue;  // empty where there is no default text
};
std::span<const ThreeWindingRow> ThreeWindingRows();

// The grid row of a parameter and the parameter of a row (1..38; others map to themselves).
int ThreeWindingRowOf(int parameter);
int ThreeWindingParameterOfRow(int row);

// The rows of the winding connection and of the phase shift, and the rows that hold no
// value while the connection is YYD (the delta tertiary has no earthing impedance).
inline constexpr int kConnectionRow = 13;
inline constexpr int kPhaseShiftRow = 14;
inline constexpr int kTertiaryEarthingRows[] = {22, 23};
inline constexpr std::string_view kNoValueText = "xxx";
inline constexpr std::string_view kYYYText = "1";
inline constexpr std::string_view kYYDText = "2";
inline constexpr std::string_view kThreeWindingCaption = "3-wind. trafo";

// Every parameter of a new transformer takes its default; 1 where there is none.
void ApplyThreeWindingDefaults(TComp& transformer);

// The symbol picture of the connection for the palette image ("Trafo3c_r_img" with YYD:
// "TrafoYYDrs"); empty for an orientation letter other than d, r, u, l.
std::string ThreeWindingPictureName(std::string_view imageName, bool yyd);

}  // namespace netprot
