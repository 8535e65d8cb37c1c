// The calculation commands of the main window: the tool bar, the preparation of each
// command, the one-shot timers that run the calculations, the badge and the warnings.

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/calculation_run.h"
#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "app/warnings_display.h"
#include "model/calculation_codes.h"
#include "model/message_button.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr QSize kBadgeSize{44, 24};
constexpr char kInitialStateUpCaption[] = "calculate initial st.";
constexpr char kInitialStateUpHint[] = "Calculate also the initial state. Click to change";
constexpr char kInitialStateDownCaption[] = "use old initial state";
constexpr char kInitialStateDownHint[] =
    "Use initial state calculated with the Load Flow or Adjust Generator Voltages button. Click to change";
constexpr char kNoOldInitialState[] = "No old initial state";
constexpr char kDistanceRelayMode[] = "auto";
constexpr char kStopped[] = "The calculation stopped: ";

struct TimerName {
  CalculationTimer timer;
  const char* objectName;
};
constexpr TimerName kTimers[] = {
    {CalculationTimer::Admat, "AdmatTimer"},       {CalculationTimer::ShortCirc, "ShortCircTimer"},
    {CalculationTimer::TwoShort, "TwoShortTimer"}, {CalculationTimer::EarthFault, "EarthFaultTimer"},
    {CalculationTimer::GenVolt, "GenVoltTimer"},   {CalculationTimer::LoadFlow, "LoadFlowTimer"},
    {CalculationTimer::Tap, "TapTimer"},
};

// The command's name in a message: its hint, or its menu caption without the accelerator.
std::string CommandTitle(const CalculationCommandRow& row) {
  std::string title(row.hint.empty() ? row.caption : row.hint);
  std::erase(title, '&');
  return title;
}

const CalculationCommandRow* RowOfCommandCode(int commandCode) {
  for (const CalculationCommandRow& row : CalculationCommandTable())
    if (row.commandCode == commandCode) return &row;
  return nullptr;
}

Font SmallFont() {
  Font font;
  font.name = "Arial";
  font.size = 6;
  return font;
}

}  // namespace

void Tpelmoo::BuildToolBar() {
  QToolBar* bar = addToolBar("Commands");
  bar->setObjectName("CommandBar");
  bar->setMovable(false);
  for (const CalculationCommandRow& row : CalculationCommandTable()) {
    if (row.command == CalculationCommand::ClearResults) continue;  // a menu item
    QToolButton* button =
        AddBarButton(bar, std::string(row.button).c_str(), ToQString(row.caption), ToQString(row.hint));
    commandButtons_[row.command] = button;
    connect(button, &QToolButton::clicked, this, [this, command = row.command] { RunCommand(command); });
  }
  bar->addSeparator();
  solvedProb_ = new QLabel(bar);
  solvedProb_->setObjectName("SolvedProb");
  solvedProb_->setFixedSize(kBadgeSize);
  bar->addWidget(solvedProb_);

  drMode_ = new QLabel(bar);
  drMode_->setObjectName("DRMode");
  drMode_->setFixedSize(kBadgeSize);
  {
    // The distance-relay equation mode: the mode in 12 points with a small "x" at its top left.
    QPixmap picture(kBadgeSize);
    picture.fill(palette().window().color());
    QPainter painter(&picture);
    QPainterCanvas canvas(painter);
    Font font;
    font.name = "Arial";
    font.size = 12;
    font.color = clBlue;
    canvas.font = font;
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(6, 2, kDistanceRelayMode);
    canvas.font = SmallFont();
    canvas.TextOut(0, -3, "x");
    painter.end();
    drMode_->setPixmap(picture);
  }
  drModeAction_ = bar->addWidget(drMode_);
  drModeAction_->setVisible(false);

  warnIco_ = new QToolButton(bar);
  warnIco_->setObjectName("WarnIco");
  warnIco_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  warnIcoAction_ = bar->addWidget(warnIco_);
  warnIcoAction_->setVisible(false);
  connect(warnIco_, &QToolButton::clicked, this, [this] {
    // At the top right of the diagram, where it covers the least of a drawing.
    const QRect area = view_->geometry();
    warnMemo_->move(std::max(area.left(), area.right() - warnMemo_->width() - 8), area.top() + 8);
    warnMemo_->setVisible(!warnMemo_->isVisible());
    warnMemo_->raise();
  });

  // The calculation options and the display modes of the results, on a row of their own.
  addToolBarBreak();
  bar = addToolBar("Options");
  bar->setObjectName("OptionBar");
  bar->setMovable(false);
  iecBut_ = AddBarButton(bar, "IECBut", "IEC", "superposition (dynamical) or IEC 60909", true);
  connect(iecBut_, &QToolButton::toggled, this, [this](bool down) { diagram_.Calculation().iecMethod = down; });
  initialStateBut_ = AddBarButton(bar, "InitialStateBut", kInitialStateUpCaption, kInitialStateUpHint, true);
  connect(initialStateBut_, &QToolButton::pressed, this, [this] { OnInitialStatePressed(); });
  bar->addSeparator();
  voltBut_ = AddBarButton(bar, "VoltBut", "", "");
  riBut_ = AddBarButton(bar, "RIbut", "", "", true);
  voltPhasorBut_ = AddBarButton(bar, "VoltPhasorBut", "V\u2220", "Show voltage phasors of buses", true);
  resBut_ = AddBarButton(bar, "ResBut", "R", "do not show result boxes", true);
  timeBut_ = AddBarButton(bar, "TimeBut", "t", "Do not show the activation times of relays", true);
  distanceBut_ = AddBarButton(bar, "DistanceBut", "Z", "Hide distance relay impedance", true);
  connect(distanceBut_, &QToolButton::toggled, this, [this](bool down) {
    painterDisplay_.distanceTextsHidden = down;
    view_->update();
  });
  bar->addSeparator();
  timeEdit_ = new QLineEdit("0", bar);
  timeEdit_->setObjectName("TimeEdit");
  timeEdit_->setFixedWidth(44);
  timeEdit_->setReadOnly(true);
  bar->addWidget(timeEdit_);
  timeSpinBut_ = new QSpinBox(bar);
  timeSpinBut_->setObjectName("TimeSpinBut");
  timeSpinBut_->setFixedWidth(18);
  bar->addWidget(timeSpinBut_);

  for (const TimerName& t : kTimers) {
    auto* timer = new QTimer(this);
    timer->setObjectName(t.objectName);
    timer->setSingleShot(true);
    timer->setInterval(kCalculationTimerIntervalMs);
    connect(timer, &QTimer::timeout, this, [this, which = t.timer] { OnCalculationTimer(which); });
    timers_[static_cast<std::size_t>(t.timer)] = timer;
  }
}

