/*
 * Shows the running sum of impedances and passes the user's actions on to `sum_`, which holds the
 * mode, tool, texts, log and help state. Handlers change `sum_` first, and `Refresh` then sets the
 * controls from it; the subscription to `sum_.changed` leads to the same `Refresh`. The
 * constructor makes every control before it subscribes and refreshes for the first time, because
 * `Refresh` touches them all. Changing the page or hiding the window goes through `PageLeft`,
 * which puts the tool in use away.
 */
#include "params/qt/impedance_sum_form.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "params/impedance_sum_help.h"
#include "params/qt/grid_widgets.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/tool_window_flags.h"

namespace netprot {

namespace {

// The order here fixes each text's label: `Refresh` counts on b and length at 4 and 5 and the two
// k0 texts at 8 and 9. The pointers lead into `t` and are good only while it lives.
std::array<const std::string*, 10> TextsOf(const ImpedSumTexts& t) {
  return {&t.r, &t.x, &t.r0, &t.x0, &t.b, &t.length, &t.z, &t.z0, &t.k0, &t.k0Polar};
}

QWidget* CaptionPanel(QWidget* parent, std::array<QLabel*, 10>& labels) {
  auto* panel = new QWidget(parent);
  auto* grid = new QGridLayout(panel);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i] = new QLabel(panel);
    labels[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Fills downwards, five to a column: index 7 (z0) goes to row 2, column 1, beside z at index 6
    // in row 1.
    grid->addWidget(labels[i], static_cast<int>(i % 5), static_cast<int>(i / 5));
  }
  return panel;
}

}  // namespace

