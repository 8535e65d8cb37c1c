#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/all_short_controller.h"
#include "app/breaker_commands.h"
#include "app/calculation_controller.h"
#include "app/click_targets.h"
#include "app/companion_messages.h"
#include "app/diagram_controls.h"
#include "app/diagram_export.h"
#include "app/display_controls.h"
#include "app/editing_commands.h"
#include "app/file_commands.h"
#include "app/floating_memos.h"
#include "app/param_box.h"
#include "app/parameter_group_commands.h"
#include "app/program_lifecycle.h"
#include "app/program_location.h"
#include "app/qt/diagram_view.h"
#include "app/qt/main_window_menus.h"
#include "app/qt/program_window_set.h"
#include "app/qt/qt_picture_texts.h"
#include "app/result_file_commands.h"
#include "app/settings_file.h"
#include "editor/component_menu.h"
#include "editor/diagram_editor.h"
#include "editor/drawn_component.h"
#include "editor/qt/symbol_picture_source.h"
#include "editor/result_display.h"
#include "graphics/graphics_lines.h"
#include "graphics/graphiq.h"
#include "model/diagram/diagram.h"
#include "model/types/picture_procedures.h"
#include "platform/qt/qt_dialogs.h"
#include "protection/chart/relay_chart_link.h"
#include "protection/chart/relay_chart_procedures.h"
#include "protection/coordination/coordination_state.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_procedures.h"
#include "protection/distance/distance_services.h"
#include "settings/settings_windows.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QAbstractSpinBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QSpinBox;
class QPushButton;
class QTimer;
class QToolBar;
class QRadioButton;
class QToolButton;

namespace netprot {

class ComponentPopupBinding;
class EditingControls;
class HelpWindow;
class TDiagramForm;
class WindowPlacement;
class TDrawMenuForm;
class TReportForm;
class SheetBookForm;
class PhasorWindowSet;
class ProgressWindow;
class TCurrPhasorForm;
class TCompPhasorForm;
class TVoltPhasorForm;
class Tpelmoo;

// The main window: palette and diagram, the tool bars and menus of the file, editing and
// calculation commands, the calculation timers, the warnings, the message button and the
// About panel. Made first at start; the program ends when it closes. The commands' rules
// live in their controllers (`FileCommands`, `EditingCommands`, `CalculationController`);
// the window shows what they announce and return.
class Tpelmoo final : public QMainWindow, public DiagramHost, public DiagramViewHost {
  Q_OBJECT

 public:
  // `dialogs` answers the program's questions (none: message boxes on this window).
  explicit Tpelmoo(ProgramLocation location, UserDialogs* dialogs = nullptr, QWidget* parent = nullptr);
  ~Tpelmoo() override;

  TCompSet& Diagram() { return diagram_; }
  DistanceModels& DistanceWindowModels() { return distance_; }
  // What the relay coordination search keeps between its window's clicks.
  CoordinationState& Coordination() { return coordination_; }
  DistanceRelayProcedures& DistanceProcedures() { return distanceProcedures_; }
  // The relay-settings windows, which the settings components' announcements reach.
  SettingsWindows& RelaySettingsWindows() { return *settingsWindows_; }
  // The relay chart window, for the settings windows and commands that show relays in it.
  RelayChartLink& RelayChart() { return relayChart_; }
  DiagramView& View() { return *view_; }
  DiagramEditor& Editor() { return *editor_; }
  FileCommands& Files() { return *files_; }
  EditingCommands& Edits() { return *edits_; }
  CalculationController& Calculations() { return calculations_; }
  ResultDisplay& Results() { return results_; }
  DisplayControls& Displays() { return displayControls_; }
  StartupSequence& Startup() { return startup_; }
  UserDialogs& Dialogs() { return *dialogs_; }
  // The message button, for the commands and windows that leave one-line messages.
  ButtonMessages& Messages() { return buttonMessages_; }
  // A calculation's click to its end: its messages are shown together (`HostButtonMessages::Gather`).
  void GatherMessages(bool on) { buttonMessages_.Gather(on); }
  // The progress window, for the commands and windows that start long calculations.
  CalculationProgress& Progress();
  // A command that starts a calculation was clicked now: its progress window counts its
  // half second from the click.
  void CalculationClicked();
  const ProgramLocation& Location() const { return location_; }
  // The program is on its way out: other windows skip their hide and deactivate work.
  bool Exiting() const { return exit_.ExitingFlag(); }

