// The results on the main window: an IEC 60909 fault solved with its button shows its
// currents in the fault's result box, "Clear results" takes them away, and the commands
// that cannot take unsymmetrical loads close while the diagram holds one.

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <string_view>

#include "editor/result_lines.h"
#include "model/component/component.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/results/component_results.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class ResultDisplayWindowTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }


  // The box's line that begins with `name`, empty without one.
  static std::string LineOf(const TResMemo& box, std::string_view name) {
    for (const std::string& line : box.lines)
      if (line.starts_with(name)) return line;
    return "";
  }
};

TEST_F(ResultDisplayWindowTest, AnIecFaultShowsItsCurrentsUntilTheResultsAreCleared) {
  // A 20 kV feeder of 500 MVA on bus B, the fault marker on the bus.
  TComp& bus = AtPin("bush_a", "B", 1, 200, 300, 128);
  bus.PutPar(BusPar::Vn, 20000.0f);
  TComp& feeder = AtPin("feeder_u", "F", 1, 200, 300);
  const float feederData[] = {20000.0f, 0.079603f, 0.796030f, 0.0f,      0.0f,
                              0.0f,     0.238809f, 2.388089f, 0.079603f, 0.796030f};
  for (int k = 1; k <= 10; ++k) feeder.PutPar(k, feederData[k - 1]);
  TComp& marker = AtPin("Short_d", "SC", 1, 264, 300);

  Child<QToolButton>("IECBut")->setChecked(true);
  auto* button = Child<QToolButton>("ShortBut");
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));
  ASSERT_GT(marker.Results().GetVar(ShortCircuitVar::Ip), 0.0f) << "the fault was calculated";

  // A click on the marker opens its box with I"k, ip and Ib as the calculation has them.
  window->Results().ShowResults(marker);
  const TResMemo* box = marker.Results().GetResPoint();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(box->lines.front(), "(X|xx)   a") << "a fault marker has no label";
  const float ik = std::hypot(marker.Results().GetVar(ShortCircuitVar::Ir), marker.Results().GetVar(ShortCircuitVar::Ii));
  EXPECT_NEAR(ik, 14434.0f, 2.0f);
  ResultLineState state;
  EXPECT_EQ(LineOf(*box, "I\" "), "I\"      " + ResultValueText("I", ik, state));
  EXPECT_EQ(LineOf(*box, "Ip\""), "Ip\"     " + ResultValueText("Ip", marker.Results().GetVar(ShortCircuitVar::Ip), state));
  EXPECT_EQ(LineOf(*box, "Ib\""), "Ib\"     " + ResultValueText("Ib", marker.Results().GetVar(ShortCircuitVar::Ib), state));
  EXPECT_EQ(LineOf(*box, "fii"), "") << "IEC 60909 results have no angles";
  EXPECT_EQ(LineOf(*box, "V"), "") << "nor voltages";
  window->Results().ShowResults(bus);
  ASSERT_NE(bus.Results().GetResPoint(), nullptr);

  Child<QAction>("ClearResItem")->trigger();
  EXPECT_EQ(marker.Results().GetResPoint(), nullptr);
  EXPECT_EQ(bus.Results().GetResPoint(), nullptr);
  EXPECT_EQ(marker.Results().GetVar(ShortCircuitVar::Ip), 0.0f);
  EXPECT_EQ(Child<QToolButton>("PhaseBut")->text(), "a");
}

TEST_F(ResultDisplayWindowTest, TheTimeEditAndTheUnsymmetricalLoads) {
  auto* edit = Child<QLineEdit>("TimeEdit");
  edit->setText("0.5");
  EXPECT_EQ(Diagram().Calculation().displayTime, 0.5f);
  EXPECT_TRUE(edit->styleSheet().contains("yellow"));
  edit->setText("20");  // beyond the 10 s range
  EXPECT_TRUE(edit->styleSheet().contains("red"));
  EXPECT_EQ(Diagram().Calculation().displayTime, 0.5f);

  auto* finalTime = Child<QToolButton>("FinalTimeBut");
  QTest::mouseClick(finalTime, Qt::LeftButton);
  EXPECT_EQ(finalTime->text(), "100s");
  EXPECT_EQ(Diagram().Calculation().stepCount, 41);

  auto* loadFlow = Child<QToolButton>("LoadFlowBut");
  ASSERT_TRUE(loadFlow->isEnabled());
  TComp& unsymmetrical = AtPin("unsymm_d", "U1", 1, 400, 300);
  EXPECT_FALSE(loadFlow->isEnabled());
  EXPECT_FALSE(Child<QToolButton>("ShortBut")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>("AdmatBut")->isEnabled()) << "the network solution takes them";
  unsymmetrical.HideComp();
  EXPECT_TRUE(loadFlow->isEnabled());
}

TEST_F(ResultDisplayWindowTest, TheDisplayOptionButtons) {
  auto* equation = Child<QToolButton>("DistRelBut");
  QTest::mouseClick(equation, Qt::LeftButton);
  EXPECT_EQ(equation->text(), "phase");
  EXPECT_EQ(Diagram().Settings().distancePlaneMode, "phase");

  TComp& text = Place("text_a", 300, 300);
  ASSERT_TRUE(text.Visible());
  auto* texts = Child<QToolButton>("TextBut");
  QTest::mouseClick(texts, Qt::LeftButton);
  EXPECT_FALSE(text.Visible());
  QTest::mouseClick(texts, Qt::LeftButton);
  EXPECT_TRUE(text.Visible());

  TComp& bus = AtPin("bush_a", "B7", 1, 200, 200, 64);
  bus.ShowLabel(true);
  auto* labels = Child<QToolButton>("HideLabelBut");
  QTest::mouseClick(labels, Qt::LeftButton);
  EXPECT_TRUE(window->HideLabelsDown());
  EXPECT_FALSE(bus.GetLabel().visible);

  auto* mode = Child<QLabel>("DRMode");
  ASSERT_FALSE(mode->pixmap().isNull());
  QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_FALSE(mode->pixmap().isNull());
  QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(mode->pixmap().isNull());

  Child<QAction>("Trafo3wItem")->trigger();
  EXPECT_TRUE(Diagram().Settings().threeWindingChecked);
  Child<QAction>("NegThreeItem")->trigger();
  EXPECT_EQ(Diagram().Calculation().negSeqRelayFactor, 0);
}

}  // namespace
}  // namespace netprot
