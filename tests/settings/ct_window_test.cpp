// The current-transformer window: filled from a transformer, the ratio as the user types,
// the write-back on leaving and what the relays then see.

#include "settings/ct_window.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data.h"
#include "model/relays/ct_data_record.h"
#include "settings/ct_window_procedures.h"
#include "settings/settings_windows.h"
#include "settings/summing_ct_window.h"
#include "silent_views.h"

namespace netprot {
namespace {

using P = CurrentTransformerPar;

class CTWindowTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  CTWindowTest() : ct(At("CurrTrafo_d_img", "T1", 1, 100, 0)) {
    diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::CurrentTransformers);
    ct.PutPar(P::PrimaryCurrent, 600.0f);
    ct.PutPar(P::SecondaryCurrent, 5.0f);
  }
  TComp& ct;
  SettingsWindows settingsWindows{diagram};
  CTWindow window{diagram, settingsWindows};
};

TEST_F(CTWindowTest, RatioAsTheUserTypes) {
  struct Case {
    const char* primary;
    const char* secondary;
    const char* connection;
    const char* ratio;
  };
  const Case cases[] = {
      {"600", "5", "0", "120"}, {"600", "5", "1", "69.282"}, {"600", "5", "2", "69.282"},
      {"600", "5", "7", "120"}, {"600", "5", "x", "120"},    {"x", "5", "0", ""},
      {"600", "0", "0", ""},    {"-600", "5", "0", ""},      {"600,0", "5", "0", "120"},
  };
  window.CTParamToGrids(ct);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.primary) + " / " + c.secondary + " conn " + c.connection);
    window.EditParam(CTWindow::kPrimaryRow, c.primary);
    window.EditParam(CTWindow::kSecondaryRow, c.secondary);
    window.EditParam(CTWindow::kConnectionRow, c.connection);
    EXPECT_EQ(window.ParamText(CTWindow::kRatioRow), c.ratio);
  }
}

TEST_F(CTWindowTest, FillingRepairsTheNameplateAndTheMode) {
  ct.PutPar(P::SecondaryCurrent, 0.0f);
  ct.PutPar(P::Connection, 1.0f);
  ct.PutPar(P::RelaySettingMode, 7.0f);
  window.CTParamToGrids(ct);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::SecondaryCurrent), 1.0f);
  EXPECT_FLOAT_EQ(ct.GetPar(P::Ratio), 600.0f / 1.7320508f);
  EXPECT_EQ(ct.GetPar(P::RelaySettingMode), 0.0f) << "a mode outside 0..2 becomes 0";
  EXPECT_EQ(window.ModeIndex(), 0);
  EXPECT_EQ(window.ConnectionLetter(), 'b');
  EXPECT_EQ(window.ParamText(CTWindow::kPrimaryRow), "600");
  EXPECT_EQ(CTWindow::RowLabel(3), "Transformation ratio");

  // Without the "current transformers" box the transformer is repaired, not shown.
  window.Hide();
  diagram.Settings().paramWindowGroups = 0;
  ct.PutPar(P::PrimaryCurrent, -1.0f);
  window.CTParamToGrids(ct);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 1.0f);
}

