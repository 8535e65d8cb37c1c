#pragma once

#include <QObject>
#include <array>

#include "app/component_popup.h"
#include "app/locate_grid.h"
#include "app/variant_pickers.h"
#include "editor/qt/symbol_picture_source.h"

class QAction;
class QMenu;

namespace netprot {

class Tpelmoo;
class VariantPickerImage;

// The component pop-up menu `CompPop`, the "&Advanced" menu's report filter pop-up and the
// six variant pickers on the main window, wired to their rules. Made once the diagram view
// and the "&Advanced" menu are there; it lives as long as the main window.
class ComponentPopupBinding final : public QObject, private VariantPickerHost {
 public:
  explicit ComponentPopupBinding(Tpelmoo& mainWindow);
  ~ComponentPopupBinding() override;

  ComponentPopupCommands& Commands() { return commands_; }
  VariantPickers& Pickers() { return pickers_; }
  ReportFilterCommands& Filter() { return filter_; }
  QMenu* Menu() const { return menu_; }

 private:
  void BuildMenu();
  void BuildFilterMenu();
  void BuildPickers();
  void ShowMenu(const PopupMenuState& state);
  void ShowPickers();
  // VariantPickerHost
  bool SearchWindowVisible() const override;
  void BreakerButClick() override;

  Tpelmoo& main_;
  ComponentKeys keys_;
  VariantPickers pickers_;
  ComponentPopupCommands commands_;
  ReportFilterCommands filter_;
  SymbolPictureSource pictures_;
  QMenu* menu_ = nullptr;
  std::array<QAction*, kPopupEntries> items_{};
  std::array<VariantPickerImage*, kPickerCount> images_{};
  Subscription pickersChanged_;
};

}  // namespace netprot
