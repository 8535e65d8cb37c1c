/*
 * Turns mouse and typing events into changes of the formula's element list, and paints that list.
 * A press first tries the handles, the move image and the delete button, then finishes open inline
 * editors, then creates an element, selects one or starts a selection band. Dragging a control
 * moves the handles alone; the release writes their place back to the elements. Elements are
 * referred to by index, from the inline editors, creating_, attached_ and band_, so deletion goes
 * through DeleteElement or the formula's own clearing, which keep those references in step.
 */
#include "settings/formula_editor.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cstdlib>

namespace netprot {

namespace {

// A creation or a band that moved no more than this is a click.
constexpr int kClickReach = 8;
constexpr int kBandReach = 12;
constexpr int kLineHitReach = 5;
constexpr int kNewPenWidth = 2;
constexpr int kNewDirection = 1;
constexpr int kEditorSlack = 16;
constexpr int kEditorWidening = 32;
constexpr int kSmallestCommentWidth = 32;
constexpr int kTextInset = 2;
constexpr int kCommentIndent = 6;
constexpr int kControlGap = 2;
constexpr int kExponentPoints = 10;
constexpr int kTextPoints = 14;

// Applied to y alone: elements line up in rows but can stand at any x.
int Snap(int y) { return SnapToMultiple(y, kFormulaSnap); }

// 0 is right and down, 1 right and up, 2 left and down, 3 left and up; no movement at all gives 0.
int OrientationFrom(Point from, Point to) {
  const bool right = to.x >= from.x;
  const bool down = to.y >= from.y;
  if (right) return down ? 0 : 1;
  return down ? 2 : 3;
}

bool Inside(Point p, int left, int top, int size) {
  return p.x >= left && p.x < left + size && p.y >= top && p.y < top + size;
}

Rect Normalised(Point a, Point b) {
  return {std::min(a.x, b.x), Snap(std::min(a.y, b.y)), std::max(a.x, b.x), Snap(std::max(a.y, b.y))};
}

}  // namespace

// (ax, ay) is the corner where the text starts, w runs along the text and h across its lines. With
// anchor (100, 200), w = 60 and h = 20, direction 0 gives x 100 to 120 and y 140 to 200 before
// snapping, and direction 3 gives x 40 to 100 and y 180 to 200. Any other direction than 0, 2 and
// 3 is laid out as plain horizontal text, as in Paint.
Rect CommentRectangle(int ax, int ay, int w, int h, int direction) {
  switch (direction) {
    case 0:
      return {ax, Snap(ay - w), ax + h, Snap(ay)};
    case 3:
      return {ax - w, Snap(ay - h), ax, Snap(ay)};
    case 2:
      return {ax - h, Snap(ay), ax, Snap(ay + w)};
    default:
      return {ax, Snap(ay), ax + w, Snap(ay + h)};
  }
}

FormulaEditor::FormulaEditor(EquationFormula& formula, UserDialogs& dialogs) : formula_(formula), dialogs_(dialogs) {
  formula_.SetOnElementsCleared([this] { ForgetElements(); });
}

// The formula is held by reference and its callback captures this editor, so the callback has to
// be taken back before the editor goes.
FormulaEditor::~FormulaEditor() { formula_.SetOnElementsCleared({}); }

Size FormulaEditor::Extent(std::string_view text, const Font& font) const {
  if (measure_) return measure_(text, font);
  // Without a window: a fixed-pitch estimate.
  return {static_cast<int>(text.size()) * font.size * 2 / 3, FontPixelHeight(font.size)};
}

void FormulaEditor::ChooseTool(int kind, bool power) {
  tool_ = kind;
  power_ = power;
  if (kind == kFormulaSelectTool || kind == kFormulaBar) fontButton_ = false;
  if (kind == kFormulaComment) fontButton_ = true;
}

void FormulaEditor::ApplyFont(const Font& font) {
  dialogFont_ = font;
  textEditor_.font = font;
  commentEditor_.font = font;
}

void FormulaEditor::DeleteAllAsked() {
  if (dialogs_.Warn("Really delete ALL graphical elements?", DialogButtons::YesCancel) != DialogAnswer::Yes ||
      dialogs_.Warn("Once more: Really delete ALL graphical elements?", DialogButtons::YesCancel) != DialogAnswer::Yes)
    return;
  DeleteAllElements();
  HideHandles();
}

// The formula calls back into ForgetElements, so clearing from here or from the window drops the
// same references.
void FormulaEditor::DeleteAllElements() { formula_.DeleteAllElements(); }

void FormulaEditor::ForgetElements() {
  // The elements went, also by the window's clearing: nothing edits, drags or resizes any
  // place they held.
  for (FormulaInlineEditor* editor : {&textEditor_, &commentEditor_}) {
    editor->visible = false;
    editor->element.reset();
  }
  creating_.reset();
  band_.clear();
  HideHandles();
}

// Removing an element shifts the later ones down by one, so the stored indices are mended: with
// element 2 deleted, a reference to 2 is cleared and one to 5 becomes 4.
void FormulaEditor::DeleteElement(std::size_t index) {
  std::vector<FormulaElement>& elements = formula_.Elements();
  if (index >= elements.size()) return;
  elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
  const auto follow = [index](std::optional<std::size_t>& ref) {
    if (!ref) return;
    if (*ref == index)
      ref.reset();
    else if (*ref > index)
      --*ref;
  };
  follow(textEditor_.element);
  follow(commentEditor_.element);
  follow(creating_);
  follow(attached_);
  // Erased before the others are lowered; otherwise the entry for index + 1 would have become
  // index and be erased too.
  std::erase(band_, index);
  for (std::size_t& b : band_)
    if (b > index) --b;
}

// A bar is measured across its longer axis, at most 5 pixels off the line and strictly between its
// ends: for a bar from (10, 50) to (110, 50) the point (60, 54) hits and (60, 56) does not. Boxes
// are hit strictly inside, which relies on x1 < x2 and y1 < y2.
bool FormulaEditor::Hit(const FormulaElement& e, int x, int y) const {
  if (e.kind == kFormulaBar) {
    const int dx = e.x2 - e.x1;
    const int dy = e.y2 - e.y1;
    if (std::abs(dx) >= std::abs(dy)) {
      // In this branch dx is 0 only for a bar without length; the test avoids a division by zero
      // below.
      if (dx == 0 || x <= std::min(e.x1, e.x2) || x >= std::max(e.x1, e.x2)) return false;
      const double lineY = e.y1 + static_cast<double>(dy) * (x - e.x1) / dx;
      return std::abs(y - lineY) <= kLineHitReach;
    }
    if (y <= std::min(e.y1, e.y2) || y >= std::max(e.y1, e.y2)) return false;
    const double lineX = e.x1 + static_cast<double>(dx) * (y - e.y1) / dy;
    return std::abs(x - lineX) <= kLineHitReach;
  }
  if (e.kind == kFormulaText || e.kind == kFormulaComment) return e.x1 < x && x < e.x2 && e.y1 < y && y < e.y2;
  return false;
}

void FormulaEditor::HideHandles() {
  handlesShown_ = false;
  attached_.reset();
  handles_.fill(std::nullopt);
  grabbed_ = FormulaControl::None;
}

// The numbering runs clockwise from the top left: even numbers are corners, odd ones the middles
// of the sides. DragControl and ReleaseControl depend on it.
void FormulaEditor::PlaceHandlesOnRect(const Rect& r) {
  const int mx = (r.left + r.right) / 2;
  const int my = (r.top + r.bottom) / 2;
  handles_ = {Point{r.left, r.top},     Point{mx, r.top},       Point{r.right, r.top}, Point{r.right, my},
              Point{r.right, r.bottom}, Point{mx, r.bottom},    Point{r.left, r.bottom}, Point{r.left, my}};
}

// The index must be valid. A bar gets two handles, one at each end; a box gets eight, and its
// inline editor opens with the element's text, to be committed by the next release or press.
void FormulaEditor::ShowHandlesFor(std::size_t index) {
  FormulaElement& e = formula_.Elements()[index];
  handlesShown_ = true;
  attached_ = index;
  band_.clear();
  handles_.fill(std::nullopt);
  Point left{std::min(e.x1, e.x2), e.x1 <= e.x2 ? e.y1 : e.y2};
  if (e.kind == kFormulaBar) {
    const Point start{e.x1, e.y1};
    const Point end{e.x2, e.y2};
    const bool leftFirst = e.x1 <= e.x2;
    const bool mainDiagonal = e.orientation == 0 || e.orientation == 3;
    // The left end goes to handle 0 or 6 and the right end to 4 or 2, whichever way the bar was
    // drawn. ReleaseControl sees from handle 0 which pair is in use.
    handles_[mainDiagonal ? 0 : 6] = leftFirst ? start : end;
    handles_[mainDiagonal ? 4 : 2] = leftFirst ? end : start;
  } else {
    PlaceHandlesOnRect({e.x1, e.y1, e.x2, e.y2});
    left = {e.x1, e.y1};
    FormulaInlineEditor& editor = e.kind == kFormulaText ? textEditor_ : commentEditor_;
    editor.visible = true;
    editor.text = e.text;
    editor.font = e.font;
    editor.rect = {e.x1, e.y1, e.x2, e.y2};
    editor.element = index;
    if (e.kind == kFormulaComment) fontButton_ = true;
  }
  PlaceMoveImage(left);
}

// With attached_ empty there is no delete button and MouseDown grabs no handle, so a band can be
// moved but not resized or deleted.
void FormulaEditor::ShowBandHandles(const Rect& band) {
  handlesShown_ = true;
  attached_.reset();
  PlaceHandlesOnRect(band);
  PlaceMoveImage({band.left, band.top});
}

void FormulaEditor::PlaceMoveImage(Point left) {
  constexpr int kBeside = kHandleSize / 2 + kControlGap;
  int x = left.x - kBeside - kMoveImageSize;
  // No room left of the window's edge: beside the rightmost handle, where it covers none.
  if (x < 0) {
    int right = left.x;
    for (const std::optional<Point>& h : handles_)
      if (h) right = std::max(right, h->x);
    x = right + kBeside;
  }
  moveImage_ = {x, std::max(0, left.y - kMoveImageSize / 2)};
  moveImageAtDown_ = moveImage_;
}

std::optional<Point> FormulaEditor::DeleteButton() const {
  if (!handlesShown_ || !attached_) return std::nullopt;
  return Point{moveImage_.x, moveImage_.y + kMoveImageSize + kControlGap};
}

bool FormulaEditor::OnDeleteButton(int x, int y) const {
  const std::optional<Point> button = DeleteButton();
  return button && Inside({x, y}, button->x, button->y, kDeleteButtonSize);
}

std::optional<Rect> FormulaEditor::Outline() const {
  if (!creating_ && !banding_) return std::nullopt;
  return Rect{std::min(start_.x, last_.x), std::min(start_.y, last_.y), std::max(start_.x, last_.x),
              std::max(start_.y, last_.y)};
}

// The controls are tried first because they lie over the elements. Grabbing one ends the method
// with the inline editors still open; their commit waits for the release.
void FormulaEditor::MouseDown(int x, int y) {
  const Point p{x, y};
  if (handlesShown_) {
    grabbed_ = FormulaControl::None;
    if (Inside(p, moveImage_.x, moveImage_.y, kMoveImageSize)) {
      grabbed_ = FormulaControl::MoveImage;
    } else if (OnDeleteButton(x, y)) {
      AskDeleteAttached();
      return;
    } else if (attached_) {
      for (int i = 0; i < 8 && grabbed_ == FormulaControl::None; ++i) {
        const std::optional<Point>& h = handles_[static_cast<std::size_t>(i)];
        if (h && Inside(p, h->x - kHandleSize / 2, h->y - kHandleSize / 2, kHandleSize)) {
          grabbed_ = FormulaControl::Handle;
          grabbedHandle_ = i;
        }
      }
    }
    if (grabbed_ != FormulaControl::None) {
      moveImageAtDown_ = moveImage_;
      last_ = p;
      return;
    }
  }
  // Committing may resize an element or delete one left without text, so it has to precede the hit
  // test and the taking of a new index.
  HideHandles();
  CommitTextEditor();
  CommitCommentEditor();
  banding_ = false;
  if (tool_ == kFormulaBar || tool_ == kFormulaText || tool_ == kFormulaComment) {
    FormulaElement e;
    e.kind = tool_;
    e.x1 = e.x2 = x;
    e.y1 = e.y2 = Snap(y);
    e.anchorX = x;
    e.anchorY = Snap(y);
    e.penWidth = kNewPenWidth;
    e.direction = kNewDirection;
    e.power = power_ ? 1 : 0;
    formula_.Elements().push_back(std::move(e));
    creating_ = formula_.Elements().size() - 1;
    start_ = last_ = p;
    return;
  }
  const std::vector<FormulaElement>& elements = formula_.Elements();
  // Searched from the back, since later elements are painted over earlier ones.
  for (std::size_t i = elements.size(); i-- > 0;)
    if (Hit(elements[i], x, y)) {
      ShowHandlesFor(i);
      return;
    }
  banding_ = true;
  start_ = last_ = p;
}

void FormulaEditor::MouseMove(int x, int y) {
  if (grabbed_ != FormulaControl::None) {
    DragControl(x, y);
    return;
  }
  last_ = {x, y};
  if (!creating_) return;
  FormulaElement& e = formula_.Elements()[*creating_];
  e.x2 = x;
  // Bars stay level whatever the mouse does, while boxes follow it.
  e.y2 = e.kind == kFormulaBar ? e.y1 : Snap(y);
}

void FormulaEditor::MouseUp(int x, int y) {
  if (grabbed_ != FormulaControl::None) {
    DragControl(x, y);
    ReleaseControl();
    return;
  }
  last_ = {x, y};
  if (creating_) {
    const std::size_t index = *creating_;
    creating_.reset();
    // One tool choice makes one element; the next press selects again.
    tool_ = kFormulaSelectTool;
    power_ = false;
    // Both distances must be small for a click: 8 by 8 pixels removes the new element, 9 by 0
    // keeps it.
    if (std::abs(x - start_.x) <= kClickReach && std::abs(y - start_.y) <= kClickReach) {
      DeleteElement(index);
      for (FormulaInlineEditor* editor : {&textEditor_, &commentEditor_}) {
        editor->visible = false;
        editor->element.reset();
      }
      fontButton_ = false;
      return;
    }
    FormulaElement& e = formula_.Elements()[index];
    if (e.kind == kFormulaBar) {
      // Taken from the mouse points and not from the bar, whose two y values are equal.
      e.orientation = OrientationFrom(start_, {x, y});
      e.x2 = x;
      e.y2 = e.y1;
      return;
    }
    const Rect r = Normalised(start_, {x, y});
    e.x1 = r.left;
    e.y1 = r.top;
    e.x2 = r.right;
    e.y2 = r.bottom;
    if (e.kind == kFormulaText) {
      // An exponent starts in 10 points and blue, other text in 14 points and black. The choice
      // stays in dialogFont_, so a comment made next begins with it too.
      dialogFont_.size = e.power == 1 ? kExponentPoints : kTextPoints;
      dialogFont_.color = e.power == 1 ? clBlue : clBlack;
      ApplyFont(dialogFont_);
      textEditor_ = {true, {}, dialogFont_, {e.x1, Snap(e.y1), e.x2, Snap(e.y1) + LineHeight(dialogFont_)}, index};
    } else if (e.kind == kFormulaComment) {
      commentEditor_ = {true, {}, dialogFont_, {e.x1, e.y1, e.x2, e.y1 + LineHeight(dialogFont_) + 8}, index};
    }
    return;
  }
  if (!banding_) return;
  banding_ = false;
  // A band has to exceed 12 pixels in both directions, otherwise it selects nothing.
  if (std::abs(x - start_.x) <= kBandReach || std::abs(y - start_.y) <= kBandReach) return;
  const Rect band{std::min(start_.x, x), std::min(start_.y, y), std::max(start_.x, x), std::max(start_.y, y)};
  ShowBandHandles(band);
  band_.clear();
  const std::vector<FormulaElement>& elements = formula_.Elements();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const FormulaElement& e = elements[i];
    const int cx = (e.x1 + e.x2) / 2;
    const int cy = (e.y1 + e.y2) / 2;
    // An element belongs to the band by its centre: one from x 100 to 140 needs 120 inside the
    // band, even if its ends stick out.
    if (band.left < cx && cx < band.right && band.top < cy && cy < band.bottom) band_.push_back(i);
  }
}

