// The locate, find and search windows' rules: rows keyed by stable keys, filters, sorting,
// the parameter copy with its undo, and saving the lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../solver/solver_fixture.h"
#include "../support/temp_folder.h"
#include "app/locate_lists.h"
#include "editor/edit_panel.h"
#include "model/component/component_picture.h"
#include "platform/home_folder.h"
#include "platform/text_file.h"

namespace netprot {
namespace {

std::vector<std::string> Texts(const LocateGrid& grid) {
  std::vector<std::string> texts;
  for (const LocateGridRow& row : grid.rows) texts.push_back(row.text);
  return texts;
}

TEST(LocateWindowHiding, TheMenusModeEndsOrTheBreakerButtonRises) {
  using W = LocateWindow;
  struct Case {
    W hidden;
    bool paletteLocate;
    std::array<bool, 3> visible;  // locate, find, search after the hiding
    bool raise;
    bool end;
  };
  const Case cases[] = {
      {W::Locate, false, {false, false, false}, true, false},
      {W::Locate, false, {false, false, true}, false, false},
      {W::Find, false, {true, false, false}, false, false},
      {W::Search, false, {false, false, false}, true, false},
      // In the mode the locate and find windows are the mode's.
      {W::Locate, true, {false, false, false}, false, true},
      {W::Locate, true, {false, true, false}, false, false},
      {W::Find, true, {false, false, true}, false, true},
      {W::Find, true, {true, false, false}, false, false},
      {W::Search, true, {false, false, false}, true, false},
  };
  for (const Case& c : cases) {
    const LocateHiding outcome = WindowHiding(c.hidden, c.paletteLocate, c.visible);
    EXPECT_EQ(outcome.raiseBreakerButton, c.raise) << static_cast<int>(c.hidden) << c.paletteLocate;
    EXPECT_EQ(outcome.endPaletteLocate, c.end) << static_cast<int>(c.hidden) << c.paletteLocate;
  }
}

// The find window moves right of the locate window, at its own top, only when they overlap.
TEST(LocateWindowPlaces, TheFindWindowGoesBesideTheLocateWindowWhenTheyOverlap) {
  const Rect locate{100, 50, 240, 400};
  EXPECT_EQ(BesideWhenOverlapping(locate, {200, 80, 340, 430}, 8), (Point{248, 80}));
  EXPECT_EQ(BesideWhenOverlapping(locate, {0, 0, 101, 51}, 8), (Point{248, 0})) << "one pixel shared";
  EXPECT_EQ(BesideWhenOverlapping(locate, {240, 50, 380, 400}, 8), std::nullopt) << "edge to edge";
  EXPECT_EQ(BesideWhenOverlapping(locate, {100, 400, 240, 700}, 8), std::nullopt) << "below";
}

class LocateListsTest : public ::testing::Test {
 protected:
  TComp& Add(std::string_view image, const std::string& label) { return sketch.At(image, label, 1, 0, 0); }

  // The components listed in the locate window (and, when given, in the find window).
  void List(const std::vector<TComp*>& locate, const std::vector<TComp*>& find = {}, bool sort = false) {
    LocateListing listing;
    listing.locate.clearGrid = true;
    listing.find.clearGrid = true;
    for (TComp* c : locate) listing.locate.rows.push_back({c, c->GetLabel().Caption()});
    for (TComp* c : find) listing.find.rows.push_back({c, c->GetLabel().Caption()});
    listing.sortByLabel = sort;
    lists.ShowListing(listing);
  }
  const LocateGrid& Locate() const { return lists.Grid(LocateWindow::Locate); }

