// The distance windows in the running program: a mho relay clicked on the diagram, its
// first zone set in the window's grid, and an IEC 60909 earth fault at the line's far end;
// the R-X diagram of a polygonal and a mho relay after such a fault, saved as a PNG.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/param_window_groups.h"
#include "model/kinds/connectors.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/lines.h"
#include "model/relays/relay_ct_links.h"
#include "model/types/type_help_note.h"
#include "overcurrent/loop_impedances.h"
#include "params/line_window.h"
#include "params/qt/impedance_sum_form.h"
#include "params/qt/line_form.h"
#include "params/qt/param_form.h"
#include "program_window_fixture.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/distance_settings.h"
#include "protection/distance/overlay_items.h"
#include "protection/distance/qt/distance_relay_window.h"
#include "protection/distance/qt/overlay_forms.h"
#include "protection/distance/qt/rx_diagram_view.h"
#include "protection/distance/rx_view.h"
#include "protection/distance/zone_evaluation.h"
#include "rx_picture_checks.h"
#include "solver/wires_nodes.h"
#include "temp_folder.h"

namespace netprot {
namespace {

using Cx = std::complex<double>;

// A box the main window showed while a component was clicked: its name, caption, place and
// the window it belongs to (and is stacked with).
struct ShownBox {
  QString name;
  QString caption;
  QPoint at;
  QWidget* owner = nullptr;
  QWindow* stackedWith = nullptr;
  bool ownerShown = false;
};

// A 20 kV feeder on bus B1 feeds a 10 km line through a current transformer; the mho relay
// hangs on the transformer, takes its voltage from B1, and the fault marker sits on the
// line's far bus B2.
class DistanceWindowsTest : public testing::ProgramWindowTest {
 protected:
  static constexpr double kLength = 10.0;
  static constexpr Cx kZ1PerKm{0.1, 0.4};
  static constexpr Cx kZ0PerKm{0.25, 1.1};
  static constexpr int kBusY = 304;  // on the 16-pixel grid the relay snaps to

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    Bus("B1", 40, 600, kBusY);
    TComp& feeder = AtPin("feeder_u", "F", 1, 80, kBusY);
    const float feederData[] = {20000.0f, 0.079603f, 0.796030f, 0.0f,      0.0f,
                                0.0f,     0.238809f, 2.388089f, 0.079603f, 0.796030f};
    for (int k = 1; k <= 10; ++k) feeder.PutPar(k, feederData[k - 1]);
    TComp& ct = AtPin("CurrTrafo_d", "CT", 1, 400, kBusY);
    const Point start = ct.GetNxy(2);
    TComp& line = AtPin("Trline_d", "L1", 1, start.x, start.y);
    const double z[] = {kZ1PerKm.real(), 0.0, kZ1PerKm.imag(), kLength, kZ0PerKm.real(), kZ0PerKm.imag()};
    for (int k = 1; k <= 6; ++k) line.PutPar(k, static_cast<float>(z[k - 1]));
    line.PutPar(24, 1.0f);
    const Point end = line.GetNxy(2);
    Bus("B2", end.x - 64, end.x + 64, end.y);
    AtPin("Short_d", "SC", 1, end.x + 32, end.y);

    lineL1 = &line;
    relay = &OnTransformer("measZ_d", "D", ct);
    ASSERT_EQ(relay->GetNxy(1).y, kBusY) << "the relay's voltage pin lies on B1";
    currentTransformer = &ct;

    // The relay looks along the line; k0 of the line; the earth plane's zone 2 at 150 %.
    const Cx k0 = (kZ0PerKm - kZ1PerKm) / (3.0 * kZ1PerKm);
    relay->PutPar(DistanceRelayPar::K0, static_cast<float>(std::abs(k0)));
    relay->PutPar(DistanceRelayPar::K0Angle, static_cast<float>(std::arg(k0) * 180.0 / std::numbers::pi));
    relay->PutPar(MhoPar::Zang, LineAngle());
    relay->PutPar(kMhoSlots.lineImpedance, LineZ());
    relay->PutPar(kMhoSlots.lineAngle, LineAngle());
    for (int k = 0; k < kDistanceZones; ++k) {
      relay->PutPar(Slot(MhoPar::PhaseReach1) + k, 0.0f);
      relay->PutPar(Slot(MhoPar::GroundReach1) + k, 0.0f);
    }
    relay->PutPar(Slot(MhoPar::GroundReach1) + 1, 1.5f * LineZ());
    relay->PutPar(Slot(MhoPar::GroundTime1) + 1, 0.4f);
    relay->PutPar(kMhoSlots.options, 0.0f);
    Diagram().Settings().distancePlaneMode = "auto";
    Diagram().Settings().zeroVoltageMode = "+-";
  }

  static float LineZ() { return static_cast<float>(std::abs(kLength * kZ1PerKm)); }
  static float LineAngle() { return static_cast<float>(std::arg(kZ1PerKm) * 180.0 / std::numbers::pi); }

  // A relay hung on the current transformer's secondary.
  TComp& OnTransformer(std::string_view image, std::string label, TComp& ct) {
    TComp& r = AtPin(image, std::move(label), 1, 0, 0);
    const Point hook = RelayHookPoint(r);
    const Point secondary = ct.GetNxy(3);
    r.SetCoord(r.Left() + secondary.x - hook.x, r.Top() + secondary.y - hook.y);
    return r;
  }
  // "LE" with IEC 60909 at the far end, until the calculation is done.
  void EarthFaultAtFarEnd() {
    Child<QToolButton>("IECBut")->setChecked(true);
    QTest::mouseClick(Child<QToolButton>("EarthFaultBut"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));
  }

  void Bus(std::string label, int x1, int x2, int y) {
    AtPin("bush_a", std::move(label), 1, x1, y, x2 - x1).PutPar(BusPar::Vn, 20000.0f);
  }

