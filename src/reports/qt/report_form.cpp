/*
 * Runs the report window: a panel of toggle buttons, a tabbed area of report sheets and the menus
 * around them. The button states live in rules_; a toggle changes the rules first, and
 * ShowButtonStates then copies them back to the widgets. A new page takes its texts from the
 * callback, is written by the rules into their book and then gets a tab. Since sheets can be
 * edited in the tabs, saving first brings the book up to date from them.
 */
#include "reports/qt/report_form.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/diagram/diagram.h"
#include "platform/home_folder.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "reports/qt/decimals_dialog.h"
#include "reports/qt/sheet_widgets.h"

namespace netprot {

namespace {

using ButtonSpec = ToggleButtonSpec<ReportButtons>;

// The toggle buttons in their panel order.
const ButtonSpec kButtons[] = {
    {&ReportButtons::amp, "AmpBut", "Ap", "Report phase currents"},
    {&ReportButtons::time, "TimeBut", "t", "Include activation times"},
    {&ReportButtons::volt, "VoltBut", "Vp", "Report phase voltages"},
    {&ReportButtons::pu, "PuBut", "pu", "Include per unit voltages"},
    {&ReportButtons::ohm, "OhmBut", "Wf", "Report phase Impedances"},
    {&ReportButtons::zoneTime, "ZoneTimeBut", "zt", "include zone time"},
    {&ReportButtons::abc, "AbcBut", "abc", "Phase a or all phases"},
    {&ReportButtons::zero, "ZeroBut", "+-0", "Zero seq. or all sequences"},
    {&ReportButtons::fault, "FaultBut", "fault", "Include fault location"},
    {&ReportButtons::notes, "NotesBut", "notes", "include notes"},
    {&ReportButtons::shortCurr, "ShortCurrBut", "Ik\"", "include short circuit current"},
    {&ReportButtons::title, "TitleBut", "Titles", "Change titels in the report"},
    {&ReportButtons::watt, "WattBut", "W", "Report powers"},
    {&ReportButtons::ctWatt, "CTWattBut", "Wct", "Report powers of current transformers"},
    {&ReportButtons::trLine, "TrLineBut", "-/-/-/-", "Transmission lines: Power and ampacity "},
    {&ReportButtons::trafo, "TrafoBut", "-oo-", "2w-transformers: Power and ampacity "},
    {&ReportButtons::actime, "ActimeBut", "s, A", "activation times and currents of relays"},
    {&ReportButtons::impedance, "ImpedanceBut", "Z012", "Sequence impedances"},
    {&ReportButtons::tap, "TapBut", "tap", "Tap changer positions"},
    {&ReportButtons::filter, "FilterBut", "\xA4", "Show only selected components"},
    {&ReportButtons::ampSeq, "AmpSeqBut", "Aq", "Report sequence currents"},
    {&ReportButtons::voltSeq, "VoltSeqBut", "Vq", "Report sequence voltages"},
    {&ReportButtons::ohmGround, "OhmGroundBut", "Wo", "Report ground impedances"},
    {&ReportButtons::shortBut, "ShortBut", "3ph", "3 phase Short Circuit"},
    {&ReportButtons::twoShort, "TwoShortBut", "2ph", "Line to Line Short"},
    {&ReportButtons::earthFault, "EarthFaultBut", "1ph", "Line to earth fault"},
    {&ReportButtons::llEarth, "LLEarthBut", "2phE", "Line To Line To Earth Fault"},
    {&ReportButtons::bus, "BusBut", "bus", "Currents at buses"},
    {&ReportButtons::voltMet, "VoltMetBut", "V", "Currents at Voltmeters"},
    {&ReportButtons::z012, "Z012But", "Z012", ""},
};

// The buttons stand in two rows beside "OK", so that the panel fits the window's 860
// pixels.
constexpr int kButtonsPerRow = 15;

}  // namespace

// The order of building matters: the sheet area has to be in place before tabEdit_ is limited and
// before BuildMenus dereferences tabs_, and the buttons have to exist before ShowButtonStates
// looks them up.
TReportForm::TReportForm(TCompSet& diagram, std::function<ReportRequest()> texts, QWidget* parent)
    : SheetBookForm(parent), diagram_(diagram), texts_(std::move(texts)) {
  setObjectName("ReportForm");
  setWindowTitle("ReportForm");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* panel = new QWidget(central);
  BuildButtons(panel);
  layout->addWidget(panel);
  AddSheetArea(*layout, "Edit Tab label, max. 12 char.", "Reports", "FirstMemo", ToQString(kReportFirstPageHint));
  tabEdit_->setMaxLength(30);
  setCentralWidget(central);
  decimals_ = new TDecimalsDlg(rules_, this);
  BuildMenus();
  ShowButtonStates();
}

TReportForm::~TReportForm() = default;

void TReportForm::BuildButtons(QWidget* panel) {
  auto* rows = new QGridLayout(panel);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  auto* ok = new QPushButton("OK", panel);
  ok->setObjectName("OKBut");
  ok->setToolTip("write a new page of report");
  // Return on the focused button writes the page, as Space does.
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &TReportForm::TabNewClick);
  // "OK" fills column 0 over both rows, which is why the toggle buttons start at column 1.
  rows->addWidget(ok, 0, 0, 2, 1);
  // "Wf" and "Wo": the ohm sign is the Symbol face's "W".
  const Font symbol{.name = "Symbol", .size = 8};
  // Counts the buttons in table order, and row and column follow from it. With 15 to a row, place
  // 14 lands in row 0, column 15, and place 15 in row 1, column 1. Inserting an entry in the table
  // therefore shifts every button after it.
  int place = 0;
  for (const ButtonSpec& spec : kButtons) {
    const bool ohm = spec.member == &ReportButtons::ohm || spec.member == &ReportButtons::ohmGround;
    QToolButton* button = buttons_.Add(*panel, spec.member, spec.name,
                                       ohm ? FontText(symbol, spec.caption) : ToQString(spec.caption), spec.hint);
    if (ohm) button->setFont(ToQFont(symbol));
    rows->addWidget(button, place / kButtonsPerRow, 1 + place % kButtonsPerRow);
    ++place;
    const auto member = spec.member;
    // Qt emits toggled whenever the checked state changes, by a click or by setChecked, but not
    // when the same state is set again. The member pointer is captured by value because the loop
    // variable is gone by the time the handler runs.
    connect(button, &QToolButton::toggled, this, [this, member](bool down) {
      if (member == &ReportButtons::volt) {
        // This button goes through the rules instead of setting its flag directly, because the
        // outcome depends on the diagram's operation, read at the moment of the press.
        rules_.SetVoltDown(down, diagram_.Calculation().applOp);
      } else {
        rules_.down.*member = down;
        // The line and transformer tables share one group: one releases the other.
        if (down && member == &ReportButtons::trLine) rules_.down.pu = false;
        if (down && member == &ReportButtons::pu) rules_.down.trLine = false;
      }
      // The whole panel is shown again, not just the pressed button, as one press can change the
      // flags of others.
      ShowButtonStates();
    });
  }
  // The empty column after the last button takes the spare width, so the buttons stay packed to
  // the left when the window grows.
  rows->setColumnStretch(kButtonsPerRow + 1, 1);
}

void TReportForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&New page", this, &TReportForm::TabNewClick);
  file->addAction("Save File &As...", this, &TReportForm::SaveAs);
  file->addAction("&Print active sheet", this, &TReportForm::Print);
  // Exit only hides the window, so the form object and its pages remain for the next showing.
  file->addAction("E&xit", this, &QWidget::hide);
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addAction("&Edit Tab Caption", this, &TReportForm::EditCaption);
  // Tabs and book are both handed over because they hold the same pages and have to lose them
  // together.
  AddDeleteItems(*edit, "&Delete active page", "Delete A&ll pages", *tabs_, rules_.book);
  QAction* options = menuBar()->addAction("Decimals");
  options->setObjectName("OptionsMenu");
  // The one dialog made in the constructor is used each time; raise brings it forward if it is
  // already open behind another window.
  connect(options, &QAction::triggered, this, [this] {
    decimals_->Activate();
    decimals_->show();
    decimals_->raise();
  });
}

// Copies one way, from the rules to the widgets: pressed, enabled and, for "pu", visible. Code
// that changes the rules has to call this afterwards, or the panel shows the old state.
void TReportForm::ShowButtonStates() {
  buttons_.ShowChecked(rules_.down);
  for (const auto& [member, button] : buttons_.All()) button->setEnabled(rules_.enabled.*member);
  Button(&ReportButtons::pu)->setVisible(rules_.puVisible);
}

void TReportForm::TabNewClick() {
  // The sheet takes the buttons as they stand: their rules follow the operation, not the
  // sheets.
  ReportRequest request = texts_ ? texts_() : ReportRequest{};
  // The stamp has to come before NewPage, which is given the request by move.
  StampNow(request);
  // When the rules refuse the page, no tab is added, so the tabs don't get ahead of the book.
  if (!rules_.NewPage(diagram_, std::move(request))) return;
  AddLastPageTab();
}

// Edits made in the tabs reach the file only through the sync, so it comes before the write. A
// failure is shown to the user here, and the result also tells the caller.
bool TReportForm::WriteReportFile(const QString& fileName) {
  SyncBookFromTabs(*tabs_, rules_.book);
  const FileWriteResult result = rules_.book.Write(fileName.toStdString());
  if (!result.ok) QMessageBox::warning(this, windowTitle(), ToQString(result.error));
  return result.ok;
}

void TReportForm::SaveAs() {
  const QString file = AskSaveFile("Save all report sheets", QString::fromStdString(DialogStartFolder(folder_).string()),
                                   "Text files (*.txt);;All files (*.*)");
  // The name is empty when the user cancels; nothing is written and the remembered folder stays.
  if (file.isEmpty()) return;
  WriteReportFile(file);
  const std::string folder = FolderOfPath(file.toStdString());
  // The next dialog starts in this folder. A result of one character or none, such as "/", is not
  // kept and the earlier folder remains.
  if (folder.size() > 1) folder_ = folder;
}

}  // namespace netprot
