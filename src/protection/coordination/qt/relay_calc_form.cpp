/*
 * Shows the relay coordination as a tool window and hands the user's actions to `rules_`, which
 * holds the choices and the results. The `Build` methods create the widgets once and connect them;
 * when the rules announce a change, `Refresh` copies their whole view back into the widgets and
 * draws the marks on the diagram area anew. Calculations run inside the click handlers, so the
 * event loop stands still meanwhile and the status box has to paint itself. Because `Refresh`
 * touches nearly every widget, all of them must exist before the first change is heard.
 */
#include "protection/coordination/qt/relay_calc_form.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/front_note.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/tool_window_flags.h"
#include "protection/coordination/coordination_pictures.h"

namespace netprot {

namespace {

// The look of a mark; of the three, `RefreshMarks` gives only the squares a click.
enum class MarkKind { Circle, Square, Dash };

// The time between two steps of the small moving picture, in milliseconds.
constexpr int kShortImageMs = 2000;
constexpr int kSquareSide = 32;

// A picture of the window, painted on a Canvas over what lies behind it.
class CanvasPicture final : public QWidget {
 public:
  // The paint function is kept and called at every repaint, so whatever it captures must live as
  // long as the widget. The fixed size keeps a layout from stretching the picture.
  CanvasPicture(const char* name, Size size, std::function<void(Canvas&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {
    setObjectName(name);
    setFixedSize(size.width, size.height);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Declared after the painter, so it is destroyed first and never outlives what it draws with.
    QPainterCanvas canvas(painter);
    paint_(canvas);
  }

 private:
  std::function<void(Canvas&)> paint_;
};

// One mark on the diagram area: a hollow red circle, a green square (a click closes its
// line) or a dash across a forbidden bus.
class CoordinationMark final : public QWidget {
 public:
  CoordinationMark(MarkKind kind, const Rect& bounds, std::function<void()> click, QWidget* parent)
      : QWidget(parent), kind_(kind), click_(std::move(click)) {
    // The bounds are in the coordinates of the parent, here the diagram area.
    setGeometry(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    // A mark without a click lets the mouse through, so the diagram below it can still be used.
    if (!click_) setAttribute(Qt::WA_TransparentForMouseEvents);
    if (kind_ == MarkKind::Square) setToolTip("click: the fault cannot be on this line");
    // A child added to a window already on screen stays hidden until it is shown. Raising it puts
    // it above the marks made before it.
    show();
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    switch (kind_) {
      case MarkKind::Circle:
        painter.setPen(QPen(Qt::red, 1));
        // One pixel less each way: a one-pixel outline of the full width and height would lose its
        // right and bottom edges.
        painter.drawEllipse(0, 0, width() - 1, height() - 1);
        break;
      case MarkKind::Square: {
        QPainterCanvas canvas(painter);
        PaintGreenSquare(canvas, {width(), height()});
        break;
      }
      case MarkKind::Dash:
        painter.fillRect(rect(), Qt::red);
        break;
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (click_ && event->button() == Qt::LeftButton) click_();
  }

 private:
  MarkKind kind_;
  std::function<void()> click_;
};

// The button flips its own state on a click before the handler runs; `Refresh` later sets it to
// what the view says. The object name lets the widget be found from outside.
QToolButton* PressButton(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setCheckable(true);
  return button;
}

QLineEdit* Edit(const char* name, QWidget* parent, bool readOnly = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(readOnly);
  return edit;
}

QComboBox* ListBox(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  return box;
}

// Refills the list only when its entries differ, then selects the given text. With entries "T1"
// and "T2", the text "T2" selects index 1; an empty text or one not in the list gives -1, which
// selects nothing. Of equal entries the first is selected.
void SetEntries(QComboBox& box, const std::vector<std::string>& entries, const std::string& text) {
  QStringList items;
  for (const std::string& e : entries) items << ToQString(e);
  QStringList present;
  for (int i = 0; i < box.count(); ++i) present << box.itemText(i);
  if (present != items) {
    box.clear();
    box.addItems(items);
  }
  box.setCurrentIndex(text.empty() ? -1 : static_cast<int>(items.indexOf(ToQString(text))));
}

void SetText(QLineEdit& edit, const std::string& text) {
  const QString shown = ToQString(text);
  // Setting a text moves the cursor to its end, so an equal text is left alone and the user can go
  // on typing in the middle of a field while `Refresh` runs.
  if (edit.text() != shown) edit.setText(shown);
}

// A text the box may be too narrow for: its start shows, the whole of it in the tooltip.
void SetMessageText(QLineEdit& edit, const std::string& text) {
  const QString shown = ToQString(text);
  if (edit.text() == shown) return;
  edit.setText(shown);
  // After `setText` the cursor stands at the end and a long message would show its tail.
  edit.setCursorPosition(0);
  edit.setToolTip(shown);
}

// The empty style sheet gives the field its normal look back.
void SetYellow(QLineEdit& edit, bool yellow) { edit.setStyleSheet(yellow ? "background: yellow" : ""); }

}  // namespace

// The main window owns this one as its child. The diagram area is only borrowed and may be null,
// in which case no marks are drawn.
TRelayCalcForm::TRelayCalcForm(TCompSet& diagram, CoordinationState& state, AllBusFaultWindow& faultWindow,
                               RelayCalcHost& host, QWidget* diagramArea, QWidget* mainWindow)
    : QWidget(mainWindow, kToolWindowFlags), rules_(diagram, state, faultWindow, host), diagramArea_(diagramArea) {
  setObjectName("TRelayCalcForm");
  setWindowTitle("Coordination of relays");
  // Must come before the subscriptions, as `Refresh` uses the widgets without checking them.
  Build();
  changed_ = rules_.changed.Subscribe([this] { Refresh(); });
  // The search holds the program: the status box is painted now, not when it ends.
  roundShown_ = rules_.roundShown.Subscribe([this] {
    SetMessageText(*testEdit_, rules_.View().testEdit);
    // `repaint` paints at once, whereas `update` would wait for the event loop that the search is
    // holding up.
    testEdit_->repaint();
  });
  // Fills the widgets for the first time, as no change has been announced yet.
  Refresh();
  auto* shortImageTimer = new QTimer(this);
  shortImageTimer->setObjectName("ShortImageTimer");
  shortImageTimer->setInterval(kShortImageMs);
  connect(shortImageTimer, &QTimer::timeout, this, [this] {
    // The rules work out the next position and only this picture moves, so the timer needs no full
    // `Refresh`.
    rules_.ShortImageTimerTimer();
    shortSmallImg_->move(rules_.View().shortImageLeft, 0);
  });
  shortImageTimer->start();
}

TRelayCalcForm::~TRelayCalcForm() {
  // Unsubscribed first, so that no change can call `Refresh` while the window is being taken down.
  // The marks are children of the diagram area, not of this window, so they are deleted by hand
  // and the area has to live at least as long as the window.
  changed_ = {};
  for (QWidget* mark : markWidgets_) delete mark;
}

// The button starts as a child of the window; the layout it is put into moves it to the box that
// layout belongs to.
QToolButton* TRelayCalcForm::HelpButton(const char* name, CoordHelp help) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText("?");
  connect(button, &QToolButton::clicked, this, [this, help] { ShowHelp(help); });
  return button;
}

void TRelayCalcForm::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QMenu* file = menu->addMenu("File");
  // Leaving only hides the window, so its choices are still there when it is shown again;
  // `hideEvent` tells the rules.
  connect(file->addAction("E&xit"), &QAction::triggered, this, &QWidget::hide);
  QMenu* options = menu->addMenu("Options");
  initialStateItem_ = options->addAction("Initial state ?");
  initialStateItem_->setObjectName("InitialStateItem");
  initialStateItem_->setCheckable(true);
  initialStateItem_->setVisible(false);
  faultImpedanceItem_ = options->addAction("Fault Impedance");
  faultImpedanceItem_->setObjectName("FaultImpedanceItem");
  faultImpedanceItem_->setCheckable(true);
  // `triggered` comes from the user and not from `setChecked`, so `Refresh` can set the check
  // marks without calling the rules.
  connect(initialStateItem_, &QAction::triggered, this, [this] { rules_.InitialStateItemClick(); });
  connect(faultImpedanceItem_, &QAction::triggered, this, [this] { rules_.FaultImpedanceItemClick(); });
  // A plain widget has no place of its own for a menu bar, so the layout keeps it above the rows.
  layout->setMenuBar(menu);

  layout->addWidget(BuildRelays());
  layout->addWidget(BuildFault());
  layout->addWidget(BuildBuses());
  // The status takes a row of its own: its messages name what the search needs.
  testEdit_ = Edit("TestEdit", this, true);
  layout->addWidget(testEdit_);
  auto* texts = new QHBoxLayout;
  tempEdit_ = Edit("TempEdit", this, true);
  auto* refreshBut = new QPushButton("Refresh Lists", this);
  refreshBut->setObjectName("RefreshBut");
  connect(refreshBut, &QPushButton::clicked, this, [this] { rules_.RefreshButClick(); });
  texts->addWidget(tempEdit_);
  texts->addWidget(refreshBut);
  layout->addLayout(texts);

  // The "?" notes stand in a note of their own in front of the window: where their place
  // at the window's corner would hide its buttons and fields, they go beside it.
  helpMemo_ = new QPlainTextEdit(this);
  // The flags turn the note into a window of its own, while it stays a child of this one and is
  // deleted with it.
  helpMemo_->setWindowFlags(kFrontNoteFlags);
  helpMemo_->setObjectName("HelpMemo");
  helpMemo_->setReadOnly(true);
  // Showing or clicking the note must not take the focus from the field being filled in.
  helpMemo_->setFocusPolicy(Qt::NoFocus);
  helpMemo_->hide();
  // Both are watched because mouse presses on the text arrive at the viewport, while leaving the
  // note is looked for on the note itself.
  helpMemo_->viewport()->installEventFilter(this);
  helpMemo_->installEventFilter(this);
}

// Makes the two transformer rows, the current setting and the picture beside them. Each
// transformer can be chosen by pressing its button and clicking the diagram or from its list; the
// read-only field shows the one the view names.
QWidget* TRelayCalcForm::BuildRelays() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel("Parameters calculated for relay of this current trafo (zone A-B)", box), 0, 0, 1, 4);
  measureBut_ = PressButton("MeasureBut", "press here and click CT...", box);
  measureEdit_ = Edit("MeasureEdit", box, true);
  measureBox_ = ListBox("MeasureBox", box);
  grid->addWidget(measureBut_, 1, 0);
  grid->addWidget(measureEdit_, 1, 1);
  grid->addWidget(new QLabel("OR select  CT", box), 1, 2);
  grid->addWidget(measureBox_, 1, 3);
  grid->addWidget(HelpButton("HelpCalcRelayBut", CoordHelp::CalcRelay), 1, 4);
  grid->addWidget(new QLabel("Parameters coordinated with relay of this current trafo (zone C-D)", box), 2, 0, 1, 4);
  referenceBut_ = PressButton("ReferenceBut", "press here and click CT", box);
  referenceEdit_ = Edit("ReferenceEdit", box, true);
  referenceBox_ = ListBox("ReferenceBox", box);
  grid->addWidget(referenceBut_, 3, 0);
  grid->addWidget(referenceEdit_, 3, 1);
  grid->addWidget(referenceBox_, 3, 3);
  grid->addWidget(HelpButton("HelpCoordRelayBut", CoordHelp::CoordRelay), 3, 4);
  grid->addWidget(new QLabel("Current setting (A)", box), 4, 0);
  currentEdit_ = Edit("CurrentEdit", box);
  measureLabel_ = new QLabel(box);
  measureLabel_->setObjectName("MeasureLabel");
  measCurrEdit_ = Edit("MeasCurrEdit", box, true);
  maxLabel_ = new QLabel("Max.", box);
  maxLabel_->setObjectName("MaxLabel");
  grid->addWidget(currentEdit_, 4, 1);
  grid->addWidget(measureLabel_, 4, 2);
  grid->addWidget(measCurrEdit_, 4, 3);
  grid->addWidget(maxLabel_, 4, 4);
  grid->addWidget(HelpButton("HelpCurrentBut", CoordHelp::Current), 4, 5);
  // Which picture shows is decided at each painting, so after a change of the view an `update` of
  // this widget is enough.
  coordImg_ = new CanvasPicture(
      "CoordImg", kPrinciplePictureSize,
      [this](Canvas& canvas) {
        if (rules_.View().coordPicture == CoordPicture::Warn)
          PaintWarnPicture(canvas);
        else
          PaintPrinciplePicture(canvas);
      },
      box);
  // Column 6 across rows 0 to 4, to the right of everything else in this grid.
  grid->addWidget(coordImg_, 0, 6, 5, 1, Qt::AlignTop);

