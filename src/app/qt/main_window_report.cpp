#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>

#include "app/qt/all_short_form.h"
#include "app/qt/main_window.h"
#include "app/qt/window_placement.h"
#include "platform/qt/qt_text.h"
#include "reports/qt/decimals_dialog.h"
#include "reports/qt/report_form.h"

namespace netprot {

void Tpelmoo::BuildReportWindow() {
  // A sheet takes the title, the displayed time and the sequence-impedance report from
  // this window.
  reportForm_ = std::make_unique<TReportForm>(diagram_, [this] {
    ReportRequest request;
    request.relayReadings = &protection_;
    request.title = diagram_.FileLists().title;
    if (timeEdit_ != nullptr) request.timeText = FromQString(timeEdit_->text());
    request.allBusFaultImpedance = diagram_.Calculation().coordinationFaultImpedanceText;
    if (outMemo_ != nullptr)
      for (const QString& line : outMemo_->toPlainText().split('\n'))
        request.sequenceImpedanceMemo.push_back(FromQString(line));
    return request;
  });
  // The report's "Decimals" dialog opens beside the report, as the report's own window.
  RegisterProgramWindow("TDecimalsDlg", &reportForm_->DecimalsDialog());
  reportOperationSet_ = diagram_.Events().operationSet.Subscribe([this](int applOp, int faultMethod) {
    reportForm_->Rules().OperationSet(applOp, faultMethod);
    reportForm_->ShowButtonStates();
  });
  reportItem_ = menus_.Action(MenuCommand::Report);
  // The buttons followed the operations while the window was hidden; showing it changes none
  // of them.
  BindReportItem(MenuCommand::Report, *reportForm_);
  reportCalculationEvents_ = calculations_.events.Subscribe([this](CalculationEvent event) {
    if (event != CalculationEvent::Prepared) {
      reportForm_->Rules().Sync(diagram_);
      reportForm_->ShowButtonStates();
    }
  });
}

void Tpelmoo::BindReportItem(MenuCommand command, SheetBookForm& form) {
  QAction* item = menus_.Action(command);
  menus_.Bind(command, &form, [this, &form, item](bool shown) {
    // Minimised from its title bar the window is still open, out of sight (no task bar may
    // show it): the item brings it back normal rather than closing it.
    if (!shown && form.isMinimized()) {
      const QSignalBlocker keep(item);
      item->setChecked(true);
      shown = true;
    }
    if (shown) {
      form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
      placement_->PlaceNow(form);
    }
    form.setVisible(shown);
    if (shown) form.raise();
  });
  // The item may be gone first while the program closes.
  form.onHidden = [item = QPointer<QAction>(item)] {
    if (item != nullptr) item->setChecked(false);
  };
}

void Tpelmoo::SyncReportButtons() {
  reportForm_->Rules().Sync(diagram_);
  reportForm_->ShowButtonStates();
  // The fault at all buses chose among its report buttons.
  if (TAllShortForm* allShort = windows_.allShort) allShort->ShowReportButtons();
}

}  // namespace netprot
