// The transmission line window: its three forms of the impedances, the length, the bases,
// what it writes into the line, and the line's damage curve.

#include "params/line_window.h"
#include "model/component/component_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/param_window_groups.h"
#include "model/kinds/lines.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/types/type_help_note.h"
#include "params_fixture.h"
#include "untold_removal.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;
using LF = LineForm;

class LineTest : public ParamWindowTest {
 protected:
  TComp& Line(float r1, float x1, float length, std::string label = "L1") {
    TComp& l = Place("Trline_d_img");
    l.PutPar(LinePar::R1, r1);
    l.PutPar(LinePar::X1, x1);
    l.PutPar(LinePar::R0, 3 * r1);
    l.PutPar(LinePar::X0, 3 * x1);
    l.PutPar(LinePar::B, 1e-6f);
    l.PutPar(LinePar::Length, length);
    l.PutLabel(label);
    return l;
  }
  void Open(TComp& l) {
    line.Fill(l);
    line.Bind(l);
    line.Show();
  }

  LineWindow line{diagram};
};

TEST_F(LineTest, PerKmValuesGiveTheWholeLineAndThePolarForm) {
  Open(Line(0.05f, 0.4f, 10));
  EXPECT_FLOAT_EQ(line.RectValue(LF::Ohms, line_rect::R1), 0.5f);
  EXPECT_FLOAT_EQ(line.RectValue(LF::Ohms, line_rect::X1), 4.0f);
  EXPECT_EQ(line.RectText(LF::Ohms, line_rect::X1), "4.0");
  EXPECT_FLOAT_EQ(line.PolarValue(LF::PerKm, line_polar::Z1), std::hypot(0.05f, 0.4f));
  EXPECT_NEAR(line.PolarValue(LF::PerKm, line_polar::Phi1), std::atan(0.4f / 0.05f) * 180 / std::numbers::pi_v<float>,
              1e-4f);
  EXPECT_FLOAT_EQ(line.RectValue(LF::Ohms, line_rect::B), 1e-5f);
  // k0 = (Z0 - Z1) / 3 Z1 = 2/3 for Z0 = 3 Z1.
  EXPECT_EQ(line.K0Text(), "k0 = 0.6667 +   0.0 j");
  EXPECT_EQ(line.K0PolarText(), "k0 = 0.6667 > 0\xB0");
}

TEST_F(LineTest, ALengthOfZeroIsTheShortestForTheConversionsAndStoredAsTyped) {
  TComp& l = Line(0.05f, 0.4f, 10);
  Open(l);
  line.EditLength("0");
  EXPECT_FALSE(line.LengthYellow());
  EXPECT_FLOAT_EQ(line.Length(), 1e-4f);
  EXPECT_EQ(line.LengthText(), "0");
  EXPECT_FLOAT_EQ(line.RectValue(LF::Ohms, line_rect::X1), 0.4f * 1e-4f);
  line.EditLength("x");
  EXPECT_TRUE(line.LengthYellow());
  EXPECT_FALSE(line.Ok());
  line.EditLength("0");
  ASSERT_TRUE(line.Ok());
  EXPECT_EQ(l.GetPar(LinePar::Length), 0.0f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::X1), 0.4f);
}

TEST_F(LineTest, NoParallelLinesIsShownAndStoredAsOne) {
  TComp& l = Line(0.05f, 0.4f, 10);
  l.PutPar(LinePar::Parall, 0);
  Open(l);
  EXPECT_EQ(line.ParallelText(), "1");
  ASSERT_TRUE(line.Deactivate());
  EXPECT_EQ(l.GetPar(LinePar::Parall), 1.0f);
}

