// The results on the main window: an IEC 60909 fault solved with its button shows its
// currents in the fault's result box, "Clear results" takes them away, and the commands
// that cannot take unsymmetrical loads close while the diagram holds one.

#include <gtest/gtest.h>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <string>
#include <string_view>

#include "app/qt/result_memo_painter.h"
#include "editor/result_lines.h"
#include "model/component/component.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/results/component_results.h"
#include "model/results/result_view.h"
#include "params/impedance_sum.h"
#include "params/qt/impedance_sum_form.h"
#include "platform/qt/qpainter_canvas.h"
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

// How a painted result box reads: the share of its inside in its ground colour, and the
// pixels of its text colour there.
struct BoxInk {
  double ground = 0.0;
  int text = 0;
};
BoxInk InkOf(const QImage& image, const TResMemo& box) {
  const auto near = [](QColor pixel, Color c) {
    return std::abs(pixel.red() - c.Red()) + std::abs(pixel.green() - c.Green()) + std::abs(pixel.blue() - c.Blue()) <
           96;
  };
  BoxInk ink;
  int inside = 0;
  int ground = 0;
  for (int y = box.top + 1; y < box.top + box.height - 1; ++y)
    for (int x = box.left + 1; x < box.left + box.width - 1; ++x) {
      const QColor pixel = image.pixelColor(x, y);
      ++inside;
      if (pixel == QColor(box.ground.Red(), box.ground.Green(), box.ground.Blue())) ++ground;
      if (near(pixel, box.textColour)) ++ink.text;
    }
  ink.ground = inside > 0 ? static_cast<double>(ground) / inside : 0.0;
  return ink;
}

// A symbol drawn with a filled shape leaves its brush on the painter; the boxes painted
// after the symbols show their text on their own ground whatever brush that was.
TEST_F(ResultDisplayWindowTest, EveryResultBoxShowsItsTextOnItsGround) {
  struct Kind {
    const char* name;
    Color ground;
    Color text;
  };
  const Kind kinds[] = {{"phase values", clWhite, clBlue},
                        {"phase magnitudes and angles", clWhite, clGreen},
                        {"sequence values", clWhite, clRed},
                        {"sequence magnitudes and angles", clWhite, clFuchsia},
                        {"at a time after the fault", kTimedResultGround, clGreen},
                        {"sequences at a time after the fault", kTimedResultGround, clRed}};
  TComp& owner = Place("feeder_d", 300, 300);
  TResMemo& box = owner.Results().MakeResMemo1();
  box.lines = {"(X|xx) F1  a", "V1       11547.0", "fii1         0.0", "I          125.5", "fii        -30.0"};
  box.left = 20;
  box.top = 20;
  box.width = 160;
  box.height = 90;
  box.visible = true;
  for (const Color leftover : {clBlue, clBlack, clFuchsia}) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.name) + ", brush left " + std::to_string(leftover.value));
      box.ground = kind.ground;
      box.textColour = kind.text;
      QImage image(240, 160, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      QPainterCanvas symbol(painter);
      symbol.brush = Brush{leftover, BrushStyle::Solid};
      symbol.Rectangle(200, 140, 210, 150);
      PaintResultMemos(painter, Diagram());
      painter.end();
      const BoxInk ink = InkOf(image, box);
      EXPECT_GT(ink.ground, 0.6);
      EXPECT_GT(ink.text, 20);
    }
  }
}

// The user's steps: a feeder, then an unsymmetrical load drawn after it (its symbol ends
// with a blue fill); a click on the feeder shows its box white with blue text.
TEST_F(ResultDisplayWindowTest, ABoxAfterAFilledSymbolShowsItsText) {
  TComp& feeder = Place("feeder_d", 400, 300);
  Place("unsymm_d", 500, 300);
  Click(feeder);
  const TResMemo* box = feeder.Results().GetResPoint();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->visible);
  EXPECT_EQ(box->ground, clWhite);
  EXPECT_EQ(box->textColour, clBlue);
  const BoxInk ink = InkOf(window->View().grab().toImage(), *box);
  EXPECT_GT(ink.ground, 0.6) << "not a solid block";
  EXPECT_GT(ink.text, 20);
}

// Summing lines and transformers solves the network for the sum first; the badge then
// says so in red, and the sum compares its hint.
TEST_F(ResultDisplayWindowTest, TheImpedanceSumSolutionShowsItsBadge) {
  AtPin("bush_a", "B", 1, 200, 300, 128);
  AtPin("feeder_u", "F", 1, 200, 300);
  TComp& line = AtPin("Trline_d", "L", 1, 264, 300);
  auto* calculator = qobject_cast<TImpedCalcForm*>(Form("TImpedCalcForm"));
  ASSERT_NE(calculator, nullptr);
  ImpedanceSum& sum = calculator->Rules();
  sum.SetMode(ImpedSumMode::LinesAndTransformers);
  sum.SetTool(ImpedSumTool::Add);
  sum.AddComponent(line);
  ASSERT_EQ(sum.Summed().size(), 1u);

  auto* badge = Child<QLabel>("SolvedProb");
  EXPECT_EQ(badge->toolTip(), "Solved voltages for impedance sum");
  const QImage picture = badge->pixmap().toImage();
  int red = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
    }
  EXPECT_GT(red, 5) << "\"v|i=0\" in red";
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

// Every equation caption fits its mode picture: the last columns show only the ground, so no
// letter is cut at the edge.
TEST_F(ResultDisplayWindowTest, TheDistanceRelayModeShowsEachCaptionWhole) {
  auto* equation = Child<QToolButton>("DistRelBut");
  auto* mode = Child<QLabel>("DRMode");
  for (const char* caption : {"phase", "grnd", "auto"}) {
    QTest::mouseClick(equation, Qt::LeftButton);
    ASSERT_EQ(equation->text(), caption);
    const QImage picture = mode->pixmap().toImage();
    ASSERT_FALSE(picture.isNull()) << caption;
    EXPECT_LE(picture.width(), mode->width()) << caption;
    const QRgb ground = picture.pixel(picture.width() - 1, 0);
    int inked = 0;
    for (int x = picture.width() - 2; x < picture.width(); ++x)
      for (int y = 0; y < picture.height(); ++y) inked += picture.pixel(x, y) != ground ? 1 : 0;
    EXPECT_EQ(inked, 0) << caption;
  }
}

}  // namespace
}  // namespace netprot
