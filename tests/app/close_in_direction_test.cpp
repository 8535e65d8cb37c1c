// A mho relay's close-in decision: bolted three-phase faults 1 m behind and 1 m in front
// of it measure loops far below 0.01 ohm, so the directional element alone decides, with
// the sequence element ("+-") or the phase-difference element ("\xD8"), by IEC 60909 and
// by superposition on the unfaulted state. Both methods must see a fault behind as reverse
// (no zone) and one in front as forward (zone 1).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>

#include "../calc/fault_network_fixture.h"
#include "calc/iec_faults.h"
#include "calc/superposition_faults.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/lines.h"
#include "model/relays/relay_ct_links.h"
#include "model/results/result_pass_protection.h"
#include "protection/distance/distance_services.h"

namespace netprot {
namespace {

using testing::Cx;
constexpr Cx kPerKm{0.1, 0.4};

// Feeders at both ends: F1 on bus B1, F2 on bus B2 at the end of a 10 km line. The relay's
// current transformer on B1 looks into the line, whose first metre is a section of its own;
// a stub of 1 m hangs from B1 behind the transformer. A marker sits at the end of the stub
// and one at the end of the first metre.
class CloseInDirection : public ::testing::Test, public testing::FaultNetwork {
 protected:
  CloseInDirection() {
    Bus("B1", 0, 256, 0, 20000.0f);
    testing::Feeder20kV500MVA(At("feeder_u_img", "F1", 1, 32, 0));
    TComp& stub = Line("LS", {80, 0}, 0.001);
    behind = &At("Short_d_img", "SC behind", 1, stub.GetNxy(2).x, stub.GetNxy(2).y);
    TComp& ct = At("CurrTrafo_d_img", "CT", 1, 160, 0);
    TComp& first = Line("L1", ct.GetNxy(2), 0.001);
    inFront = &At("Short_d_img", "SC in front", 1, first.GetNxy(2).x, first.GetNxy(2).y);
    const Point far = Line("L2", first.GetNxy(2), 10.0).GetNxy(2);
    Bus("B2", far.x - 64, far.x + 64, far.y, 20000.0f);
    testing::Feeder20kV500MVA(At("feeder_u_img", "F2", 1, far.x + 32, far.y));

    // The relay on the transformer's secondary terminal, its voltage pin wired to B1.
    relay = &At("measZ_d_img", "D", 1, 0, 0);
    const Point hook = RelayHookPoint(*relay), secondary = ct.GetNxy(3);
    relay->SetCoord(relay->Left() + secondary.x - hook.x, relay->Top() + secondary.y - hook.y);
    const Point pin = relay->GetNxy(1);
    VWire("W", pin.x, std::min(pin.y, 0), std::max(pin.y, 0));
    // Zone 1 of both planes: 80 % of the line along its angle.
    const Cx line = 10.0 * kPerKm;
    const auto angle = static_cast<float>(std::arg(line) * 180.0 / 3.14159265358979);
    relay->PutPar(MhoPar::Zang, angle);
    relay->PutPar(kMhoSlots.lineImpedance, static_cast<float>(std::abs(line)));
    relay->PutPar(kMhoSlots.lineAngle, angle);
    for (const bool residual : {false, true}) {
      for (int k = 1; k <= kDistanceZones; ++k) relay->PutPar(ZoneSlotsOf(DistanceKind::Mho, residual, k).reach, 0.0f);
      relay->PutPar(ZoneSlotsOf(DistanceKind::Mho, residual, 1).reach, static_cast<float>(0.8 * std::abs(line)));
      relay->PutPar(ZoneSlotsOf(DistanceKind::Mho, residual, 1).time, 0.0f);
    }
    relay->PutPar(kMhoSlots.options, 0.0f);
    diagram.Settings().distancePlaneMode = "auto";
  }

  TComp& Line(std::string name, Point from, double km) {
    return Set(At("Trline_d_img", std::move(name), 1, from.x, from.y), {{LinePar::R1, kPerKm.real()},
                                                                          {LinePar::B, 0.0},
                                                                          {LinePar::X1, kPerKm.imag()},
                                                                          {LinePar::Length, km},
                                                                          {LinePar::R0, 0.3},
                                                                          {LinePar::X0, 1.2},
                                                                          {LinePar::Parall, 1.0}});
  }

  // A bolted three-phase fault at the marker, as the command runs it.
  void ThreePhaseFaultAt(TComp& marker, bool iec) {
    for (TComp* m : {behind, inFront})
      if (m->IsInUse() != (m == &marker)) m->ChangeInUseState();
    Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    diagram.Calculation().options.iecMethod = iec;
    if (iec) {
      ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
    } else {
      diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
      diagram.Calculation().stepCount = 28;
      ASSERT_TRUE(ThreePhaseFaultWithMachines(diagram, false, nullptr).solved);
    }
    EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  }

  TComp* behind = nullptr;
  TComp* inFront = nullptr;
  TComp* relay = nullptr;
  DistanceServices services;
  HandedResultPass resultPass{diagram, services};
};

TEST_F(CloseInDirection, BehindIsReverseAndInFrontIsZoneOneByBothMethodsAndBothElements) {
  for (const bool front : {false, true}) {
    for (const bool iec : {true, false}) {
      for (const char* element : {"+-", "\xD8"}) {
        SCOPED_TRACE(std::string(front ? "1 m in front" : "1 m behind") + (iec ? ", IEC 60909" : ", superposition") +
                     ", element " + element);
        diagram.Settings().zeroVoltageMode = element;
        ASSERT_NO_FATAL_FAILURE(ThreePhaseFaultAt(front ? *inFront : *behind, iec));
        const DistancePlaneOutcome& phase = relay->Results().Distance().phase;
        ASSERT_LE(std::abs(Cx(phase.loops[0].re, phase.loops[0].im)), 0.01) << "a close-in loop";
        EXPECT_EQ(phase.direction, front ? 1 : -1);
        EXPECT_EQ(phase.zoneText, front ? "1\xB0Z 0.0s" : kNoZoneText);
      }
    }
  }
}

}  // namespace
}  // namespace netprot
