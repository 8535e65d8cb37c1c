/*
 * Shows the points held by a damage-curve editor in a six-column grid and turns menu choices,
 * buttons and typing into calls on it. Button commands other than Cancel are followed by
 * `Refresh`, which rewrites the grid from the editor. Opening and closing go the other way: the
 * editor's `shownChanged` calls `Follow`, which shows or hides the window. Moving to another cell
 * selects it in the editor, and `refreshing_` keeps changes made during a refresh from being taken
 * for such a move.
 */
#include "params/qt/damage_curve_form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "params/damage_curve_editor.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/save_file_dialog.h"
#include "platform/qt/tool_window_flags.h"

namespace netprot {

namespace {

constexpr int kColumnWidths[] = {32, 64, 64, 32, 64, 64};
constexpr int kVisibleRows = 21;

}  // namespace

TDmgCurveForm::TDmgCurveForm(DamageCurveEditor& editor, QWidget* mainWindow)
    : QWidget(mainWindow, kToolWindowFlags), editor_(editor) {
  setObjectName("TDmgCurveForm");
  setWindowTitle("Damage Curve");
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QMenu* file = menu->addMenu("&File");
  connect(file->addAction("&Open"), &QAction::triggered, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, "Text files (*.txt);;All files (*.*)");
    // A cancelled dialog gives an empty path; the editor is then left alone.
    if (!path.isEmpty()) {
      QtDialogs dialogs(this);
      editor_.ReadFile(path.toStdString(), dialogs);
    }
    Refresh();
  });
  connect(file->addAction("Save &As"), &QAction::triggered, this, [this] {
    const QString path = AskSaveFileName(this, {}, {}, "text files (*.txt);;all files (*.*)");
    if (path.isEmpty()) return;
    QtDialogs dialogs(this);
    editor_.WriteFile(path.toStdString(), dialogs);
  });
  // A disabled entry does nothing when clicked and serves as a line of text in the menu bar.
  menu->addAction("    NOTE: Per Unit (full load) Current used")->setEnabled(false);
  layout->setMenuBar(menu);

  grid_ = MakeGrid(this, "DmgGrid", kDamageGridRows, 6);
  // The columns add up to 320, so the grid becomes 336 wide. The vertical scroll bar, which is
  // kept on, takes its room from this width too.
  int width = 16;
  for (int col = 0; col < 6; ++col) {
    grid_->setColumnWidth(col, kColumnWidths[col]);
    width += kColumnWidths[col];
  }
  grid_->setFixedWidth(width);
  // With rows 16 high this gives 21 * 16 + 4 = 340; further rows are reached by scrolling.
  grid_->setFixedHeight(kVisibleRows * grid_->rowHeight(0) + 4);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  EditByKey(*grid_, [this](int row, int col, const QString& text) {
    // `EditCell` is not told which cell it is for and works on the editor's selected one, so the
    // selection has to match the grid before the text is passed on.
    if (row != editor_.SelectedRow() || col != editor_.SelectedCol()) editor_.SelectCell(row, col);
    editor_.EditCell(FromQString(text));
    // Just the yellow mark is renewed; the cells, the edited one among them, are not rewritten
    // here.
    SetYellow(*grid_, editor_.Yellow());
    return true;
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    // Without this, a change of cell during `Refresh` would select in the editor and start another
    // `Refresh` inside the first.
    if (refreshing_) return;
    editor_.SelectCell(row, col);
    Refresh();
  });
  layout->addWidget(grid_);

  curveLabel_ = NamedLabel(this, "CurveLabel");
  curveLabel_->setToolTip("transmit curve ID-number");
  layout->addWidget(curveLabel_);

  auto* tools = new QGridLayout();
  // Makes a button, places it in the tool grid and returns it, so that the caller can connect it
  // in the same statement.
  const auto add = [this, tools](const char* name, const char* caption, const char* hint, int row, int col) {
    QPushButton* button = Button(this, name, caption);
    button->setToolTip(hint);
    tools->addWidget(button, row, col);
    return button;
  };
  connect(add("DownBut", "Insert row", "Insert row", 0, 0), &QPushButton::clicked, this,
          [this] { Run(&DamageCurveEditor::InsertRow); });
  connect(add("UpBut", "delete a row", "delete a row", 0, 1), &QPushButton::clicked, this,
          [this] { Run(&DamageCurveEditor::DeleteRow); });
  connect(add("FlipBut", "Flip", "First to last. Last to first", 0, 2), &QPushButton::clicked, this,
          [this] { Run(&DamageCurveEditor::FlipRows); });
  connect(add("SwapBut", "Swap", "Swap current and time columns", 0, 3), &QPushButton::clicked, this,
          [this] { Run(&DamageCurveEditor::SwapColumns); });
  connect(add("ClearBut", "Clear", "delete data", 1, 0), &QPushButton::clicked, this, [this] {
    QtDialogs dialogs(this);
    editor_.Clear(dialogs);
    Refresh();
  });
  connect(add("CopyBut", "copy", "Copy to LOCAL clipboard", 1, 1), &QPushButton::clicked, this,
          [this] { Run(&DamageCurveEditor::Copy); });
  connect(add("PasteBut", "paste", "Paste data from LOCAL clipboard", 1, 2), &QPushButton::clicked, this,
          [this] { Run(&DamageCurveEditor::Paste); });
  connect(add("StdBut", "Stdr", "get standard curve", 1, 3), &QPushButton::clicked, this, [this] {
    QtDialogs dialogs(this);
    editor_.Standard(dialogs);
    Refresh();
  });
  // Pressed shows amperes; released, left or the window deactivated brings per unit back.
  QPushButton* inom = add("InomBut", "*Inom", "Multiply with nominal current, TEMPORARILY", 2, 0);
  connect(inom, &QPushButton::pressed, this, [this] { Run(&DamageCurveEditor::InomDown); });
  // Qt also sends `released` when the mouse is dragged off the held button, and `pressed` when it
  // comes back, so the amperes go and return with it.
  connect(inom, &QPushButton::released, this, [this] { Run(&DamageCurveEditor::InomUp); });
  connect(add("OKButton", "OK", "", 2, 1), &QPushButton::clicked, this, [this] {
    editor_.Ok();
    Refresh();
  });
  connect(add("ApplyBut", "apply", "", 2, 2), &QPushButton::clicked, this, [this] {
    editor_.Apply();
    Refresh();
  });
  // No refresh is needed after this, as `Follow` refreshes when the editor is next shown.
  connect(add("CancelButton", "cancel", "", 2, 3), &QPushButton::clicked, this, [this] { editor_.Cancel(); });
  layout->addLayout(tools);

  // Subscribed last, since `Follow` uses the grid and the label. The callback holds `this`, so the
  // subscription must not outlast the form and is kept as its member.
  shown_ = editor_.shownChanged.Subscribe([this] { Follow(); });
}

