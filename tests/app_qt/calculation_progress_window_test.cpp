// A calculation that lasts shows its progress window with its stage and share; Stop ends
// it, the diagram takes no input meanwhile, and the window says the run was stopped.

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <string>

#include "app/calculation_controller.h"
#include "app/qt/progress_window.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class CalculationProgressWindowTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    HideComponentMenu();
  }
  ProgressWindow* Progress() { return window->findChild<ProgressWindow*>("ProgressWindow"); }
};

TEST_F(CalculationProgressWindowTest, ALongRunShowsItsProgressStopEndsItAndTheDiagramTakesNoInput) {
  TComp& load = Place("Load_d", 320, 144);
  const Point at = load.GetXYsnap();
  const int left = load.Left(), top = load.Top();
  ProgressWindow* progress = Progress();
  ASSERT_NE(progress, nullptr);

  QElapsedTimer sinceClick;
  qint64 shownAfter = -1;
  int reportsAfterStop = 0;
  bool stopClicked = false;
  window->Calculations().SetWork(CalculationWork::SolveNetwork, [&] {
    for (int k = 0; k < 1000; ++k) {
      window->Progress().Report("Working", k, 1000);
      if (stopClicked) ++reportsAfterStop;
      QThread::msleep(5);
      if (!progress->isVisible() || stopClicked) continue;
      shownAfter = sinceClick.elapsed();
      EXPECT_EQ(In<QLabel>(progress, "ProgressStage")->text(), "Working");
      EXPECT_GT(In<QProgressBar>(progress, "ProgressBar")->value(), 0);
      // A drag on the load moves nothing while the run lasts.
      const QPoint from(left + at.x, top + at.y);
      QTest::mousePress(&window->View(), Qt::LeftButton, {}, from);
      QTest::mouseMove(&window->View(), from + QPoint(64, 64));
      QTest::mouseRelease(&window->View(), Qt::LeftButton, {}, from + QPoint(64, 64));
      EXPECT_EQ(load.Left(), left);
      EXPECT_EQ(load.Top(), top);
      QTest::mouseClick(In<QPushButton>(progress, "StopBut"), Qt::LeftButton);
      stopClicked = true;
    }
    return true;
  });
  Diagram().SetModified(false);
  auto* timer = Child<QTimer>("AdmatTimer");
  sinceClick.start();
  QTest::mouseClick(Child<QToolButton>("AdmatBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive() && !dialogs.informed.empty(); }, 20000));

  EXPECT_GE(shownAfter, 450);  // not before half a second after the click
  EXPECT_TRUE(stopClicked);
  EXPECT_LE(reportsAfterStop, 1);  // the report after the click stops the run
  EXPECT_EQ(dialogs.informed.back(), std::string(kCalculationStopped) + "stopped by the user");
  EXPECT_FALSE(progress->isVisible());
  EXPECT_FALSE(Diagram().Modified());
  EXPECT_FALSE(window->View().InputRefused());
}

// Stop clicked after the run's last report, while it puts its results in place: the click
// waits for its turn, and still stops the run before its results stay.
TEST_F(CalculationProgressWindowTest, AStopClickedAfterTheLastReportStillStops) {
  ProgressWindow* progress = Progress();
  window->Calculations().SetWork(CalculationWork::SolveNetwork, [&] {
    for (int k = 0; k < 400 && !progress->isVisible(); ++k) {
      window->Progress().Report("Working", k, 400);
      QThread::msleep(5);
    }
    EXPECT_TRUE(progress->isVisible());
    auto* stop = In<QPushButton>(progress, "StopBut");
    QMetaObject::invokeMethod(stop, [stop] { stop->click(); }, Qt::QueuedConnection);
    return true;
  });
  auto* timer = Child<QTimer>("AdmatTimer");
  QTest::mouseClick(Child<QToolButton>("AdmatBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive() && !progress->isVisible(); }, 20000));
  ASSERT_FALSE(dialogs.informed.empty());
  EXPECT_EQ(dialogs.informed.back(), std::string(kCalculationStopped) + "stopped by the user");
  EXPECT_FALSE(window->View().InputRefused());
}

// A run started from a window kept on top (the faults at all buses): the progress window, modal,
// is kept above every window of the program, that one among them, so that the Stop button stays
// in reach, and that window is the active one again when the run ends, so that the message
// about the run opens over it.
TEST_F(CalculationProgressWindowTest, TheProgressWindowBelongsToTheWindowTheRunStartsFrom) {
  QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  onTop.show();
  onTop.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&onTop));
  ProgressWindow* progress = Progress();
  progress->Begin();
  for (int k = 0; k < 200 && !progress->isVisible(); ++k) {
    progress->Report("Working", k, 200);
    QThread::msleep(5);
  }
  ASSERT_TRUE(progress->isVisible());
  ASSERT_NE(progress->windowHandle(), nullptr);
  EXPECT_EQ(progress->windowHandle()->transientParent(), nullptr);
  EXPECT_TRUE(progress->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  progress->End();
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &onTop);
}

TEST_F(CalculationProgressWindowTest, AShortRunShowsNoProgressWindow) {
  bool everShown = false;
  window->Calculations().SetWork(CalculationWork::SolveNetwork, [&] {
    for (int k = 0; k < 20; ++k) {
      window->Progress().Report("Working", k, 20);
      everShown = everShown || Progress()->isVisible();
      QThread::msleep(10);
    }
    return true;
  });
  auto* timer = Child<QTimer>("AdmatTimer");
  QTest::mouseClick(Child<QToolButton>("AdmatBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
  EXPECT_FALSE(everShown);
  EXPECT_TRUE(dialogs.informed.empty());
}

}  // namespace
}  // namespace netprot
