// The damage-curve editor of a transformer's user points: what OK, apply and cancel store,
// the standard curves, the temporary amperes, the cell rules and the point tools.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_file.h"
#include "model/text/number_text.h"
#include "params/damage_curve_editor.h"
#include "params_fixture.h"
#include "temp_folder.h"
#include "untold_removal.h"

namespace netprot {
namespace {

using testing::FillCataloguePalette;
using testing::PaletteType;
using testing::ParamWindowTest;

// Joins copies of a text, mostly "0 0 ", the stored form of an unused point, to spell out the zero
// tail of a fifty-point curve.
std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Replaces the user in these tests. Boxes with only an OK button are collected in order in
// informed. Any other box counts as a question: its text overwrites asked, so only the latest is
// kept, and the answer given at construction is returned every time.
class AnsweringDialogs final : public UserDialogs {
 public:
  explicit AnsweringDialogs(DialogAnswer answer) : answer_(answer) {}
  DialogAnswer ShowBox(BoxKind, std::string_view text, DialogButtons buttons) override {
    if (buttons == DialogButtons::Ok) {
      informed.emplace_back(text);
      return DialogAnswer::Ok;
    }
    asked = text;
    return answer_;
  }
  std::string asked;
  std::vector<std::string> informed;

 private:
  DialogAnswer answer_;
};

class DamageCurveEditorTest : public ParamWindowTest {
 protected:
  // A 10 MVA, 20 kV transformer with its curve k open in the editor.
  TComp& OpenCurve(int k, std::string_view image = "trafoyy_d_img") {
    TComp& t = Place(image);
    // 20 kV and 10 MVA give a rated current of 10e6 / (√3 × 20e3) = 288.675 A, the factor the
    // ampere test counts on.
    t.PutPar(1, 20e3f);
    t.PutPar(VAnParIndex(&t), 10e6f);
    Open(t);
    window.ChooseCurveUserPoints(k, true);
    window.OpenUserCurve(k);
    return t;
  }
  DamageCurveEditor& editor() { return window.CurveEditor(); }
  // EditCell takes no position, so the cell has to be selected first. The cell stays selected
  // afterwards, and a text that was refused is dropped as soon as another cell is selected,
  // including by the next Type.
  void Type(int row, int col, std::string_view text) {
    editor().SelectCell(row, col);
    editor().EditCell(text);
  }
};

TEST_F(DamageCurveEditorTest, AnEmptyCurveStoredByOkIsFiftyZeroPoints) {
  TComp& t = OpenCurve(2);
  ASSERT_TRUE(editor().Visible());
  EXPECT_EQ(editor().Cell(0, 1), " pu-current");
  EXPECT_EQ(editor().Cell(7, 0), "   7");
  // The table shows fifty points in two blocks of 25 rows: columns 1 and 2 hold the current and
  // time of points 1 to 25, columns 4 and 5 those of points 26 to 50. Column 3 numbers the second
  // block, so row 7 reads 7 + 25 = 32.
  EXPECT_EQ(editor().Cell(7, 3), "32");
  for (int p = 1; p <= kDamagePoints; ++p) EXPECT_EQ(editor().Points().Current(p), "0");
  ASSERT_TRUE(editor().Ok());
  EXPECT_FALSE(editor().Visible());
  EXPECT_EQ(t.GetStringPar(2), Repeated("0 0 ", 50));
  // Curve k lives in string parameter k, so storing curve 2 must leave curve 1 empty.
  EXPECT_EQ(t.GetStringPar(1), "");
}

TEST_F(DamageCurveEditorTest, StandardCurvesFollowTheLiveOilAirSelectorOfTheCurve) {
  struct Case {
    int curve;
    bool air;
    std::string stored;
  };
  // Each stored string is padded to fifty points: 3 + 47 for air here, 8 + 42 for oil below.
  const std::string air = "3.5 100 11.2 10 25 2 " + Repeated("0 0 ", 47);
  const std::string oil = "2 1800 3 300 4.75 60 6.3 30 11.3 10 25 2 35 1.02 40 0.78 " + Repeated("0 0 ", 42);
  for (const Case& c : {Case{1, true, air}, Case{2, false, oil}, Case{3, true, air}}) {
    SCOPED_TRACE(c.curve);
    TComp& t = OpenCurve(c.curve);
    // The selector's parameter 11 k + 14, as the window holds it, not yet stored.
    EXPECT_EQ(DamageOilAirParameter(c.curve), 25 + 11 * (c.curve - 1));
    window.ChooseCurveAir(c.curve, c.air);
    // Sets a neighbouring curve's selector the opposite way, so a lookup that used the wrong curve
    // would load the wrong points and fail.
    window.ChooseCurveAir(c.curve == 2 ? 1 : 2, !c.air);
    AnsweringDialogs yes(DialogAnswer::Yes);
    editor().Standard(yes);
    EXPECT_EQ(yes.asked, "Really clear the data?");
    ASSERT_TRUE(editor().Apply());
    EXPECT_EQ(t.GetStringPar(c.curve), c.stored);
    if (c.air) {
      // The three air points take 21 characters and the 47 zero points 4 each: 21 + 188 = 209.
      EXPECT_EQ(c.stored.size(), 209u);
    }
  }
}

// Both Standard and Clear ask before they discard points. On No, the typed value stays, and Clear
// also reports that it did nothing.
TEST_F(DamageCurveEditorTest, DecliningToClearLeavesThePoints) {
  OpenCurve(1);
  Type(1, 1, "7");
  AnsweringDialogs no(DialogAnswer::No);
  editor().Standard(no);
  EXPECT_EQ(editor().Cell(1, 1), "7");
  EXPECT_FALSE(editor().Clear(no));
  EXPECT_EQ(editor().Cell(1, 1), "7");
}

TEST_F(DamageCurveEditorTest, InomShowsAmperesWhileHeldAndRestoresTheTextsExactly) {
  TComp& t = OpenCurve(1);
  t.PutStringPar(1, "2 0 2.50 0 abc 0 ");  // a word that is no number is left alone
  // The editor was filled from an empty curve by OpenCurve, so it has to be opened again to take
  // up the string just put into the parameter.
  window.OpenUserCurve(1);
  Type(1, 4, "1e1");
  EXPECT_NEAR(editor().RatedCurrent(), 288.675f, 1e-3f);
  editor().InomDown();
  // 2 × 288.675 = 577.35, and the 1e1 of point 26 becomes 10 × 288.675 = 2886.75.
  EXPECT_EQ(editor().Cell(1, 1), "577.35");
  EXPECT_EQ(editor().Cell(1, 4), "2886.75");
  EXPECT_EQ(editor().Cell(3, 1), "abc");
  EXPECT_EQ(editor().Cell(1, 2), "0");  // times stay
  // Release, leave and focus-out all end in the same restore; a second one does nothing.
  editor().InomUp();
  editor().InomUp();
  EXPECT_EQ(editor().Cell(1, 1), "2");
  EXPECT_EQ(editor().Cell(2, 1), "2.50");
  // The original spelling returns, not "10": the texts are put back as typed rather than divided
  // back from amperes, which would lose forms such as "2.50" too.
  EXPECT_EQ(editor().Cell(1, 4), "1e1");
  // Storing while held stores the per-unit texts.
  Type(3, 1, "3");
  editor().InomDown();
  ASSERT_TRUE(editor().Apply());
  // Apply ends the hold itself, so a later InomUp has nothing left to restore.
  EXPECT_FALSE(editor().InomHeld());
  EXPECT_EQ(t.GetStringPar(1).substr(0, 16), "2 0 2.50 0 3 0 0");
}

TEST_F(DamageCurveEditorTest, PointTwentySixIsRowOneColumnsFourAndFive) {
  TComp& t = OpenCurve(1);
  Type(1, 4, "5");
  Type(1, 5, "0.5");
  ASSERT_TRUE(editor().Ok());
  // 25 zero points come before point 26 and 24 after it, fifty in all.
  EXPECT_EQ(t.GetStringPar(1), Repeated("0 0 ", 25) + "5 0.5 " + Repeated("0 0 ", 24));
}

TEST_F(DamageCurveEditorTest, CancelAfterApplyRestoresTheCurveFoundAtOpening) {
  TComp& t = Place("TrafoYD_d_img");
  // Stored before the editor opens, because this is the string Cancel must bring back.
  t.PutStringPar(3, "4 5 ");
  Open(t);
  window.OpenUserCurve(3);
  EXPECT_EQ(editor().Cell(1, 1), "4");
  EXPECT_EQ(editor().Cell(2, 1), "0");  // missing words read "0"
  Type(1, 1, "9");
  ASSERT_TRUE(editor().Apply());
  EXPECT_EQ(t.GetStringPar(3).substr(0, 4), "9 5 ");
  editor().Cancel();
  // The short original returns character for character, not padded to fifty points as Apply had
  // stored it.
  EXPECT_EQ(t.GetStringPar(3), "4 5 ");
  EXPECT_FALSE(editor().Visible());
}

TEST_F(DamageCurveEditorTest, CellsStoreOneWordEachAndABadCellRefusesOk) {
  TComp& t = OpenCurve(1);
  Type(1, 1, "  ");  // emptied: stores "0"
  Type(1, 2, " 7,5 ");
  Type(2, 1, "1 2");  // two words would shift every later point
  EXPECT_TRUE(editor().Yellow());
  EXPECT_FALSE(editor().Ok());
  EXPECT_TRUE(editor().Visible());
  // A refused OK stores nothing at all, not even the good cells typed before the bad one.
  EXPECT_EQ(t.GetStringPar(1), "");
  // Leaving the bad cell brings its last good text back.
  editor().SelectCell(3, 1);
  EXPECT_FALSE(editor().Yellow());
  EXPECT_EQ(editor().Cell(2, 1), "0");
  ASSERT_TRUE(editor().Ok());
  // A typed comma is stored as the decimal separator in force, so the expected text is built from
  // that separator instead of a fixed point.
  const std::string sep(1, GetDecimalSeparator());
  EXPECT_EQ(t.GetStringPar(1), "0 7" + sep + "5 " + Repeated("0 0 ", 49));
}

// The parameter window passes Apply and Cancel on to the open editor. Cancel goes back to the
// curve found at opening, here empty, even though an Apply has stored another one since.
TEST_F(DamageCurveEditorTest, TheParameterWindowsApplyAndCancelReachTheEditor) {
  TComp& t = OpenCurve(1);
  Type(1, 1, "3");
  ASSERT_TRUE(window.Apply());
  EXPECT_EQ(t.GetStringPar(1).substr(0, 4), "3 0 ");
  Type(1, 1, "8");
  window.Cancel();
  EXPECT_EQ(t.GetStringPar(1), "");
  EXPECT_FALSE(editor().Visible());
}

TEST_F(DamageCurveEditorTest, ChoosingStandardPointsOrRemovingTheTransformerClosesTheEditor) {
  OpenCurve(2);
  window.ChooseCurveUserPoints(2, false);
  EXPECT_FALSE(editor().Visible());
  TComp& t = OpenCurve(1);
  // Only the event is sent and the transformer stays in the diagram, which shows that the notice
  // alone closes the editor and makes it let go of its component.
  diagram.Events().componentRemoved.Notify(t);
  EXPECT_FALSE(editor().Visible());
  EXPECT_EQ(editor().Component(), nullptr);
}

TEST_F(DamageCurveEditorTest, PointToolsAndTheLocalBuffer) {
  OpenCurve(1);
  for (int p = 1; p <= 3; ++p) {
    // Fills the points (10, 3), (20, 2) and (30, 1), so that every later shift, swap or flip can
    // be told apart by its numbers.
    Type(p, 1, std::to_string(p * 10));
    Type(p, 2, std::to_string(4 - p));
  }
  editor().Copy();
  editor().SelectCell(2, 1);
  editor().InsertRow();
  // The new zero point takes the selected row 2 and pushes the old points 2 and 3 down to rows 3
  // and 4. DeleteRow then undoes exactly this.
  EXPECT_EQ(editor().Cell(2, 1), "0");
  EXPECT_EQ(editor().Cell(4, 1), "30");
  editor().DeleteRow();
  editor().SwapColumns();
  EXPECT_EQ(editor().Cell(1, 1), "3");
  editor().FlipRows();
  // After the swap the rows are (3, 10), (2, 20), (1, 30), and the flip puts (1, 30) first. Only
  // the filled points are reversed; turning round all fifty rows would bring zeros to the top.
  EXPECT_EQ(editor().Cell(1, 2), "30");
  editor().Paste();
  // Paste brings back the points copied before the edits, starting at point 1 although row 2 is
  // selected.
  EXPECT_EQ(editor().Cell(1, 1), "10");
  EXPECT_EQ(editor().Cell(3, 2), "1");
}

// A file that is refused or cannot be read says so and leaves the points as they were.
TEST_F(DamageCurveEditorTest, AFileRefusedOrUnreadableIsReportedAndChangesNoPoint) {
  OpenCurve(1);
  Type(1, 1, "7");
  testing::TempFolder folder("damage_curve");
  const auto bad = folder.path() / "bad.txt";
  std::ofstream(bad) << "100 1\n50 2\x03\n";
  AnsweringDialogs dialogs(DialogAnswer::Yes);
  EXPECT_FALSE(editor().ReadFile(bad, dialogs));
  EXPECT_FALSE(editor().ReadFile(folder.path() / "missing.txt", dialogs));
  EXPECT_EQ(dialogs.informed, (std::vector<std::string>{PointTableRefusal(bad.string(), 2),
                                                        "Cannot read " + (folder.path() / "missing.txt").string()}));
  EXPECT_EQ(editor().Cell(1, 1), "7");

  std::ofstream(folder.path() / "good.txt") << "100 1\n50 2\n";
  EXPECT_TRUE(editor().ReadFile(folder.path() / "good.txt", dialogs));
  // Points are put in rising order of current on reading: 50 comes first although the file lists
  // 100 before it.
  EXPECT_EQ(editor().Cell(1, 1), "50");
  EXPECT_EQ(dialogs.informed.size(), 2u);
}

// A file of more points than the editor's 50 fills the table and says how many were read
// and how many dropped, as the user-characteristics window does.
TEST_F(DamageCurveEditorTest, AFileLongerThanTheTableIsCutWithAWarning) {
  OpenCurve(1);
  testing::TempFolder folder("damage_curve");
  const auto path = folder.path() / "long.txt";
  {
    // The inner block closes the stream, so all sixty lines are on disk before ReadFile opens the
    // path.
    std::ofstream file(path);
    for (int p = 1; p <= 60; ++p) file << p << " " << 1000 - p << "\n";
  }
  AnsweringDialogs dialogs(DialogAnswer::Yes);
  EXPECT_TRUE(editor().ReadFile(path, dialogs));
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{"The file holds 60 points and the table 50: 50 points were "
                                                       "read and 10 dropped."});
  EXPECT_EQ(editor().Cell(1, 1), "1");
  EXPECT_EQ(editor().Cell(25, 4), "50") << "point 50, the table's last";
  // Point p was written as p and 1000 - p, so point 50 has the time 950.
  EXPECT_EQ(editor().Cell(25, 5), "950");

