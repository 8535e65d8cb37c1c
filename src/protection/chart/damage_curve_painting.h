#pragma once

#include <optional>
#include <string_view>

#include "platform/geometry.h"
#include "protection/chart/clipped_curves.h"

namespace netprot {

class Canvas;
class ParameterWindows;
class TComp;
struct ChartAxes;

// The damage and starting curves of the diagram's chosen line, transformer and motor painted
// behind the relay curves, their currents referred to the common voltage. Nothing is drawn
// without a positive common voltage.
struct DamagePaintContext {
  const ChartAxes* axes = nullptr;
  Canvas* canvas = nullptr;
  float commonVoltage = 0.0f;
  int verticalOffset = 0;
  // The transformer's settings as the parameter window shows them while it edits the
  // transformer (none: the stored ones), so that an edit shows before it is stored.
  const ParameterWindows* live = nullptr;
};

// The cable's I2t line in its colour and width, with its name (curve 1).
void CableDamageCurve(const DamagePaintContext& c, TComp& line);
// The transformer's curves 1..3 that are in use, standard or user-defined, each with its
// name; its voltage, impedance, rated power and curve settings read live (the user points
// and the name's place as stored).
void TrafoDamageCurve(const DamagePaintContext& c, TComp& transformer);
// The motor's starting curve in green with its label.
void MotorStartCurve(const DamagePaintContext& c, const TComp& motor);

// Writes a curve's name at its stored position (current at the component's voltage, time),
// or, the first time, midway along its visible part, storing that position in the
// component. Only transformers and lines keep name positions; others get no name.
void WriteNewOrOldName(const DamagePaintContext& c, TComp& component, std::string_view name, const VisibleSpan& span,
                       float componentVoltage, int curve);

// Where a component keeps the name position of its damage curve k (current, time); 0, 0
// for a component without one.
struct NamePositionSlots {
  int current = 0;
  int time = 0;
};
NamePositionSlots NamePositionOf(const TComp& component, int curve);

// The chart pixel (not clipped to the plot) of the stored name position of the component's
// damage curve, its current referred from `componentVoltage` to `commonVoltage`; none for a
// component without one or a stored position that is no point on the chart.
std::optional<Point> StoredNamePoint(const ChartAxes& axes, const TComp& component, int curve, float componentVoltage,
                                     float commonVoltage);
// Keeps chart pixel `at` as the name position of the component's damage curve, its current
// referred back from `commonVoltage` to `componentVoltage`; nothing where it reads as no
// current and time, or for a component without one.
void StoreNamePoint(const ChartAxes& axes, TComp& component, int curve, Point at, float componentVoltage,
                    float commonVoltage);

}  // namespace netprot
