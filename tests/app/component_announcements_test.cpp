// What the program's type procedures announce of a component reaches the windows of the
// subsystems that follow its kind: a click through the component's own mouse-down
// procedure puts it into the phasor window of its kind and no other, and a breaker clicked
// while the condition window waits for one is picked, not toggled, until that window goes.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "../model/catalogue_palette.h"
#include "app/program_procedures.h"
#include "fakes.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "reports/phasor_windows.h"
#include "settings/condition_window.h"
#include "settings/settings_windows.h"

namespace netprot {
namespace {

class ComponentAnnouncementsTest : public ::testing::Test {
 protected:
  ComponentAnnouncementsTest() {
    testing::FillCataloguePalette(diagram, nullptr, ProgramProcedureTable().Handler(), testing::TitleOnlyHelpNotes());
  }
  TComp& Place(std::string_view image) {
    x_ += 100;
    return *diagram.NewComp(testing::PaletteType(diagram, image), {.left = x_, .top = 200});
  }
  // As the diagram's mouse-down runs it: the procedure the component's type is bound to.
  static void Click(TComp& c) { c.GetMouseDw()(c); }

  TCompSet diagram;
  PhasorWindowSet phasors{diagram};

 private:
  int x_ = 0;
};

TEST_F(ComponentAnnouncementsTest, AClickGoesToThePhasorWindowOfTheComponentsKind) {
  struct Case {
    std::string_view image;
    PhasorWindowCore* window;  // none: no phasor window takes it
  };
  const Case cases[] = {
      {"CurrTrafo_d_img", &phasors.currents},  {"bush_a_img", &phasors.voltages},
      {"trafoyy_d_img", &phasors.components},  {"TrafoYD_d_img", &phasors.components},
      {"Autotrafo_a_img", &phasors.components}, {"YDideal_a_img", &phasors.components},
      {"Trafo3w_d_img", &phasors.components},  {"Trline_d_img", nullptr},
  };
  const std::vector<PhasorWindowCore*> windows = {&phasors.currents, &phasors.voltages, &phasors.components};
  for (PhasorWindowCore* window : windows) window->buttonDown = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    TComp& component = Place(c.image);
    Click(component);
    for (PhasorWindowCore* window : windows)
      EXPECT_EQ(window->phase.isThere(&component).present, window == c.window);
    component.HideComp();  // the windows hold six slots: make room for the next case
  }
}

TEST_F(ComponentAnnouncementsTest, ABreakerIsPickedWhileTheConditionWindowWaitsForOne) {
  SettingsWindows settings{diagram};
  TComp& breaker = Place("Switch_d_img");
  const std::string open = breaker.TypeText();
  {
    ConditionWindow window{diagram, settings};
    window.ShowConditionGroup(1);
    window.SelectClicked(1, 1);
    ASSERT_TRUE(window.HintShown());
    Click(breaker);
    EXPECT_EQ(breaker.TypeText(), open) << "picked, not toggled";
    EXPECT_FALSE(window.HintShown());
    window.SelectClicked(1, 1);
    ASSERT_TRUE(window.HintShown());
  }
  // The window went while it waited: a click toggles the breaker again.
  Click(breaker);
  EXPECT_NE(breaker.TypeText(), open);
}

}  // namespace
}  // namespace netprot
