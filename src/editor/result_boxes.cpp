/*
 * Turns the results of current transformers, buses and distance relays into short lines of text
 * and draws them into the component's placed image. For each kind, one function works out the
 * lines from the component and the ResultView without changing either, and a Show function empties
 * the image and then draws the lines. For transformers and relays, `view.Timed()` decides between
 * the values on show and the stored result variables. Each Show function empties the image before
 * anything else, so an old box does not outlast a change of mode.
 */
#include "editor/result_boxes.h"

#include <cmath>

#include "editor/result_kinds.h"
#include "editor/result_values.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/measurement.h"
#include "model/relays/distance_relay_pin.h"
#include "model/results/distance_outcome.h"
#include "model/text/number_text.h"
#include "model/types/model_procedure_state.h"
#include "platform/raster.h"

namespace netprot {

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int kLineHeight = 12;
// Magnitudes under these limits are shown as zero together with their angle, since the angle of a
// value close to nothing says nothing.
constexpr float kSmallestCurrent = 0.1f;
constexpr float kSmallestImpedance = 0.01f;

Font BoxFont(Color colour, std::string_view name = "Arial") {
  Font font;
  font.name = std::string(name);
  font.size = 8;
  font.color = colour;
  return font;
}

// The real part is in variable `first` and the imaginary part in the one after it.
TComplex VarPair(const TComp& c, int first) { return {c.Results().GetVar(first), c.Results().GetVar(first + 1)}; }

// The phase values of result pair `first` in multiples 1, 2 and 3.
std::array<TComplex, 3> PhasePairs(const TComp& c, int first) {
  // The phases lie GetNvar() variables apart: with 4 variables per phase and `first` = 1, the
  // pairs start at 1, 5 and 9.
  const int n = c.Results().GetNvar();
  return {VarPair(c, first), VarPair(c, first + n), VarPair(c, first + 2 * n)};
}

// The result image emptied and hidden; none without one.
PlacedImage* EmptiedImage(TComp& c) {
  PlacedImage* image = c.GetpImage();
  if (image == nullptr) return nullptr;
  image->visible = false;
  // Keeps the size of the old picture, so clearing a box does not change its dimensions.
  image->picture = Raster(image->picture.Width(), image->picture.Height(), 0);
  image->texts.clear();
  return image;
}

// The box's lines on a white picture of the image's size, one below the other.
void DrawBoxLines(PlacedImage& image, const BoxLines& lines, PictureTexts& texts, std::string_view thirdFont) {
  // The raster takes its size from the image, so a caller that wants another width must set it
  // before this call. Each line is drawn into the raster and also noted in `texts` with the same
  // place and font.
  image.picture = Raster(image.width, image.height, kOpaqueWhite);
  image.texts.clear();
  for (std::size_t k = 0; k < lines.text.size(); ++k) {
    // An empty line is skipped but keeps its place: the third line starts at 24 even when the
    // second is empty.
    if (lines.text[k].empty()) continue;
    const Font font = BoxFont(lines.colour[k], k == 2 ? thirdFont : std::string_view("Arial"));
    const int top = kLineHeight * static_cast<int>(k);
    texts.TextOut(image.picture, 1, top, lines.text[k], font, {clWhite, BrushStyle::Clear});
    image.texts.push_back({1, top, lines.text[k], font});
  }
  image.visible = lines.shown;
}

// Sets outside 1 to 6 give an empty text instead of reading past the table.
std::string SetTextOf(int set) {
  static constexpr const char* kTexts[] = {"  a", "  b", "  c", "  pos", "  neg", "  zero"};
  return set >= 1 && set <= 6 ? kTexts[set - 1] : "";
}

}  // namespace

// --- current transformers -------------------------------------------------------------------

CTValueAtTime CTValuesAtTime(const TComp& ct, bool rectangular) {
  // The summation transformer has one current, in entry 0, whatever set is displayed. The others
  // pick one phase, or combine the three into a sequence value.
  const CTCurrents& currents = ct.Results().Overcurrent().onShow;
  CTValueAtTime result;
  TComplex value;
  if (ct.GetName() == kSumCurrentTransformer) {
    value = FromPolar(currents.magnitude[0], currents.degrees[0]);
    result.setText = "  sum";
  } else {
    const int set = ct.Results().GetSetToBeDisplayed();
    const TComplex a = FromPolar(currents.magnitude[0], currents.degrees[0]);
    const TComplex b = FromPolar(currents.magnitude[1], currents.degrees[1]);
    const TComplex c = FromPolar(currents.magnitude[2], currents.degrees[2]);
    const TComplex phases[] = {a, b, c};
    // Indexing with `set - 1` relies on phase sets being 1 to 3. The factor 1 leaves the view's
    // `seqTimes3` out of the timed values.
    value = IsPhaseSet(set) ? phases[set - 1] : SequenceOfSet(set, a, b, c, 1);
    result.setText = SetTextOf(set);
  }
  if (rectangular) {
    result.value1 = value.re;
    result.value2 = value.im;
  } else {
    const Polar polar = PolarOf(value);
    result.value1 = polar.magnitude;
    result.value2 = polar.degrees;
  }
  return result;
}

