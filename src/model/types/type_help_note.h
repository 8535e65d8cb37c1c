#pragma once

#include "platform/geometry.h"

namespace netprot {

class TComp;
class TCompSet;

// Where the parameter windows of the lines show the note: left 100, top 200, 380 x 430.
inline constexpr Rect kParameterHelpNoteBounds{100, 200, 480, 630};
// Where the relay settings and current-transformer windows show it: left 100, top 200,
// 450 x 300.
inline constexpr Rect kSettingsHelpNoteBounds{100, 200, 550, 500};

// A window's "Hint" or "Help": the help note of the component's type on the main window,
// placed at the bounds and shown; nothing without a component or a note.
void ShowTypeHelpNote(TCompSet& diagram, const TComp* component, const Rect& bounds);
// The help note of the component's type goes; nothing without a component or a note.
void HideTypeHelpNote(TCompSet& diagram, const TComp* component);
// The note is on show: windows that hide when they lose the focus stay while it is.
bool TypeHelpNoteShown(const TComp* component);

}  // namespace netprot