  // Clicks the component and answers each box shown with the next of `answers`.
  std::vector<ShownBox> ClickAnswering(const TComp& clicked, std::vector<QString> answers) {
    std::vector<ShownBox> boxes;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&boxes, &answers] {
      auto* box = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (box == nullptr || !box->isVisible()) return;
      boxes.push_back({box->objectName(), box->title(), box->pos(), box->parentWidget(),
                       box->windowHandle() != nullptr ? box->windowHandle()->transientParent() : nullptr,
                       box->parentWidget() != nullptr && box->parentWidget()->isVisible()});
      const QString chosen = boxes.size() <= answers.size() ? answers[boxes.size() - 1] : QString("cancel");
      for (QAction* item : box->actions())
        if (item->text() == chosen) item->trigger();
      box->close();
    });
    answer.start();
    Click(clicked);
    answer.stop();
    return boxes;
  }
  // Both distance windows with "CompBut" down.
  std::vector<DistanceRelayWindow*> CollectingImpedanceLines() {
    std::vector<DistanceRelayWindow*> windows;
    for (const char* name : {"TDistrel", "TPolyRel"}) {
      windows.push_back(qobject_cast<DistanceRelayWindow*>(Form(name)));
      EXPECT_NE(windows.back(), nullptr);
      windows.back()->findChild<QToolButton*>("CompBut")->setChecked(true);
    }
    return windows;
  }
  // The impedance sum adding lines and transformers ("S+" down).
  ImpedanceSum& SumAddingTransformers() {
    auto* form = qobject_cast<TImpedCalcForm*>(Form("TImpedCalcForm"));
    EXPECT_NE(form, nullptr);
    ImpedanceSum& sum = form->Rules();
    sum.SetMode(ImpedSumMode::LinesAndTransformers);
    sum.SetTool(ImpedSumTool::Add);
    return sum;
  }

  TComp* relay = nullptr;
  TComp* lineL1 = nullptr;
  TComp* currentTransformer = nullptr;
};

using testing::PixelsOf;

