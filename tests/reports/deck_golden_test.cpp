// Both decks of a diagram of every kind the decks write, byte for byte as recorded: a
// change in how the decks are put together that changes any card shows here.
//
// To record the decks again after an intended change, run the test with
// NETPROT_UPDATE_GOLDEN=1 and review the difference.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "deck_fixture.h"
#include "golden_files.h"
#include "model/diagram/diagram_file.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;

fs::path DataFile(const std::string& relative) { return fs::path(NETPROT_TEST_DATA) / relative; }

std::string Joined(const DeckText& deck) {
  std::string text;
  for (const std::string& line : deck.lines) text += line + "\r\n";
  for (const std::string& warning : deck.warnings) text += "warning: " + warning + "\r\n";
  return text;
}

class DeckGolden : public ::testing::Test, public testing::DeckNetwork {
 protected:
  // The recorded diagram of every equation kind, and beside it a second network with the
  // kinds it lacks: coupled lines, an open line fault, a capacitive impedance and a
  // generator earthed through an impedance.
  void EveryKind() {
    const DiagramReadResult read = ReadDiagramBytes(testing::ReadBytes(DataFile("golden/every_equation_kind.sld")), diagram);
    ASSERT_TRUE(read.opened);
    constexpr int y = 600;
    Bus("B20", 0, 640, y, 20e3);
    Set(At("feeder_d_img", "F2", 1, 32, y), {{1, 20e3}, {2, 0.1}, {3, 1.0}, {5, 0.5}, {6, 2.0}, {7, 0.3}, {8, 3.0}});
    Set(At("mutual8_d_img", "M", 1, 96, y),
        {{1, 2.0}, {2, 0.8}, {3, 0.05}, {4, 0.2}, {90, 0.4}, {91, 10.0}, {92, 0.1}, {93, 0.4}, {94, 0.3},
         {95, 1.2}, {96, 3e-6}, {98, 8.0}, {99, 0.12}, {100, 0.38}, {101, 0.32}, {102, 1.1}, {103, 2.9e-6}});
    TComp& z = Set(At("imped_d_img", "Zc", 1, 224, y), {{1, 2.0}, {2, -40.0}});
    Set(At("Load_d_img", "Ldz", 1, z.GetNxy(2).x, z.GetNxy(2).y), {{1, 1e6}, {2, 20e3}, {3, 0.9}, {4, 1.0}});
    TComp& open = At("OpenLine_a_img", "O", 1, 320, y);
    Set(At("Load_d_img", "Ldo", 1, open.GetNxy(2).x, open.GetNxy(2).y), {{1, 1e6}, {2, 20e3}, {3, 0.8}, {4, 1.0}});
    EarthedGenerator(448, y);
    ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
    diagram.SetApplOp(ApplOpCode::NetworkSolved);
  }
};

TEST_F(DeckGolden, BothDecksAsRecorded) {
  EveryKind();
  struct Deck {
    const char* file;
    std::string text;
  };
  for (const Deck& d : {Deck{"golden/decks/every_kind.atp", Joined(AtpDeckLines(diagram))},
                        Deck{"golden/decks/every_kind.dat", Joined(EmtpDeckLines(diagram))}}) {
    const fs::path path = DataFile(d.file);
    if (testing::UpdatingGoldenFiles()) {
      testing::WriteBytes(path, d.text);
      continue;
    }
    ASSERT_TRUE(fs::exists(path)) << path;
    const std::string want = testing::ReadBytes(path);
    EXPECT_TRUE(d.text == want) << d.file << ": " << testing::FirstDifference(d.text, want);
  }
}

}  // namespace
}  // namespace netprot
