#pragma once

#include <QFont>

namespace netprot {

// The font of every window's controls, grids and labels: the windows are laid out for
// Arial 8, and its installed metric twin Liberation Sans keeps each text within the room
// the layout gives it.
QFont ProgramFont();
// Makes it the application's font; called once, before any window is made.
void UseProgramFont();

}  // namespace netprot
