// The distance relay windows offscreen: scale buttons, notes, group warning, the activation
// test panel, and the polygon window's Z mode and inductance entry.

#include "protection/distance/qt/distance_relay_window.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "../model/diagram_fixture.h"
#include "../support_qt/typed_keys.h"
#include "fakes.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/group_conditions.h"
#include "model/kinds/distance_relays.h"
#include "model/results/calculation_codes.h"
#include "model/text/grid_helpers.h"
#include "model/text/number_text.h"
#include "platform/qt/qt_text.h"
#include "protection/distance/distance_groups.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_notes.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/label_drag.h"
#include "protection/distance/polygon_reach_entry.h"
#include "protection/distance/qt/rx_diagram_view.h"
#include "settings/copy_group_window.h"
#include "settings/relay_group_switching.h"
#include "settings/settings_windows.h"
#include "silent_ports.h"
#include "temp_folder.h"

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
  // Clicks the value cell of a grid row, as the user opens the row's picker.
  static void ClickRow(QTableWidget& grid, int row) {
    grid.scrollToItem(grid.item(row, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, 1)).center());
  }
  // The editor open over a cell of the grid, none when no cell is being edited.
  static QLineEdit* OpenEditor(QTableWidget& grid) {
    for (auto* editor : grid.viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
      if (editor->isVisible()) return editor;
    return nullptr;
  }
  // Types the text into a value cell's editor, leaving it open: nothing is committed yet.
  static void TypeUncommitted(QTableWidget& grid, int row, const char* text) {
    grid.setCurrentCell(row, 1);
    grid.editItem(grid.item(row, 1));
    QLineEdit* editor = OpenEditor(grid);
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
  }
  // The text of a grid row in group g of the relay.
  static std::string GroupItem(const TComp& relay, int g, int row) {
    const std::optional<std::vector<std::string>> items = StoredGroupItems(relay.GetStringPar(g));
    return items && static_cast<std::size_t>(row) < items->size() ? (*items)[static_cast<std::size_t>(row)] : "";
  }
  DistanceRelayWindow& WindowOf(const TComp& relay) {
    return WindowKindOf(relay) == DistanceKind::Mho ? static_cast<DistanceRelayWindow&>(mhoWindow) : polygonWindow;
  }
  // Stores group g of the relay: its present values with one parameter changed.
  static void StoreGroup(TComp& relay, int g, int slot, float value) {
    std::string group;
    for (int i = 1; i <= relay.GetNpar(); ++i) group += FloatToText12(i == slot ? value : relay.GetPar(i)) + ";";
    relay.PutStringPar(g, group);
  }

  DistanceModels models{diagram};
  DistanceRelayProcedures procedures{diagram, models};
  testing::RecordingDialogs dialogs;
  SettingsWindows settingsWindows{diagram};
  TDistrel mhoWindow{diagram, models.mho, procedures, dialogs, settingsWindows, nullptr};
  TPolyRel polygonWindow{diagram, models.polygon, procedures, dialogs, settingsWindows, nullptr};
  TComp& mho = Place("measZ_d_img");
  TComp& polygon = Place("polyg_d_img", 300, 100);
};

TEST_F(DistanceRelayWindowTest, ScaleButtonsStopAt36AndDecreaseNotAtSmallScale) {
  auto* inc = Child<QToolButton>(mhoWindow, "IncBut");
  for (int i = 0; i < 40; ++i) inc->click();
  EXPECT_EQ(mhoWindow.Scale().Step(), 36);
  Child<QToolButton>(mhoWindow, "DecBut")->click();
  EXPECT_EQ(mhoWindow.Scale().Step(), 35);
  Child<QToolButton>(mhoWindow, "ResetBut")->click();
  EXPECT_EQ(mhoWindow.Scale().Step(), 0);

  // A relay of 0.03-ohm zones drawn after a fault: the scale is small.
  mho.PutPar(Slot(MhoPar::PhaseReach1) + 1, 0.03f);
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  ASSERT_TRUE(mhoWindow.Rx().Scale().smallScale);
  Child<QToolButton>(mhoWindow, "DecBut")->click();
  EXPECT_EQ(mhoWindow.Scale().Step(), 0) << "Decrease scale does nothing at the small scale";
}

// After a fault the R-X image is square, as large as its pane allows above the cursor
// read-out, and the read-out lies under it, never over it; without fault results the
// window is as narrow as its grid column.
TEST_F(DistanceRelayWindowTest, TheDiagramFillsItsPaneAboveTheReadOut) {
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  mhoWindow.show();
  QApplication::processEvents();
  auto* view = Child<RxDiagramView>(mhoWindow, "DistChar");
  auto* readOut = Child<QLineEdit>(mhoWindow, "ImpedEdit");
  ASSERT_FALSE(view->isHidden());
  const int side = view->Picture().width();
  EXPECT_EQ(view->Picture().height(), side);
  EXPECT_EQ(side, std::min(view->width(), view->height() - readOut->height() - 2));
  EXPECT_EQ(readOut->geometry(), QRect(0, side + 2, side, readOut->height()));

  const int withDiagram = mhoWindow.width();
  diagram.Calculation().applOp = ApplOpCode::LoadFlow;
  procedures.ParameterShow(mho);
  QApplication::processEvents();
  EXPECT_TRUE(view->isHidden());
  EXPECT_LE(mhoWindow.width(), withDiagram - side) << "narrowed by the diagram's width at least";
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  EXPECT_EQ(mhoWindow.width(), withDiagram) << "the width it had with the diagram";
}

// A window made narrower leaves its diagram pane taller than wide: the exported diagram and
// the one copied to the clipboard are still the square image.
TEST_F(DistanceRelayWindowTest, TheExportedDiagramIsTheSquareImage) {
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  mhoWindow.show();
  QApplication::processEvents();
  mhoWindow.resize(mhoWindow.minimumSizeHint().width(), mhoWindow.height() + 300);
  QApplication::processEvents();
  auto* view = Child<RxDiagramView>(mhoWindow, "DistChar");
  const int side = view->Picture().width();
  ASSERT_GT(view->height(), side + view->ReadoutSpace() + 100) << "the pane is taller than the image";

  const testing::TempFolder folder("distance_export");
  const std::filesystem::path file = folder.path() / "diagram.svg";
  ASSERT_TRUE(mhoWindow.ExportPicture(file, PictureFileFormat::Svg).ok);
  std::ifstream in(file);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string viewBox = "viewBox=\"0 0 " + std::to_string(side) + " " + std::to_string(side) + "\"";
  EXPECT_NE(svg.find(viewBox), std::string::npos) << svg.substr(0, 300);

  mhoWindow.Item(DistanceItem::CopyToClipboard)->trigger();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(side, side));
}

// A new time on show draws both R-X diagrams again, with the loops of that time.
TEST_F(DistanceRelayWindowTest, ANewTimeOnShowRedrawsBothDiagrams) {
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  procedures.ParameterShow(polygon);
  ASSERT_NE(mhoWindow.LastRedraw(), "RedrawDistanceRelay");
  diagram.Calculation().displayTime = 0.5f;
  diagram.Events().displayTimeChanged.Notify();
  for (DistanceRelayWindow* window :
       {static_cast<DistanceRelayWindow*>(&mhoWindow), static_cast<DistanceRelayWindow*>(&polygonWindow)}) {
    EXPECT_EQ(window->LastRedraw(), "RedrawDistanceRelay");
    EXPECT_EQ(window->View().Inputs().resultTime, 0.5f);
  }
}

