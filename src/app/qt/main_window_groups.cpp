// The main window's commands on the relays' parameter groups and the breakers: the "G",
// "C" and open-breakers buttons, "Open &Breakers", the "Relay parameter groups..." pop-up
// of the "&Advanced" menu, "Reset relay curves" and "Show component notes...". Their rules
// are `ParameterGroupCommands` and `BreakerCommands`; the model's procedures ask them
// through the procedure host.

#include <QActionGroup>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "app/qt/main_window_controls.h"
#include "settings/relay_group_switching.h"

namespace netprot {

namespace {

// Where the pop-ups open, in the main window.
constexpr QPoint kRelayParamMenuAt{250, 32};
constexpr QPoint kShowNotesMenuAt{250, 100};
constexpr char kLabelFileFilter[] = "text files (*.txt);;all filws (*.*)";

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
  connect(item, &QAction::triggered, popup, [this, popup] { popup->popup(mapToGlobal(kRelayParamMenuAt)); });
  BuildBreakerControls();
}

void Tpelmoo::BuildBreakerControls() {
  breakerCommands_ = std::make_unique<BreakerCommands>(diagram_, *dialogs_, *groupCommands_);
  labelFileChooser_ = [this](const QString& title) -> std::optional<std::filesystem::path> {
    const QString folder = QString::fromStdString(breakerCommands_->LabelFolder().string());
    const QString name = QFileDialog::getOpenFileName(this, title, folder, kLabelFileFilter);
    if (name.isEmpty()) return std::nullopt;
    return std::filesystem::path(name.toStdString());
  };
  if (auto* bar = findChild<QToolBar*>("OptionBar")) {
    QToolButton* close = AddBarButton(bar, "CloseBut", "C", "close all breakers");
    connect(close, &QToolButton::clicked, this, [this] {
      breakerCommands_->CloseButClick();
      Repaint();
    });
    QToolButton* open = AddBarButton(bar, "BreakerBut", "B", "Show list of open breakers", true);
    connect(open, &QToolButton::toggled, this, [this](bool down) {
      if (down) {
        diagram_.ListOpenBreakers();
        return;
      }
      for (const char* name : {"TLocateForm", "TFindForm", "TSearchForm"})
        if (QWidget* window = ProgramWindow(name)) window->hide();
    });
  }
  if (QMenu* file = MenuOfBar(*menuBar(), "&File")) {
    QAction* item = new QAction("Open &Breakers", file);
    item->setObjectName("BreakerItem");
    file->insertAction(findChild<QAction*>("ExitItem"), item);
    connect(item, &QAction::triggered, this, [this] {
      if (const auto chosen = labelFileChooser_("Read breakers to be opened"))
        breakerCommands_->BreakerItemClick(*chosen);
      Repaint();
    });
  }
  if (auto* popup = findChild<QMenu*>("RelayParamMenu")) {
    connect(AddMenuItem(popup, "ManualItem", "Manual mode for all relays"), &QAction::triggered, this, [this] {
      breakerCommands_->ManualItemClick();
      Repaint();
    });
    connect(AddMenuItem(popup, "AutoModeItem", "Open file for Auto-mode"), &QAction::triggered, this, [this] {
      if (const auto chosen = labelFileChooser_("Set relays to auto mode for parameter change"))
        breakerCommands_->AutoModeItemClick(*chosen);
      Repaint();
    });
  }
  connect(AddMenuItem(AdvancedMenu(), "ResetRelayItem", "Reset relay curves"), &QAction::triggered, this,
          [this] { breakerCommands_->ResetRelayItemClick(); });
  auto* notes = new QMenu(this);
  notes->setObjectName("ShowNotesMenu");
  auto* group = new QActionGroup(notes);
  const std::array<std::pair<const char*, const char*>, 3> items = {
      std::pair{"ShowNoItem", "Do not show"}, {"ShowAllItem", "Show notes"}, {"ShowFilteredItem", "Show filtered"}};
  for (int mode = 0; mode < 3; ++mode) {
    QAction* item =
        AddCheckItem(notes, items[static_cast<std::size_t>(mode)].first, items[static_cast<std::size_t>(mode)].second,
                     mode == breakerCommands_->NoteDisplayMode());
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, mode] { breakerCommands_->SetNoteDisplayMode(mode); });
  }
  if (QMenu* options = MenuOfBar(*menuBar(), "&Options"))
    connect(AddMenuItem(options, "RelayItem", "Show component notes..."), &QAction::triggered, notes,
            [this, notes] { notes->popup(mapToGlobal(kShowNotesMenuAt)); });
}

}  // namespace netprot
