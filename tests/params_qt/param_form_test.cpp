// The parameter window in the running program: opened by a click on a component, edited
// with keys, and what its buttons store.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cmath>
#include <complex>
#include <fstream>
#include <functional>
#include <iterator>

#include "model/kinds/transformers.h"
#include "model/text/grid_helpers.h"
#include "model/text/number_text.h"
#include "params/qt/param_form.h"
#include "params/qt/word_choice.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

using Cx = std::complex<double>;

class ParamFormTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    form = qobject_cast<TGridForm*>(window->ProgramWindow("TGridForm"));
    ASSERT_NE(form, nullptr);
    // Two-winding transformers open in the window.
    window->findChild<QAction*>("Trafo2wBox")->setChecked(true);
  }

  // A component whose symbol cell starts at (x, y), with its parameters.
  TComp& PlaceAt(std::string_view image, int x, int y, std::string label,
                 std::initializer_list<std::pair<int, float>> params) {
    Telcomp* type = PaletteType(image);
    const Point snap = type->SnapOffset();
    TComp& c = *Diagram().NewComp(*type, {.left = x - snap.x, .top = y - snap.y, .height = type->Height()});
    c.PutLabel(label);
    c.ShowLabel(true);
    for (const auto& [i, v] : params) c.PutPar(i, v);
    return c;
  }
  TComp* Labelled(std::string_view label) {
    for (CompHandle c : Diagram().Lists().components)
      if (c->GetLabel().Caption() == label) return c;
    return nullptr;
  }
  void DoubleClick(const TComp& c) {
    QTest::mouseDClick(&window->View(), Qt::LeftButton, {}, QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2));
  }
  template <class T>
  T* FormChild(const char* name) {
    T* child = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void ClickFormButton(const char* name) {
    if (auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(name)))
      QTest::mouseClick(button, Qt::LeftButton);
    else
      ADD_FAILURE() << name;
  }
  static bool Yellow(const QWidget& w) { return w.palette().color(QPalette::Base) == QColor(Qt::yellow); }

  // "Yv=i" as the user gives it: the click prepares, the one-shot timer solves.
  void SolveWithTheButton() {
    auto* button = Child<QToolButton>("AdmatBut");
    auto* timer = Child<QTimer>("AdmatTimer");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive() && window->cursor().shape() == Qt::ArrowCursor; }));
  }

  TGridForm* form = nullptr;
};

