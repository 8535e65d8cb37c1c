#include "model/diagram/user_equations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "model/text/identifier_text.h"

namespace netprot {
namespace {

using testing::DiagramTest;

// The '\xBD' block of a diagram file: "\xBD\xBD" before each equation, then its lines.
std::vector<std::string> Block(const std::vector<std::vector<std::string>>& equations, bool closingMark = false) {
  std::vector<std::string> lines;
  for (const auto& equation : equations) {
    lines.emplace_back("\xBD\xBD");
    for (const std::string& line : equation) lines.push_back("\xBD" + line);
  }
  if (closingMark) lines.emplace_back("\xBD\xBD");
  return lines;
}

std::vector<std::string> Equation(const std::string& name, const std::string& text) { return {"13", name, "14", text}; }

std::vector<std::string> Names(const TCompSet& diagram) {
  std::vector<std::string> names;
  for (const auto& equation : diagram.FileLists().equations) names.push_back(equation->GetEquationName());
  return names;
}

struct BlockCase {
  const char* name;
  std::vector<std::string> raw;
  std::vector<std::string> added;  // names, in order
};

class AddEquationsTest : public DiagramTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(AddEquationsTest, TurnsTheBlockIntoEquations) {
  diagram.FileLists().rawEquationLines = GetParam().raw;
  AddEquations(diagram);
  EXPECT_EQ(Names(diagram), GetParam().added);
  EXPECT_EQ(diagram.FileLists().newEquationLists.size(), GetParam().added.size());
}

// clang-format off
const BlockCase kBlocks[] = {
  // The last line of the block is the last equation's text: it is kept.
  {"LastEquationKept", Block({Equation("I2", "a*b"), Equation("Ires", "c+d")}), {"I2", "Ires"}},
  {"SingleEquation", Block({Equation("I2", "a*b")}), {"I2"}},
  // A writer that closes the last equation too is read the same.
  {"ClosingMark", Block({Equation("I2", "a*b")}, true), {"I2"}},
  // More pairs than name and text; the tags may come in any order.
  {"ExtraPairs", Block({{"7", "x", "14", "t", "13", "n", "9", "y"}}), {"n"}},
  // Without its text, or its name, an equation is not complete.
  {"MissingText", Block({{"13", "n", "15", "t"}, Equation("ok", "1")}), {"ok"}},
  {"TagNotAnInteger", Block({{"13x", "n", "14", "t"}}), {}},
  // The same equation twice in one file: the second is refused.
  {"DuplicateInFile", Block({Equation("I2", "a*b"), Equation("I2", "a*b"), Equation("I2", "a*c")}), {"I2", "I2"}},
  // A line of the marker alone is an empty value and keeps its place; a line without the
  // marker is no part of the block.
  {"EmptyValuesKeepTheirPlace", {"\xBD\xBD", "\xBD" "13", "\xBD", "", "\xBD" "14", "\xBD" "t"}, {""}},
  {"TooShortBlock", {"\xBD\xBD", "\xBD" "13"}, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Blocks, AddEquationsTest, ::testing::ValuesIn(kBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiagramTest, EquationsAlreadyInTheDiagramAreRefused) {
  diagram.FileLists().rawEquationLines = Block({Equation("I2", "a*b")});
  AddEquations(diagram);
  // The same file merged again adds nothing; a changed text is a new equation.
  diagram.FileLists().rawEquationLines = Block({Equation("I2", "a*b"), Equation("I2", "a*b*2")});
  AddEquations(diagram);
  EXPECT_EQ(Names(diagram), (std::vector<std::string>{"I2", "I2"}));
  EXPECT_EQ(diagram.FileLists().equations[1]->GetEquation(), "a*b*2");

  EXPECT_FALSE(IsNewEquation(diagram, Equation("I2", "a*b")));
  EXPECT_TRUE(IsNewEquation(diagram, Equation("I3", "a*b")));
  EXPECT_FALSE(IsNewEquation(diagram, std::vector<std::string>{"13", "I4", "14"}));  // fewer than 4 lines
}

TEST_F(DiagramTest, ABuilderThatRefusesKeepsTheEquationOut) {
  diagram.FileLists().rawEquationLines = Block({Equation("I2", "a*b")});
  AddEquations(diagram, [](const TextList&) { return std::unique_ptr<TPQEquation>(); });
  EXPECT_TRUE(diagram.FileLists().equations.empty());
  EXPECT_TRUE(diagram.FileLists().newEquationLists.empty());
}

// --- component IDs and word positions -------------------------------------------------------

TEST_F(DiagramTest, IdentifierAcceptsMadeIdsAndRefusesOtherShapes) {
  EXPECT_TRUE(IsIdentifier(diagram.CreateID()));
  struct Case {
    const char* text;
    bool id;
  };
  // clang-format off
  const Case cases[] = {
    {"2024 3 5 7 8 9 10 12", true},
    {"2024 3 5 7 8 9 10 12 1", true},      // merged: the merge count follows
    {"2024 3 5 7 8 9 10  12", false},      // two blanks in a row
    {" 2024 3 5 7 8 9 10 12", false},      // a leading blank
    {"2024 3 5 7 8 9 10 12 ", false},      // a blank after the last number
    {"2024 3 5 7 8 9 1O 12", false},       // a letter
    {"1995 3 5 7 8 9 10 12", false},       // year before 1996
    {"2100 3 5 7 8 9 10 12", false},
    {"2024 13 5 7 8 9 10 12", false},      // month
    {"2024 3 32 7 8 9 10 12", false},      // day
    {"2024 3 5 24 8 9 10 12", false},      // hour
    {"2024 3 5 7 60 9 10 12", false},      // minute
    {"2024 3 5 7 8 60 10 12", false},      // second
    {"2024 3 5 7 8 9 1000 12", false},     // millisecond
    {"2024 3 5 7 8 9 10 0", false},        // counter
    {"2024 3 5 7 8 9 10", false},          // seven numbers
    {"2024 1 1 0 0 0 0 1", true},          // the shortest: 18 characters
    {"2024 3 5 7 8 9 10 99999999999999", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsIdentifier(c.text), c.id);
  }
}

TEST(PosAfterWordTest, GivesTheBlankThatEndsTheWord) {
  struct Case {
    const char* text;
    int k;
    int pos;
  };
  const Case cases[] = {
      {"ab cd ef", 1, 3},  {"ab cd ef", 2, 6}, {"ab cd ef", 3, 0}, {"ab cd ef ", 3, 9},
      {"  ab   cd", 1, 5}, {"ab", 1, 0},       {"", 1, 0},         {"ab cd", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " k=" + std::to_string(c.k));
    EXPECT_EQ(PosAfterWord(c.text, c.k), c.pos);
  }
}

}  // namespace
}  // namespace netprot
