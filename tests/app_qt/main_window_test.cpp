#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/calculation_controller.h"
#include "app/diagram_controls.h"
#include "app/program_diagram.h"
#include "app/program_lifecycle.h"
#include "app/qt/main_window.h"
#include "app/qt/window_shells.h"
#include "app/settings_file.h"
#include "fakes.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/kinds/lines.h"
#include "model/results/calculation_codes.h"
#include "model/results/calculation_progress.h"
#include "platform/home_folder.h"
#include "platform/text_file.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/distance/qt/distance_relay_window.h"
#include "reports/qt/parameter_report_form.h"
#include "reports/qt/phasor_forms.h"
#include "reports/qt/report_form.h"

namespace netprot {
namespace {

// Lets the event loop run until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > milliseconds) return false;
    QTest::qWait(10);
  }
  return true;
}

// The folder and the file name of the file dialog that `open` shows; the dialog is closed.
struct ShownDialog {
  std::string folder;
  std::string fileName;
};
ShownDialog DialogShownBy(const std::function<void()>& open) {
  ShownDialog shown;
  QTimer::singleShot(0, [&shown] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      shown.folder = dialog->directory().absolutePath().toStdString();
      if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) shown.fileName = name->text().toStdString();
      dialog->reject();
    }
  });
  open();
  return shown;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    location = {dir.path().toStdString(), "netprot"};
  }

  // The program's start: the main window, then the other windows in their order.
  Tpelmoo& Start(bool show = true) {
    window = std::make_unique<Tpelmoo>(location, &dialogs);
    CreateProgramWindows(*window);
    if (show) {
      window->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    return *window;
  }

  template <typename T>
  T* Child(const char* name) const {
    T* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  void WriteFile(const std::filesystem::path& path, const std::string& text) {
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  // A component whose symbol cell (left + snap) starts at (x, y).
  TComp& Place(std::string_view image, int x, int y, int width = 0) {
    Telcomp* type = window->Diagram().GetPalette().FindType(std::string(image) + "_img_m");
    EXPECT_NE(type, nullptr) << image;
    const Point snap = type->SnapOffset();
    TComp* component = window->Diagram().NewComp(
        *type, {.left = x - snap.x, .top = y - snap.y, .width = width, .height = type->Height()});
    component->ShowLabel(true);
    return *component;
  }

  // Feeder, impedance and load in a column, pins meeting on the grid.
  void PlaceSmallNetwork() {
    Place("feeder_d", 320, 80);
    Place("imped_d", 320, 112);
    Place("Load_d", 320, 144);
  }

  QTemporaryDir dir;
  ProgramLocation location;
  testing::RecordingDialogs dialogs;
  std::unique_ptr<Tpelmoo> window;
};

TEST_F(MainWindowTest, StartsWithItsPaletteAndAnEmptyDiagramAndClosesCleanly) {
  window = std::make_unique<Tpelmoo>(location, &dialogs);
  TCompSet& diagram = window->Diagram();
  EXPECT_EQ(window->Startup().Progress(), 1);
  EXPECT_EQ(diagram.DummyComp(), nullptr);  // start-up is not complete yet

  CreateProgramWindows(*window);
  EXPECT_EQ(window->Startup().Progress(), kStartupMarks);
  ASSERT_NE(diagram.DummyComp(), nullptr);
  EXPECT_EQ(diagram.OwnedComponentCount(), 1);
  EXPECT_EQ(diagram.NumberOfComponents(), 0);
  for (const WindowMarks& w : WindowCreationOrder().subspan(1)) {
    QWidget* shell = window->ProgramWindow(w.windowClass);
    ASSERT_NE(shell, nullptr) << w.windowClass;
    EXPECT_EQ(shell->objectName().toStdString(), w.windowClass);
    EXPECT_TRUE(shell->isHidden());
  }
  EXPECT_EQ(window->windowTitle(), "netprot 0.995");

  // Every palette entry is a type with its picture; the visible ones are found by a click.
  const Palette& palette = diagram.GetPalette();
  EXPECT_EQ(palette.TypeCount(), 137);
  int visible = 0;
  for (auto step = palette.NextElCo(nullptr); step.type != nullptr; step = palette.NextElCo(step.type)) {
    if (!step.type->Visible()) continue;
    ++visible;
    const Telcomp& t = *step.type;
    EXPECT_EQ(window->View().PaletteEntryAt(QPoint(t.Left() + t.Width() / 2, t.Top() + t.Height() / 2)), &t)
        << t.Name();
    if (t.GetComNam() != "dummy" && t.GetComNam() != "Load (current drain)" && t.GetComNam() != "Mutual impedance") {
      EXPECT_EQ(t.Picture().Width(), 32) << t.Name();
    }
  }
  EXPECT_EQ(visible, palette.VisibleCount());
  EXPECT_GT(visible, 40);

  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QImage shown = window->View().grab().toImage();
  const Rect area = palette.PaletteArea();
  int inked = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) inked += shown.pixelColor(x, y).lightness() < 100 ? 1 : 0;
  EXPECT_GT(inked, 500);  // the palette's symbols
  int diagramInk = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = area.right + 16; x < shown.width(); ++x) diagramInk += shown.pixelColor(x, y) != Qt::white ? 1 : 0;
  EXPECT_EQ(diagramInk, 0);  // an empty diagram

  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(dialogs.informed.empty());
  EXPECT_TRUE(std::filesystem::exists(location.SettingsFile()));
}

