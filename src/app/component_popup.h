#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/locate_grid.h"
#include "app/variant_pickers.h"
#include "editor/editor_port.h"

namespace netprot {

class DiagramEditor;
class TComp;
class TCompSet;

// Entries of the component pop-up menu, in the order the editor prepares them.
enum PopupEntryIndex : int {
  kPopupFilterEntry = 7,
  kPopupSymbolEntry = 9,
  kPopupDeleteEntry = 11,
  kPopupInUseEntry = 13,
  kPopupCopyParamsEntry = 15,
  kPopupPasteParamsEntry = 16,
  kPopupUndoPasteEntry = 17,
};

// One item of the menu as it shows.
struct PopupItemView {
  bool enabled = true;
  bool checked = false;
};

// The component pop-up menu's commands: colours, "in use/not in use ", "Filter", "Symbol",
// "delete" and the parameters to and from the clipboard. The menu holds the keys of the
// components it was opened on, never their addresses: a command whose component has left
// the diagram does nothing. Every command that changes a component marks the diagram
// modified.
class ComponentPopupCommands {
 public:
  ComponentPopupCommands(TCompSet& diagram, VariantPickers& pickers, ComponentKeys& keys);

  // The menu is about to show what the pointer code prepared. The menu of the moving image
  // (no component) only greys its items and leaves the tags as they were; the undo-paste
  // item keeps its state.
  void Prepare(const PopupMenuState& menu);
  const PopupItemView& Item(int entry) const { return items_[Index(entry)]; }
  // "Symbol (+open/close)" for a "breaker-2" (open or closed), else "Symbol".
  const std::string& SymbolCaption() const { return symbolCaption_; }
  // The component the menu was opened on, while it is in the diagram.
  TComp* Clicked() const { return keys_.Find(clicked_); }
  // The component an item's tag holds, while it is in the diagram.
  TComp* Tagged(int entry) const { return keys_.Find(tags_[Index(entry)]); }

  // Colour index 1 black, 2 blue, 3 green, 4 red, 5 light blue, 6 violet. Like "in use",
  // it acts once: the menu forgets its component.
  void ColourItemClick(int colourIndex);
  void UseItemClick();
  void FilterItemClick();
  void SymbolItemClick();
  // The clipboard text of the component's parameters; none without a component.
  std::optional<std::string> ParamCopyItemClick() const;
  // The clipboard text pasted into the component when it names the component's type; the
  // text the component had is kept for "undo" paste parameters.
  void ParamPasteItemClick(std::string_view clipboardText);
  void UndoPasteItemClick();

 private:
  static std::size_t Index(int entry) {
    return entry >= 0 && entry < kPopupEntries ? static_cast<std::size_t>(entry) : 0;
  }
  void Changed();

  TCompSet& diagram_;
  VariantPickers& pickers_;
  ComponentKeys& keys_;
  std::array<PopupItemView, kPopupEntries> items_{};
  std::array<std::string, kPopupEntries> tags_{};
  std::string clicked_;
  std::string symbolCaption_ = "Symbol";
};

// The "&Advanced" menu's report filter commands over the whole diagram.
class ReportFilterCommands {
 public:
  ReportFilterCommands(TCompSet& diagram, DiagramEditor& editor) : diagram_(diagram), editor_(editor) {}

  // "Reset Filter selection": every label loses its filter mark, each component keeps
  // whether it had one; the highlight goes.
  void ResetItemClick();
  // "Show Filter selection": the filtered components framed over the diagram.
  void ShowItemClick();
  // "Restore Filter selection": the marks kept by the last reset come back; then shown.
  void RestoreItemClick();

 private:
  TCompSet& diagram_;
  DiagramEditor& editor_;
};

}  // namespace netprot
