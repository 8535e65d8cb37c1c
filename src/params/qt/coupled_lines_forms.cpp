/*
 * Builds two tool windows, one for the values of each line and one for the values between pairs of
 * lines, around a rules object that holds the texts. Typing, clicks and closing go to the rules,
 * which answer through `SetShown` and `Changed`; `Refresh` then rewrites titles, cells and
 * visibility from them. A window's controls are made just before its first showing, so their
 * pointers are null until then and `Refresh` passes that window over. Line and pair numbers count
 * from 1, the arrays that hold their grids from 0.
 */
#include "params/qt/coupled_lines_forms.h"

#include <functional>
#include <utility>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <span>

#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/delete_key.h"
#include "platform/qt/keyboard_on_show.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/tool_window_flags.h"

namespace netprot {

namespace {

using W = CoupledLinesWindows;
constexpr int kValueWidth = 64;
constexpr int kLabelWidth = 56;
constexpr std::array<const char*, W::kLineValues> kLineValueNames = {"LengthT", "R", "X", "R0", "X0", "B", "xyz"};
constexpr std::array<const char*, W::kPairValues> kPairValueNames = {"LengthP", "rm0", "xm0"};

// A tool window that makes its content just before it is first shown.
class FirstShownWindow final : public QWidget {
 public:
  FirstShownWindow(QWidget* mainWindow, std::function<void()> beforeFirstShow)
      : QWidget(mainWindow, kNarrowToolWindowFlags), beforeFirstShow_(std::move(beforeFirstShow)) {
    KeepCaptionReadable(*this, 0);
  }
  void setVisible(bool visible) override {
    // `show()` and `hide()` both arrive here, so the first showing is caught however it is asked
    // for. The function is emptied before it runs, so a call nested in the build, or a later show,
    // finds nothing left to do.
    if (visible && beforeFirstShow_) std::exchange(beforeFirstShow_, nullptr)();
    QWidget::setVisible(visible);
  }

 private:
  std::function<void()> beforeFirstShow_;
};

QWidget* ToolWindow(QWidget* mainWindow, const char* name, std::function<void()> beforeFirstShow) {
  auto* window = new FirstShownWindow(mainWindow, std::move(beforeFirstShow));
  window->setObjectName(QString::fromLatin1(name));
  // This goes through `setVisible(false)`, which leaves the content still to be made.
  window->hide();
  return window;
}

// A column of labels beside the value grids.
QWidget* LabelColumn(QWidget* parent, const char* name, std::span<const char* const> labels) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Leaves the height of one label free beside row 0 of the grids, which holds their caption, so
  // that the first label belongs to row 1.
  layout->addSpacing(16);
  for (const char* text : labels) {
    auto* label = new QLabel(QString::fromLatin1(text), panel);
    label->setFixedSize(kLabelWidth, 16);
    layout->addWidget(label);
  }
  layout->addStretch();
  return panel;
}

// A grid of one column. The callers ask for one row more than there are values, as row 0 is the
// caption: 8 rows for the 7 line values, 4 for the 3 pair values.
QTableWidget* ValueColumn(QWidget* parent, const QString& name, int rows) {
  QTableWidget* grid = MakeGrid(parent, name.toLatin1().constData(), rows, 1);
  grid->setColumnWidth(0, kValueWidth);
  FitGrid(*grid);
  ClearCellWhenLeft(*grid);
  return grid;
}

}  // namespace

CoupledLinesForms::CoupledLinesForms(TCompSet& diagram, QWidget* mainWindow) : QObject(mainWindow), rules_(diagram) {
  rules_.SetView(this);
  // The windows are made now, their grids and controls just before each is first shown,
  // so that the program starts sooner.
  lines_ = ToolWindow(mainWindow, "TLineDataForm", [this] {
    BuildLinesWindow();
    // The builder has set `number_` by now, so this call gets as far as the new cells and fills
    // them.
    Refresh();
  });
  lines_->setWindowTitle("Line impedances");
  lines_->installEventFilter(this);
  pairs_ = ToolWindow(mainWindow, "TMutualDataForm", [this] {
    BuildPairsWindow();
    Refresh();
  });
  pairs_->setWindowTitle("Mutual impedances");
  pairs_->installEventFilter(this);
  for (QWidget* w : {lines_, pairs_}) OnDeleteKey(*w, [this] { rules_.DeleteKey(); });
  // Neither window has its controls yet, so this sets no more than the two titles.
  Refresh();
}