TEST_F(MainWindowTest, WithoutSettingsFileShowsTheAboutPanelAndUses50Hz) {
  Start();
  EXPECT_FALSE(Child<QWidget>("AboutPanel")->isHidden());
  EXPECT_FALSE(Child<QCheckBox>("AboutCheck")->isChecked());
  EXPECT_EQ(window->Diagram().Calculation().frequency, 50.0f);
  EXPECT_TRUE(Child<QAction>("Hz50Item")->isChecked());
  EXPECT_EQ(window->Diagram().Calculation().stepCount, 28);
  EXPECT_EQ(Child<QToolButton>("VoltBut")->text(), QString(" \u221A3"));
  EXPECT_EQ(window->Diagram().Calculation().sequenceFactor, 1);

  // No help file: the message button says so and the help menu is off.
  EXPECT_FALSE(Child<QMenu>("HelpMenu")->isEnabled());
  QPushButton* message = Child<QPushButton>("MessageBut");
  EXPECT_TRUE(message->isVisible());
  EXPECT_TRUE(message->text().startsWith("help file not found"));

  QTest::mouseClick(Child<QPushButton>("AboutOk"), Qt::LeftButton);
  EXPECT_TRUE(Child<QWidget>("AboutPanel")->isHidden());
  QTest::mouseClick(message, Qt::LeftButton);
  EXPECT_FALSE(message->isVisible());
}

// Without a settings file the file dialogs start in the home folder, and that is what the
// file then keeps; a folder is never offered as a file name.
TEST_F(MainWindowTest, OnAFreshStartTheFileDialogsStartInTheHomeFolder) {
  Start();
  const std::string home = std::filesystem::canonical(HomeFolder()).string();
  const ShownDialog open = DialogShownBy([this] { window->OpenButClick(); });
  EXPECT_EQ(open.folder, home);
  EXPECT_EQ(open.fileName, "");
  QAction* saveReport = nullptr;
  for (QAction* action : window->ReportForm().findChildren<QAction*>())
    if (action->text() == "Save File &As...") saveReport = action;
  ASSERT_NE(saveReport, nullptr);
  const ShownDialog report = DialogShownBy([saveReport] { saveReport->trigger(); });
  EXPECT_EQ(report.folder, home);
  EXPECT_EQ(report.fileName, "");
  TParamForm* parameters = window->Windows().parameterReport;
  ASSERT_NE(parameters, nullptr);
  QAction* saveParameters = nullptr;
  for (QAction* action : parameters->findChildren<QAction*>())
    if (action->text() == "Save file &As...") saveParameters = action;
  ASSERT_NE(saveParameters, nullptr);
  EXPECT_EQ(DialogShownBy([saveParameters] { saveParameters->trigger(); }).folder, home);

  EXPECT_TRUE(window->close());
  const auto written = ReadTextLines(location.SettingsFile());
  ASSERT_TRUE(written.has_value() && written->size() == 25u);
  for (std::size_t line : {0, 1, 2, 3, 4, 14, 15}) EXPECT_EQ((*written)[line], HomeFolder().string()) << line + 1;
  EXPECT_EQ((*written)[5], "") << "no report folder until one is chosen";
  EXPECT_EQ((*written)[13], "") << "no parameter report folder until one is chosen";
}

// Settings lines 16-20 are the export folders of the chart, the current and voltage phasor
// windows and the mho and polygon windows: each window's dialog starts there (the component
// phasors' in the voltage phasors' folder), and the file keeps the folder each window used
// last.
TEST_F(MainWindowTest, TheWindowsExportFoldersComeFromTheSettingsFileAndGoBack) {
  const std::array<const char*, 5> windows = {"TRelayCurr", "TCurrPhasorForm", "TVoltPhasorForm", "TDistrel",
                                              "TPolyRel"};
  const std::filesystem::path root = std::filesystem::canonical(dir.path().toStdString());
  SettingsState state = DesignedSettings(root.string());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    state.windowFolders[i] = (root / ("read" + std::to_string(i))).string();
    std::filesystem::create_directory(state.windowFolders[i]);
  }
  ASSERT_TRUE(WriteSettingsFile(location.SettingsFile(), state).ok);
  Start(false);

  const auto folderOf = [this](const char* windowClass) -> std::filesystem::path& {
    QWidget* w = window->ProgramWindow(windowClass);
    if (auto* chart = dynamic_cast<TRelayCurr*>(w)) return chart->ExportFolder();
    if (auto* phasors = dynamic_cast<TPhasorForm*>(w)) return phasors->ExportFolder();
    return dynamic_cast<DistanceRelayWindow&>(*w).ExportFolder();
  };
  for (std::size_t i = 0; i < windows.size(); ++i)
    EXPECT_EQ(folderOf(windows[i]), std::filesystem::path(state.windowFolders[i])) << windows[i];
  EXPECT_EQ(folderOf("TCompPhasorForm"), std::filesystem::path(state.windowFolders[2]))
      << "the component phasors start in the voltage phasors' folder";
  auto* mhoExport = window->ProgramWindow("TDistrel")->findChild<QAction*>("ExportItem");
  ASSERT_NE(mhoExport, nullptr);
  EXPECT_EQ(DialogShownBy([mhoExport] { mhoExport->trigger(); }).folder, state.windowFolders[3]);

  // Each window exports somewhere else; the file keeps where.
  for (std::size_t i = 0; i < windows.size(); ++i) folderOf(windows[i]) = root / ("used" + std::to_string(i));
  EXPECT_TRUE(window->close());
  const auto written = ReadTextLines(location.SettingsFile());
  ASSERT_TRUE(written.has_value() && written->size() == 25u);
  for (std::size_t i = 0; i < windows.size(); ++i)
    EXPECT_EQ((*written)[15 + i], (root / ("used" + std::to_string(i))).string()) << "line " << 16 + i;
}

