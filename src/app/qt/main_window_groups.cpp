// The main window's commands on the relays' parameter groups: the "G" button and the
// "Relay parameter groups..." pop-up of the "&Advanced" menu. Their rules are
// `ParameterGroupCommands`; the model's procedures ask them through the procedure host.

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "settings/relay_group_switching.h"

namespace netprot {

namespace {

// Where the pop-up opens, on the screen.
constexpr QPoint kRelayParamMenuAt{250, 32};

}  // namespace

void Tpelmoo::BuildParameterGroupControls() {
  groupCommands_ = std::make_unique<ParameterGroupCommands>(diagram_, *dialogs_);
  // The distance windows' switch to automatic mode chooses the relay's group at once.
  for (TDist* model : {&distance_.mho, &distance_.polygon})
    model->Hooks().refreshRelayGroup = [](TComp& relay) { RefreshRelayGroup(relay); };
  if (auto* bar = findChild<QToolBar*>("OptionBar")) {
    QToolButton* button = AddBarButton(bar, "ParamGroupBut", "G", "Auto change of paramgroup of relays");
    connect(button, &QToolButton::clicked, this, [this] { groupCommands_->ParamGroupButClick(); });
  }
  auto* popup = new QMenu(this);
  popup->setObjectName("RelayParamMenu");
  QAction* autoPar = AddCheckItem(popup, "AutoParItem", "Parameters changed automatically", true);
  connect(autoPar, &QAction::triggered, this, [this, autoPar] {
    groupCommands_->AutoParItemClick();
    autoPar->setChecked(groupCommands_->AutoChanges());
  });
  QAction* clearAll = AddMenuItem(popup, "ClearAllItem", "Clear all conditions");
  connect(clearAll, &QAction::triggered, this, [this] { groupCommands_->ClearAllItemClick(); });
  QAction* item = AddMenuItem(AdvancedMenu(), "RelayParItem", "Relay parameter groups...");
  connect(item, &QAction::triggered, popup, [popup] { popup->popup(kRelayParamMenuAt); });
}

}  // namespace netprot