// `rules_` is a member and is destroyed after this body. With its view cleared first, it has no
// half-destroyed object to call.
CoupledLinesForms::~CoupledLinesForms() { rules_.SetView(nullptr); }

void CoupledLinesForms::BuildLinesWindow() {
  auto* layout = new QVBoxLayout(lines_);
  // The window keeps to its layout's size hint, so it shrinks and grows as `RefreshLines` hides
  // and shows grids, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* grids = new QHBoxLayout;
  grids->addWidget(LabelColumn(lines_, "LabelPanel", kLineValueNames), 0, Qt::AlignTop);
  // Grid k is kept at index k - 1, and its row r is value r of the rules because the caption fills
  // row 0. Text typed in row 2 of Line1Grid thus arrives as `EditLineCell(1, 2, text)`, the value
  // labelled R.
  for (int k = 1; k <= W::kMaxLines; ++k) {
    QTableWidget* grid = ValueColumn(lines_, QStringLiteral("Line%1Grid").arg(k), W::kLineValues + 1);
    PutCell(*grid, 0, 0, QStringLiteral(" line %1 ").arg(k), false);
    EditByKey(*grid, [this, k](int row, int, const QString& text) {
      if (row > 0) rules_.EditLineCell(k, row, FromQString(text));
      return true;
    });
    lineGrids_[static_cast<std::size_t>(k - 1)] = grid;
    grids->addWidget(grid, 0, Qt::AlignTop);
  }
  grids->addStretch();
  layout->addLayout(grids);

  auto* bottom = new QHBoxLayout;
  number_ = NamedEdit(lines_, "NumberEdit");
  middle_ = NamedEdit(lines_, "MiddleEdit", "relative position of middle node");
  for (QLineEdit* edit : {number_, middle_}) edit->setFixedWidth(kValueWidth);
  bottom->addWidget(new QLabel("Number\nof lines", lines_));
  bottom->addWidget(number_);
  bottom->addWidget(new QLabel("s1 =rel.pos.", lines_));
  bottom->addWidget(middle_);
  QPushButton* mutual = Button(lines_, "MutualBut", "Mutual");
  QPushButton* help = Button(lines_, "HelpBut", "Help");
  QPushButton* cancel = Button(lines_, "CancelBut", "cancel");
  QPushButton* ok = Button(lines_, "OKBut", "OK");
  for (QPushButton* b : {mutual, help, cancel, ok}) bottom->addWidget(b);
  bottom->addStretch();
  layout->addLayout(bottom);
  // `textEdited` reports the user's typing but not `setText`, so a text set by code does not come
  // back to the rules as an edit.
  connect(number_, &QLineEdit::textEdited, this, [this](const QString& text) { rules_.EditNumber(FromQString(text)); });
  connect(middle_, &QLineEdit::textEdited, this, [this](const QString& text) { rules_.EditMiddle(FromQString(text)); });
  connect(mutual, &QPushButton::clicked, this, [this] { rules_.ShowPairs(); });
  connect(help, &QPushButton::clicked, this, [this] { rules_.Help(); });
  connect(cancel, &QPushButton::clicked, this, [this] { rules_.Cancel(CoupledWindow::Lines); });
  connect(ok, &QPushButton::clicked, this, [this] { rules_.Ok(CoupledWindow::Lines); });
}

