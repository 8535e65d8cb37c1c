// The windows beside the diagram that follow the pointer and the parameter panel: the pop-up
// notes of a component and the per-unit calculator the panel's "PU calc" opens.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "app/qt/main_window.h"
#include "editor/edit_panel.h"
#include "model/component/component.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class DiagramCompanionsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    HideComponentMenu();
  }
  DiagramView& View() { return window->View(); }
  // The pointer passes over the point with no button held.
  void Hover(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, View().mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &move);
  }
  static QPoint Middle(const TComp& c) { return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; }
};

const QPoint kEmptyGround(900, 600);

// "Show notes": the description lines of the component under the pointer, uncut; the free
// area hides them.
TEST_F(DiagramCompanionsTest, TheNotesOfTheComponentUnderThePointerShowBesideIt) {
  TComp& load = Place("Load_d", 400, 304);
  load.CreateDescr();
  load.AddDescrLine("feeds the pump house");
  load.AddDescrLine("spare 2 MW");
  auto* memo = Child<QLabel>("NoteMemo");
  ASSERT_NE(memo, nullptr);

  Hover(Middle(load));
  EXPECT_FALSE(memo->isVisible()) << "\"Do not show\" at start";

  Child<QAction>("ShowAllItem")->trigger();
  Hover(Middle(load));
  ASSERT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->text(), "feeds the pump house\nspare 2 MW");
  EXPECT_GE(memo->width(), 9 * 20);
  EXPECT_GE(memo->height(), 20 * 2);
  const QSize text = memo->fontMetrics().size(0, memo->text());
  EXPECT_GE(memo->contentsRect().width(), text.width()) << "no line is cut";
  EXPECT_GE(memo->contentsRect().height(), text.height());
  EXPECT_TRUE(View().rect().contains(memo->geometry()));
  EXPECT_FALSE(memo->geometry().contains(Middle(load))) << "beside the pointer, not under it";

  // Moving on over the component keeps it where it is.
  const QPoint at = memo->pos();
  Hover(Middle(load) + QPoint(2, 1));
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->pos(), at);

  Hover(kEmptyGround);
  EXPECT_FALSE(memo->isVisible());
}

// With the calculator open, Enter in the values line stores the line, takes the
// calculator's bases into the component and closes the calculator, whose bases then are its
// "Previous" ones.
TEST_F(DiagramCompanionsTest, EnterInThePanelTakesTheCalculatorsBases) {
  TComp& meter = Place("VoltMeter_a", 400, 304);
  meter.PutVPref(0.4f, 1.0f);
  Click(meter);
  QLineEdit& values = View().ValuesLine();
  ASSERT_TRUE(values.isVisible());
  QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
  QPushButton& puCalc = View().PanelButtonWidget(PanelButton::PuCalc);
  ASSERT_TRUE(puCalc.isVisible());
  QTest::mouseClick(&puCalc, Qt::LeftButton);
  QWidget* calculator = Form("TPuForm");
  ASSERT_TRUE(calculator->isVisible());
  auto* voltage = In<QLineEdit>(calculator, "VoltEdit");
  auto* power = In<QLineEdit>(calculator, "PowEdit");
  EXPECT_FLOAT_EQ(voltage->text().toFloat(), 0.4f) << "the component's base voltage";
  for (auto [edit, text] : {std::pair{voltage, "20"}, std::pair{power, "100"}}) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  EXPECT_TRUE(values.isVisible()) << "the edit goes on while the calculator is used";

  QTest::keyClick(&values, Qt::Key_Return);
  EXPECT_FALSE(values.isVisible());
  EXPECT_FALSE(calculator->isVisible());
  EXPECT_EQ(meter.GetVPref().voltage, 20.0f);
  EXPECT_EQ(meter.GetVPref().power, 100.0f);

  // Opened again from the menu, "Previous" brings back the bases taken.
  Child<QAction>("PerUnitMenu")->trigger();
  ASSERT_TRUE(calculator->isVisible());
  voltage->selectAll();
  QTest::keyClicks(voltage, "33");
  In<QPushButton>(calculator, "PrevVoltBut")->click();
  EXPECT_EQ(FromQString(voltage->text()), "20");
}

}  // namespace
}  // namespace netprot
