// The operating time beside an overcurrent relay after the fault commands: a normal-inverse
// relay on the 110 kV side of a Yy transformer, the fault in the middle of a 20 kV line.
// Every short circuit, by IEC 60909 or followed over time, passes current through the
// transformer (its positive and negative sequences whatever the earthing), so the relay
// shows a time after each; the sequence impedances evaluate no relay.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../calc/fault_network_fixture.h"
#include "../model/model_procedures_fixture.h"
#include "app/calculation_controller.h"
#include "model/component/component_picture.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/transformers.h"
#include "model/relays/ct_data_record.h"
#include "overcurrent/relay_group_members.h"
#include "platform/recording_canvas.h"
#include "protection/chart/time_current_chart.h"
#include "protection/distance/distance_services.h"

namespace netprot {
namespace {

class RelayTimeLabel : public ::testing::Test, public testing::FaultNetwork {
 protected:
  RelayTimeLabel() {
    diagram.ModelProcedures().SetPictureTexts(&texts);
    diagram.Calculation().stepCount = 28;  // the time points of the faults followed over time
    diagram.Calculation().timeRangeIndex = 1;
    using F = FeederPar;
    Set(At("feeder_d_img", "F1", 1, 800, 480), {{F::Vpp, 110000.0}, {F::R1, 0.265}, {F::X1, 2.65}, {F::R0, 0.265},
                                               {F::X0, 2.65}, {F::R2, 0.265}, {F::X2, 2.65}});
    ct = &At("CurrTrafo_d_img", "CT2", 1, 800, 480);
    using C = CurrentTransformerPar;
    Set(*ct, {{C::PrimaryCurrent, 1.0}, {C::SecondaryCurrent, 1.0}, {C::Ratio, 1.0}});
    relay = &At("Relay_inv_a_img", "n1", 1, ct->GetNxy(3).x, ct->GetNxy(3).y);
    Set(*relay, {{InverseRelayPar::Is, 300.0}, {InverseRelayPar::K, 0.1}});
    using T = TransformatorYYPar;
    TComp& t1 = At("trafoyy_d_img", "T1", 1, ct->GetNxy(2).x, ct->GetNxy(2).y);
    Set(t1, {{T::V1, 110000.0}, {T::V2, 20000.0}, {T::X, 36.3}, {T::R, 3.025}, {T::Io1, 1.0}, {T::X0, 36.3},
             {T::R0, 3.025}, {T::Rg1, 0.0}, {T::Xg1, 0.0}, {T::Rg2, 0.0}, {T::Xg2, 0.0}, {T::VAn, 4e7},
             {T::TapMin, 1.0}, {T::TapMax, 1.0}, {T::Parall, 1.0}});
    TComp& line = At("Trline_d_img", "TL1", 1, t1.GetNxy(2).x, t1.GetNxy(2).y);
    testing::Line10km(line);
    const Point end = line.GetNxy(2);
    marker = &At("Short_d_img", "SC", 1, end.x, (line.GetNxy(1).y + end.y) / 2);
    testing::Load(At("Load_d_img", "Ld1", 1, end.x, end.y), 1e7, 20000.0);
  }

  // The command's click and its timer, as the buttons run them.
  bool Run(CalculationCommand command, bool iec) {
    diagram.Calculation().options.iecMethod = iec;
    const CommandPreparation click = calculations.Click(command);
    return click.prepared && calculations.TimerFired(click.timer).success;
  }
  bool LabelShown() const { return relay->GetpImage() != nullptr && relay->GetpImage()->visible; }

  TComp* ct = nullptr;
  TComp* relay = nullptr;
  TComp* marker = nullptr;
  testing::RecordingTexts texts;
  DistanceServices services;
  HandedResultPass resultPass{diagram, services};
  CalculationController calculations{diagram};
};

TEST_F(RelayTimeLabel, EveryShortCircuitShowsTheRelaysTime) {
  using C = CalculationCommand;
  for (const bool iec : {true, false}) {
    for (const C command : {C::ThreePhaseFault, C::LineToLineFault, C::LineToEarthFault, C::LineToLineToEarthFault}) {
      SCOPED_TRACE(std::string(CommandRow(command).caption) + (iec ? " IEC" : " superposition"));
      ASSERT_TRUE(Run(command, iec));
      EXPECT_TRUE(LabelShown());
      const std::string time = GetCompAcTime1(*ct)[0];
      EXPECT_GT(std::stof(time), 0.0f) << time;
      if (iec && command == C::ThreePhaseFault) {
        // IEC 60909 normal inverse: t = 0.14 k / ((I / Is)^0.02 - 1) at the transformer's current.
        const double i = std::hypot(ct->Results().GetVar(1), ct->Results().GetVar(2));
        EXPECT_NEAR(ct->Results().Overcurrent().times[0], 0.14 * 0.1 / (std::pow(i / 300.0, 0.02) - 1.0), 1e-4) << i;
        EXPECT_EQ(time, "   0.78");
      }
    }
  }
  ASSERT_TRUE(Run(C::SequenceImpedances, true));
  EXPECT_FALSE(LabelShown()) << "the sequence impedances evaluate no relay";
  // Nor does the chart's redraw or a click on the relay while their results show.
  RecalcActivationTimeAfterFault(*relay);
  EXPECT_FALSE(LabelShown());
}

// A fault refused after one that succeeded: the components still hold the earlier fault's
// currents, but neither the relay's label, nor a click on the relay or a redraw of the chart
// showing it, nor the chart's fault marks bring its time back until a fault succeeds again.
TEST_F(RelayTimeLabel, ARefusedFaultShowsNoEarlierTime) {
  using C = CalculationCommand;
  // The chart shows the relay; what one paint of it marks.
  TimeCurrentChart chart{diagram};
  chart.Resize(560, 336);
  const auto marked = [&] {
    RecordingCanvas canvas;
    chart.marks.Clear();
    chart.ShowRelay(relay, false);
    chart.Paint(canvas);
    return chart.marks.Entry(FaultMark::Initial).value > 0.0f;
  };
  struct Row {
    const char* name;
    std::function<void()> refuse, undo;
  };
  TComp* offTheNetwork = nullptr;
  const Row rows[] = {
      {"no marker in use", [&] { marker->ChangeInUseState(); }, [&] { marker->ChangeInUseState(); }},
      {"the marker dropped off the network",
       [&] {
         marker->ChangeInUseState();
         offTheNetwork = &At("Short_d_img", "SC2", 1, 64, -4);
       },
       [&] {
         offTheNetwork->ChangeInUseState();
         marker->ChangeInUseState();
       }},
  };
  for (const bool iec : {true, false}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (iec ? " IEC" : " superposition"));
      ASSERT_TRUE(Run(C::ThreePhaseFault, iec));
      ASSERT_TRUE(LabelShown());
      ASSERT_TRUE(marked());
      row.refuse();
      EXPECT_FALSE(Run(C::ThreePhaseFault, iec));
      EXPECT_FALSE(LabelShown());
      RecalcActivationTimeAfterFault(*relay);
      EXPECT_FALSE(LabelShown()) << "a click on the relay";
      EXPECT_FALSE(marked()) << "the chart marks the earlier fault";
      EXPECT_FALSE(LabelShown()) << "the chart's redraw";
      row.undo();
      ASSERT_TRUE(Run(C::ThreePhaseFault, iec));
      EXPECT_TRUE(LabelShown());
      EXPECT_TRUE(marked());
    }
  }
}

}  // namespace
}  // namespace netprot
