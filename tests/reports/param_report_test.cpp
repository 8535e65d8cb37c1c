// The parameter report's sheets: label cells, the parameter tables, the relay sections,
// bus voltages, labels, counts, and the window's rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../overcurrent/relay_network_fixture.h"
#include "deck_fixture.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/palette/palette.h"
#include "reports/param_report.h"
#include "reports/param_sections.h"
#include "reports/parameter_report_window.h"
#include "temp_folder.h"

namespace netprot {
namespace {

using Lines = std::vector<std::string>;

// A feeder on bus B1, a current transformer "CT", a line "L" to bus B2 and a fault marker.
class ParamReport : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // Builds the sheet anew from the diagram and `buttons` as they stand at the call, so a test can
  // change either one and ask again. The fixed date, clock and title make the header lines
  // comparable as literal text.
  Lines Sheet() const {
    ParamRequest request;
    request.buttons = buttons;
    request.date = "1.2.2026";
    request.clock = "10:00:00";
    request.title = "Net";
    return BuildParamSheet(diagram, request);
  }
  // `count` lines of the sheet from the first one equal to `first`.
  Lines From(const std::string& first, std::size_t count) const {
    // The sheet is held in a local because both iterators must come from the same vector; a second
    // call of Sheet() would give another one. A missing `first` gives an empty result, which shows
    // in the caller's comparison.
    const Lines lines = Sheet();
    const auto at = std::find(lines.begin(), lines.end(), first);
    if (at == lines.end()) return {};
    // The count is capped at what is left of the sheet, so a large number such as 200 or 1000
    // means "to the end" and the last element is then the sheet's last line.
    return {at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, lines.end() - at))};
  }
  // The first line of the sheet that starts with `start`.
  std::string LineStarting(const std::string& start) const {
    // The prefix should carry its trailing blank where a row name is short: "P " does not stop at
    // a longer name that merely begins with P. The line is copied out before the temporary sheet
    // goes.
    for (const std::string& line : Sheet())
      if (line.starts_with(start)) return line;
    return {};
  }

  // Untouched, no button is down, which the header-only test relies on.
  ParamButtons buttons;
};

