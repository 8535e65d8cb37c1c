/*
 * Keeps capacitance, voltage and reactive power of one unit consistent in the parameter grid, in
 * physical and per-unit columns. Show sets the frequency and must come before RowEdited is of use;
 * after that the edited row decides which quantity follows.
 */
#include "params/capacitor_panel.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "model/kinds/impedances.h"
#include "model/text/number_text.h"
#include "numeric/rounding.h"

namespace netprot {

namespace {

constexpr int kC = Slot(CapacitorPar::C);
constexpr int kNp = Slot(CapacitorPar::Np);
constexpr int kNs = Slot(CapacitorPar::Ns);
constexpr int kV = Slot(CapacitorPar::V);
constexpr int kQ = Slot(CapacitorPar::Q);
constexpr std::string_view kOneUnit = " (one cap.)";
constexpr int kPhases = 3;

std::string Text11(float value) { return FloatToEngText11(value, true); }

}  // namespace

float CapacitorPanel::Omega() const { return 2.0f * std::numbers::pi_v<float> * frequency_; }

void CapacitorPanel::Show(float frequency) {
  frequency_ = frequency;
  PowerFromCapacitance();
  RefreshLabels();
  // The suffix is added to what the name cell holds, so the names must be filled afresh before
  // each Show.
  for (int row : {kC, kV, kQ}) grid_.SetCell(kNameCol, row, grid_.Cell(kNameCol, row) + std::string(kOneUnit));
}

void CapacitorPanel::PowerFromCapacitance() {
  const std::optional<float> c = grid_.Number(kPhysicalCol, kC);
  const std::optional<float> v = grid_.Number(kPhysicalCol, kV);
  // Without two positive numbers the power row keeps its last value.
  if (!c || !v || !(*c > 0) || !(*v > 0)) return;
  const float q = *c * *v * *v * Omega();
  grid_.SetCell(kPhysicalCol, kQ, Text11(q));
  grid_.ToPerUnitRow(kQ, q);
}

void CapacitorPanel::RowEdited(int row) {
  if (row == kC) {
    PowerFromCapacitance();
    RefreshLabels();
  } else if (row == kV) {
    // A new voltage keeps C and moves Q; the labels do not depend on it.
    PowerFromCapacitance();
  } else if (row == kQ) {
    const std::optional<float> v = grid_.Number(kPhysicalCol, kV);
    const std::optional<float> q = grid_.Number(kPhysicalCol, kQ);
    if (!v || !q || !(*v > 0) || !(*q > 0)) return;
    // The inverse of PowerFromCapacitance, with the voltage held.
    const float c = *q / (*v * *v * Omega());
    grid_.SetCell(kPhysicalCol, kC, Text11(c));
    grid_.ToPerUnitRow(kC, c);
    RefreshLabels();
  } else if (row == kNp || row == kNs) {
    RefreshLabels();
  }
}

void CapacitorPanel::RefreshLabels() {
  const std::optional<float> c = grid_.Number(kPhysicalCol, kC);
  const std::optional<float> np = grid_.Number(kPhysicalCol, kNp);
  const std::optional<float> ns = grid_.Number(kPhysicalCol, kNs);
  if (!c || !np || !ns || !(*c > 0) || !(*np > 0) || !(*ns > 0)) {
    equivalent_ = "Ct = ?";
    count_ = "Nt = ?";
    return;
  }
  // With Np = 2, Ns = 4 and 10 uF units this is 5 uF, and the count below is 2 x 4 x 3 = 24.
  equivalent_ = "C eq = " + Text11(*np * *c / *ns) + "F";
  count_ = "Nt = " + std::to_string(RoundHalfEven(*np * *ns * kPhases)) + " capacitors";
}

}  // namespace netprot
