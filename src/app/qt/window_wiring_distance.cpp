#include "app/qt/window_wiring_distance.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "app/qt/transformer_question_box.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/ports/transformer_questions.h"
#include "params/qt/impedance_sum_form.h"
#include "protection/distance/qt/distance_relay_window.h"
#include "protection/distance/qt/overlay_forms.h"
#include "protection/distance/qt/polygon_relay_help.h"
#include "settings/condition_window.h"
#include "settings/copy_group_window.h"
#include "settings/qt/settings_form_parts.h"
#include "settings/settings_windows.h"

namespace netprot {

namespace {

// What the distance relays' procedures ask of the main window and the settings windows.
class DistanceMainBinding final : public QObject, public DistanceMainPort {
 public:
  explicit DistanceMainBinding(Tpelmoo& mainWindow) : QObject(&mainWindow), main_(mainWindow) {}

  // From the save question on, the program is leaving: a click opens no relay any more.
  bool AskingToSave() const override { return main_.Exiting(); }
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
    const CopyGroupWindow* copy = main_.RelaySettingsWindows().copyGroup;
    return copy != nullptr && copy->Visible();
  }
  bool ConditionWindowServes(const TComp& relay) const override {
    const ConditionWindow* conditions = main_.RelaySettingsWindows().conditions;
    return conditions != nullptr && conditions->Visible() && conditions->Serves(relay);
  }
  void RefreshConditionWindow(TComp& relay) override { ConditionWindowShowsRelay(main_.RelaySettingsWindows(), relay); }
  void HideConditionWindowOf(const TComp& relay) override {
    ConditionWindow* conditions = main_.RelaySettingsWindows().conditions;
    if (conditions != nullptr && conditions->Serves(relay)) conditions->Hide();
  }
  void SetConditionRelay(TComp& relay) override { ConditionWindowShowsRelay(main_.RelaySettingsWindows(), relay); }
  // The impedance-marker window edits the markers of the relay it was opened for.
  void HideMarkerWindow() override {
    if (QWidget* markers = main_.Windows().markers) markers->hide();
  }

 private:
  Tpelmoo& main_;
};

// "Hide distance relay graphs": down hides both windows and keeps them hidden.
void AddDistanceGraphsButton(Tpelmoo& mainWindow) {
  auto* bar = mainWindow.findChild<QToolBar*>("OptionBar");
  if (bar == nullptr || mainWindow.findChild<QToolButton*>("DistRelayBut") != nullptr) return;
  QToolButton* button = mainWindow.Menus().AddButton(*bar, BarButton::DistanceGraphs);
  QObject::connect(button, &QToolButton::toggled, &mainWindow, [&mainWindow](bool down) {
    if (!down) return;
    for (const char* name : {"TDistrel", "TPolyRel"})
      if (QWidget* window = mainWindow.ProgramWindow(name)) window->hide();
  });
}

DistanceRelayWindow* DistanceWindowOf(Tpelmoo& mainWindow, DistanceKind kind) {
  return kind == DistanceKind::Mho ? mainWindow.Windows().mho : mainWindow.Windows().polygon;
}

// "&Marker" > "&Point" and "&Line" open these windows for a relay.
void OpenMarkerWindow(Tpelmoo& mainWindow, TComp* relay, bool rxLines, int creationWidth) {
  const ProgramWindowSet& windows = mainWindow.Windows();
  QWidget* form = nullptr;
  if (rxLines && windows.rxLines != nullptr) {
    windows.rxLines->ShowFor(relay, creationWidth);
    form = windows.rxLines;
  } else if (!rxLines && windows.markers != nullptr) {
    windows.markers->ShowFor(relay);
    form = windows.markers;
  } else {
    return;
  }
  form->show();
  form->raise();
}

// The marker and R-X line windows: a change of a relay's texts redraws its window.
void CreateMarkerWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks) {
  OverlayListForm* form = nullptr;
  OverlayEditor* editor = nullptr;
  if (windowClass == "TImpedanceForm") {
    auto* markers = new TImpedanceForm(mainWindow.Diagram(), &mainWindow);
    editor = &markers->Rules();
    form = markers;
    mainWindow.Windows().markers = markers;
  } else {
    auto* lines = new TRXLineForm(mainWindow.Diagram(), &mainWindow);
    editor = &lines->Rules();
    form = lines;
    mainWindow.Windows().rxLines = lines;
  }
  mainWindow.RegisterProgramWindow(windowClass, form);
  if (DistanceRelayWindow* mhoWindow = DistanceWindowOf(mainWindow, DistanceKind::Mho))
    mhoWindow->Keep(editor->relayChanged.Subscribe([&mainWindow](TComp& relay) {
      if (DistanceRelayWindow* window = DistanceWindowOf(mainWindow, WindowKindOf(relay)))
        window->Redraw("RedrawDistanceRelay");
    }));
  mainWindow.Startup().AddMarks(marks);
}