// The per-unit susceptance is that of the base admittance 1 / Zb: b = B Zb.
TEST_F(LineTest, ThePerUnitSusceptanceIsTheSusceptanceTimesTheBaseImpedance) {
  TComp& l = Line(1, 1, 1);
  l.PutVPref(10.0f, 10.0f);  // 10 ohms
  Open(l);
  EXPECT_FLOAT_EQ(line.RectValue(LF::PerUnit, line_rect::R1), 0.1f);
  EXPECT_FLOAT_EQ(line.RectValue(LF::PerUnit, line_rect::B), 1e-5f);
  line.EditRect(LF::PerUnit, line_rect::B, "2e-5");
  EXPECT_FLOAT_EQ(line.RectValue(LF::Ohms, line_rect::B), 2e-6f);
  EXPECT_FLOAT_EQ(line.RectValue(LF::PerKm, line_rect::B), 2e-6f);
  ASSERT_TRUE(line.Ok());
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::B), 2e-6f);
}

// The line takes the values the window computed, not their shorter texts.
TEST_F(LineTest, ComputedValuesAreStoredWithEveryDigit) {
  TComp& l = Line(1, 1, 3);
  l.PutVPref(10.0f, 10.0f);
  Open(l);
  line.EditRect(LF::PerUnit, line_rect::R1, "0.0123457");
  EXPECT_EQ(line.RectText(LF::PerKm, line_rect::R1), "0.04115");
  // A polar entry with a small resistance: shown as 0, stored as it is.
  line.EditPolar(LF::PerKm, line_polar::Z0, "2");
  line.EditPolar(LF::PerKm, line_polar::Phi0, "89.98");
  EXPECT_EQ(line.RectText(LF::PerKm, line_rect::R0), "0");
  ASSERT_TRUE(line.Ok());
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::R1), 0.0123457f * 10 / 3);
  EXPECT_NEAR(l.GetPar(LinePar::R0), 2 * std::cos(89.98f * std::numbers::pi_v<float> / 180), 1e-7f);
  EXPECT_GT(l.GetPar(LinePar::R0), 0.0f);
}

TEST_F(LineTest, PolarEntriesGiveNoNegativeParts) {
  Open(Line(1, 1, 1));
  line.EditPolar(LF::PerKm, line_polar::Z0, "1");
  line.EditPolar(LF::PerKm, line_polar::Phi0, "90");
  EXPECT_EQ(line.RectValue(LF::PerKm, line_rect::R0), 0.0f);
  EXPECT_FLOAT_EQ(line.RectValue(LF::PerKm, line_rect::X0), 1.0f);
  line.EditPolar(LF::PerKm, line_polar::Phi0, "180");
  EXPECT_EQ(line.RectValue(LF::PerKm, line_rect::R0), 0.0f);
  EXPECT_EQ(line.RectText(LF::PerKm, line_rect::R0), "0");
  line.EditPolar(LF::PerKm, line_polar::Phi0, "x");
  EXPECT_TRUE(line.PolarYellow(LF::PerKm));
  EXPECT_FALSE(line.RectYellow(LF::PerKm));
}

TEST_F(LineTest, NoSeriesImpedanceShowsAZeroEarthReturnFactor) {
  Open(Line(0, 0, 1));
  EXPECT_EQ(line.K0Text(), "k0 =    0.0 +   0.0 j");
}

TEST_F(LineTest, CancelLeavesTheLineAndLeavingTheWindowWritesIt) {
  testing::RecordingEditorServices editor;
  line.SetEditor(editor);
  TComp& l = Line(0.05f, 0.4f, 10);
  Open(l);
  line.EditRect(LF::PerKm, line_rect::X1, "0.3");
  line.Cancel();
  EXPECT_FALSE(line.Visible());
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::X1), 0.4f);
  EXPECT_EQ(editor.hidden, 1) << "the in-place panel goes with the window";
  Open(l);
  line.EditRect(LF::Ohms, line_rect::X1, "3");
  ASSERT_TRUE(line.Deactivate());
  EXPECT_FALSE(line.Visible());
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::X1), 0.3f);
}