void Tpelmoo::SetCalculationWork(CalculationWork work, CalculationWorkProc proc) {
  works_[static_cast<std::size_t>(work)] = std::move(proc);
}

bool Tpelmoo::CalculationWorkAvailable(CalculationWork work) const {
  return static_cast<bool>(works_[static_cast<std::size_t>(work)]);
}

bool Tpelmoo::IecButtonDown() const { return iecBut_->isChecked(); }

QToolButton* Tpelmoo::CommandButton(const CalculationCommandRow& row) const {
  const auto found = commandButtons_.find(row.command);
  return found == commandButtons_.end() ? nullptr : found->second;
}

void Tpelmoo::ShowNotAvailable(const CalculationCommandRow& row) {
  netprot::ShowButtonMessage(CommandTitle(row) + ": not available yet");
}

// --- the click ---------------------------------------------------------------------------

void Tpelmoo::RunCommand(CalculationCommand command) {
  const CalculationCommandRow& row = CommandRow(command);
  const CalculationWork work = PlannedWork(row, CurrentWorkSelectors(diagram_.Calculation(), IecButtonDown()));
  if (!CalculationWorkAvailable(work)) {
    ShowNotAvailable(row);
    return;
  }

  if (row.preparation == Preparation::SequenceImpedances) {
    seqImpedItem_->setEnabled(true);
    seqImpedItem_->setChecked(true);
  }
  ClearWarnings();
  PrepareDiagram(diagram_, row, IecButtonDown());
  const bool fault = row.preparation == Preparation::Fault || row.preparation == Preparation::SequenceImpedances;
  if (fault) {
    const std::array<int, 4> relays =
        diagram_.CountGivenComponents("Mho distance relay", "Polygonal distance relay", "", "");
    ShowDistanceRelayMode(relays[0] + relays[1] > 0);
  } else {
    ShowDistanceRelayMode(false);
  }
  if (row.preparation == Preparation::SolveNetwork) {
    initialStateBut_->setChecked(false);
    initialStateBut_->setText(kNoOldInitialState);
  }
  if (!fault) HideRelayWindows();

  if (row.timer == CalculationTimer::None) {
    // Open lines and clearing run at once, without timer or hourglass.
    UpdateResultModeButtons();
    DisableTimeEdit();
    bool success = false;
    const auto failure = RunProtected([&] { success = RunWork(work, row); }, {});
    if (failure) dialogs_->Inform(kStopped + *failure);
    if (row.badgeTime == BadgeTime::Removed)
      ClearSolvedBadge();
    else if (success)
      ShowSolvedBadge(clRed, row.caption, row.badgeHint);
    view_->update();
    return;
  }

  setCursor(Qt::WaitCursor);
  if (QToolButton* button = CommandButton(row)) button->setCursor(Qt::WaitCursor);
  if (row.timer == CalculationTimer::Tap) tapTimerTag_ = row.timerTag;
  Timer(row.timer)->start();

  switch (row.preparation) {
    case Preparation::Fault:
      // The line-to-line-to-earth badge's frame ends one pixel short.
      ShowGlyphBadge(row.caption, row.badgeHint, 7, row.command == CalculationCommand::LineToLineToEarthFault ? 1 : 0);
      break;
    case Preparation::SequenceImpedances:
      ShowGlyphBadge("Z012", row.badgeHint, 7, 0);
      break;
    case Preparation::SolveNetwork:
      ShowSolvedBadge(clBlue, row.caption, row.badgeHint);
      break;
    case Preparation::GivenOutputVoltages:
      ShowGlyphBadge(row.caption, row.badgeHint, 0, 0);
      break;
    default:
      break;
  }
  UpdateResultModeButtons();
  if (row.preparation == Preparation::Fault)
    EnableTimeEdit();
  else if (row.preparation != Preparation::SequenceImpedances)
    DisableTimeEdit();
  view_->update();
}