// The captions and hints of the two windows, the buttons over the R-X image, and the grid's
// cell that opens for typing unless the selected cell is only highlighted.
TEST_F(DistanceRelayWindowTest, CaptionsHintsAndButtonsOfTheTwoWindows) {
  struct Texts {
    const char* copy;
    const char* lineButtonHint;
    const char* hideParametersHint;
    const char* autoManHint;
    const char* exportTitle;
    const char* bitmapFilter;
  };
  const Texts mhoTexts{"&Copy to clipboard",
                       "Click tr.lines or trafos to draw impedance",
                       "Hide the list of parameters",
                       "Auto/Man for relay group change",
                       "Export diagram",
                       "bitmap file"};
  const Texts polygonTexts{
      "&Copy to Clipboard", "Click tr.lines to draw impedance", "hide the parameter table", "", "", "Bitmap"};
  for (auto [window, texts] :
       {std::pair<DistanceRelayWindow*, Texts>{&mhoWindow, mhoTexts}, {&polygonWindow, polygonTexts}}) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ(window->Item(DistanceItem::CopyToClipboard)->text(), texts.copy);
    EXPECT_EQ(Child<QToolButton>(*window, "CompBut")->toolTip(), texts.lineButtonHint);
    EXPECT_EQ(window->Item(DistanceItem::HideParameters)->toolTip(), texts.hideParametersHint);
    EXPECT_EQ(window->Item(DistanceItem::AutoMan)->property("hint").toString(), texts.autoManHint);
    EXPECT_STREQ(window->ExportTitle(), texts.exportTitle);
    EXPECT_EQ(window->ExportFilters()[1].label, texts.bitmapFilter);
    EXPECT_FALSE(window->Item(DistanceItem::Highlight)->isChecked());
    // The File menu: export, copy, saved views, exit.
    const auto* file = qobject_cast<QMenu*>(window->Item(DistanceItem::Export)->parent());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions(),
              (QList<QAction*>{window->Item(DistanceItem::Export), window->Item(DistanceItem::CopyToClipboard),
                               window->Item(DistanceItem::SaveRecall), window->Item(DistanceItem::Exit)}));
    // Options and View in their order: the diagram's hide items before the grid's, the line
    // markers last; the notes first, the activation test last.
    const auto names = [](const QMenu& menu) {
      QStringList list;
      for (const QAction* action : menu.actions()) list << action->objectName();
      return list;
    };
    const auto* options = qobject_cast<QMenu*>(window->Item(DistanceItem::HideParameters)->parent());
    const auto* view = qobject_cast<QMenu*>(window->Item(DistanceItem::Notes)->parent());
    ASSERT_NE(options, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(names(*options), (QStringList{"ShowButtonsItem", "HighlightItem", "GridColorItem", "LoadZoneItem",
                                            "LoadNameItem", "OosZoneItem", "OosNameItem", "SymbolItem",
                                            "ImpedancesItem", "HideParamItem", "HideTitleItem", "LineMarkersItem"}));
    EXPECT_EQ(names(*view), (QStringList{"NotesItem", "Zone1Item", "Zone2Item", "Zone3Item", "Zone4Item", "Zone5Item",
                                         "ZLineItem", "AxisUnitsItem", "KeepScaleItem", "ActivationItem"}));

    // The scale buttons 80 pixels down the image, 8 in; the line buttons under them.
    auto* image = window->findChild<RxDiagramView*>();
    auto* increase = Child<QToolButton>(*window, "IncBut");
    auto* lines = Child<QToolButton>(*window, "CompBut");
    EXPECT_EQ(increase->parentWidget(), image);
    EXPECT_EQ(increase->pos(), QPoint(8, 80));
    EXPECT_EQ(lines->pos(), QPoint(8, 80 + increase->height()));
    EXPECT_EQ(Child<QToolButton>(*window, "ClearCompBut")->pos(), QPoint(8 + lines->width(), lines->y()));
  }
  EXPECT_EQ(Child<QToolButton>(polygonWindow, "ZBut")->y(), Child<QToolButton>(polygonWindow, "ParamBut")->y());

  // Unchecked, a click on a value cell opens it for typing; checked, it is only selected.
  procedures.ParameterShow(mho);
  mhoWindow.show();
  QTableWidget* grid = mhoWindow.Grid();
  const auto click = [grid](int row) {
    grid->scrollToItem(grid->item(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
  };
  const auto editing = [grid] {
    const QList<QLineEdit*> editors = grid->viewport()->findChildren<QLineEdit*>();
    return std::any_of(editors.begin(), editors.end(), [](const QLineEdit* e) { return e->isVisible(); });
  };
  click(RowOfSlot(kMhoSlots.lineImpedance));
  EXPECT_TRUE(editing());
  mhoWindow.Item(DistanceItem::Highlight)->setChecked(true);
  click(RowOfSlot(kMhoSlots.lineAngle));
  EXPECT_FALSE(editing());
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

  // A relay whose pin is on no bus is tested with the typed impedance all the same.
  mho.Marks().voltagePinOffNetwork = true;
  mhoWindow.Item(DistanceItem::Activation)->trigger();
  Type(*rect, 1, "4");
  EXPECT_EQ(Child<QLineEdit>(mhoWindow, "PhaseEdit")->text(), QString::fromLatin1(" 2\xB0Z 0.4s"));
  EXPECT_EQ(Child<QLineEdit>(mhoWindow, "GroundEdit")->text(), " ------");
}

// Every key typed into a test grid's open cell converts it into the other grid and tests
// again; the editor keeps what is being typed.
TEST_F(DistanceRelayWindowTest, TheActivationTestAnswersAtEveryKey) {
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  mhoWindow.show();
  mhoWindow.Item(DistanceItem::Activation)->trigger();
  QApplication::processEvents();
  auto* rect = Child<QTableWidget>(mhoWindow, "RectGrid");
  auto* polar = Child<QTableWidget>(mhoWindow, "PolarGrid");
  auto* phase = Child<QLineEdit>(mhoWindow, "PhaseEdit");
  Type(*rect, 0, "3");
  const auto typeInto = [](QTableWidget& grid, int row) {
    grid.setCurrentCell(row, 1);
    grid.editItem(grid.item(row, 1));
    QLineEdit* editor = OpenEditor(grid);
    if (editor != nullptr) editor->selectAll();
    return editor;
  };

  QLineEdit* editor = typeInto(*rect, 1);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "4");
  EXPECT_EQ(Cell(*polar, 0), "5.0");
  EXPECT_EQ(Cell(*polar, 1), "53.13");
  EXPECT_EQ(mhoWindow.Test().Impedance(), (TComplex{3.0f, 4.0f}));
  EXPECT_EQ(phase->text(), QString::fromLatin1(" 2\xB0Z 0.4s"));
  QTest::keyClicks(editor, "x");
  EXPECT_EQ(rect->property("colour").toString(), QColor(Qt::yellow).name());
  EXPECT_EQ(phase->text(), "");
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_EQ(rect->property("colour").toString(), QColor(Qt::white).name());
  EXPECT_EQ(phase->text(), QString::fromLatin1(" 2\xB0Z 0.4s"));
  EXPECT_EQ(editor->text(), "4") << "the open editor keeps the typed text";
  ASSERT_EQ(OpenEditor(*rect), editor);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the grid commits the editor after the key
  EXPECT_EQ(Cell(*rect, 1), "4");

  editor = typeInto(*polar, 0);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "10");
  EXPECT_NEAR(mhoWindow.Test().Impedance().re, 6.0f, 1e-3f) << "| Z | 10 at the angle already there";
  EXPECT_NEAR(mhoWindow.Test().Impedance().im, 8.0f, 1e-3f);
  EXPECT_NE(Cell(*rect, 0), "3");
}

