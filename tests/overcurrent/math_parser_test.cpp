/*
 * Runs expression texts through TMathParser and checks which of three outcomes each gives: a
 * value, a syntax error or an arithmetic failure. A small wrapper supplies two variables, and for
 * each evaluation records the names looked up and the error codes reported. A syntax error sets
 * HasError and reports one code with a position; an arithmetic failure sets HasError but reports
 * nothing. The fixed tables pin down precedence, limits and error positions, and a seeded random
 * run then checks the same split on arbitrary text.
 */
#include "overcurrent/math_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace netprot {
namespace {

// A parser that knows the variables x = 3 and X_1 = 0.5 (names as written) and records
// the names it was asked for and the syntax errors it reported.
class Parser {
 public:
  // Both handlers capture this, so the object must stay where it was built.
  Parser() {
    parser_.SetOnGetVar([this](std::string_view name, long double& value, bool& found) {
      asked.emplace_back(name);
      // The parser passes in found false and value 0, so for an unknown name the handler can
      // simply return.
      EXPECT_FALSE(found);
      EXPECT_EQ(value, 0);
      if (name == "x") value = 3, found = true;
      if (name == "X_1") value = 0.5L, found = true;
    });
    parser_.SetOnParseError([this](int code) { reported.push_back(code); });
  }
  // The returned reference is to the one shared parser, so its results must be read before the
  // next Evaluate.
  TMathParser& Evaluate(const std::string& text) {
    asked.clear();
    reported.clear();
    parser_.SetParseString(text);
    parser_.ParseAndEvaluate();
    return parser_;
  }

  std::vector<std::string> asked;
  std::vector<int> reported;

 private:
  TMathParser parser_;
};

struct ValueCase {
  const char* text;
  long double value;
};

TEST(MathParser, Values) {
  // Power groups from the right: 2^3^2 is 2^9 = 512. MOD binds before a following * and rounds its
  // operands first: 7 MOD 4*2 is 3*2 = 6, and 7.6 MOD 2.4 is 8 MOD 2 = 0. Its result takes the
  // sign of the left operand.
  const std::vector<ValueCase> cases = {
      {"2+3*4", 14},
      {"(2+3)*4", 20},
      {"2^3^2", 512},
      {"-(2^2)", -4},
      {"2--2", 4},
      {"2^-1", 0.5L},
      {"2*-3", -6},
      {"10-4-3", 3},
      {"12/4/3", 1},
      {"-7 MOD 2", -1},
      {"10 MOD 3", 1},
      {"7.6 MOD 2.4", 0},
      {"2+7 MOD 4", 5},
      {"7 MOD 4*2", 6},
      {"2*(7 MOD 4)", 6},
      {"7 mod -2", 1},
      {".5+1", 1.5L},
      {".5*4", 2},
      {"5.", 5},
      {"sqrt(16)+Abs(-2)", 6},
      {"1E4", 10000},
      {"1E-2", 0.01L},
      {"1e+3", 1000},
      {"  3   ", 3},
      {"EXP(0)+ln(exp(2))", 3},
      {"round(2.5)+ROUND(3.5)+round(-2.5)", 4},
      {"trunc(-2.7)", -2},
      {"sqr(3)", 9},
      {"cos(0)+sin(0)", 1},
      {"atan(1)*4", std::numbers::pi_v<long double>},
      {"x*2", 6},
      {"X_1+1", 1.5L},
      {"((((((((((((1))))))))))))", 1},
  };
  Parser parser;
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TMathParser& p = parser.Evaluate(c.text);
    EXPECT_FALSE(p.HasError());
    // The tolerance is absolute: from 8 upwards neighbouring doubles lie further apart than 1e-15,
    // so those results must match exactly.
    EXPECT_NEAR(static_cast<double>(p.ResultValue()), static_cast<double>(c.value), 1e-15);
    EXPECT_TRUE(parser.reported.empty());
  }
}

struct SyntaxCase {
  const char* text;
  int code;
  // Counted from 1, and one past the end when the text stops too early: "1+" gives 3.
  int position;
};

TEST(MathParser, SyntaxErrorsPointAtTheOffendingToken) {
  // Spaces are skipped but a tab is not: three spaces fail at 4, "\t1" already at 1.
  const std::vector<SyntaxCase> cases = {
      {"2*7 MOD 4", 4, 5}, {"(1+2", 6, 5},
      {"1.2.3", 7, 4},     {"2E12345", 4, 7},  // the fifth exponent digit starts a new number
      {"2x", 4, 2},                            // x is known: a number where an operator belongs
      {"y+1", 3, 2},                           // y is unknown: after the name
      {"SIN 1", 5, 5},     {"1+", 3, 3},
      {"", 3, 1},          {"   ", 3, 4},
      {"--2", 3, 2},       {"\t1", 3, 1},
      {"1\t", 4, 2},       {"2 3", 4, 3},
      {"(", 3, 2},         {"1)", 4, 2},
      {"1E", 7, 2},        {".", 3, 1},
      {"-2^-", 3, 5},      {"(((((((((((((1)))))))))))))", 1, 16},
  };
  Parser parser;
  for (const SyntaxCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TMathParser& p = parser.Evaluate(c.text);
    EXPECT_TRUE(p.HasError());
    EXPECT_EQ(p.ResultValue(), 0);
    // Exactly one report is required, and the assertion guards the [0] below.
    ASSERT_EQ(parser.reported.size(), 1u);
    EXPECT_EQ(parser.reported[0], c.code);
    EXPECT_EQ(p.ErrorPosition(), c.position);
  }
  EXPECT_EQ(ParseErrorText(1), "Parser stack overflow.");
  EXPECT_EQ(ParseErrorText(3), "Unknown variable or missing operator or..?");
  EXPECT_EQ(ParseErrorText(7), "Invalid numeric expression.");
  EXPECT_EQ(ParseErrorText(8), "");
}

