/*
 * Holds what a component carries besides its place: numeric and text parameters, up to six further
 * parameter groups, description texts, additional info lines and user curves. Text parameters live
 * in two places that must change together, a flag with a sentinel value at the parameter's index
 * and the text itself inside the joined text parameter 0. Much of the rest is created on first
 * need, and reads of absent parts give empty or zero. User equations tie the parts together: a
 * group parameter marks them, info lines hold them, and the diagram's list supplies their
 * position.
 */
#include <algorithm>

#include "model/component/component.h"
#include "model/component/component_id.h"
#include "model/component/component_text.h"
#include "model/diagram/diagram.h"
#include "model/diagram/user_equations.h"
#include "model/kinds/relays.h"
#include "model/kinds/transformers.h"
#include "model/types/component_type.h"
#include "numeric/rounding.h"

namespace netprot {

namespace {

// Relays: characteristic j of a group is a user equation when parameter j is 12; the
// equation's position in the diagram's list goes to parameter 3 + j.
constexpr float kUserEquationCharacteristic = 12.0f;

// Record lines are single lines.
std::string CleanLine(std::string_view text) {
  // Each CR and LF becomes a blank of its own, so the length is unchanged and a CR LF pair leaves
  // two blanks.
  std::string line(text);
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

}  // namespace

// --- parameters --------------------------------------------------------------------------

int TComp::TextRank(int i) const { return static_cast<int>(std::count(textFlags_.begin(), textFlags_.begin() + i, 1)); }

bool TComp::IsTextPar(int i) const { return ValidPar(i) && textFlags_[static_cast<std::size_t>(i - 1)] != 0; }

void TComp::PutPar(int i, float value) {
  if (!ValidPar(i)) return;
  if (IsTextPar(i)) {
    // Its text leaves text parameter 0, so the later text parameters keep their texts.
    std::vector<std::string> texts = SplitJoinedTexts(stringPars_[0]);
    // TextRank counts the flags up to and including i, so the text sits at rank - 1. With
    // parameters 2 and 5 flagged, parameter 5 has rank 2 and index 1. The rank must be taken
    // before the flag is cleared below, or it would point one text too early.
    const std::size_t k = static_cast<std::size_t>(TextRank(i) - 1);
    if (k < texts.size()) texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(k));
    stringPars_[0] = JoinTexts(texts);
    textFlags_[static_cast<std::size_t>(i - 1)] = 0;
  }
  params_.Putval(i, value);
}

// Makes parameter i a text, or replaces the text it has. The old flag is remembered first, because
// setting it is what lets TextRank count this parameter.
void TComp::PutTextPar(int i, std::string_view text) {
  if (!ValidPar(i)) return;
  const bool wasText = IsTextPar(i);
  textFlags_[static_cast<std::size_t>(i - 1)] = 1;
  std::vector<std::string> texts = SplitJoinedTexts(stringPars_[0]);
  const std::size_t k = static_cast<std::size_t>(TextRank(i) - 1);
  // The joined text can hold fewer texts than there are flags. With k 2 and one text present, an
  // empty one is added so that inserting at 2 is valid.
  if (texts.size() < k) texts.resize(k);
  std::string clean = CleanTextParam(text);
  // An existing text is overwritten in place; a new one is inserted, which moves the texts of
  // later parameters up by one, in line with their new ranks.
  if (wasText && k < texts.size())
    texts[k] = std::move(clean);
  else
    texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(k), std::move(clean));
  stringPars_[0] = JoinTexts(texts);
  params_.Putval(i, TextParamSentinel);
}

std::string TComp::GetTextPar(int i) const {
  if (!IsTextPar(i)) return {};
  const std::vector<std::string> texts = SplitJoinedTexts(stringPars_[0]);
  const std::size_t k = static_cast<std::size_t>(TextRank(i) - 1);
  return k < texts.size() ? texts[k] : std::string();
}

// Unlike PutPar and PutTextPar, this sets only the flag and the value and leaves the joined texts
// alone. They have to come through PutStringPar, in the order of the flagged parameters.
void TComp::PutParFromRecord(int i, float value) {
  if (!ValidPar(i)) return;
  textFlags_[static_cast<std::size_t>(i - 1)] = value == TextParamSentinel ? 1 : 0;
  params_.Putval(i, value);
}

int TComp::GetnBasPar() const {
  // This kind has a fixed count, whatever its type object reports.
  if (kind_ == ComponentKind::ThreeWindingTransformer) return kThreeWindingBasicParams;
  return type_ != nullptr ? type_->BasicParameterCount() : 0;
}

std::string TComp::GetStringPar(int k) const {
  if (k < 0 || k >= kTextParams) return {};
  return stringPars_[static_cast<std::size_t>(k)];
}

