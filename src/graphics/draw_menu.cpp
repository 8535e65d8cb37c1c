/*
 * Handles drawing and editing of graphical elements with the mouse: tools, selection handles,
 * element buttons and the boxes in which texts are typed. A press either grabs a handle of the
 * selected element or first closes the selection and open boxes, then selects or starts a new
 * element. Moves change an outline or the end of the element being drawn, and the release writes
 * the result into the element. Elements belong to the TGraphiq; handles, boxes and drawn_ merely
 * point to them, so Forget must run before an element is freed. Typed text reaches its element
 * when the box is closed.
 */
#include "graphics/draw_menu.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "graphics/graphel_drawing.h"
#include "platform/text_file.h"

namespace netprot {

namespace {

constexpr int kCopyOffset = 64;
constexpr int kNoMarker = -1;
// The markers whose centres are a line's start and end, by its orientation.
constexpr int kLineStartMarker[4] = {0, 6, 2, 4};
// Markers are numbered clockwise from the outline's top-left corner, so the even ones are corners.
// The two tables pair opposite corners: orientation 0 joins markers 0 and 4, orientation 1 joins 6
// and 2.
constexpr int kLineEndMarker[4] = {4, 2, 6, 0};

// The right and bottom edges are outside, so of two buttons that touch, a point on the border hits
// one.
bool Inside(Point corner, int size, int x, int y) {
  return corner.x <= x && x < corner.x + size && corner.y <= y && y < corner.y + size;
}

// Markers are stored by their top-left corner. LayOutHandles subtracts the same half size, so an
// unmoved marker gives back the exact outline point.
Point MarkerCentre(const GraphelHandles& handles, int index) {
  const Point p = handles.markers[static_cast<std::size_t>(index)];
  return {p.x + kMarkerSize / 2, p.y + kMarkerSize / 2};
}

bool IsLine(const TGraphel* element) { return element != nullptr && element->kind == kGraphelLine; }

// Clamped because the result indexes the four-entry marker tables.
int LineOrientationIndex(const TGraphel& line) { return std::clamp(line.lineOrientation, 0, 3); }

}  // namespace

DrawMenu::DrawMenu(TGraphiq& graphics, UserDialogs& dialogs, GraphelTextMeasure& measure)
    : graphics_(graphics), dialogs_(dialogs), measure_(measure) {
  // The callback captures this, so the subscription must not outlive the menu.
  deleting_ = graphics_.deleting.Subscribe([this](const TGraphel* element) { Forget(element); });
}

// Nothing keeps the address of an element that is about to be freed.
void DrawMenu::Forget(const TGraphel* element) {
  // Hiding the handles also ends a drag in progress, which would otherwise go on with an element
  // that is gone.
  if (handles_.element == element) HideHandles();
  for (GraphelEditBox* box : {&editBox_, &memoBox_})
    if (box->element == element) {
      // The box is dropped without EditBoxExit or MemoBoxExit, as those would write to the element
      // or delete it.
      box->element = nullptr;
      box->visible = false;
      box->text.clear();
      fontBut_ = false;
    }
  if (drawn_ == element) {
    drawn_ = nullptr;
    drawing_ = false;
  }
  changed.Notify();
}

// --- tools and properties --------------------------------------------------------------------

void DrawMenu::ToolClicked(int tool, bool fromButton) {
  tool_ = std::clamp(tool, 0, kGraphelKinds - 1);
  switch (tool_) {
    case kGraphelNone:
      // GraphicsMouseUp comes here with false after opening a text box, and the font button and
      // direction panel must then stay as they are.
      if (fromButton) {
        fontBut_ = false;
        dirPanel_ = false;
      }
      break;
    case kGraphelTriangle:
    case kGraphelArrow:
      dirPanel_ = true;
      fontBut_ = false;
      break;
    case kGraphelText:
      dirPanel_ = false;
      fontBut_ = true;
      break;
    case kGraphelMemo:
      // A memo starts out facing east. DirectionClicked also turns the current element, if there
      // is one.
      if (graphics_.direction != kEast) DirectionClicked(kEast);
      dirPanel_ = true;
      fontBut_ = true;
      break;
    default:
      dirPanel_ = false;
      fontBut_ = false;
      break;
  }
  changed.Notify();
}

// The element with handles comes first. A memo just drawn has an open box but no handles, and then
// the last element of the list is taken. With neither, the property methods set just the values
// for elements drawn later.
TGraphel* DrawMenu::CurrentGraphel() {
  if (handles_.visible && graphics_.Contains(handles_.element)) return handles_.element;
  if (memoBox_.visible && graphics_.Count() > 0) return graphics_.Elements().back().get();
  return nullptr;
}

void DrawMenu::FillColourClicked(std::int32_t colour) {
  // Stored for the next elements, to which GraphicsMouseDown copies it, and then applied to the
  // current one. Pen colour, pen width and direction work the same way.
  graphics_.fillColor = colour;
  if (TGraphel* element = CurrentGraphel()) {
    element->fillColor = colour;
    graphics_.Changed();
  }
}

void DrawMenu::PenColourClicked(std::int32_t colour) {
  graphics_.penColor = colour;
  if (TGraphel* element = CurrentGraphel()) {
    element->penColor = colour;
    graphics_.Changed();
  }
}

void DrawMenu::PenWidthClicked(int width) {
  graphics_.penWidth = width;
  if (TGraphel* element = CurrentGraphel()) {
    element->penWidth = width;
    graphics_.Changed();
  }
}

void DrawMenu::NoteClicked(bool down) {
  noteShown_ = down;
  changed.Notify();
}

void DrawMenu::DirectionClicked(int direction) {
  graphics_.direction = direction;
  if (TGraphel* element = CurrentGraphel()) {
    element->direction = direction;
    graphics_.Changed();
  }
  changed.Notify();
}

// With neither box open the memo box's font is given.
const GraphelFont& DrawMenu::FontDialogFont() const { return editBox_.visible ? editBox_.font : memoBox_.font; }

void DrawMenu::FontChosen(const GraphelFont& font) {
  graphics_.textFont = font;
  editBox_.font = font;
  memoBox_.font = font;
  // An open box takes the size of its text in the new font.
  if (editBox_.visible) {
    editBox_.box.bottom = editBox_.box.top + measure_.Extent(font, "AA").height + kMarkerSize;
    // Copied first, because EditBoxTyped assigns to editBox_.text and a view of that same string
    // would refer to what is being overwritten.
    const std::string text = editBox_.text;
    EditBoxTyped(text);
  }
  if (memoBox_.visible) {
    const std::string text = memoBox_.text;
    MemoBoxTyped(text, true);
  }
  changed.Notify();
}

// --- the mouse ---------------------------------------------------------------------------------

void DrawMenu::MouseDown(int x, int y) {
  // Markers are tried before the move handle and the buttons, so they win where these overlap. A
  // press that hits none of them goes to the picture below.
  if (handles_.visible) {
    for (int i = 0; i < 8; ++i)
      if (handles_.markerShown[static_cast<std::size_t>(i)] &&
          Inside(handles_.markers[static_cast<std::size_t>(i)], kMarkerSize, x, y)) {
        grab_ = Grab::Marker;
        grabbedMarker = i;
        // MouseMove works with steps from this point and renews it at each move.
        grabPoint_ = {x, y};
        return;
      }
    if (Inside(handles_.moveHandle, kMoveHandleSize, x, y)) {
      grab_ = Grab::MoveHandle;
      grabPoint_ = {x, y};
      return;
    }
    if (const std::optional<GraphelButton> button = ElementButtonAt(x, y)) {
      ElementButtonClicked(*button);
      return;
    }
  }
  GraphicsMouseDown(x, y);
}

std::optional<GraphelButton> DrawMenu::ElementButtonAt(int x, int y) const {
  if (!handles_.visible) return std::nullopt;
  // In the order of handles_.buttons, which PlaceHandles stacks downwards from the move handle.
  constexpr GraphelButton kButtons[3] = {GraphelButton::Delete, GraphelButton::Back, GraphelButton::Copy};
  for (std::size_t i = 0; i < handles_.buttons.size(); ++i)
    if (Inside(handles_.buttons[i], kElementButtonSize, x, y)) return kButtons[i];
  return std::nullopt;
}

void DrawMenu::GraphicsMouseDown(int x, int y) {
  // A press on the picture ends the selection and closes both boxes before anything else. A text
  // left empty is deleted by that, so SelectAt can no longer hit it.
  HideHandles();
  if (tool_ != kGraphelMemo) dirPanel_ = false;
  EditBoxExit();
  MemoBoxExit();
  if (tool_ == kGraphelNone) {
    SelectAt(x, y);
  } else {
    // The TGraphiq owns the new element. It is already in the list while being drawn, and drawn_
    // points to it until the release.
    TGraphel& element = graphics_.CreateGraphel(tool_);
    element.x1 = element.anchorX = x;
    element.y1 = element.anchorY = y;
    // The end starts at the press, so that the outline shows nothing before the first move.
    element.x2 = x;
    element.y2 = y;
    element.penColor = graphics_.penColor;
    element.fillColor = graphics_.fillColor;
    element.penWidth = graphics_.penWidth;
    element.direction = graphics_.direction;
    drawn_ = &element;
    drawing_ = true;
    graphics_.repaint.Notify();
  }
  changed.Notify();
}

void DrawMenu::SelectAt(int x, int y) {
  TGraphel* hit = graphics_.HitTest(x, y);
  // A miss needs no clearing, as GraphicsMouseDown has closed the handles and boxes by now.
  if (hit == nullptr) return;
  PlaceHandles(*hit);
  const int kind = hit->kind;
  if (kind == kGraphelTriangle || kind == kGraphelArrow || kind == kGraphelMemo) dirPanel_ = true;
  if (hit->IsText()) {
    // Set after the boxes were closed, since closing an open box switches the font button off.
    fontBut_ = true;
    OpenBoxFor(*hit);
  }
}

void DrawMenu::OpenBoxFor(TGraphel& element) {
  const int width = element.x2 - element.x1;
  const int height = element.y2 - element.y1;
  if (element.kind == kGraphelText) {
    editBox_ = {
        true, {element.x1, element.y1, element.x1 + width, element.y1 + height}, element.text, element.font, &element};
    return;
  }
  // A memo facing north or south is drawn upright, but its text is typed level, so the sides are
  // swapped: an element 40 wide and 200 high opens a box 200 wide and 40 high, placed at the
  // anchor.
  const bool across = DrawnDirection(element.direction) == kNorth || DrawnDirection(element.direction) == kSouth;
  const int w = across ? height : width;
  const int h = across ? width : height;
  memoBox_ = {true,
              {element.anchorX, element.anchorY, element.anchorX + w, element.anchorY + h},
              element.text,
              element.font,
              &element};
}

void DrawMenu::MouseMove(int x, int y) {
  // While something is grabbed just the outline and handles move; the element keeps its corners
  // until ReleaseHandles.
  if (grab_ != Grab::None) {
    const int dx = x - grabPoint_.x;
    const int dy = y - grabPoint_.y;
    grabPoint_ = {x, y};
    if (grab_ == Grab::MoveHandle) {
      outline_ = {outline_.left + dx, outline_.top + dy, outline_.right + dx, outline_.bottom + dy};
      handles_.moveHandle = {handles_.moveHandle.x + dx, handles_.moveHandle.y + dy};
      for (Point& button : handles_.buttons) button = {button.x + dx, button.y + dy};
    } else {
      // Each marker moves the edges it lies on; the others follow.
      const int m = grabbedMarker;
      // Marker 2, the top-right corner, moves the right and top edges, while marker 3, the middle
      // of the right side, moves the right edge alone.
      if (m == 0 || m == 6 || m == 7) outline_.left += dx;
      if (m == 2 || m == 3 || m == 4) outline_.right += dx;
      if (m == 0 || m == 1 || m == 2) outline_.top += dy;
      if (m == 4 || m == 5 || m == 6) outline_.bottom += dy;
    }
    // The markers are derived from outline_ anew, which also keeps the middle ones centred.
    LayOutHandles();
    changed.Notify();
    return;
  }
  if (!drawing_ || drawn_ == nullptr) return;
  drawn_->x2 = x;
  drawn_->y2 = y;
  graphics_.repaint.Notify();
}

void DrawMenu::MouseUp(int x, int y) {
  // The release point is not used for a grab: the outline stands where the last move left it.
  if (grab_ != Grab::None) {
    grab_ = Grab::None;
    grabbedMarker = kNoMarker;
    ReleaseHandles();
    return;
  }
  GraphicsMouseUp(x, y);
}

void DrawMenu::GraphicsMouseUp(int x, int y) {
  if (!drawing_ || drawn_ == nullptr) return;
  TGraphel& element = *drawn_;
  drawing_ = false;
  // Both distances must be small for a click, so a level or upright line is kept however thin it
  // is.
  const bool clicked = std::abs(x - element.x1) <= kSmallestDrag && std::abs(y - element.y1) <= kSmallestDrag;
  const bool text = element.kind == kGraphelText || element.kind == kGraphelMemo;
  // A click places a text at the press, its box growing as it is typed.
  if (clicked && text) {
    x = element.x1;
    y = element.y1;
  } else if (clicked) {
    // Too small: discarded; the tool stays for another try.
    graphics_.DeleteGraphel(&element);
    // The element reference is no longer valid from here on, so this branch returns without
    // reaching the code below.
    fontBut_ = false;
    dirPanel_ = false;
    graphics_.repaint.Notify();
    changed.Notify();
    return;
  }
  if (element.kind == kGraphelLine)
    element.lineOrientation = LineOrientationOf(element.x1, element.y1, x, y);
  else
    SetNormalisedCorners(element, element.x1, element.y1, x, y);
  if (element.kind == kGraphelText) {
    editBox_.font = memoBox_.font = graphics_.textFont;
    // One line of text in the chosen font, measured by "AA", plus room of one marker size. The
    // width is as drawn, which after a click is nothing, and grows in EditBoxTyped.
    const int height = measure_.Extent(editBox_.font, "AA").height + kMarkerSize;
    editBox_ = {true, {element.x1, element.y1, element.x2, element.y1 + height}, {}, graphics_.textFont, &element};
  } else if (element.kind == kGraphelMemo) {
    const int height = MemoTextExtent(graphics_.textFont, {}).height + kMarkerSize;
    memoBox_ = {true, {element.x1, element.y1, element.x2, element.y1 + height}, {}, graphics_.textFont, &element};
  }
  drawn_ = nullptr;
  // The tool goes back to selecting, with false so that the font button stays on for the box just
  // opened.
  ToolClicked(kGraphelNone, false);
  graphics_.Changed();
}

// --- handles ------------------------------------------------------------------------------------

void DrawMenu::PlaceHandles(TGraphel& element) {
  handles_.element = &element;
  handles_.visible = true;
  if (element.kind == kGraphelLine) {
    const int o = LineOrientationIndex(element);
    // Orientation 1 rises from its start, so top and bottom are exchanged: marker 6 then lies on
    // (x1, y1) and marker 2 on (x2, y2).
    if (o == 0 || o == 3)
      outline_ = {element.x1, element.y1, element.x2, element.y2};
    else
      outline_ = {element.x1, element.y2, element.x2, element.y1};
  } else {
    outline_ = {element.x1, element.y1, element.x2, element.y2};
  }
  LayOutHandles();
  // The move handle and the buttons below it.
  if (element.kind != kGraphelLine) {
    // The handle's right edge touches the left edge of the top-left marker, so the two do not
    // cover each other.
    handles_.moveHandle = {element.x1 - kMarkerSize / 2 - kMoveHandleSize, element.y1 - kMarkerSize / 2};
  } else {
    // The handle sits beside the line's start for orientations 0 and 2 and beside its end for 1
    // and 3, to the left of that point for 0 and 3, to the right for 1 and 2.
    switch (LineOrientationIndex(element)) {
      case 0:
        handles_.moveHandle = {element.x1 - kMarkerSize / 2 - kMoveHandleSize, element.y1};
        break;
      case 1:
        handles_.moveHandle = {element.x2 + kMarkerSize / 2, element.y2};
        break;
      case 2:
        handles_.moveHandle = {element.x1 + kMarkerSize / 2, element.y1};
        break;
      default:
        handles_.moveHandle = {element.x2 - kMarkerSize / 2 - kMoveHandleSize, element.y2};
        break;
    }
  }
  for (std::size_t i = 0; i < handles_.buttons.size(); ++i)
    handles_.buttons[i] = {handles_.moveHandle.x,
                           handles_.moveHandle.y + kMoveHandleSize + static_cast<int>(i) * kElementButtonSize};
}

void DrawMenu::LayOutHandles() {
  const Rect& o = outline_;
  const int midX = (o.left + o.right) / 2;
  const int midY = (o.top + o.bottom) / 2;
  // Clockwise from the top left; MouseMove, ReleaseHandles and the line tables rely on this
  // numbering.
  const Point centres[8] = {{o.left, o.top},     {midX, o.top},    {o.right, o.top},   {o.right, midY},
                            {o.right, o.bottom}, {midX, o.bottom}, {o.left, o.bottom}, {o.left, midY}};
  for (std::size_t i = 0; i < 8; ++i) {
    handles_.markers[i] = {centres[i].x - kMarkerSize / 2, centres[i].y - kMarkerSize / 2};
    handles_.markerShown[i] = true;
  }
  // A line has just its two ends to drag, so the other six markers are hidden and MouseDown skips
  // them.
  if (IsLine(handles_.element)) {
    const int o2 = LineOrientationIndex(*handles_.element);
    handles_.markerShown.fill(false);
    handles_.markerShown[static_cast<std::size_t>(kLineStartMarker[o2])] = true;
    handles_.markerShown[static_cast<std::size_t>(kLineEndMarker[o2])] = true;
  }
}

void DrawMenu::HideHandles() {
  // Returning early spares listeners a notification when there is nothing to hide.
  if (!handles_.visible && handles_.element == nullptr) return;
  handles_.visible = false;
  handles_.element = nullptr;
  grab_ = Grab::None;
  changed.Notify();
}

void DrawMenu::ReleaseHandles() {
  TGraphel* element = handles_.element;
  if (element != nullptr && graphics_.Contains(element)) {
    if (element->kind == kGraphelLine) {
      const int o = LineOrientationIndex(*element);
      const Point start = MarkerCentre(handles_, kLineStartMarker[o]);
      const Point end = MarkerCentre(handles_, kLineEndMarker[o]);
      element->x1 = start.x;
      element->y1 = start.y;
      element->x2 = end.x;
      element->y2 = end.y;
      element->lineOrientation = LineOrientationOf(start.x, start.y, end.x, end.y);
    } else {
      const Point topLeft = MarkerCentre(handles_, 0);
      const Point bottomRight = MarkerCentre(handles_, 4);
      // Taken before SetNormalisedCorners, while x1 and y1 still hold the old corner. Moving it
      // from (100, 50) to (120, 40) moves the anchor by (20, -10), whichever corner the anchor is.
      element->anchorX += topLeft.x - element->x1;
      element->anchorY += topLeft.y - element->y1;
      SetNormalisedCorners(*element, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
      // An open box goes along with its element, keeping its own size, because EditBoxExit below
      // takes the element's right and bottom from the box.
      if (editBox_.element == element) {
        const Rect b = editBox_.box;
        editBox_.box = {element->x1, element->y1, element->x1 + b.Width(), element->y1 + b.Height()};
      }
      if (memoBox_.element == element) {
        const Rect b = memoBox_.box;
        memoBox_.box = {element->anchorX, element->anchorY, element->anchorX + b.Width(),
                        element->anchorY + b.Height()};
      }
    }
    graphics_.Changed();
  }
  // The boxes are closed after the new position is in the element and the box. For texts the exit
  // methods then set the size from the text, so dragging a marker does not stretch them.
  HideHandles();
  dirPanel_ = false;
  EditBoxExit();
  MemoBoxExit();
  graphics_.repaint.Notify();
  changed.Notify();
}

// --- element buttons ----------------------------------------------------------------------------

void DrawMenu::ElementButtonClicked(GraphelButton button) {
  // Kept in a local because HideHandles clears the pointer in handles_.
  TGraphel* element = handles_.element;
  switch (button) {
    case GraphelButton::Delete:
      if (dialogs_.Warn(kReallyDeleteGraphic, DialogButtons::YesCancel) == DialogAnswer::Yes) {
        graphics_.DeleteGraphel(element);
        graphics_.repaint.Notify();
      }
      break;
    case GraphelButton::Back:
      if (graphics_.Contains(element)) graphics_.MoveToBack(element);
      break;
    case GraphelButton::Copy:
      if (graphics_.Contains(element)) {
        // Emptied first, so that the lines hold this one element when PasteClicked reads them
        // below.
        clipLines_.clear();
        WriteGraphelLines(*element, clipLines_, kCopyOffset, true);
      }
      break;
  }
  HideHandles();
  dirPanel_ = false;
  if (button == GraphelButton::Copy) PasteClicked();
  changed.Notify();
}

void DrawMenu::PasteClicked() {
  ReadGraphicsPairs(graphics_, clipLines_);
  memoBox_.visible = false;
  changed.Notify();
}

void DrawMenu::DeleteAllClicked() {
  // Both questions must be answered with Yes; any other answer leaves the graphics and the
  // selection untouched.
  if (dialogs_.Warn(kReallyDeleteAllGraphics, DialogButtons::YesCancel) != DialogAnswer::Yes) return;
  if (dialogs_.Warn(kOnceMoreDeleteAllGraphics, DialogButtons::YesCancel) != DialogAnswer::Yes) return;
  graphics_.DeleteAllGraphics();
  HideHandles();
  dirPanel_ = false;
  changed.Notify();
}

// --- text boxes ----------------------------------------------------------------------------------

Size DrawMenu::MemoTextExtent(const GraphelFont& font, std::string_view text) {
  // Gives the width of the widest line, at least 32, but the height of a single line; callers
  // multiply it by the number of lines.
  int widest = 32;
  for (const std::string& line : MemoTextLines(text)) widest = std::max(widest, measure_.Extent(font, line).width);
  return {widest, measure_.Extent(font, "AA").height};
}

void DrawMenu::EditBoxTyped(std::string_view text) {
  editBox_.text = text;
  const int width = measure_.Extent(editBox_.font, text).width;
  // The box grows with some room to spare, so it need not change at each letter: text 100 wide in
  // a box of 110 makes it 132, which then lasts until the text is wider than 116. It does not
  // shrink while typing.
  if (editBox_.box.Width() < width + 16) editBox_.box.right = editBox_.box.left + width + 32;
  changed.Notify();
}

void DrawMenu::MemoBoxTyped(std::string_view text, bool focused) {
  memoBox_.text = text;
  const Size extent = MemoTextExtent(memoBox_.font, text);
  // Unlike the edit box this one also shrinks: for an extent of 100 a box of 110 grows to 132, and
  // one of 150 is cut to 116.
  if (memoBox_.box.Width() < extent.width + 16)
    memoBox_.box.right = memoBox_.box.left + extent.width + 32;
  else if (memoBox_.box.Width() > extent.width + 16)
    memoBox_.box.right = memoBox_.box.left + extent.width + 16;
  if (focused) {
    const int lines = static_cast<int>(MemoTextLines(text).size());
    // A trailing break gets one line more, as room for the line to be typed next. Two lines of
    // height 16 need 2 * 16 + 8 = 40, and 56 with a break at the end.
    const int endsWithBreak = !text.empty() && (text.back() == '\n' || text.back() == '\r') ? 1 : 0;
    memoBox_.box.bottom = memoBox_.box.top + (lines + endsWithBreak) * extent.height + extent.height / 2;
  }
  changed.Notify();
}

void DrawMenu::EditBoxExit() {
  if (!editBox_.visible) return;
  TGraphel* element = editBox_.element;
  // The box lets go of the element before a possible DeleteGraphel, so that Forget finds no box to
  // clear. The text is moved out as well, leaving the box empty for its next use.
  editBox_.visible = false;
  editBox_.element = nullptr;
  const std::string text = std::exchange(editBox_.text, {});
  if (element != nullptr && graphics_.Contains(element)) {
    // An element without text is removed rather than kept with nothing to show.
    if (text.empty()) {
      graphics_.DeleteGraphel(element);
    } else {
      // Drops the spare room from typing: the final width is that of the text plus 16.
      editBox_.box.right = editBox_.box.left + measure_.Extent(editBox_.font, text).width + 16;
      element->text = text;
      element->font = editBox_.font;
      element->x2 = editBox_.box.right;
      element->y2 = editBox_.box.bottom;
      graphics_.Changed();
    }
  }
  fontBut_ = false;
  changed.Notify();
}

void DrawMenu::WindowHidden() {
  // Closing the boxes stores what was typed, so hiding the window does not lose it.
  EditBoxExit();
  MemoBoxExit();
  HideHandles();
}

void DrawMenu::MemoBoxExit() {
  if (!memoBox_.visible) return;
  TGraphel* element = memoBox_.element;
  memoBox_.visible = false;
  memoBox_.element = nullptr;
  const std::string text = std::exchange(memoBox_.text, {});
  if (element != nullptr && graphics_.Contains(element)) {
    if (text.empty()) {
      graphics_.DeleteGraphel(element);
    } else {
      const Size extent = MemoTextExtent(memoBox_.font, text);
      const int w = extent.width + 16;
      // Counted without the extra line that typing adds after a trailing break.
      const int h = static_cast<int>(MemoTextLines(text).size()) * extent.height + extent.height / 2;
      memoBox_.box.right = memoBox_.box.left + w;
      memoBox_.box.bottom = memoBox_.box.top + h;
      element->text = text;
      element->font = memoBox_.font;
      const int ax = element->anchorX;
      const int ay = element->anchorY;
      // The anchor stays fixed and the rectangle turns about it. With anchor (100, 200), w 80 and
      // h 30, north covers (100, 120) to (130, 200), west (20, 170) to (100, 200), south (70, 200)
      // to (100, 280), and any other value (100, 200) to (180, 230).
      switch (element->direction) {
        case kNorth:
          element->x1 = ax;
          element->y1 = ay - w;
          element->x2 = ax + h;
          element->y2 = ay;
          break;
        case kWest:
          element->x1 = ax - w;
          element->y1 = ay - h;
          element->x2 = ax;
          element->y2 = ay;
          break;
        case kSouth:
          element->x1 = ax - h;
          element->y1 = ay;
          element->x2 = ax;
          element->y2 = ay + w;
          break;
        default:
          element->x1 = ax;
          element->y1 = ay;
          element->x2 = ax + w;
          element->y2 = ay + h;
          break;
      }
      graphics_.Changed();
    }
  }
  fontBut_ = false;
  graphics_.repaint.Notify();
  changed.Notify();
}

// --- files ---------------------------------------------------------------------------------------

bool DrawMenu::SaveFile(const std::filesystem::path& path) {
  // The text being typed is part of what is saved.
  EditBoxExit();
  MemoBoxExit();
  const GraphicsFileResult result = SaveGraphicsFile(path, graphics_);
  // The message is independent of ok, so a successful save may have something to report too;
  // OpenFile does the same.
  if (!result.message.empty()) dialogs_.Inform(result.message);
  return result.ok;
}

bool DrawMenu::OpenFile(const std::filesystem::path& path) {
  const GraphicsFileResult result = OpenGraphicsFile(path, graphics_);
  if (!result.message.empty()) dialogs_.Inform(result.message);
  return result.ok;
}

}  // namespace netprot
