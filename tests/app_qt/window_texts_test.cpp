// Every text the program's windows show fits the room the window gives it: no caption is
// cut by the title bar, no label, button caption, group-box title, grid cell or grid
// heading is cut at its edge or ends in "...", no control passes the edge of its panel or
// window, and a grid without a scroll bar shows all its rows. Every window is read as it
// first shows; the settings, parameter and result windows also as a user opens them,
// filled with what a user sees there.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"
#include "platform/canvas.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "program_window_fixture.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/chart_axis_painting.h"
#include "protection/chart/line_window_rules.h"
#include "protection/chart/marker_window_rules.h"
#include "protection/chart/qt/label_list_forms.h"
#include "protection/distance/qt/distance_relay_window.h"
#include "protection/distance/qt/overlay_forms.h"
#include "protection/distance/qt/rx_diagram_view.h"
#include "protection/distance/rx_diagram.h"
#include "reports/qt/phasor_forms.h"
#include "reports/qt/report_form.h"
#include "settings/settings_layout.h"
#include "silent_canvas.h"
#include "solver/wires_nodes.h"
#include "text_fit.h"

namespace netprot {
namespace {

// The boxes of the texts a chart draws, measured in the faces the screen draws them in.
class TextBoxCanvas final : public testing::SilentCanvas {
 public:
  struct Box {
    std::string text;
    QRect rect;
  };
  std::vector<Box> boxes;

  void TextOut(int x, int y, std::string_view text) override {
    const Size size = TextExtent(text);
    boxes.push_back({std::string(text), QRect(x, y, size.width, size.height)});
  }
  Size TextExtent(std::string_view text) override {
    const QFontMetrics metrics(ToQFont(font));
    return {metrics.horizontalAdvance(FontText(font, text)), metrics.height()};
  }
};

class WindowTextsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    HideComponentMenu();
  }

  // Opens the parameter windows of that group when a component of it is clicked.
  void ShowParamWindows(const char* box) { Child<QAction>(box)->setChecked(true); }

  // Checks the window as it is now, under that name.
  void Look(const char* windowClass, const char* what) {
    QWidget* form = Form(windowClass);
    ASSERT_NE(form, nullptr);
    LookAt(*form, windowClass, what);
  }
  // `opened`: a panel the window shows on demand, which must show whole inside it.
  void LookAt(QWidget& form, const char* windowClass, const char* what, const QWidget* opened = nullptr) {
    ASSERT_TRUE(form.isVisible()) << windowClass << " " << what;
    // The layouts follow the texts just set, a panel and then the panel around it.
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    testing::TextFit fit;
    // The test's screen is smaller than a user's: a window it narrowed is read for its texts.
    const QRect screen = form.screen()->availableGeometry();
    fit.edges = form.frameGeometry().width() < screen.width() && form.frameGeometry().height() < screen.height();
    fit.Check(form);
    if (opened != nullptr) fit.Opened(form, *opened);
    EXPECT_TRUE(fit.cut.empty()) << windowClass << " (" << what << ") cuts texts:" << fit.Report();
  }
  // Each page of the window's page control in turn.
  void LookAtPages(const char* windowClass) {
    for (QTabWidget* pages : Form(windowClass)->findChildren<QTabWidget*>()) {
      if (!pages->isVisible()) continue;
      for (int k = 0; k < pages->count(); ++k) {
        pages->setCurrentIndex(k);
        Look(windowClass, pages->tabText(k).toStdString().c_str());
      }
      pages->setCurrentIndex(0);
    }
  }
  // A settings window's grid, then its texts ("Texts"), then its grid again.
  void LookAtSettingsAndTexts(const char* windowClass, const char* what) {
    ASSERT_NO_FATAL_FAILURE(Look(windowClass, what));
    Trigger(Form(windowClass), "ParamItem");
    ASSERT_NO_FATAL_FAILURE(Look(windowClass, (std::string(what) + ", texts").c_str()));
    Trigger(Form(windowClass), "ParamItem");
  }
  // The window as it is with a panel it shows on demand.
  void LookAtOpened(QWidget& form, const char* panel, const std::string& what) {
    const std::string windowClass = form.objectName().toStdString();
    auto* shown = form.findChild<QWidget*>(panel);
    ASSERT_NE(shown, nullptr) << windowClass << " " << panel;
    ASSERT_NO_FATAL_FAILURE(LookAt(form, windowClass.c_str(), what.c_str(), shown));
  }
  // A click into a value edit of a window that takes the keyboard.
  void ClickInto(QWidget& form, QWidget& edit) {
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, 2000))
        << form.objectName().toStdString();
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(4, edit.height() / 2));
    ASSERT_TRUE(edit.hasFocus()) << form.objectName().toStdString();
  }
  void ClickCell(QWidget* form, const char* gridName, int row, int col) {
    auto* grid = In<QTableWidget>(form, gridName);
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
  }
  void Trigger(QWidget* form, const char* item) {
    auto* action = form->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }

  // A current transformer under the relay, delta connected, set in secondary amperes.
  TComp& DeltaTransformerUnder(TComp& relay) {
    using P = CurrentTransformerPar;
    TComp& ct = Place("CurrTrafo_d", relay.Left(), relay.Top() + relay.Height() + 48);
    ct.PutPar(P::PrimaryCurrent, 600.0f);
    ct.PutPar(P::SecondaryCurrent, 5.0f);
    ct.PutPar(P::Connection, 1.0f);
    ct.PutPar(P::RelaySettingMode, 1.0f);
    relay.PutipComp(&ct);
    return ct;
  }
};

