// The coordination window opened from the main window's menu: a click on a current
// transformer on the diagram chooses it, and clearing the diagram hides the window and
// forgets it.

#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "model/component/component.h"
#include "program_window_fixture.h"
#include "protection/coordination/qt/relay_calc_form.h"

namespace netprot {
namespace {

class RelayCalcFormTest : public testing::ProgramWindowTest {};

TEST_F(RelayCalcFormTest, MenuItemShowsTheWindowWhichPicksTransformersUntilTheDiagramIsCleared) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  auto* form = qobject_cast<TRelayCalcForm*>(Form("TRelayCalcForm"));
  ASSERT_NE(form, nullptr);
  auto* item = Child<QAction>("RelayCalcItem");
  TComp& ct = Place("CurrTrafo_d", 320, 320);
  ct.PutLabel("CT7");
  item->trigger();
  ASSERT_TRUE(form->isVisible());
  EXPECT_TRUE(item->isChecked());

  In<QToolButton>(form, "MeasureBut")->click();
  Click(ct);
  EXPECT_EQ(In<QLineEdit>(form, "MeasureEdit")->text(), "CT7");
  EXPECT_FALSE(In<QToolButton>(form, "MeasureBut")->isChecked());

  ASSERT_TRUE(window->DeleteButClick());
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(In<QLineEdit>(form, "MeasureEdit")->text().isEmpty());
}

}  // namespace
}  // namespace netprot
