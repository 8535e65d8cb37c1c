/*
 * Shows one box of breaker conditions per parameter group and passes clicks, with their group and
 * slot numbers, to a rules object that holds the state. Refresh copies that state back to the
 * controls, which listen to clicked signals and so do not report a change made by Refresh. LayOut
 * places the boxes and sizes the window; it runs before the window is shown, since Refresh calls
 * it only while the window is visible. The help text is a separate window that the event filter
 * lets the user drag and close. Menu items open the window for one group or for all.
 */
#include "settings/qt/condition_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "model/diagram/diagram.h"
#include "platform/qt/front_note.h"
#include "platform/qt/keyboard_on_show.h"
#include "platform/qt/memo_first_line.h"
#include "platform/qt/qt_text.h"
#include "settings/settings_windows.h"

namespace netprot {

namespace {

constexpr int kConditionBoxLeft = 4;
constexpr int kConditionBoxWidth = 470;
constexpr int kConditionRowHeight = 24;
constexpr int kConditionFirstRowTop = 18;
// Gives 18 + 5 * 24 + 4 = 142 pixels. Another slot needs another row here and in ConditionSlotTop.
constexpr int kConditionBoxHeight =
    kConditionFirstRowTop + 5 * kConditionRowHeight + 4;  // four slots and the AND/OR row
constexpr int kConditionButtonHeight = 25;
constexpr int kConditionWindowWidth = kConditionBoxLeft + kConditionBoxWidth + 8;

// The closing corner of the help memo, in its own coordinates.
constexpr int kConditionMemoCornerWidth = 32;
constexpr int kConditionMemoCornerHeight = 16;

// "( X )" has to remain the first line: it marks the corner where eventFilter closes the memo.
constexpr const char* kConditionMemoLines[] = {
    "( X )",
    "The parameter group of a relay in Auto-mode is chosen by the positions of breakers.",
    "To choose the breaker of a condition, press its \"select\" button and click the breaker",
    "in the diagram. Set the position it is to have (closed or open) and tick \"Active\".",
    "The two first conditions of a group are AND-ed, and so are the two last ones;",
    "the AND/OR button joins these two sets by AND or by OR.",
    "The first group whose conditions are met becomes the relay's parameter group.",
};

// Makes a distinct object name for each slot from a letter for the group and a digit for the slot:
// "AddBut" with group 2 and slot 3 gives "AddButB3".
QString ConditionControlName(const char* stem, int g, int s) {
  return QString::fromLatin1(stem) + QChar('A' + g - 1) + QString::number(s);
}

// The row of slot s: the AND/OR row lies between the second and the third.
int ConditionSlotTop(int s) { return kConditionFirstRowTop + (s - 1 + (s > 2 ? 1 : 0)) * kConditionRowHeight; }

QFrame* ConditionGreyLine(QWidget* parent, int left, int top, int width) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet("color: grey");
  line->setGeometry(left, top, width, 2);
  return line;
}

}  // namespace

TConditionForm::TConditionForm(TCompSet& diagram, SettingsWindows& windows, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint), window_(diagram, windows) {
  setObjectName("TConditionForm");
  setWindowTitle(ToQString(window_.Caption()));
  for (int g = 1; g <= kConditionGroups; ++g) BuildBox(g);

  okBut_ = new QPushButton("OK", this);
  okBut_->setObjectName("OKBut");
  connect(okBut_, &QPushButton::clicked, this, [this] { window_.Ok(); });
  hintLabel_ = new QLabel("Click a breaker in the diagram!", this);
  hintLabel_->setObjectName("HintLabel");
  hintLabel_->setStyleSheet("color: green; font-weight: bold");
  cancelBut_ = new QPushButton("cancel", this);
  cancelBut_->setObjectName("CancelBut");
  connect(cancelBut_, &QPushButton::clicked, this, [this] { window_.Cancel(); });
  clearAllBut_ = new QPushButton("ClearAll", this);
  clearAllBut_->setObjectName("ClearAllBut");
  connect(clearAllBut_, &QPushButton::clicked, this, [this] { window_.ClearAllClicked(); });
  hintBut_ = new QPushButton("Hint", this);
  hintBut_->setObjectName("HintBut");
  connect(hintBut_, &QPushButton::clicked, this, [this] { window_.HintClicked(); });

  BuildMemo(mainWindow);
  // The view is registered once all controls exist, because a call to Changed runs Refresh, which
  // touches every one of them.
  window_.SetView(this);
  hide();
  // Called explicitly, because Refresh skips the layout while the window is hidden.
  LayOut();
  Refresh();
}

