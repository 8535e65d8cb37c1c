#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/results/result_view.h"
#include "numeric/complex.h"
#include "platform/color.h"

namespace netprot {

class PictureTexts;
class TComp;

// The result images beside current transformers, buses and distance relays: their texts,
// which the reports read as well, and their drawing on the image.

// What the current-transformer boxes show, by the main window's button.
enum class CtBoxMode { None, Current, Power, PowerFactor };
// What the bus boxes show, by the main window's bus button: nothing, volts or per unit.
enum class BusBoxUnit { None, Volts, PerUnit };

// Up to three lines of a box, each in its colour, and whether the box is shown.
struct BoxLines {
  std::array<std::string, 3> text;
  std::array<Color, 3> colour{clBlack, clBlack, clBlack};
  bool shown = false;
};

// A current transformer's current at the time on show (kept in its outcome) in the quantity it shows:
// magnitude and angle (degrees), or real and imaginary part when `rectangular`, and the
// quantity's name ("  a" .. "  zero", "  sum" for a sum transformer).
struct CTValueAtTime {
  float value1 = 0.0f;
  float value2 = 0.0f;
  std::string setText;
};
CTValueAtTime CTValuesAtTime(const TComp& ct, bool rectangular);

// A current transformer's box: its current (magnitude, angle) in the displayed quantity,
// its active and reactive power, or its power factor.
BoxLines CTBoxLines(const TComp& ct, CtBoxMode mode, const ResultView& view);
// Draws the box on the transformer's result image, and keeps its two lines in the G
// descriptions of set 6 for the reports. Nothing without a result image.
void ShowCTBox(TComp& ct, CtBoxMode mode, const ResultView& view, PictureTexts& texts);

// A bus voltage in volts for phase sets 1..3: |Va - Vb|, |Vb - Vc|, |Vc - Va| phase to
// phase, else |Vk|, times sqrt 3 in the sqrt 3 mode.
float BusVoltageOfSet(const TComp& bus, int set, VoltageMode mode);
// A sequence voltage of a bus (sets 4..6) in volts and per unit of its rated voltage.
struct BusVoltage {
  float volts = 0.0f;
  float perUnit = 0.0f;
};
BusVoltage BusSeqVoltage(const TComp& bus, int set, VoltageMode mode, int seqTimes3);
// The bus box: the voltage in the unit asked, red outside the bus's per-unit band.
BoxLines BusBoxLines(const TComp& bus, BusBoxUnit unit, const ResultView& view);
// Draws it, the picture as wide as the text; with `show` off the box is only emptied.
void ShowBusBox(TComp& bus, bool show, BusBoxUnit unit, const ResultView& view, PictureTexts& texts);

// What a distance relay measured at the time on show (its outcome) in the quantity it shows
// (its displayed set): the voltage, the current and the impedance (1 + j0 for a sequence
// quantity). None when the relay has no current transformer.
struct DistanceMeasurement {
  TComplex voltage;
  TComplex current;
  TComplex impedance;
};
std::optional<DistanceMeasurement> DistanceMeasurementOnShow(const TComp& relay);

// A distance relay's box: the measured impedance (magnitude, angle) and the zone its
// decided outcome names for the plane it shows, coloured by the zone. "?" for both when
// nothing was measured; "??", "no bus" and no zone when the relay's pin carries no network
// voltage, "??", "no CT" and no zone when it hangs on no current transformer. Its texts
// (line 1, zone, line 2) are kept with the relay's outcome, results like it
// (`DistanceOutcome::boxTexts`); none while no results measured the relay.
BoxLines DistanceBoxLines(const TComp& relay, const ResultView& view);
void ShowDistRelayBox(TComp& relay, const ResultView& view, PictureTexts& texts);

// The colour of a zone text by its first character.
Color ZoneColour(std::string_view zoneText);

}  // namespace netprot
