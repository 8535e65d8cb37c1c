#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/qt/main_window.h"
#include "app/qt/option_windows.h"
#include "app/qt/qt_companion_link.h"
#include "editor/drawn_component.h"
#include "editor/selection.h"
#include "graphics/graphel.h"
#include "model/component/component.h"
#include "model/diagram/diagram_drawing.h"
#include "model/results/calculation_codes.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"
#include "reports/qt/report_form.h"

namespace netprot {
namespace {

class MainWindowControlsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    folder = dir.path().toStdString();
    window->SetFileChooser([this](const FileDialogRequest&) { return chosen; });
  }

  static void Move(QWidget* widget, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }

  std::filesystem::path folder;
  std::optional<std::filesystem::path> chosen;
};

// The message button: Arial 20 pixels high, 8 more for the button, and right of the
// caption a green tick with a blue hair line.
TEST_F(MainWindowControlsTest, TheMessageButtonShowsItsTickRightOfTheCaption) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->ShowButtonMessage("Solved     OK");
  auto* button = Child<QPushButton>("MessageBut");
  EXPECT_EQ(button->font().family(), ToQFont(Font{}).family());
  const int lineHeight = QFontMetrics(button->font()).height();
  EXPECT_LE(lineHeight, 20);
  EXPECT_GE(lineHeight, 18);
  EXPECT_EQ(button->height(), 28);
  EXPECT_EQ(button->layoutDirection(), Qt::RightToLeft);
  ASSERT_EQ(button->iconSize(), QSize(20, 24));
  const QImage glyph = button->icon().pixmap(QSize(20, 24)).toImage();
  int green = 0;
  int blue = 0;
  for (int y = 0; y < glyph.height(); ++y)
    for (int x = 0; x < glyph.width(); ++x) {
      const QColor c = glyph.pixelColor(x, y);
      green += c == QColor(0, 128, 0) ? 1 : 0;
      blue += c == QColor(0, 0, 255) ? 1 : 0;
    }
  EXPECT_GT(green, 40) << "the tick, 3 pixels wide";
  EXPECT_GE(blue, 5) << "the hair line";
  EXPECT_EQ(glyph.pixelColor(0, 23).alpha(), 0) << "clear around the tick";
}

// The report windows stay on top of the main window, over its middle: a message is a
// window of its own kept on top too, over the main window's middle where that leaves the
// fields of the windows shown in view, else where it leaves them in view; it moves with the
// main window, leaves the main window the active one and goes when it is minimised.
TEST_F(MainWindowControlsTest, AMessageStaysInFrontOfTheReportWindows) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  QWidget& report = window->ReportForm();
  report.show();
  ASSERT_TRUE(report.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->ShowButtonMessage("Unsuccessful! Solve the network first ! A short circuit calculation will not do!     OK");
  QTest::qWait(0);
  auto* button = Child<QPushButton>("MessageBut");
  ASSERT_TRUE(window->MessageButtonVisible());
  EXPECT_TRUE(button->isWindow());
  EXPECT_TRUE(button->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(QApplication::activeWindow(), window.get());
  // The report's buttons and page stand over the main window's middle.
  const auto hidesReport = [&report, button] {
    for (const QWidget* field : report.findChildren<QWidget*>())
      if (field->isVisible() && qobject_cast<const QLabel*>(field) == nullptr && field->children().isEmpty() &&
          button->geometry().intersects(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())))
        return true;
    return false;
  };
  EXPECT_FALSE(hidesReport()) << button->geometry().x() << "," << button->geometry().y();
  window->move(window->pos() + QPoint(40, 30));
  QTest::qWait(0);
  EXPECT_FALSE(hidesReport()) << button->geometry().x() << "," << button->geometry().y();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(window->MessageButtonVisible());
  report.hide();

  // Nothing under it: over the main window's middle, going with it.
  window->ShowButtonMessage("Unsuccessful! Solve the network first !     OK");
  QTest::qWait(0);
  const auto middleOfWindow = [this] { return window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2)); };
  EXPECT_LE(std::abs(button->geometry().center().x() - middleOfWindow().x()), 1);
  EXPECT_EQ(button->geometry().top(), middleOfWindow().y());
  window->move(window->pos() - QPoint(40, 30));
  QTest::qWait(0);
  EXPECT_LE(std::abs(button->geometry().center().x() - middleOfWindow().x()), 1);
  EXPECT_EQ(button->geometry().top(), middleOfWindow().y());
  QTest::mouseClick(button, Qt::LeftButton);
  // Nor does it stay on the screen without the main window.
  window->ShowButtonMessage("Look here     OK");
  window->showMinimized();
  QTest::qWait(0);
  EXPECT_FALSE(window->MessageButtonVisible());
  window->showNormal();
}