  // `clicked` is raised by a click but not by `setChecked`, so the states `Refresh` sets do not
  // come back to the rules as presses.
  connect(measureBut_, &QToolButton::clicked, this, [this](bool down) { rules_.PressMeasureBut(down); });
  connect(referenceBut_, &QToolButton::clicked, this, [this](bool down) { rules_.PressReferenceBut(down); });
  // `activated` reports only the user's choice; refilling the list or setting its index in
  // `SetEntries` does not raise it.
  connect(measureBox_, &QComboBox::activated, this, [this](int i) { rules_.MeasureBoxChange(i); });
  connect(referenceBox_, &QComboBox::activated, this, [this](int i) { rules_.ReferenceBoxChange(i); });
  // `textEdited` stays silent when the program sets the text, so a value coming from the rules is
  // not sent back to them as typing.
  connect(currentEdit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.CurrentEditChange(FromQString(text)); });
  return box;
}

// Makes the part for a fault on one given line: the choice of line, the fault type, the current
// compared, the initial state and the fault impedance. Boxes that do not apply to the present
// choice are hidden by `Refresh`, not left out here.
QWidget* TRelayCalcForm::BuildFault() {
  auto* box = new QGroupBox("Fault on given line", this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel("Fault at :", box), 0, 0);
  faultEdit_ = Edit("FaultEdit", box, true);
  faultBox_ = ListBox("FaultBox", box);
  fault2Box_ = ListBox("Fault2Box", box);
  grid->addWidget(faultEdit_, 0, 1);
  grid->addWidget(new QLabel("OR select transmission line", box), 1, 0);
  grid->addWidget(faultBox_, 1, 1);
  grid->addWidget(new QLabel("OR select transm. OF mutual impedance lines", box), 2, 0);
  grid->addWidget(fault2Box_, 2, 1);
  lineBox_ = new QWidget(box);
  lineBox_->setObjectName("LineBox");
  auto* sections = new QHBoxLayout(lineBox_);
  sections->addWidget(new QLabel("line", lineBox_));
  for (int k = 1; k <= 8; ++k) {
    const QByteArray name = "Sect" + QByteArray::number(k) + "But";
    QToolButton* button = PressButton(name.constData(), "", lineBox_);
    button->setText(QString::number(k));
    sections->addWidget(button);
    sectButs_[static_cast<std::size_t>(k - 1)] = button;
    connect(button, &QToolButton::clicked, this, [this, k] { rules_.SectButClick(k); });
  }
  grid->addWidget(lineBox_, 3, 0, 1, 2);

  auto* types = new QHBoxLayout;
  // The order must be that of `CoordFaultType`, because the index is cast to it here and compared
  // with it in `Refresh`. Moving an entry would make its button choose another fault type.
  const std::array<std::pair<const char*, const char*>, 4> typeNames{
      {{"ThreePhaseBut", "3ph"}, {"LineLineBut", "LL"}, {"LineEarthBut", "LE"}, {"LLEBut", "LLE"}}};
  for (std::size_t i = 0; i < typeNames.size(); ++i) {
    QToolButton* button = PressButton(typeNames[i].first, typeNames[i].second, box);
    types->addWidget(button);
    faultTypeButs_[i] = button;
    connect(button, &QToolButton::clicked, this,
            [this, i] { rules_.SetFaultType(static_cast<CoordFaultType>(i)); });
  }
  grid->addLayout(types, 4, 0, 1, 2);
  sequenceBox_ = new QGroupBox(" Sequence or phase current ", box);
  sequenceBox_->setObjectName("SequenceBox");
  auto* sequence = new QHBoxLayout(sequenceBox_);
  // The caption is also the value: it goes to `SetSequence` as it stands, and `Refresh` compares
  // it with the view to press the right button. A changed caption therefore changes the choice
  // itself.
  for (const char* choice : {"+", "-", "0*3", "a", "max(a,b,c)"}) {
    QToolButton* button = PressButton("", choice, sequenceBox_);
    sequence->addWidget(button);
    sequenceButs_.push_back(button);
    connect(button, &QToolButton::clicked, this, [this, choice] {
      rules_.SetSequence(choice);
      // The clicked button has flipped itself and the others have not moved; the refresh leaves
      // pressed only the one whose caption the view holds.
      Refresh();
    });
  }
  grid->addWidget(sequenceBox_, 5, 0, 1, 2);
  methodBox_ = new QGroupBox("   Initial State ? ", box);
  methodBox_->setObjectName("MethodBox");
  initBut_ = PressButton("InitBut", "old init.state", methodBox_);
  initBut_->setToolTip("Use precalculated initial state");
  (new QHBoxLayout(methodBox_))->addWidget(initBut_);
  // `toggled` is also raised when `Refresh` changes the state, so the rules can be called from
  // inside it; `refreshing_` then stops a second run.
  connect(initBut_, &QToolButton::toggled, this, [this](bool down) { rules_.SetInitialState(down); });
  grid->addWidget(methodBox_, 6, 0);
  impedanceBox_ = new QGroupBox("Fault Impedance (Ohm)", box);
  impedanceBox_->setObjectName("ImpedanceBox");
  auto* impedance = new QHBoxLayout(impedanceBox_);
  resEdit_ = Edit("ResEdit", impedanceBox_);
  reactEdit_ = Edit("ReactEdit", impedanceBox_);
  impedance->addWidget(new QLabel("Za = ", impedanceBox_));
  impedance->addWidget(resEdit_);
  impedance->addWidget(new QLabel("+j", impedanceBox_));
  impedance->addWidget(reactEdit_);
  // Each key stroke goes to the rules as text; whether it reads as a number comes back in the
  // view, and `Refresh` colours the field yellow if it does not.
  connect(resEdit_, &QLineEdit::textEdited, this, [this](const QString& t) { rules_.ResEditChange(FromQString(t)); });
  connect(reactEdit_, &QLineEdit::textEdited, this,
          [this](const QString& t) { rules_.ReactEditChange(FromQString(t)); });
  // Entering a box clears its unreadable mark.
  resEdit_->installEventFilter(this);
  reactEdit_->installEventFilter(this);
  grid->addWidget(impedanceBox_, 6, 1);

  auto* buttons = new QHBoxLayout;
  calcBut_ = new QPushButton("calculate 2", box);
  calcBut_->setObjectName("CalcBut");
  calcBut_->setToolTip("Calculte : Fault on given line");
  multiBut_ = new QPushButton("multi Z", box);
  multiBut_->setObjectName("MultiBut");
  // Kept as a member, unlike most help buttons, because it is shown and hidden together with
  // "multi Z".
  helpSingleMultiZBut_ = HelpButton("HelpSingleMultiZBut", CoordHelp::SingleMultiZ);
  buttons->addWidget(calcBut_);
  buttons->addWidget(HelpButton("HelpCalcSingleBut", CoordHelp::CalcSingle));
  buttons->addWidget(multiBut_);
  buttons->addWidget(helpSingleMultiZBut_);
  grid->addLayout(buttons, 7, 0, 1, 2);

  connect(faultBox_, &QComboBox::activated, this, [this](int i) { rules_.FaultBoxChange(i); });
  connect(fault2Box_, &QComboBox::activated, this, [this](int i) { rules_.Fault2BoxChange(i); });
  // The calculation runs inside this handler and returns only when it is done, so the waiting
  // cursor is set before it and taken off after it.
  connect(calcBut_, &QPushButton::clicked, this, [this] {
    setCursor(Qt::WaitCursor);
    rules_.CalcButClick();
    unsetCursor();
  });
  connect(multiBut_, &QPushButton::clicked, this, [this] { rules_.MultiButClick(); });
  return box;
}

