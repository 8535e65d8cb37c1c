// The distance relay windows offscreen: scale buttons, notes, group warning, the activation
// test panel, and the polygon window's Z mode and inductance entry.

#include "protection/distance/qt/distance_relay_window.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "../model/diagram_fixture.h"
#include "model/component.h"
#include "model/diagram.h"
#include "model/kinds/distance_relays.h"
#include "platform/qt/qt_text.h"
#include "protection/distance/distance_model.h"

namespace netprot {
namespace {

class DistanceRelayWindowTest : public testing::DiagramTest {
 protected:
  DistanceRelayWindowTest() {
    mho.PutLabel("D1");
    mho.PutPar(MhoPar::Zang, 90.0f);
    for (int k = 0; k < kDistanceZones; ++k) {
      mho.PutPar(Slot(MhoPar::PhaseReach1) + k, 0.0f);
      mho.PutPar(Slot(MhoPar::GroundReach1) + k, 0.0f);
    }
    mho.PutPar(Slot(MhoPar::PhaseReach1) + 1, 10.0f);
    mho.PutPar(Slot(MhoPar::PhaseTime1) + 1, 0.4f);
    diagram.Settings().distancePlaneMode = "phase";
    diagram.Calculation().frequency = 50.0f;
  }

  template <class T>
  T* Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Types the text into a value cell of a grid as the user would commit it.
  static void Type(QTableWidget& grid, int row, const char* text) {
    grid.setCurrentCell(row, 1);
    grid.item(row, 1)->setText(text);
  }
  std::string Cell(QTableWidget& grid, int row) { return FromQString(grid.item(row, 1)->text()); }

  DistanceModels models{diagram};
  DistanceRelayProcedures procedures{diagram, models};
  TDistrel mhoWindow{diagram, models.mho, procedures, PlainRxPane, nullptr};
  TPolyRel polygonWindow{diagram, models.polygon, procedures, PlainRxPane, nullptr};
  TComp& mho = Place("measZ_d_img");
  TComp& polygon = Place("polyg_d_img", 300, 100);
};

TEST_F(DistanceRelayWindowTest, ScaleButtonsStopAt36AndDecreaseNotAtSmallScale) {
  auto* inc = Child<QToolButton>(mhoWindow, "IncBut");
  for (int i = 0; i < 40; ++i) inc->click();
  EXPECT_EQ(mhoWindow.Scale().Step(), 36);
  mhoWindow.SetSmallScale(true);
  Child<QToolButton>(mhoWindow, "DecBut")->click();
  EXPECT_EQ(mhoWindow.Scale().Step(), 36) << "Decrease scale does nothing at the small scale";
  mhoWindow.SetSmallScale(false);
  Child<QToolButton>(mhoWindow, "DecBut")->click();
  EXPECT_EQ(mhoWindow.Scale().Step(), 35);
  Child<QToolButton>(mhoWindow, "ResetBut")->click();
  EXPECT_EQ(mhoWindow.Scale().Step(), 0);
}

TEST_F(DistanceRelayWindowTest, NotesTypedInTheMainWindowsMemoAreStoredLineByLine) {
  procedures.ParameterShow(mho);
  QPlainTextEdit* memo = mhoWindow.MainMemo();
  ASSERT_EQ(memo->objectName(), "MatMemo");
  memo->show();
  QTest::keyClicks(memo, "one");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "two");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "three");
  EXPECT_EQ(mho.GetDescrG()[1], "one\xA3two\xA3three\xA3");
  EXPECT_EQ(Child<QPlainTextEdit>(mhoWindow, "CopyMemo")->toPlainText(), "one\ntwo\nthree");
}

TEST_F(DistanceRelayWindowTest, AManualGroupChangeInAutomaticModeWarns) {
  procedures.ParameterShow(mho);
  mhoWindow.Item(DistanceItem::AutoMan)->trigger();
  EXPECT_EQ(mhoWindow.Item(DistanceItem::AutoMan)->text(), "A");
  mhoWindow.Item(DistanceItem::NextGroup)->trigger();
  auto* warning = Child<QLineEdit>(mhoWindow, "Warnedit");
  EXPECT_FALSE(warning->isHidden());
  EXPECT_EQ(warning->text(), "Warning: Parameter group reset in Auto-mode (OK)");
  EXPECT_EQ(mhoWindow.findChild<QMenu*>("GroupItem")->title(), "GROUP 2");
}