// When a message shows, the keys go to the window: an edit under it (the network title,
// the values line) loses them, an open values line storing what it holds, and Enter hides
// the message.
TEST_F(MainWindowControlsTest, AMessageTakesTheKeysFromTheEditUnderneath) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TComp& meter = Place("VoltMeter_a", 304, 304);
  QLineEdit& values = window->View().ValuesLine();
  struct Case {
    const char* name;
    std::function<QWidget*()> focus;
  };
  const Case cases[] = {
      {"network title",
       [this] {
         auto* title = Child<QLineEdit>("NetTitle");
         title->setFocus();
         return title;
       }},
      {"values line",
       [&] {
         const QPoint middle(meter.Left() + meter.Width() / 2, meter.Top() + meter.Height() / 2);
         QTest::mouseClick(&window->View(), Qt::LeftButton, {}, middle);
         QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
         values.selectAll();
         QTest::keyClicks(&values, "1000 1.25 0.75");
         return &values;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* edit = c.focus();
    ASSERT_TRUE(edit->hasFocus());
    window->ShowButtonMessage("Look here     OK");
    QTest::qWait(0);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(window->focusWidget(), &window->View());
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window->MessageButtonVisible());
  }
  EXPECT_EQ(meter.GetPar(2), 1.25f) << "the values line stored what it held";
  EXPECT_FALSE(values.isVisible());
}

TEST_F(MainWindowControlsTest, SelectAllFramesEveryComponentSixteenPixelsOut) {
  TComp& first = Place("Load_d", 100, 100);
  TComp& last = Place("Load_d", 200, 160);
  first.SetCoord(100, 100);
  last.SetCoord(300 - last.Width(), 200 - last.Height());
  ASSERT_EQ(CompRect(first).left, 100);
  ASSERT_EQ(CompRect(last).right, 300);
  ASSERT_EQ(CompRect(last).bottom, 200);
  Diagram().Lists().selection = {&first};
  // Drawings inside the frame and far outside it.
  TGraphel& inside = window->Graphics().CreateGraphel(kGraphelRectangle);
  SetNormalisedCorners(inside, 120, 150, 160, 170);
  TGraphel& outside = window->Graphics().CreateGraphel(kGraphelRectangle);
  SetNormalisedCorners(outside, 500, 400, 560, 440);

  Child<QToolButton>("PanBut")->click();
  const EditorOverlays overlays = window->Editor().Overlays();
  ASSERT_TRUE(overlays.movingImage.has_value());
  EXPECT_EQ(overlays.movingImage->bounds, (Rect{84, 84, 316, 216}));
  EXPECT_EQ(overlays.movingImage->frames.size(), 2u);
  EXPECT_EQ(Diagram().Lists().selection, (std::vector<CompHandle>{&first, &last}));
  // The selection moves as one: a drag of the image carries both, and every drawing.
  EXPECT_TRUE(window->Editor().GetSelection().IsCarried(first));
  EXPECT_TRUE(window->Editor().GetSelection().IsCarried(last));
  EXPECT_EQ(window->Graphics().Selected(), (GraphicsList{&inside, &outside}));
}

