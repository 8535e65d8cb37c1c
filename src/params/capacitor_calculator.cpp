/*
 * Computes a shunt capacitor bank from typed texts. An accepted edit only stores its text or
 * choice and sets the stale flag; Calculate then reads the texts as numbers. When they are valid
 * it writes the result texts and clears the flag, otherwise it marks the bad entry yellow and
 * leaves the results as they were. CopyFrom fills the unit rows from a diagram component and also
 * waits for the next Calculate.
 */
#include "params/capacitor_calculator.h"

#include <cmath>
#include <optional>

#include "model/component/component.h"
#include "model/kinds/impedances.h"
#include "model/text/number_text.h"
#include "numeric/complex.h"

namespace netprot {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr std::array<std::string_view, kCapInputRows> kInputLabels = {
    "nominal voltage (one cap.) V", "nominal VAR (one cap.) VA", "number of cap. in parallel",
    "number of cap. in series",     "number of steps (stages)",  "number faulted"};
constexpr std::array<std::string_view, kCapResultRows> kResultLabels = {
    "capacitance of one cap.",       "nom. current of one cap.",
    "voltage over one cap.",         "voltage over one cap % of Vnom",
    "current in one branch (leg)",   "equiv.capac. of one branch (leg)",
    "impedance of one branch (leg)", "total line current of one step (stage)",
    "total VAR of one step (stage)", "total line current of the bank",
    "total VAR of the bank",         "neutral current (when fault)",
    "overvoltage (when fault)"};
constexpr const char* kNotApplicable = "- - -";

std::optional<float> CapNumber(std::string_view text) {
  float value = 0.0f;
  if (!ReadNumber(text, value)) return std::nullopt;
  return value;
}

bool Whole(float value) { return std::floor(value) == value; }

std::string WithUnit(float value, const char* unit) { return FloatToEngText11(value, true) + unit; }

}  // namespace

CapacitorCalculator::CapacitorCalculator() : inputs_{"7620", "200e3", "2", "4", "1", "0"} {}

std::string_view CapacitorCalculator::InputLabel(int row) {
  return row >= 0 && row < kCapInputRows ? kInputLabels[static_cast<std::size_t>(row)] : std::string_view();
}

std::string_view CapacitorCalculator::ResultLabel(int row) {
  return row >= 0 && row < kCapResultRows ? kResultLabels[static_cast<std::size_t>(row)] : std::string_view();
}

const std::string& CapacitorCalculator::Input(int row) const {
  // Static because the method returns a reference. Row 5 gets this empty text too unless the
  // connection is DoubleWye.
  static const std::string kNone;
  return row >= 0 && row < InputRows() ? inputs_[static_cast<std::size_t>(row)] : kNone;
}

void CapacitorCalculator::EditInput(int row, std::string_view text) {
  if (row < 0 || row >= InputRows()) return;
  inputs_[static_cast<std::size_t>(row)] = text;
  stale_ = true;
}

void CapacitorCalculator::EditVoltage(std::string_view text) {
  voltage_ = text;
  stale_ = true;
}

void CapacitorCalculator::ChooseFrequency(bool hz60) {
  hz60_ = hz60;
  stale_ = true;
}

void CapacitorCalculator::ChooseConnection(CapConnection connection) {
  connection_ = connection;
  stale_ = true;
}