// Up to ten characters go right-aligned into the first cell and leave the second blank. A longer
// label fills the first cell and continues left-aligned in the second, so the eleven characters of
// "Feeder-Main" give "Feeder-Mai" and "n" with nine blanks. Past twenty the rest is dropped: the
// 23-character label loses "UVW".
TEST(SplitLabel10, CellsOfShortExactLongAndOverlongLabels) {
  const std::string blank(10, ' ');
  const struct {
    std::string label, first, second;
  } cases[] = {
      {"", blank, blank},
      {"L1", "        L1", blank},
      {"123456789", " 123456789", blank},
      {"1234567890", "1234567890", blank},
      {"Feeder-Main", "Feeder-Mai", "n         "},
      {"ABCDEFGHIJKL", "ABCDEFGHIJ", "KL        "},
      {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJ", "KLMNOPQRS "},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJ", "KLMNOPQRST"},
      {"ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJ", "KLMNOPQRST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto cells = SplitLabel10(c.label);
    EXPECT_EQ(cells[0], c.first);
    EXPECT_EQ(cells[1], c.second);
  }
}

// Even an empty report has four lines, the first a single blank; tests that search for " " from
// the top therefore meet the header first.
TEST_F(ParamReport, NoButtonGivesTheHeaderOnly) {
  EXPECT_EQ(Sheet(), (Lines{" ", "      1.2.2026   10:00:00", "      Title: Net", "      Comments: "}));
}

TEST_F(ParamReport, LineWithTwoCircuitsIsLabelledWithItsCountEvenOutOfUse) {
  line->PutLabel("L1");
  line->PutPar(LinePar::Parall, 2);
  line->ChangeInUseState();
  buttons.imped = true;
  // Twenty lines are asked for and eighteen expected, so the comparison also proves that this
  // table ends the sheet. The blank row under "lbl" is the label's second cell, empty because
  // "L1*2" fits in the first.
  EXPECT_EQ(From("  Transmission lines", 20),
            (Lines{"  Transmission lines", " ", "lbl            L1*2", "                   ", "R1            0.125",
                   "B                 0", "X1             0.35", "length            8", " ", "R0              0.3",
                   "X0              1.2", "s1              0.5", "A1                0", " ", "A2                0",
                   "A3                0", "A4                0", " "}));
}

TEST_F(ParamReport, GeneratorGroundingRowsAndProgramNotation) {
  EarthedGenerator(400, 400);                              // 10 Ohm at its neutral
  // Only P is set here, so the 1E6 expected in this generator's Rg and Xg rows comes from its
  // type's defaults, beside the 10 and 0 of the earthed one.
  Set(At("Gener_u_img", "G2", 1, 600, 400), {{GeneratorPar::P, 1e6}});  // none
  buttons.source = true;
  EXPECT_EQ(LineStarting("lbl"), "lbl              G         G2");
  EXPECT_EQ(LineStarting("P "), "P              8E6        1E6");
  EXPECT_EQ(LineStarting("Rg "), "Rg              10        1E6");
  EXPECT_EQ(LineStarting("Xg "), "Xg               0        1E6");
}

TEST(ParamTables, TwoWindingTransformersListTheirBasicParametersAndFourLimits) {
  testing::DeckNetwork net;  // the program's types, with the transformers' current limits
  TComp& t = net.Set(net.At("trafoyy_d_img", "T1", 1, 600, 600),
                     {{TransformatorYYPar::V1, 20e3}, {TransformerExtPar::A1, 11}, {TransformerExtPar::A4, 44}});
  // Stops here if the type has too few parameters, since the rows compared below include the
  // limits A1 to A4. Only A1 and A4 are set; A2 and A3 must still be listed, as 0.
  ASSERT_GT(t.GetNpar(), 23);
  ParamRequest request;
  request.buttons.trafo = true;
  const Lines lines = BuildParamSheet(net.diagram, request);
  // Taking the tail leaves out the header, whose date, clock and title are not set in this
  // request. Stepping back eight lines needs a sheet at least that long.
  const Lines tail(lines.end() - 8, lines.end());
  EXPECT_EQ(tail, (Lines{"tapmax            1", "parall            1", "A1               11", " ",
                         "A2                0", "A3                0", "A4               44", " "}));
}

TEST_F(ParamReport, CountsPerPaletteTypeAndTheTotal) {
  buttons.number = true;
  // The count of 200 is meant to reach the end of the sheet; with a longer palette list it must
  // grow, or back() would no longer be the total line.
  const Lines lines = From("Numbers of components - - - - - ", 200);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.back(), "Total no. of components       6");
  EXPECT_EQ(lines[lines.size() - 2], " ");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "bus                           2"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Transmission line/km          1"), 1);
  // A type with no component in the diagram still has its row, with 0.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Mho distance relay            0"), 1);
  // Every oriented palette type has its line, and the orientation-free ones but the
  // repeated bus, wire, breaker and relay entries.
  const Palette& palette = diagram.GetPalette();
  std::size_t expected = palette.OrientationTypes(Orientation::D).size();
  // Names of the repeated kinds already counted once; other names are never entered here.
  std::vector<std::string> once;
  for (const Telcomp* type : palette.OrientationTypes(Orientation::A)) {
    const std::string& name = type->GetComNam();
    const bool repeatedKind =
        name == "bus" || name == "wire" || name == "Breaker" || name == "breaker-2" || name == "relay";
    // Just the five names above are merged. Any other name that occurs twice among the
    // orientation-free types counts twice in `expected`.
    if (repeatedKind && std::find(once.begin(), once.end(), name) != once.end()) continue;
    if (repeatedKind) once.push_back(name);
    ++expected;
  }
  // The range leaves out the heading and the total line, and the predicate the blank separators,
  // so one line per listed type remains.
  const auto countLines =
      std::count_if(lines.begin() + 1, lines.end() - 1, [](const std::string& l) { return l != " "; });
  EXPECT_EQ(static_cast<std::size_t>(countLines), expected);
  // A blank line after every fourth count line.
  EXPECT_EQ(lines[1], " ");
  // Index 0 is the heading and 1 a blank, so the first four counts take 2 to 5 and the next blank
  // falls on 6; four more take 7 to 10, and the blank after them is 11.
  EXPECT_EQ(lines[6], " ");
  EXPECT_EQ(lines[11], " ");
}