  // The graphical elements drawn over the diagram.
  TGraphiq& Graphics() { return graphics_; }
  // The zoomed diagram window and the graphical elements window (main_window_graphics.cpp).
  void CreateZoomWindow(std::string_view marks);
  void CreateDrawMenuWindow(std::string_view marks);

  // The windows made after this one, by their class name.
  void RegisterProgramWindow(std::string_view windowClass, QWidget* window);
  QWidget* ProgramWindow(std::string_view windowClass) const;
  // Where a panel floating on the diagram stands when asked for at `wanted` (this window's
  // coordinates): below the tool bars, beside the palette (unless `overPalette`) and clear of
  // the windows shown now, which stand above this one and would hide it, where the diagram has
  // the room.
  QPoint DiagramPlaceClearOf(const QWidget& panel, QPoint wanted, bool overPalette = false) const;
  // Where the program windows open and stay: each at its class's place when first shown.
  WindowPlacement& Placement() { return *placement_; }
  // The windows this one and the wiring work with, by their type.
  ProgramWindowSet& Windows() { return windows_; }
  const ProgramWindowSet& Windows() const { return windows_; }

  // The click of a calculation command.
  void RunCommand(CalculationCommand command);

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

  // Export, printing and file removal (main_window_export.cpp).
  // The whole diagram as a picture in the format, under the name with the format's
  // extension; black and white unless `coloured`. A failed write is reported. True when
  // the file was written.
  bool ExportDiagramPicture(const std::filesystem::path& fileName, PictureFileFormat format, bool coloured);
  // "&Export diagram ...": the dialog, then `Exports().Export`.
  void ExportMenuClick();
  DiagramExport& Exports() { return *export_; }
  // "W": the diagram as a vector picture "short.svg" in the user's own folder, and where.
  void WmfButClick();
  // "Save Currents with &Time...", "Save &Impedances with Time" and "F".
  ResultFileCommands& ResultFiles() { return *resultFiles_; }
  // "&Remove (delete) file".
  bool DeleteMenuClick() { return files_->RemoveFile(); }
  // "&Print": the print dialog, then `PrintDiagram`.
  void PrintItemClick();
  // Prints the diagram on the printer at the scaling box's factor, as many pages as its
  // width needs; the number of pages printed (0 when nothing was).
  int PrintDiagram(QPrinter& printer);
  void PrinterScalingFactor1Click();
  void HintButClick();
  void ScalingOKButClick();
  // The printer scaling factor as typed: a number below the least counts as the least; a
  // text that is no number yet leaves the factor shown before.
  int CommitScalingFactor();
  // The two calculators beside the program (main_window_companions.cpp).
  CompanionCommands& Companions() { return *companions_; }

  // The result display controls (main_window_results.cpp).
  void PhaseButClick(bool altHeld);
  void BusButClick();
  void FinalTimeButClick();
  // The unsymmetrical loads of the diagram were counted: the commands that cannot take
  // them are disabled while there are any.
  void UnsymmEditChange(int unsymmLoadCount);
  // Sequence impedances were calculated (the memo's item can be chosen) or the diagram
  // that had them is gone.
  void SetSequenceImpedancesCalculated(bool calculated);