// Makes the part for a fault somewhere between two buses: the choice of buses, the check for
// parallel paths, the calculation and the tools for the marks on the diagram.
QWidget* TRelayCalcForm::BuildBuses() {
  auto* box = new QGroupBox("Fault somewhere between buses", this);
  auto* grid = new QGridLayout(box);
  upstreamBusBut_ = PressButton("UpstreamBusBut", "press and click bus", box);
  downstreamBusBut_ = PressButton("DownstreamBusBut", "press and click bus", box);
  forbiddenBusBut_ = PressButton("ForbiddenBusBut", "press and click bus", box);
  upstreamBusEdit_ = Edit("UpstreamBusEdit", box, true);
  downstreamBusEdit_ = Edit("DownstreamBusEdit", box, true);
  grid->addWidget(new QLabel("upstream bus", box), 0, 0);
  grid->addWidget(upstreamBusBut_, 0, 1);
  grid->addWidget(upstreamBusEdit_, 0, 2);
  grid->addWidget(HelpButton("HelpUpDownBusesBut", CoordHelp::UpDownBuses), 0, 3);
  grid->addWidget(new QLabel("downstream bus", box), 1, 0);
  grid->addWidget(downstreamBusBut_, 1, 1);
  grid->addWidget(downstreamBusEdit_, 1, 2);
  grid->addWidget(new QLabel("forbidden bus", box), 2, 0);
  grid->addWidget(forbiddenBusBut_, 2, 1);
  exBusResetBut_ = new QToolButton(box);
  exBusResetBut_->setObjectName("ExBusResetBut");
  exBusResetBut_->setText("Reset");
  exBusResetBut_->setToolTip("reset \"forbidden\" buses");
  warnBut_ = new QToolButton(box);
  warnBut_->setObjectName("WarnBut");
  warnBut_->setText("warning");
  grid->addWidget(exBusResetBut_, 2, 2);
  grid->addWidget(warnBut_, 2, 3);
  grid->addWidget(HelpButton("HelpForbiddenBut", CoordHelp::Forbidden), 2, 4);

  auto* buttons = new QHBoxLayout;
  checkParallelBut_ = PressButton("CheckParallelBut", "====", box);
  checkParallelBut_->setToolTip("check parallel paths");
  markImg_ = new QWidget(box);
  markImg_->setObjectName("MarkImg");
  markImg_->setStyleSheet("background: lime");
  auto* frame = new QHBoxLayout(markImg_);
  // The margin leaves 4 pixels of the box free around the button, and that strip is seen as a lime
  // frame when parallel paths are marked.
  frame->setContentsMargins(4, 4, 4, 4);
  linesCalcBut_ = new QPushButton("calculate 1 ", markImg_);
  linesCalcBut_->setObjectName("LinesCalcBut");
  linesCalcBut_->setToolTip("Calculate : Fault between buses");
  // A style sheet also applies to the children of its widget, so without a background of its own
  // the button would turn lime with the frame.
  linesCalcBut_->setStyleSheet("background: palette(button)");
  frame->addWidget(linesCalcBut_);
  multiZBut_ = new QPushButton("multi Z", box);
  multiZBut_->setObjectName("MultiZBut");
  helpMultiMultiZBut_ = HelpButton("HelpMultiMultiZBut", CoordHelp::MultiMultiZ);
  markResetBut_ = new QToolButton(box);
  markResetBut_->setObjectName("MarkResetBut");
  markResetBut_->setToolTip("Reset marker for multiple paths");
  markResetBut_->setStyleSheet("background: green");
  helpGreenSquareBut_ = HelpButton("HelpGreenSquareBut", CoordHelp::GreenSquare);
  greenSquareImg_ = new CanvasPicture(
      "GreenSquareImg", {kSquareSide, kSquareSide},
      [](Canvas& canvas) { PaintGreenSquare(canvas, {kSquareSide, kSquareSide}); }, box);
  faultMarkHideBut_ = new QToolButton(box);
  faultMarkHideBut_->setObjectName("FaultMarkHideBut");
  faultMarkHideBut_->setText("o");
  faultMarkHideBut_->setToolTip("Hide markers for fault positions");
  helpFaultMarkBut_ = HelpButton("HelpFaultMarkBut", CoordHelp::FaultMark);
  buttons->addWidget(checkParallelBut_);
  buttons->addWidget(HelpButton("HelpParallelBut", CoordHelp::Parallel));
  buttons->addWidget(markImg_);
  buttons->addWidget(HelpButton("HelpCalcMultiBut", CoordHelp::CalcMulti));
  buttons->addWidget(multiZBut_);
  buttons->addWidget(helpMultiMultiZBut_);
  buttons->addWidget(markResetBut_);
  buttons->addWidget(greenSquareImg_);
  buttons->addWidget(helpGreenSquareBut_);
  buttons->addWidget(faultMarkHideBut_);
  buttons->addWidget(helpFaultMarkBut_);
  grid->addLayout(buttons, 3, 0, 1, 5);
  linesImg_ = new CanvasPicture("LinesImg", kLinesPictureSize, PaintLinesPicture, box);
  // A child of the lines picture, so it slides over that picture, is cut off at its edges and
  // takes its position in that picture's coordinates.
  shortSmallImg_ = new CanvasPicture("ShortSmallImg", kShortPictureSize, PaintShortPicture, linesImg_);
  shortSmallImg_->move(rules_.View().shortImageLeft, 0);
  grid->addWidget(linesImg_, 4, 0, 1, 3);

  connect(upstreamBusBut_, &QToolButton::clicked, this,
          [this](bool down) { rules_.PressUpstreamBusBut(down); });
  connect(downstreamBusBut_, &QToolButton::clicked, this,
          [this](bool down) { rules_.PressDownstreamBusBut(down); });
  connect(forbiddenBusBut_, &QToolButton::clicked, this,
          [this](bool down) { rules_.PressForbiddenBusBut(down); });
  connect(exBusResetBut_, &QToolButton::clicked, this, [this] { rules_.ExBusResetButClick(); });
  // The rules come first, as they decide which picture the view asks for; the update then paints
  // it. Leaving the note is reported in `eventFilter`, which paints the picture again.
  connect(warnBut_, &QToolButton::clicked, this, [this] {
    rules_.WarnButClick();
    ShowHelp(CoordHelp::Warn);
    coordImg_->update();
  });
  // Listens to `toggled`, so a state set by `Refresh` reaches the rules too; the guard in
  // `Refresh` keeps this from going round in circles.
  connect(checkParallelBut_, &QToolButton::toggled, this, [this](bool down) { rules_.SetCheckParallel(down); });
  connect(linesCalcBut_, &QPushButton::clicked, this, [this] {
    setCursor(Qt::WaitCursor);
    rules_.LinesCalcButClick();
    unsetCursor();
  });
  connect(multiZBut_, &QPushButton::clicked, this, [this] { rules_.MultiZButClick(); });
  connect(markResetBut_, &QToolButton::clicked, this, [this] { rules_.MarkResetButClick(); });
  connect(faultMarkHideBut_, &QToolButton::clicked, this, [this] { rules_.FaultMarkHideButClick(); });
  return box;
}

