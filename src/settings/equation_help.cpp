/*
 * Holds the help texts of the equation window and tracks which one of them is open. A constant
 * table ties each help to its button name and its lines, and EquationHelpButtons hands that table
 * out. EquationHelpMemos::Toggle follows the buttons' up and down states and keeps at most one
 * help shown.
 */
#include "settings/equation_help.h"

namespace netprot {

namespace {

constexpr std::string_view kDrawLines[] = {
    "\"draw curve\" draws the current - time curve as a",
    "log-log graph from the equation and the parameters",
    "in the table.",
    "The current/set current and the other parameters",
    "must be defined.",
};

constexpr std::string_view kCalculateLines[] = {
    "\"calculate\" gives the activation time from the",
    "equation and the parameters in the table.",
    "The time is shown in the lowermost box.",
};

constexpr std::string_view kAddLines[] = {
    "The program keeps a list of equations from which",
    "the equation of a relay is selected; this button",
    "adds the equation to that list.",
    "The list is not permanent: it is lost when the",
    "program stops. Save a new equation to a file with",
    "\"Save As...\" of the \"File\" menu.",
    "An equation that some relay uses is saved together",
    "with the single line diagram.",
};

constexpr std::string_view kEditLines[] = {
    "Display the window with the tools to edit the equation (or to write a new equation)",
};

constexpr std::string_view kSaveLines[] = {
    "Select an equation for viewing and editing with",
    "\"Select an equation :\" and return the edited one",
    "to the list with \"Save (replace) in List\".",
    "A relay that uses the equation gets the edited",
    "equation too.",
    "The list is lost when the program is closed",
    "unless the equations were saved to file.",
};

constexpr std::string_view kSelectLines[] = {
    "Select an equation for viewing and editing from",
    "the drop-down list below.",
};

// Read left to right, two strings to a source row: the text has five lines.
constexpr std::string_view kLabelLines[] = {
    "The equation must have a parameter for",          "Current/Set current and may have parameters for",
    "Time multiplier (B) and Time adder (C).",         "Drag these texts one by one beside the row of",
    "the table whose letter is to be that parameter.",
};

// The entries refer to the line arrays above, which have static storage, so the span handed out
// stays valid for the whole run.
constexpr EquationHelpButton kButtons[] = {
    {EquationHelp::Draw, "DrawHelpBut", kDrawLines},    {EquationHelp::Calculate, "CalculateHelpBut", kCalculateLines},
    {EquationHelp::Add, "AddHelpBut", kAddLines},       {EquationHelp::Edit, "EditHelpBut", kEditLines},
    {EquationHelp::Save, "SaveHelpBut", kSaveLines},    {EquationHelp::Select, "SelectHelpBut", kSelectLines},
    {EquationHelp::Label, "LabelHelpBut", kLabelLines},
};
// Stops the build when a help is added to the table without changing kEquationHelps, or the
// reverse.
static_assert(std::size(kButtons) == kEquationHelps);

}  // namespace

std::span<const EquationHelpButton> EquationHelpButtons() { return kButtons; }

// Pressing a button replaces whatever help was open. A release closes the help only if it is still
// that button's own: after Draw down, Add down and Draw up, Add stays shown.
void EquationHelpMemos::Toggle(EquationHelp help, bool down) {
  if (down)
    shown_ = help;
  else if (shown_ == help)
    shown_.reset();
}

}  // namespace netprot
