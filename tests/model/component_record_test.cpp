/*
 * Builds components in a catalogue diagram, writes them as record lines and reads those lines
 * back, checking that stored fields survive and that records of older versions grow to the present
 * layout. Writing goes through WriteComp and a RecordSink to file bytes, or through RecordLines to
 * whole lines. Reading takes two steps: ParseComponentRecord turns the lines of a RecordSource
 * into record text, then RestoreComp makes the component from it. A file source joins lines that
 * end in a backslash, while a list source takes one item as one line. The upgrade cases at the end
 * share the fixture's reader and differ in version and record.
 */
#include "model/component/component_picture.h"
#include "model/component/component_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagram_file_fixture.h"
#include "model/component/component_text.h"
#include "model/diagram/diagram_file.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "platform/text_file.h"

namespace netprot::testing {
namespace {

// Numbers 1..n, each followed by two blanks, as a parameter line holds them.
std::string Sequence(int n, int first = 1) {
  // The first argument is how many numbers, not the last one: Sequence(61, 7) runs from 7 to 67.
  // Six hand-written words followed by it therefore make 67 words in which number i again stands
  // at position i.
  std::string line;
  for (int i = first; i < first + n; ++i) line += std::to_string(i) + "  ";
  return line;
}

// Fixture that owns the diagram into which records are restored. Tests derived from it also use
// its reader, so a record that leaves lines unread or runs out of them fails in the reader before
// its values are looked at.
class ComponentRecordTest : public ::testing::Test {
 protected:
  // The record lines (after its ";") read as a file of the version, the component made.
  CompHandle ReadFileRecord(const std::vector<std::string>& lines, int version, bool expectAllLines = true) {
    // The lines must start at the key, since the ";" in front of a record has already been taken
    // by whoever reads the file.
    RecordSource source = RecordSource::File(lines);
    const ParsedRecord parsed = ParseComponentRecord(d.diagram.GetPalette(), source, version);
    EXPECT_TRUE(parsed.complete);
    // Reaching the end of the source matters as much as the values. A reader that misjudges which
    // block lines a version wrote either stops short of the closing "2" or takes it for a block
    // line.
    if (expectAllLines) {
      EXPECT_TRUE(parsed.terminated);
      EXPECT_TRUE(source.AtEnd()) << "stopped at line " << source.Position() << ": " << source.Peek();
    }
    // The empty options mean no paste offset and no kept IDs. The result is stored in the fixture
    // so that it outlives this call.
    last = RestoreComp(d.diagram, parsed.text, {});
    return last.component;
  }

