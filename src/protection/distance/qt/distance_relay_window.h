#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "model/ports/editor_services.h"
#include "platform/picture_files.h"
#include "platform/qt/picture_export.h"
#include "platform/signal.h"
#include "platform/text_file.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_notes.h"
#include "protection/distance/distance_procedures.h"
#include "protection/distance/distance_window_controller.h"
#include "protection/distance/distance_window_rules.h"
#include "protection/distance/qt/distance_text_edits.h"
#include "protection/distance/row_pickers.h"
#include "protection/distance/rx_diagram.h"
#include "protection/distance/saved_views.h"
#include "protection/distance/test_panel_place.h"
#include "protection/distance/zone_activation.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class QWidget;

namespace netprot {

class CanvasPicker;
class RxDiagramView;
class SavedViewsForm;
class TCompSet;
class TDist;
class SettingsWindows;
class UserDialogs;

// The commands of a distance window's menus and buttons, for the window's own wiring and
// for tests.
enum class DistanceItem {
  Export,
  CopyToClipboard,
  Exit,
  ShowButtons,
  Highlight,
  HideParameters,
  HideTitle,
  Notes,
  Activation,
  AutoMan,
  PreviousGroup,
  NextGroup,
  CopyGroup,
  SaveRecall,
  Marker,  // the "&Marker" menu on the bar
  MarkerPoint,
  MarkerLine,
  ColorOfGrid,
  Help,
};

// A distance relay window (`TDistrel` of the mho relays, `TPolyRel` of the polygonal ones):
// the R-X diagram of the shown relays beside the grid of the active relay's parameters,
// with the activation test panel and, in the polygon window, the zone reaches as R and Z
// and a reactance as an inductance. The rules are the model's (`TDist`), the procedures'
// and the plain helpers'; the window shows them and keeps no relay of its own. The R-X
// diagram is the controller `RxDiagram`, painted by its view.
class DistanceRelayWindow : public QMainWindow, public DistanceWindowPort, public DistanceWindowSurroundings {
  Q_OBJECT

 public:
  // `settings`: the relay-settings windows, for the copy-group and condition windows.
  DistanceRelayWindow(TCompSet& diagram, TDist& model, DistanceRelayProcedures& procedures, UserDialogs& dialogs,
                      SettingsWindows& settings, QWidget* mainWindow);
  ~DistanceRelayWindow() override;
  // The editor whose in-place panel the window hides; until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }

  TDist& Model() { return model_; }
  // The notes memo this window keeps on the main window ("MatMemo" or "PolyMemo").
  QPlainTextEdit& MainNotesMemo();
  const ScaleStep& Scale() const { return rx_.Step(); }
  ActivationTest& Test() { return test_; }
  const RowPickers& Pickers() const { return pickers_; }
  RxDiagram& Rx() { return rx_; }
  RxDiagramView& View() { return *view_; }
  SavedViewsForm& SavePanel() { return *saveForm_; }
  // The other distance window: they share the cancel tag and the memory of the relay
  // button used last.
  void Pair(DistanceRelayWindow& other);
  QAction* Item(DistanceItem item) const { return items_.at(item); }
  QTableWidget* Grid() const { return grid_; }
  // The main window's notes memo of this window ("MatMemo" or "PolyMemo").
  QPlainTextEdit* MainMemo() const { return mainMemo_; }

  // The scale buttons.
  void IncButClick();
  void DecButClick();
  void ResetButClick();
  // OK, Cancel and Apply: recorded in the active relay, the grid stored.
  void OKButClick();
  void HintButClick();
  void CancelButClick();
  void ApplyButClick();
  // The activation test of the first shown relay (the main window's fault commands too).
  void TestButClick();
  // The window is left (`FormDeactivate` with the control that ended the editing): the grid
  // is stored unless the notes are shown. The other distance window's OK, Cancel and Apply
  // run it too.
  void LeaveWindow(const GridSender& sender);
  // "TestIDBut": the texts of the reverse load zone's label row, as a message.
  void TestIDButClick();
  // A click on the title or the cursor readout (`TDist.ClickNonData`).
  void ClickNonData();
  // Whether a grid row lies in the part of the grid the window shows (`TDist.RowVisible`).
  bool RowVisible(int row) const;
  // Keeps a subscription of the main window's wiring as long as the window lives.
  void Keep(Subscription subscription) { kept_.push_back(std::move(subscription)); }
  // The R-X diagram drawn again (when fault results are shown); the tag names the command.
  void Redraw(std::string_view tag);
  const std::string& LastRedraw() const { return lastRedraw_; }
  // A calculation ended: the diagram follows the results shown.
  void AfterCalculation();
  // A line or transformer clicked on the diagram while "CompBut" is down becomes an
  // impedance line; a three-winding transformer only with its winding pair (12, 13, 23),
  // which the main window asks once for both windows.
  void BranchClicked(TComp& branch, int windingPair);
  // "C": every impedance line cleared; the user is asked first, the program is not.
  void ClearCompButClick(bool asked);