// The left button drags the test panel over the R-X diagram, never out of it; it starts
// clear of the scale and relay buttons and the zone legend, and a new layout keeps it where
// it was left.
TEST_F(DistanceRelayWindowTest, TheTestPanelIsDraggedInsideTheDiagram) {
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  mhoWindow.Item(DistanceItem::Activation)->trigger();
  QWidget* panel = Child<QWidget>(mhoWindow, "TestPanel");
  const QWidget& view = mhoWindow.View();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->geometry().topRight(), QPoint(view.width() - 1, 0));
  for (const char* name :
       {"IncBut", "DecBut", "ResetBut", "CompBut", "ClearCompBut", "RevBut", "MultiRelBut", "ParamBut"})
    EXPECT_FALSE(panel->geometry().intersects(Child<QWidget>(mhoWindow, name)->geometry())) << name;
  EXPECT_FALSE(panel->geometry().intersects(QRect(13, 18, 60, 64))) << "the zone legend";

  const auto drag = [panel](QPoint by) {
    const QPoint from(4, 4), global = panel->mapToGlobal(from);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    const QPoint to = global + by;
    QMouseEvent move(QEvent::MouseMove, QPointF(panel->mapFromGlobal(to)), QPointF(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(panel, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(panel->mapFromGlobal(to)), QPointF(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
  };
  const QPoint start = panel->pos();
  drag({-100, 40});
  EXPECT_EQ(panel->pos(), start + QPoint(-100, 40));
  drag({1000, 0});
  EXPECT_EQ(panel->geometry().right(), view.width() - 1) << "dragged past the right edge it touches it";
  EXPECT_EQ(panel->y(), 40);
  drag({-2000, -2000});
  EXPECT_EQ(panel->pos(), QPoint(0, 0));
  drag({30, 50});
  mhoWindow.resize(mhoWindow.width() + 60, mhoWindow.height() + 60);
  QApplication::processEvents();
  EXPECT_EQ(panel->pos(), QPoint(30, 50)) << "a new layout keeps the place";
}

// After a fault the drawing places the load zone and out-of-step labels: the grid shows
// their positions, and OK, also after the relay is shown again, changes nothing.
TEST_F(DistanceRelayWindowTest, LabelsPlacedByTheDrawingReachTheGridAndOkChangesNothing) {
  mho.PutStringPar(0, "forw.;rev.;OOS 6;OOS 7;");
  mho.PutPar(kMhoSlots.lineAngle, 65.4f);
  const OutOfStepSlots& zone6 = kMhoSlots.zone6;
  for (auto [slot, value] :
       {std::pair{zone6.top, 9.0f}, {zone6.bottom, -3.0f}, {zone6.right, 4.0f}, {zone6.left, -2.0f}})
    mho.PutPar(slot, value);
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  QTableWidget* grid = mhoWindow.Grid();
  for (const int slot : {zone6.labelR, zone6.labelX}) {
    EXPECT_NE(mho.GetPar(slot), 0.0f);
    EXPECT_EQ(Cell(*grid, RowOfSlot(slot)), LabelPositionText(mho.GetPar(slot)));
  }
  const float r = mho.GetPar(zone6.labelR), x = mho.GetPar(zone6.labelX);
  diagram.SetModified(false);
  mhoWindow.OKButClick();
  procedures.ParameterShow(mho);
  mhoWindow.OKButClick();
  EXPECT_FALSE(diagram.Modified());
  EXPECT_EQ(mho.GetPar(zone6.labelR), r);
  EXPECT_EQ(mho.GetPar(zone6.labelX), x);
}

// OK confirms what it stored, with or without the R-X image (fault results): Cancel after OK
// returns to OK's values.
TEST_F(DistanceRelayWindowTest, CancelAfterOkReturnsToTheSettingsOkStored) {
  struct Case {
    int op;
    float afterCancel;
  };
  for (TComp* relay : {&mho, &polygon}) {
    DistanceRelayWindow& window = WindowOf(*relay);
    const int slot = SlotsOf(WindowKindOf(*relay)).phaseZone1;
    for (const Case& c : {Case{ApplOpCode::ThreePhaseFault, 6.0f}, Case{ApplOpCode::LoadFlow, 6.0f}}) {
      SCOPED_TRACE(relay->GetName() + (c.op == ApplOpCode::LoadFlow ? " load flow" : " fault"));
      relay->PutPar(slot, 4.0f);
      diagram.Calculation().applOp = c.op;
      procedures.ParameterShow(*relay);
      ASSERT_EQ(window.findChild<RxDiagramView*>()->isHidden(), c.op == ApplOpCode::LoadFlow);
      Type(*window.Grid(), RowOfSlot(slot), "6");
      Child<QToolButton>(window, "OKBut")->click();
      ASSERT_EQ(relay->GetPar(slot), 6.0f);
      Child<QToolButton>(window, "CancelBut")->click();
      EXPECT_EQ(relay->GetPar(slot), c.afterCancel);
    }
  }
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

// In Z mode the reach grids lie over the rows they replace and follow the grid's
// scrolling; those rows take no typing, and Up and Down lead from grid to grid.
TEST_F(DistanceRelayWindowTest, TheReachGridsLieOverTheirRowsAndTheArrowsLeadThrough) {
  procedures.ParameterShow(polygon);
  polygonWindow.resize(polygonWindow.width(), 300);
  polygonWindow.show();
  QTableWidget* grid = polygonWindow.Grid();
  QTableWidget* phase = polygonWindow.PhaseGrid();
  QTableWidget* ground = polygonWindow.GroundGrid();
  polygonWindow.ZBut()->click();
  // The reach grid's cells lie on the cells of the rows it replaces.
  const auto over = [grid](QTableWidget* reach, int row) {
    EXPECT_FALSE(reach->parentWidget()->isHidden());
    const QPoint cell = reach->viewport()->mapTo(
        grid->viewport(), QPoint(reach->columnViewportPosition(1), reach->rowViewportPosition(0)));
    EXPECT_EQ(cell, QPoint(grid->columnViewportPosition(1), grid->rowViewportPosition(row))) << "row " << row;
    EXPECT_EQ(reach->rowHeight(0), grid->rowHeight(row));
  };
  over(phase, 7);
  over(ground, 22);
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  ASSERT_GT(grid->verticalScrollBar()->value(), 0) << "the grid scrolls";
  over(phase, 7);
  over(ground, 22);

  grid->setCurrentCell(8, 1);
  EXPECT_FALSE(grid->item(8, 1)->flags() & Qt::ItemIsEditable) << "under the phase panel";
  grid->setCurrentCell(24, 1);
  EXPECT_FALSE(grid->item(24, 1)->flags() & Qt::ItemIsEditable) << "under the ground panel";

  struct Move {
    QTableWidget* from;
    int row;
    Qt::Key key;
    QTableWidget* to;
    int toRow;
  };
  const Move moves[] = {{grid, 6, Qt::Key_Down, phase, 0},   {phase, 0, Qt::Key_Up, grid, 6},
                        {phase, 9, Qt::Key_Down, grid, 17},  {grid, 17, Qt::Key_Up, phase, 9},
                        {grid, 21, Qt::Key_Down, ground, 0}, {ground, 9, Qt::Key_Down, grid, 32},
                        {grid, 32, Qt::Key_Up, ground, 9},   {ground, 0, Qt::Key_Up, grid, 21}};
  for (const Move& m : moves) {
    m.from->setCurrentCell(m.row, 1);
    QTest::keyClick(m.from, m.key);
    EXPECT_EQ(m.to->currentRow(), m.toRow) << m.from->objectName().toStdString() << " row " << m.row;
  }
  over(phase, 7);

  // Without Z mode the arrows stay in the grid, and the rows take typing again.
  polygonWindow.ZBut()->click();
  grid->setCurrentCell(6, 1);
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(grid->currentRow(), 7);
  EXPECT_TRUE(grid->item(7, 1)->flags() & Qt::ItemIsEditable);

  // The inductance beside a reactance row goes with the window.
  grid->setCurrentCell(8, 1);
  auto* henry = Child<QWidget>(polygonWindow, "HenryPanel");
  EXPECT_FALSE(henry->isHidden());
  grid->setCurrentCell(2, 1);
  EXPECT_TRUE(henry->isHidden()) << "another row puts it away";
  grid->setCurrentCell(10, 1);
  EXPECT_FALSE(henry->isHidden());
  polygonWindow.hide();
  EXPECT_TRUE(henry->isHidden());
}

// The "H" box stands right of the grid, level with the reactance row it converts, inside the
// window and clear of the R-X diagram; a row scrolled away leaves it beside the rows shown.
// The widest inductance it shows fits in it.
TEST_F(DistanceRelayWindowTest, TheInductanceBoxStandsRightOfTheGridBesideItsRow) {
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(polygon);
  polygonWindow.resize(polygonWindow.width(), 400);
  polygonWindow.show();
  QApplication::processEvents();
  QTableWidget* grid = polygonWindow.Grid();
  auto* henry = Child<QWidget>(polygonWindow, "HenryPanel");
  auto* view = Child<QWidget>(polygonWindow, "PolyChar");
  ASSERT_FALSE(view->isHidden());
  const auto in = [this](const QWidget& widget) {
    return QRect(widget.mapTo(&polygonWindow, QPoint(0, 0)), widget.size());
  };
  const auto rowsShown = [&] {
    return QRect(grid->viewport()->mapTo(&polygonWindow, QPoint(0, 0)), grid->viewport()->size());
  };
  for (const int row : {8, 16, 31}) {
    grid->setCurrentCell(row, 1);
    QApplication::processEvents();
    ASSERT_FALSE(henry->isHidden()) << row;
    const QRect box = in(*henry);
    EXPECT_GT(box.left(), in(*grid).right()) << row;
    EXPECT_TRUE(polygonWindow.rect().contains(box)) << row;
    EXPECT_FALSE(box.intersects(in(*view))) << row;
    const int rowTop = grid->viewport()->mapTo(&polygonWindow, QPoint(0, grid->rowViewportPosition(row))).y();
    EXPECT_LT(box.top(), rowTop + grid->rowHeight(row)) << row;
    EXPECT_GT(box.bottom(), rowTop) << row;
  }
  grid->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  ASSERT_GT(grid->rowViewportPosition(31), grid->viewport()->height()) << "row 31 scrolled away";
  EXPECT_GE(in(*henry).top(), rowsShown().top());
  EXPECT_LE(in(*henry).bottom(), rowsShown().bottom());

  Type(*grid, 8, "-3.8785E-8");
  QLineEdit* edit = polygonWindow.HenryEdit();
  ASSERT_EQ(edit->text().size(), 12) << edit->text().toStdString();
  QStyleOptionFrame frame;
  frame.initFrom(edit);
  frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
  const QRect text = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
  EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 4, text.width()) << "no inductance is cut";
}

// Multi-relay mode through the window: a second relay waits on its green square. Leaving the
// window keeps the square and "cancel" (the offer waits for the user's answer) and writes
// nothing into the waiting relay; "cancel" of the square, offered again by a second click,
// shows the first relay.
TEST_F(DistanceRelayWindowTest, LeavingTheWindowKeepsTheGreenSquaresAndWritesNothingIntoTheWaitingRelay) {
  TComp& second = Place("measZ_d_img", 500, 100);
  const int reach2 = Slot(MhoPar::PhaseReach1) + 1;
  const float before = second.GetPar(reach2);
  ASSERT_NE(before, mho.GetPar(reach2));
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);  // the R-X diagram shows: leaving keeps the window
  procedures.ParameterShow(mho);
  Child<QToolButton>(mhoWindow, "MultiRelBut")->click();
  procedures.ParameterShow(second);
  auto* cancel = Child<QPushButton>(mhoWindow, "CancelRelayBut");
  ASSERT_FALSE(cancel->isHidden());

  mhoWindow.LeaveWindow({});
  EXPECT_FALSE(cancel->isHidden());
  EXPECT_EQ(second.GetPar(reach2), before);
  EXPECT_EQ(models.mho.GetActRel(), &mho);

  procedures.ParameterShow(second);
  ASSERT_FALSE(cancel->isHidden());
  cancel->click();
  EXPECT_TRUE(cancel->isHidden());
  EXPECT_EQ(models.mho.GridRelay(), &mho);
  EXPECT_EQ(models.mho.Relays().Count(), 1);
  EXPECT_EQ(second.GetPar(reach2), before);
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

// The inductance follows a reactance as it is typed, key by key, and as the cell takes it;
// a row that is no reactance leaves the box alone.
TEST_F(DistanceRelayWindowTest, TypingAReactanceShowsItsInductanceAtOnce) {
  procedures.ParameterShow(polygon);
  polygonWindow.show();
  QTableWidget* grid = polygonWindow.Grid();
  ASSERT_EQ(models.polygon.Grid().Title(8), "X1(21)");
  grid->setFocus();
  grid->setCurrentCell(8, 1);
  grid->editItem(grid->item(8, 1));
  auto* editor = grid->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QLineEdit* henry = polygonWindow.HenryEdit();
  QTest::keyClicks(editor, "1");
  EXPECT_EQ(henry->text(), "0.0031831");
  QTest::keyClicks(editor, "0");
  EXPECT_EQ(henry->text(), "0.031831") << "10 Ohm at 50 Hz";
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the cell takes the text after the key
  EXPECT_EQ(Cell(*grid, 8), "10");
  EXPECT_EQ(henry->text(), "0.031831");
  // Return goes on to the row below, a resistance: the inductance is put away.
  EXPECT_EQ(grid->currentRow(), 9);
  EXPECT_TRUE(henry->parentWidget()->isHidden());

  // The cell taking a text as a whole, in another reactance row; then L typed back into it.
  Type(*grid, 10, "-20");
  EXPECT_EQ(henry->text(), "-0.063662");
  henry->clear();
  QTest::keyClicks(henry, "0.01");
  EXPECT_NEAR(std::stof(Cell(*grid, 10)), 3.14159f, 1e-4f) << "the box still writes into the row typed last";

  Type(*grid, 7, "5");  // "R1(21)"
  EXPECT_TRUE(henry->parentWidget()->isHidden());
  EXPECT_EQ(henry->text(), "0.01");
}

// A relay whose conditions chose group 2 (group 1 never stored) is shown, then OK: it keeps
// group 2 and its settings.
TEST_F(DistanceRelayWindowTest, OkInAutomaticModeKeepsTheGroupTheWindowWasShownWith) {
  for (TComp* relay : {&mho, &polygon}) {
    const DistanceSlots& slots = SlotsOf(WindowKindOf(*relay));
    SCOPED_TRACE(relay->GetName());
    relay->PutAdpar(2);
    relay->PutPar(slots.phaseZone1, 7.0f);
    relay->PutPar(slots.groupIndex, 2.0f);
    StoreGroup(*relay, 2, slots.groupIndex, 2.0f);
    procedures.ParameterShow(*relay);
    DistanceRelayWindow& window = WindowOf(*relay);
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(window.Item(DistanceItem::AutoMan)->text(), "A");
    Child<QToolButton>(window, "OKBut")->click();
    EXPECT_EQ(relay->GetPar(slots.groupIndex), 2.0f);
    EXPECT_EQ(relay->GetPar(slots.phaseZone1), 7.0f);
    EXPECT_EQ(window.findChild<QMenu*>("GroupItem")->title(), "GROUP 2");
  }
}

// An open breaker makes the conditions choose group 2 while the window shows group 1: the
// grid shows group 2 at once, and Apply keeps it.
TEST_F(DistanceRelayWindowTest, AnAutomaticGroupSwitchRefillsTheShownWindow) {
  const int reach = Slot(MhoPar::PhaseReach1) + 1;
  mho.PutAdpar(2);
  StoreGroup(mho, 2, reach, 20.0f);
  TComp& breaker = Place("Switch_d_img", 500, 300);
  breaker.SetTypeText("Breaker");
  GetGroupChanger(mho).AddBreaker(breaker, 1, 2, false, true);
  procedures.ParameterShow(mho);
  ASSERT_EQ(Cell(*mhoWindow.Grid(), RowOfSlot(reach)), "10");

  ApplyAllRelayGroups(diagram);
  ASSERT_EQ(mho.GetPar(reach), 20.0f) << "the conditions loaded group 2";
  EXPECT_EQ(Cell(*mhoWindow.Grid(), RowOfSlot(reach)), "20");
  EXPECT_EQ(mhoWindow.findChild<QMenu*>("GroupItem")->title(), "GROUP 2");
  Child<QToolButton>(mhoWindow, "ApplyBut")->click();
  EXPECT_EQ(mho.GetPar(reach), 20.0f) << "Apply writes the new group's values";
  EXPECT_EQ(mho.GetPar(kMhoSlots.groupIndex), 2.0f);
  Child<QToolButton>(mhoWindow, "CancelBut")->click();
  EXPECT_EQ(mho.GetPar(reach), 20.0f) << "Cancel returns to the new group";
}

// A click on a colour row offers the sixteen colours, on the phase thickness row the pen
// widths; a click in the picker writes into the row, and the relay takes it with OK.
TEST_F(DistanceRelayWindowTest, TheColourAndThicknessRowsOfferTheirPickers) {
  mho.PutPar(kMhoSlots.phaseThickness, 6836.0f);  // digits 1 2 3 4 0 2
  procedures.ParameterShow(mho);
  QTableWidget* grid = mhoWindow.Grid();
  auto* colours = Child<QWidget>(mhoWindow, "ColorImage");
  auto* pens = Child<QWidget>(mhoWindow, "ThicknessImage");
  ASSERT_TRUE(colours->isHidden());

  const int colourRow = RowOfSlot(kMhoSlots.reverse.colour);
  ClickRow(*grid, colourRow);
  ASSERT_FALSE(colours->isHidden());
  EXPECT_EQ(colours->toolTip(), "color of lines");
  EXPECT_FALSE(grid->item(colourRow, 1)->flags() & Qt::ItemIsEditable) << "a colour is picked, not typed";
  QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(25, 45));  // column 1, row 2
  EXPECT_EQ(Cell(*grid, colourRow), "7");
  EXPECT_TRUE(colours->isHidden());

  const int thicknessRow = RowOfSlot(kMhoSlots.phaseThickness);
  ClickRow(*grid, thicknessRow);
  ASSERT_FALSE(pens->isHidden());
  EXPECT_TRUE(colours->isHidden());
  QTest::mouseClick(pens, Qt::LeftButton, {}, QPoint(5, 2 * 16 + 3));  // zone 3, dotted
  EXPECT_EQ(Cell(*grid, thicknessRow), "6761");
  EXPECT_TRUE(pens->isHidden());

  ClickRow(*grid, colourRow);
  grid->setCurrentCell(RowOfSlot(kMhoSlots.lineImpedance), 1);
  EXPECT_TRUE(colours->isHidden()) << "another row puts the picker away";
  EXPECT_TRUE(grid->item(RowOfSlot(kMhoSlots.lineImpedance), 1)->flags() & Qt::ItemIsEditable);

  Child<QToolButton>(mhoWindow, "OKBut")->click();
  EXPECT_EQ(mho.GetPar(kMhoSlots.reverse.colour), 7.0f);
  EXPECT_EQ(mho.GetPar(kMhoSlots.phaseThickness), 6761.0f);

  // A relay leaving the diagram takes the picker with it.
  procedures.ParameterShow(mho);
  ClickRow(*grid, colourRow);
  ASSERT_FALSE(colours->isHidden());
  CompHandle gone = &mho;
  diagram.ReallyDeleteComp(gone);
  EXPECT_TRUE(colours->isHidden());
}

// The current cell of a colour or thickness row, painted by its row, shows as current as a
// plain cell does.
TEST_F(DistanceRelayWindowTest, TheCurrentColourOrThicknessCellShowsAsCurrent) {
  procedures.ParameterShow(mho);
  QTableWidget* grid = mhoWindow.Grid();
  const auto background = [grid](int row) {
    grid->setCurrentCell(row, 1);
    grid->scrollToItem(grid->item(row, 1));
    const QRect cell = grid->visualItemRect(grid->item(row, 1));
    return grid->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
  };
  const QColor plain = background(RowOfSlot(kMhoSlots.lineImpedance));
  ASSERT_NE(plain, QColor(Qt::white));
  for (const int slot : {kMhoSlots.phaseThickness, kMhoSlots.reverse.colour, kMhoSlots.forward.width}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(background(RowOfSlot(slot)), plain);
  }
}

// Settings typed down the grid with Return open no picker on the way; Escape puts a picker
// opened by a click away and leaves the window open with every value typed, and so it does
// with no picker open.
TEST_F(DistanceRelayWindowTest, ReturnOpensNoPickerAndEscapeClosesNoWindow) {
  procedures.ParameterShow(mho);
  mhoWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mhoWindow));
  QTableWidget* grid = mhoWindow.Grid();
  auto* pens = Child<QWidget>(mhoWindow, "ThicknessImage");
  const int thicknessRow = RowOfSlot(kMhoSlots.phaseThickness);
  const int angleRow = thicknessRow - 1;  // "Ø line"
  grid->setFocus();
  grid->setCurrentCell(angleRow, 1);
  testing::TypeKeys("65{Return}");
  ASSERT_EQ(grid->currentRow(), thicknessRow);
  EXPECT_TRUE(pens->isHidden()) << "Return moved onto the row, no one clicked it";

  ClickRow(*grid, thicknessRow);
  ASSERT_FALSE(pens->isHidden());
  testing::TypeKeys("{Esc}");
  EXPECT_TRUE(pens->isHidden());
  EXPECT_TRUE(mhoWindow.isVisible());
  EXPECT_EQ(Cell(*grid, angleRow), "65");

  const int reachRow = RowOfSlot(Slot(MhoPar::PhaseReach1));
  grid->setCurrentCell(reachRow, 1);
  testing::TypeKeys("3.5{Return}{Esc}");
  EXPECT_TRUE(mhoWindow.isVisible()) << "Escape closes no window";
  EXPECT_EQ(Cell(*grid, reachRow), "3.5");
  EXPECT_EQ(Cell(*grid, angleRow), "65");
  Child<QToolButton>(mhoWindow, "OKBut")->click();
  EXPECT_EQ(mho.GetPar(MhoPar::PhaseReach1), 3.5f);
}

