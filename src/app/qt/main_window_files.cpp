// The file commands of the main window: open, save and clear; the Edit menu and tool bar.

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "model/calculation_codes.h"
#include "model/diagram_file.h"
#include "model/undo_record.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr char kFileFilter[] = "Single Line Diagram (*.sld);;all (*)";
constexpr char kClearFirst[] = "Clear diagram first? (CANNOT BE UNDONE!!)";
constexpr char kReallyDelete[] = "Really delete the diagram? (CANNOT BE UNDONE!!)";
constexpr char kTitlePlaceholder[] = "Title of the network";

}  // namespace

void Tpelmoo::BuildEditMenu(QMenu* file) {
  connect(AddMenuItem(file, "OpenMenu", "&Open file"), &QAction::triggered, this, [this] { OpenButClick(); });
  connect(AddMenuItem(file, "SaveMenu", "Save file &As..."), &QAction::triggered, this, [this] { SaveButClick(); });
  connect(AddMenuItem(file, "ClearMenu", "&Clear diagram"), &QAction::triggered, this, [this] { DeleteButClick(); });
  file->addSeparator();

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("EditMenu");

  QToolBar* bar = addToolBar("Edit");
  bar->setObjectName("EditBar");
  bar->setMovable(false);
  connect(AddBarButton(bar, "OpenBut", "Open", "Load diagram from file"), &QToolButton::clicked, this,
          [this] { OpenButClick(); });
  connect(AddBarButton(bar, "SaveBut", "Save", "Save diagram to file"), &QToolButton::clicked, this,
          [this] { SaveButClick(); });
  connect(AddBarButton(bar, "DeleteBut", "Clear", "delete diagram"), &QToolButton::clicked, this,
          [this] { DeleteButClick(); });
  bar->addSeparator();
  BuildEditingControls(edit, bar);
  bar->addSeparator();
  // Not in the bar: the title floats over the window, where it can be dragged (BuildControls).
  netTitle_ = new QLineEdit(this);
  netTitle_->setObjectName("NetTitle");
  netTitle_->setPlaceholderText(kTitlePlaceholder);
  connect(netTitle_, &QLineEdit::textEdited, this, [this](const QString& text) { StoreNetTitle(text); });

  // A row of its own, so that the calculation commands keep the room they need.
  addToolBarBreak();
}