// Most pixels of the 7 x 7 square around a point have the colour (lines drawn later may
// cross the 6 x 6 square of a loop point).
bool SquareOf(const QImage& image, Point p, QRgb colour) {
  int n = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      if ((image.pixel(p.x + dx, p.y + dy) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n >= 25;
}

TEST_F(DistanceWindowsTest, ZoneOneSetInTheWindowLeavesAFarEndEarthFaultToZoneTwo) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  Click(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_NE(mhoWindow, nullptr);
  ASSERT_TRUE(mhoWindow->isVisible()) << "a click on the relay shows its window";
  EXPECT_EQ(mhoWindow->Model().GetActRel(), relay);

  // Zone 1 of the earth plane at 80 % of the line, typed into the grid, then OK.
  QTableWidget* grid = mhoWindow->Grid();
  const int zone1 = RowOfSlot(Slot(MhoPar::GroundReach1));
  ASSERT_EQ(FromQString(grid->item(zone1, 0)->text()), "Z1mag(21N)");
  grid->item(zone1, 1)->setText(QString::number(0.8 * LineZ()));
  QTest::mouseClick(mhoWindow->findChild<QToolButton*>("OKBut"), Qt::LeftButton);
  EXPECT_NEAR(relay->GetPar(MhoPar::GroundReach1), 0.8f * LineZ(), 1e-3f);

  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());

  const TComplex loop{relay->Results().GetVar(1), relay->Results().GetVar(2)};
  EXPECT_EQ(relay->Results().Distance().boxTexts[1], "2\xB0Z 0.4s") << "the relay's box shows zone 2 with its time";
  const float phi = LineAngle() * std::numbers::pi_v<float> / 180.0f;
  EXPECT_FALSE(InMhoZone(0.8f * LineZ(), phi, loop)) << "outside zone 1";
  EXPECT_TRUE(InMhoZone(1.5f * LineZ(), phi, loop)) << "inside zone 2";

  // The window shows the diagram of the fault for the clicked relay again.
  Click(*relay);
  EXPECT_TRUE(mhoWindow->isVisible());
  EXPECT_FALSE(mhoWindow->LastRedraw().empty()) << "the diagram is drawn";

  // In the R-X diagram the loop point, a red square, lies outside zone 1's circle and
  // inside zone 2's (the circles through the origin along the line angle).
  RxDiagramView& view = mhoWindow->View();
  ASSERT_TRUE(view.isVisible());
  const QImage picture = view.Picture();
  const RxView frame = FrameView(mhoWindow->Rx().Frame());
  const Point at = OhmToPixel(frame, {loop.re, loop.im});
  EXPECT_TRUE(SquareOf(picture, at, qRgb(255, 0, 0))) << "the loop point is drawn";
  const auto reachPixel = [&](float reach) {
    return OhmToPixel(frame, {reach * std::cos(phi), reach * std::sin(phi)});
  };
  const auto centre = [&](float reach) {
    return OhmToPixel(frame, {0.5f * reach * std::cos(phi), 0.5f * reach * std::sin(phi)});
  };
  const auto fromCentre = [&](float reach) { return std::hypot(at.x - centre(reach).x, at.y - centre(reach).y); };
  const auto radius = [&](float reach) {
    return std::hypot(reachPixel(reach).x - centre(reach).x, reachPixel(reach).y - centre(reach).y);
  };
  EXPECT_GT(fromCentre(0.8f * LineZ()), radius(0.8f * LineZ())) << "outside zone 1";
  EXPECT_LT(fromCentre(1.5f * LineZ()), radius(1.5f * LineZ())) << "inside zone 2";
  EXPECT_EQ(mhoWindow->windowTitle(), "D    Residual plane (21N)");
}

// Without fault results the window holds its grid alone, also when it is shown again after
// it showed a fault's R-X diagram: the width its caption kept while the diagram showed gives
// way at once.
TEST_F(DistanceWindowsTest, ShownAgainWithoutAFaultTheWindowIsAsNarrowAsItsGrid) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  Click(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_NE(mhoWindow, nullptr);
  ASSERT_TRUE(mhoWindow->isVisible());
  const int gridAlone = mhoWindow->width();

  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  Click(*relay);
  ASSERT_TRUE(mhoWindow->View().isVisible());
  ASSERT_GT(mhoWindow->width(), gridAlone) << "the R-X diagram widens the window";

  QTest::mouseClick(mhoWindow->findChild<QToolButton*>("CancelBut"), Qt::LeftButton);
  ASSERT_FALSE(mhoWindow->isVisible());
  QTest::mouseClick(Child<QToolButton>("AdmatBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));
  Click(*relay);
  ASSERT_TRUE(mhoWindow->isVisible());
  EXPECT_TRUE(mhoWindow->View().isHidden());
  EXPECT_EQ(mhoWindow->width(), gridAlone) << "no empty room where the diagram stood";
}

// The equation button chooses the loops the relay shows: after the earth fault "phase"
// gives its phase-to-phase loop, in its values and in its box, and "grnd" the earth loop
// again.
TEST_F(DistanceWindowsTest, TheEquationButtonTurnsTheRelaysLoopAndBox) {
  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  const LoopImpedanceSet loops = DistanceRelayImpedances(*relay);
  const auto shown = [&] { return TComplex{relay->Results().GetVar(1), relay->Results().GetVar(2)}; };
  const auto same = [](const TComplex& a, const TComplex& b) {
    return std::abs(a.re - b.re) < 1e-4f && std::abs(a.im - b.im) < 1e-4f;
  };
  ASSERT_TRUE(same(shown(), loops.phaseToEarth[0])) << "an earth fault shows the earth loop";
  ASSERT_FALSE(same(loops.phaseToEarth[0], loops.phaseToPhase[0]));
  const std::string earthBox = relay->Results().Distance().boxTexts[0];
  ASSERT_FALSE(earthBox.empty());

  auto* equation = Child<QToolButton>("DistRelBut");
  QTest::mouseClick(equation, Qt::LeftButton);
  ASSERT_EQ(equation->text(), "phase");
  EXPECT_TRUE(same(shown(), loops.phaseToPhase[0]));
  EXPECT_NE(relay->Results().Distance().boxTexts[0], earthBox) << "the box shows the phase loop";

  QTest::mouseClick(equation, Qt::LeftButton);
  ASSERT_EQ(equation->text(), "grnd");
  EXPECT_TRUE(same(shown(), loops.phaseToEarth[0]));
  EXPECT_EQ(relay->Results().Distance().boxTexts[0], earthBox);
}

// The equation button turns the relay shown in the mho window too: its R-X diagram is drawn
// in the plane now chosen, and the activation test decides again, with the loop of that
// plane emphasised.
TEST_F(DistanceWindowsTest, TheEquationButtonRedrawsTheDistanceWindowAndItsActivationTest) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  Click(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_TRUE(mhoWindow->isVisible());
  ASSERT_EQ(FromQString(mhoWindow->windowTitle()), "D    Residual plane (21N)");
  mhoWindow->Item(DistanceItem::Activation)->trigger();
  auto* rect = In<QTableWidget>(mhoWindow, "RectGrid");
  Type(*rect, 0, 1, "1");
  Type(*rect, 1, 1, "3");
  auto* phaseEdit = In<QLineEdit>(mhoWindow, "PhaseEdit");
  auto* groundEdit = In<QLineEdit>(mhoWindow, "GroundEdit");
  ASSERT_TRUE(groundEdit->font().bold()) << "the earth loop is tested";

  auto* equation = Child<QToolButton>("DistRelBut");
  QTest::mouseClick(equation, Qt::LeftButton);
  ASSERT_EQ(equation->text(), "phase");
  EXPECT_EQ(FromQString(mhoWindow->windowTitle()), "D    Phase plane(21)");
  EXPECT_EQ(mhoWindow->Test().Results().emphasis, TestLoop::Phase);
  EXPECT_TRUE(phaseEdit->font().bold());
  EXPECT_FALSE(groundEdit->font().bold());

  QTest::mouseClick(equation, Qt::LeftButton);
  ASSERT_EQ(equation->text(), "grnd");
  EXPECT_EQ(FromQString(mhoWindow->windowTitle()), "D    Residual plane (21N)");
  EXPECT_TRUE(groundEdit->font().bold());
}

// A line whose parameters change while the window shows it as an impedance line: the window
// lays itself out again, so the line ends where the new impedance puts it, and a relay
// placed at that end moves with it.
TEST_F(DistanceWindowsTest, ChangedLineParametersMoveTheImpedanceLineAndTheRelayAtItsEnd) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  TComp& remote = OnTransformer("measZ_d", "D2", *currentTransformer);
  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  // The relays lie one over the other: their click procedure runs as a click would.
  window->DistanceProcedures().ParameterShow(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_TRUE(mhoWindow->isVisible());
  mhoWindow->findChild<QToolButton*>("CompBut")->setChecked(true);
  Click(*lineL1);
  ImpedanceLines& lines = mhoWindow->Model().Lines();
  ASSERT_EQ(lines.NumberOfImpedances(), 1);
  const auto end = [&] { return lines.Slot(0).end; };
  EXPECT_NEAR(end().im, kLength * kZ1PerKm.imag(), 1e-3);

  // The second relay joins the view at the line's end (green square 1).
  mhoWindow->findChild<QToolButton*>("MultiRelBut")->setChecked(true);
  window->DistanceProcedures().ParameterShow(remote);
  ASSERT_NE(mhoWindow->Rx().OhmImgClick(1), nullptr);
  const TDist& model = mhoWindow->Model();
  const auto remoteOrigin = [&] { return model.Relays().LocalOrigo(remote, model.Lines(), model.View()); };
  const Point before = remoteOrigin();

  // The length doubled in the line window, then OK.
  LineWindow& lineWindow = window->Windows().lines->Rules();
  ASSERT_EQ(lineWindow.Component(), lineL1);
  lineWindow.EditLength("20");
  ASSERT_TRUE(lineWindow.Ok());
  ASSERT_NEAR(lineL1->GetPar(LinePar::Length), 20.0f, 1e-6f);
  EXPECT_NEAR(end().re, 2 * kLength * kZ1PerKm.real(), 1e-3);
  EXPECT_NEAR(end().im, 2 * kLength * kZ1PerKm.imag(), 1e-3);
  EXPECT_EQ(mhoWindow->LastRedraw(), "FormResize");
  const Point after = remoteOrigin();
  EXPECT_GT(after.x, before.x) << "the relay at the line's end moves along with it";
  EXPECT_LT(after.y, before.y);
}

// The mho window showing two relays, the first in its grid and in the marker window, the
// second at the end of an impedance line with its relay buttons offered. The window keeps
// them by key and finds them at each use; each step paints it, presses the relay buttons
// and the relay box's, writes the grid back, runs the activation test and adds a marker
// (the sanitizer build catches a component used after it was freed).
class DistanceWindowLeftTest : public DistanceWindowsTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DistanceWindowsTest::SetUp());
    if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
    remote = &OnTransformer("measZ_d", "D2", *currentTransformer);
    mho = qobject_cast<TDistrel*>(Form("TDistrel"));
    ASSERT_NE(mho, nullptr);
    markers = window->Windows().markers;
    ASSERT_NE(markers, nullptr);
  }

  TDist& Model() { return mho->Model(); }
  QPushButton* Button(const char* name) { return qobject_cast<QPushButton*>(mho->View().Control(name)); }

  void Show() {
    ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
    mho->findChild<QToolButton*>("MultiRelBut")->setChecked(false);
    window->DistanceProcedures().ParameterShow(*relay);
    ASSERT_TRUE(mho->isVisible());
    ASSERT_TRUE(mho->View().isVisible());
    mho->findChild<QToolButton*>("CompBut")->setChecked(true);
    Click(*lineL1);
    ASSERT_EQ(Model().Lines().NumberOfImpedances(), 1);
    mho->findChild<QToolButton*>("MultiRelBut")->setChecked(true);
    window->DistanceProcedures().ParameterShow(*remote);
    ASSERT_NE(mho->Rx().OhmImgClick(1), nullptr);
    mho->Redraw("test");
    mho->Rx().MouseMove(Model().Relays().LocalOrigo(*remote, Model().Lines(), Model().View()), false);
    mho->Redraw("test");
    ASSERT_TRUE(Button("RelBut")->isVisible()) << "the relay button over the second relay";
    mho->Item(DistanceItem::MarkerPoint)->trigger();
    ASSERT_EQ(markers->Rules().Relay(), relay);
    ASSERT_EQ(Model().GetActRel(), relay);
    ASSERT_EQ(Model().GridRelay(), relay);
    ASSERT_EQ(Model().Relays().First(), relay);
  }

  void Act() {
    mho->Redraw("test");
    mho->View().repaint();
    QApplication::processEvents();
    for (const char* name : {"RelBut", "RelBut2", "HideBut", "RemoveBut", "InfoBut"}) Button(name)->click();
    mho->ApplyButClick();
    mho->TestButClick();
    markers->Rules().Add();
    mho->Redraw("test");
    mho->View().repaint();
    QApplication::processEvents();
  }

  void Forgotten(const TComp* c) {
    EXPECT_FALSE(Model().Relays().RelayInList(*c));
    EXPECT_NE(Model().GetActRel(), c);
    EXPECT_NE(Model().GridRelay(), c);
    EXPECT_NE(Model().GetThisRel(), c);
    EXPECT_NE(markers->Rules().Relay(), c);
  }

  void NothingShown() {
    EXPECT_EQ(Model().Relays().Count(), 0);
    EXPECT_EQ(Model().Lines().NumberOfImpedances(), 0);
    EXPECT_EQ(Model().GridRelay(), nullptr);
    EXPECT_EQ(markers->Rules().Relay(), nullptr);
    EXPECT_FALSE(Button("RelBut")->isVisible());
  }

  TComp* remote = nullptr;
  TDistrel* mho = nullptr;
  TImpedanceForm* markers = nullptr;
};

