#include "app/qt/progress_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <string>
#include <utility>

#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kWindowWidth = 400;

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent, std::function<void(bool)> busy)
    : QDialog(parent), busy_(std::move(busy)) {
  setObjectName("ProgressWindow");
  setWindowTitle("Calculating");
  setWindowModality(Qt::ApplicationModal);
  // Over the windows that stay on top (the fault-at-all-buses window starts runs too): its
  // Stop button must be there to press.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFixedWidth(kWindowWidth);
  auto* layout = new QVBoxLayout(this);
  stage_ = new QLabel(this);
  stage_->setObjectName("ProgressStage");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar");
  bar_->setRange(0, 1000);
  bar_->setTextVisible(false);
  stop_ = new QPushButton("Stop", this);
  stop_->setObjectName("StopBut");
  stop_->setAutoDefault(false);
  connect(stop_, &QPushButton::clicked, this, [this] { pacer_.AskToStop(); });
  layout->addWidget(stage_);
  layout->addWidget(bar_);
  layout->addWidget(stop_, 0, Qt::AlignRight);
}

void ProgressWindow::Begin() {
  const bool first = !pacer_.Running();
  pacer_.Begin(ProgressPacer::Clock::now());
  if (first && busy_) busy_(true);
}

void ProgressWindow::End() {
  if (!pacer_.End()) return;
  const bool shown = isVisible();
  hide();
  // The window the run started from is the active one again at once, so that a message
  // about the run opens over it (which may stay on top of the others).
  if (shown && starting_ != nullptr && starting_->isVisible()) {
    QApplication::setActiveWindow(starting_);
    starting_->activateWindow();
  }
  if (busy_) busy_(false);
}

void ProgressWindow::Report(std::string_view stage, int done, int total) {
  if (pacer_.StopAsked()) throw CalculationStopped();
  const ProgressPacer::Turn turn = pacer_.Report(ProgressPacer::Clock::now());
  if (!turn.pump) return;
  pacer_.Note(std::string(stage), done, total);
  stage_->setText(ToQString(pacer_.Stage()));
  bar_->setValue(pacer_.PerMille());
  if (turn.show) {
    stop_->setEnabled(true);
    KeepAboveStartingWindow();
    show();
    raise();
  }
  // Until the window shows, no input reaches the other windows; once it shows, it is modal.
  QCoreApplication::processEvents(pacer_.Shown() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  StopIfAsked();
}

void ProgressWindow::Finish() {
  // A click on Stop after the last report waits for its turn: it still stops the run.
  if (pacer_.Shown()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  StopIfAsked();
}

void ProgressWindow::StopIfAsked() {
  if (!pacer_.StopAsked()) return;
  stage_->setText("Stopping...");
  stop_->setEnabled(false);
  throw CalculationStopped();
}

void ProgressWindow::KeepAboveStartingWindow() {
  // The window managers keep a window above the one it belongs to, also above a window that
  // stays on top (the fault-at-all-buses window, from which a run may start).
  QWidget* starting = QApplication::activeWindow();
  if (starting == nullptr || starting == this) starting = parentWidget();
  starting_ = starting;
  if (starting == nullptr) return;
  if (windowHandle() == nullptr) create();
  if (QWindow* own = windowHandle(); own != nullptr && starting->windowHandle() != nullptr)
    own->setTransientParent(starting->windowHandle());
}

void ProgressWindow::reject() {
  // Esc and the window's close button ask to stop; the window goes with the run.
  pacer_.AskToStop();
}

}  // namespace netprot
