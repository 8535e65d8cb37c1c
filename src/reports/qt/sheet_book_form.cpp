#include "reports/qt/sheet_book_form.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "reports/qt/sheet_widgets.h"
#include "reports/report_book.h"
#include "reports/report_sheet.h"

namespace netprot {

SheetBookForm::SheetBookForm(QWidget* parent) : QMainWindow(parent) {
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setGeometry(10, 10, 860, 600);
}

void SheetBookForm::AddSheetArea(QVBoxLayout& layout, const QString& captionHint, const QString& tabsName,
                                 const QString& firstSheetName, const QString& firstSheetHint) {
  QWidget* central = layout.parentWidget();
  tabEdit_ = new QLineEdit(central);
  tabEdit_->setObjectName("TabEdit");
  tabEdit_->setToolTip(captionHint);
  tabEdit_->hide();
  connect(tabEdit_, &QLineEdit::editingFinished, this, [this] { LeaveCaptionEdit(); });
  layout.addWidget(tabEdit_);
  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(tabsName);
  QPlainTextEdit* first = NewSheetEdit(tabs_, firstSheetName);
  // A placeholder: shown only while the page is empty, never saved or printed.
  first->setPlaceholderText(firstSheetHint);
  tabs_->addTab(first, "First");
  layout.addWidget(tabs_);
  // The editor names the page it was opened on: a click on any tab, or another page shown,
  // leaves it, and its caption goes to that page before another one is on show.
  // After a click the caption changes once the click is done: a wider or narrower tab under
  // the pressed button would make it choose another page.
  connect(tabs_->tabBar(), &QTabBar::tabBarClicked, this, [this] { LeaveCaptionEdit(true); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { LeaveCaptionEdit(); });
}

void SheetBookForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The keyboard starts in the page on show, never on a button: a Space right after the show
  // writes no page.
  if (QWidget* page = tabs_->currentWidget()) page->setFocus(Qt::OtherFocusReason);
}

void SheetBookForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // Minimised, the window is still open.
  if (!isHidden()) return;
  // Closing leaves the caption editor: shown again, the window starts without it.
  LeaveCaptionEdit();
  if (onHidden) onHidden();
}

void SheetBookForm::PrintActiveSheet(QPrinter& printer) {
  SyncBookFromTabs(*tabs_, Book());
  PrintSheetLines(printer, Book().PrintedLines(tabs_->currentIndex()));
}

void SheetBookForm::Print() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintActiveSheet(printer);
}

void SheetBookForm::StampNow(std::string& date, std::string& clock) {
  const QDateTime now = QDateTime::currentDateTime();
  date = ReportDateText(now.date().day(), now.date().month(), now.date().year());
  clock = FromQString(now.time().toString());
}

QPlainTextEdit* SheetBookForm::AddLastPageTab() {
  const ReportPage& page = Book().Page(Book().PageCount() - 1);
  QPlainTextEdit* edit = NewSheetEdit(tabs_, "A" + ToQString(page.caption));
  ShowSheetLines(*edit, page.lines);
  tabs_->addTab(edit, ToQString(page.caption));
  return edit;
}

QString SheetBookForm::AskSaveFile(const QString& caption, const QString& folder, const QString& filter) {
  QFileDialog dialog(this, caption, folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("txt");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void SheetBookForm::EditCaption() {
  LeaveCaptionEdit();
  captionPage_ = tabs_->currentWidget();
  StartCaptionEdit(*tabEdit_, *tabs_);
}

void SheetBookForm::LeaveCaptionEdit(bool afterEvent) {
  // Shown, not visible: the editor of a window being closed is left all the same.
  if (tabEdit_->isHidden()) return;
  tabEdit_->hide();
  const QPointer<QWidget> page = captionPage_;
  captionPage_ = nullptr;
  const QString caption = tabEdit_->text();
  const auto apply = [this, page, caption] {
    // A page deleted while the editor was open takes no caption.
    const int index = tabs_->indexOf(page);
    if (index >= 0) ApplyTabCaption(*tabs_, Book(), index, caption);
  };
  if (afterEvent)
    QTimer::singleShot(0, this, apply);
  else
    apply();
}

void SheetBookForm::ApplyCaption(const QString& caption) {
  ApplyTabCaption(*tabs_, Book(), tabs_->currentIndex(), caption);
}

void SheetBookForm::DeleteActivePage(bool confirmed) { DeleteActiveTab(*tabs_, Book(), confirmed); }

}  // namespace netprot