// The start copies the display buttons (as the settings file leaves them) into the diagram,
// colours the phase button by the sequence factor and names the application by its stem.
TEST_F(MainWindowTest, StartUpCopiesTheDisplayButtonsIntoTheDiagram) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // none: no settings file
    std::string voltageMode;
    const char* font;
    bool rectangular;
    QColor phaseColour;
  };
  std::vector<std::string> changed = SettingsLines(DesignedSettings("/tmp"));
  changed[8] = "V1";     // the voltage caption
  changed[10] = "\xD8";  // the complex button down
  changed[12] = "3";     // three times the sequence values
  const Case cases[] = {
      {"no settings file", {}, kSquareRootVoltCaption, "symbol", true, QColor(0, 0, 255)},
      {"settings file", changed, "V1", "arial", false, QColor(0, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(location.SettingsFile());
    if (!c.lines.empty()) {
      TextFileWriter writer;
      for (const std::string& line : c.lines) writer.AddLine(line);
      ASSERT_TRUE(writer.Commit(location.SettingsFile()).ok);
    }
    Start(false);
    const DiagramSettings& settings = window->Diagram().Settings();
    EXPECT_EQ(settings.voltageMode, c.voltageMode);
    EXPECT_EQ(settings.voltageModeFont, c.font);
    EXPECT_EQ(settings.rectangular, c.rectangular);
    EXPECT_EQ(settings.zeroVoltageMode, "+-");
    EXPECT_EQ(settings.distancePlaneMode, "auto");
    EXPECT_FALSE(settings.relayTimesHidden);
    EXPECT_EQ(Child<QToolButton>("PhaseBut")->palette().color(QPalette::ButtonText), c.phaseColour);
    // The application is named by the stem; the title is the stem and the version.
    EXPECT_EQ(QGuiApplication::applicationName(), "netprot");
    EXPECT_EQ(window->windowTitle(), "netprot 0.995");
    window.reset();
  }
  // The buttons keep the diagram in step.
  std::filesystem::remove(location.SettingsFile());
  Start(false);
  Child<QToolButton>("TimeBut")->click();
  Child<QToolButton>("DistanceBut")->click();
  Child<QToolButton>("RIbut")->click();
  EXPECT_TRUE(window->Diagram().Settings().relayTimesHidden);
  EXPECT_TRUE(window->Diagram().Settings().distanceImpedancesHidden);
  EXPECT_FALSE(window->Diagram().Settings().rectangular);
  Child<QAction>("NegZeroItem")->trigger();
  EXPECT_EQ(Child<QToolButton>("PhaseBut")->palette().color(QPalette::ButtonText), QColor(0, 255, 255));
}

TEST_F(MainWindowTest, HelpFileIsShownInTheHelpWindow) {
  WriteFile(location.HelpFile(), "<html><body><h1>Guide</h1><p>The palette</p></body></html>");
  Start();
  EXPECT_TRUE(Child<QMenu>("HelpMenu")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("MessageBut")->isHidden());
  Child<QAction>("HelpContentsItem")->trigger();
  auto* browser = window->findChild<QTextBrowser*>("HelpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().contains("The palette"));
}

TEST_F(MainWindowTest, SettingsWrittenAtExitReadBackTheSame) {
  // Line 8 is damaged: it is skipped and the lines after it still count.
  const std::vector<std::string> lines = {"/data/save",
                                          "/data/open",
                                          "/data/export",
                                          "/data/delete",
                                          "/data/currents",
                                          "/data/reports",
                                          "!n",
                                          "#x",
                                          "V1",
                                          "phase voltage",
                                          "\xD8",
                                          "abs and phase",
                                          "3",
                                          "/data/params",
                                          "/data/impedances",
                                          "/data/chart",
                                          "",
                                          "/data/volt",
                                          "",
                                          "/data/poly",
                                          "0",
                                          "1",
                                          "0",
                                          "1234",
                                          "1"};
  TextFileWriter writer;
  for (const std::string& line : lines) writer.AddLine(line);
  ASSERT_TRUE(writer.Commit(location.SettingsFile()).ok);
  SettingsState expected = DesignedSettings(HomeFolder().string());
  ReadSettingsLines(lines, expected);

  Start();
  EXPECT_TRUE(Child<QWidget>("AboutPanel")->isHidden());
  EXPECT_TRUE(Child<QToolButton>("ResBut")->isChecked());
  EXPECT_TRUE(Child<QToolButton>("RIbut")->isChecked());
  EXPECT_TRUE(Child<QAction>("NegZeroItem")->isChecked());
  EXPECT_EQ(window->Diagram().Calculation().sequenceFactor, 3);
  EXPECT_FALSE(Child<QAction>("AutoItem")->isChecked());
  EXPECT_FALSE(window->Diagram().Editing().automaticUnselect);
  EXPECT_EQ(Child<QToolButton>("VoltBut")->text(), "V1");
  for (int bit = 0; bit < 12; ++bit) {
    static constexpr const char* kBoxes[12] = {"TrafoBox", "DistRelBox", "PGQBox",     "EMBox",  "RCBox",  "UDBox",
                                               "CTBox",    "TLBox",      "Trafo2wBox", "GenBox", "CapBox", "FeedBox"};
    EXPECT_EQ(Child<QAction>(kBoxes[bit])->isChecked(), ((1234u >> bit) & 1u) != 0) << kBoxes[bit];
  }
  // The boxes choose what opens in a parameter window; a click changes it at once.
  EXPECT_EQ(window->Diagram().Settings().paramWindowGroups, ParamWindowGroupsOfFilterMask(1234));
  Child<QAction>("TLBox")->trigger();
  EXPECT_EQ(window->Diagram().Settings().paramWindowGroups, ParamWindowGroupsOfFilterMask(1234 ^ (1u << 7)));
  Child<QAction>("TLBox")->trigger();

  EXPECT_TRUE(window->close());
  const auto written = ReadTextLines(location.SettingsFile());
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, SettingsLines(expected));
  SettingsState reread = DesignedSettings(HomeFolder().string());
  ReadSettingsLines(*written, reread);
  EXPECT_EQ(SettingsLines(reread), SettingsLines(expected));
}

// The diagram dialogs start in the folders the settings file names (lines 1, 2 and 4),
// and the folders the user chose are written back at exit.
TEST_F(MainWindowTest, DialogFoldersComeFromTheSettingsFileAndGoBackToIt) {
  namespace fs = std::filesystem;
  const fs::path root = dir.path().toStdString();
  for (const char* name : {"save", "open", "delete", "chosen"}) fs::create_directory(root / name);
  fs::create_directory(root / "reports");
  std::vector<std::string> lines = SettingsLines(DesignedSettings("/x"));
  lines[0] = (root / "save").string();
  lines[1] = (root / "open").string();
  lines[3] = (root / "delete").string();
  lines[5] = (root / "reports").string();
  TextFileWriter writer;
  for (const std::string& line : lines) writer.AddLine(line);
  ASSERT_TRUE(writer.Commit(location.SettingsFile()).ok);
  Start();

  // The open dialog itself starts there.
  QString shownFolder;
  QTimer::singleShot(0, window.get(), [&shownFolder] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      shownFolder = dialog->directory().absolutePath();
      dialog->reject();
    }
  });
  EXPECT_FALSE(window->OpenButClick());
  EXPECT_EQ(shownFolder.toStdString(), (root / "open").string());

  std::vector<FileDialogRequest> requests;
  std::optional<fs::path> chosen;
  window->SetFileChooser([&](const FileDialogRequest& request) {
    requests.push_back(request);
    return chosen;
  });
  window->SaveButClick();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].folder, root / "save");
  EXPECT_EQ(window->ReportForm().Folder(), root / "reports");

  PlaceSmallNetwork();
  chosen = root / "chosen" / "net.sld";
  ASSERT_TRUE(window->SaveButClick());
  window->ReportForm().SetFolder(root / "chosen");
  dialogs.answers = {DialogAnswer::No};
  EXPECT_TRUE(window->close());
  const auto written = ReadTextLines(location.SettingsFile());
  ASSERT_TRUE(written.has_value() && written->size() == 25u);
  EXPECT_EQ((*written)[0], (root / "chosen").string()) << "a save moves its own dialog";
  EXPECT_EQ((*written)[1], (root / "open").string());
  EXPECT_EQ((*written)[3], (root / "delete").string());
  EXPECT_EQ((*written)[5], (root / "chosen").string()) << "the report window's folder";
}

