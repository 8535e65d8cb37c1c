// The result display controls of the main window: the phase button, the complex form, the
// voltage and bus modes, the result time with its spin buttons, the final time, the
// calculation method's switch, clearing the results, and the commands that cannot take
// unsymmetrical loads. Their rules are `DisplayControls`; this file shows and wires them.

#include <QAbstractSpinBox>
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include "app/program_diagram.h"
#include "app/qt/bar_items.h"
#include "app/qt/component_popup_binding.h"
#include "app/qt/main_window.h"
#include "app/qt/option_windows.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram_refresh.h"
#include "model/kinds/connectors.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "reports/qt/report_form.h"
#include "settings/settings_windows.h"

namespace netprot {

namespace {

// The windows a command's click may hide, which a stop of its run shows again.
constexpr std::string_view kRelayWindows[] = {"TRelayCurr", "TDistrel", "TPolyRel"};

QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }

void SetTextColour(QWidget& widget, Color colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::ButtonText, ToQColor(colour));
  widget.setPalette(palette);
}

// A widget on a tool bar is shown and hidden through its action; one in a place of its own
// (`FixedPlaceBar`) itself, leaving its place.
void SetBarItemVisible(QWidget* widget, bool visible) {
  if (widget == nullptr) return;
  auto* bar = qobject_cast<QToolBar*>(widget->parentWidget());
  if (bar == nullptr) {
    widget->setVisible(visible);
    return;
  }
  for (QAction* action : bar->actions())
    if (bar->widgetForAction(action) == widget) action->setVisible(visible);
}

// A button of the tool bar as the view says: caption in its font, colour, hint, state.
void ShowButtonView(QToolButton& button, const ButtonView& view) {
  Font font;
  font.name = view.font == "symbol" ? "Symbol" : "Arial";
  button.setText(FontText(font, view.caption));
  SetTextColour(button, view.colour);
  if (!view.hint.empty()) button.setToolTip(ToQString(view.hint));
}

}  // namespace

void Tpelmoo::AnswerModelProcedures() {
  DiagramEvents& events = diagram_.Events();
  procedureAnswers_[0] = events.unsymmLoadCountChanged.Subscribe([this](int count) { UnsymmEditChange(count); });
  // A clicked line's data go to the earth-return factor calculator when it runs.
  procedureAnswers_[1] = events.componentClicked.Subscribe([this](TComp& c) {
    if (IsTransmissionLine(c)) Companions().SendLineData(c);
  });
  // Deleting any "breaker-2" puts the symbol picker away.
  procedureAnswers_[2] = events.componentDeleting.Subscribe([this](TComp& c) {
    if (c.GetName() != kBreaker2 || popupBinding_ == nullptr) return;
    if (popupBinding_->Pickers().Open(PickerKind::Symbol)) popupBinding_->Pickers().Close(PickerKind::Symbol);
  });
  // The solution the impedance sum asked for is on show now.
  procedureAnswers_[3] = events.results.Subscribe([this](ResultEvent event, TComp*) {
    if (event == ResultEvent::ImpedanceSumSolved) ShowBadge(CommandBadge::ImpedanceSumSolved());
  });
}

void Tpelmoo::BuildResultControls() {
  view_->AttachResultDisplay(&results_);
  connect(phaseBut_, &QToolButton::clicked, this,
          [this] { PhaseButClick(QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier)); });
  connect(busBut_, &QToolButton::clicked, this, [this] { BusButClick(); });
  connect(finalTimeBut_, &QToolButton::clicked, this, [this] { FinalTimeButClick(); });
  SetTextColour(*finalTimeBut_, clGreen);
  connect(voltBut_, &QToolButton::clicked, this, [this] {
    const ButtonView view = displayControls_.VoltageClick(voltCaption_);
    voltCaption_ = view.caption;
    voltHint_ = view.hint;
    ShowButtonView(*voltBut_, view);
    view_->update();
  });
  // The user's click; the settings file only sets the state at start.
  connect(riBut_, &QToolButton::clicked, this, [this](bool down) {
    const ButtonView view = displayControls_.ComplexFormClick(down);
    complexCaption_ = view.caption;
    complexHint_ = view.hint;
    ShowButtonView(*riBut_, view);
    view_->update();
  });
  connect(iecBut_, &QToolButton::toggled, this, [this](bool down) { OnIecToggled(down); });
  connect(timeBut_, &QToolButton::toggled, this, [this](bool down) { displayControls_.ShowRelayTimes(down); });
  connect(distanceBut_, &QToolButton::toggled, this,
          [this](bool down) { displayControls_.ShowDistanceImpedances(down); });
  connect(timeEdit_, &QLineEdit::textChanged, this, [this](const QString& text) { OnTimeEdited(text); });
  BuildDisplayOptionButtons();
}