// The rules object is destroyed after this body; without a view it cannot call into a window that
// is half gone.
TConditionForm::~TConditionForm() { window_.SetView(nullptr); }

// Groups and slots count from 1 in the rules and in the names, while the arrays count from 0,
// hence the subtractions. The handlers capture both numbers by value, as they run long after the
// loops have ended.
void TConditionForm::BuildBox(int g) {
  auto* box = new QGroupBox(QString("Condition for parameter group %1").arg(g), this);
  box->setObjectName(QString("Group%1Box").arg(g));
  boxes_[static_cast<std::size_t>(g - 1)] = box;
  for (int s = 1; s <= kConditionSlots; ++s) {
    SlotControls& slot = slots_[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(s - 1)];
    // The slots lie at 18, 42, 90 and 114; the gap at 66 is for the AND/OR button.
    const int top = ConditionSlotTop(s);
    slot.select = new QToolButton(box);
    slot.select->setObjectName(ConditionControlName("AddBut", g, s));
    slot.select->setText("select");
    slot.select->setCheckable(true);
    slot.select->setGeometry(8, top, 48, 22);
    // Connected to clicked and not to toggled: setChecked in Refresh emits toggled, which would
    // send the state of the rules back to them as if the user had clicked.
    connect(slot.select, &QToolButton::clicked, this, [this, g, s] { window_.SelectClicked(g, s); });
    slot.breaker = new QLineEdit(box);
    slot.breaker->setObjectName(ConditionControlName("CompEdit", g, s));
    slot.breaker->setReadOnly(true);
    slot.breaker->setGeometry(60, top, 120, 22);
    // Radio buttons with the same parent exclude each other. A panel for each slot keeps its pair
    // apart from the others; placed directly in the box, only one of all its radio buttons could
    // be on.
    auto* state = new QWidget(box);
    state->setObjectName(ConditionControlName("StatePanel", g, s));
    state->setGeometry(186, top, 130, 22);
    slot.closed = new QRadioButton("closed", state);
    slot.closed->setObjectName(ConditionControlName("ClosedBut", g, s));
    slot.closed->setGeometry(2, 2, 62, 18);
    connect(slot.closed, &QRadioButton::clicked, this, [this, g, s] { window_.PositionClicked(g, s, true); });
    slot.open = new QRadioButton("open", state);
    slot.open->setObjectName(ConditionControlName("OpenBut", g, s));
    slot.open->setGeometry(66, 2, 60, 18);
    connect(slot.open, &QRadioButton::clicked, this, [this, g, s] { window_.PositionClicked(g, s, false); });
    slot.active = new QCheckBox("Active", box);
    slot.active->setObjectName(ConditionControlName("ActiveBox", g, s));
    slot.active->setGeometry(322, top, 66, 22);
    connect(slot.active, &QCheckBox::clicked, this, [this, g, s](bool on) { window_.ActiveClicked(g, s, on); });
    // Not kept in SlotControls, since it has no state for Refresh to set; the box owns it.
    auto* clear = new QPushButton("clear", box);
    clear->setObjectName(ConditionControlName("ClearBut", g, s));
    clear->setGeometry(394, top, 60, 22);
    connect(clear, &QPushButton::clicked, this, [this, g, s] { window_.ClearClicked(g, s); });
  }
  const int top = kConditionFirstRowTop + 2 * kConditionRowHeight;
  auto* andOr = new QToolButton(box);
  andOr->setObjectName(QString("AndOrBut%1").arg(g));
  andOr->setCheckable(true);
  andOr->setToolTip("two first conditions AND or OR two last conditions");
  andOr->setGeometry(200, top, 48, 22);
  // A button that is down stands for OR, matching OrDown in Refresh, which also sets the caption.
  connect(andOr, &QToolButton::clicked, this, [this, g](bool down) { window_.AndOrClicked(g, down); });
  andOr_[static_cast<std::size_t>(g - 1)] = andOr;
  // The two lines run from 8 to 194 and from 254 to 454, leaving 6 pixels on either side of the
  // button at 200 to 248.
  ConditionGreyLine(box, 8, top + 10, 186);
  ConditionGreyLine(box, 254, top + 10, 200);
}

