#pragma once

#include <array>
#include <vector>

#include "model/diagram/component_key.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;
class TCompSet;
class ImpedanceLines;
struct ViewGeometry;

// The relays shown together in one R-X view, in the order they were added: the first fills
// the grid, its zones are drawn first and its texts hold the view's markers, lines and
// label positions. Each relay has a draw entry (none while it is hidden) and a position:
// -1 the view origin, k the end of impedance line k. The list keeps the relays' keys and
// finds each relay in the diagram at each use: one that left the diagram is none.
class ViewRelays {
 public:
  explicit ViewRelays(const TCompSet& diagram) : diagram_(diagram) {}

  int Count() const { return static_cast<int>(relays_.size()); }
  TComp* Relay(int i) const { return InRange(i) ? relays_[Index(i)].In(diagram_) : nullptr; }
  TComp* Drawn(int i) const { return InRange(i) && !hidden_[Index(i)] ? Relay(i) : nullptr; }
  int Companion(int i) const { return InRange(i) ? companions_[Index(i)] : -1; }
  TComp* First() const { return Relay(0); }
  bool RelayInList(const TComp& relay) const { return RelayIndex(relay) >= 0; }
  // Positions in the relay list and in the draw list, -1 when absent (or hidden).
  int RelayIndex(const TComp& relay) const;
  int DrawIndex(const TComp& relay) const;

  // The list holds this relay alone, at the origin.
  void Restart(TComp& relay);
  // Appends a relay not yet listed, at the given position.
  void AddNext(TComp& relay, int companion);
  // Removes the relay and its draw entry and position.
  void RelayFromList(const TComp& relay);
  // Keeps the first relay only.
  void RelaysFromList();
  void ClearRelayList();
  // A hidden relay stays listed but is not drawn.
  void SetHidden(const TComp& relay, bool hidden);

  // The pixel shift of relay i's origin from the view origin: the end of its impedance
  // line as W R/(2 h) to the right and W X/(2 h) up, none for a position outside 0..5.
  Point CharMovedBy(int i, const ImpedanceLines& lines, const ViewGeometry& view) const;
  // The relay's origin on the image; (-1000, -1000) for a relay not listed.
  Point LocalOrigo(const TComp& relay, const ImpedanceLines& lines, const ViewGeometry& view) const;
  // The first two relays whose origins lie within 4 pixels of p in both directions.
  std::array<TComp*, 2> FindRelay(Point p, const ImpedanceLines& lines, const ViewGeometry& view) const;

 private:
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

  const TCompSet& diagram_;
  std::vector<ComponentKey> relays_;
  std::vector<bool> hidden_;
  std::vector<int> companions_;
};

}  // namespace netprot
