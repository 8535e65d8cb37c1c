// Where the texts of a trip-time label go and where the label stands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/component/component_picture.h"
#include "overcurrent/trip_time_labels.h"
#include "relay_network_fixture.h"

namespace netprot {
namespace {

// Checks the captions of a trip-time label by text, position and font size, then the place and
// visibility of its picture. Layout reduces what TripLabelTexts returns to Placed values that
// compare as a whole, so those tests need no diagram. The placement test draws through
// ShowRelayTimeLabel and reads the relay's picture and the texts the fixture records.
struct Placed {
  std::string text;
  int x;
  int y;
  int size;
  friend bool operator==(const Placed&, const Placed&) = default;
};

std::vector<Placed> Layout(const TripLabelRow& row, bool twoColumns) {
  std::vector<Placed> out;
  for (const PictureCaption& c : TripLabelTexts(row, twoColumns)) out.push_back({c.text, c.at.x, c.at.y, c.font.size});
  return out;
}

TEST(TripLabelLayout, RowsOfAPgqRelay) {
  EXPECT_EQ(Layout({kPhaseElementColour, 1, true, "P", 0.25f}, false),
            (std::vector<Placed>{{"t", 1, 0, 8}, {"P", 4, 3, 7}, {" = 0.25", 10, 0, 8}}));
  EXPECT_TRUE(Layout({kResidualElementColour, 2, true, "G", -1.0f}, false).empty()) << "no time, no text";
  EXPECT_EQ(Layout({kNegativeElementColour, 3, true, "Q", 1.1f}, false),
            (std::vector<Placed>{{"t", 1, 24, 8}, {"Q", 4, 27, 7}, {" = 1.10", 10, 24, 8}}));
  // Without a letter the value moves left from 10 to 4. The number is padded to five characters,
  // which 12.35 fills, so no blank follows the equals sign.
  EXPECT_EQ(Layout({kNegativeElementColour, 1, true, "", 12.345f}, false),
            (std::vector<Placed>{{"t", 1, 0, 8}, {" =12.35", 4, 0, 8}}))
      << "a plain relay: no letter";
}

TEST(TripLabelLayout, TwoColumnsOfARecloser) {
  // Two elements share a row: 2 stands in the right column of the first, 3 starts the second at
  // 12, and 6 ends the third at 24 with its letter 3 lower, at 27.
  EXPECT_EQ(Layout({kPhaseElementColour, 2, true, "P", 0.5f}, true).front(), (Placed{"t", 46, 0, 8}));
  EXPECT_EQ(Layout({kResidualElementColour, 3, true, "G", 0.5f}, true).front(), (Placed{"t", 1, 12, 8}));
  EXPECT_EQ(Layout({kNegativeElementColour, 6, true, "Q", 0.5f}, true)[1], (Placed{"Q", 50, 27, 7}));
}

TEST(TripLabelLayout, AgainstTheSetDirection) {
  // A single R stands where the t would, replacing letter and time; a negative time still gives no
  // text.
  EXPECT_EQ(Layout({kPhaseElementColour, 2, false, "G", 0.4f}, false), (std::vector<Placed>{{"R", 1, 12, 8}}));
  EXPECT_TRUE(Layout({kPhaseElementColour, 2, false, "G", -1.0f}, false).empty());
}

class TripLabelPlace : public ::testing::Test, public testing::RelayNetwork {};

TEST_F(TripLabelPlace, BesideOrBelowTheRelay) {
  TComp& relay = PlainRelay("Relay_a_img", "R", 100.0, 0.1);
  relay.PutipComp(ct);
  ShowRelayTimeLabel(&relay, {kFastestElementColour, 1, true, "", 0.3f});
  const PlacedImage* image = relay.GetpImage();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->visible);
  EXPECT_EQ(image->left, relay.Left() + relay.Width() + 4);
  EXPECT_EQ(image->top, relay.Top());

  // The transformer drawn well above the relay: the label goes below the relay.
  ct->SetCoord(ct->Left(), relay.Top() - 40);
  ShowRelayTimeLabel(&relay, {kFastestElementColour, 1, true, "", 0.3f});
  EXPECT_EQ(image->left, relay.Left());
  EXPECT_EQ(image->top, relay.Top() + relay.Height());

  // Drawn but hidden while the activation times are not to be shown.
  diagram.Settings().relayTimesHidden = true;
  ShowRelayTimeLabel(&relay, {kFastestElementColour, 1, true, "", 0.3f});
  EXPECT_FALSE(image->visible);
  // No time: element 1 leaves the label empty.
  diagram.Settings().relayTimesHidden = false;
  // Emptied so that texts of the earlier drawings don't count. With the times no longer hidden by
  // the setting, the missing time alone keeps the label invisible.
  texts.written.clear();
  ShowRelayTimeLabel(&relay, {kFastestElementColour, 1, true, "", -1.0f});
  EXPECT_FALSE(image->visible);
  EXPECT_TRUE(texts.written.empty());
}

}  // namespace
}  // namespace netprot
