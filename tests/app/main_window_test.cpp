#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/qt/main_window.h"

namespace netprot {
namespace {

// One QApplication for the whole binary, on the offscreen platform.
QApplication& App() {
  static int argc = 1;
  static char name[] = "app_qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

TEST(MainWindow, OpensEmptyAndClosesCleanly) {
  App();
  Tpelmoo window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_NE(window.findChild<QWidget*>("diagramArea"), nullptr);
  EXPECT_TRUE(window.close());
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace netprot
