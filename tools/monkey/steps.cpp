/*
 * Lists the single actions a user could take at a window and carries them out on the running
 * program. StepsFrom reads the window as it stands and returns Step records that name controls by
 * id, not by pointer; TakeStep looks the id up again and answers false when the control is gone or
 * cannot be used, so a step can outlive the widgets it was made from. `row` and `col` mean a cell,
 * a tab, a distance or an answer depending on the kind, and StepsFrom, TakeStep and Step::Text
 * must agree on that. `key` is a position in the list from Keys().
 */
#include "steps.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include "app/qt/main_window.h"
#include "controls.h"
#include "model/component/component.h"
#include "program_session.h"
#include "window_catalogue.h"

namespace netprot::monkey {

namespace {

// Drags: a short one, and far outside the window both ways.
constexpr int kDrags[][2] = {{60, 40}, {3000, 2000}, {-3000, -2000}};

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a name.
const char* KindName(StepKind kind) {
  switch (kind) {
    case StepKind::Key:
      return "key";
    case StepKind::Focus:
      return "tab to";
    case StepKind::Click:
      return "click";
    case StepKind::ClickCell:
      return "click cell";
    case StepKind::CellKey:
      return "click current cell and key";
    case StepKind::MenuItem:
      return "menu";
    case StepKind::Drag:
      return "drag";
    case StepKind::ClickDiagram:
      return "click on the diagram";
    case StepKind::ClickOther:
      return "click on";
    case StepKind::ClickOwner:
      return "click on its owner";
    case StepKind::TitleClose:
      return "title-bar close";
    case StepKind::HideShow:
      return "hidden and shown again";
    case StepKind::Reopen:
      return "closed and opened again";
    case StepKind::OwnerClose:
      return "owner closed";
    case StepKind::Answer:
      return "answer";
  }
  return "?";
}

// Presses and releases the key where the keyboard is: the widget with the keyboard, else
// the active window; the release goes to whatever has the keyboard after the press.
void PressKey(const KeyInfo& key) {
  // With no focused widget and no active window the key is dropped, though TakeStep still counts
  // the step as taken.
  QWidget* at = QApplication::focusWidget();
  if (at == nullptr) at = QApplication::activeWindow();
  if (at == nullptr) return;
  const auto code = static_cast<Qt::Key>(key.key);
  const auto modifiers = Qt::KeyboardModifiers(key.modifiers);
  QTest::keyPress(at, code, modifiers);
  // The press may have closed a window and deleted `at`, so the receiver is looked up afresh.
  QWidget* after = QApplication::focusWidget();
  if (after == nullptr) after = QApplication::activeWindow();
  if (after != nullptr) QTest::keyRelease(after, code, modifiers);
}

void ClickAt(QWidget& widget, QPoint at) {
  QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
}

void Drag(QWidget& widget, QPoint by) {
  // The grip is in the middle near the top: (100, 8) in a widget of 200 x 100, y 5 in one only 10
  // high.
  const QPoint from(widget.width() / 2, std::min(widget.height() / 2, 8));
  // The end is fixed on the screen, because a widget that follows the mouse shifts its own
  // coordinates. Gripped at (100, 8) and dragged by (60, 40), a widget that has already moved by
  // (30, 20) must get the last move at (130, 28), not (160, 48).
  const QPoint global = widget.mapToGlobal(from) + by;
  QTest::mousePress(&widget, Qt::LeftButton, {}, from);
  QTest::mouseMove(&widget, from + by / 2);
  QTest::mouseMove(&widget, widget.mapFromGlobal(global));
  QTest::mouseRelease(&widget, Qt::LeftButton, {}, widget.mapFromGlobal(global));
}

// A point of the window that no control takes: its background.
std::optional<QPoint> FreePoint(QWidget& window) {
  // Tries points 8 pixels apart, row by row from (4, 4). Bare window counts, and so does a child
  // that is neither control nor label and holds no widgets; a container with children is passed
  // over even where it is bare.
  for (int y = 4; y < window.height(); y += 8)
    for (int x = 4; x < window.width(); x += 8) {
      QWidget* at = window.childAt(x, y);
      if (at == nullptr || (!IsControl(*at) && qobject_cast<QLabel*>(at) == nullptr && at->findChildren<QWidget*>().isEmpty()))
        return QPoint(x, y);
    }
  return std::nullopt;
}

// Closing the native window takes the path of the title bar's button; a widget whose native window
// was never made has no handle and is closed directly.
void CloseFromTitleBar(QWidget& window) {
  if (QWindow* handle = window.windowHandle())
    handle->close();
  else
    window.close();
}

}  // namespace

// Steps store positions in this list, so a key inserted in the middle changes what the later
// indices mean. Shift+Tab is entered as Backtab with Shift, the form in which Qt delivers it.
const std::vector<KeyInfo>& Keys() {
  static const std::vector<KeyInfo> keys = {
      {"Return", Qt::Key_Return, 0, "\r"},
      {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
      {"Tab", Qt::Key_Tab, 0, "\t"},
      {"S-Tab", Qt::Key_Backtab, Qt::ShiftModifier, ""},
      {"Up", Qt::Key_Up, 0, ""},
      {"Down", Qt::Key_Down, 0, ""},
      {"Left", Qt::Key_Left, 0, ""},
      {"Right", Qt::Key_Right, 0, ""},
      {"Home", Qt::Key_Home, 0, ""},
      {"End", Qt::Key_End, 0, ""},
      {"Del", Qt::Key_Delete, 0, ""},
      {"BS", Qt::Key_Backspace, 0, "\b"},
      {"Esc", Qt::Key_Escape, 0, "\x1b"},
      {"Space", Qt::Key_Space, 0, " "},
      {"F2", Qt::Key_F2, 0, ""},
      {"5", Qt::Key_5, 0, "5"},
      {"a", Qt::Key_A, 0, "a"},
      {",", Qt::Key_Comma, 0, ","},
      {";", Qt::Key_Semicolon, 0, ";"},
  };
  return keys;
}

// Positions count from 0, so "Tab" gives 2; a name not in the list gives 0, the same as "Return".
int KeyIndex(const char* name) {
  for (std::size_t k = 0; k < Keys().size(); ++k)
    if (std::string_view(Keys()[k].name) == name) return static_cast<int>(k);
  return 0;
}

// `key` must be a valid index for the two key kinds, as it is not checked here. A tab click shows
// its number from the second tab on: row 1 reads "click <id> tab 1", row 0 just "click <id>".
std::string Step::Text() const {
  std::string text = KindName(kind);
  switch (kind) {
    case StepKind::Key:
      return text + " " + Keys()[static_cast<std::size_t>(key)].name;
    case StepKind::CellKey:
      return text + " " + Keys()[static_cast<std::size_t>(key)].name + " (" + target + ")";
    case StepKind::ClickCell:
      return text + " " + target + " (" + std::to_string(row) + "," + std::to_string(col) + ")";
    case StepKind::Click:
      return text + " " + target + (row > 0 ? " tab " + std::to_string(row) : "");
    case StepKind::Drag:
      return text + " " + target + " by (" + std::to_string(row) + "," + std::to_string(col) + ")";
    case StepKind::Answer:
      return text + " " + AnswerName(static_cast<Answer>(row));
    case StepKind::Focus:
    case StepKind::MenuItem:
    case StepKind::ClickOther:
      return text + " " + target;
    default:
      return text;
  }
}

// Two steps read "key Tab > key Space"; no steps give an empty text.
std::string SequenceText(const Sequence& steps) {
  std::string text;
  for (const Step& step : steps) text += (text.empty() ? "" : " > ") + step.Text();
  return text;
}

std::vector<QWidget*> Draggables(const QWidget& window) {
  std::vector<QWidget*> panels;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !Usable(*w) || qobject_cast<QLabel*>(w) != nullptr) continue;
    // The exact class is compared because labels, text edits and other widgets derive from QFrame
    // too; only a plain frame passes that test, so QPlainTextEdit has to be named separately.
    const bool panel = (qobject_cast<QFrame*>(w) != nullptr && w->metaObject() == &QFrame::staticMetaObject) ||
                       qobject_cast<QGroupBox*>(w) != nullptr || qobject_cast<QPlainTextEdit*>(w) != nullptr;
    if (!panel) continue;
    QWidget* parent = w->parentWidget();
    // Widgets held by their parent's layout are left out, since the layout sets their position.
    const bool laidOut = parent != nullptr && parent->layout() != nullptr && parent->layout()->indexOf(w) >= 0;
    if (!laidOut) panels.push_back(w);
  }
  return panels;
}

