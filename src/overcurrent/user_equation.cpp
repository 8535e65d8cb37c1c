/*
 * Reads a user-written time equation from tagged lines and solves it both ways, time from current
 * and current from time. Fill stores the text, up to 20 variables and the indexes of the three
 * role variables. CalculateTime and CalculateCurrent write their arguments into those variables
 * and then run EvaluateEquation, which parses the text anew and looks names up through
 * GetVarByName. Calculations therefore change the object: the role variables keep the last values
 * tried, and the first error stays until the equation is refilled or its text replaced.
 */
#include "overcurrent/user_equation.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "model/text/number_text.h"
#include "overcurrent/ascii_case.h"
#include "overcurrent/curve_math.h"
#include "overcurrent/math_parser.h"

namespace netprot {

namespace {

constexpr int kVariableTag = 12;
constexpr int kNameTag = 13;
constexpr int kTextTag = 14;
constexpr int kRoleTag = 15;
constexpr std::size_t kFewestLines = 4;

// The current search: the lowest multiple, the highest current and the bisection steps.
constexpr double kLowestMultiple = 1.001;
constexpr double kHighestCurrent = 250000.0;
constexpr int kWarmSteps = 12;
constexpr int kColdSteps = 25;

// An optional "-" followed by digits only.
std::optional<int> WholeNumber(std::string_view text) {
  // The sign is taken off only for the digit check; from_chars then reads the whole text. "-12"
  // gives -12, while "+12", "-", "12 " and a number too large for int give none.
  const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? std::optional<int>(value) : std::nullopt;
}

// The fields of a value line split at ';', empty ones left out.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const std::size_t end = std::min(line.find(';'), line.size());
    if (end > 0) fields.push_back(line.substr(0, end));
    // The limit matters for the last field, where no ';' follows and end + 1 would pass the end of
    // the line. Since empty fields are dropped, "a;;3" gives "a" and "3".
    line.remove_prefix(std::min(end + 1, line.size()));
  }
  return fields;
}

// A variable's value as the number-text rules read it; 1.0 when it is not a number.
float VariableValue(std::string_view text) { return CheckNumberText(text).code == 0 ? ConvertNumberText(text) : 1.0f; }

}  // namespace

void UserEquation::Initialize() {
  text_.clear();
  name_.clear();
  variables_.fill({});
  currentIndex_ = multiplierIndex_ = adderIndex_ = -1;
  raw_.clear();
  error_.reset();
  warned_ = false;
}

void UserEquation::Fill(const TextList& raw) {
  Initialize();
  // Kept before the length check, so RawEquation returns the given lines even when they are too
  // few to fill anything.
  raw_ = raw;
  if (raw.size() < kFewestLines) return;
  int nextVariable = 1;
  // Lines are taken strictly in pairs: a skipped tag takes its value line with it, and an odd last
  // line is ignored.
  for (std::size_t j = 0; j + 1 < raw.size(); j += 2) {
    const std::optional<int> tag = WholeNumber(raw[j]);
    if (!tag) continue;
    const std::string& value = raw[j + 1];
    if (*tag == kNameTag) name_ = value;
    if (*tag == kTextTag) text_ = value;
    if (*tag != kVariableTag && *tag != kRoleTag) continue;
    const std::vector<std::string_view> fields = Fields(value);
    if (fields.size() < 2) continue;
    if (*tag == kRoleTag) {
      SetEquivalenceIndex(fields[0], fields[1]);
    } else if (nextVariable <= kEquationVariables) {
      // Slots are filled in the order of the lines. A variable line with fewer than two fields
      // takes no slot, so the next one moves up, and variables after the twentieth are dropped.
      PutNameAndValue(std::string(fields[0]), nextVariable, VariableValue(fields[1]));
      ++nextVariable;
    }
  }
}

void UserEquation::PutEquation(std::string text) {
  text_ = std::move(text);
  error_.reset();
  warned_ = false;
}

void UserEquation::PutNameAndValue(std::string name, int index, float value) {
  if (index < 1 || index > kEquationVariables) return;
  variables_[static_cast<std::size_t>(index - 1)] = {std::move(name), value};
}

void UserEquation::PutValueByIndex(int index, float value) {
  // An unbound role has index -1 and ends here, so the calculations can write all three roles
  // without checking which are bound.
  if (index < 1 || index > kEquationVariables) return;
  variables_[static_cast<std::size_t>(index - 1)].value = value;
}

float UserEquation::GetValue(std::string_view name) const {
  for (const TNameAndValue& v : variables_)
    if (v.name == name) return v.value;
  return 1.0f;
}

std::optional<float> UserEquation::GetVarByName(std::string_view name) const {
  for (const TNameAndValue& v : variables_) {
    // Slots are filled from the front, so the first nameless one ends the used part.
    if (v.name.empty()) break;
    if (EqualsIgnoringCase(v.name, name)) return v.value;
  }
  return std::nullopt;
}

void UserEquation::SetEquivalenceIndex(std::string_view caption, std::string_view rowText) {
  const std::optional<int> row = WholeNumber(rowText);
  // Adding 1 to the largest int would overflow. Other rows are not checked against the table: row
  // 30 gives index 31, which PutValueByIndex ignores.
  if (!row || *row == std::numeric_limits<int>::max()) return;
  if (caption == kCurrentMultipleCaption) currentIndex_ = *row + 1;
  if (caption == kTimeMultiplierCaption) multiplierIndex_ = *row + 1;
  if (caption == kTimeAdderCaption) adderIndex_ = *row + 1;
}