// The cursor read-out shows while "Show Buttons etc." is checked and fault results are
// shown: not when the item is checked again over a diagram whose results are gone, and
// again with the next fault.
TEST_F(DistanceRelayWindowTest, TheCursorReadOutShowsOnlyWithFaultResults) {
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  procedures.ParameterShow(mho);
  mhoWindow.show();
  auto* readOut = Child<QLineEdit>(mhoWindow, "ImpedEdit");
  auto* view = Child<RxDiagramView>(mhoWindow, "DistChar");
  QAction* buttons = mhoWindow.Item(DistanceItem::ShowButtons);
  ASSERT_TRUE(buttons->isChecked());
  EXPECT_TRUE(readOut->isVisible());

  diagram.SetApplOp(ApplOpCode::Cleared);
  buttons->setChecked(false);
  buttons->setChecked(true);
  ASSERT_TRUE(view->isVisible()) << "the diagram drawn last stays";
  EXPECT_TRUE(readOut->isHidden());

  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  mhoWindow.AfterCalculation();
  EXPECT_TRUE(readOut->isVisible());
  buttons->setChecked(false);
  EXPECT_TRUE(readOut->isHidden());
  mhoWindow.AfterCalculation();
  EXPECT_TRUE(readOut->isHidden()) << "the item unchecked keeps it away";
}