// Every window of the program as it shows before anything fills it: its labels, buttons,
// group boxes, panels and grids.
TEST_F(WindowTextsTest, EveryWindowEmpty) {
  std::vector<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != window.get() && !w->objectName().isEmpty() && qobject_cast<QMenu*>(w) == nullptr &&
        qobject_cast<QAbstractButton*>(w) == nullptr && !w->inherits("netprot::WindowShell"))
      windows.push_back(w);
  ASSERT_GT(windows.size(), 40u);
  for (QWidget* w : windows) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    ASSERT_NO_FATAL_FAILURE(LookAt(*w, w->objectName().toStdString().c_str(), "empty"));
    w->hide();
  }
  ASSERT_NO_FATAL_FAILURE(LookAt(*window, "Tpelmoo", "empty diagram"));
}

TEST_F(WindowTextsTest, TheProgramDrawsInLiberationSans) {
  const QFontInfo shown(QApplication::font());
  EXPECT_EQ(shown.family().toStdString(), "Liberation Sans") << "install fonts-liberation (scripts/deps.sh)";
  EXPECT_EQ(QApplication::font().pointSize(), 8);
}

// The PGQ window with a PGQ and an electromechanical relay, its values and its texts.
TEST_F(WindowTextsTest, SettingsWindowOfPGQRelays) {
  ShowParamWindows("PGQBox");
  ShowParamWindows("EMBox");
  for (const char* image : {"PGQrelay_d", "EMrelay_d"}) {
    SCOPED_TRACE(image);
    TComp& relay = Place(image, 300, 160);
    relay.PutLabel("R1");
    DeltaTransformerUnder(relay);
    Click(relay);
    ASSERT_NO_FATAL_FAILURE(LookAtSettingsAndTexts("TPQForm", image));
    ClickCell(Form("TPQForm"), "ValueGrid", SettingsRow(SettingsWindowKind::Pgq, SettingsRole::Show), kPgqElements);
    ASSERT_NO_FATAL_FAILURE(Look("TPQForm", "show choice"));
    In<QPushButton>(Form("TPQForm"), "OKBut")->click();
  }
}

