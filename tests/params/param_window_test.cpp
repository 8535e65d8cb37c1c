// The parameter window's frame: binding and filling, editing the grid, the live values,
// when the component is written and when it is not, and the change of the per-unit bases.

#include <gtest/gtest.h>

#include <array>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/text/number_text.h"
#include "params/invalid_inputs.h"
#include "params_fixture.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;
using testing::RecordingEditorServices;

constexpr int kV1 = 1, kX = 3, kR = 4;

class ParamFrameTest : public ParamWindowTest {
 protected:
  // A 10 kV transformer with per-unit bases 10 kV, 100 MVA (base impedance 1 ohm).
  TComp& Transformer() {
    TComp& t = Place("trafoyy_d_img");
    t.PutPar(kV1, 10000.0f);
    t.PutPar(kR, 2.0f);
    t.PutVPref(10.0f, 100.0f);
    t.PutLabel("T1");
    diagram.SetModified(false);
    return t;
  }
};

TEST_F(ParamFrameTest, ABoundComponentFillsNamesValuesAndPerUnitValues) {
  TComp& t = Transformer();
  Open(t);
  EXPECT_TRUE(window.Visible());
  EXPECT_TRUE(view.shown);
  EXPECT_EQ(window.Caption(), "T1");
  EXPECT_EQ(window.ParameterCount(), 58);
  EXPECT_EQ(window.BasicCount(), 19);
  EXPECT_EQ(window.Grid().RowCount(), 59);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 0), "A, V, Ohm");
  EXPECT_EQ(window.Grid().Cell(kPerUnitCol, 0), "per unit");
  EXPECT_EQ(window.Grid().Cell(kNameCol, kV1), "V1");
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, kV1), "10e3");
  EXPECT_FLOAT_EQ(PerUnit(kV1), 1.0f);
  EXPECT_FLOAT_EQ(PerUnit(kR), 2.0f);
  // The damage curve's name is a text parameter and shows its text.
  EXPECT_EQ(window.Grid().Cell(kNameCol, 29), "name");
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 29), "test1");
  // Only the basic rows are shown; 19 of them need no scroll bar.
  EXPECT_TRUE(window.RowShown(19));
  EXPECT_FALSE(window.RowShown(20));
  EXPECT_FALSE(window.VerticalScrollBar());
  EXPECT_FALSE(window.Editable(kPhysicalCol, 20));
  EXPECT_TRUE(window.Editable(kPhysicalCol, 19));

  TComp& capacitor = Place("Cap_d_img");
  window.Cancel();
  Open(capacitor);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 0), "F, V, VA");
}

TEST_F(ParamFrameTest, TwoEditedTextParametersAreJoinedInTextParameterZero) {
  TComp& load = Place("Load_d_img");
  load.PutTextPar(1, "x");
  load.PutTextPar(2, "y");
  Open(load);
  EXPECT_FALSE(window.Editable(kPerUnitCol, 1));
  EXPECT_TRUE(window.EditCell(kPhysicalCol, 1, "a"));
  EXPECT_TRUE(window.EditCell(kPhysicalCol, 2, "b"));
  EXPECT_FALSE(window.HasInvalidInput());
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(load.GetStringPar(0), "a;b;");
  EXPECT_TRUE(load.IsTextPar(1));
  EXPECT_TRUE(load.IsTextPar(2));
  EXPECT_TRUE(diagram.Modified());  // a changed text is a change
}

TEST_F(ParamFrameTest, ASemicolonTypedIntoATextIsRefusedWithAMessage) {
  TComp& load = Place("Load_d_img");
  load.PutTextPar(1, "x");
  Open(load);
  EXPECT_FALSE(window.EditCell(kPhysicalCol, 1, "a;b"));
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 1), "x");
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back(), MessageButtonCaption(kSemicolonRefused));
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(load.GetTextPar(1), "x");
  EXPECT_EQ(load.GetStringPar(0), "x;");
}

// Whether a parameter is a text is its own, never its value's.
TEST_F(ParamFrameTest, TheTextMarksValueTypedIntoANumberStaysANumber) {
  TComp& t = Transformer();
  const std::string texts = t.GetStringPar(0);
  Open(t);
  window.EditCell(kPhysicalCol, kX, "1.015625");
  ASSERT_TRUE(window.Ok());
  EXPECT_FALSE(t.IsTextPar(kX));
  EXPECT_EQ(t.GetPar(kX), 1.015625f);
  EXPECT_EQ(t.GetStringPar(0), texts);
  Open(t);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, kX), FloatToEngText(1.015625f));
}

