/*
 * Builds the text and colour of the results shown for a component, either as the listing of one
 * component or as the short listing used by the all-bus calculations. ComponentResultText takes
 * the unit from CurrentUnitOf and then lets TimedLines or SteadyListing write the values,
 * depending on the view. SteadyListing walks the variables in stored order and keeps the first
 * half of a pair in pending_ until its partner arrives, so the order of the variables matters.
 * Titles are put in front after the values are written. The colour tells phase sets from sequence
 * sets and polar values from the others.
 */
#include "editor/component_result_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "editor/result_boxes.h"
#include "editor/result_kinds.h"
#include "editor/result_values.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/kinds/connectors.h"
#include "model/kinds/impedances.h"
#include "model/kinds/measurement.h"
#include "model/relays/distance_relay_pin.h"
#include "model/text/number_text.h"

namespace netprot {

namespace {

constexpr float kSmallest = 0.1f;
constexpr char kPhase[] = "\xD8";

// Gives a space past the end of the name, so callers can test the second or third letter of a
// short name such as "I" without checking its length.
char Letter(std::string_view name, std::size_t k) { return name.size() > k ? name[k] : ' '; }
// The endings of real and imaginary parts, as in "Ir" and "Ii".
bool IsPartLetter(char c) { return c == 'r' || c == 'i'; }

// The pending first half of a complex value, or of a magnitude and its angle.
struct Pending {
  // A space means that nothing is pending; it matches none of the letters that can form a pair.
  char letter = ' ';
  std::string name;
  float v = 0.0f;
  // The same variable for phases a, b and c, already scaled like v; sequence values are composed
  // from these.
  std::array<float, 3> phases{};
};

// The steady listing of a component's result variables (box 1): each named value or pair
// of values as lines, in the quantity the component shows.
class SteadyListing {
 public:
  // The set and the component's traits are read once here, so they hold for the whole run. The
  // view, the unit and the writer are kept by reference and must outlive the listing.
  SteadyListing(TComp& c, const ResultView& view, const CurrentUnit& unit, ResultLineWriter& out)
      : c_(c),
        view_(view),
        unit_(unit),
        out_(out),
        set_(c.Results().GetSetToBeDisplayed()),
        sum_(ShowsSum(c)),
        noVoltage_(MeasuresNoNetworkVoltage(c)),
        noImpedance_(MeasuresNoImpedance(c)) {}

  void Run();
  bool VoltageShown() const { return voltageShown_; }
  bool PolarLook() const { return polarLook_; }

 private:
  void Pair(const std::string& name, float v, const std::array<float, 3>& phases);
  void AnglePartner(const std::string& name, bool isPeak, float v, const std::array<float, 3>& phases);
  float Scaled(char letter, float value) const;