// The impedance under the cursor is the pointer's on this showing: the window shown again
// reads nothing until the pointer moves over the diagram again.
TEST_F(DistanceRelayWindowTest, TheCursorReadOutStartsEmptyWhenShownAgain) {
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  procedures.ParameterShow(mho);
  mhoWindow.show();
  auto* readOut = Child<QLineEdit>(mhoWindow, "ImpedEdit");
  auto* view = Child<RxDiagramView>(mhoWindow, "DistChar");
  const QPoint at(view->width() / 3, view->height() / 3);
  QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  ASSERT_FALSE(readOut->text().isEmpty());
  mhoWindow.hide();
  procedures.ParameterShow(mho);
  mhoWindow.show();
  EXPECT_TRUE(readOut->text().isEmpty());

  // Shown for another relay, or with other results, while it stays open.
  TComp& other = Place("measZ_d_img", 500, 400);
  const std::function<void()> refills[] = {
      [&] { procedures.ParameterShow(other); },
      [&] {
        diagram.SetApplOp(ApplOpCode::LoadFlow);
        procedures.ParameterShow(mho);
        diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
        procedures.ParameterShow(mho);
      },
  };
  for (const auto& refill : refills) {
    QApplication::sendEvent(view, &move);
    ASSERT_FALSE(readOut->text().isEmpty());
    refill();
    ASSERT_TRUE(mhoWindow.isVisible());
    EXPECT_TRUE(readOut->text().isEmpty());
  }
}