  // Declared before the last result, so it is destroyed after it.
  CatalogueDiagram d;
  RestoreResult last;
};

// A record as an older program wrote it: geometry, count, parameters, a label line with
// twelve descriptions, type text and ID, base line, the block lines given, "2".
std::vector<std::string> OldRecord(std::string key, int count, std::string params, std::string typeText,
                                   std::vector<std::string> block = {}) {
  // The order of these lines is the record's layout, and tests rely on it: with no block given,
  // the base line is the last but one.
  std::vector<std::string> lines = {std::move(key), "96 96 16 32 1", std::to_string(count)};
  // A count of 0 has no parameter line at all, not an empty one. An empty line here would be read
  // as the label line.
  if (count > 0) lines.push_back(std::move(params));
  lines.push_back("X1;p1;g1;q1;p2;g2;q2;p3;g3;q3;a;b;c");
  lines.push_back("0 0");
  lines.push_back(std::move(typeText) + ";2020 1 2 3 4 5 6 7");
  lines.push_back("1  1  0  0");
  // Type-specific lines stand between the base line and the closing "2". How many are expected
  // depends on the type and the version, so each caller supplies exactly the lines its version
  // wrote.
  for (std::string& line : block) lines.push_back(std::move(line));
  lines.push_back("2");
  return lines;
}

TEST_F(ComponentRecordTest, FirstImpedanceOfANewDiagramIsWrittenInTheRecordLayout) {
  // The first component of its type in a new diagram, so the label Z1 and the two parameters of 1
  // in the expected text are values it got without being set here.
  TComp& impedance = d.Place("imped_d_img", 100, 100);
  TextFileWriter file;
  RecordSink sink(file);
  WriteComp(impedance, sink);
  // Snapped to (104, 96) by its snap offset (-8, 0); label offset (24, 0); the dummy took
  // counter 1.
  EXPECT_EQ(file.Bytes(), CrLf({";", "imped_d_img_m", "104 96 16 32 1", "2", "1  1  ", "Z1;;;;;;;;;;;;", "120 96",
                                "Impedance;2024 3 5 7 8 9 10 2", "1  1  0  0", "2"}));
}

// Gives each kind of stored field a value unlike its default, writes the component to file bytes
// and restores it in a second diagram. Comparing the record lines of both then covers fields that
// have no check of their own.
TEST_F(ComponentRecordTest, EveryStoredFieldComesBackFromAFileRecord) {
  TComp& load = d.Place("Load_d_img", 192, 96);
  load.PutPar(1, 2.5f);
  // The double blank is deliberate. Two blanks also separate parameters on the line, so the text
  // survives only if its own blanks are written as another character.
  load.PutTextPar(2, "A B  c");
  // An empty text must stay a text: it is written as a bare "T", and reading it back must not turn
  // parameter 4 into a number.
  load.PutTextPar(4, "");
  load.PutLabel("Feeder 7\xA4");
  load.PutDescr(0, DescrSlot::G2, "g two");
  load.PutDescr(0, DescrSlot::D4_3, "last");
  load.CreateDescr();
  load.AddDescrLine("one");
  load.AddDescrLine("");
  load.PutVPref(11.0f, 100.0f);
  load.PutAdpar(3);
  // Switches the component out of use, the state that the copy is later expected to have.
  load.ChangeInUseState();
  load.PutColorIndex(4);
  // Moves the picture away from its component. The record holds the distance between the two,
  // which is why the geometry line ends in 40 and not in a position on the page.
  load.GetpImage()->left += 40;
  load.GetpImage()->top -= 16;
  load.PutDescrP1(1, "0.5 1 1 1");
  load.PutDescrP1(3, "2 2 2 2");
  const std::vector<std::string> written = RecordLines(load);
  // Text parameters with their blanks as 0xA4 (written \244 here: a hex escape would take
  // the letters that follow).
  EXPECT_EQ(written[4], "2.5  TA\244B\244\244c  1  T  ");
  // Index 0 is the ";", 1 the key, 2 the geometry, 3 the count and 4 the parameters. The colour
  // index 4 is the fifth number of the geometry line.
  EXPECT_EQ(written[2], "192 96 28 24 4  40  -18");

  TextFileWriter file;
  RecordSink sink(file);
  WriteComp(load, sink);
  CatalogueDiagram other;
  const std::vector<std::string> lines = SplitDiagramFileLines(file.Bytes());
  // Skips the leading ";", because the parser starts at the key.
  RecordSource source = RecordSource::File(std::span(lines).subspan(1));
  const ParsedRecord parsed = ParseComponentRecord(other.diagram.GetPalette(), source, 9960);
  ASSERT_TRUE(parsed.complete && parsed.terminated);
  // A separate diagram makes sure that nothing is taken from the original component. With default
  // options the record read from a file still keeps its stored ID, as checked below.
  const CompHandle copy = RestoreComp(other.diagram, parsed.text, {}).component;
  ASSERT_NE(copy, nullptr);

  // The description line "" comes back as " " (the record's "&" alone).
  std::vector<std::string> expected = written;
  *std::find(expected.begin(), expected.end(), "&") = "& ";
  EXPECT_EQ(RecordLines(*copy), expected);
  EXPECT_EQ(copy->GetTextPar(2), "A B  c");
  EXPECT_TRUE(copy->IsTextPar(4));
  EXPECT_EQ(copy->GetTextPar(4), "");
  EXPECT_FALSE(copy->IsInUse());
  EXPECT_EQ(copy->GetID(), load.GetID());
  EXPECT_EQ(copy->GetpImage()->left - copy->Left(), 40);
}

// Restores the same record twice from a list, as a paste and as a move. A paste must give a
// component that can live beside the original, a move must give back the very same one.
TEST_F(ComponentRecordTest, AListReadGivesANewIdAndLabelUnlessTheIdsAreKept) {
  TComp& line = d.Place("Trline_d_img", 160, 96);
  line.PutLabel("L north");
  const std::vector<std::string> record = RecordLines(line);
  // The list sources below start at index 1 to step over this line.
  ASSERT_EQ(record.front(), ";");
  // A counter above zero would show up in the ID if the restore with kept IDs applied a merge
  // suffix. It must also still be 3 at the end, so neither restore may change it.
  d.diagram.Counters().merge = 3;  // left by an earlier merge

  RestoreOptions paste;
  paste.pasteOffset = {32, 48};
  RecordSource source = RecordSource::List(record, 1);
  const RestoreResult copied = ReadAndRestoreComp(d.diagram, source, paste);
  ASSERT_NE(copied.component, nullptr);
  EXPECT_TRUE(source.AtEnd()) << "the end line is consumed";
  EXPECT_NE(copied.component->GetID(), line.GetID());
  // The pasted line gets the next free label of its type and not the stored "L north".
  EXPECT_EQ(copied.component->GetLabel().Caption(), "TL2");
  EXPECT_EQ(copied.component->Left(), line.Left() + 32);
  EXPECT_EQ(copied.component->Top(), line.Top() + 48);
  // The label has a position of its own, so it has to be shifted by the paste offset as well, or
  // it would stay beside the original.
  EXPECT_EQ(copied.component->GetLabel().left, line.GetLabel().left + 32);

  RestoreOptions cut;
  cut.keepIds = true;
  RecordSource again = RecordSource::List(record, 1);
  const RestoreResult moved = ReadAndRestoreComp(d.diagram, again, cut);
  ASSERT_NE(moved.component, nullptr);
  EXPECT_EQ(moved.component->GetID(), line.GetID()) << "no merge suffix on a kept ID";
  EXPECT_EQ(moved.component->GetLabel().Caption(), "L north");
  EXPECT_EQ(d.diagram.Counters().merge, 3);
}

// These three types write extra lines after the base line: group values, group texts and info
// lines, curve texts, and string parameters. The closing line is found only if the reader takes
// exactly as many of them as were written.
TEST_F(ComponentRecordTest, TheTypeBlocksOfRelaysComeBackFromAList) {
  TComp& pgq = d.Place("PGQrelay_d_img");
  // The group arrays are made before a group value is put into them, with room for each parameter
  // of the type.
  pgq.CreateGroupArrays(pgq.GetNpar());
  pgq.PutParOfParGroup(5, 3, 7.5f);
  pgq.PutDescr(2, DescrSlot::Q1, "group two");
  pgq.CreateAdinfo();
  pgq.AddInfoLine("name");
  pgq.AddInfoLine("");
  pgq.AddInfoLine(" ");
  pgq.AddInfoLine("end");
  TComp& ud = d.Place("UDrelay_d_img");
  ud.PutUserCurveText(2, 3, "1 2 3");
  ud.PutUserCurveText(6, 6, "-4 5");
  TComp& mho = d.Place("measZ_d_img");
  mho.PutStringPar(2, "1;2;3;");

  const std::vector<std::string> pgqLines = RecordLines(pgq);
  EXPECT_EQ(std::count(pgqLines.begin(), pgqLines.end(), "..."), 2) << "empty and blank info lines";
  for (TComp* c : {&pgq, &ud, &mho}) {
    SCOPED_TRACE(c->GetName());
    const std::vector<std::string> record = RecordLines(*c);
    RecordSource source = RecordSource::List(record, 1);
    RestoreOptions keep;
    keep.keepIds = true;
    const CompHandle copy = ReadAndRestoreComp(d.diagram, source, keep).component;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(source.AtEnd());
    // Writing the copy again and comparing whole records covers group values and texts that are
    // not checked singly.
    EXPECT_EQ(RecordLines(*copy), record);
  }
  // The three originals hold places 0 to 2 in the list, so the copies made by the loop follow at
  // 3, 4 and 5 in the order of the loop.
  const CompHandle pgqCopy = d.diagram.Lists().components.at(3);
  EXPECT_EQ(pgqCopy->GetParOfParGroup(5, 3), 7.5f);
  EXPECT_EQ(pgqCopy->GetInfoLine(1), "");
  EXPECT_EQ(pgqCopy->GetInfoLine(2), "") << "a blank info line is written as \"...\"";
  EXPECT_EQ(d.diagram.Lists().components.at(4)->GetUserCurveText(6, 6), "-4 5") << "the written \"0\" is dropped";
}

// A continued piece is 70 characters plus a backslash. Length 140 gives two pieces, the second one
// full but not continued, and 141 gives three, the last with a single character. An empty text
// still gives one piece, since a record's line must not vanish.
TEST(LongLines, AreCutAt70CharactersAndReadBackAsOne) {
  struct Case {
    std::size_t length;
    std::size_t pieces;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{70, 1}, Case{71, 2}, Case{139, 2}, Case{140, 2}, Case{141, 3},
                        Case{200, 3}, Case{210, 3}}) {
    SCOPED_TRACE(c.length);
    std::string text;
    // The letters repeat after 26, which does not divide 70, so pieces joined in the wrong order
    // or with a character lost would not give the same text.
    for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    const std::vector<std::string> pieces = CutLongLine(text);
    ASSERT_EQ(pieces.size(), c.pieces);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].size(), 71u);
      EXPECT_EQ(pieces[i].back(), '\\');
    }
    // A backslash here would make the reader join the following line to this text.
    EXPECT_FALSE(pieces.back().ends_with('\\')) << "the last piece is not continued";

    std::vector<std::string> lines = pieces;
    lines.push_back("next");
    RecordSource source = RecordSource::File(lines);
    EXPECT_EQ(source.NextLong(), text);
    EXPECT_EQ(source.Next(), "next");
    // List items are never split, so a backslash at the end of an item belongs to its text and
    // must not join the next item.
    RecordSource list = RecordSource::List(lines);
    EXPECT_EQ(list.NextLong(), pieces.front()) << "a list item is one line";
  }
}