// The list depends on what is enabled, scrolled into view and current at this moment, so it has to
// be made anew once the window has changed.
std::vector<Step> StepsFrom(ProgramSession& session, const WindowEntry& entry, const Opener& opener, QWidget& window) {
  std::vector<Step> steps;
  for (std::size_t k = 0; k < Keys().size(); ++k) steps.push_back({.kind = StepKind::Key, .key = static_cast<int>(k)});
  for (QWidget* control : TabStops(window))
    steps.push_back({.kind = StepKind::Focus, .target = ControlId(window, *control)});
  for (QWidget* control : Controls(window)) {
    const std::string id = ControlId(window, *control);
    if (auto* tabs = qobject_cast<QTabBar*>(control)) {
      for (int t = 0; t < tabs->count(); ++t)
        if (tabs->isTabEnabled(t)) steps.push_back({.kind = StepKind::Click, .target = id, .row = t});
      continue;
    }
    auto* grid = qobject_cast<QAbstractItemView*>(control);
    if (grid == nullptr) {
      steps.push_back({.kind = StepKind::Click, .target = id});
      continue;
    }
    QAbstractItemModel* model = grid->model();
    if (model == nullptr) continue;
    // Cells wholly scrolled out of view get no step, as a user could not click them.
    const QRect shown = grid->viewport()->rect();
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c)
        if (shown.intersects(grid->visualRect(model->index(r, c))))
          steps.push_back({.kind = StepKind::ClickCell, .target = id, .row = r, .col = c});
    // No cell is stored: the step uses whichever cell is current when it is taken.
    if (grid->currentIndex().isValid())
      for (std::size_t k = 0; k < Keys().size(); ++k)
        steps.push_back({.kind = StepKind::CellKey, .target = id, .key = static_cast<int>(k)});
  }
  for (const std::string& item : MenuItems(window)) steps.push_back({.kind = StepKind::MenuItem, .target = item});
  for (QWidget* panel : Draggables(window))
    for (const auto& by : kDrags)
      steps.push_back({.kind = StepKind::Drag, .target = ControlId(window, *panel), .row = by[0], .col = by[1]});
  // A note is dragged by its inside.
  if (entry.note)
    for (const auto& by : kDrags) steps.push_back({.kind = StepKind::Drag, .target = "window", .row = by[0], .col = by[1]});
  steps.push_back({.kind = StepKind::ClickDiagram});
  for (const std::string& label : entry.serves)
    if (session.Labelled(label) != nullptr) steps.push_back({.kind = StepKind::ClickOther, .target = label});
  if (!OwnerName(entry, opener).empty()) {
    steps.push_back({.kind = StepKind::ClickOwner});
    steps.push_back({.kind = StepKind::OwnerClose});
  }
  steps.push_back({.kind = StepKind::TitleClose});
  steps.push_back({.kind = StepKind::HideShow});
  steps.push_back({.kind = StepKind::Reopen});
  // The answer travels as a number in `row`; Text and TakeStep cast it back.
  for (Answer a : {Answer::No, Answer::Cancel, Answer::Yes})
    steps.push_back({.kind = StepKind::Answer, .row = static_cast<int>(a)});
  return steps;
}

