// The "Impedance Marker" and "R and X lines" windows keyed as a user keys them: the value
// rows behave as a grid's value column (Up, Down and Return move between rows, Tab moves
// on, a row entered by key has its value selected, a key edits at the cursor), and only an
// edit converts or blanks the other rows.

#include <gtest/gtest.h>

#include <QLabel>

#include "../protection_distance/distance_relay_fixture.h"
#include "../support_qt/typed_keys.h"
#include "model/text/number_text.h"
#include "protection/distance/qt/overlay_forms.h"

namespace netprot {
namespace {

using testing::EnterRow;
using testing::KeyCase;
using testing::Rows;
using testing::RowTexts;
using testing::TypeKeys;

// A number as the window shows it: with the decimal separator of the settings.
std::string N(std::string text) {
  for (char& c : text)
    if (c == '.') c = GetDecimalSeparator();
  return text;
}

class OverlayFormKeys : public testing::DistanceRelayTest {};

TEST_F(OverlayFormKeys, MarkerRowsKeyAsAGrid) {
  using R = MarkerRow;
  const auto row = [](R r) { return static_cast<int>(r); };
  const KeyCase cases[] = {
      {row(R::R), "3{Tab}4", N("marker 1|3|4|5.0|53.13|1")},
      {row(R::R), "5{Home}12", N("marker 1|125|0|125.0|0.0|1")},
      {row(R::Magnitude), "2{Up}{Up}{Up}P", N("P|2.0|0.0|2|0|1")},
      {row(R::Name), "{End}{Down}Q{Return}R", "marker 1|0|0|0|0|1"},
      {row(R::Angle), "{S-Tab}{S-Tab}-1", N("marker 1|0|-1|1.0|-90.0|1")},
      // Moving through the magnitude and angle rows converts nothing back.
      {row(R::R), "3{Tab}{Tab}{Tab}{Return}", N("marker 1|3|0|3.0|0.0|1")},
      {row(R::X), "{End}{BS}7{Home}{Del}", N("marker 1|0||?|?|1")},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    TImpedanceForm form(diagram);
    form.ShowFor(&mho);
    ASSERT_TRUE(EnterRow(form, *form.Row(c.row)));
    TypeKeys(c.keys);
    EXPECT_EQ(RowTexts(Rows(form, kMarkerRows)), c.expected);
  }
}

TEST_F(OverlayFormKeys, LineRowsKeyAsAGrid) {
  using R = RxLineRow;
  const auto row = [](R r) { return static_cast<int>(r); };
  const KeyCase cases[] = {
      {row(R::X), "5", "A| |5|1|-1|1|2"},
      {row(R::R), "{Tab}5", "A| |5|1|-1|1|2"},
      {row(R::Start), "2{Home}-", "A|0| |1|-2|1|2"},
      {row(R::Name), "{End}{Down}7{Down}", "A|7| |1|-1|1|2"},
      {row(R::Thickness), "{Up}{Home}1", "A|0| |1|-1|11|2"},
      {row(R::R), "{Return}{Return}{Return}{Return}3", "A|0| |1|-1|3|2"},
      {row(R::Name), "{End}\\;B{Return}x{BS}{BS}4", "AB|4| |1|-1|1|2"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    TRXLineForm form(diagram);
    form.ShowFor(&mho, 400);
    ASSERT_TRUE(EnterRow(form, *form.Row(c.row)));
    TypeKeys(c.keys);
    EXPECT_EQ(RowTexts(Rows(form, kRxLineRows)), c.expected);
  }
}

}  // namespace
}  // namespace netprot
