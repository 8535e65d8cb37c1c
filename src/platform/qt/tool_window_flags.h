#pragma once

#include <Qt>

namespace netprot {

// The flags of the program's windows beside the main window, which is their parent. The
// window manager keeps such a window above the main window (it is transient for it), so that
// a click on the diagram does not bury it, while other programs' windows may still cover
// both. The frame keeps its title, minimise, maximise and close buttons.
inline constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// The same for the narrow tool windows (the locate windows, the mutual impedance pair
// window): only a close button, so that the title bar leaves their caption the room.
inline constexpr Qt::WindowFlags kNarrowToolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace netprot
