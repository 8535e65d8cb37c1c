/*
 * Sorts components into kinds by exact comparison of their type text, and answers group questions
 * such as line, source or transformer. One table links texts to kinds; the predicates on a
 * component then compare only the stored kind, while those on a text compare strings. Both forms
 * have to list the same members, or a component and its text would get different answers.
 * TypeTextSet uses the same table to turn a configured list into bits plus leftover texts.
 */
#include "model/component/component_kinds.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "model/component/component.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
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

// The first equal text decides, so the order of the rows is free as long as no text occurs twice.
constexpr std::pair<std::string_view, ComponentKind> kKindTexts[] = {
    {kWire, ComponentKind::Wire},
    {kBus, ComponentKind::Bus},
    {kGround, ComponentKind::Ground},
    {kBreaker2, ComponentKind::Breaker2},
    {kGenerator, ComponentKind::Generator},
    {kFeeder, ComponentKind::Feeder},
    {kTransformatorYY, ComponentKind::TransformatorYY},
    {kTransformatorYD, ComponentKind::TransformatorYD},
    {kTransformatorDY, ComponentKind::TransformatorDY},
    {kTransformatorDD, ComponentKind::TransformatorDD},
    {kThreeWindingTransformer, ComponentKind::ThreeWindingTransformer},
    {kAutotrafo, ComponentKind::Autotrafo},
    {kIdealYDTransformer, ComponentKind::IdealYDTransformer},
    {kTransmissionLine, ComponentKind::TransmissionLine},
    {kMutualImpedance, ComponentKind::MutualImpedance},
    {kCurrentTransformer, ComponentKind::CurrentTransformer},
    {kSumCurrentTransformer, ComponentKind::SumCurrentTransformer},
    {kSummingCurrentTransformer, ComponentKind::SummingCurrentTransformer},
    {kRelay, ComponentKind::Relay},
    {kRelayNormalInverse, ComponentKind::RelayNormalInverse},
    {kRelayVeryInverse, ComponentKind::RelayVeryInverse},
    {kRelayExtremelyInverse, ComponentKind::RelayExtremelyInverse},
    {kRelayLongTimeInverse, ComponentKind::RelayLongTimeInverse},
    {kMhoDistanceRelay, ComponentKind::MhoDistanceRelay},
    {kPolygonalDistanceRelay, ComponentKind::PolygonalDistanceRelay},
    {kShortCircuit, ComponentKind::ShortCircuit},
    {kVoltmeter, ComponentKind::Voltmeter},
};
// Only the number of rows is compared, 27 for 28 kinds, so a kind entered twice in place of
// another would still compile. The count is taken from Voltmeter, so a new enumerator must stand
// before it to be included.
static_assert(std::size(kKindTexts) == kComponentKinds - 1, "every kind but Other has its text");

// The autotransformer and the ideal YD transformer do not belong to this group, although
// WindingTerminals gives them terminals. Callers that mean those as well have to test for them
// separately.
bool IsTransformerKind(ComponentKind k) {
  return k == ComponentKind::TransformatorYY || k == ComponentKind::TransformatorYD ||
         k == ComponentKind::TransformatorDY || k == ComponentKind::TransformatorDD ||
         k == ComponentKind::ThreeWindingTransformer;
}
bool IsGeneratorOrFeederKind(ComponentKind k) { return k == ComponentKind::Generator || k == ComponentKind::Feeder; }

}  // namespace

// Walks the table row by row. Other is an ordinary answer here, and means that the text itself
// must be kept to tell such types apart.
ComponentKind KindOfTypeText(std::string_view typeText) {
  for (const auto& [text, kind] : kKindTexts)
    if (text == typeText) return kind;
  return ComponentKind::Other;
}