// The main window's " select " box beside a clicked three-winding transformer: its winding
// pair 12, 13 or 23; 0 for "cancel".
int AskWindingPair(Tpelmoo& mainWindow, const TComp& transformer) {
  return AskBesideTransformer(mainWindow, transformer, {"WindingPairBox", " select ", kWindingPairAnswers, {}})
      .value_or(0);
}

// The impedance sum, when its window was made.
ImpedanceSum* ImpedanceSumOf(Tpelmoo& mainWindow) {
  auto* form = qobject_cast<TImpedCalcForm*>(mainWindow.ProgramWindow("TImpedCalcForm"));
  return form != nullptr ? &form->Rules() : nullptr;
}

// A line or transformer clicked on the diagram goes to both windows; the winding pair of a
// three-winding transformer is asked once for the impedance sum collecting transformers and
// every window collecting impedance lines. The sum takes it first: it may solve the network,
// whose voltages the windows then draw with.
void HandBranchToWindows(Tpelmoo& mainWindow, TComp& branch, int windingPair) {
  std::vector<DistanceRelayWindow*> windows;
  ImpedanceSum* sum = ImpedanceSumOf(mainWindow);
  std::vector<const WindingPairCollector*> collectors{sum};
  for (DistanceKind kind : {DistanceKind::Mho, DistanceKind::Polygon})
    if (DistanceRelayWindow* window = DistanceWindowOf(mainWindow, kind)) {
      windows.push_back(window);
      collectors.push_back(&window->Rx());
    }
  const std::optional<int> pair = WindingPairForAll(
      branch, windingPair, collectors, [&mainWindow, &branch] { return AskWindingPair(mainWindow, branch); });
  if (!pair) return;
  if (sum != nullptr && *pair != 0) sum->TakeWindingPair(branch, *pair);
  for (DistanceRelayWindow* window : windows) window->BranchClicked(branch, *pair);
}

}  // namespace

void CreateDistanceWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks) {
  DistanceModels& models = mainWindow.DistanceWindowModels();
  DistanceRelayProcedures& procedures = mainWindow.DistanceProcedures();
  if (windowClass == "TDistrel") {
    procedures.SetMain(new DistanceMainBinding(mainWindow));
    // The help of both windows, a window of the program that opens beside the one asking.
    mainWindow.RegisterProgramWindow("PolygonRelayHelp", new PolygonRelayHelp(&mainWindow));
  }
  AddDistanceGraphsButton(mainWindow);
  if (windowClass == "TImpedanceForm" || windowClass == "TRXLineForm") {
    CreateMarkerWindow(mainWindow, windowClass, marks);
    return;
  }
  DistanceRelayWindow* window = nullptr;
  if (windowClass == "TDistrel") {
    window = new TDistrel(mainWindow.Diagram(), models.mho, procedures, mainWindow.Dialogs(),
                          mainWindow.RelaySettingsWindows(), &mainWindow);
  } else {
    window = new TPolyRel(mainWindow.Diagram(), models.polygon, procedures, mainWindow.Dialogs(),
                          mainWindow.RelaySettingsWindows(), &mainWindow);
    if (DistanceRelayWindow* mhoWindow = DistanceWindowOf(mainWindow, DistanceKind::Mho)) window->Pair(*mhoWindow);
  }
  window->SetEditor(mainWindow.Editor().Services());
  mainWindow.WireNotesMemo(window->MainNotesMemo());
  mainWindow.RegisterProgramWindow(windowClass, window);
  (windowClass == "TDistrel" ? mainWindow.Windows().mho : mainWindow.Windows().polygon) = window;
  // "Clear results" releases "Hide distance relay graphs": the next click shows the window.
  if (windowClass == "TDistrel")
    window->Keep(mainWindow.Diagram().Events().resultsCleared.Subscribe([&mainWindow] {
      if (auto* button = mainWindow.findChild<QToolButton*>("DistRelayBut")) button->setChecked(false);
    }));
  // Every fault calculation redraws the diagram and tests the shown relay again.
  window->Keep(mainWindow.Calculations().events.Subscribe([window](CalculationEvent event) {
    if (event == CalculationEvent::Ended) window->AfterCalculation();
  }));
  // Lines and transformers clicked on the diagram, heard once for both windows.
  if (windowClass == "TDistrel")
    window->Keep(models.branchClicked.Subscribe(
        [&mainWindow](TComp& branch, int windingPair) { HandBranchToWindows(mainWindow, branch, windingPair); }));
  window->deleteKey = [&mainWindow] { mainWindow.DeleteSelectionClick(); };
  window->openMarkers = [&mainWindow](TComp* relay, bool rxLines, int creationWidth) {
    OpenMarkerWindow(mainWindow, relay, rxLines, creationWidth);
  };
  mainWindow.Startup().AddMarks(marks);
}

}  // namespace netprot
