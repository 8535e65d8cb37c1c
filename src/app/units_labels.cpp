/*
 * Holds the logic of two option windows apart from their drawing: the units of the results and the
 * labels shown per component type. Unit choices pass through a range check on the way into and out
 * of the diagram settings. For labels, `Bind` ties the boxes to palette types, `Show` starts an
 * editing session, and `Apply`, `Accept` or `Cancel` pushes the ticks to the bound types.
 */
#include "app/units_labels.h"

#include <algorithm>

#include "model/component/component_label.h"
#include "model/kinds/annotations.h"
#include "model/kinds/connectors.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"

namespace netprot {

namespace {

// A value out of range becomes 0, the base unit, and is not clamped to the nearest: with a highest
// of 2, both 5 and -1 give 0.
int InRange(int value, int highest) { return value >= 0 && value <= highest ? value : 0; }

}  // namespace

UnitChoices ReadResultUnits(const DiagramSettings& settings) {
  const auto& u = settings.resultUnits;
  return {InRange(u[kResultUnitCurrent], 1), InRange(u[kResultUnitVoltage], 1), InRange(u[kResultUnitPower], 2)};
}

void WriteResultUnits(DiagramSettings& settings, const UnitChoices& choices) {
  auto& u = settings.resultUnits;
  u[kResultUnitCurrent] = InRange(choices.current, 1);
  u[kResultUnitVoltage] = InRange(choices.voltage, 1);
  u[kResultUnitPower] = InRange(choices.power, 2);
}

UnitTexts UnitTextsOf(const UnitChoices& choices) {
  UnitTexts t;
  t.current = choices.current == 1 ? "kA" : "A";
  t.timeDiffCurrent = "[ " + t.current + " ]";
  t.voltage = choices.voltage == 1 ? "kV" : "V";
  switch (choices.power) {
    case 1:
      t.power = "kW (kVA)";
      break;
    case 2:
      t.power = "MW (MVA)";
      break;
    default:
      t.power = "W (VA)";
      break;
  }
  return t;
}

// The texts come from the stored values, not from `shown`, so they match the settings even after a
// correction: a power choice of 7 is stored as 0 and reads "W (VA)".
UnitTexts UnitsDialog::Accept(DiagramSettings& settings) const {
  WriteResultUnits(settings, shown);
  return UnitTextsOf(ReadResultUnits(settings));
}

// The position of a name decides which box gets it. With fewer names than `kLabelTypeCount` the
// array would still compile and leave empty captions at its end.
const std::array<std::string_view, kLabelTypeCount>& LabelTypeNames() {
  static const std::array<std::string_view, kLabelTypeCount> names = {
      kCapacitor,
      kImpedance,
      kGroundingImpedance,
      kIsolatingImpedance,
      kFeeder,
      kTransformatorYY,
      kTransformatorYD,
      kTransformatorDY,
      kTransformatorDD,
      kThreeWindingTransformer,
      kBus,
      kLoad,
      kGenerator,
      kSynchMotor,
      kAsynchronousMachine,
      kBreaker,
      kTransmissionLine,
      kCurrentTransformer,
      kSummingCurrentTransformer,
      kSumCurrentTransformer,
      kRelay,
      kRelayNormalInverse,
      kRelayVeryInverse,
      kRelayExtremelyInverse,
      kRelayLongTimeInverse,
      kMhoDistanceRelay,
      kPolygonalDistanceRelay,
      kPgqOvercurrentRelay,
      kElectromechanicalRelay,
      kRecloserRelay,
      kUserDefinedRelay,
      kText,
      kVoltmeter,
      kBreaker2,
      kUnsymmetricalLoad,
  };
  return names;
}

LabelOptions::LabelOptions() {
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i].caption = LabelTypeNames()[i];
}

// Emptied first, so a second call neither doubles the entries nor keeps those of an earlier
// palette. The boxes hold bare pointers that `Apply` writes through, so the bound types must live
// until the next `Bind`.
void LabelOptions::Bind(const Palette& palette) {
  for (auto& box : boxes_) box.entries.clear();
  for (auto step = palette.NextElCo(nullptr); step.end == 0 && step.type != nullptr;
       step = palette.NextElCo(step.type)) {
    // Types with the same name share a box; a type without a box is passed over and its label
    // setting stays as it is.
    Box* box = FindBox(step.type->GetComNam());
    if (box != nullptr) box->entries.push_back(step.type);
  }
}

LabelOptions::Box* LabelOptions::FindBox(std::string_view caption) {
  const auto it = std::find_if(boxes_.begin(), boxes_.end(), [caption](const Box& b) { return b.caption == caption; });
  return it == boxes_.end() ? nullptr : &*it;
}

// `applied` is what is in force, `checked` what the user edits, and `remembered` what `Cancel`
// returns to. Ticks left unapplied from an earlier session are dropped here.
void LabelOptions::Show() {
  for (auto& box : boxes_) box.checked = box.remembered = box.applied;
  filterOnly = filterRemembered_ = filterApplied_;
}

// `remembered` is left alone on purpose: a box off at `Show`, then ticked and applied, is switched
// off again by `Cancel`.
void LabelOptions::Apply() {
  for (auto& box : boxes_) {
    box.applied = box.checked;
    for (Telcomp* entry : box.entries) entry->PutShowLab(box.checked);
  }
  filterApplied_ = filterOnly;
}

void LabelOptions::Accept() {
  Apply();
  hintVisible = false;
}

void LabelOptions::Cancel() {
  for (auto& box : boxes_) box.checked = box.remembered;
  filterOnly = filterRemembered_;
  // The old ticks must be applied again, since an `Apply` in between may already have changed the
  // types.
  Accept();
}

// Changes the ticks alone; the types follow at the next `Apply` or `Accept`, and the filter choice
// is not touched.
void LabelOptions::SetAll() {
  for (auto& box : boxes_) box.checked = true;
}

void LabelOptions::ClearAll() {
  for (auto& box : boxes_) box.checked = false;
}

void LabelOptions::HintMemoPressed(int x, int y) {
  // The corner's limits are exclusive: a press at 19, 15 hides the hint, one at 20, 15 does not.
  if (x < 20 && y < 16) hintVisible = false;
}

bool LabelPassesFilter(std::string_view label, bool filterOnly) {
  // With the filter off even an empty label passes. The emptiness test must stand before `back()`,
  // which is undefined on an empty view.
  return !filterOnly || (!label.empty() && label.back() == kFilterMark);
}

Size NoteMemoSize(int windowWidth, int clientHeight) {
  // A window smaller than the margin gives 0: a width of 5 would otherwise become -3.
  return {std::max(0, windowWidth - 8), std::max(0, clientHeight - 8)};
}

}  // namespace netprot
