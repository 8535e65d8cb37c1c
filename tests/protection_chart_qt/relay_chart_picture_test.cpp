#include <gtest/gtest.h>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "../overcurrent/relay_network_fixture.h"
#include "calc/iec_faults.h"
#include "model/kinds/transformers.h"
#include "model/ports/editor_services.h"
#include "model/relays/ct_data_record.h"
#include "model/types/type_extenders.h"
#include "protection/chart/element_characteristic.h"
#include "protection/chart/qt/chart_image.h"
#include "protection/chart/qt/label_list_forms.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/chart/relay_characteristic.h"
#include "temp_folder.h"

namespace netprot {
namespace {

// The feeder's relay on the 20 kV line and, downstream on bus B2, the relay of a 1 MVA
// 20/0.4 kV transformer; the fault is on the transformer's 0.4 kV bus.
class RelayChartPicture : public ::testing::Test, public testing::RelayNetwork {
 protected:
  RelayChartPicture() {
    ct2 = &FarTransformer();
    ExtendTransformerModel(Type("TrafoYD_d_img"));  // the damage curves' parameters
    const Point below = ct2->GetNxy(2);
    using T = TransformatorYDPar;
    trafo = &Set(At("TrafoYD_d_img", "T1", 1, below.x, below.y), {{T::V1, 20e3},
                                                                 {T::V2, 400},
                                                                 {T::X, 24},
                                                                 {T::R, 2},
                                                                 {T::Io1, 0.2},
                                                                 {T::X0, 24},
                                                                 {T::R0, 2},
                                                                 {T::Rg, 0},
                                                                 {T::Xg, 0},
                                                                 {T::VAn, 1e6}});
    const Point lv = trafo->GetNxy(2);
    Bus("B3", lv.x - 64, lv.x + 64, lv.y, 400.0f);
    PlacePin(*marker, 1, {lv.x + 32, lv.y});
    upstream = &PlainRelay("Relay_inv_a_img", "R-feeder", 60.0, 0.3);
    downstream = &InverseRelayOn(*ct2, "R-trafo", 40.0, 0.1);
  }

  // The three-phase fault calculated, which links each relay to its current transformer, and
  // the chart window made.
  std::unique_ptr<TRelayCurr> ChartAfterFault() {
    Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    EXPECT_TRUE(ThreePhaseFaultIEC(diagram).solved);
    auto window = std::make_unique<TRelayCurr>(diagram);
    window->resize(640, 560);
    return window;
  }

  TComp* ct2 = nullptr;
  TComp* trafo = nullptr;
  TComp* upstream = nullptr;
  TComp* downstream = nullptr;
};

// The chart of both relays after a three-phase fault, with the transformer's damage curve,
// written as a PNG beside the test.
TEST_F(RelayChartPicture, TwoCoordinatedRelaysDamageCurveAndFaultMarks) {
  Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  ASSERT_EQ(FindRelaysOfGroup(*upstream).transformer, ct);
  ASSERT_EQ(FindRelaysOfGroup(*downstream).transformer, ct2);
  // The transformers' numbers, as their start procedures give them.
  EnsureCTDataRecord(*ct)->PutCTNumber(0);
  EnsureCTDataRecord(*ct2)->PutCTNumber(1);
  // Its first damage curve, in colour 7 (orange) two pixels wide.
  trafo->PutPar(TransformerExtPar::Curve1InUse, 1.0f);
  trafo->PutPar(Slot(TransformerExtPar::Curve1InUse) + 6, 7.0f);
  trafo->PutPar(Slot(TransformerExtPar::Curve1InUse) + 7, 2.0f);
  trafo->PutPar(TwoWindingSlotsOf(kTransformatorYD)->ratedPower, 1e6f);
  diagram.FileLists().damageCurveTransformer = trafo;
  diagram.Calculation().timeRangeIndex = 1;  // times up to 10 s

  TRelayCurr window(diagram);
  window.resize(640, 560);
  window.SetCombinedChart(true);
  ASSERT_TRUE(window.ShowRelayCurve(upstream));
  ASSERT_TRUE(window.ShowRelayCurve(downstream));
  EXPECT_EQ(window.Chart().ShownRelay(), downstream);
  EXPECT_EQ(window.Chart().RelayOfSlot(1), upstream) << "the relay shown first stays behind";
  EXPECT_TRUE(window.isVisible());
  EXPECT_FLOAT_EQ(window.Chart().commonVoltage, 20000.0f) << "the currents are referred to 20 kV";
  QCoreApplication::processEvents();
  window.Redraw();
  EXPECT_EQ(window.Chart().DamageTransformer(), trafo);
  EXPECT_TRUE(window.Chart().RemoveButtons()[1].visible);

  const QImage picture = window.Image().Picture();
  const testing::TempFolder folder("relay_chart_picture");
  const std::filesystem::path file = folder.path() / "relay_chart_two_relays.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  const QImage read(QString::fromStdString(file.string()));
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.size(), picture.size());