// A folder whose name holds a line break would shift every later line of the settings file:
// the folders the file had are written again instead.
TEST_F(MainWindowTest, AFolderWithALineBreakIsNotWrittenToTheSettingsFile) {
  namespace fs = std::filesystem;
  const fs::path root = dir.path().toStdString();
  const fs::path odd = root / "two\nlines";
  fs::create_directory(odd);
  std::vector<std::string> lines = SettingsLines(DesignedSettings(root.string()));
  lines[5] = root.string();
  lines[6] = "!n";
  TextFileWriter writer;
  for (const std::string& line : lines) writer.AddLine(line);
  ASSERT_TRUE(writer.Commit(location.SettingsFile()).ok);
  Start();

  PlaceSmallNetwork();
  window->SetFileChooser([&](const FileDialogRequest&) { return std::optional<fs::path>(odd / "net.sld"); });
  ASSERT_TRUE(window->SaveButClick());
  dialogs.answers = {DialogAnswer::Yes};  // clear first
  ASSERT_TRUE(window->OpenButClick());    // moves the open, save and delete dialogs there
  window->ReportForm().SetFolder(odd);
  EXPECT_TRUE(window->close());

  const auto written = ReadTextLines(location.SettingsFile());
  ASSERT_TRUE(written.has_value());
  ASSERT_EQ(written->size(), 25u);
  for (std::size_t line : {0, 1, 3, 5}) EXPECT_EQ((*written)[line], root.string()) << line + 1;
  EXPECT_EQ((*written)[6], "!n");
}

// A settings file that is there but not read (here: far larger than any settings file) is
// reported; the program starts with its designed settings and does not replace the file.
TEST_F(MainWindowTest, ASettingsFileNotReadIsReportedAndLeftAsItIs) {
  const std::string bytes = "!n\r\n" + std::string(kLargestSettingsFile, 'x');
  WriteFile(location.SettingsFile(), bytes);
  Start();
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_TRUE(dialogs.informed[0].starts_with("The settings file")) << dialogs.informed[0];
  EXPECT_FALSE(Child<QWidget>("AboutPanel")->isHidden()) << "the designed settings";
  EXPECT_TRUE(window->close());
  EXPECT_EQ(dialogs.informed.size(), 1u) << "nothing more at exit";
  QFile file(QString::fromStdString(location.SettingsFile().string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), bytes);
}

TEST_F(MainWindowTest, UnwritableSettingsFileIsReportedAndTheProgramEnds) {
  location.folder /= "missing";
  Start();
  EXPECT_TRUE(window->close());
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{"Cannot update *.ini file"});
  EXPECT_EQ(window->Diagram().OwnedComponentCount(), 0);  // the diagram is freed all the same
}

TEST_F(MainWindowTest, ClosingAModifiedDiagramAsksFirst) {
  Start();
  PlaceSmallNetwork();
  window->Diagram().SetModified(true);
  dialogs.answers = {DialogAnswer::Cancel, DialogAnswer::No};
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Save diagram first ?"});
  EXPECT_TRUE(window->close());
  EXPECT_EQ(dialogs.asked.size(), 2u);
}

TEST_F(MainWindowTest, ExitMenuEndsTheProgram) {
  Start();
  Child<QAction>("ExitItem")->trigger();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->Exiting());
  auto* title = Child<QLineEdit>("NetTitle");
  EXPECT_EQ(title->text(), "Exit...");
  EXPECT_EQ(title->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(title->font().pointSize(), 40);
  EXPECT_TRUE(std::filesystem::exists(location.SettingsFile()));
}

// Tool windows open, some of them on their own (the report, the phasors) and some over the
// main window: "Exit" still ends the event loop.
TEST_F(MainWindowTest, ExitEndsTheEventLoopWhileToolWindowsAreOpen) {
  Start();
  std::vector<QWidget*> tools{&window->ReportForm()};
  for (const char* windowClass : {"TCurrPhasorForm", "TVoltPhasorForm", "TPuForm", "TRelayCurr"})
    tools.push_back(window->ProgramWindow(windowClass));
  for (QWidget* tool : tools) {
    ASSERT_NE(tool, nullptr);
    tool->show();
  }
  QTimer exit;
  exit.setSingleShot(true);
  QObject::connect(&exit, &QTimer::timeout, window.get(), [this] { Child<QAction>("ExitItem")->trigger(); });
  QTimer stuck;
  stuck.setSingleShot(true);
  QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  exit.start(0);
  stuck.start(5000);
  EXPECT_EQ(QApplication::exec(), 0) << "the event loop kept running after Exit";
  stuck.stop();
  EXPECT_FALSE(window->isVisible());
  for (QWidget* tool : tools) EXPECT_FALSE(tool->isVisible()) << tool->objectName().toStdString();
}

