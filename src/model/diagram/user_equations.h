#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/diagram/diagram_state.h"

namespace netprot {

class TCompSet;

// A diagram file keeps its user equations as a block of lines that each start with
// '\xBD': "\xBD\xBD" opens the next equation, every other line carries one line of it (the
// marker alone an empty one).
// An equation is a list of tag and value lines in turn; tag 13 gives its name, 14 its text.
inline constexpr char kEquationLineMark = '\xBD';
inline constexpr int kEquationNameTag = 13;
inline constexpr int kEquationTextTag = 14;

struct EquationNameAndText {
  std::string name;
  std::string text;
};
// The name and text of an equation's lines; none unless both are there.
std::optional<EquationNameAndText> EquationIdentity(std::span<const std::string> lines);

// A user equation known by its name and text.
class PlainUserEquation final : public TPQEquation {
 public:
  explicit PlainUserEquation(EquationNameAndText identity) : identity_(std::move(identity)) {}
  std::string GetEquationName() const override { return identity_.name; }
  std::string GetEquation() const override { return identity_.text; }
  bool Evaluable() const override { return false; }

 private:
  EquationNameAndText identity_;
};

// Builds the diagram's equation object from a complete equation's lines (the overcurrent
// protection's builder knows more of it); none refuses the equation.
using EquationBuilder = std::function<std::unique_ptr<TPQEquation>(const TextList& lines)>;
std::unique_ptr<TPQEquation> BuildPlainEquation(const TextList& lines);

// Turns the raw lines read from a file into user equations: each complete equation not
// yet in the diagram's equation list joins the new-equation lists and the equation list.
// The block's last line belongs to the last equation.
void AddEquations(TCompSet& diagram, const EquationBuilder& build = BuildPlainEquation);

// The 1-based position of the equation of that name and text in the diagram's equation
// list, when the protection can evaluate it; 0 otherwise.
int EquationPosition(const TCompSet& diagram, std::string_view name, std::string_view text);

// A complete equation whose name and text no equation of the diagram's list has.
bool IsNewEquation(const TCompSet& diagram, std::span<const std::string> lines);

}  // namespace netprot