// Modes that do not apply return the lines as constructed, with no text filled in; ShowCTBox then
// draws nothing unless `shown` is set.
BoxLines CTBoxLines(const TComp& ct, CtBoxMode mode, const ResultView& view) {
  BoxLines lines;
  const int set = ct.Results().GetSetToBeDisplayed();
  if (mode == CtBoxMode::Current) {
    Polar polar;
    if (view.Timed()) {
      const CTValueAtTime at = CTValuesAtTime(ct, false);
      // Asked for in polar form, so the two values are the magnitude and the angle in degrees.
      polar = {at.value1, at.value2};
    } else {
      TComplex current;
      if (IsPhaseSet(set)) {
        current = VarPair(ct, 1 + (set - 1) * ct.Results().GetNvar());
      } else if (ct.GetName() == kSumCurrentTransformer) {
        current = VarPair(ct, 1);
      } else {
        const std::array<TComplex, 3> phases = PhasePairs(ct, 1);
        current = SequenceOfSet(set, phases[0], phases[1], phases[2], view.seqTimes3);
      }
      polar = PolarOf(current);
    }
    // Tested before scaling, so the limit does not depend on the unit the view displays.
    if (polar.magnitude < kSmallestCurrent) polar = {};
    lines.text[0] = FormatGeneral(polar.magnitude * view.CurrentScale(), 8, 3);
    // In the IEC view the second line stays empty and DrawBoxLines leaves it out.
    if (!view.Iec()) lines.text[1] = FormatFixed(polar.degrees, 8, 1) + kDegree;
    lines.colour[0] = IsPhaseSet(set) ? clGreen : clFuchsia;
    lines.shown = true;
    return lines;
  }
  const bool powers = mode == CtBoxMode::Power || mode == CtBoxMode::PowerFactor;
  // Power and power factor come from stored variables of the plain current transformer, so there
  // is no box for them in a timed view or for other kinds.
  if (!powers || view.Timed() || ct.GetName() != kCurrentTransformer) return lines;
  float p = ct.Results().GetVar(CurrentTransformerVar::P);
  float q = ct.Results().GetVar(CurrentTransformerVar::Q);
  if (mode == CtBoxMode::Power) {
    // P and Q are tested separately, so one can show as 0 beside a real value of the other.
    if (std::abs(p) <= kSmallestCurrent) p = 0.0f;
    if (std::abs(q) <= kSmallestCurrent) q = 0.0f;
    lines.text[0] = FormatGeneral(p * view.PowerScale(), 8, 3);
    lines.text[1] = FormatGeneral(q * view.PowerScale(), 8, 3);
    lines.colour = {clBlue, clBlue, clBlack};
  } else {
    // The power factor is |P| / S, so the sign of P is lost: P = -3 and Q = 4 give S = 5 and 0.6.
    // With S = 0 the result is 0 instead of a division by zero.
    const double s = std::sqrt(static_cast<double>(p) * p + static_cast<double>(q) * q);
    lines.text[0] = FormatGeneral(s > 0.0 ? std::abs(p) / s : 0.0, 8, 3);
    lines.colour[0] = clMaroon;
  }
  lines.shown = true;
  return lines;
}

void ShowCTBox(TComp& ct, CtBoxMode mode, const ResultView& view, PictureTexts& texts) {
  PlacedImage* image = EmptiedImage(ct);
  if (image == nullptr) return;
  const BoxLines lines = CTBoxLines(ct, mode, view);
  if (lines.shown) DrawBoxLines(*image, lines, texts, "Arial");
  // Written even when no box is drawn, so that the description slots do not keep the texts of an
  // earlier mode.
  ct.PutDescr(6, DescrSlot::G1, lines.text[0]);
  ct.PutDescr(6, DescrSlot::G2, lines.text[1]);
}

// --- buses ---------------------------------------------------------------------------------