// With the program's own question boxes: while "Save diagram first ?" shows, the one-line
// message waits hidden. Whatever the answer, by "Exit" or by the title bar's close, the
// process ends: the event loop returns and the message does not come back.
TEST_F(MainWindowTest, QuittingWithAMessageOnShowEndsTheEventLoopWhateverTheAnswer) {
  const struct {
    const char* name;
    bool exitItem;
    QMessageBox::StandardButton answer;
  } cases[] = {{"exit-yes", true, QMessageBox::Yes},
               {"exit-no", true, QMessageBox::No},
               {"close-yes", false, QMessageBox::Yes},
               {"close-no", false, QMessageBox::No}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window = std::make_unique<Tpelmoo>(location, nullptr);
    CreateProgramWindows(*window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const std::filesystem::path saved = std::filesystem::path(location.folder) / (std::string(c.name) + ".sld");
    window->SetFileChooser([&saved](const FileDialogRequest&) { return std::optional<std::filesystem::path>(saved); });
    PlaceSmallNetwork();
    window->Diagram().SetModified(true);
    window->ShowButtonMessage("Distance relay zm1: its pin is not on a bus.");
    auto* message = Child<QPushButton>("MessageBut");
    ASSERT_TRUE(message->isVisible());

    bool asked = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&asked, &c] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = true;
        box->button(c.answer)->click();
      }
    });
    QTimer quit;
    quit.setSingleShot(true);
    QObject::connect(&quit, &QTimer::timeout, window.get(), [this, &c] {
      if (c.exitItem)
        Child<QAction>("ExitItem")->trigger();
      else
        window->close();
    });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    answer.start();
    quit.start(0);
    stuck.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << "the event loop kept running";
    answer.stop();
    stuck.stop();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(window->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(message->isVisible()) << "the message came back without the main window";
    EXPECT_EQ(std::filesystem::exists(saved), c.answer == QMessageBox::Yes);
    window.reset();
  }
}

TEST_F(MainWindowTest, DraggingAPaletteEntryPlacesAComponent) {
  Start();
  DiagramView& view = window->View();
  TCompSet& diagram = window->Diagram();
  Telcomp* type = diagram.GetPalette().FindType("imped_d_img_m");
  ASSERT_NE(type, nullptr);
  const QPoint press(type->Left() + type->Width() / 2, type->Top() + type->Height() / 2);
  const QPoint drop(400, 200);

  // While the message button is shown the palette gives nothing.
  ASSERT_TRUE(window->MessageButtonVisible());
  QTest::mousePress(&view, Qt::LeftButton, {}, press);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, press);
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{"not visible"});
  EXPECT_EQ(diagram.NumberOfComponents(), 0);

  window->HideButtonMessage();
  const int homeLeft = type->Left();
  const int homeTop = type->Top();
  QTest::mousePress(&view, Qt::LeftButton, {}, press);
  QTest::mouseMove(&view, QPoint(300, 150));
  QTest::mouseMove(&view, drop);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, drop);

  ASSERT_EQ(diagram.NumberOfComponents(), 1);
  TComp& placed = *diagram.Lists().components.front();
  EXPECT_EQ(placed.GetName(), "Impedance");
  const QPoint moved = drop - press;
  const Point snapped = placed.SnappedPosition(homeLeft + moved.x(), homeTop + moved.y());
  EXPECT_EQ(placed.Left(), snapped.x);
  EXPECT_EQ(placed.Top(), snapped.y);
  EXPECT_TRUE(placed.pLabel_s() != nullptr && placed.pLabel_s()->visible);
  EXPECT_TRUE(diagram.Modified());
  EXPECT_EQ(diagram.Undo().undo.size(), 1u);
  EXPECT_EQ(type->Left(), homeLeft);  // the entry went back to its place
  EXPECT_EQ(type->Top(), homeTop);

  // The view paints it where it lies.
  const QImage shown = view.grab().toImage();
  int ink = 0;
  for (int y = placed.Top(); y < placed.Top() + 32; ++y)
    for (int x = placed.Left() - 8; x < placed.Left() + 24; ++x) ink += shown.pixelColor(x, y) != Qt::white ? 1 : 0;
  EXPECT_GT(ink, 20);
  dialogs.answers = {DialogAnswer::No};
}

// "Ampage limits checked" marks the lines whose current reached a limit, and clears the
// marks when it is unchecked.
TEST_F(MainWindowTest, AmpageItemMarksTheLinesOverTheirLimits) {
  Start();
  TCompSet& diagram = window->Diagram();
  TComp& line = Place("Trline_d", 320, 80);
  ASSERT_NE(line.GetpImage(), nullptr);
  line.PutPar(LinePar::A1, 100.0f);
  line.Results().PutVar(5, "test", 150.0f);
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  QAction* item = Child<QAction>("AmpageItem");
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(line.GetpImage()->visible);
  EXPECT_EQ(line.GetpImage()->tag, 1);
  item->trigger();
  EXPECT_FALSE(line.GetpImage()->visible);
  EXPECT_EQ(line.GetpImage()->tag, 0);
  dialogs.answers = {DialogAnswer::No};
}

class CalculationTest : public MainWindowTest {
 protected:
  QToolButton* AdmatBut() { return Child<QToolButton>("AdmatBut"); }
  QTimer* AdmatTimer() { return Child<QTimer>("AdmatTimer"); }
  bool CursorsRestored() {
    return window->cursor().shape() == Qt::ArrowCursor && !AdmatBut()->testAttribute(Qt::WA_SetCursor);
  }
};

