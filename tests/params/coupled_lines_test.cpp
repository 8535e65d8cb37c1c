// The coupled-line windows ("Line impedances", "Mutual impedances") and the procedures of
// feeders and coupled lines.

#include "params/coupled_lines.h"

#include <gtest/gtest.h>

#include "editor/placed_drawn_component.h"
#include "model/component/component.h"
#include "model/kinds/lines.h"
#include "model/kinds/sources.h"
#include "params/feeder_window.h"
#include "params_fixture.h"
#include "platform/recording_canvas.h"
#include "untold_removal.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;

class CoupledLinesTest : public ParamWindowTest {
 protected:
  CoupledLinesTest() { diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::Lines); }
  CoupledLinesWindows windows{diagram};
};

TEST_F(CoupledLinesTest, PairsAreNumberedByTheirHigherLineFirst) {
  EXPECT_EQ(CoupledLinesWindows::PairNumber(1, 2), 1);
  EXPECT_EQ(CoupledLinesWindows::PairNumber(2, 3), 3);
  EXPECT_EQ(CoupledLinesWindows::PairNumber(1, 4), 4);
  EXPECT_EQ(CoupledLinesWindows::PairNumber(7, 8), 28);
  for (int p = 1; p <= 28; ++p) {
    const auto [i, j] = CoupledLinesWindows::LinesOfPair(p);
    EXPECT_EQ(CoupledLinesWindows::PairNumber(i, j), p);
  }
  EXPECT_EQ(CoupledLinesWindows::PairCaption(3), " 2 - 3 ");
  EXPECT_EQ(CoupledLineSlot(2, CoupledLineValue::B), 103);
  EXPECT_EQ(CoupledPairSlot(28, CoupledPairValue::X), 85);
}

TEST_F(CoupledLinesTest, APlacedComponentGetsTwoLinesAndItsWindows) {
  TComp& m = Drop("mutual8_d_img");
  EXPECT_EQ(m.GetPar(CoupledLinesPar::Lines), 2.0f);
  EXPECT_EQ(m.GetPar(CoupledLinesPar::Middle), 0.5f);
  EXPECT_EQ(m.GetPar(CoupledLineSlot(8, CoupledLineValue::B)), 1e-6f);
  EXPECT_EQ(m.GetPar(CoupledLineSlot(8, CoupledLineValue::Xyz)), 0.0f);
  EXPECT_EQ(m.GetPar(CoupledPairSlot(28, CoupledPairValue::Length)), 1.0f);
  EXPECT_EQ(m.Width(), 40);
  EXPECT_TRUE(windows.Visible(CoupledWindow::Lines));
  EXPECT_FALSE(windows.Visible(CoupledWindow::Pairs));
  EXPECT_EQ(windows.Caption(), "Mutual impedance " + m.GetLabel().Caption());
  EXPECT_FALSE(windows.CopyButtonShown());

  // Without the box: the defaults, and no window.
  windows.Cancel(CoupledWindow::Lines);
  diagram.Settings().paramWindowGroups = 0;
  TComp& quiet = Drop("mutual8_r_img");
  EXPECT_EQ(quiet.GetPar(CoupledLinesPar::Lines), 2.0f);
  EXPECT_FALSE(windows.Visible(CoupledWindow::Lines));
  EXPECT_EQ(quiet.Width(), 32);
}

