/*
 * Writes diagrams to bytes, reads them back and compares, to show that a save and a read keep what
 * the file holds, that older files are converted, that merged files keep their IDs apart and that
 * damaged files still give what can be read. Most tests build a CatalogueDiagram or take the lines
 * of the small fixture, change them, and let ReadDiagramBytes fill another diagram. They then
 * check the read result, the diagram's state and often the bytes of a second write. The last tests
 * go through real files in a temporary folder.
 */
#include "model/diagram/diagram_file.h"
#include "model/component/component_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "diagram_file_fixture.h"
#include "model/component/component_record.h"
#include "model/diagram/group_conditions.h"
#include "model/diagram/load_scenarios.h"
#include "model/diagram/undo_record.h"
#include "model/relays/relay_ct_links.h"
#include "model/text/number_text.h"
#include "temp_folder.h"

namespace netprot::testing {
namespace {

namespace fs = std::filesystem;

// Opened in binary mode, so CR LF pairs arrive as they are stored; the byte comparisons depend on
// it.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode here too, so the bytes on disk are exactly the ones given.
void WriteAll(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path Fixture(std::string_view name) { return fs::path(NETPROT_TEST_DATA) / "sld" / name; }

// Split afresh on each call, so a test may change its lines without touching another test's.
std::vector<std::string> FixtureLines() { return SplitDiagramFileLines(ReadAll(Fixture("small.sld"))); }

// Puts the line end after the last line as well, as the writer does, so lines that were split and
// joined again give the same bytes.
std::string Join(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += end;
  }
  return bytes;
}

// IDs in list order, so comparing two results also compares the order of the components.
std::vector<std::string> Ids(const TCompSet& diagram) {
  std::vector<std::string> ids;
  for (CompHandle c : diagram.Lists().components) ids.push_back(c->GetID());
  return ids;
}

// A fresh folder under the system's temporary folder, removed with its content.
class SeparatorGuard {
 public:
  // The separator in force is saved before the new one is set. The destructor puts it back even
  // when a fatal assertion leaves the scope early.
  explicit SeparatorGuard(char separator) : saved_(GetDecimalSeparator()) { SetDecimalSeparator(separator); }
  ~SeparatorGuard() { SetDecimalSeparator(saved_); }

 private:
  char saved_;
};

// One component of every palette entry, and something in every field the file keeps.
void BuildEveryType(CatalogueDiagram& d) {
  TCompSet& diagram = d.diagram;
  int x = 96;
  for (Palette::ChainStep s = diagram.GetPalette().NextElCo(nullptr); s.type != nullptr;
       s = diagram.GetPalette().NextElCo(s.type)) {
    // The diagram already has its own dummy, so the palette's dummy entry is passed over.
    if (s.type->GetComNam() == "dummy") continue;
    // x grows by 64, so x % 5 runs through 1, 0, 4, 3, 2 and the tops through 144, 96, 288, 240,
    // 192. Neighbours thus differ in both coordinates, and a swapped or shifted position shows.
    diagram.NewComp(*s.type, {.left = x, .top = 96 + (x % 5) * 48, .width = 64, .height = 48});
    x += 64;
  }
  int k = 0;
  for (CompHandle c : diagram.Lists().components) {
    // The number goes into the values below, so a value read into the wrong component is noticed.
    // Multiples of 0.125 are exact in binary and short in decimal: the third component gets 0.375.
    ++k;
    // Parameter 1 of a mutual impedance is its count of lines; parameter 20 of a line and
    // 24 of a transformer mark the damage curve shown.
    if (c->GetNpar() >= 2 && c->GetName() != "Mutual impedance") c->PutPar(2, 0.125f * static_cast<float>(k));
    c->PutDescr(0, DescrSlot::G1, "g " + std::to_string(k));
    // 0xE9 is a single byte above the ASCII range, there to show that such text passes through the
    // file unchanged.
    c->PutDescr(0, DescrSlot::D4_3, "d\xE9" + std::to_string(k));
  }
  // Two spaces also separate the values on a parameter line, so this text tests that a text
  // parameter is not split at its own spaces.
  d.Find("Impedance")->PutTextPar(1, "R one  two");
  // The label ends in 0xA4, the byte that marks distance view lines when it starts a line. Inside
  // a label it must stay plain text.
  d.Find("Impedance")->PutLabel("Z north\xA4");
  d.Find("Transmission line/km")->PutPar(20, 1.0f);
  d.Find("Transformator")->PutPar(24, 1.0f);
  d.Find("Generator")->PutVPref(11.0f, 50.0f);
  d.Find("Capacitor")->PutColorIndex(3);
  d.Find("breaker-2")->PutAdpar(5);
  // Toggles the state, so this load and the wire below are saved as not in use.
  d.Find("Load")->ChangeInUseState();
  d.Find("wire")->ChangeInUseState();
  for (const char* name : {"Feeder", "Text"}) {
    TComp* c = d.Find(name);
    c->CreateDescr();
    c->AddDescrLine("first & line");
    c->AddDescrLine("second");
  }
  // Moves the picture away from where its component placed it, so the two positions differ in the
  // file.
  if (PlacedImage* box = d.Find("bus")->GetpImage()) box->left += 32;
  for (const char* name :
       {"PGQ Overcurrent relay", "Electromechanical relay", "Recloser relay", "User defined relay"}) {
    TComp* relay = d.Find(name);
    // The group arrays must exist before values are put into groups 1 to 6.
    relay->CreateGroupArrays(relay->GetNpar());
    for (int g = 1; g <= 6; ++g) {
      // Group g gets its value at parameter g: group 2 holds 3.0 at parameter 2. A mix-up of group
      // and parameter numbers between groups would show.
      relay->PutParOfParGroup(g, g, 1.5f * static_cast<float>(g));
      relay->PutDescr(g, DescrSlot::P1, "group " + std::to_string(g));
      relay->PutDescr(g, DescrSlot::D4_2, "four");
    }
    relay->CreateAdinfo();
    relay->AddInfoLine("a name");
    // An empty line between two filled ones must keep its place and not be dropped.
    relay->AddInfoLine("");
    relay->AddInfoLine("a*b");
  }
  d.Find("User defined relay")->PutUserCurveText(1, 1, "1 2 3");
  // A long text in the last group and last place, to show that it is not cut short.
  d.Find("User defined relay")->PutUserCurveText(6, 6, std::string(150, '7'));
  for (const char* name : {"Mho distance relay", "Polygonal distance relay"})
    for (int g = 1; g <= 6; ++g) d.Find(name)->PutStringPar(g, "1;2;" + std::to_string(g) + ";");
  // Several palette entries share the type name Load, so index 1 picks the second one. The first
  // was switched out of use above.
  d.Find("Load", 1)->PutDescrP1(2, "0.5 1 1 1");
  for (const char* name : {"Transformator", "Transformator Y D", "Transformator D Y", "Transformator D D"})
    for (int k2 = 1; k2 <= 3; ++k2) d.Find(name)->PutStringPar(k2, "1 100 " + std::to_string(k2) + " 10 ");

  DiagramFileLists& files = diagram.FileLists();
  files.title = "Net \xE9t\xE9";
  diagram.Calculation().frequency = 60.0f;
  diagram.Settings().loadMultiplier = 1.5f;
  diagram.Settings().scenarioCaptions = {"own", "winter", "summer", "night"};
  diagram.Calculation().negSeqRelayFactor = 0;
  files.noteLines = {"first note", "", "third"};
  // The second list is empty on purpose: it must come back as an empty list and not vanish. The
  // polygon views below do the same with an empty first list.
  files.savedRelayLists = {
      {"chart", "1", d.Find("PGQ Overcurrent relay")->GetID(), d.Find("Current Transformer")->GetID()}, {}};
  files.mhoViews = {{"view", d.Find("Mho distance relay")->GetID()}};
  files.polygonViews = {{}, {"poly"}};
  TGroupChanger& conditions = GetGroupChanger(*d.Find("PGQ Overcurrent relay"));
  // The condition names the breaker by group 3 and place 2, and is looked up as Cond(3, 2) after
  // the read.
  conditions.AddBreaker(*d.Find("Breaker"), 3, 2, false, true);
  conditions.SetOrGroup(2, true);
  // The fourth entry contains a bare line feed and the last one is empty; both must survive as
  // single entries.
  files.graphicsLines = {"1", "7", "8", "Feeder\nA2", "6", ""};
  files.newEquationLists = {{"13", "eq1", "14", "a+b"}, {"13", "eq2", "14", "2*x", "15", "more"}};
}

// --- round trips ---------------------------------------------------------------------------------

TEST(DiagramFile, EveryTypeComesBackUnchangedAndTheSecondWriteIsByteIdentical) {
  CatalogueDiagram first;
  BuildEveryType(first);
  const std::string written = DiagramFileBytes(first.diagram);

  CatalogueDiagram second;
  const DiagramReadResult read = ReadDiagramBytes(written, second.diagram);
  EXPECT_EQ(read.componentsRead, first.diagram.NumberOfComponents());
  EXPECT_EQ(read.componentsSkipped, 0);
  EXPECT_EQ(read.message, "");
  // Equal bytes prove that what was written comes back, but a field the writer leaves out would
  // pass as well. That is why the two diagrams are also compared field by field below.
  EXPECT_EQ(DiagramFileBytes(second.diagram), written);

  EXPECT_EQ(Ids(second.diagram), Ids(first.diagram));
  const std::vector<CompHandle>& a = first.diagram.Lists().components;
  const std::vector<CompHandle>& b = second.diagram.Lists().components;
  // Bounded by both sizes, so a missing component is reported by the checks above and does not
  // lead to an access past the shorter list.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    SCOPED_TRACE(a[i]->GetipMod()->Name());
    EXPECT_EQ(RecordLines(*b[i]), RecordLines(*a[i]));
    // Whether a parameter is a number or a text is compared separately, because both kinds look
    // alike as words on a record line.
    for (int k = 1; k <= a[i]->GetNpar(); ++k) {
      EXPECT_EQ(b[i]->IsTextPar(k), a[i]->IsTextPar(k)) << k;
      EXPECT_EQ(b[i]->GetTextPar(k), a[i]->GetTextPar(k)) << k;
    }
    EXPECT_EQ(b[i]->Left(), a[i]->Left());
    EXPECT_EQ(b[i]->Width(), a[i]->Width());
  }
  const TGroupChanger* conditions = second.Find("PGQ Overcurrent relay")->GroupChanger();
  ASSERT_NE(conditions, nullptr);
  // The breaker must be the one of the second diagram. A pointer is not something a file can hold,
  // so the reader has to find the component again by its ID.
  EXPECT_EQ(conditions->Cond(3, 2).breaker, second.Find("Breaker"));
  EXPECT_TRUE(conditions->OrGroup(2));
  const TComp* impedance = second.Find("Impedance");
  EXPECT_EQ(impedance->GetTextPar(1), "R one  two");
  EXPECT_EQ(impedance->GetLabel().Caption(), "Z north\xA4");
  EXPECT_EQ(second.Find("Generator")->GetVPref().voltage, 11.0f);
  EXPECT_EQ(second.Find("Transformator")->GetTextPar(29), "test1") << "damage-curve names";
  EXPECT_EQ(second.Find("Load")->IsInUse(), false);
  EXPECT_EQ(second.Find("PGQ Overcurrent relay")->GetInfoLine(1), "");
  EXPECT_EQ(second.Find("User defined relay")->GetUserCurveText(6, 6), std::string(150, '7'));
  EXPECT_EQ(second.Find("Transformator D D")->GetStringPar(3), "1 100 3 10 ");
  EXPECT_EQ(second.Find("Text")->GetDescr(0, DescrSlot::G1), first.Find("Text")->GetDescr(0, DescrSlot::G1))
      << "a text component keeps its lines";
  EXPECT_EQ(second.diagram.ModelProcedures().TextEdit().Text(), "") << "the text edit is left as it was";
  EXPECT_EQ(second.Find("Ground")->GetDescr(0, DescrSlot::G1), first.Find("Ground")->GetDescr(0, DescrSlot::G1))
      << "a type without a label keeps its descriptions";