// The relay shown deleted, then its line, then both brought back by undo: the window lets
// them go and does not take them back.
TEST_F(DistanceWindowLeftTest, DeletedAndUndoneComponentsLeaveTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Show());
  window->DeleteItemClick(relay);
  ASSERT_TRUE(Diagram().IsHidden(relay)) << "deleted";
  Act();
  Forgotten(relay);
  EXPECT_EQ(Model().Relays().First(), remote) << "the second relay leads the view now";
  EXPECT_FALSE(mho->windowTitle().startsWith("D ")) << FromQString(mho->windowTitle());
  window->DeleteItemClick(lineL1);
  Act();
  EXPECT_EQ(Model().Lines().NumberOfImpedances(), 0);

  window->UndoButClick();
  window->UndoButClick();
  ASSERT_TRUE(Diagram().IsListed(relay)) << "brought back";
  ASSERT_TRUE(Diagram().IsListed(lineL1));
  Act();
  Forgotten(relay);
  EXPECT_EQ(Model().Lines().NumberOfImpedances(), 0) << "a deleted line left the view for good";
}

// The diagram cleared, another read (whose components have the old ones' IDs), and that one
// cleared by the next open: nothing of a diagram gone stays in the window.
TEST_F(DistanceWindowLeftTest, ClearedAndOpenedDiagramsLeaveNothingInTheWindow) {
  const std::array<std::string, 3> ids{relay->GetID(), remote->GetID(), lineL1->GetID()};
  const auto file = std::filesystem::path(dir.filePath("distance.sld").toStdString());
  window->SetFileChooser([&](const FileDialogRequest&) { return std::optional(file); });
  ASSERT_TRUE(window->SaveButClick());

  ASSERT_NO_FATAL_FAILURE(Show());
  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  Act();
  NothingShown();
  EXPECT_EQ(Model().GetActRel(), nullptr);
  EXPECT_EQ(FromQString(mho->windowTitle()), "Distance Relay") << "the caption names no relay gone";

  ASSERT_TRUE(window->OpenButClick());
  Act();
  NothingShown();
  std::array<TComp*, 3> read{};
  for (CompHandle c : Diagram().Lists().components)
    for (std::size_t k = 0; k < ids.size(); ++k)
      if (c->GetID() == ids[k]) read[k] = c;
  ASSERT_TRUE(std::none_of(read.begin(), read.end(), [](TComp* c) { return c == nullptr; }));
  relay = read[0];
  remote = read[1];
  lineL1 = read[2];
  BuildNodes(Diagram());
  ASSERT_NO_FATAL_FAILURE(Show());

  dialogs.answers = {DialogAnswer::Yes};  // clear the diagram first
  ASSERT_TRUE(window->OpenButClick());
  Act();
  NothingShown();
}

