/*
 * Checks the helpers that split, align, filter and extend short texts of words or delimited
 * fields. Positions and field numbers count from 1, and the tables of cases concentrate on the
 * edges: empty texts, positions outside the text, trailing separators and missing fields. Where a
 * text can be read field by field or all at once, both ways have to agree.
 */
#include "model/text/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace netprot {
namespace {

TEST(TextHelpersTest, CountWordsSplitsAtBlanksOnly) {
  EXPECT_EQ(CountWords(""), 0);
  EXPECT_EQ(CountWords("   "), 0);
  EXPECT_EQ(CountWords("a"), 1);
  EXPECT_EQ(CountWords(" a  b "), 2);
  EXPECT_EQ(CountWords("a\tb"), 1);
}

TEST(TextHelpersTest, NextWordPositions) {
  struct Case {
    const char* text;
    int pos;
    const char* word;
    // The position to go on from, one past the blank that ended the word. In "ab  cd" the word ab
    // fills 1 and 2 and the blank is at 3, so next is 4. At the end of the text, or from a start
    // outside it, next is the length plus 1.
    int next;
  };
  const std::vector<Case> cases = {
      {"ab  cd", 1, "ab", 4}, {"ab  cd", 3, "cd", 7}, {"ab", 1, "ab", 3}, {"ab  ", 3, "", 5},
      {"ab  cd", 0, "", 7},   {"ab  cd", 7, "", 7},   {"", 1, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.pos));
    const NextWordResult r = NextWord(c.text, c.pos);
    EXPECT_EQ(r.word, c.word);
    EXPECT_EQ(r.next, c.next);
  }
}

TEST(TextHelpersTest, GetWordWordsWidthsAndCount) {
  struct Case {
    const char* text;
    const char* extra;
    // When true, blanks alone separate, so "x=1 y" has two words. When false, signs such as = and
    // the comma separate too, unless extra lists them.
    bool anyNonBlank;
    int k;
    const char* word;
    // The word's length plus the separators behind it: 5 in "R1=5, X=2" is followed by a comma and
    // a blank, which makes 3. It is 0 when there is no such word.
    int width;
    int count;
  };
  const std::vector<Case> cases = {
      {"R1=5, X=2", "", false, 1, "R1", 3, 4}, {"R1=5, X=2", "", false, 2, "5", 3, 4},
      {"R1=5, X=2", "", false, 4, "2", 2, 4},  // ends the text: length + 1
      {"R1=5, X=2", "", false, -1, "", 0, 4},  {"R1=5, X=2", "", false, 5, "", 0, 4},
      {"a b  ", "", true, 2, "b", 3, 2},  // trailing separators count
      {"a.b c", ".", false, 1, "a.b", 4, 2},   {"a.b c", "", false, 1, "a", 2, 3},
      {"x=1 y", "", true, 1, "x=1", 4, 2},     {"", "", true, 1, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " k=" + std::to_string(c.k));
    const GetWordResult r = GetWord(c.text, c.extra, c.anyNonBlank, c.k);
    EXPECT_EQ(r.word, c.word);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.count, c.count);
  }
}

TEST(TextHelpersTest, AlignWordsPutsNamesOverValues) {
  // A column is as wide as the wider of name and value. The value 1.25 with its three blanks takes
  // 7, so R is padded to 7 before X follows.
  EXPECT_EQ(AlignWords("R X", "1.25   3"), "R      X ");
  EXPECT_EQ(AlignWords("LongName X", "1 2"), "LongName X ");
  EXPECT_EQ(AlignWords("R X Z", "1 2"), "R X Z");  // word counts differ
  EXPECT_EQ(AlignWords("R", "1"), "R");            // a single word stays
}

TEST(TextHelpersTest, TextUpToChar) {
  struct Case {
    const char* text;
    int start;
    const char* part;
    // Where the delimiter stands, so the next part starts at pos + 1: 3 leads to start 4 in
    // "ab=cd=e". Without a further delimiter it is the text's length, and 0 means the start was
    // outside the text.
    int pos;
  };
  const std::vector<Case> cases = {
      {"ab=cd=e", 1, "ab", 3}, {"ab=cd=e", 4, "cd", 6}, {"ab=cd", 4, "cd", 5},
      {"ab=cd", 0, "", 0},     {"ab=cd", 6, "", 0},     {"=x", 1, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.start));
    const TextPart r = TextUpToChar(c.text, c.start, '=');
    EXPECT_EQ(r.part, c.part);
    EXPECT_EQ(r.pos, c.pos);
  }
}

TEST(TextHelpersTest, GetDelimitedFieldAndAllFieldsAtOnce) {
  struct Case {
    const char* text;
    // Numbers below 1 read the first field. A number past the last gives an empty text, the same
    // as a field that is there but empty.
    int n;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"a;b;c", 2, "b"}, {"a;b;c", 3, "c"}, {"a;b;c", 4, ""}, {"a;b;c", 1, "a"}, {"a;b;c", 0, "a"}, {"a;b;c", -3, "a"},
      {"", 1, ""},       {"a;b;", 3, ""},   {";b", 1, ""},    {"abc", 1, "abc"}, {"a;;c", 2, ""},   {"a;;c", 3, "c"},
      {";", 2, ""},      {";", 3, ""},      {"a;b;", 4, ""},  {";b", 2, "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " n=" + std::to_string(c.n));
    EXPECT_EQ(GetDelimitedField(c.text, c.n, ';'), c.field);
    // Fields are counted from 1 there.
    if (c.n >= 1) {
      EXPECT_EQ(FieldOf(DelimitedFields(c.text, ';'), c.n), c.field);
    }
  }
}

TEST(TextHelpersTest, KeepWordCharsBlanksEverythingElse) {
  EXPECT_EQ(KeepWordChars("R1-2/x_y", "_-"), "R1-2 x_y");
  // The literal is split because a hex escape takes in all hex digits that follow, and b is one.
  EXPECT_EQ(KeepWordChars("a\xB5"
                          "b",
                          ""),
            "a b");
  EXPECT_EQ(KeepWordChars("a!b", "12345678!"), "a b");  // eight characters at most
}

TEST(TextHelpersTest, AddToCommaList) {
  struct Case {
    const char* name;
    const char* list;
    char delimiter;
    // Whole entries are compared, so L is added beside L1 and L2. With ';' as the delimiter,
    // "L1,L2" is a single entry and L1 is new to it.
    const char* result;
  };
  const std::vector<Case> cases = {
      {"L2", "L1,L2", ',', "L1,L2"},
      {"L3", "L1,L2", ',', "L1,L2,L3"},
      {"", "L1", ',', "L1"},
      {"L1", "", ',', "L1"},
      {"L", "L1,L2", ',', "L1,L2,L"},
      {"L1", "L1", ',', "L1"},
      {"L1", "L1,L2", ';', "L1,L2;L1"},
      {"B", "A;B;C", ';', "A;B;C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.list);
    EXPECT_EQ(AddToCommaList(c.name, c.list, c.delimiter), c.result);
  }
}

}  // namespace
}  // namespace netprot
