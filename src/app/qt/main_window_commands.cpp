// The calculation commands of the main window: the tool bar, what a command's preparation
// shows, the one-shot timers that run the calculations, the badge and the warnings.

#include <QAbstractSpinBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "app/qt/bar_items.h"
#include "app/fault_type_pictures.h"
#include "app/qt/fixed_place_bar.h"
#include "app/qt/main_window.h"
#include "app/warnings_display.h"
#include "calc/sequence_impedance_report.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/distance/qt/distance_relay_window.h"

namespace netprot {

namespace {

// Builds the calculation tool bars and carries a command from click to result. RunCommand has the
// calculation side prepare the click, shows that preparation, then either runs the command at once
// or starts a single-shot timer whose timeout runs it. Both ways end in ShowOutcome, which shows
// the badge, gives the controls back after a stop, and opens the report memo and the failure
// message. BuildToolBar must come first, because the later methods use the buttons, labels and
// timers it creates. The warnings sit apart: ShowWarnings fills the memo, and a click on the icon
// opens it.
constexpr QSize kBadgeSize{44, 24};
constexpr char kInitialStateUpHint[] = "Calculate also the initial state. Click to change";
constexpr char kInitialStateDownHint[] =
    "Use initial state calculated with the Load Flow or Adjust Generator Voltages button. Click to change";
constexpr char kDistanceRelayMode[] = "auto";
// The distance-relay mode: its caption right of the small "x" that clears the picture.
constexpr int kModeCaptionLeft = 6;
constexpr int kModeCaptionTop = 2;
constexpr int kModeRightMargin = 2;
constexpr char kChartTitle[] = "--Title--";

struct TimerName {
  CalculationTimer timer;
  const char* objectName;
};
// Used both to measure the captions in DistanceModeSize and to draw them in DrawDistanceRelayMode,
// so the label's width fits the text drawn. A change of name or size here reaches both.
Font DistanceModeFont(Color colour) {
  Font font;
  font.name = "Arial";
  font.size = 12;
  font.color = colour;
  return font;
}

// As wide as the widest mode caption, so that "phase" is shown whole.
QSize DistanceModeSize() {
  const QFontMetrics metrics(ToQFont(DistanceModeFont(clBlack)));
  int widest = 0;
  for (const BarCaption& caption : CaptionsShownBy(BarButton::DistanceEquation))
    widest = std::max(widest, metrics.horizontalAdvance(ToQString(caption.text)));
  // The badge width is the lower limit. With 44 as that limit, a widest caption of 30 pixels needs
  // 6 + 30 + 2 = 38 and gets 44, while one of 50 pixels gets 58.
  return {std::max(kBadgeSize.width(), kModeCaptionLeft + widest + kModeRightMargin), kBadgeSize.height()};
}

constexpr TimerName kTimers[] = {
    {CalculationTimer::Admat, "AdmatTimer"},       {CalculationTimer::ShortCirc, "ShortCircTimer"},
    {CalculationTimer::TwoShort, "TwoShortTimer"}, {CalculationTimer::EarthFault, "EarthFaultTimer"},
    {CalculationTimer::GenVolt, "GenVoltTimer"},   {CalculationTimer::LoadFlow, "LoadFlowTimer"},
    {CalculationTimer::Tap, "TapTimer"},
};

// A pair of up and down arrows without a value of their own: each step goes to a function.
class StepButtons final : public QAbstractSpinBox {
 public:
  StepButtons(QWidget* parent, std::function<void(int)> stepped)
      : QAbstractSpinBox(parent), stepped_(std::move(stepped)) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  }
  // The spin box calls this for its arrows and keys with a signed step count. There is no value to
  // change here, so the count goes straight to the function, which must not be empty.
  void stepBy(int steps) override { stepped_(steps); }

 protected:
  // Without a value there is no limit to reach, so both directions stay open for as long as the
  // control is enabled.
  StepEnabled stepEnabled() const override { return isEnabled() ? StepUpEnabled | StepDownEnabled : StepNone; }

