#include "app/qt/window_shells.h"

#include <QAction>
#include <QToolButton>

#include "app/program_lifecycle.h"
#include "app/qt/all_short_form.h"
#include "app/qt/calculator_windows.h"
#include "app/qt/locate_forms.h"
#include "app/qt/main_window.h"
#include "app/qt/option_windows.h"
#include "app/qt/relay_chart_binding.h"
#include "app/qt/window_placement.h"
#include "app/qt/window_wiring_distance.h"

#include "overcurrent/relay_group_members.h"
#include "params/qt/coupled_lines_forms.h"
#include "params/qt/feeder_form.h"
#include "params/qt/line_form.h"
#include "params/qt/loads_form.h"
#include "params/qt/param_form.h"
#include "params/qt/scenario_form.h"
#include "platform/qt/tool_window_flags.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/coordination/qt/relay_calc_form.h"
#include "reports/qt/parameter_report_form.h"
#include "settings/equation_library.h"
#include "settings/qt/char_form.h"
#include "settings/qt/condition_form.h"
#include "settings/qt/copy_group_form.h"
#include "settings/qt/ct_form.h"
#include "settings/qt/equation_form.h"
#include "settings/qt/fuse_form.h"
#include "settings/qt/pgq_form.h"
#include "settings/qt/pgq_help_form.h"
#include "settings/qt/recloser_form.h"
#include "settings/qt/summing_ct_form.h"