TEST_F(CalculationTest, SolveNetworkRunsFromItsTimerAndListsTheWarnings) {
  Start();
  PlaceSmallNetwork();
  TCompSet& diagram = window->Diagram();
  diagram.Warnings().Add(WarningKind::PhaseShift, "OLD");  // cleared by the click
  int solved = 0;
  window->Calculations().SetWork(CalculationWork::SolveNetwork, [&] {
    ++solved;
    diagram.Warnings().Add(WarningKind::MachineReactances, "G1");
    diagram.Warnings().Set(WarningKind::ChartRelaysMissing, "1");
    return window->Calculations().AdmatOper(0);
  });

  QTest::mouseClick(AdmatBut(), Qt::LeftButton);
  // The click only prepares: the hourglass shows and the timer is pending.
  EXPECT_EQ(solved, 0);
  EXPECT_TRUE(AdmatTimer()->isActive());
  EXPECT_EQ(AdmatTimer()->interval(), 100);
  EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(diagram.Calculation().applOp, ApplOpCode::NetworkSolved);
  EXPECT_EQ(diagram.Calculation().commandCode, CommandCodes::SolveNetwork);
  EXPECT_EQ(diagram.Calculation().faultMethod, FaultMethodCode::NoFault);
  EXPECT_TRUE(diagram.Warnings().Get(WarningKind::PhaseShift).empty());
  EXPECT_EQ(Child<QWidget>("SolvedProb")->toolTip(), "Solved the network");
  EXPECT_EQ(Child<QToolButton>("InitialStateBut")->text(), "No old initial state");

  ASSERT_TRUE(WaitUntil([&] { return solved == 1 && CursorsRestored(); }));
  EXPECT_FALSE(AdmatTimer()->isActive());
  EXPECT_GT(diagram.Calculation().unknowns, 0);  // the nodes were numbered and solved

  // The tool bar lays the shown icon out with its next events.
  QToolButton* icon = Child<QToolButton>("WarnIco");
  EXPECT_TRUE(WaitUntil([&] { return icon->isVisible(); }));
  EXPECT_EQ(icon->toolTip(), "Warnings in G1 1 ");
  QPlainTextEdit* memo = Child<QPlainTextEdit>("WarnMemo");
  EXPECT_EQ(memo->toPlainText(),
            "( X ) \n"
            "G1 : X, X', or X\" not correct, default values used !\n"
            "Did not find all relays or current trafos for the graph!\n"
            "NOTE: only one warning of each type");
  EXPECT_EQ(memo->height(), 4 * 16 + 32);
  EXPECT_FALSE(memo->isVisible());
  QTest::mouseClick(icon, Qt::LeftButton);
  EXPECT_TRUE(memo->isVisible());
  dialogs.answers = {DialogAnswer::No};
}

// "Yv=i" leaves the in-place panel open until its timer: the edit left open is stored
// before the calculation reads the parameters.
TEST_F(CalculationTest, AnEditLeftOpenIsStoredBeforeTheCommandsCalculation) {
  Start();
  PlaceSmallNetwork();
  TCompSet& diagram = window->Diagram();
  TComp& impedance = Place("imped_d", 640, 480);
  std::vector<float> seen;
  bool panelOpen = true;
  window->Calculations().SetWork(CalculationWork::SolveNetwork, [&] {
    seen = {impedance.GetPar(1), impedance.GetPar(2)};
    panelOpen = diagram.Editing().panelComponent != nullptr;
    return true;
  });

  window->HideButtonMessage();  // while it is shown, components take no clicks
  DiagramEditor& editor = window->Editor();
  const Point middle{impedance.Left() + impedance.Width() / 2, impedance.Top() + impedance.Height() / 2};
  editor.MouseDown(middle.x, middle.y, MouseButton::Left, {});
  editor.MouseUp(middle.x, middle.y, MouseButton::Left, {});
  ASSERT_EQ(diagram.Editing().panelComponent, &impedance);
  editor.ValuesLineMouseDown();
  editor.ValuesLineMouseUp();
  editor.ValuesLineEdited("7 9");

  QTest::mouseClick(AdmatBut(), Qt::LeftButton);
  ASSERT_TRUE(AdmatTimer()->isActive());
  EXPECT_EQ(diagram.Editing().panelComponent, &impedance) << "still open while the timer is pending";

  ASSERT_TRUE(WaitUntil([&] { return !seen.empty() && CursorsRestored(); }));
  EXPECT_EQ(seen, (std::vector<float>{7, 9}));
  EXPECT_FALSE(panelOpen);
  dialogs.answers = {DialogAnswer::No};
}

TEST_F(CalculationTest, TheProgramSolvesWithItsOwnBinding) {
  Start();
  PlaceSmallNetwork();
  QTest::mouseClick(AdmatBut(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return !AdmatTimer()->isActive() && CursorsRestored(); }));
  EXPECT_GT(window->Diagram().Calculation().unknowns, 0);
  QTest::qWait(20);
  EXPECT_FALSE(Child<QToolButton>("WarnIco")->isVisible());
  EXPECT_TRUE(dialogs.informed.empty());
  dialogs.answers = {DialogAnswer::No};
}

TEST_F(CalculationTest, AFailingCalculationRestoresTheCursorAndIsReported) {
  Start();
  window->Calculations().SetWork(CalculationWork::SolveNetwork, [&]() -> bool {
    window->Diagram().Warnings().Add(WarningKind::PhaseShift, "T1");
    throw std::runtime_error("out of memory for the network equations");
  });
  QTest::mouseClick(AdmatBut(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return !dialogs.informed.empty(); }));
  EXPECT_TRUE(CursorsRestored());
  EXPECT_EQ(dialogs.informed,
            std::vector<std::string>{"The calculation stopped: out of memory for the network equations"});
  // The warnings collected before the failure are listed all the same.
  EXPECT_TRUE(WaitUntil([&] { return Child<QToolButton>("WarnIco")->isVisible(); }));

  // The program goes on: the next command runs.
  int runs = 0;
  window->Calculations().SetWork(CalculationWork::SolveNetwork, [&] { return ++runs > 0; });
  QTest::mouseClick(AdmatBut(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return runs == 1 && CursorsRestored(); }));
  QTest::qWait(20);
  EXPECT_FALSE(Child<QToolButton>("WarnIco")->isVisible());
}

