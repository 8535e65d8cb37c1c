#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diagram_file_fixture.h"
#include "model/component/component_record.h"
#include "model/diagram/diagram_file.h"
#include "model/kinds/transformers.h"
#include "platform/text_file.h"

namespace netprot::testing {
namespace {

// Clocks unlike the fixture's, so that the IDs a read gives never meet the IDs written.
constexpr IdTime kReadTime{2025, 1, 2, 3, 4, 5, 6};
constexpr IdTime kReopenTime{2026, 1, 2, 3, 4, 5, 6};

std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The file lines of one component's record, long lines cut as in a file.
std::vector<std::string> FileRecordLines(const TComp& c) {
  TextFileWriter file;
  RecordSink sink(file);
  WriteComp(c, sink);
  return SplitDiagramFileLines(file.Bytes());
}

std::vector<std::vector<std::string>> AllRecordLines(const TCompSet& diagram) {
  std::vector<std::vector<std::string>> records;
  for (CompHandle c : diagram.Lists().components) records.push_back(RecordLines(*c));
  return records;
}

// A diagram of the kinds whose records have type blocks or long lines: the four
// two-winding transformers with damage curves, a three-winding one, a line, four relay
// kinds, a CT, a summing CT, a feeder, both distance relays, a load and a text. Every
// field holds something unlike its default, and some texts only read back when the writer
// minds the continuation rule.
const std::vector<std::string> kRichImages = {
    "feeder_d_img",  "trafoyy_d_img", "TrafoYD_d_img",   "TrafoDY_d_img", "TrafoDD_d_img",   "Trafo3w_d_img",
    "Trline_d_img",  "Load_d_img",    "CurrTrafo_d_img", "CTspec_d_img",  "Relay_inv_a_img", "PGQrelay_d_img",
    "EMrelay_d_img", "Relay_a_img",   "measZ_d_img",     "polyg_d_img",   "text_a_img",      "Switch_d_img"};

// A diagram that knows the types of the rich diagram only: quick to make, twice per cut.
class RichTypes : public CatalogueDiagram {
 public:
  explicit RichTypes(IdTime time) : CatalogueDiagram(time, Images()) {}

