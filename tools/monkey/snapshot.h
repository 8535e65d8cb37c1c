#pragma once

#include <map>
#include <set>
#include <string>

class QWidget;

namespace netprot::monkey {

class ProgramSession;
struct WindowEntry;

// What the program shows and holds at one moment, as the checks compare it.
struct Snapshot {
  std::map<std::string, std::string> records;  // every component's stored record, by ID
  std::map<std::string, std::string> names;    // every component's label and type, by ID
  // Every value a user can change in the program's windows, shown or not: "window|control"
  // ("window|grid|row,col" for a grid's cell) and its text.
  std::map<std::string, std::string> values;
  // The texts of read-only edits (worked out or locked by the window), by the same keys: an edit
  // locked or opened again with its text as it was changed nothing.
  std::map<std::string, std::string> locked;
  std::set<std::string> shown;  // the windows on show, by name
  // Where the keyboard is: its window's name and control id, none when nowhere.
  std::string focusWindow, focus;
  bool focusOnButton = false;
  bool focusOnWindow = false;  // the window itself has it: none of its controls
  bool focusInMain = false;    // in the main window, whose keys all go to the diagram too
  std::string lists;  // what the user entered in the window's lists
  std::size_t misplaced = 0;
  std::string results;
};

Snapshot TakeSnapshot(ProgramSession& session, QWidget* window, const WindowEntry& entry);

// The program's windows (not menus, pop-ups or questions) with a name.
bool IsProgramWindow(const QWidget& widget);

// The keys of values that differ between two snapshots.
std::set<std::string> ChangedValues(const Snapshot& before, const Snapshot& after);

}  // namespace netprot::monkey
