// Where a distance relay's pin is: the relay measures the voltage of the node its own pin is
// on and the current of the transformer whose secondary pin its current lead touches. A relay
// hung on its transformer with its pin on no node of the network measures no impedance:
// its box, its result texts, the report and the message say so instead of showing numbers
// made of 0 V or of the pre-fault source voltage.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "../calc/fault_network_fixture.h"
#include "../model/model_procedures_fixture.h"
#include "app/calculation_run.h"
#include "calc/iec_faults.h"
#include "editor/component_result_text.h"
#include "editor/more_result_text.h"
#include "editor/result_display.h"
#include "model/component/component_picture.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/ports/message_button.h"
#include "model/relays/distance_relay_pin.h"
#include "model/relays/relay_ct_links.h"
#include "model/results/calculation_progress.h"
#include "model/results/result_view.h"
#include "model/types/model_type_procedures.h"
#include "overcurrent/loop_impedances.h"
#include "protection/distance/distance_refresh.h"
#include "protection/distance/distance_services.h"
#include "reports/report_rows.h"

namespace netprot {
namespace {

using testing::Cx;

// The user's feeder: a 20 kV source on bus B1, a current transformer, a 10 km line
// (0.16 + j0.35 ohm/km) with the fault marker at its middle and a load at its end; the mho
// relay "zm1" with the user's settings hangs on the transformer. Its pin lies 32 pixels
// right of the transformer's top pin, where B1 reaches only when it is drawn long.
class DistanceRelayPlacement : public ::testing::Test, public testing::FaultNetwork {
 protected:
  static constexpr Point kTop{800, 544};

  DistanceRelayPlacement() {
    diagram.ModelProcedures().SetPictureTexts(&texts);
    diagram.Settings().distancePlaneMode = "auto";
    diagram.Settings().zeroVoltageMode = "+-";
  }

  // The feeder; `busEnd` is B1's right end.
  void Network(int busEnd) {
    Bus("B1", kTop.x - 32, busEnd, kTop.y, 20000.0f);
    testing::Feeder20kV500MVA(At("feeder_d_img", "F1", 1, kTop.x, kTop.y));
    ct = &At("CurrTrafo_d_img", "CT1", 1, kTop.x, kTop.y);
    TComp& line = At("Trline_d_img", "TL1", 1, ct->GetNxy(2).x, ct->GetNxy(2).y);
    testing::Line10km(line);
    const Point end = line.GetNxy(2);
    At("Short_d_img", "SC", 1, end.x, (line.GetNxy(1).y + end.y) / 2);
    testing::Load(At("Load_d_img", "Ld1", 1, end.x, end.y), 1e7, 20000.0);
  }

  // The relay hung on the transformer: the point 16 pixels below its snap point on the
  // transformer's secondary pin.
  TComp& HungRelay(std::string_view image) {
    relay = &At(image, "zm1", 1, 0, 0);
    const Point hook = RelayHookPoint(*relay), secondary = ct->GetNxy(3);
    relay->SetCoord(relay->Left() + secondary.x - hook.x, relay->Top() + secondary.y - hook.y);
    if (relay->GetpImage() == nullptr) CreateResultBox(*relay);
    // The user's settings: three zones in both planes along the line angle.
    relay->PutPar(DistanceRelayPar::K0, 0.793f);
    relay->PutPar(DistanceRelayPar::K0Angle, 2.77f);
    relay->PutPar(MhoPar::Zang, 65.4f);
    const float reaches[] = {3.08f, 4.62f, 7.7f, 0.0f, 0.0f}, times[] = {0.0f, 0.3f, 0.6f, 0.0f, 0.0f};
    for (int k = 0; k < kDistanceZones; ++k) {
      for (const int first : {Slot(MhoPar::PhaseReach1), Slot(MhoPar::GroundReach1)})
        relay->PutPar(first + k, reaches[k]);
      for (const int first : {Slot(MhoPar::PhaseTime1), Slot(MhoPar::GroundTime1)}) relay->PutPar(first + k, times[k]);
    }
    relay->PutPar(kMhoSlots.lineImpedance, 3.848f);
    relay->PutPar(kMhoSlots.lineAngle, 65.4f);
    relay->PutPar(kMhoSlots.options, 0.0f);
    return *relay;
  }

