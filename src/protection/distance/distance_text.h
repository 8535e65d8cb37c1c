#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace netprot {

// The texts a distance relay keeps: names, title, notes, markers, R-X lines and views.

// The bytes that separate stored items: ';' (text parameters), '\' (marker and R-X line
// items), 0xA3 (note lines) and 0xA4 (the filter mark). None of them may enter a text.
bool IsDistanceSeparator(char c);
// The text without those bytes.
std::string WithoutSeparators(std::string_view text);

// The first number of a text: optional sign, digits with '.' or ',' as the decimal point,
// and an exponent ("1E3" is a thousand). Words are never joined: in "Rend = 100" the number
// is 100, in " X = 1 2" it is 1. None when the text holds no number.
std::optional<double> FirstNumber(std::string_view text);

}  // namespace netprot
