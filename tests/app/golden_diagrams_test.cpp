// The hand-made diagrams of the tests, each read as the program reads a file, solved with
// "Yv=i" (and, where it has a short circuit, as an IEC 60909 fault) and written back. The
// written bytes and the bit patterns of every result must equal the golden files recorded
// from the program: a refactoring that changes any of them changes behaviour.
//
// To record the golden files again after an intended change of behaviour, run the test
// with NETPROT_UPDATE_GOLDEN=1 and review the difference.

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../model/diagram_fixture.h"
#include "app/program_procedures.h"
#include "fakes.h"
#include "golden_files.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_file.h"
#include "model/palette/palette.h"
#include "model/ports/message_button.h"
#include "model/types/component_type.h"
#include "model/types/type_catalogue.h"
#include "solver/network_solution.h"
#include "solver/wires_nodes.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;

fs::path DataFile(std::string_view relative) { return fs::path(NETPROT_TEST_DATA) / relative; }

using testing::FirstDifference;
using testing::ReadBytes;
using testing::WriteBytes;

bool Updating() { return testing::UpdatingGoldenFiles(); }

// A diagram as the program makes it: the whole catalogue bound to the program's
// procedures, a fixed clock for the IDs.
class ProgramDiagram {
 public:
  ProgramDiagram() : diagram([] { return testing::kFixedTime; }) {
    PaletteScan scan;
    scan.images = CataloguePaletteImages();
    scan.clickHandler = ProgramProcedureTable().Handler();
    diagram.Initialize(std::move(scan));
    diagram.CreateDummyComp();
  }
  ProgramDiagram(const ProgramDiagram&) = delete;
  ProgramDiagram& operator=(const ProgramDiagram&) = delete;

  Telcomp& Type(std::string_view image) {
    Telcomp* type = diagram.GetPalette().FindType(std::string(image) + "_m");
    EXPECT_NE(type, nullptr) << image;
    return *type;
  }

  // A component of the image with its pin `pin` at (x, y), labelled, with parameters.
  TComp& At(std::string_view image, std::string_view label, int pin, int x, int y,
            std::initializer_list<std::pair<int, double>> params = {}) {
    TComp& c = *diagram.NewComp(Type(image), {});
    const Point p = c.GetNxy(pin);
    c.SetCoord(c.Left() + x - p.x, c.Top() + y - p.y);
    return Finish(c, label, params);
  }

  // A horizontal bus from (x1, y) to (x2, y) of rated voltage vn.
  TComp& Bus(std::string_view label, int x1, int x2, int y, double vn) {
    TComp& c = *diagram.NewComp(Type("bush_a_img"), {.left = 0, .top = 0, .width = x2 - x1, .height = 8});
    const Point p = c.GetNxy(1);
    c.SetCoord(c.Left() + x1 - p.x, c.Top() + y - p.y);
    return Finish(c, label, {{1, vn}});
  }

  TCompSet diagram;

 private:
  static TComp& Finish(TComp& c, std::string_view label, std::initializer_list<std::pair<int, double>> params) {
    c.PutLabel(label);
    c.ShowLabel(true);
    for (const auto& [i, v] : params) c.PutPar(i, static_cast<float>(v));
    return c;
  }
};

// --- the diagrams --------------------------------------------------------------------------

// 110 kV feeder, 110/20 kV 40 MVA transformer, 8 MVA load: one pin meets the next.
std::string FeederTransformerLoad() {
  ProgramDiagram d;
  d.At("feeder_d_img", "F1", 1, 320, 112, {{1, 110e3}, {2, 0.4}, {3, 4.0}, {4, 0.0}});
  d.At("trafoyy_d_img", "T1", 1, 320, 112,
       {{1, 110e3}, {2, 20e3}, {3, 30.25}, {4, 1.5}, {5, 0.2}, {12, 0.0}, {14, 40e6}, {19, 1.0}});
  d.At("Load_d_img", "Ld", 1, 320, 144, {{1, 8e6}, {2, 20e3}, {3, 0.9}, {4, 1.0}});
  return DiagramFileBytes(d.diagram);
}