  std::ofstream(path) << "1 30\n2 20\n";
  dialogs.informed.clear();
  EXPECT_TRUE(editor().ReadFile(path, dialogs));
  EXPECT_TRUE(dialogs.informed.empty()) << "a file that fits is read without a word";
}

// "Save As" writes only what reads back as it stands, and says why when it writes nothing.
TEST_F(DamageCurveEditorTest, ASavedTableReadsBackOrIsNotSaved) {
  OpenCurve(1);
  Type(1, 1, "1 5");
  testing::TempFolder folder("damage_curve");
  const auto path = folder.path() / "curve.txt";
  AnsweringDialogs dialogs(DialogAnswer::Yes);
  EXPECT_FALSE(editor().WriteFile(path, dialogs));
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{PointTableSaveRefusal(1)});
  // The table is checked before the file is created, so a refusal leaves no empty file behind.
  EXPECT_FALSE(std::filesystem::exists(path));

  Type(1, 1, "2");
  Type(1, 2, "30");
  EXPECT_TRUE(editor().WriteFile(path, dialogs));
  // Changes the cell after saving, so that the 2 found below can only have come from the file.
  Type(1, 1, "7");
  EXPECT_TRUE(editor().ReadFile(path, dialogs));
  EXPECT_EQ(editor().Cell(1, 1), "2");
  EXPECT_EQ(editor().Cell(1, 2), "30");
  EXPECT_EQ(dialogs.informed.size(), 1u);
}