// The polygonal relay hangs on the same transformer; after the earth fault its window
// collects the line as an impedance line and, in multi-relay mode, the mho relay; the
// polygonal relay carries a load zone and two markers.
TEST_F(DistanceWindowsTest, TheRxDiagramOfTwoRelaysAfterAnEarthFaultIsKeptAsAPicture) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  TComp& polygon = OnTransformer("polyg_d", "P", *currentTransformer);
  const Cx k0 = (kZ0PerKm - kZ1PerKm) / (3.0 * kZ1PerKm);
  polygon.PutPar(DistanceRelayPar::K0, static_cast<float>(std::abs(k0)));
  polygon.PutPar(DistanceRelayPar::K0Angle, static_cast<float>(std::arg(k0) * 180.0 / std::numbers::pi));
  polygon.PutPar(PolygonPar::Alpha, LineAngle());
  polygon.PutPar(PolygonPar::Beta, 15.0f);
  polygon.PutPar(PolygonPar::Gamma, 5.0f);
  polygon.PutPar(PolygonPar::Delta, 30.0f);
  polygon.PutPar(PolygonPar::Ratio, 1.0f);
  polygon.PutPar(kPolygonSlots.lineImpedance, LineZ());
  polygon.PutPar(kPolygonSlots.lineAngle, LineAngle());
  polygon.PutPar(kPolygonSlots.options, 0.0f);
  for (int k = 0; k < kDistanceZones; ++k)
    for (const int first : {Slot(PolygonPar::PhaseR1), Slot(PolygonPar::GroundR1)}) {
      polygon.PutPar(first + 2 * k, k < 2 ? 2.0f * (k + 1) : 0.0f);
      polygon.PutPar(first + 2 * k + 1, k < 2 ? (0.8f + 0.7f * k) * LineZ() : 0.0f);
    }
  const float twoPixelPens = static_cast<float>(EncodeThickness({2, 2, 2, 2, 2, 2}));
  polygon.PutPar(kPolygonSlots.phaseThickness, twoPixelPens);
  polygon.PutPar(kPolygonSlots.groundThickness, twoPixelPens);
  relay->PutPar(kMhoSlots.groundThickness, twoPixelPens);
  // The forward load zone: 20 kV at 100 MVA is 4 ohm, in palette colour 7 (orange).
  testing::ForwardLoadZone(polygon, kPolygonSlots, 100.0f, 7.0f);
  PutMarkerText(polygon,
                "M1\\ R = 6 Ohm\\ X = 2 Ohm\\   ( 1 )\\both\\point\\0\\-18\\"
                "M2\\ Z = 9 Ohm\\ \xD8 = 100 deg\\   ( 6 )\\both\\point\\0\\-18\\");

  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  Click(polygon);
  auto* polygonWindow = qobject_cast<TPolyRel*>(Form("TPolyRel"));
  ASSERT_NE(polygonWindow, nullptr);
  ASSERT_TRUE(polygonWindow->isVisible());
  polygonWindow->findChild<QToolButton*>("CompBut")->setChecked(true);
  Click(*lineL1);
  ASSERT_EQ(polygonWindow->Model().Lines().NumberOfImpedances(), 1) << "the clicked line";
  polygonWindow->findChild<QToolButton*>("MultiRelBut")->setChecked(true);
  // The mho relay lies under the polygonal one: its click procedure runs as a click would.
  // It is offered the polygonal relay's view as a polygonal relay would be: green squares at
  // the origin and at the line's end; the one at the origin places it, drawn at once.
  window->DistanceProcedures().ParameterShow(*relay);
  ASSERT_EQ(polygonWindow->Model().Relays().Count(), 1) << "the mho relay waits for its place";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // squares offered before
  std::vector<QPushButton*> squares;
  for (QPushButton* button : polygonWindow->View().findChildren<QPushButton*>())
    if (button->isVisible() && button->styleSheet().contains("lime")) squares.push_back(button);
  ASSERT_EQ(squares.size(), 2u);
  QTest::mouseClick(squares.front(), Qt::LeftButton);
  ASSERT_EQ(polygonWindow->Model().Relays().Count(), 2) << "the mho relay joins the polygonal relay's view";
  EXPECT_EQ(polygonWindow->LastRedraw(), "AddNextToRelayList");

  const QImage picture = polygonWindow->View().Picture();
  const testing::TempFolder folder("distance_windows_picture");
  const std::filesystem::path file = folder.path() / "rx_diagram_after_earth_fault.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  const TComplex loop{polygon.Results().GetVar(1), polygon.Results().GetVar(2)};
  const Point at = OhmToPixel(FrameView(polygonWindow->Rx().Frame()), {loop.re, loop.im});
  EXPECT_TRUE(SquareOf(picture, at, qRgb(255, 0, 0))) << "the loop point of the fault";
  EXPECT_GT(PixelsOf(picture, qRgb(255, 0, 0)), 200) << "zone 1 of the polygon and marker 1";
  EXPECT_GT(PixelsOf(picture, qRgb(0, 128, 0)), 200) << "zone 2 of both relays and the impedance line";
  EXPECT_GT(PixelsOf(picture, qRgb(255, 160, 32)), 50) << "the load zone";
  EXPECT_GT(PixelsOf(picture, qRgb(0, 0, 255)), 10) << "marker 2, a blue symbol";
}

// A window collecting relays (multi-relay button down) and a relay of the other kind clicked
// while that kind's window is hidden: the collecting window offers the relay its places and
// stays in front; the other window opens behind it, active or not, with no control taking
// the focus. The window manager then activating the opened window (as one may) answers
// nothing: the offer stays until a place is taken. Both ways round.
TEST_F(DistanceWindowsTest, TheOfferOfPlacesWaitsWhicheverWindowIsActivated) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  TComp& polygon = OnTransformer("polyg_d", "P", *currentTransformer);
  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  auto* mhoWindow = qobject_cast<DistanceRelayWindow*>(Form("TDistrel"));
  auto* polygonWindow = qobject_cast<DistanceRelayWindow*>(Form("TPolyRel"));
  struct Case {
    const char* what;
    DistanceRelayWindow* collecting;
    TComp* first;
    DistanceRelayWindow* opened;
    TComp* clicked;
  };
  const Case cases[] = {
      {"polygon window collecting, mho relay clicked", polygonWindow, &polygon, mhoWindow, relay},
      {"mho window collecting, polygonal relay clicked", mhoWindow, relay, polygonWindow, &polygon},
  };
  const auto offered = [](DistanceRelayWindow* w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // squares offered before
    int squares = 0;
    for (QPushButton* button : w->View().findChildren<QPushButton*>())
      if (!button->isHidden() && button->styleSheet().contains("lime")) ++squares;
    return squares;
  };
  // The relays lie one over the other: their click procedure runs as a click on the diagram
  // would, after a press on the diagram's free part.
  const auto clickOnDiagram = [&](TComp& relay) {
    QTest::mouseClick(&window->View(), Qt::LeftButton, {}, QPoint(900, 600));
    window->DistanceProcedures().ParameterShow(relay);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (DistanceRelayWindow* w : {mhoWindow, polygonWindow}) w->hide();
    clickOnDiagram(*c.first);
    ASSERT_TRUE(c.collecting->isVisible());
    c.collecting->findChild<QToolButton*>("MultiRelBut")->setChecked(true);
    ASSERT_TRUE(c.opened->isHidden());

    clickOnDiagram(*c.clicked);
    QApplication::processEvents();
    ASSERT_TRUE(c.opened->isVisible());
    ASSERT_EQ(offered(c.collecting), 1) << "the origin's square (no impedance line)";
    EXPECT_FALSE(c.opened->isActiveWindow()) << "the window opened takes no activation";
    const QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == nullptr || focus->window() != c.opened) << "no control of the window opened has the focus";

    // The window manager activates the window opened, then the main window: the collecting
    // window, left twice, still offers its place.
    c.opened->activateWindow();
    QApplication::processEvents();
    window->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(offered(c.collecting), 1);
    EXPECT_TRUE(c.collecting->Rx().CancelRelayButton().visible);

    // The answer: the place taken, the relay joins the view.
    for (QPushButton* button : c.collecting->View().findChildren<QPushButton*>())
      if (!button->isHidden() && button->styleSheet().contains("lime")) QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(c.collecting->Model().Relays().Count(), 2);
    EXPECT_EQ(offered(c.collecting), 0);
    c.collecting->findChild<QToolButton*>("MultiRelBut")->setChecked(false);
  }
}