// Works in steps from the last mouse position and changes the handles alone, so the elements stay
// put until ReleaseControl.
void FormulaEditor::DragControl(int x, int y) {
  const int dx = x - last_.x;
  const int dy = y - last_.y;
  last_ = {x, y};
  if (grabbed_ == FormulaControl::MoveImage) {
    moveImage_.x += dx;
    moveImage_.y += dy;
    for (std::optional<Point>& h : handles_)
      if (h) *h = {h->x + dx, h->y + dy};
    return;
  }
  if (grabbed_ != FormulaControl::Handle || !attached_) return;
  std::optional<Point>& moved = handles_[static_cast<std::size_t>(grabbedHandle_)];
  if (!moved) return;
  if (formula_.Elements()[*attached_].kind == kFormulaBar) {
    *moved = {moved->x + dx, moved->y + dy};
    return;
  }
  // Handles 0 and 4 span the box. A corner moves two sides and a middle handle one: handle 2
  // shifts right and top, handle 3 right alone. Placing the handles anew from the rectangle keeps
  // the middles centred.
  Rect r{handles_[0]->x, handles_[0]->y, handles_[4]->x, handles_[4]->y};
  const int i = grabbedHandle_;
  if (i == 0 || i == 6 || i == 7) r.left += dx;
  if (i == 2 || i == 3 || i == 4) r.right += dx;
  if (i == 0 || i == 1 || i == 2) r.top += dy;
  if (i == 4 || i == 5 || i == 6) r.bottom += dy;
  PlaceHandlesOnRect(r);
}