 private:
  static const std::vector<PaletteImage>& Images() {
    static const std::vector<PaletteImage> images = CataloguePaletteImagesOf(kRichImages);
    return images;
  }
};

void BuildRichDiagram(CatalogueDiagram& d) {
  d.diagram.Calculation().frequency = 60.0f;
  d.diagram.Calculation().negSeqRelayFactor = 0;
  d.diagram.FileLists().title = "Rich net";
  d.diagram.FileLists().noteLines = {"a note"};
  int x = 96;
  for (const std::string& image : kRichImages) {
    TComp& c = d.Place(image, x, 96 + (x % 5) * 48);
    x += 64;
    c.PutDescr(0, DescrSlot::G1, "g " + std::to_string(x));
    for (int i = 1; i <= c.GetNpar() && i <= 20; ++i) c.PutPar(i, 1.25f * static_cast<float>(i + x));
  }
  d.Find("Transformator")->PutPar(24, 1.0f);
  d.Find("Transmission line/km")->PutPar(20, 1.0f);
  d.Find("Transformator")->PutTextPar(3, "a b");
  d.Find("Feeder")->PutVPref(20.0f, 10.0f);
  d.Find("Feeder")->CreateDescr();
  d.Find("Feeder")->AddDescrLine("first & line");
  d.Find("Feeder")->AddDescrLine("second");
  d.Find("Load")->ChangeInUseState();
  d.Find("Load")->PutDescrP1(2, "0.5 1 1 1");
  for (const char* name : {"PGQ Overcurrent relay", "Electromechanical relay"}) {
    TComp* relay = d.Find(name);
    relay->CreateGroupArrays(relay->GetNpar());
    for (int g = 1; g <= 6; ++g) {
      for (int i = 1; i <= relay->GetNpar(); i += 7) relay->PutParOfParGroup(i, g, 0.5f * static_cast<float>(g + i));
      relay->PutDescr(g, DescrSlot::P1, "group " + std::to_string(g));
    }
    if (relay->GetName() != "Electromechanical relay") {
      relay->CreateAdinfo();
      relay->AddInfoLine("a name");
      relay->AddInfoLine("");
      relay->AddInfoLine("a*b");
    }
  }
  std::string curve;
  for (int p = 1; p <= 12; ++p) curve += std::to_string(p) + ".5 " + std::to_string(2000 / p) + " ";
  for (const char* name : {"Transformator", "Transformator Y D", "Transformator D Y", "Transformator D D"})
    for (int k = 1; k <= 3; ++k) d.Find(name)->PutStringPar(k, curve + std::to_string(k));
  // A damage curve ";" (as a damaged file gives it), one ending in a backslash, one whose
  // last piece is ";" alone, one followed by a line that is a type key, and a backslash alone.
  d.Find("Transformator")->PutStringPar(2, ";");
  d.Find("Transformator Y D")->PutStringPar(1, std::string(70, '1') + "\\");
  d.Find("Transformator D Y")->PutStringPar(2, std::string(70, '2') + ";");
  d.Find("Transformator D Y")->PutStringPar(3, "Load_d_img_m");
  d.Find("Transformator D D")->PutStringPar(1, "\\");
  for (const char* name : {"Mho distance relay", "Polygonal distance relay"})
    for (int g = 1; g <= 6; ++g) {
      std::string values;
      for (int i = 1; i <= 10 + 4 * g; ++i) values += std::to_string(i * g) + ".25;";
      d.Find(name)->PutStringPar(g, values);
    }
}

// A record cut short: the first `kept` of its file lines (its ";" counted) are there, and
// the next record follows at once.
struct CutFile {
  std::string bytes;
  std::size_t record = 0;  // from 0
  std::size_t start = 0;   // the file line of its ";"
  std::size_t end = 0;     // the file line after its "2"
  std::size_t kept = 0;
  bool afterContinuedLine = false;
};

std::vector<CutFile> EveryCut(const TCompSet& diagram, const std::vector<std::string>& fileLines) {
  std::size_t start = 0;
  while (start < fileLines.size() && fileLines[start] != ";") ++start;
  std::vector<CutFile> cuts;
  for (std::size_t r = 0; r < diagram.Lists().components.size(); ++r) {
    const std::vector<std::string> record = FileRecordLines(*diagram.Lists().components[r]);
    const std::size_t end = start + record.size();
    EXPECT_TRUE(std::equal(record.begin(), record.end(), fileLines.begin() + static_cast<long>(start)))
        << "record " << r << " stands where the file has it";
    for (std::size_t kept = 1; kept < record.size(); ++kept) {
      std::vector<std::string> lines(fileLines.begin(), fileLines.begin() + static_cast<long>(start + kept));
      lines.insert(lines.end(), fileLines.begin() + static_cast<long>(end), fileLines.end());
      cuts.push_back({Join(lines), r, start, end, kept, record[kept - 1].ends_with('\\')});
    }
    start = end;
  }
  return cuts;
}

// The first line where two files differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = SplitDiagramFileLines(a);
  const std::vector<std::string> y = SplitDiagramFileLines(b);
  std::size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  return "line " + std::to_string(i + 1) + ": \"" + (i < x.size() ? x[i] : "(none)") + "\" / \"" +
         (i < y.size() ? y[i] : "(none)") + "\"";
}

// Every line of every record cut in turn. The read takes nothing of the next record into
// the cut one and nothing of the title and frequency after the last: saved again, the file
// is the one written, but for the cut record, whose component (if one was made) is written
// whole. The message names the cut record. Saved and opened again, nothing changes and
// nothing is reported: whatever the cut component holds, it is written so that it reads back.
TEST(CutRecords, EveryWholeRecordAroundACutReadsBackAsItWasAndAgainAfterSaveAndOpen) {
  RichTypes original(kFixedTime);
  BuildRichDiagram(original);
  const std::string written = DiagramFileBytes(original.diagram);
  const std::vector<std::string> fileLines = SplitDiagramFileLines(written);
  {
    RichTypes whole(kReadTime);
    const DiagramReadResult read = ReadDiagramBytes(written, whole.diagram);
    EXPECT_EQ(read.message, "");
    const std::string again = DiagramFileBytes(whole.diagram);
    EXPECT_EQ(again, written) << FirstDifference(again, written);
  }
  const std::size_t components = original.diagram.Lists().components.size();
  const std::vector<CutFile> cuts = EveryCut(original.diagram, fileLines);
  ASSERT_GT(cuts.size(), 300u);
  const auto continued = std::count_if(cuts.begin(), cuts.end(), [](const CutFile& c) { return c.afterContinuedLine; });
  EXPECT_GT(continued, 50) << "cuts right after a continued line";
  for (const CutFile& cut : cuts) {
    SCOPED_TRACE("record " + std::to_string(cut.record + 1) + " (" +
                 original.diagram.Lists().components[cut.record]->GetName() + ") cut after line " +
                 std::to_string(cut.kept));
    RichTypes d(kReadTime);
    const DiagramReadResult read = ReadDiagramBytes(cut.bytes, d.diagram);
    EXPECT_EQ(read.linesSkipped, 0) << read.message;
    const std::vector<CompHandle>& got = d.diagram.Lists().components;
    const bool made = got.size() == components;
    ASSERT_TRUE(made || got.size() + 1 == components) << read.message;
    std::vector<std::string> expected(fileLines.begin(), fileLines.begin() + static_cast<long>(cut.start));
    if (made) {
      const std::vector<std::string> record = FileRecordLines(*got[cut.record]);
      expected.insert(expected.end(), record.begin(), record.end());
    }
    expected.insert(expected.end(), fileLines.begin() + static_cast<long>(cut.end), fileLines.end());
    const std::string saved = DiagramFileBytes(d.diagram);
    ASSERT_EQ(saved, Join(expected)) << FirstDifference(saved, Join(expected)) << "\n" << read.message;
    if (cut.kept + 1 == cut.end - cut.start)
      EXPECT_EQ(read.message, "") << "only the end line is missing";
    else
      EXPECT_NE(read.message.find("component number  " + std::to_string(cut.record + 1)), std::string::npos)
          << read.message;

    RichTypes reopened(kReopenTime);
    const DiagramReadResult again = ReadDiagramBytes(saved, reopened.diagram);
    EXPECT_EQ(again.message, "");
    const std::string resaved = DiagramFileBytes(reopened.diagram);
    ASSERT_EQ(resaved, saved) << FirstDifference(resaved, saved);
  }
}

std::vector<std::string> GoldenLines(std::string_view name) {
  std::ifstream in(std::filesystem::path(NETPROT_TEST_DATA) / "golden" / name, std::ios::binary);
  return SplitDiagramFileLines(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The lines of `lines` with those of the record of `typeKey` from `from` lines after its key
// up to the next record left out.
std::vector<std::string> CutAfter(std::vector<std::string> lines, std::string_view typeKey, std::size_t from) {
  const auto key = std::find(lines.begin(), lines.end(), typeKey);
  EXPECT_NE(key, lines.end());
  const auto next = std::find(key, lines.end(), ";");
  lines.erase(key + static_cast<long>(from), next);
  return lines;
}

// The feeder, transformer and load of the golden file, the transformer's record cut `kept`
// lines after its type key, read into `d`: every component is made, nothing is skipped, and
// the message names the transformer's record.
void ReadWithTheTransformerCut(CatalogueDiagram& d, std::size_t kept) {
  const std::vector<std::string> lines = CutAfter(GoldenLines("feeder_transformer_load.sld"), "trafoyy_d_img_m", kept);
  const DiagramReadResult read = ReadDiagramBytes(Join(lines), d.diagram);
  EXPECT_EQ(read.componentsRead, 3);
  EXPECT_EQ(read.componentsSkipped, 0);
  EXPECT_EQ(read.linesSkipped, 0);
  EXPECT_EQ(read.message, "data missing in component number  2\nno label or data missing in component number  2");
}

// The transformer's record cut after its first parameter line, which ends in '\': the load
// after it is read whole, and the transformer keeps what its lines gave.
TEST(CutRecords, ARecordCutAfterAContinuedLineLeavesTheNextRecordWhole) {
  CatalogueDiagram d;
  ReadWithTheTransformerCut(d, 4);
  const TComp* transformer = d.Find("Transformator");
  ASSERT_NE(transformer, nullptr);
  EXPECT_NE(transformer->GetLabel().Caption(), "Load_d_img_m");
  EXPECT_EQ(transformer->GetPar(TwoWindingPar::X), 30.25f) << "the values of the line read";
  CatalogueDiagram whole;
  ReadDiagramBytes(Join(GoldenLines("feeder_transformer_load.sld")), whole.diagram);
  EXPECT_EQ(transformer->Left(), whole.Find("Transformator")->Left()) << "in its place";
  EXPECT_EQ(transformer->Top(), whole.Find("Transformator")->Top());
  const TComp* load = d.Find("Load");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->GetLabel().Caption(), "Ld");
  EXPECT_EQ(load->GetPar(1), 8e6f);
  EXPECT_EQ(load->GetDescrP1(1), "1 1 1 1");
  EXPECT_EQ(d.diagram.FileLists().title, "");
  EXPECT_EQ(d.diagram.Calculation().frequency, 50.0f);
}

// Older files hold texts whose last piece is ";" alone: it still continues the text unless a
// type key follows it; and a continued line stops before the title and frequency lines
// that follow the last record.
TEST(CutRecords, AContinuedLineStopsWhereTheNextRecordOrTheTrailerStarts) {
  CatalogueDiagram d;
  const Palette& palette = d.diagram.GetPalette();
  const auto recordEnds = [&palette](const RecordSource& s) {
    return s.Peek() == ";" ? palette.FindType(s.Peek(1)) != nullptr : s.Peek() == "!" && s.Peek(2) == "#";
  };
  struct Case {
    std::vector<std::string> lines;
    std::string text;
    std::string_view next;
  };
  const Case cases[] = {
      {{"1;2;\\", ";", "3;"}, "1;2;;", "3;"},
      {{"1;2;\\", ";", "2"}, "1;2;;", "2"},
      {{"1;2;\\", ";"}, "1;2;;", ""},
      {{"1;2;\\", ";", "Load_d_img_m"}, "1;2;", ";"},
      {{"1;2;\\", "\\", ";", "Load_d_img_m"}, "1;2;", ";"},
      {{"1;2;\\", "!", "2"}, "1;2;!", "2"},
      {{"1;2;\\", "!", "", "#"}, "1;2;", "!"},
      {{"a\\\\", "b"}, "a\\b", ""},
      {{"a\\", "\\", "b"}, "ab", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front() + " / " + c.lines[1]);
    RecordSource source = RecordSource::File(c.lines);
    EXPECT_EQ(source.NextLong(recordEnds), c.text);
    EXPECT_EQ(source.LongLineCut(), c.next == ";" || c.next == "!");
    EXPECT_EQ(source.Peek(), c.next);
  }
}

// A record cut right after its type key makes a component of that type with defaults,
// below the rest of the diagram, where none of its pins meets another's.
TEST(CutRecords, ARecordCutAfterItsTypeKeyMakesItsComponentBelowTheDiagram) {
  CatalogueDiagram d;
  ReadWithTheTransformerCut(d, 1);
  ASSERT_EQ(d.diagram.NumberOfComponents(), 3);
  const TComp* transformer = d.Find("Transformator");
  ASSERT_NE(transformer, nullptr);
  const TComp* feeder = d.Find("Feeder");
  const TComp* load = d.Find("Load");
  EXPECT_EQ(load->GetLabel().Caption(), "Ld");
  EXPECT_GE(transformer->Top(), load->Top() + load->Height() + 32);
  for (const TComp* other : {feeder, load})
    for (int i = 1; i <= transformer->GetNnod(); ++i)
      for (int j = 1; j <= other->GetNnod(); ++j) {
        const Point a = transformer->GetNxy(i);
        const Point b = other->GetNxy(j);
        EXPECT_FALSE(a.x == b.x && a.y == b.y) << "pin " << i << " of the transformer";
      }
  CatalogueDiagram fresh;
  EXPECT_EQ(transformer->GetPar(TwoWindingPar::X), fresh.Place("trafoyy_d_img").GetPar(TwoWindingPar::X))
      << "the type's defaults";
  EXPECT_NE(transformer->GetID(), "");

  // Saved and opened again, it is a whole component where it was put.
  CatalogueDiagram reopened(kReopenTime);
  const DiagramReadResult again = ReadDiagramBytes(DiagramFileBytes(d.diagram), reopened.diagram);
  EXPECT_EQ(again.message, "");
  EXPECT_EQ(AllRecordLines(reopened.diagram), AllRecordLines(d.diagram));
}

}  // namespace
}  // namespace netprot::testing