// The frequency radio buttons and the menu's items choose the frequency together.
// The option bar's buttons keep their places whatever others hide: "IEC" puts the "IEC 60909"
// text where the initial-state and final-time buttons were, and "&Buttons" shows and hides
// its buttons in their own gaps.
TEST_F(MainWindowControlsTest, TheOptionBarsButtonsKeepTheirPlacesWhenOthersHide) {
  ShowWindow();
  const char* const watched[] = {"PhaseBut", "VoltBut", "CurrPhasorBut", "CompPhasorBut", "ResBut", "TimeBut"};
  const auto places = [this, &watched] {
    QApplication::processEvents();
    std::vector<QPoint> at;
    for (const char* name : watched) at.push_back(Child<QToolButton>(name)->mapTo(window.get(), QPoint(0, 0)));
    return at;
  };
  const std::vector<QPoint> before = places();
  auto* iec = Child<QToolButton>("IECBut");
  auto* initial = Child<QToolButton>("InitialStateBut");
  const QPoint initialAt = initial->mapTo(window.get(), QPoint(0, 0));
  iec->click();
  ASSERT_TRUE(iec->isChecked());
  EXPECT_EQ(places(), before);
  auto* iecText = Child<QLineEdit>("IECEdit");
  EXPECT_TRUE(iecText->isVisible());
  EXPECT_FALSE(initial->isVisible());
  EXPECT_EQ(iecText->mapTo(window.get(), QPoint(0, 0)).x(), initialAt.x()) << "aligned with the initial-state button";
  iec->click();
  EXPECT_EQ(places(), before);
  EXPECT_TRUE(initial->isVisible());
  EXPECT_FALSE(iecText->isVisible());

  QAction* buttons = Child<QAction>("ButMenu");
  ASSERT_NE(buttons, nullptr);
  buttons->trigger();
  EXPECT_TRUE(Child<QToolButton>("IdealTrBut")->isVisible());
  EXPECT_EQ(places(), before);
  buttons->trigger();
  EXPECT_FALSE(Child<QToolButton>("IdealTrBut")->isVisible());
  EXPECT_EQ(places(), before);
}

// A caption that changes length moves nothing on the bar: clearing the results, the
// initial-state button, the final time and the display buttons stepping through theirs.
TEST_F(MainWindowControlsTest, TheOptionBarsButtonsKeepTheirPlacesWhenACaptionChanges) {
  ShowWindow();
  auto* bar = Child<QToolBar>("OptionBar");
  const auto places = [bar] {
    QApplication::processEvents();
    std::vector<std::pair<std::string, int>> at;
    for (QToolButton* button : bar->findChildren<QToolButton*>())
      if (button->isVisible()) at.emplace_back(button->objectName().toStdString(), button->mapTo(bar, QPoint()).x());
    return at;
  };
  const auto before = places();
  ASSERT_GT(before.size(), 10u);
  auto* initial = Child<QToolButton>("InitialStateBut");
  Child<QAction>("ClearResItem")->trigger();
  EXPECT_EQ(initial->text(), "initial state?");
  EXPECT_EQ(places(), before);
  for (int click = 0; click < 2; ++click) {
    QTest::mouseClick(initial, Qt::LeftButton);
    EXPECT_EQ(places(), before) << initial->text().toStdString();
  }
  for (const char* name : {"FinalTimeBut", "VoltBut", "BusBut", "RIbut", "PhaseBut", "ShowCurrBut", "DistRelBut"}) {
    auto* button = Child<QToolButton>(name);
    if (button == nullptr) continue;
    for (int click = 0; click < 4; ++click) {
      button->click();
      EXPECT_EQ(places(), before) << name << " \"" << button->text().toStdString() << '"';
    }
  }
}

TEST_F(MainWindowControlsTest, FrequencyButtonsAndMenuItemsAgree) {
  auto* fifty = Child<QRadioButton>("FreqBut50");
  auto* sixty = Child<QRadioButton>("FreqBut60");
  auto* fiftyItem = Child<QAction>("Hz50Item");
  auto* sixtyItem = Child<QAction>("Hz60Item");
  EXPECT_EQ(fifty->text(), "50Hz");
  EXPECT_EQ(sixty->text(), "60Hz");
  EXPECT_TRUE(fifty->isChecked());
  sixty->click();
  EXPECT_EQ(Diagram().Calculation().frequency, 60.0f);
  EXPECT_TRUE(sixtyItem->isChecked());
  EXPECT_FALSE(fifty->isChecked());
  fiftyItem->trigger();
  EXPECT_EQ(Diagram().Calculation().frequency, 50.0f);
  EXPECT_TRUE(fifty->isChecked());
  EXPECT_FALSE(sixty->isChecked());
}

