#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "editor/edit_panel.h"
#include "editor/editor_port.h"
#include "model/ports/parameter_windows.h"
#include "platform/ports.h"
#include "platform/signal.h"

class QLineEdit;
class QPushButton;
class QTimer;

namespace netprot {

class ComponentMenu;
class DiagramEditor;
class HelpNoteMemo;
class NotesMemo;
class TPuForm;
class TDrawMenuForm;
class TGraphiq;
class ResultDisplay;
class TCompSet;
class Telcomp;

// What the diagram view needs of the main window around it.
class DiagramViewHost {
 public:
  virtual ~DiagramViewHost() = default;
  virtual bool MessageButtonVisible() const = 0;
  virtual void ShowButtonMessage(std::string_view caption) = 0;
  virtual void HideButtonMessage() = 0;
  virtual void ShowMessageBox(std::string_view text) = 0;
  virtual DialogAnswer WarningBox(std::string_view text, DialogButtons buttons) = 0;
  // Left, top, right, bottom of the floating component menu in view coordinates.
  virtual Rect ComponentMenuBounds() const = 0;
};

// The diagram area of the main window: the palette entries and the placed components with
// their labels, painted from the model (components are not widgets), and the editor's
// overlays, parameter panel and label editor on top. Every mouse and key event goes to the
// diagram editor, which decides what it does; the view only shows what the editor says.
// The coordinates handed to the editor are the view's own.
class DiagramView final : public QWidget, public EditorPort {
  Q_OBJECT

 public:
  DiagramView(TCompSet& diagram, DiagramViewHost& host, QWidget* parent = nullptr);
  ~DiagramView() override;

  // The editor whose events this view routes; none detaches it (before it is destroyed).
  void AttachEditor(DiagramEditor* editor);
  // The results it paints over the components, whose text boxes take the mouse first;
  // none detaches it.
  void AttachResultDisplay(ResultDisplay* results);

  // The graphical elements painted over the components and served to the editor, and their
  // window, which takes the mouse while it is visible; none detaches them.
  void AttachGraphics(TGraphiq* graphics, TDrawMenuForm* drawMenu);
  // The zoomed diagram window: its refresh and its indicator following a shift of the
  // diagram (mode 3 a scroll, 4 an undo).
  void SetZoomHooks(std::function<void()> refresh, std::function<void(int, int, int)> shifted);

  // The floating component menu painted behind the palette, which takes the mouse on its
  // ground; none detaches it.
  void AttachComponentMenu(ComponentMenu* menu);

  // The parameter window, which the in-place panel's clicks bind and show; none: the one
  // that shows nothing.
  void SetParameterWindows(ParameterWindows* windows) {
    parameters_ = windows != nullptr ? windows : &NoParameterWindows();
  }

  // The per-unit calculator, whose bases the panel's commit takes while it is shown; none
  // detaches it.
  void SetPerUnitCalculator(TPuForm* calculator);

  // While a calculation runs the diagram takes no mouse or key input.
  void RefuseInput(bool refused) { inputRefused_ = refused; }
  bool InputRefused() const { return inputRefused_; }

  // The visible palette entry under the point, none elsewhere.
  Telcomp* PaletteEntryAt(QPoint point) const;

  // The panel's and label editor's widgets, for the window's tests and focus handling.
  QLineEdit& NamesLine() const { return *names_; }
  QLineEdit& ValuesLine() const { return *values_; }
  QLineEdit& NodeLine() const { return *nodeLine_; }
  QLineEdit& LabelEditorLine() const { return *labelEdit_; }
  QPushButton& PanelButtonWidget(PanelButton button) const;
  HelpNoteMemo& TypeHelpNote() const;
  QTimer& MoveTimer() const { return *moveTimer_; }

