// The file commands of the main window: their menu items and buttons, the file dialogs,
// and what the window shows of an open, a save or a clear; the Edit menu and tool bar.

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "platform/home_folder.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr char kFileFilter[] = "Single Line Diagram (*.sld);;all (*)";
constexpr char kRemoveFileFilter[] = "Single Line Diagram (*.sld)";
constexpr char kRemoveFileTitle[] = "                     D E L E T E    F I L E ? ? ! !";
// What the empty title shows: the window's own text at start, the clear command's after it.
constexpr char kTitlePlaceholder[] = "Title of the Network";
constexpr char kClearedTitlePlaceholder[] = "Title of the network";

}  // namespace

void Tpelmoo::BuildEditMenu() {
  menus_.Bind(MenuCommand::OpenFile, this, [this](bool) { OpenButClick(); });
  menus_.Bind(MenuCommand::SaveFileAs, this, [this](bool) { SaveButClick(); });
  menus_.Bind(MenuCommand::ClearDiagram, this, [this](bool) { DeleteButClick(); });

  QToolBar* bar = addToolBar("Edit");
  bar->setObjectName("EditBar");
  bar->setMovable(false);
  // The buttons run the handlers of their menu items.
  for (const BarButton button : {BarButton::Open, BarButton::Save, BarButton::Clear}) menus_.AddButton(*bar, button);
  bar->addSeparator();
  BuildEditingControls(bar);
  bar->addSeparator();
  // Not in the bar: the title floats over the window, where it can be dragged (BuildControls).
  netTitle_ = new QLineEdit(this);
  netTitle_->setObjectName("NetTitle");
  netTitle_->setPlaceholderText(kTitlePlaceholder);
  connect(netTitle_, &QLineEdit::textEdited, this,
          [this](const QString& text) { edits_->TitleTyped(FromQString(text)); });

  // A row of its own, so that the calculation commands keep the room they need.
  addToolBarBreak();
}

std::optional<std::filesystem::path> Tpelmoo::ChooseFile(const FileDialogRequest& request) {
  if (fileChooser_) return fileChooser_(request);
  const bool save = request.save;
  QFileDialog dialog(this,
                     request.remove ? kRemoveFileTitle
                     : save         ? "Save Diagram"
                                    : "Open single line diagram",
                     QString::fromStdString(DialogStartFolder(request.folder).string()),
                     request.remove ? kRemoveFileFilter : kFileFilter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("sld");
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName.string()));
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
  freqBut60_->setChecked(sixty);
  freqBut50_->setChecked(!sixty);
}

void Tpelmoo::ShowNegativeSequenceItem() {
  // A change of the check is handed on as the user's would be: the relay chart's caption
  // follows it too.
  menus_.Action(MenuCommand::NegativeSequenceOnce)->setChecked(diagram_.Calculation().negSeqRelayFactor == 0);
}

void Tpelmoo::ShowFileEvent(FileEvent event) {
  switch (event) {
    case FileEvent::ClearStarting:
      ShowNetTitleBusy("Clearing...");
      // The recloser, relay chart, special current transformer, marker, current/time line
      // and relay coordination windows show components about to go.
      HideWindows({"TRecloserForm", "TRelayCurr", "TCTForm", "TMarkerForm", "TLineForm", "TRelayCalcForm"});
      return;
    case FileEvent::Cleared:
      HideButtonMessage();
      ShowDistanceRelayMode(false);
      ResetInitialState();
      ShowCaption({});
      ShowBadge(CommandBadge::Cleared());
      netTitle_->setPlaceholderText(kClearedTitlePlaceholder);
      ShowNetTitle();
      ShowNegativeSequenceItem();
      seqImpedItem_->setChecked(false);
      SetSequenceImpedancesCalculated(false);
      outMemo_->clear();
      outMemo_->hide();
      ClearWarnings();
      undoEdit_->hide();
      view_->update();
      return;
    case FileEvent::ClearEnded:
      EndClearCommand();
      return;
    case FileEvent::Reading:
      ShowNetTitleBusy("Opening...");
      return;
    case FileEvent::Read:
      SetNetTitleColour(Qt::blue);
      ShowNetTitle();
      ShowFrequency();
      ShowNegativeSequenceItem();
      ShowCaption(files_->DiagramPath());
      ShowBadge(CommandBadge::Cleared());
      seqImpedItem_->setChecked(false);
      SetSequenceImpedancesCalculated(false);
      return;
    case FileEvent::OpenEnded:
      HideWindows({"TDistrel", "TPolyRel"});
      view_->update();
      return;
    case FileEvent::Saved:
      ShowCaption(files_->DiagramPath());
      return;
  }
}

}  // namespace netprot