TImpedCalcForm::TImpedCalcForm(TCompSet& diagram, std::unique_ptr<ImpedanceSumPort> port, QWidget* mainWindow)
    : QWidget(mainWindow, kToolWindowFlags), port_(std::move(port)), sum_(diagram) {
  setObjectName("TImpedCalcForm");
  setWindowTitle("Sum impedance of transmission lines or transformers");
  // `sum_` gets the bare pointer while `port_` keeps the ownership, so the port must stay alive as
  // long as `sum_` may use it.
  sum_.SetPort(port_.get());
  // Without the log the window is the page 4 pixels in from each side; with it the log
  // stands 8 pixels right of the page and 4 in from the right edge: page + log + 16.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(8);
  auto* left = new QVBoxLayout();
  layout->addLayout(left);

  auto* modes = new QHBoxLayout();
  lineRadio_ = new QRadioButton("Lines", this);
  lineRadio_->setObjectName("LineRadioBut");
  trafoRadio_ = new QRadioButton("Lines and Transformers", this);
  trafoRadio_->setObjectName("TrafoRadioBut");
  lineRadio_->setChecked(true);
  // `clicked` comes only from the user, not from `setChecked`, so `Refresh` can set the buttons
  // without running these handlers again.
  connect(lineRadio_, &QRadioButton::clicked, this, [this] {
    sum_.SetMode(ImpedSumMode::Lines);
    Refresh();
  });
  connect(trafoRadio_, &QRadioButton::clicked, this, [this] {
    sum_.SetMode(ImpedSumMode::LinesAndTransformers);
    // The copy button and the Analyze page are for lines only and `Refresh` hides them, so the
    // copy tool is put away and the first page chosen beforehand.
    if (sum_.Tool() == ImpedSumTool::Copy) sum_.SetTool(ImpedSumTool::None);
    pages_->setCurrentIndex(0);
    Refresh();
  });
  modes->addWidget(lineRadio_);
  modes->addWidget(trafoRadio_);
  left->addLayout(modes);

  auto* toolRow = new QHBoxLayout();
  struct Tool {
    const char* name;
    const char* caption;
    const char* hint;
    ImpedSumTool tool;
  };
  // The order must match `Refresh`, which addresses the buttons as 0 for add, 1 for subtract and 2
  // for copy.
  const Tool tools[] = {{"AddButton", "S+", "add to the sum", ImpedSumTool::Add},
                        {"SubButton", "S-", "subtract from the sum", ImpedSumTool::Subtract},
                        {"CopyButton", "S=>", "Copy sum to selected line", ImpedSumTool::Copy}};
  for (std::size_t i = 0; i < tools_.size(); ++i) {
    tools_[i] = BarButton(this, tools[i].name, tools[i].caption, tools[i].hint, true);
    const ImpedSumTool tool = tools[i].tool;
    // `down` is the state after the click, so clicking a pressed button selects no tool. The
    // buttons form no exclusive group: with "S+" down, a click on "S-" sets Subtract, and
    // `Refresh` then lifts "S+".
    connect(tools_[i], &QToolButton::clicked, this, [this, tool](bool down) {
      sum_.SetTool(down ? tool : ImpedSumTool::None);
      Refresh();
      if (sum_.CollectsClicks()) Q_EMIT StartsCollecting();
    });
    toolRow->addWidget(tools_[i]);
  }
  // The hint "Click " <line> <transformer> "to add", the transformer only while transformers
  // are summed too.
  clickHint_ = new QWidget(this);
  clickHint_->setObjectName("ClickHint");
  auto* hint = new QHBoxLayout(clickHint_);
  hint->setContentsMargins(0, 0, 0, 0);
  hint->setSpacing(2);
  hint->addWidget(NamedLabel(clickHint_, "ClickLabel", "Click "));
  const auto picture = [this, &diagram](const char* name, std::string_view image) {
    auto* label = new QLabel(clickHint_);
    label->setObjectName(name);
    // An image the palette does not have leaves the label without a picture.
    if (const PaletteImage* palette = diagram.GetPalette().FindImage(image))
      label->setPixmap(QPixmap::fromImage(ToQImage(palette->picture)));
    return label;
  };
  hint->addWidget(picture("LineImg", "Trline_r_img"));
  trafoImg_ = picture("TrafoImg", "trafoyy_r_img");
  hint->addWidget(trafoImg_);
  hint->addWidget(NamedLabel(clickHint_, "MultiLabel", "to add"));
  hint->addStretch();
  warnBut_ = Button(this, "WarnBut", "A component only once! (OK)");
  warnBut_->setFixedWidth(170);
  warnBut_->setStyleSheet("color: red;");
  connect(warnBut_, &QPushButton::clicked, this, [this] {
    sum_.DismissWarning();
    Refresh();
  });
  // The warning takes the hint's place in a room as high as the higher of the two: "S+", "S-"
  // and "S=>" stay where the user clicks them.
  auto* room = new QWidget(this);
  auto* roomLayout = new QHBoxLayout(room);
  roomLayout->setContentsMargins(0, 0, 0, 0);
  roomLayout->addWidget(clickHint_);
  roomLayout->addWidget(warnBut_);
  roomLayout->addStretch();
  room->setFixedHeight(std::max(clickHint_->sizeHint().height(), warnBut_->sizeHint().height()));
  toolRow->addWidget(room, 1);
  left->addLayout(toolRow);

  pages_ = new QTabWidget(this);
  pages_->setObjectName("ImpedCalc");
  auto* sumPage = new QWidget(pages_);
  auto* sumLayout = new QVBoxLayout(sumPage);
  sumLayout->addWidget(CaptionPanel(sumPage, sumLabels_));
  auto* sumButtons = new QHBoxLayout();
  QPushButton* reset = Button(sumPage, "ResetBut", "Reset");
  // Unlike the tool buttons this does not refresh by itself; it leaves the redraw to the
  // `sum_.changed` subscription.
  connect(reset, &QPushButton::clicked, this, [this] { sum_.Reset(); });
  QPushButton* logBut = Button(sumPage, "LogBut", "Log");
  logBut->setCheckable(true);
  // The log is created further down, but the handler reads `log_` only when the button is toggled.
  // The button starts up and the log hidden, so the two agree.
  connect(logBut, &QPushButton::toggled, this, [this](bool on) {
    log_->setVisible(on);
    // The least width held while the log showed goes with it; the caption keeps its own.
    setMinimumWidth(0);
    // A layout normally recalculates later, from the event loop; doing it now lets `adjustSize`
    // fit the window to what shows at this moment.
    QWidget::layout()->activate();
    adjustSize();
  });
  QPushButton* close = Button(sumPage, "CloseBut", "Close");
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  for (QPushButton* b : {reset, logBut, close}) sumButtons->addWidget(b);
  sumLayout->addLayout(sumButtons);
  pages_->addTab(sumPage, "Sum");

  auto* analyze = new QWidget(pages_);
  auto* analyzeLayout = new QVBoxLayout(analyze);
  auto* findRow = new QHBoxLayout();
  factor_ = NamedEdit(analyze, "FactorEdit");
  // `textEdited` reports typing only, so text put in by `Refresh` does not come back to `sum_` as
  // input.
  connect(factor_, &QLineEdit::textEdited, this,
          [this](const QString& text) { sum_.SetFactorText(FromQString(text)); });
  variable_ = new QComboBox(analyze);
  variable_->setObjectName("VarCombox");
  // The index is cast straight to `ImpedSumVariable`, so the entries must keep that enum's order.
  // They are added before the connection is made, because the first entry already changes the
  // current index.
  variable_->addItems({"R", "X", "Z", "R0", "X0", "Z0", "S", "length"});
  connect(variable_, &QComboBox::currentIndexChanged, this,
          [this](int index) { sum_.SetVariable(static_cast<ImpedSumVariable>(index)); });
  QPushButton* find = Button(analyze, "CalcBut", "Find");
  connect(find, &QPushButton::clicked, this, [this] {
    sum_.Find(true);
    Refresh();
  });
  QPushButton* resetA = Button(analyze, "ResetABut", "Reset");
  connect(resetA, &QPushButton::clicked, this, [this] { sum_.ResetAnalyze(); });
  findRow->addWidget(factor_);
  findRow->addWidget(variable_);
  findRow->addWidget(find);
  findRow->addWidget(resetA);
  analyzeLayout->addLayout(findRow);
  auto* foundRow = new QHBoxLayout();
  labelEdit_ = NamedEdit(analyze, "LabelEdit");
  resultEdit_ = NamedEdit(analyze, "ResultEdit");
  labelEdit_->setReadOnly(true);
  resultEdit_->setReadOnly(true);
  foundRow->addWidget(labelEdit_);
  foundRow->addWidget(resultEdit_);
  analyzeLayout->addLayout(foundRow);
  analyzeLayout->addWidget(CaptionPanel(analyze, partialLabels_));
  pages_->addTab(analyze, "Analyze");
  // Connected only after both pages are in: adding the first tab changes the current page, and
  // `PageLeft` would then refresh controls that are not made yet.
  connect(pages_, &QTabWidget::currentChanged, this, [this] { PageLeft(); });
  left->addWidget(pages_);
  helpBut_ = Button(this, "HelpBut", "Help");
  connect(helpBut_, &QPushButton::clicked, this, [this] { ShowHelp(true); });
  left->addWidget(helpBut_, 0, Qt::AlignLeft);
  helpPanel_ = HelpPanel("HelpPanel", ImpedSumMode::Lines);
  trHelpPanel_ = HelpPanel("TrHelpPanel", ImpedSumMode::LinesAndTransformers);
  left->addWidget(helpPanel_);
  left->addWidget(trHelpPanel_);

  log_ = new QTextEdit(this);
  log_->setObjectName("LogMemo");
  log_->setReadOnly(true);
  log_->setFont(QFont("Courier New", 7));
  log_->setLineWrapMode(QTextEdit::NoWrap);
  // As wide as the heading, so that every column of the log shows.
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QFontMetrics logMetrics(log_->font());
  // The width is the heading, the document margin and frame on both sides, the scroll bar and 2
  // spare pixels. A 400-pixel heading with margin 4, frame 1 and a 17-pixel bar gives 400 + 8 + 2
  // + 17 + 2 = 429.
  log_->setFixedWidth(logMetrics.horizontalAdvance(ToQString(kImpedSumLogHeading)) +
                      2 * static_cast<int>(log_->document()->documentMargin()) + 2 * log_->frameWidth() +
                      log_->verticalScrollBar()->sizeHint().width() + 2);
  log_->hide();
  layout->addWidget(log_);

  changed_ = sum_.changed.Subscribe([this] { Refresh(); });
  Refresh();
}