// Serves the editor's commands that take no arguments; `Clear` and `Standard` need a dialogs
// object and so have handlers of their own.
void TDmgCurveForm::Run(void (DamageCurveEditor::*command)()) {
  (editor_.*command)();
  Refresh();
}

// `ActivationChange` comes on gaining activation as well as on losing it, and `isActiveWindow()`
// picks out the loss. `InomHeld` limits the call to a press still in force, so that a release
// already handled is not handled twice.
void TDmgCurveForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && editor_.InomHeld())
    Run(&DamageCurveEditor::InomUp);
  QWidget::changeEvent(event);
}

// The title bar's close hides the editor without storing: the transformer keeps what OK or
// apply last gave it.
void TDmgCurveForm::closeEvent(QCloseEvent* event) {
  if (editor_.Visible()) editor_.Dismiss();
  QWidget::closeEvent(event);
}

void TDmgCurveForm::Follow() {
  if (editor_.Visible()) {
    // If this changes the current cell, the handler selects it in the editor and refreshes. If 1,
    // 1 was current already, no signal comes, so the `Refresh` below is what brings in the new
    // points.
    grid_->setCurrentCell(1, 1);
    Refresh();
    show();
    raise();
  } else {
    hide();
  }
}

void TDmgCurveForm::Refresh() {
  // A plain flag, not a count: a `Refresh` nested in this one would clear it while the outer one
  // is still writing.
  refreshing_ = true;
  curveLabel_->setText(QStringLiteral("Data of curve : %1").arg(editor_.Curve()));
  for (int row = 0; row < kDamageGridRows; ++row)
    for (int col = 0; col < 6; ++col)
      PutCell(*grid_, row, col, editor_.Cell(row, col), DamageCurveEditor::Editable(row, col));
  SetYellow(*grid_, editor_.Yellow());
  refreshing_ = false;
}

}  // namespace netprot