void CoupledLinesForms::BuildPairsWindow() {
  auto* layout = new QVBoxLayout(pairs_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // One row of grids per higher line number: pairs 1-j .. (j-1)-j.
  auto* grid = new QGridLayout;
  // Row j - 2 of the layout belongs to higher line j, with its labels in column 0 and pair i-j in
  // column i. For j = 3, Mutual2Panel stands in row 1, followed by the grids of 1-3 and 2-3 in
  // columns 1 and 2.
  for (int j = 2; j <= W::kMaxLines; ++j) {
    QWidget* panel =
        LabelColumn(pairs_, QStringLiteral("Mutual%1Panel").arg(j - 1).toLatin1().constData(), kPairValueNames);
    pairPanels_[static_cast<std::size_t>(j - 2)] = panel;
    grid->addWidget(panel, j - 2, 0, Qt::AlignTop);
    for (int i = 1; i < j; ++i) {
      // The caption, the edits and the slot in `pairGrids_` all go by this number, so `PairNumber`
      // must give each pair a number of its own from 1 to `kPairs`; a repeated one would overwrite
      // another grid's slot and leave a null that `RefreshPairs` would follow.
      const int p = W::PairNumber(i, j);
      QTableWidget* pairGrid = ValueColumn(pairs_, QStringLiteral("Mutual%1%2Grid").arg(i).arg(j), W::kPairValues + 1);
      PutCell(*pairGrid, 0, 0, ToQString(W::PairCaption(p)), false);
      EditByKey(*pairGrid, [this, p](int row, int, const QString& text) {
        if (row > 0) rules_.EditPairCell(p, row, FromQString(text));
        return true;
      });
      pairGrids_[static_cast<std::size_t>(p - 1)] = pairGrid;
      grid->addWidget(pairGrid, j - 2, i, Qt::AlignTop);
    }
  }
  layout->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  showCopy_ = Button(pairs_, "ShowCopyBut", "show copy");
  copy_ = Button(pairs_, "CopyBut", "copy param.");
  from_ = new QComboBox(pairs_);
  from_->setObjectName("FromGroup");
  from_->setToolTip(" from ");
  to_ = new QComboBox(pairs_);
  to_->setObjectName("ToGroup");
  to_->setToolTip(" to ");
  // Items go in by pair number, so index 0 stands for pair 1. The rules get and give the copy
  // choices as this index, counted from 0.
  for (int p = 1; p <= W::kPairs; ++p) {
    const auto [i, j] = W::LinesOfPair(p);
    const QString item = QStringLiteral("%1-%2").arg(i).arg(j);
    from_->addItem(item);
    to_->addItem(item);
  }
  QPushButton* cancel = Button(pairs_, "CancelBut", "cancel");
  QPushButton* ok = Button(pairs_, "OKBut", "OK");
  bottom->addWidget(showCopy_);
  fromLabel_ = NamedLabel(pairs_, "FromLabel", " from ");
  toLabel_ = NamedLabel(pairs_, "ToLabel", " to ");
  bottom->addWidget(fromLabel_);
  bottom->addWidget(from_);
  bottom->addWidget(toLabel_);
  bottom->addWidget(to_);
  for (QPushButton* b : {copy_, cancel, ok}) bottom->addWidget(b);
  bottom->addStretch();
  layout->addLayout(bottom);
  connect(showCopy_, &QPushButton::clicked, this, [this] { rules_.SetCopyShown(!rules_.CopyShown()); });
  connect(copy_, &QPushButton::clicked, this, [this] { rules_.CopyPair(); });
  // `activated` comes from the user's choice alone; the `setCurrentIndex` calls in `RefreshPairs`
  // do not set it off.
  connect(from_, &QComboBox::activated, this, [this](int item) { rules_.SetCopyFrom(item); });
  connect(to_, &QComboBox::activated, this, [this](int item) { rules_.SetCopyTo(item); });
  connect(cancel, &QPushButton::clicked, this, [this] { rules_.Cancel(CoupledWindow::Pairs); });
  connect(ok, &QPushButton::clicked, this, [this] { rules_.Ok(CoupledWindow::Pairs); });
}

void CoupledLinesForms::SetShown(CoupledWindow window, bool shown) {
  QWidget* w = window == CoupledWindow::Lines ? lines_ : pairs_;
  if (!shown) {
    w->hide();
    return;
  }
  // Filled again for a component clicked while it shows, it starts over: the keyboard goes to
  // its first field, wherever its last use left it.
  const bool again = w->isVisible();
  // On the first showing this also builds the content. `again` has to be read before it, since
  // afterwards the window is visible either way.
  w->show();
  w->raise();
  if (again) KeyboardToFirstField(*w);
}

void CoupledLinesForms::Changed() { Refresh(); }

void CoupledLinesForms::Refresh() {
  const QString caption = ToQString(rules_.Caption());
  lines_->setWindowTitle(caption.isEmpty() ? QStringLiteral("Line impedances") : caption);
  pairs_->setWindowTitle(caption.isEmpty() ? QStringLiteral("Mutual impedances") : caption);
  // Without a component the cells are still written, but are not open to editing.
  const bool bound = rules_.Component() != nullptr;
  // `number_` and `from_` tell whether their windows are built. Both are set partway through the
  // builders, before other controls the refresh uses, so a builder must not call `Refresh` before
  // it has finished.
  if (number_ != nullptr) RefreshLines(bound);
  if (from_ != nullptr) RefreshPairs(bound);
}

void CoupledLinesForms::RefreshLines(bool bound) {
  for (int k = 1; k <= W::kMaxLines; ++k) {
    QTableWidget& grid = *lineGrids_[static_cast<std::size_t>(k - 1)];
    for (int r = 1; r <= W::kLineValues; ++r) PutCell(grid, r, 0, rules_.LineCell(k, r), bound);
    // Grids of lines beyond the number in use are filled and then hidden: with `Lines()` at 2,
    // grids 1 and 2 show.
    grid.setVisible(k <= rules_.Lines());
    SetYellow(grid, rules_.Yellow(CoupledWindow::Lines));
  }
  PutEditText(*number_, rules_.NumberText());
  SetEditYellow(*number_, rules_.NumberYellow());
  PutEditText(*middle_, rules_.MiddleText());
}

void CoupledLinesForms::RefreshPairs(bool bound) {
  for (int p = 1; p <= W::kPairs; ++p) {
    QTableWidget& grid = *pairGrids_[static_cast<std::size_t>(p - 1)];
    for (int r = 1; r <= W::kPairValues; ++r) PutCell(grid, r, 0, rules_.PairCell(p, r), bound);
    // Relies on the pairs in use being numbered from 1 without a gap.
    grid.setVisible(p <= rules_.PairsInUse());
    SetYellow(grid, rules_.Yellow(CoupledWindow::Pairs));
  }
  // Panel k labels the row of higher line k + 2, which is needed once there are that many lines.
  // With 3 lines, k = 0 gives 1 < 3 and k = 1 gives 2 < 3, so both show, while a k of 2 would give
  // 3 < 3 and stay hidden.
  for (std::size_t k = 0; k < pairPanels_.size(); ++k)
    pairPanels_[k]->setVisible(static_cast<int>(k) + 1 < rules_.Lines());
  showCopy_->setVisible(rules_.CopyButtonShown());
  for (QWidget* w : std::initializer_list<QWidget*>{copy_, fromLabel_, from_, toLabel_, to_})
    w->setVisible(rules_.CopyShown());
  if (from_->currentIndex() != rules_.CopyFrom()) from_->setCurrentIndex(rules_.CopyFrom());
  if (to_->currentIndex() != rules_.CopyTo()) to_->setCurrentIndex(rules_.CopyTo());
}

bool CoupledLinesForms::eventFilter(QObject* watched, QEvent* event) {
  // The title bar's close leaves the window as OK does: written back, or kept while a value
  // does not read; the rules hide it, so that a click on the component shows it again.
  if (event->type() == QEvent::Close && (watched == lines_ || watched == pairs_)) {
    // Ignoring the event keeps Qt from hiding the window on its own account; that is left to the
    // rules, through `SetShown`.
    event->ignore();
    const CoupledWindow window = watched == lines_ ? CoupledWindow::Lines : CoupledWindow::Pairs;
    if (rules_.Visible(window)) rules_.Ok(window);
    return true;
  }
  // The visibility test leaves out the loss of activation that follows hiding, so the rules hear
  // just of a window left while it is on the screen. The event then goes on to the window as
  // usual.
  if (event->type() == QEvent::WindowDeactivate) {
    if (watched == lines_ && lines_->isVisible()) rules_.Deactivate(CoupledWindow::Lines);
    if (watched == pairs_ && pairs_->isVisible()) rules_.Deactivate(CoupledWindow::Pairs);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace netprot