bool IsGenerator(std::string_view t) { return t == kGenerator; }
bool IsGeneratorOrFeeder(std::string_view t) { return OneOf(t, {kGenerator, kFeeder}); }
bool IsDistanceRelay(std::string_view t) { return OneOf(t, {kMhoDistanceRelay, kPolygonalDistanceRelay}); }
bool IsIdealYDTransformer(std::string_view t) { return t == kIdealYDTransformer; }
// These five names must stay in step with IsTransformerKind, which answers the same question for a
// component.
bool IsTransformer(std::string_view t) {
  return OneOf(t, {kTransformatorYY, kTransformatorYD, kTransformatorDY, kTransformatorDD, kThreeWindingTransformer});
}
bool IsThreeWindingTransformer(std::string_view t) { return t == kThreeWindingTransformer; }
bool IsTransmissionLine(std::string_view t) { return t == kTransmissionLine; }
bool IsLineOrTransformer(std::string_view t) { return IsTransmissionLine(t) || IsTransformer(t); }
bool IsSourceOrTransformer(std::string_view t) { return IsGeneratorOrFeeder(t) || IsTransformer(t); }
bool IsBus(std::string_view t) { return t == kBus; }

// From here on the answer depends on the kind having been set together with the type text; a stale
// kind would give a wrong result without any string being looked at.
bool IsGenerator(const TComp& c) { return c.Kind() == ComponentKind::Generator; }
bool IsGeneratorOrFeeder(const TComp& c) { return IsGeneratorOrFeederKind(c.Kind()); }
bool IsDistanceRelay(const TComp& c) {
  return c.Kind() == ComponentKind::MhoDistanceRelay || c.Kind() == ComponentKind::PolygonalDistanceRelay;
}
bool IsIdealYDTransformer(const TComp& c) { return c.Kind() == ComponentKind::IdealYDTransformer; }
bool IsTransformer(const TComp& c) { return IsTransformerKind(c.Kind()); }
bool IsThreeWindingTransformer(const TComp& c) { return c.Kind() == ComponentKind::ThreeWindingTransformer; }
bool IsTransmissionLine(const TComp& c) { return c.Kind() == ComponentKind::TransmissionLine; }
bool IsLineOrTransformer(const TComp& c) { return IsTransmissionLine(c) || IsTransformer(c); }
bool IsSourceOrTransformer(const TComp& c) { return IsGeneratorOrFeeder(c) || IsTransformer(c); }
bool IsBus(const TComp& c) { return c.Kind() == ComponentKind::Bus; }

bool IsStretchedWire(const TComp& c) {
  return c.Kind() == ComponentKind::Wire && (c.StretchHoriz() || c.StretchVertic());
}

// A kind without a case here has no winding terminals, so a new transformer kind needs its own
// case.
int WindingTerminals(const TComp& c) {
  switch (c.Kind()) {
    case ComponentKind::ThreeWindingTransformer:
    case ComponentKind::Autotrafo:
      return 3;
    case ComponentKind::TransformatorYY:
    case ComponentKind::TransformatorYD:
    case ComponentKind::TransformatorDY:
    case ComponentKind::TransformatorDD:
    case ComponentKind::IdealYDTransformer:
      return 2;
    default:
      return 0;
  }
}

bool IsInverseTimeRelayType(std::string_view name) {
  return std::find(std::begin(kInverseTimeRelays), std::end(kInverseTimeRelays), name) != std::end(kInverseTimeRelays);
}

// The kind follows the type text, which a state can change, so the name is read instead and the
// answer does not vary with the state.
bool IsOvercurrentRelay(const TComp& c) { return c.GetName() == kRelay || IsInverseTimeRelayType(c.GetName()); }

bool IsInTypeList(std::string_view name, std::span<const std::string> list) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A list with the bus text and one unlisted text sets one bit and stores one string. Repeated
// entries do no harm: the bit is set again, or the text is stored twice.
TypeTextSet::TypeTextSet(std::span<const std::string> list) {
  for (const std::string& text : list) {
    const ComponentKind kind = KindOfTypeText(text);
    if (kind == ComponentKind::Other)
      otherTexts_.push_back(text);
    else
      kinds_.set(static_cast<std::size_t>(kind));
  }
}

bool TypeTextSet::Contains(const TComp& c) const {
  // One bit settles a known kind. The constructor sorted its texts with KindOfTypeText too, so a
  // text with a kind of its own never ends up among the leftovers and need not be searched for
  // there.
  if (c.Kind() != ComponentKind::Other) return kinds_.test(static_cast<std::size_t>(c.Kind()));
  // A default-constructed set has no bits and no texts, so it contains no component.
  return !otherTexts_.empty() && IsInTypeList(c.TypeText(), otherTexts_);
}

}  // namespace netprot
