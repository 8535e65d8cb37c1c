/*
 * Keeps the notebook's tabs and the pages of a `ReportBook` in step: tab i shows page i, so a
 * rename or a single delete goes to the book first and reaches the tabs only when the book accepts
 * it. Text typed into a control gets into the book only through `SyncBookFromTabs`, which has to
 * run before the book's lines are used. The rest builds the text controls and paints lines on a
 * printer in the same font.
 */
#include "reports/qt/sheet_widgets.h"

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStringList>
#include <QTabWidget>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_text.h"
#include "reports/report_book.h"

namespace netprot {

QFont SheetFont() {
  QFont font(QStringLiteral("Courier"), 10);
  // Where Courier is missing, the hint makes Qt look for another fixed-pitch font; the tables are
  // aligned with blanks and need equal character widths.
  font.setStyleHint(QFont::Monospace);
  return font;
}

QPlainTextEdit* NewSheetEdit(QWidget* parent, const QString& name) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(name);
  edit->setFont(SheetFont());
  edit->setFrameStyle(QFrame::NoFrame);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setStyleSheet("background: white");
  return edit;
}

void ShowSheetLines(QPlainTextEdit& edit, const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << ToQString(line);
  edit.setPlainText(texts.join('\n'));
}

void SyncBookFromTabs(const QTabWidget& tabs, ReportBook& book) {
  for (int i = 0; i < tabs.count() && i < book.PageCount(); ++i) {
    auto* edit = qobject_cast<QPlainTextEdit*>(tabs.widget(i));
    if (edit == nullptr) continue;
    std::vector<std::string> lines;
    const QString text = edit->toPlainText();
    // Splitting an empty text would give one empty line, so an empty control leaves its page with
    // no lines at all.
    if (!text.isEmpty())
      for (const QString& line : text.split('\n')) lines.push_back(FromQString(line));
    book.Page(i).lines = std::move(lines);
  }
}

void StartCaptionEdit(QLineEdit& editor, const QTabWidget& tabs) {
  editor.setText(tabs.tabText(tabs.currentIndex()));
  editor.show();
  editor.setFocus();
}

void ApplyTabCaption(QTabWidget& tabs, ReportBook& book, int index, const QString& caption) {
  const ReportBook::RenameResult result = book.Rename(index, FromQString(caption));
  if (!result.message.empty()) QtDialogs(tabs.window()).Inform(result.message);
  if (result.renamed) tabs.setTabText(index, caption);
}

void DeleteActiveTab(QTabWidget& tabs, ReportBook& book, bool confirmed) {
  const int index = tabs.currentIndex();
  // The book refuses index 0 and the -1 of a notebook without tabs, and then no tab is removed.
  if (!confirmed || !book.Delete(index)) return;
  QWidget* page = tabs.widget(index);
  tabs.removeTab(index);
  // `removeTab` takes the widget out of the notebook without deleting it; `deleteLater` frees it
  // once control is back in the event loop.
  page->deleteLater();
}

void DeleteAllTabSheets(QTabWidget& tabs, ReportBook& book) {
  book.DeleteAllSheets();
  while (tabs.count() > 1) {
    QWidget* page = tabs.widget(tabs.count() - 1);
    tabs.removeTab(tabs.count() - 1);
    page->deleteLater();
  }
}

void AddDeleteItems(QMenu& edit, const char* activeItem, const char* allItem, QTabWidget& tabs, ReportBook& book) {
  const auto asked = [&tabs](const char* question) {
    return QtDialogs::AskingFrom(*tabs.window()).Warn(question, DialogButtons::YesNo) == DialogAnswer::Yes;
  };
  QObject::connect(edit.addAction(activeItem), &QAction::triggered, &tabs, [&tabs, &book, asked] {
    // Tested before asking, so the first page brings up no question.
    if (tabs.currentIndex() <= 0) return;
    DeleteActiveTab(tabs, book, asked("Really delete the active page ?"));
  });
  QObject::connect(edit.addAction(allItem), &QAction::triggered, &tabs, [&tabs, &book, asked] {
    if (asked("Really delete All pages ?")) DeleteAllTabSheets(tabs, book);
  });
}

void PrintSheetLines(QPrinter& printer, const std::vector<std::string>& lines) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  painter.setFont(SheetFont());
  const int lineHeight = painter.fontMetrics().lineSpacing();
  const int pageHeight = painter.viewport().height();
  // y is the baseline of the text, so the first line stands one line height below the top edge.
  int y = lineHeight;
  for (const std::string& line : lines) {
    if (y > pageHeight) {
      if (!printer.newPage()) break;
      y = lineHeight;
    }
    painter.drawText(0, y, ToQString(line));
    y += lineHeight;
  }
  painter.end();
}

}  // namespace netprot
