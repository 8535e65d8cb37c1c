/*
 * Carries out the commands of a component's pop-up menu and the filter commands over the whole
 * diagram. Prepare has to run before the click handlers, as it turns the menu's component pointers
 * into keys; each handler turns its key back into a component and returns when there is none.
 * Changes are made while a DiagramEdit object is alive, and the diagram is then marked modified.
 * The filter commands need no key, since reset and restore walk all components.
 */
#include "app/component_popup.h"

#include "editor/diagram_editor.h"
#include "model/component/component.h"
#include "model/component/component_record.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"
#include "model/kinds/connectors.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "model/types/picture_procedures.h"
#include "reports/report_sheet.h"

namespace netprot {

namespace {

constexpr int kPopupColourItems = 6;

// A type that is not listed gives none, and the symbol command then does nothing.
std::optional<PickerKind> PickerOfType(std::string_view typeName) {
  if (typeName == kBreaker) return PickerKind::Breaker;
  if (typeName == kBreaker2) return PickerKind::Symbol;
  if (typeName == kTransformatorYY) return PickerKind::TrafoYY;
  if (typeName == kTransformatorYD) return PickerKind::TrafoYD;
  if (typeName == kTransformatorDY) return PickerKind::TrafoDY;
  if (typeName == kTransformatorDD) return PickerKind::TrafoDD;
  return std::nullopt;
}

// Paste and undo both go through here; the result decides whether they mark the diagram modified.
bool ApplyParamClipboardText(TComp& component, std::string_view text) {
  return ParamEtcFromLine(component, ParamPartsFromLine(text));
}

}  // namespace

ComponentPopupCommands::ComponentPopupCommands(TCompSet& diagram, VariantPickers& pickers, ComponentKeys& keys)
    : diagram_(diagram), pickers_(pickers), keys_(keys) {}

void ComponentPopupCommands::Prepare(const PopupMenuState& menu) {
  for (int k = 0; k < kPopupUndoPasteEntry; ++k) {
    const PopupEntry& entry = menu.entries[static_cast<std::size_t>(k)];
    items_[static_cast<std::size_t>(k)] = {entry.enabled, entry.checked};
  }
  // The item states above are refreshed in either case; without a component the clicked key and
  // the symbol caption also stay as the last menu left them.
  if (menu.component == nullptr) return;
  clicked_ = keys_.KeyOf(*menu.component);
  for (int k = 0; k < kPopupUndoPasteEntry; ++k) {
    const TComp* tag = menu.entries[static_cast<std::size_t>(k)].tag;
    // An entry without a component gets an empty key, which also drops the one left by an earlier
    // menu.
    tags_[static_cast<std::size_t>(k)] = tag != nullptr ? keys_.KeyOf(*tag) : std::string();
  }
  // Undoing a paste acts on the component whose parameters the paste item took.
  tags_[kPopupUndoPasteEntry] = tags_[kPopupPasteParamsEntry];
  const std::string& typeText = menu.component->TypeText();
  symbolCaption_ = typeText == kBreaker2 || typeText == kOpenBreakerText ? "Symbol (+open/close)" : "Symbol";
}

void ComponentPopupCommands::Changed() { diagram_.SetModified(true); }

void ComponentPopupCommands::ColourItemClick(int colourIndex) {
  TComp* component = Clicked();
  // The component is looked up first and the key cleared before the index is checked, so even a
  // rejected colour index uses up the menu.
  clicked_.clear();
  if (component == nullptr || colourIndex < 1 || colourIndex > kPopupColourItems) return;
  const DiagramEdit edit(diagram_);
  component->ChangeColor(colourIndex, true, Color{});
  Changed();
}

void ComponentPopupCommands::UseItemClick() {
  TComp* component = Clicked();
  clicked_.clear();
  if (component == nullptr) return;
  const DiagramEdit edit(diagram_);
  component->ChangeInUseState();
  Changed();
}

// Works from the entry's own tag, which is not cleared, so unlike the colour and "in use" items it
// can act again without a new Prepare.
void ComponentPopupCommands::FilterItemClick() {
  TComp* component = Tagged(kPopupFilterEntry);
  if (component == nullptr) return;
  const DiagramEdit edit(diagram_);
  component->ChangeFilterState();
  Changed();
}

// Wires and transmission lines change at once and are marked modified here. For the other types
// this only opens a picker and leaves the diagram unmarked.
void ComponentPopupCommands::SymbolItemClick() {
  TComp* component = Tagged(kPopupSymbolEntry);
  if (component == nullptr) return;
  const std::string& typeName = component->GetName();
  const DiagramEdit edit(diagram_);
  if (typeName == kWire) {
    NextWireStyle(*component);
    Changed();
  } else if (typeName == kTransmissionLine) {
    ToggleLineSymbol(*component);
    Changed();
  } else if (const std::optional<PickerKind> picker = PickerOfType(typeName)) {
    if (*picker == PickerKind::Symbol) pickers_.SetOpenCellSymbol(component->GetAdpar());
    pickers_.Show(*picker, *component);
  }
}

std::optional<std::string> ComponentPopupCommands::ParamCopyItemClick() const {
  const TComp* component = Tagged(kPopupCopyParamsEntry);
  if (component == nullptr) return std::nullopt;
  return ParamEtcToLine(*component);
}

void ComponentPopupCommands::ParamPasteItemClick(std::string_view clipboardText) {
  TComp* component = Tagged(kPopupPasteParamsEntry);
  if (component == nullptr) return;
  const DiagramEdit edit(diagram_);
  // The old parameters have to be written out before the paste overwrites them, or there would be
  // nothing to undo.
  component->SetSavedParamText(ParamEtcToLine(*component));
  if (ApplyParamClipboardText(*component, clipboardText)) Changed();
}

void ComponentPopupCommands::UndoPasteItemClick() {
  TComp* component = Tagged(kPopupUndoPasteEntry);
  if (component == nullptr) return;
  const DiagramEdit edit(diagram_);
  // The text was kept on the component itself, so each component goes back to its own parameters.
  if (ApplyParamClipboardText(*component, component->SavedParamText())) Changed();
}

void ReportFilterCommands::ResetItemClick() {
  const DiagramEdit edit(diagram_);
  bool changed = false;
  for (CompHandle component : diagram_.Lists().components) {
    const StrippedLabel label = StripMarker(component->GetLabel().Caption());
    // Saved for unmarked components too: one that was marked at an earlier reset but not at this
    // one is now kept as unmarked, and a restore will not mark it.
    component->SaveFilterState(label.marked);
    if (!label.marked) continue;
    component->PutLabel(label.text);
    changed = true;
  }
  if (changed) diagram_.SetModified(true);
  // The highlight and the moving image go even when no label had a mark.
  diagram_.Editing().filterHighlight = false;
  editor_.GetSelection().HideMovingImage();
}

void ReportFilterCommands::ShowItemClick() { editor_.ShowFilterSelection(); }

void ReportFilterCommands::RestoreItemClick() {
  {
    // The enclosing block ends this edit object's life before ShowItemClick runs.
    const DiagramEdit edit(diagram_);
    bool changed = false;
    for (CompHandle component : diagram_.Lists().components) {
      // Comparing the state before and after keeps a restore that alters nothing from marking the
      // diagram modified.
      const bool before = component->IsFiltered();
      component->RestoreFilterState();
      changed = changed || component->IsFiltered() != before;
    }
    if (changed) diagram_.SetModified(true);
  }
  ShowItemClick();
}

}  // namespace netprot
