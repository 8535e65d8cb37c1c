/*
 * Calls the functions behind the panel's "?" and per-unit buttons directly on a diagram, with no
 * editor in between. Subscribers to the diagram's events record each request, and the single test
 * compares the records as the panel component changes from none to a feeder and then to an
 * impedance. The records accumulate, so each check also covers the calls before it.
 */
#include "editor/edit_panel_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/diagram_fixture.h"
#include "model/diagram/diagram.h"
#include "model/types/type_catalogue.h"

namespace netprot {
namespace {

using testing::kFixedTime;

// The "?" and p.u. buttons open the panel component's help note and the per-unit
// calculator, and nothing without a panel component (or, for "?", without a note).
TEST(EditPanelButtonsTest, HelpAndPerUnitFollowThePanelComponent) {
  TCompSet diagram([] { return kFixedTime; });
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.helpNotes = {HelpNote{{"(X) Impedance", "R and X in ohms"}}};
  diagram.Initialize(std::move(scan));
  diagram.CreateDummyComp();
  std::vector<std::string> helps;
  Rect helpBounds;
  std::vector<PerUnitCalcInput> perUnit;
  // The subscriptions are held in variables declared after the records they write to, so they are
  // destroyed first.
  const Subscription help = diagram.Events().helpNoteRequested.Subscribe([&](const HelpNote& note, const Rect& bounds) {
    helps.push_back(note.lines.front());
    helpBounds = bounds;
  });
  const Subscription calculator = diagram.Events().perUnitCalculatorRequested.Subscribe(
      [&](const PerUnitCalcInput& input) { perUnit.push_back(input); });

  ShowPanelHelpNote(diagram);  // no panel open: nothing
  RequestPerUnitCalculator(diagram);
  EXPECT_TRUE(helps.empty());
  EXPECT_TRUE(perUnit.empty());

  TComp& feeder = *diagram.NewComp(*diagram.GetPalette().FindType("feeder_d_img_m"), {});
  // Set directly, where a click in the editor would otherwise open the panel.
  diagram.Editing().panelComponent = &feeder;
  ShowPanelHelpNote(diagram);  // the feeder's type has no note
  EXPECT_TRUE(helps.empty());

  TComp& z = *diagram.NewComp(*diagram.GetPalette().FindType("imped_d_img_m"), {});
  z.PutVPref(110000.0f, 50.0f);
  diagram.Editing().panelComponent = &z;
  ShowPanelHelpNote(diagram);
  EXPECT_EQ(helps, std::vector<std::string>{"(X) Impedance"});
  EXPECT_EQ(helpBounds, (Rect{100, 200, 500, 500}));
  // The request also changes the type's own note: it is marked visible and takes the left and top
  // of the announced bounds.
  const HelpNote* note = z.GetipMod()->GetpHelp();
  EXPECT_TRUE(note->visible);
  EXPECT_EQ(note->left, 100);
  EXPECT_EQ(note->top, 200);

  RequestPerUnitCalculator(diagram);
  ASSERT_EQ(perUnit.size(), 1u);
  // The base voltage 110000 arrives as the text 1.1E5, the power 50 as plain 50.
  EXPECT_EQ(perUnit[0], (PerUnitCalcInput{"1.1E5", true, "50", false, "1", "1"}));
}

}  // namespace
}  // namespace netprot
