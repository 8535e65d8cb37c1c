#include "settings/recloser_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/ports/kind_windows.h"
#include "settings/recloser_window.h"
#include "settings/settings_procedures.h"

namespace netprot {

namespace {

RecloserWindow* RecloserWindowOf(const TComp& relay) {
  return relay.GetipSet() != nullptr ? relay.GetipSet()->FamilyWindows().recloser : nullptr;
}

}  // namespace

void RecloserRePro(TComp& relay) { HideMinimisedSettingsWindow(RecloserWindowOf(relay)); }

void RecloserStrtPro(TComp& relay) { StartSettingRelay(relay, RecloserWindowOf(relay)); }

void RecloserMouseDw(TComp& relay) {
  if (RecloserWindow* window = RecloserWindowOf(relay)) window->RelayClicked(relay);
}

void RecloserDelPro(TComp& relay) { DeleteSettingRelay(relay, RecloserWindowOf(relay)); }

}  // namespace netprot
