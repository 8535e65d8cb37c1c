/*
 * Lets the user narrow down from folder to file to curve, and keeps the three lists, their markers
 * and the OK button in step with `CurveFileBrowser`, which holds the data. A choice in the
 * directory tree refills the file tree and the curve grid; one in the file tree refills just the
 * grid. Both disable OK, and a row chosen in the grid enables it again. Items are matched to the
 * browser's lists by position, so nodes and rows must stay in its order. Showing and hiding the
 * window reset the choice controls, whichever way it is closed.
 */
#include "settings/qt/fuse_form.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

#include "params/qt/grid_widgets.h"
#include "platform/qt/memo_first_line.h"
#include "platform/qt/qt_text.h"
#include "settings/qt/char_form.h"
#include "settings/qt/panel_drag_filter.h"
#include "settings/qt/red_marker.h"

namespace netprot {

namespace {

constexpr int kCurveRows = 20;
// 20 rows of 16 pixels make 320, the fixed height `MakeTree` gives the two trees beside the grid.
constexpr int kCurveRowHeight = 16;
// Used twice: as the space between caption and marker, and as the slack around a caption within
// which a press still counts.
constexpr int kMarkerGap = 4;
// A press in the help memo's top left corner closes it.
constexpr int kHelpCloseWidth = 40;
constexpr int kHelpCloseHeight = 22;

const char* const kBrowserHelpLines[] = {"( X ) close",
                                         "1 Expand directory tree and select directory",
                                         "2 Expand file tree and select file",
                                         "3 Select curve",
                                         "Note: \"OK\" cannot be clicked before curve",
                                         "has been selected",
                                         "",
                                         "Files and directories must be in the same directory",
                                         "as this program",
                                         "",
                                         "Files must have extension *.csv (comma separated)",
                                         "Separator can be comma (,) or semicolon (;)",
                                         "Select separator in menu bar",
                                         "",
                                         "View|Show File Info displays possible information",
                                         "  in the file",
                                         "",
                                         "This help and the File Info can be moved with",
                                         "  the mouse"};

QTreeWidget* MakeTree(QWidget* parent, const char* name) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setHeaderHidden(true);
  tree->setFixedSize(200, 320);
  return tree;
}

// The right end of a node's caption, where its marker goes.
int CaptionRight(const QTreeWidget& tree, const QTreeWidgetItem& node) {
  // In viewport coordinates, as `visualItemRect` gives them. A caption starting at 20 with a text
  // 60 wide gives 20 + 60 + 4 = 84.
  return tree.visualItemRect(&node).left() + tree.fontMetrics().horizontalAdvance(node.text(0)) + kMarkerGap;
}

}  // namespace

