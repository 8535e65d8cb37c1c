#pragma once

#include <array>
#include <optional>

#include "model/kinds/distance_relays.h"

namespace netprot {

class TComp;

// The settings of a distance relay as its evaluation and drawing read them.

// The relay's kind and slots; none for any other component.
std::optional<DistanceKind> DistanceKindOfRelay(const TComp& relay);

// Option bit n (1..8) of an options value; false outside 1..8.
bool OptionBit(int options, int n);
// The value with bit n set or cleared; clearing keeps only the low eight bits.
int WithOptionBit(int options, int n, bool on);
// The relay's rounded options parameter and its reverse bit.
int RelayOptions(const TComp& relay);
bool IsReverse(const TComp& relay);

// A thickness code: six base-5 digits, digit k-1 the pen width of zone k, digit 5 that of
// the line impedance; each read as 0..4. A negative code gives zeros.
using ThicknessDigits = std::array<int, 6>;
ThicknessDigits DecodeThickness(int code);
int EncodeThickness(const ThicknessDigits& digits);

// One zone of a plane: its signed reach (mho: the diameter; polygon: the R and X as set, the
// reach sqrt(R^2 + X^2) signed like X, 0 when R or X is 0) and its time. The reverse option
// is applied: a mho reach or a polygon X negated.
struct DistanceZone {
  float reach = 0.0f;
  float r = 0.0f;  // polygon only
  float x = 0.0f;  // polygon only
  float time = 0.0f;
};
using DistanceZones = std::array<DistanceZone, kDistanceZones>;
// The zones of the residual plane (21N) or of the phase plane (21).
DistanceZones ReadZones(const TComp& relay, DistanceKind kind, bool residualPlane);

}  // namespace netprot