// Writes the dragged place into the elements, then hides the handles and commits the editors. A
// band is shifted by the whole way the move image went since the press; a single element is read
// from its handles, which have already moved along.
void FormulaEditor::ReleaseControl() {
  const FormulaControl grabbed = grabbed_;
  grabbed_ = FormulaControl::None;
  const int dx = moveImage_.x - moveImageAtDown_.x;
  const int dy = moveImage_.y - moveImageAtDown_.y;
  std::vector<FormulaElement>& elements = formula_.Elements();
  if (!attached_) {
    if (grabbed == FormulaControl::MoveImage)
      for (const std::size_t i : band_) {
        FormulaElement& e = elements[i];
        e.x1 += dx;
        e.x2 += dx;
        e.anchorX += dx;
        e.y1 = Snap(e.y1 + dy);
        e.y2 = Snap(e.y2 + dy);
        e.anchorY = Snap(e.anchorY + dy);
      }
  } else {
    FormulaElement& e = elements[*attached_];
    if (e.kind == kFormulaBar) {
      const bool mainDiagonal = handles_[0].has_value();
      const Point a = *handles_[mainDiagonal ? 0 : 6];
      const Point b = *handles_[mainDiagonal ? 4 : 2];
      // The start stays at the end it was.
      const bool leftFirst = e.x1 <= e.x2;
      const Point start = leftFirst ? a : b;
      const Point end = leftFirst ? b : a;
      e.x1 = start.x;
      e.x2 = end.x;
      // The height changes only when both ends are level, as after a drag of the move image;
      // pulling one end up or down changes its x alone and the bar stays level.
      if (start.y == end.y) e.y1 = e.y2 = Snap(start.y);
      e.orientation = OrientationFrom({e.x1, e.y1}, {e.x2, e.y2});
    } else {
      const int oldLeft = e.x1;
      const int oldTop = e.y1;
      const Rect r = Normalised(*handles_[0], *handles_[4]);
      // The anchor follows the top left handle. A comment's box is built anew from the anchor on
      // commit, so the anchor decides where the comment ends up.
      e.anchorX += handles_[0]->x - oldLeft;
      e.anchorY = Snap(e.anchorY + handles_[0]->y - oldTop);
      e.x1 = r.left;
      e.y1 = r.top;
      e.x2 = r.right;
      e.y2 = r.bottom;
      if (textEditor_.visible && textEditor_.element == attached_)
        textEditor_.rect = {e.x1, e.y1, e.x1 + textEditor_.rect.Width(), e.y1 + textEditor_.rect.Height()};
      if (commentEditor_.visible && commentEditor_.element == attached_)
        commentEditor_.rect = {e.anchorX, e.anchorY, e.anchorX + commentEditor_.rect.Width(),
                               e.anchorY + commentEditor_.rect.Height()};
    }
  }
  HideHandles();
  CommitTextEditor();
  CommitCommentEditor();
}

