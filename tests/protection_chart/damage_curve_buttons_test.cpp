/*
 * Checks that the damage curve buttons follow the component pointers kept in the diagram's
 * FileLists, and that removing a curve clears both the pointer and the component's in-use
 * parameters.
 */
#include "protection/chart/damage_curve_buttons.h"

#include <gtest/gtest.h>

#include "../protection/relay_network_fixture.h"
#include "model/component_label.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"

namespace netprot {
namespace {

class DamageCurveButtons : public ::testing::Test, public testing::RelayNetwork {};

// Starts with both pointers unset: the buttons are hidden and removing must be harmless.
TEST_F(DamageCurveButtons, ShownWhileTheDiagramHoldsTheCurvesComponent) {
  EXPECT_FALSE(LineDamageButton(diagram).shown);
  EXPECT_FALSE(TransformerDamageButton(diagram).shown);
  RemoveLineDamageCurve(diagram);  // nothing to take off
  RemoveTransformerDamageCurve(diagram);

  line->PutLabel("Cable 1");
  line->PutPar(LinePar::DamageInUse, 1.0f);
  // The test sets the in-use parameter and the pointer itself. The button needs the pointer, and
  // its hint takes the component's label.
  diagram.FileLists().damageCurveLine = line;
  EXPECT_TRUE(LineDamageButton(diagram).shown);
  EXPECT_EQ(LineDamageButton(diagram).hint, "damage curve of Cable 1");
  RemoveLineDamageCurve(diagram);
  EXPECT_EQ(line->GetPar(LinePar::DamageInUse), 0.0f);
  EXPECT_EQ(diagram.FileLists().damageCurveLine, nullptr);
  EXPECT_FALSE(LineDamageButton(diagram).shown);

  TComp& trafo = At("TrafoYD_d_img", "T1", 1, 600, 600);
  trafo.PutLabel("T1");
  // A transformer has three in-use parameters. All are set to 1 so that a removal which clears
  // only some of them fails.
  for (TransformerExtPar inUse :
       {TransformerExtPar::Curve1InUse, TransformerExtPar::Curve2InUse, TransformerExtPar::Curve3InUse})
    trafo.PutPar(inUse, 1.0f);
  diagram.FileLists().damageCurveTransformer = &trafo;
  EXPECT_EQ(TransformerDamageButton(diagram).hint, "damage curve of T1");
  RemoveTransformerDamageCurve(diagram);
  EXPECT_EQ(trafo.GetPar(TransformerExtPar::Curve1InUse), 0.0f);
  EXPECT_EQ(trafo.GetPar(TransformerExtPar::Curve2InUse), 0.0f);
  EXPECT_EQ(trafo.GetPar(TransformerExtPar::Curve3InUse), 0.0f);
  EXPECT_EQ(diagram.FileLists().damageCurveTransformer, nullptr);
}

}  // namespace
}  // namespace netprot