  // The fault at all buses: what this window shows once its click prepared the diagram
  // (the relay and phasor windows hidden, the time edit off, the voltage buttons disabled,
  // the current-transformer and bus boxes released, the phase button stepped off a
  // sequence), and the badge of a run.
  void PrepareAllBusDisplay(const AllShortPreparation& prep);
  void ShowBadge(const CommandBadge& badge);
  // A calculation's first click, before it changes anything: the badge and the display
  // controls as they are, which a stop of its run gives back.
  void KeepControlsBeforeClick();
  // The stopped run's click is undone: the phase, current-transformer and bus buttons follow
  // the display the core gave back, and the controls the click changed are as it found them
  // (the result-mode buttons, the time edit, the initial-state button, the distance-relay
  // mode, the sequence-impedance memo and the phasor windows with their buttons).
  void GiveBackControls();
  TReportForm& ReportForm() { return *reportForm_; }
  // A report window (the report, the parameter report) shown and closed by its check item, at
  // its place each time the item shows it; the item checked while the window is open.
  void BindReportItem(MenuCommand command, SheetBookForm& form);
  // The report window's buttons follow the calculation on show, as when it is shown.
  void SyncReportButtons();

  // The warning icon and memo.
  void ClearWarnings();
  void ShowWarnings();

  // The floating panels and memos and the component menu (main_window_panels.cpp).
  ComponentMenu& Menu() { return *componentMenu_; }
  // The component menu's rectangle on the screen (where it is shown now, or with `shownPlace`
  // where it shows when shown again); empty while it is hidden.
  Rect PaletteOnScreen(bool shownPlace = false) const;
  // What the windows on show ask the user to click on the diagram, in view, in screen boxes.
  std::vector<ClickTarget> ClickTargetsOnScreen() const;
  // The "show param. windows" boxes.
  ParamBox& ParamWindowBoxes() { return paramBox_; }
  // Shows the matrix in the sequence-impedance memo, sized to it.
  void ShowIntMatrix(std::span<const std::int32_t> matrix, int rows, int columns);

  // The settings the window holds and shows, as the settings file keeps them.
  SettingsState CollectSettings() const;
  // The export folders the settings file keeps for the chart, phasor and distance windows,
  // given to those windows once they are made.
  void ApplyWindowFolders();
  std::array<std::filesystem::path*, 5> ExportFolders() const;

  // "E&xit".
  void ExitMenuClick();

  // The menus made from the command table; the windows bind their entries' handlers.
  MainWindowMenus& Menus() { return menus_; }
  // The commands' enabled rules applied to the menu entries and the calculation buttons.
  void ShowCommandStates();
  // The component pop-up menu and the variant pickers (component_popup_binding.cpp).
  ComponentPopupBinding* PopupBinding() { return popupBinding_.get(); }
  // The commands on the relays' parameter groups (main_window_groups.cpp).
  ParameterGroupCommands& GroupCommands() { return *groupCommands_; }
  // The commands on breakers and relay modes as a whole (main_window_groups.cpp).
  BreakerCommands& Breakers() { return *breakerCommands_; }
  // Chooses a label file for "Open &Breakers" and "Open file for Auto-mode" (the dialog's
  // title); tests put their own.
  using LabelFileChooser = std::function<std::optional<std::filesystem::path>(const QString& title)>;
  void SetLabelFileChooser(LabelFileChooser chooser) { labelFileChooser_ = std::move(chooser); }

  // Tests put their own in place of the file dialogs.
  void SetFileChooser(FileCommands::FileChooser chooser) { fileChooser_ = std::move(chooser); }
  // The file commands; false when cancelled or failed.
  bool SaveButClick() { return files_->Save(); }
  bool OpenButClick() { return files_->Open(); }
  bool DeleteButClick() { return files_->Clear(); }