// 600/5 chosen delta a-b in secondary amperes: OK stores the nameplate, the ratio the
// relays use follows it, and the window closes with its defaults.
TEST_F(CTWindowTest, OkStoresWhatTheRelaysUse) {
  window.CTParamToGrids(ct);
  window.ConnectionClick(50, 120);
  EXPECT_EQ(window.ParamText(CTWindow::kConnectionRow), "1");
  EXPECT_EQ(window.ParamText(CTWindow::kRatioRow), "69.282");
  window.ModeBoxChange("A-sec");
  EXPECT_EQ(window.ParamText(CTWindow::kModeRow), "1");
  window.EditSpare(0, "3.5");
  diagram.SetModified(false);
  window.Ok();
  EXPECT_FALSE(window.Visible());
  EXPECT_TRUE(diagram.Modified());
  EXPECT_EQ(ct.GetPar(P::Connection), 1.0f);
  EXPECT_EQ(ct.GetPar(P::RelaySettingMode), 1.0f);
  EXPECT_EQ(ct.GetPar(16), 3.5f);
  EXPECT_EQ(ct.GetPar(P::Ratio), 69.282f) << "the ratio row as it reads";
  const CTData data = GetCTData(ct);
  EXPECT_FLOAT_EQ(data.ratio, 600.0f / (5.0f * 1.7320508f));
  EXPECT_EQ(data.connection, 1);
  EXPECT_EQ(data.settingMode, 1);
  EXPECT_EQ(window.ParamText(CTWindow::kPrimaryRow), "1") << "the pages back to their defaults";
  EXPECT_EQ(window.ParamText(5), "0");
  EXPECT_EQ(window.ConnectionLetter(), 'Y');
}

TEST_F(CTWindowTest, ApplyKeepsCancelRestoresABadCellKeepsItsValue) {
  ct.PutPar(P::Multiplier, 2.0f);
  window.CTParamToGrids(ct);
  window.EditParam(CTWindow::kPrimaryRow, "800");
  window.EditParam(5, "abc");
  window.Apply();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 800.0f);
  EXPECT_EQ(ct.GetPar(P::Multiplier), 2.0f) << "not a number: the old value stays";
  EXPECT_EQ(window.ParamText(CTWindow::kPrimaryRow), "800");

  window.Cancel();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 600.0f) << "the values shown on filling, stored again";
  EXPECT_EQ(ct.GetPar(P::Multiplier), 2.0f);
}

// The ratio row is stored as it reads; emptied (rated currents that give no ratio) it
// keeps the stored ratio, as the bad rated current keeps its own.
TEST_F(CTWindowTest, AnEmptyRatioRowKeepsTheStoredRatio) {
  window.CTParamToGrids(ct);
  window.EditParam(CTWindow::kSecondaryRow, "x");
  EXPECT_EQ(window.ParamText(CTWindow::kRatioRow), "");
  window.Ok();
  EXPECT_EQ(ct.GetPar(P::SecondaryCurrent), 5.0f);
  EXPECT_EQ(ct.GetPar(P::Ratio), 120.0f);
}

// The transformers take the numbers 0..9 in the order they are started, then 0 again: the
// twelfth is number 1. Sum transformers count with them.
TEST_F(CTWindowTest, TransformersAreNumberedAsTheyStart) {
  std::vector<TComp*> started;
  for (int i = 0; i < 12; ++i) {
    TComp& t = At(i == 4 ? "sumtrafo_d_img" : "CurrTrafo_d_img", "N" + std::to_string(i), 1, 100 + 64 * i, 320);
    CTStrtPro(t);
    started.push_back(&t);
  }
  for (int i = 0; i < 12; ++i) EXPECT_EQ(CTNumberOf(*started[static_cast<std::size_t>(i)]), i % 10) << i;
  EXPECT_EQ(CTNumberOf(ct), 0) << "not started";
}

TEST_F(CTWindowTest, SummingTransformerNameplateIsShiftedAndStarOnly) {
  TComp& summing = At("CTspec_d_img", "S1", 1, 300, 0);
  summing.PutPar(SummingCTPar::PrimaryCurrent, 400.0f);
  summing.PutPar(SummingCTPar::SecondaryCurrent, 1.0f);
  window.CTParamToGrids(summing);
  EXPECT_EQ(window.ParamText(CTWindow::kPrimaryRow), "400");
  ASSERT_EQ(window.Picture(120).size(), 1u);
  EXPECT_EQ(window.Picture(120)[0].text, "  Y (only)");
  window.ConnectionClick(100, 120);
  EXPECT_EQ(window.ParamText(CTWindow::kConnectionRow), "0");
  window.EditParam(CTWindow::kSecondaryRow, "2");
  window.Ok();
  EXPECT_EQ(summing.GetPar(SummingCTPar::SecondaryCurrent), 2.0f);
  EXPECT_EQ(summing.GetPar(SummingCTPar::Ratio), 200.0f);
  EXPECT_EQ(summing.GetPar(2), 0.0f) << "the weights before the nameplate are not touched";
}

