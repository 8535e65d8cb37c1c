/*
 * Checks the name scanner on short snippets and then applies it to the real source tree. The
 * snippet tests fix how many findings a text gives, on which lines they are reported and which
 * type names are read from a header. The tree test first gathers type names from the headers in
 * model/kinds, then scans the other sources with them and fails if anything is found. Its result
 * depends on the scanner, so a failure in the snippet tests should be looked at first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "name_scan.h"

namespace netprot::source_check {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  // Binary mode keeps carriage returns, which CodeLines drops itself. A file that cannot be opened
  // gives an empty text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "open" is here because it serves both as a type name and as an ordinary caption: kept in a
// constant it is a finding, passed to a Button it is not.
const std::set<std::string> kNames = {"Generator", "Current Transformer", "open"};

struct ScanCase {
  const char* source;
  // The exact count, so a call reported by both passes of the scanner would fail as well.
  int findings;
};

TEST(NameScan, FindsNumberedSlotsAndComparedTypeNamesOnly) {
  const ScanCase cases[] = {
      {"x = c.GetPar(7);", 1},
      {"c.PutPar( 3, v);", 1},
      {"c.Results().PutVar(3 * k, tag, v);", 1},
      {"c.Results().PutZpar(1 << index, z);", 1},
      {"c.GetParOfParGroup(4 + j, g);", 1},
      {"a = c.Results().GetVar(1) + c.Results().GetVar(2);", 2},
      {"x = c.GetPar(LinePar::Length);", 0},
      {"x = c.GetPar(first + 1);", 0},
      {"x = c.GetParal(3);", 0},
      {"x = c.MyGetPar(3);", 0},
      {"x = 1; // GetPar(7) in a comment", 0},
      {"/* GetPar(7)\n PutPar(2, x) */ y = 2;", 0},
      {"s = \"GetPar(7)\";", 0},
      {"if (c.GetName() == \"Generator\") {}", 1},
      {"if (\"Generator\" != name) {}", 1},
      {"c.GetName().find(\"Current Transformer\")", 1},
      {"constexpr std::string_view kText = \"open\";", 1},
      {"auto* b = new Button(\"open\", this);", 0},
      {"{&Buttons::gen, \"Generator\", \"caption\"},", 0},
      {"if (name <= \"Generator\") {}", 0},
      {"c = '\"'; if (n == \"Generator\") {}", 1},
      {"n = 1'000; if (n == \"Generator\") {}", 1},
      {"q = '\"'; x = c.GetPar(7);", 1},
      // A slot or mask kept in a constant of the source's own, with a number for its value.
      {"constexpr int kParameter = 60;\nx = r->GetPar(kParameter);", 1},
      {"static constexpr int kAll = 7;\nc->Results().PutZpar(kAll, z);", 1},
      {"constexpr int kCleared = 20;\nd.PutPar(\n    kCleared, 0.0f);", 1},
      {"const std::size_t kRecord = 0x3F;\nr.GetVar(kRecord + 1);", 1},
      {"constexpr int kThird = 4;\nt.PutDescrQ(kThird, {\"\", \"\", text});", 1},
      {"constexpr unsigned kPair = 0x0C;\nr.PutMultix(record, kPair, v);", 1},
      {"constexpr int kTexts = 7;\nfor (int k = 0; k < kTexts; ++k) d.PutPar(k, s.GetPar(k));", 0},
      {"constexpr int kFirst = Slot(LinePar::A1);\nx = c.GetPar(kFirst);", 0},
      {"constexpr float kScale = 7;\nx = c.GetPar(kSlotOfElsewhere) * kScale;", 0},
      {"constexpr int kMask = 7;  // PutDescrP(kMask, t)\nt.PutDescrP(kDescrAll, x);", 0},
      {"s = \"constexpr int kA = 1; GetPar(kA)\";", 0},
      // A mask given as a number.
      {"c.Results().PutMultix(1, 63, v);", 1},
      {"c.Results().PutMultix(Slot(f(a, b)), 0x03, {x, y});", 1},
      {"relay.PutDescrG(2, {\"\", t, \"\"});", 1},
      {"relay.PutDescrG(kDescrSecond, {\"\", t, \"\"});", 0},
      {"c.Results().PutMultix(1, kMultixAll, v);", 0},
  };
  for (const ScanCase& c : cases)
    EXPECT_EQ(ScanForBareNames(c.source, kNames).size(), static_cast<std::size_t>(c.findings)) << c.source;
}

TEST(NameScan, ReportsTheLineOfEachFinding) {
  const std::vector<NameFinding> findings = ScanForBareNames("a();\r\n/* x\n y */\nb = c.GetPar(2);\n", kNames);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 4);

  const std::vector<NameFinding> inOrder = ScanForBareNames(
      "constexpr int kSlot = 3;\nx = c.GetPar(7);\nr.PutMultix(k,\n  3, v);\ny = c.GetPar(kSlot);\n", kNames);
  ASSERT_EQ(inOrder.size(), 3u);
  EXPECT_EQ(inOrder[0].line, 2);
  EXPECT_EQ(inOrder[1].line, 4);
  EXPECT_EQ(inOrder[2].line, 5);
  EXPECT_NE(inOrder[2].what.find("kSlot"), std::string::npos) << inOrder[2].what;
}

TEST(NameScan, ReadsTheDeclaredTypeNames) {
  const std::set<std::string> names = DeclaredTypeNames(
      "inline constexpr std::string_view kFeeder = \"Feeder\";\n"
      "// inline constexpr std::string_view kOld = \"Old\";\n"
      "inline constexpr int kCount = 3;\n"
      "inline constexpr std::string_view kLine = \"Transmission line/km\";\n");
  EXPECT_EQ(names, (std::set<std::string>{"Feeder", "Transmission line/km"}));
}

// Outside the family headers, slots are addressed by their names and types by the
// headers' constants: a bare number or name in a call would silently follow the wrong
// family when slots move.
TEST(SourceTree, AddressesSlotsAndTypesByName) {
  const fs::path src = NETPROT_SOURCE_DIR;
  const fs::path kinds = src / "model" / "kinds";
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kinds))
    if (entry.path().extension() == ".h") names.merge(DeclaredTypeNames(ReadAll(entry.path())));
  // With an empty set no literal could ever match, and the test would pass without checking type
  // names.
  ASSERT_GT(names.size(), 20u) << "no type names read from " << kinds;

  std::ostringstream report;
  int count = 0;
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    ++files;
    // The kinds headers are counted above but not scanned, since they define the names. The paths
    // compare equal because both are built from src.
    if (path.parent_path() == kinds) continue;
    for (const NameFinding& f : ScanForBareNames(ReadAll(path), names)) {
      report << fs::relative(path, src).generic_string() << ":" << f.line << ": " << f.what << "\n";
      ++count;
    }
  }
  // Guards against a wrong source directory, where a scan of few or no files would find nothing
  // and pass.
  EXPECT_GT(files, 100);
  // Findings are gathered over the whole tree first, so one failing run lists them all.
  EXPECT_EQ(count, 0) << report.str();
}

}  // namespace
}  // namespace netprot::source_check
