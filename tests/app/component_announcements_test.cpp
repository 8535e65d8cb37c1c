// What the program's type procedures announce of a component reaches the windows of the
// subsystems that follow its kind: every procedure announces its moment once, about its
// own component; a click through the component's own mouse-down procedure puts it into the
// phasor window of its kind and no other, and a breaker clicked while the condition window
// waits for one is picked, not toggled, until that window goes.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../model/catalogue_palette.h"
#include "app/program_procedures.h"
#include "fakes.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/types/type_catalogue.h"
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

// The moments a type procedure announces, in the order a component lives them.
enum Moment { kCreated, kStarted, kRecalculated, kClicked, kDeleting, kMoments };

// How often each moment was announced since the last look, and about which components.
class MomentCounts {
 public:
  explicit MomentCounts(TCompSet& diagram) {
    DiagramEvents& events = diagram.Events();
    Signal<TComp&>* signals[kMoments] = {&events.componentCreated, &events.componentStarted,
                                         &events.componentRecalculated, &events.componentClicked,
                                         &events.componentDeleting};
    for (int m = 0; m < kMoments; ++m)
      heard_[m] = signals[m]->Subscribe([this, m](TComp& c) {
        ++counts_[m];
        about_.insert(&c);
      });
  }
  // Starts counting the announcements of one procedure run.
  void Restart() {
    counts_ = {};
    about_.clear();
  }
  int Count(Moment m) const { return counts_[m]; }
  // Every announcement since the restart was about the component (or there was none).
  bool OnlyAbout(const TComp& c) const { return about_.empty() || about_ == std::set<const TComp*>{&c}; }

 private:
  std::array<int, kMoments> counts_{};
  std::set<const TComp*> about_;
  std::array<Subscription, kMoments> heard_;
};

// Two announcements of one moment in one procedure would have every listener answer twice
// (a line clicked twice into the R-X diagrams, a window bound twice): each procedure of
// every palette type announces a moment at most once, about its own component; the
// components several subsystems follow announce just the moments those answer.
TEST_F(ComponentAnnouncementsTest, EveryProcedureAnnouncesItsMomentOnceAboutItsComponent) {
  MomentCounts heard{diagram};
  // Placed (create and start procedures), recalculated, clicked and deleted in turn.
  const auto live = [&](std::string_view image) {
    std::array<int, kMoments> counts{};
    heard.Restart();
    TComp& c = Place(image);
    counts[kCreated] = heard.Count(kCreated);
    counts[kStarted] = heard.Count(kStarted);
    EXPECT_TRUE(heard.OnlyAbout(c)) << "placed";
    const std::pair<Moment, void (*)(TComp&)> runs[] = {{kRecalculated, c.GetRePro()}, {kClicked, c.GetMouseDw()}};
    for (const auto& [moment, procedure] : runs) {
      if (procedure == nullptr) continue;
      heard.Restart();
      procedure(c);
      counts[moment] = heard.Count(moment);
      EXPECT_TRUE(heard.OnlyAbout(c)) << moment;
    }
    heard.Restart();
    c.HideComp();
    counts[kDeleting] = heard.Count(kDeleting);
    EXPECT_TRUE(heard.OnlyAbout(c)) << "deleted";
    return counts;
  };

  std::set<std::string> seen;
  for (const PaletteEntry& entry : PaletteCatalogue()) {
    if (!seen.insert(std::string(entry.imageName)).second || entry.imageName == "dummy_a_img") continue;
    SCOPED_TRACE(entry.imageName);
    const std::array<int, kMoments> counts = live(entry.imageName);
    for (int m = 0; m < kMoments; ++m) EXPECT_LE(counts[m], 1) << "moment " << m;
  }

  // Created, started, recalculated, clicked, deleting: the moments each type's procedures
  // announce (the three-winding and the ideal transformer announce no deletion; a line's or
  // transformer's recalculation moves the impedance lines of the distance windows).
  struct Case {
    std::string_view image;
    std::array<int, kMoments> counts;
  };
  const Case cases[] = {
      {"Trline_d_img", {0, 0, 1, 1, 1}},   {"TrafoYD_d_img", {0, 0, 1, 1, 1}}, {"Trafo3w_d_img", {0, 1, 1, 1, 0}},
      {"YDideal_a_img", {0, 0, 0, 1, 0}},  {"feeder_d_img", {0, 1, 0, 1, 1}},  {"CurrTrafo_d_img", {0, 1, 1, 1, 1}},
      {"PGQrelay_d_img", {0, 1, 1, 1, 1}}, {"Relay_a_img", {0, 0, 1, 1, 1}},   {"measZ_d_img", {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    EXPECT_EQ(live(c.image), c.counts);
  }
}

TEST_F(ComponentAnnouncementsTest, AClickGoesToThePhasorWindowOfTheComponentsKind) {
  struct Case {
    std::string_view image;
    PhasorWindowCore* window;  // none: no phasor window takes it
  };
  const Case cases[] = {
      {"CurrTrafo_d_img", &phasors.currents},   {"bush_a_img", &phasors.voltages},
      {"trafoyy_d_img", &phasors.components},   {"TrafoYD_d_img", &phasors.components},
      {"Autotrafo_a_img", &phasors.components}, {"YDideal_a_img", &phasors.components},
      {"Trafo3w_d_img", &phasors.components},   {"Trline_d_img", nullptr},
  };
  const std::vector<PhasorWindowCore*> windows = {&phasors.currents, &phasors.voltages, &phasors.components};
  for (PhasorWindowCore* window : windows) window->buttonDown = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    TComp& component = Place(c.image);
    Click(component);
    for (PhasorWindowCore* window : windows) EXPECT_EQ(window->phase.isThere(&component).present, window == c.window);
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
