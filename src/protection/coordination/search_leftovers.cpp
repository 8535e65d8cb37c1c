/*
 * Records the fault positions of lines and mutual impedances, with the coordination's fault
 * impedance, ahead of a search and later puts into words what has changed. KeepBefore takes the
 * record, Notice compares it with the diagram's present values and changes neither, and Clear ends
 * it so that the next KeepBefore records anew. Between those calls, Forget drops a component's
 * entry.
 */
#include "protection/coordination/search_leftovers.h"

#include <algorithm>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/text/compact_number_text.h"
#include "model/text/deck_number_text.h"
#include "protection/coordination/coordination_state.h"

namespace netprot {

namespace {

bool HasFaultPosition(const TComp& c) { return c.GetName() == kTransmissionLine || c.GetName() == kMutualImpedance; }

float FaultPositionOf(const TComp& line) { return LineParameter(&line, "middle", 1); }

std::string NameOf(const TComp& c) {
  const std::string& label = c.GetLabel().Caption();
  return label.empty() ? c.GetName() : label;
}

}  // namespace

void SearchLeftovers::KeepBefore(const TCompSet& diagram) {
  // A record still kept wins: after two searches in a row the notice compares with the values from
  // before the first.
  if (kept_) return;
  entered_ = diagram.Calculation().coordinationFaultImpedance;
  positions_.clear();
  for (const CompHandle c : diagram.Lists().components)
    if (HasFaultPosition(*c)) positions_.push_back({c, FaultPositionOf(*c)});
  kept_ = true;
}

std::string SearchLeftovers::Notice(const TCompSet& diagram) const {
  if (!kept_) return {};
  std::vector<std::string> parts;
  std::string moved;
  for (const Position& p : positions_) {
    const float now = FaultPositionOf(*p.line);
    if (now == p.before) continue;
    moved += moved.empty() ? "fault position " : ", ";
    moved += FloatToText3Comma(now) + " on " + NameOf(*p.line) + " (its s1 was " + FloatToText3Comma(p.before) + ")";
  }
  if (!moved.empty()) parts.push_back(moved);
  const TComplex z = diagram.Calculation().coordinationFaultImpedance;
  if (z.re != entered_.re || z.im != entered_.im)
    parts.push_back("fault impedance " + FloatToText2Dec(z.re) + " + j " + FloatToText2Dec(z.im) +
                    " Ohm (coordination only; \"calculate\" reads Za again)");
  if (parts.empty()) return {};
  std::string text = "Coordination search left: " + parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
  return text;
}

void SearchLeftovers::Forget(const TComp& c) {
  // Notice reads the component behind each entry, so the entry has to go before the component is
  // destroyed.
  std::erase_if(positions_, [&c](const Position& p) { return p.line == &c; });
}

void SearchLeftovers::Clear() {
  // entered_ may stay, since Notice returns early while kept_ is false.
  kept_ = false;
  positions_.clear();
}

}  // namespace netprot
