#include "model/diagram/user_equations.h"

#include <charconv>
#include <string_view>

#include "model/diagram/diagram.h"

namespace netprot {

namespace {

// An equation needs at least its name and its text, each a tag line and a value line.
constexpr std::size_t kFewestEquationLines = 4;
// A block of two lines or fewer cannot hold an equation.
constexpr std::size_t kFewestBlockLines = 3;
constexpr std::string_view kNextEquation = "\xBD";

// Digits with an optional leading '-'.
std::optional<int> IntegerText(std::string_view text) {
  const std::size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == digitsFrom) return std::nullopt;
  for (char c : text.substr(digitsFrom))
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<EquationNameAndText> EquationIdentity(std::span<const std::string> lines) {
  std::optional<std::string> name;
  std::optional<std::string> text;
  for (std::size_t tag = 0; tag + 1 < lines.size() && !(name && text); tag += 2) {
    const std::optional<int> value = IntegerText(lines[tag]);
    if (value == kEquationNameTag && !name) name = lines[tag + 1];
    if (value == kEquationTextTag && !text) text = lines[tag + 1];
  }
  if (!name || !text) return std::nullopt;
  return EquationNameAndText{std::move(*name), std::move(*text)};
}

std::unique_ptr<TPQEquation> BuildPlainEquation(const TextList& lines) {
  std::optional<EquationNameAndText> identity = EquationIdentity(lines);
  if (!identity) return nullptr;
  return std::make_unique<PlainUserEquation>(std::move(*identity));
}

bool IsNewEquation(const TCompSet& diagram, std::span<const std::string> lines) {
  if (lines.size() < kFewestEquationLines) return false;
  const std::optional<EquationNameAndText> identity = EquationIdentity(lines);
  if (!identity) return false;
  for (const auto& equation : diagram.FileLists().equations)
    if (equation != nullptr && equation->GetEquationName() == identity->name &&
        equation->GetEquation() == identity->text)
      return false;
  return true;
}

int EquationPosition(const TCompSet& diagram, std::string_view name, std::string_view text) {
  const auto& equations = diagram.FileLists().equations;
  for (std::size_t k = 0; k < equations.size(); ++k) {
    const TPQEquation* equation = equations[k].get();
    if (equation != nullptr && equation->GetEquationName() == name && equation->GetEquation() == text)
      return equation->Evaluable() ? static_cast<int>(k) + 1 : 0;
  }
  return 0;
}

void AddEquations(TCompSet& diagram, const EquationBuilder& build) {
  DiagramFileLists& files = diagram.FileLists();
  const TextList raw = files.rawEquationLines;
  if (raw.size() < kFewestBlockLines) return;

  TextList collected;
  const auto finish = [&] {
    if (collected.empty()) return;
    if (IsNewEquation(diagram, collected)) {
      std::unique_ptr<TPQEquation> equation = build ? build(collected) : nullptr;
      if (equation != nullptr) {
        files.newEquationLists.push_back(collected);
        files.equations.push_back(std::move(equation));
      }
    }
    collected.clear();
  };

  for (const std::string& line : raw) {
    if (line.empty()) continue;
    // A marker alone is an empty line of the equation (an empty value): left out, it would
    // pair every later tag with the wrong value.
    const std::string_view text = std::string_view(line).substr(1);
    if (text == kNextEquation)
      finish();
    else
      collected.emplace_back(text);
  }
  // The writer closes no equation after the last one: its last line is its own.
  finish();
}

}  // namespace netprot