  // "IEC" down, "3ph": the fault as the command runs it, its messages on the button.
  void IecThreePhaseFault() {
    Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    ASSERT_TRUE(RunCheckingResults(diagram, messages, NoCalculationProgress(),
                                   [this] { return ThreePhaseFaultIEC(diagram).solved; }));
  }

  // The report and the result texts show no impedance and no zone, and say why.
  void ExpectNoImpedanceShown(const std::string& why) {
    const ReportRows rows = PhaseRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text.substr(0, 17), "-      --?--   --") << rows[0].text;
    EXPECT_EQ(rows[0].text.find("\xB0Z"), std::string::npos) << rows[0].text;
    const ResultView view = CurrentResultView(diagram);
    const ResultText more = RelayMoreResultText(*relay, view);
    EXPECT_EQ(more.lines, (std::vector<std::string>{more.lines[0], " ", "Z = ??", why, "------", "dir = ?"}));
    ResultLineState state;
    const ResultText listing = ComponentResultText(*relay, view, state);
    for (const std::string& line : listing.lines) EXPECT_NE(line.substr(0, 1), "Z") << line;
    EXPECT_EQ(listing.lines.back(), why);
  }

  ReportRows PhaseRows() {
    const RowSource source{diagram, CurrentResultView(diagram), &services};
    return DistanceImpedanceRows(source, 2, true, 3, true);
  }
  bool MessageShown() const {
    const std::string shown = MessageButtonCaption(NoNetworkVoltageMessage(*relay));
    return std::find(host.messages.begin(), host.messages.end(), shown) != host.messages.end();
  }

  TComp* ct = nullptr;
  TComp* relay = nullptr;
  testing::RecordingTexts texts;
  DistanceServices services;
  HandedResultPass resultPass{diagram, services};
  ResultDisplay display{diagram};
};

TEST_F(DistanceRelayPlacement, ARelayWithItsPinOnTheBusMeasuresTheLoopToTheFault) {
  Network(kTop.x + 48);
  HungRelay("measZ_d_img");
  ASSERT_EQ(relay->GetNxy(1), (Point{kTop.x + 32, kTop.y})) << "on B1";
  IecThreePhaseFault();
  ASSERT_EQ(relay->GetipComp(), ct);
  EXPECT_FALSE(MeasuresNoNetworkVoltage(*relay));

  // Half the line: (0.16 + j0.35) ohm/km x 10 km / 2 = 0.8 + j1.75 ohm, 1.924 ohm at 65.4 deg.
  const Cx half = Cx(0.16, 0.35) * 10.0 / 2.0;
  for (int p = 0; p < 3; ++p) {
    const Cx z{relay->Results().GetVar(1 + p * relay->Results().GetNvar()),
               relay->Results().GetVar(2 + p * relay->Results().GetNvar())};
    EXPECT_LE(std::abs(z - half), 1e-3 * std::abs(half)) << "loop " << p << ": " << z;
  }
  EXPECT_EQ(relay->Results().Distance().boxTexts, (DescrTriple{"1.92", "1\xB0Z 0.0s", "65.4\xB0"}));
  EXPECT_TRUE(relay->GetpImage()->visible);
  EXPECT_EQ(relay->Results().Distance().phase.direction, 1) << "forward";
  EXPECT_FALSE(MessageShown());

  // The report marks the loop by the direction the box's zone decision took.
  const ReportRows rows = PhaseRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text.substr(0, 2), "F ") << rows[0].text;
  EXPECT_NE(rows[0].text.find("1.924"), std::string::npos) << rows[0].text;
  EXPECT_EQ(rows[0].text.substr(rows[0].text.size() - 10), "  1\xB0Z 0.0s") << rows[0].text;
  const ResultText more = RelayMoreResultText(*relay, CurrentResultView(diagram));
  EXPECT_EQ(more.lines.back(), "dir = F");
}

