/*
 * Holds the help texts of the impedance-sum calculator as two constant tables and returns the one
 * for the given mode. The entries are views of string literals, so the returned span stays valid
 * for the whole run and the caller owns nothing. Line breaks and indents are part of the text: one
 * entry is one line, and an empty entry is a blank one.
 */
#include "params/impedance_sum_help.h"

#include <array>

namespace netprot {

namespace {

// The rules told here, such as 1/n for the impedances and the formula for k0, are computed in Take
// and ImpedSumDisplay, so a change there needs a change here. The array size must follow the
// number of entries: too many do not compile, while too few leave empty lines at the end.
constexpr std::array<std::string_view, 23> kLinesHelp = {
    "Sum of transmission lines",
    "",
    "S+   press, then click lines in the diagram: each line's R1, X1,",
    "     R0, X0, susceptance and length are added to the sums.",
    "     A line is added only once.",
    "S-   press, then click a line of the sum: it is taken out again",
    "     (its log line turns red).",
    "S=>  press, then click a line: it takes the sums per km",
    "     (each sum divided by the total length) and that length.",
    "",
    "A line of n parallel lines (\"parall\" = n) adds 1/n of its",
    "impedances and n times its susceptance.",
    "|Z|, |Z0| and k0 = (Z0 - Z1) / 3 Z1 are those of the sums.",
    "\"Log\" shows every line added or taken out; \"Reset\" empties",
    "the sums and the log.",
    "",
    "Analyze: finds the line of the sum, in the order the lines were",
    "clicked, at which the fraction (0 to 1) of the total of R, X, |Z|,",
    "R0, X0, |Z0|, S or length is reached, and the relative position",
    "s1 along that line. \"Find\" also moves the diagram so that the",
    "line is in the middle of the main window and marks it; the",
    "partial sums up to that point are shown, so that a fault can be",
    "placed there."};

// The 1e6 ohm repeats the value of `kVeryLarge` in the calculator. The hex escape below ends at
// the closing parenthesis's comma; a hex digit straight after it would be read as part of the
// escape.
constexpr std::array<std::string_view, 22> kTransformersHelp = {
    "Sum of lines and transformers",
    "",
    "S+   press, then click lines and two-winding or three-winding",
    "     transformers: their series and zero-sequence impedances are",
    "     added. Each component is added only once.",
    "S-   press, then click a component of the sum to take it out.",
    "",
    "The impedances are referred to the voltage of the first component",
    "clicked: each one is multiplied by (V first / V component)\xB2,",
    "with the voltages of a load flow of the network. When the sum is",
    "empty, or the last solution was not made for the sum, clicking a",
    "component therefore solves the network first: the results of a",
    "previous calculation are overwritten.",
    "",
    "A three-winding transformer asks for its pair of windings",
    "(prim-sec, prim-tert, sec-tert); a Y-D transformer asks whether",
    "its zero-sequence impedance is finite or infinite. D-Y and D-D",
    "transformers block the zero-sequence path: R0 and X0 become very",
    "large (1e6 ohm).",
    "",
    "Susceptance, length and k0 are not shown in this mode; the",
    "Analyze sheet and S=> belong to the mode \"Lines\"."};

}  // namespace

// The tables differ in length, so the caller must go by the span's size. A mode other than the
// transformer one gets the text for lines.
std::span<const std::string_view> ImpedanceSumHelp(ImpedSumMode mode) {
  if (mode == ImpedSumMode::LinesAndTransformers) return kTransformersHelp;
  return kLinesHelp;
}

}  // namespace netprot