// One note serves all the help buttons: a new text replaces the one before, even while the note is
// open.
void TRelayCalcForm::ShowHelp(CoordHelp help) {
  QStringList lines;
  for (const std::string& line : CoordHelpLines(help)) lines << ToQString(line);
  helpMemo_->setPlainText(lines.join('\n'));
  ShowFrontNote(*helpMemo_, this, *this, QRect(2, 2, 337, 200));
}

// Serves the two impedance fields, the note and the note's viewport. True ends an event here; the
// others go on to the widget, so typing in the fields works as usual.
bool TRelayCalcForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == resEdit_) rules_.ResEditEnter();
    if (watched == reactEdit_) rules_.ReactEditEnter();
  }
  // Tested on the note alone and not on its viewport, so one leaving is reported once. The event
  // is not used up.
  if (watched == helpMemo_ && event->type() == QEvent::Leave) {
    rules_.HelpMemoExit();
    coordImg_->update();
  }
  if (watched == helpMemo_->viewport() || watched == helpMemo_) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The event may come from the viewport, whose origin differs from the note's, so the point
      // goes by way of screen coordinates.
      const QPoint at = helpMemo_->mapFromGlobal(mouse->globalPosition().toPoint());
      // The top left corner, 32 by 20 pixels, works as a close button: a press at (31, 19) hides
      // the note, one at (32, 5) starts a drag.
      if (at.x() < 32 && at.y() < 20) {
        helpMemo_->hide();
        return true;
      }
      // Remembers where the note was gripped, in its own coordinates. The press still goes on to
      // the text.
      memoGrip_ = at;
    } else if (event->type() == QEvent::MouseMove) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->buttons() & Qt::LeftButton) {
        const QPoint at = helpMemo_->mapFromGlobal(mouse->globalPosition().toPoint());
        // Moves the note until the grip is under the pointer again: gripped at (100, 50) with the
        // pointer now at (110, 45), it goes 10 right and 5 up. The grip stays the same through the
        // drag, so the steps do not add up to an error.
        helpMemo_->move(helpMemo_->pos() + at - memoGrip_);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The window manager minimising and restoring the window (with the program's other windows)
// neither closes nor opens it: only the program's own hides and shows do.
void TRelayCalcForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous event comes from the window system, not from a call in the program.
  if (event->spontaneous()) return;
  // The menu item is optional; without one the rules are still told.
  if (menuItem_ != nullptr) menuItem_->setChecked(true);
  rules_.FormShow();
}

void TRelayCalcForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  // The callback may be unset, which counts as not closing. When it says the program is closing,
  // the menu item keeps its check and the rules learn of it through the argument.
  const bool closing = closing_ && closing_();
  if (!closing && menuItem_ != nullptr) menuItem_->setChecked(false);
  rules_.FormHide(closing);
}

