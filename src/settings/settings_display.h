#pragma once

#include <string>
#include <string_view>

#include "settings/settings_layout.h"

namespace netprot {

// What the cells of a settings grid show besides their own texts, for both windows: the
// captions of column 0, the element titles, the colour of a colour cell, the show choice
// of the activation-test title row, and the pickers' choices at a click.

struct RowCaption {
  std::string_view text;
  bool title = false;  // a section title (bold), not a row caption
};
// Column 0 of `row`; an empty text for a row without one.
RowCaption RowCaptionOf(SettingsWindowKind kind, int row);

// The element title of a value column in the header row (0) and, in the PGQ window, the
// definite-time title row (9): "51P ", "51G ", "51Q(3*I  )" / "51Q(I  )" with a subscript
// "2" drawn in the gap after `subscriptAfter`; "50P", "50G", "50Q(3*I  )" in row 9. The
// recloser window titles its columns "51P ", "51G ", "51Q " in pairs. Empty elsewhere.
struct ElementTitle {
  std::string text;
  std::string subscriptAfter;  // the text the subscript "2" follows; empty for none
};
ElementTitle ElementTitleOf(SettingsWindowKind kind, int column, int row, bool threeI2);

// The colour number a colour cell's text paints (a text of digits only: at least 1, at
// most 16); 0 paints nothing.
int ColourNumberOfText(std::string_view text);

// The row-27 text of a show choice: "no test", "test", "inv.time", "def.time"; "" else.
std::string_view ShowChoiceText(std::string_view show);

// The show picker's lines and the choice at height y of its picture: (y - 4) div 16, 0
// above, at most 3.
inline constexpr std::string_view kShowPickerLines[] = {"hide", "show complete", "only inv.time", "only def.time"};
int ShowChoiceAt(int y);
// The colour picker (4 x 4 swatches of 16 pixels with a gap of 4): the colour number at a
// click, y div 20 + 4 (x div 20) + 1.
int ColourNumberAt(int x, int y);

// The plane menu's caption: "PHASE PLANE"; "Neg.Seq.Plane" in the PGQ window,
// "NEGATIVE SEQUENCE PLANE" in the recloser window.
std::string_view EditionPlaneCaption(SettingsWindowKind kind, EditionPlane plane);

}  // namespace netprot