  // Pixels by colour: each relay's curve in its transformer's chart colour.
  std::map<QRgb, int> count;
  for (int y = 0; y < read.height(); ++y)
    for (int x = 0; x < read.width(); ++x) ++count[read.pixel(x, y) & 0xFFFFFF];
  const auto pixels = [&count](Color c) {
    const auto at = count.find(static_cast<QRgb>((c.Red() << 16) | (c.Green() << 8) | c.Blue()));
    return at == count.end() ? 0 : at->second;
  };
  int curveColours = 0;
  for (int k = 0; k < 10; ++k)
    if (CtChartColor(k) != clBlack && pixels(CtChartColor(k)) > 30) ++curveColours;
  EXPECT_GE(curveColours, 2) << "two relay curves in two colours";
  EXPECT_GT(pixels(ChartColorNumber(7)), 20) << "the transformer's damage curve";
  EXPECT_GT(pixels(clRed), 4) << "the fault mark of the largest phase current";
}

}  // namespace
}  // namespace netprot

namespace netprot {
namespace {

// A click on a curve's identifier in the window offers "delete curve"; deleting takes that
// relay out of the chart. The relay lists show both relays.
TEST_F(RelayChartPicture, IdentifierClickDeletesACurve) {
  const std::unique_ptr<TRelayCurr> chart = ChartAfterFault();
  TRelayCurr& window = *chart;
  window.SetCombinedChart(true);
  ASSERT_TRUE(window.ShowRelayCurve(upstream));
  ASSERT_TRUE(window.ShowRelayCurve(downstream));
  QCoreApplication::processEvents();
  window.Redraw();
  auto* phaseList = window.findChild<ChartImage*>("PhaseRel");
  ASSERT_NE(phaseList, nullptr);
  EXPECT_TRUE(phaseList->isVisible());
  EXPECT_EQ(phaseList->height(), 2 * 40 + 16) << "two curves in the phase list";

  const Point at = window.Chart().IdentifierPosition(1, 1);  // the feeder relay, behind
  ASSERT_GE(at.x, 0);
  const QPoint click(at.x + TimeCurrentChart::kIdentifierDx + 3, at.y + 4);
  QTest::mousePress(&window.Image(), Qt::LeftButton, {}, click);
  QTest::mouseRelease(&window.Image(), Qt::LeftButton, {}, click + QPoint(1, 0));
  auto* remove = window.findChild<QPushButton*>("DelCurveBut");
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(remove->isVisible()) << "a one-pixel move is still a click";
  EXPECT_TRUE(window.findChild<QPushButton*>("CancelDelBut")->isVisible());
  remove->click();
  EXPECT_FALSE(remove->isVisible());
  EXPECT_EQ(window.Chart().RelayOfSlot(0), downstream);
  EXPECT_EQ(window.Chart().RelayOfSlot(1), nullptr) << "the feeder relay's curve is gone";
  EXPECT_EQ(phaseList->height(), 40 + 16);
}

}  // namespace
}  // namespace netprot

namespace netprot {
namespace {

// The boxes that choose the curves and the mouse lines stand over the chart: its grid does
// not run through them.
TEST_F(RelayChartPicture, TheCurveAndLinesBoxesHideTheChartUnderThem) {
  const std::unique_ptr<TRelayCurr> chart = ChartAfterFault();
  TRelayCurr& window = *chart;
  ASSERT_TRUE(window.ShowRelayCurve(upstream));
  QCoreApplication::processEvents();
  window.Redraw();
  const std::pair<ChartItem, const char*> boxes[] = {{ChartItem::RelayCurves, "CurveBox"},
                                                     {ChartItem::MouseLines, "LinesBox"}};
  for (const auto& [item, name] : boxes) {
    SCOPED_TRACE(name);
    window.Item(item)->trigger();
    auto* box = window.findChild<QGroupBox*>(name);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(window.Image().geometry().intersects(box->geometry())) << "over the chart";
    const QImage seen = window.grab(QRect(box->mapTo(&window, QPoint(0, 0)), box->size())).toImage();
    // Inside the frame, beside the box's buttons: the box's own colour only.
    const QRect inside = box->contentsRect().adjusted(3, 3, -3, -3);
    std::set<QRgb> colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) {
        bool onButton = false;
        for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          onButton = onButton || child->geometry().adjusted(-2, -2, 2, 2).contains(x, y);
        if (!onButton) colours.insert(seen.pixel(x, y));
      }
    EXPECT_EQ(colours.size(), 1u);
    box->hide();
  }
}

}  // namespace
}  // namespace netprot

