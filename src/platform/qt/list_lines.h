#pragma once

#include <string>
#include <vector>

class QListWidget;

namespace netprot {

// The list shows the lines with line `selected` current (none out of range). A list that
// shows these lines already keeps its items, so its scrolling and a click on it in progress
// stay as they are.
void ShowListLines(QListWidget& list, const std::vector<std::string>& lines, int selected);

}  // namespace netprot