TEST_F(CTWindowTest, ConnectionPictureOfEachType) {
  const auto picture = CTConnectionPicture(kCurrentTransformer, 'c', 120);
  ASSERT_EQ(picture.size(), 5u);
  EXPECT_EQ(picture[0], (ConnectionWord{" Y ", 2, false, false}));
  EXPECT_EQ(picture[1], (ConnectionWord{"D", 40, true, false}));
  EXPECT_EQ(picture[3], (ConnectionWord{"D", 80, true, true}));
  EXPECT_EQ(picture[4], (ConnectionWord{"a-c", 90, false, true}));
  EXPECT_EQ(CTConnectionPicture(kSumCurrentTransformer, 'Y', 120)[0].text, "not applicable");
  for (const char key : {'7', '.', ',', '\x08', '\x03', '\x16'}) EXPECT_TRUE(CTWindow::KeyAccepted(key)) << key;
  for (const char key : {'a', '-', ' ', 'e'}) EXPECT_FALSE(CTWindow::KeyAccepted(key)) << key;
  EXPECT_TRUE(CTWindow::TextAccepted("600,5"));
  EXPECT_FALSE(CTWindow::TextAccepted("-600"));
  EXPECT_FALSE(CTWindow::TextAccepted("6e2"));
  // Both separator keys type the program's separator.
  for (const char separator : {'.', ','}) {
    EXPECT_EQ(CTWindow::TypedKey('.', separator), separator);
    EXPECT_EQ(CTWindow::TypedKey(',', separator), separator);
  }
  EXPECT_EQ(CTWindow::TypedKey('7', ','), '7');
  EXPECT_EQ(CTWindow::TypedKey('\x08', ','), '\x08');
  EXPECT_EQ(CTWindow::TypedKey('e', ','), std::nullopt);
}

// A transformer placed from the palette fills the window; one read from a file only
// binds it. Its stored ratio follows the connection either way.
// What the window did on the screen: the pages brought to the front, and where the focus
// went when it was left.
class PageView final : public testing::SilentCTView {
 public:
  bool FocusInOwnedWindow() const override { return focusInOwned; }
  void ShowNameplatePage() override { ++nameplatePages; }
  bool focusInOwned = false;
  int nameplatePages = 0;
};

TEST_F(CTWindowTest, StartProcedureBindsAndFillsAPlacedTransformer) {
  PageView view;
  window.SetView(&view);
  diagram.Editing().paletteDrop = true;
  ct.PutPar(P::Connection, 1.0f);
  CTStrtPro(ct);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(view.nameplatePages, 1) << "a placed transformer opens on its nameplate";
  EXPECT_EQ(window.Caption(), "Current Transf. T1");
  EXPECT_FLOAT_EQ(ct.GetPar(P::Ratio), 600.0f / (5.0f * 1.7320508f));
  window.Hide();
  diagram.Editing().paletteDrop = false;
  TComp& read = At("CurrTrafo_d_img", "T2", 1, 200, 0);
  read.PutPar(P::PrimaryCurrent, 300.0f);
  read.PutPar(P::Connection, 1.0f);
  CTStrtPro(read);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Component(), &read);
  EXPECT_EQ(read.GetPar(P::SecondaryCurrent), 1.0f);
  EXPECT_FLOAT_EQ(read.GetPar(P::Ratio), 300.0f / 1.7320508f) << "the delta factor from the start";
  CTRePro(read);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(view.nameplatePages, 1) << "one read turns no page";
  window.SetView(nullptr);
}

