#pragma once

#include <QImage>

namespace netprot {

class TimeCurrentChart;

// The whole chart painted on a white picture of the chart's image size.
QImage ChartPicture(TimeCurrentChart& chart);

}  // namespace netprot
