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

  // The labels an edit can change, so that the window can put them back.
  struct Values {
    std::string equivalent, count;
    friend bool operator==(const Values&, const Values&) = default;
  };
  Values Saved() const { return {equivalent_, count_}; }
  void Restore(const Values& v) {
    equivalent_ = v.equivalent;
    count_ = v.count;
  }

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
