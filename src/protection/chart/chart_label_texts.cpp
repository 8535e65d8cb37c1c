/*
 * Turns fields of the marker and line texts into numbers and filters typed or pasted input.
 * LabelFieldNumber converts only what LabelFieldNumberText has left over and CheckNumberText
 * accepts.
 */
#include "protection/chart/chart_label_texts.h"

#include <algorithm>

#include "model/text/number_text.h"

namespace netprot {

// Characters are kept wherever they stand, so " t = 0.35s" gives "0.35" and "   ( 7 )" gives "7".
std::string LabelFieldNumberText(std::string_view field) {
  std::string out;
  for (char c : field)
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',' || c == 'e' || c == 'E') out += c;
  return out;
}

float LabelFieldNumber(std::string_view field) {
  const std::string text = LabelFieldNumberText(field);
  // The 0 returned here makes the drawing loops skip a line or marker whose value is unusable.
  if (CheckNumberText(text).code != 0) return 0.0f;
  return ConvertNumberText(text);
}

std::optional<char> LabelNumberKey(char key) {
  if (key == '.' || key == ',') return GetDecimalSeparator();
  if ((key >= '0' && key <= '9') || key == kLabelBackspace || key == kLabelCopyKey || key == kLabelPasteKey) return key;
  return std::nullopt;
}

std::string WithoutListSeparator(std::string_view text) {
  std::string out(text);
  std::erase(out, ';');
  return out;
}

std::string RowErrorText(int row) { return "error in row " + std::to_string(row); }

}  // namespace netprot