// Values and bases replaced from outside (a parameter copy or its undo) show at once; the
// window left afterwards does not write the old ones back.
TEST_F(ParamFrameTest, ReplacedValuesAreShownAndNotOverwrittenOnLeaving) {
  TComp& t = Transformer();
  Open(t);
  t.PutPar(kV1, 20000.0f);
  t.PutVPref(20.0f, 50.0f);
  diagram.Events().componentValuesReplaced.Notify(t);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, kV1), "20e3");
  EXPECT_FLOAT_EQ(PerUnit(kV1), 1.0f);
  ASSERT_TRUE(window.Deactivate());
  EXPECT_EQ(t.GetPar(kV1), 20000.0f);
  EXPECT_EQ(t.GetVPref().voltage, 20.0f);
  EXPECT_EQ(t.GetVPref().power, 50.0f);
}

TEST_F(ParamFrameTest, OnlyAChangedValueMarksTheDiagramModifiedAndCancelStoresNothing) {
  TComp& t = Transformer();
  Open(t);
  window.EditCell(kPhysicalCol, kV1, "10000");  // the same number as "10e3"
  ASSERT_TRUE(window.Ok());
  EXPECT_FALSE(diagram.Modified());
  EXPECT_EQ(t.GetPar(kV1), 10000.0f);

  Open(t);
  window.EditCell(kPhysicalCol, kV1, "11000");
  window.Cancel();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(t.GetPar(kV1), 10000.0f);
  EXPECT_FALSE(diagram.Modified());

  Open(t);
  window.EditCell(kPhysicalCol, kV1, "11000");
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(kV1), 11000.0f);
  EXPECT_TRUE(diagram.Modified());
}

// The grid shows six digits; a value the user did not touch keeps all of its own.
TEST_F(ParamFrameTest, AnUntouchedValueKeepsEveryDigit) {
  TComp& t = Transformer();
  t.PutPar(kX, 1.2345678f);
  t.PutPar(TransformerExtPar::A1, 123.45678f);
  diagram.SetModified(false);
  Open(t);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, kX), "1.23457");
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(kX), 1.2345678f);
  EXPECT_EQ(t.GetPar(TransformerExtPar::A1), 123.45678f);
  EXPECT_FALSE(diagram.Modified());
}

TEST_F(ParamFrameTest, EitherColumnIsConvertedIntoTheOther) {
  TComp& t = Transformer();
  Open(t);
  window.EditCell(kPerUnitCol, kV1, "2");
  EXPECT_FLOAT_EQ(Physical(kV1), 20000.0f);
  window.EditCell(kPhysicalCol, kR, "3");
  EXPECT_FLOAT_EQ(PerUnit(kR), 3.0f);
  window.SetPhysicalShown(false);
  EXPECT_FALSE(window.Editable(kPhysicalCol, kR));
  EXPECT_FALSE(window.EditCell(kPhysicalCol, kR, "9"));
  EXPECT_FLOAT_EQ(Physical(kR), 3.0f);
}

// Input that is not valid stores nothing, also not the valid rest; the message button
// says why, and the window keeps the input until it is corrected or cancelled.
TEST_F(ParamFrameTest, AnInvalidRowBlocksTheWriteBackUntilItIsCorrected) {
  TComp& other = Place("trafoyy_d_img");
  TComp& t = Transformer();
  Open(t);
  window.EditCell(kPhysicalCol, kR, "5");
  window.EditCell(kPhysicalCol, kV1, "1o000");
  EXPECT_TRUE(window.Yellow(InputSheet::Parameters));
  window.EditCell(kPhysicalCol, kX, "4");  // a good entry elsewhere does not clear it
  EXPECT_TRUE(window.Yellow(InputSheet::Parameters));

  EXPECT_FALSE(window.Ok());
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(host.messages.back(),
            MessageButtonCaption("Nothing stored: V1 is not a number (correct it or press Cancel)"));
  EXPECT_TRUE(window.Apply()) << "it stores nothing";
  EXPECT_FALSE(window.Deactivate());
  EXPECT_EQ(t.GetPar(kR), 2.0f);
  EXPECT_EQ(t.GetPar(kV1), 10000.0f);
  EXPECT_FALSE(diagram.Modified());
  // A click on another component does not take the window away from it.
  window.Bind(other);
  window.Show();
  EXPECT_EQ(window.Component(), &t);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, kV1), "1o000");

  window.EditCell(kPhysicalCol, kV1, "10500");
  EXPECT_FALSE(window.HasInvalidInput());
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(kR), 5.0f);
  EXPECT_EQ(t.GetPar(kX), 4.0f);
  EXPECT_EQ(t.GetPar(kV1), 10500.0f);
}