// --- the timers ----------------------------------------------------------------------------

void Tpelmoo::OnCalculationTimer(CalculationTimer timer) {
  Timer(timer)->stop();  // fires once
  const CalculationWork work =
      TimerWork(timer, tapTimerTag_, CurrentWorkSelectors(diagram_.Calculation(), IecButtonDown()));
  const CalculationCommandRow* row = RowOfCommandCode(diagram_.Calculation().commandCode);
  const CalculationCommandRow& command = row != nullptr ? *row : CommandRow(CalculationCommand::SolveNetwork);
  bool success = false;
  const auto failure = RunProtected([&] { success = RunWork(work, command); },
                                    [&] {
                                      SetCommandCursor(timer, false);
                                      ShowWarnings();
                                    });
  if (failure) dialogs_->Inform(kStopped + *failure);
  if (timer == CalculationTimer::LoadFlow || timer == CalculationTimer::Tap) {
    ClearSolvedBadge();
    if (success) ShowGlyphBadge(command.caption, command.badgeHint, 0, 0);
  }
  view_->update();
}

bool Tpelmoo::RunWork(CalculationWork work, const CalculationCommandRow& row) {
  const CalculationWorkProc& proc = works_[static_cast<std::size_t>(work)];
  if (!proc) {
    ShowNotAvailable(row);
    return false;
  }
  return proc();
}

bool Tpelmoo::AdmatOper(int mode) {
  diagram_.Deactivate();
  const SolveNetResult result = SolveNet(diagram_, mode != 0, SolveModes::Plain);
  if (!result.warnings.empty()) {
    std::string text;
    for (const std::string& warning : result.warnings) text += (text.empty() ? "" : "; ") + warning;
    netprot::ShowButtonMessage(text);
  }
  return result.solved;
}

void Tpelmoo::SetCommandCursor(CalculationTimer timer, bool busy) {
  SetBusyCursor(busy);
  std::vector<CalculationCommand> commands;
  switch (timer) {
    case CalculationTimer::Admat:
      commands = {CalculationCommand::SolveNetwork};
      break;
    case CalculationTimer::ShortCirc:
      commands = {CalculationCommand::ThreePhaseFault};
      break;
    case CalculationTimer::TwoShort:
      commands = {CalculationCommand::LineToLineFault};
      break;
    case CalculationTimer::EarthFault:
      commands = {CalculationCommand::LineToEarthFault, CalculationCommand::LineToLineToEarthFault,
                  CalculationCommand::SequenceImpedances};
      break;
    case CalculationTimer::GenVolt:
      commands = {CalculationCommand::GivenOutputVoltages};
      break;
    case CalculationTimer::LoadFlow:
      commands = {CalculationCommand::LoadFlow};
      break;
    case CalculationTimer::Tap:
      commands = {tapTimerTag_ == 2 ? CalculationCommand::OutputVoltagesWithTaps
                                    : CalculationCommand::LoadFlowWithTaps};
      break;
    case CalculationTimer::None:
      break;
  }
  for (CalculationCommand command : commands) {
    QToolButton* button = CommandButton(CommandRow(command));
    if (button == nullptr) continue;
    if (busy)
      button->setCursor(Qt::WaitCursor);
    else
      button->unsetCursor();
  }
}

// --- the controls a command updates -----------------------------------------------------------