  // What the main window gives: the Delete key for the diagram's selection, the marker and
  // R-X line windows opened for a relay.
  std::function<void()> deleteKey;
  std::function<void(TComp* relay, bool rxLines, int creationWidth)> openMarkers;

  // "&Export relay diagram": the picture in the format of the filter chosen.
  FileWriteResult ExportPicture(const std::filesystem::path& file, PictureFileFormat format);
  std::span<const PictureFilter> ExportFilters() const;
  // The export dialog's title ("" for none).
  const char* ExportTitle() const;
  using FileChooser = std::function<std::optional<ChosenPictureFile>()>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  // The export dialog's folder: the one last used (the settings file keeps it).
  std::filesystem::path& ExportFolder() { return exportFolder_; }

  // DistanceWindowPort
  bool Shown() const override { return isVisible(); }
  bool MultiRelayDown() const override;
  bool SavePanelShown() const override { return views_.Shown(); }
  bool RelayButtonsHidden() const override;
  void SetShown(bool shown) override;
  void ShowTitle(std::string_view title) override;
  void ShowNotes(const std::vector<std::string>& lines) override;
  void HideNotes() override;
  void ShowGrid() override;
  void ShowDiagram(bool faultShown, bool redraw, std::string_view tag) override;
  void AddClickedRelay(TComp& relay) override;
  void RunActivationTest() override { TestButClick(); }
  void ComeInFront() override;
  void CommitTyped() override { CommitGridEdit(); }

  // DistanceWindowSurroundings
  void ShowRelay(TComp& relay) override { procedures_.ShowAgain(relay); }
  void HideConditionWindow() override;
  void HideParamPanel() override;

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The polygon window's grid edits; the mho window has none of its own.
  virtual void GridCellEdited(int /*row*/) {}
  // A key typed into a value cell's editor, with the editor's text.
  virtual void GridCellTyped(int /*row*/, const std::string& /*text*/) {}
  virtual void GridCellSelected(int /*row*/, const CellSelection& /*selection*/) {}
  virtual void RefreshExtras() {}
  // A grid row lies under a panel of the window: it is not typed into.
  virtual bool RowCovered(int /*row*/) const { return false; }
  // Commits the editors open in the polygon window's own grids; the mho window has none.
  virtual void CommitOwnGridEdits() {}
  // A value still in the open cell editors counts as typed: it goes into the grids, and the
  // editors close, before anything stores the grid, refills it or shows another relay.
  void CommitGridEdit();
  // The editor open over a cell of the grid, committed and closed.
  static void CommitOpenEditor(QTableWidget& grid);
  TCompSet& Diagram() { return diagram_; }
  // A button in the row under the grid.
  QToolButton* AddButton(const char* name, const char* text, const char* hint, bool checkable);
  // A button at the top left of the R-X image, in the next place of its three rows (see
  // `PlaceImageButtons`).
  QToolButton* AddImageButton(const char* name, const char* text, const char* hint, bool checkable);
  QWidget* Side() const { return side_; }
  // Enters the row of the parameter grid, the grid taking the focus.
  void EnterGridRow(int row);
  void SetCell(int row, const std::string& text);
  // The window made tall enough to show every row of its grid (the screen may shorten it).
  void FitGrid();
  // The title the window bears while its caption names no relay.
  void SetPlainTitle(const char* title);

