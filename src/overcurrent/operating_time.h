#pragma once

#include <array>
#include <span>
#include <vector>

#include "overcurrent/curve_group_tables.h"
#include "overcurrent/curve_types.h"

namespace netprot {

class TComp;
class UserEquation;

// The operating time of one relay element at a current: the one rule the diagram's trip
// labels, the settings grids' activation test, the chart and the time-difference window
// all follow, so that they never disagree.
//
//   ElementSettings s = RelayElementParams(relay, element);  // or filled from a grid
//   float t = ElementOperatingTime(s, current);               // seconds; -1: no operation
//
// The current is in the setting unit of the relay's current transformer (see
// SettingToPrimaryFactor). The definite-time stages are tested first, the largest pickup
// first; the first stage whose pickup the current reaches (I >= pickup, or I > pickup when
// asked: ElementParts::abovePickup) gives its delay,
// and then the curve is not looked at, even where it would be faster. Otherwise the
// inverse-time curve of the relay kind gives the time, raised to tx, provided the current
// on the curve at that time reaches the element's minimum operating current (checked while the
// "Factor OR Start time" is at least 1). A time of
// NoTripTime from a curve, or any time not above 0, is no operation: the result is then -1,
// never NoTripTime.

// The curve family of an element's inverse-time part.
enum class ElementCurve {
  None,               // a definite-time "relay", or a kind without curve
  PlainInverse,       // the four plain inverse-time relays: t = TMS k / ((I/Is)^alpha - 1)
  Pgq,                // "PGQ Overcurrent relay": the curve groups and user equations
  Electromechanical,  // the maker tables
  Recloser,           // the tabulated recloser curves
  UserDefined,        // the element's point table
};

struct DefiniteStage {
  float pickup = 0.0f;
  float delay = 0.0f;  // s
};

struct ElementSettings {
  ElementCurve curve = ElementCurve::None;
  // In test order, the largest pickup first; a stage without a positive pickup and a
  // positive delay is passed over.
  std::vector<DefiniteStage> stages;
  // Set current Is, time multiplier (TMS of a plain relay, B, a recloser's or user relay's
  // curve multiplier), time adder C, "Factor OR Start time", curve group and curve.
  CurveSettings settings;
  float minTime = 0.0f;  // tx: a positive curve time below it reads tx
  IecConstants iec;      // k and alpha of a plain inverse-time relay
  // A user-defined element's point table: (current multiple, time) pairs and the marked
  // point's index.
  std::vector<float> userPoints;
  float userMarkedPoint = 0.0f;
  // The diagram's user equations, curve group 12 of a PGQ relay.
  std::vector<UserEquation*> equations;
};

// Which parts count: the grids' "Show curve and Act. test" switches them.
struct ElementParts {
  bool inverse = true;
  bool definite = true;
  // A stage operates once the current exceeds its pickup, not already at it: the tests a
  // user runs by hand (the settings grids' activation test, the time-difference window)
  // take a current at the pickup as not picked up; the fault evaluation as picked up.
  bool abovePickup = false;
};

// The settings of element `element` of a relay as stored in its parameters: a "relay" has
// one stage, a plain inverse-time relay its curve; the setting relays their four stages in
// test order and their curve. An element outside the setting relay's range has all its
// settings 0 (a PGQ or electromechanical one curve 1 of group 1) and never operates.
ElementSettings RelayElementParams(const TComp& relay, int element);

// The order in which an element's stages 1..4 are tested (0 for none), by falling pickup:
// with four stages in use one each; with three, the smallest fills the last two entries;
// with two, the smaller the last three; one stage fills all four. Equal pickups: the later
// stage counts as the smaller.
using StageOrderEntries = std::array<int, 4>;
struct StageRanking {
  StageOrderEntries order{};
  float smallestPickup = 0.0f;  // 0 when no stage is in use
};
StageRanking RankStages(const std::array<float, 4>& pickups);
// Entry s of the order as a stage; an entry repeating the one before it, or naming no
// stage, is an empty stage.
DefiniteStage StageOfEntry(const StageOrderEntries& order, int entry, const std::array<float, 4>& pickups,
                           const std::array<float, 4>& delays);

// t = TMS k / ((I/Is)^alpha - 1); -1 when Is, I or the denominator is not positive or alpha
// is 0.
float InverseTime(float tms, float is, float k, float alpha, float current);

// The curve's own time at a current, before tx and the start current are applied: -1 for a
// setting relay with Is or the time multiplier not positive; a PGQ curve does not operate at
// or below Is, whatever its formula would give there. NoTripTime comes back as the curve
// gives it.
float CurveTimeAt(const ElementSettings& s, float current);
// The current on the curve for a time; -1 where the curve has none.
float CurveCurrentAt(const ElementSettings& s, float time);
// The smallest current the element's curve operates at: Is for a plain relay; for a PGQ or
// recloser element Is, or factor x Is while the factor (at least 1) is a factor and not a
// start time (at most 3); a user-defined element Is x its first point's multiple x factor;
// an electromechanical one Is x the larger of its curve's first multiple and the factor.
float MinimumOperatingCurrent(const ElementSettings& s);

// A curve time as the element operates at it: a setting relay's time stands only where the
// current on its curve at that time reaches the element's minimum operating current
// (checked while the "Factor OR Start time" is at least 1). -1 for a time that is no
// operation or fails the check.
float StartCurrentChecked(const ElementSettings& s, float time);

float ElementOperatingTime(const ElementSettings& s, float current, ElementParts parts = {});

// Whether a time means operation: positive and not NoTripTime.
inline bool Operates(float time) { return time > 0.0f && time != NoTripTime; }

}  // namespace netprot