// Texts that read as more than text when written as they are: ending in '\\' (continued)
// or a piece ";" alone (a record's start). They come back as they were, and the next line
// stays the next.
TEST(LongLines, EveryTextReadsBackAsItWasAndDoesNotSwallowTheNextLine) {
  CatalogueDiagram d;
  const Palette& palette = d.diagram.GetPalette();
  // A ";" alone is not enough to tell a record's start, as it may be a text. It counts as one when
  // the line after it is a type key known to the palette.
  const auto recordEnds = [&palette](const RecordSource& s) {
    return s.Peek() == ";" && palette.FindType(s.Peek(1)) != nullptr;
  };
  // The lengths sit on the cutting edge. 69 characters and a backslash fill a piece that ends in a
  // backslash of the text, and 70 characters and ";" would leave the ";" alone on the second line.
  // The case of 69, backslash and ";" does both at once.
  const std::string texts[] = {
      "\\",
      "\\\\",
      "xxxx\\",
      std::string(69, 'x') + "\\",
      std::string(70, 'x') + "\\",
      std::string(139, 'x') + "\\",
      ";",
      ";\\",
      std::string(70, 'x') + ";",
      std::string(140, 'x') + ";",
      std::string(69, 'x') + "\\;",
      "",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::vector<std::string> lines = CutLongLine(text);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ";"), 0) << "no line starts a record";
    // The line after the ";" decides what the predicate says: a known key makes it a record's
    // start, the other two do not. The text must end before the ";" in all three cases, so its end
    // may not depend on the predicate.
    for (std::string_view next : {"next", ";", "Load_d_img_m"}) {
      std::vector<std::string> file = lines;
      file.emplace_back(";");
      file.emplace_back(next);
      RecordSource source = RecordSource::File(file);
      EXPECT_EQ(source.NextLong(recordEnds), text);
      EXPECT_EQ(source.Next(), ";");
    }
  }
}

