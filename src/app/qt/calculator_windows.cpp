/*
 * Creates one tool window by its class name, registers it with the main window under that name and
 * adds its startup marks. The three calculators also get a menu command that brings them up; the
 * damage-curve editor gets none here. The impedance sum works through a port object, which lets it
 * run the network solution, shift the diagram, place a red marker and ask its question beside a
 * transformer. Port and window refer to each other, so they are linked in two steps.
 */
#include "app/qt/calculator_windows.h"

#include <QFrame>
#include <memory>

#include "app/program_lifecycle.h"
#include "app/qt/diagram_view.h"
#include "app/qt/main_window.h"
#include "app/qt/transformer_question_box.h"
#include "app/qt/window_placement.h"
#include "editor/diagram_editor.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/ports/message_button.h"
#include "params/qt/capacitor_form.h"
#include "params/qt/damage_curve_form.h"
#include "params/qt/impedance_sum_form.h"
#include "params/qt/line_form.h"
#include "params/qt/param_form.h"
#include "params/qt/per_unit_form.h"
#include "solver/equation_args.h"
#include "solver/network_solution.h"

namespace netprot {

namespace {

constexpr int kMarkerSize = 12;

// What the impedance sum needs of the main window: the solution for the sum, the diagram
// moved to a component, the marker square, and the " Z0 ? " box.
class MainWindowSumPort final : public ImpedanceSumPort {
 public:
  // The window whose help the " Z0 ? " box's "help" opens.
  void SetWindow(TImpedCalcForm* window) { window_ = window; }
  // The marker is a child of the diagram view, so its position counts in the view's pixels and it
  // goes away with the view. It stays hidden until ShowMarker gets a component.
  explicit MainWindowSumPort(Tpelmoo& mainWindow) : main_(mainWindow) {
    marker_ = new QFrame(&main_.View());
    marker_->setObjectName("square");
    marker_->setFrameShape(QFrame::Box);
    marker_->setStyleSheet("border: 2px solid red;");
    marker_->setFixedSize(kMarkerSize, kMarkerSize);
    marker_->hide();
  }
  // The mode flag and the component sit in the diagram's shared calculation state, so they are set
  // for this one solve and taken back afterwards; left set, the next ordinary solve would find
  // them too.
  void SolveForSum(TComp& component) override {
    CalculationState& state = main_.Diagram().Calculation();
    state.impedanceSumMode = true;
    state.impedanceSumComponent = &component;
    main_.Editor().Deactivate();
    SolveNet(main_.Diagram(), false, SolveModes::Plain);
    main_.Messages().ShowAndClear(state.messages);
    state.impedanceSumMode = false;
    state.impedanceSumComponent = nullptr;
    main_.View().update();
  }
  int MainWidth() const override { return main_.width(); }
  int MainHeight() const override { return main_.height(); }
  void ShiftDiagram(int dx, int dy) override {
    main_.Editor().Moves().ShiftWholeDiagram(dx, dy);
    main_.View().update();
  }
  void ShowMarker(const TComp* at) override {
    if (at == nullptr) {
      marker_->hide();
      return;
    }
    // Centred over the component, its lower edge on the component's top: with Left 100, Width 30
    // and Top 50 the square goes to x = 100 + 15 - 6 = 109 and y = 50 - 12 = 38.
    marker_->move(at->Left() + at->Width() / 2 - kMarkerSize / 2, at->Top() - kMarkerSize);
    marker_->show();
    marker_->raise();
  }
  std::optional<bool> AskZeroSequence(const TComp& transformer) override {
    // The help handler reads window_ only when it runs, so the window may be set after the port is
    // built.
    const std::optional<int> answer =
        AskBesideTransformer(main_, transformer, {"Z0Box", " Z0 ? ", kZeroSequenceAnswers, [this] {
                                                    if (window_ != nullptr) window_->OpenHelp();
                                                  }});
    // No answer is passed on as such and not taken for "no"; otherwise any number but 0 means
    // true.
    if (!answer) return std::nullopt;
    return *answer != 0;
  }

 private:
  Tpelmoo& main_;
  QFrame* marker_ = nullptr;
  TImpedCalcForm* window_ = nullptr;
};

// show() alone leaves a window that is already open behind the others, hence the raise().
void AddShowItem(Tpelmoo& mainWindow, MenuCommand command, QWidget* window) {
  mainWindow.Menus().Bind(command, window, [window](bool) {
    window->show();
    window->raise();
  });
}

void Register(Tpelmoo& mainWindow, std::string_view windowClass, QWidget* window, std::string_view marks) {
  mainWindow.RegisterProgramWindow(windowClass, window);
  mainWindow.Startup().AddMarks(marks);
}

}  // namespace

bool CreateCalculatorWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks) {
  TCompSet& diagram = mainWindow.Diagram();
  if (windowClass == "TDmgCurveForm") {
    // The curve editor belongs to the parameter window's rules, so that window must exist first.
    // Without it nothing is created and the result is false, as for an unknown class.
    TGridForm* parameters = mainWindow.Windows().parameters;
    if (parameters == nullptr) return false;
    Register(mainWindow, windowClass, new TDmgCurveForm(parameters->Rules().CurveEditor(), &mainWindow), marks);
  } else if (windowClass == "TImpedCalcForm") {
    auto port = std::make_unique<MainWindowSumPort>(mainWindow);
    // Taken before the port is moved into the window: the move hands over ownership, but the
    // object keeps its address, so the reference still serves for SetWindow.
    MainWindowSumPort& questions = *port;
    auto* window = new TImpedCalcForm(diagram, std::move(port), &mainWindow);
    questions.SetWindow(window);
    // The per-km copy goes into the line window while it shows the line.
    if (TTrLineForm* lines = mainWindow.Windows().lines) window->Rules().SetLineWindow(&lines->Rules());
    Register(mainWindow, windowClass, window, marks);
    AddShowItem(mainWindow, MenuCommand::ImpedanceSum, window);
    QObject::connect(window, &TImpedCalcForm::StartsCollecting, &mainWindow,
                     [&mainWindow, window] { mainWindow.Placement().StartsAsking(*window); });
  } else if (windowClass == "TCapForm") {
    auto* window = new TCapForm(diagram, &mainWindow);
    Register(mainWindow, windowClass, window, marks);
    AddShowItem(mainWindow, MenuCommand::ShuntCapacitorCalculator, window);
  } else if (windowClass == "TPuForm") {
    auto* window = new TPuForm(diagram, &mainWindow);
    // The parameter panel's OK takes the calculator's bases and closes it.
    mainWindow.View().SetPerUnitCalculator(window);
    Register(mainWindow, windowClass, window, marks);
    AddShowItem(mainWindow, MenuCommand::PerUnitCalculator, window);
  } else {
    return false;
  }
  return true;
}

}  // namespace netprot
