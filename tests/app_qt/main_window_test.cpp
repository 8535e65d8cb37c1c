#include <QTest>
#include <gtest/gtest.h>

#include "app/qt/main_window.h"

namespace netprot {
namespace {

TEST(MainWindow, OpensEmptyAndClosesCleanly) {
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