std::optional<float> UserEquation::EvaluateEquation(std::string_view text) {
  TMathParser parser;
  int code = 0;
  // The parser asks for each name through this callback; a name not found is reported back through
  // the flag. The callbacks refer to local variables and to this object, which is fine because the
  // parser is itself local.
  parser.SetOnGetVar([this](std::string_view name, long double& value, bool& found) {
    const std::optional<float> v = GetVarByName(name);
    found = v.has_value();
    if (found) value = *v;
  });
  parser.SetOnParseError([&code](int parseError) { code = parseError; });
  parser.SetParseString(std::string(text));
  parser.ParseAndEvaluate();
  if (parser.HasError()) {
    // Only the first error is kept, so the many evaluations of one current search cannot replace
    // it. A code still 0 here means that no parse error was reported, which TakeErrorWarning words
    // as an arithmetic error.
    if (!error_) error_ = EquationError{code, code != 0 ? parser.ErrorPosition() : 0};
    return std::nullopt;
  }
  return SaturatedSingle(static_cast<double>(parser.ResultValue()));
}

float UserEquation::CalculateTime(float is, float tm, float ta, float current) {
  // This also keeps the division below from meeting zero. With Is = 100 and a current of 500 the
  // equation sees the multiple 5.
  if (is <= 0 || current <= is) return -1.0f;
  PutValueByIndex(currentIndex_, current / is);
  PutValueByIndex(multiplierIndex_, tm);
  PutValueByIndex(adderIndex_, ta);
  // An equation that cannot be evaluated does not operate; it is never a fast time.
  return EvaluateEquation(text_).value_or(-1.0f);
}

// Relies on a curve whose time falls as the current rises: the answer then lies between a multiple
// that is too slow (lower) and one that is fast enough (upper). The variables are overwritten at
// each multiple tried.
void UserEquation::CalculateCurrent(bool warmStart, float& current, float is, float tm, float ta, float time) {
  if (is <= 0 || tm <= 0 || time <= 0) {
    current = 1.0f;
    return;
  }
  PutValueByIndex(multiplierIndex_, tm);
  PutValueByIndex(adderIndex_, ta);
  // The curve time at multiple m less the time asked for; none when it cannot be evaluated.
  const auto slack = [&](double m) -> std::optional<double> {
    PutValueByIndex(currentIndex_, static_cast<float>(m));
    const std::optional<float> value = EvaluateEquation(text_);
    if (!value) return std::nullopt;
    return static_cast<double>(time) - *value;
  };

  std::optional<double> lower;  // a multiple whose curve time is above t
  std::optional<double> upper;  // a multiple whose curve time is at or below t
  // A warm start needs a current at or above the answer, such as the previous point of a curve
  // drawn towards longer times. From a smaller one both ends are too slow, upper stays empty and
  // the result is 250000.
  const double second = warmStart && current > 0 ? current / static_cast<double>(is) : kHighestCurrent / is;
  for (double m : {kLowestMultiple, second}) {
    const std::optional<double> d = slack(m);
    if (!d) {
      current = -1.0f;
      return;
    }
    (*d >= 0 ? upper : lower) = m;
  }
  if (!lower) {
    current = is;
    return;
  }
  if (!upper) {
    current = static_cast<float>(kHighestCurrent);
    return;
  }
  // Each step halves the interval. For Is = 100 a cold start spans 1.001 to 2500, and 25 steps
  // narrow it to about 0.00007 of a multiple, or 0.007 A.
  for (int step = 0; step < (warmStart ? kWarmSteps : kColdSteps); ++step) {
    const double m = (*lower + *upper) / 2.0;
    const std::optional<double> d = slack(m);
    if (!d) {
      current = -1.0f;
      return;
    }
    (*d > 0 ? upper : lower) = m;
  }
  current = SaturatedSingle(is * (*lower + *upper) / 2.0);
}

std::optional<std::string> UserEquation::TakeErrorWarning() {
  // The flag is cleared together with the error by Initialize and PutEquation, so a new text can
  // warn again.
  if (!error_ || warned_) return std::nullopt;
  warned_ = true;
  std::string warning = "User equation \"" + name_ + "\" cannot be evaluated: ";
  if (error_->code == 0)
    warning += "arithmetic error (division by zero, a function outside its domain or an overflow).";
  else
    warning += std::string(ParseErrorText(error_->code)) + " Position in string: " + std::to_string(error_->position);
  return warning;
}

std::unique_ptr<TPQEquation> BuildUserEquation(const TextList& raw) { return std::make_unique<UserEquation>(raw); }

std::vector<std::unique_ptr<TPQEquation>> RebuildEquationList(std::span<const TextList> raw) {
  std::vector<std::unique_ptr<TPQEquation>> built;
  for (const TextList& lines : raw) built.push_back(BuildUserEquation(lines));
  return built;
}

// Refills the object in place, so pointers handed out by UserEquationsOf stay valid.
void RefillEquation(std::span<const std::unique_ptr<TPQEquation>> built, int position, const TextList& raw) {
  if (position < 1 || position > static_cast<int>(built.size())) return;
  if (auto* equation = dynamic_cast<UserEquation*>(built[static_cast<std::size_t>(position - 1)].get()))
    equation->Fill(raw);
}

// Entries of another kind become null instead of being left out, which keeps index and curve
// position in step. The pointers do not own the equations and last only as long as the built list.
std::vector<UserEquation*> UserEquationsOf(std::span<const std::unique_ptr<TPQEquation>> built) {
  std::vector<UserEquation*> equations;
  for (const auto& equation : built) equations.push_back(dynamic_cast<UserEquation*>(equation.get()));
  return equations;
}

}  // namespace netprot