void TConditionForm::BuildMemo(QWidget* mainWindow) {
  // Without a main window the memo is placed over this window, so memoHost_ is never null when
  // Refresh dereferences it.
  memoHost_ = mainWindow != nullptr ? mainWindow : this;
  memo_ = new QPlainTextEdit(this);
  // The flags make the memo a window of its own, though it remains a child of this one and is
  // deleted with it.
  memo_->setWindowFlags(kFrontNoteFlags);
  memo_->setObjectName("ParamGroupMemo");
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The memo never takes the keyboard, so reading or dragging it leaves the focus where it was.
  memo_->setFocusPolicy(Qt::NoFocus);
  QString text;
  for (const char* line : kConditionMemoLines) text += QString::fromLatin1(line) + '\n';
  // Drops the line break after the last line, which would otherwise show as an empty line at the
  // end.
  memo_->setPlainText(text.chopped(1));
  memo_->viewport()->installEventFilter(this);
  memo_->hide();
}

void TConditionForm::LayOut() {
  const ConditionLayout layout =
      LayOutConditionBoxes(window_.ShownGroup(), kConditionBoxHeight, kConditionButtonHeight);
  for (int g = 1; g <= kConditionGroups; ++g) {
    const auto i = static_cast<std::size_t>(g - 1);
    boxes_[i]->setGeometry(kConditionBoxLeft, layout.boxTop[i], kConditionBoxWidth, kConditionBoxHeight);
    boxes_[i]->setVisible(layout.boxVisible[i]);
  }
  const int top = layout.buttonsTop;
  okBut_->setGeometry(8, top, 60, kConditionButtonHeight);
  hintLabel_->setGeometry(76, top, 200, kConditionButtonHeight);
  cancelBut_->setGeometry(280, top, 60, kConditionButtonHeight);
  clearAllBut_->setGeometry(344, top, 64, kConditionButtonHeight);
  hintBut_->setGeometry(412, top, 60, kConditionButtonHeight);
  // Sized again only when the groups shown change: sized at every refresh, the window would
  // lose the fit to the screen each time.
  const QSize size(kConditionWindowWidth, layout.height);
  // laidOut_ starts as an invalid size, which no real layout equals, so the first call always sets
  // the window size.
  if (size == laidOut_) return;
  laidOut_ = size;
  setFixedSize(size);
}

void TConditionForm::SetShown(bool shown) {
  if (!shown) {
    hide();
    return;
  }
  // The group to show may have changed while the window was hidden, and Refresh does not lay out
  // then.
  LayOut();
  show();
  raise();
  activateWindow();
  // Shown again or for another relay: the keyboard starts afresh, not on the button last used.
  KeyboardToFirstField(*this);
}

void TConditionForm::Changed() { Refresh(); }

