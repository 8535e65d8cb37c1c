#pragma once

#include <QString>
#include <QTableWidget>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace netprot {

// A grid of the parameter window: no headers of its own unless given, cells 16 pixels high.
QTableWidget* MakeGrid(QWidget* parent, const char* objectName, int rows, int cols);
// Writes a cell (creating its item), editable or painted in the button-face colour.
void PutCell(QTableWidget& grid, int row, int col, std::string_view text, bool editable);
void PutCell(QTableWidget& grid, int row, int col, const QString& text, bool editable);
// A grid whose input does not read turns yellow, else white.
void SetYellow(QTableWidget& grid, bool yellow);
// The grid keeps no cell chosen (as a window shown again keeps nothing of its last use),
// without telling its listeners.
void ForgetCurrentCell(QTableWidget& grid);
// The grid's size with every shown column and at most `maxRows` shown rows.
void FitGrid(QTableWidget& grid, int maxRows = 1000);
// A grid the focus leaves for another control keeps no cell selected, so that of a window's
// grids only the one the keys go to shows a chosen cell.
void ClearCellWhenLeft(QTableWidget& grid);
// An edit box whose input does not read turns yellow, else white.
void SetEditYellow(QLineEdit& edit, bool yellow);
// A text edit box's text, unless the user is typing in it.
void PutEditText(QLineEdit& edit, std::string_view text);

// The windows' buttons and labels, named as the rules know them.
QPushButton* Button(QWidget* parent, const char* name, const char* caption);
QToolButton* BarButton(QWidget* parent, const char* name, const char* caption, const char* hint, bool checkable);
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text = {});
QLineEdit* NamedEdit(QWidget* parent, const char* name, const char* hint = "");

}  // namespace netprot
