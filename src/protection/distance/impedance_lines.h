#pragma once

#include <array>
#include <optional>

#include "model/diagram/component_key.h"
#include "numeric/complex.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;
class TCompSet;
struct ViewGeometry;

// The impedance lines of a distance view: network branches laid out in ohms from the
// origin or from the end of an earlier line.

// The impedance of a branch: a transmission line's length times its per-km values over its
// parallel lines (a length or count not above 0 counts 1); a two-winding transformer's R
// and X; a three-winding transformer's pair 12, 13 or 23 (any other number 12); 1 + j1
// for any other component.
TComplex GetImped(const TComp& branch, int windingPair);
// R is that of the first winding of the pair plus the second's referred by the voltage
// ratio squared; 1 when a voltage of the ratio is not above 0.
TComplex Trafo3wImped(const TComp& transformer, int windingPair);

inline constexpr int kImpedanceLines = 6;
// A seventh slot is never filled: its end is always the origin.
inline constexpr int kImpedanceSlots = kImpedanceLines + 1;
inline constexpr int kDefaultPenWidth = 2;

struct ImpedanceSlot {
  ComponentKey component;           // the branch's key; none: free
  int start = -1;                   // -1 the origin, j the end of line j
  TComplex end;                     // ohm, from the origin
  int windingPair = 0;              // of a three-winding transformer
  int colour = 0;                   // 1..16 the palette; else green for a line, blue for a transformer
  int penWidth = kDefaultPenWidth;  // 0 a dotted 1-pixel pen
};

enum class AddLineResult {
  AlreadyDrawn,
  AddedFirst,   // from the origin, at once
  ChooseStart,  // the user picks the origin or a line end
  Full,
};

// The lines keep their branches' keys and find each branch in the diagram at each use: a
// slot whose branch left the diagram counts as free.
class ImpedanceLines {
 public:
  explicit ImpedanceLines(const TCompSet& diagram) : diagram_(diagram) {}

  const ImpedanceSlot& Slot(int i) const { return slots_.at(static_cast<std::size_t>(i)); }
  ImpedanceSlot& Slot(int i) { return slots_.at(static_cast<std::size_t>(i)); }
  // The branch of slot i while it is in the diagram; none for a free slot.
  TComp* Component(int i) const;
  // The filled slots from the first.
  int NumberOfImpedances() const;
  // Every usable slot free, at the origin, with the default pen.
  void ClearImpedances();
  // A clicked line or transformer: the first becomes a line from the origin (a
  // three-winding transformer takes the window's winding pair); later ones wait for
  // their start. A branch already drawn is ignored.
  AddLineResult AddImpedance(TComp& branch, int windingPair);
  TComp* LastOffered() const;
  // A branch leaving the diagram leaves its slot empty, as a recalled view whose branch is
  // gone does: the lines from there on are not drawn.
  void Forget(const TComp& branch);

  // The first slot whose end lies within 4 pixels of p in both directions.
  struct Found {
    int slot = 0;
    TComp* component = nullptr;
  };
  std::optional<Found> FindImped(Point p, const ViewGeometry& view) const;
  // A slot's end on the image, the view shift included.
  Point EndPixel(int slot, const ViewGeometry& view) const;

 private:
  const TCompSet& diagram_;
  std::array<ImpedanceSlot, kImpedanceSlots> slots_{};
  ComponentKey lastOffered_;
};

// The pen picked at x in the five-cell pen panel: x div 16, at most 4.
int ImpedLineImageMouseUp(int x);

}  // namespace netprot