float BusVoltageOfSet(const TComp& bus, int set, VoltageMode mode) {
  // Gives 0 for a sequence set; BusSeqVoltage handles those. The phase pairs start at variables 1,
  // 4 and 7.
  if (!IsPhaseSet(set)) return 0.0f;
  const std::array<TComplex, 3> v = {VarPair(bus, 1), VarPair(bus, 4), VarPair(bus, 7)};
  const std::size_t k = static_cast<std::size_t>(set - 1);
  // The remainder closes the circle: set 3 takes the third phase minus the first.
  if (mode == VoltageMode::PhaseToPhase) return static_cast<float>(ComplexAbs(ComplexSub(v[k], v[(k + 1) % 3])));
  const double magnitude = ComplexAbs(v[k]);
  return static_cast<float>(mode == VoltageMode::Root3 ? magnitude * kRoot3 : magnitude);
}

BusVoltage BusSeqVoltage(const TComp& bus, int set, VoltageMode mode, int seqTimes3) {
  // The phases are converted to the chosen voltage mode first, and the sequence value is taken
  // from the converted ones.
  std::array<TComplex, 3> v = {VarPair(bus, 1), VarPair(bus, 4), VarPair(bus, 7)};
  if (mode == VoltageMode::PhaseToPhase) {
    v = {ComplexSub(v[0], v[1]), ComplexSub(v[1], v[2]), ComplexSub(v[2], v[0])};
  } else if (mode == VoltageMode::Root3) {
    for (TComplex& phase : v) phase = {phase.re * kRoot3, phase.im * kRoot3};
  }
  // The factor applies to sets 5 and 6, the negative and zero sequence; the positive sequence
  // keeps factor 1.
  const int factor = set == 5 || set == 6 ? seqTimes3 : 1;
  BusVoltage result;
  result.volts = static_cast<float>(ComplexAbs(SequenceOfSet(set, v[0], v[1], v[2], factor)));
  float vn = bus.GetPar(BusPar::Vn);
  // Written as a negation so that NaN is caught along with zero and negative values. Per unit is
  // then worked out against 1.
  if (!(vn > 0.0f)) vn = 1.0f;
  // Vn is compared with a value that carries the root 3: with Vn = 400, a phase to neutral value
  // of about 231 becomes 400 and gives 1.0. The other two modes have the factor in their volts
  // already.
  result.perUnit = mode == VoltageMode::PhaseToNeutral ? result.volts * kRoot3 / vn : result.volts / vn;
  return result;
}

BoxLines BusBoxLines(const TComp& bus, BusBoxUnit unit, const ResultView& view) {
  const int set = bus.Results().GetSetToBeDisplayed();
  BusVoltage voltage;
  if (IsPhaseSet(set)) {
    voltage.volts = BusVoltageOfSet(bus, set, view.voltMode);
    // For a phase set, per unit is read from the stored results and not derived from the volts, so
    // it does not follow the voltage mode.
    voltage.perUnit = bus.Results().GetVar(PhaseSetSlot(BusVar::PuV, set - 1, kBusVarsPerSet));
  } else {
    voltage = BusSeqVoltage(bus, set, view.voltMode, view.seqTimes3);
  }
  BoxLines lines;
  if (unit == BusBoxUnit::PerUnit) {
    lines.text[0] = FormatFixed(voltage.perUnit, 8, 3);
  } else if (unit == BusBoxUnit::Volts) {
    const double volts = voltage.volts * view.VoltageScale();
    lines.text[0] = std::abs(volts) >= 100000.0 ? FormatGeneral(volts, 10, 5) : FormatFixed(volts, 10, 1);
  }
  // The limits are checked in per unit whichever unit is displayed. The negated comparison counts
  // a NaN as outside, so it shows red.
  const bool outside = voltage.perUnit > bus.GetPar(BusPar::PuVmax) || !(voltage.perUnit >= bus.GetPar(BusPar::PuVmin));
  lines.colour[0] = outside ? clRed : clBlack;
  lines.shown = true;
  return lines;
}

void ShowBusBox(TComp& bus, bool show, BusBoxUnit unit, const ResultView& view, PictureTexts& texts) {
  PlacedImage* image = EmptiedImage(bus);
  if (image == nullptr || !show) return;
  const BoxLines lines = BusBoxLines(bus, unit, view);
  // Fits the box to its text, with one pixel on each side since the text starts at 1. It must come
  // before DrawBoxLines, which creates the raster with this width.
  image->width = texts.TextExtent(lines.text[0], BoxFont(lines.colour[0])).width + 2;
  DrawBoxLines(*image, lines, texts, "Arial");
}