  const DiagramFileLists& f1 = first.diagram.FileLists();
  const DiagramFileLists& f2 = second.diagram.FileLists();
  EXPECT_EQ(f2.title, f1.title);
  EXPECT_EQ(f2.noteLines, f1.noteLines);
  EXPECT_EQ(f2.savedRelayLists, f1.savedRelayLists);
  EXPECT_EQ(f2.mhoViews, f1.mhoViews);
  EXPECT_EQ(f2.polygonViews, f1.polygonViews);
  EXPECT_EQ(f2.graphicsLines, f1.graphicsLines);
  EXPECT_EQ(f2.newEquationLists, f1.newEquationLists);
  EXPECT_EQ(f2.equations.size(), 2u);
  EXPECT_EQ(second.diagram.Calculation().frequency, 60.0f);
  EXPECT_EQ(second.diagram.Calculation().negSeqRelayFactor, 0);
  EXPECT_EQ(second.diagram.Settings().loadMultiplier, 1.5f);
  EXPECT_EQ(second.diagram.Settings().scenarioCaptions, first.diagram.Settings().scenarioCaptions);
  // The version text 0.996 is kept as a whole number, multiplied by 10000.
  EXPECT_EQ(second.diagram.Settings().fileVersion, 9960);
  // Found again from the marks in parameter 20 of the line and 24 of the transformer, and pointing
  // into the second diagram.
  EXPECT_EQ(f2.damageCurveLine, second.Find("Transmission line/km"));
  EXPECT_EQ(f2.damageCurveTransformer, second.Find("Transformator"));
}

// Read where no window serves the diagram, a text component keeps the lines of its record.
TEST(DiagramFile, TextComponentsKeepTheirLinesWithoutAWindow) {
  CatalogueDiagram first;
  TComp& text = first.Place("text_a_img");
  text.PutDescr(0, DescrSlot::P1, "North");
  text.PutDescr(0, DescrSlot::Q1, "20 kV");
  CatalogueDiagram second;
  ReadDiagramBytes(DiagramFileBytes(first.diagram), second.diagram);
  const TComp* read = second.Find("Text");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDescr(0, DescrSlot::P1), "North");
  // In a record this text stands between the other two. It was left empty, so a reader that
  // skipped empty texts would put 20 kV here.
  EXPECT_EQ(read->GetDescr(0, DescrSlot::G1), "");
  EXPECT_EQ(read->GetDescr(0, DescrSlot::Q1), "20 kV");
}

// A distance relay's box texts are results: a diagram saved after a calculation keeps none
// of them, and a file of an earlier version that kept them in the relay's P descriptions
// reads without them, every other text of the relay kept and written back as it was.
TEST(DiagramFile, DistanceRelayBoxTextsAreNeitherSavedNorRead) {
  const DescrTriple box = {"2.06", "2\xB0Z 0.4s", "76.0\xB0"};
  const auto relayTexts = [](TComp& relay) {
    relay.PutDescrG(kDescrAll, {"title", "notes$second", "marker"});
    relay.PutDescrQ(kDescrAll, {"R-X line", "axis", "origin"});
    relay.PutDescr4(kDescrAll, {"four", "", "d\xE9"});
  };
  for (const char* image : {"measZ_d_img", "polyg_d_img"}) {
    SCOPED_TRACE(image);
    CatalogueDiagram first;
    // The reader turns a frequency such as 59.9 into 50, so the diagram gets a value that is read
    // back unchanged; otherwise the two writes could differ.
    first.diagram.Calculation().frequency = 50.0f;
    TComp& relay = first.Place(image);
    relayTexts(relay);
    // Put among the results, as a calculation does, and therefore expected to be absent from the
    // saved bytes.
    relay.Results().PutDistanceBoxTexts(box);
    const std::string saved = DiagramFileBytes(first.diagram);
    EXPECT_EQ(saved.find(box[1]), std::string::npos) << "a calculation's box is not saved";

    // The same relay as an earlier version saved it, its box texts in its P descriptions.
    relay.PutDescrP(kDescrAll, box);
    const std::string old = DiagramFileBytes(first.diagram);
    // A record interleaves the texts: P1, G1, Q1, then P2, G2, Q2, then P3, G3, Q3, and last the
    // three of the fourth kind. The assertion makes sure that the box texts really are in the old
    // file; without them the checks below would prove nothing.
    ASSERT_NE(old.find(";2.06;title;R-X line;2\xB0Z 0.4s;notes$second;axis;76.0\xB0;marker;origin;four;;d\xE9"),
              std::string::npos);

    CatalogueDiagram second;
    ReadDiagramBytes(old, second.diagram);
    ASSERT_EQ(second.diagram.NumberOfComponents(), 1);
    const TComp& read = *second.diagram.Lists().components[0];
    EXPECT_EQ(read.GetDescrP(), DescrTriple{});
    // The old texts must not turn up as results either: the diagram read has not been calculated.
    EXPECT_EQ(read.Results().Distance().boxTexts, DescrTriple{});
    EXPECT_EQ(read.GetDescrG(), (DescrTriple{"title", "notes$second", "marker"}));
    EXPECT_EQ(read.GetDescrQ(), (DescrTriple{"R-X line", "axis", "origin"}));
    EXPECT_EQ(read.GetDescr4(), (DescrTriple{"four", "", "d\xE9"}));
    EXPECT_EQ(DiagramFileBytes(second.diagram), saved) << "written back as it was, without the box texts";
  }
}

