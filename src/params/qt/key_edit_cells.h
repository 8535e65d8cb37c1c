#pragma once

#include <QString>
#include <functional>

class QTableWidget;

namespace netprot {

// The grid's cells hand their text to the window's rules after every key, as the grids
// convert while the user types. The rules' answer false refuses the text: the editor goes
// back to the cell's text. The cell itself is written by the window's refresh, not by the
// editor.
using KeyEdited = std::function<bool(int row, int col, const QString& text)>;
void EditByKey(QTableWidget& grid, KeyEdited edited);

}  // namespace netprot