  // The editing commands of the tool bar and the Edit menu (main_window_editing.cpp).
  // Undo takes the whole run of whole-diagram shifts at the top while UndoButTag() is 1.
  void UndoButClick();
  void RedoButClick();
  // What the copy and cut buttons run when they are released.
  void CopyButClick();
  void CutButClick();
  // The keys back to the first relay window shown (the PGQ, recloser, mho and polygon
  // windows in this order).
  void FocusRelayWindow();
  // A release on a type's help note: the keys back to the panel's values line while the
  // panel shows, else to the first relay window shown.
  void HelpNoteReleased();
  void PasteButClick();
  void UnDelItemClick();
  void UnPasteItemClick();
  void ReselectItemClick();
  // The component pop-up menu's "delete": the shown group, else the component it was opened on.
  void DeleteItemClick(TComp* tag);
  // The Edit menu's "&Delete": the selection, as the Delete key.
  void DeleteSelectionClick();
  int UndoButTag() const { return edits_->UndoTag(); }
  void HideUndoEdit();
  // A distance window's notes memo on this window: dragged, resized, hidden by a right click.
  void WireNotesMemo(QPlainTextEdit& memo);
  // The local clipboard's buttons here or the zoomed diagram's menu items, by the active one.
  void ShowClipboardOwner();

  // DiagramHost
  void SetBusyCursor(bool busy) override;
  void Repaint() override;
  void ComponentChanged(const TComp* component) override;
  void ShowButtonMessage(std::string_view caption) override;
  void HideButtonMessage() override;
  void WithdrawButtonMessage(std::string_view caption) override;

  // DiagramViewHost
  bool MessageButtonVisible() const override;
  void ShowMessageBox(std::string_view text) override;
  DialogAnswer WarningBox(std::string_view text, DialogButtons buttons) override;
  Rect ComponentMenuBounds() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Start-up, in the order of the creation step.
  void BuildMenus();
  void BuildToolBar();
  void BuildFrequencyButtons(QToolBar& bar);
  void BuildOverlays();
  void InitializeDiagram();
  void ApplySettings(const SettingsState& state);
  // The "show param. windows" boxes as the settings file keeps them; they choose the
  // groups whose parameters open in a parameter window.
  unsigned FilterMask() const;
  void StoreParamWindowGroups();
  // The floating panels, memos and the component menu (main_window_panels.cpp).
  void BuildPanels();
  void BuildComponentMenu();
  void BuildButtonsItem();
  void BuildParamBox();
  void ShowParamBoxes();
  void BuildNodePanel();
  // A panel floating on the diagram leaves the keyboard to the diagram as it goes.
  void KeysToDiagramOnHide(QWidget& panel);
  void WireMemos();
  // A memo dragged by its inside, sized by its right and bottom edges and hidden by a right
  // click (or, with `closeCorner`, a left click in its top-left corner); `hidden` follows.
  void WireFloatingMemo(QPlainTextEdit& memo, bool closeCorner, std::function<void()> hidden);
  // Where a panel of this window floating on the diagram stands when asked for at `wanted`
  // (this window's coordinates): below the tool bars and beside the palette, and clear of
  // `windows` (frames in this window's coordinates) where the diagram has the room.
  QPoint DiagramPlaceOf(const QWidget& panel, QPoint wanted, std::span<const Rect> windows = {},
                        bool overPalette = false) const;
  void SetUpHelp();
  void ShowAboutAtStart();
  void TakeKeysForMessage();
  // The message button over the middle of this window, sized to its caption.
  void PlaceMessageButton();

  // The file and editing commands.
  void BuildEditMenu();
  void BuildExportControls();
  void MakeResultFileCommands();
  void BuildScalingBox();
  void BuildCompanionControls();
  std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request);
  // What the window shows of a file command.
  void ShowFileEvent(FileEvent event);
  void ShowCaption(const std::filesystem::path& file);
  void ShowNetTitle();
  // "Exit..." in large red type while the program leaves.
  void ShowExitingTitle();
  void ShowFrequency();
  // "Use I2 (not 3*I2) in relays" as the diagram's relays use the negative sequence.
  void ShowNegativeSequenceItem();
  void ShowPhaseButtonColour();
  void ShowUndoText(bool redo);
  void SetUndoEditText(const std::string& description);
  friend class EditingControls;
  void BuildEditingControls(QToolBar* bar);

