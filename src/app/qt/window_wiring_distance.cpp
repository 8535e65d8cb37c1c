#include "app/qt/window_wiring_distance.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "model/diagram.h"
#include "model/kind_windows.h"
#include "protection/distance/qt/distance_relay_window.h"
#include "settings/condition_window.h"
#include "settings/copy_group_window.h"
#include "settings/qt/settings_form_parts.h"

namespace netprot {

namespace {

// What the distance relays' procedures ask of the main window and the settings windows.
class DistanceMainBinding final : public QObject, public DistanceMainPort {
 public:
  explicit DistanceMainBinding(Tpelmoo& mainWindow) : QObject(&mainWindow), main_(mainWindow) {}

  bool DistanceRelaysChecked() const override {
    const auto* box = main_.findChild<QAction*>("DistRelBox");
    return box == nullptr || box->isChecked();
  }
  bool DistanceGraphsHidden() const override {
    const auto* button = main_.findChild<QToolButton*>("DistRelayBut");
    return button != nullptr && button->isChecked();
  }
  bool RelayChartsHidden() const override { return RelayChartButtonHides(main_); }
  bool CopyGroupShown() const override {
    const CopyGroupWindow* copy = main_.Diagram().FamilyWindows().copyGroup;
    return copy != nullptr && copy->Visible();
  }
  void RefreshConditionWindow(TComp& relay) override { ConditionWindowShowsRelay(relay); }
  void HideConditionWindowOf(const TComp& relay) override {
    ConditionWindow* conditions = main_.Diagram().FamilyWindows().conditions;
    if (conditions != nullptr && conditions->GetConditionRelay() == &relay) conditions->Hide();
  }
  void SetConditionRelay(TComp& relay) override { ConditionWindowShowsRelay(relay); }

 private:
  Tpelmoo& main_;
};

// "Hide distance relay graphs": down hides both windows and keeps them hidden.
void AddDistanceGraphsButton(Tpelmoo& mainWindow) {
  auto* bar = mainWindow.findChild<QToolBar*>("OptionBar");
  if (bar == nullptr || mainWindow.findChild<QToolButton*>("DistRelayBut") != nullptr) return;
  QToolButton* button = AddBarButton(bar, "DistRelayBut", "D", "Hide distance relay graphs", true);
  QObject::connect(button, &QToolButton::toggled, &mainWindow, [&mainWindow](bool down) {
    if (!down) return;
    for (const char* name : {"TDistrel", "TPolyRel"})
      if (QWidget* window = mainWindow.ProgramWindow(name)) window->hide();
  });
}

}  // namespace

void CreateDistanceWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks) {
  DistanceModels& models = mainWindow.DistanceWindowModels();
  DistanceRelayProcedures& procedures = mainWindow.DistanceProcedures();
  if (windowClass == "TDistrel") procedures.SetMain(new DistanceMainBinding(mainWindow));
  for (TDist* model : {&models.mho, &models.polygon})
    model->Hooks().calculateAndHide = [&procedures](TComp& relay) { procedures.CalculateAndHide(relay); };
  AddDistanceGraphsButton(mainWindow);
  DistanceRelayWindow* window = nullptr;
  if (windowClass == "TDistrel")
    window = new TDistrel(mainWindow.Diagram(), models.mho, procedures, PlainRxPane, &mainWindow);
  else
    window = new TPolyRel(mainWindow.Diagram(), models.polygon, procedures, PlainRxPane, &mainWindow);
  mainWindow.RegisterProgramWindow(windowClass, window);
  // Every fault calculation tests the shown relay again.
  window->Keep(mainWindow.Calculations().events.Subscribe([window](CalculationEvent event) {
    if (event == CalculationEvent::Ended) window->TestButClick();
  }));
  mainWindow.Startup().AddMarks(marks);
}

}  // namespace netprot