// 110 kV feeder, 110/20 kV 40 MVA transformer (base impedance 302.5 ohms), 8 MVA load.
TEST_F(ParamFormTest, APercentImpedanceTypedInTheWindowIsSavedAndSolved) {
  constexpr float kZt = 110e3f * 110e3f / 40e6f;
  PlaceAt("feeder_d", 320, 80, "F1", {{1, 110e3f}, {2, 0.4f}, {3, 4.0f}, {4, 0.0f}});
  TComp& t = PlaceAt("trafoyy_d", 320, 112, "T1",
                     {{1, 110e3f}, {2, 20e3f}, {3, 30.25f}, {4, 1.5f}, {5, 0.2f}, {12, 0.0f}, {14, 40e6f}, {19, 1.0f}});
  PlaceAt("Load_d", 320, 144, "Ld", {{1, 8e6f}, {2, 20e3f}, {3, 0.9f}, {4, 1.0f}});
  SolveWithTheButton();
  const Cx before{Labelled("Ld")->Results().GetVar(1), Labelled("Ld")->Results().GetVar(2)};

  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "T1");
  ClickFormButton("ZperCentBut");
  auto* imped = FormChild<QTableWidget>("ImpedGrid");
  ASSERT_TRUE(imped->isVisible());
  EXPECT_EQ(Cell(*imped, 1, 1), SheetNumberText(1.5f * 100.0f / kZt));
  Type(*imped, 0, 1, "12");
  EXPECT_FALSE(Yellow(*imped));
  const float x = std::sqrt(0.12f * 0.12f - (1.5f / kZt) * (1.5f / kZt)) * kZt;
  EXPECT_EQ(t.GetPar(TwoWindingPar::X), 30.25f);  // only the window has it yet
  ClickFormButton("OKBut");
  EXPECT_FALSE(form->isVisible());
  EXPECT_NEAR(t.GetPar(TwoWindingPar::X), x, 1e-3);
  EXPECT_EQ(t.GetPar(TwoWindingPar::R), 1.5f);
  EXPECT_TRUE(Diagram().Modified());

  const std::filesystem::path file = dir.filePath("t1.sld").toStdString();
  window->SetFileChooser([&](const FileDialogRequest&) { return std::optional<std::filesystem::path>(file); });
  ASSERT_TRUE(window->SaveButClick());
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(bytes.find("  " + FloatToFileText(t.GetPar(TwoWindingPar::X)) + "  "), std::string::npos);
  ASSERT_TRUE(window->OpenButClick());
  TComp* reopened = Labelled("T1");
  ASSERT_NE(reopened, nullptr);
  EXPECT_NEAR(reopened->GetPar(TwoWindingPar::X), x, 1e-3);

  // The solution follows the new reactance: the load's voltage drops, and it is the
  // voltage of the same reactance given directly.
  SolveWithTheButton();
  TComp& load = *Labelled("Ld");
  const Cx after{load.Results().GetVar(1), load.Results().GetVar(2)};
  EXPECT_LT(std::abs(after), std::abs(before) - 1.0);
  reopened->PutPar(TwoWindingPar::X, 30.25f);
  SolveWithTheButton();
  EXPECT_NEAR(std::abs(Cx(load.Results().GetVar(1), load.Results().GetVar(2))), std::abs(before),
              1e-3 * std::abs(before));
  reopened->PutPar(TwoWindingPar::X, x);
  SolveWithTheButton();
  EXPECT_NEAR(std::abs(Cx(load.Results().GetVar(1), load.Results().GetVar(2))), std::abs(after),
              1e-3 * std::abs(after));
}

TEST_F(ParamFormTest, AValueThatIsNoNumberKeepsTheWindowOpenWithTheReasonOnTheMessageButton) {
  TComp& t = PlaceAt("trafoyy_d", 320, 112, "T1", {{1, 10e3f}, {4, 2.0f}});
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  auto* grid = FormChild<QTableWidget>("ParamGrid");
  EXPECT_EQ(Cell(*grid, 0, 0), "V1");
  Type(*grid, 3, 1, "5");
  Type(*grid, 0, 1, "10kV");
  EXPECT_TRUE(Yellow(*grid));
  window->HideButtonMessage();
  ClickFormButton("OKBut");
  EXPECT_TRUE(form->isVisible());
  auto* message = Child<QPushButton>("MessageBut");
  EXPECT_TRUE(message->isVisible());
  EXPECT_TRUE(message->text().startsWith("Nothing stored: V1 is not a number")) << message->text().toStdString();
  EXPECT_EQ(t.GetPar(TwoWindingPar::R), 2.0f);

  Type(*grid, 0, 1, "10000");
  EXPECT_FALSE(Yellow(*grid));
  ClickFormButton("OKBut");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(t.GetPar(TwoWindingPar::R), 5.0f);
}

// The impedance sheet: the base-power choice colours the "VAnf = " label with its edit, and a
// delta-delta transformer, without zero sequence, shows the names of rows 4 to 9 on the
// button face.
TEST_F(ParamFormTest, TheImpedanceSheetMarksTheBasePowerAndTheRowsADeltaDeltaLacks) {
  int x = 224;
  for (const char* image : {"trafoyy_d", "TrafoDD_d"}) {
    SCOPED_TRACE(image);
    const bool deltaDelta = std::string_view(image) == "TrafoDD_d";
    TComp& t = PlaceAt(image, x += 96, 112, "T1", {{1, 10e3f}, {4, 2.0f}});
    DoubleClick(t);
    ASSERT_TRUE(form->isVisible());
    ClickFormButton("ZperCentBut");
    auto* imped = FormChild<QTableWidget>("ImpedGrid");
    ASSERT_TRUE(imped->isVisible());
    const QColor face = imped->palette().button().color();
    for (int row = 0; row < imped->rowCount(); ++row) {
      const bool greyed =
          imped->item(row, 0)->background().style() != Qt::NoBrush && imped->item(row, 0)->background().color() == face;
      EXPECT_EQ(greyed, deltaDelta && row >= 4 && row <= 9) << "row " << row;
    }
    auto* label = FormChild<QLabel>("VAnfLabel");
    // The radio buttons have no text: clicked as a whole.
    FormChild<QAbstractButton>("VAnfBut")->click();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    FormChild<QAbstractButton>("VAnBut")->click();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::gray));
    ClickFormButton("CancelBut");
    EXPECT_FALSE(form->isVisible());
  }
}

