#include <gtest/gtest.h>

#include <optional>

#include "equation_test_support.h"
#include "solver/measured_current.h"

namespace netprot::testing {
namespace {

// While the coordination search walks a fault along a line, the transformer of one of its
// relays that measures the line on the walked side also carries the fault current the
// search feeds in, before the summing direction applies; any other transformer, side or
// time sees the plain balance.
TEST_F(EquationTest, CoordinationFaultCurrentJoinsTheBalanceOfItsRelayCT) {
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 0, 0);
  TComp& line = At("Trline_d_img", "L", 1, 64, 0);
  TComp& marker = At("Short_d_img", "F", 1, 128, 0);
  ct.PutNode(1, 5);
  line.SetCoordinationNode(5);
  line.PutCurrOut(1, 1.0f, 0.0f);
  ct.Results().CheckAndGetMemForConComp(1, 1);
  ct.Results().PutFirstConComp(&line, 1);

  std::optional<CoordinationLineWalk> walk = CoordinationLineWalk{&marker, &line, &ct, nullptr, {0.0f, 3.0f}};
  EXPECT_EQ(MeasuredCurrent(ct, std::nullopt), (TComplex{1.0f, 0.0f}));
  EXPECT_EQ(MeasuredCurrent(ct, walk), (TComplex{1.0f, 3.0f}));
  ct.Results().CheckAndGetMemForConComp(1, 2);
  EXPECT_EQ(MeasuredCurrent(ct, walk), (TComplex{-1.0f, 3.0f}));

  line.SetCoordinationNode(6);  // recorded on the other side
  EXPECT_EQ(MeasuredCurrent(ct, walk), (TComplex{-1.0f, 0.0f}));
  line.SetCoordinationNode(5);
  walk->calculatedRelayCT = nullptr;  // not the relay's CT
  EXPECT_EQ(MeasuredCurrent(ct, walk), (TComplex{-1.0f, 0.0f}));
  walk->coordinatedRelayCT = &ct;  // the other relay's CT
  EXPECT_EQ(MeasuredCurrent(ct, walk), (TComplex{-1.0f, 3.0f}));
  EXPECT_EQ(ct.SumCurr(), (TComplex{-1.0f, 0.0f})) << "the balance itself knows no walk";
}

}  // namespace
}  // namespace netprot::testing
