// The shorted-components check every calculation command begins with: its findings on a
// drawing that has them come with every command, and a drawing changed since a check that
// found nothing is checked again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calculation_commands.h"
#include "model/diagram/locate_listing.h"
#include "program_diagram_fixture.h"
#include "solver/wires_nodes.h"

namespace netprot::testing {
namespace {

// The listings the diagram announces.
class RecordingLocate {
 public:
  explicit RecordingLocate(TCompSet& diagram)
      : made_(diagram.Events().listingMade.Subscribe([this](const LocateListing& l) { shown.push_back(l); })) {}
  std::vector<LocateListing> shown;

 private:
  Subscription made_;
};

class WireCheckTest : public ProgramDiagramTest {
 protected:
  // What a command's node numbering listed: the rows of the one listing shown, none when
  // nothing was shown.
  std::vector<std::string> Command() {
    const std::size_t before = windows.shown.size();
    PrepareDiagram(diagram, NoEditorServices(), CommandRow(CalculationCommand::SolveNetwork), false);
    BuildNodes(diagram);
    std::vector<std::string> rows;
    EXPECT_LE(windows.shown.size(), before + 1);
    if (windows.shown.size() > before)
      for (const LocateRow& row : windows.shown.back().locate.rows) rows.push_back(row.label);
    return rows;
  }

  RecordingLocate windows{diagram};
};

TEST_F(WireCheckTest, FindingsComeWithEveryCommandAndFollowTheDrawing) {
  PlaceSmallNetwork(320);
  TComp& z = *diagram.Lists().components.back();  // the load
  const std::string label = z.GetLabel().Caption().empty() ? "?" : z.GetLabel().Caption();
  EXPECT_EQ(Command(), std::vector<std::string>{});

  // A check finding nothing empties the selection, also when the drawing is unchanged.
  diagram.Lists().selection.push_back(&z);
  EXPECT_EQ(Command(), std::vector<std::string>{});
  EXPECT_TRUE(diagram.Lists().selection.empty());

  // A second load on top of the first: listed by this command and by the next.
  TComp& onTop = Place("Load_d", z.Left(), z.Top());
  const std::vector<std::string> listed{label};
  EXPECT_EQ(Command(), listed);
  EXPECT_EQ(Command(), listed);
  EXPECT_EQ(diagram.Lists().selection, std::vector<CompHandle>{&z});

  // Moved away and back without any edit command: each position is checked anew.
  onTop.SetCoord(onTop.Left() + 320, onTop.Top());
  EXPECT_EQ(Command(), std::vector<std::string>{});
  EXPECT_EQ(Command(), std::vector<std::string>{});
  onTop.SetCoord(onTop.Left() - 320, onTop.Top());
  EXPECT_EQ(Command(), listed);
}

// A command changes nothing of the drawing, also where the numbering probes a current
// transformer's sides for a moment: on a clean drawing the next command skips the check.
TEST_F(WireCheckTest, ACommandLeavesTheDrawingUnchanged) {
  PlaceSmallNetwork(320);
  // A current transformer between the impedance and the load, the load moved down to its
  // pin 2 (no two components at one snapped point).
  TComp& load = *diagram.Lists().components.back();
  TComp& ct = Place("CurrTrafo_d", 0, 0);
  const Point pin = ct.GetNxy(1), at = load.GetNxy(1);
  ct.SetCoord(ct.Left() + at.x - pin.x, ct.Top() + at.y - pin.y);
  load.SetCoord(load.Left(), load.Top() + ct.GetNxy(2).y - at.y);
  ASSERT_EQ(load.GetNxy(1), ct.GetNxy(2));
  EXPECT_EQ(Command(), std::vector<std::string>{});
  ASSERT_TRUE(diagram.WiresCheckedClean());
  const std::uint64_t before = diagram.DrawingChanges();
  EXPECT_EQ(Command(), std::vector<std::string>{});
  EXPECT_EQ(diagram.DrawingChanges(), before);
  EXPECT_TRUE(diagram.WiresCheckedClean());
}

}  // namespace
}  // namespace netprot::testing