TEST(DiagramFile, IsWindows1252WithCrLfLineEnds) {
  CatalogueDiagram d;
  BuildEveryType(d);
  const std::string bytes = DiagramFileBytes(d.diagram);
  const std::vector<std::string> lines = SplitDiagramFileLines(bytes);
  // Guards the fixed indices below, the highest of which is 12.
  ASSERT_GT(lines.size(), 12u);
  // The file begins with the version after "?", the load multiplier after ")" and four scenario
  // names, each after a 0xA3 line. Those are 2 + 2 + 8 lines, so the first record starts at index
  // 12.
  EXPECT_EQ(lines[0], "?");
  EXPECT_EQ(lines[1], "version 0.996");
  EXPECT_EQ(lines[2], ")");
  EXPECT_EQ(lines[3], "1.5");
  EXPECT_EQ(lines[4], "\xA3");
  EXPECT_EQ(lines[5], "own");
  EXPECT_EQ(lines[12], ";");
  // The trailer starts with the title after "!" and the frequency after "#". The 1 after 0xA7
  // stands for a factor of 0, and the empty note line keeps its "%".
  EXPECT_NE(bytes.find("\r\n!\r\nNet \xE9t\xE9\r\n#\r\n 60.0\r\n\xA7\r\n1\r\n%first note\r\n%\r\n%third\r\n"),
            std::string::npos);
  // A doubled marker alone on a line opens a list and a single marker starts an item, so an empty
  // list is a doubled marker with no item after it. The polygon views below begin with one such
  // list.
  EXPECT_NE(bytes.find("\r\n\xA4\xA4\r\n\xA4view\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\x80\x80\r\n\x80\x80\r\n\x80poly\r\n"), std::string::npos);
  // 0xBD written \275: a hex escape would take the digits that follow.
  EXPECT_NE(bytes.find("\r\n^Feeder\nA2\r\n^6\r\n^\r\n\275\275\r\n\27513\r\n"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("\27515\r\n\275more\r\n"));
  // Every line ends in CR LF; the only bare LF is the memo break inside a '^' line.
  std::size_t bareLf = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) ++bareLf;
  EXPECT_EQ(bareLf, 1u);
}

TEST(DiagramFile, TheSmallFixtureReadsAndIsWrittenBackByteForByte) {
  CatalogueDiagram d;
  const std::string bytes = ReadAll(Fixture("small.sld"));
  const DiagramReadResult read = ReadDiagramFile(Fixture("small.sld"), d.diagram);
  EXPECT_TRUE(read.opened);
  EXPECT_EQ(read.componentsRead, 3);
  EXPECT_EQ(read.message, "");
  EXPECT_EQ(d.Find("Impedance")->GetTextPar(2), "R one");
  EXPECT_EQ(d.Find("Load")->GetDescrP1(2), "0.5 1 1 1");
  EXPECT_EQ(d.Find("Breaker")->GetDescrLine(0), "first line");
  EXPECT_FALSE(d.Find("Breaker")->IsInUse());
  EXPECT_EQ(d.diagram.FileLists().title, "Small network");
  EXPECT_EQ(DiagramFileBytes(d.diagram), bytes);
  // A component read from a record starts hidden, so this shows that the reader made each of them
  // visible at the end.
  for (CompHandle c : d.diagram.Lists().components) EXPECT_TRUE(c->Visible());
}

TEST(DiagramFile, NumbersAreWrittenWithTheUsersSeparatorAndReadWithEither) {
  CatalogueDiagram d;
  d.Place("imped_d_img").PutPar(1, 2.5f);
  d.diagram.Settings().loadMultiplier = 0.75f;
  d.diagram.Calculation().frequency = 60.0f;
  std::string bytes;
  {
    // The guard covers just the write. The read below runs under the separator in force before,
    // and must accept the commas all the same.
    const SeparatorGuard comma(',');
    bytes = DiagramFileBytes(d.diagram);
  }
  EXPECT_NE(bytes.find("\r\n2,5  1  \r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n 60,0\r\n"), std::string::npos);
  CatalogueDiagram back;
  ReadDiagramBytes(bytes, back.diagram);
  EXPECT_EQ(back.Find("Impedance")->GetPar(1), 2.5f);
  EXPECT_EQ(back.diagram.Settings().loadMultiplier, 0.75f);
  EXPECT_EQ(back.diagram.Calculation().frequency, 60.0f);
}

TEST(DiagramFile, ValuesAtTheEndsOfSinglePrecisionSurviveASaveAndOpen) {
  // The typed-number check stops at exponent 36, the writer does not.
  const float values[] = {9.9e37f, -3.4e38f, 1e-37f, -2.5e-40f, 1.4e-45f};
  CatalogueDiagram d;
  for (float v : values) d.Place("imped_d_img").PutPar(1, v);
  d.diagram.Calculation().frequency = 50.0f;
  CatalogueDiagram back;
  const std::string written = DiagramFileBytes(d.diagram);
  ReadDiagramBytes(written, back.diagram);
  for (std::size_t k = 0; k < std::size(values); ++k) {
    SCOPED_TRACE(values[k]);
    // The tolerance is relative, with 2e-45 added for the smallest values: 1.4e-45 is the smallest
    // positive float, and its neighbours are as far away as zero is.
    EXPECT_NEAR(back.Find("Impedance", static_cast<int>(k))->GetPar(1), values[k], 1e-5 * std::fabs(values[k]) + 2e-45);
  }
  // A second write gives the same bytes, so values do not drift over repeated saves.
  EXPECT_EQ(DiagramFileBytes(back.diagram), written);

  // Typed into a file: an exponent of any length reads clamped to the single-precision range,
  // as a too-large value with a short exponent does; nothing else changes.
  const struct {
    const char* word;
    float value;
  } words[] = {{"1E37", 1e37f},
               {"-2,5e-40", -2.5e-40f},
               {"1E+38", 1e38f},
               {"9E38", 3.40282347e38f},
               {"1E100", 3.40282347e38f},
               {"-1e+0100", -3.40282347e38f},
               {"1E-100", 0},
               {"1E37x", 0},
               {"E38", 0},
               {"1..5E38", 0}};
  // 3.40282347e38 is the largest float: 9E38 and 1E100 are held at it, and 1E-100 becomes 0. The
  // last three words are not numbers at all, because of a trailing letter, a missing mantissa or a
  // second point, and their value reads 0.
  for (const auto& w : words) {
    SCOPED_TRACE(w.word);
    CatalogueDiagram typed;
    // A minimal record: type key, geometry, parameter count, parameters, label with its
    // descriptions, label position, type name with ID, then a line with the two per-unit bases,
    // `Adpar` and the not-in-use flag, and a closing 2.
    ReadDiagramBytes(
        CrLf({"?", "version 0.996", ";", "imped_d_img_m", "104 96 16 32 1", "2", std::string(w.word) + "  TR  ",
              "Z1;;;;;;;;;;;;", "120 96", "Impedance;2024 3 5 7 8 9 10 2", "1  1  0  0", "2"}),
        typed.diagram);
    ASSERT_NE(typed.Find("Impedance"), nullptr);
    EXPECT_NEAR(typed.Find("Impedance")->GetPar(1), w.value, 1e-5 * std::fabs(w.value) + 2e-45);
  }
}

TEST(DiagramFile, NonFiniteValuesAreWrittenAsNumbersThatReadBack) {
  const float values[] = {std::nanf(""), INFINITY, -INFINITY};
  // Not-a-number is saved as 0 and the infinities as the largest float of their sign, so the file
  // holds plain numbers.
  const float expected[] = {0.0f, 3.40282347e38f, -3.40282347e38f};
  CatalogueDiagram d;
  for (float v : values) d.Place("imped_d_img").PutPar(1, v);
  const std::string written = DiagramFileBytes(d.diagram);
  for (const char* word : {"NAN", "nan", "INF", "inf"}) EXPECT_EQ(written.find(word), std::string::npos) << word;
  CatalogueDiagram back;
  ReadDiagramBytes(written, back.diagram);
  for (std::size_t k = 0; k < std::size(values); ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(back.Find("Impedance", static_cast<int>(k)), nullptr);
    // The tolerance is relative, so for the expected 0 the value has to match exactly.
    EXPECT_NEAR(back.Find("Impedance", static_cast<int>(k))->GetPar(1), expected[k], 1e-5 * std::fabs(expected[k]));
  }
}

// --- header lines --------------------------------------------------------------------------------

