// A mho relay after real IEC 60909 earth faults on a radial network: the loop impedance it
// measures, the zone it reaches, its result box and the report's rows, with the
// protection the main window installs.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "../calc/fault_network_fixture.h"
#include "../model/model_procedures_fixture.h"
#include "app/all_short_controller.h"
#include "app/calculation_controller.h"
#include "app/display_controls.h"
#include "calc/iec_faults.h"
#include "calc/superposition_faults.h"
#include "editor/result_boxes.h"
#include "editor/result_display.h"
#include "model/component/component_picture.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/faults.h"
#include "model/kinds/lines.h"
#include "model/ports/message_button.h"
#include "model/ports/editor_services.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/relay_ct_links.h"
#include "model/results/result_view.h"
#include "model/text/number_text.h"
#include "model/types/model_type_procedures.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_outcomes.h"
#include "protection/distance/distance_procedures.h"
#include "protection/distance/distance_refresh.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/distance_services.h"
#include "protection/distance/zone_evaluation.h"
#include "reports/report_rows.h"

namespace netprot {
namespace {

using testing::Cx;

// A 20 kV feeder on bus B1 feeds two identical 10 km lines in a row through a current
// transformer; no loads, no line capacitance. Each line is drawn as two sections so that
// a fault can sit at 50 % of the first line or 20 % into the second. The mho relay hangs
// on the transformer and takes its voltage from B1.
class DistanceProtection : public ::testing::Test, public testing::FaultNetwork {
 protected:
  static constexpr double kLength = 10.0;
  static constexpr Cx kZ1PerKm{0.1, 0.4};
  static constexpr Cx kZ0PerKm{0.25, 1.1};

  DistanceProtection() {
    diagram.ModelProcedures().SetPictureTexts(&texts);
    Bus("B1", 0, 256, 0, 20000.0f);
    testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 32, 0));
    ct = &At("CurrTrafo_d_img", "CT", 1, 128, 0);
    Point end = ct->GetNxy(2);
    for (const double share : {0.5, 0.5, 0.2, 0.8}) end = Section(end, share * kLength);
    faultAtHalf = &Marker(junctions[0]);
    faultInSecond = &Marker(junctions[2]);

    relay = &At("measZ_d_img", "D", 1, 0, 0);
    const Point hook = RelayHookPoint(*relay);
    const Point secondary = ct->GetNxy(3);
    relay->SetCoord(relay->Left() + secondary.x - hook.x, relay->Top() + secondary.y - hook.y);
    const Point pin = relay->GetNxy(1);
    VWire("W", pin.x, std::min(pin.y, 0), std::max(pin.y, 0));
    if (relay->GetpImage() == nullptr) CreateResultBox(*relay);

    // Zones 1 and 2 on the residual plane along the line angle: 80 % and 150 % of a line.
    const Cx z1 = kLength * kZ1PerKm;
    const float angle = static_cast<float>(std::arg(z1) * 180.0 / 3.14159265358979);
    const Cx k0 = (kZ0PerKm - kZ1PerKm) / (3.0 * kZ1PerKm);
    relay->PutPar(DistanceRelayPar::K0, static_cast<float>(std::abs(k0)));
    relay->PutPar(DistanceRelayPar::K0Angle, static_cast<float>(std::arg(k0) * 180.0 / 3.14159265358979));
    relay->PutPar(MhoPar::Zang, angle);
    relay->PutPar(kMhoSlots.lineImpedance, static_cast<float>(std::abs(z1)));
    relay->PutPar(kMhoSlots.lineAngle, angle);
    for (int k = 0; k < kDistanceZones; ++k) {
      relay->PutPar(Slot(MhoPar::PhaseReach1) + k, 0.0f);
      relay->PutPar(Slot(MhoPar::GroundReach1) + k, 0.0f);
    }
    relay->PutPar(MhoPar::GroundReach1, static_cast<float>(0.8 * std::abs(z1)));
    relay->PutPar(MhoPar::GroundTime1, 0.0f);
    relay->PutPar(Slot(MhoPar::GroundReach1) + 1, static_cast<float>(1.5 * std::abs(z1)));
    relay->PutPar(Slot(MhoPar::GroundTime1) + 1, 0.4f);
    relay->PutPar(kMhoSlots.options, 0.0f);

