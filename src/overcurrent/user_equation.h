#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/diagram_state.h"

namespace netprot {

// A user equation: an inverse-time characteristic written as an expression in named
// variables, used as a curve of curve group 12 ("User group") of a PGQ relay. Three of
// its variables can be bound to roles: the current multiple I/Is, the time multiplier and
// the time adder; the others keep their stored values.

inline constexpr int kEquationVariables = 20;
// The captions that bind a variable to a role in an equation's raw lines.
inline constexpr std::string_view kCurrentMultipleCaption = "Current/Set current";
inline constexpr std::string_view kTimeMultiplierCaption = "Time Multiplier (B)";
inline constexpr std::string_view kTimeAdderCaption = "Time Adder (C)";

struct TNameAndValue {
  std::string name;
  float value = 1.0f;
};

// Why an evaluation failed: the parser's syntax error code and position, or code 0 for an
// arithmetic error (division by zero, a function outside its domain, an overflow).
struct EquationError {
  int code = 0;
  int position = 0;
};

class UserEquation final : public TPQEquation {
 public:
  UserEquation() = default;
  // Filled from the raw lines of an equation (a ".equ" file or the diagram file).
  explicit UserEquation(const TextList& raw) { Fill(raw); }

  // Empties the equation and reads it from raw lines: pairs of a tag line and a value line;
  // tag 12 "name;value" the next variable (value 1.0 when not a number), 13 the name, 14
  // the text, 15 "caption;row" binds the variable of grid row `row` (0-based) to the role of
  // the caption. Pairs whose tag is not an integer are skipped; fewer than four lines leave
  // the equation empty.
  void Fill(const TextList& raw);
  void Initialize();
  // The raw lines the equation was filled from.
  const TextList& RawEquation() const { return raw_; }

  void PutEquation(std::string text);
  std::string GetEquation() const override { return text_; }
  void PutEquationName(std::string name) { name_ = std::move(name); }
  std::string GetEquationName() const override { return name_; }
  bool Evaluable() const override { return true; }

  // Variable `index` (1..20); ignored outside.
  void PutNameAndValue(std::string name, int index, float value);
  void PutValueByIndex(int index, float value);
  // The value of the variable of exactly that name; 1.0 when there is none.
  float GetValue(std::string_view name) const;
  // The value of the variable of that name, ignoring case; the search stops at the first
  // variable without a name.
  std::optional<float> GetVarByName(std::string_view name) const;
  // Binds the variable of grid row `rowText` (0-based) to the role of `caption`; ignored
  // when the row is not an integer or the caption names no role.
  void SetEquivalenceIndex(std::string_view caption, std::string_view rowText);
  // The variables bound to the roles, 1..20; -1 when none.
  int CurrentMultipleIndex() const { return currentIndex_; }
  int TimeMultiplierIndex() const { return multiplierIndex_; }
  int TimeAdderIndex() const { return adderIndex_; }

  // The value of an expression in this equation's variables; none when it cannot be
  // evaluated (the error is kept, see Error).
  std::optional<float> EvaluateEquation(std::string_view text);

  // The time at current I: the equation's value with I/Is, TM and Ta in their variables.
  // -1 (no operation) at or below the set current, for Is <= 0 and when the equation cannot
  // be evaluated.
  float CalculateTime(float is, float tm, float ta, float current);
  // The current at time t, by bisection on the current multiple between 1.001 and the
  // current passed in (warm start, 12 steps: a curve drawn step by step) or 250000 A (25
  // steps). 1.0 for Is, TM or t not positive; Is when the curve is already faster at 1.001
  // Is; 250000 when it is slower even there; -1 when the equation cannot be evaluated.
  void CalculateCurrent(bool warmStart, float& current, float is, float tm, float ta, float time);

  // The first evaluation error since the equation was filled or its text was set; a curve
  // with an error is not drawn.
  const std::optional<EquationError>& Error() const { return error_; }
  // The warning for that error, once: later calls give none until a new error after a refill.
  std::optional<std::string> TakeErrorWarning();

 private:
  std::string text_;
  std::string name_;
  std::array<TNameAndValue, kEquationVariables> variables_{};
  int currentIndex_ = -1;
  int multiplierIndex_ = -1;
  int adderIndex_ = -1;
  TextList raw_;
  std::optional<EquationError> error_;
  bool warned_ = false;
};

// An equation built from raw lines, for the diagram's list of built equations (the
// builder the diagram takes when it reads equations).
std::unique_ptr<TPQEquation> BuildUserEquation(const TextList& raw);
// One equation per raw equation, in order: the curve numbers of group 12.
std::vector<std::unique_ptr<TPQEquation>> RebuildEquationList(std::span<const TextList> raw);
// Refills the equation at `position` (1-based) from raw lines; nothing outside the list or
// for an equation of another kind.
void RefillEquation(std::span<const std::unique_ptr<TPQEquation>> built, int position, const TextList& raw);
// The user equations of the diagram's built list, by position (none where an entry is of
// another kind), as InverseTimeCurve takes them.
std::vector<UserEquation*> UserEquationsOf(std::span<const std::unique_ptr<TPQEquation>> built);

}  // namespace netprot
