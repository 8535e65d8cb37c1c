/*
 * Builds the window for faults at all buses and voltmeters and carries its choices to the rules
 * and their answers back to the screen. A click on Calculate reads the controls, lets the rules
 * prepare the run and starts a timer; the timeout runs the calculation and shows its outcome.
 * Message gathering and the wait cursor begin with the click and end in the timeout, so a new way
 * out of either method must end them too. The rules decide which controls are enabled, and
 * ShowControls applies that.
 */
#include "app/qt/all_short_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/fault_type_pictures.h"
#include "app/qt/main_window.h"
#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "reports/qt/report_form.h"

namespace netprot {

namespace {

constexpr int kTimerIntervalMs = 100;

// The id is both the button's number in the group and its grid row. ReadChoices casts the location
// and fault type ids straight to enums, so renumbering a button there changes what is calculated.
QRadioButton* Radio(QWidget* box, QGridLayout* grid, QButtonGroup* group, const char* name, const char* caption,
                    int id) {
  auto* radio = new QRadioButton(QString::fromLatin1(caption), box);
  radio->setObjectName(QString::fromLatin1(name));
  group->addButton(radio, id);
  grid->addWidget(radio, id, 0);
  return radio;
}

QLabel* FaultTypeLabel(QWidget* box, FaultTypePicture kind) {
  QPixmap picture(kFaultTypePictureWidth, kFaultTypePictureHeight);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QPainterCanvas canvas(painter);
  DrawFaultTypePicture(canvas, kind);
  // Painting has to end before the pixmap is handed to the label, since a pixmap should not be
  // copied while a painter is active on it.
  painter.end();
  auto* label = new QLabel(box);
  label->setObjectName(QStringLiteral("FaultTypePicture%1").arg(static_cast<int>(kind) + 1));
  label->setPixmap(picture);
  return label;
}

QLineEdit* ImpedanceEditOf(QWidget* box, const char* name) {
  auto* edit = new QLineEdit("0", box);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setFixedWidth(56);
  return edit;
}

void ShowGround(QLineEdit& edit, EditGround ground) {
  switch (ground) {
    case EditGround::Yellow:
      edit.setStyleSheet("background: yellow");
      break;
    case EditGround::Silver:
      // Disabled: the number stays readable, grey on the silver ground.
      edit.setStyleSheet("background: silver; color: grey");
      break;
    case EditGround::White:
      edit.setStyleSheet("background: white");
      break;
  }
}

// The member pointer picks the same button in both the pressed and the enabled set. A toggle
// without a `down` value leaves the pressed state as it was and changes only whether the button is
// enabled.
void Apply(ReportWindow& report, bool ReportButtons::*button, const ReportToggle& toggle) {
  if (toggle.down) report.down.*button = *toggle.down;
  report.enabled.*button = toggle.enabled;
}

}  // namespace

TAllShortForm::TAllShortForm(Tpelmoo& mainWindow)
    : QWidget(&mainWindow, Qt::Window | Qt::WindowStaysOnTopHint),
      main_(mainWindow),
      rules_(mainWindow.Diagram(), mainWindow.Results(), mainWindow.Editor().Services()) {
  setObjectName("TAllShortForm");
  rules_.SetMessages(mainWindow.Messages());
  rules_.SetProgress(mainWindow.Progress());
  setWindowTitle("Short Circuit in All Buses and/or Voltmeters");
  BuildControls();
  timer_ = new QTimer(this);
  timer_->setObjectName("ShortCircTimer");
  timer_->setSingleShot(true);
  timer_->setInterval(kTimerIntervalMs);
  connect(timer_, &QTimer::timeout, this, [this] { ShortCircTimerTimer(); });
  // This needs the widgets made by BuildControls, because ShowControls dereferences them without a
  // check.
  ShowControls(rules_.View());
  // The item is looked up by its object name, so the main window's menu has to exist by now;
  // otherwise the pointer stays null and hideEvent leaves the menu alone.
  item_ = mainWindow.findChild<QAction*>("AllShortItem");
  mainWindow.RegisterProgramWindow("TAllShortForm", this);
  mainWindow.Windows().allShort = this;
  // This mark is the "a" listed for this window in WindowCreationOrder. The start-up count reaches
  // 48 only if both places agree.
  mainWindow.Startup().AddMarks("a");
}

void TAllShortForm::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  auto* impedance = new QGroupBox("Fault Impedance (Ohm)", this);
  impedance->setObjectName("ImpedanceBox");
  auto* row = new QHBoxLayout(impedance);
  auto* za = new QLabel("Za = ", impedance);
  za->setObjectName("ZaLabel");
  row->addWidget(za);
  resEdit_ = ImpedanceEditOf(impedance, "ResEdit");
  row->addWidget(resEdit_);
  row->addWidget(new QLabel("+j", impedance));
  reactEdit_ = ImpedanceEditOf(impedance, "ReactEdit");
  row->addWidget(reactEdit_);
  // Both edits send their events through eventFilter first, which is where typed keys are checked
  // and focus is noticed.
  for (QLineEdit* edit : {resEdit_, reactEdit_}) edit->installEventFilter(this);
  layout->addWidget(impedance);

