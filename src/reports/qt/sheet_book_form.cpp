#include "reports/qt/sheet_book_form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "reports/qt/sheet_widgets.h"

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
  connect(tabEdit_, &QLineEdit::editingFinished, this, [this] {
    if (!tabEdit_->isVisible()) return;
    tabEdit_->hide();
    ApplyCaption(tabEdit_->text());
  });
  layout.addWidget(tabEdit_);
  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(tabsName);
  QPlainTextEdit* first = NewSheetEdit(tabs_, firstSheetName);
  // A placeholder: shown only while the page is empty, never saved or printed.
  first->setPlaceholderText(firstSheetHint);
  tabs_->addTab(first, "First");
  layout.addWidget(tabs_);
}

void SheetBookForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (onHidden) onHidden();
}

void SheetBookForm::PrintAll(QPrinter& printer) {
  SyncBookFromTabs(*tabs_, Book());
  PrintBook(printer, Book());
}

void SheetBookForm::Print() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintAll(printer);
}

void SheetBookForm::EditCaption() { StartCaptionEdit(*tabEdit_, *tabs_); }

void SheetBookForm::ApplyCaption(const QString& caption) { ApplyTabCaption(*tabs_, Book(), caption); }

void SheetBookForm::DeleteActivePage(bool confirmed) { DeleteActiveTab(*tabs_, Book(), confirmed); }

}  // namespace netprot