TEST_F(ParamReport, ThreeBusesAndOneLineCountFour) {
  // A network of its own keeps the fixture's six components out of the total. The line stands away
  // from the buses: counting needs no connections.
  testing::FaultNetwork net;
  net.Bus("A", 0, 64, 0, 1e4f);
  net.Bus("B", 0, 64, 100, 1e4f);
  net.Bus("C", 0, 64, 200, 1e4f);
  net.At("Trline_d_img", "L", 1, 300, 300);
  ParamRequest request;
  request.buttons.number = true;
  const Lines lines = BuildParamSheet(net.diagram, request);
  EXPECT_EQ(lines.back(), "Total no. of components       4");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "bus                           3"), 1);
}

// One PGQ relay fills three columns, one for each of its elements 1 to 3.
TEST_F(ParamReport, CurveGroupWithoutNameKeepsItsCellWidth) {
  TComp& relay = SettingRelay("PGQrelay_d_img", "PQ1");
  relay.PutPar(PgqElementSlots(1).curveGroup, 7);  // phase: a group the report has no short name for
  relay.PutPar(PgqElementSlots(2).curveGroup, 2);  // ground: IEEE
  relay.PutPar(PgqElementSlots(3).curveGroup, 1);  // negative sequence: IEC
  relay.PutPar(PgqElementSlots(3).setCurrent, 1e6);
  buttons.pqRelay = true;
  const Lines block = From("label ->              PQ1        PQ1        PQ1", 28);
  ASSERT_EQ(block.size(), 28u);
  EXPECT_EQ(block[2], "Group             1(act.)    1(act.)    1(act.)");
  EXPECT_EQ(block[3], "type ->             phase     ground    neg.seq");
  EXPECT_EQ(block[5], "Curve group             ?  IEEE C37.        IEC");
  EXPECT_EQ(block[8], "Set current             0          0        1E6");
  for (const std::string& row : block)
    if (row != " ") {
      // A row is 14 characters of name and three cells of 11, 14 + 33 = 47. The "?" of the unknown
      // curve group has to be padded like any other value, or the columns to its right would
      // shift.
      EXPECT_EQ(row.size(), 47u) << row;
    }
}

TEST_F(ParamReport, AllGroupsOfAPgqRelayFillThreeBlocks) {
  TComp& relay = SettingRelay("PGQrelay_d_img", "PQ1");
  relay.CreateGroupArrays(relay.GetNpar());
  relay.PutPar(PgqRelayPar::ActiveGroup, 2);
  // Each group gets its own phase current, 100 for group 1 up to 600 for group 6, so a column
  // filled from the wrong group shows in the value.
  for (int g = 1; g <= 6; ++g) relay.PutParOfParGroup(PgqElementSlots(1).setCurrent, g, 100.0f * g);
  buttons.pqRelay = true;
  buttons.group = true;
  Lines groups;
  Lines currents;
  for (const std::string& line : Sheet()) {
    // The blanks after "Group" keep other rows that begin with the same word out of the list.
    if (line.starts_with("Group   ")) groups.push_back(line);
    if (line.starts_with("Set current")) currents.push_back(line);
  }
  // Two groups of three elements make the six columns of a block, so six groups need three blocks;
  // only group 2 is marked active.
  EXPECT_EQ(groups, (Lines{"Group             1(alt.)    1(alt.)    1(alt.)    2(act.)    2(act.)    2(act.)",
                           "Group             3(alt.)    3(alt.)    3(alt.)    4(alt.)    4(alt.)    4(alt.)",
                           "Group             5(alt.)    5(alt.)    5(alt.)    6(alt.)    6(alt.)    6(alt.)"}));
  EXPECT_EQ(currents.front(), "Set current           100          0          0        200          0          0");
}

TEST_F(ParamReport, InverseTimeRelayAloneBelowTheTransformer) {
  PlainRelay("Relay_inv_a_img", "R", 200.0, 0.1);
  buttons.relay = true;
  EXPECT_EQ(From(" ", 1000).size(), Sheet().size());  // nothing above but the header
  // The "n" behind both values is the normal-inverse letter of the heading's legend.
  EXPECT_EQ(From("  Overcurrent relays (n=normal-, v=very-, x=extremely-, t=long time inverse)", 6),
            (Lines{"  Overcurrent relays (n=normal-, v=very-, x=extremely-, t=long time inverse)", " ",
                   "curr. trafo           CT", "inv.time Is:        200n", "inv.time  k:        0.1n", " "}));
}

