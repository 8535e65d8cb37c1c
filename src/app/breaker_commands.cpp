/*
 * Carries out the main window's commands on breakers and relays: closing breakers, opening those
 * named in a label file, switching relays between manual and automatic, and bounding their curve
 * parameters. The label file commands read the whole file before they touch the diagram, then
 * match its lines against component labels. Changes are made while a DiagramEdit is alive, and the
 * diagram is marked modified. The breaker commands end that edit first and then let the parameter
 * groups follow, if these change automatically. The mode commands notify through
 * relayGroupsApplied instead, and the curve reset tells the relay chart directly.
 */
#include "app/breaker_commands.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/ports/relay_chart_port.h"

#include "app/label_list_file.h"
#include "app/parameter_group_commands.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"
#include "model/kinds/connectors.h"
#include "model/kinds/relays.h"
#include "model/types/picture_procedures.h"
#include "platform/cp1252.h"
#include "platform/home_folder.h"
#include "platform/ports.h"

namespace netprot {

namespace {

constexpr int kOpenSymbolIndex = 21;
constexpr int kDistanceAutomatic = 2;
constexpr float kCurveBound = 1.0f;
// The "Show curve and Act. test" setting of every element.
constexpr std::array kPgqCurveParams{PgqElementSlot(PgqElementPar::ShowCurve, 1),
                                     PgqElementSlot(PgqElementPar::ShowCurve, 2),
                                     PgqElementSlot(PgqElementPar::ShowCurve, 3)};
constexpr std::array kRecloserCurveParams{
    RecloserElementSlot(RecloserElementPar::ShowCurve, 1), RecloserElementSlot(RecloserElementPar::ShowCurve, 2),
    RecloserElementSlot(RecloserElementPar::ShowCurve, 3), RecloserElementSlot(RecloserElementPar::ShowCurve, 4),
    RecloserElementSlot(RecloserElementPar::ShowCurve, 5), RecloserElementSlot(RecloserElementPar::ShowCurve, 6)};
// Ties the slot lists to the element counts: when a relay kind gains an element, the build stops
// until its slot is listed, as the reset would otherwise pass over it.
static_assert(kPgqCurveParams.size() == kPgqElements && kRecloserCurveParams.size() == kRecloserElements);

bool IsPgqOrElectromechanical(std::string_view name) {
  return name == kPgqOvercurrentRelay || name == kElectromechanicalRelay;
}
bool IsRecloserOrUserDefined(std::string_view name) { return name == kRecloserRelay || name == kUserDefinedRelay; }

void OpenBreaker(TCompSet& diagram, TComp& breaker) {
  if (breaker.GetName() == kBreaker) {
    // For this kind the type text is the state: kWire is closed, kBreaker is open. The test lets a
    // breaker named by two lines of the file be switched once.
    if (breaker.TypeText() == kWire) {
      breaker.SetTypeText(std::string(kBreaker));
      diagram.Pictures().SwitchPicture(breaker);
    }
  } else if (breaker.TypeText() != kBreaker) {
    SymbolPicture(breaker, kOpenSymbolIndex);
  }
}

// Adds the parameters that were above the bound, with their values, to `changed`; true
// when there was one.
template <std::size_t N>
bool BoundCurveParams(const TCompSet& diagram, std::size_t index, const std::array<int, N>& params,
                      std::vector<ChangedParameter>& changed) {
  // Values at or below the bound stay untouched: 3.0, 0.0 and 1.0 become 1.0, 0.0 and 1.0, and
  // just the 3.0 is recorded. The old value is read before the write, so the caller gets what the
  // parameter held.
  TComp& relay = *diagram.Lists().components[index];
  bool any = false;
  for (int p : params) {
    const float value = relay.GetPar(p);
    if (value <= kCurveBound) continue;
    relay.PutPar(p, kCurveBound);
    changed.push_back({ComponentKey(&relay), p, value});
    any = true;
  }
  return any;
}

}  // namespace

bool SetRelayAutoMode(TComp& component, char mode) {
  const std::string& name = component.GetName();
  // Only a capital 'A' means automatic; a lower-case 'a' would set manual.
  const bool automatic = mode == 'A';
  if (IsPgqOrElectromechanical(name))
    component.PutPar(PgqRelayPar::Automatic, automatic ? 1.0f : 0.0f);
  else if (IsRecloserOrUserDefined(name))
    component.PutPar(RecloserRelayPar::Automatic, automatic ? 1.0f : 0.0f);
  else if (IsDistanceRelay(name))
    component.PutAdpar(automatic ? kDistanceAutomatic : 0);
  else
    return false;
  // Comes after the mode is stored, since the group mark it redraws depends on that mode.
  // Components that are no group relay have already returned.
  component.GetipSet()->WriteGroupIndex(component);
  return true;
}

// The four references are kept, so the objects behind them must outlive this one.
BreakerCommands::BreakerCommands(TCompSet& diagram, UserDialogs& dialogs, ParameterGroupCommands& groups,
                                 RelayChartWindow& chart)
    : diagram_(diagram), dialogs_(dialogs), chart_(chart), groups_(groups), labelFolder_(HomeFolder()) {}

void BreakerCommands::RememberFolder(const std::filesystem::path& file) {
  // A bare name such as "labels.txt" has no parent path and leaves the folder as it was. Callers
  // do this before reading, so the folder also moves for a file that turns out unreadable.
  if (file.has_parent_path()) labelFolder_ = file.parent_path();
}

void BreakerCommands::ApplyGroupsIfAutomatic() {
  if (groups_.AutoChanges()) groups_.ParamGroupButClick();
}

void BreakerCommands::ReportUnreadable(const std::filesystem::path& file) {
  dialogs_.ShowError("Cannot read \"" + Utf8ToCp1252(file.string()) + "\"");
}

void BreakerCommands::CloseButClick() {
  {
    // The inner block ends this edit before the group change below, which therefore runs outside
    // it.
    const DiagramEdit edit(diagram_);
    diagram_.CloseBreakers();
    diagram_.SetModified(true);
  }
  ApplyGroupsIfAutomatic();
}

bool BreakerCommands::BreakerItemClick(const std::filesystem::path& file) {
  RememberFolder(file);
  const std::optional<std::vector<std::string>> lines = ReadLabelList(file);
  if (!lines) {
    ReportUnreadable(file);
    return false;
  }
  {
    const DiagramEdit edit(diagram_);
    diagram_.CloseBreakers();
    // CloseBreakers leaves the closed breakers selected, so this list holds the candidates to
    // open. It is cleared only after the loops, which still read it.
    std::vector<CompHandle>& selection = diagram_.Lists().selection;
    // There is no break after a match, so one line opens each breaker that bears the label. A file
    // without a matching line leaves all of them closed and still counts as success.
    for (const std::string& line : *lines)
      for (CompHandle breaker : selection)
        if (LabelMatchesLine(breaker->GetLabel().Caption(), line)) OpenBreaker(diagram_, *breaker);
    selection.clear();
    diagram_.SetModified(true);
  }
  ApplyGroupsIfAutomatic();
  return true;
}

void BreakerCommands::ManualItemClick() {
  if (dialogs_.Warn("Manual to All relays ?", DialogButtons::YesCancel) != DialogAnswer::Yes) return;
  const DiagramEdit edit(diagram_);
  bool changed = false;
  // The call must stand left of ||. The other way round, `changed` would cut it short after the
  // first relay and the rest would keep their mode.
  for (CompHandle component : diagram_.Lists().components) changed = SetRelayAutoMode(*component, 'M') || changed;
  if (changed) diagram_.SetModified(true);
  // A null component stands for all relays at once, where the automatic mode command notifies for
  // each relay it switches.
  diagram_.Events().relayGroupsApplied.Notify(nullptr);
}

bool BreakerCommands::AutoModeItemClick(const std::filesystem::path& file) {
  RememberFolder(file);
  // An empty diagram returns false without reading the file or showing an error.
  if (diagram_.Lists().components.empty()) return false;
  const std::optional<std::vector<std::string>> lines = ReadLabelList(file);
  if (!lines) {
    ReportUnreadable(file);
    return false;
  }
  const DiagramEdit edit(diagram_);
  for (const std::string& line : *lines) {
    for (CompHandle component : diagram_.Lists().components) {
      if (!LabelMatchesLine(component->GetLabel().Caption(), line)) continue;
      if (SetRelayAutoMode(*component, 'A')) {
        diagram_.SetModified(true);
        diagram_.Events().relayGroupsApplied.Notify(component);
      }
      // The first component with the label uses up the line even if it is no relay, so a later
      // relay with the same label is not switched.
      break;
    }
  }
  return true;
}

std::vector<ChangedParameter> BreakerCommands::ResetRelayItemClick() {
  const DiagramEdit edit(diagram_);
  std::vector<ChangedParameter> changed;
  const auto& components = diagram_.Lists().components;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& name = components[i]->GetName();
    bool any = false;
    if (IsPgqOrElectromechanical(name))
      any = BoundCurveParams(diagram_, i, kPgqCurveParams, changed);
    else if (IsRecloserOrUserDefined(name))
      any = BoundCurveParams(diagram_, i, kRecloserCurveParams, changed);
    if (!any) continue;
    diagram_.SetModified(true);
    // The chart is told once for each relay that was lowered, however many of its parameters
    // changed; `changed` has one entry per parameter.
    chart_.RelayGroupChanged(*components[i]);
  }
  return changed;
}

void BreakerCommands::SetNoteDisplayMode(int mode) { diagram_.Settings().noteDisplayMode = mode; }

int BreakerCommands::NoteDisplayMode() const { return diagram_.Settings().noteDisplayMode; }

}  // namespace netprot