void TRelayCalcForm::Refresh() {
  // Setting a toggle button below can call the rules, and their change would start this method
  // again from within; such a nested call returns at once.
  if (refreshing_) return;
  refreshing_ = true;
  // A reference and not a copy, so each line below reads the view as it is at that moment.
  const RelayCalcView& v = rules_.View();
  SetText(*measureEdit_, v.measureEdit);
  measureLabel_->setText(ToQString(v.measureLabel));
  SetText(*measCurrEdit_, v.measCurrEdit);
  SetText(*referenceEdit_, v.referenceEdit);
  SetText(*currentEdit_, v.currentEdit);
  SetYellow(*currentEdit_, v.currentSettingUnreadable);
  SetText(*faultEdit_, v.faultEdit);
  SetText(*upstreamBusEdit_, v.upstreamBusEdit);
  SetText(*downstreamBusEdit_, v.downstreamBusEdit);
  SetMessageText(*testEdit_, v.testEdit);
  SetMessageText(*tempEdit_, v.tempEdit);
  SetText(*resEdit_, v.resEdit);
  SetText(*reactEdit_, v.reactEdit);
  SetYellow(*resEdit_, v.faultResistanceUnreadable);
  SetYellow(*reactEdit_, v.faultReactanceUnreadable);
  // The press buttons follow the view, so one is released here as soon as the rules no longer wait
  // for its click on the diagram.
  measureBut_->setChecked(v.measureDown);
  referenceBut_->setChecked(v.referenceDown);
  upstreamBusBut_->setChecked(v.upstreamDown);
  downstreamBusBut_->setChecked(v.downstreamDown);
  forbiddenBusBut_->setChecked(v.forbiddenDown);
  checkParallelBut_->setChecked(v.checkParallelDown);
  initBut_->setChecked(v.initDown);
  for (std::size_t i = 0; i < faultTypeButs_.size(); ++i)
    faultTypeButs_[i]->setChecked(static_cast<std::size_t>(v.faultType) == i);
  // At most one button matches, as the five captions differ.
  for (QToolButton* button : sequenceButs_) button->setChecked(FromQString(button->text()) == v.sequence);
  sequenceBox_->setVisible(SequenceChoiceApplies(v.faultType));
  methodBox_->setVisible(v.initialStateAsked);
  initialStateItem_->setChecked(v.initialStateAsked);
  impedanceBox_->setVisible(v.faultImpedanceGiven);
  faultImpedanceItem_->setChecked(v.faultImpedanceGiven);
  lineBox_->setVisible(v.faultOnMutualLine);
  for (std::size_t k = 0; k < sectButs_.size(); ++k) {
    // k counts from 0, `sectionButtons` is a number of buttons and `sectionDown` counts from 1.
    // With 3 and 2 the first three buttons show and the second is pressed; a `sectionDown` of 0
    // presses none.
    sectButs_[k]->setVisible(static_cast<int>(k) < v.sectionButtons);
    sectButs_[k]->setChecked(static_cast<int>(k) + 1 == v.sectionDown);
  }
  // Each "multi Z" button is shown or hidden together with its help button.
  multiBut_->setVisible(v.multiZOnLineOffered);
  helpSingleMultiZBut_->setVisible(v.multiZOnLineOffered);
  multiZBut_->setVisible(v.multiZOnPathOffered);
  helpMultiMultiZBut_->setVisible(v.multiZOnPathOffered);
  maxLabel_->setVisible(v.maxLabelVisible);
  exBusResetBut_->setVisible(v.forbiddenBusesChosen);
  warnBut_->setVisible(v.forbiddenBusesChosen);
  faultMarkHideBut_->setVisible(v.faultCirclesMarked);
  helpFaultMarkBut_->setVisible(v.faultCirclesMarked);
  markImg_->setAutoFillBackground(v.parallelPathsMarked);
  // The empty style takes the lime frame away, and the button inside stays usable either way.
  markImg_->setStyleSheet(v.parallelPathsMarked ? "background: lime" : "");
  markResetBut_->setVisible(v.parallelPathsMarked);
  greenSquareImg_->setVisible(v.parallelPathsMarked);
  helpGreenSquareBut_->setVisible(v.parallelPathsMarked);
  // The picture reads the view only while painting, so it has to be asked to paint again.
  coordImg_->update();
  // Both transformer lists offer the same entries and differ only in the one selected.
  SetEntries(*measureBox_, v.ctEntries, v.measureBoxText);
  SetEntries(*referenceBox_, v.ctEntries, v.referenceBoxText);
  SetEntries(*faultBox_, v.lineEntries, v.faultBoxText);
  SetEntries(*fault2Box_, v.mutualEntries, v.fault2BoxText);
  RefreshMarks();
  // The chosen transformers' labels change their look.
  if (diagramArea_ != nullptr) diagramArea_->update();
  refreshing_ = false;
}