 private:
  std::function<void(int)> stepped_;
};

Font SmallFont() {
  Font font;
  font.name = "Arial";
  font.size = 6;
  return font;
}

// The fault at all buses: the fault button's face in its frame, or the text unframed,
// under "x all" in red.
void DrawAllBusBadge(QPainterCanvas& canvas, const CommandBadge& badge) {
  Font font;
  font.name = "Arial";
  if (!badge.text.empty() && badge.frameTop > 0) {
    font.size = 8;
    canvas.font = font;
    canvas.TextOut(6, 8, badge.text);
    canvas.pen = Pen{};
    // The frame is 16 high from its top: a frameTop of 6 gives a box from 6 to 22, inside the
    // badge height of 24. It is drawn after the text, so it relies on the clear brush ShowBadge
    // has set; a filled one would cover the text.
    canvas.Rectangle(0, badge.frameTop, kBadgeSize.width(), badge.frameTop + 16);
  } else if (!badge.text.empty()) {
    font.size = 10;
    font.color = badge.colour;
    canvas.font = font;
    canvas.TextOut(1, 8, badge.text);
  }
  font.size = 8;
  font.color = clRed;
  canvas.font = font;
  canvas.TextOut(0, -5, "x all");
}

}  // namespace

// "50Hz" and "60Hz" beside the calculation options; the menu's items say the same.
void Tpelmoo::BuildFrequencyButtons(QToolBar& bar) {
  // The two radio buttons exclude each other because they share this box as their parent and no
  // other button is in it.
  auto* box = new QWidget(&bar);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(2, 0, 2, 0);
  freqBut50_ = new QRadioButton("50Hz", box);
  freqBut50_->setObjectName("FreqBut50");
  freqBut50_->setChecked(true);
  freqBut60_ = new QRadioButton("60Hz", box);
  freqBut60_->setObjectName("FreqBut60");
  layout->addWidget(freqBut50_);
  layout->addWidget(freqBut60_);
  bar.addWidget(box);
  const auto choose = [this](float frequency) {
    diagram_.Calculation().frequency = frequency;
    ShowFrequency();
  };
  // Connected to clicked and not to toggled: setChecked from code emits no clicked, so setting the
  // buttons to match the frequency does not write the frequency back.
  connect(freqBut50_, &QRadioButton::clicked, this, [choose](bool checked) {
    if (checked) choose(50.0f);
  });
  connect(freqBut60_, &QRadioButton::clicked, this, [choose](bool checked) {
    if (checked) choose(60.0f);
  });
}

