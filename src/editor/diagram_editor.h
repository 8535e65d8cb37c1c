#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/component_mouse.h"
#include "editor/edit_panel.h"
#include "editor/editor_input.h"
#include "editor/editor_port.h"
#include "editor/group_move.h"
#include "editor/label_edit.h"
#include "editor/local_clipboard.h"
#include "editor/selection.h"
#include "model/diagram/undo_op.h"
#include "model/palette/palette_drag.h"
#include "model/ports/editor_services.h"
#include "model/types/model_procedure_state.h"
#include "platform/signal.h"

namespace netprot {

class TCompSet;
class TComp;
class Telcomp;

// An overlay picture in diagram coordinates: its frame and the frames drawn on it.
struct OverlayPicture {
  Rect bounds;
  std::vector<Rect> frames;
  std::vector<Rect> graphicsFrames;  // grey outlines of the graphical elements it carries
};

// What the view paints over the diagram: the band (an inverted one-pixel outline), the
// moving image (silver frame of one pixel, the selected components' frames and grey
// outlines of the graphical elements inside it), the
// filter overlay (silver frames 4 pixels around filtered components), the control image
// (silver frames of two pixels) and the red (grey while editing) corner marks around the
// clicked component.
struct EditorOverlays {
  std::optional<Rect> band;
  std::optional<OverlayPicture> movingImage;
  std::optional<OverlayPicture> filterOverlay;
  std::optional<OverlayPicture> controlImage;
  std::optional<Rect> selectionFrame;
  bool selectionFrameGrey = false;
};

// The diagram editor of one diagram. The view turns its mouse and key events into these
// calls, in main-window client coordinates, and paints what the queries describe; the
// editor decides what a click selects, what a drag moves, how components snap and
// stretch, what the parameter panel shows and what an edit stores. It serves the
// diagram's undo port and its text edit line (the values line) while it lives. Each mouse,
// key or command call that may change the selection is one `DiagramEdit`: the diagram
// announces the selection and the modified mark once when the call ends.
class DiagramEditor {
 public:
  DiagramEditor(TCompSet& diagram, EditorPort& port);
  DiagramEditor(const DiagramEditor&) = delete;
  DiagramEditor& operator=(const DiagramEditor&) = delete;
  ~DiagramEditor();

  void SetWindowMetrics(const WindowMetrics& metrics);
  const WindowMetrics& Metrics() const { return metrics_; }

  // --- the diagram area: mouse, keys and the edge-scrolling timer ---------------------
  void MouseDown(int x, int y, MouseButton button, Modifiers modifiers);
  void MouseMove(int x, int y, Modifiers modifiers);
  void MouseUp(int x, int y, MouseButton button, Modifiers modifiers);
  // The press ends without its release: a question or another window took the mouse while
  // the button was down, so the release went there. What the press began ends as its
  // release would end it where the pointer was last seen, except that a drag out of the
  // palette goes back and a right press shows no menu; nothing follows the pointer after.
  // Told while the press is still being handled (the question asked by the click), the
  // press ends as soon as the handling returns.
  void EndPress();
  // The button of the press the editor holds; none between presses.
  std::optional<MouseButton> HeldButton() const;
  void KeyDown(int key, Modifiers modifiers);
  void KeyUp(int key, Modifiers modifiers);
  // A character key (Enter is 13).
  void KeyPress(int key);
  void MoveTimerTick();

  // --- the parameter panel ----------------------------------------------------------------
  const PanelState& Panel() const { return panel_.State(); }
  void ValuesLineMouseDown() { panel_.ValuesMouseDown(); }
  void ValuesLineMouseUp() { panel_.ValuesMouseUp(); }
  void ValuesLineEdited(std::string_view text) { panel_.ValuesEdited(text); }
  EditPanel::Realigned ValuesLineKeyUp(std::string_view text, int caret) { return panel_.ValuesKeyUp(text, caret); }
  void ValuesLineKeyDown(int key, Modifiers modifiers) { panel_.ValuesKeyDown(key, modifiers); }
  // Enter is swallowed and commits the line; true when the key is used up.
  bool ValuesLineKeyPress(int key);
  void ValuesLineFocusIn() { panel_.SetValuesFocused(true); }
  // The values line lost the focus: its text is stored.
  void ValuesLineFocusOut(PanelFocus focus);
  void NamesLineMouseDown(int x) { panel_.NamesMouseDown(x); }
  void NamesLineMouseMove(int x) { panel_.NamesMouseMove(x); }
  void NamesLineMouseUp() { panel_.NamesMouseUp(); }
  void PanelButtonClicked(PanelButton button);
  // Stores the panel's line for the sender (the panel's exit).
  void ExitPanel(EditPanelSender sender, PanelFocus focus = PanelFocus::Elsewhere);
  void SetLevelFormatter(std::function<std::string(float)> formatter) {
    panel_.SetLevelFormatter(std::move(formatter));
  }

  // --- the label editor --------------------------------------------------------------------
  const LabelEditorState& LabelEditor() const { return labels_.Editor(); }
  static bool LabelEditorAccepts(char ch) { return AcceptsFieldChar(ch); }
  std::string LabelEditorEdited(std::string_view text) { return labels_.EditorTextChanged(text); }
  void LabelEditorFocusOut();

