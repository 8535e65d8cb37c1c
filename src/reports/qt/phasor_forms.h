#pragma once

#include <QWidget>

#include "reports/phasor_windows.h"

class QMenu;
class QMenuBar;
class QTableWidget;

namespace netprot {

class PhasorPicture;

// The frame the three phasor windows share: the phase and the sequence table with their
// circle diagrams, the View menu and the scale buttons. The tables and the drawing are the
// core's; this window only shows them and passes the user's choices on.
class TPhasorForm : public QWidget {
  Q_OBJECT

 public:
  TPhasorForm(PhasorWindowCore& core, const QString& caption, QWidget* parent = nullptr);
  ~TPhasorForm() override;

  // Shows the tables and pictures again from the core.
  void Reload();
  QTableWidget* PhaseTable() const { return tables_[0]; }
  QTableWidget* SequenceTable() const { return tables_[1]; }

 protected:
  void hideEvent(QHideEvent* event) override;
  QMenu* AddMenu(const QString& title);

  PhasorWindowCore& core_;

 private:
  void SetView(int mode);
  void FillTable(QTableWidget* table, const TPhasorGrid& grid);

  QMenuBar* menuBar_ = nullptr;
  QTableWidget* tables_[2] = {};
  PhasorPicture* pictures_[2] = {};
  QWidget* halves_[2] = {};
};

// "Current Phasors".
class TCurrPhasorForm : public TPhasorForm {
  Q_OBJECT
 public:
  explicit TCurrPhasorForm(CurrentPhasorWindow& window, QWidget* parent = nullptr);
};

// "Component phasors".
class TCompPhasorForm : public TPhasorForm {
  Q_OBJECT
 public:
  explicit TCompPhasorForm(ComponentPhasorWindow& window, QWidget* parent = nullptr);
};

// "Voltage phasors".
class TVoltPhasorForm : public TPhasorForm {
  Q_OBJECT
 public:
  explicit TVoltPhasorForm(VoltagePhasorWindow& window, QWidget* parent = nullptr);
};

}  // namespace netprot
