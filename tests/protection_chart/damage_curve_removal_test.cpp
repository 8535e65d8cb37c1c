/*
 * Takes damage curves off the chart, for a line and for a transformer, and checks that the
 * component's in-use parameters and the diagram's pointer to it are both cleared. The transformer
 * removal also has to dismiss the parameter window on each call, so the fixture's window counts
 * dismissals.
 */
#include "protection/chart/damage_curve_removal.h"

#include <gtest/gtest.h>

#include "../overcurrent/relay_network_fixture.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "model/ports/parameter_windows.h"
#include "silent_ports.h"

namespace netprot {
namespace {

// Counts its dismissals.
class DismissedWindow final : public testing::SilentParameterWindows {
 public:
  void Dismiss() override { ++dismissals; }
  int dismissals = 0;
};

class DamageCurveRemoval : public ::testing::Test, public testing::RelayNetwork {
 protected:
  DismissedWindow parameters;
};

TEST_F(DamageCurveRemoval, CurvesLeaveTheChartAndTheDiagramForgetsTheirComponent) {
  RemoveLineDamageCurve(diagram);  // nothing to take off
  RemoveTransformerDamageCurve(diagram, parameters);
  EXPECT_EQ(parameters.dismissals, 1) << "the window goes even without curves to take off";

  line->PutPar(LinePar::DamageInUse, 1.0f);
  // The removal is handed only the diagram, so the component has to be registered here for its
  // flag to be found and cleared.
  diagram.FileLists().damageCurveLine = line;
  RemoveLineDamageCurve(diagram);
  EXPECT_EQ(line->GetPar(LinePar::DamageInUse), 0.0f);
  EXPECT_EQ(diagram.FileLists().damageCurveLine, nullptr);

  TComp& trafo = At("TrafoYD_d_img", "T1", 1, 600, 600);
  // Setting all three flags exposes a removal that clears just the first curve.
  for (TransformerExtPar inUse :
       {TransformerExtPar::Curve1InUse, TransformerExtPar::Curve2InUse, TransformerExtPar::Curve3InUse})
    trafo.PutPar(inUse, 1.0f);
  diagram.FileLists().damageCurveTransformer = &trafo;
  RemoveTransformerDamageCurve(diagram, parameters);
  // The count is cumulative: one from the empty call above, one from this removal.
  EXPECT_EQ(parameters.dismissals, 2);
  EXPECT_EQ(trafo.GetPar(TransformerExtPar::Curve1InUse), 0.0f);
  EXPECT_EQ(trafo.GetPar(TransformerExtPar::Curve2InUse), 0.0f);
  EXPECT_EQ(trafo.GetPar(TransformerExtPar::Curve3InUse), 0.0f);
  EXPECT_EQ(diagram.FileLists().damageCurveTransformer, nullptr);
}

}  // namespace
}  // namespace netprot