TEST_F(MainWindowControlsTest, ResultBoxButtonsStepAndSwitch) {
  auto* button = Child<QToolButton>("ShowCurrBut");
  CalculationState& calculation = Diagram().Calculation();
  calculation.applOp = ApplOpCode::ThreePhaseFault;
  calculation.faultMethod = FaultMethodCode::Iec60909;
  struct Step {
    const char* caption;
    bool down;
  };
  for (const Step& step : {Step{"    I ", true}, Step{"", false}, Step{"    I ", true}}) {
    button->click();
    EXPECT_EQ(button->text(), step.caption);
    EXPECT_EQ(button->isChecked(), step.down);
    // The current transformers' painters write their texts while the button names a quantity.
    EXPECT_EQ(CurrentPainterDisplay().CurrentCaptionShown(), step.down) << step.caption;
  }
  EXPECT_EQ(window->CurrentTransformerBoxMode(), CtBoxMode::Current);

  // While the faults at all buses are shown the button stays as it is.
  calculation.applOp = ApplOpCode::FaultAtAllBuses;
  button->click();
  EXPECT_EQ(button->text(), "    I ");
  EXPECT_TRUE(button->isChecked());

  calculation.applOp = ApplOpCode::ThreePhaseFault;
  calculation.faultMethod = FaultMethodCode::SuperpositionWithMachines;
  button->click();
  EXPECT_EQ(button->text(), "    P ");
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::red));

  auto* resBut = Child<QToolButton>("ResBut");
  resBut->click();
  EXPECT_FALSE(Diagram().Settings().showResultBoxes);
  resBut->click();
  EXPECT_TRUE(Diagram().Settings().showResultBoxes);
}

TEST_F(MainWindowControlsTest, ExportWritesTheChosenFormatAndReportsAFailedWrite) {
  TComp& feeder = Place("feeder_d", 320, 80);
  Place("imped_d", 320, 112);
  Place("Load_d", 320, 144);
  Rect box;
  {
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    QPainterCanvas measure(painter);
    box = DiagramDim(Diagram(), 32, 32, &measure);
  }

  struct Case {
    const char* name;
    PictureFileFormat format;
    bool coloured;
    const char* file;
    const char* magic;  // none: the write fails
    int depth;          // of a bitmap
  };
  const Case cases[] = {
      {"net.jpg", PictureFileFormat::Jpeg, false, "net.jpg", "\xFF\xD8\xFF", 0},
      {"net", PictureFileFormat::Jpeg, true, "net.jpg", "\xFF\xD8\xFF", 0},
      {"NET.BMP", PictureFileFormat::Bitmap, false, "NET.BMP", "BM", 1},
      {"colour.bmp", PictureFileFormat::Bitmap, true, "colour.bmp", "BM", 32},
      {"vector.wmf", PictureFileFormat::Svg, true, "vector.wmf.svg", "<?xml", 0},
      {"missing/net.jpg", PictureFileFormat::Jpeg, false, "missing/net.jpg", nullptr, 0},
      {"missing/net.bmp", PictureFileFormat::Bitmap, false, "missing/net.bmp", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.informed.clear();
    const std::filesystem::path file = folder / c.file;
    const bool written = window->ExportDiagramPicture(folder / c.name, c.format, c.coloured);
    if (c.magic == nullptr) {
      EXPECT_FALSE(written);
      ASSERT_EQ(dialogs.informed.size(), 1u);
      const std::string& message = dialogs.informed.front();
      EXPECT_EQ(message.rfind("Cannot write \"" + file.string() + "\": ", 0), 0u) << message;
      EXPECT_EQ(message.find("Cannot write", 1), std::string::npos) << message;
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    ASSERT_TRUE(written);
    EXPECT_TRUE(dialogs.informed.empty());
    QFile in(QString::fromStdString(file.string()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.read(static_cast<qint64>(std::strlen(c.magic))), QByteArray(c.magic));
    in.close();
    if (c.depth == 0) continue;

    const QImage image(QString::fromStdString(file.string()), "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.depth(), c.depth);
    EXPECT_EQ(image.size(), QSize(box.Width() + 64, box.Height() + 64));
    // The drawing keeps a white margin of 32 pixels on the left and top; it has ink inside.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == Qt::white) continue;
        ++inked;
        EXPECT_TRUE(x >= 32 && y >= 32) << x << "," << y;
        if (!c.coloured) {
          EXPECT_EQ(image.pixelColor(x, y), Qt::black);
        }
      }
    EXPECT_GT(inked, 50);
  }

  // A pipe is neither written into nor replaced by a file.
  const std::filesystem::path pipe = folder / "pipe.bmp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  dialogs.informed.clear();
  EXPECT_FALSE(window->ExportDiagramPicture(pipe, PictureFileFormat::Bitmap, false));
  EXPECT_EQ(dialogs.informed,
            std::vector<std::string>{"Cannot write \"" + pipe.string() + "\": it is not a regular file"});
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));

  // A component placed far out by a file makes a picture too large to write: refused, said.
  feeder.SetCoord(900000, 80);
  dialogs.informed.clear();
  EXPECT_FALSE(window->ExportDiagramPicture(folder / "far.jpg", PictureFileFormat::Jpeg, true));
  EXPECT_EQ(dialogs.informed.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder / "far.jpg"));
}