// Left for the summing window shown with it, the window stays and stores nothing; left for
// anything else it stores and closes.
TEST_F(CTWindowTest, LeavingForTheSummingWindowKeepsTheWindow) {
  PageView view;
  window.SetView(&view);
  window.CTParamToGrids(ct);
  window.EditParam(CTWindow::kPrimaryRow, "400");
  view.focusInOwned = true;
  window.Deactivate();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 600.0f);
  view.focusInOwned = false;
  window.Deactivate();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 400.0f);
  window.SetView(nullptr);
}

// A transformer read or pasted while the window shows another binds the window: the
// pages go to the transformer they were filled from, never to the new one.
TEST_F(CTWindowTest, BindingAnotherTransformerStoresThePagesIntoTheirOwn) {
  window.CTParamToGrids(ct);
  window.EditParam(CTWindow::kPrimaryRow, "800");
  TComp& read = At("CurrTrafo_d_img", "T2", 1, 200, 0);
  read.PutPar(P::PrimaryCurrent, 50.0f);
  CTStrtPro(read);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 800.0f);
  window.Apply();
  EXPECT_EQ(read.GetPar(P::PrimaryCurrent), 50.0f);
}

// A transformer clicked on the diagram while the window shows an edit (the click may come
// before the window hears it lost the focus): the edit goes into the transformer it was
// typed for, never into the clicked one, and the window then shows the clicked one.
TEST_F(CTWindowTest, AClickOnATransformerStoresTheOpenEditIntoItsOwn) {
  struct Case {
    const char* name;
    const char* image;  // none: the shown transformer is clicked again
  };
  for (const Case& c : {Case{"another transformer", "CurrTrafo_d_img"}, Case{"a sum transformer", "sumtrafo_d_img"},
                        Case{"the same transformer", nullptr}}) {
    SCOPED_TRACE(c.name);
    ct.PutPar(P::PrimaryCurrent, 600.0f);
    TComp& clicked = c.image != nullptr ? At(c.image, std::string("K") + c.name, 1, 200, 0) : ct;
    clicked.PutPar(P::PrimaryCurrent, 50.0f);
    CurrTrafoMouseDw(ct);
    window.EditParam(CTWindow::kPrimaryRow, "800");
    diagram.Events().componentClicked.Notify(clicked);
    EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 800.0f);
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.Component(), &clicked);
    EXPECT_EQ(window.ParamText(CTWindow::kPrimaryRow), &clicked == &ct ? "800" : "50");
    window.Cancel();
    EXPECT_EQ(clicked.GetPar(P::PrimaryCurrent), &clicked == &ct ? 800.0f : 50.0f);
  }
}

TEST_F(CTWindowTest, ARemovedTransformerLeavesTheWindow) {
  window.CTParamToGrids(ct);
  diagram.Events().componentRemoved.Notify(ct);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Component(), nullptr);
  window.Apply();  // nothing bound: nothing stored, no crash
}

// A window on a transformer that left the diagram without the window hearing of it (bound
// after it was deleted, then the transformer destroyed for good): drawing, clicking,
// leaving, Apply, Cancel and the hint reach no transformer and store nothing (the sanitizer
// build catches a transformer used after it was freed).
TEST_F(CTWindowTest, ATransformerThatLeftTheDiagramIsNeitherReadNorWritten) {
  TComp& other = At("CurrTrafo_d_img", "T2", 1, 300, 0);
  ct.HideComp();
  window.CTParamToGrids(ct);
  ASSERT_TRUE(window.Visible());
  diagram.DeleteHiddenComp();
  EXPECT_EQ(window.Component(), nullptr);
  EXPECT_FALSE(window.Picture(300).empty()) << "drawn as for a plain transformer";
  window.ConnectionClick(250, 300);
  EXPECT_EQ(window.ParamText(CTWindow::kConnectionRow), "0") << "no delta for no transformer";
  window.EditParam(CTWindow::kPrimaryRow, "800");
  window.Hint();
  window.Apply();
  window.Cancel();
  window.CTParamToGrids(other);
  window.Deactivate();
  EXPECT_EQ(window.Component(), &other) << "the window goes on with a transformer of the diagram";
  EXPECT_EQ(other.GetPar(P::PrimaryCurrent), 1.0f) << "nothing of the gone one's pages";
}

}  // namespace
}  // namespace netprot