// The "Nothing stored" message asks for a correction or Cancel: it goes with either (while it
// shows, the diagram takes no click), but a message shown since stays.
TEST_F(ParamFrameTest, TheNothingStoredMessageGoesOnceCorrectedOrCancelled) {
  TComp& t = Transformer();
  const auto refuse = [&] {
    Open(t);
    window.EditCell(kPhysicalCol, kV1, "1o000");
    ASSERT_FALSE(window.Ok());
    ASSERT_TRUE(host.messageVisible);
  };
  refuse();
  window.Cancel();
  EXPECT_FALSE(host.messageVisible) << "cancelled";
  refuse();
  window.EditCell(kPhysicalCol, kV1, "10500");
  ASSERT_TRUE(window.Ok());
  EXPECT_FALSE(host.messageVisible) << "stored";
  refuse();
  messages.Show("a later message");
  window.Cancel();
  EXPECT_TRUE(host.messageVisible) << "a message shown since stays";
}

TEST_F(ParamFrameTest, LiveValuesComeFromTheWindowWhileItShowsTheComponent) {
  TComp& t = Transformer();
  TComp& other = Place("trafoyy_d_img");
  other.PutPar(kR, 9.0f);
  const ParameterWindows& live = window;
  Open(t);
  window.EditCell(kPhysicalCol, kR, "7");
  EXPECT_EQ(live.LiveParam(t, kR), 7.0f);
  EXPECT_EQ(t.GetPar(kR), 2.0f);
  EXPECT_EQ(live.LiveParam(t, 0), 1.0f);
  EXPECT_EQ(live.LiveParam(t, 59), 1.0f);
  EXPECT_EQ(live.LiveParam(t, 1000), 1.0f);
  window.EditCell(kPhysicalCol, kX, "x");
  EXPECT_EQ(live.LiveParam(t, kX), 1.0f);
  // Another component answers with its own stored values.
  EXPECT_EQ(live.LiveParam(other, kR), 9.0f);
  EXPECT_EQ(live.LiveTextParam(t, 29), "test1");
  EXPECT_EQ(live.LiveTextParam(t, 0), "test!");
  EXPECT_EQ(LiveTrafoVAn(live, t), t.GetPar(TransformatorYYPar::VAn));

  window.Cancel();
  EXPECT_EQ(live.LiveParam(t, kR), 2.0f);
  EXPECT_EQ(live.LiveTextParam(t, kR), "test?");
  EXPECT_EQ(live.LiveTextParam(t, 40), "test2");
}

TEST_F(ParamFrameTest, TheNominalPowerSlotFollowsTheTransformerType) {
  struct Case {
    const char* image;
    int slot;
  };
  for (const Case& c : {Case{"trafoyy_d_img", 14}, Case{"TrafoYD_d_img", 12}, Case{"TrafoDY_d_img", 12},
                        Case{"TrafoDD_d_img", 9}, Case{"Gener_d_img", 1}}) {
    SCOPED_TRACE(c.image);
    EXPECT_EQ(VAnParIndex(&Place(c.image)), c.slot);
  }
  EXPECT_EQ(VAnParIndex(nullptr), 1);
}

TEST_F(ParamFrameTest, LeavingTheWindowStoresInTheOrderOfItsChecks) {
  TComp& t = Transformer();
  Open(t);
  window.EditCell(kPhysicalCol, kR, "3");
  // Closing the program: nothing.
  diagram.Editing().closing = true;
  EXPECT_TRUE(window.Deactivate());
  EXPECT_EQ(t.GetPar(kR), 2.0f);
  diagram.Editing().closing = false;
  // The pointer in the type's help note: nothing.
  view.pointerInHelp = true;
  window.Deactivate();
  EXPECT_EQ(t.GetPar(kR), 2.0f);
  EXPECT_TRUE(window.Visible());
  view.pointerInHelp = false;
  // Over the copy or cut button: stored, the window stays.
  diagram.Editing().overCopyCutFlag = true;
  EXPECT_TRUE(window.Deactivate());
  EXPECT_EQ(t.GetPar(kR), 3.0f);
  EXPECT_TRUE(window.Visible());
  diagram.Editing().overCopyCutFlag = false;
  window.EditCell(kPhysicalCol, kR, "4");
  EXPECT_TRUE(window.Deactivate());
  EXPECT_EQ(t.GetPar(kR), 4.0f);
  EXPECT_FALSE(window.Visible());
  // After Cancel the window is left without storing.
  Open(t);
  window.EditCell(kPhysicalCol, kR, "6");
  window.Cancel();
  EXPECT_TRUE(window.Deactivate());
  EXPECT_EQ(t.GetPar(kR), 4.0f);
}

