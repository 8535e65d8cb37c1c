#pragma once

#include <array>
#include <set>
#include <string>

#include "model/component/comp_handle.h"
#include "model/diagram/component_key.h"

namespace netprot {

class TComp;
class TCompSet;

// The member grid of a "Summing Current Transformer": row 1 is the summing transformer's
// own current, rows 2..11 its member transformers, each with a complex weight (magnitude,
// angle in degrees). The member list of the component changes only on Apply; the grid
// always belongs to the transformer it was filled from, so that a rebinding (after a file
// is read or a paste) refills it before anything is stored.
class SummingCTGrid {
 public:
  static constexpr int kRows = 11;  // own row and ten members

  struct Row {
    CompHandle component = nullptr;
    std::string id;
    std::string magnitude = "1.0";
    std::string angle = "0.0";
  };

  // Binds the grid to a summing transformer and fills it from its list and weights; any
  // other component or none leaves the grid empty and unbound.
  void Fill(TComp* summing);
  // The transformer the grid shows; a different one refills the grid first.
  void Rebind(TComp* summing);
  // The transformer while it is in its diagram (the grid keeps its key and its diagram);
  // none after it left.
  TComp* Summing() const;
  // Whether the grid belongs to the transformer, also while it leaves the diagram.
  bool Holds(const TComp& summing) const { return summing_.Of(&summing); }

  // Row r (1..11); an empty row outside.
  const Row& At(int r) const;
  void SetWeight(int r, std::string magnitude, std::string angle);

  // Puts a current transformer into the first free member row; nothing when it is a summing
  // transformer, already a member, or no row is free (false).
  bool AddMember(TComp& ct);
  // Empties member row r (2..11), moving the rows below it up.
  void RemoveMember(int r);

  // Stores the grid: the member list (the summing transformer first, then the members in
  // row order up to the first empty row, each linked back once) and the weights of all
  // rows; a weight text that is no number keeps its parameter and marks the row.
  void Apply();
  const std::set<int>& MarkedRows() const { return marked_; }

 private:
  Row& RowAt(int r) { return rows_[static_cast<std::size_t>(r - 1)]; }

  ComponentKey summing_;
  const TCompSet* diagram_ = nullptr;
  std::array<Row, kRows> rows_{};
  std::set<int> marked_;
};

}  // namespace netprot