TEST_F(CalculationTest, CommandsWithoutTheirCalculationSaySo) {
  Start();
  window->HideButtonMessage();
  TCompSet& diagram = window->Diagram();
  // Every tool button has its calculation; clearing the results is the program's own.
  Child<QAction>("ClearResItem")->trigger();
  EXPECT_FALSE(window->MessageButtonVisible());

  // Bound, the fault command prepares with the IEC button's method and runs from its timer.
  int runs = 0;
  window->Calculations().SetWork(CalculationWork::EarthFaultIec, [&] { return ++runs > 0; });
  Child<QToolButton>("IECBut")->setChecked(true);
  QTest::mouseClick(Child<QToolButton>("EarthFaultBut"), Qt::LeftButton);
  EXPECT_EQ(diagram.Calculation().faultMethod, FaultMethodCode::Iec60909);
  EXPECT_EQ(diagram.Calculation().groundLoopFlag, 1);
  EXPECT_FALSE(Child<QToolButton>("RIbut")->isEnabled());  // IEC results: no complex display
  ASSERT_TRUE(WaitUntil([&] { return runs == 1 && window->cursor().shape() == Qt::ArrowCursor; }));
  EXPECT_FALSE(Child<QToolButton>("EarthFaultBut")->testAttribute(Qt::WA_SetCursor));
}

// A stopped run leaves the badge of the calculation before it, whatever its click drew
// (the fault cleared it, "Yv=i" and "U=" drew their own), and so does a click given twice
// before its run; the codes go back with it.
TEST_F(CalculationTest, AStoppedRunLeavesTheBadgeOfTheCalculationBefore) {
  Start();
  window->HideButtonMessage();
  TCompSet& diagram = window->Diagram();
  window->Calculations().SetWork(CalculationWork::LoadFlow, [] { return true; });
  QTest::mouseClick(Child<QToolButton>("LoadFlowBut"), Qt::LeftButton);
  auto* badge = Child<QLabel>("SolvedProb");
  ASSERT_TRUE(WaitUntil([&] { return badge->toolTip() == "Solved Load Flow"; }));
  const QImage solved = badge->pixmap().toImage();

  const auto stop = []() -> bool { throw CalculationStopped(); };
  for (const CalculationWork work : {CalculationWork::ThreePhaseFaultWithMachines, CalculationWork::SolveNetwork,
                                     CalculationWork::GivenOutputVoltages})
    window->Calculations().SetWork(work, stop);
  // The badge is back before the message that the run stopped shows.
  QString badgeBehindMessage;
  dialogs.onInform = [&] { badgeBehindMessage = badge->toolTip(); };
  for (const auto& [button, clicks] :
       {std::pair{"ShortBut", 1}, std::pair{"AdmatBut", 1}, std::pair{"GenVoltBut", 1}, std::pair{"ShortBut", 2}}) {
    SCOPED_TRACE(std::string(button) + " x" + std::to_string(clicks));
    const std::size_t informed = dialogs.informed.size();
    for (int k = 0; k < clicks; ++k) QTest::mouseClick(Child<QToolButton>(button), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return dialogs.informed.size() > informed; }));
    EXPECT_EQ(dialogs.informed.back(), std::string(kCalculationStopped) + "stopped by the user");
    EXPECT_EQ(badgeBehindMessage.toStdString(), "Solved Load Flow");
    EXPECT_EQ(badge->toolTip(), "Solved Load Flow");
    EXPECT_EQ(badge->pixmap().toImage(), solved);
    EXPECT_EQ(diagram.Calculation().applOp, ApplOpCode::LoadFlow);
    EXPECT_EQ(diagram.Calculation().commandCode, CommandCodes::LoadFlow);
  }
}

// A stopped fault gives back the controls its click changed: the phase button's sequence
// (the click steps off it), the time edit with its time and colour, the result-mode, bus and
// current-transformer buttons, all before the message that the run stopped.
TEST_F(CalculationTest, AStoppedRunGivesBackTheControlsItsClickChanged) {
  Start();
  window->HideButtonMessage();
  Child<QToolButton>("IECBut")->setChecked(false);
  window->Calculations().SetWork(CalculationWork::LineToLineFaultWithMachines, [] { return true; });
  QTest::mouseClick(Child<QToolButton>("TwoShortBut"), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return CursorsRestored() && !Child<QTimer>("TwoShortTimer")->isActive(); }));
  auto* phase = Child<QToolButton>("PhaseBut");
  for (int k = 0; k < 4 && phase->text() != "-"; ++k) QTest::mouseClick(phase, Qt::LeftButton);
  ASSERT_EQ(phase->text(), "-");
  auto* time = Child<QLineEdit>("TimeEdit");
  ASSERT_TRUE(time->isEnabled());
  time->setText("0.1");
  QTest::mouseClick(Child<QToolButton>("BusBut"), Qt::LeftButton);
  QTest::mouseClick(Child<QToolButton>("ShowCurrBut"), Qt::LeftButton);

  struct Shown {
    std::string phase, time, timeStyle, bus, current;
    bool timeEnabled, busDown, currentDown, complexForm, voltage;
    bool operator==(const Shown&) const = default;
  };
  const auto shown = [&] {
    auto* bus = Child<QToolButton>("BusBut");
    auto* current = Child<QToolButton>("ShowCurrBut");
    return Shown{phase->text().toStdString(),
                 time->text().toStdString(),
                 time->styleSheet().toStdString(),
                 bus->text().toStdString(),
                 current->text().toStdString(),
                 time->isEnabled(),
                 bus->isChecked(),
                 current->isChecked(),
                 Child<QToolButton>("RIbut")->isEnabled(),
                 Child<QToolButton>("VoltBut")->isEnabled()};
  };
  const Shown before = shown();
  std::optional<Shown> behindMessage;
  dialogs.onInform = [&] { behindMessage = shown(); };
  window->Calculations().SetWork(CalculationWork::ThreePhaseFaultWithMachines,
                                 []() -> bool { throw CalculationStopped(); });
  QTest::mouseClick(Child<QToolButton>("ShortBut"), Qt::LeftButton);
  EXPECT_EQ(phase->text(), "a") << "the click steps off the sequence";
  EXPECT_EQ(time->text(), "0");
  ASSERT_TRUE(WaitUntil([&] { return behindMessage.has_value(); }));
  EXPECT_TRUE(*behindMessage == before) << "phase " << behindMessage->phase << ", time " << behindMessage->time;
  EXPECT_TRUE(shown() == before);
  EXPECT_EQ(window->Diagram().Calculation().displayTime, 0.1f);
}