// Records the closing of the in-place panel.
// "Apply" of the curve sheet redraws the chart and stores nothing of the grid: Cancel still
// undoes every edit, of the curve settings and of the parameters alike.
TEST_F(ParamFrameTest, ApplyRedrawsTheCurvesAndCancelStillUndoesTheEdits) {
  TComp& t = Transformer();
  RecordingEditorServices editor;
  window.SetEditor(editor);
  int redrawn = 0;
  const Subscription chart = diagram.Events().chartCurvesChanged.Subscribe([&] { ++redrawn; });
  Open(t);
  window.SetSheet(ParamSheet::DamageCurves);
  window.ShowDamageCurve(1);  // the in-use flag goes into the transformer at once
  ASSERT_EQ(t.GetPar(CurveParameter(1, curve_row::InUse)), 1.0f);
  const float factor = t.GetPar(CurveParameter(1, curve_row::CurrentFactor));
  window.EditCurve(1, curve_row::CurrentFactor, "7");
  window.EditCell(kPhysicalCol, kR, "3");
  redrawn = 0;
  ASSERT_TRUE(window.Apply());
  EXPECT_EQ(redrawn, 1);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(editor.hidden, 0);
  EXPECT_EQ(t.GetPar(kR), 2.0f);
  EXPECT_EQ(t.GetPar(CurveParameter(1, curve_row::CurrentFactor)), factor);
  window.Cancel();
  EXPECT_EQ(t.GetPar(kR), 2.0f);
  EXPECT_EQ(t.GetPar(CurveParameter(1, curve_row::CurrentFactor)), factor);
}

TEST_F(ParamFrameTest, ADeletedComponentIsNotWrittenAndTheWindowCloses) {
  TComp& t = Transformer();
  Open(t);
  window.EditCell(kPhysicalCol, kR, "3");
  t.HideComp();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Component(), nullptr);
  EXPECT_EQ(t.GetPar(kR), 2.0f);
  EXPECT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(kR), 2.0f);
}

TEST_F(ParamFrameTest, ABaseChangeWaitsForTheChoiceOfTheColumnThatKeepsItsNumbers) {
  TComp& t = Transformer();
  Open(t);
  EXPECT_EQ(window.BaseText(0), "100");
  EXPECT_EQ(window.BaseText(1), "10");
  window.EnterBaseGrid();
  window.EditBase(0, "5");
  window.EditBase(0, "50");
  EXPECT_TRUE(window.UpdatePending());
  EXPECT_FALSE(window.OkEnabled());
  EXPECT_FALSE(window.Ok());
  EXPECT_FALSE(window.Deactivate());
  EXPECT_FALSE(window.CanClose());
  // Cancel brings back the texts from before the first key, however many followed.
  window.CancelBaseChange();
  EXPECT_FALSE(window.UpdatePending());
  EXPECT_EQ(window.BaseText(0), "100");
  EXPECT_EQ(window.Grid().Bases().sbase, 100.0f);

  // Per-unit numbers kept: R of 2 pu at 200 MVA, 10 kV is 2 x 0.5 ohm.
  window.EnterBaseGrid();
  window.EditBase(0, "200");
  window.KeepPerUnitValues();
  EXPECT_FLOAT_EQ(Physical(kR), 1.0f);
  EXPECT_FLOAT_EQ(PerUnit(kR), 2.0f);
  EXPECT_FLOAT_EQ(Physical(kV1), 10000.0f);
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(kR), 1.0f);
  EXPECT_EQ(t.GetVPref().power, 200.0f);
  EXPECT_EQ(t.GetVPref().voltage, 10.0f);

  // Physical numbers kept; a base of 0 is lifted to 1e-6 MVA.
  Open(t);
  window.EnterBaseGrid();
  window.EditBase(0, "0");
  EXPECT_EQ(window.Grid().Bases().sbase, 1e-6f);
  window.KeepPhysicalValues();
  EXPECT_FLOAT_EQ(Physical(kR), 1.0f);
  EXPECT_FLOAT_EQ(PerUnit(kR), 1.0f / (10.0f * 10.0f / 1e-6f));
}