namespace netprot {
namespace {

// A left-button drag on `handle` from `from` by `by`, as the pointer sends it.
void DragOn(QWidget& handle, QPoint from, QPoint by) {
  const QPointF start(from);
  const QPointF end(from + by);
  QMouseEvent press(QEvent::MouseButtonPress, start, handle.mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&handle, &press);
  QMouseEvent move(QEvent::MouseMove, end, handle.mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&handle, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, end, handle.mapToGlobal(end), Qt::LeftButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(&handle, &release);
}

// The boxes that open over the chart move off the curves they cover with the left button,
// each by the pointer's movement; a move without the button moves none of them.
TEST_F(RelayChartPicture, BoxesOverTheChartAreDraggedWithTheLeftButton) {
  TRelayCurr window(diagram);
  window.resize(640, 560);
  window.show();
  window.Item(ChartItem::RelayCurves)->trigger();
  window.Item(ChartItem::MouseLines)->trigger();
  window.Item(ChartItem::Help)->trigger();
  window.Item(ChartItem::LabelDialogue)->trigger();
  window.findChild<QPushButton*>("HintBut")->click();
  struct Case {
    const char* name;
    bool viewport;  // dragged by its viewport, as its text lies there
  };
  const Case cases[] = {
      {"CurveBox", false}, {"LinesBox", false}, {"HelpMemo", true}, {"HelpEdit", true}, {"LabelPanel", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* box = window.findChild<QWidget*>(k.name);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QWidget* handle = k.viewport ? qobject_cast<QAbstractScrollArea*>(box)->viewport() : box;
    const QPoint before = box->pos();
    // Below the help text's closing line and beside the boxes' buttons.
    DragOn(*handle, QPoint(3, 40), QPoint(25, 12));
    EXPECT_EQ(box->pos(), before + QPoint(25, 12));
    EXPECT_TRUE(box->isVisible());
    QMouseEvent hover(QEvent::MouseMove, QPointF(30, 50), handle->mapToGlobal(QPointF(30, 50)), Qt::NoButton,
                      Qt::NoButton, {});
    QCoreApplication::sendEvent(handle, &hover);
    EXPECT_EQ(box->pos(), before + QPoint(25, 12)) << "no button, no move";
  }
}

// Closing the chart closes the markers and lines shown for it.
TEST_F(RelayChartPicture, ClosingTheChartClosesItsMarkersAndLines) {
  TRelayCurr window(diagram);
  window.resize(640, 560);
  window.show();
  window.Item(ChartItem::Points)->trigger();
  window.Item(ChartItem::Lines)->trigger();
  ASSERT_TRUE(window.MarkerForm().isVisible());
  ASSERT_TRUE(window.LineForm().isVisible());
  window.close();
  EXPECT_FALSE(window.MarkerForm().isVisible());
  EXPECT_FALSE(window.LineForm().isVisible());
}

}  // namespace
}  // namespace netprot

namespace netprot {
namespace {

// Counts the commits of the diagram's in-place edit.
class CountingEditor final : public EditorServices {
 public:
  void Deactivate() override { ++deactivated; }
  void HideParamPanel() override {}
  void DeleteKey() override {}
  void OpenAsClicked(TComp&) override {}
  int deactivated = 0;
};

// The saved-list chooser: recall and delete take the diagram's open edit first, and both
// Return and the keypad's Enter press the chooser's button.
TEST_F(RelayChartPicture, SavedListChooserCommitsTheEditAndTakesEitherEnter) {
  const std::unique_ptr<TRelayCurr> chart = ChartAfterFault();
  TRelayCurr& window = *chart;
  CountingEditor editor;
  window.SetEditor(editor);
  window.SetCombinedChart(true);
  ASSERT_TRUE(window.ShowRelayCurve(upstream));
  auto* box = window.findChild<QWidget*>("CoordBox");
  ASSERT_NE(box, nullptr);
  const std::vector<TextList>& saved = diagram.FileLists().savedRelayLists;

  const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                              {Qt::Key_Enter, Qt::KeypadModifier}};
  std::size_t lists = 0;
  for (const auto& [key, modifiers] : enters) {
    SCOPED_TRACE(key);
    window.Item(ChartItem::SaveList)->trigger();
    ASSERT_TRUE(box->isVisible());
    QTest::keyClick(box, key, modifiers);
    EXPECT_EQ(saved.size(), ++lists) << "saved as a new list";
    EXPECT_FALSE(box->isVisible());
  }
  EXPECT_EQ(editor.deactivated, 0) << "saving leaves the edit alone";

  const ChartItem takers[] = {ChartItem::RecallList, ChartItem::DeleteList};
  for (ChartItem item : takers) {
    SCOPED_TRACE(std::string(ChartMenuEntryOf(item).caption));
    const int before = editor.deactivated;
    window.Item(item)->trigger();
    EXPECT_EQ(editor.deactivated, before + 1);
    ASSERT_TRUE(box->isVisible());
    if (item == ChartItem::RecallList) {
      QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
      EXPECT_FALSE(box->isVisible()) << "recalled";
    } else {
      window.findChild<QPushButton*>("DeleteBut")->click();
      EXPECT_EQ(saved.size(), lists - 1);
    }
  }
}

}  // namespace
}  // namespace netprot