// A value that was refused keeps the window up until it is corrected; corrected, it is stored.
TEST_F(LineTest, ACorrectedValueIsStoredAfterARefusedOne) {
  TComp& l = Line(0.05f, 0.4f, 10);
  Open(l);
  line.EditRect(LF::PerKm, line_rect::X1, "x");
  EXPECT_FALSE(line.Ok());
  EXPECT_TRUE(line.Visible()) << "the user is asked to correct the value";
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::X1), 0.4f);
  line.EditRect(LF::PerKm, line_rect::X1, "0.41");
  ASSERT_TRUE(line.Ok());
  EXPECT_FALSE(line.Visible());
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::X1), 0.41f);
}

// An impedance cell given back the text it had (as Escape does) leaves every form as it was,
// not as converted back from that cell's five digits.
TEST_F(LineTest, ACellTypedBackLeavesTheLineAsItWas) {
  TComp& l = Line(0.12f, 0.39f, 12);
  Open(l);
  ASSERT_TRUE(line.Ok());  // what the window writes of its own the first time
  Open(l);
  diagram.SetModified(false);
  const std::string z1 = line.PolarText(LF::PerUnit, line_polar::Z1);
  line.EditPolar(LF::PerUnit, line_polar::Z1, "9");
  line.EditPolar(LF::PerUnit, line_polar::Z1, z1);
  EXPECT_EQ(line.RectText(LF::PerKm, line_rect::R1), "0.12");
  ASSERT_TRUE(line.Ok());
  EXPECT_EQ(l.GetPar(LinePar::R1), 0.12f);
  EXPECT_EQ(l.GetPar(LinePar::X1), 0.39f);
  EXPECT_FALSE(diagram.Modified());
  // A value typed and kept is converted as before.
  Open(l);
  line.EditRect(LF::PerKm, line_rect::R1, "0.2");
  line.EditRect(LF::PerKm, line_rect::X1, "0.5");
  ASSERT_TRUE(line.Ok());
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::R1), 0.2f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::X1), 0.5f);
}

// Leaving the window checks every line against its limits, whether or not limits are
// checked and whatever was calculated.
TEST_F(LineTest, LeavingTheWindowMarksEveryLineOverItsLimits) {
  TComp& l = Line(0.05f, 0.4f, 10);
  TComp& other = Line(0.05f, 0.4f, 10, "L2");
  for (TComp* c : {&l, &other}) {
    ASSERT_NE(c->GetpImage(), nullptr);
    c->PutPar(LinePar::A1, 100.0f);
    c->Results().PutVar(LineVar::I1r, "test", 150.0f);
  }
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  Open(l);
  line.EditAmpacity(1, "120");
  ASSERT_TRUE(line.Deactivate());
  EXPECT_EQ(l.GetpImage()->tag, 2);
  EXPECT_TRUE(l.GetpImage()->visible);
  EXPECT_EQ(other.GetpImage()->tag, 1);
}

TEST_F(LineTest, ABaseChangeKeepsThePerUnitOrThePhysicalValues) {
  TComp& l = Line(1, 1, 2);
  Open(l);
  line.EnterBase();
  line.EditBase(BaseEdits::Edit::Voltage, "10");  // 100 ohms
  EXPECT_FALSE(line.Deactivate());                // a base change waits for its choice
  line.KeepPhysicalValues();
  EXPECT_FLOAT_EQ(line.RectValue(LF::PerUnit, line_rect::R1), 0.02f);
  line.EditBase(BaseEdits::Edit::Power, "2");  // 50 ohms
  line.KeepPerUnitValues();                    // "Ohm, /km values"
  EXPECT_FLOAT_EQ(line.RectValue(LF::Ohms, line_rect::R1), 1.0f);
  EXPECT_FLOAT_EQ(line.RectValue(LF::PerKm, line_rect::R1), 0.5f);
  ASSERT_TRUE(line.Ok());
  EXPECT_EQ(l.GetVPref().power, 2.0f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::R1), 0.5f);
}

