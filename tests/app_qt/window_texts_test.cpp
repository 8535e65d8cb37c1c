// Every text the settings, parameter and result windows show fits the room the window gives
// it: no grid cell, row caption, header or label is cut at its edge or ends in "...". The
// windows are opened as a user opens them, filled with what a user sees there.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <sstream>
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
#include "program_window_fixture.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/chart_axis_painting.h"
#include "reports/qt/report_form.h"
#include "settings/settings_layout.h"
#include "silent_canvas.h"

namespace netprot {
namespace {

// The delegate's own filling of a cell's style, as the grid paints it.
class CellStyle final : public QStyledItemDelegate {
 public:
  QStyleOptionViewItem Of(const QTableWidget& grid, const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(grid.viewport());
    option.font = grid.font();
    option.decorationSize = grid.iconSize().isValid()
                                ? grid.iconSize()
                                : QSize(grid.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &grid),
                                        grid.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &grid));
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.widget = &grid;
    initStyleOption(&option, index);
    return option;
  }
};

std::string Name(const QWidget& w) {
  std::string name = w.objectName().toStdString();
  return name.empty() ? w.metaObject()->className() : name;
}

// A window's texts that are wider than their room, one line each: where, the text, its
// width and its room in pixels.
class TextFit {
 public:
  void Check(const QWidget& window) {
    // A panel of the window (a picker, a warning) lies wholly inside it.
    for (const QWidget* panel : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (panel->isVisible() && !panel->isWindow() && !window.rect().contains(panel->geometry()))
        cut.push_back(Name(window) + " panel " + Name(*panel) + " at " + std::to_string(panel->x()) + "," +
                      std::to_string(panel->y()) + " " + std::to_string(panel->width()) + "x" +
                      std::to_string(panel->height()) + " past the window's " + std::to_string(window.width()) + "x" +
                      std::to_string(window.height()));
    for (const QTableWidget* grid : window.findChildren<QTableWidget*>())
      if (grid->isVisible()) Grid(window, *grid);
    for (const QLabel* label : window.findChildren<QLabel*>())
      if (label->isVisible()) Label(window, *label);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
      if (button->isVisible() && (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)))
        Choice(window, *button);
    for (const QToolButton* button : window.findChildren<QToolButton*>())
      if (button->isVisible() && !button->text().isEmpty() && button->toolButtonStyle() != Qt::ToolButtonIconOnly)
        Tool(window, *button);
  }
  std::string Report() const {
    std::ostringstream out;
    for (const std::string& line : cut) out << "\n  " << line;
    return out.str();
  }
  std::vector<std::string> cut;

 private:
  // The text's width as it is laid out, to the pixel above (Qt elides a text a fraction of
  // a pixel too wide).
  static int Width(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
  }
  void Note(const QWidget& window, const std::string& where, const QString& text, int width, int room) {
    if (width <= room) return;
    cut.push_back(Name(window) + " " + where + " \"" + text.toStdString() + "\" " + std::to_string(width) + " px in " +
                  std::to_string(room));
  }

  void Grid(const QWidget& window, const QTableWidget& grid) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int line = grid.showGrid() ? 1 : 0;
    for (int r = 0; r < grid.rowCount(); ++r) {
      if (grid.isRowHidden(r) || grid.rowHeight(r) == 0) continue;
      for (int c = 0; c < grid.columnCount(); ++c) {
        // A store column of two pixels shows no text.
        if (grid.isColumnHidden(c) || grid.columnWidth(c) <= 2) continue;
        const QTableWidgetItem* item = grid.item(r, c);
        if (item == nullptr || item->text().isEmpty()) continue;
        if (const QWidget* over = grid.cellWidget(r, c); over != nullptr && over->isVisibleTo(&grid)) continue;
        const QModelIndex index = grid.model()->index(r, c);
        QStyleOptionViewItem option = style_.Of(grid, index);
        option.rect = QRect(grid.columnViewportPosition(c), 0, grid.columnWidth(c) - line, grid.rowHeight(r) - line);
        const QRect text = grid.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &grid);
        int room = text.width() - 2 * margin;
        // A column that runs past the grid's right edge is cut there.
        room = std::min(room, grid.viewport()->width() - text.left() - margin);
        const int width = Width(option.font, option.text);
        Note(window, Name(grid) + "[" + std::to_string(r) + "," + std::to_string(c) + "]", option.text, width, room);
      }
    }
    const QHeaderView* header = grid.horizontalHeader();
    if (header->isVisible()) {
      const int headerMargin = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      for (int c = 0; c < grid.columnCount(); ++c) {
        const QString text = grid.model()->headerData(c, Qt::Horizontal).toString();
        if (grid.isColumnHidden(c) || text.isEmpty()) continue;
        Note(window, Name(grid) + " header " + std::to_string(c), text, Width(header->font(), text),
             header->sectionSize(c) - 2 * headerMargin);
      }
    }
  }

  void Label(const QWidget& window, const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty() || label.wordWrap() || Qt::mightBeRichText(text) || label.textFormat() == Qt::RichText) return;
    int room = label.contentsRect().width() - 2 * label.margin();
    if (label.indent() > 0)
      room -= label.indent();
    else if (label.indent() < 0 && label.frameWidth() > 0)
      room -= label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    for (const QString& line : text.split('\n'))
      Note(window, "label " + Name(label), line, Width(label.font(), line), room);
  }

  void Choice(const QWidget& window, const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool check = qobject_cast<const QCheckBox*>(&button) != nullptr;
    const QRect contents = button.style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &button);
    Note(window, "choice " + Name(button), button.text(), Width(button.font(), button.text()), contents.width());
  }

  // A tool button's caption lies inside its frame.
  void Tool(const QWidget& window, const QToolButton& button) {
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    Note(window, "button " + Name(button), button.text(), Width(button.font(), button.text()),
         button.width() - 2 * frame);
  }

  CellStyle style_;
};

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
  void LookAt(QWidget& form, const char* windowClass, const char* what) {
    ASSERT_TRUE(form.isVisible()) << windowClass << " " << what;
    QApplication::processEvents();  // the layouts follow the texts just set
    TextFit fit;
    fit.Check(form);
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
