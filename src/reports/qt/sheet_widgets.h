#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QTabWidget;
class QWidget;

namespace netprot {

class ReportBook;

// What the report and parameter report windows share: the sheet font, a sheet's text
// control, the book's lines read back from the controls, and printing.
QFont SheetFont();
QPlainTextEdit* NewSheetEdit(QWidget* parent, const QString& name);
void ShowSheetLines(QPlainTextEdit& edit, const std::vector<std::string>& lines);
// Every page's lines from its control (the user may have edited them).
void SyncBookFromTabs(const QTabWidget& tabs, ReportBook& book);
// The tab-page commands: the caption editor shown on the active page's caption, a page's
// caption applied through the book's rules (a refusal shown), the active sheet deleted when
// confirmed, and all sheets deleted.
void StartCaptionEdit(QLineEdit& editor, const QTabWidget& tabs);
void ApplyTabCaption(QTabWidget& tabs, ReportBook& book, int index, const QString& caption);
void DeleteActiveTab(QTabWidget& tabs, ReportBook& book, bool confirmed);
void DeleteAllTabSheets(QTabWidget& tabs, ReportBook& book);
// The edit menu's two delete items, each asking first ("Really delete the active page ?",
// "Really delete All pages ?"); the first page is never deleted.
void AddDeleteItems(QMenu& edit, const char* activeItem, const char* allItem, QTabWidget& tabs, ReportBook& book);
// The lines in the sheet font, going on to a new printer page when one is full.
void PrintSheetLines(QPrinter& printer, const std::vector<std::string>& lines);

}  // namespace netprot
