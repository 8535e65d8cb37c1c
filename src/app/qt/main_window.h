#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/calculation_commands.h"
#include "app/diagram_controls.h"
#include "app/program_lifecycle.h"
#include "app/program_location.h"
#include "app/qt/diagram_view.h"
#include "app/qt/qt_picture_texts.h"
#include "app/settings_file.h"
#include "editor/diagram_editor.h"
#include "editor/drawn_component.h"
#include "editor/qt/symbol_picture_source.h"
#include "model/diagram.h"
#include "model/picture_procedures.h"
#include "platform/qt/qt_dialogs.h"
#include "solver/network_solution.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolBar;
class QToolButton;

namespace netprot {

class EditingControls;
class HelpWindow;
class Tpelmoo;

// The main window: palette and diagram, the calculation commands with their timers, the
// warnings, the message button and the About panel. Made first at start; the program ends
// when it closes.
class Tpelmoo final : public QMainWindow, public DiagramHost, public DiagramViewHost {
  Q_OBJECT

 public:
  // `dialogs` answers the program's questions (none: message boxes on this window).
  explicit Tpelmoo(ProgramLocation location, UserDialogs* dialogs = nullptr, QWidget* parent = nullptr);
  ~Tpelmoo() override;

  TCompSet& Diagram() { return diagram_; }
  DiagramView& View() { return *view_; }
  DiagramEditor& Editor() { return *editor_; }
  StartupSequence& Startup() { return startup_; }
  // The program is on its way out: other windows skip their hide and deactivate work.
  bool Exiting() const { return exit_.ExitingFlag(); }

  // The windows made after this one, by their class name.
  void RegisterProgramWindow(std::string_view windowClass, QWidget* window);
  QWidget* ProgramWindow(std::string_view windowClass) const;

  // The calculation a command runs. A work that is not bound is not available yet: its
  // command says so instead of preparing. The work reports success.
  using CalculationWorkProc = std::function<bool()>;
  void SetCalculationWork(CalculationWork work, CalculationWorkProc proc);
  bool CalculationWorkAvailable(CalculationWork work) const;

  // The click of a calculation command.
  void RunCommand(CalculationCommand command);
  // "Yv=i": closes the in-place editor and solves the network (mode 0 plain, else from
  // the operating point).
  bool AdmatOper(int mode);
  bool IecButtonDown() const;

  // The small controls of the tool bars (main_window_controls.cpp).
  // "Select all": every component selected under the moving image.
  void PanButClick();
  // Steps the current-transformer boxes through currents, powers and power factors.
  void ShowCurrButClick();
  void HideButClick();
  void ResButClick();
  CtBoxMode CurrentTransformerBoxMode() const { return ctBoxMode_; }
  // The "Hide component labels" button; it comes with a later change and stays up meanwhile.
  bool HideLabelsDown() const { return hideLabelsDown_; }
  // The whole diagram as a bitmap (".bmp") or JPEG picture, black and white unless
  // `coloured`; a failed write is reported. True when the file was written.
  bool ExportDiagramBitmap(const std::filesystem::path& fileName, bool coloured);
  // Where the dialog that deletes diagram files starts; it follows the opened files.
  const std::filesystem::path& DeleteDialogFolder() const { return deleteDialogFolder_; }

  // The warning icon and memo.
  void ClearWarnings();
  void ShowWarnings();

  // The settings the window holds and shows, as the settings file keeps them.
  SettingsState CollectSettings() const;

  // "E&xit".
  void ExitMenuClick();

  // Asks for a diagram file to save (true) or to open; nothing when the user cancels.
  // Tests put their own in place of the file dialogs.
  using FileChooser = std::function<std::optional<std::filesystem::path>(bool save)>;
  void SetFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }
  // The file commands; false when cancelled or failed.
  bool SaveButClick();
  bool OpenButClick();
  bool DeleteButClick();
  // The file the diagram was last opened from or saved to.
  const std::filesystem::path& DiagramPath() const { return diagramPath_; }

  // The editing commands of the tool bar and the Edit menu (main_window_editing.cpp).
  // Undo takes the whole run of whole-diagram shifts at the top while UndoButTag() is 1.
  void UndoButClick();
  void RedoButClick();
  // What the copy and cut buttons run when they are released.
  void CopyButClick();
  void CutButClick();
  void PasteButClick();
  void UnDelItemClick();
  void UnPasteItemClick();
  void ReselectItemClick();
  // The component pop-up menu's "delete": the shown group, else the component it was opened on.
  void DeleteItemClick(TComp* tag);
  // The Edit menu's "&Delete": the selection, as the Delete key.
  void DeleteSelectionClick();
  int UndoButTag() const;
  void HideUndoEdit();

  // DiagramHost
  void SetBusyCursor(bool busy) override;
  void Repaint() override;
  void ComponentChanged(const TComp* component) override;
  void ShowButtonMessage(std::string_view caption) override;
  void HideButtonMessage() override;

  // DiagramViewHost
  bool MessageButtonVisible() const override;
  void ShowMessageBox(std::string_view text) override;
  DialogAnswer ConfirmBox(std::string_view text, DialogButtons buttons) override;
  Rect ComponentMenuBounds() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Start-up, in the order of the creation step.
  void BuildMenus();
  void BuildToolBar();
  void BuildOverlays();
  void InitializeDiagram();
  void ApplySettings(const SettingsState& state);
  // The "show param. windows" boxes as the settings file keeps them; they choose the
  // groups whose parameters open in a parameter window.
  unsigned FilterMask() const;
  void StoreParamWindowGroups();
  void SetUpHelp();
  void ShowAboutAtStart();

