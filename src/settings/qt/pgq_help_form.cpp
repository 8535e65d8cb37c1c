/*
 * Shows one help page at a time beside a column of buttons. A button click, or a key that the
 * rules turn into a group number, ends in ShowGroup, which marks the button, fills the page and
 * the range line, and takes the focus back. The page's font size follows its width: a filter on
 * the page's viewport measures it again at each resize.
 */
#include "settings/qt/pgq_help_form.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "settings/pgq_help.h"

namespace netprot {

namespace {

constexpr QSize kHelpWindowSize(672, 480);
constexpr QSize kHelpButtonSize(89, 16);
constexpr int kHelpMargin = 8;
// The tables read in a fixed-pitch face, at most this large and never smaller than the least.
constexpr int kPagePoints = 10;
constexpr int kLeastPagePoints = 6;

QFont PageFont(int points) { return ToQFont(Font{.name = "Courier New", .size = points}); }

// The longest line of all the pages, which never change: in the fixed-pitch face the widest
// at every size.
const QString& LongestPageLine() {
  // Built once, at the first call, and kept for the program's life, so the reference returned
  // stays valid. Of lines equally long the first one found is kept.
  static const QString longest = [] {
    std::string found;
    for (int group = 1; group <= kPgqHelpGroups; ++group)
      for (const std::string& line : PgqHelpPage(group))
        if (line.size() > found.size()) found = line;
    return ToQString(found);
  }();
  return longest;
}

}  // namespace

TPQHelpForm::TPQHelpForm(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint) {
  setObjectName("TPQHelpForm");
  setWindowTitle("Inverse time curves of PGQ-relays ");
  resize(kHelpWindowSize);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(kHelpMargin, kHelpMargin, kHelpMargin, kHelpMargin);
  layout->setSpacing(kHelpMargin);
  // The buttons stand one below the other at the left, also while no page shows beside them.
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->setSpacing(0);
  auto* group = new QButtonGroup(this);
  for (int n = 1; n <= kPgqHelpGroups; ++n) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Group%1But").arg(n));
    button->setText(ToQString(std::string(PgqHelpButtonCaption(n))));
    button->setCheckable(true);
    button->setFixedSize(kHelpButtonSize);
    button->setFocusPolicy(Qt::NoFocus);
    // A button group is exclusive by default: checking one button releases the one before, so
    // ShowGroup only has to check the new one.
    group->addButton(button, n);
    // Groups count from 1 and the array from 0. The array has 11 places, which `kPgqHelpGroups`
    // must not exceed.
    buttons_[static_cast<std::size_t>(n - 1)] = button;
    buttonColumn->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, n] { ShowGroup(n); });
  }
  buttonColumn->addStretch(1);
  layout->addLayout(buttonColumn, 0, 0, 2, 1, Qt::AlignLeft);
  layout->setColumnStretch(1, 1);
  page_ = new QPlainTextEdit(this);
  page_->setObjectName("GroupImg");
  page_->setReadOnly(true);
  page_->setFocusPolicy(Qt::NoFocus);
  // A line never goes on in the next: the columns of a table stay in their places.
  page_->setLineWrapMode(QPlainTextEdit::NoWrap);
  page_->setFont(PageFont(kPagePoints));
  page_->viewport()->installEventFilter(this);
  page_->hide();
  layout->addWidget(page_, 0, 1);
  rangeEdit_ = new QLineEdit(this);
  rangeEdit_->setObjectName("RangeEdit");
  rangeEdit_->setReadOnly(true);
  rangeEdit_->setFrame(false);
  rangeEdit_->setFocusPolicy(Qt::NoFocus);
  rangeEdit_->hide();
  layout->addWidget(rangeEdit_, 1, 1);
  setFocusPolicy(Qt::StrongFocus);
  hide();
}

void TPQHelpForm::ShowGroup(int group) {
  // Any other number leaves the page as it is, and keeps the index `group - 1` inside the array.
  if (group < 1 || group > kPgqHelpGroups) return;
  shown_ = group;
  buttons_[static_cast<std::size_t>(group - 1)]->setChecked(true);
  QStringList lines;
  for (const std::string& line : PgqHelpPage(group)) lines << ToQString(line);
  page_->setPlainText(lines.join('\n'));
  page_->show();
  const std::string_view range = PgqHelpRangeText(group);
  rangeEdit_->setText(ToQString(std::string(range)));
  rangeEdit_->setVisible(!range.empty());
  // The buttons, page and range line take no focus, so the form has to hold it for keyPressEvent
  // to get the keys.
  setFocus();
}

bool TPQHelpForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == page_->viewport() && event->type() == QEvent::Resize) FitPageFont();
  return QWidget::eventFilter(watched, event);
}

void TPQHelpForm::FitPageFont() {
  // The document keeps its margin on both sides of the text: with a margin of 4, a viewport of 508
  // pixels leaves 500 for a line.
  const int room = page_->viewport()->width() - 2 * static_cast<int>(page_->document()->documentMargin() + 0.5);
  int points = kPagePoints;
  // Sizes 10 down to 7 are measured and the first that fits is taken. If none fits, the loop ends
  // at 6, which is used unmeasured.
  for (; points > kLeastPagePoints; --points) {
    if (QFontMetrics(PageFont(points)).horizontalAdvance(LongestPageLine()) <= room) break;
  }
  // An unchanged font is not set again, which spares the page a new layout.
  if (page_->font() != PageFont(points)) page_->setFont(PageFont(points));
}

void TPQHelpForm::keyPressEvent(QKeyEvent* event) {
  PgqHelpKey key = PgqHelpKey::Other;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = PgqHelpKey::Enter;
      break;
    case Qt::Key_Down:
      key = PgqHelpKey::Down;
      break;
    case Qt::Key_Up:
      key = PgqHelpKey::Up;
      break;
    default:
      // Keys without a meaning here go to the base class and never reach the group rules.
      QWidget::keyPressEvent(event);
      return;
  }
  // `shown_` is 0 until a group has been shown. When the rules give no next group, the page stays.
  if (const std::optional<int> next = PgqHelpGroupAfterKey(shown_, key)) ShowGroup(*next);
}

}  // namespace netprot
