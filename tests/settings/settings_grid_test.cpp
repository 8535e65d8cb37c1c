// The settings grid: filling from a relay, write-back, groups and bad texts.

#include "settings/settings_grid.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/kinds/relays.h"

namespace netprot {
namespace {

class SettingsGridTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  SettingsGridTest() : pgq(At("PGQrelay_d_img", "P", 1, 0, 0)), recloser(At("RCrelay_d_img", "R", 1, 200, 0)) {}
  TComp& pgq;
  TComp& recloser;
  SettingsGrid grid{PgqSettingsLayout()};
};

TEST_F(SettingsGridTest, NewRelayShowsOnesAndStoresThem) {
  ASSERT_TRUE(grid.Show(pgq));
  for (int column = 1; column <= 3; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(grid.Text(column, 1), "1") << "curve group";
    EXPECT_EQ(grid.Text(column, 2), "1") << "curve";
    EXPECT_EQ(grid.Text(column, 25), "1") << "colour";
    EXPECT_EQ(grid.Text(column, 3), "0") << "set current";
  }
  diagram.SetModified(false);
  EXPECT_TRUE(grid.WriteBack(SettingsGrid::WriteBackButton::Ok));
  EXPECT_TRUE(diagram.Modified());
  for (int n : {1, 2, 3, 4, 5, 6, 73, 74, 75}) EXPECT_EQ(pgq.GetPar(n), 1.0f) << n;
  EXPECT_EQ(pgq.GetParOfParGroup(4, 1), 1.0f);
  EXPECT_EQ(pgq.GetPar(static_cast<int>(PgqRelayPar::ActiveGroup)), 1.0f);
}

TEST_F(SettingsGridTest, EditsSurviveAGroupRoundTrip) {
  ASSERT_TRUE(grid.Show(pgq));
  grid.SetCell(2, 3, "12.5");  // set current of G, parameter 8
  grid.ChangeGroup("Inc");
  EXPECT_EQ(grid.ShownGroup(), 2);
  EXPECT_EQ(pgq.GetPar(static_cast<int>(PgqRelayPar::ActiveGroup)), 2.0f);
  EXPECT_EQ(grid.Text(2, 3), "0") << "group 2 has its own values";
  grid.ChangeGroup("dec");
  EXPECT_EQ(grid.ShownGroup(), 1);
  EXPECT_EQ(grid.Text(2, 3), "12.5");
  EXPECT_EQ(pgq.GetPar(8), 12.5f) << "the active group is in the parameters";
  grid.ChangeGroup("dec");
  EXPECT_EQ(grid.ShownGroup(), 6) << "before 1 comes 6";
  for (const char* text : {"7", "0", "x", "", "2a"}) {
    grid.ChangeGroup(text);
    EXPECT_EQ(grid.ShownGroup(), 6) << text;
  }
  grid.ChangeGroup("3");
  EXPECT_EQ(grid.ShownGroup(), 3);
}

// One rule for a text without digits: the old value stays and the cell is marked, both on
// write-back and on storing into a group; Cancel brings the filled text back.
TEST_F(SettingsGridTest, TextWithoutDigits) {
  pgq.PutPar(8, 4.0f);
  ASSERT_TRUE(grid.Show(pgq));
  grid.WriteBack(SettingsGrid::WriteBackButton::Apply);
  grid.SetCell(2, 3, "abc");
  grid.SetCell(1, 3, "");
  grid.WriteBack(SettingsGrid::WriteBackButton::Apply);
  EXPECT_EQ(pgq.GetPar(8), 4.0f);
  EXPECT_EQ(pgq.GetParOfParGroup(8, 1), 4.0f);
  EXPECT_EQ(grid.MarkedCells(), (std::set<SettingsGrid::Cell>{{1, 3}, {2, 3}}));
  grid.StoreToGroup(1);
  EXPECT_EQ(pgq.GetParOfParGroup(8, 1), 4.0f) << "the group store follows the same rule";
  grid.SetCell(2, 3, "9");
  grid.WriteBack(SettingsGrid::WriteBackButton::Cancel);
  EXPECT_EQ(grid.Text(2, 3), "4");
  EXPECT_EQ(pgq.GetPar(8), 4.0f);
  EXPECT_EQ(pgq.GetParOfParGroup(8, 1), 4.0f) << "the active group's array receives the filled values";
  EXPECT_TRUE(grid.MarkedCells().empty());
}

// One grid per window kind: a PGQ grid never takes a recloser relay and the reverse.
TEST_F(SettingsGridTest, GridPerKind) {
  EXPECT_FALSE(grid.Show(recloser));
  EXPECT_EQ(grid.Relay(), nullptr);
  EXPECT_FALSE(grid.WriteBack(SettingsGrid::WriteBackButton::Ok));
  SettingsGrid rc(RecloserSettingsLayout());
  EXPECT_FALSE(rc.Show(pgq));
  ASSERT_TRUE(rc.Show(recloser));
  rc.SetCell(6, 29, "3.5");
  recloser.PutPar(static_cast<int>(RecloserRelayPar::Automatic), 1.0f);
  rc.ChangeGroup("4");
  rc.WriteBack(SettingsGrid::WriteBackButton::Ok);
  EXPECT_EQ(recloser.GetParOfParGroup(168, 1), 3.5f);
  EXPECT_EQ(recloser.GetPar(static_cast<int>(RecloserRelayPar::ActiveGroup)), 4.0f)
      << "the last stored cell is parameter 168";
  EXPECT_EQ(recloser.GetPar(static_cast<int>(RecloserRelayPar::Automatic)), 1.0f);
}

// The grid is told nothing when its relay leaves the diagram: it finds the relay in the
// diagram at each use, so a relay deleted (and later destroyed for good) or freed with the
// whole diagram is neither read nor written (the sanitizer build catches a relay used after
// it was freed).
TEST_F(SettingsGridTest, ARelayThatLeftTheDiagramIsNeitherReadNorWritten) {
  const std::pair<const char*, void (*)(TCompSet&, TComp&)> ways[] = {
      {"deleted",
       [](TCompSet& d, TComp& relay) {
         relay.HideComp();
         d.DeleteHiddenComp();
       }},
      {"cleared", [](TCompSet& d, TComp&) { d.FreeSchComp(); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    TComp& relay = At("PGQrelay_d_img", "P9", 1, 400, 0);
    SettingsGrid shown{PgqSettingsLayout()};
    ASSERT_TRUE(shown.Show(relay));
    shown.SetCell(2, 3, "12.5");
    leave(diagram, relay);
    EXPECT_EQ(shown.Relay(), nullptr);
    EXPECT_FALSE(shown.WriteBack(SettingsGrid::WriteBackButton::Ok));
    shown.StoreToGroup(2);
    shown.ChangeGroup("Inc");
    shown.RefillFromRelay();
    shown.SetAutomatic(true);
    shown.ReloadShownGroup();
    EXPECT_FALSE(shown.ShowMomentary(1, CTData{}));
    EXPECT_EQ(shown.ShownGroup(), 1) << "no group change without a relay";
    EXPECT_EQ(shown.Text(2, 3), "12.5") << "the cells stay as the user left them";
  }
}

}  // namespace
}  // namespace netprot
