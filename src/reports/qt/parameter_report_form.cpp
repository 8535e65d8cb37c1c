/*
 * A row of toggle buttons selects what a parameter sheet contains, and menu items write, save,
 * print and delete sheets. The table of button specifications drives the panel: each press goes to
 * the ParamWindow rules, and the buttons are then set again from the rules' state. A new page is
 * written by the rules into their book and then gets a tab. Before saving, the tabs are copied
 * back into the book, because the book is what the rules write to the file.
 */
#include "reports/qt/parameter_report_form.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/home_folder.h"
#include "platform/qt/qt_text.h"
#include "reports/qt/sheet_widgets.h"
#include "reports/report_sheet.h"

namespace netprot {

namespace {

using ParamButtonSpec = ToggleButtonSpec<ParamButtons>;

// The toggle buttons in their panel order; short texts stand for the pictures.
const ParamButtonSpec kParamButtons[] = {
    {&ParamButtons::help, "HelpBut", "' ? '", "write 'help-lines' for the parameters"},
    {&ParamButtons::source, "SourceBut", "G F", "parameters of generators and feeders"},
    {&ParamButtons::trafo, "TrafoBut", "-oo-", "parameters of transformers"},
    {&ParamButtons::relay, "RelayBut", "I>", "parameters of relays"},
    {&ParamButtons::dist, "DistBut", "Z<", "parameters of Mho-distance relays"},
    {&ParamButtons::poly, "PolyBut", "Zp", "parameters of polygonal distance relays"},
    {&ParamButtons::pqRelay, "PQRelayBut", "PGQ", "Parameters of PGQ- & electromech. relays"},
    {&ParamButtons::rcRelay, "RCrelayBut", "RC", "Parameters of recloser and user defined relays"},
    {&ParamButtons::imped, "ImpedBut", "Z", "parameters of impedances "},
    {&ParamButtons::motor, "MotorBut", "M", "parameters of motors"},
    {&ParamButtons::load, "LoadBut", "Ld", "parameters of loads"},
    {&ParamButtons::bus, "BusBut", "bus", "Nominal voltages of buses"},
    {&ParamButtons::ct, "CTBut", "CT", "Current transformers"},
    {&ParamButtons::number, "NumberBut", "#", "Numbers of components"},
    {&ParamButtons::group, "GroupBut", "Act.", "Active or all parameter groups for relays"},
    {&ParamButtons::filter, "FilterBut", "\xA4", "Show only selected components"},
    {&ParamButtons::label, "LabelBut", "lbl", "Show only labels"},
};

}  // namespace

TParamForm::TParamForm(const TCompSet& diagram, std::function<std::string()> title, QWidget* parent)
    : SheetBookForm(parent), diagram_(diagram), title_(std::move(title)) {
  setObjectName("TParamForm");
  setWindowTitle("Parameters");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* panel = new QWidget(central);
  panel->setObjectName("ButPanel");
  // The buttons have to exist before ShowButtonStates, which looks up the group button and sets
  // its text.
  BuildButtons(panel);
  layout->addWidget(panel);
  AddSheetArea(*layout, "Edit tab caption", "Params", "ParamMemo", ToQString(kParamFirstPageHint));
  setCentralWidget(central);
  // BuildMenus dereferences the base form's tabs_, which therefore has to exist by now.
  BuildMenus();
  ShowButtonStates();
}

TParamForm::~TParamForm() = default;

void TParamForm::BuildButtons(QWidget* panel) {
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  for (const ParamButtonSpec& spec : kParamButtons) {
    QToolButton* button = buttons_.Add(*panel, spec.member, spec.name, ToQString(spec.caption), spec.hint);
    row->addWidget(button);
    // Each connection keeps its own copy of the member pointer, which tells the rules which flag
    // was pressed.
    const auto member = spec.member;
    connect(button, &QToolButton::toggled, this, [this, member](bool down) {
      rules_.SetDown(member, down);
      // The whole row is shown again, not just the pressed button, so that it matches whatever the
      // rules hold after SetDown.
      ShowButtonStates();
    });
  }
  row->addStretch();
}

void TParamForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&New page", this, &TParamForm::PageItemClick);
  file->addAction("Save file &As...", this, &TParamForm::SaveAs);
  file->addAction("&Print active sheet", this, &TParamForm::Print);
  // Exit hides the window, so its sheets and button states are still there when it is shown again.
  file->addAction("E&xit", this, &QWidget::hide);
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addAction("&Edit tab caption", this, &TParamForm::EditCaption);
  AddDeleteItems(*edit, "&Delete active sheet", "Delete A&ll sheets", *tabs_, rules_.book);
}

// The rules are the source and the buttons follow. The group button also changes its caption, and
// is green while down and blue while up.
void TParamForm::ShowButtonStates() {
  buttons_.ShowChecked(rules_.down);
  QToolButton* group = Button(&ParamButtons::group);
  group->setText(rules_.GroupCaption());
  group->setStyleSheet(rules_.down.group ? "color: green" : "color: blue");
}

void TParamForm::PageItemClick() {
  ParamRequest request;
  // Without a title function the sheet gets an empty title.
  request.title = title_ ? title_() : std::string();
  StampNow(request);
  // When the rules write no page, there is no new last page in the book, and adding a tab would
  // show an old one.
  if (!rules_.NewPage(diagram_, std::move(request))) return;
  AddLastPageTab()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool TParamForm::SaveAllSheets(const QString& fileName) {
  // Has to come before Save, or changes made in the tabs would be missing from the file.
  SyncBookFromTabs(*tabs_, rules_.book);
  const ParamWindow::SaveResult result = rules_.Save(fileName.toStdString());
  // A failure opens a warning box the user has to close; a success leaves its message, if there is
  // one, in the status bar.
  if (!result.file.ok)
    QMessageBox::warning(this, windowTitle(), ToQString(result.message));
  else if (!result.message.empty())
    statusBar()->showMessage(QString::fromStdString(result.message));
  return result.file.ok;
}

void TParamForm::SaveAs() {
  const QString file = AskSaveFile("Save all parameter report sheets",
                                   QString::fromStdString(DialogStartFolder(rules_.Folder()).string()),
                                   "text files (*.txt);;all files (*.*)");
  // An empty name means the file dialog was cancelled, and nothing is written.
  if (!file.isEmpty()) SaveAllSheets(file);
}

}  // namespace netprot
