// Drawing a relay in the chart after a fault evaluates its group again, so that the times
// beside the relays on the diagram agree with the curves the chart shows.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "../overcurrent/relay_network_fixture.h"
#include "calc/iec_faults.h"
#include "model/component/component_picture.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data_record.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "overcurrent/trip_time_labels.h"
#include "platform/recording_canvas.h"
#include "protection/chart/time_current_chart.h"

namespace netprot {
namespace {

class ChartActivationTimes : public ::testing::Test, public testing::RelayNetwork {
 protected:
  void RunFault() {
    Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  }
  // The time the relay's label shows last ("t" and " =" with the time).
  std::string LabelTime() const {
    if (texts.written.empty()) return {};
    return texts.written.back().text;
  }
  void Draw(TimeCurrentChart& chart, TComp& relay) {
    chart.Resize(560, 336);
    chart.ShowRelay(&relay, false);
    RecordingCanvas canvas;
    chart.Paint(canvas);
  }
};

// A normal inverse relay of 300 A: its time multiplier doubled in the panel after the fault
// doubles the time beside it on the diagram and in its transformer's box as soon as the
// chart draws it; the diagram is told to show the boxes again.
TEST_F(ChartActivationTimes, DrawingARelayShowsItsNewTimeOnTheDiagram) {
  TComp& n1 = PlainRelay("Relay_inv_a_img", "n1", 300.0, 0.1);
  RunFault();
  const float before = std::stof(GetCompAcTime1(*ct)[0]);
  ASSERT_GT(before, 0.0f);
  ASSERT_EQ(LabelTime(), " =" + FormatFixed(before, 5, 2));

  int boxRefreshes = 0;
  const Subscription results = diagram.Events().results.Subscribe([&](ResultEvent event, TComp*) {
    if (event == ResultEvent::CurrentTransformerBoxes) ++boxRefreshes;
  });
  n1.PutPar(InverseRelayPar::K, 0.2f);
  texts.written.clear();
  TimeCurrentChart chart{diagram};
  Draw(chart, n1);
  const float after = std::stof(GetCompAcTime1(*ct)[0]);
  EXPECT_NEAR(after, 2.0f * before, 0.011f);
  EXPECT_EQ(LabelTime(), " =" + FormatFixed(after, 5, 2));
  ASSERT_NE(n1.GetpImage(), nullptr);
  EXPECT_TRUE(n1.GetpImage()->visible);
  EXPECT_GE(boxRefreshes, 1);
}

// A fault with the relay's chart open: the chart draws the relay after the group evaluation
// marked its fastest element, and that element's time stays red while the other rows keep
// their element colours; a fault after which another relay is the fastest takes the red.
TEST_F(ChartActivationTimes, TheFastestElementStaysRedWhileTheChartDrawsIt) {
  TComp& rc = RecloserPair();
  const auto colourOf = [this](std::string_view time) -> std::optional<Color> {
    for (auto w = texts.written.rbegin(); w != texts.written.rend(); ++w)
      if (w->text == time) return w->font.color;
    return std::nullopt;
  };
  TimeCurrentChart chart{diagram};
  for (const bool chartOpen : {false, true}) {
    SCOPED_TRACE(chartOpen ? "the chart open" : "the chart closed");
    texts.written.clear();
    if (chartOpen) chart.ShowRelay(&rc, false);
    RunFault();
    if (chartOpen) Draw(chart, rc);
    EXPECT_EQ(colourOf(" = 0.50"), kFastestElementColour);
    EXPECT_EQ(colourOf(" = 0.80"), kPhaseElementColour);
  }

  // A fast inverse-time relay on the same transformer is the fastest of the next fault: the
  // recloser, drawn again, shows no red.
  InverseRelayOn(*ct, "n1", 100.0, 0.01);
  RunFault();
  texts.written.clear();
  Draw(chart, rc);
  EXPECT_EQ(colourOf(" = 0.50"), kPhaseElementColour);
  EXPECT_EQ(colourOf(" = 0.80"), kPhaseElementColour);
}

// Without a fault's results (a load flow on show) drawing the relay leaves its labels alone.
TEST_F(ChartActivationTimes, WithoutFaultResultsNothingIsEvaluated) {
  TComp& n1 = PlainRelay("Relay_inv_a_img", "n1", 300.0, 0.1);
  RunFault();
  const std::string shown = GetCompAcTime1(*ct)[0];
  diagram.Calculation().applOp = ApplOpCode::LoadFlow;
  n1.PutPar(InverseRelayPar::K, 0.2f);
  texts.written.clear();
  TimeCurrentChart chart{diagram};
  Draw(chart, n1);
  EXPECT_EQ(GetCompAcTime1(*ct)[0], shown);
  EXPECT_TRUE(texts.written.empty());
}

// The sequence impedances, though a line-to-earth fault's run, evaluate no relay: neither the
// chart's redraw after them nor one after a later command (a copy) shows a time.
TEST_F(ChartActivationTimes, AfterTheSequenceImpedancesNothingIsEvaluated) {
  TComp& n1 = PlainRelay("Relay_inv_a_img", "n1", 300.0, 0.1);
  RunFault();
  Command(ApplOpCode::LineToEarthFault, CommandCodes::SequenceImpedances);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  texts.written.clear();
  TimeCurrentChart chart{diagram};
  Draw(chart, n1);
  EXPECT_TRUE(texts.written.empty());
  diagram.Calculation().commandCode = CommandCodes::Copy;
  Draw(chart, n1);
  EXPECT_TRUE(texts.written.empty());

  // A line-to-earth fault after them is evaluated.
  Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  texts.written.clear();
  Draw(chart, n1);
  EXPECT_FALSE(texts.written.empty());
}

}  // namespace
}  // namespace netprot
