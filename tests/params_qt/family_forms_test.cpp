// The windows of lines, coupled lines, feeders and loads in the running program: a click on
// the component opens its window, the keys edit it and OK stores it.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/text/grid_helpers.h"
#include "params/damage_curve_sheet.h"
#include "params/line_curve_page.h"
#include "params/param_grid.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class FamilyFormsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }
  void Tick(const char* box) { Child<QAction>(box)->setChecked(true); }
  void TypeIn(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
  }
  static bool Yellow(const QWidget& w) { return w.palette().color(QPalette::Base) == QColor(Qt::yellow); }
  // Both windows of a coupled-line component of two lines, shown by a click and "Mutual".
  void OpenCoupledLines(TComp& coupled) {
    coupled.PutPar(CoupledLinesPar::Lines, 2.0f);
    Tick("TLBox");
    Click(coupled);
    QWidget* lines = Form("TLineDataForm");
    ASSERT_TRUE(lines->isVisible());
    QTest::mouseClick(In<QPushButton>(lines, "MutualBut"), Qt::LeftButton);
    ASSERT_TRUE(Form("TMutualDataForm")->isVisible());
  }
};

TEST_F(FamilyFormsTest, ALineOpensItsWindowAndOkStoresTheTypedValues) {
  TComp& line = Place("Trline_d", 320, 112);
  line.PutPar(LinePar::R1, 0.05f);
  line.PutPar(LinePar::X1, 0.4f);
  line.PutPar(LinePar::Length, 10.0f);
  line.PutLabel("L7");
  Tick("TLBox");
  Click(line);
  QWidget* form = Form("TTrLineForm");
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "L7");
  auto* ohms = In<QTableWidget>(form, "OhmRectGrid");
  EXPECT_FALSE(ohms->isVisible());
  QTest::mouseClick(In<QToolButton>(form, "OhmBut"), Qt::LeftButton);
  ASSERT_TRUE(ohms->isVisible());
  EXPECT_EQ(Cell(*ohms, 0, 1), "0.5");
  EXPECT_EQ(Cell(*ohms, 1, 1), "4.0");

  Type(*In<QTableWidget>(form, "KmRectGrid"), 0, 1, "0.1");
  EXPECT_EQ(Cell(*ohms, 0, 1), "1.0");
  TypeIn(*In<QLineEdit>(form, "LengthEdit"), "x");
  EXPECT_TRUE(Yellow(*In<QLineEdit>(form, "LengthEdit")));
  TypeIn(*In<QLineEdit>(form, "LengthEdit"), "20");
  EXPECT_FALSE(Yellow(*In<QLineEdit>(form, "LengthEdit")));
  EXPECT_EQ(Cell(*ohms, 0, 1), "2.0");
  EXPECT_EQ(line.GetPar(LinePar::R1), 0.05f);  // only the window has it yet
  QTest::mouseClick(In<QPushButton>(form, "OKBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FLOAT_EQ(line.GetPar(LinePar::R1), 0.1f);
  EXPECT_FLOAT_EQ(line.GetPar(LinePar::Length), 20.0f);
}

// A line grid that the focus leaves for another control keeps no cell selected; the focus
// moving within the grid (into its editor) does not count as leaving. The focus changes are
// announced as the application does: a tool window of the offscreen platform takes none.
TEST_F(FamilyFormsTest, ALineGridLeftByTheFocusKeepsNoCellSelected) {
  TComp& line = Place("Trline_d", 320, 112);
  Tick("TLBox");
  Click(line);
  QWidget* form = Form("TTrLineForm");
  ASSERT_TRUE(form->isVisible());
  auto* grid = In<QTableWidget>(form, "KmRectGrid");
  auto* other = In<QTableWidget>(form, "KmPolarGrid");
  auto* length = In<QLineEdit>(form, "LengthEdit");
  grid->setCurrentCell(1, 1);
  other->setCurrentCell(0, 1);
  grid->editItem(grid->currentItem());
  QWidget* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  Q_EMIT qApp->focusChanged(grid, editor);
  EXPECT_EQ(grid->currentRow(), 1) << "the grid's own editor";
  Q_EMIT qApp->focusChanged(editor, length);
  EXPECT_EQ(grid->currentItem(), nullptr);
  EXPECT_TRUE(grid->selectedItems().isEmpty());
  EXPECT_EQ(other->currentRow(), 0) << "a grid the focus was not in";
  Q_EMIT qApp->focusChanged(other, grid);
  EXPECT_EQ(other->currentItem(), nullptr);
  EXPECT_TRUE(other->selectedItems().isEmpty());
  // The damage-curve rows too, left for the diagram: the window shown again has no row
  // chosen for a key typed at once.
  auto* curve = In<QTableWidget>(form, "CurveGrid");
  curve->setCurrentCell(line_curve_row::Current, 1);
  Q_EMIT qApp->focusChanged(curve, &window->View());
  EXPECT_EQ(curve->currentItem(), nullptr);
  EXPECT_TRUE(curve->selectedItems().isEmpty());
}

// The damage-curve page: "In Use" reads yes in red or no in black, and "Hint" shows the note
// on the rows until it is put up or the page is left.
TEST_F(FamilyFormsTest, TheLinesCurvePageSaysYesOrNoAndHasItsHint) {
  TComp& line = Place("Trline_d", 320, 112);
  Tick("TLBox");
  Click(line);
  QWidget* form = Form("TTrLineForm");
  ASSERT_TRUE(form->isVisible());
  auto* pages = In<QTabWidget>(form, "ParamPages");
  pages->setCurrentIndex(1);
  auto* grid = In<QTableWidget>(form, "CurveGrid");
  const int inUse = line_curve_row::InUse;
  EXPECT_EQ(Cell(*grid, inUse, 1), "no");
  EXPECT_EQ(grid->item(inUse, 1)->foreground().color(), QColor(Qt::black));
  QTest::mouseClick(In<QPushButton>(form, "DamageCurveBut"), Qt::LeftButton);
  EXPECT_EQ(Cell(*grid, inUse, 1), "yes");
  EXPECT_EQ(grid->item(inUse, 1)->foreground().color(), QColor(Qt::red));

  auto* hint = In<QPushButton>(form, "CurveHelpBut");
  auto* memo = In<QPlainTextEdit>(form, "CurveMemo");
  EXPECT_FALSE(memo->isVisible());
  QTest::mouseClick(hint, Qt::LeftButton);
  EXPECT_TRUE(hint->isChecked());
  EXPECT_TRUE(memo->isVisible());
  pages->setCurrentIndex(0);
  pages->setCurrentIndex(1);
  EXPECT_FALSE(hint->isChecked());
  EXPECT_FALSE(memo->isVisible());
  QTest::mouseClick(In<QPushButton>(form, "CurveCancelBut"), Qt::LeftButton);
}

// The colour cell of a damage curve opens the colours at every click, also on the cell that
// is the current one since a colour was picked (the line's curve page, the transformer's
// curve sheet).
TEST_F(FamilyFormsTest, AClickOnTheColourCellOpensTheColoursAlsoWhenItIsCurrent) {
  struct Case {
    const char* image;
    const char* box;
    const char* windowClass;
    int row;  // of the colour, and its column
    int col;
  };
  const Case cases[] = {{"Trline_d", "TLBox", "TTrLineForm", line_curve_row::Color, 1},
                        {"trafoyy_d", "Trafo2wBox", "TGridForm", curve_row::Colour - 1, 2}};
  int x = 224;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowClass);
    Tick(c.box);
    TComp& component = Place(c.image, x += 96, 112);
    Click(component);
    QWidget* form = Form(c.windowClass);
    ASSERT_TRUE(form->isVisible());
    if (auto* pages = form->findChild<QTabWidget*>("ParamPages"))
      pages->setCurrentIndex(1);
    else
      QTest::mouseClick(In<QToolButton>(form, "CurveBut"), Qt::LeftButton);
    auto* grid = In<QTableWidget>(form, "CurveGrid");
    auto* colours = In<QWidget>(form, "ColorPanel");
    const QPoint cell = grid->visualRect(grid->model()->index(c.row, c.col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(colours->isVisible());
    // Swatch column 1, row 2: colour 7.
    const int step = ColorGridSize().cell + ColorGridSize().gap;
    QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(step + step / 2, 2 * step + step / 2));
    EXPECT_FALSE(colours->isVisible());
    EXPECT_EQ(Cell(*grid, c.row, c.col), "7");
    ASSERT_EQ(grid->currentRow(), c.row);
    for (int again = 0; again < 2; ++again) {
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
      EXPECT_TRUE(colours->isVisible()) << again;
    }
    QTest::mouseClick(In<QPushButton>(form, c.windowClass == std::string_view("TGridForm") ? "CancelBut"
                                                                                          : "CurveCancelBut"),
                      Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
  }
}

// The line's "Voltage" is not typed here: a click on it leaves the damage time typed before,
// and the keys typed next change no row.
TEST_F(FamilyFormsTest, KeysTypedOnTheLinesVoltageRowChangeNoRow) {
  TComp& line = Place("Trline_d", 320, 112);
  Tick("TLBox");
  Click(line);
  QWidget* form = Form("TTrLineForm");
  ASSERT_TRUE(form->isVisible());
  In<QTabWidget>(form, "ParamPages")->setCurrentIndex(1);
  auto* grid = In<QTableWidget>(form, "CurveGrid");
  grid->setCurrentCell(line_curve_row::Time, 1);
  grid->editItem(grid->item(line_curve_row::Time, 1));
  TypeIntoGrid(*grid, "2");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(line_curve_row::Voltage, 1)).center());
  TypeIntoGrid(*grid, "10000");
  EXPECT_EQ(Cell(*grid, line_curve_row::Time, 1), "2");
  for (int row = 0; row < kLineCurveRows; ++row) EXPECT_EQ(Cell(*grid, row, 1).find("0000"), std::string::npos) << row;
  QTest::mouseClick(In<QPushButton>(form, "CurveOKBut"), Qt::LeftButton);
  EXPECT_EQ(line.GetPar(LinePar::DamageTime), 2.0f);
}

