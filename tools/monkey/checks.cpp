#include "checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>

#include "controls.h"
#include "window_catalogue.h"

namespace netprot::monkey {

namespace {

std::string NameOf(const Snapshot& s, const std::string& id) {
  const auto found = s.names.find(id);
  return found != s.names.end() ? found->second : id;
}

// The control id of a value key ("window|control" or "window|grid|row,col").
bool ValueOfWindow(const std::string& key, const std::string& window) { return key.starts_with(window + "|"); }

// A value its window works out from the key: a control of `workedOut`, or a cell of a grid in it.
bool WorkedOutValue(const std::string& key, const std::set<std::string>& workedOut) {
  if (workedOut.contains(key)) return true;
  const std::size_t last = key.rfind('|');
  return last != std::string::npos && key.find(',', last) != std::string::npos &&
         workedOut.contains(key.substr(0, last));
}

std::string Joined(const std::vector<std::string>& items, std::size_t most = 3) {
  std::string text;
  for (std::size_t k = 0; k < items.size() && k < most; ++k) text += (k > 0 ? ", " : "") + items[k];
  if (items.size() > most) text += " and " + std::to_string(items.size() - most) + " more";
  return text;
}

bool IsKey(const Step& step, const char* name) {
  return (step.kind == StepKind::Key || step.kind == StepKind::CellKey) && Keys()[static_cast<std::size_t>(step.key)].name == std::string_view(name);
}

bool ClicksButton(const Step& step, const std::string& objectName) {
  return !objectName.empty() && step.kind == StepKind::Click && step.target.find("#" + objectName + "@") != std::string::npos;
}

bool IsCommand(const Step& step, const std::vector<std::string>& commands) {
  for (const std::string& c : commands)
    if (ClicksButton(step, c) || (step.kind == StepKind::MenuItem && step.target == c)) return true;
  return false;
}

// The component records the step added, removed and changed, as the user names them.
struct RecordChanges {
  std::vector<std::string> added, removed, changed;
};
RecordChanges Compare(const Snapshot& before, const Snapshot& after) {
  RecordChanges changes;
  for (const auto& [id, record] : after.records) {
    const auto was = before.records.find(id);
    if (was == before.records.end())
      changes.added.push_back(id);
    else if (was->second != record)
      changes.changed.push_back(id);
  }
  for (const auto& [id, record] : before.records)
    if (!after.records.contains(id)) changes.removed.push_back(id);
  return changes;
}

std::vector<std::string> Names(const Snapshot& s, const std::vector<std::string>& ids) {
  std::vector<std::string> names;
  for (const std::string& id : ids) names.push_back(NameOf(s, id));
  return names;
}

// Where the keyboard may be in a window just shown: its first field, its grid, or nowhere in it.
std::optional<Finding> CheckKeyboardOnShow(const Snapshot& after, const RunContext& context, const std::string& how) {
  if (after.focusWindow != context.windowName) return std::nullopt;
  if (after.focusOnButton)
    return Finding{'c', "shown (" + how + ") with the keyboard on the button " + after.focus};
  QWidget* focus = QApplication::focusWidget();
  // The window itself has the keyboard: no control of it does.
  if (focus == nullptr || focus->isWindow()) return std::nullopt;
  if (GridOf(focus) != nullptr || IsChoice(*focus)) return std::nullopt;
  QWidget* first = FirstField(*focus->window());
  if (first != nullptr && first != focus && !first->isAncestorOf(focus))
    return Finding{'c', "shown (" + how + ") with the keyboard in " + after.focus + ", not in its first field " +
                            ControlId(*focus->window(), *first)};
  return std::nullopt;
}

// The keyboard is in a control that stores what is typed into its component key by key.
bool StoresTyping(const Snapshot& before) {
  const WindowEntry* entry = FindEntry(before.focusWindow);
  if (entry == nullptr) return false;
  return std::ranges::any_of(entry->keyStores, [&before](const std::string& name) {
    return before.focus.find("#" + name + "@") != std::string::npos;
  });
}

}  // namespace

std::vector<Finding> CheckPlaces(const WindowEntry& entry, QWidget* window, bool afterDrag) {
  std::vector<Finding> found;
  const QRect screen = QApplication::primaryScreen()->geometry();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || !IsProgramWindow(*w)) continue;
    if (!screen.contains(w->frameGeometry())) {
      const QRect f = w->frameGeometry();
      found.push_back({'g', WindowName(*w) + " off the screen at " + std::to_string(f.x()) + "," + std::to_string(f.y()) +
                                " " + std::to_string(f.width()) + "x" + std::to_string(f.height())});
    }
    for (QWidget* panel : Draggables(*w)) {
      const QWidget* parent = panel->parentWidget();
      if (parent != nullptr && !parent->rect().contains(panel->geometry()))
        found.push_back({'g', "panel " + ControlId(*w, *panel) + " of " + WindowName(*w) + " outside its window"});
    }
  }
  if (afterDrag && window != nullptr && window->isVisible())
    for (const std::string& name : {entry.ok, entry.cancel}) {
      if (name.empty()) continue;
      auto* button = window->findChild<QWidget*>(QString::fromStdString(name));
      if (button == nullptr || !button->isVisible()) continue;
      const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
      const QRect onScreen(window->mapToGlobal(inWindow.topLeft()), inWindow.size());
      if (!window->rect().contains(inWindow) || !screen.contains(onScreen) || button->visibleRegion().isEmpty())
        found.push_back({'g', name + " out of reach after the drag"});
    }
  return found;
}

