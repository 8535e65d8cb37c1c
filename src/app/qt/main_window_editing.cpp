// The editing commands' menu items and buttons of the main window, wired to
// `EditingCommands`; the buttons' mouse events are `EditingControls`.

#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <algorithm>

#include "app/qt/bar_items.h"
#include "app/qt/editing_controls.h"
#include "app/qt/main_window.h"
#include "editor/qt/diagram_form.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// The usual size. SetUndoEditText widens the line for a long description but keeps this width as
// its minimum and this height as fixed.
constexpr QSize kUndoEditSize(129, 20);
constexpr int kUndoEditPadding = 8;  // the line's margins and caret
// The relay windows that get the keyboard back after a copy, a cut or a release on a help
// note, in this order.
constexpr const char* kFocusWindows[] = {"TPQForm", "TRecloserForm", "TDistrel", "TPolyRel"};

}  // namespace

// --- the commands --------------------------------------------------------------------------

void Tpelmoo::BuildEditingControls(QToolBar* bar) {
  // A child of the main window and not of the bar, so it can be placed over the window's contents.
  // Without focus policy a click on it leaves the keyboard where it was.
  undoEdit_ = new QLineEdit(this);
  undoEdit_->setObjectName("UndoEdit");
  undoEdit_->setReadOnly(true);
  undoEdit_->setFrame(false);
  undoEdit_->setFocusPolicy(Qt::NoFocus);
  undoEdit_->resize(kUndoEditSize);
  undoEdit_->hide();
  editing_ = new EditingControls(*this, bar);

  using M = MenuCommand;
  // The menu item goes through MenuUndo, unlike UndoButClick, which calls Undo; both then refresh
  // the description.
  menus_.Bind(M::Undo, this, [this](bool) {
    edits_->MenuUndo();
    ShowUndoText(false);
  });
  menus_.Bind(M::Redo, this, [this](bool) { RedoButClick(); });
  menus_.Bind(M::Copy, this, [this](bool) { CopyButClick(); });
  menus_.Bind(M::Cut, this, [this](bool) { CutButClick(); });
  menus_.Bind(M::Paste, this, [this](bool) { PasteButClick(); });
  menus_.Bind(M::Delete, this, [this](bool) { DeleteSelectionClick(); });
  menus_.Bind(M::Undelete, this, [this](bool) { UnDelItemClick(); });
  menus_.Bind(M::UndoPaste, this, [this](bool) { UnPasteItemClick(); });
  menus_.Bind(M::Reselect, this, [this](bool) { ReselectItemClick(); });
}

void Tpelmoo::HideUndoEdit() { undoEdit_->hide(); }

// Both targets are optional: the zoom window is null again once ForgetGraphicsWindows has deleted
// it, so each is tested before it is told.
void Tpelmoo::ShowClipboardOwner() {
  if (editing_ != nullptr) editing_->EnableClipboardButtons(edits_->ClipboardButtonsEnabled());
  if (zoomForm_ != nullptr) zoomForm_->SetClipboardItemsEnabled(edits_->ZoomClipboardItemsEnabled());
}

void Tpelmoo::ShowUndoText(bool redo) { SetUndoEditText(redo ? edits_->RedoDescription() : edits_->UndoDescription()); }

void Tpelmoo::SetUndoEditText(const std::string& description) {
  const QString text = ToQString(description);
  undoEdit_->setText(text);
  // Wider than its usual size when the description needs it, so that it shows whole.
  const int needed = QFontMetrics(undoEdit_->font()).horizontalAdvance(text) + kUndoEditPadding;
  // A text 150 pixels wide needs 158 and gets a line of 158 by 20; one 100 wide needs 108 and
  // keeps the usual 129.
  undoEdit_->resize(std::max(kUndoEditSize.width(), needed), kUndoEditSize.height());
}

// The description is fetched after the step, because the step changes what can be undone next.
void Tpelmoo::UndoButClick() {
  edits_->Undo();
  ShowUndoText(false);
}

void Tpelmoo::RedoButClick() {
  edits_->Redo();
  ShowUndoText(true);
}

// The first window in the list that exists and is visible gets the keyboard and ends the search;
// with none visible the focus stays as it is. Activation comes before setFocus, since a widget
// receives keys in the active window.
void Tpelmoo::FocusRelayWindow() {
  for (const char* name : kFocusWindows) {
    QWidget* relayWindow = ProgramWindow(name);
    if (relayWindow == nullptr || !relayWindow->isVisible()) continue;
    relayWindow->activateWindow();
    relayWindow->setFocus(Qt::OtherFocusReason);
    return;
  }
}

// The values line of the view takes precedence over the relay windows. It lies in this window, so
// this window is activated first.
void Tpelmoo::HelpNoteReleased() {
  QLineEdit& values = view_->ValuesLine();
  if (values.isVisible()) {
    activateWindow();
    values.setFocus(Qt::OtherFocusReason);
    return;
  }
  FocusRelayWindow();
}

void Tpelmoo::CopyButClick() {
  edits_->Copy();
  FocusRelayWindow();
}

// A cut changes the diagram, so the view is repainted before the keyboard goes back to a relay
// window; a copy skips the repaint.
void Tpelmoo::CutButClick() {
  edits_->Cut();
  view_->update();
  FocusRelayWindow();
}

void Tpelmoo::PasteButClick() {
  edits_->Paste();
  view_->update();
}

void Tpelmoo::UnDelItemClick() {
  edits_->Undelete();
  view_->update();
}

void Tpelmoo::UnPasteItemClick() {
  edits_->UndoPaste();
  view_->update();
}

void Tpelmoo::ReselectItemClick() {
  edits_->Reselect();
  view_->update();
}

// The component may be gone after the call, so tag must not be used below it.
void Tpelmoo::DeleteItemClick(TComp* tag) {
  edits_->DeleteFromPopup(tag);
  view_->update();
}

void Tpelmoo::DeleteSelectionClick() {
  edits_->DeleteSelection();
  view_->update();
}

}  // namespace netprot