// 110 kV feeder and bus, 110/20 kV transformer, station bus, current transformer, 8 km
// line, far-end bus with a load, a generator and an induction motor.
std::string FeederLineMachines() {
  ProgramDiagram d;
  d.Bus("B110", 0, 128, 0, 110e3);
  d.At("feeder_d_img", "F", 1, 32, 0, {{1, 110e3}, {2, 0.4}, {3, 4.0}, {4, 0.0}});
  TComp& t = d.At("trafoyy_d_img", "T", 1, 96, 0,
                  {{1, 110e3}, {2, 20e3}, {3, 30.25}, {4, 1.5}, {5, 1.05}, {12, 0.0}, {14, 40e6}, {19, 1.0}});
  const int y20 = t.GetNxy(2).y;
  d.Bus("B20", 64, 256, y20, 20e3);
  TComp& ct = d.At("CurrTrafo_d_img", "CT", 1, 192, y20);
  TComp& line = d.At("Trline_d_img", "L", 1, ct.GetNxy(2).x, ct.GetNxy(2).y,
                     {{1, 0.125}, {2, 3e-6}, {3, 0.35}, {4, 8.0}, {7, 0.5}, {24, 1.0}});
  const int yFar = line.GetNxy(2).y;
  d.Bus("B20L", 128, 384, yFar, 20e3);
  d.At("Load_d_img", "Ld", 1, 160, yFar, {{1, 8e6}, {2, 20e3}, {3, 0.9}, {4, 1.0}});
  d.At("Gener_d_img", "G", 1, 256, yFar, {{1, 21e3}, {2, 0.4}, {3, 72.0}, {4, 8.0}, {19, 1.0}});
  d.At("Asmot_d_img", "M", 1, 320, yFar,
       {{1, 20e3}, {2, 1.5e6}, {3, 0.01}, {4, 0.88}, {5, 0.96}, {6, 5.0}, {7, 1.2e6}, {8, 2.0}});
  return DiagramFileBytes(d.diagram);
}

