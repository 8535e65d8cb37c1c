// What the symbols of the protection draw from the data the program keeps: a summing
// current transformer's members, and the times a real fault's evaluation leaves on the
// transformer a relay hangs on, written once whichever way the drawing shows them.

#include <gtest/gtest.h>

#include <string>

#include "../editor/painter_recording.h"
#include "../overcurrent/relay_network_fixture.h"
#include "calc/iec_faults.h"
#include "editor/placed_drawn_component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram_drawing.h"
#include "model/relays/ct_data_record.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "platform/recording_canvas.h"
#include "settings/ct_window_procedures.h"
#include "settings/settings_windows.h"
#include "settings/summing_ct_window.h"

namespace netprot {
namespace {

using testing::Record;

// The painter's drawing of the placed component, as a drawing of the diagram makes it.
std::string Painted(std::string_view painter, TComp& component, bool resultImageShown = false) {
  const PlacedDrawnComponent drawn(component, resultImageShown);
  const DrawnComponentScope scope(&drawn);
  return Record(painter);
}

// The pen the drawing holds when it reaches `line`; empty when the line is not drawn.
std::string PenBefore(const std::string& drawing, std::string_view line) {
  const std::size_t at = drawing.find(std::string("\n") + std::string(line) + "\n");
  if (at == std::string::npos) return {};
  const std::size_t pen = drawing.rfind("\npen ", at);
  return pen == std::string::npos ? std::string() : drawing.substr(pen + 1, drawing.find('\n', pen + 1) - pen - 1);
}

class SummingMembersOnTheSymbol : public ::testing::Test, public testing::DiagramSketch {
 protected:
  SummingMembersOnTheSymbol() : summing(At("CTspec_d_img", "S1", 1, 0, 0)), ct(At("CurrTrafo_d_img", "A", 1, 100, 0)) {
    diagram.Editing().paletteDrop = true;
    SummingCTStrtPro(summing);
    diagram.Editing().paletteDrop = false;
    window.MouseDown(summing);
  }
  std::string MemberBoxPen() { return PenBefore(Painted("PaintCTspecDown", summing), "rectangle 20,2,28,10"); }

  TComp& summing;
  TComp& ct;
  SettingsWindows settingsWindows{diagram};
  SummingCTWindow window{diagram, settingsWindows};
};

// The member box turns red when a member is stored (Apply), and silver again when the
// last one leaves.
TEST_F(SummingMembersOnTheSymbol, TheMemberBoxShowsStoredMembers) {
  EXPECT_EQ(MemberBoxPen(), "pen #C0C0C0 w1 solid") << "alone in its own list";
  ASSERT_TRUE(window.AddCTToSumming(ct));
  EXPECT_EQ(MemberBoxPen(), "pen #C0C0C0 w1 solid") << "not stored before Apply";
  window.Apply();
  EXPECT_EQ(MemberBoxPen(), "pen #FF0000 w1 solid");
  window.Delete(2);
  EXPECT_EQ(MemberBoxPen(), "pen #C0C0C0 w1 solid");
}

class RelayTimesOnTheSymbol : public ::testing::Test, public testing::RelayNetwork {};

TEST_F(RelayTimesOnTheSymbol, TheSymbolWritesTheEvaluatedTimeOnceWhereTheLabelStands) {
  TComp& relay = PlainRelay("Relay_inv_a_img", "R", 200.0, 0.1);
  Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  ASSERT_EQ(relay.GetipComp(), ct);
  const PlacedImage* label = relay.GetpImage();
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->visible);
  std::string time = GetCompAcTime1(*ct)[0];
  std::erase(time, ' ');
  ASSERT_NE(time.find('.'), std::string::npos) << "the relay trips";

  // A picture of the diagram: the symbol writes the time where the label stands ...
  const std::string picture = Painted("PaintRelayInv", relay);
  const std::string at = std::to_string(label->left - relay.Left() - relay.GetXYsnap().x) + "," +
                         std::to_string(label->top - relay.Top() - relay.GetXYsnap().y);
  EXPECT_NE(picture.find("text " + at + " \"t = " + time + "\""), std::string::npos) << picture;
  // ... and the label is not drawn there as well.
  EXPECT_TRUE(ShowsResultImage(relay));
  EXPECT_FALSE(DrawsResultImage(relay));
  RecordingCanvas canvas;
  DrawDiagram(diagram, canvas, {.leftEdge = 0, .rightEdge = 4000, .resultImages = true});
  EXPECT_EQ(canvas.Text().find("picture " + std::to_string(label->left) + "," + std::to_string(label->top)),
            std::string::npos)
      << canvas.Text();

  // The main window shows the label itself: the symbol writes nothing more.
  EXPECT_EQ(Painted("PaintRelayInv", relay, true).find("t = "), std::string::npos);

  // Without a transformer there is no time to write, and the label is drawn as it stands.
  relay.PutipComp(nullptr);
  EXPECT_EQ(Painted("PaintRelayInv", relay).find("t = "), std::string::npos);
  EXPECT_TRUE(DrawsResultImage(relay));
}

}  // namespace
}  // namespace netprot