void Tpelmoo::BuildToolBar() {
  QToolBar* bar = addToolBar("Commands");
  bar->setObjectName("CommandBar");
  bar->setMovable(false);
  for (const CalculationCommandRow& row : CalculationCommandTable()) {
    if (row.command == CalculationCommand::ClearResults) continue;  // a menu item
    QToolButton* button =
        AddBarButton(bar, std::string(row.button).c_str(), ToQString(row.caption), ToQString(row.hint));
    // ClearResults was skipped above and so has no entry in this map, which is why CommandButton
    // can return null.
    commandButtons_[row.command] = button;
    // The command is captured by value, since the row is a name of this loop and the click comes
    // long after it has ended.
    connect(button, &QToolButton::clicked, this, [this, command = row.command] { RunCommand(command); });
  }
  // "U": the unsymmetrical loads with isolated star points, at once; kept hidden.
  QToolButton* unbalBut = menus_.AddButton(*bar, BarButton::UnbalancedLoads);
  // A widget on a tool bar is shown and hidden through its action; hiding the button itself would
  // not hold. The last action is the one the button has just been added with.
  bar->actions().back()->setVisible(false);
  connect(unbalBut, &QToolButton::clicked, this, [this] {
    ShowOutcome(calculations_.RunUnbalancedLoads());
    view_->update();
  });
  // The badge, the distance-relay mode and the warning icon float beside the network title
  // and go where it is dragged.
  solvedProb_ = new QLabel(this);
  solvedProb_->setObjectName("SolvedProb");
  solvedProb_->setFixedSize(kBadgeSize);

  drMode_ = new QLabel(this);
  drMode_->setObjectName("DRMode");
  drMode_->setToolTip("flag distance relay equation");
  // The size must be set before the drawing below, which makes its picture as large as the label
  // is at that moment.
  drMode_->setFixedSize(DistanceModeSize());
  DrawDistanceRelayMode(kDistanceRelayMode, clBlue);
  drMode_->hide();

  warnIco_ = new QToolButton(this);
  warnIco_->setObjectName("WarnIco");
  warnIco_->setAutoRaise(true);
  warnIco_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  warnIco_->adjustSize();
  warnIco_->hide();
  connect(warnIco_, &QToolButton::clicked, this, [this] {
    // The icon gives way to the memo, which opens under it.
    const QPoint icon = warnIco_->pos();
    warnIco_->hide();
    // The memo opens 8 pixels below the icon: an icon at (200, 30) that is 24 high puts it at
    // (200, 62). Hiding the icon does not change its height, so it can still be read here.
    warnMemo_->move(icon.x(), icon.y() + warnIco_->height() + 8);
    warnMemo_->show();
    warnMemo_->raise();
  });

  // The calculation options and the display modes of the results, on a row of their own.
  addToolBarBreak();
  auto* optionBar = new FixedPlaceBar("Options", this);
  addToolBar(optionBar);
  // From here on, bar means the options row. optionBar keeps the derived type, which ShareOnePlace
  // needs further down.
  bar = optionBar;
  // BuildControls and BuildCompanionControls find this bar by its object name to add their
  // buttons, and skip those buttons if no bar has it. Change the name in all these places
  // together.
  bar->setObjectName("OptionBar");
  bar->setMovable(false);
  iecBut_ = menus_.AddButton(*bar, BarButton::IecMethod);
  // The choice is kept twice, in the calculation options and in the command state, and both must
  // be written before ShowCommandStates.
  connect(iecBut_, &QToolButton::toggled, this, [this](bool down) {
    diagram_.Calculation().options.iecMethod = down;
    commandState_.iecMethod = down;
    ShowCommandStates();
  });
  initialStateBut_ = menus_.AddButton(*bar, BarButton::InitialState);
  // Two signals share the work: pressed changes the caption and hint for a user's press, while
  // toggled stores the option however the state changes, including setChecked from code.
  connect(initialStateBut_, &QToolButton::pressed, this, [this] { OnInitialStatePressed(); });
  connect(initialStateBut_, &QToolButton::toggled, this,
          [this](bool down) { diagram_.Calculation().options.oldInitialState = down; });
  finalTimeBut_ = menus_.AddButton(*bar, BarButton::FinalTime);
  // "IEC 60909" stands over the initial-state and final-time buttons while IEC is down.
  iecEdit_ = new QLineEdit("    IEC 60909", bar);
  iecEdit_->setObjectName("IECEdit");
  iecEdit_->setReadOnly(true);
  iecEdit_->setFixedWidth(80);
  iecEdit_->hide();
  optionBar->ShareOnePlace({initialStateBut_, finalTimeBut_}, iecEdit_);
  idealTrBut_ = menus_.AddButton(*bar, BarButton::IdealTransformer);
  connect(idealTrBut_, &QToolButton::toggled, this,
          [this](bool down) { diagram_.Calculation().options.idealTransformers = down; });
  mOhmBut_ = menus_.AddButton(*bar, BarButton::Milliohms);
  connect(mOhmBut_, &QToolButton::toggled, this,
          [this](bool down) { diagram_.Calculation().options.milliOhms = down; });
  bar->addSeparator();
  phaseBut_ = menus_.AddButton(*bar, BarButton::Phase);
  voltBut_ = menus_.AddButton(*bar, BarButton::Voltage);
  busBut_ = menus_.AddButton(*bar, BarButton::BusVoltages);
  riBut_ = menus_.AddButton(*bar, BarButton::PolarOrRectangular);
  // The setting is the opposite of the button: down means not rectangular. The relay-time and
  // distance settings below follow the button directly, but there down means hidden.
  connect(riBut_, &QToolButton::toggled, this, [this](bool down) { diagram_.Settings().rectangular = !down; });
  currPhasorBut_ = menus_.AddButton(*bar, BarButton::CurrentPhasors);
  voltPhasorBut_ = menus_.AddButton(*bar, BarButton::VoltagePhasors);
  compPhasorBut_ = menus_.AddButton(*bar, BarButton::TransformerPhasors);
  resBut_ = menus_.AddButton(*bar, BarButton::ResultBoxes);
  timeBut_ = menus_.AddButton(*bar, BarButton::RelayTimes);
  distanceBut_ = menus_.AddButton(*bar, BarButton::DistanceImpedance);
  connect(timeBut_, &QToolButton::toggled, this, [this](bool down) { diagram_.Settings().relayTimesHidden = down; });
  // The same flag goes to the settings and to the painter's display state, so the two must change
  // together before the repaint.
  connect(distanceBut_, &QToolButton::toggled, this, [this](bool down) {
    diagram_.Settings().distanceImpedancesHidden = down;
    painterDisplay_.distanceTextsHidden = down;
    view_->update();
  });
  bar->addSeparator();
  timeEdit_ = new QLineEdit("0", bar);
  timeEdit_->setObjectName("TimeEdit");
  timeEdit_->setFixedWidth(44);
  timeEdit_->setToolTip("Currents displayed at this time");
  bar->addWidget(timeEdit_);
  // Just the sign of steps counts. A call with 10 steps moves the time once, as a call with 1
  // does, and the new text comes from the display controls.
  auto* spin = new StepButtons(bar, [this](int steps) {
    timeEdit_->setText(ToQString(steps > 0 ? displayControls_.TimeSpinUp() : displayControls_.TimeSpinDown()));
  });
  spin->setObjectName("TimeSpinBut");
  spin->setToolTip("Adjust time for current display");
  spin->setFixedWidth(18);
  timeSpinBut_ = spin;
  bar->addWidget(timeSpinBut_);

  for (const TimerName& t : kTimers) {
    auto* timer = new QTimer(this);
    timer->setObjectName(t.objectName);
    timer->setSingleShot(true);
    timer->setInterval(kCalculationTimerIntervalMs);
    connect(timer, &QTimer::timeout, this, [this, which = t.timer] { OnCalculationTimer(which); });
    // The timer's enumeration value is its index, so the order of the rows in kTimers does not
    // matter, but a timer left out of that table gets no QTimer here.
    timers_[static_cast<std::size_t>(t.timer)] = timer;
  }
}