TEST_F(MainWindowControlsTest, TitleFollowsTheKeysAndIsDraggedByTheLeftButton) {
  auto* title = Child<QLineEdit>("NetTitle");
  Diagram().Editing().overCopyCutFlag = true;
  QTest::keyClicks(title, "North grid");
  EXPECT_EQ(Diagram().FileLists().title, "North grid");
  EXPECT_FALSE(Diagram().Editing().overCopyCutFlag);
  EXPECT_EQ(title->width(), title->fontMetrics().horizontalAdvance("North grid") + 32);
  EXPECT_EQ(title->palette().color(QPalette::Base), QColor(Qt::white));

  const QPoint start(200, 100);
  title->move(start);
  Diagram().Editing().overCopyCutFlag = true;
  Move(title, {5, 5}, Qt::NoButton);  // remembers where the pointer holds it
  EXPECT_EQ(title->pos(), start);
  EXPECT_FALSE(Diagram().Editing().overCopyCutFlag);
  Move(title, {25, 15}, Qt::LeftButton);
  EXPECT_EQ(title->pos(), start + QPoint(20, 10));
  // The badge, the distance-relay mode and the warning icon go along, left of the title.
  auto* badge = Child<QWidget>("SolvedProb");
  auto* mode = Child<QWidget>("DRMode");
  auto* icon = Child<QWidget>("WarnIco");
  EXPECT_EQ(badge->pos(), title->pos() - QPoint(4 + badge->width(), 0));
  EXPECT_EQ(mode->pos(), badge->pos() - QPoint(3 + mode->width(), 0));
  EXPECT_EQ(icon->pos(), QPoint(mode->x() - icon->width(), title->y() - 4));
  Move(title, {5, 2}, Qt::LeftButton);  // the edit moved with the pointer: measured from the grip again
  EXPECT_EQ(title->pos(), start + QPoint(20, 7));
  Move(title, {-5000, -5000}, Qt::LeftButton);  // never off the window
  EXPECT_EQ(title->pos(), QPoint(0, 0));

  // Emptied: a light grey strip 16 high, wide enough for its hint.
  title->selectAll();
  QTest::keyClick(title, Qt::Key_Delete);
  EXPECT_TRUE(Diagram().FileLists().title.empty());
  EXPECT_EQ(title->height(), 16);
  EXPECT_EQ(title->palette().color(QPalette::Base), QColor(240, 240, 240));
  EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->placeholderText()));
}