 private:
  void BuildMenus();
  void BuildGrid();
  void BuildRowPickers();
  // A grid row entered: editable or not, and the picker beside it.
  void RowEntered(int row);
  void ShowRowPickers();
  void BuildButtons();
  // The scale buttons 80 pixels below the image's top, 8 pixels in; the line buttons and
  // the relay buttons in two rows under them. "Show &Buttons etc." shows them; the
  // impedance-line buttons also need the window wider than the grid by more than 32 pixels.
  void PlaceImageButtons();
  // The cursor read-out, by "Show &Buttons etc." and the results shown.
  void ShowReadout();
  // The menu bar shows the hints its items carry.
  void ShowMenuBarHints();
  void BuildTestPanel();
  // The test panel at its remembered place over the R-X diagram, inside it.
  void PlaceTestPanel();
  // The left button drags the test panel; true when the event moved it or began a drag.
  bool DragTestPanel(const QEvent& event);
  void BuildNotes(QWidget* mainWindow);
  // Which memo shows the notes, and where: the main window's beside a narrow window,
  // `CopyMemo` inside a wide one.
  void PlaceNotes(NotesReason reason);
  void BuildDiagram(QWidget* central);
  void BuildDiagramMenus(QMenu& file, QMenu& options, QMenu& view);
  void SyncMultiRelay();
  void BuildDiagramPictures();
  // The zone marks beside the zone rows of the plane shown.
  void PlaceMarkImage();
  // The arrow under the relay whose parameters the grid shows.
  void PlaceParamImage();
  void ShowHelp();
  // Escape: the row picker, the grid-colour picker, the impedance line's pickers or the save
  // panel open over the window is put away (the first of them open).
  void ClosePickerOrPanel();
  // The window's width without the R-X diagram: the grid column's.
  int GridColumnWidth() const;
  // The first time the diagram shows, the window takes the width that makes the square
  // diagram as high as its pane (the screen permitting).
  void FitDiagramWidth();
  // OK, Cancel or Apply stores the grid; true when the window is done with.
  bool StoreGrid(DistanceControl control);
  // What the window knows as it is left: the rows it shows, and whether the condition
  // window takes the focus.
  DeactivateState LeavingState() const;
  void AfterStore(const DeactivateOutcome& outcome);
  void CloseAfterStore();
  // "  <" or ">" changed the group (or not): the grid, the drawing, then the warning.
  void AfterGroupChange(bool changed);
  void ShowTestPanel(bool shown);
  void ShowTestResults();
  // A test grid's cell typed into (`typing`: a key in its open editor) or committed: the
  // other grid converts, and the test runs again.
  void TestGridEdited(bool rect, int row, const std::string& text, bool typing);
  void RefreshWarning();
  // What a drawing decides besides the image: the caption, and the warning (the polygon
  // drawing puts it away).
  void ShowDrawnState();
  // The caption drawn last, while its relay is in the diagram; the plain title else.
  void ShowCaption();
  // The R-X diagram as a picture; the bitmap files take the whole window.
  PictureToExport Picture(bool wholeWindow);

