#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/diagram_state.h"
#include "platform/canvas.h"

namespace netprot {

// A user curve equation drawn in two dimensions: pieces of expression text, raised
// exponents, horizontal fraction bars and free comments, with the equation's name, its
// linear expression, its variables and the roles of three of them. Its one serialised form
// is a list of tag lines and value lines, shared by the ".equ" files, the diagram's
// equation library and the diagram file.

// Element kinds; other kinds (0..7) are kept as read and written back unchanged.
inline constexpr int kFormulaBar = 3;      // a fraction bar, always horizontal
inline constexpr int kFormulaText = 6;     // a piece of expression; an exponent when power is 1
inline constexpr int kFormulaComment = 7;  // a multi-line memo, no part of the expression
inline constexpr int kFormulaHighestKind = 7;

// The step every y value the editor stores is snapped to.
inline constexpr int kFormulaSnap = 8;

// The multiple of `step` nearest to `value`; exactly halfway goes to the larger multiple.
int SnapToMultiple(int value, int step);

// One element of the formula (the formula editor's own drawing element, not a graphical
// element of the diagram).
struct FormulaElement {
  Color fillColor = clWhite;  // white: no fill
  Color penColor = clBlack;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int anchorX = 0, anchorY = 0;  // where the element was started; texts are ordered by it
  int penWidth = 1;              // 0 or less: a 1-pixel dashed pen
  int direction = 0;             // comment text: 0 up, 1 normal, 2 down, 3 reversed
  int kind = 0;
  int power = 0;        // 1: an exponent
  int orientation = 0;  // line: 0 right-down, 1 right-up, 2 left-down, 3 left-up
  std::string text;
  std::string linearText;  // its part of the linear expression
  Font font;
  int rank = 0;
  int sortKey = 0;
};

class EquationFormula {
 public:
  std::vector<FormulaElement>& Elements() { return elements_; }
  const std::vector<FormulaElement>& Elements() const { return elements_; }

  void SetFormulaName(std::string name) { name_ = std::move(name); }
  const std::string& GetFormulaName() const { return name_; }
  void SetFormulaExpression(std::string text) { expression_ = std::move(text); }
  const std::string& GetFormulaExpression() const { return expression_; }

  // While writing: one line per grid row, name ";" value. After reading: two lines per
  // variable, name then value.
  TextList& Variables() { return variables_; }
  const TextList& Variables() const { return variables_; }
  // Lines of a role caption and a 0-based grid row joined by ";".
  TextList& Roles() { return roles_; }
  const TextList& Roles() const { return roles_; }
  // Told once for every role line read, after it joined the role list.
  void SetOnRoleRead(std::function<void()> handler) { onRoleRead_ = std::move(handler); }

  // The tag and value lines of the model (empty without elements).
  const TextList& Lines() const { return lines_; }

  // Rebuilds the lines from the model.
  void WriteEquationLines();
  // Builds elements, name, expression, variables and roles from the lines; the elements
  // read join those already present.
  void ParseEquationLines();
  // Takes the lines (a text value's line breaks get their CR back, an empty one becomes
  // "?"), then parses them.
  void LoadFormulaFromList(const TextList& lines);
  // Writes the lines; with more than three the list is replaced by them, else left as it was.
  void FillListFromFormula(TextList& list);

  // Every element goes; the one editing the elements is told, as it holds their places.
  void DeleteAllElements();
  void SetOnElementsCleared(std::function<void()> handler) { onElementsCleared_ = std::move(handler); }

  // The inline text editor's font: every element read from lines starts with it.
  Font& EditorFont() { return editorFont_; }

 private:
  std::vector<FormulaElement> elements_;
  std::string name_;
  std::string expression_;
  TextList variables_;
  TextList roles_;
  TextList lines_;
  Font editorFont_{.name = "Arial", .size = 12};
  std::function<void()> onRoleRead_;
  std::function<void()> onElementsCleared_;
};

// The lines of an equation file's bytes: a line ends only at CR (a LF right after it
// belongs to the line end), so a comment's bare LF stays inside its value; Ctrl-Z ends the
// data.
TextList SplitEquationFileLines(std::string_view bytes);

}  // namespace netprot