  // The close protocol.
  ExitContext MakeExitContext();
  void FormClose();

  // Calculation commands.
  QToolButton* CommandButton(CalculationCommand command) const;
  QTimer* Timer(CalculationTimer timer) const { return timers_[static_cast<std::size_t>(timer)]; }
  void ShowPreparation(const CommandPreparation& click);
  void ShowOutcome(const CalculationOutcome& outcome);
  void OnCalculationTimer(CalculationTimer timer);
  void SetCommandCursor(CalculationTimer timer, bool busy);
  void ShowTimeEdit(TimeEditState state);
  void ShowDistanceRelayMode(bool shown);
  void DrawDistanceRelayMode(std::string_view caption, Color colour);
  void ResetInitialState();
  void OnInitialStatePressed();

  // The result display controls and what they show.
  void BuildResultControls();
  // What the model's type procedures announce that this window answers.
  void AnswerModelProcedures();
  void ShowPhaseButton(const PhaseButtonView& phase);
  void OnIecToggled(bool down);
  void OnTimeEdited(const QString& text);
  void ShowTimeAvailability(const TimeEditView& view);
  void ShowResultsCleared();
  // The current-transformer boxes and the bus boxes off, their buttons up.
  void ReleaseCtBoxes();
  // The current-display button and the painters' texts of current transformers after the mode.
  void ShowCtBoxMode();
  void ReleaseBusBoxes();
  // The buttons and items of the display options that only store a choice and refresh.
  void BuildDisplayOptionButtons();

  // The network title, the small controls and the option windows' menu items.
  void BuildControls();
  // The "G" button and the "Relay parameter groups..." pop-up.
  void BuildParameterGroupControls();
  void NetTitleKeyUp();
  // A release on the title edit: the right button brings the memos back, another colours the
  // title blue.
  void NetTitleMouseUp(bool rightButton);
  // The pointer moved over the title edit, at `at` in the edit's coordinates.
  bool NetTitleMouseMove(QPoint at, bool leftHeld);
  // The badge, the distance-relay mode and the warning icon left of the title.
  void PlaceTitleCompanions();
  void SetNetTitleColour(Qt::GlobalColor colour);
  // A red progress text in the title edit, painted at once.
  void ShowNetTitleBusy(const QString& text);
  void DiagramMouseMoved();
  // What the clear command does to the windows that refer to components.
  void HideWindows(std::initializer_list<std::string_view> windowClasses);
  void EndClearCommand();

  ProgramLocation location_;
  QtDialogs ownDialogs_;
  UserDialogs* dialogs_;

  // Pictures and texts the model's procedures and the painters work with.
  SymbolPictureSource pictures_;
  QtPictureTexts pictureTexts_;
  ModelComponentPictures componentPictures_;
  PainterDisplayState painterDisplay_;