TEST_F(ComponentRecordTest, ALongParameterLineIsWrittenInPiecesAndReadWhole) {
  TComp& ct = d.Place("CurrTrafo_d_img");
  // The values 1001.5, 1002.5 and so on take eight characters each with their two blanks, which
  // makes the line long enough for three pieces. Halves are exact in a float, so the comparison at
  // the end can ask for equality.
  for (int i = 1; i <= ct.GetNpar(); ++i) ct.PutPar(i, 1000.5f + static_cast<float>(i));
  TextFileWriter file;
  RecordSink sink(file);
  WriteComp(ct, sink);
  const std::vector<std::string> lines = SplitDiagramFileLines(file.Bytes());
  const std::vector<std::string> whole = RecordLines(ct);
  ASSERT_GT(whole[4].size(), 140u);
  // A line of n characters adds (n - 1) / 70 lines: 140 characters add one, 141 add two. The
  // formula holds for the whole record as long as the parameter line is the one that gets cut.
  EXPECT_EQ(lines.size(), whole.size() + (whole[4].size() - 1) / 70);
  EXPECT_EQ(lines[4].size(), 71u);
  EXPECT_EQ(lines[4].back(), '\\');

  // Drops the ";" and hands over the uncombined pieces, so joining them is left to the reader.
  const CompHandle copy = ReadFileRecord(std::vector<std::string>(lines.begin() + 1, lines.end()), 9960);
  ASSERT_NE(copy, nullptr);
  for (int i = 1; i <= ct.GetNpar(); ++i) EXPECT_EQ(copy->GetPar(i), ct.GetPar(i)) << i;
}

// If the reader took a parameter line regardless of the count, it would swallow the label line.
// The caption and the last of the twelve descriptions show that the label line was read whole and
// in its place.
TEST_F(ComponentRecordTest, ACountLineOfZeroHasNoParameterLine) {
  const CompHandle c = ReadFileRecord(OldRecord("Switch_d_img_m", 0, "", "Breaker"), 9960);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetLabel().Caption(), "X1");
  EXPECT_EQ(c->GetDescr(0, DescrSlot::D4_3), "c");
}

// The bases stand or fall together: an unreadable voltage or a negative power sets both to 1, even
// if the other one is usable. Missing fields leave the additional integer 0 and the component in
// use, a fourth field other than 0 takes it out of use, and a comma is accepted as the decimal
// point.
TEST_F(ComponentRecordTest, TheBaseLineGivesBasesAdditionalIntegerAndUse) {
  struct Case {
    std::string line;
    float voltage;
    float power;
    int adpar;
    bool inUse;
  };
  for (const Case& c :
       {Case{"0  0  2  1", 1, 1, 2, false}, Case{"5  7", 5, 7, 0, true}, Case{"x  7  3  0", 1, 1, 3, true},
        Case{"11  -2  4  2.5", 1, 1, 4, false}, Case{"11,5  20  0  0", 11.5f, 20, 0, true}}) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines = OldRecord("imped_d_img_m", 2, "1  1  ", "Impedance");
    // With no block lines the base line is the last but one, just before the closing "2".
    lines[lines.size() - 2] = c.line;
    const CompHandle comp = ReadFileRecord(lines, 9960);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetVPref().voltage, c.voltage);
    EXPECT_EQ(comp->GetVPref().power, c.power);
    EXPECT_EQ(comp->GetAdpar(), c.adpar);
    EXPECT_EQ(comp->IsInUse(), c.inUse);
  }
}

// The count says nine but two words follow. Parameters past the last word must keep what the type
// gives them.
TEST_F(ComponentRecordTest, AParameterLineShorterThanItsCountLeavesTheDefaults) {
  const CompHandle c = ReadFileRecord(OldRecord("Cap_d_img_m", 9, "0.5  7  ", "Capacitor"), 9960);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetPar(1), 0.5f);
  EXPECT_EQ(c->GetPar(2), 7.0f);
  EXPECT_EQ(c->GetPar(3), 1.0f) << "the type's default, not the last value again";
  EXPECT_EQ(c->GetPar(5), 1.0f);
}

// An impedance has two parameters of its own, here the record brings four. Room for the extra ones
// is asked for through a diagram-wide counter, which has to be back at 0 afterwards or later
// components would grow too.
TEST_F(ComponentRecordTest, ARecordWithMoreParametersThanItsTypeKeepsThemAll) {
  const CompHandle c = ReadFileRecord(OldRecord("imped_d_img_m", 4, "1  2  3  4  ", "Impedance"), 9960);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetNpar(), 4);
  EXPECT_EQ(c->GetPar(4), 4.0f);
  EXPECT_EQ(d.diagram.Counters().minParams, 0) << "the next component is made as usual";
}

// --- version upgrades ----------------------------------------------------------------------------------

struct UpgradeCase {
  // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits and
  // underscores, as GoogleTest requires.
  std::string name;
  // The version times 10000: 9614 stands for 0.9614.
  int version;
  std::vector<std::string> record;
  std::function<void(const TComp&)> check;
};