TEST_F(ParamFrameTest, ABaseThatIsNoNumberDisablesTheChoice) {
  TComp& t = Transformer();
  Open(t);
  window.EnterBaseGrid();
  window.EditBase(1, "k");
  EXPECT_TRUE(window.Yellow(InputSheet::Bases));
  EXPECT_FALSE(window.UpdateChoiceEnabled());
  EXPECT_EQ(window.Grid().Bases().vbase, 10.0f);
  window.EditBase(1, "0");
  EXPECT_FALSE(window.Yellow(InputSheet::Bases));
  EXPECT_TRUE(window.UpdateChoiceEnabled());
  EXPECT_EQ(window.Grid().Bases().vbase, 0.001f);
  window.CancelBaseChange();
  EXPECT_EQ(window.BaseText(1), "10");
  EXPECT_EQ(window.Grid().Bases().vbase, 10.0f);
}

// Filled for a component, the grid's caret starts on the first value; for a generator or a
// synchronous motor on the last row.
TEST_F(ParamFrameTest, TheCaretStartsOnTheFirstValueOrOnAMachinesLastRow) {
  for (const char* image : {"trafoyy_d_img", "Load_d_img", "Gener_d_img", "Moto_d_img"}) {
    SCOPED_TRACE(image);
    TComp& c = Place(image);
    view.selected = {-1, -1};
    Open(c);
    const bool machine = window.MachineBaseAvailable();
    EXPECT_EQ(machine, std::string_view(image) == "Gener_d_img" || std::string_view(image) == "Moto_d_img");
    EXPECT_EQ(view.selected, std::make_pair(kPhysicalCol, machine ? c.GetNpar() : 1));
    window.Cancel();
  }
}

// The caret stays in the basic rows: Down does nothing from the last of them on; a mouse
// move over the grid scrolled beyond row 8 brings row 8 back to the top.
TEST_F(ParamFrameTest, TheGridKeepsItsCaretInTheBasicRowsAndScrollsBackToRowEight) {
  Open(Transformer());
  ASSERT_EQ(window.BasicCount(), 19);
  for (const auto& [row, swallowed] : {std::pair{1, false}, {18, false}, {19, true}, {20, true}, {58, true}})
    EXPECT_EQ(window.SwallowsDownKey(row), swallowed) << row;
  for (const auto& [top, back] : {std::pair{1, 0}, {8, 0}, {9, 8}, {30, 8}})
    EXPECT_EQ(window.TopRowOnMouseMove(top).value_or(0), back) << top;
}

// A cell given its text back, as Escape does, after the user typed or before: the other
// column is not converted again from the digits shown, so the component keeps every digit.
TEST_F(ParamFrameTest, AValueGivenItsTextBackKeepsEveryDigit) {
  TComp& t = Transformer();
  t.PutVPref(110.0f, 100.0f);
  const std::array<float, 6> stored = {115000.0f, 21000.0f, 33.3f, 1.7f, 1.1f, 29.0f};
  for (int i = 1; i <= 6; ++i) t.PutPar(i, stored[static_cast<std::size_t>(i - 1)]);
  for (const int col : {kPerUnitCol, kPhysicalCol})
    for (const char* typed : {"", "1"})
      for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(::testing::Message() << col << " " << typed << " " << row);
        Open(t);
        const std::string text = window.Grid().Cell(col, row);
        const std::string other = window.Grid().Cell(col == kPerUnitCol ? kPhysicalCol : kPerUnitCol, row);
        if (*typed != '\0') window.EditCell(col, row, text + typed);
        window.EditCell(col, row, text);
        EXPECT_EQ(window.Grid().Cell(col == kPerUnitCol ? kPhysicalCol : kPerUnitCol, row), other);
        ASSERT_TRUE(window.Ok());
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(t.GetPar(i), stored[static_cast<std::size_t>(i - 1)]) << i;
      }
}

}  // namespace
}  // namespace netprot