TEST(DiagramFile, HeaderLinesSetTheDiagramsFields) {
  struct Case {
    std::vector<std::string> lines;
    std::function<void(const TCompSet&)> check;
  };
  // Each case gives the lines of a file and a check of the diagram read from it. They cover
  // missing and unreadable values as well: a version without a number is 0, one of 1e30 is held at
  // INT32_MAX, a frequency of 59.9 falls back to 50, and a multiplier in words falls back to 1.
  const std::vector<Case> cases = {
      {{"?", "version 0.995"}, [](const TCompSet& t) { EXPECT_EQ(t.Settings().fileVersion, 9950); }},
      {{"?", "version"}, [](const TCompSet& t) { EXPECT_EQ(t.Settings().fileVersion, 0); }},
      {{"?", "version "}, [](const TCompSet& t) { EXPECT_EQ(t.Settings().fileVersion, 0); }},
      {{"?", "version 1e30"}, [](const TCompSet& t) { EXPECT_EQ(t.Settings().fileVersion, INT32_MAX); }},
      {{"#", " 60.0"}, [](const TCompSet& t) { EXPECT_EQ(t.Calculation().frequency, 60.0f); }},
      {{"#", "60,0"}, [](const TCompSet& t) { EXPECT_EQ(t.Calculation().frequency, 60.0f); }},
      {{"#", "59.9"}, [](const TCompSet& t) { EXPECT_EQ(t.Calculation().frequency, 50.0f); }},
      {{"#"}, [](const TCompSet& t) { EXPECT_EQ(t.Calculation().frequency, 50.0f); }},
      {{"\xA7", "1"}, [](const TCompSet& t) { EXPECT_EQ(t.Calculation().negSeqRelayFactor, 0); }},
      {{"\xA7", "0"}, [](const TCompSet& t) { EXPECT_EQ(t.Calculation().negSeqRelayFactor, 1); }},
      {{"!"}, [](const TCompSet& t) { EXPECT_EQ(t.Calculation().negSeqRelayFactor, 1); }},
      {{")", "2e3"}, [](const TCompSet& t) { EXPECT_EQ(t.Settings().loadMultiplier, 2000.0f); }},
      {{")", "two"}, [](const TCompSet& t) { EXPECT_EQ(t.Settings().loadMultiplier, 1.0f); }},
      {{"\xA3", "a", "\xA3", "b", "\xA3", "c", "\xA3", "d", "\xA3", "e"},
       [](const TCompSet& t) {
         // Four names fill the captions; the fifth line must not overwrite one of them.
         EXPECT_EQ(t.Settings().scenarioCaptions, (std::array<std::string, 4>{"a", "b", "c", "d"}));
       }},
      {{"}", "}x", "}}", "}", "}}}", "}y"},
       [](const TCompSet& t) {
         // A line of exactly two marks opens a list. A lone mark is an empty item, and three marks
         // are an item whose text is the two that remain, which gives the empty text, "}}" and
         // "y".
         EXPECT_EQ(t.FileLists().savedRelayLists, (std::vector<TextList>{{"", "}}", "y"}}))
             << "items before the first list have no list";
       }},
      {{"\xA4\xA4", "\x80x", "\x80\x80", "\xA4y"},
       [](const TCompSet& t) {
         // An item goes to the list opened last, whichever of the two markers it carries: x lands
         // in the distance view and y in the polygon view.
         EXPECT_EQ(t.FileLists().mhoViews, (std::vector<TextList>{{"x"}})) << "both markers share one list";
         EXPECT_EQ(t.FileLists().polygonViews, (std::vector<TextList>{{"y"}}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front() + (c.lines.size() > 1 ? " " + c.lines[1] : std::string()));
    CatalogueDiagram d;
    // Both fields start away from the values a read falls back to. A file without a factor line
    // must therefore set 1, and an unreadable multiplier must give 1 instead of leaving the 3.
    d.diagram.Calculation().negSeqRelayFactor = 0;
    d.diagram.Settings().loadMultiplier = 3.0f;
    ReadDiagramBytes(Join(c.lines), d.diagram);
    c.check(d.diagram);
  }
}

// The active scenario follows the four scenario names as a fifth name line, which a reader
// that knows four passes over; without one (an older file, or none chosen) a diagram read
// uses the loads' own values, whatever it used before.
TEST(DiagramFile, TheActiveScenarioIsAFifthNameLineAndNoneWithout) {
  for (const char scenario : {'N', 'A', 'B', 'C'}) {
    SCOPED_TRACE(scenario);
    CatalogueDiagram d;
    // The text at index 2 belongs to scenario B, so B is the one scenario here with values of its
    // own.
    d.Place("Load_d_img").PutDescrP1(2, "0.5 1 1 1");
    d.diagram.Settings().loadScenario = scenario;
    const std::vector<std::string> lines = SplitDiagramFileLines(DiagramFileBytes(d.diagram));
    ASSERT_GT(lines.size(), 14u);
    const bool written = scenario != 'N';
    // Twelve lines come before the records when no scenario is active. An active one adds its
    // marker at index 12 and its letter at 13, which moves the first record to 14.
    EXPECT_EQ(lines[12] == "\xA3", written);
    if (written) {
      EXPECT_EQ(lines[13], std::string(1, scenario));
    }
    EXPECT_EQ(lines[written ? 14 : 12], ";") << "the records follow";

    CatalogueDiagram back;
    // Set beforehand, so that reading a file without a fifth line has to reset it to N.
    back.diagram.Settings().loadScenario = 'C';
    ReadDiagramBytes(Join(lines), back.diagram);
    EXPECT_EQ(back.diagram.Settings().loadScenario, scenario);
    // B replaces the load's first value by 0.5. For A and C the load has no values, so they give
    // its own parameter, as N does.
    EXPECT_EQ(GetLoadParam(back.diagram, *back.Find("Load"), LoadPar::VA),
              scenario == 'B' ? 0.5f : d.Find("Load")->GetPar(LoadPar::VA));
  }
  // A fifth line that names no scenario is none; a sixth is passed over.
  const struct {
    std::vector<std::string> lines;
    char scenario;
  } read[] = {{{"\xA3", "a", "\xA3", "b", "\xA3", "c", "\xA3", "d", "\xA3", "x"}, 'N'},
              {{"\xA3", "a", "\xA3", "b", "\xA3", "c", "\xA3", "d", "\xA3", "B", "\xA3", "C"}, 'B'},
              {{"\xA3", "a", "\xA3", "b", "\xA3", "c", "\xA3", "d", "\xA3", "b"}, 'N'}};
  // The letter must match exactly: x and the small b both mean no scenario. With B followed by C,
  // the fifth line counts and the sixth does not. Starting from A shows that the read itself sets
  // the result.
  for (const auto& r : read) {
    SCOPED_TRACE(r.lines.back());
    CatalogueDiagram d;
    d.diagram.Settings().loadScenario = 'A';
    ReadDiagramBytes(Join(r.lines), d.diagram);
    EXPECT_EQ(d.diagram.Settings().loadScenario, r.scenario);
    EXPECT_EQ(d.diagram.Settings().scenarioCaptions[3], "d");
  }
}

TEST(DiagramFile, LfLinesReadAsCrLfLinesAndMemoBreaksStayInGraphicsLines) {
  const std::vector<std::string> lines = FixtureLines();
  CatalogueDiagram lf;
  // Here each line ends in a bare LF, and the two graphics lines still come out as two entries. In
  // the CR LF text below, the same byte inside a graphics line belongs to its text.
  EXPECT_EQ(ReadDiagramBytes(Join(lines, "\n"), lf.diagram).componentsRead, 3);
  EXPECT_EQ(lf.diagram.FileLists().title, "Small network");
  EXPECT_EQ(lf.diagram.FileLists().graphicsLines, (TextList{"1", "100;50;180;90"}));

  CatalogueDiagram memo;
  ReadDiagramBytes("^8\r\n^Feeder\nA2\r\n^10\r\n", memo.diagram);
  EXPECT_EQ(memo.diagram.FileLists().graphicsLines, (TextList{"8", "Feeder\nA2", "10"}));
  CatalogueDiagram note;
  ReadDiagramBytes("%one\ntwo\r\n", note.diagram);
  EXPECT_EQ(note.diagram.FileLists().noteLines, (TextList{"one"})) << "a bare LF ends any other line";
}

// The equations' lines come back as they were written: an empty value (an empty
// expression, a text piece without text) keeps its place among the tag and value lines,
// and a comment keeps its line breaks.
TEST(DiagramFile, EquationLinesComeBackAsTheyWere) {
  CatalogueDiagram first;
  first.diagram.Calculation().frequency = 50.0f;
  // Tags and values alternate, so losing one empty value would shift the rest and a tag would be
  // read as a value. Empty values stand in the middle and at the very end of the first list, where
  // they are easiest to lose.
  first.diagram.FileLists().newEquationLists = {{"13", "eq", "14", "",     "1",  "6", "8", "",  "9", "Arial;0;8;0",
                                                 "1",  "7",  "8",  "a\nb", "11", "0", "1", "6", "8", ""},
                                                {"13", "next", "14", "M"}};
  const std::string written = DiagramFileBytes(first.diagram);
  CatalogueDiagram second;
  ReadDiagramBytes(written, second.diagram);
  EXPECT_EQ(second.diagram.FileLists().newEquationLists, first.diagram.FileLists().newEquationLists);
  EXPECT_EQ(DiagramFileBytes(second.diagram), written);
}

// --- fixes of older files and of the whole diagram ----------------------------------------------------

// The lines of one component record with its parameter count and parameters.
std::vector<std::string> ComponentRecord(std::string key, std::string typeText, int count, std::string params) {
  // Builds the lines shared by the component types, from the opening ";" to the closing "2". The
  // parameter count also ends the ID, so two records with the same count share an ID, and the
  // reader gives the second a new one.
  return std::vector<std::string>{";",
                                  std::move(key),
                                  "96 96 16 32 1",
                                  std::to_string(count),
                                  std::move(params),
                                  "T1;;;;;;;;;;;;",
                                  "0 0",
                                  std::move(typeText) + ";2020 1 2 3 4 5 6 " + std::to_string(count),
                                  "1  1  0  0",
                                  "2"};
}

TEST(DiagramFile, OlderTransformersAreRearrangedAndOneDamageCurveOfEachKindIsKept) {
  const auto record = ComponentRecord;
  std::string seq19;
  // Each parameter's value is its own number, so the value found afterwards tells where it came
  // from.
  for (int i = 1; i <= 19; ++i) seq19 += std::to_string(i) + "  ";
  std::vector<std::string> old = {"?", "version 0.965"};
  for (auto& line : record("trafoyy_d_img_m", "Transformator", 19, seq19)) old.push_back(line);
  for (auto& line :
       record("TrafoDD_d_img_m", "Transformator D D", 14, "1  2  3  4  5  6  7  8  9  10  11  12  13  14  "))
    old.push_back(line);
  CatalogueDiagram d;
  ReadDiagramBytes(Join(old), d.diagram);
  const TComp* yy = d.Find("Transformator");
  ASSERT_NE(yy, nullptr);
  // Parameters 4 and 5 swapped (before 0.9692), then 7.. moved up with 6 := a·w, 7 := a·u.
  EXPECT_EQ(yy->GetPar(4), 5.0f);
  EXPECT_EQ(yy->GetPar(5), 4.0f);
  EXPECT_EQ(yy->GetPar(6), 18.0f);
  EXPECT_EQ(yy->GetPar(7), 30.0f);
  EXPECT_EQ(yy->GetPar(8), 7.0f);
  // The old parameter 7 is now at 8 and the old 19 at 20: the tail moved up by one place.
  EXPECT_EQ(yy->GetPar(20), 19.0f);
  const TComp* dd = d.Find("Transformator D D");
  // This transformer gets just the swap of parameters 4 and 5, also due for version 0.965; its
  // parameter 7 stays in place.
  EXPECT_EQ(dd->GetPar(4), 5.0f);
  EXPECT_EQ(dd->GetPar(7), 7.0f) << "not moved";

  // Today's files: the first line and the first two-winding transformer with a damage
  // curve keep it; later ones lose the mark. A three-winding transformer is not one.
  std::string line24(24 * 3, ' ');
  line24.clear();
  // A 1 in parameter 20 marks the damage curve as shown. The other parameters are 0.
  for (int i = 1; i <= 24; ++i) line24 += i == 20 ? "1  " : "0  ";
  std::string yy58;
  // The mark is parameter 24 here. The rest are 2, so clearing the mark can be told from clearing
  // a neighbour, which the check of parameter 23 below does.
  for (int i = 1; i <= 58; ++i) yy58 += i == 24 ? "1  " : "2  ";
  std::string w38;
  // 5 in each parameter puts a nonzero value at number 24, which in this type is no mark and must
  // be left alone.
  for (int i = 1; i <= 38; ++i) w38 += "5  ";
  // The record helper writes just the common lines. The three zeros that a Transformator of this
  // version needs are put in further down, two places after its type line and so in front of the
  // closing 2.
  std::vector<std::string> now = {"?", "version 0.996"};
  for (const auto& r :
       {record("Trline_d_img_m", "Transmission line/km", 24, line24),
        record("Trline_d_img_m", "Transmission line/km", 24, line24),
        record("Trafo3w_d_img_m", "Three-winding transformer", 38, w38),
        record("trafoyy_d_img_m", "Transformator", 58, yy58), record("trafoyy_d_img_m", "Transformator", 58, yy58)})
    for (const std::string& l : r) now.push_back(l);
  // The transformers' damage lines of this version.
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i] == "Transformator;2020 1 2 3 4 5 6 58")
      now.insert(now.begin() + static_cast<long>(i) + 2, {"0", "0", "0"});
  CatalogueDiagram t;
  const DiagramReadResult read = ReadDiagramBytes(Join(now), t.diagram);
  EXPECT_EQ(read.componentsRead, 5);
  EXPECT_EQ(t.diagram.FileLists().damageCurveLine, t.Find("Transmission line/km"));
  EXPECT_EQ(t.Find("Transmission line/km", 1)->GetPar(20), 0.0f);
  EXPECT_EQ(t.Find("Three-winding transformer")->GetPar(24), 5.0f) << "its parameter 24 is a ratio";
  EXPECT_EQ(t.diagram.FileLists().damageCurveTransformer, t.Find("Transformator"));
  EXPECT_EQ(t.Find("Transformator", 1)->GetPar(24), 0.0f);
  EXPECT_EQ(t.Find("Transformator", 1)->GetPar(23), 2.0f);
}

// Unsymmetrical loads of the other orientations were saved with eight parameters: they get
// the count of the type, their rated voltage and multiplier at the type's defaults.
TEST(DiagramFile, AnUnsymmetricalLoadSavedWithEightParametersGetsTen) {
  std::vector<std::string> lines = {"?", "version 0.996"};
  // The values equal their numbers again: parameter 8 must still be 8 after the read, while the
  // two added ones show the default 1.
  for (std::string& line : ComponentRecord("unsymm_r_img_m", "Unsymmetrical load", 8, "1  2  3  4  5  6  7  8  "))
    lines.push_back(std::move(line));
  CatalogueDiagram d;
  ReadDiagramBytes(Join(lines), d.diagram);
  const TComp* load = d.Find("Unsymmetrical load");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->GetNpar(), 10);
  EXPECT_EQ(load->GetPar(8), 8.0f);
  EXPECT_EQ(load->GetPar(9), 1.0f);
  EXPECT_EQ(load->GetPar(10), 1.0f);
}