TEST_F(ParamReport, DefiniteTimeRelaysWithoutAnInverseOne) {
  TComp& upper = PlainRelay("Relay_a_img", "D1", 300.0, 0.5);
  PlainRelay("Relay_a_img", "D2", 900.0, 0.05, &upper);
  buttons.relay = true;
  // Without an inverse relay its two rows stay, with a dash for each value. Each definite-time
  // relay then adds its own pair of rows, D1 before D2, which was placed with D1 as its
  // predecessor.
  EXPECT_EQ(From("curr. trafo           CT", 10),
            (Lines{"curr. trafo           CT", "inv.time Is:          - ", "inv.time  k:          - ", " ",
                   "def.time I0:        300 ", "def.time  t:        0.5 ", " ", "def.time I0:        900 ",
                   "def.time  t:       0.05 ", " "}));
  // The filter keeps a transformer only for a marked relay of its chain.
  buttons.filter = true;
  EXPECT_TRUE(From("curr. trafo           CT", 1).empty());
  // The byte 0xA4 in a label is the mark the filter looks for. A hex escape takes in every hex
  // digit that follows, so text after it would need a separate literal.
  upper.PutLabel("D1\xA4");
  EXPECT_FALSE(From("curr. trafo           CT", 1).empty());
}

TEST_F(ParamReport, RecloserBlockNamesItsCurveCodes) {
  TComp& relay = SettingRelay("RCrelay_d_img", "RC");
  relay.PutPar(RecloserElementSlots(1).curve, 1);
  // Code 42 prints as "010" while 43 gives a blank cell, as do the elements whose curve is left
  // alone.
  relay.PutPar(RecloserElementSlots(2).curve, 42);
  relay.PutPar(RecloserElementSlots(3).curve, 43);
  buttons.rcRelay = true;
  EXPECT_EQ(LineStarting("type ->"),
            "type ->           phase 1    phase 2   ground 1   ground 2  neg.seq.1  neg.seq.2");
  EXPECT_EQ(LineStarting("Curve "), "Curve              101-A      010                                   ");
}

TEST_F(ParamReport, FilterAndLabelOnlyTables) {
  line->PutLabel("L\xA4");
  TComp& unmarked = At("Trline_d_img", "M", 1, 500, 500);
  TComp& unlabelled = At("Trline_d_img", "", 1, 700, 500);
  (void)unmarked;
  (void)unlabelled;
  buttons.imped = true;
  buttons.label = true;
  // With labels only, the table ends after its two label rows: three lines come back for the four
  // asked. The line without a label keeps its blank column.
  EXPECT_EQ(From("  Transmission lines", 4), (Lines{"  Transmission lines", "lbl               L          M           ",
                                                    "                                         "}));
  // Now only the marked line is left, and its mark is not printed.
  buttons.filter = true;
  EXPECT_EQ(From("  Transmission lines", 4),
            (Lines{"  Transmission lines", "lbl               L", "                   "}));
}

TEST_F(ParamReport, MarkedMhoRelayKeepsItsGroupLabelsUnderTheFilter) {
  TComp& marked = SettingRelay("measZ_d_img", "Z1\xA4");
  SettingRelay("measZ_d_img", "Z2");
  marked.PutPar(GetGroupIndexParam(marked).number, 3);
  buttons.dist = true;
  buttons.group = true;
  buttons.filter = true;
  buttons.label = true;
  const Lines lines = From("  Mho-distance relays ", 4);
  ASSERT_EQ(lines.size(), 4u);
  // Six groups at 11 characters a cell make the last 66 characters of the row. Z2 is unmarked and
  // must not add columns.
  EXPECT_EQ(lines[1].substr(lines[1].size() - 66),
            "         Z1         Z1         Z1         Z1         Z1         Z1");
  EXPECT_TRUE(lines[3].ends_with("    1(alt.)    2(alt.)    3(act.)    4(alt.)    5(alt.)    6(alt.)")) << lines[3];
}

TEST_F(ParamReport, DistanceRelayGroupsAreReadFromTheirGroupTexts) {
  TComp& relay = SettingRelay("measZ_d_img", "Z1");
  // String parameter 2 is read as group 2: values separated by semicolons, in parameter order. The
  // unreadable "x" becomes 0 and values past the end of the text are 0 too, yet the result has the
  // relay's full parameter count.
  relay.PutStringPar(2, "1.5;x;-2;");
  const std::vector<float> group2 = GroupParameters(relay, 2);
  ASSERT_EQ(group2.size(), static_cast<std::size_t>(relay.GetNpar()));
  EXPECT_EQ(std::vector<float>(group2.begin(), group2.begin() + 4), (std::vector<float>{1.5f, 0, -2, 0}));
  const std::vector<float> group3 = GroupParameters(relay, 3);  // never stored
  EXPECT_TRUE(std::all_of(group3.begin(), group3.end(), [](float v) { return v == 0; }));
}

