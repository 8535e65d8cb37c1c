#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/equation_formula.h"

namespace netprot {

// Turns the two-dimensional layout of a formula into one linear expression for the
// expression parser, from the positions of its elements only: exponents get "^", fraction
// bars become "((numerator)/(denominator))", pieces side by side are joined with "*" where
// no operator stands between them.

// The reference text height before the editor measured its font.
inline constexpr int kDefaultTextHeight = 16;

// The linear expression of the formula; empty without a text element. Rebuilds every
// text element's linear text and its working fields; nothing else of the elements changes.
std::string ConstructExpression(std::vector<FormulaElement>& elements, int textHeight = kDefaultTextHeight);

// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);
// The text without blanks, with "*" put where a blank or "(" separates two operands; the
// parser's function names keep their "(" without a "*".
std::string InsertImplicitProducts(std::string_view text);
// The linear texts of the elements joined in order, with "*" between two operands.
std::string JoinPieces(std::span<const FormulaElement* const> pieces);
// One or more decimal digits with an optional leading "-", within 32 bits.
bool IsIntegerText(std::string_view text, int& value);
// The parts between ";" characters; runs of ";" and ";" at either end give no empty part.
std::vector<std::string> SplitAtSemicolons(std::string_view text);

}  // namespace netprot