void FormulaEditor::AskDeleteAttached() {
  if (dialogs_.Warn("Really delete the graphical element?", DialogButtons::YesCancel) == DialogAnswer::Yes &&
      attached_) {
    // The editor is hidden without a commit, since its element is about to go.
    for (FormulaInlineEditor* editor : {&textEditor_, &commentEditor_})
      if (editor->element == attached_) editor->visible = false;
    DeleteElement(*attached_);
  }
  HideHandles();
}

// No snapping here, unlike a drag: dy is added as it is, so the distances between elements stay
// exact.
void FormulaEditor::MoveAll(int dx, int dy) {
  for (FormulaElement& e : formula_.Elements()) {
    e.x1 += dx;
    e.x2 += dx;
    e.anchorX += dx;
    e.y1 += dy;
    e.y2 += dy;
    e.anchorY += dy;
  }
  // An open editor and the handles stay over the element they edit: its commit or the
  // handles' release then place it where it now is.
  for (FormulaInlineEditor* editor : {&textEditor_, &commentEditor_}) {
    editor->rect.left += dx;
    editor->rect.right += dx;
    editor->rect.top += dy;
    editor->rect.bottom += dy;
  }
  for (std::optional<Point>& handle : handles_)
    if (handle) *handle = {handle->x + dx, handle->y + dy};
  moveImage_ = {moveImage_.x + dx, moveImage_.y + dy};
  moveImageAtDown_ = {moveImageAtDown_.x + dx, moveImageAtDown_.y + dy};
}

