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
  // The window it is opened from this time, when not the entry's owner; a main-window opener
  // with one opens it while that window shows.
  std::string owner{};
  std::string Text() const;
};

// A key that rewrites controls other than the one it is typed in, one way: a result worked out
// from the value typed, the page a window's own keys step to.
struct KeyRewrite {
  // Where the key is typed: a control's id as `ControlId` gives it, a grid's cell as
  // "grid|row,col", or the window's own id while no control of it has the keyboard.
  std::string in{};
  // The keys that do it (names of `Keys()`); none: every key.
  std::vector<std::string> keys{};
  // The controls or cells it rewrites, ids as in `in`.
  std::vector<std::string> rewrites{};
};

// Controls a key rewrites besides the one it reaches: a key in one of `from` (a value typed, a
// choice made) rewrites those of `to` with what is worked out from it. Ids as `ControlId` gives
// them, "window|id" for a control of another window; a grid's id stands for its cells.
struct WorkedOut {
  std::vector<std::string> from, to;
};

// What a window of the program is to the driver: how it opens, which components it serves,
// its buttons, and the window it is opened from.
struct WindowEntry {
  std::string name{};  // the window's object name (its program class for program windows)
  std::vector<Opener> openers{};
  // Labels of the components it serves, whose click fills it for another component.
  std::vector<std::string> serves{};
  // Those of `serves` whose click, while it shows, it takes as an edit of what it shows (a
  // transformer added as a member, a breaker picked for a condition), not as a fill.
  std::vector<std::string> picks{};
  // Object names of its buttons.
  std::string ok{}, cancel{}, apply{};
  // The window it is opened from (the owners table's, or the one its opener uses) unless the
  // opener names another; empty: the main window.
  std::string owner{};
  // Its commands that delete the component it shows (control object names or menu paths).
  std::vector<std::string> deletes{};
  // Its commands change components other than the one it shows (a copy to other relays, a
  // scenario of every load): which ones and why, empty when none do.
  std::string changesOthers{};
  // What it keeps for a relay lives in the relay's current transformer (the chart's grid
  // colour and floating labels): the transformers of the relays it serves may change.
  bool keepsInTransformer = false;
  // The type of components its Part lets it move (the fault marker the coordination window
  // puts on the line chosen); empty: none.
  std::string movesType{};
  // Its fill writes into the component it shows (a value repaired or worked out at the show):
  // what and why, empty when a fill changes nothing.
  std::string fillWrites{};
  // Its write-back stores what its fill repaired or worked out, so that OK after no edit, or
  // leaving it for another component, may change the component it shows: what and why,
  // empty when it stores back only what the component held.
  std::string storesRepairs{};
  // The controls its keys rewrite besides the one with the keyboard.
  std::vector<WorkedOut> workedOut{};
  // Object names of its controls that store what is typed into the component key by key (a
  // relay's title and notes): a key there changes the component, also right after a close.
  std::vector<std::string> keyStores{};
  // Keys that rewrite other controls one way (KeyRewrite).
  std::vector<KeyRewrite> keyRewrites{};
  // A note: dragged by its inside, it stays on the screen.
  bool note = false;
  // The results it is driven with; none given: with none and with "3ph".
  std::vector<ResultsShown> results{};
  // What the user entered in its lists (markers, lines, saved views, relay lists), as text;
  // none for a window without such lists.
  std::function<std::string(QWidget& window)> lists{};
};

std::span<const WindowEntry> WindowCatalogue();
// The controls of the entry's window that the key (a name of `Keys()`) typed in `in` (as
// `KeyRewrite::in`) may rewrite besides the one it is typed in.
std::vector<std::string> RewrittenBy(const WindowEntry& entry, std::string_view in, std::string_view key);
const WindowEntry* FindEntry(std::string_view name);

// The window of the entry as it stands (shown or not); none when the program has none.
QWidget* EntryWindow(ProgramSession& session, const WindowEntry& entry);
// Opens the window with the opener, as a user does, and returns it when it shows.
QWidget* OpenWindow(ProgramSession& session, const WindowEntry& entry, const Opener& opener);
// The name of the window the opener opens the entry from (empty: the main window).
const std::string& OwnerName(const WindowEntry& entry, const Opener& opener);
// The window the opener opens the entry from, as it stands (the main window for none).
QWidget* OwnerWindow(ProgramSession& session, const WindowEntry& entry, const Opener& opener);

}  // namespace netprot::monkey
