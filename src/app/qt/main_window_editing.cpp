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

constexpr QSize kUndoEditSize(129, 20);
constexpr int kUndoEditPadding = 8;  // the line's margins and caret
// The relay windows that had the keyboard before a copy or cut, in the order they get it back.
constexpr const char* kFocusWindows[] = {"TPQForm", "TRecloserForm", "TDistrel", "TPolyRel"};

}  // namespace

// --- the commands --------------------------------------------------------------------------

void Tpelmoo::BuildEditingControls(QMenu* edit, QToolBar* bar) {
  undoEdit_ = new QLineEdit(this);
  undoEdit_->setObjectName("UndoEdit");
  undoEdit_->setReadOnly(true);
  undoEdit_->setFrame(false);
  undoEdit_->setFocusPolicy(Qt::NoFocus);
  undoEdit_->resize(kUndoEditSize);
  undoEdit_->hide();
  editing_ = new EditingControls(*this, bar);

  connect(AddMenuItem(edit, "UndoItem", "&Undo"), &QAction::triggered, this, [this] {
    edits_->MenuUndo();
    ShowUndoText(false);
  });
  connect(AddMenuItem(edit, "RedoItem", "&Redo"), &QAction::triggered, this, [this] { RedoButClick(); });
  edit->addSeparator();
  connect(AddMenuItem(edit, "CopyItem", "&Copy"), &QAction::triggered, this, [this] { CopyButClick(); });
  connect(AddMenuItem(edit, "CutItem", "Cu&t"), &QAction::triggered, this, [this] { CutButClick(); });
  connect(AddMenuItem(edit, "PasteItem", "&Paste"), &QAction::triggered, this, [this] { PasteButClick(); });
  connect(AddMenuItem(edit, "DeleteItem", "&Delete"), &QAction::triggered, this, [this] { DeleteSelectionClick(); });
  edit->addSeparator();
  QAction* undelete = AddMenuItem(edit, "UnDelItem", "&Undelete");
  undelete->setToolTip(kUndeleteHint);
  undelete->setStatusTip(kUndeleteHint);
  edit->setToolTipsVisible(true);
  connect(undelete, &QAction::triggered, this, [this] { UnDelItemClick(); });
  connect(AddMenuItem(edit, "UnPasteItem", "Undo &Paste"), &QAction::triggered, this, [this] { UnPasteItemClick(); });
  connect(AddMenuItem(edit, "ReselectItem", "&Reselect"), &QAction::triggered, this, [this] { ReselectItemClick(); });
}

void Tpelmoo::HideUndoEdit() { undoEdit_->hide(); }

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
  undoEdit_->resize(std::max(kUndoEditSize.width(), needed), kUndoEditSize.height());
}

void Tpelmoo::UndoButClick() {
  edits_->Undo();
  ShowUndoText(false);
}

void Tpelmoo::RedoButClick() {
  edits_->Redo();
  ShowUndoText(true);
}

namespace {

// After a copy or cut the relay window the user came from gets the keyboard back.
void FocusRelayWindow(const Tpelmoo& window) {
  for (const char* name : kFocusWindows) {
    QWidget* relayWindow = window.ProgramWindow(name);
    if (relayWindow == nullptr || !relayWindow->isVisible()) continue;
    relayWindow->activateWindow();
    relayWindow->setFocus(Qt::OtherFocusReason);
    return;
  }
}

}  // namespace

void Tpelmoo::CopyButClick() {
  edits_->Copy();
  FocusRelayWindow(*this);
}

void Tpelmoo::CutButClick() {
  edits_->Cut();
  view_->update();
  FocusRelayWindow(*this);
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

void Tpelmoo::DeleteItemClick(TComp* tag) {
  edits_->DeleteFromPopup(tag);
  view_->update();
}

void Tpelmoo::DeleteSelectionClick() {
  edits_->DeleteSelection();
  view_->update();
}

}  // namespace netprot