// Null for a command without a tool-bar button, such as ClearResults, so callers test the result.
QToolButton* Tpelmoo::CommandButton(CalculationCommand command) const {
  const auto found = commandButtons_.find(command);
  return found == commandButtons_.end() ? nullptr : found->second;
}

// --- the click ---------------------------------------------------------------------------

void Tpelmoo::RunCommand(CalculationCommand command) {
  // Gathered from the click on: what the click itself says (a coordination search's leftovers)
  // stays beside the run's messages.
  GatherMessages(true);
  CalculationClicked();
  const CommandPreparation click = calculations_.Click(command);
  if (!click.prepared) {
    // A click that is not prepared never reaches ShowOutcome, which otherwise ends the gathering,
    // so it has to be ended here.
    GatherMessages(false);
    return;
  }
  // Must come before ShowPreparation, which changes the badge and the controls; afterwards the
  // state from before the click would be gone. ShowOutcome calls GiveBackControls when a run is
  // stopped.
  if (click.firstClick) KeepControlsBeforeClick();
  ShowPreparation(click);
  // Without a timer the whole run takes place inside this click, and no wait cursor is set.
  if (click.timer == CalculationTimer::None) {
    ShowOutcome(calculations_.RunNow(command));
    if (command == CalculationCommand::ClearResults) ShowResultsCleared();
  } else {
    setCursor(Qt::WaitCursor);
    if (QToolButton* button = CommandButton(command)) button->setCursor(Qt::WaitCursor);
    // The calculation starts from the event loop, after this method has returned. Starting a timer
    // that is already waiting restarts its interval, so two quick clicks on one command lead to
    // one timeout.
    Timer(click.timer)->start();
  }
  view_->update();
}

// Applies what the click's preparation asks for, before any calculation has run. The
// distance-relay mode and the result-mode buttons are set either way at each call, while the
// resets and hidden windows follow only when their flag is set.
void Tpelmoo::ShowPreparation(const CommandPreparation& click) {
  if (click.sequenceImpedancesItem) {
    SetSequenceImpedancesCalculated(true);
    seqImpedItem_->setChecked(true);
  }
  ShowDistanceRelayMode(click.distanceRelayMode);
  if (click.initialStateReset) ResetInitialState();
  if (click.hideRelayWindows) HideWindows({"TRelayCurr", "TDistrel", "TPolyRel"});
  // The chart window may not exist, in which case its three resets are skipped. Hiding the relay
  // windows above does not prevent them, since they depend on the pointer and not on visibility.
  if (TRelayCurr* chart = windows_.relayChart) {
    if (click.chartReset) chart->ResetChartForRun();
    if (click.chartTitleReset) chart->TitleEdit()->setText(kChartTitle);
    if (click.chartNotesReset) chart->OtherMemoInitialize();
  }
  ShowPhaseButton(displayControls_.Phase());
  ShowBadge(click.badge);
  for (QToolButton* button : {riBut_, voltPhasorBut_, voltBut_}) button->setEnabled(click.resultModeButtons);
  ShowTimeEdit(click.timeEdit);
  if (click.distanceActivationTest)
    for (DistanceRelayWindow* distance : {windows_.mho, windows_.polygon})
      if (distance != nullptr) distance->RunActivationTest();
}