// Replacing text 0 changes what GetTextPar returns for the flagged parameters, since they find
// their texts in it by rank.
void TComp::PutStringPar(int k, std::string_view text) {
  if (k < 0 || k >= kTextParams) return;
  stringPars_[static_cast<std::size_t>(k)] = CleanJoinedTexts(text);
}

// --- parameter groups --------------------------------------------------------------------

float TComp::GetParOfParGroup(int i, int g) const {
  // Group 0 is the component's own parameters; group g from 1 up is element g - 1 of the list.
  if (g == 0) return GetPar(i);
  if (g < 1 || g > kParameterGroupCount || !groupList_) return 0.0f;
  const auto& groups = groupList_->groups;
  if (static_cast<std::size_t>(g) > groups.size()) return 0.0f;
  return groups[static_cast<std::size_t>(g - 1)].Getval(i);
}

void TComp::PutParOfParGroup(int i, int g, float value) {
  if (g == 0) {
    // Going through PutPar also removes the text of a parameter that was a text before.
    PutPar(i, value);
    return;
  }
  // A write to a group that does not exist is dropped, so CreateGroupArrays has to come first.
  if (g < 1 || g > kParameterGroupCount || !groupList_) return;
  auto& groups = groupList_->groups;
  if (static_cast<std::size_t>(g) > groups.size()) return;
  groups[static_cast<std::size_t>(g - 1)].Putval(i, value);
}

void TComp::CreateList() {
  if (!groupList_) groupList_.emplace();
}

// Starts all groups afresh with n parameters each; values held in earlier groups are lost.
void TComp::CreateGroupArrays(int n) {
  CreateList();
  groupList_->groups.assign(kParameterGroupCount, TRearr{});
  for (TRearr& group : groupList_->groups) group.CreArr(n);
}

// --- descriptions ------------------------------------------------------------------------

std::string& TComp::Descr(int set, DescrSlot slot) {
  // The set number is not checked here, so callers test ValidSet first. This writable form
  // allocates the set's texts on first use.
  auto& texts = descriptions_[static_cast<std::size_t>(set)];
  if (!texts) texts = std::make_unique<std::array<std::string, kDescriptionSlots>>();
  return (*texts)[static_cast<std::size_t>(slot)];
}

const std::string& TComp::Descr(int set, DescrSlot slot) const {
  // Reading an unused set returns this shared empty string, which outlives the call and saves
  // allocating the set.
  static const std::string kNone;
  const auto& texts = descriptions_[static_cast<std::size_t>(set)];
  return texts ? (*texts)[static_cast<std::size_t>(slot)] : kNone;
}

std::string TComp::GetDescr(int set, DescrSlot slot) const { return ValidSet(set) ? Descr(set, slot) : std::string(); }

void TComp::PutDescr(int set, DescrSlot slot, std::string_view text) {
  if (ValidSet(set)) Descr(set, slot) = CleanFieldText(text);
}

// Reads three slots in a row, so first must be the opening slot of a triple.
DescrTriple TComp::GroupOfSet0(DescrSlot first) const {
  const int at = static_cast<int>(first);
  return {Descr(0, first), Descr(0, static_cast<DescrSlot>(at + 1)), Descr(0, static_cast<DescrSlot>(at + 2))};
}

// Bit j of the mask selects text j: mask 5 writes the first and third and leaves the second as it
// was.
void TComp::PutGroupOfSet0(DescrSlot first, int mask, const DescrTriple& texts) {
  for (int j = 0; j < 3; ++j)
    if ((mask & (1 << j)) != 0)
      PutDescr(0, static_cast<DescrSlot>(static_cast<int>(first) + j), texts[static_cast<std::size_t>(j)]);
}

DescriptionSet TComp::GetDescriptions(int set) const {
  DescriptionSet texts;
  if (!ValidSet(set)) return texts;
  for (int s = 0; s < kDescriptionSlots; ++s)
    texts[static_cast<std::size_t>(s)] = Descr(set, static_cast<DescrSlot>(s));
  return texts;
}

void TComp::PutDescriptions123(int set, std::span<const std::string, 9> texts) {
  for (int s = 0; s < 9; ++s) PutDescr(set, static_cast<DescrSlot>(s), texts[static_cast<std::size_t>(s)]);
}

void TComp::PutDescriptions4(int set, const DescrTriple& texts) {
  for (int j = 0; j < 3; ++j)
    PutDescr(set, static_cast<DescrSlot>(static_cast<int>(DescrSlot::D4_1) + j), texts[static_cast<std::size_t>(j)]);
}

void TComp::CopyDescriptions(int fromSet, int toSet) {
  if (!ValidSet(fromSet) || !ValidSet(toSet)) return;
  // Both sides use the allocating form of Descr, so an unused source set is created empty and its
  // blanks overwrite the target.
  for (int s = 0; s < kDescriptionSlots; ++s)
    Descr(toSet, static_cast<DescrSlot>(s)) = Descr(fromSet, static_cast<DescrSlot>(s));
}