TEST_F(ParamFormTest, ASemicolonTypedIntoACurveNameIsRefused) {
  TComp& t = PlaceAt("TrafoYD_d", 320, 112, "T1", {});
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  ClickFormButton("CurveBut");
  auto* curves = FormChild<QTableWidget>("CurveGrid");
  ASSERT_TRUE(curves->isVisible());
  EXPECT_TRUE(FormChild<QPushButton>("ApplyBut")->isVisible());
  Type(*curves, curve_row::Name - 1, 1, "oil;1");
  EXPECT_EQ(Cell(*curves, curve_row::Name - 1, 1), "oil1");
  EXPECT_TRUE(Child<QPushButton>("MessageBut")->text().startsWith(ToQString(kSemicolonRefused)));
  ClickFormButton("ShowCurveBut");
  EXPECT_EQ(Diagram().FileLists().damageCurveTransformer, &t);
  EXPECT_EQ(Cell(*curves, 0, 1), " yes");
  ClickFormButton("ApplyBut");
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(t.GetTextPar(CurveParameter(1, curve_row::Name)), "oil1") << "the name waits for the write-back";
  ClickFormButton("OKBut");
  EXPECT_EQ(t.GetTextPar(CurveParameter(1, curve_row::Name)), "oil1");
}

// The colours open over the curve grid, left at the first curve's column and bottom at the
// colour row, whichever curve's colour cell is chosen, and the window keeps its size; a swatch
// gives its colour to that curve. The window shown again opens with the colours put away.
TEST_F(ParamFormTest, TheColoursOpenOverTheCurveGridAndTheWindowKeepsItsSize) {
  TComp& t = PlaceAt("trafoyy_d", 320, 112, "T1", {});
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  ClickFormButton("CurveBut");
  auto* curves = FormChild<QTableWidget>("CurveGrid");
  auto* colours = FormChild<QWidget>("ColorPanel");
  QApplication::processEvents();
  const QSize size = form->size();
  const int colourRow = curve_row::Colour - 1;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    QTest::mouseClick(curves->viewport(), Qt::LeftButton, {},
                      curves->visualRect(curves->model()->index(colourRow, k)).center());
    QApplication::processEvents();
    ASSERT_TRUE(colours->isVisible());
    EXPECT_EQ(form->size(), size);
    const QRect grid(curves->mapTo(form, QPoint(0, 0)), curves->size());
    const QRect panel(colours->mapTo(form, QPoint(0, 0)), colours->size());
    EXPECT_TRUE(grid.contains(panel));
    EXPECT_EQ(panel.left(), curves->viewport()->mapTo(form, QPoint(curves->columnViewportPosition(1), 0)).x());
    EXPECT_EQ(panel.bottom() + 1,
              curves->viewport()
                  ->mapTo(form, QPoint(0, curves->rowViewportPosition(colourRow) + curves->rowHeight(colourRow)))
                  .y());
  }
  // Column 2, row 3 of the swatches: colour 12, for curve 3.
  const int step = ColorGridSize().cell + ColorGridSize().gap;
  QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(2 * step + step / 2, 3 * step + step / 2));
  EXPECT_FALSE(colours->isVisible());
  EXPECT_EQ(Cell(*curves, colourRow, 3), "12");

  QTest::mouseClick(curves->viewport(), Qt::LeftButton, {},
                    curves->visualRect(curves->model()->index(colourRow, 1)).center());
  ASSERT_TRUE(colours->isVisible());
  ClickFormButton("CancelBut");
  ASSERT_FALSE(form->isVisible());
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  EXPECT_FALSE(colours->isVisible());
}

