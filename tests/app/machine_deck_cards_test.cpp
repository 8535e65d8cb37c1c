// The machine cards of both decks after the commands a user runs on a diagram read from a
// file: the generator of the feeder with a line and machines after "Yv=i" and after "LF".

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "app/calculation_controller.h"
#include "model/diagram/diagram_file.h"
#include "model/kinds/sources.h"
#include "program_diagram_fixture.h"
#include "reports/deck_files.h"

namespace netprot {
namespace {

using C = CalculationCommand;
using Cx = std::complex<double>;

// Amplitude and angle of the card that follows the machine's two comment lines: ATP type
// 59 (peak of V, f, arg V) or the second deck's type 50 (f, |V|, arg V).
struct MachineCard {
  double amplitude = 0;
  double angle = 0;
};
MachineCard CardAfter(const std::vector<std::string>& deck, const std::string& comment, std::size_t amplitudeAt,
                      std::size_t angleAt) {
  for (std::size_t i = 0; i + 2 < deck.size(); ++i)
    if (deck[i].starts_with(comment))
      return {std::stod(deck[i + 2].substr(amplitudeAt, 10)), std::stod(deck[i + 2].substr(angleAt, 10))};
  ADD_FAILURE() << "no card after " << comment;
  return {};
}

class MachineDeckCards : public testing::ProgramDiagramTest {
 protected:
  MachineDeckCards() {
    calculations.SetMessages(messages);
    const auto file = std::filesystem::path(NETPROT_TEST_DATA) / "golden" / "feeder_line_machines.sld";
    EXPECT_TRUE(ReadDiagramFile(file, diagram).opened);
    if (diagram.Calculation().frequency <= 0.0f) diagram.Calculation().frequency = 50.0f;
    for (const CompHandle c : diagram.Lists().components)
      if (c->GetName() == kGenerator) generator = c;
  }
  void Run(C command) { ASSERT_TRUE(calculations.TimerFired(calculations.Click(command).timer).success); }
  MachineCard Atp() { return CardAfter(AtpDeckLines(diagram).lines, "C  synchronous machine G ", 10, 30); }
  MachineCard Emtp() { return CardAfter(EmtpDeckLines(diagram).lines, "*  synchronous machine G ", 24, 34); }
  // The solved current the generator delivers.
  Cx Current() const {
    return {generator->Results().GetVar(GeneratorVar::Ir), generator->Results().GetVar(GeneratorVar::Ii)};
  }
  static Cx Polar(double amplitude, double degrees) { return std::polar(amplitude, degrees * std::numbers::pi / 180); }

  CalculationController calculations{diagram};
  CompHandle generator = nullptr;
};

void ExpectCard(const MachineCard& got, Cx want, const std::string& what) {
  EXPECT_NEAR(got.amplitude, std::abs(want), 1e-4 * std::abs(want)) << what;
  EXPECT_NEAR(got.angle, std::arg(want) * 180 / std::numbers::pi, 0.01) << what;
}

// The generator G: Vn 21 kV at 8 degrees behind Z = Rs + jXd = 0.4 + j72 ohm (one unit).
// The second deck carries its internal voltage (result variables 1 and 2, V + Z I, whose
// line value is the parameter set's voltage), the ATP card the peak of its terminal
// voltage V, sqrt 2 |V|.
// - "Yv=i": the internal voltage is the source, 21 kV / sqrt 3 = 12124.36 V at 8 degrees;
//   the terminal voltage is that less Z I.
// - "LF": the load flow holds the terminal at 12124.36 V; the internal voltage is V + Z I.
//   The generator keeps its bus at 21 kV with a reactive current of some 340 A, whose drop
//   over Xd = 72 ohm is about 24 kV: the internal voltage is close to three times V.
TEST_F(MachineDeckCards, GeneratorAfterASolveAndAfterTheLoadFlow) {
  ASSERT_NE(generator, nullptr);
  const Cx z{0.4, 72.0};
  const double vph = 21e3 / std::sqrt(3.0);

  Run(C::SolveNetwork);
  const Cx e = Polar(vph, 8.0);
  ExpectCard(Emtp(), e, "second deck after Yv=i");
  ExpectCard(Atp(), std::sqrt(2.0) * (e - z * Current()), "ATP after Yv=i");

  Run(C::LoadFlow);
  const MachineCard atp = Atp();
  EXPECT_NEAR(atp.amplitude, std::sqrt(2.0) * vph, 1e-4 * vph) << "ATP after LF";
  const Cx v = Polar(vph, atp.angle);
  for (const bool kept : {false, true}) {
    diagram.Calculation().options.oldInitialState = kept;
    ExpectCard(Emtp(), v + z * Current(), kept ? "second deck after LF, kept" : "second deck after LF");
  }
  EXPECT_GT(Emtp().amplitude, 2.9 * vph);
}

}  // namespace
}  // namespace netprot