    diagram.Settings().distancePlaneMode = "auto";
    diagram.Settings().zeroVoltageMode = "+-";
  }

  // A line section of `km` from `from` down to a junction bus; the section's far end.
  Point Section(Point from, double km) {
    TComp& line = At("Trline_d_img", "L" + std::to_string(junctions.size() + 1), 1, from.x, from.y);
    using L = LinePar;
    Set(line, {{L::R1, kZ1PerKm.real()},
               {L::B, 0.0},
               {L::X1, kZ1PerKm.imag()},
               {L::Length, km},
               {L::R0, kZ0PerKm.real()},
               {L::X0, kZ0PerKm.imag()},
               {L::Parall, 1.0}});
    const Point to = line.GetNxy(2);
    Bus("J" + std::to_string(junctions.size() + 1), to.x - 64, to.x + 64, to.y, 20000.0f);
    junctions.push_back(to);
    return to;
  }
  TComp& Marker(Point junction) {
    TComp& marker = At("Short_d_img", "SC" + std::to_string(junction.y), 1, junction.x + 32, junction.y);
    marker.ChangeInUseState();
    return marker;
  }
  // An IEC 60909 line-to-earth fault at the marker, as the command runs it.
  void EarthFaultAt(TComp& marker) {
    for (TComp* m : {faultAtHalf, faultInSecond})
      if (m->IsInUse() != (m == &marker)) m->ChangeInUseState();
    Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
    diagram.Calculation().groundLoopFlag = 1;
    ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  }
  static void ExpectLoop(const TComplex& got, const Cx& want) {
    const double error = std::abs(Cx(got.re, got.im) - want);
    EXPECT_LE(error, 1e-3 * std::abs(want)) << "got " << got.re << " + j" << got.im << ", want " << want;
  }
  ReportRows GroundRows() {
    const RowSource source{diagram, CurrentResultView(diagram), &services};
    return DistanceImpedanceRows(source, 1, true, 3, true);
  }

  std::vector<Point> junctions;
  TComp* ct = nullptr;
  TComp* relay = nullptr;
  TComp* faultAtHalf = nullptr;
  TComp* faultInSecond = nullptr;
  testing::RecordingTexts texts;
  DistanceServices services;
  HandedResultPass resultPass{diagram, services};
  ResultDisplay display{diagram};
};

TEST_F(DistanceProtection, AnEarthFaultHalfWayAlongTheFirstLineIsInZoneOne) {
  EarthFaultAt(*faultAtHalf);
  ASSERT_EQ(relay->GetipComp(), ct);
  const Cx z1 = kLength * kZ1PerKm;
  ExpectLoop({relay->Results().GetVar(1), relay->Results().GetVar(2)}, 0.5 * z1);
  EXPECT_FALSE(diagram.Calculation().distancePhasePlane) << "the earth loops are shown";

  // The box, refreshed by the fault: |Z|, its angle and the zone, kept for the reports.
  EXPECT_TRUE(relay->GetpImage()->visible);
  const DescrTriple box = relay->Results().Distance().boxTexts;
  EXPECT_EQ(box[0], "2.06");
  EXPECT_EQ(box[1], "1\xB0Z 0.0s");
  EXPECT_EQ(box[2], "76.0\xB0");
  EXPECT_EQ(relay->Results().Distance().ground.direction, 1) << "forward";

  // The report's ground-loop row: forward, the measured loop, the zone.
  const ReportRows rows = GroundRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label, "D");
  EXPECT_EQ(rows[0].text.substr(0, 2), "F ");
  EXPECT_NE(rows[0].text.find("2.062"), std::string::npos) << rows[0].text;
  EXPECT_EQ(rows[0].text.substr(rows[0].text.size() - 10), "  1\xB0Z 0.0s") << rows[0].text;
}