std::optional<std::filesystem::path> Tpelmoo::ChooseFile(bool save) {
  if (fileChooser_) return fileChooser_(save);
  QFileDialog dialog(this, save ? "Save Diagram" : "Open single line diagram",
                     QString::fromStdString((save ? saveFolder_ : openFolder_).string()), kFileFilter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("sld");
  if (save && !diagramPath_.empty()) dialog.selectFile(QString::fromStdString(diagramPath_.string()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

void Tpelmoo::ShowCaption(const std::filesystem::path& file) {
  QString caption = ToQString(location_.stem + " " + diagram_.Settings().versionText);
  if (!file.empty()) caption += "    " + QString::fromStdString(file.string());
  setWindowTitle(caption);
}

void Tpelmoo::ShowNetTitle() { netTitle_->setText(ToQString(diagram_.FileLists().title)); }

void Tpelmoo::ShowFrequency() {
  const bool sixty = diagram_.Calculation().frequency == 60.0f;
  hz60Item_->setChecked(sixty);
  hz50Item_->setChecked(!sixty);
}

bool Tpelmoo::SaveButClick() {
  editor_->ClearActiveControl();
  diagram_.Deactivate();
  const std::optional<std::filesystem::path> file = ChooseFile(true);
  if (!file) return false;
  diagram_.Calculation().commandCode = CommandCodes::SaveDiagram;
  // A failed write leaves the old file as it was.
  if (const DiagramWriteResult written = WriteDiagramFile(*file, diagram_); !written.ok) {
    dialogs_->Inform(written.message);
    return false;
  }
  diagram_.Editing().modified = false;
  if (const std::string folder = DirectoryOfPath(file->string()); folder.size() > 1) saveFolder_ = folder;
  diagramPath_ = *file;
  ShowCaption(*file);
  return true;
}

bool Tpelmoo::OpenButClick() {
  editor_->ClearActiveControl();
  diagram_.Deactivate();
  // The file is chosen and read before anything is cleared: a cancelled dialog or an
  // unreadable file leaves the diagram as it was.
  const std::optional<std::filesystem::path> file = ChooseFile(false);
  if (!file) {
    EndOpenCommand();
    return false;
  }
  const DiagramFileLoad load = LoadDiagramFile(*file);
  if (!load.ok) {
    dialogs_->Inform(load.message);
    EndOpenCommand();
    return false;
  }

  bool merged = false;
  if (diagram_.NumberOfComponents() > 0) {
    switch (dialogs_->Confirm(kClearFirst, DialogButtons::YesNoCancel)) {
      case DialogAnswer::Yes:
        ClearDiagram();
        EndClearCommand();
        break;
      case DialogAnswer::No:
        merged = true;
        break;
      default:
        return false;
    }
  }
  diagram_.Counters().merge = merged ? diagram_.Counters().merge + 1 : 0;

  diagram_.SetApplOp(4);
  diagram_.Calculation().commandCode = CommandCodes::OpenDiagram;
  ShowNetTitleBusy("Opening...");
  const DiagramReadResult read = ReadDiagramBytes(load.bytes, diagram_);
  SetNetTitleColour(Qt::blue);
  ShowNetTitle();
  ShowFrequency();
  ReloadNoteWindow();
  diagram_.Editing().modified = merged;
  if (const std::string folder = DirectoryOfPath(file->string()); folder.size() > 1) {
    openFolder_ = folder;
    saveFolder_ = folder;
    deleteDialogFolder_ = folder;
  }
  diagramPath_ = *file;
  ShowCaption(*file);
  ClearSolvedBadge();
  seqImpedItem_->setChecked(false);
  seqImpedItem_->setEnabled(false);
  EndOpenCommand();
  view_->update();
  if (!read.message.empty()) dialogs_->Inform(read.message);
  return true;
}

bool Tpelmoo::DeleteButClick() {
  editor_->ClearActiveControl();
  diagram_.Deactivate();
  const bool cleared = dialogs_->Confirm(kReallyDelete, DialogButtons::YesCancel) == DialogAnswer::Yes;
  if (cleared) ClearDiagram();
  EndClearCommand();
  return cleared;
}

void Tpelmoo::ClearDiagram() {
  diagram_.Deactivate();
  ClearComponentWindows();
  editor_->HideDragImages();
  HideButtonMessage();
  DiagramLists& lists = diagram_.Lists();
  lists.selection.clear();
  lists.lastPaste.clear();
  lists.previousSelection.clear();
  // The undo steps hold components: they go before the components do.
  diagram_.ClearUndoList();
  diagram_.ClearRedoList();
  diagram_.FreeSchComp();
  diagram_.ResetSchComp();
  diagram_.DeleteHiddenComp();
  diagram_.SetApplOp(5);
  diagram_.Calculation().commandCode = CommandCodes::ClearDiagram;
  ShowDistanceRelayMode(false);
  initialStateBut_->setChecked(false);
  initialStateBut_->setText("No old initial state");
  diagram_.Editing().modified = false;
  diagramPath_.clear();
  ShowCaption({});
  ClearSolvedBadge();
  diagram_.FreeCoordLists();
  diagram_.FreeDistLists();
  diagram_.FreePolyLists();
  ForgetKeptFileSections(diagram_);
  // A title of the cleared diagram would otherwise be saved with the next one.
  diagram_.FileLists().title.clear();
  ShowNetTitle();
  ReloadNoteWindow();
  seqImpedItem_->setChecked(false);
  seqImpedItem_->setEnabled(false);
  ClearWarnings();
  undoEdit_->hide();
  view_->update();
}

}  // namespace netprot