namespace netprot {
namespace {

TEST_F(CTWindowTest, LeavingAsksTheLinkedRelayForItsTimeAgain) {
  struct {
    std::vector<TComp*> asked;
  } recorder;
  window.SetRelayTimeAgain([&recorder](TComp& relay) { recorder.asked.push_back(&relay); });
  TComp& relay = At("Relay_a_img", "R", 1, 200, 0);
  window.CTParamToGrids(ct);
  window.Ok();
  EXPECT_TRUE(recorder.asked.empty()) << "no relay linked to the transformer";
  relay.PutipComp(&ct);
  window.CTParamToGrids(ct);
  window.Ok();
  ASSERT_EQ(recorder.asked.size(), 1u);
  EXPECT_EQ(recorder.asked[0], &relay);
  window.SetRelayTimeAgain({});
}

// "Hint" of both transformer windows shows the type's note at left 100, top 200, 450 x 300.
class CTHintTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  CTHintTest() : DiagramSketch({}, testing::TitleOnlyHelpNotes()) {
    listening_ = diagram.Events().helpNoteRequested.Subscribe(
        [this](const HelpNote& note, const Rect& bounds) { notes.emplace_back(note.lines.front(), bounds); });
  }
  std::vector<std::pair<std::string, Rect>> notes;
  SettingsWindows settingsWindows{diagram};

 private:
  Subscription listening_;
};

TEST_F(CTHintTest, BothTransformerWindowsShowTheTypesNote) {
  TComp& ct = At("CurrTrafo_d_img", "T1", 1, 100, 0);
  CTWindow window{diagram, settingsWindows};
  window.CTParamToGrids(ct);
  window.Hint();
  TComp& summing = At("CTspec_d_img", "S1", 1, 0, 0);
  SummingCTWindow summingWindow{diagram, settingsWindows};
  summingWindow.MouseDown(summing);
  summingWindow.Hint();
  const Rect bounds{100, 200, 550, 500};
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].first, "(X) " + std::string(ct.GetName()));
  EXPECT_EQ(notes[1].first, "(X) " + std::string(summing.GetName()));
  for (const auto& note : notes) {
    EXPECT_EQ(note.second, bounds);
    EXPECT_EQ(note.second.Width(), 450);
    EXPECT_EQ(note.second.Height(), 300);
  }
}

// Leaving the transformer window for its type's note (the pointer on the note) stores
// nothing and keeps the window; leaving it elsewhere stores and closes it.
TEST_F(CTHintTest, LeavingForTheNoteKeepsTheWindow) {
  class NoteView final : public testing::SilentCTView {
   public:
    bool PointerInHelpNote() const override { return pointerInNote; }
    bool pointerInNote = true;
  } view;
  diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::CurrentTransformers);
  TComp& ct = At("CurrTrafo_d_img", "T1", 1, 100, 0);
  CTWindow window{diagram, settingsWindows};
  window.SetView(&view);
  window.CTParamToGrids(ct);
  window.EditParam(CTWindow::kPrimaryRow, "400");
  window.Deactivate();
  EXPECT_FALSE(window.Visible()) << "no note shows where the pointer is";
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 400.0f);

  window.CTParamToGrids(ct);
  window.Hint();
  window.EditParam(CTWindow::kPrimaryRow, "300");
  window.Deactivate();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 400.0f);
  view.pointerInNote = false;
  window.Deactivate();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 300.0f);
  window.SetView(nullptr);
}

}  // namespace
}  // namespace netprot
