// The main window's commands on the relays' parameter groups, end to end: a relay in
// automatic mode follows a breaker through a real three-phase fault; "Clear all
// conditions".

#include <gtest/gtest.h>

#include <string>

#include "../overcurrent/relay_network_fixture.h"
#include "app/parameter_group_commands.h"
#include "calc/iec_faults.h"
#include "editor/painters.h"
#include "editor/placed_drawn_component.h"
#include "model/diagram/group_conditions.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data_record.h"
#include "model/types/picture_procedures.h"
#include "platform/recording_canvas.h"
#include "settings/condition_window.h"
#include "settings/settings_relay.h"
#include "settings/settings_windows.h"

namespace netprot {
namespace {

class ParameterGroupCommandsTest : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // The fault solved and the relays evaluated; the transformer's first activation time.
  std::string TripTimeAfterFault() {
    Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    EXPECT_TRUE(ThreePhaseFaultIEC(diagram).solved);
    return GetCompAcTime1(*ct)[0];
  }

  testing::RecordingDialogs dialogs;
  SettingsWindows settingsWindows{diagram};
  ParameterGroupCommands commands{diagram, settingsWindows, dialogs};
};

// A PGQ relay whose group 2 trips later than its group 1, group 2 conditioned on breaker
// B1 open: toggling B1 switches the relay between its groups, and the fault shows it.
TEST_F(ParameterGroupCommandsTest, AnAutomaticRelayFollowsTheBreakerThroughAFault) {
  TComp& relay = SettingRelay("PGQrelay_d_img", "PGQ");
  PrepareSettingRelay(relay);
  const RelayElementSlots p = PgqElementSlots(1);
  for (int g : {1, 2}) {
    relay.PutParOfParGroup(p.pickup[0], g, 100.0f);
    relay.PutParOfParGroup(p.delay[0], g, g == 1 ? 0.3f : 0.7f);
  }
  relay.PutPar(p.pickup[0], 100.0f);
  relay.PutPar(p.delay[0], 0.3f);
  relay.PutPar(PgqRelayPar::ActiveGroup, 1.0f);
  relay.PutPar(PgqRelayPar::Automatic, 1.0f);
  TComp& b1 = At("Switch_d_img", "B1", 1, 600, 600);
  b1.SetTypeText("wire");
  GetGroupChanger(relay).AddBreaker(b1, 1, 2, false, true);

  ASSERT_TRUE(commands.AutoChanges()) << "checked at start";
  EXPECT_EQ(TripTimeAfterFault(), "   0.30");
  ToggleBreaker(b1);
  ASSERT_FALSE(BreakerClosed(b1));
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 2.0f);
  EXPECT_EQ(TripTimeAfterFault(), "   0.70");
  ToggleBreaker(b1);
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 1.0f);
  EXPECT_EQ(TripTimeAfterFault(), "   0.30");

  // Unchecked, a toggle leaves the group until "G"; checked again, "G" runs at once.
  commands.AutoParItemClick();
  ASSERT_FALSE(commands.AutoChanges());
  ToggleBreaker(b1);
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 1.0f);
  // "G" marks the diagram modified when it loads a group, and only then.
  diagram.SetModified(false);
  commands.ParamGroupButClick();
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 2.0f);
  EXPECT_TRUE(diagram.Modified());
  diagram.SetModified(false);
  commands.ParamGroupButClick();
  EXPECT_FALSE(diagram.Modified());
  ToggleBreaker(b1);
  commands.AutoParItemClick();
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 1.0f);
  EXPECT_EQ(TripTimeAfterFault(), "   0.30");
}

// The transformer's symbol as every drawing of the diagram paints it.
std::string DrawnSymbol(TComp& component, std::string_view image) {
  const PlacedDrawnComponent drawn(component);
  const DrawnComponentScope scope(&drawn);
  RecordingCanvas canvas;
  PainterForImage(image)(canvas, 0, 0, 0, 32, 32, 1, 1);
  return canvas.Text();
}

// The relay's active group shows on its current transformer from the moment it is
// placed, and follows every change its breaker condition makes.
TEST_F(ParameterGroupCommandsTest, TheTransformerShowsTheGroupTheBreakerChose) {
  ct->PutPar(CurrentTransformerPar::RelaySettingMode, 1.0f);  // settings in secondary amperes: "s"
  TComp& relay = SettingRelay("PGQrelay_d_img", "PGQ");
  relay.PutPar(PgqRelayPar::ActiveGroup, 1.0f);
  relay.PutPar(PgqRelayPar::Automatic, 1.0f);
  PrepareSettingRelay(relay);
  const auto shows = [&](std::string_view text) {
    return DrawnSymbol(*ct, "CurrTrafo_d_img").find(std::string("text ") + std::string(text)) != std::string::npos;
  };
  EXPECT_TRUE(shows("14,16 \"s \"")) << "group 1: the letter alone";
  EXPECT_TRUE(shows("15,2 \"A\""));

  TComp& b1 = At("Switch_d_img", "B1", 1, 600, 600);
  b1.SetTypeText("wire");
  GetGroupChanger(relay).AddBreaker(b1, 1, 3, false, true);
  ToggleBreaker(b1);
  ASSERT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 3.0f);
  EXPECT_TRUE(shows("14,16 \"s3\"")) << DrawnSymbol(*ct, "CurrTrafo_d_img");
  EXPECT_TRUE(shows("15,2 \"A\""));

  ToggleBreaker(b1);
  EXPECT_TRUE(shows("14,16 \"s \""));
  relay.PutPar(PgqRelayPar::Automatic, 0.0f);
  diagram.WriteGroupIndex(relay);
  EXPECT_FALSE(shows("15,2 \"A\"")) << "manual mode";
}

// "Clear all conditions" asks first, hides the condition window, and takes the relays'
// conditions only.
TEST_F(ParameterGroupCommandsTest, ClearAllConditionsTakesOnlyTheConditions) {
  ConditionWindow window(diagram, settingsWindows);
  TComp& relay = SettingRelay("UDrelay_d_img", "UD");
  PrepareSettingRelay(relay);
  relay.PutUserCurveText(1, 2, "1 5 2 3");
  TComp& b1 = At("Switch_d_img", "B1", 1, 600, 600);
  GetGroupChanger(relay).AddBreaker(b1, 1, 1, true, true);
  window.SetConditionRelay(&relay);
  window.ShowConditionGroup(1);

  diagram.SetModified(false);
  dialogs.answers = {DialogAnswer::Cancel};
  commands.ClearAllItemClick();
  EXPECT_NE(relay.GroupChanger(), nullptr);
  EXPECT_TRUE(window.Visible());
  EXPECT_FALSE(diagram.Modified());

  commands.ClearAllItemClick();
  EXPECT_EQ(dialogs.asked.back(), "Clear All conditions?");
  EXPECT_EQ(dialogs.KindOf("Clear All conditions?"), BoxKind::Warning);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(relay.GroupChanger(), nullptr);
  EXPECT_TRUE(diagram.Modified());
  EXPECT_EQ(relay.GetUserCurveText(1, 2), "1 5 2 3");
}

}  // namespace
}  // namespace netprot
