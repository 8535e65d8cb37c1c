#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "params/invalid_inputs.h"
#include "params/param_grid.h"

namespace netprot {

class TComp;

// The generator's and the synchronous motor's own base ("Z(°/1)"): reactances and
// resistances in per unit of Zg = Vn² / VAn, powers in per unit of VAn. The grid lies
// beside the parameter grid, row for row.
class MachineBase {
 public:
  MachineBase(ParamGrid& grid, InvalidInputs& problems) : grid_(grid), problems_(problems) {}

  // Fills the base and the grid from the machine's stored parameters.
  void Show(const TComp& machine);
  // Refills the grid from the parameter grid's physical column.
  void FillFromGrid();
  // The parameter grid's row 1 (Vn) or VAn row was edited: the base follows.
  void BaseFromGrid();
  int NominalPowerRow() const { return vanRow_; }

  int Rows() const { return static_cast<int>(cells_.size()); }
  // Row 1..N beside the parameter grid's row; row 0 the header "( °/1 )".
  const std::string& Cell(int row) const;
  bool Editable(int row) const;
  void EditRow(int row, std::string_view text);
  bool Yellow() const { return problems_.Any(InputSheet::MachineBase); }

  const std::string& VnText() const { return vnText_; }
  const std::string& VAnText() const { return vanText_; }
  const std::string& ZgText() const { return zgText_; }

  // Everything an edit can change, so that the window can put it back.
  struct Values {
    std::vector<std::string> cells;
    float vn, van, zg;
    std::string vnText, vanText, zgText;
    friend bool operator==(const Values&, const Values&) = default;
  };
  Values Saved() const { return {cells_, vn_, van_, zg_, vnText_, vanText_, zgText_}; }
  void Restore(const Values& v);

 private:
  // The grid's value of a row from its physical value; none for a row it does not scale.
  void FillRow(int row, float value);

  ParamGrid& grid_;
  InvalidInputs& problems_;
  std::vector<std::string> cells_;
  int vanRow_ = 16;
  float vn_ = 1.0f;
  float van_ = 1.0f;
  float zg_ = 1.0f;
  std::string vnText_, vanText_, zgText_;
};

}  // namespace netprot