// Joins the record reader of the fixture with a parameter, so one test body serves all versions.
class RecordUpgradeTest : public ComponentRecordTest, public ::testing::WithParamInterface<UpgradeCase> {};

// The reader's own checks count here too: a case whose block lines do not fit its version fails
// before its values are checked.
TEST_P(RecordUpgradeTest, OlderRecordsGrowToTodaysLayout) {
  const CompHandle c = ReadFileRecord(GetParam().record, GetParam().version);
  ASSERT_NE(c, nullptr);
  GetParam().check(*c);
}

// The semicolon form of a group line: Fields(3) is "1;2;3;". The number at each place equals its
// position, which makes an insertion visible as a shift.
std::string Fields(int n) {
  std::string line;
  for (int i = 1; i <= n; ++i) line += std::to_string(i) + ";";
  return line;
}

std::vector<UpgradeCase> UpgradeCases() {
  std::vector<UpgradeCase> cases;
  // 12 zeros before word 31 (79), then 3 before word 13 and 6 before word 19 (88).
  cases.push_back(
      {"PgqOf9600", 9600, OldRecord("PGQrelay_d_img_m", 67, Sequence(67), "PGQ Overcurrent relay"), [](const TComp& c) {
         // The insertions are counted in the line as it has grown so far. After the three zeros,
         // the old words 13 to 15 stand at 16 to 18, so the six zeros before word 19 land in front
         // of the old word 16. The lengths add up as 67 + 12 + 3 + 6 = 88.
         const std::vector<int> expected = [] {
           std::vector<int> v;
           for (int i = 1; i <= 12; ++i) v.push_back(i);
           v.insert(v.end(), 3, 0);
           for (int i = 13; i <= 15; ++i) v.push_back(i);
           v.insert(v.end(), 6, 0);
           for (int i = 16; i <= 30; ++i) v.push_back(i);
           v.insert(v.end(), 12, 0);
           for (int i = 31; i <= 67; ++i) v.push_back(i);
           return v;
         }();
         ASSERT_EQ(expected.size(), 88u);
         for (int i = 1; i <= 88; ++i) {
           EXPECT_EQ(c.GetPar(i), static_cast<float>(expected[static_cast<std::size_t>(i - 1)])) << i;
           EXPECT_EQ(c.GetParOfParGroup(i, 1), c.GetPar(i)) << "group 1 from the parameters, " << i;
         }
         EXPECT_EQ(c.GetDescr(1, DescrSlot::Q3), "q3");
         EXPECT_EQ(c.GetDescr(1, DescrSlot::D4_1), "") << "group 4 texts only for recloser and user";
       }});
  // Electromechanical relays before 0.8831 store other mode numbers in parameters 4 to 6.
  {
    // The stored modes 7, 1 and 2 in parameters 4 to 6 must come out as 5, 1 and 3. Parameter 7
    // still being 7 shows that the words are renumbered in place and none is inserted.
    std::string params = "3  4  4  7  1  2  " + Sequence(61, 7);
    cases.push_back({"EmModesOf8800", 8800, OldRecord("EMrelay_d_img_m", 67, params, "Electromechanical relay"),
                     [](const TComp& c) {
                       EXPECT_EQ(c.GetPar(4), 5.0f);
                       EXPECT_EQ(c.GetPar(5), 1.0f);
                       EXPECT_EQ(c.GetPar(6), 3.0f);
                       EXPECT_EQ(c.GetPar(7), 7.0f);
                     }});
    // A second set of modes: 9 and 6 stay as they are and 5 becomes 4.
    std::string other = "1  4  2  9  5  6  " + Sequence(61, 7);
    cases.push_back({"EmOtherModesOf8800", 8800, OldRecord("EMrelay_d_img_m", 67, other, "Electromechanical relay"),
                     [](const TComp& c) {
                       EXPECT_EQ(c.GetPar(4), 9.0f);
                       EXPECT_EQ(c.GetPar(5), 4.0f);
                       EXPECT_EQ(c.GetPar(6), 6.0f);
                     }});
  }
  cases.push_back(
      {"RecloserOf9600", 9600, OldRecord("RCrelay_d_img_m", 150, Sequence(150), "Recloser relay"), [](const TComp& c) {
         // 24 zeros go in after word 72, so the old word 73 moves to 97 and the old 150 to 174.
         EXPECT_EQ(c.GetPar(72), 72.0f);
         for (int i = 73; i <= 96; ++i) EXPECT_EQ(c.GetPar(i), 0.0f) << i;
         EXPECT_EQ(c.GetPar(97), 73.0f);
         EXPECT_EQ(c.GetPar(174), 150.0f);
         EXPECT_EQ(c.GetParOfParGroup(174, 1), 150.0f);
         EXPECT_EQ(c.GetDescr(1, DescrSlot::D4_2), "b");
       }});
  // A user relay of 0.9614 has no group block; group 1 and its curve texts come from the
  // parameters.
  {
    // Starts with zeros so that the few words set below can be told apart. Index i is parameter i
    // + 1.
    std::vector<std::string> words(1620, "0  ");
    words[0] = "9  ";
    // Parameters 175 and 176 come back as the first curve text of group 1, and parameter 415, 240
    // further on, as the second. The zeros behind them are not carried into the texts, so a curve
    // of nothing but zeros is empty.
    words[174] = "2  ";
    words[175] = "3.5  ";
    words[414] = "8  ";
    std::string params;
    for (const std::string& w : words) params += w;
    cases.push_back(
        {"UserRelayOf9614", 9614, OldRecord("UDrelay_d_img_m", 1620, params, "User defined relay"), [](const TComp& c) {
           EXPECT_EQ(c.GetParOfParGroup(1, 1), 9.0f);
           EXPECT_EQ(c.GetUserCurveText(1, 1), "2 3.5 ");
           EXPECT_EQ(c.GetUserCurveText(1, 2), "8 ");
           EXPECT_EQ(c.GetUserCurveText(1, 3), "");
           EXPECT_EQ(c.GetDescr(1, DescrSlot::D4_3), "c");
         }});
  }
  // Polygon relays grew from 68 to 77 parameters, their stored groups the same way.
  {
    // One line for each of the six groups, with the same numbers as the parameter line.
    std::vector<std::string> block(6, Fields(68));
    cases.push_back({"PolygonOf9800", 9800,
                     OldRecord("polyg_d_img_m", 68, Sequence(68), "Polygonal distance relay", block),
                     [](const TComp& c) {
                       EXPECT_EQ(c.GetPar(4), 4.0f);
                       EXPECT_EQ(c.GetPar(5), 0.0f);
                       EXPECT_EQ(c.GetPar(77), 68.0f) << "nine words inserted before the last";
                       const std::vector<std::string> fields = SplitJoinedTexts(c.GetStringPar(3));
                       ASSERT_EQ(fields.size(), 77u);
                       EXPECT_EQ(fields[4], "0");
                       EXPECT_EQ(fields[76], "68");
                       // Parameters and group 3 started from the same 68 numbers, so the same
                       // insertions must leave them equal field by field. An insertion done in one
                       // place alone would shift them against each other.
                       for (int i = 1; i <= 77; ++i)
                         EXPECT_EQ(fields[static_cast<std::size_t>(i - 1)], FloatToFileText(c.GetPar(i))) << i;
                     }});
  }
  // Mho relays: zeros before the original words 8, 12, 16 and 20.
  {
    std::vector<std::string> block(6, Fields(61));
    cases.push_back(
        {"MhoOf9800", 9800, OldRecord("measZ_d_img_m", 61, Sequence(61), "Mho distance relay", block),
         [](const TComp& c) {
           // Each zero moves the rest one place further: the old word 8 goes to 9, 12 to 14, 16 to
           // 19, 20 to 24 and the last, 61, to 65.
           for (auto [i, value] : std::vector<std::pair<int, float>>{
                    {7, 7}, {8, 0}, {9, 8}, {13, 0}, {14, 12}, {18, 0}, {19, 16}, {23, 0}, {24, 20}, {65, 61}})
             EXPECT_EQ(c.GetPar(i), value) << i;
           // Fields are counted from 1 here, so field 24 of the group line matches parameter 24.
           EXPECT_EQ(GetDelimitedField(c.GetStringPar(6), 24, ';'), "20");
           EXPECT_EQ(GetDelimitedField(c.GetStringPar(6), 23, ';'), "0");
         }});
  }
  // Distance relays of 0.9616 kept no groups: group 1 is made from the parameters.
  {
    // Two words and the numbers 3 to 65 make 65, so nothing has to be inserted. The 0.1 returns as
    // 0.100000001490116 because the group is made from the stored float and not from the text of
    // the line.
    std::string params = "0.1  2  " + Sequence(63, 3);
    cases.push_back(
        {"MhoOf9616", 9616, OldRecord("measZ_d_img_m", 65, params, "Mho distance relay"), [](const TComp& c) {
           EXPECT_TRUE(c.GetStringPar(1).starts_with("0.100000001490116;2;3;"));
           EXPECT_EQ(SplitJoinedTexts(c.GetStringPar(1)).size(), 65u);
         }});
  }
  // The two trailing zeros are replaced by 2 and 3, the values that parameters 2 and 3 hold.
  cases.push_back({"FeederOf9600", 9600, OldRecord("feeder_d_img_m", 10, "1  2  3  4  5  6  7  8  0  0  ", "Feeder"),
                   [](const TComp& c) {
                     EXPECT_EQ(c.GetPar(9), 2.0f);
                     EXPECT_EQ(c.GetPar(10), 3.0f);
                   }});
  // Transformers of files before 0.6520 with two parameters less.
  cases.push_back({"LegacyTransformerOf6000", 6000, OldRecord("trafoyy_d_img_m", 60, Sequence(56), "Transformator"),
                   [](const TComp& c) {
                     // The count line says 60 but the line has 56 words. They keep their places
                     // and the parameters after them are 0.
                     EXPECT_EQ(c.GetPar(56), 56.0f);
                     EXPECT_EQ(c.GetPar(57), 0.0f);
                   }});
  // With 50 words the line fits no known older shape. It is then not used at all: parameter 1 is
  // the default 10 and not the 1 from the line.
  cases.push_back({"UnknownShapeKeepsDefaults", 6000, OldRecord("trafoyy_d_img_m", 60, Sequence(50), "Transformator"),
                   [](const TComp& c) { EXPECT_EQ(c.GetPar(1), 10.0f); }});
  // Blocks that older versions did not write.
  cases.push_back({"LoadOf9800", 9800, OldRecord("Load_d_img_m", 4, "2  1  1  1  ", "Load or PQ-source (or bus)"),
                   [](const TComp& c) { EXPECT_EQ(c.GetPar(1), 2.0f); }});
  // No block lines are given, as this version wrote none. Expecting them would take the closing
  // "2" as the first string.
  cases.push_back({"YYOf9650", 9650, OldRecord("trafoyy_d_img_m", 19, Sequence(19), "Transformator"),
                   [](const TComp& c) { EXPECT_EQ(c.GetStringPar(1), ""); }});
  cases.push_back({"YYOf9950", 9950,
                   OldRecord("trafoyy_d_img_m", 19, Sequence(19), "Transformator", {"1 2 3 4", "0", "5 6"}),
                   [](const TComp& c) { EXPECT_EQ(c.GetStringPar(1), "1 2 3 4"); }});
  // The same version that has three string lines for the transformer above has none for this type,
  // so the limit differs from type to type.
  cases.push_back({"YDOf9950", 9950, OldRecord("TrafoYD_d_img_m", 17, Sequence(17), "Transformator Y D"),
                   [](const TComp& c) { EXPECT_EQ(c.GetStringPar(3), ""); }});
  cases.push_back({"DDOf9960", 9960,
                   OldRecord("TrafoDD_d_img_m", 14, Sequence(14), "Transformator D D", {"0", "0", "7 8"}),
                   [](const TComp& c) { EXPECT_EQ(c.GetStringPar(3), "7 8"); }});
  // A PGQ relay of 0.9613 has group values but no group texts.
  {
    // Six lines of values and nothing after them. The texts of group 1 stay empty here, although
    // the label line does hold a "p1".
    std::vector<std::string> block(6, Sequence(89));
    cases.push_back({"PgqOf9613", 9613, OldRecord("PGQrelay_d_img_m", 89, Sequence(89), "PGQ Overcurrent relay", block),
                     [](const TComp& c) {
                       EXPECT_EQ(c.GetParOfParGroup(89, 6), 89.0f);
                       EXPECT_EQ(c.GetDescr(1, DescrSlot::P1), "");
                     }});
  }
  // 0.9650: the characteristics are inserted into the group lines as into the parameters.
  {
    // First the values of the six groups, then their texts. Each text line begins with a 0 in
    // front of the first description, so "0;P4;" gives group 4 the text P4.
    std::vector<std::string> block(6, Sequence(80));
    for (int g = 1; g <= 6; ++g) block.push_back("0;P" + std::to_string(g) + ";;;;;;;;;;;");
    cases.push_back({"PgqOf9650", 9650, OldRecord("PGQrelay_d_img_m", 80, Sequence(80), "PGQ Overcurrent relay", block),
                     [](const TComp& c) {
                       EXPECT_EQ(c.GetPar(13), 0.0f);
                       EXPECT_EQ(c.GetPar(16), 13.0f);
                       EXPECT_EQ(c.GetParOfParGroup(16, 2), 13.0f);
                       EXPECT_EQ(c.GetParOfParGroup(89, 2), 80.0f);
                       EXPECT_EQ(c.GetDescr(4, DescrSlot::P1), "P4");
                     }});
  }
  // The additional-info lines came with 0.9741 (user), 0.9743 (recloser) and 0.9905 (PGQ).
  {
    std::vector<std::string> block(6, Sequence(174));
    for (int g = 1; g <= 6; ++g) block.push_back("0;;;;;;;;;;;;");
    std::vector<std::string> withInfo = block;
    // Info lines follow the group texts and run up to the end line, which is not stored itself.
    // The "..." stands for an empty line, so two lines are expected back.
    withInfo.insert(withInfo.end(), {"first", "...", "end of info"});
    cases.push_back({"RecloserOf9743", 9743,
                     OldRecord("RCrelay_d_img_m", 174, Sequence(174), "Recloser relay", withInfo), [](const TComp& c) {
                       ASSERT_NE(c.pAdInfo(), nullptr);
                       EXPECT_EQ(*c.pAdInfo(), (std::vector<std::string>{"first", ""}));
                     }});
    // One version earlier the record ends after the group texts. No info list may be made then,
    // not even an empty one.
    cases.push_back({"RecloserOf9742", 9742, OldRecord("RCrelay_d_img_m", 174, Sequence(174), "Recloser relay", block),
                     [](const TComp& c) { EXPECT_EQ(c.pAdInfo(), nullptr); }});
    std::vector<std::string> pgq(6, Sequence(89));
    for (int g = 1; g <= 6; ++g) pgq.push_back("0;;;;;;;;;;;;");
    cases.push_back({"PgqOf9904", 9904, OldRecord("PGQrelay_d_img_m", 89, Sequence(89), "PGQ Overcurrent relay", pgq),
                     [](const TComp& c) { EXPECT_EQ(c.pAdInfo(), nullptr); }});
    std::vector<std::string> user(6, Sequence(180));
    for (int g = 1; g <= 6; ++g) user.push_back("0;;;;;;;;;;;;");
    // Six groups with six curves each make 36 lines. The leading 0 is dropped on reading, so the
    // last line, "036 1", gives "36 1" as curve 6 of group 6.
    for (int k = 1; k <= 36; ++k) user.push_back("0" + std::to_string(k) + " 1");
    cases.push_back({"UserRelayOf9740", 9740,
                     OldRecord("UDrelay_d_img_m", 1620, Sequence(1620), "User defined relay", user),
                     [](const TComp& c) {
                       EXPECT_EQ(c.pAdInfo(), nullptr);
                       EXPECT_EQ(c.GetUserCurveText(6, 6), "36 1");
                       EXPECT_EQ(c.GetParOfParGroup(180, 6), 180.0f);
                     }});
  }
  // Old keys are mapped to present types. The type's name is checked and not the key in the
  // record, and the ending may change as well as the middle.
  cases.push_back({"OldShortCircuitKey", 9960, OldRecord("Short_a_img_m", 0, "", "Short Circuit"),
                   [](const TComp& c) { EXPECT_EQ(c.GetipMod()->Name(), "Short_d_img_m"); }});
  cases.push_back({"OldSwitchKey", 9960, OldRecord("Switchh_a_img_m", 0, "", "Breaker"),
                   [](const TComp& c) { EXPECT_EQ(c.GetipMod()->Name(), "Switch_l_img_m"); }});
  cases.push_back({"OldMutualKey", 9960, OldRecord("mutual8_a_img_m", 160, Sequence(160), "Mutual impedance"),
                   [](const TComp& c) { EXPECT_EQ(c.GetipMod()->Name(), "mutual8_r_img_m"); }});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Versions, RecordUpgradeTest, ::testing::ValuesIn(UpgradeCases()),
                         [](const ::testing::TestParamInfo<UpgradeCase>& info) { return info.param.name; });