void Tpelmoo::BuildDisplayOptionButtons() {
  auto* bar = findChild<QToolBar*>("OptionBar");
  QToolButton* zeroVoltBut = menus_.AddButton(*bar, BarButton::ZeroVoltage);
  SetTextColour(*zeroVoltBut, clBlue);
  connect(zeroVoltBut, &QToolButton::clicked, this, [this, zeroVoltBut] {
    ShowButtonView(*zeroVoltBut, displayControls_.ZeroVoltClick(FromQString(zeroVoltBut->text())));
    view_->update();
  });
  QToolButton* distRelBut = menus_.AddButton(*bar, BarButton::DistanceEquation);
  SetTextColour(*distRelBut, clBlue);
  connect(distRelBut, &QToolButton::clicked, this, [this, distRelBut] {
    const ButtonView view = displayControls_.DistanceEquationClick(FromQString(distRelBut->text()));
    ShowButtonView(*distRelBut, view);
    DrawDistanceRelayMode(view.caption, view.colour);
    ShowDistanceRelayMode(displayControls_.HasDistanceRelay());
    view_->update();
  });
  QToolButton* textBut = menus_.AddButton(*bar, BarButton::Texts);
  connect(textBut, &QToolButton::toggled, this, [this](bool down) {
    displayControls_.ShowTexts(down);
    view_->update();
  });
  QToolButton* hideLabelBut = menus_.AddButton(*bar, BarButton::Labels);
  connect(hideLabelBut, &QToolButton::toggled, this, [this](bool down) {
    hideLabelsDown_ = down;
    const TLabelForm* labels = windows_.labels;
    ShowComponentLabels(diagram_, !down, labels != nullptr && labels->Options().filterOnly);
    view_->update();
  });
}

// --- the phase button ------------------------------------------------------------------------------

void Tpelmoo::PhaseButClick(bool altHeld) {
  ShowPhaseButton(displayControls_.PhaseButtonClick(altHeld));
  view_->update();
}

void Tpelmoo::ShowPhaseButton(const PhaseButtonView& phase) {
  phaseBut_->setText(ToQString(phase.caption));
  SetTextColour(*phaseBut_, phase.colour);
  negZeroItem_->setChecked(phase.threeTimesChecked);
}

// --- the buses, the method and the times ------------------------------------------------------------------

void Tpelmoo::BusButClick() {
  const ButtonView view = displayControls_.BusClick(FromQString(busBut_->text()));
  ShowButtonView(*busBut_, view);
  busBut_->setChecked(view.down);
  view_->update();
}

void Tpelmoo::ReleaseBusBoxes() {
  const ButtonView view = displayControls_.BusBoxesOff();
  ShowButtonView(*busBut_, view);
  busBut_->setChecked(false);
}

void Tpelmoo::PrepareAllBusDisplay(const AllShortPreparation& prep) {
  HideWindows({"TRelayCurr", "TVoltPhasorForm", "TCurrPhasorForm"});
  ShowTimeEdit(TimeEditState::Disabled);
  riBut_->setEnabled(prep.complexFormEnabled);
  voltPhasorBut_->setEnabled(false);
  voltBut_->setEnabled(false);
  ReleaseCtBoxes();
  ReleaseBusBoxes();
  if (prep.stepPhase) ShowPhaseButton(displayControls_.PhaseButtonClick(false));
  view_->update();
}

void Tpelmoo::KeepControlsBeforeClick() {
  badgeBeforeClick_ = badgeOnShow_;
  ControlsBeforeClick& kept = controlsBeforeClick_;
  kept.complexForm = riBut_->isEnabled();
  kept.voltageMode = voltBut_->isEnabled();
  kept.voltagePhasors = voltPhasorBut_->isEnabled();
  kept.voltagePhasorsDown = voltPhasorBut_->isChecked();
  kept.currentPhasorsDown = currPhasorBut_ != nullptr && currPhasorBut_->isChecked();
  kept.timeText = timeEdit_->text();
  kept.timeEnabled = timeEdit_->isEnabled();
  kept.timeStyle = timeEdit_->styleSheet();
  kept.initialStateDown = initialStateBut_->isChecked();
  kept.initialStateText = initialStateBut_->text();
  kept.initialStateHint = initialStateBut_->toolTip();
  kept.distanceModeShown = !drMode_->isHidden();
  kept.sequenceImpedances = commandState_.sequenceImpedancesCalculated;
  kept.sequenceMemo = seqImpedItem_->isChecked();
  kept.relayWindowsShown.clear();
  for (std::string_view name : kRelayWindows)
    if (const QWidget* window = ProgramWindow(name); window != nullptr && window->isVisible())
      kept.relayWindowsShown.push_back(name);
}