TEST(DiagramFile, ReadingRecordsOneUndoStepForTheComponentsRead) {
  CatalogueDiagram d;
  // Placed and selected before the read. It must stay out of the undo step, which holds the three
  // components of the file, and must stay selected.
  TComp& before = d.Place("imped_d_img");
  d.diagram.Lists().selection = {&before};
  ReadDiagramFile(Fixture("small.sld"), d.diagram);
  // One step for the whole read, so that a single undo takes back everything the file brought in.
  ASSERT_EQ(d.diagram.Undo().undo.size(), 1u);
  const TUndoOp& step = *d.diagram.Undo().undo.back();
  EXPECT_EQ(step.GetUntype(), UndoKind::Paste);
  EXPECT_EQ(step.Components().size(), 3u);
  EXPECT_EQ(d.diagram.Lists().selection, std::vector<CompHandle>{&before});
}

// --- relay group marks -------------------------------------------------------------------------

// Several relays on one current transformer: whichever changes its group in its window, the
// transformer shows the mark it shows after a save and a read of the diagram.
TEST(DiagramFile, ASharedTransformerShowsTheSameGroupMarkAfterASaveAndARead) {
  const char* const relays[] = {"PGQrelay_d_img", "RCrelay_d_img", "measZ_d_img"};
  struct Change {
    int relay;  // of `relays`
    int group;
  };
  // Each relay changes at least once and the last changer varies. A mark that depended on who
  // changed last, and not on what the file holds, would differ after one of the reads.
  const Change changes[] = {{0, 3}, {2, 5}, {1, 4}, {0, 6}, {2, 2}};
  CatalogueDiagram first;
  TComp& ct = first.Place("CurrTrafo_d_img", 192, 192);
  std::vector<TComp*> hung;
  for (const char* image : relays) {
    TComp& relay = first.Place(image);
    // The relay is moved by the distance between its hook and the transformer's third connection
    // point. That puts the hook exactly on the point, which is what hangs the relay on the
    // transformer.
    const Point hook = RelayHookPoint(relay), secondary = ct.GetNxy(3);
    relay.SetCoord(relay.Left() + secondary.x - hook.x, relay.Top() + secondary.y - hook.y);
    hung.push_back(&relay);
  }
  // Turns the mark into one comparable text of group and mode, or "none" where the transformer
  // shows no mark.
  const auto markOf = [](const TComp& c) {
    const std::optional<GroupMark>& mark = c.PictureData().RelayGroupMark();
    return mark.has_value() ? mark->group.text + "|" + mark->mode.text : std::string("none");
  };
  for (const Change& change : changes) {
    TComp& relay = *hung[static_cast<std::size_t>(change.relay)];
    SCOPED_TRACE(relay.GetName() + " to group " + std::to_string(change.group));
    // The parameter that holds the group index is looked up for each relay, since its number can
    // differ between the types.
    relay.PutPar(GetGroupIndexParam(relay).number, static_cast<float>(change.group));
    first.diagram.WriteGroupIndex(relay);  // as its window does
    const std::string shown = markOf(ct);

    CatalogueDiagram second;
    ReadDiagramBytes(DiagramFileBytes(first.diagram), second.diagram);
    const TComp* read = second.Find("Current Transformer");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(markOf(*read), shown);
  }
}