// The open-line buttons run at once: without a marker the message button says so and no
// badge shows. The hidden "U" button solves the unsymmetrical loads with isolated stars.
TEST_F(CalculationTest, OpenLineAndUnbalancedLoadButtons) {
  Start();
  window->HideButtonMessage();
  for (const char* name : {"OLBut", "OL2But"}) {
    SCOPED_TRACE(name);
    QTest::mouseClick(Child<QToolButton>(name), Qt::LeftButton);
    EXPECT_TRUE(window->MessageButtonVisible());
    EXPECT_TRUE(Child<QPushButton>("MessageBut")->text().contains("No open lines"));
    EXPECT_TRUE(Child<QWidget>("SolvedProb")->toolTip().isEmpty());
    window->HideButtonMessage();
  }
  QToolButton* unbal = Child<QToolButton>("UnbalBut");
  EXPECT_FALSE(unbal->isVisible());
  EXPECT_EQ(unbal->text(), "U");
  int runs = 0;
  window->Calculations().SetWork(CalculationWork::IsolatedUnsymmetricalLoads, [&] { return ++runs > 0; });
  // Hidden, it takes no click; its signal is wired all the same.
  Q_EMIT unbal->clicked(false);
  EXPECT_EQ(runs, 1);
}

// The option buttons reach the calculations; the sequence impedances run the program's own
// calculation and show their report in the output memo, with the badge once solved.
TEST_F(CalculationTest, SequenceImpedancesShowTheirReport) {
  Start();
  window->HideButtonMessage();
  const CalculationOptions& options = window->Diagram().Calculation().options;
  QAction* correction = Child<QAction>("ImpedItem");
  EXPECT_FALSE(correction->isEnabled()) << "only with the IEC method";
  Child<QToolButton>("IECBut")->setChecked(true);
  EXPECT_TRUE(correction->isEnabled());
  correction->trigger();
  EXPECT_FALSE(options.iecImpedanceCorrection);
  Child<QToolButton>("IdealTrBut")->setChecked(true);
  EXPECT_TRUE(options.idealTransformers);
  Child<QToolButton>("InitialStateBut")->setChecked(true);
  EXPECT_TRUE(options.oldInitialState);
  Child<QToolButton>("mOhmBut")->setChecked(true);
  EXPECT_TRUE(options.milliOhms);
  Child<QAction>("TapItem")->trigger();
  EXPECT_TRUE(options.tapInPercent);

  TComp& feeder = Place("feeder_d", 320, 80);
  feeder.PutPar(1, 20e3f);
  Place("Short_d", 320, 112);
  QTest::mouseClick(Child<QToolButton>("ZthBut"), Qt::LeftButton);
  EXPECT_TRUE(Child<QWidget>("SolvedProb")->toolTip().isEmpty()) << "no badge before the result";
  QPlainTextEdit* memo = Child<QPlainTextEdit>("OutMemo");
  ASSERT_TRUE(WaitUntil([&] { return memo->toPlainText().startsWith("(X) Sequence impedances "); }));
  EXPECT_TRUE(memo->isVisible());
  EXPECT_TRUE(memo->toPlainText().contains(" milliOhms"));
  EXPECT_EQ(memo->size(), QSize(440, 350));
  // A memo on the diagram: the menu bar, the tool bars and the palette stay in reach.
  EXPECT_GE(memo->y(), window->View().y());
  const Rect menu = window->ComponentMenuBounds();
  EXPECT_FALSE(memo->geometry().intersects(
      QRect(window->View().geometry().topLeft() + QPoint(menu.left, menu.top), QSize(menu.Width(), menu.Height()))));
  EXPECT_EQ(Child<QWidget>("SolvedProb")->toolTip(), "Calculated sequence impedances");
  EXPECT_TRUE(Child<QAction>("SeqImpedItem")->isChecked());
  Child<QAction>("SeqImpedItem")->trigger();
  EXPECT_FALSE(memo->isVisible());
  dialogs.answers = {DialogAnswer::No};
}

// Not a check: saves a picture of the main window with a small solved diagram when
// NETPROT_SCREENSHOT names a file.
TEST_F(CalculationTest, Screenshot) {
  const QByteArray target = qgetenv("NETPROT_SCREENSHOT");
  if (target.isEmpty()) GTEST_SKIP() << "NETPROT_SCREENSHOT not set";
  WriteFile(location.SettingsFile(), "\r\n\r\n\r\n\r\n\r\n\r\n!n\r\n");  // no About panel
  Start();
  window->HideButtonMessage();
  Place("feeder_d", 320, 64);
  Place("bush_a", 288, 92, 160);
  Place("Gener_d", 384, 64);
  Place("imped_d", 320, 96);
  Place("Load_d", 320, 128);
  window->Calculations().SetWork(CalculationWork::SolveNetwork, [&] {
    window->Diagram().Warnings().Add(WarningKind::MachineReactances, "G1");
    return window->Calculations().AdmatOper(0);
  });
  QTest::mouseClick(AdmatBut(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return !AdmatTimer()->isActive() && CursorsRestored(); }));
  QTest::mouseClick(Child<QToolButton>("WarnIco"), Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(target)));
  dialogs.answers = {DialogAnswer::No};
}

}  // namespace
}  // namespace netprot
