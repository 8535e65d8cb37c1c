#include "app/qt/relay_chart_binding.h"

#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "app/file_commands.h"
#include "app/qt/bar_items.h"
#include "app/qt/diagram_view.h"
#include "app/qt/main_window.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "protection/chart/qt/label_list_forms.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/chart/qt/time_diff_form.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"
#include "settings/settings_grid_parts.h"
#include "settings/settings_windows.h"

namespace netprot {

namespace {

// A small log-log curve for the relay-chart button.
QIcon ChartIcon() {
  QPixmap picture(16, 16);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.drawLine(1, 1, 1, 14);
  painter.drawLine(1, 14, 14, 14);
  painter.setPen(Qt::red);
  painter.drawLine(4, 2, 5, 9);
  painter.drawLine(5, 9, 9, 11);
  painter.drawLine(9, 11, 14, 12);
  return QIcon(picture);
}

void AddRelayChartButton(Tpelmoo& mainWindow, TRelayCurr& chart) {
  auto* bar = mainWindow.findChild<QToolBar*>("OptionBar");
  if (bar == nullptr) return;
  QToolButton* button = mainWindow.Menus().AddButton(*bar, BarButton::RelayCharacteristics);
  button->setIcon(ChartIcon());
  auto state = std::make_shared<RelayChartButton>(RelayChartButton::Up);
  QObject::connect(button, &QToolButton::clicked, &chart, [button, &chart, &mainWindow, state] {
    *state = NextRelayChartButton(*state);
    button->setChecked(*state != RelayChartButton::Up);
    // The caption "/" shows beside the glyph while the chart windows are kept hidden.
    const bool hidden = *state == RelayChartButton::DownHidden;
    button->setText(hidden ? "/" : "");
    button->setToolButtonStyle(hidden ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    if (*state == RelayChartButton::DownHidden) {
      // "/": the chart and the settings windows that edit its curves go away, and so do the
      // chart's floating labels; nothing else changes.
      chart.Rules().SetKeepHidden(true);
      chart.hide();
      for (const char* settings : {"TPQForm", "TRecloserForm"})
        if (QWidget* form = mainWindow.ProgramWindow(settings)) form->hide();
      chart.ClearFloatingLabels();
      return;
    }
    chart.Rules().SetKeepHidden(false);
    chart.SetCombinedChart(*state == RelayChartButton::Down);
    // The settings windows' plane menus follow the button.
    const SettingsWindows& settings = mainWindow.RelaySettingsWindows();
    for (SettingsWindow* window :
         {static_cast<SettingsWindow*>(settings.pgq), static_cast<SettingsWindow*>(settings.recloser)})
      if (window != nullptr) window->RelayChartButtonChanged();
  });
}

}  // namespace

void CreateRelayChartWindow(Tpelmoo& mainWindow, std::string_view marks) {
  auto* chart = new TRelayCurr(mainWindow.Diagram(), &mainWindow);
  chart->SetEditor(mainWindow.Editor().Services());
  mainWindow.RegisterProgramWindow("TRelayCurr", chart);
  mainWindow.Windows().relayChart = chart;
  mainWindow.RelayChart().Attach(&chart->ChartPort());
  mainWindow.Startup().AddMarks(marks);
  // A recalled relay list that misses relays says so in the main window's warnings.
  chart->SetWarningsShower([&mainWindow] { mainWindow.ShowWarnings(); });
  chart->SetSettingsWindowRestorer([&mainWindow](RelaySettingsWindow which) {
    QWidget* form = mainWindow.ProgramWindow(which == RelaySettingsWindow::Pgq ? "TPQForm" : "TRecloserForm");
    if (form != nullptr && form->isMinimized()) form->showNormal();
  });
  AddRelayChartButton(mainWindow, *chart);
  // A cleared diagram leaves nothing of itself in the chart.
  chart->Keep(mainWindow.Files().events.Subscribe([chart](FileEvent event) {
    if (event == FileEvent::Cleared) chart->DiagramCleared();
  }));
  // A calculation redraws the chart with its currents when the window shows.
  chart->Keep(mainWindow.Calculations().events.Subscribe([chart](CalculationEvent event) {
    if (event == CalculationEvent::Ended) chart->ShowRelayCurveIfVisible();
  }));
  // A stopped run gives back what its click took from the chart.
  chart->Keep(mainWindow.Calculations().finished.Subscribe([chart](RunEnd end) { chart->RunEnded(end); }));
  // The time difference takes the curve parts of an open settings window from its grid.
  const SettingsWindows& settings = mainWindow.RelaySettingsWindows();
  chart->TimeDiffForm().Rules().SetGridParts(
      [&settings](const TComp& relay, int element) { return OpenSettingsGridParts(settings, relay, element); });
}

bool RegisterRelayChartOwnWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks) {
  const auto own = std::ranges::find(kRelayChartOwnWindowClasses, windowClass);
  if (own == kRelayChartOwnWindowClasses.end()) return false;
  if (TRelayCurr* chart = mainWindow.Windows().relayChart; chart != nullptr) {
    // In the order of the class names.
    QWidget* const windows[] = {&chart->TimeDiffForm(), &chart->MarkerForm(), &chart->LineForm()};
    mainWindow.RegisterProgramWindow(windowClass, windows[own - kRelayChartOwnWindowClasses.begin()]);
  }
  mainWindow.Startup().AddMarks(marks);
  return true;
}

}  // namespace netprot