// The recloser window with a recloser and a user-defined relay; the user characteristics
// window that a user-defined column's curve cell opens.
TEST_F(WindowTextsTest, SettingsWindowOfReclosersAndUserDefinedRelays) {
  ShowParamWindows("RCBox");
  ShowParamWindows("UDBox");
  TComp& recloser = Place("RCrelay_d", 300, 160);
  DeltaTransformerUnder(recloser);
  // " 101-A ", " 111-8+", " 162-KP", " 165-KG", " 139-16", " 103-17"
  const float codes[] = {1.0f, 8.0f, 35.0f, 38.0f, 28.0f, 3.0f};
  // Row 27 names the test of each column: "no test", "test", "inv.time", "def.time".
  const float tests[] = {0.0f, 1.0f, 2.0f, 3.0f, 3.0f, 2.0f};
  for (int e = 1; e <= kRecloserElements; ++e) {
    recloser.PutPar(RecloserElementSlot(RecloserElementPar::Curve, e), codes[e - 1]);
    recloser.PutPar(RecloserElementSlot(RecloserElementPar::ShowCurve, e), tests[e - 1]);
  }
  Click(recloser);
  QWidget* form = Form("TRecloserForm");
  ASSERT_NO_FATAL_FAILURE(LookAtSettingsAndTexts("TRecloserForm", "recloser"));
  // The last column's code picture and show choice open inside the window, whole.
  ClickCell(form, "ValueGrid", SettingsRow(SettingsWindowKind::Recloser, SettingsRole::Curve), kRecloserElements);
  ASSERT_TRUE(In<QWidget>(form, "CurvePanel")->isVisible());
  ASSERT_NO_FATAL_FAILURE(Look("TRecloserForm", "code picture"));
  ClickCell(form, "ValueGrid", SettingsRow(SettingsWindowKind::Recloser, SettingsRole::Show), kRecloserElements);
  ASSERT_TRUE(In<QWidget>(form, "ShowPanel")->isVisible());
  ASSERT_NO_FATAL_FAILURE(Look("TRecloserForm", "show choice"));
  In<QPushButton>(form, "OKBut")->click();

  TComp& user = Place("UDrelay_d", 600, 160);
  Click(user);
  ASSERT_NO_FATAL_FAILURE(Look("TRecloserForm", "user defined"));
  ClickCell(form, "ValueGrid", 2, 1);
  ASSERT_NO_FATAL_FAILURE(Look("TCharForm", "user characteristics"));
  // The fuse catalogue's group panel.
  QWidget* curves = Form("TCharForm");
  In<QToolButton>(curves, "FuseBut")->click();
  ASSERT_TRUE(In<QWidget>(curves, "FuseGroupPanel")->isVisible());
  ASSERT_NO_FATAL_FAILURE(Look("TCharForm", "fuse groups"));
}

// The current transformer's nameplate and spare pages; the summing transformer with a
// member.
TEST_F(WindowTextsTest, CurrentTransformerWindows) {
  ShowParamWindows("CTBox");
  TComp& ct = Place("CurrTrafo_d", 420, 112);
  ct.PutPar(CurrentTransformerPar::Connection, 1.0f);
  Click(ct);
  ASSERT_NO_FATAL_FAILURE(LookAtPages("TCTForm"));

  TComp& summing = Place("CTspec_d", 320, 112);
  Click(summing);
  Click(ct);
  ASSERT_NO_FATAL_FAILURE(Look("TSummingForm", "with a member"));
}

// The feeder, line and two-winding transformer windows; the transformer's damage curves and
// their point editor.
TEST_F(WindowTextsTest, ParameterWindows) {
  ShowParamWindows("FeedBox");
  Click(Place("feeder_d", 200, 112));
  ASSERT_NO_FATAL_FAILURE(LookAtPages("TFeederForm"));

  ShowParamWindows("TLBox");
  Click(Place("Trline_d", 400, 112));
  ASSERT_NO_FATAL_FAILURE(LookAtPages("TTrLineForm"));

  ShowParamWindows("Trafo2wBox");
  Click(Place("trafoyy_d", 600, 112));
  QWidget* form = Form("TGridForm");
  ASSERT_NO_FATAL_FAILURE(Look("TGridForm", "parameters"));
  In<QToolButton>(form, "CurveBut")->click();
  ASSERT_NO_FATAL_FAILURE(Look("TGridForm", "damage curves"));
  auto* user = In<QWidget>(form, "StdPanel");
  QTest::mouseClick(user, Qt::LeftButton, {}, QPoint(user->width() * 3 / 4, user->height() / 2));
  In<QPushButton>(form, "UserBut")->click();
  ASSERT_NO_FATAL_FAILURE(Look("TDmgCurveForm", "points"));

  // A base change asks which column keeps its numbers.
  In<QToolButton>(form, "AvopuBut")->click();
  Type(*In<QTableWidget>(form, "BaseGrid"), 0, 1, "10");
  ASSERT_TRUE(In<QWidget>(form, "UpdatePanel")->isVisible());
  ASSERT_NO_FATAL_FAILURE(Look("TGridForm", "base change"));
}

