#include <QApplication>

#include "app/program_location.h"
#include "app/qt/main_window.h"
#include "app/qt/startup.h"
#include "app/qt/window_shells.h"
#include "platform/heap_reuse.h"
#include "platform/qt/program_font.h"

int main(int argc, char* argv[]) {
  netprot::KeepFreedMemoryForReuse();
  QApplication app(argc, argv);
  QApplication::setApplicationName("NetProt");
  netprot::UseProgramFont();
  netprot::ApplyUserLocale();
  // The windows in their order: the main window first, the last one completes the start-up.
  netprot::Tpelmoo mainWindow(netprot::ProgramLocationOf(QApplication::applicationFilePath().toStdString()));
  netprot::CreateProgramWindows(mainWindow);
  mainWindow.show();
  return QApplication::exec();
}
