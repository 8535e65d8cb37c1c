// A PGQ relay whose curve is a user equation taken from an equation file in the program
// folder, after a real IEC 60909 three-phase fault.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../overcurrent/relay_network_fixture.h"
#include "calc/iec_faults.h"
#include "model/diagram/diagram_file.h"
#include "model/kinds/relays.h"
#include "overcurrent/relay_group.h"
#include "overcurrent/relay_set.h"
#include "settings/equation_library.h"
#include "settings/settings_file_owners.h"
#include "settings/settings_layout.h"
#include "settings/settings_relay.h"
#include "temp_folder.h"

namespace netprot {
namespace {

constexpr float kSetCurrent = 200.0f, kMultiplier = 0.1f, kAdder = 0.05f;

// t = B * 0.14 / (M^0.02 - 1) + C at the transformer's current.
double FormulaTime(const TComp& ct) {
  const double m = std::abs(testing::FaultNetwork::Phase(ct, 1, 1)) / kSetCurrent;
  EXPECT_GT(m, 2.0);
  return kMultiplier * 0.14 / (std::pow(m, 0.02) - 1.0) + kAdder;
}

void ThreePhaseFault(testing::FaultNetwork& network) {
  network.Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(network.diagram).solved);
}

class EquationFileRelay : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // A PGQ relay whose first element runs on the equation of an ".equ" file in a folder;
  // the file also keeps a comment, as the equation window writes it.
  void RelayOnFileEquation() {
    std::ofstream(folder.path() / "iec.equ", std::ios::binary)
        << "13\r\nmy IEC\r\n14\r\nB*((0.14)/(M^0.02-1))+C\r\n12\r\nM;1.01\r\n12\r\nB;1\r\n12\r\nC;0\r\n"
           "15\r\nCurrent/Set current;0\r\n15\r\nTime Multiplier (B);1\r\n15\r\nTime Adder (C);2\r\n"
           "1\r\n7\r\n2\r\n0;0;40;40\r\n8\r\nline one\nline two\r\n1\r\n6\r\n2\r\n8;8;48;24\r\n8\r\nB\r\n";
    LoadEquationFiles(diagram, folder.path());
    RebuildEquationObjects(diagram);
    ASSERT_EQ(diagram.FileLists().equations.size(), 1u);

    TComp& relay = SettingRelay("PGQrelay_d_img", "PGQ");
    const RelayElementSlots p = PgqElementSlots(1);
    relay.PutPar(p.curveGroup, 12.0f);
    relay.PutPar(p.curve, 1.0f);
    relay.PutPar(p.setCurrent, kSetCurrent);
    relay.PutPar(p.factor, 0.0f);
    relay.PutPar(p.timeMultiplier, kMultiplier);
    relay.PutPar(p.timeAdder, kAdder);
  }

  testing::TempFolder folder{"equation_relay"};
};

TEST_F(EquationFileRelay, TripTimeIsTheFormulaAtTheTransformerCurrent) {
  RelayOnFileEquation();
  ThreePhaseFault(*this);
  const double t = FormulaTime(*ct);
  EXPECT_NEAR(ct->Results().Overcurrent().times[0], t, 1e-3 * t);
}

TEST_F(EquationFileRelay, AReopenedDiagramBringsItsEquation) {
  RelayOnFileEquation();
  // As the settings window stores it: group 1 names the equation too.
  TComp& relay = *diagram.Lists().components.back();
  ASSERT_EQ(relay.GetName(), kPgqOvercurrentRelay);
  relay.CreateGroupArrays(GroupArrayLength(relay));
  relay.PutParOfParGroup(PQParamNumber(1), 1, 12.0f);
  relay.PutParOfParGroup(PQParamNumber(kPgqElements + 1), 1, 1.0f);
  SettingsFileOwners owners;
  const std::string bytes = DiagramFileBytes(diagram, &owners);

  // A program started without the equation file: only the diagram file brings the
  // equation, and the relay read runs on it.
  testing::FaultNetwork fresh;
  OvercurrentServices services;
  const HandedResultPass resultPass(fresh.diagram, services);
  ASSERT_GT(ReadDiagramBytes(bytes, fresh.diagram, &owners).componentsRead, 0);
  ASSERT_EQ(fresh.diagram.FileLists().equations.size(), 1u);
  TComp* reopenedCT = nullptr;
  for (const CompHandle c : fresh.diagram.Lists().components)
    if (c->GetName() == ct->GetName()) reopenedCT = c;
  ASSERT_NE(reopenedCT, nullptr);
  ThreePhaseFault(fresh);
  const double t = FormulaTime(*reopenedCT);
  EXPECT_NEAR(reopenedCT->Results().Overcurrent().times[0], t, 1e-3 * t);
}

}  // namespace
}  // namespace netprot
