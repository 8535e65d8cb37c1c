#include "protection/chart/time_current_chart.h"

namespace netprot {

void TimeCurrentChart::PaintDamageCurves(Canvas&, int) {}

void TimeCurrentChart::PaintFaultMarks(Canvas&, int) {}

}  // namespace netprot