// The group warning of automatic mode is about the relay whose group the user stepped: the
// polygonal window shows it too (its drawing takes it away, the step shows it after), and
// the mho window showing another relay takes it away.
TEST_F(DistanceWindowsTest, TheGroupWarningShowsForTheRelayStepped) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  TComp& polygon = OnTransformer("polyg_d", "P", *currentTransformer);
  TComp& remote = OnTransformer("measZ_d", "D2", *currentTransformer);
  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  for (TComp* stepped : {relay, &polygon}) {
    SCOPED_TRACE(stepped->GetLabel().Caption());
    window->DistanceProcedures().ParameterShow(*stepped);
    auto* w = qobject_cast<DistanceRelayWindow*>(Form(stepped == relay ? "TDistrel" : "TPolyRel"));
    ASSERT_TRUE(w->isVisible());
    auto* warning = w->findChild<QLineEdit*>("Warnedit");
    ASSERT_NE(warning, nullptr);
    w->Item(DistanceItem::AutoMan)->trigger();
    ASSERT_EQ(w->Item(DistanceItem::AutoMan)->text(), "A");
    w->Item(DistanceItem::NextGroup)->trigger();
    EXPECT_FALSE(warning->isHidden()) << "shown after the step to group 2";
  }
  auto* mhoWindow = qobject_cast<DistanceRelayWindow*>(Form("TDistrel"));
  auto* warning = mhoWindow->findChild<QLineEdit*>("Warnedit");
  ASSERT_FALSE(warning->isHidden());
  window->DistanceProcedures().ParameterShow(remote);
  ASSERT_EQ(mhoWindow->Model().GridRelay(), &remote);
  EXPECT_TRUE(warning->isHidden()) << "another relay shown";
}

// A line or transformer clicked on the diagram is offered to the R-X diagrams once, and
// only after the window that edits it took it (which stores what it held first, so the
// R-X diagram reads the impedance the user sees).
TEST_F(DistanceWindowsTest, AClickedBranchReachesTheRxDiagramsOnceAfterItsWindow) {
  TComp& threeWinding = Place("Trafo3w_d", 160, 420);
  LineWindow& lines = window->Windows().lines->Rules();
  ParameterWindow& parameters = window->Windows().parameters->Rules();
  struct Offer {
    TComp* branch;
    const TComp* lineWindows;
    const TComp* parameterWindows;
    bool operator==(const Offer&) const = default;
  };
  std::vector<Offer> offers;
  const Subscription offered =
      window->DistanceWindowModels().branchClicked.Subscribe([&](TComp& branch, int /*windingPair*/) {
        offers.push_back({&branch, lines.Component(), parameters.Component()});
      });
  // As the diagram's mouse-down runs them: each branch's own procedure.
  for (TComp* branch : {lineL1, &threeWinding}) branch->GetMouseDw()(*branch);
  const std::vector<Offer> expected = {{lineL1, lineL1, nullptr}, {&threeWinding, lineL1, &threeWinding}};
  EXPECT_EQ(offers, expected);
}

// A three-winding transformer clicked while both distance windows collect impedance lines
// and the impedance sum adds transformers: the main window's " select " box is shown once,
// beside the transformer, and the pair chosen goes to the sum and to both windows. The
// transformer's parameter window opens over it; the box belongs to that window, in front of it.
TEST_F(DistanceWindowsTest, TheWindingPairIsAskedOnceBesideTheTransformerForEveryCollector) {
  Diagram().Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::ThreeWindingTransformers);
  TComp& three = Place("Trafo3w_d", 600, 420);
  std::vector<DistanceRelayWindow*> windows = CollectingImpedanceLines();
  ImpedanceSum& sum = SumAddingTransformers();

  const std::vector<ShownBox> boxes = ClickAnswering(three, {"prim-tert"});

  ASSERT_EQ(boxes.size(), 1u) << "one question for every window collecting";
  EXPECT_EQ(boxes[0].name, "WindingPairBox");
  QWidget* parameters = Form("TGridForm");
  EXPECT_EQ(boxes[0].owner, parameters);
  EXPECT_TRUE(boxes[0].ownerShown) << "the click opened the parameter window";
  EXPECT_EQ(boxes[0].stackedWith, parameters->windowHandle());
  EXPECT_EQ(boxes[0].at, window->View().mapToGlobal(QPoint(three.Left() + three.Width() + 8, three.Top())));
  EXPECT_EQ(sum.Summed(), std::vector<TComp*>{&three});
  EXPECT_EQ(sum.Windings(), 13);
  for (DistanceRelayWindow* w : windows) {
    const ImpedanceLines& lines = w->Model().Lines();
    ASSERT_EQ(lines.NumberOfImpedances(), 1);
    EXPECT_EQ(lines.Component(0), &three);
    EXPECT_EQ(lines.Slot(0).windingPair, 13);
  }
}

// "Transformator Y D" and the autotransformer clicked while the impedance sum adds
// transformers: the main window's " Z0 ? " box asks beside the component, its "help" opens
// the sum's help and keeps asking, and the answer sums the transformer; "cancel" sums
// nothing. The distance windows collecting lines take the transformer all the same.
TEST_F(DistanceWindowsTest, TheZeroSequenceIsAskedBesideTheTransformerByTheMainWindow) {
  std::vector<DistanceRelayWindow*> windows = CollectingImpedanceLines();
  ImpedanceSum& sum = SumAddingTransformers();
  auto* sumForm = qobject_cast<TImpedCalcForm*>(Form("TImpedCalcForm"));
  sumForm->hide();
  sum.SetTool(ImpedSumTool::Add);  // hiding released "S+"

  TComp& yd = Place("TrafoYD_d", 600, 420);
  const std::vector<ShownBox> boxes = ClickAnswering(yd, {"help", "infinite"});
  ASSERT_EQ(boxes.size(), 2u) << "help keeps the question open";
  const QPoint beside = window->View().mapToGlobal(QPoint(yd.Left() + yd.Width() + 8, yd.Top()));
  for (const ShownBox& box : boxes) {
    EXPECT_EQ(box.name, "Z0Box");
    EXPECT_EQ(box.caption, " Z0 ? ");
    EXPECT_EQ(box.at, beside);
  }
  EXPECT_TRUE(sumForm->isVisible());
  EXPECT_TRUE(sum.HelpShown());
  EXPECT_EQ(sum.Summed(), std::vector<TComp*>{&yd});
  EXPECT_FLOAT_EQ(sum.Totals().r0, 1e6f) << "infinite";
  for (DistanceRelayWindow* w : windows) EXPECT_EQ(w->Model().Lines().Component(0), &yd);

  sum.SetTool(ImpedSumTool::Add);
  TComp& autotrafo = Place("Autotrafo_a", 760, 420);
  ASSERT_EQ(ClickAnswering(autotrafo, {"cancel"}).size(), 1u);
  EXPECT_EQ(sum.Summed(), std::vector<TComp*>{&yd}) << "cancelled";
  ASSERT_EQ(ClickAnswering(autotrafo, {"finite"}).size(), 1u);
  EXPECT_EQ(sum.Summed(), (std::vector<TComp*>{&yd, &autotrafo}));
}