// The parameter window of the other families, each on every page; the load's scenarios,
// the coupled lines and their pairs, and the shunt capacitor calculator.
TEST_F(WindowTextsTest, ParameterWindowsOfTheOtherFamilies) {
  const struct {
    const char* image;
    const char* box;
  } cases[] = {{"Cap_d", "CapBox"}, {"Gener_d", "GenBox"}, {"Trafo3w_d", "TrafoBox"}, {"Load_d", "FeedBox"}};
  int x = 160;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    ShowParamWindows(c.box);
    TComp& component = Place(c.image, x += 200, 112);
    if (std::string_view(c.image) == "Load_d") {
      component.PutPar(LoadPar::VA, 1000.0f);
      component.PutPar(LoadPar::Vn, 400.0f);
      component.PutPar(LoadPar::Pf, 0.8f);
    }
    QTest::mouseDClick(&window->View(), Qt::LeftButton, {},
                       QPoint(component.Left() + component.Width() / 2, component.Top() + component.Height() / 2));
    ASSERT_NO_FATAL_FAILURE(Look("TGridForm", c.image));
    ASSERT_NO_FATAL_FAILURE(LookAtPages("TGridForm"));
  }
  QTest::mouseClick(In<QPushButton>(Form("TGridForm"), "ScenBut"), Qt::LeftButton);

  ASSERT_NO_FATAL_FAILURE(Look("TScenarioForm", "load scenarios"));

  ShowParamWindows("TLBox");
  TComp& coupled = Place("mutual8_d", 320, 400);
  coupled.PutPar(CoupledLinesPar::Lines, 3.0f);
  Click(coupled);
  ASSERT_NO_FATAL_FAILURE(Look("TLineDataForm", "three lines"));
  In<QPushButton>(Form("TLineDataForm"), "MutualBut")->click();
  In<QPushButton>(Form("TMutualDataForm"), "ShowCopyBut")->click();
  ASSERT_NO_FATAL_FAILURE(Look("TMutualDataForm", "three pairs"));

  Child<QAction>("CapItem")->trigger();
  ASSERT_NO_FATAL_FAILURE(Look("TCapForm", "calculator"));
  // Double wye: the faulted count's row; the copy note.
  QWidget* calculator = Form("TCapForm");
  In<QToolButton>(calculator, "Wye2But")->click();
  In<QToolButton>(calculator, "CapCopyBut")->click();
  ASSERT_NO_FATAL_FAILURE(Look("TCapForm", "double wye, copying"));
}