  testing::DiagramSketch sketch;
  TCompSet& diagram = sketch.diagram;
  std::vector<TComp*> refreshed;
  Subscription refreshes =
      diagram.Events().componentValuesReplaced.Subscribe([this](TComp& c) { refreshed.push_back(&c); });
  LocateLists lists{diagram};
};

// Equal labels, case ignored, follow the order of their keys (the listing order here).
TEST_F(LocateListsTest, SortingFoldsLabelAndKeyIntoOneText) {
  TComp& b = Add("imped_d_img", "b");
  TComp& upper = Add("imped_d_img", "A");
  TComp& lower = Add("imped_d_img", "a");
  List({&b, &upper, &lower}, {}, true);
  EXPECT_EQ(Texts(Locate()), (std::vector<std::string>{"A", "a", "b", "", ""}));
  EXPECT_EQ(lists.RowComponent(LocateWindow::Locate, 0), &upper);
  EXPECT_EQ(lists.RowComponent(LocateWindow::Locate, 1), &lower);
  EXPECT_EQ(lists.RowComponent(LocateWindow::Locate, 2), &b);

  // Keys compare as text: "10" sorts before "9" when the labels are equal.
  LocateGrid grid;
  grid.rows = {{"9", "x"}, {"10", "X"}, {"", ""}};
  SortLocateGrid(grid);
  EXPECT_EQ(grid.rows[0], (LocateGridRow{"10", "X"}));
  // A single row is left alone.
  LocateGrid single;
  single.rows = {{"2", "b"}, {"", ""}};
  SortLocateGrid(single);
  EXPECT_EQ(single.rows[0], (LocateGridRow{"2", "b"}));
  EXPECT_TRUE(
      CaseFoldedLess("\xE4"
                     "b",
                     "\xC4"
                     "c"));
}

TEST_F(LocateListsTest, FiltersKeepThePassingRowsOnTopOfAtLeastFive) {
  std::vector<TComp*> lines;
  for (int level : {2, 1, 2, 0, 2, 3}) {
    TComp& line = Add("Trline_d_img", "L" + std::to_string(level));
    line.CreateResultImage().tag = level;
    lines.push_back(&line);
  }
  List(lines);
  lists.SelectRows(LocateWindow::Locate, 2, ' ');
  EXPECT_EQ(Texts(Locate()), (std::vector<std::string>{"L2", "L2", "L2", "", ""}));
  lists.SelectRows(LocateWindow::Locate, 4, ' ');
  EXPECT_EQ(Texts(Locate()), (std::vector<std::string>(5)));

  // 'M' keeps every component that is no relay in automatic mode; blank keeps the filtered.
  TComp& automatic = Add("PGQrelay_d_img", "auto\xA4");
  automatic.PutPar(89, 1.0f);
  TComp& manual = Add("PGQrelay_d_img", "manual");
  TComp& other = Add("imped_d_img", "Z");
  List({&automatic, &manual, &other});
  lists.SelectRows(LocateWindow::Locate, 0, 'M');
  EXPECT_EQ(Texts(Locate()), (std::vector<std::string>{"manual", "Z", "", "", ""}));
  List({&automatic, &manual, &other});
  lists.SelectRows(LocateWindow::Locate, 0, 'A');
  EXPECT_EQ(Texts(Locate()), (std::vector<std::string>{"auto\xA4", "", "", "", ""}));
  List({&automatic, &manual, &other});
  lists.SelectRows(LocateWindow::Locate, 0, ' ');
  EXPECT_EQ(Texts(Locate()), (std::vector<std::string>{"auto\xA4", "", "", "", ""}));
}

// Rows hold keys, not addresses: a component that leaves the diagram drops its rows, and
// its key finds nothing any more.
TEST_F(LocateListsTest, AComponentThatLeavesTheDiagramDropsItsRows) {
  TComp& a = Add("imped_d_img", "a");
  CompHandle b = &Add("imped_d_img", "b");
  List({&a, b}, {b});
  const std::string key = Locate().rows[1].key;
  int changes = 0;
  const Subscription watch = lists.changed.Subscribe([&changes] { ++changes; });
  diagram.ReallyDeleteComp(b);
  EXPECT_EQ(Texts(Locate()), (std::vector<std::string>{"a", "", "", "", ""}));
  EXPECT_EQ(Texts(lists.Grid(LocateWindow::Find)), (std::vector<std::string>(5)));
  EXPECT_EQ(changes, 1);
  ComponentKeys keys(diagram);
  EXPECT_EQ(keys.Find(key), nullptr);
  EXPECT_EQ(keys.Find("x1"), nullptr);
}

// What a shorted-components check found goes when a later check finds nothing, and only
// while the locate window still shows it: another listing there, or the window closed, is
// left alone.
TEST_F(LocateListsTest, ShortedFindingsGoOnlyWhileTheLocateWindowShowsThem) {
  using Shorted = LocateListing::ShortedCheck;
  TComp& shorted = Add("imped_d_img", "Z1");
  TComp& breaker = Add("imped_d_img", "B1");
  LocateListing found;
  found.shortedCheck = Shorted::Found;
  found.locate.clearGrid = true;
  found.locate.rows.push_back({&shorted, "Z1"});
  LocateListing nothing;
  nothing.shortedCheck = Shorted::NothingFound;
  LocateListing other;  // the open breakers, say
  other.locate.clearGrid = true;
  other.locate.rows.push_back({&breaker, "B1"});

  struct Case {
    const char* what;
    std::vector<const LocateListing*> before;
    bool hiddenByUser;
    std::vector<std::string> left;
  };
  const std::vector<std::string> none(5);
  const Case cases[] = {
      {"the findings on show", {&found}, false, none},
      {"found twice", {&found, &found}, false, none},
      {"another listing took the window", {&found, &other}, false, {"B1", "", "", "", ""}},
      {"found after another listing", {&other, &found}, false, none},
      {"the window closed by the user", {&found}, true, {"Z1", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const LocateListing* listing : c.before) lists.ShowListing(*listing);
    if (c.hiddenByUser) lists.WindowHidden(LocateWindow::Locate);
    EXPECT_EQ(lists.ShortedOnShow(), !c.hiddenByUser && c.before.back() == &found);
    lists.ShowListing(nothing);
    EXPECT_EQ(Texts(Locate()), c.left);
    EXPECT_FALSE(lists.ShortedOnShow());
    EXPECT_FALSE(lists.WithdrawShorted()) << "nothing left to withdraw";
  }
}

// A relay with its groups, descriptions, description lines and curve texts, all carrying
// the marker.
void Fill(TComp& relay, float marker) {
  relay.CreateGroupArrays(ParamCountOf(relay));
  for (int i = 1; i <= 20; ++i) relay.PutPar(i, marker + static_cast<float>(i));
  for (int g = 1; g <= 6; ++g) {
    relay.PutParOfParGroup(3, g, marker + static_cast<float>(g));
    relay.PutDescr(g, DescrSlot::Q2, "g" + std::to_string(g) + "/" + std::to_string(static_cast<int>(marker)));
    // Only a user-defined relay's curve texts are its settings.
    if (relay.GetName() == "User defined relay")
      relay.PutUserCurveText(g, 7 - g, "c" + std::to_string(static_cast<int>(marker)));
  }
  relay.PutStringPar(3, "t" + std::to_string(static_cast<int>(marker)));
  relay.PutVPref(marker, marker * 2);
  relay.PutDescr(0, DescrSlot::D4_2, "d" + std::to_string(static_cast<int>(marker)));
  relay.CreateDescr();
  relay.ClearDescr();
  relay.AddDescrLine("line " + std::to_string(static_cast<int>(marker)));
}

// Everything a copy may change, as one comparable text list.
std::vector<std::string> Snapshot(const TComp& c) {
  std::vector<std::string> state;
  for (int i = 1; i <= c.GetNpar(); ++i) state.push_back(std::to_string(c.GetPar(i)));
  for (int k = 0; k < 7; ++k) state.push_back(c.GetStringPar(k));
  state.push_back(std::to_string(c.GetVPref().voltage) + " " + std::to_string(c.GetVPref().power));
  for (int set = 0; set < kDescriptionSets; ++set)
    for (const std::string& text : c.GetDescriptions(set)) state.push_back(text);
  for (int i = 0; i < c.DescrCount(); ++i) state.push_back(c.GetDescrLine(i));
  for (int g = 1; g <= 6; ++g) {
    for (int j = 1; j <= ParamCountOf(c); ++j) state.push_back(std::to_string(c.GetParOfParGroup(j, g)));
    for (int k = 1; k <= 6; ++k) state.push_back(c.GetUserCurveText(g, k));
  }
  return state;
}

class ParameterCopyTest : public LocateListsTest {
 protected:
  // Lists the source in the locate grid and the destination in the find grid, and
  // chooses a row in each.
  std::string CopyRows(TComp& source, TComp& destination) {
    List({&source}, {&destination});
    lists.RowChosen(LocateWindow::Locate);
    lists.RowChosen(LocateWindow::Find);
    return lists.Copy(0, 0);
  }
};

// Copy then undo gives the destination back everything it had; a second undo writes the
// same state again, and the copy enabling follows the row choices.
TEST_F(ParameterCopyTest, UndoRestoresEverythingTheCopyTook) {
  for (std::string_view image : {"PGQrelay_d_img", "UDrelay_d_img"}) {
    SCOPED_TRACE(image);
    TComp& source = Add(image, "S");
    TComp& destination = Add(image, "D");
    Fill(source, 10.0f);
    Fill(destination, 50.0f);
    const std::vector<std::string> before = Snapshot(destination);
    const std::vector<std::string> sourceState = Snapshot(source);
    List({&source}, {&destination});
    EXPECT_FALSE(lists.CopyEnabled());
    lists.RowChosen(LocateWindow::Locate);
    EXPECT_FALSE(lists.CopyEnabled());
    lists.RowChosen(LocateWindow::Find);
    EXPECT_TRUE(lists.CopyEnabled());
    diagram.SetModified(false);

    EXPECT_EQ(lists.Copy(0, 0), "");
    EXPECT_EQ(Snapshot(destination), sourceState);
    EXPECT_TRUE(diagram.Modified());
    EXPECT_FALSE(lists.CopyEnabled());
    EXPECT_TRUE(lists.UndoEnabled());
    EXPECT_EQ(refreshed.back(), &destination);

    ASSERT_TRUE(lists.Undo());
    EXPECT_EQ(Snapshot(destination), before);
    Fill(destination, 70.0f);
    ASSERT_TRUE(lists.Undo());
    EXPECT_EQ(Snapshot(destination), before);
  }
}

// Only what a copy saved comes back: a source without description lines leaves the
// destination's lines alone, also through the undo of a second copy.
TEST_F(ParameterCopyTest, EachCopyUndoesOnlyWhatItSaved) {
  TComp& first = Add("imped_d_img", "first");
  TComp& second = Add("imped_d_img", "second");
  TComp& destination = Add("imped_d_img", "D");
  for (TComp* c : {&first, &destination}) c->CreateDescr();
  first.AddDescrLine("from first");
  destination.AddDescrLine("own");
  EXPECT_EQ(CopyRows(first, destination), "");
  EXPECT_EQ(destination.GetDescrLine(0), "from first");
  EXPECT_EQ(CopyRows(second, destination), "");
  destination.ClearDescr();
  destination.AddDescrLine("edited");
  ASSERT_TRUE(lists.Undo());
  EXPECT_EQ(destination.GetDescrLine(0), "edited");
}

TEST_F(ParameterCopyTest, ACopyOntoItselfIsRefusedAndAGoneTargetIsNotUndoneInto) {
  TComp& relay = Add("PGQrelay_d_img", "R");
  relay.CreateDescr();
  relay.AddDescrLine("kept");
  EXPECT_EQ(CopyRows(relay, relay), kCopyOntoItself);
  EXPECT_EQ(relay.GetDescrLine(0), "kept");
  EXPECT_FALSE(lists.UndoEnabled());

  TComp& source = Add("imped_d_img", "S");
  CompHandle destination = &Add("imped_d_img", "D");
  EXPECT_EQ(CopyRows(source, *destination), "");
  diagram.ReallyDeleteComp(destination);
  EXPECT_FALSE(lists.Undo());
}

// A summing transformer keeps its own first member; a line destination gets parameter
// 20 cleared.
TEST_F(ParameterCopyTest, SummingTransformersKeepTheirFirstMemberAndLinesClearParameter20) {
  TComp& source = Add("CTspec_d_img", "S");
  TComp& destination = Add("CTspec_d_img", "D");
  TComp& m1 = Add("CurrTrafo_d_img", "m1");
  TComp& m2 = Add("CurrTrafo_d_img", "m2");
  source.CreateList();
  destination.CreateList();
  source.GetpList()->components = {&source, &m1, &m2};
  destination.GetpList()->components = {&destination, &m2};
  EXPECT_EQ(CopyRows(source, destination), "");
  EXPECT_EQ(destination.GetpList()->components, (std::vector<CompHandle>{&destination, &m1, &m2}));

  TComp& line1 = Add("Trline_d_img", "L1");
  TComp& line2 = Add("Trline_d_img", "L2");
  line1.PutPar(20, 3.0f);
  EXPECT_EQ(CopyRows(line1, line2), "");
  EXPECT_EQ(line2.GetPar(20), 0.0f);
}

TEST_F(LocateListsTest, SavingWritesBothListsWithClosedBreakersMarked) {
  testing::TempFolder folder("locate_save");
  TComp& open = Add("Switch_d_img", "open");
  TComp& closed = Add("Switch_d_img", "closed");
  closed.SetTypeText("wire");
  TComp& z = Add("imped_d_img", "Z");
  List({&open, &closed}, {&z});
  const std::filesystem::path file = folder.path() / "lists.txt";
  for (bool findVisible : {false, true}) {
    ASSERT_TRUE(lists.SaveLists(file, findVisible).ok);
    const std::vector<std::string> expected =
        findVisible ? std::vector<std::string>{"open", "/closed", "/components on the second list", "Z"}
                    : std::vector<std::string>{"open", "/closed", "Z"};
    EXPECT_EQ(ReadTextLines(file), expected);
  }
}

// The save dialog opens in the home folder, then where the lists were last saved.
TEST_F(LocateListsTest, TheSaveDialogOpensWhereTheListsWereLastSaved) {
  testing::TempFolder folder("locate_save_folder");
  EXPECT_EQ(lists.SaveFolder(), HomeFolder());
  TComp& z = Add("imped_d_img", "Z");
  List({&z}, {});
  ASSERT_TRUE(lists.SaveLists(folder.path() / "lists.txt", false).ok);
  EXPECT_EQ(lists.SaveFolder(), folder.path());
  // A failed save still remembers the folder the user chose.
  const std::filesystem::path missing = folder.path() / "missing";
  EXPECT_FALSE(lists.SaveLists(missing / "lists.txt", false).ok);
  EXPECT_EQ(lists.SaveFolder(), missing);
}

}  // namespace
}  // namespace netprot
