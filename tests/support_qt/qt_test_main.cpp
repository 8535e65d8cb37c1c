#include <gtest/gtest.h>
#include <QApplication>

#include "platform/qt/program_font.h"

int main(int argc, char** argv) {
  // Offscreen unless a platform is named (a screenshot under a virtual X server, say).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The windows under test show their texts as the program shows them.
  netprot::UseProgramFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