namespace netprot {

WindowShell::WindowShell(std::string_view windowClass, std::string_view marks, Tpelmoo& mainWindow)
    : QWidget(&mainWindow, kToolWindowFlags) {
  const QString name = QString::fromLatin1(windowClass.data(), static_cast<qsizetype>(windowClass.size()));
  setObjectName(name);
  setWindowTitle(name);
  mainWindow.RegisterProgramWindow(windowClass, this);
  mainWindow.Startup().AddMarks(marks);
}

namespace {

void Register(Tpelmoo& mainWindow, std::string_view windowClass, QWidget* window, std::string_view marks) {
  mainWindow.RegisterProgramWindow(windowClass, window);
  mainWindow.Startup().AddMarks(marks);
}

// A window whose rules leave one-line messages shows them on the main window's button.
template <typename Form>
Form* WithMessages(Tpelmoo& mainWindow, Form* form) {
  form->Rules().SetMessages(mainWindow.Messages());
  return form;
}

// The window hides the diagram editor's in-place panel and passes the Delete key to it.
template <typename Form>
Form* WithEditor(Tpelmoo& mainWindow, Form* form) {
  form->Rules().SetEditor(mainWindow.Editor().Services());
  return form;
}

// "Load scenario and &multiplier" of the "Advanced" menu fills and shows the loads window.
void AddLoadsItem(Tpelmoo& mainWindow, TLoadForm& loads) {
  mainWindow.Menus().Bind(MenuCommand::LoadScenario, &loads, [&loads](bool) { loads.Rules().Show(); });
}

// The windows of the parameter-window subsystem are the diagram's; the main window keeps
// them as its windows. False for any other window class.
bool CreateParameterWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks) {
  TCompSet& diagram = mainWindow.Diagram();
  TGridForm* parameters = mainWindow.Windows().parameters;
  if (windowClass == "TGridForm") {
    auto* form = WithEditor(mainWindow, WithMessages(mainWindow, new TGridForm(diagram, &mainWindow)));
    mainWindow.Windows().parameters = form;
    Register(mainWindow, windowClass, form, marks);
    // The in-place panel binds and shows it; the chart dismisses it as the transformer's
    // damage curves go.
    mainWindow.View().SetParameterWindows(&form->Rules());
    if (TRelayCurr* chart = mainWindow.Windows().relayChart) chart->SetParameterWindows(&form->Rules());
  } else if (windowClass == "TTrLineForm") {
    mainWindow.Windows().lines =
        WithEditor(mainWindow, WithMessages(mainWindow, new TTrLineForm(diagram, &mainWindow)));
    Register(mainWindow, windowClass, mainWindow.Windows().lines, marks);
  } else if (windowClass == "TFeederForm") {
    Register(mainWindow, windowClass,
             WithEditor(mainWindow, WithMessages(mainWindow, new TFeederForm(diagram, &mainWindow))), marks);
  } else if (windowClass == "TLoadForm" && parameters != nullptr) {
    auto* loads = new TLoadForm(diagram, parameters->Rules().Scenarios(), &mainWindow);
    Register(mainWindow, windowClass, loads, marks);
    AddLoadsItem(mainWindow, *loads);
  } else if (windowClass == "TScenarioForm" && parameters != nullptr) {
    Register(mainWindow, windowClass, new TScenarioForm(*parameters, &mainWindow), marks);
  } else if (windowClass == "TMutualDataForm") {
    // Both windows of the coupled lines are made together.
    auto* coupled = WithEditor(mainWindow, WithMessages(mainWindow, new CoupledLinesForms(diagram, &mainWindow)));
    Register(mainWindow, windowClass, coupled->PairsWindow(), marks);
    mainWindow.RegisterProgramWindow("TLineDataForm", coupled->LinesWindow());
  } else if (windowClass == "TLineDataForm" && mainWindow.ProgramWindow(windowClass) != nullptr) {
    mainWindow.Startup().AddMarks(marks);
  } else {
    return false;
  }
  return true;
}

// The curve-file browser fills the table of the user characteristics window, made before it.
void CreateCurveFileBrowser(Tpelmoo& mainWindow, std::string_view marks) {
  TCharForm* table = mainWindow.Windows().characteristics;
  if (table == nullptr) return;
  auto* browser = new TFuseForm(*table, mainWindow.Location().folder, mainWindow.CollectSettings().semicolonCurveFiles,
                                &mainWindow);
  table->SetCurveBrowser(browser);
  Register(mainWindow, "TFuseForm", browser, marks);
  mainWindow.Windows().curveBrowser = browser;
}

// The relay settings windows; false for any other window class.
bool CreateSettingsWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks) {
  TCompSet& diagram = mainWindow.Diagram();
  SettingsWindows& settings = mainWindow.RelaySettingsWindows();
  if (windowClass == "TCTForm") {
    auto* form = WithEditor(mainWindow, WithMessages(mainWindow, new TCTForm(diagram, settings, &mainWindow)));
    form->Rules().SetRelayTimeAgain([](TComp& relay) { RecalcActivationTimeAfterFault(relay); });
    Register(mainWindow, windowClass, form, marks);
  } else if (windowClass == "TSummingForm") {
    Register(mainWindow, windowClass,
             WithEditor(mainWindow, WithMessages(mainWindow, new TSummingForm(diagram, settings, &mainWindow))), marks);
  } else if (windowClass == "TPQForm") {
    Register(mainWindow, windowClass,
             WithEditor(mainWindow, new TPQForm(diagram, settings, mainWindow.RelayChart(), &mainWindow)), marks);
    // The equation libraries of the program folder come with the PGQ window.
    LoadEquationFiles(diagram, mainWindow.Location().folder);
  } else if (windowClass == "TEquationForm") {
    mainWindow.Windows().equations =
        new TEquationForm(diagram, mainWindow.Dialogs(), mainWindow.Location().folder, &mainWindow);
    Register(mainWindow, windowClass, mainWindow.Windows().equations, marks);
  } else if (TEquationForm* equations = mainWindow.Windows().equations;
             windowClass == "TEquationMenuForm" && equations != nullptr)
    Register(mainWindow, windowClass, new TEquationMenuForm(*equations, &mainWindow), marks);
  else if (windowClass == "TConditionForm")
    Register(mainWindow, windowClass, new TConditionForm(diagram, settings, &mainWindow), marks);
  else if (windowClass == "TCharForm") {
    auto* table = new TCharForm(mainWindow.Dialogs(), &mainWindow);
    Register(mainWindow, windowClass, table, marks);
    mainWindow.Windows().characteristics = table;
    // The recloser window, made before, opens it for a user-defined relay's columns.
    if (TRecloserForm* recloser = mainWindow.Windows().recloser) recloser->SetCharacteristicsWindow(table);
  } else if (windowClass == "TFuseForm")
    CreateCurveFileBrowser(mainWindow, marks);
  else if (windowClass == "TRecloserForm") {
    mainWindow.Windows().recloser =
        WithEditor(mainWindow, new TRecloserForm(diagram, settings, mainWindow.RelayChart(), &mainWindow));
    Register(mainWindow, windowClass, mainWindow.Windows().recloser, marks);
  } else if (windowClass == "TCopyGroupForm")
    Register(
        mainWindow, windowClass,
        new TCopyGroupForm(diagram, settings, mainWindow.DistanceWindowModels(), mainWindow.RelayChart(), &mainWindow),
        marks);
  else if (windowClass == "TPQHelpForm")
    Register(mainWindow, windowClass, new TPQHelpForm(&mainWindow), marks);
  else
    return false;
  return true;
}

// What the coordination window asks of the main window.
class MainWindowRelayCalcHost final : public QObject, public RelayCalcHost {
 public:
  MainWindowRelayCalcHost(Tpelmoo& mainWindow, QObject* parent) : QObject(parent), mainWindow_(mainWindow) {}
  void Inform(std::string_view text) override { mainWindow_.ShowMessageBox(text); }
  void ShowCTBox(TComp& ct) override { mainWindow_.Results().ShowCTBoxOf(ct); }
  void ClearSolvedBadge() override { mainWindow_.ShowBadge(CommandBadge::Cleared()); }

 private:
  Tpelmoo& mainWindow_;
};