  TCompSet& diagram_;
  EditorServices* editor_ = &NoEditorServices();
  TDist& model_;
  DistanceRelayProcedures& procedures_;
  UserDialogs& dialogs_;
  SettingsWindows& settings_;
  RxDiagram rx_;
  SavedViewsPanel views_;
  ActivationTest test_;
  TestPanelPlace testPlace_;
  RowPickers pickers_;
  DistanceWindowController controller_;
  bool faultShown_ = false;
  // The window's width while the R-X diagram shows, as the user left it (0: none yet).
  int diagramWidth_ = 0;
  bool fitDiagram_ = false;  // the width is fitted once the diagram has its height
  std::string lastRedraw_;
  RxDiagramView* view_ = nullptr;
  SavedViewsForm* saveForm_ = nullptr;
  QLineEdit* impedEdit_ = nullptr;
  QWidget* markImage_ = nullptr;
  CanvasPicker* paramImage_ = nullptr;
  CanvasPicker* gridColour_ = nullptr;
  QToolButton* paramBut_ = nullptr;
  DistanceRelayWindow* other_ = nullptr;
  std::map<DistanceItem, QAction*> items_;
  QWidget* side_ = nullptr;
  QWidget* buttonRow_ = nullptr;
  std::vector<QToolButton*> imageButtons_;
  QTableWidget* grid_ = nullptr;
  CanvasPicker* colorImage_ = nullptr;
  CanvasPicker* thicknessImage_ = nullptr;
  DistanceTitleEdit* titleEdit_ = nullptr;
  QLineEdit* warnEdit_ = nullptr;
  QToolButton* multiRelBut_ = nullptr;
  QToolButton* compBut_ = nullptr;
  QToolButton* revBut_ = nullptr;
  QWidget* testPanel_ = nullptr;
  QTableWidget* rectGrid_ = nullptr;
  QTableWidget* polarGrid_ = nullptr;
  QLineEdit* phaseEdit_ = nullptr;
  QLineEdit* groundEdit_ = nullptr;
  QLabel* phaseLabel_ = nullptr;
  QLabel* groundLabel_ = nullptr;
  QLabel* relayLabel_ = nullptr;
  DistanceNotesMemo* copyMemo_ = nullptr;
  DistanceNotesMemo* mainMemo_ = nullptr;
  QMenu* groupMenu_ = nullptr;
  FileChooser chooseFile_;
  std::filesystem::path exportFolder_;
  QString plainTitle_;
  bool filling_ = false;
  bool storeHides_ = false;
  QPointer<QWidget> help_;  // the help window as this window opened it last  // the store step hides the window: the relays keep their backups
  std::vector<Subscription> kept_;
};

// The mho relays' window "Distance Relay".
class TDistrel final : public DistanceRelayWindow {
  Q_OBJECT

 public:
  TDistrel(TCompSet& diagram, TDist& model, DistanceRelayProcedures& procedures, UserDialogs& dialogs,
           SettingsWindows& settings, QWidget* mainWindow);
};

// The polygonal relays' window "Polygonal Distance Relay", with the zone reaches entered
// as R and Z ("Z" mode) and a reactance as an inductance.
class TPolyRel final : public DistanceRelayWindow {
  Q_OBJECT

 public:
  TPolyRel(TCompSet& diagram, TDist& model, DistanceRelayProcedures& procedures, UserDialogs& dialogs,
           SettingsWindows& settings, QWidget* mainWindow);

  QToolButton* ZBut() const { return zBut_; }
  QTableWidget* PhaseGrid() const { return phaseGrid_; }
  QTableWidget* GroundGrid() const { return groundGrid_; }
  QLineEdit* HenryEdit() const { return henryEdit_; }
  // Z mode on or off: option bit 2 of the grid, the reach grids filled and shown.
  void ZButClick(bool down);

 protected:
  void GridCellEdited(int row) override;
  void GridCellTyped(int row, const std::string& text) override;
  void GridCellSelected(int row, const CellSelection& selection) override;
  void RefreshExtras() override;
  bool RowCovered(int row) const override;
  void CommitOwnGridEdits() override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillZoneReachGrids();
  void ReachGridEdited(QTableWidget& grid, int base, int row);
  void HenryEditKeyUp();
  // The inductance of a reactance row's text in the "H" box, as the row is typed into.
  void ShowInductance(int row, const std::string& text);
  // The "H" box with its label, kept right of the grid.
  void BuildInductanceBox();
  // The "H" box beside the reactance row it converts, following the grid's scrolling.
  void PlaceInductanceBox();
  // The grid's outer top left in its viewport, where the zone-reach panels lie.
  Point GridTopLeftInViewport() const;
  // The zone-reach panels over the rows they replace, following the grid's scrolling.
  void PlacePanels();
  void ShowPanels(bool shown);
  // Up or Down in one of the three grids: the move into the next grid, when it leads there.
  bool MoveBetweenGrids(QTableWidget& grid, bool down);

  QToolButton* zBut_ = nullptr;
  QWidget* phasePanel_ = nullptr;
  QWidget* groundPanel_ = nullptr;
  QTableWidget* phaseGrid_ = nullptr;
  QTableWidget* groundGrid_ = nullptr;
  QWidget* henryPanel_ = nullptr;
  QLineEdit* henryEdit_ = nullptr;
  int henryRow_ = -1;
};

}  // namespace netprot
