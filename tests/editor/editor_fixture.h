#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../model/diagram_fixture.h"
#include "editor/diagram_editor.h"
#include "fakes.h"
#include "model/diagram/undo_record.h"
#include "model/ports/message_button.h"
#include "silent_editor_port.h"

namespace netprot {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

}  // namespace netprot

namespace netprot::testing {

inline constexpr Modifiers kCtrl{.ctrl = true};

// Records what the editor asks of the windows; the message button is the recording host's.
class RecordingPort final : public SilentEditorPort {
 public:
  Size LabelSize(const TComp& /*component*/) const override { return {30, 12}; }
  bool MessageButtonVisible() const override { return host != nullptr && host->messageVisible; }
  void ShowButtonMessage(std::string_view text) override {
    if (host != nullptr) host->ShowButtonMessage(MessageButtonCaption(text));
  }
  void HideMessageButton() override {
    if (host != nullptr) host->HideButtonMessage();
  }
  void SetMoveTimer(bool running) override { timerRunning = running; }
  void SetCursor(CursorShape shape) override { cursor = shape; }
  void ShowPopupMenu(const PopupMenuState& menu) override { popups.push_back(menu); }
  void ShowResults(TComp& component) override { results.push_back(&component); }
  void ClearActiveControl() override { ++activeCleared; }
  // The main window's handler of a click runs first: a test may ask a question there.
  void ComponentClicked(TComp& /*component*/) override {
    if (onClick) onClick();
  }
  void ShowMessageBox(std::string_view text) override { boxes.emplace_back(text); }
  void SelectGraphicsInRect(const Rect& rect) override { graphicsRects.push_back(rect); }
  void ShiftSelectedGraphics(int dx, int dy) override { graphicsShifts.push_back({dx, dy}); }
  void ZoomIndicatorMoved(int dx, int dy) override { indicatorShifts.push_back({dx, dy}); }
  // The drawings: the outlines of those inside the area, relative to it.
  std::vector<Rect> GraphicsFrames(const Rect& area) const override {
    std::vector<Rect> frames;
    for (const Rect& d : drawings)
      if (area.left <= d.left && d.right <= area.right && area.top <= d.top && d.bottom <= area.bottom)
        frames.push_back({d.left - area.left, d.top - area.top, d.right - area.left, d.bottom - area.top});
    return frames;
  }
  void BindParameterWindow(TComp& /*component*/, const std::vector<ParameterRow>& rows) override { tableRows = rows; }
  bool NotesMemoVisible() const override { return notes.shown; }
  void ShowNotesMemo(const std::vector<std::string>& lines, int width, int height) override {
    notes = {true, lines, {width, height}};
    ++notesFilled;
  }
  void HideNotesMemo() override { notes.shown = false; }
  bool PerUnitCalculatorVisible() const override { return perUnit.shown; }
  std::pair<std::string, std::string> PerUnitCalculatorBases() const override { return perUnit.bases; }
  void HidePerUnitCalculator(int tag) override {
    perUnit.shown = false;
    perUnit.hiddenWithTag.push_back(tag);
  }
  Rect ComponentMenuBounds() const override { return menu; }
  DialogAnswer Warn(std::string_view text, DialogButtons /*buttons*/) override {
    questions.emplace_back(text);
    return answer;
  }

  RecordingHost* host = nullptr;
  std::function<void()> onClick;
  bool timerRunning = false;
  CursorShape cursor = CursorShape::Default;
  std::vector<PopupMenuState> popups;
  std::vector<TComp*> results;
  int activeCleared = 0;
  std::vector<std::string> boxes;
  std::vector<Rect> graphicsRects;
  std::vector<Point> graphicsShifts;
  std::vector<Point> indicatorShifts;  // the zoom window told to follow a shift
  std::vector<Rect> drawings;
  std::vector<ParameterRow> tableRows;
  struct NotesMemo {
    bool shown = false;
    std::vector<std::string> lines;
    Size size;
  } notes;
  int notesFilled = 0;
  struct PerUnitCalculator {
    bool shown = false;
    std::pair<std::string, std::string> bases;  // base voltage and power texts
    std::vector<int> hiddenWithTag;
  } perUnit;
  Rect menu{-10000, -10000, -10000, -10000};
  std::vector<std::string> questions;
  DialogAnswer answer = DialogAnswer::Cancel;
};

// A diagram of the real catalogue with its editor. The palette occupies the left strip of
// the window, so components are placed from x = 200 on.
class EditorTest : public DiagramTest {
 protected:
  EditorTest() {
    port.host = &host;
    editor.SetWindowMetrics(metrics);
  }

  void Press(int x, int y, Modifiers m = {}, MouseButton b = MouseButton::Left) { editor.MouseDown(x, y, b, m); }
  void Release(int x, int y, Modifiers m = {}, MouseButton b = MouseButton::Left) { editor.MouseUp(x, y, b, m); }
  void Click(int x, int y, Modifiers m = {}, MouseButton b = MouseButton::Left) {
    Press(x, y, m, b);
    Release(x, y, m, b);
  }
  // Down at `from`, one move to `to` and up there.
  void Drag(Point from, Point to, Modifiers m = {}, MouseButton b = MouseButton::Left) {
    Press(from.x, from.y, m, b);
    editor.MouseMove(to.x, to.y, m);
    Release(to.x, to.y, m, b);
  }
  void Band(Point from, Point to, Modifiers m = {}) { Drag(from, to, m); }
  // The pointer passes over the point with no button held.
  void Hover(int x, int y) { editor.MouseMove(x, y, {}); }

  static Point At(const TComp& c) { return {c.Left(), c.Top()}; }
  // The middle of a component.
  static Point Middle(const TComp& c) { return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; }
  std::vector<UndoKind> UndoKinds() const {
    std::vector<UndoKind> kinds;
    for (const auto& step : diagram.Undo().undo) kinds.push_back(step->GetUntype());
    return kinds;
  }
  const TUndoOp& LastStep() const { return *diagram.Undo().undo.back(); }
  // Performs the newest undo step as the Undo command does.
  void Undo() {
    diagram.Undo().undoRunning = true;
    TUndoOp& step = *diagram.Undo().undo.back();
    if (step.UndoOperation()) RemoveUndoStep(diagram, step);
    diagram.Undo().undoRunning = false;
  }
  std::vector<CompHandle>& SelectionList() { return diagram.Lists().selection; }

  WindowMetrics metrics{.windowWidth = 1024,
                        .windowHeight = 768,
                        .clientWidth = 1016,
                        .clientHeight = 720,
                        .screenWidth = 1280,
                        .screenHeight = 1024};
  RecordingHost host;
  RecordingPort port;
  DiagramEditor editor{diagram, port};
};

}  // namespace netprot::testing
