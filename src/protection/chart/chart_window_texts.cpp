/*
 * Holds the fixed wording of the chart window: the notes template, the help on deleting curves and
 * the styled "Hint" text. Each accessor returns a span over a constant table, so callers get a
 * view and not a copy. The tables and their literals last as long as the program, which keeps
 * those views valid.
 */
#include "protection/chart/chart_window_texts.h"

namespace netprot {

namespace {

// The array takes its length from its entries and the span follows, so a line can be added without
// changing a count.
constexpr std::string_view kNotesTemplate[] = {
    "Title:              By:                For:",
    "No:                 Date:",
    "Comments:",
};

constexpr std::string_view kDeletionHelp[] = {
    "( X )",
    "A curve can be deleted in the following way:",
    "Click the identifier (the number) of the curve.",
    "A \"delete curve\" and a \"cancel\" button will",
    "appear. To delete, click the \"delete curve\"",
    "button. To cancel, click the \"cancel\" button.",
    "",
    "NOTE: All curves of the _selected_ relay will",
    "            be deleted.",
    "NOTE: The last curve cannot be deleted.",
};

using S = HelpTextLine::Style;

// Entries without a style are normal black text. The root text is the fourth constructor argument,
// so lines using it must spell out style and colour first; "divided by " with "3." then reads as
// divided by the root of 3.
constexpr HelpTextLine kHelpText[] = {
    {"(X) Click here to exit", S::Closer},
    {"- - - - - - - - - - - - - -"},
    {"Currents of phases", S::Heading},
    {"Press the alt-key and click the relay"},
    {"to show the phase currents"},
    {"Symbols", S::Heading},
    {" I = Largest phase current", S::Symbol, clRed},
    {" 3I0 = Residual current (sum current)", S::Symbol, clGreen},
    {"   = three times zero sequence current", S::Symbol, clGreen},
    {" 3I2 = three times negative sequence current (I2)", S::Symbol, clBlue},
    {"Several characteristics", S::Heading},
    {"Press the \"show char\".-button (above the"},
    {"auto-phase-ground-button in the main"},
    {"window to display the characteristics of all"},
    {"clicked relays on the coordination graphics"},
    {"Plane transformation", S::Heading},
    {"The considerations to plot the curves in the"},
    {"graph in the phase plane mode or in the nega-"},
    {"tive sequence plane mode are the following:"},
    {" "},
    {"In the phase plane the phase and residual"},
    {"currents are taken directly, and the negative"},
    {"sequence current is divided by ", S::Normal, clBlack, "3."},
    {" "},
    {"In the negative sequence plane the phase"},
    {"and residual currents are multiplied by ", S::Normal, clBlack, "3"},
    {"and the negative seq. current is taken directly."},
    {" "},
};

}  // namespace

std::span<const std::string_view> ChartNotesTemplate() { return kNotesTemplate; }
std::span<const std::string_view> CurveDeletionHelp() { return kDeletionHelp; }
std::span<const HelpTextLine> ChartHelpText() { return kHelpText; }

}  // namespace netprot