// A key in a base edit of the feeder or line window hides the per-unit calculator and
// brings the update panel to the window's top left corner, over its controls, where the
// mouse drags it by its labels.
TEST_F(FamilyFormsTest, ABaseEditHidesTheCalculatorAndTheUpdatePanelFloats) {
  struct Case {
    const char* image;
    const char* box;
    const char* windowClass;
    const char* puCalc;
  };
  const Case cases[] = {{"feeder_d", "FeedBox", "TFeederForm", "PuCalcBut"},
                        {"Trline_d", "TLBox", "TTrLineForm", "puCalcBut"}};
  int x = 224;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowClass);
    TComp& component = Place(c.image, x += 96, 112);
    Tick(c.box);
    Click(component);
    QWidget* form = Form(c.windowClass);
    ASSERT_TRUE(form->isVisible());
    QTest::mouseClick(In<QToolButton>(form, "PuBut"), Qt::LeftButton);
    QTest::mouseClick(In<QPushButton>(form, c.puCalc), Qt::LeftButton);
    QWidget* calculator = Form("TPuForm");
    ASSERT_TRUE(calculator->isVisible());
    EXPECT_TRUE(Diagram().Editing().perUnitCalculatorShown);
    TypeIn(*In<QLineEdit>(form, "MVAEdit"), "5");
    EXPECT_FALSE(calculator->isVisible());
    EXPECT_FALSE(Diagram().Editing().perUnitCalculatorShown);

    auto* panel = In<QWidget>(form, "UpdatePanel");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), form);
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    const auto mouse = [](QWidget* on, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
      const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, QPointF(at), on->mapToGlobal(QPointF(at)), button, held, {});
      QApplication::sendEvent(on, &event);
    };
    QWidget* label = panel->findChild<QLabel*>();
    mouse(label, QEvent::MouseMove, {6, 4}, Qt::NoButton);
    mouse(label, QEvent::MouseButtonPress, {6, 4}, Qt::LeftButton);
    mouse(label, QEvent::MouseMove, {26, 14}, Qt::LeftButton);
    EXPECT_EQ(panel->pos(), QPoint(20, 10));
    mouse(label, QEvent::MouseButtonRelease, {26, 14}, Qt::NoButton);
    // Never out of the window, where its buttons could not be pressed.
    ExpectDraggedInside(*panel, *label);
    QTest::mouseClick(In<QPushButton>(panel, "CancelUpdateBut"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(In<QPushButton>(form, "CancelBut"), Qt::LeftButton);
  }
}