// `window` is a reference because Reopen may replace it with the window newly opened; it may be
// null, and the steps that need a window then answer false.
bool TakeStep(ProgramSession& session, const WindowEntry& entry, const Opener& opener, QWidget*& window,
              const Step& step, const std::function<void()>& clicked) {
  Tpelmoo& main = session.Main();
  switch (step.kind) {
    case StepKind::Key:
      PressKey(Keys()[static_cast<std::size_t>(step.key)]);
      return true;
    case StepKind::Focus: {
      QWidget* control = window != nullptr ? ControlOf(*window, step.target) : nullptr;
      if (control == nullptr || !Usable(*control)) return false;
      // The window is activated first, since setFocus in an inactive window does not bring the
      // keyboard there. The Tab reason makes a line edit select its text, as tabbing into it does.
      Activate(*window);
      control->setFocus(Qt::TabFocusReason);
      return true;
    }
    case StepKind::Click: {
      QWidget* control = window != nullptr ? ControlOf(*window, step.target) : nullptr;
      if (control == nullptr || !Usable(*control)) return false;
      if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        if (step.row >= tabs->count()) return false;
        ClickInWindow(*tabs, tabs->tabRect(step.row).center());
      } else {
        ClickInWindow(*control, control->rect().center());
      }
      return true;
    }
    case StepKind::ClickCell:
    case StepKind::CellKey: {
      auto* grid = window != nullptr ? qobject_cast<QAbstractItemView*>(ControlOf(*window, step.target)) : nullptr;
      if (grid == nullptr || !Usable(*grid) || grid->model() == nullptr) return false;
      // A stored cell may lie outside a model that has since lost rows, and a grid may have no
      // current cell; the index is then invalid and the step is refused.
      const QModelIndex cell =
          step.kind == StepKind::ClickCell ? grid->model()->index(step.row, step.col) : grid->currentIndex();
      if (!cell.isValid()) return false;
      const QRect rect = grid->visualRect(cell);
      if (!grid->viewport()->rect().intersects(rect)) return false;
      // visualRect is in viewport coordinates, so the viewport gets the click, not the grid.
      ClickInWindow(*grid->viewport(), rect.center());
      if (step.kind == StepKind::CellKey) {
        // Lets the caller look at the program between the click and the key, whose effects would
        // otherwise be mixed.
        if (clicked) clicked();
        PressKey(Keys()[static_cast<std::size_t>(step.key)]);
      }
      return true;
    }
    case StepKind::MenuItem: {
      QAction* item = window != nullptr ? MenuItem(*window, step.target) : nullptr;
      if (item == nullptr || !item->isEnabled()) return false;
      // A click on the window's menu bar activates the window first.
      if (QApplication::activeWindow() != window) Activate(*window);
      item->trigger();
      return true;
    }
    case StepKind::Drag: {
      if (window == nullptr || !window->isVisible()) return false;
      // For a drag `row` is the way across and `col` the way down: {60, 40} goes 60 right and 40
      // down.
      const QPoint by(step.row, step.col);
      QWidget* panel = step.target == "window" ? window : ControlOf(*window, step.target);
      if (panel == nullptr || !Usable(*panel)) return false;
      Drag(*panel, by);
      return true;
    }
    case StepKind::ClickDiagram:
      session.ClickDiagram(QPoint(ProgramSession::kEmptyX, ProgramSession::kEmptyY));
      return true;
    case StepKind::ClickOther: {
      const TComp* other = session.Labelled(step.target);
      if (other == nullptr) return false;
      session.Click(*other);
      return true;
    }
    case StepKind::ClickOwner: {
      QWidget* owner = OwnerWindow(session, entry, opener);
      // The main window is not clicked as an owner; ClickDiagram covers clicks there.
      if (owner == nullptr || owner == &main || !owner->isVisible()) return false;
      Activate(*owner);
      // Without a free point the owner is only activated, and the step still counts as taken.
      if (const auto at = FreePoint(*owner)) ClickAt(*owner, *at);
      return true;
    }
    case StepKind::TitleClose:
      if (window == nullptr || !window->isVisible()) return false;
      CloseFromTitleBar(*window);
      return true;
    case StepKind::HideShow:
      if (window == nullptr || !window->isVisible()) return false;
      window->hide();
      // Lets the program handle the hiding before the window is shown again.
      QApplication::processEvents();
      window->show();
      return true;
    case StepKind::Reopen: {
      if (window != nullptr && window->isVisible()) CloseFromTitleBar(*window);
      // The closing has to be finished before the window is opened again; a window already hidden
      // skips the close but settles all the same.
      session.Settle(true);
      QWidget* opened = OpenWindow(session, entry, opener);
      // If the opening fails, `window` keeps its value and the step still counts as taken.
      if (opened != nullptr) window = opened;
      return true;
    }
    case StepKind::OwnerClose: {
      QWidget* owner = OwnerWindow(session, entry, opener);
      if (owner == nullptr || owner == &main || !owner->isVisible()) return false;
      CloseFromTitleBar(*owner);
      return true;
    }
    case StepKind::Answer:
      // Nothing happens in the windows now; the answer applies to questions asked later, until
      // another Answer step or a session reset changes it.
      session.Modals().answer = static_cast<Answer>(step.row);
      return true;
  }
  // Each kind returns above, so only a value outside the enum gets here.
  return false;
}

}  // namespace netprot::monkey