// "&Marker" stands on the menu bar only while fault results are shown, and then a click on
// it opens a menu whose "&Point" and "&Line" open the marker and R-X line windows for the
// first shown relay.
TEST_F(DistanceRelayWindowTest, TheMarkerMenuShowsWithFaultResultsAndReachesBothWindows) {
  std::vector<std::pair<TComp*, bool>> opened;
  mhoWindow.openMarkers = [&opened](TComp* relay, bool rxLines, int) { opened.emplace_back(relay, rxLines); };
  procedures.ParameterShow(mho);
  mhoWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mhoWindow));
  QMenuBar* bar = mhoWindow.menuBar();
  auto* marker = Child<QMenu>(mhoWindow, "MarkerMenu");
  ASSERT_NE(marker, nullptr);
  const auto onTheBar = [&] {
    return marker->menuAction()->isVisible() && !bar->actionGeometry(marker->menuAction()).isEmpty();
  };
  EXPECT_FALSE(onTheBar()) << "no empty menu before a fault";

  for (const int fault : {ApplOpCode::ThreePhaseFault, ApplOpCode::LineToEarthFault}) {
    diagram.SetApplOp(fault);
    mhoWindow.AfterCalculation();
    ASSERT_TRUE(onTheBar());
    for (const bool lines : {false, true}) {
      opened.clear();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(marker->menuAction()).center());
      ASSERT_TRUE(QTest::qWaitFor([&] { return marker->isVisible(); }, 2000));
      QAction* item = mhoWindow.Item(lines ? DistanceItem::MarkerLine : DistanceItem::MarkerPoint);
      const QRect place = marker->actionGeometry(item);
      ASSERT_FALSE(place.isEmpty()) << FromQString(item->text());
      QTest::mouseClick(marker, Qt::LeftButton, {}, place.center());
      ASSERT_EQ(opened.size(), 1u) << FromQString(item->text());
      EXPECT_EQ(opened[0].first, &mho);
      EXPECT_EQ(opened[0].second, lines);
      EXPECT_FALSE(marker->isVisible());
    }
    diagram.SetApplOp(ApplOpCode::Cleared);
    mhoWindow.AfterCalculation();
    EXPECT_FALSE(onTheBar()) << "gone with the results";
  }
}

// What the menus and buttons reach: the help window, the read-out with the buttons, the
// other window's store on Apply, the test label button and the grid colour picker.
TEST_F(DistanceRelayWindowTest, MenusAndButtonsReachTheirPieces) {
  mhoWindow.Pair(polygonWindow);
  procedures.ParameterShow(mho);
  procedures.ParameterShow(polygon);

  mhoWindow.Item(DistanceItem::Help)->trigger();
  auto* help = mhoWindow.findChild<QDialog*>("PolygonRelayHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->windowTitle(), "Polygon relay help");
  EXPECT_EQ(Child<QTabWidget>(*help, "HelpPages")->count(), 5);
  help->hide();

  auto* readOut = Child<QLineEdit>(mhoWindow, "ImpedEdit");
  mhoWindow.Item(DistanceItem::ShowButtons)->setChecked(false);
  EXPECT_TRUE(readOut->isHidden()) << "the cursor read-out goes with the buttons";
  mhoWindow.Item(DistanceItem::ShowButtons)->setChecked(true);
  EXPECT_TRUE(readOut->isHidden()) << "and shows only with fault results";

  // A value typed in the polygon window is stored by the mho window's Apply.
  const int alpha = RowOfSlot(Slot(PolygonPar::Alpha));
  Type(*polygonWindow.Grid(), alpha, "77");
  Child<QToolButton>(mhoWindow, "ApplyBut")->click();
  EXPECT_EQ(polygon.GetPar(PolygonPar::Alpha), 77.0f);

  // The polygon window's OK stores the mho window's grid too; the mho window's OK stores
  // its own grid only.
  const int reach2 = RowOfSlot(Slot(MhoPar::PhaseReach1) + 1);
  Type(*mhoWindow.Grid(), reach2, "12");
  Type(*polygonWindow.Grid(), alpha, "78");
  Child<QToolButton>(mhoWindow, "OKBut")->click();
  EXPECT_EQ(mho.GetPar(Slot(MhoPar::PhaseReach1) + 1), 12.0f);
  EXPECT_EQ(polygon.GetPar(PolygonPar::Alpha), 77.0f) << "the mho window's OK leaves the polygon window";
  procedures.ParameterShow(mho);
  Type(*mhoWindow.Grid(), reach2, "14");
  Child<QToolButton>(polygonWindow, "OKBut")->click();
  EXPECT_EQ(polygon.GetPar(PolygonPar::Alpha), 78.0f);
  EXPECT_EQ(mho.GetPar(Slot(MhoPar::PhaseReach1) + 1), 14.0f) << "the polygon window's OK stores the mho grid";

  Child<QToolButton>(mhoWindow, "TestIDBut")->click();
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_EQ(dialogs.informed[0], Cell(*mhoWindow.Grid(), 59) + "  " + FloatToText12(mho.GetPar(60)));
  EXPECT_EQ(polygonWindow.findChild<QToolButton*>("TestIDBut"), nullptr) << "the mho window's only";

  auto* colours = Child<QWidget>(mhoWindow, "GridColor");
  mhoWindow.Item(DistanceItem::ColorOfGrid)->trigger();
  ASSERT_FALSE(colours->isHidden());
  EXPECT_EQ(colours->y(), 64);
  const Color before = mhoWindow.Rx().gridColour;
  QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(kColorGridLeft + 30, kColorGridTop + 50));
  EXPECT_TRUE(colours->isHidden());
  EXPECT_NE(mhoWindow.Rx().gridColour, before);
  EXPECT_EQ(mhoWindow.Rx().gridColour, TableColor(ColorGridPick(kColorGridLeft + 30, kColorGridTop + 50)));
}