TEST_F(DistanceProtection, AnEarthFaultInTheSecondLineIsInZoneTwo) {
  EarthFaultAt(*faultInSecond);
  const Cx z1 = kLength * kZ1PerKm;
  ExpectLoop({relay->Results().GetVar(1), relay->Results().GetVar(2)}, 1.2 * z1);
  const DistancePlaneOutcome& loops = relay->Results().Distance().ground;
  ExpectLoop(loops.loops[0], 1.2 * z1);
  EXPECT_EQ(loops.zoneText, "2\xB0Z 0.4s");
  EXPECT_EQ(loops.direction, 1);
  EXPECT_EQ(relay->Results().Distance().boxTexts[1], "2\xB0Z 0.4s");
  EXPECT_EQ(relay->Results().Distance().boxTexts[0], "4.95");

  // The same fault seen on the phase plane: no phase zone is set.
  relay->SetAltState(true);
  display.UpdateDistanceRelayBoxes();
  EXPECT_EQ(relay->Results().Distance().boxTexts[1], kNoZoneText);
}

// The box's texts are results: "Clear results" and the faults at all buses (which measure
// no relay) leave none beside the relay, and a click on the relay after them draws no box
// of zeros; the next fault gives them again.
TEST_F(DistanceProtection, ClearedResultsAndTheFaultsAtAllBusesLeaveNoBoxTexts) {
  const auto boxTexts = [this] { return relay->Results().Distance().boxTexts; };
  const DescrTriple none{};
  EarthFaultAt(*faultInSecond);
  ASSERT_EQ(boxTexts()[1], "2\xB0Z 0.4s");

  Command(ApplOpCode::Cleared, CommandCodes::ClearResults);
  ClearComponentResults(diagram);
  EXPECT_EQ(boxTexts(), none);
  RefreshDistanceRelay(*relay);  // the relay clicked
  EXPECT_EQ(boxTexts(), none);
  EXPECT_FALSE(relay->GetpImage()->visible);

  EarthFaultAt(*faultInSecond);
  ASSERT_EQ(boxTexts()[1], "2\xB0Z 0.4s");
  AllShortController all{diagram, display, NoEditorServices()};
  all.Choices().type = AllShortType::LineEarth;
  ASSERT_TRUE(all.CalcButClick("a").startTimer);
  ASSERT_TRUE(all.ShortCircTimerTimer().calculated);
  EXPECT_EQ(boxTexts(), none);
  RefreshDistanceRelay(*relay);
  display.UpdateDistanceRelayBoxes();  // the phase button
  EXPECT_EQ(boxTexts(), none);
  EXPECT_FALSE(relay->GetpImage()->visible);

  EarthFaultAt(*faultInSecond);
  EXPECT_EQ(boxTexts()[1], "2\xB0Z 0.4s");
}

// A fault command refused before it calculates (its marker dropped off the network, or no
// marker in use) says why and changes no result; the relay's box goes with the relays'
// time labels, the texts beside the relay as well as its image.
TEST_F(DistanceProtection, ARefusedFaultCommandTakesTheBoxAwayAndKeepsTheResults) {
  CalculationController calculations{diagram};
  calculations.SetMessages(messages);
  DisplayControls controls{diagram, display, calculations};
  const Point onBus = faultInSecond->GetNxy(1);
  struct Row {
    const char* name;
    Point markerPin;
    bool markerInUse;
    std::string said;
  };
  const Row rows[] = {
      {"marker 4 pixels off the bus", {onBus.x, onBus.y - 4}, true,
       "The \"Short Circuit\" marker touches nothing of the network: its pin (the small triangle) must touch a bus, "
       "a line end or a line's middle"},
      {"no marker in use", onBus, false, kNoShortCircuit},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(EarthFaultAt(*faultInSecond));  // the marker in use alone
    diagram.Calculation().options.iecMethod = true;
    ASSERT_TRUE(calculations.TimerFired(calculations.Click(CalculationCommand::LineToEarthFault).timer).success);
    ASSERT_EQ(relay->Results().Distance().boxTexts[1], "2\xB0Z 0.4s");
    const std::array<float, 2> loop{relay->Results().GetVar(1), relay->Results().GetVar(2)};
    const float faultCurrent = faultInSecond->Results().GetVar(ShortCircuitVar::Ir);

    const Point pin = faultInSecond->GetNxy(1);
    faultInSecond->SetCoord(faultInSecond->Left() + row.markerPin.x - pin.x,
                            faultInSecond->Top() + row.markerPin.y - pin.y);
    if (!row.markerInUse) faultInSecond->ChangeInUseState();
    host.messages.clear();
    const CalculationOutcome outcome =
        calculations.TimerFired(calculations.Click(CalculationCommand::LineToEarthFault).timer);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(host.messages, std::vector<std::string>{MessageButtonCaption(row.said)});
    EXPECT_EQ(relay->Results().Distance().boxTexts, DescrTriple{});
    EXPECT_FALSE(relay->GetpImage()->visible);
    EXPECT_EQ(relay->Results().GetVar(1), loop[0]) << "the results of the fault before stay";
    EXPECT_EQ(relay->Results().GetVar(2), loop[1]);
    if (row.markerInUse) {
      EXPECT_EQ(faultInSecond->Results().GetVar(ShortCircuitVar::Ir), faultCurrent);
    }

    faultInSecond->SetCoord(faultInSecond->Left() + onBus.x - row.markerPin.x,
                            faultInSecond->Top() + onBus.y - row.markerPin.y);
    if (!row.markerInUse) faultInSecond->ChangeInUseState();
  }
}