void TRelayCalcForm::RefreshMarks() {
  // The marks are deleted at once and made anew at each refresh, so no mark may start a refresh
  // directly from its own mouse handler.
  for (QWidget* mark : markWidgets_) delete mark;
  markWidgets_.clear();
  if (diagramArea_ == nullptr) return;
  const RelayCalcMarks& marks = rules_.Marks();
  // Circles come first, then dashes, then squares. Each new mark raises itself, so the squares lie
  // on top and can be clicked where marks overlap.
  for (const Rect& r : marks.circles)
    markWidgets_.push_back(new CoordinationMark(MarkKind::Circle, r, {}, diagramArea_));
  for (const Rect& r : marks.dashes) markWidgets_.push_back(new CoordinationMark(MarkKind::Dash, r, {}, diagramArea_));
  // i is the index in the rules' own list, hidden squares included, because `GreenSquareClick`
  // expects that one. If square 0 is hidden and square 1 visible, the first widget made passes 1.
  for (std::size_t i = 0; i < marks.squares.size(); ++i) {
    if (!marks.squares[i].visible) continue;
    // The click is posted: the square goes away with the refresh it causes.
    markWidgets_.push_back(new CoordinationMark(
        MarkKind::Square, marks.squares[i].bounds,
        [this, i] { QMetaObject::invokeMethod(this, [this, i] { rules_.GreenSquareClick(i); }, Qt::QueuedConnection); },
        diagramArea_));
  }
}

}  // namespace netprot
