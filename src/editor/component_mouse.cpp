/*
 * Turns mouse events on one component into selection, popup menus, drags, group drags and
 * stretches. Down records the component's rectangle and the mouse point and raises one gesture
 * flag, Move applies the gesture while the pointer travels, and Up snaps the outcome to the grid,
 * marks or records the change and clears the flags. Whether a drag is single or for the group
 * depends on the visibility of the selection's control image, which all three consult. A stretch
 * can only start if an earlier Move left a size arrow on the same component, because Down reads
 * that remembered shape instead of testing the point again.
 */
#include "editor/component_mouse.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/edit_panel.h"
#include "editor/group_move.h"
#include "editor/selection.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/undo_record.h"
#include "model/text/grid_helpers.h"
#include "model/types/component_type.h"
#include "model/types/type_bits.h"

namespace netprot {

namespace {

// Entries of the component popup menu.
constexpr int kColourEntries = 6;
constexpr std::size_t kFilterEntry = 7;
constexpr std::size_t kSymbolEntry = 9;
constexpr std::size_t kDeleteEntry = 11;
constexpr std::size_t kInUseEntry = 13;
constexpr std::size_t kCopyParamsEntry = 15;
constexpr std::size_t kPasteParamsEntry = 16;

// A group drag shorter than this leaves the group where it was.
constexpr int kSmallestGroupMove = 8;

constexpr int kNotesPixelsPerCharacter = 9;
constexpr int kNotesPixelsPerLine = 20;
// Separates note lines held in one string; it is dropped from the lines that SplitNotes returns.
constexpr char kNoteLineEnd = '\xA3';
enum NotesMode { kNotesHidden = 0, kShowNotes = 1, kShowFiltered = 2 };

Point Position(const Rect& r) { return {r.left, r.top}; }

// Keeps the size: width and height are read before r is overwritten, since both depend on its old
// edges.
void MoveImageTo(Rect& r, int left, int top) {
  const int width = r.Width();
  const int height = r.Height();
  r = {left, top, left + width, top + height};
}

// Two separators in a row give an empty line, but one at the very end adds nothing: with | as the
// separator, "a|b|" yields "a" and "b". Empty text yields no lines, which ShowNotes takes as
// nothing to show.
std::vector<std::string> SplitNotes(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(kNoteLineEnd, start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

// The width is tested first, so at a corner of a component that stretches both ways the horizontal
// arrow wins. With a width of 100 and a zone of 6, x below 6 or above 94 counts as an end. Down
// turns the shape into a gesture, so a change here also changes where a stretch can begin.
CursorShape ComponentCursor(const TComp& c, int x, int y) {
  if (c.StretchHoriz() && (x > c.Width() - kStretchZone || x < kStretchZone)) return CursorShape::SizeWE;
  if (c.StretchVertic() && (y > c.Height() - kStretchZone || y < kStretchZone)) return CursorShape::SizeNS;
  return CursorShape::Cross;
}

PopupMenuState ComponentPopupMenu(TComp& c) {
  PopupMenuState menu;
  TComp* self = &c;
  menu.component = self;
  const Telcomp* type = c.GetipMod();
  const int bits = type != nullptr ? type->Tag() : 0;
  // GetpWire gives a pointer to a pointer, and both levels may be null.
  const bool onWireGroup = c.GetpWire() != nullptr && *c.GetpWire() != nullptr;
  const bool colours = c.IsInUse() && (onWireGroup || (type != nullptr && type->HasColorImages()) ||
                                       HasTypeBit(bits, TypeBit::Recolourable));
  for (int k = 0; k < kColourEntries; ++k) menu.entries[static_cast<std::size_t>(k)].enabled = colours;

  PopupEntry& filter = menu.entries[kFilterEntry];
  filter.enabled = c.pLabel_s() != nullptr;
  filter.checked = c.pLabel_s() != nullptr && c.IsFiltered();
  // Unlike the entries below, the filter entry carries the component only when it is enabled.
  if (filter.enabled) filter.tag = self;

  menu.entries[kSymbolEntry].enabled = HasTypeBit(bits, TypeBit::SymbolMenu);
  menu.entries[kInUseEntry].enabled = HasTypeBit(bits, TypeBit::InUseMenu);
  menu.entries[kInUseEntry].checked = c.IsInUse();
  menu.entries[kCopyParamsEntry].enabled = c.GetNpar() >= 1;
  menu.entries[kPasteParamsEntry].enabled = c.GetNpar() >= 1;
  // These tags are set whether or not the entry is enabled. The delete entry gets nothing but its
  // tag here, so its enabled state stays at the default of PopupMenuState.
  for (std::size_t k : {kSymbolEntry, kDeleteEntry, kInUseEntry, kCopyParamsEntry, kPasteParamsEntry})
    menu.entries[k].tag = self;
  return menu;
}

ComponentMouse::ComponentMouse(TCompSet& diagram, EditorPort& port, Selection& selection, GroupMoves& moves,
                               EditPanel& panel, std::optional<PopupMenuState>& popup,
                               std::function<void()> clearActiveControl)
    : diagram_(diagram),
      port_(port),
      selection_(selection),
      moves_(moves),
      panel_(panel),
      popup_(popup),
      clearActiveControl_(std::move(clearActiveControl)) {}

void ComponentMouse::Reset() {
  cursorOwner_ = {};
  cursor_ = CursorShape::Default;
  dragging_ = false;
  stretching_ = false;
}

void ComponentMouse::Down(TComp& c, MouseButton button, Modifiers modifiers, int x, int y, MouseSender sender) {
  // The panel the click finds open, before leaving the values line may close it.
  TComp* openPanel = panel_.Component();
  // The modifier states and the click notice go out before the message button is checked, so they
  // happen even for a click that is then ignored.
  c.SetShiftState(modifiers.shift);
  c.SetAltState(modifiers.alt);
  port_.ComponentClicked(c);
  // While the message button is shown, components take no clicks.
  if (port_.MessageButtonVisible()) return;

  const bool left = button == MouseButton::Left;
  if (button == MouseButton::Right && !modifiers.ctrl) popup_ = ComponentPopupMenu(c);
  if (left) {
    popup_.reset();
    clearActiveControl_();
  }
  // Taken before the control image may be hidden below. A plain click on a member must leave the
  // group standing, or the group could not be dragged by that member.
  const bool clickInGroup = selection_.control.visible && selection_.Contains(c);
  if (left && !modifiers.ctrl && !clickInGroup) {
    selection_.HideCtrlImage();
    panel_.ShowSelectionFrame(c);
    panel_.Fill(c);
    if (c.IsInUse() && sender == MouseSender::Component) port_.ShowResults(c);
  }

  down_ = CompRect(c);
  downPoint_ = {x, y};
  if (selection_.control.visible && !modifiers.ctrl) selection_.groupDrag = true;

  if (!modifiers.ctrl) {
    // The remembered shape counts only if the last Move was over this very component; otherwise
    // the press starts an ordinary drag.
    const CursorShape shape = cursorOwner_.Of(&c) ? cursor_ : CursorShape::Default;
    if (shape == CursorShape::SizeWE || shape == CursorShape::SizeNS) {
      stretching_ = true;
      stretchHorizontal_ = shape == CursorShape::SizeWE;
      // The far end is the right or bottom one. For a width of 100, a press at x = 97 lies beyond
      // 94 and is far, while one at x = 3 is near.
      stretchFarEnd_ = stretchHorizontal_ ? c.Width() - kStretchZone < x : c.Height() - kStretchZone < y;
    } else {
      dragging_ = true;
    }
    if (left && c.GetNnod() > 0) panel_.ShowNodeLine(c);
  } else {
    std::vector<CompHandle>& list = selection_.List();
    // An empty list means that this Ctrl-click starts a new group. The component of the open panel
    // is left out if it is c itself, because the toggle below would then remove it again.
    if (list.empty()) {
      selection_.dragScroll = {};
      // The component clicked before joins the group.
      if (openPanel != nullptr && openPanel != &c && diagram_.IsListed(openPanel)) list.push_back(openPanel);
    }
    panel_.Hide();
    if (const auto at = std::find(list.begin(), list.end(), &c); at != list.end())
      list.erase(at);
    else
      list.push_back(&c);
    selection_.UpdateCtrlImage();
    if (selection_.moving.visible && !selection_.filterOverlay) selection_.HideMovingImage();
    port_.Repaint();
  }

  if (left && !modifiers.ctrl && !selection_.control.visible && sender == MouseSender::Component) c.GetMouseDw()(c);
  // Up needs both values to work out where the dragged component would land. A control image at
  // (100, 50) and a component at (130, 70) give an offset of (30, 20).
  if (!modifiers.ctrl && selection_.control.visible) {
    group_ = Position(selection_.control.bounds);
    groupOffset_ = {c.Left() - group_.x, c.Top() - group_.y};
  }
}

void ComponentMouse::Move(TComp& c, int x, int y) {
  diagram_.Editing().overCopyCutFlag = false;
  cursorOwner_ = ComponentKey(&c);
  cursor_ = ComponentCursor(c, x, y);
  port_.SetCursor(cursor_);

  if (dragging_ && selection_.control.visible) {
    const Point scroll = selection_.dragScroll;
    // Only the control image follows the pointer; the components stay put until Up. As c does not
    // move, x - downPoint_.x is the whole distance since the press, so it is added to the starting
    // position, together with what was scrolled meanwhile.
    MoveImageTo(selection_.control.bounds, x + group_.x + scroll.x - downPoint_.x,
                y + group_.y + scroll.y - downPoint_.y);
    selection_.StartMoveTimerIf(c.Left() + x, c.Top() + y);
    if (selection_.moving.visible && !selection_.filterOverlay)
      MoveImageTo(selection_.moving.bounds, x + selection_.savedLeft - downPoint_.x,
                  y + selection_.savedTop - downPoint_.y);
    port_.Repaint();
  } else if (dragging_) {
    // Here the component moves under the pointer, so x - downPoint_.x is only the step still
    // missing and is added to the current place. Grabbed at x = 10 with the pointer now at 25, it
    // moves 15 to the right, and the pointer is at 10 again.
    MoveBody(c, c.Left() + x - downPoint_.x, c.Top() + y - downPoint_.y);
    port_.Repaint();
  } else if (stretching_) {
    Stretch(c, x, y);
    port_.Repaint();
  }
  ShowNotes(c);
}

void ComponentMouse::Stretch(TComp& c, int x, int y) {
  if (stretchHorizontal_) {
    // Both are read before SetSize changes them, as the result image is judged against the old
    // right end. With a width of 100 it follows if its right edge is within 33 pixels of that end.
    const int w0 = c.Width();
    const int oldRight = c.Left() + w0;
    if (stretchFarEnd_) {
      // The left edge is fixed, so x is measured from a steady origin and the width at mouse-down
      // is the base: 100 wide, pressed at 97 and now at 117 gives 120.
      const int width = std::clamp(x + down_.Width() - downPoint_.x, kShortestStretch, kWidestStretch);
      c.SetSize(width, c.Height());
      // A result image at the stretched end goes with it.
      if (PlacedImage* image = c.GetpImage();
          image != nullptr && std::abs(image->left + image->width - oldRight) <= w0 / 3)
        image->left += width - w0;
    } else {
      // The left edge itself moves, so x + c.Left() is used as the steady pointer position. The
      // limits are taken from the right edge at mouse-down, which must stay in place: with edges
      // at 200 and 300, a new left of 180 gives a width of 120.
      const int left =
          std::clamp(x + c.Left() - downPoint_.x, down_.right - kWidestStretch, down_.right - kShortestStretch);
      MoveBody(c, left, c.Top());
      const int width = std::clamp(down_.Width() + down_.left - left, kShortestStretch, kWidestStretch);
      c.SetSize(width, c.Height());
      if (PlacedImage* image = c.GetpImage(); image != nullptr && std::abs(image->left - left) <= w0 / 3)
        image->left += w0 - width;
    }
  } else if (stretchFarEnd_) {
    c.SetSize(c.Width(), std::clamp(y + down_.Height() - downPoint_.y, kShortestStretch, kHighestStretch));
  } else {
    // Same scheme with the bottom edge held: for a bottom at 200 the top may run from -248 to 184.
    const int top =
        std::clamp(y + c.Top() - downPoint_.y, down_.bottom - kHighestStretch, down_.bottom - kShortestStretch);
    MoveBody(c, c.Left(), top);
    c.SetSize(c.Width(), std::clamp(down_.Height() + down_.top - top, kShortestStretch, kHighestStretch));
  }
}

void ComponentMouse::ShowNotes(const TComp& c) {
  const int mode = diagram_.Settings().noteDisplayMode;
  // Move calls this on each event, so a memo already on show is left alone.
  if (port_.NotesMemoVisible()) return;
  if (mode != kShowNotes && !(mode == kShowFiltered && c.IsFiltered())) return;
  std::vector<std::string> lines;
  if (IsDistanceRelay(c)) {
    lines = SplitNotes(c.GetDescrG()[1]);
  } else if (const std::vector<std::string>* description = c.pDescr()) {
    lines = *description;
  }
  if (lines.empty()) return;
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // The size is estimated from the text: three lines with at most 12 characters give 108 by 60
  // pixels.
  port_.ShowNotesMemo(lines, kNotesPixelsPerCharacter * static_cast<int>(longest),
                      kNotesPixelsPerLine * static_cast<int>(lines.size()));
}

void ComponentMouse::Up(TComp& c, MouseButton /*button*/, int /*x*/, int /*y*/) {
  bool groupMoved = false;
  if (dragging_ && !selection_.control.visible) {
    // A single move: the component lands on the grid; any change of place is one step.
    const Point snapped = c.MoveSnap(false, c.Left(), c.Top(), down_.left, down_.top);
    RecentreColourWire(c);
    const int dx = snapped.x - down_.left;
    const int dy = snapped.y - down_.top;
    // A press and release that ends at the starting place leaves no undo step and does not mark
    // the diagram as modified.
    if (dx != 0 || dy != 0) {
      UndoLists& undo = diagram_.Undo();
      // The distance and the component must be in the undo lists before SaveForUndo records the
      // move.
      undo.moveDx = dx;
      undo.moveDy = dy;
      undo.movedComp = &c;
      SaveForUndo(diagram_, UndoKind::MoveOne);
      diagram_.SetModified(true);
      port_.RefreshZoomWindow();
    }
  } else if (dragging_) {
    // A group move: the control image is placed so that the dragged component lands on
    // the grid, and the group follows by that distance.
    Rect& image = selection_.control.bounds;
    const Point would{image.left + groupOffset_.x, image.top + groupOffset_.y};
    const Point snapped = c.SnappedPosition(would.x, would.y);
    // Shifts the image by the same amount that snapping shifts the component: if 133 would snap to
    // 136, the image goes 3 to the right.
    MoveImageTo(image, image.left + snapped.x - would.x, image.top + snapped.y - would.y);
    // Move added the scrolled distance to the image, so it is taken out again: from 100 to 156
    // with 16 scrolled is a move of 40.
    const int dx = image.left - group_.x - selection_.dragScroll.x;
    const int dy = image.top - group_.y - selection_.dragScroll.y;
    // One axis is enough: (8, 0) moves the group, (7, 7) does not.
    if (std::abs(dx) >= kSmallestGroupMove || std::abs(dy) >= kSmallestGroupMove) {
      if (moves_.CompListMove(selection_.List(), dx, dy)) {
        moves_.RecordGroupMove(dx, dy);
        groupMoved = true;
      }
      port_.Repaint();
    }
    selection_.dragScroll = {};
  }

  if (stretching_) {
    if (stretchHorizontal_) {
      const int width = SnapToGrid(c.Width());
      // Must come before SetSize, since it needs the old width to keep the right edge in place. If
      // 123 snaps to 120, a left of 180 becomes 183 and the right edge stays at 303.
      if (!stretchFarEnd_) MoveBody(c, c.Left() + c.Width() - width, c.Top());
      c.SetSize(width, c.Height());
    } else {
      const int height = SnapToGrid(c.Height());
      if (!stretchFarEnd_) MoveBody(c, c.Left(), c.Top() + c.Height() - height);
      c.SetSize(c.Width(), height);
    }
    diagram_.SetModified(true);
    port_.ComponentMoved(c);
  }

  if ((dragging_ || stretching_) && !selection_.control.visible) panel_.ShowSelectionFrame(c);
  if (groupMoved) {
    if (diagram_.Editing().automaticUnselect) {
      // The list is copied before it is cleared, otherwise the group just moved could not be kept
      // as the previous one.
      selection_.CopyToPrevList();
      selection_.List().clear();
      selection_.HideCtrlImage();
    } else {
      selection_.UpdateCtrlImage();
    }
    if (selection_.moving.visible && !selection_.filterOverlay) selection_.HideMovingImage();
  }

  // Cleared last, because the steps above still ask which gesture was running.
  dragging_ = false;
  stretching_ = false;
  selection_.groupDrag = false;
  selection_.StopMoveTimer();
  port_.Repaint();
}

}  // namespace netprot
