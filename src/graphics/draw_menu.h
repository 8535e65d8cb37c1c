#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/graphel.h"
#include "graphics/graphics_lines.h"
#include "graphics/graphiq.h"
#include "platform/geometry.h"
#include "platform/ports.h"
#include "platform/signal.h"

namespace netprot {

inline constexpr char kReallyDeleteAllGraphics[] = "Really delete ALL graphical elements?";
inline constexpr char kOnceMoreDeleteAllGraphics[] = "Once more: Really delete ALL graphical elements?";
inline constexpr char kReallyDeleteGraphic[] = "Really delete the graphical element?";
// The note shown while "N O T E" is down.
inline constexpr std::array<std::string_view, 2> kGraphicsNoteLines = {
    "Please note: Vertical or upside-down text is not possible with some fonts!",
    "That is, the direction buttons ( ^ > v < ) do not work for these fonts"};

// The colour values of the colour buttons (black, grey, red, green, blue, yellow, lime,
// aqua, fuchsia, white); the pen buttons use the first nine.
inline constexpr std::array<std::int32_t, 10> kGraphelButtonColours = {
    0x000000, 0x808080, 0x0000FF, 0x008000, 0xFF0000, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF00FF, 0xFFFFFF};

// Sizes of the handles of the selected element.
inline constexpr int kMarkerSize = 8;
inline constexpr int kMoveHandleSize = 25;
inline constexpr int kElementButtonSize = 16;
// A press and release closer than this in both directions draws nothing.
inline constexpr int kSmallestDrag = 8;

// Measures texts in an element's font, as the edit boxes show them.
class GraphelTextMeasure {
 public:
  virtual ~GraphelTextMeasure() = default;
  virtual Size Extent(const GraphelFont& font, std::string_view text) = 0;
};

// A text edit box laid over the diagram and the element it edits.
struct GraphelEditBox {
  bool visible = false;
  Rect box;  // left, top, right, bottom in main-window pixels
  std::string text;
  GraphelFont font;
  TGraphel* element = nullptr;
};

// The handles of the selected element: eight 8 x 8 resize markers (0 top-left, clockwise to 7
// middle-left; a line shows only those on its ends), the move handle and the element buttons
// "X", "v" and "c" below it.
struct GraphelHandles {
  bool visible = false;
  TGraphel* element = nullptr;
  std::array<Point, 8> markers{};  // top-left corners
  std::array<bool, 8> markerShown{};
  Point moveHandle;                // top-left corner
  std::array<Point, 3> buttons{};  // "X", "v", "c"
};

enum class GraphelButton { Delete, Back, Copy };
// The hints of the element buttons "X", "v" and "c".
inline constexpr std::array<std::string_view, 3> kElementButtonHints = {"delete this graphical element", "move to back",
                                                                        "copy this graphical element"};

// The rules of the "Graphical elements" window: tools, current values, drawing with the
// mouse on the main window, selecting, the handles, the element buttons, the text boxes,
// deleting all and the graphics files. The window shows this state and forwards its
// clicks; the main window forwards its mouse while the window is visible.
class DrawMenu {
 public:
  DrawMenu(TGraphiq& graphics, UserDialogs& dialogs, GraphelTextMeasure& measure);
  DrawMenu(const DrawMenu&) = delete;
  DrawMenu& operator=(const DrawMenu&) = delete;

  TGraphiq& Graphics() { return graphics_; }
  int Tool() const { return tool_; }
  bool DirPanelVisible() const { return dirPanel_; }
  bool FontButVisible() const { return fontBut_; }
  // The note on rotated fonts, in front while "N O T E" is down.
  bool NoteShown() const { return noteShown_; }
  void NoteClicked(bool down);
  const GraphelHandles& Handles() const { return handles_; }
  const GraphelEditBox& EditBox() const { return editBox_; }
  const GraphelEditBox& MemoBox() const { return memoBox_; }
  // The element being dragged out, drawn as an outline while it is.
  const TGraphel* Drawn() const { return drawing_ ? drawn_ : nullptr; }

  // Tool buttons: 0 select, 1 rectangle ... 7 memo. `fromButton`: the user pressed it.
  void ToolClicked(int tool, bool fromButton = true);
  // Property buttons: the current value, and the current element's when there is one.
  void FillColourClicked(std::int32_t colour);
  void PenColourClicked(std::int32_t colour);
  void PenWidthClicked(int width);
  void DirectionClicked(int direction);
  // The font "font" opens the font dialog with: the open box's.
  const GraphelFont& FontDialogFont() const;
  // The font dialog's choice: both boxes and every new text take it.
  void FontChosen(const GraphelFont& font);
  // `CurrentGraphel`: the selected element while its handles show, else the memo being typed.
  TGraphel* CurrentGraphel();

  // The main window's mouse, in its pixels.
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);

  // The element buttons, and the one at a point of the main window while they show.
  void ElementButtonClicked(GraphelButton button);
  std::optional<GraphelButton> ElementButtonAt(int x, int y) const;
  // "delete ALL graphical elements", after two questions.
  void DeleteAllClicked();
  // The copied element once more, 64 pixels to the right of it.
  void PasteClicked();

  // The text boxes: typing and leaving them.
  void EditBoxTyped(std::string_view text);
  void MemoBoxTyped(std::string_view text, bool focused);
  void EditBoxExit();
  void MemoBoxExit();
  // The window is hidden and the main window's mouse goes back to the diagram: an open box
  // is left and the handles go, so none stands on the diagram without answering the mouse.
  void WindowHidden();

  // "Save as" and "Open": problems are reported; true when a file was written or read.
  bool SaveFile(const std::filesystem::path& path);
  bool OpenFile(const std::filesystem::path& path);

  // What the window shows changed (tool, panels, handles, boxes).
  Signal<> changed;

 private:
  enum class Grab { None, Marker, MoveHandle };

  void GraphicsMouseDown(int x, int y);
  void GraphicsMouseUp(int x, int y);
  void SelectAt(int x, int y);
  void PlaceHandles(TGraphel& element);
  void LayOutHandles();
  void HideHandles();
  void ReleaseHandles();
  void OpenBoxFor(TGraphel& element);
  void Forget(const TGraphel* element);
  Size MemoTextExtent(const GraphelFont& font, std::string_view text);

  TGraphiq& graphics_;
  UserDialogs& dialogs_;
  GraphelTextMeasure& measure_;
  Subscription deleting_;
  int tool_ = kGraphelNone;
  bool dirPanel_ = false;
  bool fontBut_ = false;
  bool noteShown_ = false;
  bool drawing_ = false;
  TGraphel* drawn_ = nullptr;
  GraphelHandles handles_;
  // The outline the markers keep while dragged: left, top, right, bottom marker centres.
  Rect outline_;
  Grab grab_ = Grab::None;
  int grabbedMarker = -1;
  Point grabPoint_;
  GraphelEditBox editBox_;
  GraphelEditBox memoBox_;
  TextList clipLines_;
};

}  // namespace netprot