// The damage-curve editor closed by its title bar is closed: it stores nothing, the parameter
// window's Apply no longer takes its points, and it opens again with the curve's own.
TEST_F(ParamFormTest, TheDamageCurveEditorClosedByItsTitleBarStoresNothing) {
  TComp& t = PlaceAt("trafoyy_d", 320, 112, "T1", {});
  t.PutStringPar(1, "2 100 ");
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  ClickFormButton("CurveBut");
  auto* user = FormChild<QWidget>("StdPanel");
  QTest::mouseClick(user, Qt::LeftButton, {}, QPoint(user->width() * 3 / 4, user->height() / 2));
  ClickFormButton("UserBut");
  QWidget* editor = window->ProgramWindow("TDmgCurveForm");
  ASSERT_TRUE(editor->isVisible());
  auto* points = In<QTableWidget>(editor, "DmgGrid");
  EXPECT_EQ(Cell(*points, 1, 1), "2");
  Type(*points, 1, 1, "7");
  editor->close();
  EXPECT_FALSE(editor->isVisible());
  ClickFormButton("ApplyBut");
  EXPECT_EQ(t.GetStringPar(1), "2 100 ");
  ClickFormButton("UserBut");
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(Cell(*points, 1, 1), "2");
  ClickFormButton("CancelBut");
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(t.GetStringPar(1), "2 100 ");
}

// The damage-curve editor gone by its OK, cancel or title bar, the window manager hands the
// keyboard to the main window a moment after the program asked for it back: the keyboard is
// back in the parameter window all the same, which stays open (leaving it would store and
// close it). A press of the user's on the diagram right after keeps the keyboard there.
TEST_F(ParamFormTest, TheKeyboardIsBackInTheParameterWindowOnceTheDamageCurveEditorGoes) {
  TComp& t = PlaceAt("trafoyy_d", 320, 112, "T1", {});
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  ClickFormButton("CurveBut");
  auto* user = FormChild<QWidget>("StdPanel");
  QTest::mouseClick(user, Qt::LeftButton, {}, QPoint(user->width() * 3 / 4, user->height() / 2));
  QWidget* editor = window->ProgramWindow("TDmgCurveForm");
  const auto press = [this, editor](const char* button) {
    QTest::mouseClick(In<QPushButton>(editor, button), Qt::LeftButton);
  };
  struct Way {
    const char* name;
    std::function<void()> close;
    bool userPresses;  // on the diagram, as the main window takes the keyboard
  };
  const Way ways[] = {
      {"OK", [&] { press("OKButton"); }, false},
      {"cancel", [&] { press("CancelButton"); }, false},
      {"title bar",
       [&] {
         QApplication::setActiveWindow(nullptr);  // the window manager took it at the press
         editor->windowHandle()->close();
       },
       false},
      {"cancel, then a press on the diagram (last: the window may go)", [&] { press("CancelButton"); }, true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ClickFormButton("UserBut");
    ASSERT_TRUE(editor->isVisible());
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }));
    way.close();
    ASSERT_FALSE(editor->isVisible());
    QApplication::processEvents();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    if (way.userPresses) {
      QTest::mouseClick(&window->View(), Qt::LeftButton, {}, QPoint(40, 400));
      QTest::qWait(400);
      EXPECT_EQ(QApplication::activeWindow(), window.get());
      continue;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }, 1000));
    EXPECT_TRUE(form->isVisible());
  }
}