// A relay placed after the fault (on the same transformer and bus) measured nothing: neither
// its click, a redraw of the boxes nor a time on show gives it a box, until the next fault
// measures it.
TEST_F(DistanceProtection, ARelayPlacedAfterTheFaultShowsNoBoxUntilMeasured) {
  EarthFaultAt(*faultInSecond);
  TComp& placed = At("measZ_d_img", "D2", 1, 0, 0);
  const Point hook = RelayHookPoint(placed);
  const Point secondary = ct->GetNxy(3);
  placed.SetCoord(placed.Left() + secondary.x - hook.x, placed.Top() + secondary.y - hook.y);
  if (placed.GetpImage() == nullptr) CreateResultBox(placed);
  const auto boxTexts = [&] { return placed.Results().Distance().boxTexts; };
  const DescrTriple none{};
  for (const float time : {0.0f, 0.02f}) {
    SCOPED_TRACE(time);
    diagram.Calculation().displayTime = time;
    RefreshDistanceRelay(placed);  // the relay clicked
    display.UpdateDistanceRelayBoxes();
    EXPECT_EQ(boxTexts(), none);
    EXPECT_FALSE(placed.GetpImage()->visible);
    EXPECT_TRUE(relay->GetpImage()->visible) << "the relay measured keeps its box";
  }
  diagram.Calculation().displayTime = 0.0f;
  EarthFaultAt(*faultInSecond);
  EXPECT_EQ(boxTexts()[1], kNoZoneText) << "measured, it has no zone set";
  EXPECT_TRUE(placed.GetpImage()->visible);
}

// Each relay's symbol shows the plane of its own loops: after an earth fault with "auto"
// both show their earth loops; an Alt-click swaps the plane of the relay clicked alone.
TEST_F(DistanceProtection, EachRelaysSymbolShowsThePlaneOfItsOwnLoops) {
  TComp& other = At("measZ_d_img", "Other", 1, 400, 400);
  EarthFaultAt(*faultAtHalf);
  ASSERT_TRUE(relay->PictureData().EarthVariant());
  ASSERT_TRUE(other.PictureData().EarthVariant());
  for (TComp* clicked : {&other, relay}) {
    clicked->SetAltState(true);
    RefreshDistanceRelay(*clicked);
    EXPECT_FALSE(clicked->PictureData().EarthVariant()) << clicked->GetLabel().Caption();
    TComp* unclicked = clicked == relay ? &other : relay;
    EXPECT_EQ(unclicked->PictureData().EarthVariant(), clicked == &other) << unclicked->GetLabel().Caption();
  }
}

// A zone-1 reach typed into the window's grid and applied while the fault is on show: the
// relay's procedures decide it again and its box shows the new zone.
TEST_F(DistanceProtection, ANewReachAppliedWithTheFaultOnShowMovesTheBoxsZone) {
  DistanceModels models{diagram};
  DistanceRelayProcedures procedures{diagram, models};
  EarthFaultAt(*faultInSecond);
  ASSERT_EQ(relay->Results().Distance().boxTexts[1], "2\xB0Z 0.4s");

  TDist& window = models.mho;
  window.SaveActRelay(relay);
  window.ShowParametersEtc(*relay);
  const float reach = 1.3f * relay->GetPar(kMhoSlots.lineImpedance);
  window.Grid().SetText(RowOfSlot(Slot(MhoPar::GroundReach1)), FloatToText12(reach));
  ASSERT_TRUE(window.FormDeactivate({DistanceControl::Apply, true}, {}).acted);
  EXPECT_EQ(relay->Results().Distance().ground.zoneText, "1\xB0Z 0.0s");
  EXPECT_EQ(relay->Results().Distance().boxTexts[1], "1\xB0Z 0.0s");
}