TEST_F(DamageCurveEditorTest, EditedCurvesOfEveryTwoWindingTypeSurviveSaveAndReopen) {
  for (const char* image : {"trafoyy_d_img", "TrafoYD_d_img", "TrafoDY_d_img", "TrafoDD_d_img"}) {
    SCOPED_TRACE(image);
    TCompSet first;
    FillCataloguePalette(first, nullptr, ProgramProcedureTable().Handler());
    ParameterWindow firstWindow(first);
    TComp& t = *first.NewComp(PaletteType(first, image), {.left = 200, .top = 200});
    firstWindow.Bind(t);
    firstWindow.Show();
    firstWindow.OpenUserCurve(2);
    DamageCurveEditor& e = firstWindow.CurveEditor();
    AnsweringDialogs yes(DialogAnswer::Yes);
    e.Standard(yes);
    // Row 25, column 5 is the time of point 50, the very last word, so a string cut short anywhere
    // on the way to the file would show.
    e.SelectCell(25, 5);
    e.EditCell("0.5");
    ASSERT_TRUE(e.Ok());
    const std::string stored = t.GetStringPar(2);
    // Fifty points of single digits already take 200 characters; the standard values make the
    // string longer.
    ASSERT_GT(stored.size(), 200u);

    TCompSet second;
    FillCataloguePalette(second, nullptr, ProgramProcedureTable().Handler());
    ReadDiagramBytes(DiagramFileBytes(first), second);
    const TComp* back = nullptr;
    for (CompHandle c : second.Lists().components)
      if (c->GetName() == t.GetName()) back = c;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetStringPar(2), stored);
    EXPECT_EQ(back->GetStringPar(1), "0") << "no curve is written as one zero";
  }
}

