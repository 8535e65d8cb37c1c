#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver_dialogs.h"
#include "snapshot.h"
#include "steps.h"

namespace netprot::monkey {

struct WindowEntry;

// A broken rule: the check's letter and what broke.
struct Finding {
  char check = '?';
  std::string detail;
};

// What the checks know of the run so far.
struct RunContext {
  const WindowEntry* entry = nullptr;
  std::string windowName;  // the window's name on the screen
  std::string ownerName;   // the window it was opened from
  // A palette that never takes the keyboard: its questions give it back where it was.
  bool takesNoKeyboard = false;
  // The components the window has been filled for (by ID): it may change them.
  std::set<std::string> bound;
  bool openedByClick = false;  // filled by a click on its component
  // The program as it stood when the window last showed or was filled: Cancel goes back to it.
  Snapshot atShow;
  bool deletedSinceShow = false;
  // What its lists held when it or its owner last closed.
  std::string listsAtHide;
  bool listsKept = false;
  // The last step closed a window or answered a question.
  bool closedLastStep = false;
};

// What the driver saw of the step besides the snapshots.
struct StepSeen {
  bool taken = true;
  bool windowShownBefore = false, windowShownAfter = false;
  bool ownerShownBefore = false, ownerShownAfter = false;
  // A key's target: a button the keyboard was on, and whether it was pressed.
  bool keyOnButton = false, buttonPressed = false;
  // The controls the key may change ("window|control"): the one with the keyboard; those its
  // window works out from it (a grid's id: its cells; the grid the key is in keeps its one cell).
  std::set<std::string> keyTargets, workedOut;
  // The other buttons of the exclusive group the keyboard was on: the key may release them, and
  // check the one it takes the keyboard to.
  std::set<std::string> exclusive;
  // The lists of choices ("window|control") the key may fill anew, every line of them: those
  // opened for the grid cell it moved to.
  std::set<std::string> refilled;
  // The grid the keyboard was in, its current cell and whether it showed as current.
  std::string grid;
  int row = -1, col = -1;
  bool currentShown = false;
  std::vector<AnsweredDialog> dialogs;
  // A cell-and-key step: the program once its click was done; the key is judged from there, as
  // what the click opened (a picker for the cell) is no key's doing.
  std::optional<Snapshot> keyedFrom;
  // The step showed the window or filled it for another component.
  bool shows = false;
  std::vector<std::string> misplaced;  // the notes the placement added
};

// The checks after one step (a to i; the quit's check j runs apart).
std::vector<Finding> CheckStep(const Step& step, const Snapshot& before, const Snapshot& after, const StepSeen& seen,
                               RunContext& context);
// The checks after the window was opened.
std::vector<Finding> CheckOpened(const Snapshot& before, const Snapshot& after, const StepSeen& seen,
                                 RunContext& context);
// Every panel, picker and note on the screen, a panel inside its window; the window's OK and
// Cancel reachable after a drag.
std::vector<Finding> CheckPlaces(const WindowEntry& entry, QWidget* window, bool afterDrag);

}  // namespace netprot::monkey