// The window opens below the main window's menu and tool bars and as tall as its grid, or
// as the screen below the bars allows.
TEST_F(DistanceWindowsTest, TheWindowOpensBelowTheBarsAndShowsItsGrid) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  Click(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_TRUE(mhoWindow->isVisible());
  const int barsBottom = window->View().mapToGlobal(QPoint(0, 0)).y();
  EXPECT_GE(mhoWindow->frameGeometry().top(), barsBottom) << "the main window's menu stays free";
  QTableWidget* grid = mhoWindow->Grid();
  int rows = 0;
  for (int row = 0; row < grid->rowCount(); ++row) rows += grid->rowHeight(row);
  const QRect area = mhoWindow->screen()->availableGeometry();
  const bool wholeGrid = grid->viewport()->height() >= rows;
  EXPECT_LE(mhoWindow->frameGeometry().bottom(), area.bottom()) << "OK and Cancel stay on the screen";
  const bool screenFull = mhoWindow->frameGeometry().bottom() >= area.bottom() - 1;
  EXPECT_TRUE(wholeGrid || screenFull) << "the grid shows " << grid->viewport()->height() << " of " << rows
                                       << " pixels in a window " << mhoWindow->height() << " high";
}

// With the R-X diagram of a fault shown, OK and Cancel still close the window; Esc, which
// the window gives no meaning, closes none.
TEST_F(DistanceWindowsTest, OkAndCancelCloseTheWindowWhileTheDiagramShows) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  const auto open = [&] {
    Click(*relay);
    return mhoWindow->isVisible() && mhoWindow->View().isVisible();
  };
  ASSERT_TRUE(open()) << "the window shows the fault's R-X diagram";
  QTest::mouseClick(mhoWindow->findChild<QToolButton*>("OKBut"), Qt::LeftButton);
  EXPECT_FALSE(mhoWindow->isVisible()) << "OK";
  ASSERT_TRUE(open());
  QTest::mouseClick(mhoWindow->findChild<QToolButton*>("CancelBut"), Qt::LeftButton);
  EXPECT_FALSE(mhoWindow->isVisible()) << "Cancel";
  ASSERT_TRUE(open());
  QTest::keyClick(mhoWindow->Grid(), Qt::Key_Escape);
  EXPECT_TRUE(mhoWindow->isVisible()) << "Esc";
  QTest::mouseClick(mhoWindow->findChild<QToolButton*>("ApplyBut"), Qt::LeftButton);
  EXPECT_TRUE(mhoWindow->isVisible()) << "Apply keeps it";
}

TEST_F(DistanceWindowsTest, HideDistanceRelayGraphsKeepsTheWindowsHidden) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  Click(*relay);
  QWidget* mhoWindow = Form("TDistrel");
  ASSERT_TRUE(mhoWindow->isVisible());
  auto* hide = Child<QToolButton>("DistRelayBut");
  ASSERT_EQ(hide->toolTip(), "Hide distance relay graphs");
  hide->click();
  EXPECT_FALSE(mhoWindow->isVisible());
  Click(*relay);
  EXPECT_FALSE(mhoWindow->isVisible()) << "a click fills the window but does not show it";
  EXPECT_EQ(qobject_cast<TDistrel*>(mhoWindow)->Model().GetActRel(), relay);
  hide->click();
  Click(*relay);
  EXPECT_TRUE(mhoWindow->isVisible());
}

// "&Clear results" empties both distance windows and releases their buttons and "Hide
// distance relay graphs": shown again, a window holds neither the old relays nor the old
// impedance lines.
TEST_F(DistanceWindowsTest, ClearResultsEmptiesTheDistanceWindows) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  Click(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_TRUE(mhoWindow->isVisible());
  auto* multiRelay = mhoWindow->findChild<QToolButton*>("MultiRelBut");
  multiRelay->click();
  auto* lines = mhoWindow->findChild<QToolButton*>("CompBut");
  lines->click();
  lineL1->GetMouseDw()(*lineL1);
  TDist& model = mhoWindow->Model();
  ASSERT_EQ(model.Lines().NumberOfImpedances(), 1);
  ASSERT_EQ(model.Relays().Count(), 1);
  auto* hide = Child<QToolButton>("DistRelayBut");
  hide->click();
  ASSERT_TRUE(hide->isChecked());

  Child<QAction>("ClearResItem")->trigger();
  EXPECT_FALSE(mhoWindow->isVisible());
  EXPECT_EQ(model.Lines().NumberOfImpedances(), 0);
  EXPECT_EQ(model.Relays().Count(), 0);
  EXPECT_FALSE(multiRelay->isChecked());
  EXPECT_FALSE(mhoWindow->Rx().options.multiRelay);
  EXPECT_FALSE(hide->isChecked());
  EXPECT_EQ(qobject_cast<TPolyRel*>(Form("TPolyRel"))->Model().Relays().Count(), 0);
}

// The window's "Hint" shows the note of the relay's type over the diagram: the relay's
// parameters by number and where its pins go.
TEST_F(DistanceWindowsTest, TheHintShowsTheMhoRelaysNote) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  Click(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_NE(mhoWindow, nullptr);
  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());

  QTest::mouseClick(mhoWindow->findChild<QToolButton*>("HintBut"), Qt::LeftButton);
  ASSERT_TRUE(note->isVisible());
  const std::string text = FromQString(note->toPlainText());
  EXPECT_EQ(text.substr(0, text.find("\n9-13")),
            "(X) Mho distance relay\n1  Ko mag\n2  Ko ang\n3  Zang\n4-8  Z1mag(21) .. Z5mag(21)");
  EXPECT_NE(text.find("\n19-23  T1(21N) .. T5(21N)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nPins: its own pin (at its red flag) measures the\n"), std::string::npos) << text;
  EXPECT_NE(text.find("goes\non the secondary pin (pin 3) of its current\n"), std::string::npos) << text;
}