// An n of 0 inserts a single "0" with one separator behind it, while 1 and 2 insert three and six
// zeros with two blanks each. Nothing changes when k is 1, lies past the last word or the line is
// empty. Leading blanks do not count as a word.
TEST(InsertZeroWordsTest, InsertsBeforeTheWordCounted) {
  struct Case {
    std::string line;
    int n;
    int k;
    char separator;
    std::string expected;
  };
  for (const Case& c :
       {Case{"1  2  3  ", 1, 2, ' ', "1  0  0  0  2  3  "}, Case{"1  2  3  ", 2, 3, ' ', "1  2  0  0  0  0  0  0  3  "},
        Case{"1  2  3  ", 0, 3, ' ', "1  2  0 3  "}, Case{"1  2  3  ", 0, 1, ' ', "1  2  3  "},
        Case{"1  2  3  ", 0, 4, ' ', "1  2  3  "}, Case{"", 0, 2, ' ', ""}, Case{"1;2;3;", 0, 3, ';', "1;2;0;3;"},
        Case{"  1  2", 0, 2, ' ', "  1  0 2"}}) {
    SCOPED_TRACE(c.line + " k " + std::to_string(c.k));
    std::string line = c.line;
    InsertZeroWords(c.n, c.k, line, c.separator);
    EXPECT_EQ(line, c.expected);
  }
}