// Hung on the transformer but with its pin where no component of the network is: alone
// (the user's diagram), wired to the transformer's secondary pin, on a fault marker, on a
// voltmeter, on a bus that touches nothing else.
TEST_F(DistanceRelayPlacement, ARelayWhosePinIsOnNoBusShowsWhyAndNoNumbers) {
  struct Case {
    const char* name;
    const char* image;
    const char* company;  // what else is at the relay's pin
    bool wiredToSecondary = false;
  };
  const Case cases[] = {
      {"alone", "measZ_d_img", nullptr},
      {"wired to the secondary pin", "measZ_d_img", nullptr, true},
      {"on a fault marker", "measZ_d_img", "Short_d_img"},
      {"on a voltmeter", "measZ_d_img", "VoltMeter_a_img"},
      {"on a bus of its own", "measZ_d_img", "bush_a_img"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    diagram.FreeSchComp();
    host.messages.clear();
    Network(kTop.x + 16);
    HungRelay(c.image);
    const Point pin = relay->GetNxy(1);
    if (c.company != nullptr) At(c.company, "other", 1, pin.x, pin.y);
    if (c.wiredToSecondary) {
      const Point secondary = ct->GetNxy(3);
      VWire("W1", pin.x, pin.y, secondary.y);
      HWire("W2", secondary.x, pin.x, secondary.y);
    }
    IecThreePhaseFault();
    ASSERT_EQ(relay->GetipComp(), ct) << "it hangs on the transformer";
    EXPECT_TRUE(MeasuresNoNetworkVoltage(*relay));

    // No loop value, no direction, no zone; the box says why.
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(relay->Results().GetVar(1 + p * relay->Results().GetNvar()), kNoLoopValue.re);
      EXPECT_EQ(relay->Results().GetVar(2 + p * relay->Results().GetNvar()), kNoLoopValue.im);
    }
    EXPECT_EQ(relay->Results().Distance().phase.direction, 0);
    EXPECT_EQ(relay->Results().Distance().ground.direction, 0);
    EXPECT_EQ(relay->Results().Distance().boxTexts, (DescrTriple{"??", "------", "no bus"}));
    EXPECT_TRUE(relay->GetpImage()->visible);
    EXPECT_TRUE(MessageShown()) << (host.messages.empty() ? "" : host.messages.back());

    // Neither the report nor the result texts show an impedance or a voltage.
    ExpectNoImpedanceShown(kNoVoltageResultLine);
    ResultLineState state;
    for (const std::string& line : ComponentResultText(*relay, CurrentResultView(diagram), state).lines)
      EXPECT_NE(line.substr(0, 1), "V") << line;
  }
}

// A relay with its pin on the bus that hangs on no current transformer measures no current:
// no impedance, no zone and no direction, and its box, its result texts, the report and the
// message say why. A relay moved off its transformer forgets it at the next calculation.
TEST_F(DistanceRelayPlacement, ARelayOnNoCurrentTransformerShowsWhyAndNoDirection) {
  for (const bool hungBefore : {false, true}) {
    SCOPED_TRACE(hungBefore ? "moved off its transformer" : "never hung");
    diagram.FreeSchComp();
    host.messages.clear();
    Network(kTop.x + 96);
    HungRelay("measZ_d_img");
    if (hungBefore) {
      IecThreePhaseFault();
      ASSERT_EQ(relay->GetipComp(), ct);
    }
    relay->IncrCoord(32, 0);  // its pin still on B1, its lead on nothing
    IecThreePhaseFault();
    EXPECT_EQ(relay->GetipComp(), nullptr);
    EXPECT_FALSE(MeasuresNoNetworkVoltage(*relay));
    EXPECT_TRUE(MeasuresNoCurrent(*relay));

    EXPECT_EQ(relay->Results().Distance().phase.direction, 0);
    EXPECT_EQ(relay->Results().Distance().ground.direction, 0);
    EXPECT_EQ(relay->Results().Distance().boxTexts, (DescrTriple{"??", "------", "no CT"}));
    const std::string said = MessageButtonCaption(NoCurrentTransformerMessage(*relay));
    EXPECT_NE(std::find(host.messages.begin(), host.messages.end(), said), host.messages.end());
    EXPECT_FALSE(MessageShown()) << "its pin is on the bus";

    ExpectNoImpedanceShown(kNoCurrentResultLine);
  }
}