// The sequence impedances decide no relay: the relay still shows what it measures, but
// no zone and no direction, neither of the fault before nor when decided again later.
TEST_F(DistanceProtection, TheSequenceImpedancesDecideNoZone) {
  EarthFaultAt(*faultAtHalf);
  ASSERT_EQ(relay->Results().Distance().boxTexts[1], "1\xB0Z 0.0s");

  Command(ApplOpCode::LineToEarthFault, CommandCodes::SequenceImpedances);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  const auto expectUndecided = [this] {
    const DistancePlaneOutcome& ground = relay->Results().Distance().ground;
    ExpectLoop(ground.loops[0], 0.5 * kLength * kZ1PerKm);
    EXPECT_EQ(ground.zoneText, kNoZoneText);
    EXPECT_EQ(ground.direction, 0);
    const DescrTriple box = relay->Results().Distance().boxTexts;
    EXPECT_EQ(box[0], "2.06") << "the loop measured";
    EXPECT_EQ(box[1], kNoZoneText);
    const ReportRows rows = GroundRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text.substr(0, 2), "- ") << rows[0].text;
    EXPECT_NE(rows[0].text.find("2.062"), std::string::npos) << rows[0].text;
    EXPECT_EQ(rows[0].text.substr(rows[0].text.size() - 6), kNoZoneText) << rows[0].text;
  };
  {
    SCOPED_TRACE("after the calculation");
    expectUndecided();
  }
  {
    SCOPED_TRACE("decided again (time on show, zero-voltage mode, settings applied)");
    DecideDistanceRelays(diagram);
    display.UpdateDistanceRelayBoxes();
    expectUndecided();
  }

  // The next fault decides again.
  EarthFaultAt(*faultAtHalf);
  EXPECT_EQ(relay->Results().Distance().boxTexts[1], "1\xB0Z 0.0s");
}

// What the boxes read besides the zones: the transformer's activation texts for the
// relay, and no measurement over time without a transformer.
TEST_F(DistanceProtection, TheBoxesReadTheRelaysTransformer) {
  PutCompAcTime1P(*ct, "0.25 s");
  PutCompAcTime1G(*ct, "-");
  PutCompAcTime1Q(*ct, "1.5 s");
  PutCompAcTime2P(*ct, "0.5 s");
  TComp& loose = At("measZ_d_img", "Loose", 1, 400, 400);
  EXPECT_FALSE(DistanceMeasurementOnShow(loose));
  relay->PutipComp(ct);
  EXPECT_EQ(GetCompAcTime1(*relay->GetipComp()), (std::array<std::string, 3>{"0.25 s", "-", "1.5 s"}));
  EXPECT_EQ(GetCompAcTime2(*relay->GetipComp())[0], "0.5 s");
  EXPECT_TRUE(DistanceMeasurementOnShow(*relay));
}