TEST_F(FamilyFormsTest, TheNumberOfCoupledLinesShowsTheirGrids) {
  TComp& coupled = Place("mutual8_d", 320, 112);
  coupled.PutPar(CoupledLinesPar::Lines, 2.0f);
  coupled.PutLabel("M1");
  Tick("TLBox");
  Click(coupled);
  QWidget* lines = Form("TLineDataForm");
  ASSERT_TRUE(lines->isVisible());
  EXPECT_TRUE(In<QTableWidget>(lines, "Line2Grid")->isVisible());
  EXPECT_FALSE(In<QTableWidget>(lines, "Line3Grid")->isVisible());
  auto* number = In<QLineEdit>(lines, "NumberEdit");
  TypeIn(*number, "9");
  EXPECT_TRUE(Yellow(*number));
  TypeIn(*number, "3");
  EXPECT_FALSE(Yellow(*number));
  EXPECT_TRUE(In<QTableWidget>(lines, "Line3Grid")->isVisible());
  EXPECT_FALSE(In<QTableWidget>(lines, "Line4Grid")->isVisible());
  QTest::mouseClick(In<QPushButton>(lines, "MutualBut"), Qt::LeftButton);
  QWidget* pairs = Form("TMutualDataForm");
  ASSERT_TRUE(pairs->isVisible());
  // The pair window is as wide as its title bar needs to show the caption whole.
  QApplication::processEvents();
  EXPECT_TRUE(pairs->windowTitle().contains("M1")) << pairs->windowTitle().toStdString();
  EXPECT_GE(TitleRoom(pairs->frameGeometry().width()), CaptionPixels(pairs->windowTitle()));
  for (const char* grid : {"Mutual12Grid", "Mutual13Grid", "Mutual23Grid"})
    EXPECT_TRUE(In<QTableWidget>(pairs, grid)->isVisible()) << grid;
  EXPECT_FALSE(In<QTableWidget>(pairs, "Mutual14Grid")->isVisible());
  // The copy's pair pickers come with their labels.
  for (const char* name : {"FromLabel", "FromGroup", "ToLabel", "ToGroup"})
    EXPECT_FALSE(In<QWidget>(pairs, name)->isVisible()) << name;
  QTest::mouseClick(In<QPushButton>(pairs, "ShowCopyBut"), Qt::LeftButton);
  for (const char* name : {"FromLabel", "FromGroup", "ToLabel", "ToGroup"})
    EXPECT_TRUE(In<QWidget>(pairs, name)->isVisible()) << name;
  QTest::mouseClick(In<QPushButton>(pairs, "OKBut"), Qt::LeftButton);
  QTest::mouseClick(In<QPushButton>(lines, "OKBut"), Qt::LeftButton);
  EXPECT_FALSE(lines->isVisible());
  EXPECT_EQ(coupled.GetPar(CoupledLinesPar::Lines), 3.0f);
}