  TCompSet diagram_;
  // The graphical elements and their lines in the diagram file.
  TGraphiq graphics_;
  GraphicsFileOwners graphicsOwners_{graphics_};
  // The protection's steps of every result pass, and what the result boxes read of it.
  DistanceServices protection_;
  // The calculations get the protection's steps once the diagram is initialised.
  std::unique_ptr<HandedResultPass> resultPass_;
  HostButtonMessages buttonMessages_{*this};
  DistanceModels distance_{diagram_};  // the models of the two distance windows
  CoordinationState coordination_;
  DistanceRelayProcedures distanceProcedures_{diagram_, distance_};
  // The relay chart window once made, and the relays' procedures answered in it.
  RelayChartLink relayChart_;
  RelayChartProcedures relayChartProcedures_{diagram_, relayChart_};
  // Made after the diagram and destroyed before it: it serves the diagram's undo port and
  // follows its announcements; its own port goes to the commands and windows.
  std::unique_ptr<DiagramEditor> editor_;
  std::unique_ptr<FileCommands> files_;
  std::unique_ptr<EditingCommands> edits_;
  // Made after the phasor windows and the relay chart's procedures: a current transformer's
  // click reaches the current phasor window first, and a setting relay being deleted leaves
  // the chart first. Destroyed before the diagram, which its windows outlive.
  std::unique_ptr<SettingsWindows> settingsWindows_;
  std::unique_ptr<ParameterGroupCommands> groupCommands_;
  std::unique_ptr<BreakerCommands> breakerCommands_;
  LabelFileChooser labelFileChooser_;
  void BuildBreakerControls();
  std::unique_ptr<DiagramExport> export_;
  std::unique_ptr<ResultFileCommands> resultFiles_;
  // The component pop-up menu, the report filter pop-up and the variant pickers.
  std::unique_ptr<ComponentPopupBinding> popupBinding_;
  std::unique_ptr<CompanionLink> companionLink_;
  std::unique_ptr<CompanionCommands> companions_;
  ResultDisplay results_{diagram_};
  CalculationController calculations_{diagram_};
  DisplayControls displayControls_{diagram_, results_, calculations_};
  // The announcements of the model's type procedures, and the solver's impedance-sum
  // solution, this window answers (main_window_results.cpp).
  std::array<Subscription, 4> procedureAnswers_;
  StartupSequence startup_;
  ExitProtocol exit_;
  bool closed_ = false;
  // What the file keeps for dialogs and windows that are not made yet.
  SettingsState held_;
  bool settingsReplaceable_ = true;  // false: the file was there but was not read
  std::string voltCaption_;          // Windows-1252, as the file keeps it
  std::string voltHint_;
  std::string complexCaption_;
  std::string complexHint_;

  MainWindowMenus menus_;
  CommandState commandState_;
  std::array<QTimer*, 8> timers_{};
  std::map<std::string, QWidget*, std::less<>> programWindows_;
  WindowPlacement* placement_ = nullptr;
  ProgramWindowSet windows_;

