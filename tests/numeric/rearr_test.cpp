/*
 * Tests TRearr, a float array counted from 1, through creation, access, extremes, copying and
 * deletion. Make and Values translate between it and a vector so that whole arrays can be
 * compared. CreArr has to come before the first Putval, because writes outside the current length
 * are dropped.
 */
#include "numeric/rearr.h"

#include <gtest/gtest.h>

#include <vector>

namespace netprot {
namespace {

TRearr Make(const std::vector<float>& values) {
  TRearr r;
  r.CreArr(static_cast<int>(values.size()));
  for (int i = 1; i <= static_cast<int>(values.size()); ++i) r.Putval(i, values[static_cast<std::size_t>(i - 1)]);
  return r;
}

std::vector<float> Values(const TRearr& r) {
  std::vector<float> v;
  for (int i = 1; i <= r.NumberOfElements(); ++i) v.push_back(r.Getval(i));
  return v;
}

TEST(RearrTest, CreatedZeroedAndOneBased) {
  TRearr r;
  r.CreArr(3);
  EXPECT_EQ(r.NumberOfElements(), 3);
  EXPECT_EQ(Values(r), (std::vector<float>{0, 0, 0}));

  r.Putval(1, 1.5f);
  r.Putval(3, -2.0f);
  EXPECT_EQ(Values(r), (std::vector<float>{1.5f, 0, -2.0f}));
  float* p = nullptr;
  r.GetPtr(p);
  ASSERT_NE(p, nullptr);
  // The raw pointer counts from 0, so p[2] is element 3.
  EXPECT_EQ(p[0], 1.5f);
  EXPECT_EQ(p[2], -2.0f);

  r.Clear();
  EXPECT_EQ(Values(r), (std::vector<float>{0, 0, 0}));
}

TEST(RearrTest, OutOfRangeReadsZeroAndWritesAreIgnored) {
  TRearr r = Make({7, 8, 9});
  for (int i : {-1, 0, 4, 100}) {
    SCOPED_TRACE(i);
    r.Putval(i, 42.0f);
    // Starting at -1 shows that Getval stores 0 for a bad index instead of leaving v untouched.
    float v = -1.0f;
    r.Getval(i, v);
    EXPECT_EQ(v, 0.0f);
  }
  EXPECT_EQ(Values(r), (std::vector<float>{7, 8, 9}));

  // Without elements every access is out of range.
  for (int n : {0, -5}) {
    SCOPED_TRACE(n);
    TRearr empty;
    empty.CreArr(n);
    EXPECT_EQ(empty.NumberOfElements(), 0);
    empty.Putval(1, 3.0f);
    EXPECT_EQ(empty.Getval(1), 0.0f);
    EXPECT_EQ(empty.GetPtr(), nullptr);
    empty.Clear();
  }

  r.DelArr();
  EXPECT_EQ(r.NumberOfElements(), 0);
  EXPECT_EQ(r.Getval(1), 0.0f);
}

TEST(RearrTest, MaxMin) {
  struct Case {
    std::vector<float> values;
    float max, min;
  };
  // The all-negative row catches a search that starts its maximum at 0: it would report 0, not -1.
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{5}, 5, 5},
      {{-3, -1, -7}, -1, -7},
      {{2, 9, 9, -4, 0}, 9, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    const TRearr r = Make(c.values);
    float max = -99, min = -99;
    r.MaxMin(max, min);
    EXPECT_EQ(max, c.max);
    EXPECT_EQ(min, c.min);
  }
}

TEST(RearrTest, CopyFromArrayCopiesTheCommonLength) {
  TRearr shortOne = Make({1, 2});
  const TRearr longOne = Make({10, 20, 30, 40});

  TRearr target = Make({0, 0, 0});
  target.CopyFromArray(longOne);
  EXPECT_EQ(Values(target), (std::vector<float>{10, 20, 30}));

  // Only the first two elements are replaced; the third keeps its 7.
  target = Make({7, 7, 7});
  target.CopyFromArray(shortOne);
  EXPECT_EQ(Values(target), (std::vector<float>{1, 2, 7}));

  TRearr empty;
  target.CopyFromArray(empty);
  EXPECT_EQ(Values(target), (std::vector<float>{1, 2, 7}));
  // Copying never resizes the target, so an array without elements stays that way.
  empty.CopyFromArray(target);
  EXPECT_EQ(empty.NumberOfElements(), 0);
}

}  // namespace
}  // namespace netprot
