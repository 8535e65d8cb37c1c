/*
 * Finds components by node or kind, counts them, and closes all breakers. FindNode walks the list
 * one hit per call and keeps its place in editing_.nodeSearch, while FindCompOfNode collects every
 * hit at once. The counting and the list filling share FirstMatch, so a component is counted under
 * one kind at most, and the order of NodeKind decides which. Components not in use are left out of
 * the counts, the filled lists and the breaker closing, but the node searches still find them.
 */
#include <algorithm>
#include <charconv>
#include <optional>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/relays/relay_names.h"

namespace netprot {

namespace {

// The node number of the search text: digits with at most a leading '-', within range.
std::optional<int> NodeNumber(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  // Needed because from_chars stops quietly at the first character it cannot use. "-1" gives -1;
  // "", "-", "+5" and "12a" give no number, and digits too large for an int fail in the conversion
  // below.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The component's first pin on the node, 0 when none is.
int FirstPinOnNode(const TComp& component, int node) {
  // Pins are numbered from 1, which leaves 0 free to mean no pin. A pin whose read is marked
  // missing is passed over, whatever node value came with it.
  for (int pin = 1; pin <= component.GetNnod(); ++pin) {
    const NodeRead read = component.GetNode(pin);
    if (!read.missing && read.node == node) return pin;
  }
  return 0;
}

// The kinds a node numbering counts, in the order they are tested.
enum class NodeKind { InList1, InList2, ShortCircuit, DistanceRelay, SettingRelay, Line, Other };
// Other has the value 6, the number of kinds before it. A new kind has to go before Other, and the
// arrays of offered kinds need an entry for it at the same position, since an entry left out is
// false.
constexpr int kNodeKinds = static_cast<int>(NodeKind::Other);

// Whether the kind is among those offered; Other never is.
bool IsOffered(const std::array<bool, kNodeKinds>& offered, NodeKind kind) {
  const auto k = static_cast<std::size_t>(kind);
  // Other's index equals the array size, so the bounds test rejects it before the array is read.
  return k < offered.size() && offered[k];
}

// The first kind that the component matches among those offered.
NodeKind FirstMatch(const TComp& component, const TypeTextSet& typeList1, const TypeTextSet& typeList2,
                    const std::array<bool, kNodeKinds>& offered) {
  // Tested in order, each only when offered.
  const auto matches = [&](int k) {
    switch (static_cast<NodeKind>(k)) {
      case NodeKind::InList1:
        return typeList1.Contains(component);
      case NodeKind::InList2:
        return typeList2.Contains(component);
      case NodeKind::ShortCircuit:
        return component.Kind() == ComponentKind::ShortCircuit;
      case NodeKind::DistanceRelay:
        return IsDistanceRelay(component);
      case NodeKind::SettingRelay:
        // The name test applies only to components of kind Other; one with a kind of its own is
        // not taken for a setting relay here.
        return component.Kind() == ComponentKind::Other && IsSettingRelayName(component.TypeText());
      case NodeKind::Line:
        return IsTransmissionLine(component);
      case NodeKind::Other:
        break;
    }
    return false;
  };
  // The first match wins: a transmission line whose type is also in the first list is reported as
  // InList1, not Line.
  for (int k = 0; k < kNodeKinds; ++k)
    if (IsOffered(offered, static_cast<NodeKind>(k)) && matches(k)) return static_cast<NodeKind>(k);
  return NodeKind::Other;
}

}  // namespace

std::optional<NodeHit> TCompSet::FindNode(std::string_view nodeText, bool continueSearch, LocateWindows& windows) {
  // Text that is no node number returns before anything changes, so the markers and the search
  // position stay as they were.
  const std::optional<int> node = NodeNumber(nodeText);
  if (!node) return std::nullopt;
  windows.HideMarkers();
  NodeSearchPosition& at = editing_.nodeSearch;
  // The kept index is already one past the last hit, so a continued search resumes behind it.
  // After a hit on the last of 5 components the index is 5 and the next call starts again from 0.
  if (!continueSearch || at.index < 0 || at.index >= NumberOfComponents()) at = {};
  while (true) {
    // With inUse false no entry is replaced by the dummy, and once the end test below has passed,
    // the handle is a listed component.
    NextComp(at.handle, at.end, false, at.index);
    if (at.end != 0) return std::nullopt;
    const int pin = FirstPinOnNode(*at.handle, *node);
    if (pin == 0) continue;
    windows.CentreOnComp(*at.handle);
    windows.ShowNodeImage(*at.handle, pin);
    return NodeHit{at.handle, pin};
  }
}

void TCompSet::FindCompOfNode(int node, std::vector<CompHandle>& list) const {
  list.clear();
  for (CompHandle component : lists_.components) {
    if (const int pin = FirstPinOnNode(*component, node)) {
      list.push_back(component);
      // Only components put in the list get their pin stored; the others keep the value of an
      // earlier call. A component with several pins on the node is listed once, with the lowest.
      component->SetFirstPinOnNode(pin);
    }
  }
}

namespace {

void CountKind(WireRelayFaultCounts& counts, NodeKind kind) {
  switch (kind) {
    case NodeKind::InList1:
      ++counts.inList1;
      break;
    case NodeKind::InList2:
      ++counts.inList2;
      break;
    case NodeKind::ShortCircuit:
      ++counts.shortCircuits;
      break;
    case NodeKind::DistanceRelay:
      ++counts.distanceRelays;
      break;
    case NodeKind::SettingRelay:
      ++counts.settingRelays;
      break;
    case NodeKind::Line:
      ++counts.lines;
      break;
    case NodeKind::Other:
      break;
  }
}

constexpr std::array<bool, kNodeKinds> kAllNodeKinds = {true, true, true, true, true, true};

}  // namespace

WireRelayFaultCounts TCompSet::NumberOfWiresRelaysAndFaults(std::span<const std::string> typeList1,
                                                            std::span<const std::string> typeList2) const {
  const TypeTextSet list1(typeList1), list2(typeList2);
  WireRelayFaultCounts counts;
  for (CompHandle component : lists_.components) {
    // In impedance-sum mode the second test also drops the components that take no part in the
    // sum.
    if (!component->IsInUse() || NotInImpedSum(*component)) continue;
    CountKind(counts, FirstMatch(*component, list1, list2, kAllNodeKinds));
  }
  return counts;
}

void TCompSet::FillListOfWiresRelaysAndFaults(std::vector<CompHandle>* inList1, std::vector<CompHandle>* inList2,
                                              std::vector<CompHandle>* shortCircuits, std::vector<CompHandle>* lines,
                                              std::span<const std::string> typeList1,
                                              std::span<const std::string> typeList2,
                                              WireRelayFaultCounts* counts) const {
  // Only kinds with an array are tried; the relays have none here.
  const std::array<bool, kNodeKinds> offered = {
      inList1 != nullptr, inList2 != nullptr, shortCircuits != nullptr, false, false, lines != nullptr};
  // The arrays are appended to and the counts added to, never reset here, so a caller that wants
  // only this call's result passes them empty.
  const TypeTextSet list1(typeList1), list2(typeList2);
  for (CompHandle component : lists_.components) {
    if (!component->IsInUse() || NotInImpedSum(*component)) continue;
    NodeKind kind = NodeKind::Other;
    if (counts != nullptr) {
      // The first match among all kinds is the first among those offered unless it is a
      // kind not offered: then the kinds after it are tried.
      kind = FirstMatch(*component, list1, list2, kAllNodeKinds);
      CountKind(*counts, kind);
      // Take a transmission line whose type is in the second list, with inList2 null and lines
      // given. It is counted under inList2, then the second pass skips that kind and puts it in
      // lines.
      if (kind != NodeKind::Other && !IsOffered(offered, kind))
        kind = FirstMatch(*component, list1, list2, offered);
    } else {
      kind = FirstMatch(*component, list1, list2, offered);
    }
    // The kind is now an offered one or Other, so the array pointer used in each case is not null.
    switch (kind) {
      case NodeKind::InList1:
        inList1->push_back(component);
        break;
      case NodeKind::InList2:
        inList2->push_back(component);
        break;
      case NodeKind::ShortCircuit:
        shortCircuits->push_back(component);
        break;
      case NodeKind::Line:
        lines->push_back(component);
        break;
      default:
        break;
    }
  }
}

std::array<int, 4> TCompSet::CountGivenComponents(std::string_view name1, std::string_view name2,
                                                  std::string_view name3, std::string_view name4) const {
  const std::array<std::string_view, 4> names = {name1, name2, name3, name4};
  std::array<int, 4> counts{};
  for (CompHandle component : lists_.components) {
    // Unlike the counts by kind, this one does not look at the impedance-sum mode.
    if (!component->IsInUse()) continue;
    // All four names are compared without stopping at a match, so a name given twice is counted at
    // both positions.
    for (std::size_t k = 0; k < names.size(); ++k)
      if (component->GetName() == names[k]) ++counts[k];
  }
  return counts;
}

void TCompSet::CloseBreakers() {
  const DiagramEdit edit(*this);
  // The selection is replaced: it ends up holding every breaker in use, including those that were
  // closed already.
  lists_.selection.clear();
  for (CompHandle component : lists_.components) {
    if (!component->IsInUse()) continue;
    if (component->GetName() == kBreaker) {
      lists_.selection.push_back(component);
      // A closed breaker carries the type text kWire but keeps its name, which is why breakers are
      // recognised by name. One that is already closed keeps its picture.
      if (component->TypeText() != kWire) {
        component->SetTypeText(std::string(kWire));
        pictures_->SwitchPicture(*component);
      }
    } else if (component->GetName() == kBreaker2) {
      lists_.selection.push_back(component);
      component->SetTypeText(std::string(kBreaker2));
      // Only a value of 0 is changed; any other is kept, though the symbol is redrawn either way.
      if (component->GetAdpar() == 0) component->PutAdpar(1);
      pictures_->RedrawSymbol(*component);
    }
  }
}

}  // namespace netprot