void FormulaEditor::TypeText(std::string text) {
  textEditor_.text = std::move(text);
  const int width = Extent(textEditor_.text, textEditor_.font).width;
  Rect& r = textEditor_.rect;
  // Two thresholds keep the width from changing at each key: for a text 100 pixels wide, a box
  // under 116 grows to 132 and one over 132 shrinks to 116.
  if (r.Width() < width + kEditorSlack) r.right = r.left + width + kEditorWidening;
  if (r.Width() > width + kEditorWidening) r.right = r.left + width + kEditorSlack;
}

void FormulaEditor::TypeComment(std::string text) {
  commentEditor_.text = std::move(text);
  const std::vector<std::string> lines = MemoTextLines(commentEditor_.text);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, Extent(line, commentEditor_.font).width);
  Rect& r = commentEditor_.rect;
  if (r.Width() < widest + kEditorSlack) r.right = r.left + widest + kEditorWidening;
  if (r.Width() > widest + kEditorWidening) r.right = r.left + widest + kEditorSlack;
  const int h = LineHeight(commentEditor_.font);
  // A line break at the end adds one line, which makes room for the line being started; three
  // lines of height 20 give 3 * 20 + 10 = 70 pixels.
  const int count = static_cast<int>(lines.size()) + (commentEditor_.text.ends_with('\n') ? 1 : 0);
  r.bottom = r.top + count * h + h / 2;
}