// One bay per kind of transformer, line and load on a 110 kV bus fed by a feeder, with a
// current transformer and relay, a generator, machines and a short circuit. Every value
// differs from its neighbours, so that a parameter read from the wrong slot shows.
std::string EveryEquationKind() {
  ProgramDiagram d;
  constexpr int kTop = 100;
  d.Bus("B110", 0, 1280, kTop, 110e3);
  d.At("feeder_d_img", "F", 1, 32, kTop,
       {{1, 110e3}, {2, 0.45}, {3, 4.2}, {4, 1.5}, {5, 0.05}, {6, 0.6}, {7, 0.9}, {8, 9.5}, {9, 0.47}, {10, 4.4}});

  // Two-winding transformers with a load each.
  const auto transformerBay = [&](std::string_view image, std::string_view tag, int x,
                                  std::initializer_list<std::pair<int, double>> params, double loadVa) {
    TComp& t = d.At(image, std::string("T") + std::string(tag), 1, x, kTop, params);
    const Point low = t.GetNxy(2);
    d.Bus(std::string("B") + std::string(tag), x - 32, x + 64, low.y, 20e3);
    d.At("Load_d_img", std::string("Ld") + std::string(tag), 1, x + 32, low.y,
         {{1, loadVa}, {2, 20e3}, {3, 0.87}, {4, 1.1}});
    return low;
  };
  transformerBay("trafoyy_d_img", "1", 96,
                 {{1, 110e3},
                  {2, 20.5e3},
                  {3, 30.1},
                  {4, 1.6},
                  {5, 1.2},
                  {6, 27.0},
                  {7, 1.3},
                  {8, 0.0},
                  {9, 1e6},
                  {10, 0.0},
                  {11, 1e6},
                  {12, 1.0},
                  {13, 0.0},
                  {14, 40e6},
                  {15, 110e3},
                  {16, 20e3},
                  {17, -8.0},
                  {18, 8.0},
                  {19, 1.0}},
                 6e6);
  transformerBay("TrafoYD_d_img", "2", 224,
                 {{1, 115e3},
                  {2, 21e3},
                  {3, 33.3},
                  {4, 1.7},
                  {5, 1.1},
                  {6, 29.0},
                  {7, 1.4},
                  {8, 1e6},
                  {9, 1e6},
                  {10, -1.0},
                  {11, 1.0},
                  {12, 31.5e6},
                  {13, 110e3},
                  {14, 20e3},
                  {15, -9.0},
                  {16, 9.0},
                  {17, 1.0}},
                 5e6);
  const Point dyLow = transformerBay("TrafoDY_d_img", "3", 352,
                                     {{1, 112e3},
                                      {2, 20.8e3},
                                      {3, 35.5},
                                      {4, 1.9},
                                      {5, 0.9},
                                      {6, 31.0},
                                      {7, 1.5},
                                      {8, 1e6},
                                      {9, 1e6},
                                      {10, 0.0},
                                      {11, 0.0},
                                      {12, 25e6},
                                      {13, 110e3},
                                      {14, 20e3},
                                      {15, -7.0},
                                      {16, 7.0},
                                      {17, 2.0}},
                                     4e6);
  d.At("Asmot_d_img", "M3", 1, 384 + 16, dyLow.y,
       {{1, 20e3}, {2, 1.4e6}, {3, 0.012}, {4, 0.86}, {5, 0.95}, {6, 5.5}, {7, 1.1e6}, {8, 2.0}, {9, 1.0}, {10, 0.0}});
  const Point ddLow = transformerBay("TrafoDD_d_img", "4", 480,
                                     {{1, 108e3},
                                      {2, 19.5e3},
                                      {3, 38.0},
                                      {4, 2.1},
                                      {5, 1.3},
                                      {6, 0.0},
                                      {7, 0.0},
                                      {8, 0.0},
                                      {9, 20e6},
                                      {10, 110e3},
                                      {11, 20e3},
                                      {12, -6.0},
                                      {13, 6.0},
                                      {14, 1.0}},
                                     3e6);
  d.At("unsymm_d_img", "U4", 1, 480 + 48, ddLow.y,
       {{1, 60.0}, {2, 25.0}, {3, 70.0}, {4, 30.0}, {5, 80.0}, {6, 35.0}, {7, 1e6}, {8, 1e6}, {9, 20e3}, {10, 1.0}});

  // A three-winding transformer with a load on each lower winding.
  TComp& t3 = d.At("Trafo3w_d_img", "T5", 1, 608, kTop);
  for (int i = 1; i <= 38; ++i) t3.PutPar(i, 0.0f);
  const std::pair<int, double> t3Params[] = {
      {1, 110e3}, {2, 20e3}, {3, 10e3}, {4, 0.11},  {5, 0.12},  {6, 0.09}, {7, 0.004}, {8, 0.005}, {9, 0.006},
      {10, 40e6}, {11, 1.0}, {12, 1.0}, {13, 30e6}, {14, 20e6}, {15, 1e6}, {16, 1e6},  {17, 1e6},  {18, 0.0},
      {19, 0.0},  {20, 0.0}, {21, 1.0}, {22, 1.0},  {23, 1.0},  {24, 1.0}, {25, 1.0},  {26, 1.0}};
  for (const auto& [i, v] : t3Params) t3.PutPar(i, static_cast<float>(v));
  d.At("Load_d_img", "Ld5b", 1, t3.GetNxy(2).x, t3.GetNxy(2).y, {{1, 2e6}, {2, 20e3}, {3, 0.9}, {4, 1.0}});
  d.At("Load_d_img", "Ld5c", 1, t3.GetNxy(3).x, t3.GetNxy(3).y, {{1, 1e6}, {2, 10e3}, {3, 0.95}, {4, 1.0}});

  // An autotransformer with loads on its 66 kV side and its tertiary.
  TComp& at = d.At("Autotrafo_a_img", "AT6", 1, 736, kTop,
                   {{1, 110e3},
                    {2, 66e3},
                    {3, 12.0},
                    {4, 0.5},
                    {5, 0.0},
                    {6, 1e6},
                    {7, 10e3},
                    {8, 1.0},
                    {9, 8.0},
                    {10, 0.3},
                    {11, 2.5},
                    {12, 0.05}});
  d.At("Load_d_img", "Ld6", 1, at.GetNxy(2).x, at.GetNxy(2).y, {{1, 5e6}, {2, 66e3}, {3, 0.9}, {4, 1.0}});
  d.At("Load_d_img", "Ld6t", 1, at.GetNxy(3).x, at.GetNxy(3).y, {{1, 0.5e6}, {2, 10e3}, {3, 0.8}, {4, 1.0}});

  // A line to a bus with shunt and series branches, a synchronous motor, a voltmeter and
  // a current drain.
  TComp& line = d.At("Trline_d_img", "L7", 1, 864, kTop,
                     {{1, 0.12}, {2, 2.8e-6}, {3, 0.39}, {4, 12.0}, {5, 0.36}, {6, 1.2}, {7, 0.4}, {24, 2.0}});
  const int y7 = line.GetNxy(2).y;
  d.Bus("B7", 832, 960, y7, 110e3);
  TComp& cap = d.At("Cap_d_img", "C7", 1, 848, y7, {{1, 2e-6}, {2, 1.0}, {3, 1.0}, {4, 110e3}, {5, 5e6}});
  d.At("ground_a_img", "Gr7c", 1, cap.GetNxy(2).x, cap.GetNxy(2).y);
  TComp& z = d.At("imped_d_img", "Z7", 1, 880, y7, {{1, 900.0}, {2, 450.0}});
  d.At("ground_a_img", "Gr7z", 1, z.GetNxy(2).x, z.GetNxy(2).y);
  TComp& zs = d.At("Z012_a_img", "Zs7", 1, 896, y7,
                   {{1, 1200.0}, {2, 500.0}, {3, 1250.0}, {4, 520.0}, {5, 1500.0}, {6, 700.0}});
  d.At("ground_a_img", "Gr7s", 1, zs.GetNxy(2).x, zs.GetNxy(2).y);
  TComp& iso = d.At("isol_a_img", "Iz7", 1, 912, y7, {{1, 3.0}, {2, 9.0}});
  d.At("Load_d_img", "Ld7", 1, iso.GetNxy(2).x, iso.GetNxy(2).y, {{1, 2.5e6}, {2, 110e3}, {3, 0.92}, {4, 1.0}});
  d.At("Moto_d_img", "SM7", 1, 928, y7,
       {{1, 110e3},
        {2, 5.0},
        {3, 900.0},
        {4, -5.0},
        {5, 250.0},
        {6, 150.0},
        {7, 0.8},
        {8, 0.05},
        {9, 1.05},
        {10, 2e6},
        {11, 300.0},
        {12, 160.0},
        {13, 0.3},
        {14, 0.04},
        {15, 5e6}});
  d.At("VoltMeter_a_img", "V7", 1, 944, y7, {{1, 110e3}, {2, 1.05}, {3, 0.95}});
  d.At("CurrDrain_a_img", "D7", 1, 960, y7, {{1, 3.0}, {2, -1.0}, {3, 1e6}, {4, 0.9}});

  // A current transformer with a relay, a line to a bus with a generator and a load.
  TComp& ct = d.At("CurrTrafo_d_img", "CT8", 1, 992, kTop);
  const std::pair<int, double> ctParams[] = {{1, 600.0}, {2, 1.0}, {3, 1.0}, {4, 10.0}, {5, 1.0}, {6, 1.0}};
  for (const auto& [i, v] : ctParams) ct.PutPar(i, static_cast<float>(v));
  d.At("Relay_a_img", "R8", 1, ct.GetNxy(3).x, ct.GetNxy(3).y, {{1, 400.0}, {2, 0.3}});
  TComp& line8 = d.At("Trline_d_img", "L8", 1, ct.GetNxy(2).x, ct.GetNxy(2).y,
                      {{1, 0.1}, {2, 3.1e-6}, {3, 0.41}, {4, 6.0}, {5, 0.3}, {6, 1.25}, {7, 0.6}, {24, 1.0}});
  const int y8 = line8.GetNxy(2).y;
  d.Bus("B8", 960, 1088, y8, 110e3);
  d.At("Gener_d_img", "G8", 1, 1040, y8,
       {{1, 111e3},
        {2, 2.0},
        {3, 400.0},
        {4, 6.0},
        {5, 80.0},
        {6, 50.0},
        {7, 1.1},
        {8, 0.04},
        {9, 20.0},
        {10, 55.0},
        {11, 90.0},
        {12, 60.0},
        {13, 0.5},
        {14, 0.03},
        {15, 20e6},
        {16, 30e6},
        {17, 0.85},
        {18, 0.0},
        {19, 1.0}});
  d.At("Load_d_img", "Ld8", 1, 1072, y8, {{1, 12e6}, {2, 110e3}, {3, 0.93}, {4, 1.0}});

  // A short circuit on the 110 kV bus.
  d.At("Short_d_img", "SC9", 1, 1200, kTop);
  return DiagramFileBytes(d.diagram);
}