// Each distance window's "Hint" shows its relay type's note at its own size at the height it
// is asked for over the diagram (raised as far as the screen's bottom needs), off the palette,
// in front of the window: the note is a window of its own that the distance window owns, so
// the window manager keeps it above that window.
TEST_F(DistanceWindowsTest, TheHintNoteOfEitherWindowStandsInFrontOfIt) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  TComp& polygon = OnTransformer("polyg_d", "P", *currentTransformer);
  polygon.SetCoord(polygon.Left() + 96, polygon.Top());
  struct HintCase {
    TComp* relay;
    const char* form;
    QSize size;
    std::string parameters;
  };
  const HintCase cases[] = {
      {relay, "TDistrel", {430, 530}, "(X) Mho distance relay\n1  Ko mag\n"},
      {&polygon, "TPolyRel", {480, 550}, "(X) Polygonal distance relay\n1  K0 magn\n2  K0 ang\n3  alpha\n"},
  };
  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  ASSERT_NE(note, nullptr);
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.form);
    Click(*c.relay);
    QWidget* form = Form(c.form);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    note->hide();
    QTest::mouseClick(form->findChild<QToolButton*>("HintBut"), Qt::LeftButton);
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(FromQString(note->toPlainText()).substr(0, c.parameters.size()), c.parameters);
    EXPECT_EQ(note->size(), c.size);
    const QPoint asked = window->View().mapToGlobal(QPoint(100, 200));
    const int lowest = note->screen()->availableGeometry().bottom() + 1 - note->height();
    EXPECT_EQ(note->pos().y(), std::min(asked.y(), lowest));
    const QRect palette(window->mapToGlobal(PaletteInWindow().topLeft()), PaletteInWindow().size());
    EXPECT_FALSE(note->frameGeometry().intersects(palette));
    EXPECT_TRUE(note->isWindow());
    EXPECT_EQ(note->parentWidget(), form) << "owned by the window whose \"Hint\" was pressed";
    form->hide();
  }
}

// The R-X marker window opened from a distance window whose "Hint" note shows stands where it
// stands without the note once the note goes with that window's leaving: it is placed against
// the windows still shown, not beside a note gone.
TEST_F(DistanceWindowsTest, TheMarkerWindowIsPlacedAgainstTheWindowsStillShown) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  ASSERT_NO_FATAL_FAILURE(EarthFaultAtFarEnd());
  Click(*relay);
  auto* mho = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_TRUE(mho->isVisible());
  mho->move(mho->screen()->availableGeometry().left(), window->View().mapToGlobal(QPoint(0, 0)).y());
  QWidget* markers = window->Windows().markers;
  const auto openMarkers = [&] {
    mho->activateWindow();
    QApplication::processEvents();
    mho->Item(DistanceItem::MarkerPoint)->trigger();
    QApplication::processEvents();
    return markers->isVisible();
  };
  ASSERT_TRUE(openMarkers());
  const QRect withoutNote = markers->frameGeometry();
  markers->hide();

  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  QTest::mouseClick(mho->findChild<QToolButton*>("HintBut"), Qt::LeftButton);
  ASSERT_TRUE(note->isVisible());
  ASSERT_TRUE(openMarkers());
  ASSERT_TRUE(note->frameGeometry().intersects(withoutNote)) << "the note stands where the window goes without it";
  HideTypeHelpNote(Diagram(), relay);  // as leaving the window puts the note away
  QApplication::processEvents();
  ASSERT_FALSE(note->isVisible());
  EXPECT_EQ(markers->frameGeometry(), withoutNote);
}

// "Hint" pressed again shows the note as the first press did, off the window's grid where
// its place over the diagram would cover the grid: never onto the grid, where a click or the
// keys would go into the note instead of the values.
TEST_F(DistanceWindowsTest, TheHintNoteAskedAgainLeavesTheGridInView) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  Click(*relay);
  QWidget* form = Form("TDistrel");
  ASSERT_TRUE(form->isVisible());
  // The window at the left, its grid under the place the note is asked for.
  form->move(form->screen()->availableGeometry().left(), window->View().mapToGlobal(QPoint(0, 0)).y());
  QApplication::processEvents();
  auto* grid = form->findChild<QTableWidget*>("MhoGrid");
  ASSERT_NE(grid, nullptr);
  const QRect gridOnScreen(grid->mapToGlobal(QPoint(0, 0)), grid->size());
  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  auto* hint = form->findChild<QToolButton*>("HintBut");
  QTest::mouseClick(hint, Qt::LeftButton);
  ASSERT_TRUE(note->isVisible());
  const QRect first = note->frameGeometry();
  ASSERT_TRUE(QRect(window->View().mapToGlobal(QPoint(100, 200)), note->size()).intersects(gridOnScreen))
      << "asked for over the grid";
  EXPECT_FALSE(first.intersects(gridOnScreen)) << first.x() << "," << first.y();
  for (int press = 2; press <= 3; ++press) {
    SCOPED_TRACE(press);
    QTest::mouseClick(hint, Qt::LeftButton);
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->frameGeometry(), first);
  }
}

// "&Notes" shows the relay's notes on the main window's memo beside a narrow distance
// window, under the main window's menu and tool bars; a window nearly as wide as the main
// window shows them inside, at half its height.
TEST_F(DistanceWindowsTest, NotesShowBesideANarrowWindowAndInsideAWideOne) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  relay->PutDescrG(2, {"", "first line\xA3second line\xA3", ""});
  Click(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_TRUE(mhoWindow->isVisible());
  QPlainTextEdit& memo = mhoWindow->MainNotesMemo();
  auto* copy = mhoWindow->findChild<QPlainTextEdit*>("CopyMemo");
  mhoWindow->Item(DistanceItem::Notes)->trigger();
  ASSERT_TRUE(memo.isVisible());
  EXPECT_FALSE(copy->isVisible());
  EXPECT_EQ(memo.toPlainText(), "first line\nsecond line");
  const QRect onScreen(memo.mapToGlobal(QPoint(0, 0)), memo.size());
  EXPECT_GE(onScreen.top(), window->View().mapToGlobal(QPoint(0, 0)).y()) << "the bars stay free";
  EXPECT_FALSE(onScreen.intersects(mhoWindow->geometry())) << "the window hides no note";

  // Made as wide as that across the main window, over the palette, as the user drags it.
  mhoWindow->setGeometry(window->geometry().left() + 32, mhoWindow->y(), window->width() - 64, mhoWindow->height());
  QApplication::processEvents();
  EXPECT_FALSE(memo.isVisible());
  ASSERT_TRUE(copy->isVisible());
  EXPECT_EQ(copy->mapTo(mhoWindow, QPoint(0, 0)), QPoint(32, mhoWindow->height() / 2));
  EXPECT_EQ(copy->toPlainText(), "first line\nsecond line");

  mhoWindow->Item(DistanceItem::Notes)->trigger();
  EXPECT_FALSE(memo.isVisible() || copy->isVisible());
}

}  // namespace
}  // namespace netprot