// --- merging -------------------------------------------------------------------------------------

TEST(DiagramFile, MergingTheSameFileAgainSuffixesItsIdsAndTheirReferences) {
  CatalogueDiagram d;
  ReadDiagramFile(Fixture("small.sld"), d.diagram);
  // With this counter above 0 the IDs read get it as a suffix. The first read ran without it and
  // kept the IDs of the file.
  d.diagram.Counters().merge = 1;  // the open command, adding a file to a non-empty diagram
  ReadDiagramFile(Fixture("small.sld"), d.diagram);

  const std::vector<std::string> ids = Ids(d.diagram);
  ASSERT_EQ(ids.size(), 6u);
  EXPECT_EQ(ids[3], ids[0] + " 1");
  EXPECT_EQ(ids[5], ids[2] + " 1");
  const DiagramFileLists& files = d.diagram.FileLists();
  ASSERT_EQ(files.savedRelayLists.size(), 2u);
  EXPECT_EQ(files.savedRelayLists[1], (TextList{"a list", ids[0] + " 1"}));
  EXPECT_EQ(files.polygonViews[1], (TextList{ids[2] + " 1"}));
  // An entry that is not the ID of a component read, such as this caption, gets no suffix.
  EXPECT_EQ(files.mhoViews[1], (TextList{"view"}));
  EXPECT_EQ(files.noteLines, (TextList{"note one", "note one"}));
  EXPECT_EQ(files.equations.size(), 1u) << "the same equation is taken once";

  // A counter that would repeat an ID already there is raised until none does.
  d.diagram.Counters().merge = 1;
  ReadDiagramFile(Fixture("small.sld"), d.diagram);
  EXPECT_EQ(d.diagram.Counters().merge, 2);
  const std::vector<std::string> all = Ids(d.diagram);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "no ID twice";
  EXPECT_EQ(all[6], ids[0] + " 2");
}

// The condition section follows a merge: the relay and breaker IDs read carry the merge
// number, so the merged relay's conditions name the merged breaker.
TEST(DiagramFile, MergedConditionsNameTheMergedComponents) {
  CatalogueDiagram source;
  TComp& relay = source.Place("PGQrelay_d_img");
  TComp& breaker = source.Place("Switch_d_img", 300, 300);
  // The file names the breaker by ID, so after a merge that ID needs the same suffix as the
  // breaker itself.
  GetGroupChanger(relay).AddBreaker(breaker, 2, 3, false, true);
  const std::string bytes = DiagramFileBytes(source.diagram);

  CatalogueDiagram d;
  ReadDiagramBytes(bytes, d.diagram);
  d.diagram.Counters().merge = 1;
  ReadDiagramBytes(bytes, d.diagram);
  // The IDs with suffix 1 are still free, so the counter was not raised and the suffixes below can
  // be given as fixed text.
  ASSERT_EQ(d.diagram.Counters().merge, 1);
  TComp* first = d.Find("PGQ Overcurrent relay", 0);
  TComp* merged = d.Find("PGQ Overcurrent relay", 1);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetID(), relay.GetID() + " 1");
  ASSERT_NE(merged->GroupChanger(), nullptr);
  const GroupCondition& condition = merged->GroupChanger()->Cond(2, 3);
  // Breaker number 1 in list order is the merged one. Without the suffix the condition would name
  // the breaker of the first read, and both relays would watch the same one.
  EXPECT_EQ(condition.breaker, d.Find("Breaker", 1));
  EXPECT_EQ(condition.breakerID, breaker.GetID() + " 1");
  EXPECT_EQ(first->GroupChanger()->Cond(2, 3).breaker, d.Find("Breaker", 0));
}

// Relay lists and distance views find components by ID: a file that gives one ID to
// several components (edited by hand, or written by another program) keeps the first and
// gives the others new IDs, and the read's message counts them.
TEST(DiagramFile, ComponentsWhoseIdIsTakenGetNewIdsAndTheMessageCountsThem) {
  struct Case {
    const char* name;
    int sharing;  // components of the file with the first one's ID
    const char* message;
  };
  // One and three sharing components, because the message has a singular and a plural wording.
  const Case cases[] = {
      {"one", 1, "1 component had the ID of another and was given a new one."},
      {"three", 3, "3 components had the IDs of others and were given new ones."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueDiagram source;
    source.diagram.CreateDummyComp();  // as the program does: the clock is fixed
    TComp& first = source.Place("imped_d_img");
    // Each load takes the ID of the impedance. With three loads the file holds four equal IDs, one
    // of which is kept and three renewed.
    for (int k = 0; k < c.sharing; ++k) source.Place("Load_d_img", 96, 160 + 64 * k).PutID(first.GetID());
    source.diagram.FileLists().mhoViews = {{"view", first.GetID()}};
    const std::string bytes = DiagramFileBytes(source.diagram);

    CatalogueDiagram d;
    const DiagramReadResult read = ReadDiagramBytes(bytes, d.diagram);
    EXPECT_EQ(read.componentsRead, c.sharing + 1);
    EXPECT_EQ(read.idsRenewed, c.sharing);
    EXPECT_EQ(read.message, c.message);
    const std::vector<std::string> ids = Ids(d.diagram);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "no ID twice";
    EXPECT_EQ(ids.front(), first.GetID()) << "the first keeps its ID, and the views still mean it";
    EXPECT_EQ(d.diagram.FileLists().mhoViews, (std::vector<TextList>{{"view", first.GetID()}}));

    // Merged again, the file's IDs take the merge suffix and are renewed the same way.
    d.diagram.Counters().merge = 1;
    EXPECT_EQ(ReadDiagramBytes(bytes, d.diagram).idsRenewed, c.sharing);
    const std::vector<std::string> all = Ids(d.diagram);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
  }
}

TEST(DiagramFile, MergedSummingTransformersFollowTheirMembers) {
  CatalogueDiagram source;
  TComp& ct = source.Place("CurrTrafo_d_img");
  TComp& summing = source.Place("CTspec_d_img", 200, 96);
  // The summing transformer stores its members as IDs in this text, each closed by "$".
  summing.PutDescr(0, DescrSlot::Q2, ct.GetID() + "$");
  const std::string bytes = DiagramFileBytes(source.diagram);

  CatalogueDiagram d;
  ReadDiagramBytes(bytes, d.diagram);
  d.diagram.Counters().merge = 1;
  ReadDiagramBytes(bytes, d.diagram);
  const TComp* second = d.Find("Summing Current Transformer", 1);
  ASSERT_NE(second, nullptr);
  // The suffix goes in front of the "$", inside the ID and not after it. Otherwise the member
  // could not be found.
  EXPECT_EQ(second->GetDescr(0, DescrSlot::Q2), ct.GetID() + " 1$");
  ASSERT_NE(second->GetpList(), nullptr);
  EXPECT_EQ(second->GetpList()->components.back(), d.Find("Current Transformer", 1));
  EXPECT_TRUE(d.diagram.Lists().currentTransformers.empty());
}

// --- damaged files -------------------------------------------------------------------------------

// Where each record of the fixture starts (its ";" line) and ends (its "2" line).
struct RecordSpan {
  // Both ends are indices into the lines, and `end` is the record's last line, not the one after
  // it.
  std::size_t start;
  std::size_t end;
};
// A record runs to the line before the next ";" or, for the last one, before the "!" of the
// trailer. The lines given must therefore contain a "!" after the last record, or the scan would
// not stop.
std::vector<RecordSpan> RecordSpans(const std::vector<std::string>& lines) {
  std::vector<RecordSpan> spans;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != ";") continue;
    std::size_t next = i + 1;
    while (lines[next] != ";" && lines[next] != "!") ++next;
    spans.push_back({i, next - 1});
  }
  return spans;
}

// Fuzz-style: relies on the sanitizer build to catch a read past the end of a cut file.
// A record cut after its type key still makes its component; one cut before it makes none
// and is reported skipped; either way the message names the record's number.
TEST(DamagedFiles, EveryTruncationReadsWhatTheCutRecordHolds) {
  const std::vector<std::string> lines = FixtureLines();
  const std::vector<RecordSpan> spans = RecordSpans(lines);
  ASSERT_EQ(spans.size(), 3u);
  constexpr std::size_t kTypeKeyLine = 1;  // after the ";"
  // From no lines at all up to the whole file, so each possible cut between two lines is tried.
  for (std::size_t k = 0; k <= lines.size(); ++k) {
    SCOPED_TRACE("first " + std::to_string(k) + " lines");
    int made = 0;
    int skipped = 0;
    int cutNumber = 0;
    for (std::size_t r = 0; r < spans.size(); ++r) {
      const RecordSpan& s = spans[r];
      // The first k lines have the indices 0 to k - 1, so at k == end just the closing line is
      // missing. Such a record already holds all its data and counts as uncut.
      if (k >= s.end) {
        ++made;
      } else if (k > s.start) {
        // At least the ";" is there, so the reader has begun this record. The message counts
        // records from 1.
        cutNumber = static_cast<int>(r) + 1;
        // With a record that starts at index 12, k = 13 leaves the ";" alone and the record is
        // skipped, while k = 14 brings in the type key and is enough to make the component.
        if (k > s.start + kTypeKeyLine)
          ++made;
        else
          ++skipped;
      }
    }
    CatalogueDiagram d;
    const DiagramReadResult read = ReadDiagramBytes(
        Join(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(k))), d.diagram);
    EXPECT_EQ(read.componentsRead, made);
    EXPECT_EQ(read.componentsSkipped, skipped);
    // A cut leaves no stray lines: what remains of a record belongs to that record.
    EXPECT_EQ(read.linesSkipped, 0);
    EXPECT_EQ(d.diagram.NumberOfComponents(), made);
    if (skipped > 0) {
      EXPECT_TRUE(read.message.starts_with("1 component could not be read and was skipped.")) << read.message;
    }
    if (cutNumber > 0) {
      EXPECT_NE(read.message.find("missing in component number  " + std::to_string(cutNumber)), std::string::npos)
          << read.message;
    } else {
      EXPECT_EQ(read.message, "");
    }
    EXPECT_TRUE(d.messages.boxes.empty()) << "the reader shows nothing itself";
  }
}

