// The PGQ curve help: the pages of the eleven built-in groups and the keys that step
// through them.

#include "settings/pgq_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

namespace netprot {
namespace {

TEST(PgqHelp, KeysStepThroughTheGroups) {
  using K = PgqHelpKey;
  struct Case {
    int shown;
    K key;
    std::optional<int> next;
  };
  const Case cases[] = {
      {11, K::Down, 1}, {11, K::Enter, 1},        {3, K::Down, 4},
      {3, K::Up, 2},    {1, K::Up, std::nullopt}, {0, K::Up, 1},
      {0, K::Enter, 1}, {0, K::Down, 1},          {5, K::Other, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PgqHelpGroupAfterKey(c.shown, c.key), c.next) << c.shown << " " << static_cast<int>(c.key);
}

TEST(PgqHelp, PagesAndRanges) {
  EXPECT_EQ(PgqHelpButtonCaption(1), "IEC");
  EXPECT_EQ(PgqHelpButtonCaption(11), "GE Motor");
  EXPECT_EQ(PgqHelpButtonCaption(12), "") << "the user group has no help";
  EXPECT_EQ(PgqHelpRangeText(7), PgqHelpRangeText(1));
  EXPECT_EQ(PgqHelpRangeText(8), "time multiplier (D) range: 0.0 - 100  ( B in the parameter window)");
  EXPECT_TRUE(PgqHelpPage(12).empty());
  for (int group = 1; group <= kPgqHelpGroups; ++group) {
    SCOPED_TRACE(group);
    const std::vector<std::string> page = PgqHelpPage(group);
    ASSERT_GT(page.size(), 8u);
    EXPECT_TRUE(page.front().starts_with("Group " + std::to_string(group) + ": "));
  }
  // IEC standard inverse: A 0.14, p 0.02.
  const std::vector<std::string> iec = PgqHelpPage(1);
  const auto standard =
      std::find_if(iec.begin(), iec.end(), [](const std::string& l) { return l.starts_with(" 1  "); });
  ASSERT_NE(standard, iec.end());
  EXPECT_NE(standard->find("0.14"), std::string::npos) << *standard;
  EXPECT_NE(standard->find("0.02"), std::string::npos) << *standard;
}

// Every group's curves read as a table: each row holds the curve's number and name, then
// its constants, each a number standing right-aligned under its name in the heading, at
// least two blanks after the text before it.
TEST(PgqHelp, CurvesReadAsATable) {
  for (int group = 1; group <= kPgqHelpGroups; ++group) {
    SCOPED_TRACE(group);
    const std::vector<std::string> page = PgqHelpPage(group);
    const auto heading = std::find_if(page.begin(), page.end(), [](const std::string& l) { return l.starts_with("curve "); });
    ASSERT_NE(heading, page.end());
    // The last character of each constant's name in the heading.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i < heading->size(); ++i)
      if ((*heading)[i] != ' ' && (i + 1 == heading->size() || (*heading)[i + 1] == ' ')) ends.push_back(i);
    ends.erase(ends.begin());  // "curve"
    ASSERT_GE(ends.size(), 3u) << *heading;
    ASSERT_GT(page.end() - heading, 1);
    for (auto row = heading + 1; row != page.end(); ++row) {
      SCOPED_TRACE(*row);
      for (const std::size_t end : ends) {
        ASSERT_LT(end, row->size());
        EXPECT_TRUE(end + 1 == row->size() || (*row)[end + 1] == ' ');
        const std::size_t blank = row->rfind(' ', end);
        ASSERT_NE(blank, std::string::npos);
        ASSERT_GT(blank, 0u);
        EXPECT_EQ((*row)[blank - 1], ' ') << "two blanks before the constant ending at " << end;
        double value = 0;
        const char* first = row->data() + blank + 1;
        const char* last = row->data() + end + 1;
        const std::from_chars_result parsed = std::from_chars(first, last, value);
        EXPECT_TRUE(parsed.ec == std::errc() && parsed.ptr == last) << std::string(first, last);
      }
    }
  }
  const std::vector<std::string> motor = PgqHelpPage(11);
  EXPECT_EQ(motor.back(), " 1  standard overload  2.211662  0.02530337  0.05054758");
}

}  // namespace
}  // namespace netprot
