#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/ports.h"
#include "settings/equation_formula.h"

namespace netprot {

// The editing of a drawn formula with the mouse: creating fraction bars, texts, exponents
// and comments, selecting one element (its handles, its inline editor) or several with a
// rubber band, moving and resizing them, deleting and drawing them. Every y value it
// stores is snapped to a multiple of 8.

inline constexpr int kFormulaSelectTool = 0;
inline constexpr int kHandleSize = 8;
inline constexpr int kMoveImageSize = 25;
inline constexpr int kDeleteButtonSize = 16;
// The hint of the "X" button beside the selected element.
inline constexpr std::string_view kDeleteButtonHint = "delete this graphical element";

// What the window's pointer grabbed besides the surface.
enum class FormulaControl { None, Handle, MoveImage, DeleteButton };

// An inline editor over an element: the one-line text editor or the comment memo.
struct FormulaInlineEditor {
  bool visible = false;
  std::string text;  // a memo's lines are joined by CR LF
  Font font{.name = "Arial", .size = 12};
  Rect rect;
  std::optional<std::size_t> element;  // the element it edits
};

class FormulaEditor {
 public:
  // The pixel size of a text in a font, as the window measures it.
  using Measure = std::function<Size(std::string_view text, const Font& font)>;

  FormulaEditor(EquationFormula& formula, UserDialogs& dialogs);
  ~FormulaEditor();
  FormulaEditor(const FormulaEditor&) = delete;
  FormulaEditor& operator=(const FormulaEditor&) = delete;
  void SetMeasure(Measure measure) { measure_ = std::move(measure); }

  // --- the menu window's tools ---------------------------------------------------------
  void ChooseTool(int kind, bool power);
  int Tool() const { return tool_; }
  bool PowerTool() const { return power_; }
  bool FontButtonVisible() const { return fontButton_; }
  // "font": the chosen font for both inline editors.
  void ApplyFont(const Font& font);
  // The delete-all button, after its two questions.
  void DeleteAllAsked();

  // --- the surface's events --------------------------------------------------------------
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  // The arrow keys: every element's x and y values moved, without snapping.
  void MoveAll(int dx, int dy);
  void DeleteAllElements();

  // --- the inline editors ----------------------------------------------------------------
  FormulaInlineEditor& TextEditor() { return textEditor_; }
  FormulaInlineEditor& CommentEditor() { return commentEditor_; }
  // Typing in an editor: its text and the width (and a memo's height) that follow it.
  void TypeText(std::string text);
  void TypeComment(std::string text);
  void CommitTextEditor();
  void CommitCommentEditor();

  // --- handles -----------------------------------------------------------------------------
  bool HandlesShown() const { return handlesShown_; }
  bool BandMode() const { return handlesShown_ && !attached_; }
  // Centres of the handles shown (two for a bar: indices per its orientation).
  const std::array<std::optional<Point>, 8>& Handles() const { return handles_; }
  Point MoveImage() const { return moveImage_; }
  std::optional<Point> DeleteButton() const;
  // The point lies on the "X" button shown.
  bool OnDeleteButton(int x, int y) const;
  std::optional<std::size_t> Attached() const { return attached_; }
  const std::vector<std::size_t>& BandSelection() const { return band_; }
  // The rubber band or creation outline while the mouse is down, for drawing.
  std::optional<Rect> Outline() const;

  void Paint(Canvas& canvas) const;

 private:
  void HideHandles();
  void ForgetElements();
  void ShowHandlesFor(std::size_t element);
  void ShowBandHandles(const Rect& band);
  void PlaceHandlesOnRect(const Rect& r);
  // The move image left of the handle at `left` ("X" below it), inside the window.
  void PlaceMoveImage(Point left);
  void DragControl(int x, int y);
  void ReleaseControl();
  void DeleteElement(std::size_t index);
  // Closes an inline editor; an emptied text deletes its element. True when a text is left
  // to commit.
  bool CloseInlineEditor(FormulaInlineEditor& editor);
  void AskDeleteAttached();
  bool Hit(const FormulaElement& e, int x, int y) const;
  Size Extent(std::string_view text, const Font& font) const;
  int LineHeight(const Font& font) const { return Extent("AA", font).height; }

  EquationFormula& formula_;
  UserDialogs& dialogs_;
  Measure measure_;
  int tool_ = kFormulaSelectTool;
  bool power_ = false;
  bool fontButton_ = false;
  Font dialogFont_{.name = "Arial", .size = 12};

  // Creation and the band.
  std::optional<std::size_t> creating_;
  Point start_;
  Point last_;
  bool banding_ = false;

  // Handles.
  bool handlesShown_ = false;
  std::optional<std::size_t> attached_;
  std::vector<std::size_t> band_;
  std::array<std::optional<Point>, 8> handles_{};
  Point moveImage_;
  Point moveImageAtDown_;
  FormulaControl grabbed_ = FormulaControl::None;
  int grabbedHandle_ = -1;
  Point grabOffset_;

  FormulaInlineEditor textEditor_;
  FormulaInlineEditor commentEditor_;
};

// The pixel rectangle of an element's text as drawn, for comments turned to its direction.
Rect CommentRectangle(int anchorX, int anchorY, int width, int height, int direction);

}  // namespace netprot