// A click on a row that takes no typing (a curve's "in_use", the phase-shift selector of a
// three-winding transformer) leaves the row typed in before: the keys typed next go nowhere,
// neither into that row nor into a row found by their first letters.
TEST_F(ParamFormTest, KeysTypedAfterAClickOnARowThatTakesNoneGoNowhere) {
  // Starts typing in a cell and leaves its editor open, as a user who clicks elsewhere.
  const auto typeWithoutEnter = [&](QTableWidget& grid, int row, int col, const char* text) {
    grid.setCurrentCell(row, col);
    grid.editItem(grid.item(row, col));
    TypeIntoGrid(grid, text);
  };

  TComp& t = PlaceAt("trafoyy_d", 320, 112, "T1", {});
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  ClickFormButton("CurveBut");
  auto* curves = FormChild<QTableWidget>("CurveGrid");
  typeWithoutEnter(*curves, curve_row::CurrentFactor - 1, 1, "5");
  QTest::mouseClick(curves->viewport(), Qt::LeftButton, {},
                    curves->visualRect(curves->model()->index(curve_row::InUse - 1, 1)).center());
  TypeIntoGrid(*curves, "10000");
  EXPECT_EQ(Cell(*curves, curve_row::CurrentFactor - 1, 1), "5");
  for (int r = 1; r <= kShownCurveRows; ++r) {
    if (r != curve_row::CurrentFactor) {
      EXPECT_EQ(Cell(*curves, r - 1, 1).find("0000"), std::string::npos) << r;
    }
  }
  ClickFormButton("OKBut");
  EXPECT_EQ(t.GetPar(CurveParameter(1, curve_row::CurrentFactor)), 5.0f);
  EXPECT_EQ(t.GetPar(CurveParameter(1, curve_row::TimeFactor)), 1.0f);

  Diagram().Editing().paletteDrop = true;
  TComp& t3 = PlaceAt("Trafo3w_d", 480, 112, "T3", {});
  Diagram().Editing().paletteDrop = false;
  ASSERT_TRUE(form->isVisible());
  auto* grid = FormChild<QTableWidget>("ParamGrid");
  auto* connection = FormChild<WordChoice>("TrafoPanel");
  QTest::mouseClick(connection, Qt::LeftButton, {}, QPoint(connection->width() - 3, connection->height() / 2));
  typeWithoutEnter(*grid, 0, 1, "200");
  auto* phase = FormChild<WordChoice>("PhasePanel");
  ASSERT_TRUE(phase->isEnabled());
  QTest::mouseClick(phase, Qt::LeftButton, {}, QPoint(phase->width() - 3, phase->height() / 2));
  TypeIntoGrid(*grid, "77");
  EXPECT_EQ(Cell(*grid, 0, 1), "200");
  ClickFormButton("OKBut");
  EXPECT_EQ(t3.GetPar(ThreeWindingPar::Vp), 200.0f);
  EXPECT_EQ(t3.GetPar(ThreeWindingPar::PhaseShift), 1.0f);
  for (int i = 2; i <= t3.GetNpar(); ++i) EXPECT_NE(t3.GetPar(i), 77.0f) << i;
}

// Shown again for another transformer, the window keeps no cell of its limits or bases
// chosen from the last use, and a key typed at once goes into the parameter grid's cell shown
// chosen, not into the limit the keyboard was left in.
TEST_F(ParamFormTest, AKeyRightAfterTheWindowShowsForAnotherTransformerEditsTheCellShownChosen) {
  TComp& t1 = PlaceAt("trafoyy_d", 320, 112, "T1", {});
  TComp& t2 = PlaceAt("trafoyy_d", 480, 112, "T2", {{Slot(TwoWindingPar::V1), 20000.0f}});
  DoubleClick(t1);
  ASSERT_TRUE(form->isVisible());
  ClickFormButton("AmpBut");
  auto* amp = FormChild<QTableWidget>("AmpGrid");
  auto* base = FormChild<QTableWidget>("BaseGrid");
  base->setCurrentCell(0, 0);
  Type(*amp, 1, 2, "5");
  amp->setFocus();  // the keyboard left in the limits
  ASSERT_EQ(form->focusWidget(), amp);
  ASSERT_TRUE(form->Rules().Deactivate());  // the user clicks the diagram
  EXPECT_EQ(t1.GetPar(Slot(TransformerExtPar::A3)), 5.0f);

  DoubleClick(t2);
  ASSERT_TRUE(form->isVisible());
  EXPECT_FALSE(amp->currentIndex().isValid());
  EXPECT_FALSE(base->currentIndex().isValid());
  // The window's keyboard is where the next key goes once the window is active.
  auto* keys = qobject_cast<QTableWidget*>(form->focusWidget());
  ASSERT_NE(keys, nullptr);
  TypeIntoGrid(*keys, "7");
  TypeIntoGrid(*keys, "\r");
  ClickFormButton("OKBut");
  EXPECT_EQ(t2.GetPar(Slot(TransformerExtPar::A3)), 0.0f);
  EXPECT_EQ(t2.GetPar(TwoWindingPar::V1), 7.0f);
}

