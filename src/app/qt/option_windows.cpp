/*
 * Builds three tool windows over the open diagram: one for the units of results, one for the
 * component labels and one for the notes. The first two work through a state object: the widgets
 * are read into it, it carries out accept or cancel, and the handlers write it back to the widgets
 * and have the main window repaint. The notes window has no such step, as each edit goes straight
 * into the diagram's note lines. All three constructors end by registering the window with the
 * main window.
 */
#include "app/qt/option_windows.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/qt/main_window.h"
#include "model/diagram/diagram_refresh.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/tool_window_flags.h"

namespace netprot {

namespace {

// Registers a window with the main window in its place of the start-up order.
void Register(QWidget& window, const char* windowClass, const char* marks, const char* caption, Tpelmoo& main) {
  window.setObjectName(QString::fromLatin1(windowClass));
  window.setWindowTitle(QString::fromLatin1(caption));
  window.setWindowFlag(Qt::WindowStaysOnTopHint);
  main.RegisterProgramWindow(windowClass, &window);
  main.Startup().AddMarks(marks);
}

// A box of radio buttons, ids in order; the first is checked.
QButtonGroup* RadioBox(QWidget& owner, QLayout& into, const char* title, std::initializer_list<const char*> captions,
                       std::initializer_list<const char*> labels = {}) {
  auto* box = new QGroupBox(QString::fromLatin1(title), &owner);
  auto* grid = new QGridLayout(box);
  auto* group = new QButtonGroup(box);
  // The id is the grid row as well as the number that Checked returns, so the order of the
  // captions decides which number a choice is stored as. For the power box, "[ k VA ]" is 1.
  int id = 0;
  for (const char* caption : captions) {
    auto* radio = new QRadioButton(QString::fromLatin1(caption), box);
    radio->setObjectName(QString::fromLatin1(caption));
    group->addButton(radio, id);
    grid->addWidget(radio, id, 0);
    ++id;
  }
  // Labels fill columns 1 and 2 row by row, beside the radio button of that row. The six power
  // labels put "[ k W ]" and "[ k VAr ]" in row 1, next to "[ k VA ]".
  int row = 0;
  int column = 1;
  for (const char* label : labels) {
    grid->addWidget(new QLabel(QString::fromLatin1(label), box), row, column);
    if (++column > 2) {
      column = 1;
      ++row;
    }
  }
  // Needs at least one caption, as button 0 must exist.
  group->button(0)->setChecked(true);
  into.addWidget(box);
  return group;
}

// An id without a button leaves the present choice as it is.
void Check(QButtonGroup* group, int id) {
  if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

// Qt gives -1 when nothing is checked; that counts as the first choice, 0.
int Checked(const QButtonGroup* group) { return group->checkedId() < 0 ? 0 : group->checkedId(); }

QPushButton* Button(QWidget& owner, QLayout& into, const char* caption, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(caption), &owner);
  button->setObjectName(QString::fromLatin1(name));
  into.addWidget(button);
  return button;
}

}  // namespace

TUnitsForm::TUnitsForm(Tpelmoo& mainWindow) : QWidget(&mainWindow, kToolWindowFlags), main_(mainWindow) {
  auto* layout = new QVBoxLayout(this);
  current_ = RadioBox(*this, *layout, "Current", {"[ A ]", "[ k A ]"});
  voltage_ = RadioBox(*this, *layout, "Voltage", {"[ V ]", "[ k V ]"});
  power_ = RadioBox(*this, *layout, "Power", {"[ VA ]", "[ k VA ]", "[ MVA ]"},
                    {"[ W ]", "[ VAr ]", "[ k W ]", "[ k VAr ]", "[ MW ]", "[ MVAr ]"});
  auto* buttons = new QHBoxLayout;
  connect(Button(*this, *buttons, "OK", "OKBut"), &QPushButton::clicked, this, &TUnitsForm::OKButClick);
  connect(Button(*this, *buttons, "Cancel", "CancelBut"), &QPushButton::clicked, this, &TUnitsForm::CancelButClick);
  layout->addLayout(buttons);
  Register(*this, "TUnitsForm", "U", "Units of Results   ( NOT Input !)", mainWindow);
}

void TUnitsForm::showEvent(QShowEvent* event) {
  // A diagram read since the last visit may hold other units; show what it holds so that
  // OK never silently changes them.
  dialog_.shown = ReadResultUnits(main_.Diagram().Settings());
  // Must come before FormActivate, which reads the buttons back into dialog_.shown: the other way
  // round, the old buttons would overwrite the units just read from the diagram.
  ShowChoices();
  FormActivate();
  QWidget::showEvent(event);
}

bool TUnitsForm::event(QEvent* event) {
  // Cancel goes back to what was shown when the window last became active.
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(event);
}

// Reads the buttons first, so that Activate works on the choices as they stand on the screen.
void TUnitsForm::FormActivate() {
  ReadChoices();
  dialog_.Activate();
}

void TUnitsForm::ShowChoices() {
  Check(current_, dialog_.shown.current);
  Check(voltage_, dialog_.shown.voltage);
  Check(power_, dialog_.shown.power);
}

// Filled by position: the order here must stay that of the fields current, voltage and power.
void TUnitsForm::ReadChoices() { dialog_.shown = {Checked(current_), Checked(voltage_), Checked(power_)}; }

void TUnitsForm::OKButClick() {
  ReadChoices();
  const UnitTexts texts = dialog_.Accept(main_.Diagram().Settings());
  // The menu and the label are looked up by object name and skipped when not found, so renaming
  // either one silently ends its update.
  if (auto* menu = main_.findChild<QAction*>(QStringLiteral("UnitsMenu")))
    menu->setText(ToQString(texts.MenuCaption()));
  if (QWidget* timeDiff = main_.ProgramWindow("TTimeDiffForm"))
    if (auto* label = timeDiff->findChild<QLabel*>(QStringLiteral("CurrentUnitLabel")))
      label->setText(ToQString(texts.timeDiffCurrent));
  main_.Displays().UnitsChanged();
  main_.Repaint();
  hide();
}

// Puts the buttons back as well, or they would go on showing the dropped choices. The diagram's
// settings are not passed on here; that happens in OKButClick.
void TUnitsForm::CancelButClick() {
  dialog_.Cancel();
  ShowChoices();
  hide();
}

TLabelForm::TLabelForm(Tpelmoo& mainWindow) : QWidget(&mainWindow, kToolWindowFlags), main_(mainWindow) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  constexpr int kRows = 12;
  for (int i = 0; i < kLabelTypeCount; ++i) {
    const auto& box = options_.Boxes()[static_cast<std::size_t>(i)];
    auto* check = new QCheckBox(ToQString(box.caption), this);
    check->setChecked(box.checked);
    boxes_[static_cast<std::size_t>(i)] = check;
    // Fills column by column, 12 to a column: box 13 lands in row 13 % 12 = 1, column 13 / 12 = 1.
    grid->addWidget(check, i % kRows, i / kRows);
  }
  layout->addLayout(grid);
  filterBox_ = new QCheckBox(ToQString("Show only filtered (\xA4)"), this);
  filterBox_->setObjectName(QStringLiteral("FilterBox"));
  layout->addWidget(filterBox_);
  auto* buttons = new QHBoxLayout;
  connect(Button(*this, *buttons, "OK", "OKBut"), &QPushButton::clicked, this, &TLabelForm::OKButClick);
  connect(Button(*this, *buttons, "Apply", "ApplyBut"), &QPushButton::clicked, this, &TLabelForm::ApplyButClick);
  connect(Button(*this, *buttons, "Cancel", "CancelBut"), &QPushButton::clicked, this, &TLabelForm::CancelButClick);
  connect(Button(*this, *buttons, "Set All", "SetBut"), &QPushButton::clicked, this, &TLabelForm::SetButClick);
  connect(Button(*this, *buttons, "Clear All", "ClearBut"), &QPushButton::clicked, this, &TLabelForm::ClearButClick);
  connect(Button(*this, *buttons, "Hint", "HintBut"), &QPushButton::clicked, this, &TLabelForm::HintButClick);
  layout->addLayout(buttons);