TEST_F(DistanceRelayWindowTest, TheActivationTestEvaluatesTheTypedImpedance) {
  procedures.ParameterShow(mho);
  mhoWindow.Item(DistanceItem::Activation)->trigger();
  auto* rect = Child<QTableWidget>(mhoWindow, "RectGrid");
  auto* polar = Child<QTableWidget>(mhoWindow, "PolarGrid");
  Type(*rect, 0, "3");
  Type(*rect, 1, "4");
  EXPECT_EQ(Cell(*polar, 0), "5.0");
  EXPECT_EQ(Cell(*polar, 1), "53.13");
  EXPECT_EQ(mhoWindow.Test().Impedance(), (TComplex{3.0f, 4.0f}));
  EXPECT_EQ(Child<QLineEdit>(mhoWindow, "PhaseEdit")->text(), QString::fromLatin1(" 2\xB0Z 0.4s"));
  EXPECT_EQ(Child<QLineEdit>(mhoWindow, "GroundEdit")->text(), " ------");
  EXPECT_TRUE(Child<QLineEdit>(mhoWindow, "PhaseEdit")->font().bold()) << "the phase loop is used";
  EXPECT_EQ(Child<QLabel>(mhoWindow, "RelayLabel")->text(), "Testing  D1");

  Type(*rect, 1, "4x");
  EXPECT_EQ(rect->property("colour").toString(), QColor(Qt::yellow).name());
  EXPECT_EQ(Child<QLineEdit>(mhoWindow, "PhaseEdit")->text(), "");
  EXPECT_EQ(Child<QLineEdit>(mhoWindow, "GroundEdit")->text(), "");

  Child<QToolButton>(mhoWindow, "CloseBut")->click();
  EXPECT_FALSE(mhoWindow.Item(DistanceItem::Activation)->isChecked());
}

TEST_F(DistanceRelayWindowTest, ZModeWritesReactancesAlongAlpha) {
  procedures.ParameterShow(polygon);
  QTableWidget* grid = polygonWindow.Grid();
  Type(*grid, 2, "90");
  polygonWindow.ZBut()->click();
  ASSERT_TRUE(polygonWindow.ZBut()->isChecked());
  EXPECT_FALSE(Child<QWidget>(polygonWindow, "PhasePanel")->isHidden());
  EXPECT_TRUE(models.polygon.Grid().GetOptionBit(nullptr, 2));

  Type(*polygonWindow.PhaseGrid(), 1, "5");
  EXPECT_EQ(Cell(*grid, 8), "5.0");
  Type(*grid, 2, "30");
  EXPECT_EQ(Cell(*grid, 8), "2.5") << "a new alpha keeps the typed Z";
  EXPECT_EQ(models.polygon.Grid().Text(8), "2.5");

  Type(*polygonWindow.GroundGrid(), 3, "z");
  EXPECT_TRUE(polygonWindow.GroundGrid()->property("yellow").toBool());
}

TEST_F(DistanceRelayWindowTest, AnInductanceIsWrittenIntoTheSelectedReactanceRow) {
  procedures.ParameterShow(polygon);
  polygonWindow.Grid()->setCurrentCell(10, 1);
  ASSERT_EQ(models.polygon.Grid().Title(10), "X2(21)");
  QLineEdit* henry = polygonWindow.HenryEdit();
  henry->clear();
  QTest::keyClicks(henry, "0.01");
  EXPECT_NEAR(std::stof(Cell(*polygonWindow.Grid(), 10)), 3.14159f, 1e-4f);
  EXPECT_EQ(models.polygon.Grid().Text(10), Cell(*polygonWindow.Grid(), 10));
}

}  // namespace
}  // namespace netprot