void Tpelmoo::HideRelayWindows() {
  for (std::string_view name : {"TRelayCurr", "TDistrel", "TPolyRel"})
    if (QWidget* window = ProgramWindow(name)) window->hide();
}

void Tpelmoo::UpdateResultModeButtons() {
  const bool iecResults = diagram_.Calculation().faultMethod == FaultMethodCode::Iec60909;
  riBut_->setEnabled(!iecResults);
  voltPhasorBut_->setEnabled(!iecResults);
  voltBut_->setEnabled(!iecResults);
}

void Tpelmoo::EnableTimeEdit() {
  timeEdit_->setText("0");
  const bool timePoints = !IecButtonDown() && diagram_.Calculation().applOp != ApplOpCode::FaultAtAllBuses;
  timeEdit_->setEnabled(timePoints);
  timeSpinBut_->setEnabled(timePoints);
  timeEdit_->setStyleSheet(timePoints ? "background: white" : "background: silver");
}

void Tpelmoo::DisableTimeEdit() {
  timeEdit_->setText("0");
  timeEdit_->setEnabled(false);
  timeEdit_->setStyleSheet("background: silver");
  timeSpinBut_->setEnabled(false);
}

void Tpelmoo::ShowDistanceRelayMode(bool shown) { drModeAction_->setVisible(shown); }

void Tpelmoo::OnInitialStatePressed() {
  // Pressed while down: it is about to come up.
  const bool comingUp = initialStateBut_->isChecked();
  initialStateBut_->setText(comingUp ? kInitialStateUpCaption : kInitialStateDownCaption);
  initialStateBut_->setToolTip(comingUp ? kInitialStateUpHint : kInitialStateDownHint);
}

// --- the badge -------------------------------------------------------------------------------

void Tpelmoo::ClearSolvedBadge() {
  QPixmap picture(kBadgeSize);
  picture.fill(palette().window().color());
  solvedProb_->setPixmap(picture);
  solvedProb_->setToolTip({});
}

void Tpelmoo::ShowSolvedBadge(Color colour, std::string_view text, std::string_view hint) {
  QPixmap picture(kBadgeSize);
  picture.fill(palette().window().color());
  QPainter painter(&picture);
  QPainterCanvas canvas(painter);
  canvas.brush.style = BrushStyle::Clear;
  canvas.font = SmallFont();
  canvas.TextOut(0, -3, "x");
  Font font;
  font.name = "Times New Roman";
  font.size = 10;
  font.style = fsBold | fsItalic;
  font.color = colour;
  canvas.font = font;
  canvas.TextOut(4, 8, text);
  canvas.pen = Pen{};
  canvas.Rectangle(0, 0, kBadgeSize.width(), kBadgeSize.height());
  painter.end();
  solvedProb_->setPixmap(picture);
  solvedProb_->setToolTip(ToQString(hint));
}

void Tpelmoo::ShowGlyphBadge(std::string_view glyph, std::string_view hint, int frameTop, int frameRightInset) {
  QPixmap picture(kBadgeSize);
  picture.fill(palette().window().color());
  QPainter painter(&picture);
  QPainterCanvas canvas(painter);
  canvas.brush.style = BrushStyle::Clear;
  // The command button's face stands in the badge.
  Font font;
  font.name = "Arial";
  font.size = 8;
  canvas.font = font;
  canvas.TextOut(6, 8, glyph);
  canvas.pen = Pen{};
  const int bottom = frameTop > 0 ? frameTop + 16 : kBadgeSize.height();
  canvas.Rectangle(0, frameTop, kBadgeSize.width() - frameRightInset, bottom);
  canvas.font = SmallFont();
  canvas.TextOut(0, -3, "x");
  painter.end();
  solvedProb_->setPixmap(picture);
  solvedProb_->setToolTip(ToQString(hint));
}

// --- the warnings --------------------------------------------------------------------------

void Tpelmoo::ClearWarnings() {
  warnIco_->setToolTip({});
  warnMemo_->clear();
  warnIcoAction_->setVisible(false);
  warnMemo_->hide();
  diagram_.Warnings().Clear();
}

void Tpelmoo::ShowWarnings() {
  const WarningsDisplay display = FormatWarnings(diagram_.Warnings(), diagram_.Calculation().commandCode);
  QStringList lines;
  for (const std::string& line : display.memoLines) lines << ToQString(line);
  warnMemo_->setPlainText(lines.join('\n'));
  warnIco_->setToolTip(ToQString(display.iconHint));
  if (!display.shown) return;
  warnIcoAction_->setVisible(true);
  warnMemo_->resize(display.memoWidth, display.memoHeight);
}

}  // namespace netprot