TEST_F(ParamFormTest, ABaseChangeAsksWhichColumnKeepsItsNumbers) {
  TComp& t = PlaceAt("trafoyy_d", 320, 112, "T1", {{4, 2.0f}});
  t.PutVPref(10.0f, 100.0f);
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  auto* base = FormChild<QTableWidget>("BaseGrid");
  ASSERT_TRUE(base->isVisible());
  Type(*base, 0, 1, "200");
  EXPECT_TRUE(FormChild<QWidget>("UpdatePanel")->isVisible());
  EXPECT_FALSE(FormChild<QPushButton>("OKBut")->isEnabled());
  ClickFormButton("AVOhmBut");
  EXPECT_FALSE(FormChild<QWidget>("UpdatePanel")->isVisible());
  EXPECT_EQ(Cell(*FormChild<QTableWidget>("ParamGrid"), 3, 1), "1");  // 2 pu of 0.5 ohm
  ClickFormButton("OKBut");
  EXPECT_EQ(t.GetPar(TwoWindingPar::R), 1.0f);
  EXPECT_EQ(t.GetVPref().power, 200.0f);
}

// The update panel comes up at the window's left edge above the bases and follows the mouse
// dragged on it or on its labels.
TEST_F(ParamFormTest, TheUpdatePanelComesUpAboveTheBasesAndIsDraggedByItsLabels) {
  TComp& t = PlaceAt("trafoyy_d", 320, 112, "T1", {{4, 2.0f}});
  t.PutVPref(10.0f, 100.0f);
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  Type(*FormChild<QTableWidget>("BaseGrid"), 0, 1, "200");
  auto* panel = FormChild<QWidget>("UpdatePanel");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->parentWidget(), form);
  // Its bottom 8 pixels above the bases, which stay in view for the next key.
  EXPECT_EQ(panel->x(), 0);
  EXPECT_EQ(panel->geometry().bottom() + 1, FormChild<QWidget>("BasePanel")->mapTo(form, QPoint(0, 0)).y() - 8);
  EXPECT_TRUE(form->rect().contains(panel->geometry()));

  const auto mouse = [](QWidget* on, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), on->mapToGlobal(QPointF(at)), button, held, {});
    QApplication::sendEvent(on, &event);
  };
  for (QWidget* on : {static_cast<QWidget*>(panel->findChild<QLabel*>()), panel}) {
    const QPoint start = panel->pos();
    mouse(on, QEvent::MouseMove, {6, 4}, Qt::NoButton);
    mouse(on, QEvent::MouseButtonPress, {6, 4}, Qt::LeftButton);
    mouse(on, QEvent::MouseMove, {26, 14}, Qt::LeftButton);
    EXPECT_EQ(panel->pos(), start + QPoint(20, 10)) << on->metaObject()->className();
    // Moved with the panel, the pointer is on the grab point again: it stays.
    mouse(on, QEvent::MouseMove, {6, 4}, Qt::LeftButton);
    EXPECT_EQ(panel->pos(), start + QPoint(20, 10));
    mouse(on, QEvent::MouseButtonRelease, {6, 4}, Qt::NoButton);
  }
  // Never out of the window, where its buttons could not be pressed.
  ExpectDraggedInside(*panel, *panel->findChild<QLabel*>());
  ClickFormButton("CancelUpdateBut");
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(ParamFormTest, ANewThreeWindingTransformerOpensWithItsConnectionSelector) {
  Diagram().Editing().paletteDrop = true;
  TComp& t = PlaceAt("Trafo3w_d", 320, 112, "T3", {});
  Diagram().Editing().paletteDrop = false;
  ASSERT_TRUE(form->isVisible());
  auto* connection = FormChild<WordChoice>("TrafoPanel");
  auto* phase = FormChild<WordChoice>("PhasePanel");
  EXPECT_FALSE(phase->isEnabled());
  QTest::mouseClick(connection, Qt::LeftButton, {}, QPoint(connection->width() - 3, connection->height() / 2));
  EXPECT_TRUE(phase->isEnabled());
  EXPECT_EQ(t.GetPictPar(), 2);  // the YYD symbol at once
  auto* grid = FormChild<QTableWidget>("ParamGrid");
  EXPECT_EQ(Cell(*grid, 21, 1), "xxx");
  // With "AnW" and "PU" both down each selector covers both value cells of its row: no raw
  // code shows in the per-unit column; with one column shown, it covers that one.
  const auto covered = [&](QWidget* selector, int row, int col) {
    return selector->geometry().contains(grid->visualRect(grid->model()->index(row, col)));
  };
  ASSERT_TRUE(FormChild<QToolButton>("AVOBut")->isChecked() && FormChild<QToolButton>("PUBut")->isChecked());
  for (auto [selector, row] : {std::pair{static_cast<QWidget*>(connection), 12}, {phase, 13}}) {
    EXPECT_TRUE(covered(selector, row, 1) && covered(selector, row, 2)) << row;
    EXPECT_EQ(grid->columnSpan(row, 1), 2);
  }
  FormChild<QToolButton>("AVOBut")->click();
  connection = FormChild<WordChoice>("TrafoPanel");
  EXPECT_TRUE(covered(connection, 12, 2));
  EXPECT_EQ(grid->columnSpan(12, 1), 1);
  FormChild<QToolButton>("AVOBut")->click();
  FormChild<QToolButton>("PUBut")->click();
  connection = FormChild<WordChoice>("TrafoPanel");
  EXPECT_TRUE(covered(connection, 12, 1));
  FormChild<QToolButton>("PUBut")->click();
  ClickFormButton("CancelBut");
  EXPECT_EQ(t.GetPictPar(), 1);
  EXPECT_EQ(t.GetPar(ThreeWindingPar::Type), 1.0f);

  // The "Z(%)" sheet of the three-winding transformer.
  window->findChild<QAction*>("TrafoBox")->setChecked(true);
  DoubleClick(t);
  ASSERT_TRUE(form->isVisible());
  ClickFormButton("ZperCentBut");
  auto* pairs = FormChild<QTableWidget>("Imped3wGrid");
  ASSERT_TRUE(pairs->isVisible());
  // Its help notes lie over the sheet: a press in the "( X )" corner closes one, the left
  // button drags it elsewhere.
  for (const auto& [button, name] :
       {std::pair{"ImpedHintBut", "ImpedHintMemo"}, {"Imped3wHintBut", "Imped3wHintMemo"}, {"MoreBut", "BaseMemo"}}) {
    SCOPED_TRACE(name);
    auto* note = FormChild<QPlainTextEdit>(name);
    ClickFormButton(button);
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->x(), FormChild<QWidget>("Show3wImpedPanel")->x());
    QWidget* body = note->viewport();
    const QPoint before = note->pos();
    QTest::mousePress(body, Qt::LeftButton, {}, body->mapFrom(note, QPoint(100, 60)));
    QTest::mouseMove(body, body->mapFrom(note, QPoint(130, 70)));
    QTest::mouseRelease(body, Qt::LeftButton, {}, body->mapFrom(note, QPoint(130, 70)));
    EXPECT_EQ(note->pos(), before + QPoint(30, 10));
    EXPECT_TRUE(note->isVisible());
    ExpectDraggedInside(*note, *body);
    QTest::mouseClick(body, Qt::LeftButton, {}, body->mapFrom(note, QPoint(8, 8)));
    EXPECT_FALSE(note->isVisible());
  }
  Type(*pairs, 1, 1, "5");
  ClickFormButton("OKBut");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(t.GetPar(ThreeWindingPar::BaseMode), 1.0f);
  // Shown again, the sheet has no cell of the last use chosen.
  DoubleClick(t);
  ClickFormButton("ZperCentBut");
  ASSERT_TRUE(pairs->isVisible());
  EXPECT_FALSE(pairs->currentIndex().isValid());
}

