// The time field after a fault followed over time: a generator beside the feeder makes the
// currents change from one time point to the next, and the field chooses the point that the
// current transformer's box and the current phasor window show.

#include <gtest/gtest.h>

#include <cmath>

#include "../overcurrent/relay_network_fixture.h"
#include "app/calculation_controller.h"
#include "app/display_controls.h"
#include "calc/superposition_faults.h"
#include "editor/result_display.h"
#include "model/text/number_text.h"
#include "model/types/model_type_procedures.h"
#include "overcurrent/ct_time_series.h"
#include "reports/phasor_windows.h"

namespace netprot {
namespace {

class PhasorTimePoint : public ::testing::Test, public testing::RelayNetwork {};

TEST_F(PhasorTimePoint, TheTimeFieldChoosesThePointTheBoxAndThePhasorsShow) {
  EarthedGenerator(96, 0);
  CreateResultBox(*ct);  // the box the currents are written in
  diagram.Calculation().stepCount = 28;
  Command(ApplOpCode::ThreePhaseFault, ApplOpCode::ThreePhaseFault);
  diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
  ASSERT_TRUE(ThreePhaseFaultWithMachines(diagram, false, nullptr).solved);

  PhasorWindowSet windows{diagram};
  CurrentPhasorWindow& currents = windows.currents;
  currents.buttonDown = true;
  currents.CurrTrafoMouseDw(*ct);
  ASSERT_EQ(currents.phase.NoOfItems(), 1);
  ResultDisplay display{diagram};
  display.SetCtBoxMode(CtBoxMode::Current);
  CalculationController calculations{diagram};
  DisplayControls controls{diagram, display, calculations};

  const CTStep atPoint = CTCurrentsAtTime(ct, 0.1f);
  const float steady = ParsePhasorText(currents.phase.Cell(4, 1)).magnitude;
  ASSERT_GT(std::fabs(atPoint.magnitudes[0] - steady), 1.0f) << "the generator's share decays";
  ASSERT_EQ(controls.TimeEdited("0.1", false).ground, TimeEditGround::Yellow);
  for (int p = 0; p < 3; ++p) {
    const PhasorText shown = ParsePhasorText(currents.phase.Cell(4, 1 + p));
    EXPECT_FLOAT_EQ(shown.magnitude, atPoint.magnitudes[p]) << p;
    EXPECT_FLOAT_EQ(shown.angle, atPoint.angles[p]) << p;
  }
  EXPECT_EQ(ct->GetDescr(6, DescrSlot::G1), FormatGeneral(atPoint.magnitudes[0], 8, 3));
  EXPECT_NEAR(ParsePhasorText(currents.sequence.Cell(4, 1)).magnitude, atPoint.magnitudes[0], 0.01f * steady)
      << "the sequence table follows: a balanced fault has the positive sequence alone";
}

}  // namespace
}  // namespace netprot