  // --- commands and services for the other windows ----------------------------------------
  // The window's active control loses the focus; an open edit is stored.
  void ClearActiveControl();
  // Closes the open edit panel, its values stored, and clears the active control.
  void Deactivate();
  // The editor's port, for the windows and commands the composition hands it to.
  EditorServices& Services() { return services_; }
  void ShowFilterSelection();
  bool ReselectComponents();
  // Shows the selection (just pasted) in the moving image over the rectangle.
  void ShowPastedSelection(const Rect& rect);
  // "Select all": every component joins the selection and the moving image lies over the
  // extent of all components grown by 16 on every side; returns that rectangle.
  Rect SelectAll();
  void HideDragImages();
  Rect FindExtent() const { return selection_.FindExtent(); }
  TComp* GetCompAt(int x, int y) const { return selection_.GetCompAt(x, y); }
  bool SelectCompIf(const Rect& rect);
  PaletteDragHost& PaletteHost() { return paletteHost_; }

  // --- undo, redo and the local clipboard ---------------------------------------------------
  // Each reverses the newest step of its list; false when none was done.
  bool Undo();
  bool Redo();
  // Holding the Undo button: the run of whole-diagram shifts at the top is undone at once.
  bool ShiftRunOnTop() const;
  int UndoShiftRun();
  // "&Undelete": the newest deletion comes back wherever it stands in the undo list.
  bool Undelete();
  void Copy();
  void Cut();
  void Paste();
  void UndoPaste();
  // The Delete key, and the popup's "delete" with a group shown.
  void DeleteKeyDown();
  // The popup's "delete" on one component: the shown group when there is one.
  void DeleteFromPopup(TComp* component);
  // A left click on the component from another window (a relay named in the time-current
  // chart's relay lists): it opens as its own click opens it, without starting a move.
  void OpenAsClicked(TComp& component);
  LocalClipboard& Clipboard() { return clipboard_; }

  // --- what the view paints ------------------------------------------------------------------
  EditorOverlays Overlays() const;

  Selection& GetSelection() { return selection_; }
  const Selection& GetSelection() const { return selection_; }
  GroupMoves& Moves() { return moves_; }

 private:
  enum class Target { None, Palette, Label, Component, MovingImage, FreeArea };
  struct Hit {
    Target target = Target::None;
    TComp* component = nullptr;
    Telcomp* type = nullptr;
    MouseButton button = MouseButton::Left;
  };

  // What windows and commands ask of the editor.
  class Port final : public EditorServices {
   public:
    explicit Port(DiagramEditor& editor) : editor_(editor) {}
    void Deactivate() override;
    void HideParamPanel() override;
    void DeleteKey() override;
    void OpenAsClicked(TComp& component) override;

   private:
    DiagramEditor& editor_;
  };

  // What reversing an undo step needs of the editor.
  class UndoBridge final : public UndoServices {
   public:
    explicit UndoBridge(DiagramEditor& editor) : editor_(editor) {}
    void HideDragImages() override;
    GraphicsList GetSelectedGraphics() const override;
    void PutSelectedGraphics(const GraphicsList& graphics) override;
    void ShiftGraphicsOfList(const GraphicsList& graphics, int dx, int dy) override;
    void ShiftGraphics(int dx, int dy) override;
    void ZoomIndicatorShifted(int dx, int dy) override;
    DialogAnswer Warn(std::string_view text, DialogButtons buttons) override;

   private:
    DiagramEditor& editor_;
  };

  // The values line is the line text components are typed into.
  class ValuesTextEdit final : public TextEditLine {
   public:
    explicit ValuesTextEdit(EditPanel& panel) : panel_(panel) {}
    std::string Text() const override { return panel_.State().values; }
    void SetText(std::string_view text) override { panel_.SetValuesText(text); }

   private:
    EditPanel& panel_;
  };

  // Dropping a new component out of the palette.
  class PaletteDrop final : public PaletteDragHost {
   public:
    explicit PaletteDrop(DiagramEditor& editor) : editor_(editor) {}
    bool MessageButtonVisible() const override;
    void ShowMessageBox(std::string_view text) override;
    bool PaletteLocateMode() const override;
    void LocateComp(Telcomp& type) override;
    void ClearActiveControl() override;
    void ClearOverCopyCutFlag() override;
    void SetDropInProgress(bool on) override;
    Rect ComponentMenuBounds() const override;
    TComp* NewComp(Telcomp& type, const Rect& box) override;
    void ComponentMouseDown(TComp& component, MouseButton button, int shift, int x, int y) override;
    void ComponentMouseUp(TComp& component, MouseButton button, int shift, int x, int y) override;
    void SaveNewForUndo(TComp& component) override;
    void RefreshZoomWindow() override;

   private:
    DiagramEditor& editor_;
  };

  Hit HitTest(int x, int y) const;
  bool Live(const TComp* component) const;
  void LabelMouseDown(TComp& component, MouseButton button, int x, int y);
  void ShowPendingPopup(MouseButton button);
  // A component was deleted (`componentHidden`).
  void ComponentHidden();
  // The wire check selected the components lying on top of another (`onTopSelected`).
  void OnTopSelected();
  void ComponentsFreed();

  // The free diagram area.
  void FormMouseDown(Modifiers modifiers, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp();

  TCompSet& diagram_;
  EditorPort& port_;
  WindowMetrics metrics_;
  std::optional<PopupMenuState> popup_;
  Selection selection_;
  EditPanel panel_;
  GroupMoves moves_;
  ComponentMouse componentMouse_;
  LabelEditing labels_;
  Port services_;
  UndoBridge undoBridge_;
  ValuesTextEdit textEdit_;
  PaletteDrop paletteHost_;
  LocalClipboard clipboard_;
  Hit capture_;
  Point lastPoint_;            // where the held press last saw the pointer
  bool handlingPress_ = false;  // a mouse-down is being handled
  bool pressTaken_ = false;     // meanwhile its press was taken
  Subscription componentsFreed_;
  Subscription componentHidden_;
  Subscription componentDestroying_;
  Subscription onTopSelected_;
  Subscription componentMoved_;
};

}  // namespace netprot