  // The file and editing commands.
  void BuildEditMenu(QMenu* file);
  std::optional<std::filesystem::path> ChooseFile(bool save);
  void ClearDiagram();
  void ShowCaption(const std::filesystem::path& file);
  void ShowNetTitle();
  void ShowFrequency();
  void ShowUndoText(bool redo);
  friend class EditingControls;
  void BuildEditingControls(QMenu* edit, QToolBar* bar);

  // The close protocol.
  ExitContext MakeExitContext();
  void FormClose();

  // Calculation commands.
  QToolButton* CommandButton(const CalculationCommandRow& row) const;
  QTimer* Timer(CalculationTimer timer) const { return timers_[static_cast<std::size_t>(timer)]; }
  void OnCalculationTimer(CalculationTimer timer);
  bool RunWork(CalculationWork work, const CalculationCommandRow& row);
  void ShowNotAvailable(const CalculationCommandRow& row);
  void SetCommandCursor(CalculationTimer timer, bool busy);
  void HideRelayWindows();
  void UpdateResultModeButtons();
  void EnableTimeEdit();
  void DisableTimeEdit();
  void ShowDistanceRelayMode(bool shown);
  void OnInitialStatePressed();
  // The "solved" badge.
  void ClearSolvedBadge();
  void ShowSolvedBadge(Color colour, std::string_view text, std::string_view hint);
  void ShowGlyphBadge(std::string_view glyph, std::string_view hint, int frameTop, int frameRightInset);

  // The network title, the small controls and the option windows' menu items.
  void BuildControls();
  void NetTitleKeyUp();
  // The title edit's text becomes the diagram's title; a change marks the diagram modified.
  void StoreNetTitle(const QString& text);
  // The pointer moved over the title edit, at `at` in the edit's coordinates.
  bool NetTitleMouseMove(QPoint at, bool leftHeld);
  void SetNetTitleColour(Qt::GlobalColor colour);
  // A red progress text in the title edit, painted at once.
  void ShowNetTitleBusy(const QString& text);
  void DiagramMouseMoved();
  // The steps of the open and clear commands for the windows that refer to components.
  void EndOpenCommand();
  void ClearComponentWindows();
  void EndClearCommand();
  void ReloadNoteWindow();

  ProgramLocation location_;
  QtDialogs ownDialogs_;
  UserDialogs* dialogs_;

  // Pictures and texts the model's procedures and the painters work with.
  SymbolPictureSource pictures_;
  QtPictureTexts pictureTexts_;
  ModelComponentPictures componentPictures_{&pictureTexts_};
  PainterDisplayState painterDisplay_;

  TCompSet diagram_;
  // Made after the diagram and destroyed before it: it serves the diagram's editing ports.
  std::unique_ptr<DiagramEditor> editor_;
  StartupSequence startup_;
  ExitProtocol exit_;
  bool closed_ = false;
  // What the file keeps for dialogs and windows that are not made yet.
  SettingsState held_;
  std::string voltCaption_;  // Windows-1252, as the file keeps it
  std::string voltHint_;
  std::string complexCaption_;
  std::string complexHint_;

  std::array<CalculationWorkProc, kCalculationWorkCount> works_;
  std::array<QTimer*, 8> timers_{};
  int tapTimerTag_ = 0;
  std::map<std::string, QWidget*, std::less<>> programWindows_;

  DiagramView* view_ = nullptr;
  HelpWindow* helpWindow_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  FileChooser fileChooser_;
  std::filesystem::path diagramPath_;
  // Where the file dialogs start: an open moves all three, a save only its own.
  std::filesystem::path openFolder_;
  std::filesystem::path saveFolder_;
  QLineEdit* netTitle_ = nullptr;
  QLineEdit* undoEdit_ = nullptr;
  EditingControls* editing_ = nullptr;  // a child object: the editing buttons' events
  QAction* hz50Item_ = nullptr;
  QAction* hz60Item_ = nullptr;
  QAction* negZeroItem_ = nullptr;
  QAction* autoItem_ = nullptr;
  QAction* copyLabelItem_ = nullptr;
  QAction* seqImpedItem_ = nullptr;
  std::array<QAction*, 12> filterBoxes_{};
  std::map<CalculationCommand, QToolButton*> commandButtons_;
  QToolButton* iecBut_ = nullptr;
  QToolButton* initialStateBut_ = nullptr;
  QToolButton* voltBut_ = nullptr;
  QToolButton* riBut_ = nullptr;
  QToolButton* voltPhasorBut_ = nullptr;
  QToolButton* resBut_ = nullptr;
  QToolButton* timeBut_ = nullptr;
  QToolButton* distanceBut_ = nullptr;
  QLineEdit* timeEdit_ = nullptr;
  QSpinBox* timeSpinBut_ = nullptr;
  QLabel* solvedProb_ = nullptr;
  QLabel* drMode_ = nullptr;
  QAction* drModeAction_ = nullptr;  // shows and hides it in the tool bar
  QToolButton* warnIco_ = nullptr;
  QAction* warnIcoAction_ = nullptr;
  QPlainTextEdit* warnMemo_ = nullptr;
  QPushButton* messageBut_ = nullptr;
  QFrame* aboutPanel_ = nullptr;
  QCheckBox* aboutCheck_ = nullptr;

  std::filesystem::path deleteDialogFolder_;
  QToolButton* panBut_ = nullptr;
  QToolButton* showCurrBut_ = nullptr;
  QToolButton* hideBut_ = nullptr;
  CtBoxMode ctBoxMode_ = CtBoxMode::None;
  bool hideLabelsDown_ = false;
  QPoint titleGrip_;  // where the pointer holds the title edit, in its coordinates
  // The diagram's messages for the user.
  Subscription messageBox_;
  Subscription oneLineMessage_;
};

}  // namespace netprot