// The phasor windows after an earth fault: phase and sequence tables side by side.
TEST_F(WindowTextsTest, PhasorWindowsAfterAnEarthFault) {
  TComp& feeder = AtPin("feeder_u", "F1", 1, 80, 304);
  const float feederData[] = {20000.0f, 0.079603f, 0.796030f, 0.0f,      0.0f,
                              0.0f,     0.238809f, 2.388089f, 0.079603f, 0.796030f};
  for (int k = 1; k <= 10; ++k) feeder.PutPar(k, feederData[k - 1]);
  AtPin("bush_a", "B1", 1, 40, 304, 560).PutPar(BusPar::Vn, 20000.0f);
  TComp& ct = AtPin("CurrTrafo_d", "CT1", 1, 400, 304);
  const Point start = ct.GetNxy(2);
  TComp& line = AtPin("Trline_d", "TL1", 1, start.x, start.y);
  const float lineData[] = {0.1f, 0.0f, 0.4f, 10.0f, 0.25f, 1.1f, 0.5f};
  for (int k = 1; k <= 7; ++k) line.PutPar(k, lineData[k - 1]);
  line.PutPar(LinePar::Parall, 1.0f);
  const Point end = line.GetNxy(2);
  TComp& bus = AtPin("bush_a", "B2", 1, end.x - 64, end.y, 128);
  bus.PutPar(BusPar::Vn, 20000.0f);
  AtPin("Short_d", "", 1, end.x, end.y);
  QTest::mouseClick(Child<QToolButton>("EarthFaultBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));

  struct Case {
    const char* button;
    const char* windowClass;
    TComp* clicked;
  };
  for (const Case& c :
       {Case{"CurrPhasorBut", "TCurrPhasorForm", &ct}, Case{"VoltPhasorBut", "TVoltPhasorForm", &bus}}) {
    SCOPED_TRACE(c.windowClass);
    Child<QToolButton>(c.button)->click();
    Click(*c.clicked);
    QWidget* form = Form(c.windowClass);
    Trigger(form, "BothItem");
    // The widest sequence names: "1-(3I2)" and "1-(3I0)".
    if (QAction* threeTimes = form->findChild<QAction*>("MultItem")) threeTimes->trigger();
    ASSERT_NO_FATAL_FAILURE(Look(c.windowClass, "phase and sequence"));
    // The cell controls of every row of both tables: the colours and the Show box beside a
    // phasor's row, "Delete" on a component's title row.
    auto* phasors = qobject_cast<TPhasorForm*>(form);
    ASSERT_NE(phasors, nullptr);
    int opened = 0;
    for (QTableWidget* table : {phasors->PhaseTable(), phasors->SequenceTable()}) {
      for (int row = 0; row < table->rowCount(); ++row) {
        for (int col = 0; col <= 1; ++col) {
          QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                            table->visualRect(table->model()->index(row, col)).center());
          for (const char* control : {"ColorPanel", "ShowPanel", "DeleteButton"}) {
            if (!form->findChild<QWidget*>(control)->isVisible()) continue;
            ++opened;
            ASSERT_NO_FATAL_FAILURE(
                LookAtOpened(*form, control, table->objectName().toStdString() + " row " + std::to_string(row)));
          }
        }
      }
    }
    EXPECT_GT(opened, 0);
    Child<QToolButton>(c.button)->click();
  }
  // A transformer's windings, one of them delta ("1AB").
  TComp& transformer = Place("TrafoYD_d", 700, 500);
  transformer.PutLabel("T1");
  Child<QToolButton>("CompPhasorBut")->click();
  Click(transformer);
  Trigger(Form("TCompPhasorForm"), "BothItem");
  ASSERT_NO_FATAL_FAILURE(Look("TCompPhasorForm", "phase and sequence"));
}

// The report window as "&Report" shows it: 860 pixels wide with its buttons whole, also with
// the per-unit button shown; the ohm buttons show the ohm sign.
TEST_F(WindowTextsTest, ReportWindow) {
  Child<QAction>("ReportMenu")->setChecked(true);
  TReportForm& form = window->ReportForm();
  ASSERT_TRUE(form.isVisible());
  QApplication::processEvents();
  // Its 860 pixels, or less where the screen is narrower (the test's screen).
  EXPECT_LE(form.minimumSizeHint().width(), 860);
  EXPECT_LE(form.width(), 860);
  ASSERT_NO_FATAL_FAILURE(LookAt(form, "TReportForm", "buttons"));
  for (const char* name : {"OhmBut", "OhmGroundBut"}) {
    const QToolButton* ohm = In<QToolButton>(&form, name);
    EXPECT_TRUE(ohm->text().startsWith(QChar(0x03A9))) << name;
    EXPECT_EQ(ohm->font().family().toStdString(), "Liberation Serif") << name;
  }
  // The per-unit button shows while the phase voltages are asked for after a network solve.
  Diagram().SetApplOp(ApplOpCode::NetworkSolved);
  In<QToolButton>(&form, "VoltBut")->click();
  ASSERT_TRUE(In<QToolButton>(&form, "PuBut")->isVisible());
  ASSERT_NO_FATAL_FAILURE(LookAt(form, "TReportForm", "per-unit voltages"));
  EXPECT_LE(form.minimumSizeHint().width(), 860);
}

// The export's file dialog and the question it asks when the file chosen exists: the list
// shows each file's size, type and date whole, a column widening where a text does not fit,
// and the question's title bar the dialog's long caption whole.
TEST_F(WindowTextsTest, TheExportsFileListAndItsOverwriteQuestion) {
  const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "pictures";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "plan.bmp") << std::string(747, 'x');
  std::ofstream(folder / "net.bmp") << "BM";
  window->Exports().SetFolder(folder);
  std::vector<std::string> cut;
  testing::TextFit question;
  bool listed = false, asked = false;
  int settled = 0, ticks = 0;
  QTimer driver;
  driver.setInterval(20);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
      asked = true;
      question.Check(*box);
      box->button(QMessageBox::No)->click();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(top);
    if (dialog == nullptr || listed) return;
    if (++ticks > 250) dialog->reject();  // the files never came in
    dialog->setViewMode(QFileDialog::Detail);
    auto* list = dialog->findChild<QTreeView*>("treeView");
    if (list == nullptr || !list->isVisible()) return;
    // Read once both files are in, with their sizes and types, and the list had its turn.
    const QAbstractItemModel& model = *list->model();
    const QModelIndex root = list->rootIndex();
    bool loaded = model.rowCount(root) == 2;
    for (int r = 0; loaded && r < 2; ++r) loaded = !model.index(r, 2, root).data().toString().isEmpty();
    if (!loaded || ++settled < 3) return;
    listed = true;
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < model.columnCount(root); ++c) {
        const QModelIndex cell = model.index(r, c, root);
        if (cell.data(Qt::DecorationRole).isValid()) continue;  // the names, with their icons
        const QString text = cell.data().toString();
        const int width = testing::TextFit::Width(list->font(), text);
        const int room = list->visualRect(cell).width() - 2 * margin;
        if (width > room)
          cut.push_back(text.toStdString() + " (" + std::to_string(width) + " in " + std::to_string(room) + ")");
      }
    }
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("net.bmp");
    // As "Save" does; the dialog goes once the question is answered.
    QTimer::singleShot(0, dialog, [dialog] {
      QDialog& save = *dialog;
      save.accept();
      if (save.isVisible()) save.reject();
    });
  });
  driver.start();
  Child<QAction>("ExportMenu")->trigger();
  driver.stop();
  ASSERT_TRUE(listed);
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(question.cut.empty()) << question.Report();
}