  // EditorPort
  void Repaint() override;
  void SetCursor(CursorShape shape) override;
  void SetMoveTimer(bool running) override;
  void ClearActiveControl() override;
  void ShowMessageBox(std::string_view text) override;
  void ShowButtonMessage(std::string_view text) override;
  bool MessageButtonVisible() const override;
  void HideMessageButton() override;
  Size LabelSize(const TComp& component) const override;
  Rect ComponentMenuBounds() const override;
  void PanelChanged() override;
  void LabelEditorChanged() override;
  void ComponentMoved(const TComp& component) override;
  DialogAnswer Warn(std::string_view text, DialogButtons buttons) override;
  void ShowResults(TComp& component) override;
  // The diagram's parameter window.
  void BindParameterWindow(TComp& component, const std::vector<ParameterRow>& rows) override;
  bool ParameterWindowVisible() const override;
  void RefreshParameterWindow() override;
  void ShowParameterWindow(bool shown) override;
  // The component pop-up menu of a right click; the main window shows it.
  void ShowPopupMenu(const PopupMenuState& menu) override;
  void HideHelpNote(const HelpNote& note) override;
  void RefreshZoomWindow() override;
  void ZoomIndicatorMoved(int dx, int dy) override;
  void ZoomIndicatorShifted(int dx, int dy) override;
  void SelectGraphicsInRect(const Rect& rect) override;
  void SelectAllGraphics() override;
  void ShiftSelectedGraphics(int dx, int dy) override;
  void ShiftGraphics(int dx, int dy) override;
  GraphicsList GetSelectedGraphics() const override;
  void PutSelectedGraphics(const GraphicsList& graphics) override;
  void ShiftGraphicsOfList(const GraphicsList& graphics, int dx, int dy) override;
  std::vector<Rect> GraphicsFrames(const Rect& area) const override;
  void ComponentClicked(TComp& component) override;
  void MoveCoordinationMarks(int dx, int dy) override;
  bool NotesMemoVisible() const override;
  void ShowNotesMemo(const std::vector<std::string>& lines, int width, int height) override;
  void HideNotesMemo() override;
  bool PerUnitCalculatorVisible() const override;
  std::pair<std::string, std::string> PerUnitCalculatorBases() const override;
  void HidePerUnitCalculator(int tag) override;

 Q_SIGNALS:
  // The menu as the editor prepared it, good for this event only.
  void PopupMenuRequested(const netprot::PopupMenuState& menu);
  // A click on a component, for the windows that pick components on the diagram; the
  // component is good for this event only.
  void ComponentPicked(TComp* component);
  // The whole diagram moved by (dx, dy).
  void DiagramShifted(int dx, int dy);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void PaintPalette(QPainter& painter) const;
  // The components that reach into the area.
  void PaintComponents(QPainter& painter, const QRect& area) const;
  void PaintOverlays(QPainter& painter) const;
  void UpdateMetrics();
  bool ValuesLineEvent(QEvent* event);
  bool NamesLineEvent(QEvent* event);
  bool LabelEditorEvent(QEvent* event);

  TCompSet& diagram_;
  DiagramViewHost& host_;
  DiagramEditor* editor_ = nullptr;
  ParameterWindows* parameters_ = &NoParameterWindows();
  ResultDisplay* results_ = nullptr;
  Subscription resultsChanged_;
  QLineEdit* names_ = nullptr;
  QLineEdit* values_ = nullptr;
  QLineEdit* nodeLine_ = nullptr;
  QLineEdit* labelEdit_ = nullptr;
  std::array<QPushButton*, kPanelButtons> buttons_{};
  QTimer* moveTimer_ = nullptr;
  // The type help note a "Hint" button shows; owned by the window in front of which it was
  // shown last, so it may go with that window when the program ends.
  QPointer<HelpNoteMemo> helpNote_;
  NotesMemo* notesMemo_ = nullptr;  // a component's notes while the pointer is over it
  QPoint pointer_;                  // where the pointer last moved over the view
  QPointer<TPuForm> perUnit_;
  // Set while the view moves the focus itself: the focus-out that follows is not an edit's end.
  bool movingFocus_ = false;
  // Set while the view fills the widgets from the editor's state.
  bool syncing_ = false;
  Subscription componentMoved_;
  Subscription groupMarkWritten_;
  Subscription recalculated_;
  TGraphiq* graphics_ = nullptr;
  TDrawMenuForm* drawMenu_ = nullptr;
  std::function<void()> refreshZoom_;
  std::function<void(int, int, int)> zoomShifted_;
  bool GraphicsTakeMouse() const;
  // The point lies on the component menu's ground, not on a palette entry.
  bool OnMenuGround(QPoint at) const;
  ComponentMenu* menu_ = nullptr;
  bool menuPress_ = false;   // the last press went to the component menu
  bool menuCursor_ = false;  // the menu set the cursor
  bool inputRefused_ = false;
};

}  // namespace netprot