void TConditionForm::Refresh() {
  setWindowTitle(ToQString(window_.Caption()));
  if (isVisible()) LayOut();
  for (int g = 1; g <= kConditionGroups; ++g) {
    for (int s = 1; s <= kConditionSlots; ++s) {
      // Boxes that are hidden are filled too, so they are right as soon as LayOut shows them.
      const ConditionSlotControls& rule = window_.Slot(g, s);
      SlotControls& slot = slots_[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(s - 1)];
      slot.select->setChecked(rule.selectDown);
      slot.breaker->setText(ToQString(rule.breakerLabel));
      slot.closed->setChecked(rule.closed);
      // Both buttons have to be set. Qt does not let the checked button of an exclusive pair be
      // unchecked directly, so in going from closed to open the line above has no effect; checking
      // "open" here is what releases "closed".
      slot.open->setChecked(!rule.closed);
      slot.active->setChecked(rule.active);
    }
    QToolButton* andOr = andOr_[static_cast<std::size_t>(g - 1)];
    andOr->setChecked(window_.OrDown(g));
    andOr->setText(ToQString(window_.AndOrCaption(g)));
  }
  hintLabel_->setVisible(window_.HintShown());
  // The memo is placed only when it is not yet visible. Otherwise each refresh would put it back
  // where it started after the user had dragged it away.
  if (window_.MemoShown() && !memo_->isVisible()) {
    ToFirstLine(*memo_);
    const Rect& at = kParamGroupMemoBounds;
    ShowFrontNote(*memo_, this, *memoHost_, QRect(at.left, at.top, at.Width(), at.Height()));
  } else if (!window_.MemoShown()) {
    memo_->hide();
  }
}

bool TConditionForm::event(QEvent* event) {
  // Activation is passed on only while the rules count the window as visible; the base class
  // handles the event in either case.
  if (event->type() == QEvent::WindowActivate && window_.Visible()) window_.Activated();
  return QWidget::event(event);
}

void TConditionForm::hideEvent(QHideEvent* event) {
  // Closed by its frame: hidden as the rules hide it.
  if (window_.Visible()) window_.Hide();
  QWidget::hideEvent(event);
}

// Presses and moves on the memo are swallowed by returning true, so dragging moves the memo and
// does not select its text. Other events, such as the wheel, go on to the memo.
bool TConditionForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != memo_->viewport()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    // The viewport can be inset from the memo by its frame, so the point is converted before it is
    // compared with the corner, which is measured from the memo's own edge.
    const QPoint at = memo_->viewport()->mapTo(memo_, mouse.position().toPoint());
    memoGrip_ = mouse.globalPosition().toPoint();
    if (at.x() < kConditionMemoCornerWidth && at.y() < kConditionMemoCornerHeight) window_.CloseMemo();
    return true;
  }
  if (event->type() == QEvent::MouseMove) {
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    const QPoint now = mouse.globalPosition().toPoint();
    // Global positions are used because local ones shift along with the memo. With the grip at
    // (500, 300), the mouse now at (510, 305) and the memo at (100, 100), the memo goes to (110,
    // 105).
    if (mouse.buttons().testFlag(Qt::LeftButton)) memo_->move(memo_->pos() + now - memoGrip_);
    // The grip is renewed at each move, so the next step adds only the distance covered since this
    // one.
    memoGrip_ = now;
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The handlers keep a reference to the settings windows, which must therefore outlive the menu.
// The menu owns the items and is the context of the connections, so both end with it.
void AddConditionItems(QMenu& groupMenu, SettingsWindows& windows, bool spaced) {
  for (int g = 1; g <= kConditionGroups; ++g) {
    QAction* item = groupMenu.addAction(QString(spaced ? "Group %1 conditions" : "Group%1 conditions").arg(g));
    item->setObjectName(QString("Group%1CondItem").arg(g));
    QObject::connect(item, &QAction::triggered, &groupMenu, [&windows, g] { OpenConditionWindow(windows, g); });
  }
  QAction* all = groupMenu.addAction("All conditions");
  all->setObjectName("AllCondItem");
  // Group number 0 asks for all groups at once; single groups count from 1.
  QObject::connect(all, &QAction::triggered, &groupMenu, [&windows] { OpenConditionWindow(windows, 0); });
}

}  // namespace netprot