// Each palette tab's relay hangs on that tab's transformer where their leads meet, on the
// grid: beside an upright transformer, below a sideways one. Its pin then lies on the line
// through the transformer's pin 1 across the conductor, so the bus the transformer hangs
// on, drawn on to the relay's pin, gives it its voltage.
TEST_F(DistanceRelayPlacement, TheRelayOfEachPaletteTabHangsOnThatTabsTransformer) {
  for (const char* tab : {"d", "u", "r", "l"}) {
    SCOPED_TRACE(tab);
    const auto image = [tab](std::string_view stem) { return std::string(stem) + "_" + tab + "_img"; };
    diagram.FreeSchComp();
    host.messages.clear();
    ct = &At(image("CurrTrafo"), "CT1", 1, kTop.x, kTop.y);
    HungRelay(image("measZ"));
    EXPECT_EQ(relay->SnappedPosition(relay->Left(), relay->Top()), (Point{relay->Left(), relay->Top()}))
        << "hung where a drop or a drag puts it";
    EXPECT_EQ(ct->SnappedPosition(ct->Left(), ct->Top()), (Point{ct->Left(), ct->Top()}));

    // The bus from the feeder past the transformer's pin 1 to the relay's pin.
    const Point pin = relay->GetNxy(1);
    if (pin.y == kTop.y) {
      Bus("B1", std::min(kTop.x, pin.x) - 32, std::max(kTop.x, pin.x), kTop.y, 20000.0f);
      testing::Feeder20kV500MVA(At("feeder_d_img", "F1", 1, std::min(kTop.x, pin.x) - 32, kTop.y));
    } else {
      ASSERT_EQ(pin.x, kTop.x) << "the relay's pin lies across the conductor from pin 1";
      VWire("B1", kTop.x, std::min(kTop.y, pin.y) - 32, std::max(kTop.y, pin.y), "busv_a_img")
          .PutPar(BusPar::Vn, 20000.0f);
      testing::Feeder20kV500MVA(At("feeder_d_img", "F1", 1, kTop.x, std::min(kTop.y, pin.y) - 32));
    }
    TComp& line = At(image("Trline"), "TL1", 1, ct->GetNxy(2).x, ct->GetNxy(2).y);
    testing::Line10km(line);
    const Point start = line.GetNxy(1), end = line.GetNxy(2);
    At("Short_d_img", "SC", 1, (start.x + end.x) / 2, (start.y + end.y) / 2);
    testing::Load(At("Load_d_img", "Ld1", 1, end.x, end.y), 1e7, 20000.0);

    IecThreePhaseFault();
    EXPECT_EQ(relay->GetipComp(), ct);
    EXPECT_FALSE(MeasuresNoNetworkVoltage(*relay));
    EXPECT_EQ(relay->Results().Distance().boxTexts, (DescrTriple{"1.92", "1\xB0Z 0.0s", "65.4\xB0"}));
    EXPECT_EQ(relay->Results().Distance().phase.direction, 1) << "forward, the transformer's arrow";
    EXPECT_FALSE(MessageShown());
  }
}

// The message about the pin belongs to the run that found it. The relay shown in its
// window between two runs chooses its loops again, which says nothing: once the pin is
// wired to the bus, the next run shows the loop to the fault and no message.
TEST_F(DistanceRelayPlacement, ThePinMessageBelongsToTheRunThatFoundIt) {
  Network(kTop.x + 16);
  HungRelay("measZ_d_img");
  IecThreePhaseFault();
  ASSERT_TRUE(MeasuresNoNetworkVoltage(*relay));
  EXPECT_TRUE(MessageShown());
  host.messages.clear();

  RefreshDistanceRelay(*relay);  // the relay clicked: its window shows it
  EXPECT_TRUE(diagram.Calculation().messages.empty());

  HWire("W1", kTop.x + 16, relay->GetNxy(1).x, kTop.y);  // its pin wired to B1
  IecThreePhaseFault();
  ASSERT_FALSE(MeasuresNoNetworkVoltage(*relay));
  EXPECT_EQ(relay->Results().Distance().boxTexts[0], "1.92");
  EXPECT_FALSE(MessageShown()) << (host.messages.empty() ? "" : host.messages.back());
}

}  // namespace
}  // namespace netprot
