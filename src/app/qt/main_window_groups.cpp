// The main window's commands on the relays' parameter groups and the breakers: the "G",
// "C" and open-breakers buttons, "Open &Breakers", the "Relay parameter groups..." pop-up
// of the "&Advanced" menu, "Reset relay curves" and "Show component notes...". Their rules
// are `ParameterGroupCommands` and `BreakerCommands`; the model's procedures ask them
// through the diagram's announcements.

#include <QFileDialog>
#include <QMenu>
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
  groupCommands_ = std::make_unique<ParameterGroupCommands>(diagram_, *settingsWindows_, *dialogs_);
  // The distance windows' switch to automatic mode chooses the relay's group at once.
  for (TDist* model : {&distance_.mho, &distance_.polygon})
    model->Hooks().refreshRelayGroup = [](TComp& relay) { RefreshRelayGroup(relay); };
  if (auto* bar = findChild<QToolBar*>("OptionBar")) {
    QToolButton* button = menus_.AddButton(*bar, BarButton::ParameterGroups);
    connect(button, &QToolButton::clicked, this, [this] { groupCommands_->ParamGroupButClick(); });
  }
  using M = MenuCommand;
  QAction* autoPar = menus_.Action(M::AutomaticParameterChange);
  menus_.Bind(M::AutomaticParameterChange, this, [this, autoPar](bool) {
    groupCommands_->AutoParItemClick();
    autoPar->setChecked(groupCommands_->AutoChanges());
  });
  menus_.Bind(M::ClearAllConditions, this, [this](bool) { groupCommands_->ClearAllItemClick(); });
  QMenu* popup = menus_.Menu(MenuPlace::RelayParameterGroups);
  menus_.Bind(M::RelayParameterGroups, popup, [this, popup](bool) { popup->popup(mapToGlobal(kRelayParamMenuAt)); });
  BuildBreakerControls();
}

void Tpelmoo::BuildBreakerControls() {
  breakerCommands_ = std::make_unique<BreakerCommands>(diagram_, *dialogs_, *groupCommands_, relayChart_);
  labelFileChooser_ = [this](const QString& title) -> std::optional<std::filesystem::path> {
    const QString folder = QString::fromStdString(breakerCommands_->LabelFolder().string());
    const QString name = QFileDialog::getOpenFileName(this, title, folder, kLabelFileFilter);
    if (name.isEmpty()) return std::nullopt;
    return std::filesystem::path(name.toStdString());
  };
  if (auto* bar = findChild<QToolBar*>("OptionBar")) {
    QToolButton* close = menus_.AddButton(*bar, BarButton::CloseBreakers);
    connect(close, &QToolButton::clicked, this, [this] {
      breakerCommands_->CloseButClick();
      Repaint();
    });
    QToolButton* open = menus_.AddButton(*bar, BarButton::OpenBreakers);
    connect(open, &QToolButton::toggled, this, [this](bool down) {
      diagram_.Editing().locate.openBreakers = down;
      if (down) {
        diagram_.ListOpenBreakers();
        return;
      }
      for (const char* name : {"TLocateForm", "TFindForm", "TSearchForm"})
        if (QWidget* window = ProgramWindow(name)) window->hide();
    });
  }
  using M = MenuCommand;
  menus_.Bind(M::OpenBreakers, this, [this](bool) {
    if (const auto chosen = labelFileChooser_("Read breakers to be opened"))
      breakerCommands_->BreakerItemClick(*chosen);
    Repaint();
  });
  menus_.Bind(M::ManualModeForAllRelays, this, [this](bool) {
    breakerCommands_->ManualItemClick();
    Repaint();
  });
  menus_.Bind(M::AutoModeFile, this, [this](bool) {
    if (const auto chosen = labelFileChooser_("Set relays to auto mode for parameter change"))
      breakerCommands_->AutoModeItemClick(*chosen);
    Repaint();
  });
  menus_.Bind(M::ResetRelayCurves, this, [this](bool) { breakerCommands_->ResetRelayItemClick(); });
  calculations_.SetRelayCurveReset([this] { return breakerCommands_->ResetRelayItemClick(); });
  // The note display modes, in the order of their codes.
  constexpr std::array<MenuCommand, 3> kNoteModes = {M::NotesHidden, M::NotesShown, M::NotesFiltered};
  for (int mode = 0; mode < 3; ++mode) {
    const MenuCommand command = kNoteModes[static_cast<std::size_t>(mode)];
    menus_.Action(command)->setChecked(mode == breakerCommands_->NoteDisplayMode());
    menus_.Bind(command, this, [this, mode](bool) { breakerCommands_->SetNoteDisplayMode(mode); });
  }
  QMenu* notes = menus_.Menu(MenuPlace::ComponentNotes);
  menus_.Bind(M::ShowComponentNotes, notes, [this, notes](bool) { notes->popup(mapToGlobal(kShowNotesMenuAt)); });
}

}  // namespace netprot