// A key typed into a zone-reach grid goes to that grid alone: whichever parameter cell is
// current, a reach typed and stored changes the row under it and no other setting.
TEST_F(DistanceRelayWindowTest, AKeyTypedInAReachGridReachesNoOtherCell) {
  polygon.PutPar(PolygonPar::Alpha, 60.0f);
  procedures.ParameterShow(polygon);
  polygonWindow.show();
  polygonWindow.ZBut()->click();
  QTableWidget* grid = polygonWindow.Grid();
  auto* apply = Child<QToolButton>(polygonWindow, "ApplyBut");
  apply->click();  // the names' rows stored once as texts
  std::vector<std::string> faults;
  for (auto [reach, base] : {std::pair{polygonWindow.PhaseGrid(), kPhaseReachBase},
                             std::pair{polygonWindow.GroundGrid(), kGroundReachBase}}) {
    for (int current = 0; current < grid->rowCount() && faults.empty(); ++current) {
      for (int row = 0; row < kReachRows && faults.empty(); ++row) {
        std::vector<float> before;
        for (int i = 1; i <= polygon.GetNpar(); ++i) before.push_back(polygon.GetPar(i));
        grid->setCurrentCell(current, 1);
        reach->setFocus();
        reach->setCurrentCell(row, 1);
        QTest::keyClick(reach, Qt::Key_7);
        if (QLineEdit* editor = OpenEditor(*reach)) QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the cell takes the text after the key
        apply->click();
        for (int i = 1; i <= polygon.GetNpar(); ++i)
          if (RowOfSlot(i) != base + row && polygon.GetPar(i) != before[static_cast<std::size_t>(i - 1)])
            faults.push_back(reach->objectName().toStdString() + " row " + std::to_string(row) + " with row " +
                             std::to_string(current) + " current changed parameter " + std::to_string(i));
        if (Cell(*reach, row) != "7") faults.push_back("the reach cell did not take the key");
      }
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(polygon.GetPar(PolygonPar::GroundR1), 7.0f) << "the last R typed";
}

// Delete in a grid is the grid's own: the relay stays on the diagram and its window open.
// Only with no control holding the focus does the window pass the key to the diagram.
TEST_F(DistanceRelayWindowTest, DeleteInAGridNeverReachesTheDiagram) {
  int deletes = 0;
  for (DistanceRelayWindow* window : std::initializer_list<DistanceRelayWindow*>{&mhoWindow, &polygonWindow})
    window->deleteKey = [&deletes] { ++deletes; };
  procedures.ParameterShow(mho);
  procedures.ParameterShow(polygon);
  polygonWindow.ZBut()->click();
  for (QTableWidget* grid :
       {mhoWindow.Grid(), polygonWindow.Grid(), polygonWindow.PhaseGrid(), polygonWindow.GroundGrid()}) {
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(deletes, 0) << grid->objectName().toStdString();
  }
  mhoWindow.setFocus();
  QTest::keyClick(&mhoWindow, Qt::Key_Delete);
  EXPECT_EQ(deletes, 1) << "the window itself passes it on";
}

// A click on a test grid's cell gives that grid the keyboard: Delete after it stays there.
TEST_F(DistanceRelayWindowTest, DeleteAfterAClickOnATestGridCellStaysInTheGrid) {
  int deletes = 0;
  mhoWindow.deleteKey = [&deletes] { ++deletes; };
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  procedures.ParameterShow(mho);
  mhoWindow.show();
  mhoWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mhoWindow));
  mhoWindow.Item(DistanceItem::Activation)->trigger();
  QApplication::processEvents();
  for (const char* name : {"RectGrid", "PolarGrid"}) {
    auto* grid = Child<QTableWidget>(mhoWindow, name);
    for (const QModelIndex& cell : {grid->model()->index(0, 0), grid->model()->index(1, 1),
                                    grid->model()->index(1, 1), grid->model()->index(0, 1)}) {
      mhoWindow.setFocus();
      const QRect rect = grid->visualRect(cell);
      ASSERT_TRUE(cell.isValid() && grid->viewport()->rect().intersects(rect)) << name;
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
      EXPECT_TRUE(grid->isAncestorOf(mhoWindow.focusWidget()) || mhoWindow.focusWidget() == grid) << name;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
      EXPECT_EQ(deletes, 0) << name;
    }
  }
}

// A value typed into a cell and not yet committed belongs to the group it was typed in:
// "  <", ">" and the auto/manual item take it there before the grid shows another group,
// and leave no editor open over the new group.
TEST_F(DistanceRelayWindowTest, ATypedValueStaysWithItsGroupWhenTheGroupChanges) {
  for (TComp* relay : {&mho, &polygon}) {
    SCOPED_TRACE(relay->GetName());
    const DistanceSlots& slots = SlotsOf(WindowKindOf(*relay));
    DistanceRelayWindow& window = WindowOf(*relay);
    QTableWidget* grid = window.Grid();
    const int row = RowOfSlot(slots.phaseZone1);
    relay->PutPar(slots.phaseZone1, 6.0f);
    StoreGroup(*relay, 2, slots.phaseZone1, 9.0f);
    procedures.ParameterShow(*relay);
    ASSERT_EQ(Cell(*grid, row), "6");

    TypeUncommitted(*grid, row, "4");
    window.Item(DistanceItem::NextGroup)->trigger();
    EXPECT_EQ(Cell(*grid, row), "9");
    EXPECT_EQ(OpenEditor(*grid), nullptr) << "no editor is left over group 2";
    window.Item(DistanceItem::PreviousGroup)->trigger();
    EXPECT_EQ(Cell(*grid, row), "4") << "group 1 took the value typed in it";

    window.Item(DistanceItem::NextGroup)->trigger();
    TypeUncommitted(*grid, row, "7");
    window.Item(DistanceItem::AutoMan)->trigger();
    ASSERT_EQ(window.Item(DistanceItem::AutoMan)->text(), "A");
    EXPECT_EQ(Cell(*grid, row), "7");
    EXPECT_EQ(relay->GetPar(slots.phaseZone1), 7.0f);
    EXPECT_EQ(GroupItem(*relay, 2, row), "7") << "group 2 keeps the value typed in it";
    window.Item(DistanceItem::AutoMan)->trigger();
  }

  // A reach typed as Z goes into its group as the reactance.
  polygon.PutPar(PolygonPar::Alpha, 90.0f);
  procedures.ParameterShow(polygon);
  polygonWindow.ZBut()->click();
  QTableWidget* phase = polygonWindow.PhaseGrid();
  TypeUncommitted(*phase, 1, "5");
  polygonWindow.Item(DistanceItem::NextGroup)->trigger();
  EXPECT_EQ(OpenEditor(*phase), nullptr);
  polygonWindow.Item(DistanceItem::PreviousGroup)->trigger();
  EXPECT_EQ(Cell(*polygonWindow.Grid(), kPhaseReachBase + 1), "5.0") << "X1(21) of Z1 5 at alpha 90";
}

