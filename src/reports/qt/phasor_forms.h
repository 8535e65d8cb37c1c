#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/qt/picture_export.h"
#include "reports/phasor_windows.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace netprot {

class PhasorPicture;

// What the three windows' frames differ in: names, the looks of the titles over the
// pictures, the captions of the View menu and which pictures have an "R" button.
struct PhasorFormLook {
  struct Title {
    const char* name;
    QColor colour;
    const char* face = nullptr;  // none: the window's own face
    bool bold = false;
  };
  QString caption;
  std::array<const char*, 2> readouts;  // the read-out lines' names
  std::array<Title, 2> titles;
  std::array<const char*, 3> views;       // phase, sequence, both
  const char* buttonsItem;                // the View item showing the scale buttons and read-outs
  std::array<const char*, 2> resetHints;  // none: the picture has no "R"
};

// The frame the three phasor windows share: the phase and the sequence table with their
// circle diagrams and titles, the View menu, the scale buttons and the clipboard menu. The
// tables and the drawing are the core's; this window only shows them and passes the user's
// choices on.
class TPhasorForm : public QWidget {
  Q_OBJECT

 public:
  TPhasorForm(PhasorWindowCore& core, const PhasorFormLook& look, QWidget* parent = nullptr);
  ~TPhasorForm() override;

  // Shows the tables and pictures again from the core.
  void Reload();
  QTableWidget* PhaseTable() const { return tables_[0]; }
  QTableWidget* SequenceTable() const { return tables_[1]; }
  // The phase (0) and the sequence (1) picture, and the read-out line under it.
  QWidget* Picture(int which) const;
  QLineEdit* Readout(int which) const;
  QLabel* Title(int which) const { return titles_[which == 0 ? 0 : 1]; }
  // The scale button of a picture; none where the picture has no such button.
  QToolButton* ScaleButton(int which, PhasorScaleButton button) const;

  // "&Export diagram...": the window in the chosen format; the dialog's folder follows the
  // file. Tests choose the file themselves.
  using FileChooser = std::function<std::optional<ChosenPictureFile>()>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void SetMessageShower(std::function<void(const std::string&)> show) { showMessage_ = std::move(show); }
  // The export dialog's folder: the one last used (the settings file keeps it).
  std::filesystem::path& ExportFolder() { return exportFolder_; }
  FileWriteResult ExportPicture(const std::filesystem::path& file, PictureFileFormat format);
  // The main window's height (with its frame), which the view of both pictures may take.
  void SetMainWindowHeight(std::function<int()> height) { mainWindowHeight_ = std::move(height); }

 protected:
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  QMenu* AddMenu(const QString& title);
  QMenu* ViewMenu() const { return viewMenu_; }
  // The row of a picture's title, for controls placed beside it.
  QHBoxLayout* TitleRow(int which) const { return titleRows_[which == 0 ? 0 : 1]; }
  // A control kept in the picture's bottom left corner.
  void PlaceInPictureCorner(int which, QWidget* control);
  // Any mouse button starts a label drag on the picture (else only the left one).
  void DragWithAnyButton(int which);

  PhasorWindowCore& core_;

 private:
  void BuildFileMenu();
  void BuildViewMenu(const PhasorFormLook& look);
  void BuildClipMenu();
  void BuildCellControls();
  // A view chosen from the menu: shown, the window's height following it.
  void SetView(int mode);
  void ShowView(int mode);
  void ShowButtons(bool shown);
  void FillTable(QTableWidget* table, const TPhasorGrid& grid);
  void CellClicked(int which, int row, int col);
  void HideCellControls();
  void BackToActiveTable();
  void Export();
  QImage ClientImage();
  PictureToExport PictureOfView();

  QMenuBar* menuBar_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* clipMenu_ = nullptr;
  QTableWidget* tables_[2] = {};
  QLabel* titles_[2] = {};
  QHBoxLayout* titleRows_[2] = {};
  QToolButton* scaleButtons_[2][3] = {};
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
  std::function<int()> mainWindowHeight_;
};

// "Current Phasors".
class TCurrPhasorForm : public TPhasorForm {
  Q_OBJECT
 public:
  explicit TCurrPhasorForm(CurrentPhasorWindow& window, QWidget* parent = nullptr);
};

// "Component phasors", with the speed buttons for winding currents and currents referred
// to the primary side.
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
