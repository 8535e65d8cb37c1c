#pragma once

#include <QWidget>
#include <string_view>

namespace netprot {

class Tpelmoo;

// A window of the program whose content comes with a later subsystem. It is made in its
// place in the start-up order and gives its start-up marks, so the program starts as it
// will with the window's content; it lives until the program ends and stays hidden.
class WindowShell final : public QWidget {
  Q_OBJECT

 public:
  WindowShell(std::string_view windowClass, std::string_view marks, Tpelmoo& mainWindow);
};

// Makes the 48 windows that follow the main window, in their order; the last one completes
// the start-up.
void CreateProgramWindows(Tpelmoo& mainWindow);

}  // namespace netprot