std::vector<Finding> CheckOpened(const Snapshot& before, const Snapshot& after, const StepSeen& seen,
                                 RunContext& context) {
  std::vector<Finding> found;
  const RecordChanges changes = Compare(before, after);
  if (!changes.added.empty() || !changes.removed.empty())
    found.push_back({'a', "opening added or removed " + Joined(Names(after, changes.added)) +
                              Joined(Names(before, changes.removed))});
  // Filled by a click on a component, the window changes nothing but what its fill repairs; a
  // command that opens it (a marker added) may change what it shows.
  // The window open on a component stores it when it is filled for another.
  const bool fillWrites =
      context.entry != nullptr && (!context.entry->fillWrites.empty() || !context.entry->storesRepairs.empty());
  std::vector<std::string> changed;
  for (const std::string& id : changes.changed)
    if ((context.openedByClick && !fillWrites) || !context.bound.contains(id)) changed.push_back(NameOf(after, id));
  if (!changed.empty()) found.push_back({'a', "opening the window changed " + Joined(changed)});
  if (auto f = CheckKeyboardOnShow(after, context, "opened")) found.push_back(*f);
  for (const AnsweredDialog& d : seen.dialogs)
    if (!d.messageBox && d.focusOnButton) found.push_back({'c', d.what + " shown with the keyboard on " + d.focus});
  for (const std::string& m : seen.misplaced) found.push_back({'h', m});
  context.atShow = after;
  context.deletedSinceShow = false;
  return found;
}

