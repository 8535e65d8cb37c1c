// The main window's phasor buttons: the window they open says what to click, and a click
// on a current transformer while the button is down puts it in the table.

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include "program_window_fixture.h"
#include "reports/qt/phasor_forms.h"

namespace netprot {
namespace {

class PhasorButtonTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    HideComponentMenu();
  }
};

TEST_F(PhasorButtonTest, TheCurrentPhasorWindowSaysWhatToClickUntilATransformerIsIn) {
  TComp& ct = Place("CurrTrafo_d", 400, 300);
  ct.PutLabel("CT1");
  auto* form = qobject_cast<TPhasorForm*>(Form("TCurrPhasorForm"));
  ASSERT_NE(form, nullptr);
  auto* readout = In<QLineEdit>(form, "PointEdit");
  ASSERT_NE(readout, nullptr);

  auto* button = Child<QToolButton>("CurrPhasorBut");
  button->click();
  ASSERT_TRUE(button->isChecked());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(readout->text(), " Click a current transformer");

  // Released, the button lets no click in: the window says so.
  button->click();
  EXPECT_EQ(readout->text(), " Press \"Show phasors of current transformers\" on the main window first");
  Click(ct);
  EXPECT_EQ(form->PhaseTable()->item(0, 3)->text(), "");

  button->click();
  Click(ct);
  EXPECT_EQ(form->PhaseTable()->item(0, 3)->text(), "CT1");
  EXPECT_EQ(readout->text(), "");
}

}  // namespace
}  // namespace netprot