struct DamageCase {
  std::string name;
  // Changes the fixture's lines in place before they are joined and read.
  std::function<void(std::vector<std::string>&)> damage;
  int read;
  int skipped;  // -1: at least one
  // False where the damage removes or replaces the title or adds to the lists, so that the checks
  // of the trailer are left out.
  bool trailerKept = true;
};

// Searches from `from` onwards, so a caller can find the end of a particular record. A line that
// is not found is reported as a failure, and the index returned is then the number of lines.
std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view line, std::size_t from = 0) {
  const auto at = std::find(lines.begin() + static_cast<long>(from), lines.end(), line);
  EXPECT_NE(at, lines.end()) << line;
  return static_cast<std::size_t>(at - lines.begin());
}

// A record whose fixed lines end early makes its component with what it holds and the
// defaults of what it lacks, and the one message of the read says which line each
// component lacked.
TEST(DamagedFiles, ARecordEndingEarlyMakesItsComponentWithDefaults) {
  struct Case {
    const char* name;
    std::size_t keptLines;  // of the load's record, from its type key on
    std::vector<std::string> messages;
    bool labelKept;
  };
  const std::string load = "Load_d_img_m";
  // Counted from the type key, the lines are key, geometry, count, parameters, label, label
  // position and type, then the bases and flags. Keeping 5 thus ends after the label, and the
  // label position is the first line reported missing.
  const Case cases[] = {
      {"after its count",
       3,
       {"data missing in component number  2", "no label or data missing in component number  2"},
       false},
      {"after its label", 5, {"label position missing in component number  2"}, true},
      {"after its label position", 6, {"type missing in component number  2"}, true},
      {"after its type line", 7, {"data missing in component number  2"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = FixtureLines();
    const std::size_t key = IndexOf(lines, load);
    // Values unlike the defaults: label, per-unit bases, `Adpar`, not in use.
    lines[key + 4] = "LX;;;;;;;;;;;;";
    lines[key + 7] = "20000  10  3  1";
    // Removes the rest of the record up to the next ";", so the following record is whole and
    // starts where the reader finds the gap.
    lines.erase(lines.begin() + static_cast<long>(key + c.keptLines),
                lines.begin() + static_cast<long>(IndexOf(lines, ";", key)));
    CatalogueDiagram d;
    const DiagramReadResult read = ReadDiagramBytes(Join(lines), d.diagram);
    EXPECT_EQ(read.componentsRead, 3);
    EXPECT_EQ(read.componentsSkipped, 0);
    std::string expected;
    // The messages of one read are joined by line feeds, in the order in which the lines were
    // missed.
    for (const std::string& m : c.messages) expected += (expected.empty() ? "" : "\n") + m;
    EXPECT_EQ(read.message, expected);
    ASSERT_EQ(d.diagram.Lists().components.size(), 3u);
    const TComp* made = d.diagram.Lists().components[1];
    ASSERT_EQ(made->GetipMod()->Name(), load);
    // Each case keeps at least the geometry line, so the position comes from the file and not from
    // a default.
    EXPECT_EQ(made->Left(), 192);
    EXPECT_EQ(made->Top(), 96);
    EXPECT_EQ(made->GetLabel().Caption() == "LX", c.labelKept);
    // The line with the bases, `Adpar` and the not-in-use flag is cut in each case, so the values
    // put there above must not show up.
    EXPECT_TRUE(made->IsInUse());
    EXPECT_EQ(made->GetVPref().voltage, 1.0f) << "the bases unset";
    EXPECT_EQ(made->GetVPref().power, 1.0f);
    EXPECT_EQ(made->GetAdpar(), 0);
    EXPECT_NE(made->GetID(), "") << "a new ID where the type line is missing";
    EXPECT_EQ(d.diagram.Lists().components[2]->GetLabel().Caption(), "S1") << "the next record is read whole";
  }
}

// A linear congruential generator: the same seed gives the same bytes in each run, so a failure
// can be repeated. The 32-bit product wraps around, which is defined for unsigned numbers.
std::string Garbage(std::size_t size, std::uint32_t seed, bool printable) {
  std::string bytes;
  std::uint32_t x = seed;
  for (std::size_t i = 0; i < size; ++i) {
    x = x * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    const unsigned char byte = static_cast<unsigned char>(x >> 24);
    static constexpr std::string_view kWordChars = "abcdefghijklmnopqrstuvwxyz0123456789 .,";
    // Printable noise takes its characters from a set without file markers and starts a new line
    // after every 37 of them. Binary noise keeps the byte as it is, so it can hold line ends and
    // markers by chance.
    bytes += printable ? kWordChars[byte % kWordChars.size()] : static_cast<char>(byte);
    if (printable && i % 37 == 36) bytes += "\r\n";
  }
  return bytes;
}

// Fuzz-style: relies on the sanitizer build to catch bad reads of huge counts and noise.
class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, ReadsWhatCanBeReadAndSaysHowManyComponentsWereSkipped) {
  std::vector<std::string> lines = FixtureLines();
  GetParam().damage(lines);
  CatalogueDiagram d;
  const DiagramReadResult read = ReadDiagramBytes(Join(lines), d.diagram);
  EXPECT_EQ(read.componentsRead, GetParam().read);
  // -1: at least one (records started by noise).
  if (GetParam().skipped >= 0)
    EXPECT_EQ(read.componentsSkipped, GetParam().skipped);
  else
    EXPECT_GE(read.componentsSkipped, 1);
  if (read.componentsSkipped > 0) {
    // The message must give the number of skipped components; the text up to "component" fits the
    // singular and the plural.
    EXPECT_NE(read.message.find(std::to_string(read.componentsSkipped) + " component"), std::string::npos)
        << read.message;
  }
  EXPECT_LE(d.messages.boxes.size(), 1u) << "one message at most";
  if (GetParam().trailerKept) {
    EXPECT_EQ(d.diagram.FileLists().title, "Small network");
    EXPECT_EQ(d.diagram.FileLists().savedRelayLists.size(), 1u);
    EXPECT_EQ(d.diagram.FileLists().noteLines, TextList{"note one"});
  }
}

std::vector<DamageCase> DamageCases() {
  return {
      {"RecordCutInTheMiddle",
       [](auto& l) {
         // Keeps the key, geometry, count and parameters and drops the label and the rest. The
         // load still counts as read, and nothing is skipped.
         const std::size_t load = IndexOf(l, "Load_d_img_m");
         l.erase(l.begin() + static_cast<long>(load) + 4, l.begin() + static_cast<long>(IndexOf(l, ";", load)));
       },
       3, 0},
      {"RecordCutAfterItsCount",
       [](auto& l) {
         // One line less than above: the count promises parameters, but no parameter line follows.
         const std::size_t load = IndexOf(l, "Load_d_img_m");
         l.erase(l.begin() + static_cast<long>(load) + 3, l.begin() + static_cast<long>(IndexOf(l, ";", load)));
       },
       3, 0},
      {"CountOfTwoBillion", [](auto& l) { l[IndexOf(l, "Load_d_img_m") + 2] = "2000000000"; }, 2, 1},
      {"NegativeCount", [](auto& l) { l[IndexOf(l, "Load_d_img_m") + 2] = "-4"; }, 2, 1},
      {"GeometryOfLetters", [](auto& l) { l[IndexOf(l, "imped_d_img_m") + 1] = "left top width height"; }, 2, 1},
      {"GeometryBeyondAnyDiagram", [](auto& l) { l[IndexOf(l, "imped_d_img_m") + 1] = "1e30 96 16 32 1"; }, 2, 1},
      {"UnknownTypeKey", [](auto& l) { l[IndexOf(l, "imped_d_img_m")] = "nosuch_d_img_m"; }, 2, 1},
      {"UnknownTypeWithLinesLikeMarkers",
       [](auto& l) {
         // The extra lines of this unknown type look like a list marker, a note and the title
         // marker. They must be skipped with the record up to its closing "2"; otherwise the
         // title, list and note checks of the trailer would fail.
         const std::vector<std::string> record = {";",
                                                  "future_d_img_m",
                                                  "96 96 16 32 1",
                                                  "1",
                                                  "5  ",
                                                  "f1;;;;;;;;;;;;",
                                                  "0 0",
                                                  "Future;2020 1 1 1 1 1 1 9",
                                                  "1  1  0  0",
                                                  "}}",
                                                  "%x",
                                                  "!",
                                                  "title?",
                                                  "2"};
         l.insert(l.begin() + static_cast<long>(IndexOf(l, ";")), record.begin(), record.end());
       },
       3, 1},
      {"DummyTypeKey", [](auto& l) { l[IndexOf(l, "imped_d_img_m")] = "dummy_a_img_m"; }, 2, 1},
      {"EmptyTypeLine", [](auto& l) { l[IndexOf(l, "imped_d_img_m") + 6] = ""; }, 3, 0},
      {"MissingSections", [](auto& l) { l.erase(l.begin(), l.begin() + 12); }, 3, 0},
      {"NoTrailer", [](auto& l) { l.erase(l.begin() + static_cast<long>(IndexOf(l, "!")), l.end()); }, 3, 0, false},
      {"EmptyLabelLine", [](auto& l) { l[IndexOf(l, "imped_d_img_m") + 4] = ""; }, 3, 0},
      {"ParameterLineOfOneMegabyte",
       [](auto& l) {
         // More than a million bytes of numbers on one line, while the count above it stays as it
         // was. The component must still be made.
         std::string huge;
         while (huge.size() < (1u << 20)) huge += "12.5  ";
         l[IndexOf(l, "imped_d_img_m") + 3] = huge;
       },
       3, 0},
      {"TypeKeyOfOneMegabyte", [](auto& l) { l[IndexOf(l, "imped_d_img_m")] = std::string(1u << 20, 'k'); }, 2, 1},
      {"TitleOfOneMegabyteAndManyListItems",
       [](auto& l) {
         l[IndexOf(l, "!") + 1] = std::string(1u << 20, 't');
         l.insert(l.end(), 100000, "}item");
       },
       3, 0, false},
      {"GarbageLinesBetweenRecords",
       [](auto& l) {
         const std::vector<std::string> junk = SplitDiagramFileLines(Garbage(4000, 7, true));
         // Makes sure that the noise holds no marker, so the test is about unknown lines between
         // records and not about accidental sections.
         for (const std::string& line : junk) EXPECT_EQ(line.find_first_of(";!#%)]^}?\xA3\xA7"), std::string::npos);
         // The line before the type key is the record's ";", so the noise goes in front of the
         // record and not into it.
         l.insert(l.begin() + static_cast<long>(IndexOf(l, "Switch_d_img_m") - 1), junk.begin(), junk.end());
       },
       3, 0},
      {"BinaryGarbageAfterARecordStart",
       [](auto& l) {
         const std::vector<std::string> junk = SplitDiagramFileLines(Garbage(1u << 16, 11, false));
         // The noise is put behind a ";" of its own, right in front of the trailer. The reader
         // must get through it and still find the title, the lists and the note.
         const std::size_t at = IndexOf(l, "!");
         l.insert(l.begin() + static_cast<long>(at), ";");
         l.insert(l.begin() + static_cast<long>(at) + 1, junk.begin(), junk.end());
       },
       3, -1},
      {"MissingEndOfInfo",
       [](auto& l) {
         const std::size_t at = IndexOf(l, ";");
         // A relay record that ends inside its info lines, with nothing to close them. The ";" of
         // the next record has to end it, so the relay and the three records of the fixture are
         // all read.
         const std::vector<std::string> relay = {";",
                                                 "PGQrelay_d_img_m",
                                                 "96 96 19 32 1",
                                                 "0",
                                                 "q1;;;;;;;;;;;;",
                                                 "0 0",
                                                 "PGQ Overcurrent relay;2020 1 1 1 1 1 1 9",
                                                 "1  1  0  0",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "0;",
                                                 "0;",
                                                 "0;",
                                                 "0;",
                                                 "0;",
                                                 "0;",
                                                 "info"};
         l.insert(l.begin() + static_cast<long>(at), relay.begin(), relay.end());
       },
       4, 0},
  };
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DamagedFileTest, ::testing::ValuesIn(DamageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Fuzz-style: relies on the sanitizer build to catch bad reads and overflows on noise.
TEST(DamagedFiles, WholeBinaryFilesAndEmptyFilesNeverCrash) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    CatalogueDiagram d;
    // 262144 bytes of noise. The loop below overwrites three bytes at 1000, 8919 and so on, 33
    // places in all, and the length stays the same.
    std::string bytes = Garbage(1u << 18, seed, false);
    // Record starts and markers scattered through it.
    for (std::size_t i = 1000; i < bytes.size(); i += 7919) bytes.replace(i, 3, "\r\n;");
    const DiagramReadResult read = ReadDiagramBytes(bytes, d.diagram);
    // `opened` tells whether there were bytes to read, not whether they made sense, so noise
    // counts as opened.
    EXPECT_TRUE(read.opened);
    EXPECT_EQ(read.componentsRead, 0) << "no component from noise";
    EXPECT_LE(d.messages.boxes.size(), 1u);
  }
  CatalogueDiagram empty;
  const DiagramReadResult read = ReadDiagramBytes("", empty.diagram);
  EXPECT_EQ(read.componentsRead, 0);
  // An empty file is no error: it gives no components and no message.
  EXPECT_EQ(read.message, "");
  EXPECT_TRUE(empty.messages.boxes.empty());
}

// --- files on disk -------------------------------------------------------------------------------

TEST(DiagramFileOnDisk, ASaveReplacesTheFileAndAFailedSaveLeavesItIntact) {
  TempFolder folder("netprot_sld");
  CatalogueDiagram d;
  d.Place("imped_d_img");
  const fs::path target = folder.path() / "net.sld";
  // The first save creates the file and the second, after another component is placed, has to
  // replace its content completely.
  ASSERT_TRUE(WriteDiagramFile(target, d.diagram).ok);
  d.Place("Load_d_img");
  ASSERT_TRUE(WriteDiagramFile(target, d.diagram).ok);
  EXPECT_EQ(ReadAll(target), DiagramFileBytes(d.diagram));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no temporary left";
  EXPECT_TRUE(d.messages.boxes.empty());

  // The temporary name beside a 251-character name is too long for the file system.
  const fs::path longName = folder.path() / (std::string(247, 'n') + ".sld");
  // The name itself still fits, so the old file can be created here. Just the longer temporary
  // name fails, which happens before the old content is touched.
  WriteAll(longName, "old content");
  const DiagramWriteResult failed = WriteDiagramFile(longName, d.diagram);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(ReadAll(longName), "old content");
  EXPECT_TRUE(failed.message.starts_with("The diagram was not saved. Cannot write")) << failed.message;

  // The folder does not exist and is not created by the save, so this one fails as well and says
  // so in its message.
  const DiagramWriteResult missing = WriteDiagramFile(folder.path() / "no folder" / "net.sld", d.diagram);
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.message.starts_with("The diagram was not saved.")) << missing.message;
  EXPECT_TRUE(d.messages.boxes.empty()) << "the writer shows nothing itself";
}

