// A diagram written to a file and read back into the main window solves with "Yv=i"
// through the calculation timer and lists its warnings in the memo.

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>

#include "app/program_lifecycle.h"
#include "app/qt/main_window.h"
#include "model/component/component.h"
#include "model/diagram/diagram_file.h"
#include "program_window_fixture.h"

// Its own namespace: its WaitUntil waits longer than the main window tests' one.
namespace netprot::diagram_file_solve_test {
namespace {

bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
  return QTest::qWaitFor(condition, milliseconds);
}

using Cx = std::complex<double>;
Cx VarCx(const TComp& c, int k) { return {c.Results().GetVar(k), c.Results().GetVar(k + 1)}; }

class DiagramFileSolveTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  // A component whose symbol cell starts at (x, y).
  TComp& Place(std::string_view image, int x, int y, std::string label,
               std::initializer_list<std::pair<int, float>> params) {
    Telcomp* type = PaletteType(image);
    const Point snap = type->SnapOffset();
    TComp& c = *window->Diagram().NewComp(*type, {.left = x - snap.x, .top = y - snap.y, .height = type->Height()});
    c.PutLabel(label);
    c.ShowLabel(true);
    for (const auto& [i, v] : params) c.PutPar(i, v);
    return c;
  }

  TComp* Labelled(std::string_view label) {
    for (CompHandle c : window->Diagram().Lists().components)
      if (c->GetLabel().Caption() == label) return c;
    return nullptr;
  }

  // "Yv=i" as the user gives it: the click prepares, the one-shot timer solves.
  void SolveWithTheButton() {
    auto* button = Child<QToolButton>("AdmatBut");
    auto* timer = Child<QTimer>("AdmatTimer");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(WaitUntil([&] {
      return !timer->isActive() && window->cursor().shape() == Qt::ArrowCursor &&
             !button->testAttribute(Qt::WA_SetCursor);
    }));
  }
};

TEST_F(DiagramFileSolveTest, DiagramReadFromAFileSolvesThroughTheTimerAndListsItsWarnings) {
  // 110 kV feeder, 110/20 kV 40 MVA transformer whose no-load current (0.2 A) is below
  // 0.4 % of its rated current, 8 MVA load: one pin meets the next down the column.
  TCompSet& diagram = window->Diagram();
  Place("feeder_d", 320, 80, "F1", {{1, 110e3f}, {2, 0.4f}, {3, 4.0f}, {4, 0.0f}});
  Place("trafoyy_d", 320, 112, "T1",
        {{1, 110e3f}, {2, 20e3f}, {3, 30.25f}, {4, 1.5f}, {5, 0.2f}, {12, 0.0f}, {14, 40e6f}, {19, 1.0f}});
  Place("Load_d", 320, 144, "Ld", {{1, 8e6f}, {2, 20e3f}, {3, 0.9f}, {4, 1.0f}});

  const std::filesystem::path file = dir.filePath("small.sld").toStdString();
  ASSERT_TRUE(WriteDiagramFile(file, diagram).ok);
  diagram.FreeSchComp();
  ASSERT_EQ(diagram.NumberOfComponents(), 0);

  const DiagramReadResult read = ReadDiagramFile(file, diagram);
  ASSERT_TRUE(read.opened);
  EXPECT_EQ(read.componentsRead, 3);
  EXPECT_EQ(read.componentsSkipped, 0);
  EXPECT_EQ(read.message, "");
  TComp* feeder = Labelled("F1");
  TComp* load = Labelled("Ld");
  ASSERT_NE(feeder, nullptr);
  ASSERT_NE(load, nullptr);
  ASSERT_NE(Labelled("T1"), nullptr);

  SolveWithTheButton();
  EXPECT_GT(diagram.Calculation().unknowns, 0);
  EXPECT_TRUE(dialogs.informed.empty());

  // The load's voltage is about 0.97 pu: the feeder and the transformer carry it.
  const Cx v = VarCx(*load, 1);
  EXPECT_NEAR(std::abs(v) * std::sqrt(3.0) / 20e3, 0.97, 0.02);
  // Its power is that of its impedance at this voltage; the feeder delivers it and the
  // transformer's losses.
  const double p = load->Results().GetVar(5);
  EXPECT_NEAR(p, 0.9 * 8e6 * std::norm(v) * 3.0 / (20e3 * 20e3), 1e-3 * p);
  EXPECT_GT(feeder->Results().GetVar(7), p);
  EXPECT_LT(feeder->Results().GetVar(7), 1.01 * p);

  // The memo lists the transformer under its kind's message.
  auto* icon = Child<QToolButton>("WarnIco");
  ASSERT_TRUE(WaitUntil([&] { return icon->isVisible(); }));
  EXPECT_EQ(icon->toolTip(), "Warnings in T1  ");
  auto* memo = Child<QPlainTextEdit>("WarnMemo");
  EXPECT_EQ(memo->toPlainText(),
            "( X ) \n"
            "T1: Small magnetization current. Default used. See parameter Hint\n"
            "NOTE: only one warning of each type");
  EXPECT_EQ(memo->height(), 3 * 16 + 32);
  EXPECT_FALSE(memo->isVisible());
  QTest::mouseClick(icon, Qt::LeftButton);
  EXPECT_TRUE(memo->isVisible());

  // Solved again, the diagram gives the same results and the same single warning.
  SolveWithTheButton();
  EXPECT_EQ(VarCx(*load, 1), v);
  EXPECT_EQ(memo->toPlainText().count("T1"), 1);
}

}  // namespace
}  // namespace netprot::diagram_file_solve_test
