#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include "platform/qt/program_font.h"
#include "screen_setup.h"

int main(int argc, char** argv) {
  // Qt's own dialogs keep their settings in a folder gone at the run's end.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QTemporaryDir screen;
  netprot::monkey::UseDriverScreen(screen);
  QApplication app(argc, argv);
  netprot::UseProgramFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