// The main window's questions, asked beside the palette as they come up over the diagram:
// each is as wide as its buttons and its caption need.
TEST_F(WindowTextsTest, TheMainWindowsQuestionsShowTheirButtonsWhole) {
  Child<QToolButton>("HideBut")->click();  // the palette in view, where the questions open
  const struct {
    const char* text;
    DialogButtons buttons;
  } cases[] = {
      {"Save diagram first ?", DialogButtons::YesNoCancel},
      {"Clear diagram first? (CANNOT BE UNDONE!!)", DialogButtons::YesNoCancel},
      {"Really delete the diagram? (CANNOT BE UNDONE!!)", DialogButtons::YesCancel},
  };
  QtDialogs boxes(window.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing::TextFit question;
    bool asked = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      for (int k = 0; k < 3; ++k) QApplication::processEvents();
      asked = true;
      question.Check(*box);
      // The room a button's caption has depends on the style's icons and margins: each button
      // is at least as wide as the style asks for it.
      for (QAbstractButton* button : box->buttons())
        EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
      box->button(QMessageBox::Cancel)->click();
    });
    answer.start();
    EXPECT_EQ(boxes.Warn(c.text, c.buttons), DialogAnswer::Cancel);
    answer.stop();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(question.cut.empty()) << question.Report();
  }
}

