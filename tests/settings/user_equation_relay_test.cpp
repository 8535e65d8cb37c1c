// A PGQ relay whose curve is a user equation taken from an equation file in the program
// folder, after a real IEC 60909 three-phase fault.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../protection/relay_network_fixture.h"
#include "calc/iec_faults.h"
#include "model/kinds/relays.h"
#include "protection/overcurrent/relay_group.h"
#include "protection/overcurrent/relay_set.h"
#include "settings/equation_library.h"
#include "temp_folder.h"

namespace netprot {
namespace {

class EquationFileRelay : public ::testing::Test, public testing::RelayNetwork {};

TEST_F(EquationFileRelay, TripTimeIsTheFormulaAtTheTransformerCurrent) {
  // t = B * 0.14 / (M^0.02 - 1) + C, M the current multiple, B and C the relay's settings;
  // the file also keeps a comment, as the equation window writes it.
  testing::TempFolder folder("equation_relay");
  std::ofstream(folder.path() / "iec.equ", std::ios::binary)
      << "13\r\nmy IEC\r\n14\r\nB*((0.14)/(M^0.02-1))+C\r\n12\r\nM;1.01\r\n12\r\nB;1\r\n12\r\nC;0\r\n"
         "15\r\nCurrent/Set current;0\r\n15\r\nTime Multiplier (B);1\r\n15\r\nTime Adder (C);2\r\n"
         "1\r\n7\r\n2\r\n0;0;40;40\r\n8\r\nline one\nline two\r\n1\r\n6\r\n2\r\n8;8;48;24\r\n8\r\nB\r\n";
  LoadEquationFiles(diagram, folder.path());
  RebuildEquationObjects(diagram);
  ASSERT_EQ(diagram.FileLists().equations.size(), 1u);

  TComp& relay = SettingRelay("PGQrelay_d_img", "PGQ");
  const RelayElementSlots p = PgqElementSlots(1);
  constexpr float kSetCurrent = 200.0f, kMultiplier = 0.1f, kAdder = 0.05f;
  relay.PutPar(p.curveGroup, 12.0f);
  relay.PutPar(p.curve, 1.0f);
  relay.PutPar(p.setCurrent, kSetCurrent);
  relay.PutPar(p.factor, 0.0f);
  relay.PutPar(p.timeMultiplier, kMultiplier);
  relay.PutPar(p.timeAdder, kAdder);
  Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);

  const double m = std::abs(Phase(*ct, 1, 1)) / kSetCurrent;
  ASSERT_GT(m, 2.0);
  const double t = kMultiplier * 0.14 / (std::pow(m, 0.02) - 1.0) + kAdder;
  EXPECT_NEAR(ct->GetZpar()[0], t, 1e-3 * t);
}

}  // namespace
}  // namespace netprot
