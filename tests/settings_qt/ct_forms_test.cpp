// The current-transformer windows in the running program: a click on a transformer opens
// its window, the keys and the picture edit it, and OK stores what the relays then use.

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "model/component/parameter_groups.h"
#include "model/kinds/measurement.h"
#include "model/relays/ct_data.h"
#include "model/text/number_text.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

using P = CurrentTransformerPar;

class CTFormsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    Child<QAction>("CTBox")->setChecked(true);
  }
};

TEST_F(CTFormsTest, ATransformerOpensItsWindowAndOkStoresADeltaNameplate) {
  TComp& ct = Place("CurrTrafo_d", 320, 112);
  TComp& relay = Place("PGQrelay_d", 420, 112);
  relay.PutipComp(&ct);
  ct.PutLabel("CT7");
  Click(ct);
  QWidget* form = Form("TCTForm");
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Current Transf. CT7");
  auto* grid = In<QTableWidget>(form, "ParamGrid");
  Type(*grid, 0, 1, "600");
  Type(*grid, 1, 1, "5");
  EXPECT_EQ(Cell(*grid, 3, 1), "120");
  {
    // A letter never reaches the cell, and either separator key types the program's.
    const std::string separator(1, GetDecimalSeparator());
    for (const char* keys : {"2x,5", "2.5"}) {
      Type(*grid, 1, 1, keys);
      EXPECT_EQ(Cell(*grid, 1, 1), "2" + separator + "5") << keys;
      EXPECT_EQ(Cell(*grid, 3, 1), "240") << keys;
    }
    Type(*grid, 1, 1, "5");
  }
  QWidget* picture = In<QWidget>(form, "ConnImage");
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(picture->width() / 2, picture->height() / 2));
  EXPECT_EQ(Cell(*grid, 2, 1), "1");
  EXPECT_EQ(Cell(*grid, 3, 1), "69.282");
  In<QComboBox>(form, "ModeBox")->setCurrentText("A-sec");
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 1.0f) << "only the window has it yet";

  QTest::mouseClick(In<QPushButton>(form, "OKBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(ct.GetPar(P::PrimaryCurrent), 600.0f);
  EXPECT_EQ(ct.GetPar(P::SecondaryCurrent), 5.0f);
  EXPECT_EQ(ct.GetPar(P::Connection), 1.0f);
  EXPECT_EQ(ct.GetPar(P::RelaySettingMode), 1.0f);
  const float ratio = 600.0f / (5.0f * 1.7320508f);
  EXPECT_EQ(ct.GetPar(P::Ratio), 69.282f) << "the ratio row as it reads";
  // The relay model sets the relay in secondary amperes through that ratio.
  EXPECT_FLOAT_EQ(GetFeedingCTData(relay).ratio, ratio);
  EXPECT_FLOAT_EQ(SettingToPrimaryFactor(&relay), ratio);
}

// A "Sum Current Transformer" shows its nameplate too; its connection is not chosen.
TEST_F(CTFormsTest, ASumTransformerOpensTheWindowWithoutAConnectionChoice) {
  TComp& sum = Place("sumtrafo_d", 320, 112);
  sum.PutPar(P::PrimaryCurrent, 300.0f);
  Click(sum);
  QWidget* form = Form("TCTForm");
  ASSERT_TRUE(form->isVisible());
  auto* grid = In<QTableWidget>(form, "ParamGrid");
  EXPECT_EQ(Cell(*grid, 0, 1), "300");
  Type(*grid, 5, 1, "2");
  QTest::mouseClick(In<QPushButton>(form, "ApplyBut"), Qt::LeftButton);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(sum.GetPar(P::Multiplier), 2.0f);
  QTest::mouseClick(In<QPushButton>(form, "CancelBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(sum.GetPar(P::Multiplier), 0.0f) << "Cancel stores the values shown on filling";
}

TEST_F(CTFormsTest, ASummingTransformerTakesAClickedTransformerOnOk) {
  TComp& summing = Place("CTspec_d", 320, 112);
  TComp& ct = Place("CurrTrafo_d", 420, 112);
  Click(summing);
  QWidget* form = Form("TSummingForm");
  ASSERT_TRUE(form->isVisible());
  Click(ct);
  auto* grid = In<QTableWidget>(form, "CTgrid");
  EXPECT_EQ(Cell(*grid, 2, 1), ct.GetID());
  Type(*grid, 2, 3, "180");
  QTest::mouseClick(In<QPushButton>(form, "OKbut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  ASSERT_NE(summing.GetpList(), nullptr);
  EXPECT_EQ(summing.GetpList()->components, (std::vector<CompHandle>{&summing, &ct}));
  EXPECT_EQ(summing.GetPar(4), 180.0f);
  EXPECT_EQ(summing.GetDescr(0, DescrSlot::Q2), ct.GetID() + "$");

  // The "del" column of the member's row offers its deletion, on that row.
  Click(summing);
  ASSERT_TRUE(form->isVisible());
  auto* del = In<QPushButton>(form, "DelBut");
  auto* rowCancel = In<QPushButton>(form, "RowCancelBut");
  EXPECT_FALSE(del->isVisible());
  const QRect cell = grid->visualRect(grid->model()->index(2, 6));
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
  ASSERT_TRUE(del->isVisible());
  const QRect row(grid->viewport()->mapTo(form, grid->visualRect(grid->model()->index(2, 0)).topLeft()),
                  grid->viewport()->mapTo(form, cell.bottomRight()));
  for (const QPushButton* button : {del, rowCancel}) {
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(row.contains(QPoint(row.center().x(), button->geometry().center().y())));
    EXPECT_GE(button->geometry().left(), row.left());
    EXPECT_LE(button->geometry().right(), row.right());
  }
  EXPECT_LE(del->geometry().right(), rowCancel->geometry().left()) << "side by side";
  QTest::mouseClick(del, Qt::LeftButton);
  EXPECT_EQ(summing.GetpList()->components, std::vector<CompHandle>{&summing});
  EXPECT_EQ(summing.GetDescr(0, DescrSlot::Q2), "");
  EXPECT_EQ(Cell(*grid, 2, 1), "");
}

// Filled for another summing transformer, the window keeps no keyboard place of its last use:
// no button of it holds the keyboard.
TEST_F(CTFormsTest, ASummingWindowFilledAgainHasTheKeyboardOnNoButton) {
  TComp& first = Place("CTspec_d", 320, 112);
  TComp& second = Place("CTspec_d", 420, 112);
  Click(first);
  QWidget* form = Form("TSummingForm");
  ASSERT_TRUE(form->isVisible());
  auto* apply = In<QPushButton>(form, "ApplyBut");
  apply->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(form->focusWidget(), apply);
  Click(second);
  ASSERT_TRUE(form->isVisible());
  EXPECT_NE(form->focusWidget(), apply);
}

// Closed by OK, Cancel or its title bar, a transformer's window lets the transformer go from
// the diagram's in-place panel (its marks and node line), so that Delete in the main window
// deletes nothing; so does the summing transformer's window.
TEST_F(CTFormsTest, AClosedWindowLeavesTheTransformerOnTheDiagram) {
  TComp& ct = Place("CurrTrafo_d", 320, 112);
  TComp& summing = Place("CTspec_d", 520, 112);
  const struct {
    TComp* component;
    const char* window;
    const char* button;  // none: the title bar's close
  } closings[] = {{&ct, "TCTForm", "OKBut"},          {&ct, "TCTForm", "CancelBut"},
                  {&ct, "TCTForm", nullptr},          {&summing, "TSummingForm", "OKbut"},
                  {&summing, "TSummingForm", "CloseBut"}, {&summing, "TSummingForm", nullptr}};
  for (const auto& closing : closings) {
    SCOPED_TRACE(std::string(closing.window) + " " + (closing.button != nullptr ? closing.button : "title bar"));
    Click(*closing.component);
    QWidget* form = Form(closing.window);
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(Diagram().Editing().panelComponent, closing.component);
    if (closing.button != nullptr)
      QTest::mouseClick(In<QPushButton>(form, closing.button), Qt::LeftButton);
    else
      form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Diagram().Editing().panelComponent, nullptr);
    QTest::keyClick(&window->View(), Qt::Key_Delete);
    EXPECT_TRUE(closing.component->IsInUse()) << "Delete deleted it";
  }
}

// The picture writes both delta connections with their sign: each third but the star's
// has ink right where its delta stands, before its "a-b" or "a-c".
TEST_F(CTFormsTest, TheConnectionPictureShowsTheDeltaSigns) {
  TComp& ct = Place("CurrTrafo_d", 320, 112);
  ct.PutPar(P::Connection, 2.0f);
  Click(ct);
  QWidget* picture = In<QWidget>(Form("TCTForm"), "ConnImage");
  ASSERT_NE(picture, nullptr);
  const QImage image = picture->grab().toImage();
  const QRgb face = image.pixel(image.width() - 1, 0);
  const auto inked = [&](int from, int to) {
    int count = 0;
    for (int x = from; x < to; ++x)
      for (int y = 0; y < image.height(); ++y) count += image.pixel(x, y) != face ? 1 : 0;
    return count;
  };
  const int w = image.width();
  EXPECT_GT(inked(w / 3, w / 3 + 9), 8) << "the delta of a-b";
  EXPECT_GT(inked(2 * w / 3, 2 * w / 3 + 9), 8) << "the delta of a-c";
}

}  // namespace
}  // namespace netprot