// The time field after a three-phase fault followed over time. A generator at the end of
// the first line feeds the fault in the second, so the relay at the start sees the second
// line's share magnified by the generator's infeed: as the generator's current decays, the
// measured loop shrinks, and the box beside the relay follows the time chosen.
class DistanceTimePoint : public DistanceProtection {
 protected:
  // What the stored series give at time t, worked out here: the relay's voltages and the
  // transformer's currents interpolated between the time points around t, and the a-b loop.
  Cx LoopAbAt(float t) const {
    int b = 1;
    while (b <= diagram.Calculation().stepCount && !(diagram.GetSingle(b) > t)) ++b;
    EXPECT_GT(b, 1);
    EXPECT_LE(b, diagram.Calculation().stepCount);
    const double t0 = diagram.GetSingle(b - 1), w = (t - t0) / (diagram.GetSingle(b) - t0);
    const auto between = [w](float before, float after) { return before + w * (after - before); };
    const auto voltage = [&](std::size_t p) {
      return Cx(between(relay->Results().GetTriple(b - 1)[p], relay->Results().GetTriple(b)[p]),
                between(relay->Results().GetPhase(b - 1)[p], relay->Results().GetPhase(b)[p]));
    };
    const auto current = [&](std::size_t p) {
      return std::polar(
          between(ct->Results().GetTriple(b - 1)[p], ct->Results().GetTriple(b)[p]),
          between(ct->Results().GetPhase(b - 1)[p], ct->Results().GetPhase(b)[p]) * 3.14159265358979 / 180.0);
    };
    return (voltage(0) - voltage(1)) / (current(0) - current(1));
  }
  // The smallest mho reach, along the zone angle, that takes the point in.
  double ReachFor(const Cx& z) const {
    const double phi = relay->GetPar(MhoPar::Zang) * 3.14159265358979 / 180.0;
    return std::norm(z) / (z.real() * std::cos(phi) + z.imag() * std::sin(phi));
  }
  void ThreePhaseFault() {
    Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
    diagram.Calculation().stepCount = 28;
    ASSERT_TRUE(ThreePhaseFaultWithMachines(diagram, false, nullptr).solved);
  }
  static std::string MagnitudeText(const Cx& z) { return RemoveBlanks(FormatGeneral(std::abs(z), 8, 3)); }
  static std::string AngleText(const Cx& z) {
    return RemoveBlanks(FormatFixed(std::arg(z) * 180.0 / 3.14159265358979, 8, 1) + "\xB0");
  }
};

TEST_F(DistanceTimePoint, TheTimeFieldShowsTheLoopAndZoneOfThatTimePoint) {
  EarthedGenerator(junctions[1].x - 32, junctions[1].y);
  if (faultAtHalf->IsInUse()) faultAtHalf->ChangeInUseState();
  if (!faultInSecond->IsInUse()) faultInSecond->ChangeInUseState();
  ThreePhaseFault();
  ASSERT_FALSE(relay->IsGroundRel()) << "a three-phase fault shows the phase loops";
  const Cx atInception = LoopAbAt(0.0f), atPoint = LoopAbAt(0.1f);
  ASSERT_GT(ReachFor(atInception), 1.02 * ReachFor(atPoint)) << "the generator's infeed decays";

  // Zone 1 reaches the loop of 0.1 s but not that of inception, which zone 2 takes.
  relay->PutPar(MhoPar::PhaseReach1, static_cast<float>((ReachFor(atInception) + ReachFor(atPoint)) / 2.0));
  relay->PutPar(MhoPar::PhaseTime1, 0.0f);
  relay->PutPar(Slot(MhoPar::PhaseReach1) + 1, static_cast<float>(2.0 * ReachFor(atInception)));
  relay->PutPar(Slot(MhoPar::PhaseTime1) + 1, 0.4f);
  ThreePhaseFault();
  EXPECT_EQ(relay->Results().Distance().boxTexts,
            (DescrTriple{MagnitudeText(atInception), "2\xB0Z 0.4s", AngleText(atInception)}));

  CalculationController calculations{diagram};
  DisplayControls controls{diagram, display, calculations};
  texts.written.clear();
  ASSERT_EQ(controls.TimeEdited("0.1", false).ground, TimeEditGround::Yellow);
  EXPECT_EQ(relay->Results().Distance().boxTexts,
            (DescrTriple{MagnitudeText(atPoint), "1\xB0Z 0.0s", AngleText(atPoint)}));
  EXPECT_TRUE(relay->GetpImage()->visible);
  std::vector<std::string> drawn;
  for (const testing::RecordingTexts::Written& w : texts.written) drawn.push_back(w.text);
  EXPECT_EQ(drawn, (std::vector<std::string>{MagnitudeText(atPoint), AngleText(atPoint), "1\xB0Z 0.0s"}));

  ASSERT_EQ(controls.TimeEdited("0", false).ground, TimeEditGround::White);
  EXPECT_EQ(relay->Results().Distance().boxTexts[1], "2\xB0Z 0.4s") << "back to the solved network";
}

}  // namespace
}  // namespace netprot