  DiagramView* view_ = nullptr;
  HelpWindow* helpWindow_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  ProgressWindow* progress_ = nullptr;  // the calculations' progress port
  FileCommands::FileChooser fileChooser_;
  QLineEdit* netTitle_ = nullptr;
  QLineEdit* undoEdit_ = nullptr;
  EditingControls* editing_ = nullptr;  // a child object: the editing buttons' events
  QAction* hz50Item_ = nullptr;
  QAction* hz60Item_ = nullptr;
  QRadioButton* freqBut50_ = nullptr;
  QRadioButton* freqBut60_ = nullptr;
  QAction* negZeroItem_ = nullptr;
  QAction* autoItem_ = nullptr;
  QAction* copyLabelItem_ = nullptr;
  QAction* seqImpedItem_ = nullptr;
  QAction* impedItem_ = nullptr;  // "IEC impedance correction"
  // The boxes' states, as checkable actions (the box's check boxes follow them).
  std::array<QAction*, ParamBox::kBoxes> filterBoxes_{};
  ParamBox paramBox_;
  QFrame* paramBoxPanel_ = nullptr;
  std::unique_ptr<ComponentMenuPort> componentMenuPort_;
  std::unique_ptr<ComponentMenu> componentMenu_;
  PlainDrag warnMemoDrag_;
  PlainDrag nodePanelDrag_;
  std::map<CalculationCommand, QToolButton*> commandButtons_;
  QToolButton* iecBut_ = nullptr;
  QToolButton* initialStateBut_ = nullptr;
  QToolButton* phaseBut_ = nullptr;
  QToolButton* idealTrBut_ = nullptr;
  QToolButton* mOhmBut_ = nullptr;
  QToolButton* voltBut_ = nullptr;
  QToolButton* riBut_ = nullptr;
  QToolButton* voltPhasorBut_ = nullptr;
  QToolButton* currPhasorBut_ = nullptr;
  QToolButton* compPhasorBut_ = nullptr;
  QToolButton* resBut_ = nullptr;
  QToolButton* timeBut_ = nullptr;
  QToolButton* distanceBut_ = nullptr;
  QLineEdit* timeEdit_ = nullptr;
  QAbstractSpinBox* timeSpinBut_ = nullptr;
  QToolButton* finalTimeBut_ = nullptr;
  QLineEdit* iecEdit_ = nullptr;
  QToolButton* busBut_ = nullptr;
  QLabel* solvedProb_ = nullptr;
  // The badge drawn last, and the one on show when the pending command was clicked (a stop
  // of its run brings it back).
  CommandBadge badgeOnShow_ = CommandBadge::Cleared();
  CommandBadge badgeBeforeClick_ = CommandBadge::Cleared();
  // The controls a command's click changes, as the first click of a pending run found them.
  struct ControlsBeforeClick {
    bool complexForm = true;
    bool voltageMode = true;
    bool voltagePhasors = true;
    bool voltagePhasorsDown = false;
    bool currentPhasorsDown = false;
    QString timeText = "0";
    bool timeEnabled = false;
    QString timeStyle;
    bool initialStateDown = false;
    QString initialStateText;
    QString initialStateHint;
    bool distanceModeShown = false;
    bool sequenceImpedances = false;
    bool sequenceMemo = false;
    std::vector<std::string_view> relayWindowsShown;  // of those a click hides
  };
  ControlsBeforeClick controlsBeforeClick_;
  // The current-transformer button as the display's box mode.
  void FollowCtBoxMode();
  QLabel* drMode_ = nullptr;
  QToolButton* warnIco_ = nullptr;
  QPlainTextEdit* warnMemo_ = nullptr;
  QPlainTextEdit* outMemo_ = nullptr;  // the sequence-impedance report
  QPushButton* messageBut_ = nullptr;
  QFrame* aboutPanel_ = nullptr;
  QCheckBox* aboutCheck_ = nullptr;
  QFrame* setupBox_ = nullptr;  // the printer scaling box
  QSpinBox* scalingSpin_ = nullptr;
  QPlainTextEdit* setupHint_ = nullptr;

  QToolButton* panBut_ = nullptr;
  QToolButton* showCurrBut_ = nullptr;
  QToolButton* hideBut_ = nullptr;
  CtBoxMode ctBoxMode_ = CtBoxMode::None;
  bool hideLabelsDown_ = false;
  QPoint titleGrip_;  // where the pointer holds the title edit, in its coordinates
  // What the diagram and the commands announce.
  Subscription messageBox_;
  Subscription oneLineMessage_;
  Subscription fileEvents_;
  Subscription calculationEvents_;
  Subscription helpNoteReleased_;
  // The report window, shown and hidden by the "&Report" item; a window of its own, not a
  // child of this one.
  std::unique_ptr<TReportForm> reportForm_;
  QAction* reportItem_ = nullptr;
  Subscription reportCalculationEvents_;
  Subscription reportOperationSet_;
  void BuildReportWindow();

  // The current, component and voltage phasor windows and the buttons that let clicks add
  // to them (main_window_phasors.cpp).
  std::unique_ptr<PhasorWindowSet> phasorWindows_;
  std::unique_ptr<TCurrPhasorForm> currPhasorForm_;
  std::unique_ptr<TCompPhasorForm> compPhasorForm_;
  std::unique_ptr<TVoltPhasorForm> voltPhasorForm_;
  void BuildPhasorWindows();

  // The zoomed diagram window and the graphical elements (main_window_graphics.cpp).
  void ConnectGraphics();
  void ForgetGraphicsWindows();
  TDiagramForm* zoomForm_ = nullptr;
  TDrawMenuForm* drawMenu_ = nullptr;
  QToolButton* graphBut_ = nullptr;
  Subscription graphicsRepaint_;
  Subscription graphicsEdited_;
  Subscription graphicsFileEvents_;
  Subscription componentRemoved_;
};

}  // namespace netprot
