#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace netprot {

// What the chart's markers and lines share: the label slots the chart keeps for them, and
// the rules of their list texts.

// The chart keeps label places for 21 markers and 21 lines; the windows refuse more.
inline constexpr int kChartLabelSlots = 21;
// Stored label values below -999 mean "not placed yet": after the chart's reset, after a
// deletion, for a number missing in a recalled list, and for the slots a recall empties.
inline constexpr int kLabelCleared = -2001;
inline constexpr int kLabelDeleted = -2002;
inline constexpr int kLabelMissing = -2003;
inline constexpr int kLabelRecalled = -2004;
inline constexpr int kLabelUnplacedBelow = -999;

// The number in a field of a list text (" I = 1E3A" -> 1000): the digits, signs, decimal
// marks and exponent letters of the field, so a number typed with an exponent keeps it;
// 0 when they do not make a number.
float LabelFieldNumber(std::string_view field);
// The same characters as the text a grid cell gets back ("1E3").
std::string LabelFieldNumberText(std::string_view field);

// Typed keys: Backspace, Ctrl+C and Ctrl+V as their control codes.
inline constexpr char kLabelBackspace = '\b';
inline constexpr char kLabelCopyKey = '\x03';
inline constexpr char kLabelPasteKey = '\x16';
// A number cell of the marker and line windows: digits, the two decimal marks (as the
// settings' separator) and the three control keys; everything else is refused.
std::optional<char> LabelNumberKey(char key);
// Text pasted into any cell of the two windows loses the list separator ';', which would
// split the text into other fields.
std::string WithoutListSeparator(std::string_view text);

// What a command of the marker or line window did.
struct LabelListResult {
  bool changed = false;  // the list changed: the chart redraws when it shows a relay
  std::string message;   // for the message button; empty: none
};

// "error in row " + row, the message of a cell that is not a number.
std::string RowErrorText(int row);

}  // namespace netprot
