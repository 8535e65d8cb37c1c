/*
 * Copies parameter values, texts, bases, descriptions and group data from one component to another
 * and can put the destination's old state back. A copy first notes the destination's key and saves
 * its general values, then overwrites them; group values, curve texts and description lines are
 * saved during the copy itself, just before each is replaced. Two flags record which optional
 * parts were saved, and the undo restores those parts only when their flag is set. Copy and undo
 * both end by marking the diagram modified and refreshing whatever shows the destination.
 */
#include "app/parameter_copy.h"

#include "editor/edit_panel.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/annotations.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "model/relays/relay_names.h"
#include "model/types/picture_procedures.h"
#include "params/trafo3w_procedures.h"
#include "settings/ct_window_updates.h"

namespace netprot {

namespace {

// Must equal the size of the text parameter array in the class. Text parameters count from 0,
// while numeric parameters and groups count from 1.
constexpr int kTextParameters = 7;
// Bounds both the first and the second index of the curve texts, so it must match both dimensions
// of the 6 x 6 array in the class.
constexpr int kCurveTexts = 6;

void PutSet0(TComp& component, const DescriptionSet& set) {
  // Reads three neighbouring texts starting at the given slot, so the three slots of each kind
  // must stay consecutive in the slot enumeration.
  const auto triple = [&set](DescrSlot first) {
    const auto at = static_cast<std::size_t>(first);
    return DescrTriple{set[at], set[at + 1], set[at + 2]};
  };
  component.PutDescrP(kDescrAll, triple(DescrSlot::P1));
  component.PutDescrG(kDescrAll, triple(DescrSlot::G1));
  component.PutDescrQ(kDescrAll, triple(DescrSlot::Q1));
  component.PutDescr4(kDescrAll, triple(DescrSlot::D4_1));
}

// Splits a set of twelve texts in two: entries 0 to 8 go in one call and 9 to 11 in the other. The
// span has a fixed extent of nine, so the set must hold at least that many.
void PutSet(TComp& component, int set, const DescriptionSet& texts) {
  component.PutDescriptions123(set, std::span<const std::string, 9>(texts.data(), 9));
  component.PutDescriptions4(set, {texts[9], texts[10], texts[11]});
}

std::string Field(const TComp& component, DescrSlot slot) { return component.GetDescr(0, slot); }

}  // namespace

ParameterCopy::ParameterCopy(TCompSet& diagram) : diagram_(diagram) {
  // A diagram read later may hold a component of the same ID: it is not the destination.
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] { target_ = {}; });
}

// Looks the key up on every call instead of keeping a pointer, so a destination that has left the
// diagram gives null and not a dangling address.
TComp* ParameterCopy::Target() const { return target_.In(diagram_); }

std::string ParameterCopy::Copy(TComp& source, TComp& destination) {
  // Refused before anything is saved, so the previous copy's target and saved state stay as they
  // were and can still be undone.
  if (&source == &destination) return std::string(kCopyOntoItself);
  const DiagramEdit edit(diagram_);
  target_ = ComponentKey(&destination);
  // Has to run before the first write below, otherwise the undo would hold the source's values.
  Save(destination);

  TComp& s = source;
  TComp& d = destination;
  for (int i = 1; i <= s.GetNpar(); ++i) d.PutPar(i, s.GetPar(i));
  for (int k = 0; k < kTextParameters; ++k) d.PutStringPar(k, s.GetStringPar(k));
  const TComp::PerUnitBases bases = s.GetVPref();
  d.PutVPref(bases.voltage, bases.power);
  PutSet0(d, s.GetDescriptions(0));
  // Set anew by every copy, so lines saved by an earlier copy are not restored into a later
  // destination that had none.
  savedLines_ = s.pDescr() != nullptr && d.pDescr() != nullptr;
  if (savedLines_) {
    lines_ = *d.pDescr();
    // Lines are appended one by one, so the old ones have to go first; they were copied into the
    // saved list just above.
    d.ClearDescr();
    for (int i = 0; i < s.DescrCount(); ++i) d.AddDescrLine(s.GetDescrLine(i));
  }

  const ParameterGroupList* from = s.GetpList();
  ParameterGroupList* to = d.GetpList();
  savedGroups_ = from != nullptr && to != nullptr && IsSettingRelayName(d.GetName());
  if (from != nullptr && to != nullptr) {
    if (savedGroups_) {
      // The source's count drives both saving and overwriting, so the undo rewrites the same slots
      // the copy touched. With a count of 3, saved entries 0 to 2 hold parameters 1 to 3 of the
      // group.
      const int m = ParamCountOf(s);
      for (int g = 1; g <= kParameterGroupCount; ++g) {
        std::vector<float>& saved = groupValues_[static_cast<std::size_t>(g - 1)];
        for (int j = 1; j <= m; ++j) {
          // The old value is read before the next line replaces it. Appending relies on Save
          // having emptied the vector.
          saved.push_back(d.GetParOfParGroup(j, g));
          d.PutParOfParGroup(j, g, s.GetParOfParGroup(j, g));
        }
        // Entry 0 belongs to the component's own set, saved in Save, so group g sits at index g
        // here but at g - 1 among the group values.
        descriptions_[static_cast<std::size_t>(g)] = d.GetDescriptions(g);
        PutSet(d, g, s.GetDescriptions(g));
      }
      if (d.GetName() == kUserDefinedRelay)
        for (int g = 1; g <= kCurveTexts; ++g)
          for (int c = 1; c <= kCurveTexts; ++c) {
            curveTexts_[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(c - 1)] = d.GetUserCurveText(g, c);
            d.PutUserCurveText(g, c, s.GetUserCurveText(g, c));
          }
    } else {
      // A summing transformer's list starts with the transformer itself.
      std::vector<CompHandle> members;
      if (d.GetName() == kSummingCurrentTransformer) {
        // The destination keeps its own first entry and takes the source's entries from the second
        // on: own list {T, a} with source list {U, b, c} becomes {T, b, c}.
        if (!to->components.empty()) members.push_back(to->components.front());
        // Taking the smaller of 1 and the size keeps the start within an empty source list, where
        // stepping past the beginning would be undefined.
        members.insert(members.end(),
                       from->components.begin() + std::min<std::ptrdiff_t>(1, std::ssize(from->components)),
                       from->components.end());
      } else {
        members = from->components;
      }
      to->components = std::move(members);
      to->groups = from->groups;
    }
  }
  // Comes after the parameter loop, so the destination ends at 0 whatever value the source had
  // there.
  if (d.GetName() == kTransmissionLine) d.PutPar(LinePar::DamageInUse, 0.0f);
  diagram_.SetModified(true);
  RefreshCopyTarget(d);
  return {};
}

