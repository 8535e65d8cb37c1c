/*
 * Turns the state of the running program into strings, sets and flags, and finds which window
 * values differ between two such states. TakeSnapshot collects the component records, the fields
 * of the program's windows, the place of the keyboard and the results, and leaves the fields to
 * AddValues. AddValues sorts fields into `values` or `locked`, and ChangedValues needs both maps
 * to tell an edit that was only locked or unlocked from one whose text changed. The keys join
 * window name and control id, so two snapshots can be compared only as long as those stay the
 * same.
 */
#include "snapshot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "app/qt/main_window.h"
#include "app/qt/window_placement.h"
#include "controls.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "program_session.h"
#include "window_catalogue.h"

namespace netprot::monkey {

bool PartOfGrid(const QWidget& widget);

namespace {

void AddValues(const QWidget& window, std::map<std::string, std::string>& values,
               std::map<std::string, std::string>& locked) {
  const std::string prefix = WindowName(window) + "|";
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // findChildren also goes into windows parented to this one; their controls belong under their
    // own window's name.
    if (w->window() != &window) continue;
    std::string value;
    bool has = true;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // A cell's editor counts with its grid's cell.
      if (QAbstractItemView* grid = GridOf(edit)) {
        // A hidden editor may keep its last text, so it is entered as empty, which ChangedValues
        // treats like no entry at all.
        values[prefix + ControlId(window, *grid) + "|editor"] = edit->isVisible() ? edit->text().toStdString() : "";
        continue;
      }
      // The edit inside a spin box or combo box is skipped, as the box itself enters the text.
      if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) || qobject_cast<QComboBox*>(edit->parentWidget()))
        continue;
      // A value the window works out from the fields is no value a user sets.
      if (ReadOnly(*edit)) {
        locked[prefix + ControlId(window, *edit)] = edit->text().toStdString();
        continue;
      }
      value = edit->text().toStdString();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
      value = spin->text().toStdString();
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
      // The index goes in with the text, so that moving between two entries of equal text still
      // shows: "1:A" against "2:A".
      value = std::to_string(box->currentIndex()) + ":" + box->currentText().toStdString();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      has = button->isCheckable() && !PartOfGrid(*button);
      value = button->isChecked() ? "checked" : "unchecked";
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
      value = plain->toPlainText().toStdString();
    } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
      value = text->toPlainText().toStdString();
    } else if (auto* grid = qobject_cast<QAbstractItemView*>(w)) {
      has = false;
      const QAbstractItemModel* model = grid->model();
      // A table's header is an item view on the same model and would enter the cells again.
      if (model == nullptr || qobject_cast<QHeaderView*>(grid) != nullptr || GridOf(grid->parentWidget()) != nullptr ||
          qobject_cast<QComboBox*>(grid->parentWidget()) != nullptr)
        continue;
      const std::string id = prefix + ControlId(window, *grid) + "|";
      // Cells scrolled out of view are read too; the key of the third row's first cell ends in
      // "|2,0".
      for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
          values[id + std::to_string(r) + "," + std::to_string(c)] =
              model->index(r, c).data(Qt::DisplayRole).toString().toStdString();
    } else {
      has = false;
    }
    if (has) values[prefix + ControlId(window, *w)] = value;
  }
}

}  // namespace

bool PartOfGrid(const QWidget& widget) { return GridOf(const_cast<QWidget*>(&widget)) != nullptr; }

bool IsProgramWindow(const QWidget& widget) {
  return widget.isWindow() && !widget.objectName().isEmpty() && qobject_cast<const QMenu*>(&widget) == nullptr &&
         qobject_cast<const QMessageBox*>(&widget) == nullptr && widget.windowType() != Qt::Popup &&
         widget.windowType() != Qt::ToolTip;
}

Snapshot TakeSnapshot(ProgramSession& session, QWidget* window, const WindowEntry& entry) {
  Snapshot s;
  // With the main window closed the snapshot stays empty.
  if (!session.Alive()) return s;
  s.records = session.Records();
  for (const TComp* c : session.Diagram().Lists().components)
    s.names[c->GetID()] = (c->GetLabel().Caption().empty() ? std::string("unlabelled") : c->GetLabel().Caption()) +
                          " (" + c->GetName() + ")";
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!IsProgramWindow(*w)) continue;
    AddValues(*w, s.values, s.locked);
    if (w->isVisible()) s.shown.insert(WindowName(*w));
  }
  if (QWidget* focus = QApplication::focusWidget()) {
    s.focusWindow = WindowName(*focus->window());
    s.focus = ControlId(*focus->window(), *focus);
    s.focusOnButton = IsButton(*focus);
    s.focusOnWindow = focus->isWindow();
    s.focusInMain = focus->window() == static_cast<QWidget*>(&session.Main());
  }
  if (window != nullptr && entry.lists) s.lists = entry.lists(*window);
  s.misplaced = session.Main().Placement().Misplaced().size();
  s.results = session.ResultsPrint();
  return s;
}

std::set<std::string> ChangedValues(const Snapshot& before, const Snapshot& after) {
  std::set<std::string> changed;
  const auto lockedAs = [](const Snapshot& s, const std::string& key, const std::string& value) {
    const auto found = s.locked.find(key);
    return found != s.locked.end() && found->second == value;
  };
  for (const auto& [key, value] : after.values) {
    const auto was = before.values.find(key);
    // A new key counts only if it has a text that was not locked before: an edit locked at "5" and
    // opened with "5" is no change, opened with "6" it is.
    if (was == before.values.end() ? !value.empty() && !lockedAs(before, key, value) : was->second != value)
      changed.insert(key);
  }
  // The other way round, for a field that vanished or was locked: its last text must not be empty,
  // nor the one now locked.
  for (const auto& [key, value] : before.values)
    if (!after.values.contains(key) && !value.empty() && !lockedAs(after, key, value)) changed.insert(key);
  return changed;
}

}  // namespace netprot::monkey