void Tpelmoo::ShowOutcome(const CalculationOutcome& outcome) {
  // Ends the gathering that RunCommand began. For a command on a timer it has stayed open from the
  // click until this point.
  GatherMessages(false);
  ShowBadge(outcome.badge);
  if (outcome.stopped) {
    SyncReportButtons();
    GiveBackControls();
  }
  // An empty report leaves the memo as it is, with its earlier text and visibility.
  if (!outcome.outputMemo.empty()) {
    QStringList lines;
    for (const std::string& line : outcome.outputMemo) lines << ToQString(line);
    outMemo_->setPlainText(lines.join('\n'));
    outMemo_->resize(kSequenceReportWidth, kSequenceReportHeight);
    outMemo_->show();
    outMemo_->raise();
  }
  // The message waits for its OK over what the run leaves on show.
  if (outcome.failure) dialogs_->Inform(*outcome.failure);
}

// --- the timers ----------------------------------------------------------------------------

void Tpelmoo::OnCalculationTimer(CalculationTimer timer) {
  Timer(timer)->stop();  // fires once
  const CalculationOutcome outcome = calculations_.TimerFired(timer);
  // The cursors go back before ShowOutcome, which may wait on a message; otherwise the hourglass
  // would stay while the message is open.
  SetCommandCursor(timer, false);
  ShowOutcome(outcome);
  view_->update();
}

void Tpelmoo::SetCommandCursor(CalculationTimer timer, bool busy) {
  SetBusyCursor(busy);
  // One timer can serve several commands. RunCommand sets the wait cursor on the clicked button
  // alone, but the timer does not tell which one that was, so the cursor is changed on the buttons
  // of all its commands.
  for (CalculationCommand command : calculations_.TimerCommands(timer)) {
    QToolButton* button = CommandButton(command);
    if (button == nullptr) continue;
    if (busy)
      button->setCursor(Qt::WaitCursor);
    else
      button->unsetCursor();
  }
}

// --- the controls a command updates -----------------------------------------------------------

void Tpelmoo::ShowTimeEdit(TimeEditState state) {
  // Unchanged returns before the text is touched, so a time already entered survives. Both other
  // states put the time back to "0", including the one that enables the edit.
  if (state == TimeEditState::Unchanged) return;
  const bool enabled = state == TimeEditState::Enabled;
  timeEdit_->setText("0");
  timeEdit_->setEnabled(enabled);
  timeSpinBut_->setEnabled(enabled);
  timeEdit_->setStyleSheet(enabled ? "background: white" : "background: silver");
}

void Tpelmoo::ShowDistanceRelayMode(bool shown) {
  drMode_->setVisible(shown);
  if (shown) drMode_->raise();
}

void Tpelmoo::DrawDistanceRelayMode(std::string_view caption, Color colour) {
  // The distance-relay equation mode: the mode in 12 points with a small "x" at its top left.
  QPixmap picture(drMode_->size());
  picture.fill(palette().window().color());
  QPainter painter(&picture);
  QPainterCanvas canvas(painter);
  canvas.font = DistanceModeFont(colour);
  canvas.brush.style = BrushStyle::Clear;
  canvas.TextOut(kModeCaptionLeft, kModeCaptionTop, caption);
  canvas.font = SmallFont();
  canvas.TextOut(0, -3, "x");
  // Painting has to end before the pixmap is handed over, because the label takes a copy and a
  // pixmap should not be copied while a painter is active on it.
  painter.end();
  drMode_->setPixmap(picture);
}

void Tpelmoo::ResetInitialState() {
  // If the button was down, this emits toggled, which also clears oldInitialState in the
  // calculation options. It emits no pressed, so the caption has to be set separately below.
  initialStateBut_->setChecked(false);
  initialStateBut_->setText(kNoOldInitialState);
}

void Tpelmoo::OnInitialStatePressed() {
  // Pressed while down: it is about to come up.
  const bool comingUp = initialStateBut_->isChecked();
  initialStateBut_->setText(comingUp ? kInitialStateUpCaption : kInitialStateDownCaption);
  initialStateBut_->setToolTip(comingUp ? kInitialStateUpHint : kInitialStateDownHint);
}

