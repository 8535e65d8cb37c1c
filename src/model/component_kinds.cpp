/*
 * Answers what kind a component is by comparing texts exactly, case included. The tests on a text
 * hold the rules, and the overloads taking a TComp pass its TypeText() to them, so a kind is
 * defined in one place. The relay tests at the end go by GetName() instead, so the two texts must
 * not be swapped.
 */
#include "model/component_kinds.h"

#include <algorithm>
#include <initializer_list>

#include "model/component.h"
#include "model/kinds/connectors.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"

namespace netprot {

namespace {

bool OneOf(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

}  // namespace

bool IsGenerator(std::string_view t) { return t == kGenerator; }
bool IsGeneratorOrFeeder(std::string_view t) { return OneOf(t, {kGenerator, kFeeder}); }
bool IsDistanceRelay(std::string_view t) { return OneOf(t, {kMhoDistanceRelay, kPolygonalDistanceRelay}); }
bool IsIdealYDTransformer(std::string_view t) { return t == kIdealYDTransformer; }
// Three-winding transformers count here, so callers that need two windings must exclude them, as
// ParamWindowGroupOf does. kIdealYDTransformer is not in the list and has its own test.
bool IsTransformer(std::string_view t) {
  return OneOf(t, {kTransformatorYY, kTransformatorYD, kTransformatorDY, kTransformatorDD, kThreeWindingTransformer});
}
bool IsThreeWindingTransformer(std::string_view t) { return t == kThreeWindingTransformer; }
bool IsTransmissionLine(std::string_view t) { return t == kTransmissionLine; }
bool IsLineOrTransformer(std::string_view t) { return IsTransmissionLine(t) || IsTransformer(t); }
bool IsSourceOrTransformer(std::string_view t) { return IsGeneratorOrFeeder(t) || IsTransformer(t); }
bool IsBus(std::string_view t) { return t == kBus; }

bool IsGenerator(const TComp& c) { return IsGenerator(c.TypeText()); }
bool IsGeneratorOrFeeder(const TComp& c) { return IsGeneratorOrFeeder(c.TypeText()); }
bool IsDistanceRelay(const TComp& c) { return IsDistanceRelay(c.TypeText()); }
bool IsIdealYDTransformer(const TComp& c) { return IsIdealYDTransformer(c.TypeText()); }
bool IsTransformer(const TComp& c) { return IsTransformer(c.TypeText()); }
bool IsThreeWindingTransformer(const TComp& c) { return IsThreeWindingTransformer(c.TypeText()); }
bool IsTransmissionLine(const TComp& c) { return IsTransmissionLine(c.TypeText()); }
bool IsLineOrTransformer(const TComp& c) { return IsLineOrTransformer(c.TypeText()); }
bool IsSourceOrTransformer(const TComp& c) { return IsSourceOrTransformer(c.TypeText()); }
bool IsBus(const TComp& c) { return IsBus(c.TypeText()); }

// A wire taken out of use carries kWireOutOfUseText as its type text, so it is not reported here
// even when stretched.
bool IsStretchedWire(const TComp& c) { return c.TypeText() == kWire && (c.StretchHoriz() || c.StretchVertic()); }

bool IsInverseTimeRelayType(std::string_view name) {
  return std::find(std::begin(kInverseTimeRelays), std::end(kInverseTimeRelays), name) != std::end(kInverseTimeRelays);
}

// Accepts the plain relay name as well as each name in kInverseTimeRelays.
bool IsOvercurrentRelay(const TComp& c) { return c.GetName() == kRelay || IsInverseTimeRelayType(c.GetName()); }

// An empty list matches nothing.
bool IsInTypeList(std::string_view name, std::span<const std::string> list) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace netprot