// --- distance relays --------------------------------------------------------------------------

Color ZoneColour(std::string_view zoneText) {
  // Reading element 0 of an empty view is undefined, so an empty text is replaced by a blank and
  // ends up grey.
  switch (zoneText.empty() ? ' ' : zoneText[0]) {
    case '1':
      return clRed;
    case '2':
      return clGreen;
    case '3':
      return clFuchsia;
    case '4':
      return clBlack;
    default:
      return clGray;
  }
}

// Gives nothing when GetipComp() is null. Otherwise the loop is read by the relay's ground flag,
// its displayed set and the voltage mode of its own settings, not that of the view.
std::optional<DistanceMeasurement> DistanceMeasurementOnShow(const TComp& relay) {
  if (relay.GetipComp() == nullptr) return std::nullopt;
  const DistanceImpedanceReading reading =
      ReadMeasuredLoops(relay.Results().Distance().onShow, {relay.IsGroundRel(), relay.Results().GetSetToBeDisplayed(),
                                                            relay.GetipSet()->Settings().voltageMode, true});
  const auto complex = [](const std::array<float, 2>& parts) { return TComplex{parts[0], parts[1]}; };
  return DistanceMeasurement{complex(reading.voltage), complex(reading.current), complex(reading.impedance)};
}

// Relays that measure no impedance are dealt with first and get a reason in place of a value. For
// the others, the impedance comes from the loop on show or from the stored phase pair.
BoxLines DistanceBoxLines(const TComp& relay, const ResultView& view) {
  BoxLines lines;
  if (MeasuresNoImpedance(relay)) {
    // No value, the reason, no zone; in every quantity shown.
    lines.text = {kNoVoltageImpedanceText, NoImpedanceBoxText(relay), kNoZoneText};
    lines.colour = {clBlue, clBlack, ZoneColour(kNoZoneText)};
    lines.shown = !view.distanceImpedancesHidden;
    return lines;
  }
  const int set = relay.Results().GetSetToBeDisplayed();
  TComplex z;
  if (view.Timed()) {
    if (const std::optional<DistanceMeasurement> measured = DistanceMeasurementOnShow(relay))
      z = measured->impedance;
  } else if (IsPhaseSet(set)) {
    z = PhasePairs(relay, 1)[static_cast<std::size_t>(set - 1)];
  }

  // Has to come before PolarOf, which would turn the sentinel into a magnitude and angle that look
  // like a result.
  if (z.re == TextParamSentinel || z.im == TextParamSentinel / 2) {
    lines.text = {"?", "?", ""};
    return lines;
  }
  Polar polar = PolarOf(z);
  if (polar.magnitude <= kSmallestImpedance) polar = {};
  // There is no impedance for a sequence set, so the lines go back empty and the relay gets no
  // box.
  if (!IsPhaseSet(set)) return lines;
  lines.text[0] = RemoveBlanks(FormatGeneral(polar.magnitude, 8, 3));
  lines.text[1] = RemoveBlanks(FormatFixed(polar.degrees, 8, 1) + kDegree);
  lines.text[2] = relay.Results().Distance().Plane(relay.IsGroundRel()).zoneText;
  // The colour follows the zone text just read, so a text starting with "1" is red and an empty
  // one grey.
  lines.colour = {clBlue, clBlack, ZoneColour(lines.text[2])};
  lines.shown = !view.distanceImpedancesHidden;
  return lines;
}

void ShowDistRelayBox(TComp& relay, const ResultView& view, PictureTexts& texts) {
  PlacedImage* image = EmptiedImage(relay);
  if (image == nullptr) return;
  // Nothing measured the relay (no fault on show, or it was placed after the calculation):
  // no box and no texts, rather than zeros or open loops looking like a result.
  if (!MeasuresDistanceRelays(view.applOp) || !relay.Results().Distance().measured) {
    // Empty texts replace those an earlier calculation may have left.
    relay.Results().PutDistanceBoxTexts({});
    return;
  }
  const BoxLines lines = DistanceBoxLines(relay, view);
  // Only a measured impedance of a phase loop has a zone text; the rest stays empty.
  if (!lines.text[2].empty()) DrawBoxLines(*image, lines, texts, "Times New Roman");
  // The order differs from the box: here it is magnitude, zone, angle, while the lines hold
  // magnitude, angle, zone.
  relay.Results().PutDistanceBoxTexts({lines.text[0], lines.text[2], lines.text[1]});
}

}  // namespace netprot
