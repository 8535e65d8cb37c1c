#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/ports.h"
#include "settings/equation_formula.h"

namespace netprot {

class TCompSet;

// The rules of the "Equation and curve" window: the formula (drawn with the formula
// editor), its variables in a two-column grid, three role labels dragged beside their rows,
// one operating time, the time-current curve, the diagram's equation library and the
// equation files.

inline constexpr int kEquationGridRows = 10;
inline constexpr int kEquationGridLeft = 8;
inline constexpr int kEquationGridTop = 208;
inline constexpr int kEquationGridWidth = 132;
inline constexpr int kEquationRowHeight = 18;
inline constexpr int kEquationGridLine = 1;
inline constexpr int kEquationGridRight = kEquationGridLeft + kEquationGridWidth;
inline constexpr int kEquationColumnWidth = 64;
inline constexpr int kEquationClientWidth = 810;
inline constexpr int kEquationClientHeight = 402;
// The room the usual layout leaves below the grid.
inline constexpr int kEquationGridGap = 3;
inline constexpr int kEquationNameLength = 53;
inline constexpr int kCurveImageWidth = 409;
inline constexpr int kCurveImageHeight = 281;
inline constexpr int kCurvePoints = 41;

inline constexpr std::string_view kNoCurrentRoleWarning = "Variable for Current/Set current not found! Drag text!";
inline constexpr std::string_view kResultError = "#Error";

// The variable grid inside a frame of `frame` pixels on each side: at least its usual
// 132 x 191 pixels, and large enough to show every row and both columns whole, so that it
// needs no scroll bars.
constexpr Size EquationGridSize(int frame) {
  return {std::max(kEquationGridWidth, 2 * kEquationColumnWidth + 2 * frame),
          std::max(191, kEquationGridRows * (kEquationRowHeight + kEquationGridLine) + 2 * frame)};
}
// The window's client area: its usual 810 x 402 pixels, heightened where the grid needs more.
constexpr Size EquationClientSize(int frame) {
  return {kEquationClientWidth,
          std::max(kEquationClientHeight, kEquationGridTop + EquationGridSize(frame).height + kEquationGridGap)};
}

enum class EquationRole { Current, Multiplier, Adder };

// A draggable role label: its caption, place and the grid row it stands beside (-1 none).
struct RoleLabel {
  std::string caption;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int row = -1;
  bool green = false;
};

struct CurvePoint {
  float current = 0;  // multiple of the set current
  float time = 0;
};

class EquationWindow {
 public:
  // Path chooser for the file menu: the open dialog, or the save dialog; none when cancelled.
  using FileChooser = std::function<std::optional<std::filesystem::path>(bool save)>;

  EquationWindow(TCompSet& diagram, UserDialogs& dialogs);

  EquationFormula& Formula() { return formula_; }
  // The reference text height of the formula's pieces, measured by the window.
  void SetTextHeight(int height) { textHeight_ = height; }
  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  // --- fields --------------------------------------------------------------------------
  const std::string& Cell(int column, int row) const;
  void SetCell(int column, int row, std::string text);
  // The name field; every change goes to the formula.
  void SetName(std::string name);
  const std::string& Name() const { return name_; }
  const std::string& ExpressionText() const { return expression_; }
  const std::string& ResultText() const { return result_; }
  // The warning shown, none while the warning field is hidden.
  const std::optional<std::string>& Warning() const { return warning_; }
  bool GridYellow() const { return gridYellow_; }
  float CheckedValue(int row) const;

  // --- role labels ---------------------------------------------------------------------
  RoleLabel& Label(EquationRole role) { return labels_[static_cast<std::size_t>(role)]; }
  const RoleLabel& Label(EquationRole role) const { return labels_[static_cast<std::size_t>(role)]; }
  // The label moved to (left, top) by a drag: green while near the grid's right edge.
  void DragLabel(EquationRole role, int left, int top);
  // Rows from the labels' places into the formula's role list; the warning when the
  // current role has none.
  void CollectRoles();
  // Where the labels stand when dropped beside the grid's rows: from the first left edge
  // that counts as beside the grid to the last one plus the widest label, over the rows
  // (half a label above and below). Nothing else of the window stands there.
  Rect RoleDropArea() const;

  // --- buttons -------------------------------------------------------------------------
  void Construct();
  void CheckValues();
  void Calculate();
  // The 41 points of the curve, none when the current role has no row.
  std::optional<std::vector<CurvePoint>> CurvePoints();
  // "draw curve": the points drawn on the curve image; false when nothing was drawn.
  bool DrawCurve(Canvas& image);
  void AddToLibrary();
  void ReplaceInLibrary();
  // The items of "Select an equation :": the name of every library entry that has one,
  // with its entry's index.
  struct LibraryItem {
    std::string name;
    std::size_t entry = 0;
  };
  std::vector<LibraryItem> LibraryItems() const;
  // Selecting an item's text; ignored when no item has it.
  void SelectEquation(std::string_view text);
  std::optional<std::size_t> SelectedEntry() const { return selected_; }
  void Open();
  void Save();
  // "Clear equation", after its question.
  void Clear();
  // Emptied for a selection or an opening.
  void ClearForSelection();
  // Whether the curve image was cleared since it was drawn.
  bool CurveCleared() const { return curveCleared_; }

  // The formula read a role line: the label it names goes beside its row.
  void PlaceRoleFromFormula();

 private:
  bool PrepareEquation();
  void FillFromFormula();
  std::optional<float> Evaluate();
  int RoleRow(EquationRole role) const { return Label(role).row; }
  void ResetLabels();

  TCompSet& diagram_;
  UserDialogs& dialogs_;
  EquationFormula formula_;
  std::array<std::array<std::string, kEquationGridRows>, 2> cells_{};
  std::array<float, kEquationGridRows> checked_{};
  std::array<RoleLabel, 3> labels_;
  std::string name_;
  std::string expression_;
  std::string result_;
  std::optional<std::string> warning_;
  bool gridYellow_ = false;
  bool curveCleared_ = true;
  int textHeight_ = 16;
  std::optional<std::size_t> selected_;
  FileChooser chooser_;
};

// The curve image's grid and the curve through the points, on a canvas of the image's size.
void DrawEquationCurve(Canvas& image, std::span<const CurvePoint> points);

}  // namespace netprot
