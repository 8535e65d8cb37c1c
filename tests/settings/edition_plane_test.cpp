// The edition plane of the relay chart and the two settings windows: one plane, switched
// from any of them, with the test cells of the plane not edited in greyed and locked and
// those of the plane chosen started afresh.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../solver/solver_fixture.h"
#include "model/ports/relay_chart_port.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"
#include "settings/settings_display.h"
#include "settings/settings_windows.h"
#include "silent_ports.h"
#include "silent_views.h"

namespace netprot {
namespace {

// The chart holds the plane.
class PlaneChart final : public testing::SilentRelayChart {
 public:
  EditionPlane Plane() const override { return plane; }
  void SelectPlane(EditionPlane chosen) override { plane = chosen; }
  void ShowRelayCurve(TComp& relay) override { shown.push_back(&relay); }
  EditionPlane plane = EditionPlane::Phase;
  std::vector<TComp*> shown;
};

class ChartButtonView final : public testing::SilentPgqView {
 public:
  bool RelayChartButtonDown() const override { return down; }
  bool down = true;
};

constexpr int kTestRows[] = {kTestCurrentRow, kTestTimeRow, kTestMultiplesRow};

class EditionPlaneTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  EditionPlaneTest() : pgq(At("PGQrelay_d_img", "P1", 1, 0, 0)), rc(At("RCrelay_d_img", "RC1", 1, 300, 0)) {
    diagram.Settings().paramWindowGroups = ~0u;
    pgqWindow.SetView(&pgqView);
    rcWindow.SetView(&rcView);
    pgqWindow.RelayClicked(pgq);
    rcWindow.RelayClicked(rc);
  }

  SettingsWindow& Of(SettingsWindowKind kind) {
    return kind == SettingsWindowKind::Pgq ? static_cast<SettingsWindow&>(pgqWindow) : rcWindow;
  }
  static void FillTestCells(SettingsWindow& window, const std::string& text) {
    for (int c = 1; c < window.ColumnCount(); ++c)
      for (int r : kTestRows) window.Engine().SetCell(c, r, text);
  }

