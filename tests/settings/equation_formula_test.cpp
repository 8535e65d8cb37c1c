// The drawn formula's line format (equation files, library entries) and its linear
// expression.

#include "settings/equation_formula.h"

#include <gtest/gtest.h>

#include "settings/linear_expression.h"

namespace netprot {
namespace {

// Checks how a drawn formula becomes tag and value lines and is read back, and how the places of
// its pieces become a one-line expression. The helpers build single elements and parse a list into
// a formula, so a test can go from elements through WriteEquationLines and joined bytes to
// SplitEquationFileLines and a second formula. The tests call WriteEquationLines before they read
// Lines(). The layout tests need no lines: they hand elements with chosen coordinates straight to
// ConstructExpression. A text made here gets a box of 40 by 16 with its anchor at the upper left
// corner.
FormulaElement FormulaText(int x, int y, std::string text, int power = 0) {
  FormulaElement e;
  e.kind = kFormulaText;
  e.x1 = e.anchorX = x;
  e.y1 = e.anchorY = y;
  e.x2 = x + 40;
  e.y2 = y + 16;
  e.text = std::move(text);
  e.power = power;
  return e;
}

// A bar is one horizontal line, so both ends and the anchor share y, and the anchor lies at the
// left end. FormulaBar(10, 50, 40) has the box 10;40;50;40.
FormulaElement FormulaBar(int x1, int x2, int y) {
  FormulaElement e;
  e.kind = kFormulaBar;
  e.x1 = e.anchorX = x1;
  e.x2 = x2;
  e.y1 = e.y2 = e.anchorY = y;
  return e;
}

// Starts from an empty formula on each call, so elements of an earlier read cannot mix in.
EquationFormula Parsed(const TextList& lines) {
  EquationFormula formula;
  formula.LoadFormulaFromList(lines);
  return formula;
}

TEST(EquationFormulaLines, SnapToTheNearestMultiple) {
  // A value halfway between two multiples goes to the higher one, below zero too: 4 gives 8, -4
  // gives 0 and -12 gives -8. Only -13, past the half, gives -16.
  const std::pair<int, int> cases[] = {{-4, 0}, {4, 8}, {-12, -8}, {-13, -16}, {3, 0}, {21, 24}, {29, 32}, {0, 0}};
  for (const auto& [value, snapped] : cases) EXPECT_EQ(SnapToMultiple(value, 8), snapped) << value;
  EXPECT_EQ(SnapToMultiple(2, 4), 4);
}

TEST(EquationFormulaLines, CommentsKeepTheirLinesAndEmptyOnesShowAQuestionMark) {
  EquationFormula formula;
  formula.SetFormulaName("n");
  FormulaElement comment;
  comment.kind = kFormulaComment;
  comment.text = "a\r\nb";
  formula.Elements().push_back(comment);
  comment.text.clear();
  formula.Elements().push_back(comment);
  formula.WriteEquationLines();
  const TextList& lines = formula.Lines();
  TextList texts;
  // Tags stand at the even positions and values at the odd ones, so stepping by two keeps a value
  // "8" from being taken for a tag.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
    if (lines[i] == "8") texts.push_back(lines[i + 1]);
  EXPECT_EQ(texts, (TextList{"a\nb", "?"}));

  // Through a file's bytes, split at CR only, and back.
  std::string bytes;
  // The break inside the comment went out as a bare LF, while lines end in CR LF. Splitting at CR
  // therefore leaves "a\nb" in one piece, and the reader makes it "a\r\nb" again.
  for (const std::string& line : lines) bytes += line + "\r\n";
  const EquationFormula read = Parsed(SplitEquationFileLines(bytes));
  ASSERT_EQ(read.Elements().size(), 2u);
  EXPECT_EQ(read.Elements()[0].text, "a\r\nb");
  EXPECT_EQ(read.Elements()[1].text, "?");
  EXPECT_EQ(read.GetFormulaName(), "n");
}

// An empty text value reads as "?", a text piece's as a comment's, and so does a text read
// without its text line: saving and reopening change nothing.
TEST(EquationFormulaLines, AnEmptyOrMissingTextReadsAsAQuestionMark) {
  const auto texts = [](const EquationFormula& formula) {
    TextList all;
    for (const FormulaElement& e : formula.Elements()) all.push_back(e.text);
    return all;
  };
  const auto reopened = [](const EquationFormula& formula) {
    std::string bytes;
    for (const std::string& line : formula.Lines()) bytes += line + "\r\n";
    return Parsed(SplitEquationFileLines(bytes));
  };
  // Six elements, one for each tag "1": a text without a text line, a comment and a text with
  // empty ones, the text "M", a comment without a text line, and a bar.
  EquationFormula first = Parsed({"13", "n", "14", "M", "1", "6", "2", "10;16;50;32", "1", "7", "8", "", "1", "6", "8",
                                  "", "1", "6", "8", "M", "1", "7", "1", "3"});
  EXPECT_EQ(texts(first), (TextList{"?", "?", "?", "M", "?", ""})) << "a bar has no text";
  first.WriteEquationLines();
  EquationFormula second = reopened(first);
  EXPECT_EQ(texts(second), texts(first));
  second.WriteEquationLines();
  // Equal lines after a second round show that the "?" put in on reading is ordinary text from
  // then on.
  EXPECT_EQ(second.Lines(), first.Lines());

  // The five bytes CR CR "1" CR "6": a text piece and nothing else.
  EquationFormula tiny = Parsed(SplitEquationFileLines("\r\r1\r6"));
  // The split gives "", "", "1", "6": the empty pair is passed over, and the last line counts
  // although no CR ends it.
  ASSERT_EQ(tiny.Elements().size(), 1u);
  EXPECT_EQ(tiny.Elements()[0].kind, kFormulaText);
  EXPECT_EQ(tiny.Elements()[0].text, "?");
  tiny.WriteEquationLines();
  EXPECT_EQ(texts(reopened(tiny)), TextList{"?"});
}

// Line breaks in the one-line values (an expression is one formula) are written as blanks,
// and a text piece keeps its break as a comment does: no later tag or value moves.
TEST(EquationFormulaLines, LineBreaksInValuesDoNotShiftTheLinesAfterThem) {
  EquationFormula formula;
  formula.SetFormulaName("IEC\r\nnormal");
  // Blanks replace break characters one for one: the CR LF comes back as two blanks and the lone
  // LF as one.
  formula.SetFormulaExpression("0.14/(M^0.02\r\n-1)\n+C");
  formula.Variables() = {"M;1.01", "C;0\r\n"};
  formula.Roles() = {"Current/Set current;0"};
  formula.Elements().push_back(FormulaText(12, 24, "M^0.02\r\n-1"));
  formula.Elements().push_back(FormulaBar(10, 50, 40));
  formula.WriteEquationLines();
  std::string bytes;
  for (const std::string& line : formula.Lines()) bytes += line + "\r\n";

  const EquationFormula read = Parsed(SplitEquationFileLines(bytes));
  EXPECT_EQ(read.GetFormulaName(), "IEC  normal");
  EXPECT_EQ(read.GetFormulaExpression(), "0.14/(M^0.02  -1) +C");
  // Variables are set as "name;value" but held after reading as separate entries, name then value.
  // A role stays one entry, semicolon included.
  EXPECT_EQ(read.Variables(), (TextList{"M", "1.01", "C", "0  "}));
  EXPECT_EQ(read.Roles(), (TextList{"Current/Set current;0"}));
  ASSERT_EQ(read.Elements().size(), 2u);
  EXPECT_EQ(read.Elements()[0].text, "M^0.02\r\n-1");
  EXPECT_EQ(read.Elements()[0].kind, kFormulaText);
  EXPECT_EQ(read.Elements()[1].kind, kFormulaBar);
  EXPECT_EQ(read.Elements()[1].x2, 50);
}

TEST(EquationFormulaLines, FileSplitsAtCarriageReturnsOnlyAndStopsAtCtrlZ) {
  // An LF right after a CR belongs to that line end and is dropped; elsewhere it is content.
  // Ctrl-Z ends the last line at "c".
  EXPECT_EQ(SplitEquationFileLines("13\r\nx\r\n8\r\na\nb\rc\x1A" "ignored\r\n"),
            (TextList{"13", "x", "8", "a\nb", "c"}));
  EXPECT_EQ(SplitEquationFileLines("1\n2\n3\n4\n"), (TextList{"1\n2\n3\n4\n"}));
}

TEST(EquationFormulaLines, ShortListsAndStrayTagsGiveNothing) {
  // The pair "1", "6" alone would start a text, yet a list of three lines gives nothing. The four
  // lines of the tiny file above are enough.
  EXPECT_TRUE(Parsed({"1", "6", "2"}).Elements().empty()) << "three lines";
  // A "5" before any "1", a tag out of range, a non-integer tag; the odd last line.
  const EquationFormula formula = Parsed({"5", "9", "16", "x", "a", "1", "1", "6", "5", "4", "11"});
  ASSERT_EQ(formula.Elements().size(), 1u);
  EXPECT_EQ(formula.Elements()[0].kind, 6);
  // The width comes from the "5" after the element's start; the "9" given before it was not held
  // over.
  EXPECT_EQ(formula.Elements()[0].penWidth, 4);
  EXPECT_EQ(formula.Elements()[0].power, 0);
  EXPECT_TRUE(Parsed({"1", "8", "2", "1;1;1;1"}).Elements().empty()) << "kind out of range";
}

TEST(EquationFormulaLines, ElementValues) {
  const EquationFormula formula = Parsed({"1", "6", "2", "10;20;30", "1", "6", "2", "10;21;40;29", "9", "Arial;3;14;255",
                                          "1", "7", "9", "Courier;x;y;z", "10", "5;-13"});
  ASSERT_EQ(formula.Elements().size(), 3u);
  // A box needs four numbers, so "10;20;30" leaves this element at zero.
  const FormulaElement& three = formula.Elements()[0];
  EXPECT_EQ(std::tie(three.x1, three.y1, three.x2, three.y2, three.anchorX, three.anchorY),
            std::make_tuple(0, 0, 0, 0, 0, 0));
  // The box keeps its y of 21 and 29, but the anchor's y snaps from 21 to 24. Its x stays 10,
  // which is no multiple of 8.
  const FormulaElement& four = formula.Elements()[1];
  EXPECT_EQ(std::tie(four.y1, four.y2, four.anchorX, four.anchorY), std::make_tuple(21, 29, 10, 24));
  // The font value reads as name, style, size and colour. Style 3 sets the bold and italic bits
  // together.
  EXPECT_EQ(four.font.size, 14);
  EXPECT_EQ(four.font.style, unsigned{fsBold | fsItalic});
  EXPECT_EQ(four.font.color, clRed);
  const FormulaElement& comment = formula.Elements()[2];
  EXPECT_EQ(comment.font.name, "Courier");
  // Fields that are not integers fall back singly: the name is still taken, while the style is
  // empty.
  EXPECT_EQ(comment.font.style, 0u);
  EXPECT_EQ(comment.font.size, 12) << "the editor's size stays";
  EXPECT_EQ(std::tie(comment.anchorX, comment.anchorY), std::make_tuple(5, -16));
}

TEST(EquationFormulaLines, VariablesAndRoles) {
  int roles = 0;
  EquationFormula formula;
  // The callback runs for the role "x" too, so it tells that a role line came, not what it says.
  formula.SetOnRoleRead([&] { ++roles; });
  formula.LoadFormulaFromList({"12", "M;1.01", "12", ";", "12", "M;", "15", "Current/Set current;0", "15", "x"});
  // A variable needs both name and value: ";" and "M;" add nothing.
  EXPECT_EQ(formula.Variables(), (TextList{"M", "1.01"}));
  EXPECT_EQ(formula.Roles(), (TextList{"Current/Set current;0", "x"}));
  EXPECT_EQ(roles, 2);
}

TEST(EquationFormulaLines, WrittenInTheOrderOfTheFormat) {
  EquationFormula formula;
  TextList kept{"kept"};
  formula.FillListFromFormula(kept);
  EXPECT_EQ(kept, TextList{"kept"}) << "no element: the list stays";
  formula.SetFormulaName("IEC");
  formula.SetFormulaExpression("M^2");
  formula.Variables() = {"M;3"};
  formula.Roles() = {"Current/Set current;0"};
  formula.Elements().push_back(FormulaBar(10, 50, 40));
  formula.Elements().push_back(FormulaText(12, 24, "M"));
  // With elements present the list is replaced, not added to, so "kept" is gone.
  formula.FillListFromFormula(kept);
  // The order is name, expression, variables, roles, then the elements. The bar has tag "7" where
  // the text has "8" and "9", and default values are written too.
  EXPECT_EQ(kept, (TextList{"13", "IEC", "14", "M^2", "12", "M;3", "15", "Current/Set current;0",
                            "1", "3", "2", "10;40;50;40", "3", "0", "4", "16777215", "5", "1", "6", "0", "7", "0",
                            "10", "10;40", "11", "0",
                            "1", "6", "2", "12;24;52;40", "3", "0", "4", "16777215", "5", "1", "6", "0", "8", "M",
                            "9", "Arial;0;8;0", "10", "12;24", "11", "0"}));
}

TEST(LinearExpression, ImplicitProducts) {
  // A blank between two operands becomes a product sign; next to an operator it just goes. A
  // bracket after a name is a product unless the name is a function: "M2(x)" gains a sign,
  // "SQRT(M)" does not.
  const std::pair<const char*, const char*> cases[] = {
      {"a b", "a*b"},       {"a + b", "a+b"},         {"2 (x+1)", "2*(x+1)"}, {"(a)(b)", "(a)*(b)"},
      {"x ^2", "x^2"},      {"ab", "ab"},             {"exp(x)", "exp(x)"},   {"2 exp (x)", "2*exp(x)"},
      {"SQRT(M)", "SQRT(M)"}, {"M2(x)", "M2*(x)"},    {"a", "a"},             {"a- b", "a-b"},
  };
  for (const auto& [text, linear] : cases) EXPECT_EQ(InsertImplicitProducts(text), linear) << text;
  EXPECT_EQ(TrimBlanks("  a b "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
}

TEST(LinearExpression, IntegersAndParts) {
  int value = 7;
  EXPECT_TRUE(IsIntegerText("-12", value));
  EXPECT_EQ(value, -12);
  // The value is -12 when the loop starts, so the first refused text shows that a failure writes
  // 0.
  for (const char* text : {"", "-", "1.5", "+3", "99999999999", " 1"}) {
    EXPECT_FALSE(IsIntegerText(text, value)) << text;
    EXPECT_EQ(value, 0);
  }
  // Empty parts are dropped, so a position in the result is not a position in the text.
  EXPECT_EQ(SplitAtSemicolons(";;a;;b;"), (std::vector<std::string>{"a", "b"}));
}

TEST(LinearExpression, FractionsFromTheLayout) {
  // B left of 0.14 over M^0.02 - 1, then + C.
  std::vector<FormulaElement> iec = {FormulaText(10, 48, "B"),          FormulaBar(40, 160, 56),
                               FormulaText(70, 32, "0.14"),       FormulaText(50, 64, "M"),
                               FormulaText(66, 56, "0.02", 1),    FormulaText(100, 64, " - 1"),
                               FormulaText(170, 48, "+C")};
  // The bar runs from x 40 to 160 at y 56. "0.14" at y 32 lies above it, "M" and " - 1" at y 64
  // below, and "0.02", marked as a power, follows "M" after a "^". "B" at 10 and "+C" at 170 start
  // outside the bar's span and stay outside the fraction.
  EXPECT_EQ(ConstructExpression(iec), "B*((0.14)/(M^0.02-1))+C");

  std::vector<FormulaElement> two = {FormulaBar(10, 50, 40), FormulaText(20, 16, "1"), FormulaText(20, 48, "x"),
                               FormulaBar(60, 100, 40), FormulaText(70, 16, "1"), FormulaText(70, 48, "y")};
  EXPECT_EQ(ConstructExpression(two), "((1)/(x))*((1)/(y))");

  // A fraction in the numerator of a longer bar enters it as one piece; an exponent after
  // a bracket.
  std::vector<FormulaElement> nested = {FormulaBar(10, 200, 80), FormulaBar(20, 60, 40),  FormulaText(25, 16, "1"),
                                  FormulaText(25, 48, "a"), FormulaText(80, 56, "+b"), FormulaText(30, 96, "(a+b)"),
                                  FormulaText(90, 88, "2", 1)};
  // The power goes after the closing bracket, so it raises the whole sum and not just "b".
  EXPECT_EQ(ConstructExpression(nested), "((((1)/(a))+b)/((a+b)^2))");

  // Placed right to left: joined by position.
  std::vector<FormulaElement> order = {FormulaText(90, 8, "d"), FormulaText(60, 8, "c"), FormulaText(30, 8, "b"),
                                 FormulaText(0, 8, "a")};
  EXPECT_EQ(ConstructExpression(order), "a*b*c*d");

  // Between H and 8 pixels above a bar: neither side, joined at the outer level.
  std::vector<FormulaElement> between = {FormulaBar(10, 60, 40), FormulaText(20, 8, "1"), FormulaText(20, 48, "x"),
                                   FormulaText(30, 32, "k")};
  // The bar starts at x 10 and "k" at 30, so "k" comes after the fraction as a factor.
  EXPECT_EQ(ConstructExpression(between), "((1)/(x))*k");

  std::vector<FormulaElement> barsOnly = {FormulaBar(0, 50, 40), FormulaBar(0, 80, 80)};
  // Bars without texts give an empty expression, not empty brackets.
  EXPECT_EQ(ConstructExpression(barsOnly), "");
}

}  // namespace
}  // namespace netprot
