#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include "platform/qt/program_font.h"

int main(int argc, char** argv) {
  // Offscreen unless a platform is named (a screenshot under a virtual X server, say).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own dialogs keep what the user left in them (a file list's columns, the folders
  // visited) in the user's settings: each test run keeps its own in a folder gone at its end,
  // and finds none from another run.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  // The windows under test show their texts as the program shows them.
  netprot::UseProgramFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