TEST_F(ParamReport, BusVoltages) {
  (*this)["B1"].Results().PutVoltlev(20000);
  (*this)["B2"].PutLabel("Busbar with a long name\xA4");
  (*this)["B2"].Results().PutVoltlev(400);
  buttons.bus = true;
  // A bus label is printed whole here, all 23 characters, not cut at twenty as in the table cells.
  EXPECT_EQ(From("Nominal voltages of buses", 4),
            (Lines{"Nominal voltages of buses", " ", "B1                         20000V",
                   "Busbar with a long name       400V"}));
  buttons.filter = true;
  EXPECT_EQ(From("Nominal voltages of buses", 4),
            (Lines{"Nominal voltages of buses", " ", "Busbar with a long name       400V"}));
}

TEST(ParamWindowRules, CurrentTransformerAndGroupButtonsReleaseEachOther) {
  ParamWindow window;
  // The button is named by a pointer to its member, so one SetDown serves them all and can apply
  // the rule between `ct` and `group`. Pressing `bus` at the end leaves `ct` down.
  window.SetDown(&ParamButtons::ct, true);
  window.SetDown(&ParamButtons::group, true);
  EXPECT_FALSE(window.down.ct);
  EXPECT_STREQ(window.GroupCaption(), "All");
  window.SetDown(&ParamButtons::ct, true);
  EXPECT_FALSE(window.down.group);
  EXPECT_STREQ(window.GroupCaption(), "Act");
  window.SetDown(&ParamButtons::bus, true);
  EXPECT_TRUE(window.down.ct);
}

TEST(ParamWindowRules, SavingStartsInTheTemporaryFolderAndNamesTheFileWritten) {
  testing::TempFolder folder("param_window");
  ParamWindow window;
  // Compares the folders themselves rather than their spelling, so a trailing slash or a link does
  // not matter; both must exist.
  EXPECT_TRUE(std::filesystem::equivalent(window.Folder(), std::filesystem::temp_directory_path()));
  window.SetFolder("/somewhere/else");
  EXPECT_EQ(window.Folder(), "/somewhere/else");
  // An empty folder from the settings stays empty (the dialog then starts in the home
  // folder): the temporary folder never goes into the settings file.
  window.SetFolder("");
  EXPECT_EQ(window.Folder(), std::filesystem::path());

  const std::filesystem::path file = folder.path() / "params.txt";
  // With the first page alone, Save succeeds without writing a file and has no message to show.
  ParamWindow::SaveResult saved = window.Save(file);
  EXPECT_TRUE(saved.file.ok);
  EXPECT_FALSE(std::filesystem::exists(file));  // only the first page
  EXPECT_TRUE(saved.message.empty());

  testing::FaultNetwork net;
  window.book.Page(0).lines = {"first"};
  // The request has no button down, so the second page is just the header: a blank line first and
  // "Comments: " last, as the bytes below expect.
  ASSERT_TRUE(window.NewPage(net.diagram, {}));
  saved = window.Save(file);
  ASSERT_TRUE(saved.file.ok);
  EXPECT_EQ(saved.message, "Parameter report written to " + file.string());
  EXPECT_EQ(window.Folder(), folder.path());
  // Binary mode keeps the "\r\n" line ends visible on every platform.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_TRUE(bytes.starts_with("first\r\n \r\n      "));
  EXPECT_TRUE(bytes.ends_with("      Comments: \r\n"));

  // A failed write names the file and leaves the old one.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  saved = window.Save(file);
  EXPECT_FALSE(saved.file.ok);
  EXPECT_NE(saved.message.find(file.string()), std::string::npos) << saved.message;
  std::ifstream again(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), bytes);
}

TEST(ParamWindowRules, TwentyPagesAtMost) {
  testing::FaultNetwork net;
  ParamWindow window;
  // A new window already has one page, so the loop from 2 to 20 adds nineteen. The refused call
  // after it must leave the count at 20.
  for (int i = 2; i <= 20; ++i) ASSERT_TRUE(window.NewPage(net.diagram, {}));
  EXPECT_FALSE(window.NewPage(net.diagram, {}));
  EXPECT_EQ(window.book.PageCount(), 20);
}

}  // namespace
}  // namespace netprot