TEST_F(CoupledLinesTest, TheNumberOfLinesTakesTwoToEight) {
  TComp& m = Drop("mutual8_d_img");
  for (const char* text : {"9", "1", "x"}) {
    windows.EditNumber(text);
    EXPECT_TRUE(windows.NumberYellow()) << text;
    EXPECT_EQ(windows.Lines(), 2);
  }
  windows.EditNumber("3");
  EXPECT_FALSE(windows.NumberYellow());
  EXPECT_EQ(windows.Lines(), 3);
  EXPECT_EQ(windows.PairsInUse(), 3);
  EXPECT_EQ(m.Width(), 72);
  EXPECT_TRUE(windows.CopyButtonShown());
  // A rejected number afterwards: hiding stores the number the window has.
  windows.EditNumber("9");
  ASSERT_TRUE(windows.Ok(CoupledWindow::Lines));
  EXPECT_EQ(m.GetPar(CoupledLinesPar::Lines), 3.0f);

  m.GetMouseDw()(m);
  windows.EditNumber("2.6");
  EXPECT_EQ(windows.Lines(), 3);
  ASSERT_TRUE(windows.Ok(CoupledWindow::Lines));
  EXPECT_EQ(m.GetPar(CoupledLinesPar::Lines), 2.6f);
  m.PutPar(CoupledLinesPar::Lines, 12);
  m.GetMouseDw()(m);
  EXPECT_EQ(windows.Lines(), 8);
  ASSERT_TRUE(windows.Ok(CoupledWindow::Lines));
  EXPECT_EQ(m.GetPar(CoupledLinesPar::Lines), 8.0f);
  EXPECT_EQ(m.Width(), 232);
}

// The symbol draws the lines as they are typed, before they are stored; a cancel brings back
// the stored number. Other coupled-line components keep theirs.
TEST_F(CoupledLinesTest, TheSymbolDrawsTheLinesAsTheyAreTyped) {
  TComp& other = Drop("mutual8_r_img");
  windows.Cancel(CoupledWindow::Lines);
  TComp& m = Drop("mutual8_d_img");
  const auto drawnLines = [](TComp& c) {
    RecordingCanvas canvas;
    const PlacedDrawnComponent drawn(c);
    const DrawnComponentScope scope(&drawn);
    c.GetDrawC()(canvas, c.Left(), c.Top(), c.ColorIndex(), 1.0f, c.Height(), c.Width(), c.GetPictPar());
    const std::string text = "\n" + canvas.Text();
    int strokes = 0;
    for (std::size_t at = text.find("\nline "); at != std::string::npos; at = text.find("\nline ", at + 1)) ++strokes;
    return (strokes + 3) / 7;  // four strokes a line, three dashes between two lines
  };
  EXPECT_EQ(drawnLines(m), 2);
  windows.EditNumber("3");
  EXPECT_EQ(drawnLines(m), 3);
  windows.EditNumber("9");  // refused: the symbol keeps the number taken
  EXPECT_EQ(drawnLines(m), 3);
  windows.EditNumber("5");
  EXPECT_EQ(drawnLines(m), 5);
  EXPECT_EQ(drawnLines(other), 2);
  EXPECT_EQ(m.GetPar(CoupledLinesPar::Lines), 2.0f);
  windows.Cancel(CoupledWindow::Lines);
  EXPECT_EQ(drawnLines(m), 2);
  EXPECT_EQ(m.Width(), 40);

  m.GetMouseDw()(m);
  windows.EditNumber("4");
  ASSERT_TRUE(windows.Ok(CoupledWindow::Lines));
  EXPECT_EQ(m.GetPar(CoupledLinesPar::Lines), 4.0f);
  EXPECT_EQ(drawnLines(m), 4);
}

TEST_F(CoupledLinesTest, LineAndPairValuesAreWrittenWhenTheirWindowIsLeft) {
  TComp& m = Drop("mutual8_d_img");
  windows.ShowPairs();
  windows.EditLineCell(3, 2, "0.12");  // beyond the two lines in use: kept all the same
  windows.EditPairCell(1, 2, "0.3");
  // Moving between the two windows leaves both up.
  EXPECT_TRUE(windows.Deactivate(CoupledWindow::Lines));
  EXPECT_TRUE(windows.Visible(CoupledWindow::Lines));
  windows.EditPairCell(1, 3, "x");
  EXPECT_TRUE(windows.Yellow(CoupledWindow::Pairs));
  EXPECT_FALSE(windows.Ok(CoupledWindow::Pairs));
  windows.EditPairCell(1, 3, "0.9");
  ASSERT_TRUE(windows.Ok(CoupledWindow::Pairs));
  EXPECT_EQ(m.GetPar(CoupledPairSlot(1, CoupledPairValue::R)), 0.3f);
  EXPECT_EQ(m.GetPar(CoupledLineSlot(3, CoupledLineValue::R)), 1.0f);  // not yet
  ASSERT_TRUE(windows.Deactivate(CoupledWindow::Lines));
  EXPECT_FALSE(windows.Visible(CoupledWindow::Lines));
  EXPECT_EQ(m.GetPar(CoupledLineSlot(3, CoupledLineValue::R)), 0.12f);
}