// A base edit emptied by Delete (a key above the arrow keys) changes nothing: the bases stay,
// no panel, no mark, and the per-unit calculator stays; emptied by Backspace it is read and
// marked.
TEST_F(LineTest, ABaseEditEmptiedByDeleteChangesNothing) {
  constexpr int kDelete = 46, kBackspace = 8;
  TComp& l = Line(1, 1, 2);
  Open(l);
  int dismissed = 0;
  const Subscription counted = diagram.Events().perUnitCalculatorDismissed.Subscribe([&dismissed] { ++dismissed; });
  line.EnterBase();
  line.EditBase(BaseEdits::Edit::Voltage, "", kDelete);
  EXPECT_EQ(line.Bases().Bases().vbase, l.GetVPref().voltage);
  EXPECT_FALSE(line.Bases().UpdatePanelShown());
  EXPECT_FALSE(line.Bases().Yellow(BaseEdits::Edit::Voltage));
  EXPECT_EQ(dismissed, 0);
  line.EditBase(BaseEdits::Edit::Voltage, "", kBackspace);
  EXPECT_TRUE(line.Bases().Yellow(BaseEdits::Edit::Voltage));
  EXPECT_EQ(dismissed, 1);
}

// --- damage curve ------------------------------------------------------------------------------

TEST_F(LineTest, OneLineAtATimeHasItsDamageCurveOnTheChart) {
  TComp& a = Line(1, 1, 1, "A");
  TComp& b = Line(1, 1, 1, "B");
  Open(a);
  line.SendDamageCurve();
  EXPECT_EQ(diagram.FileLists().damageCurveLine, &a);
  EXPECT_EQ(a.GetPar(LinePar::DamageInUse), 1.0f);
  EXPECT_EQ(a.GetPar(LinePar::DamageReset1), -1.0f);
  ASSERT_TRUE(line.Ok());

  Open(b);
  line.SendDamageCurve();
  EXPECT_EQ(diagram.FileLists().damageCurveLine, &b);
  EXPECT_EQ(a.GetPar(LinePar::DamageInUse), 0.0f);
  EXPECT_TRUE(line.Curve().InUse());
  // Cancel: the chart's line and the in-use flags as they were.
  line.CurveCancel();
  EXPECT_EQ(diagram.FileLists().damageCurveLine, &a);
  EXPECT_EQ(a.GetPar(LinePar::DamageInUse), 1.0f);
  EXPECT_EQ(b.GetPar(LinePar::DamageInUse), 0.0f);

  Open(a);
  line.SendDamageCurve();  // a second time: withdrawn
  EXPECT_EQ(diagram.FileLists().damageCurveLine, nullptr);
  EXPECT_EQ(a.GetPar(LinePar::DamageInUse), 0.0f);
  ASSERT_TRUE(line.Ok());

  // Deleting the line whose curve is on the chart takes it off.
  Open(b);
  line.SendDamageCurve();
  ASSERT_TRUE(line.Ok());
  b.HideComp();
  EXPECT_EQ(diagram.FileLists().damageCurveLine, nullptr);
  EXPECT_EQ(b.GetPar(LinePar::DamageInUse), 0.0f);
}

TEST_F(LineTest, TheCurvePageReplacesValuesOutOfRangeAndStoresItsRows) {
  TComp& l = Line(1, 1, 1);
  l.PutPar(LinePar::DamageInUse, 5);
  l.PutPar(LinePar::DamageThickness, 0);
  l.PutPar(LinePar::DamageColor, 20);
  Open(l);
  namespace row = line_curve_row;
  EXPECT_EQ(l.GetPar(LinePar::DamageInUse), 0.0f);
  EXPECT_FALSE(line.Curve().InUse());
  EXPECT_EQ(line.Curve().Cell(row::Thickness), "1");
  EXPECT_EQ(line.Curve().Cell(row::Color), "1");
  EXPECT_EQ(line.Curve().Cell(row::Current), "1");
  EXPECT_EQ(line.Curve().Cell(row::MaxTime), "10");
  EXPECT_FALSE(LineCurvePage::Editable(row::InUse));
  line.ChooseCurveColour(1, 2);
  EXPECT_EQ(line.Curve().Cell(row::Color), "7");
  EXPECT_FALSE(line.EditCurve(row::Name, "conductor;1"));
  EXPECT_TRUE(line.EditCurve(row::Name, "ACSR 95"));
  EXPECT_TRUE(line.EditCurve(row::Current, "8000"));
  ASSERT_TRUE(line.CurveApply());
  EXPECT_TRUE(line.Visible());
  EXPECT_EQ(l.GetTextPar(Slot(LinePar::DamageName)), "ACSR 95");
  EXPECT_EQ(l.GetPar(LinePar::DamageColor), 7.0f);
  EXPECT_EQ(l.GetPar(LinePar::DamageCurrent), 8000.0f);
  line.EditCurve(row::Time, "long");
  EXPECT_FALSE(line.CurveApply());
}