void Tpelmoo::GiveBackControls() {
  ShowPhaseButton(displayControls_.PhaseOfDisplaySet());
  FollowCtBoxMode();
  const ButtonView bus = displayControls_.BusButton();
  ShowButtonView(*busBut_, bus);
  busBut_->setChecked(bus.down);
  const ControlsBeforeClick& kept = controlsBeforeClick_;
  // The time first: its edit decides the voltage phasors' button, which the click left as
  // it is put back below.
  timeEdit_->setText(kept.timeText);
  timeEdit_->setEnabled(kept.timeEnabled);
  timeSpinBut_->setEnabled(kept.timeEnabled);
  timeEdit_->setStyleSheet(kept.timeStyle);
  riBut_->setEnabled(kept.complexForm);
  voltBut_->setEnabled(kept.voltageMode);
  voltPhasorBut_->setEnabled(kept.voltagePhasors);
  initialStateBut_->setChecked(kept.initialStateDown);
  initialStateBut_->setText(kept.initialStateText);
  initialStateBut_->setToolTip(kept.initialStateHint);
  ShowDistanceRelayMode(kept.distanceModeShown);
  SetSequenceImpedancesCalculated(kept.sequenceImpedances);
  seqImpedItem_->setChecked(kept.sequenceMemo);
  // The relay windows the click hid, the chart drawing its relay from the results back on
  // show (a fault's click emptied it).
  for (std::string_view name : kept.relayWindowsShown)
    if (QWidget* window = ProgramWindow(name)) window->show();
  if (windows_.relayChart != nullptr) windows_.relayChart->ShowRelayCurveIfVisible();
  // The phasor windows the click hid come back with their buttons down.
  if (kept.voltagePhasorsDown && kept.voltagePhasors) voltPhasorBut_->setChecked(true);
  if (kept.currentPhasorsDown && currPhasorBut_ != nullptr) currPhasorBut_->setChecked(true);
  view_->update();
}

void Tpelmoo::FinalTimeButClick() {
  const FinalTimeView view = displayControls_.FinalTimeClick(FromQString(finalTimeBut_->text()));
  finalTimeBut_->setText(ToQString(view.caption));
  SetTextColour(*finalTimeBut_, view.colour);
}

void Tpelmoo::OnIecToggled(bool down) {
  SetBarItemVisible(initialStateBut_, !down);
  SetBarItemVisible(finalTimeBut_, !down);
  SetBarItemVisible(iecEdit_, down);
  if (down) {
    ShowPhaseButton(displayControls_.StepPhaseIfSequence());
    if (ctBoxMode_ == CtBoxMode::Power) ShowCurrButClick();
    results_.ShowRelayBoxes(true);
  } else {
    riBut_->show();
    voltPhasorBut_->setEnabled(true);
    voltBut_->setEnabled(true);
  }
  ShowTimeAvailability(displayControls_.TimeAvailability(down));
  view_->update();
}

void Tpelmoo::OnTimeEdited(const QString& text) {
  const TimeEditView view = displayControls_.TimeEdited(FromQString(text), iecBut_->isChecked());
  if (!view.changed) return;
  switch (view.ground) {
    case TimeEditGround::Red:
      timeEdit_->setStyleSheet("background: red");
      break;
    case TimeEditGround::Yellow:
      timeEdit_->setStyleSheet("background: yellow");
      break;
    case TimeEditGround::White:
      timeEdit_->setStyleSheet("background: white");
      break;
  }
  ShowTimeAvailability(view);
  if (reportForm_ != nullptr) {
    reportForm_->Rules().SetTimedButtonsAvailable(view.reportVoltages);
    reportForm_->ShowButtonStates();
  }
  view_->update();
}

void Tpelmoo::ShowTimeAvailability(const TimeEditView& view) {
  if (!view.voltagePhasors) voltPhasorBut_->setChecked(false);
  voltPhasorBut_->setEnabled(view.voltagePhasors);
}

// --- clearing the results and the unsymmetrical loads ---------------------------------------------------------

void Tpelmoo::ShowResultsCleared() {
  ShowDistanceRelayMode(false);
  initialStateBut_->setChecked(false);
  initialStateBut_->setText(kInitialStateQuestion);
  ShowBadge(CommandBadge::Cleared());
  view_->update();
}

void Tpelmoo::UnsymmEditChange(int unsymmLoadCount) {
  commandState_.unsymmLoadCount = unsymmLoadCount;
  ShowCommandStates();
}

}  // namespace netprot
