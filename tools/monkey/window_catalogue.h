#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "program_session.h"

class QWidget;

namespace netprot::monkey {

// How a window is opened, as a user opens it.
struct Opener {
  enum class How {
    Component,    // a click on the component with the label `target`
    MainMenu,     // the main window's menu item or tool button named `target`
    OwnerButton,  // its owner opened first, then its controls named in `target` clicked in turn
                  // ("CurveBut;UserBut")
    OwnerMenu,    // its owner opened first, then its menu item `target` ("Menu/Item", or the last part)
    OwnerCell,    // its owner opened first, then the first value cell of the grid row captioned `target`
  };
  How how = How::Component;
  std::string target{};
  // The component whose click opens the owner (none: the owner's first opener).
  std::string via{};
  // The main window's toggle button put down before anything else ("RelCharBut"); one
  // already down stays so.
  std::string down{};
  std::string Text() const;
};

// What a window of the program is to the driver: how it opens, which components it serves,
// its buttons, and the window it is opened from.
struct WindowEntry {
  std::string name{};  // the window's object name (its program class for program windows)
  std::vector<Opener> openers{};
  // Labels of the components it serves, whose click fills it for another component.
  std::vector<std::string> serves{};
  // Object names of its buttons.
  std::string ok{}, cancel{}, apply{};
  // The window it is opened from (the owners table's, or the one its opener uses); empty: the
  // main window.
  std::string owner{};
  // Its commands that delete the component it shows (control object names or menu paths).
  std::vector<std::string> deletes{};
  // Its commands change components other than the one it shows (a copy to other relays, a
  // scenario of every load): which ones and why, empty when none do.
  std::string changesOthers{};
  // Its fill writes into the component it shows (a value repaired or worked out at the show):
  // what and why, empty when a fill changes nothing.
  std::string fillWrites{};
  // Groups of its controls (ids as `ControlId` gives them) where a key in one rewrites the others:
  // a value worked out from the one typed. Of a grid in a group, the key typed into its current
  // cell shown may rewrite the cells of every grid of the group.
  std::vector<std::vector<std::string>> workedOut{};
  // A note: dragged by its inside, it stays on the screen.
  bool note = false;
  // The results it is driven with; none given: with none and with "3ph".
  std::vector<ResultsShown> results{};
  // What the user entered in its lists (markers, lines, saved views, relay lists), as text;
  // none for a window without such lists.
  std::function<std::string(QWidget& window)> lists{};
};

std::span<const WindowEntry> WindowCatalogue();
const WindowEntry* FindEntry(std::string_view name);

// The window of the entry as it stands (shown or not); none when the program has none.
QWidget* EntryWindow(ProgramSession& session, const WindowEntry& entry);
// Opens the window with the opener, as a user does, and returns it when it shows.
QWidget* OpenWindow(ProgramSession& session, const WindowEntry& entry, const Opener& opener);
// The window the entry is opened from, as it stands (the main window for none).
QWidget* OwnerWindow(ProgramSession& session, const WindowEntry& entry);

}  // namespace netprot::monkey