// The title bar's close of either coupled-line window leaves it as OK does: what was typed
// goes into the component, and a click on the component shows the window again.
TEST_F(FamilyFormsTest, ACoupledLineWindowClosedByItsTitleBarIsWrittenAndComesBack) {
  TComp& coupled = Place("mutual8_d", 320, 112);
  ASSERT_NO_FATAL_FAILURE(OpenCoupledLines(coupled));
  QWidget* lines = Form("TLineDataForm");
  QWidget* pairs = Form("TMutualDataForm");
  Type(*In<QTableWidget>(pairs, "Mutual12Grid"), 2, 0, "0.25");
  pairs->close();
  EXPECT_FALSE(pairs->isVisible());
  EXPECT_EQ(coupled.GetPar(CoupledPairSlot(1, CoupledPairValue::R)), 0.25f);
  Type(*In<QTableWidget>(lines, "Line1Grid"), 3, 0, "0.5");
  lines->close();
  EXPECT_FALSE(lines->isVisible());
  EXPECT_EQ(coupled.GetPar(CoupledLineSlot(1, CoupledLineValue::X)), 0.5f);

  Click(coupled);
  EXPECT_TRUE(lines->isVisible());
  QTest::mouseClick(In<QPushButton>(lines, "MutualBut"), Qt::LeftButton);
  EXPECT_TRUE(pairs->isVisible());
  // A value that does not read keeps the window, as OK does.
  Type(*In<QTableWidget>(lines, "Line1Grid"), 3, 0, "x");
  lines->close();
  EXPECT_TRUE(lines->isVisible());
  EXPECT_EQ(coupled.GetPar(CoupledLineSlot(1, CoupledLineValue::X)), 0.5f);
  QTest::mouseClick(In<QPushButton>(lines, "CancelBut"), Qt::LeftButton);
  QTest::mouseClick(In<QPushButton>(pairs, "CancelBut"), Qt::LeftButton);
}