// --- recording -------------------------------------------------------------------------------

std::string Bits(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%08" PRIx32 " (%.9g)", std::bit_cast<std::uint32_t>(value),
                static_cast<double>(value));
  return text;
}

std::string Bits(const TComplex& z) { return Bits(z.re) + " " + Bits(z.im); }

std::string PinNodeText(const TComp& c, int pin) {
  const NodeRead read = c.GetNode(pin);
  return read.missing ? "-" : std::to_string(read.node);
}

// Every result of every listed component, and the node voltages of the solved system.
void RecordResults(TCompSet& diagram, int mode, std::ostringstream& out) {
  for (CompHandle c : diagram.Lists().components) {
    out << "component " << c->GetLabel().Caption() << " [" << c->TypeText() << "] " << c->GetID() << "\n";
    out << "  nodes";
    for (int pin = 1; pin <= c->GetNnod(); ++pin) out << ' ' << PinNodeText(*c, pin);
    out << "\n";
    const int count = c->Results().GetNvar() * c->Results().GetMult();
    for (int k = 1; k <= count; ++k) out << "  var " << k << ' ' << Bits(c->Results().GetVar(k)) << "\n";
    for (int pin = 1; pin <= c->GetNnod(); ++pin) out << "  current " << pin << ' ' << Bits(c->GetCurrOut(pin)) << "\n";
    out << "  levels " << Bits(c->Results().GetVoltlev()) << ' ' << Bits(c->Results().GetSystlev()) << "\n";
    out << "  correction " << Bits(c->Results().GetCorrectionFactor()) << " pref " << Bits(c->Results().GetPref()) << "\n";
    const auto zpar = c->Results().GetZpar();
    out << "  zpar " << Bits(zpar[0]) << ' ' << Bits(zpar[1]) << ' ' << Bits(zpar[2]) << "\n";
  }
  const int n = diagram.Calculation().unknowns;
  if (n <= 0) return;
  TNetSystem system = AllocNetMatrices(n);
  BuildNetEquations(diagram, system.Y, system.b, n, diagram.Calculation().frequency, kPositiveSequence,
                    static_cast<std::uint8_t>(mode), false);
  const LUResult factor = system.Factor();
  out << "factor " << factor.singularRows << ' ' << factor.replacedPivots << "\n";
  system.Substitute();
  for (int k = 1; k <= n; ++k) out << "node " << k << ' ' << Bits(system.b[static_cast<std::size_t>(k - 1)]) << "\n";
}

