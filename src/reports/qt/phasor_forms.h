#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/qt/picture_export.h"
#include "reports/phasor_windows.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace netprot {

class PhasorPicture;

// The frame the three phasor windows share: the phase and the sequence table with their
// circle diagrams, the View menu and the scale buttons. The tables and the drawing are the
// core's; this window only shows them and passes the user's choices on.
class TPhasorForm : public QWidget {
  Q_OBJECT

 public:
  // `readouts`: the names of the phase and the sequence picture's read-out lines.
  TPhasorForm(PhasorWindowCore& core, const QString& caption, std::array<const char*, 2> readouts,
              QWidget* parent = nullptr);
  ~TPhasorForm() override;

  // Shows the tables and pictures again from the core.
  void Reload();
  QTableWidget* PhaseTable() const { return tables_[0]; }
  QTableWidget* SequenceTable() const { return tables_[1]; }
  // The phase (0) and the sequence (1) picture, and the read-out line under it.
  QWidget* Picture(int which) const;
  QLineEdit* Readout(int which) const;

  // "&Export diagram...": the window in the chosen format; the dialog's folder follows the
  // file. Tests choose the file themselves.
  using FileChooser = std::function<std::optional<ChosenPictureFile>()>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void SetMessageShower(std::function<void(const std::string&)> show) { showMessage_ = std::move(show); }
  FileWriteResult ExportPicture(const std::filesystem::path& file, PictureFileFormat format);

 protected:
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  QMenu* AddMenu(const QString& title);
  // Any mouse button starts a label drag on the picture (else only the left one).
  void DragWithAnyButton(int which);

  PhasorWindowCore& core_;

 private:
  void BuildFileMenu();
  void BuildCellControls();
  void SetView(int mode);
  void FillTable(QTableWidget* table, const TPhasorGrid& grid);
  void CellClicked(int which, int row, int col);
  void HideCellControls();
  void Export();
  PictureToExport PictureOfView();

  QMenuBar* menuBar_ = nullptr;
  QTableWidget* tables_[2] = {};
  PhasorPicture* pictures_[2] = {};
  QLineEdit* readouts_[2] = {};
  QWidget* halves_[2] = {};
  QWidget* showPanel_ = nullptr;
  QCheckBox* showBox_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QWidget* colourPanel_ = nullptr;
  std::filesystem::path exportFolder_;
  FileChooser chooseFile_;
  std::function<void(const std::string&)> showMessage_;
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