  TComp& c_;
  const ResultView& view_;
  const CurrentUnit& unit_;
  ResultLineWriter& out_;
  int set_;
  bool sum_;
  bool noVoltage_;    // a distance relay measuring no voltage: V is not listed
  bool noImpedance_;  // nor Z, nor for one measuring no current
  Pending pending_;
  bool voltageShown_ = false;
  bool polarLook_ = false;
};

// The first letter of the name decides the quantity. Impedances and angles such as "fii" pass
// unchanged, while a current of 1250 becomes 1.25 in kiloamperes.
float SteadyListing::Scaled(char letter, float value) const {
  if (letter == 'V') return value * view_.VoltageScale();
  if (letter == 'I') return unit_.kiloAmperes ? value * 0.001f : value;
  if (letter == 'P' || letter == 'Q' || letter == 'S') return value * view_.PowerScale();
  return value;
}

void SteadyListing::Run() {
  const int nvar = c_.Results().GetNvar();
  const int multiples = c_.Results().GetMult();
  // The values lie in blocks of nvar, one block for each multiple, and are counted from 1: with
  // nvar = 4, variable 3 of the second block is number 7. A set beyond the stored multiples, such
  // as 5 with three of them, reads the first block; its sequence value is composed later from the
  // phases.
  const int shownMultiple = set_ >= 1 && set_ <= multiples ? set_ : 1;
  for (int k = 1; k <= nvar; ++k) {
    const std::string name = c_.GetVarnam(k);
    const char letter = Letter(name, 0);
    if ((noVoltage_ && letter == 'V') || (noImpedance_ && letter == 'Z')) continue;
    float v = c_.Results().GetVar(k + (shownMultiple - 1) * nvar);
    std::array<float, 3> phases{};
    // With fewer than three multiples there are no separate phases, and the array stays zero.
    if (multiples >= 3)
      for (int m = 0; m < 3; ++m) phases[static_cast<std::size_t>(m)] = c_.Results().GetVar(k + m * nvar);

    if (letter == 'V') {
      voltageShown_ = true;
      // Voltages are stored as sqrt(3) times the phase voltage, which is what the Root3 mode shows
      // as it is. A stored 110 becomes about 63.5 here. A name with n as its second letter is
      // converted in all modes.
      if (Letter(name, 1) == 'n' || view_.voltMode == VoltageMode::PhaseToNeutral) {
        v *= kInverseRoot3;
        for (float& p : phases) p *= kInverseRoot3;
      } else if (view_.voltMode == VoltageMode::PhaseToPhase) {
        // The difference of two stored voltages still carries the factor sqrt(3), which is divided
        // out to give the line voltage. A separate array is needed because each result uses two of
        // the old phases. Set 2 then shows b minus c.
        const std::array<float, 3> lines = {(phases[0] - phases[1]) * kInverseRoot3,
                                            (phases[1] - phases[2]) * kInverseRoot3,
                                            (phases[2] - phases[0]) * kInverseRoot3};
        phases = lines;
        if (IsPhaseSet(set_)) v = phases[static_cast<std::size_t>(set_ - 1)];
      }
    }
    // Scaling v and the phases alike keeps a composed sequence value in the same unit as a single
    // one.
    v = Scaled(letter, v);
    for (float& p : phases) p = Scaled(letter, p);
    // Names starting with "Ip" or "Ib" stand alone: they are kept out of the pairing below
    // although they begin with I.
    const bool isPeak = name.size() >= 2 && (name.starts_with("Ip") || name.starts_with("Ib"));

    // Real and imaginary parts of a phase set are listed as they come. The condition cannot change
    // during a run, so no variable is paired in that case.
    if (view_.realImag && !view_.Iec() && IsPhaseSet(set_)) {
      out_.LineFor(isPeak, name, unit_.suffix, v);
      pending_ = {letter, name, v, phases};
      continue;
    }
    const bool complexLetter = letter == 'V' || letter == 'Z' || letter == 'Q' || letter == 'P' || letter == 'I';
    if (complexLetter && !isPeak) {
      const bool pairs = (pending_.letter == letter && (letter == 'V' || letter == 'I' || letter == 'Z')) ||
                         (pending_.letter == 'P' && letter == 'Q');
      if (pairs) {
        Pair(name, v, phases);
      } else if (k == nvar) {
        // The last variable has no successor that could complete or print it, so it is written at
        // once.
        out_.Line(name, "", v);
      } else {
        // Held back until the next variable shows whether it is the other part or an angle.
        pending_ = {letter, name, v, phases};
      }
      continue;
    }
    AnglePartner(name, isPeak, v, phases);
  }
}

// Joins the pending value as real part with v as imaginary part, or P with Q, and writes the
// result as one or two lines.
void SteadyListing::Pair(const std::string& name, float v, const std::array<float, 3>& phases) {
  const char letter = Letter(name, 0);
  const bool sequence = IsSequenceSet(set_);
  float first = 0.0f;
  float second = 0.0f;
  if (sequence) {
    TComplex value{pending_.v, v};
    // A component that shows a sum already has its value in the pair itself; for the others the
    // sequence component is composed from the three phases.
    if (!sum_) {
      // Only currents and voltages take the factor for showing three times the sequence value;
      // impedances and powers do not.
      const int factor = letter == 'I' || letter == 'V' ? view_.seqTimes3 : 1;
      const auto phase = [&](std::size_t p) { return TComplex{pending_.phases[p], phases[p]}; };
      value = SequenceOfSet(set_, phase(0), phase(1), phase(2), factor);
    }
    if (view_.realImag) {
      first = value.re;
      second = value.im;
    } else {
      const Polar polar = PolarAbove(value, kSmallest);
      first = polar.magnitude;
      second = polar.degrees;
      polarLook_ = true;
    }
  } else {
    // Parts of 3 and 4 give a magnitude of 5 at about 53.1 degrees. Below the threshold both lines
    // show 0, so a value near zero gets no arbitrary angle; Z is exempt because small impedances
    // still count.
    const double magnitude = std::sqrt(static_cast<double>(pending_.v) * pending_.v + static_cast<double>(v) * v);
    if (magnitude >= kSmallest || letter == 'Z') {
      first = static_cast<float>(magnitude);
      second = static_cast<float>(PolarAngle(pending_.v, v) * kDegreesPerRadian);
    }
    polarLook_ = true;
  }

  std::string magnitudeName;
  std::string angleName;
  // Real and imaginary parts keep their own names; polar values need new ones.
  if (view_.realImag && sequence) {
    magnitudeName = pending_.name;
    angleName = name;
  } else {
    magnitudeName = name == "Q" ? "S" : std::string(1, pending_.letter);
    angleName = "fii";
    // Carries an index over to both names but drops the part letter: "Ii" gives "I" and "fii",
    // "Vni" gives "Vn" and "fiin". P with Q becomes "S" and "fii".
    if (name.size() >= 2 && !IsPartLetter(name[1])) {
      magnitudeName += name[1];
      angleName += name[1];
      if (name[1] == 'n' && name.size() >= 3 && !IsPartLetter(name[2])) {
        magnitudeName += name[2];
        angleName += name[2];
      }
    }
  }
  const bool impedanceOfSequence = sequence && letter == 'Z';
  // An IEC view lists no angles, and no magnitudes of voltage or power either, so of these pairs
  // only currents and impedances remain.
  const bool noMagnitude = view_.Iec() && (letter == 'V' || letter == 'P' || letter == 'Q');
  if (!noMagnitude && !impedanceOfSequence) out_.Line(magnitudeName, unit_.suffix, first);
  if (!view_.Iec() && !impedanceOfSequence) out_.Line(angleName, "", second);
  // Without this the next variable with the same letter would be paired with a value already
  // written.
  pending_ = {};
}

// Takes the variables that Run does not pair by letter: the angle that follows a magnitude, peak
// currents and other single values.
void SteadyListing::AnglePartner(const std::string& name, bool isPeak, float v, const std::array<float, 3>& phases) {
  const bool sequence = IsSequenceSet(set_);
  if (pending_.letter == 'V' || pending_.letter == 'I') {
    float magnitude = pending_.v;
    float angle = v;
    if (sequence && !sum_ && name == "fii") {
      const int factor = pending_.letter == 'I' ? view_.seqTimes3 : 1;
      // Magnitudes and angles cannot be added directly, so each phase is turned into a complex
      // number first, and the composed value is turned back into polar form.
      const auto phase = [&](std::size_t p) { return FromPolar(pending_.phases[p], phases[p]); };
      const Polar polar = PolarAbove(SequenceOfSet(set_, phase(0), phase(1), phase(2), factor), kSmallest);
      magnitude = polar.magnitude;
      angle = polar.degrees;
    }
    // The magnitude was held back by Run, so it is written now, ahead of its partner.
    out_.LineFor(false, pending_.name, unit_.suffix, magnitude);
    out_.LineFor(isPeak, name, "", angle);
    polarLook_ = true;
  } else {
    // Sequence sets list neither impedances nor "puV", in line with Pair, which also leaves out
    // sequence impedances.
    const bool skipped = (sequence && (Letter(name, 0) == 'Z' || name == "puV")) || (view_.Iec() && name == "puV");
    if (!skipped) out_.LineFor(isPeak, name, "", v);
    if (name == "fii") polarLook_ = true;
  }
  pending_ = {};
}

// The lines of a current transformer or distance relay at the result time.
void TimedLines(TComp& c, const ResultView& view, const CurrentUnit& unit,
                ResultLineWriter& out) {
  // The two values are real and imaginary part or magnitude and angle, depending on the flag
  // passed. The scale therefore applies to both in the first case but only to the magnitude in the
  // second.
  if (IsAnyCurrentTransformer(c)) {
    const CTValueAtTime at = CTValuesAtTime(c, view.realImag);
    if (view.realImag) {
      out.Line("Ir", unit.suffix, at.value1 * unit.scale);
      out.Line("Ii", unit.suffix, at.value2 * unit.scale);
    } else {
      out.Line("I", unit.suffix, at.value1 * unit.scale);
      // The threshold is compared with the magnitude before scaling, so switching the unit does
      // not change when the angle is shown as 0.
      out.Line("fii", "", at.value1 < kSmallest ? 0.0f : at.value2);
    }
    return;
  }
  if (!IsDistanceRelay(c)) return;
  // A relay with no measurement at this time is listed with zeros.
  const DistanceMeasurement measured =
      DistanceMeasurementOnShow(c).value_or(DistanceMeasurement{});
  // Without a network voltage only the current is a measurement; without a current
  // transformer the relay kept nothing at the time on show.
  const bool voltage = !MeasuresNoImpedance(c);
  // An impedance belongs to one measuring loop, so the sequence sets have none to list.
  const bool loop = voltage && IsPhaseSet(c.Results().GetSetToBeDisplayed());
  // Brings the voltage to a phase voltage, as for the steady values, here without asking for the
  // voltage mode.
  const float voltageScale = view.VoltageScale() * kInverseRoot3;
  const auto scaled = [](const TComplex& z, float k) { return TComplex{z.re * k, z.im * k}; };
  const TComplex phaseVoltage = scaled(measured.voltage, voltageScale);
  const TComplex current = scaled(measured.current, unit.scale);
  if (view.realImag) {
    if (loop) {
      out.Line("Zr", "", measured.impedance.re);
      out.Line("Zi", "", measured.impedance.im);
    }
    if (voltage) {
      out.Line("Vr", "", phaseVoltage.re);
      out.Line("Vi", "", phaseVoltage.im);
    }
    out.Line("Ir", unit.suffix, current.re);
    out.Line("Ii", unit.suffix, current.im);
    return;
  }
  if (loop) {
    const Polar z = PolarOf(measured.impedance);
    out.Line("Z", "", z.magnitude);
    out.Line("fii", "", z.degrees);
  }
  if (voltage) {
    const Polar v = PolarOf(phaseVoltage);
    out.Line("V", "", v.magnitude);
    out.Line("fii", "", v.degrees);
  }
  const Polar i = PolarOf(current);
  out.Line("I", unit.suffix, i.magnitude);
  out.Line("fii", "", i.degrees);
}

// The note under a listing with voltages: which voltages a superposition fault shows.
void AppendVoltageNote(std::vector<std::string>& lines, const ResultView& view) {
  // With an earth fault the reference in the note is written as "G", otherwise as "n".
  const bool earthFault =
      view.applOp == ApplOpCode::LineToEarthFault || view.applOp == ApplOpCode::LineToLineToEarthFault;
  const std::string ground = earthFault ? "G" : "n";
  switch (view.voltMode) {
    case VoltageMode::PhaseToNeutral:
      lines.push_back("(" + std::string(kPhase) + "-" + ground + ") voltages shown");
      break;
    case VoltageMode::PhaseToPhase:
      lines.push_back("(" + std::string(kPhase) + "-" + kPhase + ") voltages shown");
      break;
    case VoltageMode::Root3:
      lines.push_back("Voltages as..");
      lines.push_back("..sqrt(3)*(" + std::string(kPhase) + "-" + ground + ")");
      break;
  }
}

std::string FaultKindName(int kind) {
  static constexpr const char* kNames[] = {"(LLL)", "(LL )", "(LE )", "(LLE)"};
  // Kinds count from 1; a number outside 1 to 4 gives an empty name instead of reading past the
  // table.
  return kind >= 1 && kind <= 4 ? kNames[kind - 1] : "";
}

}  // namespace

CurrentUnit CurrentUnitOf(const TComp& c, const ResultView& view) {
  CurrentUnit unit;
  // The relay must have a component behind GetipComp before its setting mode is asked; all others
  // count as mode 0.
  const int mode = IsAnyOvercurrentRelay(c) && c.GetipComp() != nullptr ? FeedingCTSettingMode(c) : 0;
  if (mode == 2) {
    // A multiple of the nominal current is a ratio, so this returns before the ampere or
    // kiloampere scale of the view is taken over.
    unit.suffix = "(xInom)";
    return unit;
  }
  unit.kiloAmperes = view.kiloAmperes;
  unit.scale = view.CurrentScale();
  if (mode == 1) unit.suffix = "(Isec)";
  return unit;
}

// The texts start with spaces because they are appended directly to the title. A summed value is
// named first, whatever the kind of component, since phase and sequence names would not fit it. A
// set outside 1 to 6 adds nothing.
std::string DisplaySetText(const TComp& c, int set, VoltageMode mode) {
  if (set < 1 || set > 6) return "";
  const std::size_t k = static_cast<std::size_t>(set - 1);
  if (ShowsSum(c)) return "  sum";
  if (IsDistanceRelay(c)) {
    static constexpr std::array<const char*, 6> kGround = {"  Zag", "  Zbg", "  Zcg", "  pos", "  neg", "  zero"};
    static constexpr std::array<const char*, 6> kPhaseLoops = {"  Zab", "  Zbc", "  Zca", "  pos", "  neg", "  zero"};
    return c.IsGroundRel() ? kGround[k] : kPhaseLoops[k];
  }
  if (c.GetName() == kBus) {
    static constexpr std::array<const char*, 6> kNeutral = {"  Van", "  Vbn", "  Vcn", "  Vpos", "  Vneg", "  Vzero"};
    static constexpr std::array<const char*, 6> kLines = {
        "  Vab", "  Vbc", "  Vca", "  Vpos(\xD8\xD8)", "  Vneg(\xD8\xD8)", "  Vzero(\xD8\xD8)"};
    static constexpr std::array<const char*, 6> kRoot3Texts = {" sqrt(3)Van",  " sqrt(3)Vbn",  " sqrt(3)Vcn",
                                                               " sqrt(3)Vpos", " sqrt(3)Vneg", " sqrt(3)Vzero"};
    if (mode == VoltageMode::PhaseToNeutral) return kNeutral[k];
    if (mode == VoltageMode::PhaseToPhase) return kLines[k];
    return kRoot3Texts[k];
  }
  static constexpr std::array<const char*, 6> kOthers = {"  a", "  b", "  c", "  pos", "  neg", "  zero"};
  return kOthers[k];
}

ResultText ComponentResultText(TComp& c, const ResultView& view, ResultLineState& state) {
  const int set = c.Results().GetSetToBeDisplayed();
  const CurrentUnit unit = CurrentUnitOf(c, view);
  ResultText text;
  // This line ends up second, as the spacer between the title, which is inserted at the front
  // later, and the values.
  text.lines.push_back(" ");
  ResultLineWriter out(view, set, state, text.lines);
  bool polarLook = false;
  if (view.Timed()) {
    TimedLines(c, view, unit, out);
    text.ground = kTimedResultGround;
    polarLook = !view.realImag && !view.Iec();
    // Matches the kinds for which TimedLines writes something; other components have no result at
    // a given time.
    text.shown = IsAnyCurrentTransformer(c) || IsDistanceRelay(c);
  } else {
    SteadyListing listing(c, view, unit, out);
    listing.Run();
    polarLook = listing.PolarLook();
    // The title of a bus already says which voltages are meant through DisplaySetText, so a note
    // would repeat it.
    const bool noted = c.GetName() != kBus && c.GetName() != kGroundingImpedance;
    if (view.faultMethod == FaultMethodCode::SuperpositionWithMachines && listing.VoltageShown() && noted)
      AppendVoltageNote(text.lines, view);
  }
  if (MeasuresNoImpedance(c)) text.lines.push_back(NoImpedanceResultLine(c));
  // Comes after all values and notes are in place, so the title, with the name of the set, heads
  // the text.
  text.lines.insert(text.lines.begin(), ResultTitle(c) + DisplaySetText(c, set, view.voltMode));
  if (c.GetName() == kBus && view.voltMode == VoltageMode::Root3) text.extraLines = 1;
  // Sequence sets are fuchsia in polar form and red otherwise; phase sets are green and blue.
  // AllBusResultText uses the same four colours.
  if (IsSequenceSet(set))
    text.colour = polarLook ? clFuchsia : clRed;
  else
    text.colour = polarLook ? clGreen : clBlue;
  return text;
}

ResultText AllBusResultText(const TComp& c, const ResultView& view) {
  const int set = c.Results().GetSetToBeDisplayed();
  // The IEC method lists a single number per fault, so it never counts as polar.
  const bool polarLook = !(view.realImag || view.faultMethod == FaultMethodCode::AllBusIec);
  const float scale = CurrentUnitOf(c, view).scale;
  ResultText text;
  if (IsPhaseSet(set))
    text.colour = polarLook ? clGreen : clBlue;
  else
    text.colour = polarLook ? clFuchsia : clRed;
  text.lines.push_back(" ");

  if (view.commandCode == CommandCodes::AllBusSequenceImpedances) {
    // The six numbers are three complex values in the order Z1, Z2, Z0, so the zero sequence comes
    // from elements 4 and 5.
    const Sextuple z = c.Results().GetMultix(3);
    static constexpr const char* kNames[] = {"Z1", "Z2", "Z0"};
    for (std::size_t k = 0; k < 3; ++k) {
      const TComplex value{z[2 * k], z[2 * k + 1]};
      std::string line = std::string(kNames[k]) + " ";
      if (polarLook) {
        const Polar polar = PolarOf(value);
        line += FormatFixed(polar.magnitude, 10, 3) + " < " + FormatFixed(polar.degrees, 6, 1) + kDegree;
      } else {
        line += FormatFixed(value.re, 10, 3) + " " + FormatFixed(value.im, 10, 3) + "j";
      }
      text.lines.push_back(line);
    }
    // This listing shows all three sequences at once, so its title names no set, and it returns
    // before the fault currents.
    text.lines.insert(text.lines.begin(), ResultTitle(c) + " impedances");
    return text;
  }

  // Relies on the command codes of the single fault types following one another in the order of
  // FaultKindName: the three-phase code gives 1, the next one 2.
  int firstKind = view.commandCode - CommandCodes::AllBusThreePhase + 1;
  int lastKind = firstKind;
  if (view.commandCode == CommandCodes::AllBusAllTypes) firstKind = 1, lastKind = 4;
  // The limits keep the kinds within 1 to 4. For a code outside the range the loop does not run: a
  // kind of 6 would start at 6 and end at 4.
  for (int kind = std::max(firstKind, 1); kind <= std::min(lastKind, 4); ++kind) {
    // Real and imaginary parts alternate for phases a, b and c.
    const Sextuple stored = c.Results().GetMultix(kind);
    const std::array<TComplex, 3> phases = {TComplex{stored[0], stored[1]}, TComplex{stored[2], stored[3]},
                                            TComplex{stored[4], stored[5]}};
    std::string line = "Ik\"" + FaultKindName(kind);
    if (view.faultMethod == FaultMethodCode::AllBusIec) {
      // Sets 2 and 3 pick phases b and c; all others, the sequence sets included, show phase a.
      // Only the real part is printed.
      const std::size_t phase = set == 2 || set == 3 ? static_cast<std::size_t>(set - 1) : 0;
      line += " " + FormatFixed(phases[phase].re * scale, 10, 1);
    } else {
      TComplex value;
      if (IsPhaseSet(set))
        value = phases[static_cast<std::size_t>(set - 1)];
      else if (IsSequenceSet(set))
        value = SequenceOfSet(set, phases[0], phases[1], phases[2], view.seqTimes3);
      // The mark appears only when the value was really multiplied, that is for sets above 3 and a
      // factor above 1.
      line += view.seqTimes3 > 1 && set > 3 ? "*3 " : " ";
      if (polarLook) {
        const Polar polar = PolarOf(value);
        // The scale applies to the magnitude alone, as an angle does not depend on the unit.
        line += FormatFixed(polar.magnitude * scale, 10, 1) + " < " + FormatFixed(polar.degrees, 6, 1) + kDegree;
      } else {
        line += FormatFixed(value.re * scale, 10, 1) + " " + FormatFixed(value.im * scale, 10, 1) + "j";
      }
    }
    text.lines.push_back(line);
  }
  static constexpr const char* kSetTexts[] = {"  a", "  b", "  c", "  +pos", "  -neq", "  0 Zero"};
  // A set outside 1 to 6 is titled with a question mark instead of indexing past the table.
  text.lines.insert(text.lines.begin(), ResultTitle(c) + (set >= 1 && set <= 6 ? kSetTexts[set - 1] : "  ?"));
  return text;
}

}  // namespace netprot
