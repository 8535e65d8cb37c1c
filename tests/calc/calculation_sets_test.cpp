#include "calc/calculation_sets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/iec_faults.h"
#include "calc/superposition_faults.h"
#include "fault_network_fixture.h"
#include "model/kinds/faults.h"

namespace netprot {
namespace {

class CalculationSets : public ::testing::Test, public testing::FaultNetwork {
 protected:
  // A 20 kV feeder reaching its bus, with a fault marker, through a current transformer
  // with a PGQ relay on its secondary terminal; the transformer.
  TComp& FeederThroughTransformer() {
    Bus("B", 0, 128, 0, 20e3f);
    At("Short_d_img", "SC", 1, 64, 0);
    TComp& ct = At("CurrTrafo_d_img", "CT", 1, 96, 0);
    using F = FeederPar;
    Set(At("feeder_u_img", "F", 1, ct.GetNxy(2).x, ct.GetNxy(2).y),
        {{F::Vpp, 20e3}, {F::R1, 0.1}, {F::X1, 1.0}, {F::R0, 0.3}, {F::X0, 3.0}, {F::R2, 0.1}, {F::X2, 1.0}});
    TComp& relay = At("PGQrelay_d_img", "R", 1, 0, 0);
    relay.SetCoord(ct.GetNxy(3).x, ct.GetNxy(3).y - 16);  // its hook on the secondary terminal
    return ct;
  }
};

TEST_F(CalculationSets, CountsByCategoryInUseOnly) {
  for (const char* image :
       {"Gener_u_img", "Moto_d_img", "Relay_a_img", "Relay_inv_a_img", "Short_d_img", "CurrTrafo_d_img",
        "sumtrafo_d_img", "Asmot_d_img", "feeder_u_img", "PGQrelay_d_img", "Load_d_img"})
    At(image, image, 1, 0, 0);
  At("Gener_u_img", "out of use", 1, 0, 0).ChangeInUseState();
  const ComponentCounts counts = CountComponentsByCategory(diagram);
  EXPECT_EQ(counts.nsync, 2);
  EXPECT_EQ(counts.nrelay, 2);
  EXPECT_EQ(counts.nshort, 1);
  EXPECT_EQ(counts.nct, 2);
  EXPECT_EQ(counts.nasync, 1);
  EXPECT_EQ(counts.nfeed, 1);
  EXPECT_EQ(counts.nother, 1);
}

TEST_F(CalculationSets, ASetOnlyForWhatTheDiagramHas) {
  EXPECT_EQ(CreateCurrTrafoSet(diagram, 0, 21), nullptr);
  EXPECT_EQ(CreateRelaySet(diagram, 0, 0), nullptr);
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 0, 0);
  At("PGQrelay_d_img", "R1", 1, 200, 0);
  At("RCrelay_d_img", "R2", 1, 300, 0);
  // Setting relays alone make a relay set, each relay its own group.
  const std::unique_ptr<TRelay> relays = CreateRelaySet(diagram, 0, 2);
  ASSERT_NE(relays, nullptr);
  EXPECT_EQ(relays->GetNumber(), 2);
  EXPECT_EQ(relays->GroupCount(), 2);
  // Counted transformers that are not there stay empty; the stores hold the time points.
  const std::unique_ptr<TCurrT> cts = CreateCurrTrafoSet(diagram, 3, 21);
  ASSERT_NE(cts, nullptr);
  EXPECT_EQ(cts->GetCTpoint(1), &ct);
  EXPECT_EQ(cts->GetCTpoint(2), nullptr);
  EXPECT_EQ(ct.Results().GetNSingle(), 21);
  EXPECT_EQ(ct.Results().GetNTriple(), 21);
}

// An earth fault hands every sequence solution to the current transformers, whose first
// time point then holds the phase currents of their result variables, and evaluates the
// relay groups; the sequence impedances evaluate none.
TEST_F(CalculationSets, AFaultHandsItsSequencesToProtection) {
  TComp& ct = FeederThroughTransformer();
  diagram.Calculation().stepCount = 28;
  Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  const Quintuple stored = ct.Results().GetTriple(1);
  for (int phase = 1; phase <= 3; ++phase) {
    SCOPED_TRACE(phase);
    EXPECT_NEAR(stored[static_cast<std::size_t>(phase - 1)], std::abs(Phase(ct, 1, phase)),
                1e-4 * std::abs(Phase(ct, 1, 1)));
  }
  EXPECT_GT(stored[0], 1000.0f) << "the faulted phase";
  EXPECT_EQ(ct.GetDescrP()[2], "PQ") << "the relay group was evaluated";

  ct.PutDescrP(4, {"", "", ""});
  Command(ApplOpCode::LineToEarthFault, CommandCodes::SequenceImpedances);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  EXPECT_EQ(ct.GetDescrP()[2], "") << "no relay evaluation";
}

// A fault followed over time hands every time point to the current transformers: on a
// network of a feeder only the faulted phase's current is the same at every point; the
// relay groups are evaluated at the end. The three-phase fault fills the points too.
TEST_F(CalculationSets, AFaultOverTimeHandsEveryTimePointToProtection) {
  TComp& ct = FeederThroughTransformer();
  diagram.Calculation().stepCount = 21;
  for (bool earthFault : {true, false}) {
    SCOPED_TRACE(earthFault ? "earth fault" : "three-phase fault");
    ct.PutDescrP(4, {"", "", ""});
    if (earthFault) {
      Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
    } else {
      Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    }
    diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
    const bool solved = earthFault ? SuperpositionEarthFault(diagram, false).solved
                                   : ThreePhaseFaultWithMachines(diagram, false).solved;
    ASSERT_TRUE(solved);
    ASSERT_EQ(ct.Results().GetNTriple(), 21);
    const float first = ct.Results().GetTriple(1)[0];
    EXPECT_GT(first, 1000.0f) << "the faulted phase";
    for (int point = 2; point <= 21; ++point) EXPECT_NEAR(ct.Results().GetTriple(point)[0], first, 1e-4f * first) << point;
    EXPECT_EQ(ct.GetDescrP()[2], "PQ") << "the relay group was evaluated";
  }
}

}  // namespace
}  // namespace netprot
