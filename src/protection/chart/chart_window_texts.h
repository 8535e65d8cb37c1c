#pragma once

#include <span>
#include <string_view>

#include "platform/color.h"

namespace netprot {

// The notes template of a combined chart: title, author, addressee, number, date and
// comments.
std::span<const std::string_view> ChartNotesTemplate();

// The help on deleting curves (the "&Help" menu); its first line closes it.
std::span<const std::string_view> CurveDeletionHelp();

// One line of the "Hint" text with its style.
struct HelpTextLine {
  enum class Style { Normal, Heading, Closer, Symbol };
  constexpr HelpTextLine(std::string_view t, Style s = Style::Normal, Color c = clBlack, std::string_view root = {})
      : text(t), style(s), colour(c), afterRoot(root) {}
  std::string_view text;
  Style style = Style::Normal;
  Color colour = clBlack;
  // A square-root sign (0xD6 in the symbol font) and this text follow the line.
  std::string_view afterRoot;
};
std::span<const HelpTextLine> ChartHelpText();

}  // namespace netprot