// The distance windows' pickers, each opened as a user opens it: every colour and thickness
// row of the grid, the grid colour and an impedance line's colour and pen; the R-X line and
// marker windows' colour and symbol pickers.
TEST_F(WindowTextsTest, PickersOfTheDistanceWindowsOpenWholeInside) {
  Child<QAction>("DistRelBox")->setChecked(true);
  TComp& mho = Place("measZ_d", 400, 160);
  TComp& polygon = Place("polyg_d", 600, 160);
  for (TComp* relay : {&mho, &polygon}) {
    const bool isMho = relay == &mho;
    SCOPED_TRACE(isMho ? "mho" : "polygon");
    auto* form = qobject_cast<DistanceRelayWindow*>(Form(isMho ? "TDistrel" : "TPolyRel"));
    ASSERT_NE(form, nullptr);
    // Before a fault the window shows its grid only; with fault results the diagram too.
    for (const int shown : {ApplOpCode::Cleared, ApplOpCode::ThreePhaseFault}) {
      Diagram().SetApplOp(shown);
      window->DistanceProcedures().ParameterShow(*relay);
      ASSERT_TRUE(form->isVisible());
      QTableWidget* grid = form->Grid();
      std::set<std::string> offered;
      for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->isRowHidden(row)) continue;
        // A picker opens for a row clicked.
        grid->scrollTo(grid->model()->index(row, 1));
        ClickCell(form, grid->objectName().toStdString().c_str(), row, 1);
        for (const char* picker : {"ColorImage", "ThicknessImage"}) {
          if (form->findChild<QWidget*>(picker)->isHidden()) continue;
          offered.insert(picker);
          ASSERT_NO_FATAL_FAILURE(LookAtOpened(*form, picker, "row " + std::to_string(row) + " " + picker));
        }
      }
      EXPECT_EQ(offered.size(), 2u) << "both pickers offered by their rows";
      grid->setCurrentCell(0, 1);
    }
    Trigger(form, "GridColorItem");
    ASSERT_NO_FATAL_FAILURE(LookAtOpened(*form, "GridColor", "grid colour"));
    form->Rx().InfoButClick();
    form->View().Redraw(form->View().Inputs());
    ASSERT_NO_FATAL_FAILURE(LookAtOpened(*form, "ImagePanel", "impedance line colour"));
    ASSERT_NO_FATAL_FAILURE(LookAtOpened(*form, "ImpedLinePanel", "impedance line pen"));
    form->Rx().HidePickers();

    // "&Marker": the R-X line window's colours and the marker window's symbols.
    form->Item(DistanceItem::MarkerLine)->trigger();
    auto* lines = qobject_cast<TRXLineForm*>(Form("TRXLineForm"));
    ASSERT_TRUE(lines->isVisible());
    ASSERT_NO_FATAL_FAILURE(ClickInto(*lines, *lines->Row(static_cast<int>(RxLineRow::Colour))));
    ASSERT_NO_FATAL_FAILURE(LookAtOpened(*lines, "ColorPanel", "colours"));
    lines->hide();
    form->Item(DistanceItem::MarkerPoint)->trigger();
    auto* markers = qobject_cast<TImpedanceForm*>(Form("TImpedanceForm"));
    ASSERT_TRUE(markers->isVisible());
    ASSERT_NO_FATAL_FAILURE(ClickInto(*markers, *markers->Row(static_cast<int>(MarkerRow::Type))));
    ASSERT_NO_FATAL_FAILURE(LookAtOpened(*markers, "TypeImage", "symbols"));
    markers->hide();
    form->hide();
  }
}

// The colour pickers of the parameter and settings windows, opened at every column: a
// transformer's three damage curves, a line's damage curve, the PGQ and recloser elements.
TEST_F(WindowTextsTest, ColourPickersOfTheParameterAndSettingsWindowsOpenWholeInside) {
  ShowParamWindows("Trafo2wBox");
  Click(Place("trafoyy_d", 600, 112));
  QWidget* transformer = Form("TGridForm");
  In<QToolButton>(transformer, "CurveBut")->click();
  for (int k = 1; k <= 3; ++k) {
    ClickCell(transformer, "CurveGrid", 6, k);
    ASSERT_NO_FATAL_FAILURE(LookAtOpened(*transformer, "ColorPanel", "damage curve " + std::to_string(k)));
  }
  In<QPushButton>(transformer, "OKBut")->click();

  ShowParamWindows("TLBox");
  Click(Place("Trline_d", 400, 112));
  QWidget* line = Form("TTrLineForm");
  auto* pages = In<QTabWidget>(line, "ParamPages");
  for (int k = 0; k < pages->count(); ++k)
    if (pages->widget(k)->objectName() == "DamageCurvePage") pages->setCurrentIndex(k);
  ClickCell(line, "CurveGrid", 5, 1);
  ASSERT_NO_FATAL_FAILURE(LookAtOpened(*line, "ColorPanel", "damage curve"));

  ShowParamWindows("PGQBox");
  ShowParamWindows("RCBox");
  const struct {
    const char* image;
    const char* windowClass;
    SettingsWindowKind kind;
  } relays[] = {{"PGQrelay_d", "TPQForm", SettingsWindowKind::Pgq},
                {"RCrelay_d", "TRecloserForm", SettingsWindowKind::Recloser}};
  int x = 200;
  for (const auto& r : relays) {
    TComp& relay = Place(r.image, x += 200, 300);
    DeltaTransformerUnder(relay);
    Click(relay);
    QWidget* form = Form(r.windowClass);
    auto* grid = In<QTableWidget>(form, "ValueGrid");
    int opened = 0;
    for (int col = 1; col < grid->columnCount(); ++col) {
      if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 2) continue;
      ClickCell(form, "ValueGrid", SettingsRow(r.kind, SettingsRole::Colour), col);
      if (!form->findChild<QWidget*>("ColorPanel")->isVisible()) continue;
      ++opened;
      ASSERT_NO_FATAL_FAILURE(LookAtOpened(*form, "ColorPanel", "column " + std::to_string(col)));
    }
    EXPECT_GT(opened, 0) << r.windowClass;
    In<QPushButton>(form, "OKBut")->click();
  }
}

