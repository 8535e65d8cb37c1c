/*
 * Refills a list only when its texts differ from the wanted lines, then sets the current row
 * either way.
 */
#include "platform/qt/list_lines.h"

#include <QListWidget>

#include "platform/qt/qt_text.h"

namespace netprot {

void ShowListLines(QListWidget& list, const std::vector<std::string>& lines, int selected) {
  bool same = list.count() == static_cast<int>(lines.size());
  // With unequal counts `same` starts false, so no index runs past the lines.
  for (int k = 0; same && k < list.count(); ++k)
    same = list.item(k)->text() == ToQString(lines[static_cast<std::size_t>(k)]);
  if (!same) {
    list.clear();
    for (const std::string& line : lines) list.addItem(ToQString(line));
  }
  list.setCurrentRow(selected >= 0 && selected < list.count() ? selected : -1);
}

}  // namespace netprot
