/*
 * Turns the menu and button tables into live Qt menus, actions and buttons, kept in arrays indexed
 * by place, command and button. Build has to run first: Bind skips a command that has no action
 * yet, and AddButton would leave its button's click unlinked. ShowStates walks both tables again
 * to enable or disable what has a rule.
 */
#include "app/qt/main_window_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <span>

#include "app/display_controls.h"
#include "app/qt/bar_items.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

QString Text(std::string_view text) { return ToQString(std::string(text)); }

// The button is as wide as the widest caption it shows in turn, so that nothing beside it
// moves when its caption changes.
void TakeWidestCaption(QToolButton& button, std::span<const BarCaption> captions) {
  if (captions.empty()) return;
  const QString shown = button.text();
  int widest = 0;
  for (const BarCaption& caption : captions) {
    Font font;
    font.name = caption.symbolFont ? "Symbol" : "Arial";
    // The size hint follows the caption in place at the moment, so each one is really set and
    // measured; hints of 40, 52 and 47 pixels give a minimum width of 52.
    button.setText(FontText(font, caption.text));
    widest = std::max(widest, button.sizeHint().width());
  }
  button.setText(shown);
  button.setMinimumWidth(widest);
}
QString Name(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

void Describe(QAction& action, const MenuEntry& entry) {
  action.setObjectName(Name(entry.objectName));
  if (entry.kind == EntryKind::Check || entry.kind == EntryKind::Choice) {
    action.setCheckable(true);
    action.setChecked(entry.checked);
  }
  if (!entry.hint.empty()) {
    action.setToolTip(Text(entry.hint));
    action.setStatusTip(Text(entry.hint));
  }
  if (!entry.shortcut.empty()) action.setShortcut(QKeySequence(Name(entry.shortcut)));
}

}  // namespace

void MainWindowMenus::Build(QMainWindow& window) {
  QMenuBar& bar = *window.menuBar();
  std::array<QActionGroup*, kMenuPlaceCount> choices{};
  for (const MenuEntry& entry : MainMenuTable()) {
    const auto place = static_cast<std::size_t>(entry.place);
    if (entry.place != MenuPlace::Bar && menus_[place] == nullptr) {
      // A pop-up: a menu of the window not on its bar.
      menus_[place] = new QMenu(&window);
      menus_[place]->setObjectName(Name(MenuObjectName(entry.place)));
    }
    // Null means the entry sits on the bar itself: any other place has just been given a menu.
    QMenu* menu = menus_[place];
    switch (entry.kind) {
      case EntryKind::Menu: {
        auto* opened = new QMenu(Text(entry.caption), &window);
        opened->setObjectName(Name(MenuObjectName(entry.opens)));
        // A menu's own entry has to come before the entries placed in it. Otherwise the first of
        // those would already have made a pop-up for the place, and replacing it here would leave
        // them behind in the old menu.
        menus_[static_cast<std::size_t>(entry.opens)] = opened;
        if (menu != nullptr)
          menu->addMenu(opened);
        else
          bar.addMenu(opened);
        continue;
      }
      case EntryKind::Separator:
        if (menu != nullptr) menu->addSeparator();
        continue;
      case EntryKind::Item:
      case EntryKind::Check:
      case EntryKind::Choice:
        break;
    }
    QAction* action = menu != nullptr ? menu->addAction(Text(entry.caption)) : bar.addAction(Text(entry.caption));
    Describe(*action, entry);
    if (menu != nullptr && !entry.hint.empty()) menu->setToolTipsVisible(true);
    if (entry.kind == EntryKind::Choice) {
      // One group per menu, made at its first choice entry. A QActionGroup is exclusive by
      // default, so checking one choice unchecks the menu's others, even across a separator.
      if (choices[place] == nullptr)
        choices[place] = new QActionGroup(menu != nullptr ? static_cast<QObject*>(menu) : &window);
      choices[place]->addAction(action);
    }
    actions_[static_cast<std::size_t>(entry.command)] = action;
  }
}

void MainWindowMenus::Bind(MenuCommand command, QObject* context, std::function<void(bool)> handler) {
  QAction* action = Action(command);
  if (action == nullptr) return;
  const auto run = [handler = std::move(handler)](bool checked) { handler(checked); };
  // A real change made by setChecked also emits toggled, while triggered needs a click, a shortcut
  // or a trigger() call.
  if (MenuEntryOf(command).reaction == Reaction::CheckChanged)
    QObject::connect(action, &QAction::toggled, context, run);
  else
    QObject::connect(action, &QAction::triggered, context, run);
}

QToolButton* MainWindowMenus::AddButton(QToolBar& bar, BarButton button) {
  QToolButton* made = AddBarButton(&bar, button);
  TakeWidestCaption(*made, CaptionsShownBy(button));
  buttons_[static_cast<std::size_t>(button)] = made;
  // Going through trigger() flips a checkable item's mark as well, and a disabled item ignores the
  // click.
  if (QAction* shared = Action(BarButtonOf(button).shares))
    QObject::connect(made, &QToolButton::clicked, shared, [shared] { shared->trigger(); });
  return made;
}

void MainWindowMenus::ShowStates(const CommandState& state) {
  // Entries with the Always rule are passed over, so an enabled state set on them elsewhere stays.
  for (const MenuEntry& entry : MainMenuTable())
    if (entry.enabled != EnabledRule::Always)
      if (QAction* action = Action(entry.command)) action->setEnabled(CommandEnabled(entry.enabled, state));
  for (const BarButtonEntry& entry : BarButtonTable())
    if (entry.enabled != EnabledRule::Always)
      if (QToolButton* made = buttons_[static_cast<std::size_t>(entry.button)])
        made->setEnabled(CommandEnabled(entry.enabled, state));
}

}  // namespace netprot