// --- the badge -------------------------------------------------------------------------------

void Tpelmoo::ShowBadge(const CommandBadge& badge) {
  if (badge.kind == CommandBadge::Kind::Unchanged) return;
  // What is drawn is never this kind: the badge kept at the click is a drawn one.
  if (badge.kind == CommandBadge::Kind::BeforeClick) {
    ShowBadge(badgeBeforeClick_);
    return;
  }
  // Unchanged and BeforeClick have returned by now, so what is recorded here is a badge that can
  // be drawn again later. A cleared badge is recorded too.
  badgeOnShow_ = badge;
  QPixmap picture(kBadgeSize);
  picture.fill(palette().window().color());
  // Cleared shows an empty picture in the window colour instead of hiding the label, which keeps
  // its place beside the title.
  if (badge.kind == CommandBadge::Kind::Cleared) {
    solvedProb_->setPixmap(picture);
    solvedProb_->setToolTip({});
    return;
  }
  QPainter painter(&picture);
  QPainterCanvas canvas(painter);
  canvas.brush.style = BrushStyle::Clear;
  if (badge.kind == CommandBadge::Kind::Solved) {
    canvas.font = SmallFont();
    // Marks the corner where a press clears the picture, through the event hook in BuildControls.
    // That press empties the label's pixmap only; badgeOnShow_ keeps its value.
    canvas.TextOut(0, -3, "x");
    Font font;
    font.name = "Times New Roman";
    font.size = 10;
    font.style = fsBold | fsItalic;
    font.color = badge.colour;
    canvas.font = font;
    canvas.TextOut(4, 8, badge.text);
    canvas.pen = Pen{};
    canvas.Rectangle(0, 0, kBadgeSize.width(), kBadgeSize.height());
  } else if (badge.kind == CommandBadge::Kind::AllBuses) {
    DrawAllBusBadge(canvas, badge);
  } else if (badge.kind == CommandBadge::Kind::SequenceImpedances) {
    DrawSequenceImpedancePicture(canvas, badge.frameTop, kBadgeSize.width());
    canvas.pen = Pen{};
    // Set again so that the frame does not paint over the picture, whatever brush the drawing call
    // has left on the canvas.
    canvas.brush.style = BrushStyle::Clear;
    canvas.Rectangle(0, badge.frameTop, kBadgeSize.width(), badge.frameTop + 16);
    canvas.font = SmallFont();
    canvas.TextOut(0, -3, "x");
  } else {
    // The command button's face stands in the badge.
    Font font;
    font.name = "Arial";
    font.size = 8;
    canvas.font = font;
    canvas.TextOut(6, 8, badge.text);
    canvas.pen = Pen{};
    // A frameTop of 0 frames the full height, 0 to 24. A positive one gives a 16-high box, so 5
    // runs from 5 to 21. The right inset narrows it: an inset of 10 puts the right edge at 34.
    const int bottom = badge.frameTop > 0 ? badge.frameTop + 16 : kBadgeSize.height();
    canvas.Rectangle(0, badge.frameTop, kBadgeSize.width() - badge.frameRightInset, bottom);
    canvas.font = SmallFont();
    canvas.TextOut(0, -3, "x");
  }
  painter.end();
  solvedProb_->setPixmap(picture);
  solvedProb_->setToolTip(ToQString(badge.hint));
}

// --- the warnings --------------------------------------------------------------------------

void Tpelmoo::ClearWarnings() {
  warnIco_->setToolTip({});
  warnMemo_->clear();
  warnIco_->hide();
  warnMemo_->hide();
}

void Tpelmoo::ShowWarnings() {
  const WarningsDisplay display = FormatWarnings(diagram_.Warnings(), diagram_.Calculation().commandCode);
  QStringList lines;
  for (const std::string& line : display.memoLines) lines << ToQString(line);
  // The memo is filled but not opened; a click on the icon does that. Text and hint are replaced
  // before the test below, so they match the current warnings even when nothing is to be shown.
  warnMemo_->setPlainText(lines.join('\n'));
  warnIco_->setToolTip(ToQString(display.iconHint));
  // Returning here does not hide an icon or memo that is already visible; ClearWarnings does that.
  if (!display.shown) return;
  warnIco_->show();
  warnIco_->raise();
  warnMemo_->resize(display.memoWidth, display.memoHeight);
}

}  // namespace netprot
