// The fault-at-all-buses window opened from the main window's menu: "all types" by IEC
// 60909 on a feeder's bus through the window's timer, the slots, the badge and the
// report window's buttons.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <string_view>

#include "app/calculation_controller.h"
#include "app/qt/all_short_form.h"
#include "app/qt/diagram_view.h"
#include "app/qt/progress_window.h"
#include "model/component/component.h"
#include "model/kinds/sources.h"
#include "model/results/calculation_codes.h"
#include "model/results/calculation_progress.h"
#include "model/text/number_text.h"
#include "program_window_fixture.h"
#include "reports/qt/report_form.h"

namespace netprot {
namespace {

class AllShortFormTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    Diagram().Calculation().frequency = 50.0f;
    // A 20 kV feeder of 500 MVA (X/R 10, Z0 = 3 Z1) on a bus.
    Telcomp& busType = *PaletteType("bush_a");
    bus = Diagram().NewComp(busType, {.left = 0, .top = 0, .width = 128, .height = 8});
    const Point end = bus->GetNxy(1);
    bus->SetCoord(bus->Left() + 96 - end.x, bus->Top() + 160 - end.y);
    bus->PutPar(1, 20000.0f);
    TComp& feeder = Place("feeder_u", 0, 0);
    const Point pin = feeder.GetNxy(1);
    feeder.SetCoord(feeder.Left() + 160 - pin.x, feeder.Top() + 160 - pin.y);
    const std::pair<FeederPar, float> values[] = {
        {FeederPar::Vpp, 20000.0f}, {FeederPar::R1, 0.079603f}, {FeederPar::X1, 0.796030f}, {FeederPar::R0, 0.238809f},
        {FeederPar::X0, 2.388089f}, {FeederPar::R2, 0.079603f}, {FeederPar::X2, 0.796030f}};
    for (const auto& [slot, value] : values) feeder.PutPar(slot, value);
  }

  TAllShortForm* Open() {
    auto* item = Child<QAction>("AllShortItem");
    item->trigger();
    auto* form = qobject_cast<TAllShortForm*>(window->ProgramWindow("TAllShortForm"));
    EXPECT_NE(form, nullptr);
    return form;
  }

  // "Calculate" as the user gives it: the click prepares, the one-shot timer runs.
  void Calculate(TAllShortForm* form) {
    auto* timer = In<QTimer>(form, "ShortCircTimer");
    QTest::mouseClick(In<QPushButton>(form, "CalcBut"), Qt::LeftButton);
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive() && form->cursor().shape() == Qt::ArrowCursor; }));
  }

  TComp* bus = nullptr;
};

TEST_F(AllShortFormTest, AllTypesByIecFromTheMenuFillTheSlotsAndShowTheBadge) {
  TAllShortForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(Child<QAction>("AllShortItem")->isChecked());
  EXPECT_EQ(form->windowTitle(), "Short Circuit in All Buses and/or Voltmeters");

  In<QRadioButton>(form, "AllBut")->click();
  ASSERT_NO_FATAL_FAILURE(Calculate(form));

  // c U / sqrt 3 over the feeder's c |Z1| (|Z1| = 0.8 Ohm), and the earth fault of the IEC
  // fixture.
  const float threePhase = 20000.0f / std::sqrt(3.0f) / 0.8f;
  const Sextuple slot1 = bus->Results().GetMultix(1);
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_NEAR(slot1[2 * p], threePhase, 1e-4 * threePhase) << p;
    EXPECT_EQ(slot1[2 * p + 1], 0.0f) << p;
  }
  EXPECT_NEAR(bus->Results().GetMultix(3)[0], 8660.0f, 1e-4 * 8660.0f);
  for (int slot = 2; slot <= 4; ++slot) EXPECT_GT(bus->Results().GetMultix(slot)[0], 1000.0f) << slot;
  const CalculationState& state = Diagram().Calculation();
  EXPECT_EQ(state.applOp, ApplOpCode::FaultAtAllBuses);
  EXPECT_EQ(state.commandCode, CommandCodes::AllBusAllTypes);
  EXPECT_EQ(state.faultMethod, FaultMethodCode::AllBusIec);
  EXPECT_EQ(state.coordinationFaultImpedanceText, "0 + j 0");

  // The badge: "x all" in red.
  auto* badge = Child<QLabel>("SolvedProb");
  EXPECT_EQ(badge->toolTip(), kAllBusBadgeHint);
  const QImage picture = badge->pixmap().toImage();
  bool red = false;
  for (int y = 0; y < picture.height() && !red; ++y)
    for (int x = 0; x < picture.width() && !red; ++x) {
      const QColor c = picture.pixelColor(x, y);
      red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_TRUE(red) << "x all in red";

  // The report window shows the all-bus buttons, the four fault kinds enabled.
  const ReportWindow& report = window->ReportForm().Rules();
  EXPECT_TRUE(report.enabled.shortBut && report.enabled.twoShort && report.enabled.earthFault &&
              report.enabled.llEarth);
  EXPECT_TRUE(report.down.bus);
  EXPECT_FALSE(report.enabled.voltMet);
  EXPECT_FALSE(report.enabled.volt);

  form->hide();
  EXPECT_FALSE(Child<QAction>("AllShortItem")->isChecked());
}

