#pragma once

#include <array>
#include <string>
#include <vector>

#include "../calc/fault_network_fixture.h"
#include "model/component/component.h"
#include "reports/report_sheet.h"

namespace netprot::testing {

// A drawn diagram whose components get their results set by hand, and the request of a
// sheet with every button up.
class ReportSketch : public FaultNetwork {
 public:
  // Phase p (0 a, 1 b, 2 c) of the complex result pair k.
  static void SetPhase(TComp& c, int k, int p, float re, float im) {
    c.Results().PutVar(k + p * c.Results().GetNvar(), "test", re);
    c.Results().PutVar(k + 1 + p * c.Results().GetNvar(), "test", im);
  }
  static void SetPhases(TComp& c, int k, const std::array<std::array<float, 2>, 3>& values) {
    for (int p = 0; p < 3; ++p) SetPhase(c, k, p, values[p][0], values[p][1]);
  }

  std::vector<std::string> Sheet() const { return BuildReportSheet(diagram, request); }
  // The sheet's lines from the one after the operation line.
  std::vector<std::string> Body() const {
    std::vector<std::string> lines = Sheet();
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(6, lines.size())), lines.end()};
  }

  ReportRequest request = [] {
    ReportRequest r;
    r.date = "14.12.2026";
    r.clock = "15:30:00";
    r.title = "Test net";
    return r;
  }();
};

}  // namespace netprot::testing
