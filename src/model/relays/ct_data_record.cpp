/*
 * Manages two separate stores of a component: the `TCTData` record in its attached-data slot, and
 * the activation-time texts in its overcurrent results. The record is made on demand by
 * `EnsureCTDataRecord` and owned by the component; the other functions only look it up. The text
 * setters depend on the component's type name, not on a record having been made.
 */
#include "model/relays/ct_data_record.h"

#include <algorithm>
#include <memory>

#include "model/component/component.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_names.h"

namespace netprot {

namespace {

bool CarriesRecord(const TComp& c) {
  const std::string& name = c.GetName();
  return IsCurrentTransformerName(name) || IsSettingRelayName(name) || name == kRelay || IsInverseTimeRelayType(name);
}

CTTexts* OutcomeTexts(TComp& c, bool second) {
  if (!CarriesRecord(c)) return nullptr;
  OvercurrentOutcome& outcome = c.Results().Overcurrent();
  return second ? &outcome.second : &outcome.first;
}

void PutText(TComp& c, bool second, std::size_t element, std::string text) {
  if (CTTexts* texts = OutcomeTexts(c, second)) (*texts)[element] = std::move(text);
}

}  // namespace

// The phase voltages and the transformer number are not touched here, so they survive a later
// call.
void TCTData::initialize() {
  relFlag_.clear();
  floatLabel_ = {};
  currents_ = {"0", "0"};
  font_ = LabelFont{};
  reList_.reset();
}

void TCTData::PutMasked(CTTexts& to, int mask, const CTTexts& texts) {
  // Mask 5 (1 + 4) replaces the first and third texts and keeps the second.
  for (std::size_t k = 0; k < to.size(); ++k)
    if ((mask & (1 << k)) != 0) to[k] = texts[k];
}

void TCTData::AddRelay(CompHandle relay) {
  if (!reList_) reList_.emplace();
  reList_->push_back(relay);
}

// Erases every entry of this relay, since `AddRelay` does not look for duplicates. Dropping the
// empty list makes `ReList` return null again, never an empty vector.
void TCTData::RemoveRelay(CompHandle relay) {
  if (!reList_) return;
  std::erase(*reList_, relay);
  if (reList_->empty()) reList_.reset();
}

TCTData* CTDataRecord(const TComp& component) { return dynamic_cast<TCTData*>(component.GetAdint()); }

TCTData* EnsureCTDataRecord(TComp& component) {
  if (TCTData* record = CTDataRecord(component)) return record;
  // A slot holding data of another kind is left alone, because putting a record there would
  // displace that data.
  if (component.GetAdint() != nullptr || !CarriesRecord(component)) return nullptr;
  auto record = std::make_unique<TCTData>();
  // The plain pointer is taken before the move, which leaves `record` empty.
  TCTData* made = record.get();
  component.PutAdint(std::move(record));
  return made;
}

int CTNumberOf(const TComp& ct) {
  const TCTData* record = CTDataRecord(ct);
  return record != nullptr ? record->CTNumber() : 0;
}

CTTexts GetCompAcTime1(const TComp& component) { return component.Results().Overcurrent().first; }

CTTexts GetCompAcTime2(const TComp& component) { return component.Results().Overcurrent().second; }

void ClearCompAcTime1(TComp& component) {
  if (CTTexts* texts = OutcomeTexts(component, false)) *texts = {};
}

void ClearCompAcTime2(TComp& component) {
  if (CTTexts* texts = OutcomeTexts(component, true)) *texts = {};
}

void ClearCTTexts(TComp* component) {
  if (component == nullptr) return;
  ClearCompAcTime1(*component);
  ClearCompAcTime2(*component);
}

void PutCompAcTime1P(TComp& c, std::string text) { PutText(c, false, 0, std::move(text)); }
void PutCompAcTime1G(TComp& c, std::string text) { PutText(c, false, 1, std::move(text)); }
void PutCompAcTime1Q(TComp& c, std::string text) { PutText(c, false, 2, std::move(text)); }
void PutCompAcTime2P(TComp& c, std::string text) { PutText(c, true, 0, std::move(text)); }
void PutCompAcTime2G(TComp& c, std::string text) { PutText(c, true, 1, std::move(text)); }
void PutCompAcTime2Q(TComp& c, std::string text) { PutText(c, true, 2, std::move(text)); }

}  // namespace netprot
