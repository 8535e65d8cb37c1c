#pragma once

#include <QString>
#include <functional>
#include <optional>

class QTableWidget;

namespace netprot {

// The grid's cells hand their text to the window's rules after every key, as the grids
// convert while the user types. The rules' answer false refuses the text: the editor goes
// back to the cell's text. The cell itself is written by the window's refresh, not by the
// editor.
// A window with a key filter gives it as `key`: a typed character as the cell takes it
// (Windows-1252), or none when refused.
using KeyEdited = std::function<bool(int row, int col, const QString& text)>;
using KeyFilter = std::function<std::optional<char>(char typed)>;
void EditByKey(QTableWidget& grid, KeyEdited edited, KeyFilter key = nullptr);

}  // namespace netprot
