#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// The function names the parser knows (any case), in the order of its function table.
inline constexpr std::array<std::string_view, 10> kParserFunctionNames = {"ABS", "ATAN",  "COS", "EXP",  "LN",
                                                                          "ROUND", "SIN", "SQRT", "SQR", "TRUNC"};

// Evaluates one arithmetic expression given as text: + - * / ^ MOD, parentheses, a unary
// minus, numbers, the functions ABS ATAN COS EXP LN ROUND SIN SQRT SQR TRUNC (any case) and
// named variables whose values the owner supplies. A table-driven shift-reduce parser that
// computes while it reduces. Arithmetic that leaves the range of the value type, divides by
// zero or leaves a function's domain is an error, never a NaN or an infinity.
class TMathParser {
 public:
  // Asked for every name that is not a reserved word; found preset to false, value to 0.
  using TGetVarEvent = std::function<void(std::string_view varName, long double& value, bool& found)>;
  // Told the code of a syntax error (1..7; see ParseErrorText).
  using TParseErrorEvent = std::function<void(int parseError)>;

  void SetParseString(std::string text) { parseString_ = std::move(text); }
  const std::string& ParseString() const { return parseString_; }
  void SetOnGetVar(TGetVarEvent handler) { onGetVar_ = std::move(handler); }
  void SetOnParseError(TParseErrorEvent handler) { onParseError_ = std::move(handler); }

  // Evaluates the parse string afresh.
  void ParseAndEvaluate();

  // The value of the last evaluation; 0 after any error.
  long double ResultValue() const { return resultValue_; }
  // Whether the last evaluation failed, by a syntax or an arithmetic error.
  bool HasError() const { return hasError_; }
  // The 1-based position at which scanning stands; after a syntax error it points at the
  // offending token (after an unknown name, at the end of the text).
  int ErrorPosition() const { return errorPosition_; }

 private:
  enum class TokenKind { Plus, Minus, Times, Divide, Power, Open, Close, Number, Function, End, Bad, Error, Modulo };
  enum class Function { Abs, Atan, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc };
  struct Token {
    TokenKind kind = TokenKind::End;
    long double value = 0;
    Function function = Function::Abs;
    int length = 0;
    bool invalidNumber = false;
  };
  struct StackEntry {
    int state = 0;
    long double value = 0;
    Function function = Function::Abs;
  };

  Token ScanToken();
  Token ScanNumber();
  Token ScanName();
  bool Push(int state, const Token& token);
  void Reduce(int rule);
  long double Checked(long double value);
  long double Fail();  // an arithmetic error; its value is 0
  long double Apply(Function function, long double x);
  long double Power(long double base, long double exponent);
  long double Modulo(long double a, long double b);
  void Finish();

  std::string parseString_;
  TGetVarEvent onGetVar_;
  TParseErrorEvent onParseError_;
  long double resultValue_ = 0;
  bool hasError_ = false;
  int parseError_ = 0;
  int errorPosition_ = 1;
  bool arithmeticError_ = false;
  std::vector<StackEntry> stack_;
};

// The text the equation editor shows for a syntax error code; empty for other codes.
std::string_view ParseErrorText(int code);

}  // namespace netprot