TFuseForm::TFuseForm(TCharForm& table, const std::filesystem::path& programFolder, bool semicolon, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), table_(table), browser_(table.Rules(), programFolder) {
  setObjectName("TFuseForm");
  setWindowTitle(ToQString(CurveFileBrowser::kCaption));
  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The layout must exist by now, because the menu bar is attached to it. The handlers made here
  // use trees and memos created further down, which works because they read those members when
  // triggered, not when connected.
  BuildMenu();

  layout->addWidget(new QLabel("1  Select directory", this), 0, 0);
  layout->addWidget(new QLabel("2  Select file", this), 0, 1);
  layout->addWidget(new QLabel("3  Select curve", this), 0, 2);
  directoryTree_ = MakeTree(this, "DirectoryTree");
  fileTree_ = MakeTree(this, "FileTree");
  // The tree is built once, in the browser's order. A parent must come before its children in
  // `Folders()`, since its node is looked up in `folderNodes_` while that is still being filled: a
  // folder with parent 0 hangs under the node made first, one with a negative parent stands at the
  // top.
  for (std::size_t i = 0; i < browser_.Folders().size(); ++i) {
    const CsvFolder& folder = browser_.Folders()[i];
    QTreeWidgetItem* node = folder.parent < 0
                                ? new QTreeWidgetItem(directoryTree_)
                                : new QTreeWidgetItem(folderNodes_[static_cast<std::size_t>(folder.parent)]);
    node->setText(0, ToQString(folder.caption));
    // The folder's index travels with its node, as a node's position among its siblings doesn't
    // tell it; `Choose` reads it back.
    node->setData(0, Qt::UserRole, static_cast<int>(i));
    folderNodes_.push_back(node);
  }
  // Children of the viewport rather than of the tree, so that the positions from `visualItemRect`
  // fit them unchanged and they are clipped where the nodes are.
  folderMarker_ = new RedMarker(directoryTree_->viewport(), "DirMarker", Qt::LeftArrow);
  fileMarker_ = new RedMarker(fileTree_->viewport(), "FileMarker", Qt::LeftArrow);
  // The markers stay beside their nodes as the trees open, close and scroll.
  for (QTreeWidget* tree : {directoryTree_, fileTree_}) {
    connect(tree, &QTreeWidget::itemExpanded, this, [this] { PlaceMarkers(); });
    connect(tree, &QTreeWidget::itemCollapsed, this, [this] { PlaceMarkers(); });
    connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceMarkers(); });
  }
  // Only the user chooses: a press on a node's caption, or an arrow key released on the
  // node it moved to. The trees' own reports of a current item (as they are filled or first
  // take the focus) choose nothing.
  for (QTreeWidget* tree : {directoryTree_, fileTree_}) {
    // Two filters for each tree: mouse presses arrive at the viewport, key events at the tree
    // itself, which has the focus.
    tree->viewport()->installEventFilter(this);
    tree->installEventFilter(this);
  }
  layout->addWidget(directoryTree_, 1, 0);
  layout->addWidget(fileTree_, 1, 1);

  curveGrid_ = MakeGrid(this, "CurveGrid", kCurveRows, 1);
  curveGrid_->setColumnWidth(0, 180);
  curveGrid_->verticalHeader()->setDefaultSectionSize(kCurveRowHeight);
  curveGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FitGrid(*curveGrid_);
  connect(curveGrid_, &QTableWidget::cellPressed, this, [this](int row, int /*col*/) {
    closeBut_->setEnabled(true);
    browser_.ChooseCurve(row);
  });
  // An arrow key released chooses the row it moved to, as in the trees.
  curveGrid_->installEventFilter(this);
  layout->addWidget(curveGrid_, 1, 2);

  closeBut_ = Button(this, "CloseBut", "4  OK");
  QPushButton* cancel = Button(this, "CancelBut", "cancel");
  layout->addWidget(closeBut_, 2, 2);
  layout->addWidget(cancel, 2, 1);
  // Nothing is left to hand over here: the curve was passed to the browser when its row was
  // pressed. "exit" in the File menu also just hides the window, so it keeps the choice as well.
  connect(closeBut_, &QPushButton::clicked, this, [this] { hide(); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    // Before `hide()`, because hiding runs `hideEvent`, which tells the browser `Hidden()`.
    browser_.Cancel();
    hide();
  });

  // Neither memo is put into the layout: they float over the other controls, so they can be moved
  // freely and must be raised when shown.
  infoMemo_ = new QPlainTextEdit(this);
  infoMemo_->setObjectName("CurveInfoMemo");
  infoMemo_->setReadOnly(true);
  infoMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  infoMemo_->hide();
  helpMemo_ = new QPlainTextEdit(this);
  helpMemo_->setObjectName("HelpMemo");
  helpMemo_->setReadOnly(true);
  for (const char* line : kBrowserHelpLines) helpMemo_->appendPlainText(line);
  helpMemo_->hide();
  // Both memos move with the left button; a press in the help's top left corner closes it.
  new PanelDragFilter(*infoMemo_->viewport(), *infoMemo_);
  new PanelDragFilter(*helpMemo_->viewport(), *helpMemo_);
  // Installed last, and Qt asks the last installed filter first, so the press that closes the help
  // is consumed before an earlier filter on this viewport gets it.
  helpMemo_->viewport()->installEventFilter(this);
  // Needs the menu items and the separator menu, so it can't come before `BuildMenu`.
  SetSeparator(semicolon ? ';' : ',');
  hide();
}

void TFuseForm::Open() {
  browser_.Open();
  show();
  raise();
}

