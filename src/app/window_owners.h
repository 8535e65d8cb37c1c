#pragma once

#include <span>
#include <string_view>

namespace netprot {

// A window opened from a window that stays above the others belongs to the window it opens
// from: the window manager keeps it above that window, where it opens and after a click on
// either. The program's windows so opened, by class, with the window that owns each.
struct WindowOwner {
  std::string_view window;
  std::string_view owner;
};
std::span<const WindowOwner> OwnedProgramWindows();

// The program windows opened from another program window of the same layer, by class, with
// the window each is opened from: it opens beside that window, not over it. (An owned window
// stands beside its owner the same way.)
std::span<const WindowOwner> OpenedFromProgramWindows();

}  // namespace netprot