// Takes the part of the state that does not depend on the source. The vectors are emptied first
// because values are appended; group vectors are only emptied here, since how many values to keep
// is known once the source's parameter count is read in Copy.
void ParameterCopy::Save(TComp& d) {
  parameters_.clear();
  for (int i = 1; i <= d.GetNpar(); ++i) parameters_.push_back(d.GetPar(i));
  for (int k = 0; k < kTextParameters; ++k) textParameters_[static_cast<std::size_t>(k)] = d.GetStringPar(k);
  bases_ = d.GetVPref();
  descriptions_[0] = d.GetDescriptions(0);
  lines_.clear();
  for (std::vector<float>& values : groupValues_) values.clear();
}

bool ParameterCopy::Undo() {
  TComp* d = Target();
  if (d == nullptr) return false;
  const DiagramEdit edit(diagram_);
  // Runs over the number of values saved, not the component's present count, so each index read
  // has a saved value.
  for (int i = 1; i <= static_cast<int>(parameters_.size()); ++i)
    d->PutPar(i, parameters_[static_cast<std::size_t>(i - 1)]);
  d->PutVPref(bases_.voltage, bases_.power);
  PutSet0(*d, descriptions_[0]);
  if (savedLines_) {
    d->ClearDescr();
    for (const std::string& line : lines_) d->AddDescrLine(line);
  }
  if (savedGroups_) {
    for (int g = 1; g <= kParameterGroupCount; ++g) {
      const std::vector<float>& saved = groupValues_[static_cast<std::size_t>(g - 1)];
      for (std::size_t j = 0; j < saved.size(); ++j) d->PutParOfParGroup(static_cast<int>(j) + 1, g, saved[j]);
      PutSet(*d, g, descriptions_[static_cast<std::size_t>(g)]);
    }
    if (d->GetName() == kUserDefinedRelay)
      for (int g = 1; g <= kCurveTexts; ++g)
        for (int c = 1; c <= kCurveTexts; ++c)
          d->PutUserCurveText(g, c, curveTexts_[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(c - 1)]);
  }
  for (int k = 0; k < kTextParameters; ++k) d->PutStringPar(k, textParameters_[static_cast<std::size_t>(k)]);
  diagram_.SetModified(true);
  RefreshCopyTarget(*d);
  return true;
}

// Notifies the listeners first and then does the one extra step the component's type needs. The
// values must already be in place, which is why both callers run it last. A component without a
// diagram skips the notification.
void RefreshCopyTarget(TComp& d) {
  if (TCompSet* diagram = d.GetipSet()) diagram->Events().componentValuesReplaced.Notify(d);
  const std::string& name = d.GetName();
  if (name == kThreeWindingTransformer) {
    Trafo3wCrePro(d);
  } else if (name == kCurrentTransformer || name == kSummingCurrentTransformer) {
    WriteRelayGroupToCT(&d, nullptr);
  } else if (IsGroupRelayName(name)) {
    // The copied (or restored) active group and mode show on its transformer.
    if (TCompSet* diagram = d.GetipSet()) diagram->WriteGroupIndex(d);
  } else if (name == kText) {
    // Joins the three first fields with semicolons even when some are empty: "a", "" and "c" give
    // "a;;c", so each text keeps its position. Without a picture nothing is drawn.
    if (PlacedImage* image = d.GetpImage())
      DrawTextLines(d, *image, Field(d, DescrSlot::P1) + ";" + Field(d, DescrSlot::G1) + ";" + Field(d, DescrSlot::Q1));
  }
}

}  // namespace netprot