// A click on another coupled-line component while both windows are up writes each into the
// component it showed and fills both for the one clicked; the pair window stays up.
TEST_F(CoupledLinesTest, AnotherComponentClickedFillsBothWindowsThatAreUp) {
  TComp& first = Drop("mutual8_d_img");
  TComp& second = Drop("mutual8_d_img");
  second.PutPar(CoupledPairSlot(1, CoupledPairValue::R), 0.4f);
  windows.Clicked(first);
  windows.ShowPairs();
  windows.EditPairCell(1, 2, "0.7");
  windows.EditLineCell(1, 3, "0.2");
  windows.Clicked(second);
  EXPECT_EQ(first.GetPar(CoupledPairSlot(1, CoupledPairValue::R)), 0.7f);
  EXPECT_EQ(first.GetPar(CoupledLineSlot(1, CoupledLineValue::X)), 0.2f);
  EXPECT_EQ(windows.Component(), &second);
  EXPECT_TRUE(windows.Visible(CoupledWindow::Lines));
  EXPECT_TRUE(windows.Visible(CoupledWindow::Pairs));
  EXPECT_EQ(windows.PairCell(1, 2), "0.4");
  EXPECT_EQ(windows.LineCell(1, 3), "1.0");
  // With the pair window down, the click shows the line window alone.
  ASSERT_TRUE(windows.Ok(CoupledWindow::Pairs));
  windows.Clicked(first);
  EXPECT_TRUE(windows.Visible(CoupledWindow::Lines));
  EXPECT_FALSE(windows.Visible(CoupledWindow::Pairs));
}

TEST_F(CoupledLinesTest, CopyParamFillsConsecutivePairs) {
  Drop("mutual8_d_img");
  windows.EditNumber("3");
  windows.ShowPairs();
  windows.EditPairCell(1, 1, "5");
  windows.SetCopyFrom(0);
  windows.SetCopyTo(0);
  windows.CopyPair();  // onto itself: nothing, and on to "1-3"
  EXPECT_EQ(windows.CopyTo(), 1);
  windows.CopyPair();
  EXPECT_EQ(windows.PairCell(2, 1), "5");
  EXPECT_EQ(windows.CopyTo(), 2);
  windows.CopyPair();
  EXPECT_EQ(windows.PairCell(3, 1), "5");
  EXPECT_EQ(windows.CopyTo(), 2);  // the last pair in use: it stays
}

TEST_F(CoupledLinesTest, TheSymbolFollowsItsNumberOfLines) {
  TComp& v = Place("mutual8_d_img");
  TComp& h = Place("mutual8_r_img");
  for (const auto& [lines, size] : {std::pair{1.2f, 40}, std::pair{3.0f, 72}, std::pair{20.0f, 232}}) {
    v.PutPar(CoupledLinesPar::Lines, lines);
    h.PutPar(CoupledLinesPar::Lines, lines);
    v.GetRePro()(v);
    h.GetRePro()(h);
    EXPECT_EQ(v.Width(), size) << lines;
    EXPECT_EQ(h.Height(), size) << lines;
    EXPECT_EQ(h.Width(), 32);
  }
}

TEST_F(CoupledLinesTest, DeletingTheComponentWritesAndClosesBothWindows) {
  windows.SetMessages(messages);
  TComp& m = Drop("mutual8_d_img");
  windows.ShowPairs();
  windows.EditLineCell(1, 1, "7");
  windows.EditPairCell(1, 1, "long");
  m.HideComp();
  EXPECT_FALSE(windows.Visible(CoupledWindow::Lines));
  EXPECT_FALSE(windows.Visible(CoupledWindow::Pairs));
  EXPECT_EQ(windows.Component(), nullptr);
  EXPECT_EQ(m.GetPar(CoupledLineSlot(1, CoupledLineValue::LengthT)), 7.0f);
  // A window holding a value that does not read writes nothing, and says so.
  EXPECT_EQ(m.GetPar(CoupledPairSlot(1, CoupledPairValue::Length)), 1.0f);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_NE(host.messages.back().find("LengthP of 1 - 2"), std::string::npos) << host.messages.back();
}