// True when there is text to commit. An open editor left empty takes its element with it, and a
// hidden one returns false at once, so a second commit has no effect.
bool FormulaEditor::CloseInlineEditor(FormulaInlineEditor& editor) {
  if (!editor.visible) return false;
  editor.visible = false;
  if (!editor.text.empty()) return true;
  if (editor.element) DeleteElement(*editor.element);
  editor.element.reset();
  return false;
}

void FormulaEditor::CommitTextEditor() {
  FormulaInlineEditor& editor = textEditor_;
  if (!CloseInlineEditor(editor)) return;
  editor.rect.right = editor.rect.left + Extent(editor.text, editor.font).width + kEditorSlack;
  if (editor.element && *editor.element < formula_.Elements().size()) {
    FormulaElement& e = formula_.Elements()[*editor.element];
    e.text = editor.text;
    e.font = editor.font;
    e.x2 = editor.rect.right;
    e.y2 = Snap(editor.rect.bottom);
  }
  editor.text.clear();
  fontButton_ = false;
}

// Fits the box to the text: two lines of height 20, the widest 50 pixels, give w = 50 + 16 = 66
// and h = 2 * 20 + 10 = 50. CommentRectangle then lays this out from the anchor, so for directions
// 0 and 2 w becomes the height.
void FormulaEditor::CommitCommentEditor() {
  FormulaInlineEditor& editor = commentEditor_;
  if (!CloseInlineEditor(editor)) return;
  const std::vector<std::string> lines = MemoTextLines(editor.text);
  int widest = kSmallestCommentWidth;
  for (const std::string& line : lines) widest = std::max(widest, Extent(line, editor.font).width);
  const int lineHeight = LineHeight(editor.font);
  const int w = widest + kEditorSlack;
  const int h = static_cast<int>(lines.size()) * lineHeight + lineHeight / 2;
  if (editor.element && *editor.element < formula_.Elements().size()) {
    FormulaElement& e = formula_.Elements()[*editor.element];
    e.text = editor.text;
    e.font = editor.font;
    const Rect r = CommentRectangle(e.anchorX, e.anchorY, w, h, e.direction);
    e.x1 = r.left;
    e.y1 = r.top;
    e.x2 = r.right;
    e.y2 = r.bottom;
  }
  editor.text.clear();
  fontButton_ = false;
}

