/*
 * Evaluates an arithmetic expression in one left-to-right pass with one token of look-ahead.
 * ParseAndEvaluate asks a state table what to do with the current token: a shift puts it on stack_
 * and scans the next, a reduction replaces the top entries by one that holds their computed value.
 * The scanners move errorPosition_, which is both the read cursor and the position reported to the
 * owner. A syntax error ends the pass with a code, while a failed calculation sets
 * arithmeticError_, yields 0 and lets parsing go on.
 */
#include "overcurrent/math_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "overcurrent/ascii_case.h"

namespace netprot {

namespace {

// The parse stack holds at most this many entries.
constexpr std::size_t kStackSize = 15;

// Numeric limits of the extended real.
constexpr long double kLargestExponent = 11356.0L;
constexpr long double kLargestAngle = 9e18L;
constexpr long double kLargestRounded = 1e9L;
const long double kLargestSquared = std::sqrt(std::numeric_limits<long double>::max());

// An exponent takes at most this many digits; the next digit starts a new number.
constexpr int kExponentDigits = 4;

// What the table orders; the value beside it is the next state for Shift, the rule number for
// Reduce, the error code for SyntaxError and 0 for the other two.
enum class ActionKind { Shift, Reduce, Accept, SyntaxError, Stop };
struct Action {
  ActionKind kind;
  int value;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Rounds to the nearest whole number, halves to even.
long double RoundHalfEven(long double x) {
  const long double below = std::floor(x);
  const long double fraction = x - below;
  // The floor is the lower neighbour for negative numbers too: 2.5 has the even floor 2 and stays
  // there, -2.5 has the odd floor -3 and becomes -2.
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(below, 2.0L) != 0)) return below + 1;
  return below;
}

}  // namespace

std::string_view ParseErrorText(int code) {
  static constexpr std::array<std::string_view, 7> kTexts = {
      "Parser stack overflow.",
      "Bad cell range.",
      "Unknown variable or missing operator or..?",
      "Expected operator.",
      "Expected opening parenthesis.",
      "Expected operator or closing parenthesis.",
      "Invalid numeric expression.",
  };
  return code >= 1 && code <= 7 ? kTexts[static_cast<std::size_t>(code - 1)] : std::string_view();
}

TMathParser::Token TMathParser::ScanToken() {
  const std::string& text = parseString_;
  auto at = [&](int position) { return text[static_cast<std::size_t>(position - 1)]; };
  const int length = static_cast<int>(text.size());
  while (errorPosition_ <= length && at(errorPosition_) == ' ') ++errorPosition_;
  Token token;
  if (errorPosition_ > length) return token;  // the end, length 0

  const char c = AsciiUpper(at(errorPosition_));
  // The mark is not consumed. Where an operand with an optional minus may start, the table stops
  // on it without an error code; behind a complete operand it is an ordinary syntax error.
  if (c == '!') {
    token.kind = TokenKind::Error;
    return token;
  }
  if (c == '.' || IsDigit(c)) return ScanNumber();
  if (IsLetter(c)) return ScanName();
  static constexpr std::string_view kOperators = "+-*/^()";
  static constexpr std::array<TokenKind, 7> kKinds = {TokenKind::Plus,   TokenKind::Minus, TokenKind::Times,
                                                      TokenKind::Divide, TokenKind::Power, TokenKind::Open,
                                                      TokenKind::Close};
  const std::size_t op = kOperators.find(c);
  if (op == std::string_view::npos) {
    token.kind = TokenKind::Bad;
    return token;
  }
  token.kind = kKinds[op];
  token.length = 1;
  ++errorPosition_;
  return token;
}