TEST(MathParser, ArithmeticFailuresGiveNoValueAndNoCode) {
  // The minus sign applies before the power, so -2^2 has the base -2 and fails, as 0^2 does. In 5
  // MOD 0.3 the divisor rounds to 0.
  const std::vector<const char*> cases = {
      "1/0",        "1/(2-2)",    "LN(0)",       "LN(-1)",        "EXP(11357)",      "EXP(-11357)", "-2^2",
      "0^2",        "2^20000",    "5 MOD 0.3",   "5 MOD 3E9",     "SQRT(-1)",        "SQR(1E2467)", "SIN(1E19)",
      "COS(-1E19)", "ROUND(2E9)", "TRUNC(-2E9)", "1E4000*1E4000", "1E4900+1E4932*9", "!",           "1+!",
      "(1/0)+2",
  };
  Parser parser;
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const TMathParser& p = parser.Evaluate(text);
    EXPECT_TRUE(p.HasError());
    EXPECT_EQ(p.ResultValue(), 0);
    EXPECT_TRUE(parser.reported.empty());
  }
  // Evaluation goes on after an arithmetic error: a later syntax error is still reported.
  parser.Evaluate("1/0+");
  EXPECT_EQ(parser.reported, std::vector<int>{3});
  // The largest exponent still gives a value.
  EXPECT_FALSE(parser.Evaluate("EXP(11356)").HasError());
  // e^11356 is about 7E4931, just under the 80-bit long double limit of about 1.19E4932; e^11357
  // is over it.
  EXPECT_TRUE(std::isfinite(parser.Evaluate("EXP(11356)").ResultValue()));
}

TEST(MathParser, NamesAndFreshStarts) {
  Parser parser;
  parser.Evaluate("abs(x)+Mod_1+sqrt(X_1)");
  // Function names are not looked up, and Mod_1 is read as a whole name, not as MOD. Being
  // unknown, it ends the evaluation before X_1 is asked for.
  EXPECT_EQ(parser.asked, (std::vector<std::string>{"x", "Mod_1"}));
  // Each evaluation starts afresh.
  EXPECT_TRUE(parser.Evaluate("1/0").HasError());
  const TMathParser& p = parser.Evaluate("x+1");
  EXPECT_FALSE(p.HasError());
  EXPECT_EQ(p.ResultValue(), 4);
  // Without a variable handler every name is unknown.
  TMathParser bare;
  bare.SetParseString("a+1");
  bare.ParseAndEvaluate();
  EXPECT_TRUE(bare.HasError());
  EXPECT_EQ(bare.ErrorPosition(), 2);
}

// Random texts, from single characters and from fragments of expressions, never crash the
// parser, and its result is always a number or an error.
TEST(MathParser, RandomTextIsAlwaysANumberOrAnError) {
  // The fixed seed and plain remainders give the same texts on each run, so a failure can be
  // repeated and the counts below stay stable.
  std::mt19937 random(20240611);
  const std::string characters = "0123456789.+-*/^() !eExXsSqQrRtTaAbBlLnNmMoOdDcCpPuU_\t,;#\xE9";
  const std::vector<std::string> fragments = {
      "1",    "0",     "2.5",  ".5",     "1E4",    "1E-9", "9E4931", "x",     "X_1",    "y",    "+",
      "-",    "*",     "/",    "^",      "(",      ")",    " MOD ",  "SQRT(", "LN(",    "EXP(", "SIN(",
      "COS(", "ATAN(", "ABS(", "ROUND(", "TRUNC(", "SQR(", "!",      " ",     "1E4932",
  };
  Parser parser;
  int values = 0;
  int arithmetic = 0;
  std::set<int> codes;
  for (int run = 0; run < 400000; ++run) {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) {
      if (run % 2 == 0)
        text += characters[random() % characters.size()];
      else
        text += fragments[random() % fragments.size()];
    }
    // 97 is odd, so the extra byte, which may be zero, lands on both kinds of text.
    if (run % 97 == 0) text += static_cast<char>(random() % 256);
    const TMathParser& p = parser.Evaluate(text);
    const long double value = p.ResultValue();
    ASSERT_TRUE(std::isfinite(value)) << text;
    if (p.HasError()) {
      ASSERT_EQ(value, 0) << text;
    }
    ASSERT_GE(p.ErrorPosition(), 1) << text;
    ASSERT_LE(p.ErrorPosition(), static_cast<int>(text.size()) + 1) << text;
    ASSERT_LE(parser.reported.size(), 1u) << text;
    if (!p.HasError()) ++values;
    if (p.HasError() && parser.reported.empty()) ++arithmetic;
    codes.insert(parser.reported.begin(), parser.reported.end());
  }
  // The random texts reach every outcome.
  EXPECT_GT(values, 1000);
  EXPECT_GT(arithmetic, 1000);
  // Equality also demands that no other code, such as 2, turns up.
  EXPECT_EQ(codes, (std::set<int>{1, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace netprot