// Cancel gives the title back with the numbers, in the relay and in the edit. Filled for
// another relay, the window shows that relay's title; Cancel gives both relays back what
// they had, though leaving the window stored what was typed into the first.
TEST_F(DistanceRelayWindowTest, CancelGivesTheTitleBackWithTheSettings) {
  for (TComp* relay : {&mho, &polygon}) {
    SCOPED_TRACE(relay->GetName());
    const int slot = SlotsOf(WindowKindOf(*relay)).phaseZone1;
    const int row = RowOfSlot(slot);
    DistanceRelayWindow& window = WindowOf(*relay);
    auto* title = Child<QLineEdit>(window, "TitleEdit");
    auto* cancel = Child<QToolButton>(window, "CancelBut");
    TComp& second = Place(WindowKindOf(*relay) == DistanceKind::Mho ? "measZ_d_img" : "polyg_d_img", 500, 400);
    const float secondReach = second.GetPar(slot);
    StoreTitle(*relay, "north");
    relay->PutPar(slot, 2.0f);

    procedures.ParameterShow(*relay);
    EXPECT_EQ(FromQString(title->text()), "north");
    QTest::keyClicks(title, "X");
    ASSERT_EQ(relay->GetDescrG()[0], "northX");
    cancel->click();
    EXPECT_EQ(relay->GetDescrG()[0], "north");
    EXPECT_EQ(FromQString(title->text()), "north");

    procedures.ParameterShow(*relay);
    QTest::keyClicks(title, "X");
    Type(*window.Grid(), row, "3");
    window.LeaveWindow({});  // a click on the diagram stores both
    ASSERT_EQ(relay->GetDescrG()[0], "northX");
    ASSERT_EQ(relay->GetPar(slot), 3.0f);
    procedures.ParameterShow(second);
    EXPECT_EQ(FromQString(title->text()), "--title--") << "the second relay has no title";
    QTest::keyClicks(title, "Y");
    Type(*window.Grid(), row, "4");
    cancel->click();
    EXPECT_EQ(second.GetDescrG()[0], "");
    EXPECT_EQ(second.GetPar(slot), secondReach);
    EXPECT_EQ(FromQString(title->text()), "--title--");
    EXPECT_EQ(relay->GetDescrG()[0], "north") << "as the window took it";
    EXPECT_EQ(relay->GetPar(slot), 2.0f);
  }
}

// A relay read or pasted becomes the active relay while the window still shows the relay it
// showed: the title and notes typed go into the relay shown, never into the pasted one.
TEST_F(DistanceRelayWindowTest, AfterAPasteTheKeysGoIntoTheRelayShown) {
  for (TComp* relay : {&mho, &polygon}) {
    SCOPED_TRACE(relay->GetName());
    DistanceRelayWindow& window = WindowOf(*relay);
    relay->PutDescrG(kDescrFirst | kDescrSecond, {"shown", "first line\xA3", ""});
    procedures.ParameterShow(*relay);
    TComp& pasted = Place(WindowKindOf(*relay) == DistanceKind::Mho ? "measZ_d_img" : "polyg_d_img", 500, 400);
    procedures.DistanceShow(pasted);
    ASSERT_EQ(window.Model().GetActRel(), &pasted);

    QTest::keyClicks(Child<QLineEdit>(window, "TitleEdit"), "X");
    auto* notes = Child<QPlainTextEdit>(window, "CopyMemo");
    EXPECT_EQ(FromQString(notes->toPlainText()), "first line") << "the notes of the relay shown";
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, "Y");
    EXPECT_EQ(relay->GetDescrG()[0], "shownX");
    EXPECT_EQ(SplitMemoText(relay->GetDescrG()[1]).lines, std::vector<std::string>{"first lineY"});
    EXPECT_EQ(pasted.GetDescrG()[0], "");
    EXPECT_EQ(pasted.GetDescrG()[1], "");
  }
}

// The title edit is as wide as its text and 16 pixels, however the window is first shown
// (with fault results the diagram takes the window's width) and after typing.
TEST_F(DistanceRelayWindowTest, TheTitleEditIsAsWideAsItsText) {
  for (const int op : {ApplOpCode::ThreePhaseFault, ApplOpCode::LoadFlow}) {
    for (TComp* relay : {&mho, &polygon}) {
      SCOPED_TRACE(relay->GetName() + (op == ApplOpCode::LoadFlow ? " load flow" : " fault"));
      diagram.Calculation().applOp = op;
      DistanceRelayWindow& window = WindowOf(*relay);
      auto* title = Child<QLineEdit>(window, "TitleEdit");
      const auto fitted = [title] { return TitleEditWidth(title->fontMetrics().horizontalAdvance(title->text())); };
      procedures.ParameterShow(*relay);
      window.show();
      QApplication::processEvents();
      EXPECT_EQ(FromQString(title->text()), "--title--");
      EXPECT_EQ(title->width(), fitted());
      QTest::keyClicks(title, "a longer title");
      QApplication::processEvents();
      EXPECT_EQ(title->width(), fitted());
      StoreTitle(*relay, "");
      window.hide();
    }
  }
}

// Cancel in the copy-group window puts the copied-over group back, and the window showing
// that group shows it again at once: its grid, the relay and, with a fault, the R-X diagram.
TEST_F(DistanceRelayWindowTest, UndoingAGroupCopyShowsTheGroupAgain) {
  testing::SilentRelayChart chart;
  CopyGroupWindow copy{diagram, settingsWindows, models, chart};
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  for (TComp* relay : {&mho, &polygon}) {
    SCOPED_TRACE(relay->GetName());
    const int slot = SlotsOf(WindowKindOf(*relay)).phaseZone1;
    const int row = RowOfSlot(slot);
    DistanceRelayWindow& window = WindowOf(*relay);
    relay->PutPar(slot, 3.0f);
    StoreGroup(*relay, 2, slot, 5.0f);
    procedures.ParameterShow(*relay);
    copy.Open(*relay, false);
    copy.ChooseGroup(2);
    copy.Ok();
    ASSERT_EQ(copy.OkCaption(), "copied");
    window.Item(DistanceItem::NextGroup)->trigger();
    ASSERT_EQ(Cell(*window.Grid(), row), "3") << "group 2 holds the copy";

    copy.Cancel();
    EXPECT_EQ(Cell(*window.Grid(), row), "5");
    EXPECT_EQ(relay->GetPar(slot), 5.0f);
    EXPECT_EQ(window.LastRedraw(), "CancelButClick");
    copy.Close();
  }
}

// The caption names the relay the window shows. Without fault results nothing is drawn on
// showing a relay, so a caption left by an earlier drawing would name another relay.
TEST_F(DistanceRelayWindowTest, TheCaptionNeverNamesARelayTheWindowDoesNotShow) {
  TComp& other = Place("polyg_d_img", 500, 100);
  polygon.PutLabel("P1");
  other.PutLabel("P2");
  for (const bool fault : {false, true}) {
    SCOPED_TRACE(fault ? "with fault results" : "without fault results");
    diagram.Calculation().applOp = fault ? ApplOpCode::ThreePhaseFault : 0;
    procedures.ParameterShow(other);
    Child<QToolButton>(polygonWindow, "CancelBut")->click();
    procedures.ParameterShow(polygon);
    EXPECT_FALSE(polygonWindow.windowTitle().contains("P2")) << polygonWindow.windowTitle().toStdString();
  }
}

// The separators of a relay's stored texts never reach a parameter cell: typed, they are
// refused at once, the cursor staying after what the user typed.
TEST_F(DistanceRelayWindowTest, TheSeparatorsNeverReachACell) {
  for (TComp* relay : {&mho, &polygon}) {
    SCOPED_TRACE(relay->GetName());
    procedures.ParameterShow(*relay);
    QTableWidget* grid = WindowOf(*relay).Grid();
    TypeUncommitted(*grid, 4, "");
    QLineEdit* editor = OpenEditor(*grid);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "1;2");
    EXPECT_EQ(editor->text(), "12");
    EXPECT_EQ(editor->cursorPosition(), 2);
    QTest::keyClick(editor, Qt::Key_Return);
  }
}

}  // namespace
}  // namespace netprot