// The coordination window, its "Advanced" menu item, and the diagram's clicks and shifts.
void CreateRelayCalcWindow(Tpelmoo& mainWindow, std::string_view marks) {
  TAllShortForm* allShort = mainWindow.Windows().allShort;
  if (allShort == nullptr) {
    new WindowShell("TRelayCalcForm", marks, mainWindow);
    return;
  }
  auto* host = new MainWindowRelayCalcHost(mainWindow, &mainWindow);
  auto* form = new TRelayCalcForm(mainWindow.Diagram(), mainWindow.Coordination(), allShort->Rules().FaultWindow(),
                                  *host, &mainWindow.View(), &mainWindow);
  host->setParent(form);
  form->Rules().SetMessages(mainWindow.Messages());
  form->Rules().SetEditor(mainWindow.Editor().Services());
  Register(mainWindow, "TRelayCalcForm", form, marks);
  mainWindow.Windows().relayCalc = form;
  form->SetProgramClosing([&mainWindow] { return mainWindow.Exiting(); });
  form->SetMenuItem(mainWindow.Menus().Action(MenuCommand::RelayCoordination));
  mainWindow.Menus().Bind(MenuCommand::RelayCoordination, form, [form](bool checked) { form->setVisible(checked); });
  QObject::connect(&mainWindow.View(), &DiagramView::ComponentPicked, form, [form](TComp* component) {
    if (component != nullptr && form->isVisible()) form->Rules().ComponentClicked(*component);
  });
  QObject::connect(&mainWindow.View(), &DiagramView::DiagramShifted, form, [form](int dx, int dy) {
    form->Rules().MoveParallelPathMarks(dx, dy);
    form->Rules().MoveForbiddenBusMarks(dx, dy);
  });
}

// The parameter report, toggled by the view menu's "&Parameter report" at (155, 150); its
// save dialog starts in the settings file's folder.
void CreateParamReportWindow(Tpelmoo& mainWindow, std::string_view marks) {
  const TCompSet& diagram = mainWindow.Diagram();
  auto* form = new TParamForm(
      diagram, [&diagram] { return diagram.FileLists().title; }, &mainWindow);
  form->Rules().SetFolder(FolderOfSettingsLine(mainWindow.CollectSettings().parameterReportFolder));
  Register(mainWindow, "TParamForm", form, marks);
  mainWindow.Windows().parameterReport = form;
  mainWindow.BindReportItem(MenuCommand::ParameterReport, *form);
}

// The locate, find and search windows are made together, with the locate window; the
// diagram's listings show in them and the open-breakers button raises with them.
void CreateLocateWindows(Tpelmoo& mainWindow, std::string_view marks) {
  auto* binding = new LocateWindowsBinding(mainWindow);
  binding->SetBreakerButton(mainWindow.findChild<QToolButton*>("BreakerBut"));
  mainWindow.Startup().AddMarks(marks);
}

}  // namespace

void CreateProgramWindows(Tpelmoo& mainWindow) {
  // Every window is the main window's; one opened from another window is kept above that
  // one while it shows (the owners table).
  for (const WindowMarks& window : WindowCreationOrder().subspan(1)) {
    if (window.windowClass == "TUnitsForm")
      new TUnitsForm(mainWindow);
    else if (window.windowClass == "TLabelForm")
      new TLabelForm(mainWindow);
    else if (window.windowClass == "TNoteForm")
      new TNoteForm(mainWindow);
    else if (window.windowClass == "TAllShortForm")
      new TAllShortForm(mainWindow);
    else if (window.windowClass == "TDiagramForm")
      mainWindow.CreateZoomWindow(window.marks);
    else if (window.windowClass == "TDrawMenuForm")
      mainWindow.CreateDrawMenuWindow(window.marks);
    else if (window.windowClass == "TRelayCurr")
      CreateRelayChartWindow(mainWindow, window.marks);
    else if (RegisterRelayChartOwnWindow(mainWindow, window.windowClass, window.marks))
      continue;
    else if (window.windowClass == "TRelayCalcForm")
      CreateRelayCalcWindow(mainWindow, window.marks);
    else if (window.windowClass == "TLocateForm")
      CreateLocateWindows(mainWindow, window.marks);
    else if (window.windowClass == "TFindForm" || window.windowClass == "TSearchForm" ||
             mainWindow.ProgramWindow(window.windowClass) != nullptr)  // made with the main window
      mainWindow.Startup().AddMarks(window.marks);
    else if (window.windowClass == "TParamForm")
      CreateParamReportWindow(mainWindow, window.marks);
    else if (window.windowClass == "TDistrel" || window.windowClass == "TPolyRel" ||
             window.windowClass == "TImpedanceForm" || window.windowClass == "TRXLineForm")
      CreateDistanceWindow(mainWindow, window.windowClass, window.marks);
    else if (!CreateParameterWindow(mainWindow, window.windowClass, window.marks) &&
             !CreateSettingsWindow(mainWindow, window.windowClass, window.marks) &&
             !CreateCalculatorWindow(mainWindow, window.windowClass, window.marks))
      new WindowShell(window.windowClass, window.marks, mainWindow);
  }
  mainWindow.ApplyWindowFolders();
  // A clicked line or transformer reaches the R-X diagrams after the windows just made.
  mainWindow.DistanceWindowModels().TakeClicksLast();
}

}  // namespace netprot
