#include "app/qt/window_shells.h"

#include "app/program_lifecycle.h"
#include "app/qt/main_window.h"
#include "app/qt/option_windows.h"
#include "params/qt/param_form.h"

namespace netprot {

WindowShell::WindowShell(std::string_view windowClass, std::string_view marks, Tpelmoo& mainWindow)
    : QWidget(&mainWindow, Qt::Window) {
  const QString name = QString::fromLatin1(windowClass.data(), static_cast<qsizetype>(windowClass.size()));
  setObjectName(name);
  setWindowTitle(name);
  mainWindow.RegisterProgramWindow(windowClass, this);
  mainWindow.Startup().AddMarks(marks);
}

namespace {

// The parameter window is the diagram's; the main window keeps it as one of its windows.
void RegisterParameterWindow(Tpelmoo& mainWindow, std::string_view marks) {
  auto* window = new TGridForm(mainWindow.Diagram(), &mainWindow);
  mainWindow.RegisterProgramWindow("TGridForm", window);
  mainWindow.Startup().AddMarks(marks);
}

}  // namespace

void CreateProgramWindows(Tpelmoo& mainWindow) {
  // Every window is owned by the main window.
  for (const WindowMarks& window : WindowCreationOrder().subspan(1)) {
    if (window.windowClass == "TUnitsForm")
      new TUnitsForm(mainWindow);
    else if (window.windowClass == "TLabelForm")
      new TLabelForm(mainWindow);
    else if (window.windowClass == "TNoteForm")
      new TNoteForm(mainWindow);
    else if (window.windowClass == "TGridForm")
      RegisterParameterWindow(mainWindow, window.marks);
    else
      new WindowShell(window.windowClass, window.marks, mainWindow);
  }
}

}  // namespace netprot
