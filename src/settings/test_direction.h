#pragma once

namespace netprot {

// Which way the settings grids' activation test runs: the time from the test current, or
// the current from the test time. One direction serves both settings windows: it turns
// when a test row is edited and holds for every other row of either window.
enum class TestDirection { TimeFromCurrent, CurrentFromTime };

}  // namespace netprot