bool CapacitorCalculator::Calculate() {
  std::array<float, kCapInputRows> in{};
  bool valid = true;
  // InputRows leaves row 5 out for the other connections: its count then stays 0, and a bad text
  // kept there cannot block the calculation.
  for (int row = 0; row < InputRows() && valid; ++row) {
    const std::optional<float> value = CapNumber(inputs_[static_cast<std::size_t>(row)]);
    valid = value.has_value();
    if (valid) in[static_cast<std::size_t>(row)] = *value;
  }
  const float vn = in[cap_row::Vn], qn = in[cap_row::Qn], np = in[cap_row::Np], ns = in[cap_row::Ns];
  const float steps = in[cap_row::Steps], faulted = in[cap_row::Faulted];
  valid = valid && vn > 0 && qn > 0 && np > 0 && ns > 0 && steps > 0 && faulted >= 0;
  // Units are counted: a fraction of a unit is no input.
  valid = valid && Whole(np) && Whole(ns) && Whole(steps) && Whole(faulted);
  // Read even when a grid row has failed, so that one press sets both yellow flags.
  const std::optional<float> vllRead = CapNumber(voltage_);
  const bool voltageValid = vllRead.has_value() && *vllRead > 0;
  inputsYellow_ = !valid;
  voltageYellow_ = !voltageValid;
  if (!valid || !voltageValid) return false;
  const float vll = *vllRead;

  const float f = hz60_ ? 60.0f : 50.0f;
  const float w = kTwoPi * f;
  // From Q = w C V². The starting inputs (7620 V, 200e3 VAR, 50 Hz) give about 10.96 uF; 2
  // parallel and 4 in series then make a branch of 5.48 uF.
  const float cn = qn / (w * vn * vn);
  const float cb = cn * np / ns;
  const float inom = qn / vn;
  const float zb = (ns / np) / (w * cn);
  // Branch current and unit voltage as if the branch lay between two lines; the connection scales
  // them below. The starting inputs at 44000 V give 75.8 A and 11000 V, so in wye 43.7 A and 6351
  // V.
  const float id = w * cn * np * vll / ns;
  const float vd = vll / ns;
  float ibr = id / kSqrt3, iph = id / kSqrt3, vcap = vd / kSqrt3;
  if (connection_ == CapConnection::Delta) {
    ibr = id;
    iph = id * kSqrt3;
    vcap = vd;
  } else if (connection_ != CapConnection::Wye) {
    // Both double wye forms: two halves share the line, so its current doubles, while the branch
    // current and unit voltage stay those of a single wye.
    iph = 2 * id / kSqrt3;
  }
  const float qstp = iph * vll * kSqrt3;

  results_[0] = WithUnit(cn, " F");
  results_[1] = WithUnit(inom, " A");
  results_[2] = WithUnit(vcap, " V");
  results_[3] = WithUnit(vcap * 100 / vn, " %");
  results_[4] = WithUnit(ibr, " A");
  results_[5] = WithUnit(cb, " F");
  results_[6] = WithUnit(zb, " ohm");
  results_[7] = WithUnit(iph, " A");
  results_[8] = WithUnit(qstp, " VA");
  results_[9] = WithUnit(iph * steps, " A");
  results_[10] = WithUnit(qstp * steps, " VA");
  results_[11] = results_[12] = kNotApplicable;
  if (connection_ == CapConnection::DoubleWye) {
    // More units than a parallel group holds cannot be removed from it.
    if (faulted > np) {
      results_[11] = results_[12] = "?";
    } else if (faulted > 0) {
      const float phase = vll / kSqrt3;
      // Above zero here, because 0 < faulted <= np. With ns = 4, np = 2 and one unit faulted it is
      // 24 + 5 = 29. At 44000 V and 7620 V units that makes the overvoltage 0.833 x 4800 / 29,
      // about 138 %.
      const float d = 6 * ns * (np - faulted) + 5 * faulted;
      results_[11] = WithUnit(faulted * np * inom * phase * 3 / (ns * vn * d), " A");
      results_[12] = WithUnit(phase / (ns * vn) * 600 * ns * np / d, " %");
    }
  }
  // Reached only after a full calculation, so a refused one leaves the frequency buttons disabled
  // after a copy.
  stale_ = false;
  frequencyEnabled_ = true;
  return true;
}

void CapacitorCalculator::CopyFrom(const TComp& capacitor, float diagramFrequency) {
  if (!shown_ || !copyDown_) return;
  const float v = capacitor.GetPar(CapacitorPar::V);
  const float c = capacitor.GetPar(CapacitorPar::C);
  inputs_[cap_row::Vn] = FloatToEngText11(v, true);
  // Calculate's capacitance formula turned round, Q = w C V², at the diagram's frequency rather
  // than the chosen one.
  inputs_[cap_row::Qn] = FloatToEngText11(v * (kTwoPi * diagramFrequency * v) * c, true);
  inputs_[cap_row::Np] = FloatToEngText11(capacitor.GetPar(CapacitorPar::Np), true);
  inputs_[cap_row::Ns] = FloatToEngText11(capacitor.GetPar(CapacitorPar::Ns), true);
  if (diagramFrequency == 50.0f || diagramFrequency == 60.0f) hz60_ = diagramFrequency == 60.0f;
  frequencyEnabled_ = false;
  stale_ = true;
  // The button goes up before the listeners run, so they find the copy complete. Steps, faulted
  // count and line voltage keep their texts.
  copyDown_ = false;
  copied.Notify();
}

}  // namespace netprot
