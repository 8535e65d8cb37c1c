#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace netprot {

// The help of the "Equation and curve" window: seven "?" buttons, each showing one memo
// over the curve image, and the "NOTE" button's three labels.

enum class EquationHelp { Draw, Calculate, Add, Edit, Save, Select, Label };
inline constexpr int kEquationHelps = 7;

struct EquationHelpButton {
  EquationHelp help;
  std::string_view name;  // the "?" button's object name
  std::span<const std::string_view> lines;
};
// The seven buttons in the order above, with the lines of their memos.
std::span<const EquationHelpButton> EquationHelpButtons();

// Shown while "NOTE" is down.
inline constexpr std::array<std::string_view, 3> kEquationNoteLines = {
    "Note: Current/Set current, Time mutilplier (B),", "and Time Adder (C) are relay parameters.",
    "Their values are used here only for the curve."};

// Which memo the "?" buttons show: a button going down shows its memo after hiding all
// seven, so one memo shows at a time; going up it hides its own memo only. A button is down
// while its memo shows.
class EquationHelpMemos {
 public:
  void Toggle(EquationHelp help, bool down);
  std::optional<EquationHelp> Shown() const { return shown_; }

 private:
  std::optional<EquationHelp> shown_;
};

}  // namespace netprot
