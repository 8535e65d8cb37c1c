/*
 * Checks the ratio text, with its currents rounded to whole numbers.
 */
#include "protection/chart/ct_ratio_text.h"

#include <gtest/gtest.h>

namespace netprot {
namespace {

TEST(CtRatioText, RatioWithRootForDelta) {
  // The literal is split because the hex escape would otherwise take in the 3.
  EXPECT_EQ(CtRatioText(1, 400.0f, 5.0f, true),
            "400:5\xD6"
            "3");
  EXPECT_EQ(CtRatioText(1, 399.6f, 1.0f, false), "400:1");
  EXPECT_EQ(CtRatioText(0, 400.0f, 5.0f, true), "");
}

}  // namespace
}  // namespace netprot
