#include "reports/qt/phasor_forms.h"

#include <gtest/gtest.h>
#include <QTableWidget>

#include "../solver/solver_fixture.h"

namespace netprot {
namespace {

// The window shows the core's table, follows its changes and hides with the core; closing
// it lets the core release the main window's button.
TEST(PhasorForms, CurrentWindowShowsTheTableAndHidesWithItsButton) {
  testing::DiagramSketch sketch;
  CurrentPhasorWindow window(sketch.diagram);
  TCurrPhasorForm form(window);
  window.buttonDown = true;
  window.Show();
  EXPECT_TRUE(form.isVisible());
  TComp& ct = sketch.At("CurrTrafo_d_img", "CT", 1, 100, 100);
  window.CurrTrafoMouseDw(ct);
  ASSERT_NE(form.PhaseTable()->item(1, 3), nullptr);
  EXPECT_EQ(form.PhaseTable()->item(1, 3)->text(), QString::fromUtf8("     0.0 A  < 0.0 \u00B0"));
  EXPECT_EQ(form.PhaseTable()->item(1, 2)->text(), "1A");
  form.close();
  EXPECT_FALSE(window.buttonDown);
  EXPECT_FALSE(window.Visible());
}

}  // namespace
}  // namespace netprot
