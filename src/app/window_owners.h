#pragma once

#include <span>
#include <string_view>

namespace netprot {

// A program window opened from another program window, by class, with the window it is
// opened from (its owner): each time it shows while its owner shows, it opens beside the
// owner, never over the owner's fields, and the window manager keeps it above the owner. A
// window opened from several windows is listed once with each; its owner is the one it was
// opened from this time.
struct WindowOwner {
  std::string_view window;
  std::string_view owner;
};
std::span<const WindowOwner> ProgramWindowOwners();

// The table lists the window class with that owner; with any owner.
bool ListedOwner(std::string_view windowClass, std::string_view ownerClass);
bool HasListedOwner(std::string_view windowClass);

}  // namespace netprot
