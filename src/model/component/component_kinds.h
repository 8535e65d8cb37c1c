#pragma once

#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/component_kind.h"

namespace netprot {

class TComp;

// Component kinds are told apart by text. The predicates on a component test its type
// text (`TComp::TypeText`: the type name, or a state such as "wire" for a closed
// "Breaker") through the kind set with it; the same tests are given on a text.
// Comparisons are exact.

// The kind of a type text: Other for any text not listed.
ComponentKind KindOfTypeText(std::string_view typeText);

bool IsGenerator(std::string_view typeText);
bool IsGeneratorOrFeeder(std::string_view typeText);
bool IsDistanceRelay(std::string_view typeText);
bool IsIdealYDTransformer(std::string_view typeText);
bool IsTransformer(std::string_view typeText);
bool IsThreeWindingTransformer(std::string_view typeText);
bool IsTransmissionLine(std::string_view typeText);
bool IsLineOrTransformer(std::string_view typeText);
bool IsSourceOrTransformer(std::string_view typeText);
bool IsBus(std::string_view typeText);

bool IsGenerator(const TComp& c);
bool IsGeneratorOrFeeder(const TComp& c);
bool IsDistanceRelay(const TComp& c);
bool IsIdealYDTransformer(const TComp& c);
bool IsTransformer(const TComp& c);
bool IsThreeWindingTransformer(const TComp& c);
bool IsTransmissionLine(const TComp& c);
bool IsLineOrTransformer(const TComp& c);
bool IsSourceOrTransformer(const TComp& c);
bool IsBus(const TComp& c);
// Type text "wire" on a component that stretches (a closed "Breaker" does not).
bool IsStretchedWire(const TComp& c);
// A transformer's drawn terminals, one per winding, are its pins 1 to this count: 3 for the
// three-winding transformer and the autotransformer, 2 for every other transformer, 0 for
// any other component. Its pins after them are its own unknowns (winding currents and
// voltages, star points), drawn inside the symbol, often on the line between two terminals.
int WindingTerminals(const TComp& c);

// Tests on type names.
bool IsInverseTimeRelayType(std::string_view typeName);
// By the type name, not the type text: "relay" or an inverse-time relay.
bool IsOvercurrentRelay(const TComp& c);
// The name is one of the list's items (a configured list of type names).
bool IsInTypeList(std::string_view typeName, std::span<const std::string> list);

// A list of type texts asked about many components: a component's kind answers, and only
// texts the kinds do not cover are compared.
class TypeTextSet {
 public:
  TypeTextSet() = default;
  explicit TypeTextSet(std::span<const std::string> list);
  // The component's type text is one of the list.
  bool Contains(const TComp& c) const;

 private:
  std::bitset<kComponentKinds> kinds_;
  std::vector<std::string> otherTexts_;  // texts of kind Other
};

}  // namespace netprot