// --- the feeder's procedures -------------------------------------------------------------------

TEST_F(CoupledLinesTest, APlacedFeederBindsTheFeederWindowShownOnlyWithItsBox) {
  FeederWindow feeder{diagram};
  TComp& f = Drop("feeder_d_img");
  EXPECT_EQ(feeder.Component(), &f);
  EXPECT_FALSE(feeder.Visible());
  diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::Feeders);
  f.GetMouseDw()(f);
  EXPECT_TRUE(feeder.Visible());
  EXPECT_EQ(feeder.EditedPage(), FeederPage::Ohms);  // the feeder it already had: edited
  feeder.EditCell(FeederGrid::OhmRect, fv::R1, "x");
  // Another feeder clicked while the window keeps its input: the window stays on its own.
  TComp& other = Place("feeder_d_img");
  other.GetMouseDw()(other);
  EXPECT_EQ(feeder.Component(), &f);
  feeder.EditCell(FeederGrid::OhmRect, fv::R1, "7");
  other.GetMouseDw()(other);
  EXPECT_EQ(feeder.Component(), &other);
  EXPECT_FALSE(feeder.EditedPage());
  EXPECT_EQ(f.GetPar(FeederPar::R1), 7.0f);
  // Deleting the feeder on show closes the window without writing.
  other.HideComp();
  EXPECT_FALSE(feeder.Visible());
}

// "Help" of "Line impedances" shows the type's note at left 100, top 200, 380 x 430; the
// window stays while the note shows.
TEST_F(CoupledLinesTest, HelpShowsTheTypesNoteAndTheLinesWindowWaitsForIt) {
  std::vector<std::pair<std::string, Rect>> notes;
  const Subscription listening = diagram.Events().helpNoteRequested.Subscribe(
      [&](const HelpNote& note, const Rect& bounds) { notes.emplace_back(note.lines.front(), bounds); });
  TComp& m = Drop("mutual8_d_img");
  ASSERT_TRUE(windows.Visible(CoupledWindow::Lines));
  windows.Help();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].first, "(X) " + std::string(kMutualImpedance));
  EXPECT_EQ(notes[0].second, (Rect{100, 200, 480, 630}));
  windows.Deactivate(CoupledWindow::Lines);
  EXPECT_TRUE(windows.Visible(CoupledWindow::Lines));
  m.GetipMod()->GetpHelp()->visible = false;
  windows.Deactivate(CoupledWindow::Lines);
  EXPECT_FALSE(windows.Visible(CoupledWindow::Lines));
}

// The windows find their component in the diagram at each use: freed without a word to
// them, it is neither read, resized nor written, and OK closes both windows (the sanitizer
// build reports a freed component reached).
TEST_F(CoupledLinesTest, AComponentFreedUntoldIsNeitherReadNorWritten) {
  windows.SetMessages(messages);
  TComp& m = Drop("mutual8_d_img");
  windows.ShowPairs();
  windows.EditLineCell(1, 1, "7");
  testing::DestroyUntold(diagram, m);
  diagram.SetModified(false);

  EXPECT_EQ(windows.Component(), nullptr);
  windows.EditNumber("3");
  windows.Help();
  windows.DeleteKey();
  windows.Cancel(CoupledWindow::Lines);
  EXPECT_FALSE(windows.Visible(CoupledWindow::Lines));
  EXPECT_TRUE(windows.Deactivate(CoupledWindow::Pairs));
  EXPECT_TRUE(windows.Ok(CoupledWindow::Pairs));
  EXPECT_FALSE(windows.Visible(CoupledWindow::Pairs));
  windows.ShowLines();
  EXPECT_FALSE(windows.Visible(CoupledWindow::Lines)) << "nothing to show";
  EXPECT_FALSE(diagram.Modified());
}

}  // namespace
}  // namespace netprot