// --- description lines and additional info -------------------------------------------

void TComp::CreateDescr() {
  if (!descrLines_) descrLines_.emplace();
}

void TComp::ClearDescr() {
  if (descrLines_) descrLines_->clear();
}

void TComp::AddDescrLine(std::string_view line) {
  // Lines are dropped until CreateDescr has been called; ClearDescr empties the list but keeps it
  // ready for more.
  if (descrLines_) descrLines_->push_back(CleanLine(line));
}

std::string TComp::GetDescrLine(int i) const {
  if (!descrLines_ || i < 0 || static_cast<std::size_t>(i) >= descrLines_->size()) return {};
  return (*descrLines_)[static_cast<std::size_t>(i)];
}

void TComp::CreateAdinfo() {
  if (!adInfo_) adInfo_.emplace();
}

void TComp::AddInfoLine(std::string_view line) {
  if (adInfo_) adInfo_->push_back(CleanLine(line));
}

void TComp::ReplaceInfoLine(int i, std::string_view line) {
  if (!adInfo_ || i < 0) return;
  if (static_cast<std::size_t>(i) >= adInfo_->size()) adInfo_->resize(static_cast<std::size_t>(i) + 1);
  (*adInfo_)[static_cast<std::size_t>(i)] = CleanLine(line);
}

std::string TComp::GetInfoLine(int i) const {
  if (!adInfo_ || i < 0 || static_cast<std::size_t>(i) >= adInfo_->size()) return {};
  return (*adInfo_)[static_cast<std::size_t>(i)];
}

void TComp::CopyFromAdInfo(std::vector<std::string>& to) const {
  // Appends, so whatever the target already holds stays in front.
  if (adInfo_) to.insert(to.end(), adInfo_->begin(), adInfo_->end());
}

void TComp::ReplaceAdInfo(const std::vector<std::string>& from) {
  if (!adInfo_) return;
  adInfo_->clear();
  for (const std::string& line : from) adInfo_->push_back(CleanLine(line));
}

void TComp::PutUserCurveText(int group, int curve, std::string_view text) {
  if (group < 1 || group > kParameterGroupCount || curve < 1 || curve > kParameterGroupCount) return;
  if (!userCurves_) userCurves_ = std::make_unique<std::array<std::string, 36>>();
  (*userCurves_)[static_cast<std::size_t>((group - 1) * kParameterGroupCount + curve - 1)] = CleanLine(text);
}

std::string TComp::GetUserCurveText(int group, int curve) const {
  if (!userCurves_ || group < 1 || group > kParameterGroupCount || curve < 1 || curve > kParameterGroupCount) return {};
  return (*userCurves_)[static_cast<std::size_t>((group - 1) * kParameterGroupCount + curve - 1)];
}

// --- user equations ------------------------------------------------------------------------

void TComp::FindEquations() {
  // Group 0 comes first, then the further groups; those not created read as 0 and are passed over.
  for (int g = 0; g <= kParameterGroupCount; ++g) {
    for (int j = 1; j <= 3; ++j) {
      // Exact float comparison works because 12 is represented exactly.
      if (GetParOfParGroup(PgqElementSlot(PgqElementPar::CurveGroup, j), g) != kUserEquationCharacteristic) continue;
      const EquationRef equation = GetEquation(g, j);
      const int position = netprot::EquationPosition(*diagram_, equation.name, equation.text);
      // A user equation's element keeps the equation's position as its curve.
      if (position > 0) PutParOfParGroup(PgqElementSlot(PgqElementPar::Curve, j), g, static_cast<float>(position));
    }
  }
}

// Group 0 means the relay's active group, taken from a parameter and therefore range-checked only
// after it is resolved.
EquationRef TComp::GetEquation(int g, int j) const {
  if (g == 0) {
    // Each relay kind keeps its active group in its own slot.
    const bool recloser = typeName_ == kRecloserRelay || typeName_ == kUserDefinedRelay;
    g = RoundHalfEven(recloser ? GetPar(RecloserRelayPar::ActiveGroup) : GetPar(PgqRelayPar::ActiveGroup));
  }
  if (g < 1 || g > kParameterGroupCount || j < 1 || j > 3) return {};
  // Six groups of three elements, each a name line and a text line.
  const int line = 6 * g + 2 * j - 8;
  return {GetInfoLine(line), GetInfoLine(line + 1)};
}

// --- identity ------------------------------------------------------------------------------

int TComp::IdToLong() const { return netprot::IdToLong(id_); }

const std::string& TComp::GetModName() const {
  static const std::string kNone;
  return type_ != nullptr ? type_->GetComNam() : kNone;
}

int TComp::GetCompCount() const { return type_ != nullptr ? type_->PlacementCount() : 0; }

PaletteImage* TComp::pModelImg() const { return type_ != nullptr ? type_->GetPaletteImage() : nullptr; }

}  // namespace netprot
