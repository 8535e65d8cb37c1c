/*
 * Holds the state of the time-current chart and paints it. Showing a relay sets `shown_` and
 * enters it in the slots; Paint then draws that relay, the other slot relays, the damage curves,
 * marks, markers and lines, and collects in `anchors_` where each curve's label belongs.
 * Identifiers, their positions and the relay lists are derived from the slots and these anchors,
 * so they are current only after a painting. Components are held as keys and looked up in the
 * diagram on use, and a copy of the state is kept during a run so that a stopped run can restore
 * it.
 */
#include "protection/chart/time_current_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/ports/relay_chart_port.h"
#include "model/relays/ct_data.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/relay_ct_links.h"
#include "model/text/number_text.h"
#include "protection/chart/chart_axis_painting.h"
#include "protection/chart/ct_ratio_text.h"
#include "protection/chart/damage_curve_painting.h"
#include "protection/chart/element_characteristic.h"

namespace netprot {

namespace {

int ActiveGroup(const TComp& relay) {
  // A relay without groups, or one that never chose a group, is in group 1.
  const GroupIndexParam p = GetGroupIndexParam(relay);
  const int group = p.number > 0 ? static_cast<int>(std::lrint(relay.GetPar(p.number))) : 1;
  // A stored group of 0 or below counts as group 1.
  return std::max(group, 1);
}

}  // namespace

TimeCurrentChart::TimeCurrentChart(const TCompSet& diagram) : diagram_(diagram) {
  axes.GetScale(options.finalTimeDecade);
}

void TimeCurrentChart::Resize(int imageWidth, int imageHeight) {
  const int oldW = axes.w, oldH = axes.h;
  axes.HeightAndWidth(imageWidth, imageHeight);
  // The lines are rescaled from the old plot size to the new one; label offsets are left alone and
  // scaled on drawing by SizeScaling.
  if (oldW != axes.w || oldH != axes.h) lines.Rescale(oldW, oldH, axes.w, axes.h);
  // The first usable size becomes the reference in which label offsets are stored.
  if (referenceW_ <= 0 || referenceH_ <= 0) {
    referenceW_ = axes.w;
    referenceH_ = axes.h;
  }
}

std::pair<float, float> TimeCurrentChart::SizeScaling() const {
  // Without a plot (or before the first size) the offsets are taken as they are.
  if (referenceW_ <= 0 || referenceH_ <= 0 || axes.w <= 0 || axes.h <= 0) return {1.0f, 1.0f};
  // With a reference width of 400 and a plot 600 wide the factor is 1.5, so a stored offset of 10
  // is drawn as 15.
  return {static_cast<float>(axes.w) / static_cast<float>(referenceW_),
          static_cast<float>(axes.h) / static_cast<float>(referenceH_)};
}

// --- relays --------------------------------------------------------------------------------

bool TimeCurrentChart::ShowRelay(TComp* relay, bool shift) {
  // A refused relay leaves the shown relay, the slots and the common voltage as they were.
  if (relay == nullptr || !ChartDrawsRelay(*relay)) return false;
  TComp* ct = relay->GetipComp();
  commonVoltage = ct->Results().GetVoltlev();
  // Set whether or not AddRelayToChart finds the relay a slot, as Paint draws the shown relay
  // independently of the slots.
  shown_ = ComponentKey(relay);
  AddRelayToChart(relay, ct, shift);
  return true;
}

void TimeCurrentChart::AddRelayToChart(const TComp* relay, const TComp* transformer, bool shift) {
  // With neither shift nor the combined option the chart starts over with this relay alone; a
  // missing relay or transformer leaves all slots empty.
  if ((!shift && !options.combined) || relay == nullptr || transformer == nullptr) {
    slots.Clear();
    if (relay != nullptr && transformer != nullptr)
      slots.At(0) = RelaySlots::Slot{ComponentKey(relay), ComponentKey(transformer), {}};
    return;
  }
  // The slot relays whose curves still fit beside the new relay's, in order.
  int total = NumberOfCurves(*relay);
  // The number of slots also limits the curves. A new relay with 3 curves beside slots of 6 curves
  // each gives 9, 15 and then 21, which is over 16, so `lastFit` is 1 and everything from slot 2
  // on is dropped. The loop stops at the first relay that does not fit, even if a smaller one
  // follows.
  int lastFit = -1;
  for (int i = 0; i < RelaySlots::kSlots; ++i) {
    const TComp* r = RelayOfSlot(i);
    if (r == nullptr) continue;
    total += NumberOfCurves(*r);
    if (total > RelaySlots::kSlots) break;
    lastFit = i;
  }
  // Tested before anything is dropped, so a transformer already in the chart leaves the slots
  // unchanged.
  if (slots.TransformerInList(transformer)) return;
  for (int i = lastFit + 1; i < RelaySlots::kSlots; ++i) {
    RelaySlots::Slot& dropped = slots.At(i);
    dropped.relay = {};
    dropped.transformer = {};
    // Only elements 1 to 3 are reset, the ones InsertFront moves; the offsets of 4 to 6 belong to
    // the slot.
    for (std::size_t e = 0; e < 3; ++e) dropped.offsets[e] = {};
  }
  slots.InsertFront(relay, transformer);
}

void TimeCurrentChart::ClearArrays() {
  slots.Clear();
  anchors_.clear();
  // The state kept for a run is emptied too, otherwise RunEnded could bring the cleared relays
  // back.
  if (beforeRun_) {
    beforeRun_->slots.Clear();
    beforeRun_->anchors.clear();
  }
  markers.ClearArrays();
  lines.ClearArrays();
}

// Resets what belongs to the drawn curves, but leaves the shown relay, the damage curves and the
// options. With the label offsets back at 0, the present plot size can become their new reference.
void TimeCurrentChart::Initialize() {
  slots.Clear();
  anchors_.clear();
  identifiers_.clear();
  marks.Clear();
  fullCurveRelay = {};
  fullCurveElement = -1;
  axes.normalOrientation = true;
  chosenGridColor.reset();
  grab_ = {};
  clicked_ = {-1, -1};
  drag_ = {};
  referenceW_ = axes.w;
  referenceH_ = axes.h;
}

bool TimeCurrentChart::InitializeForRun() {
  // Only the first call keeps the state. A second one before RunEnded would otherwise store the
  // chart that the first has already emptied.
  const bool keeping = !beforeRun_.has_value();
  if (keeping)
    beforeRun_ = BeforeRun{slots,          anchors_,         identifiers_,           marks,
                           fullCurveRelay, fullCurveElement, axes.normalOrientation, chosenGridColor,
                           referenceW_,    referenceH_};
  Initialize();
  return keeping;
}

bool TimeCurrentChart::RunEnded(RunEnd end) {
  // Taken out whatever the outcome, so the kept state is used at most once and the next run can
  // keep its own.
  std::optional<BeforeRun> kept = std::exchange(beforeRun_, std::nullopt);
  // Only a stopped run gets its earlier chart back; after any other end the kept state is
  // discarded.
  if (end != RunEnd::Stopped || !kept) return false;
  slots = kept->slots;
  anchors_ = std::move(kept->anchors);
  identifiers_ = std::move(kept->identifiers);
  marks = kept->marks;
  fullCurveRelay = kept->fullCurveRelay;
  fullCurveElement = kept->fullCurveElement;
  axes.normalOrientation = kept->normalOrientation;
  chosenGridColor = kept->chosenGridColor;
  referenceW_ = kept->referenceW;
  referenceH_ = kept->referenceH;
  return true;
}

void TimeCurrentChart::ForgetDiagram() {
  // Dropped first, so that ClearArrays has only the live state to empty.
  beforeRun_.reset();
  ClearArrays();
  shown_ = {};
  drawn_ = {};
  damage = {};
  fullCurveRelay = {};
  fullCurveElement = -1;
  identifiers_.clear();
  marks.Clear();
  grab_ = {};
  clicked_ = {-1, -1};
  commonVoltage = 0.0f;
}

void TimeCurrentChart::RemoveRelayIf(const TComp* relay) {
  slots.RemoveRelayIf(relay);
  anchors_.erase(ComponentKey(relay));
  // Must follow the removal from the slots. That leaves a gap, so if the relay was in slot 0 the
  // shown key becomes empty and no other relay takes its place.
  if (shown_.Of(relay)) shown_ = slots.At(0).relay;
  if (fullCurveRelay.Of(relay)) fullCurveElement = -1;
  if (beforeRun_) {
    beforeRun_->slots.RemoveRelayIf(relay);
    // The kept state must lose the relay as well, or a stopped run would restore keys to a deleted
    // component.
    ForgetKept(relay);
  }
}

void TimeCurrentChart::RemoveFromArrays(const TComp* component) {
  slots.RemoveFromArrays(component);
  anchors_.erase(ComponentKey(component));
  if (beforeRun_) {
    beforeRun_->slots.RemoveFromArrays(component);
    ForgetKept(component);
  }
  // Here the slots have closed up, so when the shown relay leaves slot 0 the next one moves there
  // and becomes the shown relay.
  if (shown_.Of(component)) shown_ = slots.At(0).relay;
  for (ComponentKey* curve : {&damage.line, &damage.transformer, &damage.motor})
    if (curve->Of(component)) *curve = {};
}

void TimeCurrentChart::ForgetKept(const TComp* component) {
  // Dereferences `beforeRun_` unchecked; callers test it first.
  beforeRun_->anchors.erase(ComponentKey(component));
  if (!beforeRun_->fullCurveRelay.Of(component)) return;
  beforeRun_->fullCurveRelay = {};
  beforeRun_->fullCurveElement = -1;
}

int TimeCurrentChart::CtColorIndexOf(const TComp* transformer) const {
  return transformer != nullptr ? CTNumberOf(*transformer) : -1;
}

const RelayAnchors* TimeCurrentChart::AnchorsOf(const TComp* relay) const {
  if (relay == nullptr) return nullptr;
  const auto it = anchors_.find(ComponentKey(relay));
  // The pointer leads into `anchors_`, which Paint clears, so it must not be held across a
  // painting.
  return it != anchors_.end() ? &it->second : nullptr;
}

int TimeCurrentChart::CtColorIndex(const TComp* transformer) const {
  // Painting needs a usable colour, so no transformer gives 1 here where CtColorIndexOf reports
  // -1.
  return transformer != nullptr ? CTNumberOf(*transformer) : 1;
}

// --- painting ------------------------------------------------------------------------------

RelayDrawOptions TimeCurrentChart::DrawOptions(int verticalOffset) const {
  RelayDrawOptions o;
  o.options = &options;
  o.commonVoltage = commonVoltage;
  o.verticalOffset = verticalOffset;
  o.fullCurveRelay = fullCurveRelay.In(diagram_);
  o.fullCurveElement = fullCurveElement;
  // The grid colour chosen for the shown relay lives in its transformer.
  const TComp* shown = ShownRelay();
  const TComp* ct = shown != nullptr ? shown->GetipComp() : nullptr;
  // A colour just chosen comes before the one stored in the transformer, where 0 means none is
  // stored; with neither, the default of RelayDrawOptions stays.
  if (chosenGridColor)
    o.gridColor = *chosenGridColor;
  else if (ct != nullptr && ct->GetAdpar() != 0)
    o.gridColor = Color{static_cast<std::uint32_t>(ct->GetAdpar())};
  return o;
}

void TimeCurrentChart::Paint(Canvas& canvas, int verticalOffset) {
  anchors_.clear();
  // Has to precede the reset of `chosenGridColor` below, which DrawOptions reads.
  RelayDrawOptions o = DrawOptions(verticalOffset);
  TComp* shown = ShownRelay();
  // The choice moves into the shown relay's transformer, where later paintings find it. Without a
  // transformer it holds for this painting only.
  if (chosenGridColor) {
    if (TComp* ct = shown != nullptr ? shown->GetipComp() : nullptr)
      ct->PutAdpar(static_cast<int>(chosenGridColor->value));
    chosenGridColor.reset();
  }
  bool axesDrawn = false;
  if (shown != nullptr) {
    o.ctChartColor = CtChartColor(CtColorIndex(FindRelaysOfGroup(*shown).transformer));
    const RelayDrawing d = DrawCombinedChar(axes, canvas, *shown, o);
    // Recorded even when nothing was drawn, so `drawn_` ends as the last relay attempted.
    drawn_ = shown_;
    axesDrawn = d.drawn;
    if (d.drawn) anchors_[shown_] = d.anchors;
  }
  // A shown relay that was drawn has brought its axes with it; otherwise the scale is set and the
  // axes are drawn here for the present orientation.
  if (!axesDrawn) {
    axes.GetScale(options.finalTimeDecade);
    if (axes.normalOrientation) {
      DrawLogT(axes, canvas, {o.gridColor, options.showAmperes, verticalOffset});
      DrawLogVer(axes, canvas, {o.gridColor, options.showAmperes, verticalOffset});
    } else {
      DrawVerLogT(axes, canvas, o.gridColor);
      DrawLogHoriz(axes, canvas, {o.gridColor});
    }
  }
  o.shownRelay = false;
  for (int i = 0; i < RelaySlots::kSlots; ++i) {
    const ComponentKey& key = slots.At(i).relay;
    TComp* r = key.In(diagram_);
    // The shown relay is not tried again even if its drawing failed, and a relay held in two slots
    // is drawn once, since its anchors exist by then.
    if (r == nullptr || r == shown || anchors_.count(key) != 0) continue;
    o.ctChartColor = CtChartColor(CtColorIndex(FindRelaysOfGroup(*r).transformer));
    const RelayDrawing d = DrawCombinedChar(axes, canvas, *r, o);
    drawn_ = key;
    if (d.drawn) anchors_[key] = d.anchors;
  }
  PaintDamageCurves(canvas, verticalOffset);
  PaintFaultMarks(canvas, verticalOffset);
  markers.Draw(axes, canvas, commonVoltage, options.transformCurrent, verticalOffset);
  lines.Draw(axes, canvas, verticalOffset);
  // Comes after the curves, because the positions are taken from the anchors they left.
  PaintIdentifiers(canvas, verticalOffset);
  DrawPlaneTexts(axes, canvas, options.combined ? options.plane : EditionPlane::None, options.showNote, verticalOffset);
}

std::array<const SlotRelay*, RelaySlots::kSlots> TimeCurrentChart::SlotRelays(
    std::array<SlotRelay, RelaySlots::kSlots>& storage) const {
  // The result points into the caller's `storage`, which must outlive it; slots without a relay
  // stay null.
  std::array<const SlotRelay*, RelaySlots::kSlots> relays{};
  for (int i = 0; i < RelaySlots::kSlots; ++i) {
    const TComp* r = RelayOfSlot(i);
    if (r == nullptr) continue;
    const auto k = static_cast<std::size_t>(i);
    storage[k] = SlotRelayOf(*r);
    storage[k].parameterGroup = ActiveGroup(*r);
    relays[k] = &storage[k];
  }
  return relays;
}

void TimeCurrentChart::UpdateIdentifiers() {
  std::array<SlotRelay, RelaySlots::kSlots> storage{};
  identifiers_ = AssignCurveIdentifiers(SlotRelays(storage), options.showParamGroup);
}

Point TimeCurrentChart::IdentifierPosition(int slot, int element) const {
  const auto found = anchors_.find(slots.At(slot).relay);
  const RelayAnchors* a = found != anchors_.end() && !found->first.Empty() ? &found->second : nullptr;
  if (a == nullptr || element < 1 || element > RelaySlots::kElements) return {-1, -1};
  const Point anchor = a->anchor[static_cast<std::size_t>(element - 1)];
  // A negative anchor means the element has no place for a label, which callers recognise by the
  // negative x.
  if (anchor.x < 0 || anchor.y < 0) return {-1, -1};
  const RelaySlots::Offset off = slots.At(slot).offsets[static_cast<std::size_t>(element - 1)];
  const auto [sx, sy] = SizeScaling();
  // With an anchor at x = 200, an offset of 10 and a factor of 1.5 the label stands at 215.
  return {anchor.x + ChartRound(static_cast<float>(off.x) * sx), anchor.y + ChartRound(static_cast<float>(off.y) * sy)};
}

void TimeCurrentChart::PaintIdentifiers(Canvas& canvas, int verticalOffset) {
  // Done before the test for hidden numbers, because RelayListEntries also reads the identifiers.
  UpdateIdentifiers();
  if (options.hideNumbers) return;
  for (const CurveIdentifier& id : identifiers_) {
    const bool ticked = id.list == CurveList::Phase      ? options.phaseBox
                        : id.list == CurveList::Residual ? options.residualBox
                                                         : options.negSeqBox;
    if (!ticked) continue;
    const Point p = IdentifierPosition(id.slot, id.element);
    if (p.x < 0) continue;
    canvas.font = Font{};
    canvas.font.name = "arial";
    canvas.font.style = fsBold;
    canvas.font.color = IdentifierColor(id);
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(p.x + kIdentifierDx, p.y + verticalOffset, id.text);
  }
}

Color TimeCurrentChart::IdentifierColor(const CurveIdentifier& id) const {
  const TComp* r = RelayOfSlot(id.slot);
  if (r == nullptr) return ChartColorNumber(1.0f);
  const SlotRelay facts = SlotRelayOf(*r);
  if (facts.kind == SlotRelay::Kind::Simple) {
    // The colour of the plain relay's curve: its transformer's.
    return CtChartColor(CtColorIndex(TransformerOfSlot(id.slot)));
  }
  const int e = id.element;
  const float index = facts.kind == SlotRelay::Kind::Pq ? r->GetPar(PgqElementSlots(e).color)
                                                        : r->GetPar(RecloserElementSlots(e).color);
  // A colour parameter that does not round to 1..16 falls back to colour 1.
  return ChartColorNumber(std::lrint(index) >= 1 && std::lrint(index) <= 16 ? index : 1.0f);
}

// --- read-outs ----------------------------------------------------------------------------

TimeCurrentChart::LegendReadOut TimeCurrentChart::LegendAt(int x, int y) const {
  LegendReadOut out;
  if (!options.showSpots) return out;
  for (int i = 0; i < kFaultMarks; ++i) {
    const FaultMarkEntry& e = marks.Entry(static_cast<FaultMark>(i));
    const Rect& r = e.hit;
    // An all-zero rectangle marks an entry with no place on the chart; without this test the
    // two-pixel margin would make it answer near the corner.
    if (r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0) continue;
    if (x < r.left - 2 || x > r.right + 2 || y < r.top - 2 || y > r.bottom + 2) continue;
    out.found = true;
    out.text = std::string(FaultMarkLegend(static_cast<FaultMark>(i)));
    out.value = "=" + FormatFixed(e.value, 8, 1) + "A";
    out.color = e.color;
    // Where marks overlap, the one with the lowest number answers.
    return out;
  }
  return out;
}

std::string TimeCurrentChart::ReadOut(int x, int y) const {
  // There is no read-out for the turned chart.
  if (!axes.normalOrientation) return {};
  const ChartAxes::TimeCurrent tc = axes.CTfromXY(x, y);
  if (tc.failed) return {};
  if (!(x > ChartAxes::kLeft && x < ChartAxes::kLeft + axes.w)) return {};
  // The decimals shrink as the time grows: three below 0.1 s, two below 5 s, one from there on.
  const std::string time = tc.time < 0.1f    ? FormatFixed(tc.time, 5, 3)
                           : tc.time >= 5.0f ? FormatFixed(tc.time, 5, 1)
                                             : FormatFixed(tc.time, 5, 2);
  // From 10000 A the current is given in thousands, so 12500 reads as 12.5 kA.
  if (tc.current >= 10000.0f) return time + "s " + FormatFixed(tc.current / 1000.0f, 8, 1) + "k" + "A";
  return time + "s " + FormatFixed(tc.current, 8, 1) + "A";
}

// --- texts -----------------------------------------------------------------------------------

std::vector<RelayListEntry> TimeCurrentChart::RelayListEntries(CurveList list) const {
  std::vector<RelayListEntry> out;
  for (const CurveIdentifier& id : identifiers_) {
    if (id.list != list) continue;
    const TComp* r = RelayOfSlot(id.slot);
    if (r == nullptr) continue;
    const SlotRelay facts = SlotRelayOf(*r);
    const std::string label = r->GetLabel().Caption();
    RelayListEntry e;
    if (facts.kind == SlotRelay::Kind::Simple) {
      e.plain = true;
      e.title = std::to_string(id.number) + ". (" + label + ") ";
      e.colorIndex = 4;
      e.color = IdentifierColor(id);
      out.push_back(e);
      continue;
    }
    e.color = IdentifierColor(id);
    // Finds the table number back from the colour. The loop has no early exit, so the highest
    // matching number wins, and without a match the default of 1 stays.
    for (int k = 1; k <= 16; ++k)
      if (ChartColorNumber(static_cast<float>(k)) == e.color) e.colorIndex = k;
    const bool second = facts.kind == SlotRelay::Kind::Rc && id.element % 2 == 0;
    e.descriptions = second                        ? r->GetDescr4()
                     : list == CurveList::Phase    ? r->GetDescrP()
                     : list == CurveList::Residual ? r->GetDescrG()
                                                   : r->GetDescrQ();
    e.title = id.text + " (" + label + ") ";
    out.push_back(e);
  }
  return out;
}

std::array<std::vector<std::string>, 3> TimeCurrentChart::RelayListLines(bool phase, bool residual, bool negSeq) const {
  std::array<std::vector<std::string>, 3> out;
  const std::array<bool, 3> wanted{phase, residual, negSeq};
  // Relies on the CurveList values being 1 to 3 in the order of the three parameters.
  for (int l = 1; l <= 3; ++l) {
    std::vector<RelayListEntry> entries = RelayListEntries(static_cast<CurveList>(l));
    // A plain relay's line is always kept; the others when their list is asked for.
    if (!wanted[static_cast<std::size_t>(l - 1)])
      std::erase_if(entries, [](const RelayListEntry& e) { return !e.plain; });
    out[static_cast<std::size_t>(l - 1)] = RelayListText(entries);
  }
  return out;
}

std::array<TimeCurrentChart::RemoveButton, 3> TimeCurrentChart::RemoveButtons() const {
  std::array<RemoveButton, 3> out;
  // The order fixes which button belongs to which curve; only the third, the motor's, is named a
  // starting curve.
  const TComp* components[3] = {DamageLine(), DamageTransformer(), DamageMotor()};
  for (std::size_t i = 0; i < 3; ++i) {
    if (components[i] == nullptr) continue;
    out[i].visible = true;
    out[i].hint = (i == 2 ? "starting curve of " : "damage curve of ") + components[i]->GetLabel().Caption();
  }
  return out;
}

std::string TimeCurrentChart::RatioText() const {
  const TComp* shown = ShownRelay();
  if (shown == nullptr || shown->GetipComp() == nullptr) return {};
  const CTData data = GetFeedingCTData(*shown);
  return CtRatioText(data.settingMode, data.primary, data.secondary, data.connection == 1 || data.connection == 2);
}

std::string TimeCurrentChart::CommonVoltageText() const {
  // Written as a negated comparison so that a NaN also gives no text.
  if (!(commonVoltage > 0.0f)) return {};
  const float kv = commonVoltage / 1000.0f;
  // 13800 V is shown as 13.8 and 480 V as 0.480.
  const std::string text = commonVoltage >= 1000.0f ? FormatFixed(kv, 6, 1) : FormatFixed(kv, 8, 3);
  return "Common Voltage " + text + " kV";
}

}  // namespace netprot