TEST(DiagramFileOnDisk, AFileThatCannotBeReadIsReportedAndChangesNothing) {
  TempFolder folder("netprot_sld");
  CatalogueDiagram d;
  // The second path is the folder itself: it exists, but it is no file that could be read.
  for (const fs::path& path : {folder.path() / "missing.sld", folder.path()}) {
    const DiagramReadResult read = ReadDiagramFile(path, d.diagram);
    EXPECT_FALSE(read.opened);
    EXPECT_TRUE(read.message.starts_with("Cannot read")) << read.message;
  }
  // Sparse: the size is what counts.
  const fs::path huge = folder.path() / "huge.sld";
  WriteAll(huge, ";");
  // One byte above the limit, the smallest size that must be refused.
  fs::resize_file(huge, kLargestDiagramFile + 1);
  EXPECT_NE(ReadDiagramFile(huge, d.diagram).message.find("too large"), std::string::npos);
  // The loading step on its own gives the same refusal and hands back no bytes, so a caller cannot
  // go on with part of a file.
  const DiagramFileLoad load = LoadDiagramFile(huge);
  EXPECT_FALSE(load.ok);
  EXPECT_TRUE(load.bytes.empty());
  EXPECT_EQ(load.message, "Cannot read \"" + huge.string() + "\": it is too large to be a diagram file");
  EXPECT_TRUE(d.messages.boxes.empty()) << "the reader shows nothing itself";
  // After all the failed reads the diagram is still as empty as it was at the start.
  EXPECT_EQ(d.diagram.NumberOfComponents(), 0);
}

}  // namespace
}  // namespace netprot::testing