void FormulaEditor::Paint(Canvas& canvas) const {
  for (const FormulaElement& e : formula_.Elements()) {
    if (e.kind == kFormulaBar) {
      // A pen width of 0 or less means a dashed line one pixel wide.
      canvas.pen = e.penWidth <= 0 ? Pen{e.penColor, 1, PenStyle::Dash} : Pen{e.penColor, e.penWidth, PenStyle::Solid};
      canvas.brush = {e.fillColor, e.fillColor == clWhite ? BrushStyle::Clear : BrushStyle::Solid};
      canvas.MoveTo(e.x1, e.y1);
      canvas.LineTo(e.x2, e.y2);
    } else if (e.kind == kFormulaText) {
      canvas.font = e.font;
      canvas.brush.style = BrushStyle::Clear;
      canvas.TextOut(e.x1 + kTextInset, e.y1 + kTextInset, e.text);
    } else if (e.kind == kFormulaComment) {
      Font font = e.font;
      static constexpr int kEscapements[4] = {900, 0, 2700, 1800};
      // Escapements are tenths of a degree, counterclockwise: direction 0 reads upward, 2 downward
      // and 3 upside down. A direction outside 0 to 3 gets 0, matching the default case below.
      font.escapement = e.direction >= 0 && e.direction <= 3 ? kEscapements[e.direction] : 0;
      canvas.font = font;
      canvas.brush.style = BrushStyle::Clear;
      const int h = Extent("AA", e.font).height;
      const int x = e.anchorX + kTextInset;
      const int y = e.anchorY + kTextInset;
      int k = 0;
      for (const std::string& line : MemoTextLines(e.text)) {
        // Further lines are set off at right angles to the reading direction: to the right for 0,
        // upward for 3, to the left for 2 and downward otherwise, the same sides to which
        // CommentRectangle extends the box.
        switch (e.direction) {
          case 0:
            canvas.TextOut(x + k * h, y, line);
            break;
          case 3:
            canvas.TextOut(x + kCommentIndent, y - k * h, line);
            break;
          case 2:
            canvas.TextOut(x - k * h, y, line);
            break;
          default:
            canvas.TextOut(x + kCommentIndent, y + k * h, line);
            break;
        }
        ++k;
      }
    }
  }
}

}  // namespace netprot