// Gathers the longest run of characters that may form a number, then lets from_chars judge it. A
// run starting with a digit takes further points too, so "1.2.3" is one bad number with its error
// at the second point, while ".5.2" splits into two numbers.
TMathParser::Token TMathParser::ScanNumber() {
  const std::string_view text = parseString_;
  const std::size_t start = static_cast<std::size_t>(errorPosition_ - 1);
  std::size_t end = start;
  const bool leadingPoint = text[start] == '.';
  if (leadingPoint) {
    ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
  } else {
    while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
  }
  Token token;
  if (leadingPoint && end == start + 1) {
    token.kind = TokenKind::Bad;  // a lone "."
    return token;
  }
  // The letter is taken even if no digits follow: "2E" and the start of "2EXP" are invalid
  // numbers, with the error at the E. "1E12345" splits into 1E1234 and a leftover 5.
  if (end < text.size() && AsciiUpper(text[end]) == 'E') {
    ++end;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    for (int digits = 0; digits < kExponentDigits && end < text.size() && IsDigit(text[end]); ++digits) ++end;
  }

  // A number that begins with "." reads as if "0" preceded it.
  std::string literal;
  if (leadingPoint) literal.push_back('0');
  literal.append(text.substr(start, end - start));
  long double value = 0;
  const auto [stop, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
  const std::ptrdiff_t read = (stop - literal.data()) - (leadingPoint ? 1 : 0);
  if (error != std::errc{} || stop != literal.data() + literal.size() || !std::isfinite(value)) {
    token.kind = TokenKind::Bad;
    token.invalidNumber = true;
    const std::ptrdiff_t failing = std::clamp<std::ptrdiff_t>(read, 0, static_cast<std::ptrdiff_t>(end - start));
    errorPosition_ = static_cast<int>(start) + static_cast<int>(failing) + 1;
    return token;
  }
  token.kind = TokenKind::Number;
  token.value = value;
  token.length = static_cast<int>(end - start);
  errorPosition_ = static_cast<int>(end) + 1;
  return token;
}

// Looks a name up among the functions, then MOD, then the owner's variables, so a variable named
// like one of the reserved words is never asked for.
TMathParser::Token TMathParser::ScanName() {
  const std::string_view text = parseString_;
  const std::size_t start = static_cast<std::size_t>(errorPosition_ - 1);
  std::size_t end = start;
  while (end < text.size() && (IsLetter(text[end]) || IsDigit(text[end]) || text[end] == '_')) ++end;
  const std::string_view name = text.substr(start, end - start);
  errorPosition_ = static_cast<int>(end) + 1;

  // In the order of kParserFunctionNames.
  static constexpr std::array<Function, kParserFunctionNames.size()> kFunctions = {
      Function::Abs, Function::Atan,  Function::Cos, Function::Exp,  Function::Ln,
      Function::Round, Function::Sin, Function::Sqrt, Function::Sqr, Function::Trunc};
  Token token;
  token.length = static_cast<int>(name.size());
  for (std::size_t f = 0; f < kFunctions.size(); ++f)
    if (EqualsIgnoringCase(name, kParserFunctionNames[f])) {
      token.kind = TokenKind::Function;
      token.function = kFunctions[f];
      return token;
    }
  if (EqualsIgnoringCase(name, "MOD")) {
    token.kind = TokenKind::Modulo;
    return token;
  }
  bool found = false;
  long double value = 0;
  if (onGetVar_) onGetVar_(name, value, found);
  if (!found) {
    token.kind = TokenKind::Bad;
    // With length 0 the main loop has nothing to step back over, and the error position stays just
    // behind the name.
    token.length = 0;
    return token;
  }
  token.kind = TokenKind::Number;
  token.value = Checked(value);
  return token;
}

long double TMathParser::Checked(long double value) { return std::isfinite(value) ? value : Fail(); }

// The flag holds until the next ParseAndEvaluate, so the 0 returned lets the scan continue and
// find syntax errors without ever passing for a result.
long double TMathParser::Fail() {
  arithmeticError_ = true;
  return 0;
}

// Computes base^exponent as e^(exponent ln base), so a base of 0 or below fails whatever the
// exponent: 0^2 is an error. The negated comparisons also refuse a NaN.
long double TMathParser::Power(long double base, long double exponent) {
  if (!(base > 0)) return Fail();
  const long double product = exponent * std::log(base);
  if (!(product >= -kLargestExponent && product <= kLargestExponent)) return Fail();
  return Checked(std::exp(product));
}

long double TMathParser::Modulo(long double a, long double b) {
  const long double left = RoundHalfEven(a);
  const long double right = RoundHalfEven(b);
  constexpr long double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long double kHigh = std::numeric_limits<std::int32_t>::max();
  if (!(left >= kLow && left <= kHigh && right >= kLow && right <= kHigh) || right == 0) return Fail();
  // 64 bits, because the lowest 32-bit value modulo -1 would overflow in 32. The operands were
  // rounded first: 7.5 MOD 3 is 8 MOD 3 = 2, and -7 MOD 3 is -1.
  const auto l = static_cast<std::int64_t>(left);
  const auto r = static_cast<std::int64_t>(right);
  return static_cast<long double>(l % r);  // the sign of the left operand
}

// Tests the argument before calling the library function, so one outside the domain sets the error
// instead of producing a NaN or an infinity.
long double TMathParser::Apply(Function function, long double x) {
  const long double magnitude = std::fabs(x);
  switch (function) {
    case Function::Abs:
      return magnitude;
    case Function::Atan:
      return std::atan(x);
    case Function::Cos:
      return magnitude <= kLargestAngle ? Checked(std::cos(x)) : Fail();
    case Function::Sin:
      return magnitude <= kLargestAngle ? Checked(std::sin(x)) : Fail();
    case Function::Exp:
      return magnitude <= kLargestExponent ? Checked(std::exp(x)) : Fail();
    case Function::Ln:
      return x > 0 ? Checked(std::log(x)) : Fail();
    case Function::Round:
      return magnitude <= kLargestRounded ? RoundHalfEven(x) : Fail();
    case Function::Trunc:
      return magnitude <= kLargestRounded ? std::trunc(x) : Fail();
    case Function::Sqrt:
      return x >= 0 ? std::sqrt(x) : Fail();
    case Function::Sqr:
      return magnitude <= kLargestSquared ? Checked(x * x) : Fail();
  }
  return Fail();
}

namespace {

// The rules: the length of their right-hand side and their left-hand side.
enum class Symbol { E, T, F, G, H, P };
struct Rule {
  int length;
  Symbol left;
};
// The rule numbers are shared with the state table and with Reduce, so a change must be made in
// all three. E holds sums, T products, F powers and MOD, G a unary minus, P a number, a
// parenthesis or a function call.
Rule RuleOf(int rule) {
  switch (rule) {
    case 1:
    case 2:
      return {3, Symbol::E};
    case 3:
      return {1, Symbol::E};
    case 4:
    case 5:
      return {3, Symbol::T};
    case 6:
      return {1, Symbol::T};
    case 7:
    case 100:
      return {3, Symbol::F};
    case 8:
      return {1, Symbol::F};
    case 9:
      return {2, Symbol::G};
    case 10:
      return {1, Symbol::G};
    case 12:
      return {1, Symbol::H};
    case 14:
      return {3, Symbol::P};
    case 15:
      return {1, Symbol::P};
    default:  // 16
      return {4, Symbol::P};
  }
}

bool In(int state, std::initializer_list<int> states) {
  for (int s : states)
    if (s == state) return true;
  return false;
}

// The state after reducing to `symbol` with `state` on top; 1 for any pair not listed.
int Goto(Symbol symbol, int state) {
  switch (symbol) {
    case Symbol::E:
      return state == 9 ? 19 : state == 20 ? 28 : 1;
    case Symbol::T:
      if (In(state, {0, 9, 20})) return 2;
      return state == 12 ? 21 : state == 13 ? 22 : 1;
    case Symbol::F:
      if (In(state, {0, 9, 12, 13, 20})) return 3;
      // States 14, 15, 16 and 40 follow *, /, ^ and MOD. After ^ another F is expected, which
      // makes powers group from the right: 2^3^2 is 2^9 = 512.
      if (state == 14) return 23;
      if (state == 15) return 24;
      if (state == 16) return 25;
      return state == 40 ? 80 : 1;
    case Symbol::G:
      return In(state, {0, 9, 12, 13, 14, 15, 16, 20, 40}) ? 4 : 1;
    case Symbol::H:
      if (In(state, {0, 9, 12, 13, 14, 15, 16, 20, 40})) return 6;
      // State 5 follows a unary minus. It has targets for H and P but none for G or F, so the
      // minus binds tighter than ^: -2^2 groups as (-2)^2.
      return state == 5 ? 17 : 1;
    case Symbol::P:
      return In(state, {0, 5, 9, 12, 13, 14, 15, 16, 20, 40}) ? 8 : 1;
  }
  return 1;
}

Action ShiftTo(int state) { return {ActionKind::Shift, state}; }
Action ReduceBy(int rule) { return {ActionKind::Reduce, rule}; }
Action SyntaxErrorOf(int code) { return {ActionKind::SyntaxError, code}; }

}  // namespace

// Worked example, 2+3*4: the 2 climbs by single-symbol reductions to state 1, + leads to 12, the 3
// becomes a term in state 21, and there * is shifted before the sum is reduced. At the end rule 4
// gives 12, rule 1 gives 14, and state 1 accepts.
void TMathParser::ParseAndEvaluate() {
  using K = TokenKind;
  errorPosition_ = 1;
  arithmeticError_ = false;
  parseError_ = 0;
  // The bottom entry, in state 0, counts towards kStackSize and leaves room for 14 symbols.
  stack_.assign(1, StackEntry{});

  const auto action = [](int state, K token) -> Action {
    switch (state) {
      case 0:
      case 9:
      case 12:
      case 13:
      case 14:
      case 15:
      case 16:
      case 20:
      case 40:
        if (token == K::Error) return {ActionKind::Stop, 0};
        [[fallthrough]];
      case 5:
        if (token == K::Number) return ShiftTo(10);
        if (token == K::Function) return ShiftTo(11);
        if (token == K::Open) return ShiftTo(9);
        // State 5 is the state after a unary minus, so 2*-3 is accepted but --3 is a syntax error.
        if (token == K::Minus && state != 5) return ShiftTo(5);
        return SyntaxErrorOf(3);
      case 1:
        if (token == K::End) return {ActionKind::Accept, 0};
        if (token == K::Plus) return ShiftTo(12);
        if (token == K::Minus) return ShiftTo(13);
        return SyntaxErrorOf(4);
      case 2:
      case 21:
      case 22:
        if (token == K::Times) return ShiftTo(14);
        if (token == K::Divide) return ShiftTo(15);
        // These states reduce on any other token without judging it; a wrong one is caught later,
        // in a state such as 1 or 19 that can name what was expected.
        return ReduceBy(state == 2 ? 3 : state == 21 ? 1 : 2);
      case 3:
        return token == K::Modulo ? ShiftTo(40) : ReduceBy(6);
      case 4:
        return token == K::Power ? ShiftTo(16) : ReduceBy(8);
      case 11:
        return token == K::Open ? ShiftTo(20) : SyntaxErrorOf(5);
      case 19:
      case 28:
        if (token == K::Plus) return ShiftTo(12);
        if (token == K::Minus) return ShiftTo(13);
        if (token == K::Close) return ShiftTo(state == 19 ? 27 : 29);
        return SyntaxErrorOf(6);
      case 6:
        return ReduceBy(10);
      case 8:
        return ReduceBy(12);
      case 10:
        return ReduceBy(15);
      case 17:
        return ReduceBy(9);
      case 23:
        return ReduceBy(4);
      case 24:
        return ReduceBy(5);
      case 25:
        return ReduceBy(7);
      case 27:
        return ReduceBy(14);
      case 29:
        return ReduceBy(16);
      case 80:
        return ReduceBy(100);
      default:  // no input reaches another state
        return {ActionKind::Stop, 0};
    }
  };

  Token token = ScanToken();
  while (!token.invalidNumber) {
    const Action next = action(stack_.back().state, token.kind);
    if (next.kind == ActionKind::Accept) break;
    // Stop sets no code, so the owner's error handler stays silent and HasError alone tells.
    if (next.kind == ActionKind::Stop) {
      arithmeticError_ = true;
      break;
    }
    if (next.kind == ActionKind::SyntaxError) {
      parseError_ = next.value;
      errorPosition_ -= token.length;
      break;
    }
    if (next.kind == ActionKind::Reduce) {
      Reduce(next.value);
      continue;
    }
    if (!Push(next.value, token)) {
      parseError_ = 1;
      break;
    }
    token = ScanToken();
  }
  if (token.invalidNumber) {
    arithmeticError_ = true;
    parseError_ = 7;
  }
  Finish();
}

// Reduce needs no such size test: it removes at least one entry before it adds one.
bool TMathParser::Push(int state, const Token& token) {
  if (stack_.size() >= kStackSize) return false;
  stack_.push_back({state, token.value, token.function});
  return true;
}

void TMathParser::Reduce(int rule) {
  const Rule r = RuleOf(rule);
  if (stack_.size() <= static_cast<std::size_t>(r.length)) {  // cannot happen: the table reduces full right-hand sides
    arithmeticError_ = true;
    stack_.assign(1, StackEntry{});
    return;
  }
  // The iterator stands at the leftmost symbol of the rule, so for a binary operator v(0) and v(2)
  // are the operands and v(1) is the operator's unused 0.
  const auto from = stack_.end() - r.length;
  const auto v = [&](int i) { return from[i].value; };
  long double value = 0;
  switch (rule) {
    case 1:
      value = Checked(v(0) + v(2));
      break;
    case 2:
      value = Checked(v(0) - v(2));
      break;
    case 4:
      value = Checked(v(0) * v(2));
      break;
    case 5:
      value = v(2) == 0 ? Fail() : Checked(v(0) / v(2));
      break;
    case 7:
      value = Power(v(0), v(2));
      break;
    case 100:
      value = Modulo(v(0), v(2));
      break;
    case 9:
      value = -v(1);
      break;
    case 14:
      value = v(1);
      break;
    case 16:
      value = Apply(from[0].function, v(2));
      break;
    default:  // a single symbol passes its value on
      value = v(0);
      break;
  }
  stack_.erase(from, stack_.end());
  // Goto must see the state uncovered by the erase, not that of a removed symbol, to know where
  // the new symbol stands.
  stack_.push_back({Goto(r.left, stack_.back().state), value, Function::Abs});
}

void TMathParser::Finish() {
  // The handler runs before hasError_ and resultValue_ are updated; inside it they still tell of
  // the previous evaluation, while the error position is already the new one.
  if (parseError_ != 0 && onParseError_) onParseError_(parseError_);
  hasError_ = arithmeticError_ || parseError_ != 0;
  resultValue_ = hasError_ ? 0 : stack_.back().value;
}

}  // namespace netprot