struct Solve {
  std::string_view title;
  int mode;
};

// Reads the bytes, solves in each mode in turn and writes the diagram back.
struct Outcome {
  std::string written;
  std::string results;
};

Outcome ReadSolveWrite(std::string_view bytes, std::span<const Solve> solves) {
  ProgramDiagram d;
  testing::RecordingHost host;
  HostButtonMessages messages(host);
  std::ostringstream out;
  const DiagramReadResult read = ReadDiagramBytes(bytes, d.diagram);
  out << "read " << read.opened << ' ' << read.componentsRead << ' ' << read.componentsSkipped << " '" << read.message
      << "'\n";
  for (const Solve& s : solves) {
    if (s.mode == SolveModes::Iec60909) BuildNodes(d.diagram);
    const SolveNetResult result = SolveNet(d.diagram, false, s.mode);
    out << "== " << s.title << ": solved " << result.solved << " unknowns " << d.diagram.Calculation().unknowns << "\n";
    for (const std::string& w : result.warnings) out << "warning " << w << "\n";
    // Shown as the command that ran the solution shows what it said.
    messages.ShowAndClear(d.diagram.Calculation().messages);
    for (const std::string& m : host.messages) out << "message " << m << "\n";
    host.messages.clear();
    RecordResults(d.diagram, s.mode, out);
  }
  return {DiagramFileBytes(d.diagram), out.str()};
}

struct GoldenCase {
  std::string_view name;
  std::function<std::string()> bytes;  // the diagram as its file holds it
  std::vector<Solve> solves;
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

const Solve kPlain{"Yv=i", SolveModes::Plain};
const Solve kIec{"IEC 60909", SolveModes::Iec60909};

class GoldenDiagrams : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenDiagrams, ReadSolvedAndWrittenBackAsRecorded) {
  const GoldenCase& c = GetParam();
  const Outcome outcome = ReadSolveWrite(c.bytes(), c.solves);
  const fs::path writtenFile = DataFile("golden/" + std::string(c.name) + ".sld");
  const fs::path resultsFile = DataFile("golden/" + std::string(c.name) + ".txt");
  if (Updating()) {
    WriteBytes(writtenFile, outcome.written);
    WriteBytes(resultsFile, outcome.results);
    GTEST_SKIP() << "golden files recorded";
  }
  ASSERT_TRUE(fs::exists(writtenFile)) << writtenFile;
  const std::string wantWritten = ReadBytes(writtenFile);
  const std::string wantResults = ReadBytes(resultsFile);
  EXPECT_TRUE(outcome.written == wantWritten) << FirstDifference(outcome.written, wantWritten);
  EXPECT_TRUE(outcome.results == wantResults) << FirstDifference(outcome.results, wantResults);
  // The solves produced results at all (a diagram that stopped solving would record little).
  EXPECT_NE(outcome.results.find("solved 1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    TestDiagrams, GoldenDiagrams,
    ::testing::Values(GoldenCase{"small", [] { return ReadBytes(DataFile("sld/small.sld")); }, {kPlain}},
                      GoldenCase{"feeder_transformer_load", FeederTransformerLoad, {kPlain}},
                      GoldenCase{"feeder_line_machines", FeederLineMachines, {kPlain}},
                      GoldenCase{"every_equation_kind", EveryEquationKind, {kPlain, kIec}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace netprot