// Of the coupled-line windows' one-column grids, one the focus leaves keeps no cell selected:
// the window filled for the next component shows no chosen cell of the last use.
TEST_F(FamilyFormsTest, ACoupledLineGridLeftByTheFocusKeepsNoCellSelected) {
  TComp& coupled = Place("mutual8_d", 320, 112);
  ASSERT_NO_FATAL_FAILURE(OpenCoupledLines(coupled));
  QWidget* lines = Form("TLineDataForm");
  QWidget* pairs = Form("TMutualDataForm");
  auto* first = In<QTableWidget>(lines, "Line1Grid");
  auto* second = In<QTableWidget>(lines, "Line2Grid");
  auto* pair = In<QTableWidget>(pairs, "Mutual12Grid");
  first->setCurrentCell(3, 0);
  second->setCurrentCell(2, 0);
  pair->setCurrentCell(1, 0);
  Q_EMIT qApp->focusChanged(first, second);
  EXPECT_EQ(first->currentItem(), nullptr);
  EXPECT_TRUE(first->selectedItems().isEmpty());
  EXPECT_EQ(second->currentRow(), 2) << "the grid the focus went to";
  Q_EMIT qApp->focusChanged(pair, &window->View());
  EXPECT_EQ(pair->currentItem(), nullptr);
  EXPECT_TRUE(pair->selectedItems().isEmpty());
  QTest::mouseClick(In<QPushButton>(pairs, "CancelBut"), Qt::LeftButton);
  QTest::mouseClick(In<QPushButton>(lines, "CancelBut"), Qt::LeftButton);
}

// The parameter, line, coupled-line and feeder windows make their grids when first shown,
// not at start-up; shown, they hold the component's values all the same.
TEST_F(FamilyFormsTest, ParameterWindowsMakeTheirGridsWhenFirstShown) {
  QWidget* lines = Form("TLineDataForm");
  QWidget* pairs = Form("TMutualDataForm");
  for (QWidget* form : {lines, pairs, Form("TFeederForm"), Form("TTrLineForm"), Form("TGridForm")})
    EXPECT_TRUE(form->findChildren<QTableWidget*>().isEmpty()) << form->objectName().toStdString();
  TComp& coupled = Place("mutual8_d", 320, 112);
  coupled.PutPar(CoupledLinesPar::Lines, 2.0f);
  coupled.PutPar(CoupledLineSlot(2, CoupledLineValue::X), 0.375f);
  Tick("TLBox");
  Click(coupled);
  ASSERT_TRUE(lines->isVisible());
  EXPECT_EQ(Cell(*In<QTableWidget>(lines, "Line2Grid"), 3, 0), "0.375");
  EXPECT_TRUE(pairs->findChildren<QTableWidget*>().isEmpty()) << "not shown yet";
}

