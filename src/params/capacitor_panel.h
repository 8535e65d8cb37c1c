#pragma once

#include <string>

#include "params/param_grid.h"

namespace netprot {

// The capacitor's rows in the parameter window: its reactive power follows from its
// capacitance and voltage, and back, at the network frequency; the labels give the bank's
// equivalent capacitance and its number of units. All values are those of one unit.
class CapacitorPanel {
 public:
  explicit CapacitorPanel(ParamGrid& grid) : grid_(grid) {}

  void Show(float frequency);
  // The parameter grid's row was edited.
  void RowEdited(int row);

  const std::string& EquivalentText() const { return equivalent_; }
  const std::string& CountText() const { return count_; }

 private:
  float Omega() const;
  void PowerFromCapacitance();
  void RefreshLabels();

  ParamGrid& grid_;
  float frequency_ = 50.0f;
  std::string equivalent_;
  std::string count_;
};

}  // namespace netprot