// The relay chart's marker and line windows with their symbol and colour pickers.
TEST_F(WindowTextsTest, PickersOfTheChartsMarkerAndLineWindowsOpenWholeInside) {
  TComp& ct = Place("CurrTrafo_d", 320, 160);
  Click(InverseRelayOn(ct, 100.0f, 0.2f));
  QWidget* chart = Form("TRelayCurr");
  Trigger(chart, "PointItem");
  auto* markers = chart->findChild<LabelListForm*>("TMarkerForm");
  ASSERT_NE(markers, nullptr);
  ASSERT_NO_FATAL_FAILURE(ClickInto(*markers, *markers->Row(static_cast<int>(MarkerCell::Type))));
  ASSERT_NO_FATAL_FAILURE(LookAtOpened(*markers, "TypeImage", "symbols"));
  Trigger(chart, "VerticItem");
  auto* lines = chart->findChild<LabelListForm*>("TLineForm");
  ASSERT_NE(lines, nullptr);
  ASSERT_NO_FATAL_FAILURE(ClickInto(*lines, *lines->Row(static_cast<int>(LineCell::Color))));
  ASSERT_NO_FATAL_FAILURE(LookAtOpened(*lines, "ColorImage", "colours"));
}

// The relay chart of a relay, with its curve and mouse-lines boxes.
TEST_F(WindowTextsTest, RelayChartWindow) {
  TComp& ct = Place("CurrTrafo_d", 320, 160);
  TComp& relay = InverseRelayOn(ct, 100.0f, 0.2f);
  Click(relay);
  QWidget* chart = Form("TRelayCurr");
  ASSERT_NO_FATAL_FAILURE(Look("TRelayCurr", "a relay"));
  Trigger(chart, "PhaseCurve");
  ASSERT_NO_FATAL_FAILURE(Look("TRelayCurr", "relay curves"));
  Trigger(chart, "MouseLineItem");
  ASSERT_NO_FATAL_FAILURE(Look("TRelayCurr", "mouse lines"));
}

// The relay chart's decade labels stay inside the chart at every width the window gives it,
// in both orientations.
TEST_F(WindowTextsTest, ChartAxisLabelsStayInsideTheChart) {
  for (int width = 400; width < 410; ++width) {
    for (const bool amperes : {false, true}) {
      ChartAxes axes;
      axes.imageWidth = width;
      axes.imageHeight = 300;
      axes.HeightAndWidth(width, 300);
      axes.GetScale(1);
      TextBoxCanvas canvas;
      DrawLogT(axes, canvas, {});
      DrawLogVer(axes, canvas, {.showAmperes = amperes});
      DrawVerLogT(axes, canvas, clSilver);
      DrawLogHoriz(axes, canvas, {});
      const QRect image(0, 0, width, 300);
      for (const TextBoxCanvas::Box& box : canvas.boxes)
        EXPECT_TRUE(image.contains(box.rect))
            << "\"" << box.text << "\" at " << box.rect.x() << "," << box.rect.y() << " " << box.rect.width() << "x"
            << box.rect.height() << " in a chart " << width << " wide";
    }
  }
}

}  // namespace
}  // namespace netprot