std::vector<Finding> CheckStep(const Step& step, const Snapshot& before, const Snapshot& after, const StepSeen& seen,
                               RunContext& context) {
  std::vector<Finding> found;
  const WindowEntry& entry = *context.entry;
  const bool closedWindow = seen.windowShownBefore && !seen.windowShownAfter;
  const bool isKey = step.kind == StepKind::Key || step.kind == StepKind::CellKey;

  // a. Components added, removed or changed.
  const RecordChanges changes = Compare(before, after);
  // Delete reaches the diagram while no control of the window has the keyboard.
  const bool keyboardOutside = before.focusWindow != context.windowName || before.focusOnWindow;
  const bool deleteAllowed = (IsKey(step, "Del") && step.kind == StepKind::Key && keyboardOutside) ||
                             IsCommand(step, entry.deletes);
  if (step.kind == StepKind::ClickOther)
    for (const auto& [id, name] : after.names)
      if (name.starts_with(step.target + " (")) context.bound.insert(id);
  if ((!changes.added.empty() || !changes.removed.empty()) && !deleteAllowed) {
    std::string what;
    if (!changes.removed.empty()) what += "deleted " + Joined(Names(before, changes.removed));
    if (!changes.added.empty()) what += std::string(what.empty() ? "" : "; ") + "added " + Joined(Names(after, changes.added));
    found.push_back({'a', what});
  }
  if (!changes.added.empty() || !changes.removed.empty()) context.deletedSinceShow = true;
  // The diagram's arrow and paging keys scroll it: every component moves against the key. The
  // main window passes every key on to the diagram, wherever in it the keyboard is.
  const bool diagramScrolls =
      step.kind == StepKind::Key && before.focusInMain &&
      std::ranges::any_of(std::array{"Up", "Down", "Left", "Right", "Home", "End"},
                          [&step](const char* name) { return IsKey(step, name); });
  if (entry.changesOthers.empty() && !deleteAllowed && !diagramScrolls) {
    std::vector<std::string> others;
    for (const std::string& id : changes.changed)
      if (!context.bound.contains(id)) others.push_back(NameOf(after, id));
    if (!others.empty())
      found.push_back({'a', "changed " + Joined(others) + ", which the window does not show (keyboard in " +
                                before.focusWindow + " (" + before.focus + "))"});
  }

  // b. A key changes only the control with the keyboard, in a grid only the current cell.
  if (isKey && seen.taken && !deleteAllowed) {
    const bool pressed = seen.keyOnButton && (IsKey(step, "Return") || IsKey(step, "Enter") || IsKey(step, "Space"));
    if (!pressed) {
      const Snapshot& keyed = seen.keyedFrom ? *seen.keyedFrom : before;
      std::vector<std::string> stray;
      const std::string focusKey = keyed.focusWindow + "|" + keyed.focus;
      const std::set<std::string> changedValues = ChangedValues(keyed, after);
      // A cell-and-key step types into the window's grid wherever the keyboard was.
      const std::string gridWindow = step.kind == StepKind::CellKey ? context.windowName : keyed.focusWindow;
      const std::string typedGrid = seen.grid.empty() ? std::string() : gridWindow + "|" + seen.grid + "|";
      const std::string typedCell = typedGrid + std::to_string(seen.row) + "," + std::to_string(seen.col);
      const bool typedInCurrent = !typedGrid.empty() && seen.currentShown &&
                                  (changedValues.contains(typedCell) || changedValues.contains(typedGrid + "editor"));
      for (const std::string& key : changedValues) {
        const std::string window = key.substr(0, key.find('|'));
        // A key that closed a window (Escape, Return on its default button, the click of a
        // cell-and-key step that took the activation away) refills it.
        if (keyed.shown.contains(window) && !after.shown.contains(window)) continue;
        if (key == focusKey || seen.keyTargets.contains(key)) continue;
        // An arrow in an exclusive group checks the button it takes the keyboard to and releases
        // the one checked before.
        if (seen.exclusive.contains(key)) {
          const auto now = after.values.find(key);
          if ((now != after.values.end() && now->second == "unchecked") ||
              key == after.focusWindow + "|" + after.focus)
            continue;
        }
        // An edit closed (its editor hidden or gone), committed into its cell: the cell tells what
        // changed.
        if (key.ends_with("|editor") && (!after.values.contains(key) || after.values.at(key).empty())) continue;
        if (const auto line = key.rfind('|'); line != std::string::npos && seen.refilled.contains(key.substr(0, line)))
          continue;
        if (!typedGrid.empty() && key.starts_with(typedGrid)) {
          if (key == typedGrid + "editor") continue;
          if (key == typedCell) {
            if (!seen.currentShown)
              found.push_back({'b', "the key reached cell " + std::to_string(seen.row) + "," + std::to_string(seen.col) +
                                        " of " + seen.grid + ", which was not shown as current"});
            continue;
          }
          // The other cells of the grid typed in: those the window works out from the cell
          // the key changed.
          if (typedInCurrent && WorkedOutValue(key, seen.workedOut)) continue;
        } else if (WorkedOutValue(key, seen.workedOut)) {
          continue;
        }
        stray.push_back(key + (keyed.shown.contains(window) ? "" : " (a window not shown)"));
      }
      if (!stray.empty())
        found.push_back({'b', "the key (keyboard on " + (keyed.focus.empty() ? std::string("nothing") : focusKey) +
                                  ") changed " + Joined(stray)});
    }
  }

  // c. A window just shown, again or filled for another component: the keyboard in its first
  // field or nowhere, never on a button.
  if (seen.shows && seen.windowShownAfter)
    if (auto f = CheckKeyboardOnShow(after, context, step.Text())) found.push_back(*f);
  for (const AnsweredDialog& d : seen.dialogs)
    if (!d.messageBox && d.focusOnButton) found.push_back({'c', d.what + " shown with the keyboard on " + d.focus});

  // d. After a window, dialog or question closed: the keyboard back where it came from, or
  // nowhere; the next key closes nothing and changes no data.
  const bool closedSomething = closedWindow || !seen.dialogs.empty();
  // Only a window that had the keyboard hands it back.
  if (closedSomething && seen.taken && (!seen.dialogs.empty() || before.focusWindow == context.windowName)) {
    const std::string from = closedWindow ? context.ownerName : (seen.windowShownAfter ? context.windowName : context.ownerName);
    // A window the same step showed (a click on another component opens its window) takes it.
    const bool shownByStep = after.shown.contains(after.focusWindow) && !before.shown.contains(after.focusWindow);
    // A click on the diagram that closed the window gives the diagram the keyboard.
    const bool clickedThere = (step.kind == StepKind::ClickDiagram || step.kind == StepKind::ClickOther) &&
                              after.focus.find("DiagramView") != std::string::npos;
    const bool keptWhereItWas = context.takesNoKeyboard && after.focusWindow == before.focusWindow;
    if (!after.focusWindow.empty() && after.focusWindow != from && after.focusWindow != context.windowName &&
        !shownByStep && !clickedThere && !keptWhereItWas)
      found.push_back({'d', "after " + (closedWindow ? context.windowName : seen.dialogs.back().what) +
                                " closed the keyboard is in " + after.focusWindow + " (" + after.focus + "), not in " + from +
                                " (before the step: " + (before.focusWindow.empty() ? "nowhere" : before.focusWindow) + ")"});
  }
  if (context.closedLastStep && step.kind == StepKind::Key &&
      (IsKey(step, "Space") || IsKey(step, "Return") || IsKey(step, "a") || IsKey(step, "Del"))) {
    std::vector<std::string> closed;
    for (const std::string& w : before.shown)
      if (!after.shown.contains(w)) closed.push_back(w);
    // Delete on a window with no control focused deletes its component, and its window with it.
    if (!closed.empty() && !(deleteAllowed && !changes.removed.empty()))
      found.push_back({'d', "the key right after a close closed " + Joined(closed)});
    if (!changes.changed.empty() && !deleteAllowed && !StoresTyping(before))
      found.push_back({'d', "the key right after a close changed " + Joined(Names(after, changes.changed))});
  }
  context.closedLastStep = closedSomething;

  // e. Return on a focused button presses it.
  if ((IsKey(step, "Return") || IsKey(step, "Enter")) && step.kind == StepKind::Key && seen.keyOnButton &&
      !seen.buttonPressed)
    found.push_back({'e', "Return on the button " + before.focus + " did not press it"});

  // f. Cancel (or Escape that closes the window) gives back what the window showed; OK after
  // no edit changes nothing.
  const bool cancels = ClicksButton(step, entry.cancel) || (IsKey(step, "Esc") && closedWindow);
  if (cancels && !context.deletedSinceShow) {
    const RecordChanges since = Compare(context.atShow, after);
    if (!since.changed.empty())
      found.push_back({'f', (ClicksButton(step, entry.cancel) ? std::string("Cancel") : std::string("Escape")) +
                                " left " + Joined(Names(after, since.changed)) + " changed since the window showed"});
  }
  if (ClicksButton(step, entry.ok)) {
    bool edited = false;
    for (const auto& [key, value] : before.values)
      if (ValueOfWindow(key, context.windowName)) {
        const auto shown = context.atShow.values.find(key);
        if (shown == context.atShow.values.end() || shown->second != value) edited = true;
      }
    // What the fill repaired or worked out into the components the window shows is stored by OK.
    std::vector<std::string> changed;
    for (const std::string& id : changes.changed)
      if ((entry.fillWrites.empty() && entry.storesRepairs.empty()) || !context.bound.contains(id))
        changed.push_back(NameOf(after, id));
    if (!edited && !changed.empty()) found.push_back({'f', "OK after no edit changed " + Joined(changed)});
  }
  if (ClicksButton(step, entry.apply)) context.atShow.records = after.records;

  // g. Panels and notes on the screen; OK and Cancel reachable after a drag (CheckPlaces).
  // h. The window check.
  for (const std::string& m : seen.misplaced) found.push_back({'h', m});

  // i. What the user entered in its lists survives the hide and show of the window and its owner.
  if (entry.lists) {
    if ((seen.windowShownBefore && !seen.windowShownAfter) || (seen.ownerShownBefore && !seen.ownerShownAfter)) {
      if (!context.listsKept) context.listsAtHide = before.lists;
      context.listsKept = true;
    }
    if (step.kind == StepKind::HideShow && seen.windowShownAfter && after.lists != before.lists)
      found.push_back({'i', "hidden and shown again, its lists went from [" + before.lists + "] to [" + after.lists + "]"});
    if (context.listsKept && seen.windowShownAfter && !seen.windowShownBefore) {
      if (after.lists != context.listsAtHide)
        found.push_back({'i', "shown again, its lists went from [" + context.listsAtHide + "] to [" + after.lists + "]"});
      context.listsKept = false;
    }
  }

  // A window shown again or filled for another component starts over: Cancel goes back to it.
  if (seen.shows && seen.windowShownAfter) {
    context.atShow = after;
    context.deletedSinceShow = false;
  }
  return found;
}

}  // namespace netprot::monkey
