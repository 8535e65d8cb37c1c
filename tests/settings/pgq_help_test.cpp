// The PGQ curve help: the pages of the eleven built-in groups and the keys that step
// through them.

#include "settings/pgq_help.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace netprot
