/*
 * Routes the diagram's five component events to whichever settings window handles that kind of
 * component. The constructor subscribes one private handler per event, and each handler picks its
 * target by comparing the component's type name with the kind constants. The window pointers are
 * read anew at each event and tested for null, so windows can come and go between events. Making a
 * component opens a window only for a user's palette drop, while a click shows the component's
 * values at once.
 */
#include "settings/settings_windows.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "settings/condition_window.h"
#include "settings/ct_window.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"
#include "settings/summing_ct_window.h"

namespace netprot {

namespace {

constexpr const char* kCTCaption = "Current Transf. ";
constexpr const char* kSummingCaption = "Special Curr. Transf. ";

// Both flags come from the component's own diagram. A running undelete overrides the palette flag,
// so a restored component doesn't count as placed.
bool PlacedByUser(const TComp& c) {
  const EditingState& editing = c.GetipSet()->Editing();
  return editing.paletteDrop && !editing.undeleteRunning;
}

// Must name the same four types as WindowOf: Started tests this first and only then asks for the
// window.
bool IsSettingRelay(const std::string& t) {
  return t == kPgqOvercurrentRelay || t == kElectromechanicalRelay || t == kRecloserRelay || t == kUserDefinedRelay;
}

}  // namespace

SettingsWindows::SettingsWindows(TCompSet& diagram) {
  DiagramEvents& events = diagram.Events();
  started_ = events.componentStarted.Subscribe([this](TComp& c) { Started(c); });
  recalculated_ = events.componentRecalculated.Subscribe([this](TComp& c) { Recalculated(c); });
  clicked_ = events.componentClicked.Subscribe([this](TComp& c) { Clicked(c); });
  deleting_ = events.componentDeleting.Subscribe([this](TComp& c) { Deleting(c); });
  valuesReplaced_ = events.componentValuesReplaced.Subscribe([this](TComp& c) { ValuesReplaced(c); });
}

// Null also means that the right window isn't registered at the moment, so callers need just one
// test for both cases.
SettingsWindow* SettingsWindows::WindowOf(const TComp& relay) const {
  const std::string& t = relay.GetName();
  if (t == kPgqOvercurrentRelay || t == kElectromechanicalRelay) return pgq;
  if (t == kRecloserRelay || t == kUserDefinedRelay) return recloser;
  return nullptr;
}

// The caption is set last so that it stands whatever ShowClicked does; a label caption of "T1"
// gives "Current Transf. T1".
void SettingsWindows::ShowInCTWindow(TComp& c, const char* caption) {
  if (ct == nullptr) return;
  ct->ShowClicked(c);
  ct->SetCaption(caption + c.GetLabel().Caption());
}

void SettingsWindows::Started(TComp& c) {
  const std::string& t = c.GetName();
  if (t == kCurrentTransformer || t == kSumCurrentTransformer) {
    if (ct == nullptr) return;
    ct->SetCTComp(&c);
    if (PlacedByUser(c)) {
      ct->SelectNameplatePage();
      ShowInCTWindow(c, kCTCaption);
    }
  } else if (t == kSummingCurrentTransformer) {
    const bool placed = PlacedByUser(c);
    // Comes before the null test of ct, so the summing window is served even without a transformer
    // window. Created also gives the component its member list and, when placed, its starting
    // weights before ShowInCTWindow shows it.
    if (summingCT != nullptr) summingCT->Created(c, placed);
    if (ct == nullptr) return;
    ct->SetCTComp(&c);
    if (placed)
      ShowInCTWindow(c, kSummingCaption);
    else
      ct->SetCaption(kSummingCaption);
  } else if (IsSettingRelay(t)) {
    if (conditions != nullptr) conditions->SetConditionRelay(&c);
    // A relay read or pasted leaves the window as it is: it shows, and stores into, only the
    // relay it was filled from.
    SettingsWindow* window = WindowOf(c);
    if (window != nullptr && PlacedByUser(c)) window->RelayPlaced(c);
  }
}

void SettingsWindows::Recalculated(TComp& c) {
  const std::string& t = c.GetName();
  if (t == kCurrentTransformer || t == kSummingCurrentTransformer) {
    if (ct != nullptr) ct->Hide();
  } else if (SettingsWindow* window = WindowOf(c)) {
    window->HideIfMinimised();
  }
}

void SettingsWindows::Clicked(TComp& c) {
  const std::string& t = c.GetName();
  if (t == kCurrentTransformer) {
    ShowInCTWindow(c, kCTCaption);
    // With the summing window open, the same click also offers the transformer as a member. A
    // refusal, as for a duplicate or a full grid, is ignored here.
    if (summingCT != nullptr && summingCT->Visible()) summingCT->AddCTToSumming(c);
  } else if (t == kSummingCurrentTransformer) {
    // The transformer window first: the summing window, which belongs to it, opens in front.
    ShowInCTWindow(c, kSummingCaption);
    if (summingCT != nullptr) summingCT->MouseDown(c);
  } else if (t == kSumCurrentTransformer) {
    if (ct != nullptr) ct->ShowClicked(c);
  } else if (t == kBreaker || t == kBreaker2) {
    if (conditions != nullptr) conditions->ReportBreaker(c);
  } else if (SettingsWindow* window = WindowOf(c)) {
    window->RelayClicked(c);
  }
}

// A window showing the component fills itself again from it instead of storing what it
// showed.
void SettingsWindows::ValuesReplaced(TComp& c) {
  if (SettingsWindow* window = WindowOf(c)) window->ShowValuesAnew(c);
  // Compared by identity, not by type: a window showing another transformer keeps its grids.
  if (ct != nullptr && ct->Visible() && ct->Component() == &c) ct->CTParamToGrids(c);
}

void SettingsWindows::Deleting(TComp& c) {
  const std::string& t = c.GetName();
  if (t == kCurrentTransformer || t == kSumCurrentTransformer || t == kSummingCurrentTransformer) {
    if (ct != nullptr) ct->Hide();
    // TransformerDeleting reads the component's own list to see whether it is a member, so this
    // event must come while that list still exists.
    if (summingCT != nullptr) summingCT->TransformerDeleting(c);
  } else if (SettingsWindow* window = WindowOf(c)) {
    window->RelayDeleted();
  }
}

}  // namespace netprot