// The connection and phase-shift selectors belong to the three-winding transformer: the window
// shown next for a two-winding transformer or a generator shows its own values in rows 13 and
// 14, where they can be typed, and the hidden window keeps no selector.
TEST_F(ParamFormTest, TheSelectorsOfAThreeWindingTransformerGoWhenTheWindowShowsAnotherKind) {
  for (const char* box : {"TrafoBox", "GenBox"}) window->findChild<QAction*>(box)->setChecked(true);
  TComp& three = PlaceAt("Trafo3w_d", 224, 112, "T3", {});
  TComp& two = PlaceAt("TrafoYD_d", 320, 112, "T2", {{13, 123.0f}, {14, 456.0f}});
  TComp& generator = PlaceAt("Gener_d", 416, 112, "G1", {{13, 1.25f}, {14, 0.75f}});
  QTableWidget* grid = nullptr;  // made with the window's first show
  const auto selectorIn = [&](int row) {
    for (int col : {1, 2})
      if (grid->cellWidget(row, col) != nullptr || grid->columnSpan(row, col) != 1) return true;
    return false;
  };
  const auto openThree = [&] {
    DoubleClick(three);
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(form->windowTitle(), "T3");
    grid = FormChild<QTableWidget>("ParamGrid");
    EXPECT_TRUE(selectorIn(12) && selectorIn(13));
  };
  for (TComp* next : {&two, &generator}) {
    SCOPED_TRACE(next->GetLabel().Caption());
    ASSERT_NO_FATAL_FAILURE(openThree());
    DoubleClick(*next);
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(form->windowTitle(), ToQString(next->GetLabel().Caption()));
    for (int row : {12, 13}) {
      EXPECT_FALSE(selectorIn(row)) << "row " << row + 1;
      EXPECT_EQ(Cell(*grid, row, 1), FloatToEngText(next->GetPar(row + 1))) << "row " << row + 1;
    }
    Type(*grid, 13, 1, "9");
    ClickFormButton("OKBut");
    EXPECT_EQ(next->GetPar(14), 9.0f);
  }
  // Hidden, the window keeps none; shown again for the transformer, it has both.
  ASSERT_NO_FATAL_FAILURE(openThree());
  ClickFormButton("CancelBut");
  ASSERT_FALSE(form->isVisible());
  EXPECT_FALSE(selectorIn(12) || selectorIn(13));
  ASSERT_NO_FATAL_FAILURE(openThree());
  auto* connection = qobject_cast<WordChoice*>(grid->cellWidget(12, 1));
  auto* phase = qobject_cast<WordChoice*>(grid->cellWidget(13, 1));
  ASSERT_TRUE(connection != nullptr && phase != nullptr);
  QTest::mouseClick(connection, Qt::LeftButton, {}, QPoint(connection->width() - 3, connection->height() / 2));
  EXPECT_TRUE(phase->isEnabled());
  ClickFormButton("OKBut");
  EXPECT_EQ(three.GetPar(ThreeWindingPar::Type), 2.0f);
}


// "PU" cannot be pressed while "Z(\xB0/1)" shows the machine's own per-unit values, and opens
// again when it is released.
TEST_F(ParamFormTest, PerUnitIsClosedWhileTheMachineBaseIsDown) {
  window->findChild<QAction*>("GenBox")->setChecked(true);
  TComp& generator = Place("Gener_d", 300, 100);
  DoubleClick(generator);
  ASSERT_TRUE(form->isVisible());
  auto* perUnit = FormChild<QToolButton>("PUBut");
  auto* machineBase = FormChild<QToolButton>("GenBaseBut");
  ASSERT_TRUE(machineBase->isVisible());
  EXPECT_TRUE(perUnit->isEnabled());
  machineBase->click();
  ASSERT_TRUE(machineBase->isChecked());
  EXPECT_FALSE(perUnit->isEnabled());
  machineBase->click();
  EXPECT_TRUE(perUnit->isEnabled());
  ClickFormButton("CancelBut");
}

}  // namespace
}  // namespace netprot