  auto* boxes = new QHBoxLayout;
  auto* location = new QGroupBox("Locations of faults", this);
  location->setObjectName("LocationBox");
  auto* locationGrid = new QGridLayout(location);
  locations_ = new QButtonGroup(location);
  Radio(location, locationGrid, locations_, "BusRadioBut", "Busbars", 0)->setChecked(true);
  Radio(location, locationGrid, locations_, "VoltRadioBut", "Voltmeters", 1);
  Radio(location, locationGrid, locations_, "BothRadioBut", "Both", 2);
  boxes->addWidget(location);

  auto* faultType = new QGroupBox("Fault type", this);
  faultType->setObjectName("FaultTypeBox");
  auto* typeGrid = new QGridLayout(faultType);
  types_ = new QButtonGroup(faultType);
  Radio(faultType, typeGrid, types_, "ThreePhaseBut", "3ph", 0)->setChecked(true);
  Radio(faultType, typeGrid, types_, "LineLineBut", "LL", 1);
  Radio(faultType, typeGrid, types_, "LineEarthBut", "LE", 2);
  Radio(faultType, typeGrid, types_, "LLEBut", "LLE", 3);
  // The value of each picture kind is used as its grid row, so it has to equal the id of the radio
  // button it stands beside.
  for (const FaultTypePicture kind : {FaultTypePicture::ThreePhase, FaultTypePicture::LineLine,
                                      FaultTypePicture::LineEarth, FaultTypePicture::LineLineEarth})
    typeGrid->addWidget(FaultTypeLabel(faultType, kind), static_cast<int>(kind), 1);
  QRadioButton* all = Radio(faultType, typeGrid, types_, "AllBut", "all types", 4);
  // Red while it can be chosen; disabled, grey as the other types.
  QPalette red = all->palette();
  // The disabled colour group is left untouched, which is what lets the button turn grey.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    red.setColor(group, QPalette::WindowText, Qt::red);
  all->setPalette(red);
  boxes->addWidget(faultType);

  auto* method = new QGroupBox("Calculation Method", this);
  method->setObjectName("MethodBox");
  auto* methodGrid = new QGridLayout(method);
  auto* methods = new QButtonGroup(method);
  // This button is not added to the methods group, so it can be pressed together with whichever
  // method is chosen. It takes row 0, and the method ids therefore start at 1.
  initBut_ = new QToolButton(method);
  initBut_->setObjectName("InitBut");
  initBut_->setText("old init.state");
  initBut_->setToolTip("Use precalculated initial state");
  initBut_->setCheckable(true);
  methodGrid->addWidget(initBut_, 0, 0);
  iecBut_ = Radio(method, methodGrid, methods, "IECBut", "IEC", 1);
  iecBut_->setChecked(true);
  iecBut_->setStyleSheet("background: lime");
  suppBut_ = Radio(method, methodGrid, methods, "SuppBut", "Superpos", 2);
  suppBut_->setStyleSheet("background: yellow");
  z012But_ = Radio(method, methodGrid, methods, "Z012But", "Z012", 3);
  // The clicked signal comes from the user's clicks and not from setChecked, so ticking a method
  // in code does not run these rules.
  connect(iecBut_, &QRadioButton::clicked, this, [this] { ShowControls(rules_.IECButClick()); });
  connect(suppBut_, &QRadioButton::clicked, this, [this] { ShowControls(rules_.SuppButClick()); });
  connect(z012But_, &QRadioButton::clicked, this, [this] { ShowControls(rules_.Z012ButClick()); });
  boxes->addWidget(method);
  layout->addLayout(boxes);

  calcBut_ = new QPushButton("Calculate", this);
  calcBut_->setObjectName("CalcBut");
  connect(calcBut_, &QPushButton::clicked, this, [this] { CalcButClick(); });
  layout->addWidget(calcBut_);
}

void TAllShortForm::FaultsEnabled(bool enabled) { ShowControls(rules_.FaultsEnabled(enabled)); }

void TAllShortForm::ShowControls(const AllShortControlsView& view) {
  initBut_->setEnabled(view.initialStateEnabled);
  for (QAbstractButton* button : types_->buttons()) button->setEnabled(view.faultTypesEnabled);
  for (QLineEdit* edit : {resEdit_, reactEdit_}) edit->setEnabled(view.faultTypesEnabled);
  ShowGround(*resEdit_, view.resistance);
  ShowGround(*reactEdit_, view.reactance);
}

// checkedId returns -1 when no button of a group is checked; max turns that into 0, the first
// choice. The method is read from the buttons themselves and falls back to IEC when neither of the
// other two is checked.
void TAllShortForm::ReadChoices() {
  AllShortChoices& choices = rules_.Choices();
  choices.locations = static_cast<AllShortLocations>(std::max(locations_->checkedId(), 0));
  choices.type = static_cast<AllShortType>(std::max(types_->checkedId(), 0));
  choices.method = z012But_->isChecked()   ? AllShortMethod::Z012
                   : suppBut_->isChecked() ? AllShortMethod::Superposition
                                           : AllShortMethod::Iec;
  choices.initialStateDown = initBut_->isChecked();
  choices.resistanceText = FromQString(resEdit_->text());
  choices.reactanceText = FromQString(reactEdit_->text());
}