void TFuseForm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu("&File");
  connect(file->addAction("e&xit"), &QAction::triggered, this, [this] { hide(); });
  QMenu* view = bar->addMenu("&View");
  infoItem_ = view->addAction("&Show file info");
  infoItem_->setCheckable(true);
  // `toggled` also reports a change made by code, so unchecking the item in `hideEvent` comes
  // through here too. The place is set anew on each change, so a memo that was dragged away
  // returns to the top.
  connect(infoItem_, &QAction::toggled, this, [this](bool on) {
    infoMemo_->setGeometry(0, 50, width() - 8, 100);
    infoMemo_->setVisible(on);
    if (on) infoMemo_->raise();
  });
  separatorMenu_ = bar->addMenu("&Separator ( ; )");
  // An action group is exclusive by default: checking one separator unchecks the other.
  auto* group = new QActionGroup(this);
  semicolonItem_ = separatorMenu_->addAction("Semicolon ( ; )");
  commaItem_ = separatorMenu_->addAction("Comma ( , ) ");
  semicolonItem_->setObjectName("SemicolonItem");
  commaItem_->setObjectName("CommaItem");
  for (QAction* item : {semicolonItem_, commaItem_}) {
    item->setCheckable(true);
    group->addAction(item);
  }
  // `triggered` reports the user's choice but not `setChecked`, so the check set in `SetSeparator`
  // doesn't call it again.
  connect(semicolonItem_, &QAction::triggered, this, [this] { SetSeparator(';'); });
  connect(commaItem_, &QAction::triggered, this, [this] { SetSeparator(','); });
  connect(bar->addAction("&Help"), &QAction::triggered, this, [this] {
    if (helpMemo_->isVisible()) {
      helpMemo_->hide();
      return;
    }
    // It opens at its first line, where "( X ) close" closes it, whatever was scrolled
    // before: filled line by line, its caret stands at the end.
    helpMemo_->setGeometry(directoryTree_->x(), directoryTree_->y(), 250, 280);
    ToFirstLine(*helpMemo_);
    helpMemo_->show();
    helpMemo_->raise();
  });
  static_cast<QGridLayout*>(layout())->setMenuBar(bar);
}

void TFuseForm::SetSeparator(char separator) {
  browser_.SetSeparator(separator);
  // Read back from the browser, so that the menu shows the separator really in use.
  const bool semicolon = browser_.Separator() == ';';
  (semicolon ? semicolonItem_ : commaItem_)->setChecked(true);
  separatorMenu_->setTitle(semicolon ? "&Separator ( ; )" : "&Separator ( , )");
}

void TFuseForm::FillFiles() {
  fileTree_->clear();
  auto* root = new QTreeWidgetItem(fileTree_);
  const int folder = browser_.MarkedFolder();
  if (folder >= 0 && folder < static_cast<int>(folderNodes_.size()))
    root->setText(0, folderNodes_[static_cast<std::size_t>(folder)]->text(0));
  // Added in the order of `Files()`: a file's position under the root is its index there, which
  // `Choose` and `PlaceMarkers` both rely on.
  for (const std::filesystem::path& file : browser_.Files())
    (new QTreeWidgetItem(root))->setText(0, ToQString(file.filename().string()));
  fileTree_->expandAll();
  FillCurves();
}

void TFuseForm::FillCurves() {
  const std::vector<std::string>& names = browser_.CurveNames();
  curveGrid_->clearContents();
  // Never fewer than 20 rows, so a short list leaves empty rows below it: 3 names give 20 rows, 25
  // names give 25.
  curveGrid_->setRowCount(std::max(kCurveRows, static_cast<int>(names.size())));
  for (std::size_t r = 0; r < names.size(); ++r) PutCell(*curveGrid_, static_cast<int>(r), 0, names[r], false);
  QString info;
  for (const std::string& line : browser_.InfoLines()) info += ToQString(line) + "\n";
  infoMemo_->setPlainText(info);
}