// Every change on the curve page ends with the relay chart drawn again; a name the page
// refuses changes nothing.
TEST_F(LineTest, EveryChangeOnTheCurvePageRedrawsTheChart) {
  TComp& l = Line(1, 1, 1);
  Open(l);
  line.SetPage(LinePage::DamageCurve);
  int redraws = 0;
  const Subscription chart = diagram.Events().chartCurvesChanged.Subscribe([&redraws] { ++redraws; });
  namespace row = line_curve_row;
  struct Change {
    const char* what;
    std::function<void()> make;
    int redraws;
  };
  const std::vector<Change> changes = {
      {"a cell", [this] { line.EditCurve(row::Current, "800"); }, 1},
      {"a cell that does not read", [this] { line.EditCurve(row::Time, "soon"); }, 1},
      {"a colour", [this] { line.ChooseCurveColour(2, 3); }, 1},
      {"a refused name", [this] { line.EditCurve(row::Name, "a;b"); }, 0},
      {"the curve sent", [this] { line.SendDamageCurve(); }, 1},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    redraws = 0;
    change.make();
    EXPECT_EQ(redraws, change.redraws);
  }
}

// "Hint" of the curve page is a toggle that the parameters page puts up.
TEST_F(LineTest, LeavingTheCurvePagePutsItsHintUp) {
  Open(Line(1, 1, 1));
  line.SetCurveHintShown(true);
  EXPECT_FALSE(line.CurveHintShown()) << "only on the curve page";
  line.SetPage(LinePage::DamageCurve);
  line.SetCurveHintShown(true);
  EXPECT_TRUE(line.CurveHintShown());
  line.SetPage(LinePage::DamageCurve);
  EXPECT_TRUE(line.CurveHintShown());
  line.SetPage(LinePage::Parameters);
  EXPECT_FALSE(line.CurveHintShown());
  line.SetPage(LinePage::DamageCurve);
  EXPECT_FALSE(line.CurveHintShown());
}

// --- the procedures -----------------------------------------------------------------------------

TEST_F(LineTest, ADroppedLineTakesTheWindowsDefaults) {
  TComp& l = Drop("Trline_d_img");
  EXPECT_EQ(line.Component(), &l);
  EXPECT_FALSE(line.Visible());  // the "transmission lines" box is not ticked
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::R1), 1.0f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::B), 1e-6f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::Length), 1.0f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::S1), 0.5f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::Parall), 1.0f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::DamageCurrent), 100.0f);
  EXPECT_FLOAT_EQ(l.GetPar(LinePar::DamageVoltage), 100.0f);
  EXPECT_TRUE(l.IsTextPar(Slot(LinePar::DamageName)));

  diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::Lines);
  TComp& shown = Drop("Trline_r_img");
  EXPECT_TRUE(line.Visible());
  EXPECT_EQ(line.Component(), &shown);
  // A click binds the window, and fills and shows it while the box is ticked.
  l.GetMouseDw()(l);
  EXPECT_EQ(line.Component(), &l);
  EXPECT_TRUE(line.Visible());
}

