/*
 * Turns results already stored in a component into the text lines of its second result box. For
 * relays it branches on the distance type: distance relays show their measured values, others the
 * times held by their current transformer. For transformers it converts the stored sequence
 * currents of each delta winding to phase currents and prints them as real and imaginary parts or
 * as magnitude and angle. Both builders put the title in front last, above the blank line they
 * began with.
 */
#include "editor/more_result_text.h"

#include <array>
#include <cmath>
#include <string>

#include "editor/result_boxes.h"
#include "editor/result_kinds.h"
#include "editor/result_values.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/kinds/relays.h"
#include "model/kinds/transformers.h"
#include "model/relays/distance_relay_pin.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"

namespace netprot {

namespace {

// Keeps the time itself and drops whatever follows it in the stored text.
std::string FirstWord(std::string_view text) { return NextWord(text, 1).word; }

// "%10.5g" from 100000 on, else "%10.1f".
std::string CurrentPart(double value) {
  // The absolute value is compared, so large negative parts change format too: 123456 prints as
  // 1.2346e+05, while 99999 prints as 99999.0.
  return std::abs(value) >= 100000.0 ? FormatGeneral(value, 10, 5) : FormatFixed(value, 10, 1);
}

// The times the relay evaluation left in the outcome of the relay's current transformer.
void ActivationTimeLines(const TComp& relay, std::vector<std::string>& lines) {
  const TComp* ct = relay.GetipComp();
  // Without a linked current transformer there are no times, and the box keeps just its title and
  // the blank line.
  if (ct == nullptr) return;
  const OvercurrentOutcome& outcome = ct->Results().Overcurrent();
  const CTTexts& first = outcome.first;
  static constexpr const char* kElements[] = {"tp = ", "tg = ", "tq = "};
  const std::string& name = relay.GetName();
  if (name == kRecloserRelay || name == kUserDefinedRelay) {
    const CTTexts& second = outcome.second;
    // These two kinds have two sets of times, shown side by side on one line per element, such as
    // "tp = 0.3 tp = 0.8".
    for (std::size_t e = 0; e < 3; ++e)
      lines.push_back(kElements[e] + FirstWord(first[e]) + " " + kElements[e] + FirstWord(second[e]));
    return;
  }
  // A plain overcurrent relay has the first element alone and so gets only the "tp" line.
  const std::size_t elements = IsOvercurrentRelay(relay) ? 1 : 3;
  for (std::size_t e = 0; e < elements; ++e) lines.push_back(kElements[e] + FirstWord(first[e]));
}

void DistanceLines(const TComp& relay, const ResultView& view,
                   std::vector<std::string>& lines) {
  const BoxLines box = DistanceBoxLines(relay, view);
  lines.push_back("Z = " + box.text[0]);
  // A relay that measures no impedance gets its explaining line in place of the angle.
  lines.push_back(MeasuresNoImpedance(relay) ? std::string(NoImpedanceResultLine(relay)) : "\xD8 = " + box.text[1]);
  lines.push_back(box.text[2]);
  // The direction comes from the ground or the phase plane, whichever the relay works on; zero
  // means undecided and prints "?".
  const int direction = relay.Results().Distance().Plane(relay.IsGroundRel()).direction;
  lines.push_back(direction > 0 ? "dir = F" : (direction < 0 ? "dir = R" : "dir = ?"));
}

std::string DistanceSetText(const TComp& relay) {
  static constexpr std::array<const char*, 6> kGround = {"  Zag",     "  Zbg",     "  Zcg",
                                                         "  pos.seq", "  neg.seq", "  zero.seq"};
  static constexpr std::array<const char*, 6> kPhaseLoops = {"  Zab",     "  Zbc",     "  Zca",
                                                             "  pos.seq", "  neg.seq", "  zero.seq"};
  // Sets count from 1 and the tables from 0: set 2 of a ground relay gives "  Zbg". Sets 4 to 6
  // read the same in both tables, and a set outside 1 to 6 adds nothing to the title.
  const int set = relay.Results().GetSetToBeDisplayed();
  if (set < 1 || set > 6) return "";
  return relay.IsGroundRel() ? kGround[static_cast<std::size_t>(set - 1)]
                             : kPhaseLoops[static_cast<std::size_t>(set - 1)];
}

// The winding digit of the current names.
std::string WindingDigit(const TComp& c, int winding) {
  // Only the type with two delta windings uses the winding number; the ideal transformer falls
  // through and its names stay without a digit.
  const std::string& name = c.GetName();
  if (name == kTransformatorYD || name == kAutotrafo) return "2";
  if (name == kTransformatorDY) return "1";
  if (name == kTransformatorDD) return winding == 1 ? "1" : "2";
  return "";
}

}  // namespace

ResultText RelayMoreResultText(TComp& relay, const ResultView& view) {
  ResultText text;
  text.lines.push_back(" ");
  if (IsDistanceRelay(relay))
    DistanceLines(relay, view, text.lines);
  else
    ActivationTimeLines(relay, text.lines);
  text.lines.insert(text.lines.begin(), ResultTitle(relay) + (IsDistanceRelay(relay) ? DistanceSetText(relay) : ""));
  return text;
}

bool ShowsDeltaWindingCurrents(const TComp& c) {
  const std::string& name = c.GetName();
  if (name == kAutotrafo) return c.GetPar(AutotrafoPar::D) != 0.0f;
  return name == kTransformatorYD || name == kTransformatorDY || name == kTransformatorDD ||
         name == kIdealYDTransformer;
}

ResultText DeltaWindingText(const TComp& transformer, const ResultView& view) {
  const float scale = view.CurrentScale();
  const std::string& name = transformer.GetName();
  // For these types the currents are reversed below, which in polar form turns the angle by 180
  // degrees.
  const bool negated = name == kTransformatorYD || name == kIdealYDTransformer;
  const int windings = name == kTransformatorDD ? 2 : 1;
  ResultText text;
  text.colour = view.realImag ? clBlue : clGreen;
  text.shown = !view.Timed();
  text.lines = {" ", " Delta (winding) currents"};
  for (int w = 1; w <= windings; ++w) {
    // Windings count from 1. The six values are real and imaginary pairs in the order zero,
    // positive, negative, whereas SeqToPhase takes the zero sequence last.
    const Sextuple stored = transformer.Results().GetMultix(w);
    const TComplex zero{stored[0], stored[1]};
    const TComplex positive{stored[2], stored[3]};
    const TComplex negative{stored[4], stored[5]};
    std::array<TComplex, 3> currents;
    SeqToPhase(positive, negative, zero, currents[0], currents[1], currents[2]);
    static constexpr const char* kNames[] = {"Iab", "Ibc", "Ica"};
    for (std::size_t k = 0; k < 3; ++k) {
      TComplex current = currents[k];
      if (negated) current = {-current.re, -current.im};
      std::string line = kNames[k] + WindingDigit(transformer, w);
      if (view.realImag) {
        line += CurrentPart(current.re * scale) + " " + CurrentPart(current.im * scale) + "j";
      } else {
        const Polar polar = PolarOf(current);
        line += CurrentPart(polar.magnitude * scale);
        // The test uses the unscaled magnitude, so the display scale does not decide whether an
        // angle appears. The angle of a current near zero says nothing, so 0.05 prints without
        // one.
        if (polar.magnitude > 0.1f) line += " < " + FormatFixed(polar.degrees, 6, 1) + kDegree;
      }
      text.lines.push_back(line);
    }
  }
  text.lines.insert(text.lines.begin(), ResultTitle(transformer));
  return text;
}

}  // namespace netprot