// A run of the window goes on the main window's progress window: it runs while the
// calculation lasts, and the diagram takes no input meanwhile.
TEST_F(AllShortFormTest, ARunGoesOnTheMainWindowsProgressWindow) {
  TAllShortForm* form = Open();
  ASSERT_NE(form, nullptr);
  auto* progress = window->findChild<ProgressWindow*>("ProgressWindow");
  ASSERT_NE(progress, nullptr);
  // The superposition solves the network first: its results are announced within the run.
  In<QRadioButton>(form, "SuppBut")->click();
  int announced = 0, running = 0, refused = 0;
  const Subscription results = Diagram().Events().results.Subscribe([&](ResultEvent, TComp*) {
    ++announced;
    running += progress->Pacer().Running() ? 1 : 0;
    refused += window->View().InputRefused() ? 1 : 0;
  });
  ASSERT_NO_FATAL_FAILURE(Calculate(form));
  ASSERT_GT(bus->Results().GetMultix(1)[0], 1000.0f);
  EXPECT_GT(announced, 0);
  EXPECT_EQ(running, announced);
  EXPECT_EQ(refused, announced);
  EXPECT_FALSE(progress->Pacer().Running());
  EXPECT_FALSE(window->View().InputRefused());
}

// Z012 disables the fault controls; the edits take number keys only, and a text that is
// no number turns its edit yellow and calculates nothing.
TEST_F(AllShortFormTest, TheControlsFollowTheMethodAndTheEditsTakeNumbersOnly) {
  TAllShortForm* form = Open();
  ASSERT_NE(form, nullptr);
  auto* res = In<QLineEdit>(form, "ResEdit");
  auto* react = In<QLineEdit>(form, "ReactEdit");
  auto* initBut = In<QToolButton>(form, "InitBut");
  EXPECT_FALSE(initBut->isEnabled());

  // Each single fault type has its picture beside its button.
  for (int k = 1; k <= 4; ++k) {
    auto* picture = In<QLabel>(form, ("FaultTypePicture" + std::to_string(k)).c_str());
    ASSERT_FALSE(picture->pixmap().isNull()) << k;
    EXPECT_EQ(picture->pixmap().size(), QSize(32, 24)) << k;
  }

  // Pixels of the widget as it shows, inside its frame, that pass the test.
  const auto pixels = [](QWidget* widget, auto test) {
    const QImage image = widget->grab().toImage();
    int n = 0;
    for (int y = 3; y < image.height() - 3; ++y)
      for (int x = 3; x < image.width() - 3; ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
  };
  const auto red = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
  const auto dark = [](QColor c) { return c.lightness() < 150; };
  auto* all = In<QRadioButton>(form, "AllBut");
  EXPECT_GT(pixels(all, red), 0) << "\"all types\" in red";

  In<QRadioButton>(form, "Z012But")->click();
  EXPECT_FALSE(In<QRadioButton>(form, "ThreePhaseBut")->isEnabled());
  EXPECT_FALSE(all->isEnabled());
  EXPECT_FALSE(res->isEnabled());
  EXPECT_FALSE(react->isEnabled());
  // Disabled, they look it: "all types" loses its red as the other types lose their black,
  // and the edits keep their number readable on the silver ground.
  EXPECT_EQ(pixels(all, red), 0);
  for (QLineEdit* edit : {res, react}) EXPECT_GT(pixels(edit, dark), 4) << edit->objectName().toStdString();
  In<QRadioButton>(form, "SuppBut")->click();
  EXPECT_TRUE(initBut->isEnabled());
  EXPECT_TRUE(res->isEnabled());
  In<QRadioButton>(form, "IECBut")->click();
  EXPECT_FALSE(initBut->isEnabled());

  form->activateWindow();
  res->setFocus();
  res->clear();
  QTest::keyClicks(res, "1a.5j");
  const QString separator = QString(QChar::fromLatin1(GetDecimalSeparator()));
  EXPECT_EQ(res->text(), QStringLiteral("1") + separator + QStringLiteral("5"));

  const Sextuple before = bus->Results().GetMultix(1);
  react->setText("abc");
  ASSERT_NO_FATAL_FAILURE(Calculate(form));
  EXPECT_TRUE(react->styleSheet().contains("yellow")) << react->styleSheet().toStdString();
  EXPECT_FALSE(res->styleSheet().contains("yellow"));
  EXPECT_EQ(bus->Results().GetMultix(1), before) << "nothing calculated";
  react->setFocus();
  QTest::qWait(10);
  EXPECT_FALSE(react->styleSheet().contains("yellow"));
}

// Tab and Shift+Tab move between the impedance edits as in any window; the key filter keeps
// the typing to numbers, never the keyboard in one edit.
TEST_F(AllShortFormTest, TabMovesBetweenTheImpedanceEdits) {
  TAllShortForm* form = Open();
  ASSERT_NE(form, nullptr);
  auto* res = In<QLineEdit>(form, "ResEdit");
  auto* react = In<QLineEdit>(form, "ReactEdit");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  QTest::qWait(20);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
  res->setFocus();
  res->setText("1");
  react->setText("2");
  QTest::keyClick(res, Qt::Key_Tab);
  ASSERT_TRUE(react->hasFocus()) << "Tab stayed in the resistance edit";
  QTest::keyClicks(react, "5");
  QTest::keyClick(react, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(res->hasFocus()) << "Shift+Tab stayed in the reactance edit";
  EXPECT_EQ(res->text(), "1");
  EXPECT_EQ(react->text(), "5") << "the edit entered by Tab takes the typing, its text selected";
  QTest::keyClick(res, Qt::Key_Return);
  QTest::keyClick(res, Qt::Key_Escape);
  EXPECT_EQ(res->text(), "1");
  EXPECT_TRUE(form->isVisible());
}

// One fault type: its report button down, the other three disabled, also once the report
// window is shown after the run (its own rules would enable the whole all-bus group).
TEST_F(AllShortFormTest, OneTypeLeavesOnlyItsReportButtonAlsoWhenTheReportIsShownLater) {
  TAllShortForm* form = Open();
  ASSERT_NE(form, nullptr);
  In<QRadioButton>(form, "LineEarthBut")->click();
  ASSERT_NO_FATAL_FAILURE(Calculate(form));
  EXPECT_NEAR(bus->Results().GetVar(1), 8660.0f, 1e-4 * 8660.0f);
  Child<QAction>("ReportMenu")->trigger();
  const ReportWindow& report = window->ReportForm().Rules();
  EXPECT_TRUE(report.down.earthFault);
  EXPECT_TRUE(report.enabled.earthFault);
  EXPECT_FALSE(report.enabled.shortBut || report.enabled.twoShort || report.enabled.llEarth);
  EXPECT_TRUE(window->ReportForm().Button(&ReportButtons::earthFault)->isChecked());
  EXPECT_FALSE(window->ReportForm().Button(&ReportButtons::shortBut)->isEnabled());
}

// A stopped run, of the window or of a main-window fault after it, leaves the report
// window's buttons as the run before chose them: only the earth fault's, also once the
// report window is shown again.
TEST_F(AllShortFormTest, AStoppedRunLeavesTheReportButtonsOfTheRunBefore) {
  TAllShortForm* form = Open();
  ASSERT_NE(form, nullptr);
  In<QRadioButton>(form, "LineEarthBut")->click();
  ASSERT_NO_FATAL_FAILURE(Calculate(form));
  const ReportWindow& report = window->ReportForm().Rules();
  const auto earthFaultOnly = [&] {
    EXPECT_EQ(Diagram().Calculation().applOp, ApplOpCode::FaultAtAllBuses);
    EXPECT_TRUE(report.down.earthFault && report.enabled.earthFault && report.down.bus);
    EXPECT_FALSE(report.enabled.shortBut || report.enabled.twoShort || report.enabled.llEarth);
    EXPECT_FALSE(report.enabled.voltMet || report.enabled.z012);
    EXPECT_TRUE(window->ReportForm().Button(&ReportButtons::earthFault)->isChecked());
    EXPECT_FALSE(window->ReportForm().Button(&ReportButtons::shortBut)->isEnabled());
  };
  earthFaultOnly();

  struct Stopping final : CalculationProgress {
    void Begin() override {}
    void End() override {}
    void Finish() override {}
    void Report(std::string_view, int, int) override { throw CalculationStopped(); }
  } stopping;
  form->Rules().SetProgress(stopping);
  In<QRadioButton>(form, "BothRadioBut")->click();
  In<QRadioButton>(form, "Z012But")->click();
  ASSERT_NO_FATAL_FAILURE(Calculate(form));
  form->Rules().SetProgress(window->Progress());
  {
    SCOPED_TRACE("the window's run stopped");
    earthFaultOnly();
    Child<QAction>("ReportMenu")->trigger();
    earthFaultOnly();
  }

  window->Calculations().SetWork(CalculationWork::ThreePhaseFaultWithMachines,
                                 []() -> bool { throw CalculationStopped(); });
  const std::size_t informed = dialogs.informed.size();
  QTest::mouseClick(Child<QToolButton>("ShortBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.informed.size() > informed; }));
  SCOPED_TRACE("a main-window fault stopped");
  earthFaultOnly();
}

// Superposition, line to earth: the run leaves the report window's buttons as its
// operation and its choices set them, and writing sheets changes none of them. "+-0" and
// "Aq" pressed after the run stay down through two "OK"s, so both sheets hold all three
// sequence currents of the earth fault; the fault types not calculated, the voltmeters and
// "Z012" stay disabled and up.
TEST_F(AllShortFormTest, SheetsLeaveTheReportButtonsAsTheRunSetThem) {
  TAllShortForm* form = Open();
  ASSERT_NE(form, nullptr);
  In<QRadioButton>(form, "SuppBut")->click();
  In<QRadioButton>(form, "LineEarthBut")->click();
  ASSERT_NO_FATAL_FAILURE(Calculate(form));
  TReportForm& report = window->ReportForm();
  struct State {
    bool ReportButtons::*member;
    bool down;
    bool enabled;
  };
  const auto expectButtons = [&](std::initializer_list<State> states) {
    for (const State& s : states) {
      const QToolButton* button = report.Button(s.member);
      const std::string name = button->objectName().toStdString();
      EXPECT_EQ(button->isChecked(), s.down) << name;
      EXPECT_EQ(button->isEnabled(), s.enabled) << name;
      EXPECT_EQ(report.Rules().down.*s.member, s.down) << name;
      EXPECT_EQ(report.Rules().enabled.*s.member, s.enabled) << name;
    }
  };
  using B = ReportButtons;
  expectButtons({{&B::zero, false, true},
                 {&B::ampSeq, false, true},
                 {&B::volt, false, false},
                 {&B::earthFault, true, true},
                 {&B::bus, true, true}});
  report.Button(&B::zero)->click();
  report.Button(&B::ampSeq)->click();
  const std::initializer_list<State> chosen = {
      {&B::zero, true, true},       {&B::ampSeq, true, true},      {&B::amp, false, true},
      {&B::volt, false, false},     {&B::impedance, false, false}, {&B::earthFault, true, true},
      {&B::shortBut, false, false}, {&B::twoShort, false, false},  {&B::llEarth, false, false},
      {&B::bus, true, true},        {&B::voltMet, false, false},   {&B::z012, false, false}};
  for (int sheet = 1; sheet <= 2; ++sheet) {
    SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
    QTest::mouseClick(report.findChild<QPushButton*>("OKBut"), Qt::LeftButton);
    expectButtons(chosen);
    ASSERT_EQ(report.Notebook()->count(), sheet + 1);
    const auto* page = qobject_cast<QPlainTextEdit*>(report.Notebook()->widget(sheet));
    ASSERT_NE(page, nullptr);
    const QString text = page->toPlainText();
    EXPECT_TRUE(text.contains("Line to earth fault")) << text.toStdString();
    EXPECT_TRUE(text.contains("The initial sequence currents  Iseq\" at the buses")) << text.toStdString();
    EXPECT_TRUE(text.contains("Re(I+)    Im(I+)    Re(I-)    Im(I-)    Re(I0)    Im(I0)")) << text.toStdString();
    EXPECT_FALSE(text.contains("The sequence impedances")) << text.toStdString();
  }
}

TEST_F(AllShortFormTest, TheMenuItemIsDisabledWhileUnsymmetricalLoadsAreCounted) {
  auto* item = Child<QAction>("AllShortItem");
  window->UnsymmEditChange(1);
  EXPECT_FALSE(item->isEnabled());
  window->UnsymmEditChange(0);
  EXPECT_TRUE(item->isEnabled());
}

}  // namespace
}  // namespace netprot
