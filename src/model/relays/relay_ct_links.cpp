/*
 * Ties relays to current transformers by geometry and keeps the group mark on each transformer's
 * picture up to date. A relay belongs to the transformer whose pin 3 coincides with the relay's
 * lead; `FindCurrentTrafo` stores that link in the relay, and `FindRelay` later reads it without
 * looking at positions. Marks are built by `MakeGroupMark` and stored by `WriteIndexToCurrTrafo`,
 * which also notifies listeners. Summing transformers are linked to their members by ID instead.
 * `lists_.currentTransformers` is shared: `LinkSpecialCurrentTrafos` reads it as input, while
 * `WriteAllGroupIndices` appends to it and then empties it, so linking has to come first.
 */
#include "model/relays/relay_ct_links.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_names.h"
#include "model/text/text_helpers.h"
#include "model/types/palette_hint.h"
#include "numeric/rounding.h"

namespace netprot {

namespace {

// An upright relay's current lead is the middle of its left side, this far below its snap
// point; a relay lying on its side (and the tick on a plain relay's top) leads upwards from
// this far right of it, where a sideways transformer's secondary lead ends.
constexpr int kRelayHookDrop = 16;
constexpr int kTopLeadOffset = 8;
// The member IDs of a summing transformer are '$'-separated; no ID is shorter than this.
constexpr int kShortestMemberIdField = 15;

constexpr int kDistanceAutoAdpar = 2;

const Font kGroupFont{"Times New Roman", 8, fsBold, clRed};
const Font kModeFont{"Times New Roman", 8, fsBold, clBlue};

bool IsPgqOrElectromechanical(std::string_view name) {
  return name == kPgqOvercurrentRelay || name == kElectromechanicalRelay;
}
bool IsRecloserOrUserDefined(std::string_view name) { return name == kRecloserRelay || name == kUserDefinedRelay; }

// The transformers a group relay's mark stands on, in the diagram's order.
std::vector<CompHandle> MarkedTransformers(std::span<const CompHandle> components) {
  // Sum current transformers are left out although `IsCurrentTransformerName` accepts them, so a
  // search over this list never finds one.
  std::vector<CompHandle> cts;
  for (CompHandle component : components)
    if (component->GetName() == kCurrentTransformer || component->GetName() == kSummingCurrentTransformer)
      cts.push_back(component);
  return cts;
}

// Entry 0 of a summing transformer's list is the transformer itself; the members follow.
int SummingMemberCount(const TComp& summing) {
  const ParameterGroupList* list = summing.GetpList();
  if (list == nullptr) return 0;
  const auto& entries = list->components;
  const int count = static_cast<int>(entries.size());
  // A list of the transformer itself, A and B counts 2. If the first entry is something else,
  // every entry counts as a member.
  return !entries.empty() && entries.front() == &summing ? count - 1 : count;
}

void AppendOnce(std::vector<CompHandle>& list, CompHandle component) {
  if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
}

// A square component counts as upright.
bool LiesSideways(const TComp& c) { return c.Width() > c.Height(); }

Point LeftSideMiddle(const TComp& relay) {
  const Point snap = relay.GetXYsnap();
  // With left 100, top 50 and snap (4, 4) this gives (104, 70); `RelayTopLead` gives (112, 54) for
  // the same relay.
  return {relay.Left() + snap.x, relay.Top() + snap.y + kRelayHookDrop};
}

}  // namespace

char GetAutoManMode(const TComp& relay) {
  const std::string& name = relay.GetName();
  bool automatic = false;
  if (IsPgqOrElectromechanical(name))
    automatic = relay.GetPar(PgqRelayPar::Automatic) != 0.0f;
  else if (IsRecloserOrUserDefined(name))
    automatic = relay.GetPar(RecloserRelayPar::Automatic) != 0.0f;
  else if (IsDistanceRelay(name))
    automatic = relay.GetAdpar() == kDistanceAutoAdpar;
  // Any relay type not handled above reads as manual.
  return automatic ? 'A' : 'M';
}

GroupIndexParam GetGroupIndexParam(const TComp& relay) {
  const std::string& name = relay.GetName();
  GroupIndexParam result;
  if (IsPgqOrElectromechanical(name)) {
    result.number = Slot(PgqRelayPar::ActiveGroup);
  } else if (IsRecloserOrUserDefined(name)) {
    result.number = Slot(RecloserRelayPar::ActiveGroup);
  } else if (IsDistanceRelay(name)) {
    result.number = SlotsOf(name == kMhoDistanceRelay ? DistanceKind::Mho : DistanceKind::Polygon).groupIndex;
  }
  // Manual mode becomes a blank, so the mark shows a mode letter only for automatic relays.
  const char mode = GetAutoManMode(relay);
  result.modeLetter = mode == 'M' ? ' ' : mode;
  return result;
}

// Mind the field names: `connection` receives the relay setting mode, and `second` receives the
// star or delta connection. `MakeGroupMark` relies on this assignment. A multiplier of 0 or 1
// counts as the normal direction and any other value, such as -1, sets `direction` to 1; a summing
// transformer's direction is not read.
CTMarkData GetCTMarkData(const TComp& ct) {
  CTMarkData data;
  if (ct.GetName() == kSummingCurrentTransformer) {
    data.connection = RoundHalfEven(ct.GetPar(SummingCTPar::RelaySettingMode));
    data.second = RoundHalfEven(ct.GetPar(SummingCTPar::Connection));
  } else {
    data.connection = RoundHalfEven(ct.GetPar(CurrentTransformerPar::RelaySettingMode));
    data.second = RoundHalfEven(ct.GetPar(CurrentTransformerPar::Connection));
    const float direction = ct.GetPar(CurrentTransformerPar::Multiplier);
    data.direction = direction != 0.0f && direction != 1.0f ? 1 : 0;
  }
  return data;
}

GroupMark MakeGroupMark(const TComp* relay, const TComp& ct, char modeLetter, int groupParam) {
  const int number = relay != nullptr ? RoundHalfEven(relay->GetPar(groupParam)) : 0;
  const CTMarkData data = GetCTMarkData(ct);
  const bool summing = ct.GetName() == kSummingCurrentTransformer;

  GroupMark mark;
  // The letter shows the setting mode: mode 1 with group 3 reads "s3", mode 2 with group 2 reads
  // "x2". Groups below 2 are written as a blank, so mode 0 with group 1 leaves only a space.
  if (data.connection == 1 || data.connection == 2) mark.group.text.assign(1, data.connection == 1 ? 's' : 'x');
  mark.group.text.append(number < 2 ? std::string(" ") : std::to_string(number));
  mark.group.font = kGroupFont;
  mark.mode.text = std::string(1, modeLetter);
  mark.mode.font = kModeFont;

  const Point pin1 = ct.GetNxy(1);
  const Point pin2 = ct.GetNxy(2);
  const bool pin1Above = pin1.y < pin2.y;
  // Pins at different x mean the transformer lies sideways and one layout serves both directions.
  // An upright one needs its texts moved according to which pin is on top, and the other types use
  // the opposite ends from a plain current transformer.
  if (pin1.x != pin2.x) {
    mark.group.at = {16, 9};
    mark.mode.at = {0, 9};
  } else if (ct.GetName() == kCurrentTransformer) {
    mark.group.at = pin1Above ? Point{14, 16} : Point{14, 2};
    mark.mode.at = pin1Above ? Point{15, 2} : Point{14, 14};
  } else {
    mark.group.at = pin1Above ? Point{8, 2} : Point{8, 16};
    mark.mode.at = pin1Above ? Point{14, 16} : Point{14, 2};
  }

  // This swap must stay ahead of the fuchsia to silver one below. Applied afterwards, it would
  // also turn the freshly made silver red.
  if (summing && SummingMemberCount(ct) > 1) mark.swaps.push_back({clSilver, clRed});
  // The connection is coloured only when settings are entered in secondary units (mode 1 or 2); in
  // mode 0 a delta looks like a star.
  if (data.connection > 0) {
    if (data.second == 1)
      mark.swaps.push_back({clFuchsia, clLime});
    else if (data.second == 2)
      mark.swaps.push_back({clFuchsia, clSilver});
  }
  // One of two opposite swaps is added in either case, so the normal direction is coloured
  // explicitly too.
  if (!summing) mark.swaps.push_back(data.direction == 1 ? ColourSwap{clBlue, clAqua} : ColourSwap{clAqua, clBlue});
  return mark;
}

// --- the diagram's links -------------------------------------------------------------------

Point RelayTopLead(const TComp& relay) {
  const Point snap = relay.GetXYsnap();
  return {relay.Left() + snap.x + kTopLeadOffset, relay.Top() + snap.y};
}

Point RelayHookPoint(const TComp& relay) { return LiesSideways(relay) ? RelayTopLead(relay) : LeftSideMiddle(relay); }

// Points must match exactly; there is no tolerance. The first test follows the relay's own
// orientation, the second the transformer's, so the second can only add a hit when one lies
// sideways and the other stands upright.
HookFit HowRelayHangs(const TComp& relay, const TComp& ct) {
  const Point secondary = ct.GetNxy(3);
  if (RelayHookPoint(relay) == secondary) return HookFit::Drawn;
  // The lead of a sideways transformer ends below it, that of an upright one beside it.
  const Point crosswise = LiesSideways(ct) ? RelayTopLead(relay) : LeftSideMiddle(relay);
  return crosswise == secondary ? HookFit::Crosswise : HookFit::None;
}

CompHandle HookedTransformer(const TComp& relay, std::span<const CompHandle> list, ScanOrder order) {
  const std::size_t n = list.size();
  // The fit is the outer loop, so a drawn fit anywhere in the list beats a crosswise one met
  // earlier. The scan order only decides between equal fits.
  for (const HookFit fit : {HookFit::Drawn, HookFit::Crosswise}) {
    for (std::size_t k = 0; k < n; ++k) {
      const CompHandle candidate = list[order == ScanOrder::FirstToLast ? k : n - 1 - k];
      if (candidate == nullptr || !IsCurrentTransformerName(candidate->GetName())) continue;
      if (HowRelayHangs(relay, *candidate) == fit) return candidate;
    }
  }
  return nullptr;
}

// The left side is accepted for a relay on its side as well, in addition to its top lead.
bool RelayHangsAt(const TComp& relay, Point end) {
  return RelayHookPoint(relay) == end || LeftSideMiddle(relay) == end;
}

bool StartsRelayChain(const TComp& relay, Point secondary) {
  return relay.GetNxy(1) == secondary || RelayTopLead(relay) == secondary;
}

// The relay's link is overwritten only on a hit; after a miss it still holds its previous
// transformer, while the return value is null.
CompHandle TCompSet::FindCurrentTrafo(TComp& relay, std::span<const CompHandle> list) const {
  const CompHandle ct = HookedTransformer(relay, list, ScanOrder::LastToFirst);
  if (ct != nullptr) relay.PutipComp(ct);
  return ct;
}

// Goes by stored links, so a relay that has not yet been through `FindCurrentTrafo` or linked
// otherwise is not found.
CompHandle TCompSet::FindRelay(const TComp& ct) const {
  for (CompHandle component : lists_.components)
    if (component->IsInUse() && IsAnyRelayName(component->GetName()) && component->GetipComp() == &ct) return component;
  return nullptr;
}

// Works from positions, not stored links. The last matching relay in diagram order wins, which
// agrees with `WriteAllGroupIndices`, where later relays overwrite earlier marks, when its list is
// in that order.
CompHandle TCompSet::MarkingRelay(const TComp& ct) const {
  const std::vector<CompHandle> cts = MarkedTransformers(lists_.components);
  CompHandle last = nullptr;
  for (CompHandle relay : lists_.components)
    if (IsGroupRelayName(relay->GetName()) && HowRelayHangs(*relay, ct) != HookFit::None &&
        HookedTransformer(*relay, cts, ScanOrder::LastToFirst) == &ct)
      last = relay;
  return last;
}

void TCompSet::LinkSpecialCurrentTrafos(int memberRows) {
  if (lists_.currentTransformers.empty()) return;
  for (CompHandle summing : lists_.currentTransformers) {
    const std::string ids = summing->GetDescr(0, DescrSlot::Q2);
    // This is an upper bound on the fields to try: 48 characters allow 48 / 15 = 3.
    const int fields = static_cast<int>(ids.size()) / kShortestMemberIdField;
    for (CompHandle ct : lists_.components) {
      if (!ct->IsInUse() || ct->GetName() != kCurrentTransformer) continue;
      for (int i = 1; i <= fields; ++i) {
        const std::string field = GetDelimitedField(ids, i, '$');
        if (field.empty()) break;
        if (field != ct->GetID()) continue;
        // Members beyond the rows of the member grid are not linked, even when their ID matches.
        if (i > memberRows) break;
        // The list is made at the first member found, with the transformer itself in front;
        // `SummingMemberCount` counts on that entry.
        if (summing->GetpList() == nullptr) {
          summing->CreateList();
          summing->GetpList()->components.push_back(summing);
        }
        // Linking again (after an undelete) must not count a member twice.
        AppendOnce(summing->GetpList()->components, ct);
        if (ct->GetpList() == nullptr) ct->CreateList();
        AppendOnce(ct->GetpList()->components, summing);
        // One match is enough: an ID repeated in the text links its transformer once.
        break;
      }
    }
    if (SummingMemberCount(*summing) > 1) pictures_->RecolourPicture(*summing, clSilver, clRed);
  }
}

std::optional<GroupMark> TCompSet::WriteIndexToCurrTrafo(const TComp* relay, TComp* ct, char modeLetter,
                                                         int groupParam) {
  if (ct == nullptr) return std::nullopt;
  // A null relay is allowed and gives a blank group number. The mark is stored before the
  // notification so that listeners find the new one on the picture.
  GroupMark mark = MakeGroupMark(relay, *ct, modeLetter, groupParam);
  ct->PictureData().SetRelayGroupMark(mark);
  events_.groupMarkWritten.Notify(*ct);
  return mark;
}

void TCompSet::WriteAllGroupIndices(std::span<const CompHandle> list) {
  if (list.empty()) return;
  std::vector<CompHandle>& scratch = lists_.currentTransformers;
  // Appends without clearing first, so entries already in the shared list take part in the search
  // too. As `FindCurrentTrafo` scans from the end, the ones added here are tried first within each
  // kind of fit.
  for (CompHandle ct : MarkedTransformers(lists_.components)) scratch.push_back(ct);
  for (CompHandle relay : list) {
    if (relay == nullptr || !IsGroupRelayName(relay->GetName())) continue;
    if (const CompHandle ct = FindCurrentTrafo(*relay, scratch)) {
      const GroupIndexParam param = GetGroupIndexParam(*relay);
      WriteIndexToCurrTrafo(relay, ct, param.modeLetter, param.number);
    }
  }
  scratch.clear();
}

// Works in three steps: collect the transformers touched by the given components, rewrite their
// marks from all group relays of the diagram, then clear those no relay marked. The full relay
// scan is needed because a relay outside `components` may hang on a concerned transformer.
void TCompSet::WriteGroupMarksAgain(std::span<const CompHandle> components) {
  const std::vector<CompHandle> cts = MarkedTransformers(lists_.components);
  std::vector<CompHandle> concerned;
  for (CompHandle c : components) {
    if (c == nullptr) continue;
    CompHandle ct = nullptr;
    if (std::find(cts.begin(), cts.end(), c) != cts.end())
      ct = c;
    else if (IsGroupRelayName(c->GetName()))
      ct = FindCurrentTrafo(*c, cts);
    if (ct != nullptr) AppendOnce(concerned, ct);
  }
  if (concerned.empty()) return;
  std::vector<CompHandle> marked;
  for (CompHandle relay : lists_.components) {
    if (!IsGroupRelayName(relay->GetName())) continue;
    // Most relays hang on none of the few transformers concerned: their leads tell at once.
    if (std::none_of(concerned.begin(), concerned.end(),
                     [relay](CompHandle ct) { return HowRelayHangs(*relay, *ct) != HookFit::None; }))
      continue;
    // Touching a concerned transformer is not enough, since another one may win the search; only
    // the winner is marked.
    const CompHandle ct = FindCurrentTrafo(*relay, cts);
    if (ct == nullptr || std::find(concerned.begin(), concerned.end(), ct) == concerned.end()) continue;
    const GroupIndexParam param = GetGroupIndexParam(*relay);
    WriteIndexToCurrTrafo(relay, ct, param.modeLetter, param.number);
    AppendOnce(marked, ct);
  }
  for (CompHandle ct : concerned) {
    // Reached by a transformer whose last group relay has gone: its old mark would otherwise stay
    // on the picture.
    if (std::find(marked.begin(), marked.end(), ct) != marked.end()) continue;
    ct->PictureData().ClearRelayGroupMark();
    events_.groupMarkWritten.Notify(*ct);
  }
}

void TCompSet::WriteGroupIndex(TComp& relay) {
  const GroupIndexParam param = GetGroupIndexParam(relay);
  // Slot number 0 means the component is no group relay, so there is nothing to write.
  if (param.number == 0) return;
  // The stored link is preferred; positions are searched only when there is none. The whole
  // component list can be passed because the search skips everything but current transformers.
  CompHandle ct = relay.GetipComp();
  if (ct == nullptr) ct = FindCurrentTrafo(relay, lists_.components);
  if (ct == nullptr) return;
  // Of several relays on one transformer the mark shows one, the same after a save and a read.
  const CompHandle marking = MarkingRelay(*ct);
  // No marking relay is found when, for instance, the stored link remains but the lead no longer
  // meets the transformer; the given relay then writes its own mark.
  if (marking == nullptr || marking == &relay) {
    WriteIndexToCurrTrafo(&relay, ct, param.modeLetter, param.number);
    return;
  }
  const GroupIndexParam shown = GetGroupIndexParam(*marking);
  WriteIndexToCurrTrafo(marking, ct, shown.modeLetter, shown.number);
}

}  // namespace netprot
