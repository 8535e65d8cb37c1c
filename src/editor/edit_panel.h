#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_input.h"
#include "editor/editor_port.h"
#include "model/component/comp_handle.h"
#include "model/diagram/component_key.h"
#include "model/diagram/param_window_groups.h"
#include "platform/geometry.h"
#include "platform/signal.h"

namespace netprot {

// Who leaves the in-place edit panel: the Cancel button discards the edit, the Apply
// button stores it and keeps the panel, the diagram stores it and closes the panel.
enum class EditPanelSender { Diagram, Cancel, Apply };

class TCompSet;
class TComp;

// Both lines are this wide (the window clips them) and this high.
inline constexpr int kPanelLineWidth = 2000;
inline constexpr int kPanelLineHeight = 17;
inline constexpr std::string_view kWrongParameterCount = "wrong number of parameters !";
inline constexpr std::string_view kTransmissionLineNames = "R1 B X1 Length R0 X0 s1";
inline constexpr std::string_view kDeleteQuestion = "delete?";

// Where the focus went when the values line lost it. The names line and memos other than
// result boxes keep the edit open; a result box commits it but keeps its start text.
enum class PanelFocus { Elsewhere, NamesLine, Memo, ResultBox };

enum class PanelButton { OK, Cancel, Hint, PuCalc, Apply };
inline constexpr int kPanelButtons = 5;

struct PanelButtonState {
  std::string caption;
  std::string hint;  // shown under the pointer; empty for none
  Rect bounds;
  bool visible = false;
};

// The in-place parameter panel as the view shows it: a read-only line of parameter names
// over an editable line of values, word under word, the buttons above them, the node line
// and the red frame around the clicked component.
struct PanelState {
  bool visible = false;  // both lines
  std::string names;
  std::string values;
  int namesLeft = 10;
  int valuesLeft = 10;
  int namesTop = 0;
  int valuesTop = 0;
  std::vector<ParameterRow> rows;  // the shown parameters, name and value
  std::string label;               // the component's label
  std::string startText;           // the values as they were at the first click into the line
  bool valuesFocused = false;
  std::array<PanelButtonState, kPanelButtons> buttons{};  // in PanelButton order
  bool nodeLineVisible = false;
  std::string nodeLine;
  Rect nodeLineBounds;
  bool frameVisible = false;  // the red frame around the clicked component
  bool frameGrey = false;     // its corner marks while the values line has the focus
  Rect frame;
};

// How many parameters the panel shows: a two-winding transformer or a generator its basic
// ones and a capacitor 3 unless their parameter-window box is ticked, a line 7, every other
// type all of them. `withBoxes` false gives the count a commit expects.
int ShownParameterCount(const TComp& component, bool withBoxes);
// The values text of parameters 1..n: numbers in engineering notation, texts as they are,
// two blanks after every value but the component's last.
std::string PanelValuesText(const TComp& component, int n);
// The names text: the type's parameter names (the fixed names of a line), cut after the
// words the panel shows.
std::string PanelNamesText(const TComp& component, int n);
// The number of parameters, less the 1440 curve points of a "UD" relay.
int ParamCountOf(const TComp& component);
// The character height (negative, as fonts are given) of the two panel lines: larger on
// screens wider than 1000 pixels, smaller at other than 96 dots per inch.
int PanelFontHeight(int screenWidth, int dotsPerInch);

// The panel's rules: filling it for a clicked component, reading the edited line back
// into the parameters, its buttons and the names line's scrolling.
class EditPanel {
 public:
  EditPanel(TCompSet& diagram, EditorPort& port, const WindowMetrics& metrics);

  const PanelState& State() const { return state_; }
  CompHandle Component() const;

  // Fills the panel for the component (a left click on it), which becomes the panel's
  // component.
  void Fill(TComp& component);
  // The panel's component had its values replaced: the lines show the new values, and
  // leaving the values line (or Cancel) stores them, not the old ones.
  void ShowValuesAnew(const TComp& component);
  void ShowSelectionFrame(const TComp& component);
  // The component moved: a frame shown around it goes along, in its colour.
  void FollowSelectionFrame(const TComp& component);
  // The node line: each pin's node, the system voltage level and the phase shift.
  void ShowNodeLine(const TComp& component);
  // Hides the panel and everything that goes with it; the component is remembered as the
  // previous one.
  void Hide();
  // Reads the line back (the values line lost the focus, or a button): every word that
  // is a number or a text is stored; a wrong word count stores nothing.
  void Exit(EditPanelSender sender, PanelFocus focus);

  // --- the values line -----------------------------------------------------------------------
  void ValuesMouseDown();
  void ValuesMouseUp();
  // The line's text as the user edits it.
  void ValuesEdited(std::string_view text);
  // The line's text put there by the program (a text component's lines).
  void SetValuesText(std::string_view text);
  struct Realigned {
    std::string text;
    int caret = 0;
  };
  // After a key release the names and values are aligned word under word again, unless
  // the caret stands in or at the edge of a word: a word being typed is never moved apart.
  // The caret keeps its place among the words.
  Realigned ValuesKeyUp(std::string_view text, int caret);
  // Names and values word under word (also on Enter, before the line is read).
  void RealignLines();
  void ValuesKeyDown(int key, Modifiers modifiers);
  void SetValuesFocused(bool focused);
  // The component's label changed.
  void RefreshLabel();

  // --- the names line scrolls sideways when dragged ----------------------------------------
  void NamesMouseDown(int x);
  void NamesMouseMove(int x);
  void NamesMouseUp();

  // The voltage level of the node line; the deck's ten-column form where it is provided.
  void SetLevelFormatter(std::function<std::string(float)> formatter) { levelText_ = std::move(formatter); }

 private:
  void StoreValues(TComp& component, std::string_view text, int n);
  void StorePerUnitBases(TComp& component, EditPanelSender sender);
  void LayOutButtons(const TComp& component);
  void PlaceLines();
  // The parameter rows and the two lines, word under word, from the component.
  void FillLines(const TComp& component);

  TCompSet& diagram_;
  EditorPort& port_;
  const WindowMetrics& metrics_;
  PanelState state_;
  // The component the panel showed before it last hid; the next fill keeps the lines'
  // scroll for the same component. Held by key: by then another may have its address.
  ComponentKey previous_;
  bool namesDragging_ = false;
  int namesDownX_ = 0;
  std::function<std::string(float)> levelText_;
  Subscription valuesReplaced_;
};

}  // namespace netprot