// The parameter window and the curve editor find their transformer in the diagram at each
// use: freed without a word to either, it is neither read nor written, and both behave as
// for no component (the sanitizer build reports a freed component reached).
TEST_F(DamageCurveEditorTest, ATransformerFreedUntoldIsNeitherReadNorWritten) {
  TComp& t = OpenCurve(1);
  window.SetSheet(ParamSheet::DamageCurves);
  Type(1, 1, "3");
  // Both windows now hold an edit that is not stored, so each has something it could wrongly write
  // into the freed transformer. From DestroyUntold on, t must not be used.
  window.EditCell(kPhysicalCol, 1, "21e3");
  testing::DestroyUntold(diagram, t);
  // Cleared after the removal, so that the last check covers only what the calls below do.
  diagram.SetModified(false);

  EXPECT_EQ(window.Component(), nullptr);
  EXPECT_EQ(editor().Component(), nullptr);
  EXPECT_FALSE(window.Editable(kPhysicalCol, 1));
  EXPECT_FALSE(window.IsTextRow(1));
  EXPECT_FALSE(window.EditCell(kPhysicalCol, 1, "22e3"));
  EXPECT_EQ(window.CurveDataPanel().voltage, CurveData(1, 1, "").voltage);
  // With no transformer the rated current falls back to 1, a factor that leaves values unchanged.
  EXPECT_EQ(editor().RatedCurrent(), 1.0f);
  editor().InomDown();
  EXPECT_FALSE(editor().Apply());
  EXPECT_FALSE(window.Apply());
  window.Hint();
  window.OpenUserCurve(2);
  window.ShowDamageCurve(1);
  window.ChooseCurveUserPoints(1, true);
  EXPECT_TRUE(window.Deactivate()) << "the open editor keeps the window";
  // OK succeeds where Apply has just failed: with no component left there is nothing to store, and
  // the windows must still be able to close.
  EXPECT_TRUE(window.Ok());
  EXPECT_FALSE(window.Visible());
  EXPECT_FALSE(editor().Visible());
  window.Show();
  EXPECT_FALSE(window.Visible()) << "nothing to show";
  EXPECT_FALSE(diagram.Modified());
}

}  // namespace
}  // namespace netprot