TEST_F(MainWindowControlsTest, PointerOverTheDiagramRestoresTheCursorAndHidesTheUndoText) {
  auto* undoEdit = Child<QLineEdit>("UndoEdit");
  auto* admat = Child<QTimer>("AdmatTimer");
  for (const bool calculating : {true, false}) {
    SCOPED_TRACE(calculating ? "calculating" : "idle");
    window->SetBusyCursor(true);
    if (calculating) admat->start();
    Diagram().Editing().overCopyCutFlag = true;
    undoEdit->show();
    Move(&window->View(), {400, 300}, Qt::NoButton);
    admat->stop();
    EXPECT_EQ(window->cursor().shape() == Qt::WaitCursor, calculating);
    EXPECT_FALSE(Diagram().Editing().overCopyCutFlag);
    EXPECT_TRUE(undoEdit->isHidden());
  }
}

TEST_F(MainWindowControlsTest, ClearEmptiesTheNoteWindowAndOpenFillsIt) {
  Place("Load_d", 320, 144);
  Diagram().FileLists().noteLines = {"first note", "second"};
  auto* notes = dynamic_cast<TNoteForm*>(window->ProgramWindow("TNoteForm"));
  ASSERT_NE(notes, nullptr);
  notes->show();
  auto* memo = notes->findChild<QPlainTextEdit*>("NoteMemo");
  ASSERT_EQ(memo->toPlainText(), "first note\nsecond");
  chosen = folder / "noted.sld";
  ASSERT_TRUE(window->SaveButClick());

  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  EXPECT_TRUE(Diagram().FileLists().noteLines.empty());
  EXPECT_EQ(Diagram().Calculation().sequenceImpedances[1], (TComplex{0.0f, -1234.0f}));

  ASSERT_TRUE(window->OpenButClick());
  EXPECT_EQ(memo->toPlainText(), "first note\nsecond");
  EXPECT_EQ(window->Files().DeleteFolder(), folder);
  EXPECT_EQ(Child<QLineEdit>("NetTitle")->palette().color(QPalette::Text), QColor(Qt::blue));
}

// Results after the fault have no voltages, powers or impedances: while the time shown is
// above 0 the report window's buttons for them are released and disabled, and at 0 they
// come back.
TEST_F(MainWindowControlsTest, ATimeAfterTheFaultClosesTheReportButtonsOfTheSolvedNetwork) {
  TReportForm& report = window->ReportForm();
  constexpr bool ReportButtons::*timed[] = {&ReportButtons::volt, &ReportButtons::voltSeq, &ReportButtons::watt,
                                            &ReportButtons::ctWatt, &ReportButtons::impedance};
  for (auto member : timed) report.Button(member)->setChecked(true);
  report.Button(&ReportButtons::amp)->setChecked(true);
  auto* time = Child<QLineEdit>("TimeEdit");
  time->setEnabled(true);

  time->setText("0.5");
  for (auto member : timed) {
    EXPECT_FALSE(report.Button(member)->isChecked());
    EXPECT_FALSE(report.Button(member)->isEnabled());
  }
  EXPECT_TRUE(report.Button(&ReportButtons::amp)->isChecked()) << "the currents have their time points";
  EXPECT_TRUE(report.Button(&ReportButtons::amp)->isEnabled());
  time->setText("500");  // out of range: the time stays, and so do the buttons
  EXPECT_FALSE(report.Button(&ReportButtons::volt)->isEnabled());

  time->setText("0");
  for (auto member : timed) {
    EXPECT_TRUE(report.Button(member)->isEnabled());
    EXPECT_FALSE(report.Button(member)->isChecked());
  }
}

// "H" tries the search for a program's window on the program's own: the class and its caption.
TEST_F(MainWindowControlsTest, TheWindowSearchFindsTheProgramsOwnWindow) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  Child<QToolButton>("HandleBut")->click();
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{"program found"});
  EXPECT_TRUE(TopLevelWindowExists("tpelmoo", window->windowTitle())) << "the class without regard to case";
  EXPECT_FALSE(TopLevelWindowExists("TPelmoo", window->windowTitle() + " "));
  EXPECT_FALSE(TopLevelWindowExists("TDravoForm", window->windowTitle()));
}