// "Hint" shows the line type's note at left 100, top 200, 380 x 430; leaving the window for
// it keeps the window, until the note is closed.
TEST_F(LineTest, HintShowsTheLineTypesNoteAndTheWindowWaitsForIt) {
  std::vector<std::pair<std::string, Rect>> notes;
  const Subscription listening = diagram.Events().helpNoteRequested.Subscribe(
      [&](const HelpNote& note, const Rect& bounds) { notes.emplace_back(note.lines.front(), bounds); });
  TComp& l = Line(0.05f, 0.4f, 10);
  Open(l);
  line.Hint();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].first, "(X) " + std::string(kTransmissionLine));
  EXPECT_EQ(notes[0].second, (Rect{100, 200, 480, 630}));
  line.Deactivate();
  EXPECT_TRUE(line.Visible());
  l.GetipMod()->GetpHelp()->visible = false;  // closed by its corner
  line.Deactivate();
  EXPECT_FALSE(line.Visible());
}

// A click on a line while the note shows is not lost: the window writes the line it shows
// and takes the clicked one, as without the note.
TEST_F(LineTest, AClickOnALineWhileTheNoteShowsTakesThatLine) {
  TComp& first = Line(0.05f, 0.4f, 10);
  TComp& second = Line(0.1f, 0.2f, 5, "L2");
  diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::Lines);
  Open(first);
  line.Hint();
  ASSERT_TRUE(TypeHelpNoteShown(&first));
  line.EditRect(LF::PerKm, line_rect::X1, "0.3");
  line.LineClicked(second);
  EXPECT_EQ(line.Component(), &second);
  EXPECT_TRUE(line.Visible());
  EXPECT_FLOAT_EQ(line.RectValue(LF::PerKm, line_rect::X1), 0.2f);
  EXPECT_FLOAT_EQ(first.GetPar(LinePar::X1), 0.3f) << "the first line written";
}

TEST(LineWindowKeyTest, TheOtherSeparatorTypedBecomesTheProgramsOwn) {
  struct Case {
    char typed;
    char separator;
    char key;
  };
  for (const Case& c : {Case{'.', ',', ','}, Case{',', '.', '.'}, Case{'.', '.', '.'}, Case{',', ',', ','},
                        Case{'5', ',', '5'}, Case{'e', '.', 'e'}})
    EXPECT_EQ(LineWindowKey(c.typed, c.separator), c.key) << c.typed << " with " << c.separator;
}

// The window finds its line, and the curve page the chart's line, in the diagram at each
// use: a line freed without a word to the window is neither read nor written, and Cancel
// does not put a deleted line back on the chart (the sanitizer build reports a freed line
// reached).
TEST_F(LineTest, ALineGoneUntoldIsNeitherReadNorWrittenNorPutBackOnTheChart) {
  TComp& a = Line(1, 1, 1, "A");
  TComp& b = Line(1, 1, 1, "B");
  Open(a);
  line.SendDamageCurve();
  ASSERT_TRUE(line.Ok());
  Open(b);
  line.SendDamageCurve();
  ASSERT_EQ(diagram.FileLists().damageCurveLine, &b);
  // The chart's line at the fill leaves the component list for the undo list, untold.
  std::erase(diagram.Lists().components, &a);
  diagram.Lists().hidden.push_back(&a);
  line.CurveCancel();
  EXPECT_EQ(diagram.FileLists().damageCurveLine, nullptr);
  EXPECT_EQ(a.GetPar(LinePar::DamageInUse), 0.0f) << "a deleted line stays off the chart";

  Open(b);
  line.EditLength("5");
  testing::DestroyUntold(diagram, b);
  diagram.SetModified(false);
  EXPECT_EQ(line.Component(), nullptr);
  line.EditRect(LF::PerKm, line_rect::R1, "4");
  line.SendDamageCurve();
  EXPECT_FALSE(line.CurveApply());
  EXPECT_FALSE(line.Store());
  line.Hint();
  line.DeleteKey();
  line.Defaults();
  EXPECT_TRUE(line.Deactivate());
  EXPECT_FALSE(line.Visible());
  EXPECT_TRUE(line.Ok());
  line.CurveCancel();
  line.Show();
  EXPECT_FALSE(line.Visible()) << "nothing to show";
  EXPECT_FALSE(diagram.Modified());
}

}  // namespace
}  // namespace netprot
