/*
 * Sets up the Qt application, applies the user's locale before the main window is built, then runs
 * the event loop.
 */
#include <QApplication>

#include "app/qt/main_window.h"
#include "app/qt/startup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("NetProt");
  netprot::ApplyUserLocale();
  netprot::Tpelmoo mainWindow;
  mainWindow.show();
  return QApplication::exec();
}