  TComp& pgq;
  TComp& rc;
  PlaneChart chart;
  ChartButtonView pgqView, rcView;
  SettingsWindows settingsWindows{diagram};
  PgqWindow pgqWindow{diagram, settingsWindows, chart};
  RecloserWindow rcWindow{diagram, settingsWindows, chart};
};

// The plane chosen in either window: its caption, the test cells greyed and locked, and
// those set to "0"; the chart and the other window take the same plane (whose own cells of
// the plane start from "0" too), and the chart shows the relay of the window chosen in.
TEST_F(EditionPlaneTest, TheTestCellsFollowThePlaneInBothWindows) {
  using K = SettingsWindowKind;
  using P = EditionPlane;
  struct Case {
    K kind;
    P plane;
    std::string caption;
    std::set<int> greyed;
    std::set<int> zeroed;
  };
  const Case cases[] = {
      {K::Pgq, P::Phase, "PHASE PLANE", {3}, {1, 2}},
      {K::Pgq, P::NegativeSequence, "Neg.Seq.Plane", {1, 2}, {3}},
      {K::Recloser, P::Phase, "PHASE PLANE", {5, 6}, {1, 2, 3, 4}},
      {K::Recloser, P::NegativeSequence, "NEGATIVE SEQUENCE PLANE", {1, 2, 3, 4}, {5, 6}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.caption);
    SettingsWindow& window = Of(t.kind);
    SettingsWindow& other = Of(t.kind == K::Pgq ? K::Recloser : K::Pgq);
    TComp* const relay = window.Relay();
    window.ChoosePlane(t.plane == P::Phase ? P::NegativeSequence : P::Phase);
    FillTestCells(window, "7");
    FillTestCells(other, "7");
    chart.shown.clear();

    window.ChoosePlane(t.plane);
    EXPECT_EQ(chart.plane, t.plane);
    EXPECT_EQ(chart.shown, std::vector<TComp*>{relay});
    EXPECT_TRUE(window.PlaneMenuEnabled());
    EXPECT_EQ(window.PlaneMenuCaption(), t.caption);
    for (int c = 1; c < window.ColumnCount(); ++c) {
      for (int r : kTestRows) {
        SCOPED_TRACE(::testing::Message() << "column " << c << ", row " << r);
        EXPECT_EQ(window.Grid().Text(c, r), t.zeroed.contains(c) ? "0" : "7");
        EXPECT_EQ(window.Grey(c, r), t.greyed.contains(c));
        EXPECT_EQ(window.Editable(c, r), !t.greyed.contains(c));
      }
    }
    EXPECT_EQ(other.Plane(), t.plane);
    EXPECT_EQ(other.PlaneMenuCaption(), EditionPlaneCaption(other.Grid().Layout().kind, t.plane));
    for (int c = 1; c < other.ColumnCount(); ++c) {
      const bool inPlane = ColumnInPlane(other.Grid().Layout().kind, c, t.plane);
      EXPECT_EQ(other.Grid().Text(c, kTestCurrentRow), inPlane ? "0" : "7") << "column " << c;
      EXPECT_EQ(other.Grey(c, kTestCurrentRow), !inPlane) << "column " << c;
    }
  }
}

// The plane already chosen changes nothing; the chart's own choice reaches both windows.
TEST_F(EditionPlaneTest, TheChartsChoiceReachesTheWindowsAndARepeatChangesNothing) {
  FillTestCells(pgqWindow, "7");
  pgqWindow.ChoosePlane(EditionPlane::Phase);
  EXPECT_EQ(pgqWindow.Grid().Text(1, kTestCurrentRow), "7");
  EXPECT_TRUE(chart.shown.empty());

  chart.plane = EditionPlane::NegativeSequence;
  diagram.Events().editionPlaneChosen.Notify(EditionPlane::NegativeSequence);
  EXPECT_EQ(pgqWindow.Grid().Text(3, kTestTimeRow), "0");
  EXPECT_EQ(pgqWindow.Grid().Text(1, kTestTimeRow), "7");
  EXPECT_TRUE(pgqWindow.Grey(1, kTestTimeRow));
  EXPECT_EQ(rcWindow.PlaneMenuCaption(), "NEGATIVE SEQUENCE PLANE");
  EXPECT_TRUE(chart.shown.empty()) << "the chart draws its own choice";
}

// With the relay-chart button up the plane menu reads "Edition plane" and does nothing to
// the test cells: they are all open.
TEST_F(EditionPlaneTest, WithoutTheChartButtonThePlaneLocksNothing) {
  chart.plane = EditionPlane::NegativeSequence;
  pgqView.down = false;
  EXPECT_FALSE(pgqWindow.PlaneMenuEnabled());
  EXPECT_EQ(pgqWindow.PlaneMenuCaption(), "Edition plane");
  for (int c = 1; c <= 3; ++c) {
    EXPECT_FALSE(pgqWindow.Grey(c, kTestCurrentRow)) << c;
    EXPECT_TRUE(pgqWindow.Editable(c, kTestCurrentRow)) << c;
  }
}

// Before the relay-chart button is first used the recloser window's plane menu reads
// "EDITION PLANE"; once the button went down and up again both windows read "Edition plane".
TEST_F(EditionPlaneTest, TheRecloserPlaneMenuReadsEditionPlaneInCapitalsUntilTheChartButtonIsUsed) {
  pgqView.down = rcView.down = false;
  EXPECT_EQ(rcWindow.PlaneMenuCaption(), "EDITION PLANE");
  EXPECT_EQ(pgqWindow.PlaneMenuCaption(), "Edition plane");
  pgqView.down = rcView.down = true;
  for (SettingsWindow* window : {static_cast<SettingsWindow*>(&pgqWindow), static_cast<SettingsWindow*>(&rcWindow)})
    window->RelayChartButtonChanged();
  EXPECT_EQ(rcWindow.PlaneMenuCaption(), "PHASE PLANE");
  pgqView.down = rcView.down = false;
  for (SettingsWindow* window : {static_cast<SettingsWindow*>(&pgqWindow), static_cast<SettingsWindow*>(&rcWindow)})
    window->RelayChartButtonChanged();
  EXPECT_EQ(rcWindow.PlaneMenuCaption(), "Edition plane");
  EXPECT_EQ(pgqWindow.PlaneMenuCaption(), "Edition plane");
}

}  // namespace
}  // namespace netprot
