// The settings engine beyond the cells: texts grid and notes, automatic group return,
// momentary units, user equations in the information lines, the CT fields and cell locks,
// relay preparation and the hiding rule.

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/component/component.h"
#include "model/diagram/user_equations.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "overcurrent/user_equation.h"
#include "settings/ct_display.h"
#include "settings/settings_checks.h"
#include "settings/settings_equations.h"
#include "settings/settings_grid.h"
#include "settings/settings_procedures.h"
#include "settings/settings_relay.h"

namespace netprot {
namespace {

using Button = SettingsGrid::WriteBackButton;

// Each test starts with a PGQ relay on a diagram sketch and a grid that does not show it yet, so
// parameters, texts or a transformer can be put in place before Show reads them. Edits then go
// through the grid, and the checks read the relay: GetPar and description group 0 give the current
// settings, while GetParOfParGroup and the description groups 1 to 6 give the stored ones.
class SettingsEngine : public ::testing::Test, public testing::DiagramSketch {
 protected:
  SettingsEngine() : pgq(At("PGQrelay_d_img", "P", 1, 0, 0)) {}
  // A current transformer linked to the relay.
  TComp& LinkedCT(TComp& relay, std::string_view image, float primary, float secondary, int connection, int mode) {
    using P = CurrentTransformerPar;
    // The image picks the kind of transformer, plain or summation. In these tests connection 0
    // reads as Y, and 1 and 2 as delta; mode 0 means primary amperes, 1 secondary amperes and 2
    // multiples of the rated secondary current.
    TComp& ct = At(image, "CT", 1, 600, 600);
    ct.PutPar(P::PrimaryCurrent, primary);
    ct.PutPar(P::SecondaryCurrent, secondary);
    ct.PutPar(P::Connection, static_cast<float>(connection));
    ct.PutPar(P::RelaySettingMode, static_cast<float>(mode));
    // This link is how the CT fields and cell locks reach the transformer from the relay; without
    // it the fields show only dashes.
    relay.PutipComp(&ct);
    return ct;
  }
  TComp& pgq;
  SettingsGrid grid{PgqSettingsLayout()};
};

TEST_F(SettingsEngine, TextsGridAndNotesFollowTheRelayAndItsGroups) {
  // Group 0 is the current set of texts, the one Show reads. Each PGQ element has three rows, so
  // the second G text lands in row 3 + 1 = 4.
  pgq.PutDescr(0, DescrSlot::G2, "feeder 7");
  pgq.CreateDescr();
  pgq.AddDescrLine("set 2024");
  ASSERT_TRUE(grid.Show(pgq));
  EXPECT_EQ(grid.Texts().RowCount(), 9);
  EXPECT_EQ(grid.Texts().Text(4), "feeder 7");
  EXPECT_EQ(grid.Texts().Notes(), std::vector<std::string>{"set 2024"});

  grid.Texts().SetText(0, "bay;1\xA3\xA4");
  EXPECT_EQ(grid.Texts().Text(0), "bay1") << "the field separators are refused";
  // The new notes replace the old ones: after Apply the relay has two lines, not three with "set
  // 2024" still in front.
  grid.Texts().SetNotes({"line 1", "line 2"});
  grid.WriteBack(Button::Apply);
  EXPECT_EQ(pgq.GetDescr(0, DescrSlot::P1), "bay1");
  ASSERT_EQ(pgq.DescrCount(), 2);
  EXPECT_EQ(pgq.GetDescrLine(1), "line 2");

  // The texts travel with the groups: ">" stores them into group 1 and shows group 2's.
  grid.ChangeGroup("Inc");
  EXPECT_EQ(pgq.GetDescr(1, DescrSlot::P1), "bay1");
  EXPECT_EQ(grid.Texts().Text(0), "");
  grid.Texts().SetText(0, "group two");
  grid.ChangeGroup("Dec");
  EXPECT_EQ(pgq.GetDescr(2, DescrSlot::P1), "group two");
  EXPECT_EQ(grid.Texts().Text(0), "bay1");

  // The recloser texts grid puts the fourth set between the elements.
  TComp& recloser = At("RCrelay_d_img", "R", 1, 200, 0);
  // Each element takes four rows here, its own three texts and then one of the fourth set. G1
  // therefore opens the second block at row 4 and D4_2 closes it at row 7, twelve rows in all.
  recloser.PutDescr(0, DescrSlot::D4_2, "fourth G");
  recloser.PutDescr(0, DescrSlot::G1, "G one");
  SettingsGrid rc(RecloserSettingsLayout());
  ASSERT_TRUE(rc.Show(recloser));
  EXPECT_EQ(rc.Texts().RowCount(), 12);
  EXPECT_EQ(rc.Texts().Text(4), "G one");
  EXPECT_EQ(rc.Texts().Text(7), "fourth G");
}

// The caption also tells whether the group was changed: two blanks right after Show, capitals for
// a group other than the one shown first, and small letters with a single blank after coming back
// to it.
TEST_F(SettingsEngine, GroupCaptions) {
  ASSERT_TRUE(grid.Show(pgq));
  EXPECT_EQ(grid.GroupCaption(), "group  1");
  grid.ChangeGroup("Inc");
  EXPECT_EQ(grid.GroupCaption(), "GROUP 2");
  grid.ChangeGroup("1");
  EXPECT_EQ(grid.GroupCaption(), "group 1");
}

// Automatic group change: a group chosen in the window returns to the group active when it
// was shown as soon as it is written back, unless Apply was the last button.
TEST_F(SettingsEngine, AutomaticModeReturnsToTheGroupWhenShown) {
  // The mode is stored in the relay, so it is set before Show and the grid picks it up from there.
  pgq.PutPar(PgqRelayPar::Automatic, 1.0f);
  ASSERT_TRUE(grid.Show(pgq));
  EXPECT_EQ(grid.AutoManCaption(), "A");
  grid.ChangeGroup("Inc");
  // Cell (1, 3) is parameter 7, so 250 is the value to look for in group 2 after the return to
  // group 1.
  grid.SetCell(1, 3, "250");
  grid.WriteBack(Button::Apply);
  EXPECT_EQ(grid.ShownGroup(), 2) << "Apply stays";
  // None does not count as a new button: the grid still remembers Apply and stays in group 2. The
  // Ok that follows replaces it and triggers the return.
  grid.WriteBack(Button::None);
  EXPECT_EQ(grid.ShownGroup(), 2) << "a loss of focus after Apply stays";
  grid.WriteBack(Button::Ok);
  EXPECT_EQ(grid.ShownGroup(), 1);
  EXPECT_EQ(pgq.GetPar(PgqRelayPar::ActiveGroup), 1.0f);
  EXPECT_EQ(pgq.GetParOfParGroup(7, 2), 250.0f) << "group 2 keeps its edit";
  EXPECT_EQ(pgq.GetPar(7), 0.0f) << "the parameters hold group 1";
  EXPECT_EQ(grid.Text(1, 3), "0");

  // The switch reaches the relay at once; no write-back stands between this call and the check.
  grid.SetAutomatic(false);
  EXPECT_EQ(pgq.GetPar(PgqRelayPar::Automatic), 0.0f);
  EXPECT_EQ(grid.AutoManCaption(), "M");
  grid.ChangeGroup("3");
  grid.WriteBack(Button::Ok);
  EXPECT_EQ(grid.ShownGroup(), 3) << "manual mode keeps the chosen group";
  EXPECT_EQ(pgq.GetPar(PgqRelayPar::ActiveGroup), 3.0f);
}

// One rule for a text without digits, through a group change as well: the group left keeps
// its old value.
TEST_F(SettingsEngine, TextWithoutDigitsThroughAGroupChange) {
  // Parameter 8 is the set current of G, cell (2, 3), one after P's parameter 7.
  pgq.PutPar(8, 4.0f);
  ASSERT_TRUE(grid.Show(pgq));
  // The good value is written back before the bad text is typed, so a 4 found later is the old
  // value surviving and not a converted "abc", which might come out as 0.
  grid.WriteBack(Button::Apply);
  grid.SetCell(2, 3, "abc");
  grid.ChangeGroup("Inc");
  EXPECT_EQ(pgq.GetParOfParGroup(8, 1), 4.0f);
  grid.ChangeGroup("Dec");
  EXPECT_EQ(grid.Text(2, 3), "4");
  EXPECT_EQ(pgq.GetPar(8), 4.0f);
}

// CT in secondary amperes, ratio 120, rated secondary 5 A: the momentary units convert the
// current-valued cells and put them back; the relay is not touched meanwhile.
TEST_F(SettingsEngine, MomentaryUnits) {
  // The data is taken once and passed to each call, since the transformer does not change during
  // the test. Its ratio is 600 / 5 = 120.
  const CTData ct = GetCTData(LinkedCT(pgq, "CurrTrafo_d_img", 600.0f, 5.0f, 0, 1));
  pgq.PutPar(7, 10.0f);  // set current of P, parameter 7
  ASSERT_TRUE(grid.Show(pgq));
  // A text that is no number cannot be converted: it has to show as "?" and yet come back
  // unchanged when the momentary unit ends.
  grid.SetCell(1, PickupRow(2), "abc");
  EXPECT_EQ(grid.UnitModeShown(ct), 1);

  ASSERT_TRUE(grid.ShowMomentary(2, ct));
  EXPECT_EQ(grid.MomentaryMode(), 2);
  EXPECT_EQ(grid.UnitModeShown(ct), 2);
  EXPECT_EQ(SettingUnitText(grid.UnitModeShown(ct)), "[x Inom sec]");
  // 10 A secondary over the rated 5 A gives 2. The text is parsed first so that the check does not
  // depend on how many decimals are shown.
  EXPECT_EQ(std::stof(grid.Text(1, 3)), 2.0f) << grid.Text(1, 3);
  EXPECT_EQ(grid.Text(1, PickupRow(2)), "?");
  EXPECT_EQ(grid.Text(1, 6), "0") << "not a current";
  ASSERT_TRUE(grid.ShowMomentary(0, ct));
  // 10 A times the ratio 120 gives 1200. Each conversion starts again from the kept 10, so
  // switching units repeatedly cannot pile up rounding or mistake the shown 2 for amperes.
  EXPECT_EQ(std::stof(grid.Text(1, 3)), 1200.0f) << "from the stored unit, not from x Inom";

  grid.WriteBack(Button::Ok);
  EXPECT_EQ(pgq.GetPar(7), 10.0f) << "nothing is stored while a momentary unit shows";

  // Mode 1 is the transformer's own unit, so there is nothing momentary to show: the call returns
  // false, the mode goes back to -1 and the original texts return.
  EXPECT_FALSE(grid.ShowMomentary(1, ct)) << "the CT's own unit cancels";
  EXPECT_EQ(grid.MomentaryMode(), -1);
  EXPECT_EQ(grid.Text(1, 3), "10");
  EXPECT_EQ(grid.Text(1, PickupRow(2)), "abc");
  // Cancelling with no momentary unit active leaves the texts as they are.
  grid.CancelMomentary();
  EXPECT_EQ(grid.Text(1, 3), "10");

  // A group change while a momentary unit shows stores the currents in the CT's unit.
  grid.WriteBack(Button::Apply);
  ASSERT_TRUE(grid.ShowMomentary(0, ct));
  // The cell reads 1200 at this point. The group change has to put the 10 back before storing, or
  // group 1 would keep primary amperes in a setting that is read as secondary amperes.
  grid.ChangeGroup("Inc");
  EXPECT_EQ(grid.MomentaryMode(), -1);
  EXPECT_EQ(pgq.GetParOfParGroup(7, 1), 10.0f);
  grid.ChangeGroup("Dec");
  EXPECT_EQ(grid.Text(1, 3), "10");
}

TEST_F(SettingsEngine, UserEquationsInTheInformationLines) {
  // The position in this list is the number typed in the curve cell, counted from 1: "plain" is
  // equation 1 and "steep" is 2. The first is made from name and text alone, the second from its
  // raw lines, which it keeps; the collecting step at the end depends on that difference.
  auto& equations = diagram.FileLists().equations;
  equations.push_back(std::make_unique<PlainUserEquation>(EquationNameAndText{"plain", "1/I"}));
  equations.push_back(BuildUserEquation({"13", "steep", "14", "80/(I^2-1)"}));
  ASSERT_TRUE(grid.Show(pgq));
  grid.SetCell(3, 1, "12");  // Q: user group, equation 2
  grid.SetCell(3, 2, "2");
  grid.SetCell(1, 1, "12");  // P: user group, an equation the diagram lacks
  grid.SetCell(1, 2, "9");
  grid.WriteBack(Button::Ok);
  EXPECT_EQ(pgq.GetInfoLine(EquationInfoLine(1, 3)), "steep");
  EXPECT_EQ(pgq.GetInfoLine(EquationInfoLine(1, 3) + 1), "80/(I^2-1)");
  // An equation number the diagram does not have leaves a single blank in the line, the same
  // filler that a freshly prepared relay holds.
  EXPECT_EQ(pgq.GetInfoLine(EquationInfoLine(1, 1)), " ");
  EXPECT_EQ(pgq.GetEquation(1, 3).name, "steep") << "where the relay looks for it";
  // Six groups of three elements with two lines each, name and formula, make 36.
  EXPECT_EQ(pgq.pAdInfo()->size(), 36u);

  // Group 2 uses the same equation and group 3 the plain one: the raw lines once.
  grid.ChangeGroup("2");
  grid.SetCell(2, 1, "12");
  grid.SetCell(2, 2, "2");
  grid.ChangeGroup("3");
  grid.SetCell(1, 1, "12");
  grid.SetCell(1, 2, "1");
  // Group 2 was stored by the change to group 3, but group 3 is never left, so it needs its own
  // write-back before its lines can be read.
  grid.WriteBack(Button::Ok);
  EXPECT_EQ(pgq.GetInfoLine(EquationInfoLine(2, 2)), "steep");
  EXPECT_EQ(pgq.GetInfoLine(EquationInfoLine(3, 1)), "plain");
  std::vector<TextList> lists;
  CollectPQEquations(pgq, lists);
  // The second call gets the list already filled and must add nothing. "steep" is used by two
  // groups and still appears once, while "plain" has no raw lines to collect.
  CollectPQEquations(pgq, lists);
  ASSERT_EQ(lists.size(), 1u) << "only equations with their raw lines, each once";
  EXPECT_EQ(lists[0][1], "steep");
}

TEST_F(SettingsEngine, CTFields) {
  const CTDisplayTexts none = DisplayCTpar(pgq);
  EXPECT_EQ(none.connection, "-");
  EXPECT_EQ(none.ratio, "-");
  EXPECT_EQ(none.secondary, "-");

  TComp& ct = LinkedCT(pgq, "CurrTrafo_d_img", 600.0f, 5.0f, 2, 1);
  CTDisplayTexts t = DisplayCTpar(pgq);
  // In the Symbol font the letter D is drawn as a capital delta, so the text is meaningful only
  // together with symbolFont.
  EXPECT_EQ(t.connection, "D");
  EXPECT_TRUE(t.symbolFont);
  EXPECT_EQ(t.pair, "a-c");
  EXPECT_EQ(t.mode, "A-sec");
  // A delta connection divides the ratio by the square root of 3: 120 / 1.732 = 69.28. The Y
  // connection below gives the full 120.
  EXPECT_EQ(t.ratio, "69.28");
  EXPECT_EQ(t.secondary, "5");
  ct.PutPar(CurrentTransformerPar::Connection, 0.0f);
  ct.PutPar(CurrentTransformerPar::RelaySettingMode, 7.0f);
  // The texts are a result computed at the call, so they must be fetched again after the
  // transformer changes.
  t = DisplayCTpar(pgq);
  EXPECT_EQ(t.connection, "Y");
  EXPECT_FALSE(t.symbolFont);
  EXPECT_EQ(t.pair, "");
  EXPECT_EQ(t.mode, "A-prim") << "a mode outside the list names the first";
  EXPECT_EQ(t.ratio, "120");
  EXPECT_EQ(SettingUnitText(0), "[A, prim]");
  EXPECT_EQ(SettingUnitText(1), "[A, sec]");
  // A unit number outside the list gives an empty text here, unlike the CT's mode field, which
  // falls back to its first entry.
  EXPECT_EQ(SettingUnitText(3), "");
}

// The cell locks come from the relay's actual transformer.
TEST_F(SettingsEngine, TransformerLocksCells) {
  TComp& ct = LinkedCT(pgq, "CurrTrafo_d_img", 600.0f, 5.0f, 1, 1);
  const SettingsLayout& pq = PgqSettingsLayout();
  EXPECT_FALSE(CellEditable(pq, 2, 3, CellContextOf(pgq))) << "G behind a delta in secondary amperes";
  EXPECT_TRUE(CellEditable(pq, 1, 3, CellContextOf(pgq)));
  // The context is built anew for each check, so the changed mode counts at once; a context kept
  // from before would still lock the cell.
  ct.PutPar(CurrentTransformerPar::RelaySettingMode, 0.0f);
  EXPECT_TRUE(CellEditable(pq, 2, 3, CellContextOf(pgq))) << "primary amperes";

  TComp& other = At("PGQrelay_d_img", "Q", 1, 300, 0);
  LinkedCT(other, "sumtrafo_d_img", 600.0f, 5.0f, 0, 0);
  EXPECT_TRUE(IsSumCT(other));
  EXPECT_FALSE(IsSumCT(pgq));
  // Pickup, multiplier and maximum current rows are tried in each column, since the summation
  // transformer locks whole columns and not just the set current.
  for (int column = 1; column <= 3; ++column)
    for (int row : {3, 6, 10, 19})
      EXPECT_EQ(CellEditable(pq, column, row, CellContextOf(other)), column == 2) << column << ", " << row;
  TComp& em = At("EMrelay_d_img", "E", 1, 500, 0);
  // No transformer is linked here, so this lock comes from the kind of relay alone.
  EXPECT_FALSE(CellEditable(pq, 1, 6, CellContextOf(em))) << "the dial has its spin button";
}

TEST_F(SettingsEngine, PreparingARelayCreatesOnlyWhatIsMissing) {
  // Runs on a bare relay first, then on one with content. The first call must create the 36
  // equation lines, the six parameter groups and the description; the second must find them and
  // leave them alone, or opening the settings would wipe stored data.
  PrepareSettingRelay(pgq);
  ASSERT_NE(pgq.pAdInfo(), nullptr);
  EXPECT_EQ(pgq.pAdInfo()->size(), 36u);
  EXPECT_EQ(pgq.GetInfoLine(35), " ");
  ASSERT_NE(pgq.GetpList(), nullptr);
  ASSERT_EQ(pgq.GetpList()->groups.size(), 6u);
  EXPECT_EQ(pgq.GetpList()->groups[0].NumberOfElements(), 89);
  EXPECT_NE(pgq.pDescr(), nullptr);

  // A relay read from a file keeps what it brought.
  pgq.PutParOfParGroup(7, 3, 150.0f);
  pgq.ReplaceInfoLine(4, "steep");
  PrepareSettingRelay(pgq);
  EXPECT_EQ(pgq.GetParOfParGroup(7, 3), 150.0f);
  EXPECT_EQ(pgq.GetInfoLine(4), "steep");

  TComp& em = At("EMrelay_d_img", "E", 1, 500, 0);
  PrepareSettingRelay(em);
  EXPECT_EQ(em.pAdInfo(), nullptr) << "electromechanical relays keep no equations";
  EXPECT_EQ(em.GetpList()->groups.size(), 6u);
  TComp& user = At("UDrelay_d_img", "U", 1, 700, 0);
  PrepareSettingRelay(user);
  EXPECT_EQ(user.GetpList()->groups[0].NumberOfElements(), 180) << "without the point tables";
  // This kind of relay gets no parameter groups, so code after the preparation must expect a null
  // list.
  TComp& plain = At("Relay_a_img", "R", 1, 900, 0);
  PrepareSettingRelay(plain);
  EXPECT_EQ(plain.GetpList(), nullptr);
}

TEST_F(SettingsEngine, LoadingAGroupWithoutTheWindow) {
  // The groups must exist before values can be put into group 4.
  PrepareSettingRelay(pgq);
  pgq.PutParOfParGroup(7, 4, 320.0f);
  pgq.PutParOfParGroup(87, 4, 2.5f);
  pgq.PutDescr(4, DescrSlot::Q3, "night");
  // Loading copies the parameters and texts of the group to the current ones and records the group
  // as active. Parameters 7 and 87, far apart in the list, show that more than the first few are
  // copied.
  LoadGroupIntoRelay(pgq, 4);
  EXPECT_EQ(pgq.GetPar(7), 320.0f);
  EXPECT_EQ(pgq.GetPar(87), 2.5f);
  EXPECT_EQ(pgq.GetDescr(0, DescrSlot::Q3), "night");
  EXPECT_EQ(pgq.GetPar(PgqRelayPar::ActiveGroup), 4.0f);
  LoadGroupIntoRelay(pgq, 7);
  EXPECT_EQ(pgq.GetPar(PgqRelayPar::ActiveGroup), 4.0f) << "no group 7";
}

// Any group 1..6 loads, one never stored too: its zeros become the settings, for every
// kind set in a grid.
TEST_F(SettingsEngine, AGroupOfZerosLoadsAsStored) {
  for (const char* image : {"PGQrelay_d_img", "EMrelay_d_img", "RCrelay_d_img", "UDrelay_d_img"}) {
    SCOPED_TRACE(image);
    TComp& relay = At(image, "Z", 1, 700, 0);
    PrepareSettingRelay(relay);
    const SettingsLayout& layout = *SettingsLayoutOf(relay.GetName());
    // The 150 makes the load visible: the stored group is all zeros, so only a real copy turns
    // this parameter into 0. The number of the active-group parameter comes from the layout, since
    // it is looked up per relay kind.
    relay.PutPar(7, 150.0f);
    relay.PutPar(layout.activeGroupParam, 1.0f);
    relay.PutDescr(3, DescrSlot::P1, "third");
    LoadGroupIntoRelay(relay, 3);
    EXPECT_EQ(relay.GetPar(7), 0.0f);
    EXPECT_EQ(relay.GetPar(layout.activeGroupParam), 3.0f);
    EXPECT_EQ(relay.GetDescr(0, DescrSlot::P1), "third");
    // Set again so that a load of group 0, which must be ignored, would show up as an overwritten
    // value.
    relay.PutPar(7, 150.0f);
    LoadGroupIntoRelay(relay, 0);
    EXPECT_EQ(relay.GetPar(7), 150.0f) << "no group 0";
    EXPECT_EQ(relay.GetPar(layout.activeGroupParam), 3.0f);
  }
}

TEST_F(SettingsEngine, UserTablesFollowTheGroupTexts) {
  TComp& user = At("UDrelay_d_img", "U", 1, 700, 0);
  PrepareSettingRelay(user);
  // A table holds current and time side by side, so offset 6 is the start of the fourth point.
  // Nothing in the new text reaches it, which proves the rest is cleared.
  user.PutPar(UserCurveTableSlot(1) + 6, 9.0f);  // a fourth point left from before
  // This reads as the points (1.5, 10) and (2, 4.5). The 3 is followed by x and has no time, so it
  // is dropped, and the 8 and 1 after the x are never reached.
  user.PutUserCurveText(2, 1, "  1.5 10 2 4,5 3 x 8 1");
  user.PutUserCurveText(2, 6, "2 7 5");  // the lone 5 has no time
  LoadGroupIntoRelay(user, 2);
  const int t1 = UserCurveTableSlot(1);
  EXPECT_EQ(user.GetPar(t1), 1.5f);
  EXPECT_EQ(user.GetPar(t1 + 1), 10.0f);
  EXPECT_EQ(user.GetPar(t1 + 3), 4.5f) << "either decimal separator";
  EXPECT_EQ(user.GetPar(t1 + 4), 0.0f) << "reading stops at the first word that is no number";
  EXPECT_EQ(user.GetPar(t1 + 6), 0.0f) << "the rest of the table is cleared";
  const int t6 = UserCurveTableSlot(6);
  EXPECT_EQ(user.GetPar(t6 + 1), 7.0f);
  EXPECT_EQ(user.GetPar(t6 + 2), 0.0f);
  EXPECT_EQ(user.GetPar(UserCurveMarkedPointSlot(6)), 0.0f) << "the marked points are not touched";

  // The window's group change loads the tables too.
  user.PutUserCurveText(3, 2, "4 0.5");
  SettingsGrid rc(RecloserSettingsLayout());
  ASSERT_TRUE(rc.Show(user));
  rc.ChangeGroup("3");
  EXPECT_EQ(user.GetPar(UserCurveTableSlot(2)), 4.0f);
  EXPECT_EQ(user.GetPar(t1), 0.0f) << "group 3 has no table 1";
}

TEST_F(SettingsEngine, GroupValuesAndShowChoices) {
  PrepareSettingRelay(pgq);
  pgq.PutParOfParGroup(CellParameterNumber(PgqSettingsLayout(), 2, 6), 5, 0.3f);
  // The arguments run group, row, column here, while CellParameterNumber takes the column before
  // the row.
  EXPECT_EQ(GetPQParam(pgq, 5, 6, 2), 0.3f) << "B of element G in group 5";
  // A group outside 1 to 6 gives 1, not 0.
  EXPECT_EQ(GetPQParam(pgq, 7, 6, 2), 1.0f);
  // The 8 fits three elements per group, counted from 1: (3 - 1) * 3 + 2. An element or group
  // outside its range falls back to 1.
  EXPECT_EQ(InfoLineIndex(2, 3), 8);
  EXPECT_EQ(InfoLineIndex(0, 3), 1);
  EXPECT_EQ(InfoLineIndex(2, 7), 1);

  ASSERT_TRUE(grid.Show(pgq));
  // Each pair holds the expected inverse-time and definite-time answers: 1 shows both, 2 the
  // first, 3 the second, while 0 and an empty cell show neither.
  const std::pair<const char*, std::pair<bool, bool>> shows[] = {
      {"0", {false, false}}, {"1", {true, true}}, {"2", {true, false}}, {"3", {false, true}}, {"", {false, false}}};
  for (const auto& [show, expected] : shows) {
    grid.SetCell(2, kShowRow, show);
    EXPECT_EQ(grid.RelayWithIT(2), expected.first) << "show " << show;
    EXPECT_EQ(grid.RelayWithDT(2), expected.second) << "show " << show;
  }
  // Columns outside 1 to 3 answer true, even though the last show text typed was empty.
  EXPECT_TRUE(grid.RelayWithIT(0));
  EXPECT_TRUE(grid.RelayWithDT(4));
}

TEST_F(SettingsEngine, SwitchingThePlaneResetsItsTestCells) {
  ASSERT_TRUE(grid.Show(pgq));
  // Every test cell gets a 7 first, so that a reset reaching too far or not far enough can be told
  // apart. The negative-sequence reset clears column 3, the phase reset columns 1 and 2.
  for (int column = 1; column <= 3; ++column)
    for (int row = kTestCurrentRow; row <= kTestMultiplesRow; ++row) grid.SetCell(column, row, "7");
  ResetTestCellsOfPlane(grid, EditionPlane::NegativeSequence);
  EXPECT_EQ(grid.Text(3, kTestCurrentRow), "0");
  EXPECT_EQ(grid.Text(3, kTestMultiplesRow), "0");
  EXPECT_EQ(grid.Text(1, kTestTimeRow), "7");
  ResetTestCellsOfPlane(grid, EditionPlane::Phase);
  EXPECT_EQ(grid.Text(1, kTestTimeRow), "0");
  EXPECT_EQ(grid.Text(2, kTestCurrentRow), "0");
}

// Unbinding the relay and hiding the window are separate answers: focus going nowhere unbinds
// without hiding, and focus going elsewhere after Apply hides without unbinding. A copy window
// suppresses both, even for Ok.
TEST(RelayHideIf, KeepsForApplyAndPickers) {
  using S = SettingsSender;
  struct Row {
    S sender;
    Button last;
    bool copyWindow, unbind, hide;
  };
  const Row rows[] = {
      {S::OkButton, Button::Ok, false, true, true},
      {S::CancelButton, Button::Cancel, false, true, true},
      {S::Other, Button::Ok, false, true, true},
      {S::Other, Button::Apply, false, false, true},
      {S::ApplyButton, Button::Apply, false, false, false},
      {S::ShowPicker, Button::Ok, false, false, false},
      {S::CurvePanel, Button::Ok, false, false, false},
      {S::None, Button::Ok, false, true, false},
      {S::OkButton, Button::Ok, true, false, false},
  };
  for (const Row& r : rows) {
    // The trace names the table row, since the checks in the loop would otherwise fail without
    // telling which case it was.
    SCOPED_TRACE(::testing::Message() << static_cast<int>(r.sender) << " last " << static_cast<int>(r.last)
                                      << (r.copyWindow ? " copy window" : ""));
    const HideDecision d = RelayHideIf(r.sender, r.last, r.copyWindow);
    EXPECT_EQ(d.unbind, r.unbind);
    EXPECT_EQ(d.hide, r.hide);
  }
}

}  // namespace
}  // namespace netprot
