/*
 * Turns mouse, key, timer and window calls into edits of one diagram. A press is hit-tested once
 * and kept in capture_; later moves and the release go to that same target until the press ends,
 * even when the pointer has left it. Selection, panel, group moves, label editing and clipboard
 * are separate parts; this class routes between them and fixes their order, such as storing an
 * open edit before another starts. Small nested adapters let undo, the palette and other windows
 * call back in. Component pointers kept between events are looked up in the diagram's list before
 * they are used.
 */
#include "editor/diagram_editor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editor/edit_panel_buttons.h"
#include "editor/undo_commands.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"
#include "model/diagram/diagram_events.h"
#include "model/diagram/diagram_refresh.h"
#include "model/diagram/undo_record.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"

namespace netprot {

namespace {

// A band follows the pointer to the window edge once it is this large.
constexpr int kBandScrollStart = 8;

// The right and bottom edges are outside: with left 10 and right 20, x = 10 hits and x = 20
// misses. Neighbouring rectangles therefore share no point, and a rectangle of zero width or
// height is never hit.
bool Inside(const Rect& r, int x, int y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

// The two corners may come in any order, since a band can be dragged up or to the left: (30,40)
// and (10,60) give left 10, top 40, right 30, bottom 60.
Rect Normalised(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// With `relative` set, the frames are stored as offsets from the image's top left corner and are
// moved by it here; otherwise they are already in diagram coordinates. The bounds are taken over
// unchanged in both cases.
OverlayPicture Absolute(const OverlayImage& image, bool relative) {
  OverlayPicture picture{image.bounds, {}, {}};
  const auto place = [&](Rect r) {
    // With the image at left 100, top 50, a frame {5,5,25,15} becomes {105,55,125,65}.
    if (relative)
      r = {r.left + image.bounds.left, r.top + image.bounds.top, r.right + image.bounds.left,
           r.bottom + image.bounds.top};
    return r;
  };
  for (const OverlayFrame& frame : image.frames) picture.frames.push_back(place(frame.rect));
  for (const Rect& frame : image.graphicsFrames) picture.graphicsFrames.push_back(place(frame));
  return picture;
}

// The red frame marks the component whose panel is open; an undo or a scroll of the whole
// diagram that moves the component takes the frame along.
void FollowPanelComponent(EditPanel& panel, const TCompSet& diagram) {
  // The panel may still name a component that has left the diagram's list, so the list is asked
  // before the component is dereferenced. A hidden frame stays hidden.
  const TComp* c = panel.Component();
  if (panel.State().frameVisible && c != nullptr && diagram.IsListed(c)) panel.ShowSelectionFrame(*c);
}

}  // namespace

// Members are built in the order the class declares them, not in the order written here:
// selection_, panel_, moves_ and popup_ must stay declared before the parts that receive them. The
// lambdas let those parts close an open edit without knowing the editor.
DiagramEditor::DiagramEditor(TCompSet& diagram, EditorPort& port)
    : diagram_(diagram),
      port_(port),
      selection_(diagram, port, metrics_),
      panel_(diagram, port, metrics_),
      moves_(diagram, port, selection_, popup_, [this] { Deactivate(); }),
      componentMouse_(diagram, port, selection_, moves_, panel_, popup_, [this] { ClearActiveControl(); }),
      labels_(diagram, port),
      services_(*this),
      undoBridge_(*this),
      textEdit_(panel_),
      paletteHost_(*this),
      clipboard_(diagram, selection_, port, metrics_) {
  // The diagram now holds addresses of members of this object, so the editor must stay where it is
  // in memory; the destructor takes both addresses back.
  diagram_.Undo().services = &undoBridge_;
  diagram_.ModelProcedures().SetTextEdit(&textEdit_);
  DiagramEvents& events = diagram_.Events();
  // The handlers reach into the parts through `this`. The subscriptions are the last members
  // declared, so they are destroyed first, while those parts still exist.
  componentsFreed_ = events.componentsFreed.Subscribe([this] { ComponentsFreed(); });
  componentHidden_ = events.componentHidden.Subscribe([this](TComp&) { ComponentHidden(); });
  componentDestroying_ = events.componentDestroying.Subscribe([this](const TComp& c) { labels_.CloseEditor(c); });
  onTopSelected_ = events.onTopSelected.Subscribe([this] { OnTopSelected(); });
  // Another window moving the clicked component (the coordination window its fault
  // marker) takes the red corners along.
  componentMoved_ = events.componentMoved.Subscribe([this](const TComp& c) { panel_.FollowSelectionFrame(c); });
}

// Each registration is taken back only if it is still this editor's own. When another editor has
// registered with the same diagram meanwhile, its services and text line stay in place.
DiagramEditor::~DiagramEditor() {
  if (diagram_.Undo().services == &undoBridge_) diagram_.Undo().services = nullptr;
  if (&diagram_.ModelProcedures().TextEdit() == &textEdit_) diagram_.ModelProcedures().SetTextEdit(nullptr);
}

void DiagramEditor::SetWindowMetrics(const WindowMetrics& metrics) { metrics_ = metrics; }

// Looks the pointer up without dereferencing it, so it can be asked about a component that was
// deleted while a press or a popup still remembered it. Null gives false.
bool DiagramEditor::Live(const TComp* component) const { return component != nullptr && diagram_.IsListed(component); }

// --- hit testing and routing -----------------------------------------------------------------

DiagramEditor::Hit DiagramEditor::HitTest(int x, int y) const {
  // The palette lies over the diagram.
  for (Telcomp* type = diagram_.GetPalette().FirstType(); type != nullptr; type = type->Next()) {
    // Hidden palette types are passed over, so a click at their place falls through to the diagram
    // below.
    if (!type->Visible()) continue;
    if (Inside({type->Left(), type->Top(), type->Left() + type->Width(), type->Top() + type->Height()}, x, y))
      return {Target::Palette, nullptr, type};
  }
  // The floating component menu around the palette handles its own clicks.
  if (Inside(port_.ComponentMenuBounds(), x, y)) return {Target::None};
  // The component drawn last lies on top; a component carried by the moving image and
  // its label let the click through to the image.
  const std::vector<CompHandle>& components = diagram_.Lists().components;
  // Walks the list from its end, because the last component is painted on top. The first match
  // wins, so an upper component's body hides the label of one beneath it.
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    TComp& c = **it;
    if (selection_.IsCarried(c)) continue;
    // The label is tried before the body of its own component, so where the two overlap the click
    // goes to the label. Its size comes from the port, as the label itself supplies only the
    // position used here.
    if (const ComponentLabel* label = c.pLabel_s(); label != nullptr && label->visible && label->enabled) {
      const Size size = port_.LabelSize(c);
      if (Inside({label->left, label->top, label->left + size.width, label->top + size.height}, x, y))
        return {Target::Label, &c};
    }
    if (c.Visible() && c.Enabled() && TakesClickAt(c, x, y)) return {Target::Component, &c};
  }
  // Tested after the components, so one that is not carried but lies within the image still gets
  // its own click. The filter overlay uses the same `moving` image but never takes a click.
  if (selection_.moving.visible && selection_.movingEnabled && !selection_.filterOverlay &&
      Inside(selection_.moving.bounds, x, y))
    return {Target::MovingImage};
  return {Target::FreeArea};
}

// The target is stored in capture_ before its handler runs, so that a handler that ends the press,
// or an event that frees the components, finds it there. Handlers for the palette, labels,
// components and the moving image get coordinates relative to the target's top left corner; the
// free area gets them unchanged.
void DiagramEditor::MouseDown(int x, int y, MouseButton button, Modifiers modifiers) {
  const DiagramEdit edit(diagram_);
  // A press while another one is held, or after a release that never came, ends that one
  // first.
  EndPress();
  Hit hit = HitTest(x, y);
  hit.button = button;
  capture_ = hit;
  lastPoint_ = {x, y};
  // While this is set, EndPress only notes the request, so the press is not finished underneath
  // the handler that is still working on it.
  handlingPress_ = true;
  switch (hit.target) {
    case Target::Palette:
      hit.type->Mouse_Down(paletteHost_, button, ShiftBits(modifiers), x - hit.type->Left(), y - hit.type->Top());
      break;
    case Target::Label: {
      const ComponentLabel& label = *hit.component->pLabel_s();
      LabelMouseDown(*hit.component, button, x - label.left, y - label.top);
      break;
    }
    case Target::Component:
      componentMouse_.Down(*hit.component, button, modifiers, x - hit.component->Left(), y - hit.component->Top(),
                           MouseSender::Component);
      break;
    case Target::MovingImage:
      moves_.MovingMouseDown(button, modifiers, x - selection_.moving.bounds.left, y - selection_.moving.bounds.top);
      break;
    case Target::FreeArea:
      FormMouseDown(modifiers, x, y);
      break;
    case Target::None:
      break;
  }
  handlingPress_ = false;
  // The click's handling asked a question or opened a window that took the release.
  if (std::exchange(pressTaken_, false)) EndPress();
}

// Ends the held press by replaying a release at the last known point. It does nothing when no
// press is held, so callers need not check first.
void DiagramEditor::EndPress() {
  if (handlingPress_) {
    pressTaken_ = true;
    return;
  }
  if (capture_.target == Target::None) return;
  // Dropped before MouseUp is called, whose ShowPendingPopup would otherwise open the menu for a
  // right press.
  popup_.reset();
  // The palette is handled apart because Mouse_Up would carry out the release; CancelDrag gives
  // the drag up instead.
  if (capture_.target == Target::Palette) {
    capture_.type->CancelDrag();
    capture_ = {};
    port_.Repaint();
    return;
  }
  // The captured button is passed on because MouseUp ignores a release of a different one.
  MouseUp(lastPoint_.x, lastPoint_.y, capture_.button, {});
}

// The target has to be tested first: an empty capture still carries the default button Left, which
// would read as a held press.
std::optional<MouseButton> DiagramEditor::HeldButton() const {
  if (capture_.target == Target::None) return std::nullopt;
  return capture_.button;
}

// During a press the pointer's position does not choose the target; only without one is the
// diagram hit-tested again. The capture is copied first, so a handler that clears it does not
// change what this call works with.
void DiagramEditor::MouseMove(int x, int y, Modifiers /*modifiers*/) {
  const Hit held = capture_;
  if (held.target != Target::None) lastPoint_ = {x, y};
  switch (held.target) {
    case Target::Palette:
      held.type->Mouse_Move(paletteHost_, x - held.type->Left(), y - held.type->Top());
      return;
    case Target::Label:
      // The component may have been deleted during the drag, and a component may have no label; in
      // either case the move is dropped.
      if (const ComponentLabel* label = Live(held.component) ? held.component->pLabel_s() : nullptr)
        labels_.Move(x - label->left, y - label->top);
      return;
    case Target::Component:
      if (Live(held.component))
        componentMouse_.Move(*held.component, x - held.component->Left(), y - held.component->Top());
      return;
    case Target::MovingImage:
      moves_.MovingMouseMove(x - selection_.moving.bounds.left, y - selection_.moving.bounds.top);
      return;
    case Target::FreeArea:
      port_.HideNotesMemo();
      // Only the left button draws a band. After a right press bandEnd stays at bandStart, so the
      // release selects with an empty rectangle.
      if (held.button == MouseButton::Left) FormMouseMove(x, y);
      return;
    case Target::None:
      break;
  }
  // No button held: the pointer only passes over.
  const Hit over = HitTest(x, y);
  switch (over.target) {
    case Target::Component:
      // The same call serves a drag and plain hovering; without a press it gets the component
      // found under the pointer instead of the captured one.
      componentMouse_.Move(*over.component, x - over.component->Left(), y - over.component->Top());
      break;
    case Target::Palette:
      over.type->Mouse_Move(paletteHost_, x - over.type->Left(), y - over.type->Top());
      break;
    case Target::MovingImage:
      port_.SetCursor(CursorShape::SizeNWSE);
      break;
    case Target::FreeArea:
      port_.HideNotesMemo();
      port_.SetCursor(CursorShape::Default);
      break;
    case Target::Label:
    case Target::None:
      port_.SetCursor(CursorShape::Default);
      break;
  }
}

void DiagramEditor::MouseUp(int x, int y, MouseButton button, Modifiers modifiers) {
  const DiagramEdit edit(diagram_);
  // Only the button that began the press can end it: with the left button held, releasing the
  // right one changes nothing and the drag goes on.
  if (capture_.target == Target::None || capture_.button != button) return;
  const Hit held = capture_;
  // Cleared before the handlers run, so an EndPress that arrives during the release finds no press
  // and does not release a second time.
  capture_ = {};
  switch (held.target) {
    case Target::Palette:
      held.type->Mouse_Up(paletteHost_, button, ShiftBits(modifiers), x - held.type->Left(), y - held.type->Top());
      break;
    case Target::Label:
      labels_.EndDrag();
      break;
    case Target::Component:
      if (Live(held.component))
        componentMouse_.Up(*held.component, button, x - held.component->Left(), y - held.component->Top());
      break;
    case Target::MovingImage:
      moves_.MovingMouseUp();
      break;
    case Target::FreeArea:
      FormMouseUp();
      // Told after FormMouseUp, so listeners find the band closed and the selection made.
      if (button == MouseButton::Left) diagram_.Events().freeAreaClicked.Notify();
      break;
    case Target::None:
      break;
  }
  // Comes last, because the menu may only open once the release has been handled and the press is
  // over.
  ShowPendingPopup(button);
}

void DiagramEditor::ShowPendingPopup(MouseButton button) {
  if (button != MouseButton::Right || !popup_) return;
  // Copied and cleared before the menu opens, so that the same request cannot be shown again by a
  // later release.
  const PopupMenuState menu = *popup_;
  popup_.reset();
  // A menu without a component always opens; one for a component opens only if that component is
  // still in the diagram.
  if (menu.component == nullptr || Live(menu.component)) port_.ShowPopupMenu(menu);
}

void DiagramEditor::LabelMouseDown(TComp& component, MouseButton button, int x, int y) {
  if (button == MouseButton::Right) {
    labels_.ToggleFilter(component);
    return;
  }
  if (button != MouseButton::Left || labels_.Dragging()) return;
  // ClearActiveControl has to come before OpenEditor: it commits and closes a label editor that is
  // still open, and called afterwards it would close the new one.
  labels_.StartDrag(component, x, y);
  ClearActiveControl();
  labels_.OpenEditor(component, port_.LabelSize(component));
}

// --- the free diagram area --------------------------------------------------------------------

void DiagramEditor::FormMouseDown(Modifiers modifiers, int x, int y) {
  // An open panel is stored first. ExitPanel also resets bandSkip, so a press that closes a panel
  // starts a band.
  if (panel_.Component() != nullptr) ExitPanel(EditPanelSender::Diagram);
  ClearActiveControl();
  port_.SetCursor(CursorShape::Default);
  Selection& s = selection_;
  s.bandDrawn = false;
  // The skip lasts for a single press: it is used up here, and the next press on the free area
  // starts a band again.
  if (s.bandSkip)
    s.bandSkip = false;
  else
    s.bandActive = true;
  // Both ends start at the press, so a click without movement gives an empty rectangle, not the
  // remains of the previous band.
  s.bandStart = s.bandEnd = {x, y};
  // Done while the list still holds its components: a group hidden because the moving image
  // carries it must show again before that image goes and the list is emptied.
  s.CompListVisible();
  s.HideMovingImage();
  // With Ctrl the selection is kept and shown in the control image, so the coming band adds to it.
  // Without Ctrl the old list is copied aside before it is cleared; the other order would save an
  // empty list.
  if (modifiers.ctrl) {
    s.UpdateCtrlImage();
  } else {
    diagram_.Editing().filterHighlight = false;
    s.HideCtrlImage();
    s.CopyToPrevList();
    s.List().clear();
  }
  port_.Repaint();
}

void DiagramEditor::FormMouseMove(int x, int y) {
  Selection& s = selection_;
  if (!s.bandActive) return;
  s.bandEnd = {x, y};
  s.bandDrawn = true;
  // Either direction is enough, and the distance must exceed the limit: from x = 100, a pointer at
  // 108 does not start the timer and one at 109 does.
  if (std::abs(x - s.bandStart.x) > kBandScrollStart || std::abs(y - s.bandStart.y) > kBandScrollStart)
    s.StartMoveTimerIf(x, y);
  port_.Repaint();
}

void DiagramEditor::FormMouseUp() {
  Selection& s = selection_;
  // Turns the band into a selection. Closing the panel and stopping the scroll timer below happen
  // even when this press had no band.
  if (s.bandActive) {
    s.bandDrawn = false;
    s.bandActive = false;
    s.selRect = Normalised(s.bandStart, s.bandEnd);
    s.savedLeft = s.selRect.left;
    s.savedTop = s.selRect.top;
    // A visible control image means a Ctrl selection is being extended, so its list is kept;
    // otherwise the band's content replaces the list.
    if (!s.control.visible) s.List().clear();
    s.selectInRect = true;
    s.movOffset = {};
    s.DrawMovImg(s.selRect, false);
    // DrawMovImg has just run for the band; in a Ctrl selection the result is shown in the control
    // image instead, and the moving image goes away.
    if (s.control.visible) {
      s.UpdateCtrlImage();
      s.HideMovingImage();
    }
    port_.SelectGraphicsInRect(s.selRect);
  }
  panel_.Hide();
  s.StopMoveTimer();
  s.dragScroll = {};
  port_.Repaint();
}

// --- keys --------------------------------------------------------------------------------------

void DiagramEditor::KeyDown(int key, Modifiers modifiers) {
  const DiagramEdit edit(diagram_);
  if (key == keys::kAlt) {
    moves_.AltDown();
  } else if (key == keys::kDelete) {
    DeleteKeyDown();
  } else if (ArrowShift(key, modifiers.shift)) {
    moves_.KeyShift(key, modifiers);
    FollowPanelComponent(panel_, diagram_);
  } else if (modifiers.ctrl && (key == keys::kC || key == keys::kX || key == keys::kV)) {
    if (key == keys::kC)
      Copy();
    else if (key == keys::kX)
      Cut();
    else
      Paste();
  }
}

void DiagramEditor::KeyUp(int key, Modifiers /*modifiers*/) {
  const DiagramEdit edit(diagram_);
  if (key == keys::kAlt) moves_.AltUp();
}

void DiagramEditor::KeyPress(int key) {
  if (key != keys::kEnter) return;
  port_.HideMessageButton();
  Deactivate();
}

void DiagramEditor::MoveTimerTick() {
  // Enter stands for no direction: it is neither Alt, Delete nor an arrow, so KeyDown does nothing
  // with it.
  int key = keys::kEnter;
  switch (diagram_.Editing().autoScrollDirection) {
    case 'b':
      key = keys::kDown;
      break;
    case 'l':
      key = keys::kLeft;
      break;
    case 'r':
      key = keys::kRight;
      break;
    case 't':
      key = keys::kUp;
      break;
    default:
      break;
  }
  // A timer step takes the same path as a real arrow key, without modifiers: direction 'r' acts
  // like one press of Right.
  KeyDown(key, {});
}

// --- the panel and the active control --------------------------------------------------------------

bool DiagramEditor::ValuesLineKeyPress(int key) {
  if (key == keys::kEscape) {
    PanelButtonClicked(PanelButton::Cancel);
    return true;
  }
  if (key != keys::kEnter) return false;
  // The lines are aligned before the focus is cleared, because clearing it exits the panel and
  // stores the line.
  panel_.RealignLines();
  ClearActiveControl();
  return true;
}

void DiagramEditor::ValuesLineFocusOut(PanelFocus focus) {
  // Clearing the focus elsewhere can already have stored the line; a loss reported when the line
  // does not count as focused is ignored.
  if (!panel_.State().valuesFocused) return;
  ExitPanel(EditPanelSender::Diagram, focus);
}

void DiagramEditor::ExitPanel(EditPanelSender sender, PanelFocus focus) {
  // Moving to the names line or the memo stays within the panel, so nothing is stored and the
  // panel remains open.
  if (focus == PanelFocus::NamesLine || focus == PanelFocus::Memo) return;
  selection_.bandSkip = false;
  panel_.Exit(sender, focus);
}

void DiagramEditor::PanelButtonClicked(PanelButton button) {
  switch (button) {
    case PanelButton::OK:
      // OK stores by way of the lost focus, while Cancel and Apply exit at once and let the panel
      // tell them apart by the sender.
      ClearActiveControl();
      break;
    case PanelButton::Cancel:
      ExitPanel(EditPanelSender::Cancel);
      break;
    case PanelButton::Apply:
      ExitPanel(EditPanelSender::Apply);
      break;
    case PanelButton::Hint:
      ShowPanelHelpNote(diagram_);
      break;
    case PanelButton::PuCalc:
      RequestPerUnitCalculator(diagram_);
      break;
  }
}

void DiagramEditor::ClearActiveControl() {
  // The control that has the focus loses it, and its exit stores what it edits.
  if (panel_.State().valuesFocused) ExitPanel(EditPanelSender::Diagram);
  // Does nothing when no label editor is open. The port's focus is cleared last, after both kinds
  // of edit have been dealt with.
  LabelEditorFocusOut();
  port_.ClearActiveControl();
}

void DiagramEditor::Deactivate() {
  // Needed besides ClearActiveControl, which exits the panel only while the values line has the
  // focus; an open panel without focus would stay open.
  ExitPanel(EditPanelSender::Diagram);
  ClearActiveControl();
}

void DiagramEditor::OpenAsClicked(TComp& component) {
  const DiagramEdit edit(diagram_);
  if (!Live(&component)) return;
  // Point (1,1) lies just inside the component's top left corner. The call goes straight to
  // componentMouse_, past the hit test, so it works even where another component covers this one.
  componentMouse_.Down(component, MouseButton::Left, {}, 1, 1, MouseSender::Component);
  // No button is held over the diagram: the next pointer move there drags nothing.
  componentMouse_.EndGesture();
  port_.Repaint();
}

void DiagramEditor::LabelEditorFocusOut() {
  if (!labels_.Editor().open) return;
  labels_.CommitEditor();
  // The panel shows the label too, so it is refreshed after the commit has stored the new text.
  panel_.RefreshLabel();
}

// --- commands --------------------------------------------------------------------------------------

void DiagramEditor::ShowFilterSelection() {
  selection_.ShowFilterSelection();
  port_.Repaint();
}

bool DiagramEditor::ReselectComponents() {
  const DiagramEdit edit(diagram_);
  const bool done = selection_.ReselectComponents();
  port_.Repaint();
  return done;
}

// Leaves the same state as a finished band: selRect, a zero movOffset and the saved corner all
// describe this rectangle, so a following drag starts from it.
void DiagramEditor::ShowPastedSelection(const Rect& rect) {
  selection_.HideCtrlImage();
  selection_.DrawListImg(rect);
  selection_.selRect = rect;
  selection_.movOffset = {};
  selection_.savedLeft = rect.left;
  selection_.savedTop = rect.top;
  port_.Repaint();
}

Rect DiagramEditor::SelectAll() {
  const DiagramEdit edit(diagram_);
  constexpr int kGrowth = 16;
  const Rect extent = selection_.FindExtent();
  // An extent of {100,50,300,200} becomes {84,34,316,216}.
  const Rect rect{extent.left - kGrowth, extent.top - kGrowth, extent.right + kGrowth, extent.bottom + kGrowth};
  Selection& s = selection_;
  s.HideMovingImage();
  s.HideCtrlImage();
  // Emptied before DrawMovImg, and selectInRect is set before it as well, the same preparation
  // FormMouseUp makes for a band.
  s.List().clear();
  s.selRect = rect;
  s.movOffset = {};
  s.selectInRect = true;
  s.DrawMovImg(rect, true);
  // The drawings go with the components wherever they lie.
  port_.SelectAllGraphics();
  s.savedLeft = rect.left;
  s.savedTop = rect.top;
  port_.Repaint();
  return rect;
}

bool DiagramEditor::Undo() {
  const bool done = UndoOperation(diagram_);
  // Runs even when nothing was undone, as does the repaint; only the zoom window waits for a real
  // change.
  FollowPanelComponent(panel_, diagram_);
  if (done) port_.RefreshZoomWindow();
  port_.Repaint();
  return done;
}

bool DiagramEditor::Redo() {
  const bool done = RedoOperation(diagram_);
  FollowPanelComponent(panel_, diagram_);
  if (done) port_.RefreshZoomWindow();
  port_.Repaint();
  return done;
}

// The qualifier is needed: inside the class the plain name would find this member and not the free
// function.
bool DiagramEditor::ShiftRunOnTop() const { return netprot::ShiftRunOnTop(diagram_); }

int DiagramEditor::UndoShiftRun() {
  const int undone = netprot::UndoShiftRun(diagram_);
  FollowPanelComponent(panel_, diagram_);
  if (undone > 0) port_.RefreshZoomWindow();
  port_.Repaint();
  return undone;
}

bool DiagramEditor::Undelete() {
  const bool done = SkipAndUndelete(diagram_);
  port_.Repaint();
  return done;
}

void DiagramEditor::Copy() { clipboard_.Copy(diagram_.Editing().panelComponent); }

void DiagramEditor::Cut() {
  const DiagramEdit edit(diagram_);
  clipboard_.Cut(diagram_.Editing().panelComponent);
}

void DiagramEditor::Paste() {
  const DiagramEdit edit(diagram_);
  // Without a rectangle nothing was pasted, and the images already shown stay as they are.
  if (const std::optional<Rect> rect = clipboard_.Paste()) ShowPastedSelection(*rect);
}

void DiagramEditor::UndoPaste() {
  const DiagramEdit edit(diagram_);
  clipboard_.UndoPaste();
}

void DiagramEditor::DeleteKeyDown() {
  const DiagramEdit edit(diagram_);
  clipboard_.DeleteKeyDown(diagram_.Editing().panelComponent);
}

bool DiagramEditor::SelectCompIf(const Rect& rect) {
  const DiagramEdit edit(diagram_);
  return selection_.SelectCompIf(rect);
}

void DiagramEditor::DeleteFromPopup(TComp* component) {
  const DiagramEdit edit(diagram_);
  // A shown group takes precedence, and the component the popup was opened on is then not used.
  // Either the enabled moving image or the control image of a Ctrl selection counts as a group.
  if ((selection_.moving.visible && selection_.movingEnabled) || selection_.control.visible)
    DeleteKeyDown();
  else
    clipboard_.DeleteComp(component);
}

void DiagramEditor::HideDragImages() {
  selection_.HideMovingImage();
  selection_.HideCtrlImage();
}

void DiagramEditor::OnTopSelected() {
  // The found components are shown as a Ctrl selection, so a Ctrl band can add to them.
  selection_.HideMovingImage();
  selection_.UpdateCtrlImage();
  port_.Repaint();
}

void DiagramEditor::ComponentHidden() {
  // The panel closes without storing its line: the edit goes with the component.
  panel_.Hide();
  ClearActiveControl();
}

// Whatever may still point to a freed component is dropped here, including the held press and the
// waiting menu. A release that arrives afterwards finds no capture and is ignored.
void DiagramEditor::ComponentsFreed() {
  selection_.Reset();
  panel_.Hide();
  labels_.Reset();
  componentMouse_.Reset();
  capture_ = {};
  popup_.reset();
  port_.Repaint();
}

EditorOverlays DiagramEditor::Overlays() const {
  EditorOverlays overlays;
  const Selection& s = selection_;
  // bandDrawn is set by the first move, so a plain click paints no band.
  if (s.bandActive && s.bandDrawn) overlays.band = Normalised(s.bandStart, s.bandEnd);
  // One image serves two purposes, so at most one of the two overlays is filled. Filter frames are
  // already in diagram coordinates, while those of the moving image are offsets from its corner.
  if (s.moving.visible) {
    if (s.filterOverlay)
      overlays.filterOverlay = Absolute(s.moving, false);
    else
      overlays.movingImage = Absolute(s.moving, true);
  }
  if (s.control.visible) overlays.controlImage = Absolute(s.control, true);
  const PanelState& panel = panel_.State();
  if (panel.frameVisible) overlays.selectionFrame = panel.frame;
  overlays.selectionFrameGrey = panel.frameGrey;
  return overlays;
}

// --- what windows and commands ask of the editor -------------------------------------------------

void DiagramEditor::Port::Deactivate() { editor_.Deactivate(); }
// Closes the panel without storing its line, unlike Deactivate, which stores it first.
void DiagramEditor::Port::HideParamPanel() { editor_.panel_.Hide(); }
void DiagramEditor::Port::DeleteKey() { editor_.DeleteKeyDown(); }
void DiagramEditor::Port::OpenAsClicked(TComp& component) { editor_.OpenAsClicked(component); }

// --- reversing undo steps ----------------------------------------------------------------------------

void DiagramEditor::UndoBridge::HideDragImages() {
  // A just pasted group is unseen while the image carries it; without the image nothing
  // would show it again.
  editor_.selection_.CompListVisible();
  editor_.HideDragImages();
}
GraphicsList DiagramEditor::UndoBridge::GetSelectedGraphics() const { return editor_.port_.GetSelectedGraphics(); }
void DiagramEditor::UndoBridge::PutSelectedGraphics(const GraphicsList& graphics) {
  editor_.port_.PutSelectedGraphics(graphics);
}
void DiagramEditor::UndoBridge::ShiftGraphicsOfList(const GraphicsList& graphics, int dx, int dy) {
  editor_.port_.ShiftGraphicsOfList(graphics, dx, dy);
}
void DiagramEditor::UndoBridge::ShiftGraphics(int dx, int dy) { editor_.port_.ShiftGraphics(dx, dy); }
void DiagramEditor::UndoBridge::ZoomIndicatorShifted(int dx, int dy) { editor_.port_.ZoomIndicatorShifted(dx, dy); }
DialogAnswer DiagramEditor::UndoBridge::Warn(std::string_view text, DialogButtons buttons) {
  return editor_.port_.Warn(text, buttons);
}

// --- dropping a component out of the palette -----------------------------------------------------

bool DiagramEditor::PaletteDrop::MessageButtonVisible() const { return editor_.port_.MessageButtonVisible(); }
void DiagramEditor::PaletteDrop::ShowMessageBox(std::string_view text) { editor_.port_.ShowMessageBox(text); }
bool DiagramEditor::PaletteDrop::PaletteLocateMode() const { return editor_.diagram_.Editing().locate.paletteLocate; }
void DiagramEditor::PaletteDrop::LocateComp(Telcomp& type) { editor_.diagram_.LocateComp(type.GetComNam()); }
void DiagramEditor::PaletteDrop::ClearActiveControl() { editor_.ClearActiveControl(); }
void DiagramEditor::PaletteDrop::ClearOverCopyCutFlag() { editor_.diagram_.Editing().overCopyCutFlag = false; }
void DiagramEditor::PaletteDrop::SetDropInProgress(bool on) { editor_.diagram_.Editing().paletteDrop = on; }
Rect DiagramEditor::PaletteDrop::ComponentMenuBounds() const { return editor_.port_.ComponentMenuBounds(); }

TComp* DiagramEditor::PaletteDrop::NewComp(Telcomp& type, const Rect& box) {
  TCompSet& diagram = editor_.diagram_;
  diagram.Counters().minParams = 0;
  CompPlacement placement;
  placement.left = box.left;
  placement.top = box.top;
  placement.width = box.Width();
  placement.height = box.Height();
  placement.colourIndex = type.ColorIndex();
  TComp* component = diagram.NewComp(type, placement);
  // Creation can fail and a component can lack a label, so both are tested; null is passed on to
  // the palette.
  if (component != nullptr && component->pLabel_s() != nullptr)
    component->ShowLabel(LabelShownByOptions(diagram, *component));
  return component;
}

void DiagramEditor::PaletteDrop::ComponentMouseDown(TComp& c, MouseButton button, int shift, int x, int y) {
  // Goes past MouseDown, so capture_ still holds the palette while the new component is being
  // placed. The sender tells componentMouse_ that this is a drop, and the palette's integer shift
  // state is turned back into modifiers.
  editor_.componentMouse_.Down(c, button, FromShiftBits(shift), x, y, MouseSender::Palette);
}

void DiagramEditor::PaletteDrop::ComponentMouseUp(TComp& c, MouseButton button, int /*shift*/, int x, int y) {
  editor_.componentMouse_.Up(c, button, x, y);
}

void DiagramEditor::PaletteDrop::SaveNewForUndo(TComp& /*component*/) {
  // The undo record is made from the diagram and the kind of step; the component itself is not
  // passed on.
  SaveForUndo(editor_.diagram_, UndoKind::NewComponent);
}

void DiagramEditor::PaletteDrop::RefreshZoomWindow() { editor_.port_.RefreshZoomWindow(); }

}  // namespace netprot