TEST_F(FamilyFormsTest, AFeederOpensItsWindowReadOnlyAndASecondClickEditsIt) {
  TComp& feeder = Place("feeder_d", 320, 112);
  feeder.PutLabel("F1");
  Tick("FeedBox");
  Click(feeder);
  QWidget* form = Form("TFeederForm");
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "F1");
  auto* ohms = In<QTableWidget>(form, "OhmRectGrid");
  EXPECT_FALSE(ohms->isEnabled());
  Click(feeder);
  ASSERT_TRUE(ohms->isEnabled());
  EXPECT_TRUE(In<QCheckBox>(form, "OhmCheckBox")->isChecked());
  Type(*ohms, 2, 1, "3");  // R1
  EXPECT_EQ(feeder.GetPar(FeederPar::R1), 0.1f);
  QTest::mouseClick(In<QPushButton>(form, "OKBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(feeder.GetPar(FeederPar::R1), 3.0f);
  // Shown again and edited, no cell of the last use is chosen.
  Click(feeder);
  Click(feeder);
  ASSERT_TRUE(ohms->isEnabled());
  EXPECT_FALSE(ohms->currentIndex().isValid());
}

// Closed from its title bar, the window is left as for the diagram: what was typed is stored
// then, not by a later click on another feeder, and the next click opens it afresh.
TEST_F(FamilyFormsTest, AFeederWindowClosedByItsTitleBarStoresWhatWasTyped) {
  TComp& feeder = Place("feeder_d", 320, 112);
  feeder.PutLabel("F1");
  TComp& other = Place("feeder_d", 480, 112);
  other.PutLabel("F2");
  Tick("FeedBox");
  Click(feeder);
  Click(feeder);
  QWidget* form = Form("TFeederForm");
  auto* ohms = In<QTableWidget>(form, "OhmRectGrid");
  ASSERT_TRUE(ohms->isEnabled());
  Type(*ohms, 2, 1, "3");  // R1
  form->windowHandle()->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(feeder.GetPar(FeederPar::R1), 3.0f);
  Click(other);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "F2");
  EXPECT_FALSE(ohms->isEnabled());
}