// A help panel: its text and "X", which closes the help.
QWidget* TImpedCalcForm::HelpPanel(const char* name, ImpedSumMode mode) {
  auto* panel = new QWidget(this);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  QPushButton* close = Button(panel, "XButton", "X");
  close->setFixedWidth(24);
  connect(close, &QPushButton::clicked, this, [this] { ShowHelp(false); });
  layout->addWidget(close, 0, Qt::AlignRight);
  auto* text = new QPlainTextEdit(panel);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines;
  for (std::string_view line : ImpedanceSumHelp(mode)) lines << ToQString(line);
  // The text is set once for the panel's mode, which is why there are two panels and `Refresh`
  // chooses between them.
  text->setPlainText(lines.join('\n'));
  text->setMinimumHeight(260);
  layout->addWidget(text);
  panel->hide();
  return panel;
}

// The help state lives in `sum_`, so switching the mode with the help open swaps one panel for the
// other.
void TImpedCalcForm::ShowHelp(bool shown) {
  sum_.ShowHelp(shown);
  Refresh();
}

void TImpedCalcForm::PageLeft() {
  // After a tab change the current index is already the new page, so this runs on arriving at
  // Analyze, and also when the window is hidden while Analyze is on show.
  if (pages_->currentIndex() == 1) sum_.Find(false);
  sum_.SetTool(ImpedSumTool::None);
  Refresh();
}