  // Floats over the boxes at top 16; a press in its "( X )" corner closes it.
  hintMemo_ = new QPlainTextEdit(this);
  hintMemo_->setObjectName(QStringLiteral("HintMemo"));
  hintMemo_->setReadOnly(true);
  hintMemo_->setPlainText(
      QStringLiteral("( X )\nChecked types show their labels on the diagram.\nApply redraws the labels, OK applies and "
                     "closes,\nCancel goes back to the state seen when the window opened."));
  hintMemo_->move(0, 16);
  hintMemo_->resize(360, 120);
  // Mouse presses on a text edit arrive at its viewport, so the filter sits there and not on the
  // memo itself.
  hintMemo_->viewport()->installEventFilter(this);
  hintMemo_->hide();

  options_.Bind(mainWindow.Diagram().GetPalette());
  Register(*this, "TLabelForm", "l", "Show labels of...", mainWindow);
  mainWindow.Windows().labels = this;
}

// Boxes and options are matched by index, in the order the constructor made them. Handlers that
// end in ShowBoxes call this first, or ticks not yet applied would be overwritten; CancelButClick
// leaves it out because it means to drop them.
void TLabelForm::ReadBoxes() {
  for (std::size_t i = 0; i < boxes_.size(); ++i) options_.Boxes()[i].checked = boxes_[i]->isChecked();
  options_.filterOnly = filterBox_->isChecked();
}

// The memo lies over the check boxes, so it is raised whenever it is visible.
void TLabelForm::ShowBoxes() {
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(options_.Boxes()[i].checked);
  filterBox_->setChecked(options_.filterOnly);
  hintMemo_->setVisible(options_.hintVisible);
  if (options_.hintVisible) hintMemo_->raise();
}