// An unreasonable value on the Power page shows the warning; its "?" explains it in a panel
// over the page, which the user drags inside the window only.
TEST_F(FamilyFormsTest, TheFeedersWarningIsExplainedInAPanelDraggedInsideTheWindow) {
  TComp& feeder = Place("feeder_d", 320, 112);
  Tick("FeedBox");
  Click(feeder);
  QWidget* form = Form("TFeederForm");
  ASSERT_TRUE(form->isVisible());
  In<QTabWidget>(form, "ParamPages")->setCurrentIndex(1);
  Click(feeder);
  auto* currents = In<QTableWidget>(form, "CurrentGrid");
  ASSERT_TRUE(currents->isEnabled());
  Type(*currents, 2, 1, "0");  // I3ph
  auto* why = In<QPushButton>(form, "PowerWarningBut");
  ASSERT_TRUE(why->isVisible());
  QTest::mouseClick(why, Qt::LeftButton);
  auto* panel = In<QWidget>(form, "WarningPanel");
  ASSERT_TRUE(panel->isVisible());
  ExpectDraggedInside(*panel, *In<QPlainTextEdit>(form, "WarningMemo")->viewport());
  QTest::mouseClick(In<QPushButton>(form, "PowerCancelBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

// The feeder window's help memo goes at its "( X )" corner, and with the window: after
// Cancel the window shows none.
TEST_F(FamilyFormsTest, TheFeedersHelpMemoClosesAtItsCornerAndWithTheWindow) {
  TComp& feeder = Place("feeder_d", 320, 112);
  Tick("FeedBox");
  Click(feeder);
  QWidget* form = Form("TFeederForm");
  ASSERT_TRUE(form->isVisible());
  auto* help = In<QPlainTextEdit>(form, "HelpMemo");
  QTest::mouseClick(In<QPushButton>(form, "HintBut"), Qt::LeftButton);
  ASSERT_TRUE(help->isVisible());
  QWidget* body = help->viewport();
  QTest::mouseClick(body, Qt::LeftButton, {}, body->mapFrom(help, QPoint(60, 8)));
  EXPECT_TRUE(help->isVisible()) << "the help's own first line";
  QTest::mouseClick(body, Qt::LeftButton, {}, body->mapFrom(help, QPoint(8, 8)));
  EXPECT_FALSE(help->isVisible());

  QTest::mouseClick(In<QPushButton>(form, "HintBut"), Qt::LeftButton);
  ASSERT_TRUE(help->isVisible());
  QTest::mouseClick(In<QPushButton>(form, "CancelBut"), Qt::LeftButton);
  ASSERT_FALSE(form->isVisible());
  Click(feeder);
  ASSERT_TRUE(form->isVisible());
  EXPECT_FALSE(help->isVisible());
}

TEST_F(FamilyFormsTest, TheAdvancedMenuOpensTheLoadsWindowAndCancelKeepsTheScenario) {
  Diagram().Settings().loadScenario = 'A';
  Child<QAction>("LoadItem")->trigger();
  QWidget* form = Form("TLoadForm");
  ASSERT_TRUE(form->isVisible());
  EXPECT_TRUE(In<QRadioButton>(form, "ScenABut")->isChecked());
  In<QRadioButton>(form, "ScenCBut")->click();
  EXPECT_EQ(Diagram().Settings().loadScenario, 'C');
  QTest::mouseClick(In<QPushButton>(form, "CancelBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Diagram().Settings().loadScenario, 'A');
}

// The loads window closed by its title bar comes back with the menu command; the scenario
// chosen stays, the factor typed is not stored.
TEST_F(FamilyFormsTest, TheLoadsWindowClosedByItsTitleBarComesBackWithTheMenu) {
  Child<QAction>("LoadItem")->trigger();
  QWidget* form = Form("TLoadForm");
  ASSERT_TRUE(form->isVisible());
  In<QRadioButton>(form, "ScenBBut")->click();
  auto* factor = In<QLineEdit>(form, "ScalingEdit");
  factor->setFocus();
  factor->selectAll();
  QTest::keyClicks(factor, "2");
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Diagram().Settings().loadScenario, 'B');
  EXPECT_EQ(Diagram().Settings().loadMultiplier, 1.0f);
  Child<QAction>("LoadItem")->trigger();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(factor->text(), "1");
  QTest::mouseClick(In<QPushButton>(form, "CancelBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(FamilyFormsTest, ALoadShowsItsPowersAndItsScenariosAreEditedBesideTheParameterWindow) {
  TComp& load = Place("Load_d", 320, 112);
  load.PutPar(LoadPar::VA, 1000.0f);
  load.PutPar(LoadPar::Vn, 400.0f);
  load.PutPar(LoadPar::Pf, 0.8f);
  Tick("FeedBox");
  QTest::mouseDClick(&window->View(), Qt::LeftButton, {},
                     QPoint(load.Left() + load.Width() / 2, load.Top() + load.Height() / 2));
  QWidget* form = Form("TGridForm");
  ASSERT_TRUE(form->isVisible());
  auto* modes = In<QTableWidget>(form, "LoadGrid");
  ASSERT_TRUE(modes->isVisible());
  EXPECT_EQ(ReadCellNumber(Cell(*modes, 0, 1)), 800.0f);
  EXPECT_EQ(ReadCellNumber(Cell(*modes, 1, 1)), 600.0f);

  QTest::mouseClick(In<QPushButton>(form, "ScenBut"), Qt::LeftButton);
  QWidget* scenarios = Form("TScenarioForm");
  ASSERT_TRUE(scenarios->isVisible());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(In<QLabel>(scenarios, "LoadGridLabel")->isVisible());
  EXPECT_EQ(In<QLabel>(scenarios, "LoadGridLabel")->text(), "Power in other ways");
  // "help" widens the window to the note's right edge and 10 pixels more, and back.
  const int width = scenarios->width();
  auto* help = In<QToolButton>(scenarios, "HelpBut");
  auto* note = In<QPlainTextEdit>(scenarios, "HelpMemo");
  QTest::mouseClick(help, Qt::LeftButton);
  ASSERT_TRUE(note->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(scenarios->width(), note->geometry().right() + 1 + 10);
  QTest::mouseClick(help, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(scenarios->width(), width);
  auto* params = In<QTableWidget>(scenarios, "ParamGrid");
  // Each scenario's label stands over its column.
  for (int s = 0; s < 3; ++s) {
    const char* name = s == 0 ? "ScenALabel" : s == 1 ? "ScenBLabel" : "ScenCLabel";
    const int column = params->viewport()->mapTo(scenarios, QPoint(params->columnViewportPosition(s + 1), 0)).x();
    EXPECT_LE(std::abs(In<QLabel>(scenarios, name)->mapTo(scenarios, QPoint(0, 0)).x() - column), 2) << name;
  }
  // Of the two grids, the one the focus leaves keeps no cell selected.
  auto* modeGrid = In<QTableWidget>(scenarios, "LoadGrid");
  params->setCurrentCell(1, 1);
  modeGrid->setCurrentCell(0, 2);
  Q_EMIT qApp->focusChanged(modeGrid, params);
  EXPECT_EQ(modeGrid->currentItem(), nullptr);
  EXPECT_EQ(params->currentRow(), 1);
  const std::array<const char*, 4> typed = {"1000", "400", "0.9", "1"};
  for (int row = 1; row <= 4; ++row) Type(*params, row, 1, typed[static_cast<std::size_t>(row - 1)]);
  QTest::mouseClick(In<QPushButton>(scenarios, "OKBut"), Qt::LeftButton);
  EXPECT_FALSE(scenarios->isVisible());
  EXPECT_EQ(load.GetDescrP1(1), "1000 400 0.9 1 ");

  // Closed by its title bar the window stores nothing, neither then nor when the parameter
  // window moves on to another load, and opens no more for it.
  QTest::mouseClick(In<QPushButton>(form, "ScenBut"), Qt::LeftButton);
  ASSERT_TRUE(scenarios->isVisible());
  Type(*params, 1, 1, "2000");
  scenarios->close();
  EXPECT_FALSE(scenarios->isVisible());
  EXPECT_EQ(load.GetDescrP1(1), "1000 400 0.9 1 ");
  TComp& other = Place("Load_d", 480, 112);
  QTest::mouseDClick(&window->View(), Qt::LeftButton, {},
                     QPoint(other.Left() + other.Width() / 2, other.Top() + other.Height() / 2));
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(load.GetDescrP1(1), "1000 400 0.9 1 ");
  EXPECT_FALSE(scenarios->isVisible());
  QTest::mouseClick(In<QPushButton>(form, "ScenBut"), Qt::LeftButton);
  EXPECT_TRUE(scenarios->isVisible());
  EXPECT_EQ(Cell(*params, 1, 1), "1");
}

TEST_F(FamilyFormsTest, ALoadsWindowClosedWhileItsScenariosShowComesBackForTheLoad) {
  TComp& load = Place("Load_d", 320, 112);
  Tick("FeedBox");
  const QPoint at(load.Left() + load.Width() / 2, load.Top() + load.Height() / 2);
  QTest::mouseDClick(&window->View(), Qt::LeftButton, {}, at);
  QWidget* form = Form("TGridForm");
  ASSERT_TRUE(form->isVisible());
  QTest::mouseClick(In<QPushButton>(form, "ScenBut"), Qt::LeftButton);
  QWidget* scenarios = Form("TScenarioForm");
  ASSERT_TRUE(scenarios->isVisible());
  form->windowHandle()->close();
  ASSERT_FALSE(form->isVisible());
  QTest::mouseDClick(&window->View(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scenarios->isVisible());
}

}  // namespace
}  // namespace netprot
