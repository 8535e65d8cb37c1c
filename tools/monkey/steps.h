#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace netprot::monkey {

class ProgramSession;
struct Opener;
struct WindowEntry;

// What a user does to a window, one step at a time.
enum class StepKind {
  Key,           // a key to whatever has the keyboard
  Focus,         // the keyboard brought to a control, as Tab brings it
  Click,         // a left click in the middle of a control (`row`: a tab of a tab bar)
  ClickCell,     // a click on a cell of a grid
  CellKey,       // a click on the grid's current cell and at once a key
  MenuItem,      // an item of the window's menus
  Drag,          // a panel, note or the window itself dragged by (`row`, `col`)
  ClickDiagram,  // a click on the diagram where no component lies
  ClickOther,    // a click on another component the window serves (`target`: its label)
  ClickOwner,    // a click on the window the window was opened from
  TitleClose,    // the title bar's close button
  HideShow,      // the window hidden and shown again by the program
  Reopen,        // closed from its title bar and opened again the way it was opened
  OwnerClose,    // the window it was opened from closed from its title bar
  Answer,        // the questions from now on answered so (`row`: an `Answer`)
};

struct Step {
  StepKind kind = StepKind::Key;
  std::string target{};  // a control's id, a menu path, a component's label
  int key = 0;         // Key, CellKey: the key's index in `Keys()`
  int row = 0, col = 0;
  std::string Text() const;
  friend bool operator==(const Step&, const Step&) = default;
};
using Sequence = std::vector<Step>;
std::string SequenceText(const Sequence& steps);

// The keys a user presses: Return, keypad Enter, Tab, Shift+Tab, the arrows, Home, End,
// Delete, Backspace, Escape, Space, F2, a digit, a letter, ',' and ';'.
struct KeyInfo {
  const char* name;
  int key;
  int modifiers;
  const char* text;
};
const std::vector<KeyInfo>& Keys();
int KeyIndex(const char* name);

// The steps a user can take from the state the window is in now.
std::vector<Step> StepsFrom(ProgramSession& session, const WindowEntry& entry, const Opener& opener, QWidget& window);

// What a step does when it is taken now; false when its target is gone (the step is skipped).
// `opener`: how the window was opened, for a step that opens it again. `clicked`: told when a
// cell-and-key step has clicked its cell and its key is still to come.
bool TakeStep(ProgramSession& session, const WindowEntry& entry, const Opener& opener, QWidget*& window,
              const Step& step, const std::function<void()>& clicked = nullptr);

// The panels, boxes and notes inside the window that a user can drag (not laid out).
std::vector<QWidget*> Draggables(const QWidget& window);

}  // namespace netprot::monkey
