// The relays' procedures tell the diagram what happened to a relay; the relay chart's
// procedures answer in the chart window for the relays it shows, and the link passes on to
// the window attached.

#include "protection/chart/relay_chart_procedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/diagram_fixture.h"
#include "../support/bound_procedures.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/relays.h"
#include "model/types/procedure_table.h"
#include "protection/chart/relay_chart_link.h"
#include "silent_ports.h"

namespace netprot {
namespace {

class RecordingChart final : public testing::SilentRelayChart {
 public:
  void ShowRelayCurve(TComp& relay) override { calls.push_back("show " + relay.GetName()); }
  void ShowRelayCurveIfVisible(TComp& relay) override { calls.push_back("if visible " + relay.GetName()); }
  void RelayDeleted(TComp& relay) override { calls.push_back("deleted " + relay.GetName()); }
  void RelayGroupChanged(const TComp& relay) override { calls.push_back("group " + relay.GetName()); }
  void ComponentRelabelled(const TComp& component) override { calls.push_back("renamed " + component.GetName()); }
  void RedrawIfVisible() override { calls.emplace_back("redraw"); }
  EditionPlane Plane() const override { return EditionPlane::NegativeSequence; }
  void SelectPlane(EditionPlane plane) override { selected.push_back(plane); }
  std::vector<std::string> calls;
  std::vector<EditionPlane> selected;
};

class RelayChartProceduresTest : public testing::DiagramTest {
 protected:
  // What the chart is told when the diagram announces each of these of the component.
  std::vector<std::string> Told(TComp& c) {
    chart.calls.clear();
    DiagramEvents& events = diagram.Events();
    events.componentClicked.Notify(c);
    events.componentRecalculated.Notify(c);
    events.componentDeleting.Notify(c);
    events.componentCreated.Notify(c);
    events.componentStarted.Notify(c);
    return chart.calls;
  }

  RecordingChart chart;
  RelayChartProcedures procedures{diagram, chart};
};

TEST_F(RelayChartProceduresTest, EachKindOfRelayIsAnsweredForWhatTheChartShowsOfIt) {
  struct Case {
    const char* image;
    std::vector<std::string> told;
  };
  const auto plain = [](const std::string& name) {
    return std::vector<std::string>{"show " + name, "if visible " + name, "deleted " + name};
  };
  const Case cases[] = {
      {"Relay_a_img", plain("relay")},
      {"Relay_inv_a_img", plain("relay (normal inverse)")},
      {"Relay_vinv_a_img", plain("relay (very inverse)")},
      {"Relay_einv_a_img", plain("relay (extremely inverse)")},
      {"Relay_Ltinv_a_img", plain("relay (long time inverse)")},
      // The setting relays' own windows show them; the chart only lets them go.
      {"PGQrelay_d_img", {"deleted " + std::string(kPgqOvercurrentRelay)}},
      {"EMrelay_d_img", {"deleted " + std::string(kElectromechanicalRelay)}},
      {"RCrelay_d_img", {"deleted " + std::string(kRecloserRelay)}},
      {"UDrelay_d_img", {"deleted " + std::string(kUserDefinedRelay)}},
      {"measZ_d_img", {}},
      {"Trline_d_img", {}},
      {"CurrTrafo_d_img", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    EXPECT_EQ(Told(Place(c.image)), c.told);
  }
}

TEST_F(RelayChartProceduresTest, GroupsLoadedAndOtherCurvesChangedDrawTheChartAgain) {
  TComp& pgq = Place("PGQrelay_d_img");
  diagram.Events().relayGroupLoaded.Notify(pgq);
  diagram.Events().chartCurvesChanged.Notify();
  EXPECT_EQ(chart.calls, (std::vector<std::string>{"group " + std::string(kPgqOvercurrentRelay), "redraw"}));
}

// A component renamed, whatever its kind, goes to the chart, which knows what it names.
TEST_F(RelayChartProceduresTest, ARenamedComponentIsPassedToTheChart) {
  for (const char* image : {"PGQrelay_d_img", "CurrTrafo_d_img"}) {
    TComp& c = Place(image);
    chart.calls.clear();
    diagram.Events().componentRelabelled.Notify(c);
    EXPECT_EQ(chart.calls, std::vector<std::string>{"renamed " + c.GetName()}) << image;
  }
}

// The procedures under the names the palette binds; a relay not being deleted is not let go.
TEST_F(RelayChartProceduresTest, TheBoundProceduresAnnounceTheirRelay) {
  using S = ProcedureSlot;
  static constexpr PendingProcedure kPending[] = {
      {ForType(kRelay), S::RePro, "ShowRelayCurveIf"},
      {ForType(kRelay), S::MouseDw, "RelayMouseDw"},
      {ForType(kRelay), S::DelPro, "RelayDelPro"},
  };
  TypeProcedureTable slots;
  ASSERT_NO_FATAL_FAILURE(testing::BindProcedures(kPending, ProvideRelayChartProcedures, "Relay_a_img", slots));
  TComp& relay = Place("Relay_a_img");
  slots.MouseDw(relay);
  slots.RePro(relay);
  slots.DelPro(relay);
  EXPECT_EQ(chart.calls, (std::vector<std::string>{"show relay", "if visible relay"}));
}

TEST(RelayChartLinkTest, PassesOnToTheWindowAttachedAndAsksNothingWithoutOne) {
  RelayChartLink link;
  EXPECT_EQ(link.Plane(), EditionPlane::Phase) << "no window: the port's own answer";
  RecordingChart chart;
  link.Attach(&chart);
  EXPECT_EQ(link.Plane(), EditionPlane::NegativeSequence);
  link.SelectPlane(EditionPlane::Phase);
  EXPECT_EQ(chart.selected, std::vector<EditionPlane>{EditionPlane::Phase});
  link.Attach(nullptr);
  link.SelectPlane(EditionPlane::NegativeSequence);
  EXPECT_EQ(chart.selected.size(), 1u);
  EXPECT_EQ(link.Plane(), EditionPlane::Phase);
}

}  // namespace
}  // namespace netprot