// Each marker stands to the right of its node's caption, while the node shows.
void TFuseForm::PlaceMarkers() {
  const auto place = [](QTreeWidget& tree, QWidget& marker, QTreeWidgetItem* node) {
    const QRect caption = node != nullptr ? tree.visualItemRect(node) : QRect();
    // The rectangle is empty when there is no node or when it lies inside a collapsed parent; the
    // marker then has nothing to stand beside.
    if (caption.isEmpty()) {
      marker.hide();
      return;
    }
    // Centred on the row: with the caption's top at 36, a height of 18 and a marker 10 high, it
    // goes to 36 + 4 = 40.
    marker.move(CaptionRight(tree, *node), caption.top() + (caption.height() - marker.height()) / 2);
    marker.show();
  };
  const int folder = browser_.MarkedFolder();
  place(*directoryTree_, *folderMarker_,
        folder >= 0 && folder < static_cast<int>(folderNodes_.size()) ? folderNodes_[static_cast<std::size_t>(folder)]
                                                                      : nullptr);
  // Looked up afresh each time, since `FillFiles` deletes the old nodes. There is no root until a
  // folder has been chosen.
  const QTreeWidgetItem* root = fileTree_->topLevelItem(0);
  const int file = browser_.MarkedFile();
  place(*fileTree_, *fileMarker_, root != nullptr && file >= 0 ? root->child(file) : nullptr);
}

void TFuseForm::Choose(QTreeWidget& tree, QTreeWidgetItem& node) {
  if (&tree == directoryTree_) {
    // The curve list is about to change, so OK has to wait for a new choice from it.
    closeBut_->setEnabled(false);
    browser_.SelectDirectory(node.data(0, Qt::UserRole).toInt());
    FillFiles();
  } else {
    // The file tree's root is the folder, no file.
    if (node.parent() == nullptr) return;
    closeBut_->setEnabled(false);
    browser_.SelectFile(node.parent()->indexOfChild(&node));
    FillCurves();
  }
  // Last, when the browser has its new marks and the trees their new nodes.
  PlaceMarkers();
}

// A press chooses the node when it falls on the node's caption (not on the branch sign
// before it, nor on the free row after it).
void TFuseForm::ChoosePressed(QTreeWidget& tree, QPoint at) {
  QTreeWidgetItem* node = tree.itemAt(at);
  if (node == nullptr) return;
  const int left = tree.visualItemRect(node).left() - kMarkerGap;
  // With the caption from 20 and its right end at 84, presses from 17 to 83 choose the node.
  if (at.x() > left && at.x() < CaptionRight(tree, *node)) Choose(tree, *node);
}

bool TFuseForm::eventFilter(QObject* watched, QEvent* event) {
  for (QTreeWidget* tree : {directoryTree_, fileTree_}) {
    if (watched == tree->viewport() && event->type() == QEvent::MouseButtonPress) {
      ChoosePressed(*tree, static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (watched == tree && event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // By the time the key is released the tree has moved its current item. The releases reported
      // while a key is held down are skipped, so running through a long list loads just the node
      // it stops at.
      if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !key->isAutoRepeat() &&
          tree->currentItem() != nullptr)
        Choose(*tree, *tree->currentItem());
    }
  }
  if (watched == curveGrid_ && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !key->isAutoRepeat() &&
        curveGrid_->currentRow() >= 0) {
      closeBut_->setEnabled(true);
      browser_.ChooseCurve(curveGrid_->currentRow());
    }
  }
  if (watched == helpMemo_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (at.x() < kHelpCloseWidth && at.y() < kHelpCloseHeight) {
      helpMemo_->hide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFuseForm::showEvent(QShowEvent* event) {
  // Every opening starts without a chosen curve, whatever the button's state was at the last
  // closing.
  closeBut_->setEnabled(false);
  QWidget::showEvent(event);
}

void TFuseForm::hideEvent(QHideEvent* event) {
  // Collapsing hides the file nodes, so the `PlaceMarkers` call below, made after the browser was
  // told, takes the file marker away too.
  fileTree_->collapseAll();
  browser_.Hidden();
  curveGrid_->clearContents();
  infoMemo_->clear();
  infoMemo_->hide();
  infoItem_->setChecked(false);
  PlaceMarkers();
  QWidget::hideEvent(event);
}

}  // namespace netprot