void TLabelForm::showEvent(QShowEvent* event) {
  options_.Show();
  ShowBoxes();
  QWidget::showEvent(event);
}

// The main window's button is asked afresh on each call; while it is down, false is passed
// whatever the boxes say.
void TLabelForm::ShowLabels() {
  ShowComponentLabels(main_.Diagram(), !main_.HideLabelsDown(), options_.filterOnly);
  main_.Repaint();
}

// Leaves the window open, so that choices can be tried on the diagram.
void TLabelForm::ApplyButClick() {
  ReadBoxes();
  options_.Apply();
  ShowLabels();
}

void TLabelForm::OKButClick() {
  ReadBoxes();
  options_.Accept();
  ShowBoxes();
  ShowLabels();
  hide();
}

// Redraws the labels too, since an earlier Apply may already have changed them on the diagram.
void TLabelForm::CancelButClick() {
  options_.Cancel();
  ShowBoxes();
  ShowLabels();
  hide();
}

// Changes the ticks without calling ShowLabels: the labels are not redrawn until Apply, OK or
// Cancel.
void TLabelForm::SetButClick() {
  ReadBoxes();
  options_.SetAll();
  ShowBoxes();
}

void TLabelForm::ClearButClick() {
  ReadBoxes();
  options_.ClearAll();
  ShowBoxes();
}

void TLabelForm::HintButClick() {
  ReadBoxes();
  options_.ToggleHint();
  ShowBoxes();
}

// Handles presses that reach the form itself and hides the hint wherever they land. Presses on the
// memo's text go through eventFilter instead.
void TLabelForm::mousePressEvent(QMouseEvent* event) {
  ReadBoxes();
  options_.hintVisible = false;
  ShowBoxes();
  QWidget::mousePressEvent(event);
}

bool TLabelForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == hintMemo_->viewport() && event->type() == QEvent::MouseButtonPress) {
    // The position is relative to the viewport, so (0, 0) is the top left of the memo's text area,
    // where "( X )" stands.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    ReadBoxes();
    options_.HintMemoPressed(at.x(), at.y());
    ShowBoxes();
  }
  // The press is passed on after it was looked at, so the memo still gets it.
  return QWidget::eventFilter(watched, event);
}

TNoteForm::TNoteForm(Tpelmoo& mainWindow) : QWidget(&mainWindow, kToolWindowFlags), main_(mainWindow) {
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("NoteMemo"));
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setFont(QFont(QStringLiteral("Arial")));
  // textChanged also fires when ReloadNotes fills the memo; loading_ keeps that from being stored
  // as an edit.
  connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) StoreNotes();
  });
  fileEvents_ = mainWindow.Files().events.Subscribe([this](FileEvent event) {
    if (event == FileEvent::Read || event == FileEvent::Cleared) ReloadNotes();
  });
  resize(kNoteWindowSize.width, kNoteWindowSize.height);
  Register(*this, "TNoteForm", "n", "Note Block", mainWindow);
}

void TNoteForm::ReloadNotes() {
  QStringList lines;
  for (const std::string& line : main_.Diagram().FileLists().noteLines) lines.append(ToQString(line));
  // setPlainText emits textChanged before it returns, so the flag has to be set around the call.
  loading_ = true;
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
  loading_ = false;
}

// Splits the text at line breaks: "a\nb" gives two notes, and "a\n" gives "a" and an empty one.
// Empty text is kept apart, because splitting it would give one empty line instead of no notes.
void TNoteForm::StoreNotes() {
  TextList notes;
  const QString text = memo_->toPlainText();
  if (!text.isEmpty())
    for (const QString& line : text.split(QLatin1Char('\n'))) notes.push_back(FromQString(line));
  TextList& kept = main_.Diagram().FileLists().noteLines;
  // Without a difference the diagram is not marked as modified.
  if (notes == kept) return;
  kept = std::move(notes);
  // The notes are saved with the diagram: edited notes are worth the save question at exit.
  main_.Diagram().SetModified(true);
}

void TNoteForm::showEvent(QShowEvent* event) {
  ReloadNotes();
  QWidget::showEvent(event);
}

// No layout manages the memo, so it has to be fitted again at each change of size.
void TNoteForm::resizeEvent(QResizeEvent* event) {
  const Size size = NoteMemoSize(width(), height());
  memo_->setGeometry(0, 0, size.width, size.height);
  QWidget::resizeEvent(event);
}

// Closing the window by its own button does not go through the menu, so the item's check mark is
// taken off here.
void TNoteForm::closeEvent(QCloseEvent* event) {
  if (auto* item = main_.findChild<QAction*>(QStringLiteral("NoteBlockItem"))) item->setChecked(false);
  QWidget::closeEvent(event);
}

}  // namespace netprot