// The seventh field is a list with "$" after each member, and the suffix goes in front of each
// "$". A text with fewer fields comes back unchanged, even if an earlier field holds a "$".
TEST(SuffixCTReferencesTest, SuffixesEveryMemberOfTheSeventhField) {
  EXPECT_EQ(SuffixCTReferences("S1;a;b;c;d;e;2020 1$2020 2$;f", 2), "S1;a;b;c;d;e;2020 1 2$2020 2 2$;f");
  EXPECT_EQ(SuffixCTReferences("S1;a;b$", 2), "S1;a;b$");
}

TEST_F(ComponentRecordTest, TheParameterClipboardTextCarriesAllButTheLastTwoValues) {
  TComp& source = d.Place("YDideal_a_img");
  for (int i = 1; i <= 5; ++i) source.PutPar(i, 10.0f * static_cast<float>(i));
  // A text parameter keeps its place among the values as a number, here 1.015625, and its text
  // travels in the third part.
  source.PutTextPar(2, "t x");
  const std::string text = ParamEtcToLine(source);
  EXPECT_EQ(text, "Ideal 1:1 YD transformer\r10  1.015625  30  \rt x;");

  TComp& other = d.Place("imped_d_img");
  // The type name in the text must match the component's. If it does not, the call reports false
  // and changes no parameter.
  EXPECT_FALSE(ParamEtcFromLine(other, ParamPartsFromLine(text)));
  EXPECT_EQ(other.GetPar(1), 1.0f);

  TComp& target = d.Place("YDideal_a_img");
  target.PutPar(4, 4.5f);
  // Placing and setting parameters may already have marked the diagram, so the mark is cleared to
  // show that the paste sets it.
  d.diagram.SetModified(false);
  EXPECT_TRUE(ParamEtcFromLine(target, ParamPartsFromLine(text)));
  EXPECT_EQ(target.GetPar(1), 10.0f);
  EXPECT_EQ(target.GetTextPar(2), "t x");
  EXPECT_EQ(target.GetPar(3), 30.0f);
  EXPECT_EQ(target.GetPar(4), 4.5f) << "a parameter without a word keeps its value";
  EXPECT_TRUE(d.diagram.Modified());

  // Past the second return nothing is a separator any more: further parts are joined to the texts,
  // so "c" and "d" become "cd".
  const ParamParts parts = ParamPartsFromLine("a\rb\rc\rd");
  EXPECT_EQ(parts.typeName, "a");
  EXPECT_EQ(parts.values, "b");
  EXPECT_EQ(parts.texts, "cd");
}

}  // namespace
}  // namespace netprot::testing
