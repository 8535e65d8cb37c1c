#include "settings/linear_expression.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "overcurrent/ascii_case.h"
#include "overcurrent/math_parser.h"

namespace netprot {

namespace {

constexpr std::string_view kJoiningOperators = "+-*/^";
constexpr std::string_view kLeadingOperators = "+-*/^)";
constexpr std::string_view kOpenAfter = "+-*/^(";
// A text this close above a bar belongs to neither side of it.
constexpr int kDenominatorReach = 8;
// Texts must start within the bar's x range, this far from its ends.
constexpr int kBarLeftSlack = 2;
constexpr int kBarRightMargin = 8;

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameCharacter(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// The text ends with a name the parser reads as a function.
bool EndsWithFunctionName(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && IsNameCharacter(text[start - 1])) --start;
  // The parser reads digits before a letter as a number of their own.
  while (start < text.size() && !IsAsciiLetter(text[start])) ++start;
  const std::string_view name = text.substr(start);
  return std::any_of(kParserFunctionNames.begin(), kParserFunctionNames.end(),
                     [name](std::string_view f) { return EqualsIgnoringCase(name, f); });
}

// Orders by rank from pairwise comparison: the largest key first and, among equal keys,
// the element that stood later.
void SortByRank(std::vector<FormulaElement*>& list) {
  for (FormulaElement* e : list) e->rank = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j) ++(list[j]->sortKey < list[i]->sortKey ? list[j] : list[i])->rank;
  std::vector<FormulaElement*> sorted(list.size());
  for (FormulaElement* e : list) sorted[static_cast<std::size_t>(e->rank)] = e;
  list = std::move(sorted);
}

void SortLeftToRight(std::vector<FormulaElement*>& list) {
  if (list.size() < 2) return;
  for (FormulaElement* e : list) e->sortKey = -e->anchorX;
  SortByRank(list);
}

struct BarSpan {
  int xmin = 0;
  int xmax = 0;
  int y = 0;
};
BarSpan SpanOf(const FormulaElement& bar) { return {std::min(bar.x1, bar.x2), std::max(bar.x1, bar.x2), bar.y1}; }

// Another bar still waiting lies over the text's x, with its height in [low, high] as
// `within` tells.
template <class Within>
bool BarBetween(const std::vector<FormulaElement*>& bars, const FormulaElement* self, int ax, Within within) {
  return std::any_of(bars.begin(), bars.end(), [&](const FormulaElement* q) {
    if (q == self) return false;
    const BarSpan s = SpanOf(*q);
    return s.xmin <= ax && ax <= s.xmax && within(s.y);
  });
}

void Remove(std::vector<FormulaElement*>& list, const FormulaElement* e) { std::erase(list, e); }

// Builds the fraction of the bar at the back of `bars` out of the texts around it.
void BuildFraction(std::vector<FormulaElement*>& texts, const std::vector<FormulaElement*>& bars, int textHeight) {
  const FormulaElement* bar = bars.back();
  const BarSpan span = SpanOf(*bar);
  std::vector<FormulaElement*> numerator;
  std::vector<FormulaElement*> denominator;
  for (FormulaElement* t : texts) {
    const int ax = t->anchorX;
    const int ay = t->anchorY;
    if (!(span.xmin - kBarLeftSlack < ax && ax < span.xmax - kBarRightMargin)) continue;
    if (ay <= span.y - textHeight) {
      if (!BarBetween(bars, bar, ax, [&](int qy) { return ay <= qy && qy < span.y; })) numerator.push_back(t);
    } else if (ay > span.y - kDenominatorReach) {
      if (!BarBetween(bars, bar, ax, [&](int qy) { return span.y < qy && qy <= ay; })) denominator.push_back(t);
    }
  }
  SortLeftToRight(numerator);
  SortLeftToRight(denominator);
  if (!numerator.empty()) {
    // The leftmost numerator text stands for the whole fraction at its own anchor.
    numerator.front()->linearText = "((" + JoinPieces(numerator) + ")/(" + JoinPieces(denominator) + "))";
    for (std::size_t i = 1; i < numerator.size(); ++i) Remove(texts, numerator[i]);
  }
  for (const FormulaElement* d : denominator) Remove(texts, d);
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string InsertImplicitProducts(std::string_view text) {
  if (text.size() < 2) return std::string(text);
  std::string out;
  char previous = 0;         // 0: none yet
  char previousNonBlank = 0;
  char beforeBlank = 0;
  for (const char c : text) {
    if (c == ' ') {
      if (previous != 0 && previous != ' ') beforeBlank = previous;
    } else if (c == '(') {
      const bool product =
          previousNonBlank != 0 && !IsOneOf(previousNonBlank, kOpenAfter) && !EndsWithFunctionName(out);
      out += product ? "*(" : "(";
    } else if (previous != ' ') {
      out += c;
    } else {
      if (!(beforeBlank != 0 && IsOneOf(beforeBlank, kOpenAfter)) && !IsOneOf(c, kLeadingOperators)) out += '*';
      out += c;
    }
    previous = c;
    if (c != ' ') previousNonBlank = c;
  }
  return out;
}

std::string JoinPieces(std::span<const FormulaElement* const> pieces) {
  if (pieces.empty()) return {};
  std::string result = pieces.front()->linearText;
  std::string_view previous = pieces.front()->linearText;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const std::string& t = pieces[i]->linearText;
    if (t.empty()) {
    } else if (IsOneOf(t.front(), kLeadingOperators)) {
      result += t;
    } else if (previous.empty()) {
      // A piece after an empty one is dropped.
    } else if (IsOneOf(previous.back(), kJoiningOperators) || (t.front() == '(' && previous.back() == '(')) {
      result += t;
    } else {
      result += '*';
      result += t;
    }
    previous = t;
  }
  return result;
}

bool IsIntegerText(std::string_view text, int& value) {
  value = 0;
  const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  int read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  value = read;
  return true;
}

std::vector<std::string> SplitAtSemicolons(std::string_view text) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    if (end > 0) parts.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return parts;
}

std::string ConstructExpression(std::vector<FormulaElement>& elements, int textHeight) {
  std::vector<FormulaElement*> texts;
  std::vector<FormulaElement*> bars;
  for (FormulaElement& e : elements) {
    if (e.kind == kFormulaText) {
      e.linearText = (e.power == 1 ? "^" : "") + InsertImplicitProducts(TrimBlanks(e.text));
      texts.push_back(&e);
    } else if (e.kind == kFormulaBar) {
      bars.push_back(&e);
    }
  }
  if (texts.empty()) return {};
  if (bars.size() >= 2) {
    for (FormulaElement* b : bars) b->sortKey = std::abs(b->x2 - b->x1);
    SortByRank(bars);
  }
  // Shortest first: an inner fraction is finished before a longer bar spans it.
  for (; !bars.empty(); bars.pop_back()) BuildFraction(texts, bars, textHeight);

  if (texts.empty()) return {};
  if (texts.size() == 1) return texts.front()->linearText;
  SortLeftToRight(texts);
  std::string joined = JoinPieces(texts);
  texts.front()->linearText = joined;
  return joined;
}

}  // namespace netprot
