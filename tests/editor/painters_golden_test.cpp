// Every painter's drawing as RecordingCanvas text, against the golden files under
// tests/data/painters (one per symbol family). Set NETPROT_UPDATE_GOLDENS=1 to rewrite
// them after a deliberate change, then read the difference before keeping it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "painter_recording.h"

namespace netprot {
namespace {

using testing::PainterCall;
using testing::Record;
using testing::SampleComponent;
using testing::TypeOfPainter;

// One drawing to record. The call carries the painter's arguments, while inUse belongs to the
// component, so Render copies it there before drawing.
struct GoldenCase {
  std::string painter;
  PainterCall call;
  bool inUse = true;
};

// The result is both the key of Render's map and the name of the golden file. The groups are tried
// in order by prefix, and a painter that matches none of them lands in "branches": PaintGrCurrT is
// a transformer, but PaintGrImped falls through to the end.
std::string Family(std::string_view painter) {
  auto is = [&](std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes)
      if (painter.starts_with(p)) return true;
    return false;
  };
  if (is({"PaintBus", "PaintWire", "PaintSwitch", "PaintBreaker"})) return "bus_wire_breaker";
  if (is({"PaintTrafo", "PaintCurrTrafo", "PaintCTspec", "PaintSumTrafo", "PaintGrCurrT"})) return "transformers";
  if (is({"PaintGener", "PaintMoto", "PaintAsmot", "PaintFeeder", "PaintLoad", "PaintUnsymm"})) return "machines";
  if (is({"PaintRelay", "PaintPGQ", "PaintRC", "PaintUD", "PaintEM", "PaintMeasZ", "PaintPolyg"})) return "protection";
  if (is({"PaintNothing", "PaintCompPicture", "PaintAutotrafo", "PaintYDideal"})) return "frame";
  return "branches";
}

// The unscaled size a painter is drawn with: its palette entry's (stretchable symbols use it).
Size EntrySize(std::string_view painter) {
  // A binding whose image has no palette entry does not end the search, so a later binding of the
  // same painter can still give the size. Painters without any entry get a 32 by 32 cell.
  for (const PainterBinding& b : PaletteImagePainters())
    if (b.painterName == painter)
      if (const PaletteEntry* e = FindPaletteEntry(b.imageName)) return e->size;
  return {32, 32};
}

std::vector<int> Variants(std::string_view painter) {
  // The full name has to be tested before the PaintSwitch prefix, or the down breaker would be
  // drawn in four variants instead of nine.
  if (painter == "PaintSwitchDown") return {0, 1, 2, 3, 4, 5, 6, 7, 8};
  if (painter.starts_with("PaintSwitch")) return {0, 2, 3, 8};
  if (painter == "PaintWireH" || painter == "PaintWireV") return {0, 1, 2};
  if (painter.starts_with("PaintImped")) return {1, 2, 3};
  if (painter == "PaintAsmotDown") return {1, -1};
  if (painter == "PaintLoadDown") return {0, 1};
  if (painter.starts_with("PaintTrline")) return {0, 1};
  if (painter == "PaintGrImped") return {1, 2};
  return {0};
}

// A magnified, moved, out-of-use drawing of one symbol of each kind.
constexpr std::string_view kScaledCases[] = {
    "PaintBusH",        "PaintWireB",         "PaintSwitchDown",  "PaintTrafoYDDown",
    "PaintTrafo3wLeft", "PaintCurrTrafoDown", "PaintGenerDown",   "PaintAsmotRight",
    "PaintLoadUp",      "PaintImpedV",        "PaintTrlineRight", "PaintShortLeft",
    "PaintRelayEinv",   "PaintPGQrelayDown",  "PaintMeasZLeft",   "PaintCompPicture",
};

// The order of the cases is the order of the text within each golden file, so reordering the
// painters or a variant list changes the files even when no drawing changes.
std::vector<GoldenCase> Cases() {
  std::vector<GoldenCase> cases;
  for (const NamedPainter& p : AllPainters()) {
    const Size size = EntrySize(p.name);
    for (int v : Variants(p.name)) {
      GoldenCase c{std::string(p.name), {.variant = v, .width = size.width, .height = size.height}};
      // Wires are lengthened to 48 units, which holds three 16 unit steps of dash variant 1 and
      // six 8 unit steps of variant 2.
      if (p.name == "PaintWireH") c.call.width = 48;
      if (p.name == "PaintWireV") c.call.height = 48;
      cases.push_back(c);
    }
  }
  for (std::string_view name : kScaledCases) {
    const Size size = EntrySize(name);
    // Apart from the breaker, which takes 2 rather than the last of its list, a scaled case uses
    // the painter's last variant, such as 3 for PaintImpedV. back() relies on Variants never
    // returning an empty list.
    GoldenCase c{std::string(name),
                 {.variant = name == "PaintSwitchDown" ? 2 : Variants(name).back(),
                  .width = size.width,
                  .height = size.height,
                  .scale = 2,
                  .colorIndex = 2,
                  .left = 100,
                  .top = 40}};
    c.inUse = false;
    cases.push_back(c);
  }
  return cases;
}

// FirstDifference finds the start of a case by the "== " written here, so the two must change
// together.
std::string Header(const GoldenCase& c, bool component) {
  std::ostringstream s;
  s << "== " << c.painter << " variant " << c.call.variant << " size " << c.call.width << 'x' << c.call.height
    << " scale " << c.call.scale << " colour " << c.call.colorIndex << ' '
    << (component ? (c.inUse ? "in use" : "not in use") : "no component") << " at " << c.call.left << ',' << c.call.top;
  return s.str();
}

std::map<std::string, std::string> Render() {
  PainterDisplayState display;
  display.currentCaptionShown = true;
  // The painters read the display state through this pointer to a local, so it is taken back below
  // before the local goes out of scope.
  SetPainterDisplay(&display);
  std::map<std::string, std::string> files;
  for (const GoldenCase& c : Cases()) {
    const std::string type = TypeOfPainter(c.painter);
    // A fresh component for each case keeps one case's settings out of the next. It is made even
    // for a painter without a component type, but then the scope gets null.
    DrawnComponentData component = SampleComponent(type);
    component.inUse = c.inUse;
    component.picture = Raster(32, 32);
    component.params[1] = 2.0f;  // two coupled lines
    const bool hasComponent = !type.empty();
    DrawnComponentScope scope(hasComponent ? &component : nullptr);
    std::string& file = files[Family(c.painter)];
    file += Header(c, hasComponent) + '\n' + Record(c.painter, c.call);
  }
  SetPainterDisplay(nullptr);
  // The preface is added once the cases are complete. It holds no "== ", so a difference inside it
  // makes FirstDifference quote from the start of the file.
  for (auto& [family, text] : files) {
    text = "# " + family +
           " symbols drawn on a RecordingCanvas. The component, when there is one, has colour index 3\n"
           "# (2 in the scaled cases), parameter 1 equal to 2 and its result image 20 right and 2 down\n"
           "# of its cell; the current caption is shown. Points are device pixels: cell units times\n"
           "# the scale plus the position.\n\n" +
           text;
  }
  return files;
}

std::string GoldenPath(const std::string& family) {
  return std::string(NETPROT_TEST_DATA) + "/painters/" + family + ".txt";
}

// Binary mode keeps the line ends as they are for an exact comparison. A file that cannot be
// opened reads as empty text, which then differs from the drawing and fails the test.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first case whose text differs, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  // Stops at the first differing character, or at the end of the shorter text. Since both texts
  // are at least that long and the case starts no later, the substr below stays within range for
  // either one.
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::size_t caseStart = expected.rfind("== ", at);
  const std::size_t from = caseStart == std::string::npos ? 0 : caseStart;
  const auto excerpt = [&](const std::string& t) {
    const std::size_t end = t.find("\n== ", at);
    return t.substr(from, (end == std::string::npos ? t.size() : end) - from);
  };
  return "expected:\n" + excerpt(expected) + "\nactual:\n" + excerpt(actual);
}

TEST(PainterGoldens, MatchTheRecordedDrawings) {
  const std::map<std::string, std::string> files = Render();
  // Only the presence of the variable counts, not its value. When it is set the files are written
  // and nothing is compared.
  const bool update = std::getenv("NETPROT_UPDATE_GOLDENS") != nullptr;
  for (const auto& [family, text] : files) {
    SCOPED_TRACE(family);
    if (update) {
      std::ofstream(GoldenPath(family), std::ios::binary) << text;
      continue;
    }
    const std::string golden = ReadFile(GoldenPath(family));
    // A non-fatal failure, so the remaining families are still compared and one run reports each
    // family that changed.
    if (golden != text) ADD_FAILURE() << FirstDifference(golden, text);
  }
}

// Cases walks the same painter list, so this fails when Variants gives some painter an empty list
// and its drawing silently drops out of the golden files.
TEST(PainterGoldens, CoverEveryPainter) {
  std::set<std::string> drawn;
  for (const GoldenCase& c : Cases()) drawn.insert(c.painter);
  for (const NamedPainter& p : AllPainters()) EXPECT_TRUE(drawn.count(std::string(p.name))) << p.name;
}

}  // namespace
}  // namespace netprot