void TImpedCalcForm::hideEvent(QHideEvent* event) {
  // The close button only hides the window, so this is where a tool still pressed is put away.
  PageLeft();
  QWidget::hideEvent(event);
}

void TImpedCalcForm::OpenHelp() {
  show();
  raise();
  ShowHelp(true);
}

void TImpedCalcForm::Refresh() {
  const bool lines = sum_.Mode() == ImpedSumMode::Lines;
  // Qt ignores unchecking the checked button of an exclusive pair; the call that passes true moves
  // the mark, so both calls are needed.
  lineRadio_->setChecked(lines);
  trafoRadio_->setChecked(!lines);
  tools_[2]->setVisible(lines);
  // Hiding the current tab would make Qt change the page and run `PageLeft` within this refresh,
  // hence the earlier switch to page 0 in the mode handler.
  pages_->setTabVisible(1, lines);
  const ImpedSumTool down = sum_.Tool();
  tools_[0]->setChecked(down == ImpedSumTool::Add);
  tools_[1]->setChecked(down == ImpedSumTool::Subtract);
  tools_[2]->setChecked(down == ImpedSumTool::Copy);
  warnBut_->setVisible(sum_.WarningShown());
  clickHint_->setVisible(!sum_.WarningShown());
  trafoImg_->setVisible(!lines);
  const auto sumTexts = TextsOf(sum_.SumTexts());
  const auto partialTexts = TextsOf(sum_.PartialTexts());
  for (std::size_t i = 0; i < sumLabels_.size(); ++i) {
    sumLabels_[i]->setText(ToQString(*sumTexts[i]));
    partialLabels_[i]->setText(ToQString(*partialTexts[i]));
    // Length, B and k0 belong to lines only.
    const bool linesOnly = i == 4 || i == 5 || i >= 8;
    // Only the sum's labels need hiding one by one; the partial ones sit on the Analyze page,
    // which is hidden as a whole.
    sumLabels_[i]->setVisible(lines || !linesOnly);
  }
  // The text is left alone while the user types in the box, but the colour below still follows
  // each refresh.
  PutEditText(*factor_, sum_.FactorText());
  SetEditYellow(*factor_, sum_.FactorYellow());
  labelEdit_->setText(ToQString(sum_.FoundLabel()));
  resultEdit_->setText(ToQString(sum_.FoundPosition()));
  QString html;
  for (const ImpedSumLogLine& line : sum_.Log()) {
    // Escaping comes first, or the ampersand of "&nbsp;" would itself be escaped. HTML folds runs
    // of spaces, so fixed ones keep the columns aligned: "a  <b" becomes "a&nbsp;&nbsp;&lt;b".
    const QString text = ToQString(line.text).toHtmlEscaped().replace(' ', "&nbsp;");
    html += line.subtracted ? "<span style=\"color:red\">" + text + "</span><br>" : text + "<br>";
  }
  log_->setHtml("<div style=\"font-family:'Courier New'\">" + html + "</div>");
  const bool help = sum_.HelpShown();
  helpPanel_->setVisible(help && lines);
  trHelpPanel_->setVisible(help && !lines);
  // Without the help the window ends below the help button.
  if (helpWasShown_ && !help) adjustSize();
  // Remembered so that only the step from shown to hidden fits the window again; fitting on every
  // refresh would undo a size the user has chosen.
  helpWasShown_ = help;
}

}  // namespace netprot
