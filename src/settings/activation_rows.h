#pragma once

#include "settings/element_timing.h"
#include "settings/settings_grid.h"
#include "settings/test_direction.h"

namespace netprot {

// The "Activation test" rows of a settings grid: a test current (row 28, primary amperes)
// gives the element's operating time (row 29), a time gives the current that operates it
// in that time, and row 30 holds the current in multiples of the set current.

// The settings of a grid column read from its cells (a cell that does not parse reads 0; a
// factor not above 0 reads 1). A user-defined column's current scale is the first point of
// the relay's table for that column.
GridElementSettings ParametersFromGrid(const SettingsGrid& grid, int column);

// Whether editing the row reruns the test: the test rows, curve group, curve, show, time
// multiplier, time adder, set current and the stage rows; not the factor, tx or max current.
bool RerunsActivationTest(const SettingsLayout& layout, int row);

// Runs the test of `column` after `editedRow` was edited: rows 28 and 30 choose time from
// current, row 29 current from time, any other row keeps `direction`. `settingToPrimary`
// converts the CT's setting unit into primary amperes. Results not above 0 show " ".
void RunActivationTest(SettingsGrid& grid, int column, int editedRow, float settingToPrimary, TestDirection& direction);

// The grid's work after a key is released in cell (column, row): a line impedance or
// angle typed in the first value column goes into every value column of its row; any
// other cell may rerun the activation test (RunActivationTest).
void ValueGridKeyUp(SettingsGrid& grid, int column, int row, float settingToPrimary, TestDirection& direction);

}  // namespace netprot
