/*
 * Adapts a window's two callbacks, one for each typed character and one for the whole text, to the
 * hooks that GridCellEditing attaches to the grid.
 */
#include "params/qt/key_edit_cells.h"

#include <QTableWidget>

#include "platform/qt/grid_cell_editing.h"

namespace netprot {

void EditByKey(QTableWidget& grid, KeyEdited edited, KeyFilter key) {
  GridCellEditing::Hooks hooks;
  if (key) hooks.key = [key = std::move(key)](int, int, char typed) { return key(typed); };
  hooks.edited = [edited = std::move(edited)](int row, int col, const QString& text) -> std::optional<QString> {
    // An empty optional passes the refusal on; an accepted text goes back unchanged.
    if (!edited(row, col, text)) return std::nullopt;
    return text;
  };
  // The rules hold the text already.
  hooks.committed = [](int, int, const QString&) {};
  GridCellEditing::Attach(grid, std::move(hooks));
}

}  // namespace netprot
