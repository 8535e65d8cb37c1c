#include "app/qt/window_shells.h"

#include "app/program_lifecycle.h"
#include "app/qt/main_window.h"

namespace netprot {

WindowShell::WindowShell(std::string_view windowClass, std::string_view marks, Tpelmoo& mainWindow)
    : QWidget(&mainWindow, Qt::Window) {
  const QString name = QString::fromLatin1(windowClass.data(), static_cast<qsizetype>(windowClass.size()));
  setObjectName(name);
  setWindowTitle(name);
  mainWindow.RegisterProgramWindow(windowClass, this);
  mainWindow.Startup().AddMarks(marks);
}

void CreateProgramWindows(Tpelmoo& mainWindow) {
  for (const WindowMarks& window : WindowCreationOrder().subspan(1))
    new WindowShell(window.windowClass, window.marks, mainWindow);  // owned by the main window
}

}  // namespace netprot