// The choices must be read first, because the rules work on the copy in Choices() and not on the
// widgets. The controls are kept on a first click so that a stopped run can give them back.
void TAllShortForm::CalcButClick() {
  ReadChoices();
  main_.GatherMessages(true);
  main_.CalculationClicked();
  const AllShortPreparation prep = rules_.CalcButClick(main_.Displays().Phase().caption);
  if (prep.firstClick) main_.KeepControlsBeforeClick();
  main_.PrepareAllBusDisplay(prep);
  // The report window turned to the all-bus buttons with the operation; the locations and
  // the method choose among them.
  ShowReportButtons();
  // Without a timer there is no timeout to end the gathering of messages, so it ends here.
  if (!prep.startTimer) {
    main_.GatherMessages(false);
    return;
  }
  setCursor(Qt::WaitCursor);
  calcBut_->setCursor(Qt::WaitCursor);
  timer_->start();
}

// A stopped run restores the report buttons and the kept controls, and takes precedence over
// reportFaults. The failure message comes last, after the cursor is back to normal and the main
// window has been repainted.
void TAllShortForm::ShortCircTimerTimer() {
  timer_->stop();
  const AllShortOutcome outcome = rules_.ShortCircTimerTimer();
  main_.GatherMessages(false);
  ShowControls(outcome.controls);
  if (outcome.stopped) {
    main_.SyncReportButtons();
    main_.GiveBackControls();
  } else if (outcome.reportFaults) {
    ShowReportButtons();
  }
  main_.ShowBadge(outcome.badge);
  unsetCursor();
  calcBut_->unsetCursor();
  main_.Repaint();
  if (outcome.failure) main_.Dialogs().Inform(*outcome.failure);
}

void TAllShortForm::ShowReportButtons() {
  // Another operation may have taken over the report window since the last click; its buttons are
  // then left as they are.
  if (main_.Diagram().Calculation().applOp != ApplOpCode::FaultAtAllBuses) return;
  TReportForm& reportForm = main_.ReportForm();
  ReportWindow& report = reportForm.Rules();
  const AllBusReportButtons& chosen = rules_.ReportButtons();
  Apply(report, &ReportButtons::bus, chosen.choice.bus);
  Apply(report, &ReportButtons::voltMet, chosen.choice.voltMet);
  Apply(report, &ReportButtons::z012, chosen.choice.z012);
  if (chosen.faults) {
    // The order must match that of chosen.faults: entry 0 goes to shortBut and entry 3 to llEarth.
    // More than four entries would read past this table.
    static constexpr bool ReportButtons::*kFaultButtons[] = {&ReportButtons::shortBut, &ReportButtons::twoShort,
                                                             &ReportButtons::earthFault, &ReportButtons::llEarth};
    for (std::size_t i = 0; i < chosen.faults->size(); ++i) Apply(report, kFaultButtons[i], (*chosen.faults)[i]);
  }
  reportForm.ShowButtonStates();
}

void TAllShortForm::showEvent(QShowEvent* event) {
  unsetCursor();
  calcBut_->unsetCursor();
  QWidget::showEvent(event);
}

// Hiding the window by whatever route unticks its menu item. The item is a QPointer and turns null
// if the action is destroyed first.
void TAllShortForm::hideEvent(QHideEvent* event) {
  if (item_ != nullptr) item_->setChecked(false);
  QWidget::hideEvent(event);
}

// Returning true swallows the event and false lets the edit handle it. Entering an edit returns
// false, so it still receives the focus after the rules have updated the grounds.
bool TAllShortForm::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr || (edit != resEdit_ && edit != reactEdit_)) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    ShowControls(rules_.EditEntered(edit == resEdit_ ? ImpedanceEdit::Resistance : ImpedanceEdit::Reactance));
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Tab and Shift+Tab move the focus, they type nothing.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  const QString text = key->text();
  // Keys without a character (arrows, Delete) are not typing.
  if (text.size() != 1 || text.front().unicode() == 0x7F) return false;
  // Characters beyond ASCII are swallowed here, before the cast to char below could turn them into
  // something else.
  if (text.front().unicode() > 0x7F) return true;
  const auto typed = static_cast<char>(text.front().unicode());
  // The filter has three outcomes: nothing swallows the key, the same character lets the edit type
  // it, and a different character is inserted in its place. In the last case the original key must
  // be swallowed, or both would appear.
  const std::optional<char> passed = FilterImpedanceKey(typed, GetDecimalSeparator());
  if (!passed) return true;
  if (*passed == typed) return false;
  edit->insert(QString(QChar(*passed)));
  return true;
}

}  // namespace netprot
