#pragma once

#include <optional>
#include <string_view>

namespace netprot {

// A component's per-unit bases as the parameter window holds them: base power in MVA and
// base voltage in kV. A new component has 1 and 1.
struct PerUnitBases {
  float sbase = 1.0f;  // MVA
  float vbase = 1.0f;  // kV
  // Vbase² / Sbase ohms.
  float Zbase() const { return vbase * vbase / sbase; }
  friend bool operator==(const PerUnitBases&, const PerUnitBases&) = default;
};

// Base values typed smaller than these are lifted to them, so the base impedance stays
// finite.
inline constexpr float kSmallestBasePower = 1e-6f;
inline constexpr float kSmallestBaseVoltage = 0.001f;
float LiftBasePower(float mva);
float LiftBaseVoltage(float kv);

// What a parameter row holds, told by the first letters of its name.
enum class RowUnit {
  Unscaled,       // an empty name, a ratio ("X/R") and every other name
  VoltAmperes,    // 'V' then 'A'
  Volts,          // 'V'
  Amperes,        // 'A' or 'I', shorter than 4 characters ("Io1", not "IsIn")
  SecondaryOhms,  // the three-winding X23, based on the secondary voltage
  Ohms,           // 'R', 'X' or 'Z'
  Powers,         // 'L', 'P' or 'Q'
  Farads,         // 'C': the per-unit value of the capacitor's reactance
};
// `secondaryBased`: the row is the three-winding transformer's X23.
RowUnit RowUnitOf(std::string_view name, bool secondaryBased);

// What a row's conversion reads besides the value.
struct RowConversion {
  PerUnitBases bases;
  float frequency = 50.0f;
  // The three-winding transformer's secondary voltage in volts; none when its cell does
  // not read as a number.
  std::optional<float> secondaryVoltage;
  friend bool operator==(const RowConversion&, const RowConversion&) = default;
};

float ToPerUnit(RowUnit unit, float value, const RowConversion& conversion);
float ToPhysical(RowUnit unit, float value, const RowConversion& conversion);

}  // namespace netprot
