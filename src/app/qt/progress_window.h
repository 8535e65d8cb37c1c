#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "app/progress_pacer.h"
#include "model/results/calculation_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace netprot {

// The progress window of a long calculation: the stage, the share done and a Stop button.
// It is the diagram's progress port while the main window lives: a run still going half a
// second after its click shows it (application-modal, so that no other window takes input);
// until then the window system gets its turns without user input. Stop, Esc and closing
// the window stop the run at its next report, or at its end before its results stay.
class ProgressWindow final : public QDialog, public CalculationProgress {
 public:
  // `busy` hears when the outermost run begins (true) and ends (false).
  ProgressWindow(QWidget* parent, std::function<void(bool)> busy);

  void Begin() override;
  void End() override;
  void Report(std::string_view stage, int done, int total) override;
  void Finish() override;
  // The click on a command whose run begins next (after its preparation and timer): the
  // window shows half a second after it.
  void CommandClicked(ProgressPacer::Clock::time_point at) { pacer_.Clicked(at); }

  const ProgressPacer& Pacer() const { return pacer_; }

 protected:
  void reject() override;

 private:
  // Belongs to the window the run was started from, so that it shows above it.
  void KeepAboveStartingWindow();
  // The stop asked for ends the run.
  void StopIfAsked();

  ProgressPacer pacer_;
  std::function<void(bool)> busy_;
  QLabel* stage_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPointer<QWidget> starting_;  // the window the shown run was started from
};

}  // namespace netprot