// Return on the button that has the keyboard presses it, as Space does, in the main window's
// panels and in the program's windows alike: each OK here puts its window or panel away.
TEST_F(MainWindowControlsTest, ReturnOnAFocusedButtonPressesIt) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  const auto item = [this](const char* name) { return [this, name] { Child<QAction>(name)->trigger(); }; };
  const auto form = [this](const char* windowClass) { return [this, windowClass] { Form(windowClass)->show(); }; };
  const struct {
    const char* name;
    std::function<void()> show;
    const char* shown;  // the window or panel, by its object name
    const char* button;
  } cases[] = {
      {"About", [this] { Child<QWidget>("AboutPanel")->show(); }, "AboutPanel", "AboutOk"},
      {"Units of Results", form("TUnitsForm"), "TUnitsForm", "OKBut"},
      {"Show labels of...", form("TLabelForm"), "TLabelForm", "OKBut"},
      {"parameter windows ...", item("ParamWindowItem"), "ParamBox", "OKparamBut"},
      {"Load scenario and multiplier", item("LoadItem"), "TLoadForm", "OKBut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    QWidget* shown = window->findChild<QWidget*>(c.shown);
    if (shown == nullptr) shown = window->ProgramWindow(c.shown);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());
    auto* button = shown->findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_FALSE(shown->isVisible()) << "Return did not press " << c.button;
    QApplication::processEvents();  // the key handled: the next window is not opened from this one
  }
}

// Once a window or panel of the main window is put away by its OK, or the save question at
// exit is answered without leaving, the keyboard is back in the main window where no button
// has it: Return and Space right after press nothing ("all" would select the diagram).
TEST_F(MainWindowControlsTest, AfterAWindowOrQuestionClosesReturnAndSpacePressNothing) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  Place("Load_d", 300, 300);
  const auto item = [this](const char* name) { return [this, name] { Child<QAction>(name)->trigger(); }; };
  const auto form = [this](const char* windowClass) { return [this, windowClass] { Form(windowClass)->show(); }; };
  const auto okBy = [this](const char* shown, const char* button) {
    return [this, shown, button] {
      QWidget* panel = window->findChild<QWidget*>(shown);
      if (panel == nullptr) panel = window->ProgramWindow(shown);
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(panel->isVisible());
      QTest::mouseClick(panel->findChild<QPushButton*>(button), Qt::LeftButton);
      EXPECT_FALSE(panel->isVisible());
    };
  };
  const auto exitAnswered = [this](DialogAnswer answer) {
    return [this, answer] {
      Diagram().SetModified(true);
      chosen.reset();  // a save asked for is cancelled in its file dialog
      dialogs.answers = {answer};
      window->ExitMenuClick();
      EXPECT_TRUE(Diagram().Modified());
    };
  };
  const struct {
    const char* name;
    std::function<void()> show;
    std::function<void()> close;
  } cases[] = {
      {"About", [this] { Child<QAction>("AboutItem")->trigger(); }, okBy("AboutPanel", "AboutOk")},
      {"Units of Results", form("TUnitsForm"), okBy("TUnitsForm", "OKBut")},
      {"Show labels of...", form("TLabelForm"), okBy("TLabelForm", "OKBut")},
      {"parameter windows ...", item("ParamWindowItem"), okBy("ParamBox", "OKparamBut")},
      {"parameter windows ..., Cancel", item("ParamWindowItem"), okBy("ParamBox", "CancelParamBut")},
      {"Load scenario and multiplier", item("LoadItem"), okBy("TLoadForm", "OKBut")},
      {"save question, Cancel", [] {}, exitAnswered(DialogAnswer::Cancel)},
      {"save question, Yes, file dialog cancelled", [] {}, exitAnswered(DialogAnswer::Yes)},
  };
  int pressed = 0;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    QObject::connect(button, &QAbstractButton::clicked, [&pressed] { ++pressed; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->View().setFocus();
    c.show();
    ASSERT_NO_FATAL_FAILURE(c.close());
    QApplication::processEvents();
    QWidget* keys = window->focusWidget();
    EXPECT_EQ(qobject_cast<QAbstractButton*>(keys), nullptr) << "the keyboard on " << keys->objectName().toStdString();
    pressed = 0;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space})
      QTest::keyClick(keys != nullptr ? keys : window.get(), key);
    EXPECT_EQ(pressed, 0);
  }
}

}  // namespace
}  // namespace netprot
